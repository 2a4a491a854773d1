#include "import/openfoam_run.h"

#include "core/app_state.h"
#include "core/batch_files.h"
#include "core/batch_run_state.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "import/openfoam_case.h"
#include "import/openfoam_panel.h"
#include "platform/batch.h"
#include "platform/files.h"
#include "script/messages.h"
#include "platform/platform.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace importer {
namespace {

using core::BatchWaitEnd;

// Writes a batch; false after saying why in the message list.
bool write_batch_lines(State& st, const std::string& path, const std::vector<std::string>& lines) {
  const std::string fault = core::write_batch_text(st, path, lines);
  if (fault.empty()) return true;
  script::Write_Message(st, 0, fault);
  return false;
}

std::string case_folder(const State& st) { return st.forms.form1_solver.VTK_E2.text(); }

// The case folder exists and is a full path with a drive letter.
bool case_usable(const State& st) {
  const std::string c = case_folder(st);
  return c.size() >= 2 && c[1] == ':' && platform::dir_exists(st.plat, c);
}

// E1..E8 of the blueCFD environment; E6 only for the mesh batch.
std::vector<std::string> environment_lines(const State& st, bool mesh) {
  const std::string& c = case_folder(st);
  const std::string& b = st.forms.form1_solver.E_Blue.text();
  const std::string platform_dir = b + "\\OpenFOAM-4.x\\platforms\\mingw_w64GccDPInt32Opt";
  std::vector<std::string> lines = {
      c.substr(0, 2),
      "cd " + c,
      "path=" + platform_dir + "\\lib\\MS-MPI-7.1;%path%",
      "path=" + platform_dir + "\\bin;%path%",
      "path=" + platform_dir + "\\lib;%path%",
  };
  if (mesh) lines.push_back("path=" + b + "\\ThirdParty-4.x\\platforms\\mingw_w64GccDPInt32\\lib\\MS-MPI-7.1;%path%");
  lines.push_back("path=" + b + "\\msys64\\mingw64\\bin;%path%");
  lines.push_back("set WM_PROJECT_DIR=" + b + "\\OpenFOAM-4.x");
  return lines;
}

std::string listing_line(const State& st, const std::string& listed) {
  return "dir \"" + listed + "\" > \"" + st.app.work_folder + "ktdir.out\"";
}

// The case name: the last part of the case folder.
std::string case_name(const std::string& c) {
  const std::string folder = core::Dname_path_ya(c);
  return c.substr(folder.size());
}

const char* pick(const State& st, const char* en, const char* ja) { return st.english_ui ? en : ja; }

// Runs `batch` to its end; true when it ended by itself and left the listing. A batch that ended
// without its listing is said in the status bar, never taken for a finished run.
bool run_foam_batch(State& st, const std::string& batch, const std::string& history) {
  const BatchWaitEnd end = core::run_batch_and_wait(st, {batch, {}, history, st.app.work_folder});
  auto& status = st.forms.form1_status.StatusBar3.panels[1].text;
  if (end == BatchWaitEnd::not_started) {
    status = st.english_ui ? "The batch file " + batch + " could not be started."
                           : "バッチファイル " + batch + " を起動できませんでした。";
    return false;
  }
  if (end != BatchWaitEnd::ended) return false;
  const std::string listing = core::ktdir_path(st);
  if (platform::file_exists(st.plat, listing)) return true;
  status = st.english_ui ? "The batch " + batch + " ended without writing its listing " + listing + "."
                         : "バッチ " + batch + " は " + listing + " を作成せずに終了しました。";
  return false;
}

// What every OpenFOAM batch does last: the panels shown again, the stop button hidden.
void show_panels(State& st) {
  auto& f1 = st.forms;
  f1.form1_busy.Teisi.visible = false;
  f1.form1_solver.VTK_PANEL.visible = true;
  f1.form1_solver.foam_mesh_panel.visible = true;
}

}  // namespace

std::vector<std::string> foam_batch_lines(const State& st, FoamBatch what) {
  const auto& f1 = st.forms.form1_solver;
  const std::string& c = case_folder(st);
  std::vector<std::string> lines = environment_lines(st, what == FoamBatch::mesh);
  switch (what) {
    case FoamBatch::mesh: {
      std::string app = f1.foam_mesh_app.caption;
      // A Fluent mesh is read from the case's own .msh file.
      if (core::lower_ascii(app).find("fluent") != std::string::npos) app += " " + case_name(c) + ".msh";
      lines.push_back(app);
      lines.push_back("pause");
      lines.push_back(listing_line(st, c + "\\constant\\polyMesh\\faces"));
      break;
    }
    case FoamBatch::solver:
      lines.push_back(f1.Foa_sol_panel.caption);
      lines.push_back("");
      lines.push_back(listing_line(st, c + "\\0\\P"));
      break;
    case FoamBatch::vtk: {
      const bool latest = f1.vtk_tcombo.item_index == 0 || f1.vtk_tcombo.text().rfind("最", 0) == 0;
      lines.push_back(latest ? "foamtovtk -latestTime -ascii" : "foamtovtk -ascii");
      lines.push_back("pause");
      lines.push_back(listing_line(st, c + "\\constant\\polymesh\\points"));
      break;
    }
  }
  return lines;
}

void Make_BatchFile_start_Blockmesh(State& st, int) {
  auto& f1 = st.forms;
  auto& runs = st.solver.runs;
  const std::string& w = st.app.work_folder;
  // 1. Nothing runs while the stop button shows, so an old stop request is spent.
  st.stop_flag = false;
  f1.form1_busy.Teisi.visible = true;
  core::Delete_KTDir(st);
  // 2. Without PowerShell the batch itself is started, whatever the run drive.
  runs.run_bat_file = w + "tolva_bat.bat";
  // 3-4. A batch that could not be written is never started.
  if (case_usable(st) && write_batch_lines(st, runs.run_bat_file, foam_batch_lines(st, FoamBatch::mesh))) {
    // 5-7.
    if (run_foam_batch(st, runs.run_bat_file, "")) {
      core::WaitTime_2(st, -0.2);
      check_polymesh(st, case_folder(st) + "\\constant\\polyMesh\\");
      f1.form1_solver.vtks_panel.caption = pick(st, "Batch File ", "バッチファイル ") + runs.run_bat_file;
      f1.form1_status.StatusBar3.panels[1].text = pick(st, "Batch File=", " バッチ処理ファイル=") + runs.run_bat_file;
    }
  }
  // 8.
  show_panels(st);
}

void Make_BatchFile_start_Vtk(State& st, int k) {
  auto& f1 = st.forms;
  auto& runs = st.solver.runs;
  const std::string& w = st.app.work_folder;
  st.stop_flag = false;
  // 1.
  if (!case_usable(st)) {
    show_vtk_button(st);
    show_panels(st);
    return;
  }
  // 2. The history is kept only for the work drive's own TOLVATEMP folder.
  const bool run_drive_found = core::run_drive(w, "c:\\tolvatemp\\", 'h') != 0;
  // 3.
  runs.run_bat_file = w + "tolva_bat.bat";
  std::string batch = runs.run_bat_file;
  core::Delete_KTDir(st);
  std::string t1, t2, history;
  if (k >= 1) {
    // 4a-b.
    const std::string rireki = w + "Rireki.txt";
    platform::delete_file(st.plat, runs.run_bat_file);
    write_batch_lines(st, runs.run_bat_file, core::history_wrapper_lines(w + "tolva_bas", rireki));
    if (core::rireki_enable(st)) {
      batch = w + "tolva_bas.bat";
      t1 = st.english_ui ? std::string("  Residual Rireki.txt") : "  履歴=" + rireki;
      t2 = st.english_ui ? "    Residual=" + rireki : "  　 残差履歴ファイル=" + rireki;
      // PowerShell never runs the wrapper here: the runner copies the console output itself.
      if (run_drive_found) history = rireki;
    } else {
      t1 = pick(st, "   Residual cannot be output.", "   残差履歴は出力されません");
      t2 = pick(st, "      Residual cannot be output.", "      残差履歴は出力されません");
    }
    // 4c. The controlDict into the editor panel, and its application into Foa_sol_panel.
    const std::string dict = case_folder(st) + "\\system\\controlDict";
    if (auto text = platform::read_file(st.plat, dict)) f1.form1_solver.Memo_macro_2.set_text(*text);
    core::WaitTime_2(st, -0.2);
    Read_controlDict(st, dict);
    // 4d.
    if (f1.form1_solver.Foa_sol_panel.caption.rfind('*', 0) == 0) {
      st.plat.dialogs.message("対応シルバーは　simpleFoam icofoam pimpleFoam boundaryFoam  対応をお待願います。");
      show_vtk_button(st);
      show_panels(st);
      return;
    }
  } else {
    // 5.
    t1 = t2 = pick(st, "  Making VTK", "  VTK作成");
  }
  // 6.
  f1.form1_solver.vtks_panel.caption = pick(st, "Batch File ", "バッチ ") + batch + t1;
  f1.form1_status.StatusBar3.panels[1].text = pick(st, "Batch File=", "バッチ処理ファイル=") + batch + t2;
  // 7-10. A batch that could not be written is never started.
  if (write_batch_lines(st, batch, foam_batch_lines(st, k >= 1 ? FoamBatch::solver : FoamBatch::vtk))) {
    core::WaitTime_2(st, -0.2);
    f1.form1_busy.Teisi.visible = true;
    run_foam_batch(st, batch, history);
  }
  // 11.
  show_vtk_button(st);
  show_panels(st);
}

void Foam_mesh_makeBClick(State& st) {
  const auto& f1 = st.forms;
  // A second click while a batch runs would start another inside the wait.
  if (f1.form1_busy.Teisi.visible || f1.form1_solver.foam_mesh_app.caption.rfind('*', 0) == 0) return;
  Make_BatchFile_start_Blockmesh(st, 0);
}

void foam_sClick(State& st) {
  auto& f1 = st.forms;
  if (!blue_check(st) || f1.form1_busy.Teisi.visible || !check_3files(st)) return;
  Make_BatchFile_start_Vtk(st, 1);
  show_vtk_button(st);
  if (f1.form1_solver.Read_VTKG2.visible) {
    f1.form1_solver.vtk_combo.item_index = 1;
    f1.form1_solver.vtk_combo.set_text("解を読む");
  }
}

}  // namespace importer
