/*
 * Reads model and result files chosen in a dialog. Each menu item calls read_nisa_nas_rr with a
 * kind text, `kaku`, which selects the dialog's filter and, together with the chosen file's
 * extension, the reader. That function refuses what cannot be read now, shows the dialog, checks
 * the file, sets the busy look and leaves through one of three nested closing steps. The OpenFOAM
 * buttons use the same path after pointing the remembered folder at a subfolder of the case.
 * attach_import_menu builds the menu and then binds the OpenFOAM panel.
 */
#include "ui/read_menu.h"

#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/attribute_ranges.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/input_type.h"
#include "core/message_box.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/table_guard.h"
#include "core/text_helpers.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "gui/widgets.h"
#include "import/import_entry.h"
#include "import/openfoam_case.h"
#include "import/openfoam_panel.h"
#include "import/openfoam_run.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/result_load.h"
#include "post/result_open.h"
#include "script/busy_state.h"
#include "script/script_state.h"
#include "script/status_counts.h"
#include "ui/startup_slots.h"
#include "view/surface_sets.h"

namespace ui {

namespace {

using importer::blue_check;
using importer::folder_of;
using importer::last4;
using importer::define_Tolerance_idou_post;
using importer::panel_drag_up;
using importer::Read_aba_Draw;
using importer::Read_Marc_Draw;
using importer::Read_Nei_Draw;
using importer::show_vtk_button;

constexpr std::int32_t kBlack = 0, kRed = 255;

bool interactive(const State& st) { return !st.app.command_line(); }

// The visibility of Teisi stands for a run in progress; read_nisa_nas_rr tests the same control.
bool run_under_way(const State& st) { return st.forms.form1_busy.Teisi.visible; }

void say_box(State& st, const char* en, const char* ja) { st.plat.dialogs.message(st.english_ui ? en : ja); }

// The last name of a folder.
std::string last_name(const std::string& folder) {
  // "C:\cases\cavity" gives "cavity"; a folder written with a closing backslash would give an
  // empty name.
  const std::size_t p = folder.find_last_of('\\');
  return p == std::string::npos ? folder : folder.substr(p + 1);
}

// The key is a kind, not always an extension: ".inpc" and ".inpa" both open .inp files but lead to
// different checks and status texts. In each filter, descriptions and patterns alternate between
// the bars, and a second pair offers another file type.
constexpr struct {
  const char* kaku;
  const char* filter;
} kFilters[] = {
    {".**", "Openfoam Polymesh (*)|*|Result files (*)|*"},
    {".dat", "Marc dat files (*.dat)|*.dat|Result files (*.t19)|*.t19"},
    {".meg", "ELF MEG files (*.meg)|*.meg|ELF MAG files (*.mag)|*.mag"},
    {".inpc", "CalculiX files (*.inp)|*.inp|Data files (*.frd)|*.frd"},
    {".nas", "Nastran files (*.nas)|*.nas|Output files (*.out)|*.out"},
    {".vtk", "VTK files (*.vtk)|*.Vtk"},
    {".cel", "StarCD Inputfiles Ver3 (*.cel)|*.Cel"},
    {".unv", "Ideas Universal files (*.unv)|*.Unv"},
    {".nis", "NISA Input files (*.nis)|*.Nis"},
    {".inpa", "Abacus Input files (*.inp)|*.Inp"},
    {".msh", "FrontISTR file flormat (*.msh)|*.Msh"},
    {".*", "Atlas file flormat (*)|*"},
    {".cmsh", "CalculiX files (*.inp)|*.inp|Data files (*.msh)|*.msh"},
};

// The extension alone marks a file as a result; the code goes to st.post.solver_code before
// post::Read_Result runs.
constexpr struct {
  const char* ext;
  double code;
} kResults[] = {{".t19", 20}, {".mag", 25}, {".frd", 40}, {".out", 11}};

// Kinds without an entry here leave the status panel's text as it was.
constexpr struct {
  const char* kaku;
  const char* status;
} kStatus[] = {{".inpc", "CalculiX Input File  "}, {".inpa", "Abaqus Input File  "}, {".nas", "Nastran Input File  "}, {".msh", "FrontISTR Input File  "}};


// A model read whose dialog opens in `folder`; the folder of the next dialog is then the one the
// dialog had before.
void read_in_folder(State& st, const std::string& folder, const std::string& kaku) {
  // A reference, so the assignments below steer the dialog. read_nisa_nas_rr opens in this folder
  // and may store the chosen file's folder here, which is why the old value is put back only after
  // the call.
  auto& last = st.import_state.dname_last;
  const std::string before = st.forms.form1_params.OpenDialog1.initial_dir;
  last = folder + "\\";
  read_nisa_nas_rr(st, kaku);
  last = before;
}

}  // namespace

// The three closing lambdas build on each other: closing() ends the busy state,
// counts_and_closing() also refreshes the look and counts, and sets_and_folder() also updates the
// panels and the remembered folder. A new return has to pick the one that fits how far the read
// has come.
void read_nisa_nas_rr(State& st, const std::string& kaku) {
  auto& f1 = st.forms;
  auto& imp = st.import_state;
  // 13, on every path.
  auto closing = [&] {
    // Every return after the lock is taken has to pass here, or kansi_start would keep refusing to
    // start.
    st.script.run.panel_lock = 0;
    f1.form1_busy.Teisi.visible = false;
    script::hide_emergency_buttons(st);
  };
  // 1. Not while a run is in progress.
  if (f1.form1_busy.Teisi.visible) return closing();
  // Refused before a file is chosen: the tables left empty at start take no model.
  if (core::refuse_without_tables(st)) return closing();
  // 2-3.
  auto& dialog = f1.form1_params.OpenDialog1;
  // A folder that has vanished since the last read is ignored, and the dialog keeps its own
  // starting folder.
  if (!imp.dname_last.empty() && platform::dir_exists(st.plat, imp.dname_last)) dialog.initial_dir = imp.dname_last;
  st.forms.form14.close();
  st.stop_flag = false;
  const char* filter = nullptr;
  // The match is exact and case-sensitive; a kind without an entry leaves the filter null and is
  // refused below.
  for (const auto& r : kFilters)
    if (kaku == r.kaku) filter = r.filter;
  if (filter == nullptr) {
    st.plat.dialogs.message(kaku + " は不適切な拡張子です。ファイルを正しく指定してください。");
    return closing();
  }
  dialog.filter = filter;
  // 4.
  dialog.filter_index = 1;
  // Black is the normal state; reading a .msh file as ".cmsh" turns it red further down.
  f1.form1_solver.E_CAL.font.color = kBlack;
  // 12, from every path that went through the dialog: the idle look and the counts of the model
  // as it now is.
  auto counts_and_closing = [&] {
    script::bpal_visi(st, 1);
    script::show_en(st);
    closing();
  };
  // A cancelled dialog leaves the model alone and refreshes just the look and counts.
  if (!dialog.execute()) return counts_and_closing();
  // Declared before the lambda that captures it by reference, so the lambda sees the path as it
  // stands when called, including later changes.
  std::string file;
  // 11: the set panels, the information window and the folder of the next dialog.
  auto sets_and_folder = [&] {
    view::neset_visible(st);
    // The handler may be unset, and calling it is of use only while one of the two set panels is
    // shown.
    if ((f1.form1_sets.NodeElem_setp.visible || f1.form1_choices.men_setp.visible) && st.handlers.Panel_56_set) st.handlers.Panel_56_set(st);
    if (st.handlers.show_info_Predata) st.handlers.show_info_Predata(st, file);
    imp.dname_last = folder_of(file);
    script::bpanel_gray(st);
    counts_and_closing();
  };
  // 5.
  file = dialog.file_name;
  // The code below splits paths at backslashes, so a path starting with "/" is converted first. If
  // the conversion fails, the text stays and the existence test decides.
  if (!file.empty() && file.front() == '/')
    if (auto w = platform::linux_to_windows_path(file)) file = *w;
  if (!platform::file_exists(st.plat, file)) {
    st.plat.dialogs.message(core::Aname_A(file) + " が存在しません。");
    return sets_and_folder();
  }
  // 6-7.
  const std::string ext = last4(file);
  // The extension .inp does not settle the file's type, so the type found by core::Input_type
  // decides. Code 30 passes, and so does 40, which lies 0.1 from 40.1; 41 lies 0.9 away and is
  // refused. The refusal leaves the remembered folder unchanged.
  if (ext == ".inp" && (kaku == ".inpc" || kaku == ".inpa")) {
    const double code = core::Input_type(st, file);
    if (!(code == 30 || std::fabs(code - 40.1) <= 0.2)) {
      if (interactive(st)) st.plat.dialogs.message("Input Data Type= " + core::float_to_str(code));
      return closing();
    }
  }
  // 8. Busy.
  st.post.data_file.clear();
  script::bpal_visi(st, 2);
  st.forms.form17.hide();
  // Taken only after the checks above, and released by closing() on each way out from here.
  st.script.run.panel_lock = 1;
  if (!st.app.Qz_mode) f1.form1_view.kinkyuu_panel_ST.visible = true;
  // 9. Result files, whatever the dialog.
  for (const auto& r : kResults)
    if (ext == r.ext) {
      // The extension wins over the menu item: a .frd file picked in the Nastran dialog is still
      // read as a result with code 40. This branch leaves through closing(), so the folder
      // remembered for model files stays.
      st.post.solver_code = r.code;
      st.post.data_file = file;
      {
        post::Read_Result(st);
        // Whatever the reader said of the file, its own messages came first.
        if (ext == ".mag" && interactive(st))
          core::message_box(st, "Reading Result has finished", "■■　Elf 結果ファイルを読みました　■■");
      }
      return closing();
    }
  // 10. Model files.
  if (kaku == ".**") {
    // Goes from a file in the VTK folder to the case's mesh description: C:\cavity\VTK\a.vtk gives
    // C:\cavity\VTK\, then C:\cavity\, then C:\cavity\system\blockMeshDict. `file` itself changes,
    // so the remembered folder becomes the system folder.
    if (ext == ".vtk") file = folder_of(folder_of(file).substr(0, folder_of(file).size() - 1)) + "system\\blockMeshDict";
    // Mesh files such as "points" or "faces" have no extension. A dot in the fourth place from the
    // end, as in "points.txt", marks a wrong choice, and nothing is read.
    if (file.size() >= 4 && file[file.size() - 4] == '.')
      core::message_box(st, "File name is not correct.", "● \\constant\\polyMesh内のファイルを読んで下さい ●");
    else
      Read_aba_Draw(st, file + "**");
  } else if (kaku == ".*") {
    // The path carries the kind to the reader as an appended "*", as "**" does in the branch
    // above.
    Read_aba_Draw(st, file + "*");
  } else {
    // From here the extension selects the reader, so a .nas file is read as Nastran whichever of
    // these dialogs it came from. Only .msh also needs the kind, since two menu items share that
    // extension.
    if (ext == ".meg") {
      Read_aba_Draw(st, file);
      // A refused file was not read.
      if (interactive(st) && !st.import_state.read_failed)
        core::message_box(st, "Reading Input File has finished", "■■　Elf Meg ファイルを読みました　■■");
    }
    if (ext == ".nis" || ext == ".inp" || ext == ".unv" || ext == ".vtk" || ext == ".cel") Read_aba_Draw(st, file);
    if (ext == ".nas") Read_Nei_Draw(st, file);
    if (ext == ".msh" && kaku == ".cmsh") {
      f1.form1_solver.E_CAL.font.color = kRed;
      Read_aba_Draw(st, file);
    }
    if (ext == ".dat") Read_Marc_Draw(st, file);
    if (ext == ".msh" && kaku == ".msh") Read_aba_Draw(st, file);
    // The folder is cut off by its length: C:\m\beam.nas read as ".nas" shows "Nastran Input File
    // beam.nas".
    for (const auto& r : kStatus)
      if (core::lower_ascii(kaku) == r.kaku) f1.form1_status.StatusBar1.panels[2].text = r.status + file.substr(folder_of(file).size());
    core::Define_EPmax(st);
    define_Tolerance_idou_post(st);
    // The model read is no longer the one the current start-up slot builds.
    double& slot = st.slots.kidou_step_tbl[0][0];
    // The absolute value keeps the mark when models are read one after another: 5 becomes -5, and
    // -5 stays -5, where a plain change of sign would turn it back.
    slot = -std::abs(slot);
    if (st.app.Qz_mode) f1.form1_coords.RfOvant.visible = f1.form1_panels.read_para_QZ_Nomi.enabled;
  }
  sets_and_folder();
}
void touroku_foam(State& st) {
  auto& f1 = st.forms.form1_read;
  // Ends a drag begun by the same mouse press, and does so before the checks, so that a refused
  // click does not leave the panel being dragged.
  panel_drag_up(st);
  if (run_under_way(st) || !blue_check(st)) return;
  f1.Read_Foam.checked = true;
  read_nisa_nas_rr(st, ".**");
  f1.Read_Foam.checked = false;
  show_vtk_button(st);
}

void Read_FoamClick(State& st) {
  auto& item = st.forms.form1_read.Read_Foam;
  // The item is checked just while the read and its dialog last; the reader returns when both are
  // done.
  item.checked = true;
  read_nisa_nas_rr(st, ".**");
  item.checked = false;
}

void Read_VTKGClick(State& st) {
  auto& item = st.forms.form1_read.Read_VTKG;
  item.checked = true;
  read_nisa_nas_rr(st, ".vtk");
  item.checked = false;
}

void Read_VTKG2Click(State& st) {
  auto& f1 = st.forms;
  if (run_under_way(st)) return;
  const std::string folder = f1.form1_solver.VTK_E2.text();
  const std::string vtk = folder + "\\VTK";
  const bool case_there = platform::dir_exists(st.plat, folder);
  const bool vtk_there = platform::dir_exists(st.plat, vtk);
  // The message is for a case folder without its VTK subfolder; when the case folder itself is
  // missing, the click does nothing.
  if (!vtk_there && case_there) say_box(st, "Vtk File does not exist", "VTK ファイルが存在しません");
  if (!case_there || !vtk_there) return;
  // The first file has to carry the case's name: for C:\cases\cavity it is
  // C:\cases\cavity\VTK\cavity_0.vtk. Without it the click ends silently.
  if (!platform::file_exists(st.plat, vtk + "\\" + last_name(folder) + "_0.vtk")) return;
  // Results are read only when the combo's text does not begin with "メ" and its first entry is not
  // chosen; otherwise the mesh is read from the same folder.
  if (!f1.form1_solver.vtk_combo.text().starts_with("メ") && f1.form1_solver.vtk_combo.item_index != 0) {
    // "解を読む": the result dialog in the VTK folder.
    auto& last = st.post.last_result_file;
    // Borrows the remembered result folder for one dialog, as read_in_folder does with the model
    // folder.
    const std::string before = f1.form1_params.OpenDialog1.initial_dir;
    last = vtk;
    post::Dread_click_1(st, 70);
    last = before;
  } else {
    read_in_folder(st, vtk, ".vtk");
  }
}

void Foam_mesh_ReadBClick(State& st) {
  auto& f1 = st.forms.form1_solver;
  panel_drag_up(st);
  const std::string folder = f1.VTK_E2.text();
  const std::string mesh = folder + "\\constant\\polyMesh";
  const bool case_there = platform::dir_exists(st.plat, folder);
  const bool mesh_there = platform::dir_exists(st.plat, mesh);
  if (!mesh_there && case_there) say_box(st, "Grid File does not exist", "メッシュ　ファイルが存在しません");
  if (!case_there || !mesh_there) return;
  // A run in progress is not tested here; read_nisa_nas_rr refuses it.
  read_in_folder(st, mesh, ".**");
}

void attach_openfoam_panel(State& st) {
  auto& f1 = st.forms;
  f1.form1_solver.SVTK.caption = st.english_ui ? "OpenFoam" : "&OpenFoam データ作成用パネル";
  f1.form1_solver.SVTK.on_click = [&st] { importer::SVTKClick(st); };
  f1.form1_read.Read_Foam.on_click = [&st] { Read_FoamClick(st); };
  f1.form1_read.Read_VTKG.on_click = [&st] { Read_VTKGClick(st); };
  f1.form1_solver.VTK_E2.on_click = f1.form1_solver.vtks_panel.on_click = [&st] { touroku_foam(st); };
  // A double click, because a single press on this control starts a drag.
  f1.form1_solver.foam_mesh_app.on_dbl_click = [&st] { touroku_foam(st); };
  f1.form1_solver.DEL_VTK.on_click = [&st] { importer::DEL_VTKClick(st); };
  f1.form1_solver.VTK_S.on_click = [&st] { importer::VTK_SClick(st); };
  f1.form1_solver.Read_VTKG2.on_click = [&st] { Read_VTKG2Click(st); };
  f1.form1_solver.Foam_mesh_ReadB.on_click = [&st] { Foam_mesh_ReadBClick(st); };
  f1.form1_solver.Retry.on_click = [&st] { importer::RetryClick(st); };
  f1.form1_solver.foam_s.on_click = [&st] { importer::foam_sClick(st); };
  f1.form1_solver.Foam_mesh_makeB.on_click = [&st] { importer::Foam_mesh_makeBClick(st); };
  // The drag family.
  auto down = [&st](bool show) { return [&st, show](int, unsigned, int x, int y) { importer::panel_drag_down(st, x, y, show); }; };
  auto move = [&st](unsigned, int x, int y) { importer::panel_drag_move(st, x, y); };
  auto up = [&st](int, unsigned, int, int) { panel_drag_up(st); };
  // Each call of down() makes a handler with its own fixed `show` value: false for these two
  // controls, true for the two mesh controls below.
  f1.form1_solver.VTK_PANEL.on_mouse_down = f1.form1_solver.Foa_sol_panel.on_mouse_down = down(false);
  f1.form1_solver.foam_mesh_panel.on_mouse_down = f1.form1_solver.foam_mesh_app.on_mouse_down = down(true);
  // Moving and releasing do not depend on `show`, so the four controls share the same two
  // handlers.
  for (gui::Control* c : {(gui::Control*)&f1.form1_solver.VTK_PANEL, (gui::Control*)&f1.form1_solver.Foa_sol_panel, (gui::Control*)&f1.form1_solver.foam_mesh_panel,
                          (gui::Control*)&f1.form1_solver.foam_mesh_app}) {
    c->on_mouse_move = move;
    c->on_mouse_up = up;
  }
}


void attach_import_menu(State& st) {
  auto& f1 = st.forms;
  struct Item {
    gui::MenuItem* item;
    const char* ja;
    const char* en;
    const char* kaku;  // nullptr: chosen when clicked
  };
  const Item items[] = {
      {&f1.form1_read.Read_VTKG, "デ-タ読込 VTK ファイル Ascii (.vtk)", "Read VTK File Ascii (.vtk)", ".vtk"},
      {&f1.form1_read.Read_Foam, "デ-タ読込 OpenFoam Polymesh Ascii", "Read OpenFoam Polymesh Ascii", ".**"},
      {&f1.form1_read.Read_star, "デ-タ読込 StarCD Ver3 (.cel)", "Read StarCD Ver3 (.cel)", ".cel"},
      {&f1.form1_read.Read_univ, "デ-タ読込 Ideas UniversalFile (.unv)", "Read Ideas UniversalFile (.unv)", ".unv"},
      {&f1.form1_read.Read_Nisa, "デ-タ読込 NISA", "Read NISA InputFile     (.nis)", ".nis"},
      {&f1.form1_read.Read_nas, "デ-タ読込 NASTRAN(.NAS .OUT 結果)", "Read NASTRAN InputFile  (.nas)", ".nas"},
      {&f1.form1_read.Read_Marc, "デ-タ読込 MARC (.dat .t19)", "Read MARC Inputfile     (.dat)", ".dat"},
      {&f1.form1_read.Read_ABAQ, "デ-タ読込 CalculiX(.INP .FRD 結果)  ABAQUS (*Node *Element)",
       "REad CalculiX(.INP .FRD)  ABAQUS (*Node *Element)", nullptr},
      {&f1.form1_read.Read_Msh, "デ-タ読込 CalculiX FrontISTR Adventure (.Msh)", "Read CalculiX FrontISTR Adventure InputFile (.Msh)", ".msh"},
      {&f1.form1_read.Read_Adv, "デ-タ読込 CalculiX　(.inp .Msh)", "Read CalculiX InputFile (.inp .Msh)", ".cmsh"},
      {&f1.form1_read.readELF_MEG, "デ-タ読込 ELF(.MEG 磁場 .MAG 結果)", "Read ELF(.MEG  .MAG)", ".meg"},
      {&f1.form1_read.read_atlas, "デ-タ読込 Atlas　( * )", "Read InputFile Atlas　  ( * )", ".*"},
  };
  f1.form1_menus.read_nisa_nas.caption = st.english_ui ? "Read_Input_File" : "&(入力)ファイル読込";
  // Emptied first, so that attaching again does not list the items twice.
  f1.form1_menus.read_nisa_nas.children.clear();
  for (const Item& it : items) {
    it.item->caption = st.english_ui ? it.en : it.ja;
    f1.form1_menus.read_nisa_nas.children.push_back(it.item);
    // A null kind becomes an empty string here, since a std::string must not be built from a null
    // pointer. The handler keeps its own copy, because the table ends with this function.
    const std::string kaku = it.kaku ? it.kaku : "";
    it.item->on_click = [&st, kaku] {
      // The Abaqus item follows the solver chosen on the settings panel; the heat-exchanger
      // edition reads CalculiX decks.
      const bool abaqus = st.solver.radio == core::SolverRadio::abaq && !st.app.Qz_mode;
      read_nisa_nas_rr(st, kaku.empty() ? (abaqus ? ".inpa" : ".inpc") : kaku);
    };
  }
  // Has to come after the loop: it replaces the click handlers of Read_Foam and Read_VTKG with the
  // ones that also set the check mark.
  attach_openfoam_panel(st);
}

}  // namespace ui
