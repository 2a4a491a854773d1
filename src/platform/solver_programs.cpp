/*
 * Looks up solver executables on the PATH and checks what a path box names. Each solver has an
 * ordered list of names; find_program turns a name into a Linux file and linux_to_windows_path
 * gives the form the boxes hold. The checks go the other way, through windows_to_linux_path and
 * then stat and access. The OpenFOAM folder is cut from the first program found for it.
 */
#include "platform/solver_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/paths.h"
#include "platform/process.h"

namespace platform {
namespace {

std::vector<std::string> calculix_names() {
  // The Windows builds the install folders hold, then Debian's ccx, then the versioned name a
  // build from the CalculiX sources installs (newest first).
  std::vector<std::string> names = {"ccx_2.13_MT", "ccx", "ccx211"};
  // Gives ccx_2.25 first and ccx_2.14 last; the order matters because solver_program_on_path takes
  // the first match.
  for (int minor = 25; minor >= 14; --minor) names.push_back("ccx_2." + std::to_string(minor));
  names.push_back("ccx_MT");
  return names;
}

// Only s is folded, so tail must be given in lower case.
bool ends_with_ascii_ignoring_case(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

bool names_linux_program(const Platform& p, std::string_view box) {
  if (box.empty()) return false;
  const auto linux_path = windows_to_linux_path(p, box);
  struct stat st{};
  return linux_path && stat(linux_path->c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(linux_path->c_str(), X_OK) == 0;
}

bool names_program_file(const Platform& p, std::string_view box) {
  if (box.empty()) return false;
  // A Windows program needs no Linux execute bit, so being a regular file is enough; other names
  // must be executable.
  if (ends_with_ascii_ignoring_case(box, ".exe") || ends_with_ascii_ignoring_case(box, ".bat")) {
    const auto linux_path = windows_to_linux_path(p, box);
    struct stat st{};
    return linux_path && stat(linux_path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  return names_linux_program(p, box);
}

const std::vector<std::string>& solver_program_names(SolverProgram s) {
  // The lists are built on the first call and live until the program ends, so the returned
  // reference stays valid.
  static const std::vector<std::string> kCalculix = calculix_names();
  static const std::vector<std::string> kFrontistr = {"fistr1_v44", "fistr1_v43", "fistr1_v42", "fistr1_v4", "fistr1"};
  static const std::vector<std::string> kElf = {"magh1450_64", "magh1440_64", "magh1430_64", "ELF430"};
  static const std::vector<std::string> kNisa = {"nisa"};
  // OpenFOAM's environment puts its mesher and solvers on the PATH.
  static const std::vector<std::string> kOpenFoam = {"blockMesh", "simpleFoam", "icoFoam"};
  switch (s) {
    case SolverProgram::calculix: return kCalculix;
    case SolverProgram::frontistr: return kFrontistr;
    case SolverProgram::elf: return kElf;
    case SolverProgram::nisa: return kNisa;
    case SolverProgram::openfoam: break;
  }
  return kOpenFoam;
}

std::vector<std::string> solver_programs_on_path(SolverProgram s) {
  std::vector<std::string> found;
  // Device and inode identify the file behind links: if ccx is a link to ccx_2.21, only ccx, the
  // earlier name, is listed.
  std::vector<std::pair<dev_t, ino_t>> files;
  for (const std::string& name : solver_program_names(s)) {
    const auto program = find_program(name);
    if (!program) continue;
    struct stat st{};
    if (stat(program->c_str(), &st) != 0) continue;
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    if (std::find(files.begin(), files.end(), id) != files.end()) continue;
    const auto windows = linux_to_windows_path(*program);
    if (!windows) continue;
    // Recorded only after the conversion worked, so a path without a Windows form does not hide a
    // later name of the same file.
    files.push_back(id);
    found.push_back(*windows);
  }
  return found;
}

std::string solver_program_on_path(SolverProgram s) {
  for (const std::string& name : solver_program_names(s)) {
    if (const auto program = find_program(name))
      if (const auto windows = linux_to_windows_path(*program)) return *windows;
  }
  return {};
}

std::string openfoam_folder_on_path() {
  const std::string mesher = solver_program_on_path(SolverProgram::openfoam);
  const std::size_t cut = mesher.rfind('\\');
  return cut == std::string::npos ? std::string() : mesher.substr(0, cut);
}

bool names_openfoam_folder(const Platform& p, std::string_view box) {
  if (box.empty()) return false;
  std::string folder(box);
  if (folder.back() != '\\') folder += '\\';
  for (const std::string& name : solver_program_names(SolverProgram::openfoam))
    if (names_linux_program(p, folder + name)) return true;
  return false;
}

}  // namespace platform
