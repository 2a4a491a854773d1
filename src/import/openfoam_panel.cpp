/*
 * Reads OpenFOAM results from the position of the chosen file in its case, and runs the panel that
 * prepares them. Read_result_Openfoam works out the case folder from the path, then loads either
 * the polyMesh or the VTK file, and puts the old model back on failure. The click handlers pass
 * through vtk_wset, which lays out both panels and ends in show_vtk_button, where the case on disk
 * decides which controls show. The controls themselves hold the state: VTK_E2 the case folder,
 * Retry's font colour the run mode, and Teisi's visibility whether a batch is running.
 */
#include "import/openfoam_panel.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "import/import_entry.h"
#include "import/openfoam_case.h"
#include "import/openfoam_mesh.h"
#include "import/openfoam_run.h"
#include "import/read_frame.h"
#include "import/vtk_reader.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/item_checks.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"

namespace importer {

namespace {

const gui::Color kRestartFont = gui::rgb(155, 155, 255);
const gui::Color kEditColour = gui::rgb(210, 255, 255);
const gui::Color kPanelColour = gui::rgb(215, 215, 215);

// The batch starters show Teisi before they wait and hide it when done, so its visibility serves
// as the busy flag for clicks that arrive during the wait.
bool run_under_way(const State& st) { return st.forms.form1_busy.Teisi.visible; }

void say_box(State& st, const char* en, const char* ja) { st.plat.dialogs.message(st.english_ui ? en : ja); }

// The folder part of a path without its trailing backslash, and the last name of a folder.
std::string parent(const std::string& path) {
  // "C:\run\case" gives "C:\run"; a path with no backslash gives an empty string, which
  // Read_result_Openfoam takes as the end of the path.
  const std::size_t p = path.find_last_of('\\');
  return p == std::string::npos ? std::string() : path.substr(0, p);
}
// A folder with no backslash is its own last name; one that ends in a backslash gives an empty
// name.
std::string last_name(const std::string& folder) {
  const std::size_t p = folder.find_last_of('\\');
  return p == std::string::npos ? folder : folder.substr(p + 1);
}

}  // namespace

void Read_result_Openfoam(State& st) {
  auto& p = st.plat;
  auto& dtime = st.import_state.dtime;
  // A read that fails leaves the model it found.
  const ReadFrame frame(st);
  // Its destructor covers every return below, so no exit needs its own restore. It is declared
  // after frame and therefore destroyed first, while the frame it refers to still exists.
  struct Restore {
    State& st;
    const ReadFrame& frame;
    ~Restore() {
      if (st.import_state.read_failed) frame.restore(st);
    }
  } restore{st, frame};
  // 1.
  std::fill(dtime + 1, dtime + 5, 0.0);
  // 0 is a valid time, so -1 stands for "none read"; the test in step 3 then fails unless
  // Read_controlDict has stored a time.
  dtime[5] = -1;
  const std::string file = st.post.data_file;
  const std::string holder = parent(file);
  const std::string up = parent(holder);
  // The file must lie two levels down. "C:\case\system\controlDict" gives holder "C:\case\system"
  // and case folder "C:\case\"; "C:\a.vtk" gives holder "C:" with nothing above it and stops here.
  if (holder.empty() || up.empty()) return;
  const std::string case_folder = up + "\\";
  const std::string holder_name = core::lower_ascii(last_name(holder));
  bool vtk_file = false, accepted = false;
  // 2.
  if (holder_name == "vtk") {
    // A file of another type in the VTK folder can still be accepted, but then the polyMesh is
    // read instead.
    vtk_file = core::lower_ascii(file).ends_with(".vtk");
    accepted = platform::dir_exists(p, case_folder + "constant");
  }
  // 3.
  if (holder_name == "system" && platform::file_exists(p, holder + "\\controlDict")) {
    Read_controlDict(st, holder + "\\controlDict");
    // The time must also have its folder in the case: 0.5 needs a folder "0.5".
    accepted = dtime[5] >= 0 && platform::dir_exists(p, case_folder + core::float_to_str(dtime[5]));
  }
  // 4.
  if (script::Floatcheck(holder_name)) accepted = platform::dir_exists(p, case_folder + last_name(holder));
  if (!accepted) return;
  // 5.
  const bool vtk_folder = platform::dir_exists(p, case_folder + "vtk");
  const std::string points = case_folder + "constant\\polyMesh\\points";
  if (platform::file_exists(p, points)) {
    check_polymesh(st, points);
    // Only one of the two readers runs, so the mesh is not loaded twice; the VTK branch below does
    // not need the points file.
    if (!(vtk_file && vtk_folder)) Read_Foam_file(st, case_folder + "constant\\polyMesh\\");
  }
  // 6.
  if (vtk_file && vtk_folder) Read_Vtk_file(st, file, false);
}

void show_vtk_button(State& st) {
  auto& f1 = st.forms.form1_solver;
  const std::string folder = f1.VTK_E2.text();
  // 1.
  f1.Read_VTKG2.visible = false;
  // Needs a drive letter. For "C:\run\cavity" the file looked for is
  // "C:\run\cavity\VTK\cavity_0.vtk".
  if (folder.size() >= 2 && folder[1] == ':')
    f1.Read_VTKG2.visible = platform::file_exists(st.plat, folder + "\\VTK\\" + last_name(folder) + "_0.vtk");
  // 3. The status line reaches to the next control shown.
  const bool application = !f1.Foa_sol_panel.caption.starts_with("*");
  // A caption starting with "*" stands for no usable application, the same mark at which
  // Make_BatchFile_start_Vtk refuses to run the solver.
  f1.vtk_tcombo.visible = application;
  // Uses the positions vtk_wset has set. On a wide screen the panel starts at 263 and gets 603 -
  // 263 = 340 pixels beside the combo, or 693 - 263 = 430 without it; the max keeps the width from
  // going negative.
  f1.vtks_panel.width = std::max(0, (application ? f1.vtk_tcombo.left : f1.foam_s.left) - f1.vtks_panel.left);
  // 4.
  f1.vtk_combo.visible = f1.Read_VTKG2.visible || f1.VTK_S.enabled;
  // 5.
  f1.ControlDict_B.enabled = platform::file_exists(st.plat, folder + "\\System\\controldict");
}

// The order matters: widths first, since place_row adds them up, then the rows, then the controls
// and panels measured from foam_s. Callers set VTK_PANEL's left and top beforehand, because the
// mesh panel is placed from them.
void vtk_wset(State& st) {
  auto& f1 = st.forms.form1_solver;
  // 1. Widths.
  const bool small = st.plat.screen.width <= 1280;
  f1.VTK_E2.width = small ? 350 : 400;
  f1.VTK_S.width = small ? 62 : 68;
  f1.vtk_combo.width = small ? 70 : 75;
  f1.Foa_sol_panel.width = small ? 48 : 50;
  f1.Retry.width = small ? 36 : 40;
  f1.ControlDict_B.width = 60;
  f1.DEL_VTK.width = 62;
  f1.foam_mesh_app.width = 120;
  f1.Foam_mesh_makeB.width = 60;
  f1.Read_VTKG2.width = f1.ControlDict_B.width;
  f1.foam_s.width = f1.VTK_S.width;
  f1.Foam_mesh_ReadB.width = f1.Foam_mesh_makeB.width;
  f1.vtk_tcombo.width = f1.Retry.width + f1.Foa_sol_panel.width;
  // Spans the three controls beneath it, so ControlDict_B starts directly under VTK_E2: 62 + 60 +
  // 75 = 197 on a wide screen.
  f1.VTK_E1.width = f1.DEL_VTK.width + f1.Read_VTKG2.width + f1.vtk_combo.width;
  // 2. Two rows, each control right of the one before.
  constexpr int kMargin = 6, kTop = 6;
  if (f1.VTK_E1.height <= 0) f1.VTK_E1.height = 21;
  const int h = f1.VTK_E1.height;
  const int row2 = kTop + h;
  auto place_row = [&](std::initializer_list<gui::Control*> row, int top) {
    int left = kMargin;
    for (gui::Control* c : row) {
      c->set_bounds(left, top, c->width, h);
      left += c->width;
    }
  };
  place_row({&f1.VTK_E1, &f1.VTK_E2, &f1.Retry, &f1.Foa_sol_panel, &f1.foam_s}, kTop);
  place_row({&f1.DEL_VTK, &f1.vtk_combo, &f1.Read_VTKG2, &f1.ControlDict_B, &f1.vtks_panel}, row2);
  // Right edge against foam_s; its width is that of Retry plus Foa_sol_panel, so it sits exactly
  // under those two.
  f1.vtk_tcombo.set_bounds(f1.foam_s.left - f1.vtk_tcombo.width, row2, f1.vtk_tcombo.width, h);
  f1.VTK_S.set_bounds(f1.foam_s.left, row2, f1.VTK_S.width, h);
  // 3. The panels around the rows; the mesh panel 3 pixels right of the OpenFOAM panel.
  f1.VTK_PANEL.height = kTop + row2 + h;
  f1.VTK_PANEL.width = f1.foam_s.left + f1.foam_s.width + kMargin;
  f1.foam_mesh_panel.height = f1.VTK_PANEL.height;
  f1.foam_mesh_panel.width = 2 * kMargin + 120;
  f1.foam_mesh_app.set_bounds(kMargin, row2, f1.foam_mesh_app.width, h);
  f1.Foam_mesh_makeB.set_bounds(kMargin, kTop, f1.Foam_mesh_makeB.width, h);
  f1.Foam_mesh_ReadB.set_bounds(f1.foam_mesh_app.left + f1.foam_mesh_app.width - f1.Foam_mesh_ReadB.width, kTop,
                                f1.Foam_mesh_ReadB.width, h);
  f1.foam_mesh_panel.top = f1.VTK_PANEL.top;
  f1.foam_mesh_panel.left = f1.VTK_PANEL.left + f1.VTK_PANEL.width + 3;
  // 4.
  f1.VTK_E1.set_text(f1.E_Blue.text());
  // 5. Colours.
  f1.VTK_E1.color = f1.VTK_E2.color = kEditColour;
  f1.VTK_PANEL.color = f1.foam_mesh_panel.color = kPanelColour;
  // White font means recalculating from the start and gets a dark background; any other colour is
  // set to kRestartFont, so a font colour not yet set counts as restart mode.
  if (f1.Retry.font.color == gui::clWhite) {
    f1.Retry.color = gui::rgb(0, 0, 55);
  } else {
    f1.Retry.color = f1.VTK_E1.color;
    f1.Retry.font.color = kRestartFont;
  }
  // 6.
  show_vtk_button(st);
}

void SVTKClick(State& st) {
  auto& f1 = st.forms;
  if (f1.form1_solver.VTK_PANEL.visible || run_under_way(st)) return;
  if (f1.form1_solver.a_panel.visible || f1.form1_sets.Set_Whole_Style.visible || f1.form1_solver.macro_h2.checked)
    return say_box(st, "Please Finish Setting", "設定を終了願います");
  f1.form1_solver.VTK_PANEL.left = 30;
  f1.form1_solver.VTK_PANEL.top = 160;
  // Position before layout: vtk_wset puts the mesh panel to the right of the left and top just
  // given.
  vtk_wset(st);
  f1.form1_solver.VTK_PANEL.visible = f1.form1_solver.foam_mesh_panel.visible = true;
  f1.form1_solver.Retry.bevel_outer = gui::bvLowered;
}

void VTK_SClick(State& st) {
  if (!blue_check(st) || run_under_way(st) || !check_3files(st)) return;
  // 0 selects the foamtovtk batch; foam_sClick passes 1 for the solver.
  Make_BatchFile_start_Vtk(st, 0);
  show_vtk_button(st);
}

// Flips the mode by the font colour alone; vtk_wset then matches the background to it.
void RetryClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  if (f1.Retry.font.color == gui::clWhite) {
    f1.Retry.font.color = kRestartFont;
    f1.vtks_panel.caption = st.english_ui ? "Do from saved time step" : "保存された最終ステップから計算を実施します";
  } else {
    f1.Retry.font.color = gui::clWhite;
    f1.vtks_panel.caption = st.english_ui ? "Do Whole Calcuration" : "最初から再計算を実施します";
  }
  vtk_wset(st);
}

// Hides the panels and deletes no files. Refused during a run, whose end shows both panels again.
void DEL_VTKClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  if (run_under_way(st)) return;
  f1.VTK_PANEL.visible = f1.foam_mesh_panel.visible = false;
}

void panel_drag_down(State& st, int x, int y, bool show_vtk_panel) {
  st.import_state.panel_drag.press(x, y);
  if (show_vtk_panel) st.forms.form1_solver.VTK_PANEL.visible = true;
}

void panel_drag_move(State& st, int x, int y) {
  const auto& d = st.import_state.panel_drag;
  if (!d.active()) return;
  auto& f1 = st.forms;
  auto& panel = f1.form1_solver.VTK_PANEL;
  // The limit leaves room for the mesh panel's width too, as it travels on the right. The lower
  // bounds come after the upper ones, so in a small window the left and top edges win.
  int left = std::min(panel.left + x + d.x, f1.form1_window.client_w - panel.width - f1.form1_solver.foam_mesh_panel.width - 2);
  if (left < 3) left = 2;
  int top = std::min(panel.top + y + d.y, f1.form1_toprow.Macro_Panel.top - panel.height - 6);
  if (top < 26) top = 26;
  panel.left = left;
  panel.top = top;
  f1.form1_solver.foam_mesh_panel.top = top;
  f1.form1_solver.foam_mesh_panel.left = panel.left + panel.width + 3;
}

void panel_drag_up(State& st) { st.import_state.panel_drag.release(); }

}  // namespace importer
