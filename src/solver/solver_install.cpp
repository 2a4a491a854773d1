#include "solver/solver_install.h"

#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/calculix_version.h"
#include "core/message_box.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/batch.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/solver_programs.h"
#include "platform/system_info.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"

namespace solver {
namespace {

bool ends_exact(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool exists(State& st, const std::string& path) {
  return !path.empty() && (platform::file_exists(st.plat, path) || platform::dir_exists(st.plat, path));
}

// A CalculiX row: its program, or the program with .bat or .exe, runs here; a Linux program
// runs under any name.
bool calculix_row_runs(State& st, const std::string& box) {
  if (box.empty()) return false;
  if (ends_exact(box, ".exe") || ends_exact(box, ".bat")) return platform::batch_program_exists(st.plat, box);
  if (platform::names_linux_program(st.plat, box)) return true;
  return platform::file_exists(st.plat, box) || platform::file_exists(st.plat, box + ".bat") ||
         platform::batch_program_exists(st.plat, box + ".exe");
}

// An ".exe" in place, or a Linux program.
bool names_exe(State& st, const std::string& box) {
  return (core::lower_ascii(box).ends_with(".exe") && platform::file_exists(st.plat, box)) ||
         platform::names_linux_program(st.plat, box);
}

// A box left empty takes the program that the search finds on the PATH, as the start-up search
// would have put it there (the program may have been installed since).
void take_program_on_path(gui::Edit& box, platform::SolverProgram which) {
  if (!box.text().empty()) return;
  const std::string found = platform::solver_program_on_path(which);
  if (!found.empty()) box.set_text(found);
}

}  // namespace

bool elf_exe_check(State& st) { return names_exe(st, st.forms.form1_solver.E_ELF.text()); }
bool front_exe_check(State& st) { return names_exe(st, st.forms.form1_solver.E_Front.text()); }

bool solver_ex_check(State& st, double k) {
  auto& f1 = st.forms.form1_solver;
  const double a = std::fabs(k);
  const std::string drive_root = st.app.work_folder.substr(0, 3);
  if (a >= 1 && a <= 3) {
    take_program_on_path(f1.E_Nis, platform::SolverProgram::nisa);
    // Version 12 installs under one of its standard folders, whatever the program box says.
    const std::string& x86 = st.app.program_files_x86;
    const bool v12_folder = f1.C_NIS.items.size() > 0 && f1.C_NIS.text() == f1.C_NIS.items[0] &&
                            (exists(st, x86 + "\\EMRC") || exists(st, x86 + "\\NISA") ||
                             exists(st, st.app.program_files_dir.substr(0, 2) + "\\NISA"));
    return v12_folder || exists(st, f1.E_Nis.text()) ||
           (f1.C_NIS.text() == "V17以降" && exists(st, drive_root + "NISAVERFV17\\"));
  }
  if (a >= 11 && a <= 12) {
    std::string folder = f1.e_NEi.text();
    if (folder.empty()) return false;
    if (folder.back() != '\\') folder += "\\";
    return platform::file_exists(st.plat, folder + "nastran.exe");
  }
  if (k == 20) return true;
  // A solver run only through its batch-editing template has no program of its own to look
  // for: what runs is the template's batch, which the start checks in its turn.
  if (a == 500) return true;
  if (k == 30) {
    const std::string& abaqus = f1.E_ABAQ.text();
    bool result = !abaqus.empty() &&
                  (platform::file_exists(st.plat, abaqus + ".exe") || platform::file_exists(st.plat, abaqus));
    if (platform::windows_version().major > 5 && exists(st, drive_root + "SIMULIA\\") &&
        abaqus.find('\\') == std::string::npos) {
      result = false;
      core::message_box_unless_command_line(st, "abaq682.exe など　対象ファイルを　フルパス指定して下さい");
    }
    return result;
  }
  if (a >= 40 && a <= 40.4 + 1e-9) {
    const bool row1 = core::lower_ascii(f1.c_cal.text()).rfind("no", 0) != 0;
    const bool row2 = core::lower_ascii(f1.C_Spooles.text()).rfind("no", 0) != 0;
    if (row1 && f1.E_CAL.text().empty() && !(row2 && calculix_row_runs(st, f1.E_Spooles.text()))) {
      take_program_on_path(f1.E_CAL, platform::SolverProgram::calculix);
      if (!f1.E_CAL.text().empty()) core::calc_2_8_check(st, 1, f1.E_CAL.text());
    }
    if ((row1 && calculix_row_runs(st, f1.E_CAL.text())) || (row2 && calculix_row_runs(st, f1.E_Spooles.text())))
      return true;
    if (!row1 && !row2 && !st.app.command_line())
      st.plat.dialogs.message(st.english_ui ? "Setting of solver CalculiX is not correct." : "CalculiX　設定ミス可能性あり。 ");
    return false;
  }
  // ELF and FrontISTR: besides the file, the program must run here (a Linux program of that
  // name), so that a Windows build left on a drive is reported as not installed.
  const bool front = a == 55 || a == 56 || std::fabs(a - 57.2) < 0.21 || a == 58;
  if (a == 25 || front) {
    take_program_on_path(a == 25 ? f1.E_ELF : f1.E_Front, a == 25 ? platform::SolverProgram::elf : platform::SolverProgram::frontistr);
    const std::string& program = a == 25 ? f1.E_ELF.text() : f1.E_Front.text();
    bool result = (a == 25 ? elf_exe_check(st) : front_exe_check(st)) && platform::batch_program_runs(st.plat, program);
    // Other FrontISTR modes also need their run file: the FrontISTR batch-editing template.
    if (front && f1.C_Front.item_index != 0)
      result = result && platform::file_exists(st.plat, st.app.program_files_dir.substr(0, 3) +
                                                            "TOLVATEMP\\TOLVANRIX\\batch_make_front.txt");
    return result;
  }
  return false;
}

}  // namespace solver
