/*
 * Looks for installed solvers in known folders and puts what it finds into the path boxes of the
 * main form. Most searches keep a path that still exists, then try fixed folder names in order of
 * preference, and last ask for a program on the PATH. The boxes are the shared state: one search
 * reads what another has filled in, so the first CalculiX row has to be settled before the second.
 * A search that finds nothing leaves the old text in its box. Two further checks derive the 64-bit
 * setting and the use of an MKL or Pardiso build.
 */
#include "solver/install_search.h"

#include <string>

#include "core/app_state.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "platform/batch.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/solver_programs.h"
#include "core/calculix_version.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm13.h"

namespace solver {
namespace {

bool file(State& st, const std::string& path) { return !path.empty() && platform::file_exists(st.plat, path); }
bool folder(State& st, const std::string& path) { return !path.empty() && platform::dir_exists(st.plat, path); }

// A mode text that begins with "no", in any letter case, marks its row as not in use.
bool starts_no(const std::string& text) { return core::lower_ascii(text).rfind("no", 0) == 0; }
// A Windows ".exe" or ".bat", or a Linux program, in place.
bool names_program(State& st, const std::string& box, std::size_t min_len) {
  return box.size() >= min_len && platform::names_program_file(st.plat, box);
}

// The program's folder and its parents, each with its trailing separator.
std::string program_folder(const State& st) {
  // The running program's path has forward slashes and is turned into a Windows path; callers
  // append file names directly, so the result must end in a backslash. It is empty when the folder
  // cannot be told.
  const std::string& exe = st.plat.env.exe_path;
  const auto slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  const auto win = platform::linux_to_windows_path(exe.substr(0, slash == 0 ? 1 : slash));
  if (!win || win->empty()) return {};
  return win->back() == '\\' ? *win : *win + "\\";
}
std::string parent_of(const std::string& dir) {
  // The search starts before the trailing separator: "C:\a\b\" gives "C:\a\", while "C:\" has no
  // parent and gives an empty string.
  if (dir.size() < 2) return {};
  const auto cut = dir.rfind('\\', dir.size() - 2);
  return cut == std::string::npos ? std::string() : dir.substr(0, cut + 1);
}
std::string drive_root(const State& st) { return st.app.program_files_dir.substr(0, 3); }

void select_item(gui::ComboBox& c, int i) {
  if (i >= c.items.count()) return;
  c.item_index = i;
  c.set_text(c.items[std::size_t(i)]);
}

// Step 7 of the row search: a red path marks a usable program in a row that is in use.
void colour_row(State& st, gui::Edit& box, const gui::ComboBox& mode) {
  const bool usable = !starts_no(mode.text()) && names_program(st, box.text(), 10);
  box.font.color = usable ? gui::rgb(255, 0, 0) : gui::rgb(0, 0, 155);
}

}  // namespace

void NEi_set(State& st) {
  auto& f1 = st.forms.form1;
  const std::string roots[3] = {st.app.program_files_x86 + "\\", st.app.program_files_64 + "\\", drive_root(st)};
  // The first hit wins, in the order spelling, root, version from 105 down to 80, so an older
  // version under an earlier root beats a newer one under a later root.
  for (const char* form : {"NEiNastran Engine V", "NEi Nastran Engine V"})
    for (const std::string& root : roots) {
      if (!folder(st, root)) continue;
      for (int v = 105; v >= 80; --v) {
        const std::string candidate = root + form + std::to_string(v);
        if (!file(st, candidate + "\\NASTRAN.EXE")) continue;
        // The box takes the engine's folder, not the NASTRAN.EXE that proved it.
        f1.e_NEi.set_text(candidate);
        f1.c_NEi.set_text("Other");
        st.solver.solver_choice[1] = 90;
        return;
      }
    }
}

void Front_set(State& st) {
  auto& box = st.forms.form1.E_Front;
  if (file(st, box.text())) {
    box.color = gui::rgb(225, 225, 255);
    return;
  }
  const std::string P = program_folder(st);
  const auto on_path = [&] {
    const std::string found = platform::solver_program_on_path(platform::SolverProgram::frontistr);
    if (found.empty()) return;
    box.set_text(found);
    box.color = gui::rgb(255, 220, 220);
  };
  if (P.empty()) return on_path();
  // The folder name with its backslash is 11 characters long; cutting them off leaves the parent,
  // under which the sibling TvX_Ver15G is tried as well.
  const bool beside = P.size() >= 11 && core::lower_ascii(P.substr(P.size() - 11)) == "tvx_ver15h\\";
  // The letter is the outer loop, so all plain names down to fistr1.exe are tried before
  // fistr1_v44a.exe.
  for (const char* letter : {"", "a", "b", "c", "d", "e"})
    for (const char* base : {"fistr1_v44", "fistr1_v43", "fistr1_v42", "fistr1_v4", "fistr1"}) {
      const std::string name = std::string(base) + letter + ".exe";
      if (file(st, P + name)) {
        box.set_text(P + name);
        box.color = gui::rgb(255, 220, 220);
        return;
      }
      if (beside && file(st, P.substr(0, P.size() - 11) + "TvX_Ver15G\\" + name)) {
        box.set_text(P.substr(0, P.size() - 11) + "TvX_Ver15G\\" + name);
        return;
      }
    }
  // Linux puts FrontISTR's fistr1 on the PATH.
  on_path();
}

void cal_set(State& st) {
  auto& f1 = st.forms.form1;
  // The first row goes first, because the search for the second row rejects whatever program E_CAL
  // already names.
  if (!file(st, f1.E_CAL.text())) cal_set_bConv(st);
  if (!file(st, f1.E_Spooles.text())) Cal_Set_SPooles(st, false, 2);
  core::calc_2_8_check(st, 1, st.forms.form1.E_CAL.text());
  core::calc_2_8_check(st, 2, st.forms.form1.E_Spooles.text());
}

void cal_set_bConv(State& st) {
  auto& f1 = st.forms.form1;
  const std::string roots[3] = {st.app.program_files_64 + "\\", drive_root(st), st.app.program_files_x86 + "\\"};
  bool found = false;
  for (int shape = 0; shape < 2 && !found; ++shape)
    for (int n = 24; n <= 32 && !found; ++n) {
      // 24 stands for the folder without a number, so the order is bConverged, bConverged25, up to
      // bConverged32. The second shape repeats this with a nested folder, as in
      // bConverged27\bConverged.
      const std::string N = n == 24 ? std::string() : std::to_string(n);
      const std::string F = "bConverged" + N + (shape == 1 ? "\\bConverged" : "");
      for (const std::string& root : roots) {
        const std::string candidate = root + F + "\\CalculiX\\bin\\ccx.bat";
        // An empty program folder setting leaves a root of just "\", which the length test drops;
        // a drive root such as "C:\" has 3 characters and passes.
        if (root.size() < 3 || !file(st, candidate)) continue;
        f1.E_CAL.set_text(candidate);
        found = true;
        break;
      }
    }
  // Then a CalculiX on the PATH, where Linux installs it.
  if (!found) {
    const std::string on_path = platform::solver_program_on_path(platform::SolverProgram::calculix);
    if (!on_path.empty()) f1.E_CAL.set_text(on_path), found = true;
  }
  core::calc_2_8_check(st, 1, st.forms.form1.E_CAL.text());
  core::calc_2_8_check(st, 2, st.forms.form1.E_Spooles.text());
  if (found) select_item(f1.c_cal, 0);
}

// kx 1 fills the first CalculiX row and any other value the second; kyousei forces the search even
// when the box already names a program.
void Cal_Set_SPooles(State& st, bool kyousei, std::int32_t kx) {
  auto& f1 = st.forms.form1;
  gui::Edit& box = kx == 1 ? f1.E_CAL : f1.E_Spooles;
  gui::ComboBox& mode = kx == 1 ? f1.c_cal : f1.C_Spooles;
  gui::Panel& check = kx == 1 ? f1.p_cal : f1.P_spooles;
  // 1. A program in place is kept.
  if (!kyousei && names_program(st, box.text(), 6)) {
    check.font.color = gui::clBlack;
    return;
  }
  // 2-4. Roots and names; pass 2 takes the names without their folders.
  const std::string R1 = program_folder(st), R2 = parent_of(R1), R3 = parent_of(R2);
  // When the program folder is unknown the first three roots are empty, and the loop below passes
  // over them.
  const std::string roots[5] = {R1, R2, R3, st.app.program_files_x86 + "\\Tolvanrix\\TVX_Ver15J\\", st.app.work_folder};
  static constexpr const char* kNames[] = {"ccx213\\ccx_2.13_MT.exe", "ccx_29_210_Exodus\\ccx.exe",
                                           "calculix_212_win64_pard\\ccx.exe", "calculix_212_win64_mkl\\ccx.exe",
                                           "CalculiXLauncher-03beta_windows-64bit\\bin\\ccx\\ccx211.exe"};
  // Returning false for a duplicate lets the search go on to the next candidate; the form and the
  // solver choice change on acceptance alone.
  const auto take = [&](const std::string& candidate) {
    // The second row never repeats the first row's program.
    if (kx == 2 && core::lower_ascii(candidate) == core::lower_ascii(f1.E_CAL.text())) return false;
    box.set_text(candidate);
    select_item(mode, kx == 1 ? 0 : 3);
    check.enabled = true;
    check.font.color = gui::clBlack;
    st.solver.solver_choice[3] = 4;
    return true;
  };
  bool found = false;
  // Pass 2 cuts "ccx213\ccx_2.13_MT.exe" to "ccx_2.13_MT.exe", so a program lying directly in a
  // root is found, but after those in their own folders.
  for (int pass = 1; pass <= 2 && !found; ++pass)
    for (const char* name : kNames) {
      std::string n = name;
      if (pass == 2) n = n.substr(n.rfind('\\') + 1);
      for (const std::string& root : roots)
        if (!found && !root.empty() && file(st, root + n)) found = take(root + n);
      if (found) break;
    }
  // Then the CalculiX programs on the PATH, where Linux installs them.
  if (!found)
    for (const std::string& on_path : platform::solver_programs_on_path(platform::SolverProgram::calculix))
      if (!found) found = take(on_path);
  // 6.
  if (kx == 2) {
    // This tests the text now in the box, so a path that was there before an unsuccessful search
    // can select the item too.
    const std::string l = core::lower_ascii(f1.E_Spooles.text());
    for (const char* word : {"exodus", "ccx211", "ccx212", "ccx213"})
      if (l.find(word) != std::string::npos) {
        select_item(f1.C_Spooles, 3);
        st.solver.solver_choice[3] = 4;
      }
  }
  // 7.
  colour_row(st, f1.E_Spooles, f1.C_Spooles);
  colour_row(st, f1.E_CAL, f1.c_cal);
}

void blue_set(State& st) {
  if (!folder(st, st.forms.form1.E_Blue.text())) blue_set_m(st);
}

void blue_set_m(State& st) {
  auto& box = st.forms.form1.E_Blue;
  box.font.color = gui::clBlack;
  std::string found;
  // The loop does not stop at a hit, so the Program Files folder wins over the one on the work
  // folder's drive when both exist.
  for (const std::string& candidate : {st.app.work_folder.substr(0, 2) + "\\BlueCFD\\blueCFD-Core-2016",
                                       st.app.program_files_64 + "\\BlueCFD\\blueCFD-Core-2016"})
    if (folder(st, candidate)) found = candidate;
  // Then OpenFOAM's environment on the PATH, where Linux installs it.
  if (found.empty()) found = platform::openfoam_folder_on_path();
  if (found.empty()) return;
  box.set_text(found);
  box.font.color = gui::rgb(0, 0, 255);
}

void elf_set(State& st) {
  if (!file(st, st.forms.form1.E_ELF.text())) elf_set_m(st);
}

void elf_set_m(State& st) {
  const std::string D = st.app.work_folder.substr(0, 3);
  // Newest first; on drive C the first candidate is C:\elf450\bin\magh1450_64.exe.
  for (const char* v : {"450", "440", "430"}) {
    const std::string candidate = D + "elf" + v + "\\bin\\magh1" + v + "_64.exe";
    if (file(st, candidate)) {
      st.forms.form1.E_ELF.set_text(candidate);
      return;
    }
  }
  const std::string on_path = platform::solver_program_on_path(platform::SolverProgram::elf);
  if (!on_path.empty()) st.forms.form1.E_ELF.set_text(on_path);
}

bool pc64(State& st) {
  auto& f1 = st.forms.form1;
  // Either sign is enough: the x86 program folder on the system's drive, or the bit64 setting.
  const bool yes = folder(st, st.app.program_files_x86.substr(0, 3) + "Program Files (x86)") || st.app.bit64;
  f1.power_shell.enabled = yes;
  if (!yes) select_item(f1.power_shell, 0);
  st.forms.form13.PC64_32.caption = yes ? "64" : "32";
  return yes;
}

bool mkl_pardiso_check(State& st, std::int32_t kx) {
  auto& f1 = st.forms.form1;
  const auto row = [](const gui::Edit& box, const gui::ComboBox& mode) {
    const std::string l = core::lower_ascii(box.text());
    // The backslash ties the match to the end of a folder name, as in
    // calculix_212_win64_mkl\ccx.exe; a bare ccx.exe moved out of that folder does not count.
    return (l.find("win64_mkl\\") != std::string::npos || l.find("win64_pard\\") != std::string::npos) &&
           !starts_no(mode.text());
  };
  const bool r1 = row(f1.E_CAL, f1.c_cal), r2 = row(f1.E_Spooles, f1.C_Spooles);
  // Any kx other than 1 or 2 asks whether at least one of the rows qualifies.
  return kx == 1 ? r1 : kx == 2 ? r2 : r1 || r2;
}

// NEi_set searches anew on each call and can replace a path already entered; the other four first
// check whether their box still names something that exists.
void detect_installed_solvers(State& st) {
  elf_set(st);
  blue_set(st);
  cal_set(st);
  NEi_set(st);
  Front_set(st);
}

}  // namespace solver
