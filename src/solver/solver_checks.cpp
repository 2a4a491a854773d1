/*
 * Confirms the solver program set in a settings row and lets the user pick another one.
 * attach_solver_checks wires the controls to the handlers. A click on a row's button opens a
 * CheckFrame, which makes that solver the chosen one; the handler then tests the program where the
 * row calls for it, and selects either the built-in run batch or a batch-make file kept in
 * st.solver.runs. A double-click on a path box looks at the row's mode combo first, then runs a
 * picker that writes an accepted path into the box. The pickers share one open dialog and judge a
 * file by its name or path, so a picked program still needs the row's check.
 */
#include "solver/solver_checks.h"

#include <array>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/message_box.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "gui/widgets.h"
#include "platform/batch.h"
#include "platform/files.h"
#include "platform/solver_programs.h"
#include "solver/batch_templates.h"
#include "core/calculix_version.h"
#include "solver/nei_settings.h"
#include "solver/solver_command.h"
#include "solver/solver_install.h"
#include "solver/solver_panel.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"

namespace solver {
namespace {

using core::SolverRadio;


std::string lower(const std::string& s) { return core::lower_ascii(s); }
// Only s is lowered, so the prefix must be given in lower case; the same holds for the suffix in
// ends().
bool begins(const std::string& s, std::string_view p) { return lower(s).rfind(p, 0) == 0; }
bool ends(const std::string& s, std::string_view p) { return lower(s).ends_with(p); }
bool has_drive(const std::string& s) { return s.size() >= 2 && s[1] == ':'; }

void lower_button(gui::Panel& p) { p.bevel_outer = gui::bvLowered; }

// The frame of every check: auto mode on (all buttons raised, the radio buttons hold the
// choice), the row's solver chosen; at the end auto mode off, and the confirmed row keeps a
// lowered button with the wider bevel.
struct CheckFrame {
  // Handlers create the frame before they lower a button, because switching auto mode on raises
  // them all. The destructor switches it off on every way out, early returns included, and copying
  // is deleted so that this happens once per check.
  State& st;
  CheckFrame(State& s, SolverRadio radio) : st(s) {
    auto_mode(st, true);
    // The radio is set before solve_color_set runs, so that the call finds the new choice in the
    // state. The choice stays even when the check then fails.
    st.solver.radio = radio;
    solve_color_set(st);
  }
  ~CheckFrame() { auto_mode(st, false); }
  CheckFrame(const CheckFrame&) = delete;
  CheckFrame& operator=(const CheckFrame&) = delete;
};

// The row now runs through the built-in run batch file; the batch-editing box says "not used" in
// the interface's language, as the panel's own caption of that box does.
void built_in_batch(State& st) {
  st.forms.form1_solver.Edit23.set_text(st.english_ui ? "No use" : "未使用");
  set_bat_file_name(st, "tolva_bat.bat");
}

// Starts the row's program so that the user sees it answer; a program that cannot run here
// is reported, never taken for a working one.
bool start_row_program(State& st, const std::string& program) {
  if (platform::start_program(st.plat, program)) return true;
  core::message_box_unless_command_line(st, "The program " + program + " cannot be run on this computer (not installed).",
                                        program + "　は、このコンピュータでは実行できません（インストールされていません）。");
  return false;
}

void select_first(gui::ComboBox& c) {
  c.item_index = 0;
  // An empty combo has no items[0] to read; its text is then left alone.
  if (c.items.size() > 0) c.set_text(c.items[0]);
}

// The file name without folder and extension.
std::string bare_name(const std::string& path) {
  // Only a backslash separates folders here, and only the last dot cuts: "C:\x\fistr1.exe" gives
  // "fistr1", and "a.b.exe" gives "a.b".
  std::string name = path.substr(path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Runs a picker with the open dialog started in the folder of the row's path.
template <class Picker>
void with_start_folder(State& st, const std::string& box, Picker picker) {
  auto& dialog = st.forms.form1_params.OpenDialog1;
  // The dialog is shared by the pickers, so its folder is put back afterwards; otherwise one row's
  // folder would become the starting point of another's. A box without a drive leaves the dialog's
  // own folder in use.
  const std::string saved = dialog.initial_dir;
  if (has_drive(box)) dialog.initial_dir = core::Dname_EN_nashi(box);
  picker(st);
  dialog.initial_dir = saved;
}

// Runs the open dialog with a filter; the chosen path, empty when cancelled.
std::string pick(State& st, const std::string& filter, const std::string& default_ext = "") {
  auto& dialog = st.forms.form1_params.OpenDialog1;
  dialog.filter = filter;
  // The index counts from 1, so the first pair in the filter string is the one shown at opening;
  // set_CalculiX orders its pairs by this. The default extension of an earlier call stays when
  // none is passed.
  dialog.filter_index = 1;
  if (!default_ext.empty()) dialog.default_ext = default_ext;
  return dialog.execute() ? dialog.file_name : "";
}

// Serves both CalculiX rows: row 1 takes its path from E_CAL, row 2 from E_Spooles. A failed check
// shows a message only; the button is not lowered and the batch choice is not touched.
void calculix_check(State& st, int row) {
  auto& f1 = st.forms.form1_solver;
  CheckFrame frame(st, SolverRadio::cal);
  // 1.
  const double v = core::calc_2_8_check(st, row, row == 1 ? f1.E_CAL.text() : f1.E_Spooles.text());
  // Two number ranges count as a 64-bit build: 2.2 falls in the first and 220 in the second, while
  // 2.8 falls in neither.
  const bool build64 = (v >= 2.1 && v <= 2.25) || v >= 210;
  // 2.
  const bool pass = row == 1 ? solver_ex_check(st, 40) : platform::file_exists(st.plat, f1.E_Spooles.text());
  if (pass) {
    // 3.
    lower_button(row == 1 ? f1.p_cal : f1.P_spooles);
    // A 32-bit process can still sit on 64-bit Windows, which shows in a "Program Files (x86)"
    // folder. The first three characters of the configured path give the drive root, such as
    // "C:\".
    const bool pc64 =
        st.app.bit64 || platform::dir_exists(st.plat, st.app.program_files_x86.substr(0, 3) + "Program Files (x86)");
    // The warning only replaces the OK message. The row is confirmed in both cases, with its
    // button lowered and the built-in batch chosen.
    if (!pc64 && build64 && !st.app.bit64)
      core::message_box_unless_command_line(
          st, "64bit CalculiX cannot work",
          "64bit CalculiX 動作しない可能性が高いです  32bit 機は 32bit版 CalculiX 利用願います");
    else
      core::message_box_unless_command_line(st, "Setting of CalculiX-2 is OK", "OKです");
    built_in_batch(st);
    return;
  }
  // 4-5.
  if (has_drive(f1.E_CAL.text()) || has_drive(f1.E_Spooles.text()))
    core::message_box_unless_command_line(st, "No aplication file.", "アプリケーションファイルが確認できません");
  else
    core::message_box_unless_command_line(st, "No Setting.", "設定が、なされていません");
}

// After a CalculiX picker: a pause, then the row's version box again.
void after_calculix_picker(State& st, int row) {
  // Both CalculiX pickers end here even when the dialog was cancelled or the file refused, so the
  // call then works on the unchanged path.
  core::WaitTime_2(st, -0.5);
  const auto& f1 = st.forms.form1_solver;
  core::calc_2_8_check(st, row, row == 1 ? f1.E_CAL.text() : f1.E_Spooles.text());
}

}  // namespace

void P_NEiClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  CheckFrame frame(st, SolverRadio::nei);
  // 1-2.
  std::string folder = f1.e_NEi.text();
  // The box may hold the folder with or without its final backslash; set_Nei stores it without
  // one.
  if (folder.empty() || folder.back() != '\\') folder += "\\";
  const std::string program = folder + "nastran.exe";
  const std::string name = auto_vss_hozon(st);
  // 3-4.
  std::string vss;
  // The copy in the work folder's tolvanrix is looked up second and so wins when both exist. An
  // empty name is skipped, since the path would then be the bare folder.
  if (!name.empty() && platform::file_exists(st.plat, folder + name)) vss = folder + name;
  if (!name.empty() && platform::file_exists(st.plat, st.app.work_folder + "tolvanrix\\" + name))
    vss = st.app.work_folder + "tolvanrix\\" + name;
  const std::string s = vss.empty() ? " VSS　設定なし" : " VSS　設定あり " + vss;
  // 5.
  if (!platform::file_exists(st.plat, program)) {
    // Of the three outcomes only a program that exists and starts lowers the button. When the
    // start fails, start_row_program has already told the user.
    core::message_box_unless_command_line(st, program + "　が、存在しません");
  } else if (start_row_program(st, program)) {
    st.gui.process_messages();
    lower_button(f1.P_NEi);
    core::message_box_unless_command_line(st, "OKです " + s + "  VSS設定用ファイル=" + name);
  }
  // 6.
  built_in_batch(st);
}

void P_NisClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  CheckFrame frame(st, SolverRadio::nis);
  // A mode text that begins with "バッチ" means the run goes through an edited batch, so a batch-make
  // file is recorded instead of choosing the built-in one.
  if (f1.C_NIS.text().rfind("バッチ", 0) == 0) {
    lower_button(f1.P_Nis);
    st.solver.runs.batch_make_file = Define_Batch_Make_file(st, 0);
    f1.E_Nis.set_text(st.app.work_folder.substr(0, 2) +
                      "\\TOLVATEMP\\TOLVANRIX　内の　バッチ編集ファイル　により、バッチ計算指定を行います。");
  } else {
    built_in_batch(st);
  }
}

// Tests no program: a click is enough to confirm the row and record its batch-make file.
void P_MarcClick(State& st) {
  CheckFrame frame(st, SolverRadio::marc);
  lower_button(st.forms.form1_solver.P_Marc);
  st.solver.runs.batch_make_file = Define_Batch_Make_file(st, 0);
}

void P_ABAQClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  CheckFrame frame(st, SolverRadio::abaq);
  // 1. The Abaqus 6.8 command is a batch file.
  std::string command = f1.E_ABAQ.text();
  // A bare command such as "abq685" becomes "abq685.bat"; only the local copy changes, not the
  // box.
  if (begins(command, "abq68") && !command.ends_with(".exe") && !command.ends_with(".bat")) command += ".bat";
  // 2.
  if (!solver_ex_check(st, 30) || !start_row_program(st, command)) return;
  if (f1.C_ABAQ.text().rfind("バッチ", 0) == 0) {
    st.solver.runs.batch_make_file = Define_Batch_Make_file(st, 0);
  } else {
    lower_button(f1.P_ABAQ);
    built_in_batch(st);
  }
}

void p_frontClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  CheckFrame frame(st, SolverRadio::front);
  lower_button(f1.p_front);
  if (front_exe_check(st)) {
    if (start_row_program(st, f1.E_Front.text()))
      core::message_box_unless_command_line(st, "OKです");
    else
      f1.p_front.bevel_outer = gui::bvRaised;
  } else {
    f1.E_Front.hint = "fistr1.exe　を　ダブルクリックで読み込ませます";
    // Index 0 is one of the modes in which E_FrontDblClick opens the picker, so the double-click
    // that the hint asks for will work. The ELF and blueCFD rows do the same.
    select_first(f1.C_Front);
  }
}

void p_calClick(State& st) { calculix_check(st, 1); }
void P_spoolesClick(State& st) { calculix_check(st, 2); }

void P_ELFClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  CheckFrame frame(st, SolverRadio::elf);
  const std::string& work = st.app.work_folder;
  // The program is not started here; elf_exe_check alone decides.
  if (elf_exe_check(st)) {
    lower_button(f1.P_ELF);
    core::message_box_unless_command_line(
        st, "OK.  After the calculation  Number of CPU Core can be checked using " + work + "Ktemp.MAO",
        "OKです。　利用コア数は、" + work + "Ktemp.MAO(Tolvanrix終了で消去) にて確認可能");
  } else {
    f1.E_ELF.hint = work.substr(0, 3) + "ELF430\\bin\\magh1430_64.exe　を　ダブルクリックで読込ませます";
    select_first(f1.c_elf);
  }
}

void P_blueClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  CheckFrame frame(st, SolverRadio::blue);
  const std::string& blue = f1.E_Blue.text();
  // Two kinds of entry pass: one that meets the "bluecfd" test and is an existing folder, or one
  // that names_openfoam_folder accepts.
  if ((core::bufcheck_buf(blue, "bluecfd") && platform::dir_exists(st.plat, blue)) ||
      platform::names_openfoam_folder(st.plat, blue)) {
    lower_button(f1.P_blue);
    core::message_box_unless_command_line(st, "OKです");
  } else {
    f1.E_Blue.hint = st.app.work_folder.substr(0, 3) + "blueCFD にインストールすると　自動設定されます";
    select_first(f1.C_Blue);
  }
}

// Attached to both the path box and the mode combo. In modes that begin with neither "そ" nor "ot"
// (in either case) the double-click does nothing.
void e_NEiDblClick(State& st) {
  const std::string& mode = st.forms.form1_solver.c_NEi.text();
  if (mode.rfind("そ", 0) == 0 || begins(mode, "ot")) set_Nei(st);
}

void E_FrontDblClick(State& st) {
  const auto& c = st.forms.form1_solver.C_Front;
  // The picker opens for the first and third list entries, or for a text beginning with a small
  // "f"; this last test does not ignore case.
  if (c.item_index == 0 || c.item_index == 2 || c.text().rfind('f', 0) == 0)
    with_start_folder(st, st.forms.form1_solver.E_Front.text(), set_Frontistr);
}

void E_SpoolesDblClick(State& st) {
  const auto& c = st.forms.form1_solver.C_Spooles;
  if (c.item_index == 0 || c.item_index == 2 || c.text() == "優先")
    with_start_folder(st, st.forms.form1_solver.E_Spooles.text(), set_CalculiX_spooles);
}

void E_CALDblClick(State& st) {
  const std::string& mode = st.forms.form1_solver.c_cal.text();
  if (begins(mode, "ccx") || begins(mode, "rea")) with_start_folder(st, st.forms.form1_solver.E_CAL.text(), set_CalculiX);
}

// Narrower than E_CALDblClick: a mode beginning with "rea" opens the picker from the path box but
// not from the combo.
void c_calDblClick(State& st) {
  if (begins(st.forms.form1_solver.c_cal.text(), "ccx")) with_start_folder(st, st.forms.form1_solver.E_CAL.text(), set_CalculiX);
}

void E_ELFDblClick(State& st) {
  const auto& c = st.forms.form1_solver.c_elf;
  if (c.item_index == 0 || c.item_index == 2 || begins(c.text(), "e"))
    with_start_folder(st, st.forms.form1_solver.E_ELF.text(), set_Elf1430);
}

void E_BlueDblClick(State& st) {
  const auto& c = st.forms.form1_solver.C_Blue;
  if (c.item_index == 0 || c.item_index == 2 || begins(c.text(), "e"))
    with_start_folder(st, st.forms.form1_solver.E_Blue.text(), set_Blue2016);
}

void set_Nei(State& st) {
  const std::string path = pick(st, "Nastran Execute file (*nastran.exe)|*NASTRAN.EXE");
  // The 12 characters cut off are "\nastran.exe", so "C:\NEi\nastran.exe" stores "C:\NEi". A
  // cancelled dialog gives an empty path, which fails the length test before the subtraction.
  if (path.size() >= 12 && ends(path, "nastran.exe")) st.forms.form1_solver.e_NEi.set_text(path.substr(0, path.size() - 12));
}

void set_Frontistr(State& st) {
  const std::string path = pick(st, "FrontISTR Execute file (*.exe)|*.exe");
  // A file whose name does not begin with "fist" is dropped without a message, and the box keeps
  // its old path. set_Elf1430 treats names without "magh" in front the same way.
  if (!path.empty() && begins(bare_name(path), "fist")) st.forms.form1_solver.E_Front.set_text(path);
}

void set_Elf1430(State& st) {
  const std::string path = pick(st, "ELF Execute file (*.exe)|*.exe");
  if (!path.empty() && begins(bare_name(path), "magh")) st.forms.form1_solver.E_ELF.set_text(path);
}

void set_Blue2016(State& st) {
  constexpr std::string_view kFolder = "blueCFD-Core-2016";
  const std::string path = pick(st, "blueCFD Execute file (*.bat)|*.bat");
  if (path.empty()) return;
  // Any batch file below the folder will do, because the path is cut right after the folder name:
  // "C:\blueCFD-Core-2016\a\b.bat" gives "C:\blueCFD-Core-2016". The name is matched with exact
  // case.
  const std::size_t at = path.rfind(kFolder);
  if (at != std::string::npos) {
    st.forms.form1_solver.E_Blue.set_text(path.substr(0, at + kFolder.size()));
  } else {
    core::message_box_unless_command_line(
        st, "Please do not change folda name " + std::string(kFolder),
        std::string(kFolder) + "下のファイルを(何でも可)を読込ませます　フォルダ名 改変せず実施願います。");
  }
}

void set_CalculiX_spooles(State& st) {
  const std::string path =
      pick(st, "CalculiX Execute files (*.exe)|*.exe|CalculiX Batch files (*.bat)|*.bat", "exe");
  // An empty path from a cancelled dialog has neither ending, so it needs no test of its own.
  if (ends(path, ".exe") || ends(path, ".bat")) st.forms.form1_solver.E_Spooles.set_text(path);
  after_calculix_picker(st, 2);
}

void set_CalculiX(State& st) {
  auto& f1 = st.forms.form1_solver;
  const std::string& box = f1.E_CAL.text();
  // The kind of file already in the box is listed first, so the dialog opens showing that kind.
  const std::string filter = box.size() >= 5 && ends(box, ".bat")
                                 ? "CalculiX batch files (*.bat)|*.bat|CalculiX Execute files (*.exe)|*.exe"
                                 : "CalculiX Execute files (*.exe)|*.exe|CalculiX Batch files (*.bat)|*.bat";
  const std::string path = pick(st, filter);
  // Accepts a path ending in "\ccx.bat" or "mt.exe", or a name beginning with "ccx", in any case;
  // other files leave the box unchanged.
  if (!path.empty() && (ends(path, "\\ccx.bat") || ends(path, "mt.exe") || begins(core::Aname_A(path), "ccx")))
    f1.E_CAL.set_text(path);
  after_calculix_picker(st, 1);
}

// The handlers keep a reference to st, so the State must stay at the same address for as long as
// the controls can fire. Calling this again merely replaces the handlers.
void attach_solver_checks(State& st) {
  auto& f = st.forms.form1_solver;
  f.P_NEi.on_click = [&st] { P_NEiClick(st); };
  f.P_Nis.on_click = [&st] { P_NisClick(st); };
  f.P_Marc.on_click = [&st] { P_MarcClick(st); };
  f.P_ABAQ.on_click = [&st] { P_ABAQClick(st); };
  f.p_front.on_click = [&st] { p_frontClick(st); };
  f.p_cal.on_click = [&st] { p_calClick(st); };
  f.P_spooles.on_click = [&st] { P_spoolesClick(st); };
  f.P_ELF.on_click = [&st] { P_ELFClick(st); };
  f.P_blue.on_click = [&st] { P_blueClick(st); };
  f.e_NEi.on_dbl_click = [&st] { e_NEiDblClick(st); };
  f.c_NEi.on_dbl_click = [&st] { e_NEiDblClick(st); };
  f.E_Front.on_dbl_click = [&st] { E_FrontDblClick(st); };
  f.E_Spooles.on_dbl_click = [&st] { E_SpoolesDblClick(st); };
  f.E_CAL.on_dbl_click = [&st] { E_CALDblClick(st); };
  f.c_cal.on_dbl_click = [&st] { c_calDblClick(st); };
  f.E_ELF.on_dbl_click = [&st] { E_ELFDblClick(st); };
  f.E_Blue.on_dbl_click = [&st] { E_BlueDblClick(st); };
}

}  // namespace solver
