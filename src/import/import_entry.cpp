#include "import/import_entry.h"

#include <algorithm>
#include <cmath>

#include "core/attribute_ranges.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/import_state.h"
#include "core/input_type.h"
#include "core/mesh_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "import/abaqus_reader.h"
#include "import/adventure_reader.h"
#include "import/elf_reader.h"
#include "import/frontistr_reader.h"
#include "import/openfoam_case.h"
#include "import/openfoam_mesh.h"
#include "import/openfoam_panel.h"
#include "import/starcd_reader.h"
#include "import/universal_reader.h"
#include "import/vtk_reader.h"
#include "import/read_frame.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "script/run_reset.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm4.h"
#include "forms/TForm13.h"

namespace importer {

namespace {

constexpr std::int32_t kBlack = 0, kRed = 255;

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string last4(const std::string& s) { return lower(s.size() >= 4 ? s.substr(s.size() - 4) : s); }

std::string folder_of(const std::string& path) {
  const std::size_t p = path.find_last_of('\\');
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

bool interactive(const State& st) { return !st.app.command_line(); }

enum class Variant { M, A, N };

// Empties the model before a read.
void reset_before_read(State& st, Variant v) {
  script::Trace_Shokica(st, true);
  auto& m = st.model;
  m.node_count = 0;
  m.elem_count = 0;
  m.neset_count = 0;
  m.faceset_count = 0;
  st.forms.form1_sets.Combo_NE.items.clear();
  st.forms.form1_choices.Combo_men.items.clear();
  if (v == Variant::A) st.stop_flag = false;
}

// Lookups, attribute ranges and the node display after a read.
void complete_read(State& st) {
  auto& f1 = st.forms;
  f1.form1_progress.ProgressBar1.visible = false;
  core::Define_EPmax(st);
  if (st.model.node_count >= 1) {
    f1.form1_read.Output.enabled = false;
    st.forms.form4.visible = true;
    st.post.disp_mode = 1;
  }
}

// Calls a reader through the handler table; a build without it says so. False when the reader
// is missing or reported a failure.
bool call_reader(State& st, core::DeckReader reader, const std::string& data, const char* en, const char* ja) {
  if (reader == nullptr) {
    core::message_box(st, std::string("Error: the ") + en + " reader is not available in this build",
                      std::string("エラー　") + ja + "の読込みは、この版では利用できません");
    st.import_state.read_failed = true;
    return false;
  }
  reader(st, data, false);
  return !st.import_state.read_failed;
}

// Ends a wrapper: a failed or refused read puts the earlier model back; the completion runs
// whenever the model may have changed.
void finish(State& st, const ReadFrame& before, bool refused) {
  if (refused || st.import_state.read_failed) before.restore(st);
  complete_read(st);
}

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

constexpr struct {
  const char* ext;
  double code;
} kResults[] = {{".t19", 20}, {".mag", 25}, {".frd", 40}, {".out", 11}};

constexpr struct {
  const char* kaku;
  const char* status;
} kStatus[] = {{".inpc", "CalculiX Input File  "}, {".inpa", "Abaqus Input File  "}, {".nas", "Nastran Input File  "}, {".msh", "FrontISTR Input File  "}};

}  // namespace

void Read_Marc_Draw(State& st, std::string data) {
  auto& h = st.handlers;
  const ReadFrame before(st);
  reset_before_read(st, Variant::M);
  bool refused = false;
  if (!data.empty() && data.back() == '*') {
    data.pop_back();
    if (call_reader(st, h.Read_atlas_file, data, "atlas grid file", "atlas グリッドファイル"))
      st.forms.form13.edit_ver.set_text("Atlas");
  }
  if (last4(data) == ".dat") {
    st.forms.form1_choices.face_label.set_text("Marc 面番号");
    if (call_reader(st, h.Read_Marc_file, data, "Marc deck", "Marc データ")) st.forms.form13.edit_ver.set_text("Marc");
  }
  finish(st, before, refused);
}

void Read_Nei_Draw(State& st, std::string data) {
  const ReadFrame before(st);
  reset_before_read(st, Variant::N);
  const std::string ext = last4(data);
  bool refused = false;
  if (ext == ".nas") call_reader(st, st.handlers.Read_NEi_file, data, "NASTRAN deck", "NASTRAN データ");
  if (ext == ".msh") {
    const std::int32_t kind = adv_check(st, data, 8);
    if (kind == 0) {
      if (interactive(st)) st.plat.dialogs.message("不適切な ファイル　です");
      refused = true;
    } else if (kind == 1 || kind == 2) {
      const std::string question = kind == 1 ? "Adventure フォーマットです 読込みますか  (Adventure-FontISTR 判別)"
                                             : "FontISTR  フォーマットです 読込みますか  (Adventure-FontISTR 判別)";
      if (st.plat.dialogs.ask(question, "", platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
        refused = true;
      else if (kind == 1)
        Read_Adventure_inFile(st, data, false);
      else
        Read_frontistr_inFile(st, data, false);
    }
  }
  finish(st, before, refused);
}

namespace {

// Step 1 of Read_aba_Draw: the mesh folder ("...\constant\polyMesh\") of the OpenFOAM case
// around `base`; empty when the file lies in no place of a case that names a mesh.
std::string foam_mesh_folder(State& st, const std::string& base) {
  double code = check_polymesh(st, base);
  const std::string folder = folder_of(base);
  if (code == 0 || folder.empty()) return {};
  std::string data;
  if (code == kFoamRunScript) {
    data = folder + "system\\controldict";
    if (platform::file_exists(st.plat, data)) data = folder + "constant\\polyMesh\\";
  } else if (code == kFoamPolyMesh) {
    data = folder;
  } else if (code == kFoamConstant) {
    data = folder + "Polymesh\\";
  } else if (code == kFoamSystem) {
    if (platform::file_exists(st.plat, folder + "controlDict")) {
      Read_controlDict(st, folder + "controlDict");
      code = st.import_state.dtime[5];
    }
    // The folder less its separator and "\system".
    const std::size_t keep = folder.size() >= 8 ? folder.size() - 8 : 0;
    data = folder.substr(0, keep) + "\\constant\\polyMesh\\";
  }
  if (code >= 0) {
    const std::string up = folder_of(folder.substr(0, folder.size() - 1));
    data = up.substr(0, up.empty() ? 0 : up.size() - 1) + "\\constant\\polyMesh\\";
  }
  return data;
}

// Step 4 of Read_aba_Draw: the case on the OpenFOAM panel, its mesh tool, the mesh and its
// application.
void read_foam_case(State& st, const std::string& data) {
  auto& f1 = st.forms.form1_solver;
  constexpr std::size_t kMeshTail = sizeof("\\constant\\polyMesh\\") - 1;
  const std::string case_folder = data.size() > kMeshTail ? data.substr(0, data.size() - kMeshTail) : std::string();
  f1.VTK_E2.set_text(case_folder);
  f1.foam_mesh_app.caption = "***";
  if (platform::file_exists(st.plat, case_folder + "\\Allrun")) f1.foam_mesh_app.caption = check_allrun(st, case_folder + "\\Allrun");
  if (platform::file_exists(st.plat, case_folder + "\\system\\blockMeshDict")) f1.foam_mesh_app.caption = "blockMesh";
  f1.Foam_mesh_makeB.enabled = f1.foam_mesh_app.caption != "***";
  Read_Foam_file(st, data);
  if (st.import_state.read_failed) return;
  Read_controlDict(st, case_folder + "\\system\\controlDict");
  check_polymesh(st, case_folder + "\\constant\\polyMesh\\");
}

// The format of a .msh file and, when the settings ask for it, the user's consent; 0 when it is
// not read.
std::int32_t msh_kind(State& st, const std::string& data, std::int32_t kind) {
  if (kind == 0) kind = adv_check(st, data, 18);
  if (kind < 1 || kind > 3) {
    if (interactive(st)) st.plat.dialogs.message("不適切な ファイル　です");
    return 0;
  }
  if (st.forms.form1_read.Front_Adv_Keikoku.item_index == 1) {
    constexpr const char* kQuestions[] = {"", "Adventure フォーマットです 読込みますか  (形式 判別)",
                                          "FontISTR  フォーマットです 読込みますか  (形式 判別)",
                                          "Calculi   フォーマットです 読込みますか  (形式 判別)"};
    if (st.plat.dialogs.ask(kQuestions[kind], "", platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) return 0;
  }
  return kind;
}

}  // namespace

void Read_aba_Draw(State& st, std::string data) {
  auto& h = st.handlers;
  auto& f1 = st.forms;
  // 1. An OpenFOAM case: the mesh folder of the case around the chosen file.
  bool foam = false;
  if (data.size() >= 2 && data.ends_with("**")) {
    data = foam_mesh_folder(st, data.substr(0, data.size() - 2));
    if (data.empty()) return;
    foam = true;
  }
  // 2.
  bool atlas = false;
  if (!foam && !data.empty() && data.back() == '*') {
    data.pop_back();
    atlas = true;
    if (h.Read_atlas_file == nullptr) {
      core::message_box(st, "Error: the atlas grid file reader is not available in this build", "エラー　atlas グリッドファイルの読込みは、この版では利用できません");
      return;
    }
    if (h.check_atlas && !h.check_atlas(st, data)) {
      st.plat.dialogs.message("Atlas フォーマットでありません");
      return;
    }
  }
  // 3.
  const ReadFrame before(st);
  reset_before_read(st, Variant::A);
  // 4-5.
  if (foam) read_foam_case(st, data);
  if (atlas && call_reader(st, h.Read_atlas_file, data, "atlas grid file", "atlas グリッドファイル"))
    st.forms.form13.edit_ver.set_text("Atlas");
  // 6.
  const std::string ext = foam ? std::string() : last4(data);
  bool refused = false;
  auto read_abaqus = [&] {
    f1.form1_choices.face_label.set_text("Abaqus 面番号");
    Read_aba_file(st, data, false);
    if (st.import_state.read_failed) return;
    if (st.model.elem_count >= 1) qz_group_to_real_msh(st);
    st.forms.form13.edit_ver.set_text("Abaqus CalculiX");
  };
  // The mesh formats read into an emptied number lookup, with their format label.
  auto read_mesh = [&](void (*reader)(State&, const std::string&), const char* label) {
    f1.form1_choices.face_label.set_text("Abaqus 面番号");
    auto& lookup = st.model.node_num_to_idx;
    std::fill(lookup.begin(), lookup.end(), 0);
    reader(st, data);
    if (!st.import_state.read_failed) st.forms.form13.edit_ver.set_text(label);
  };
  std::int32_t msh = 0;  // the .msh format the CalculiX-mesh test found; -1 read as a deck
  if (ext == ".msh" && f1.form1_solver.E_CAL.font.color == kRed) {
    msh = adv_check(st, data, 18);
    if (msh != 1 && msh != 2) {
      read_abaqus();
      msh = -1;
    } else {
      st.plat.dialogs.message(msh == 1 ? "Adventure  Format" : "FontISTR  Format");
    }
  }
  if (ext == ".nis") {
    f1.form1_choices.face_label.set_text("Nisa 面番号");
    if (call_reader(st, h.Read_nisa_file, data, "NISA deck", "NISA データ")) st.forms.form13.edit_ver.set_text("Nisa");
  } else if (ext == ".inp") {
    read_abaqus();
  } else if (ext == ".meg") {
    read_mesh([](State& s, const std::string& d) { Read_meg_file(s, d, false); }, "ELF");
  } else if (ext == ".vtk") {
    read_mesh([](State& s, const std::string& d) { Read_Vtk_file(s, d, true); }, "VTK File");
  } else if (ext == ".unv") {
    read_mesh([](State& s, const std::string& d) { Read_Univ_file(s, d); }, "Ideas UniversalFile");
  } else if (ext == ".cel") {
    read_mesh([](State& s, const std::string& d) { Read_Star_file(s, d, false); }, "Ideas UniversalFile");
  } else if (ext == ".msh" && msh >= 0) {
    f1.form1_choices.face_label.set_text("FrontISTR 面番号");
    switch (msh_kind(st, data, msh)) {
      case 1:
        Read_Adventure_inFile(st, data, false);
        if (!st.import_state.read_failed) st.forms.form13.edit_ver.set_text("Adventure");
        break;
      case 2:
        Read_frontistr_inFile(st, data, false);
        if (!st.import_state.read_failed) st.forms.form13.edit_ver.set_text("FrontISTR");
        break;
      case 3: read_abaqus(); break;
      default: refused = true;
    }
  }
  // 7.
  f1.form1_solver.E_CAL.font.color = kBlack;
  finish(st, before, refused);
}

void idou_auto_set(State& st, double dami) {
  double a = 100000;
  for (int k = 0; k < 16; ++k) {
    a /= 10;
    if (dami / 10 >= a) {
      st.forms.form1_params.idou_combo.set_text(core::float_to_str(a));
      st.import_state.idou_step = a;
      return;
    }
  }
}

void define_Tolerance_idou_post(State& st) {
  const auto& m = st.model;
  double lo[3] = {1e20, 1e20, 1e20}, hi[3] = {-1e20, -1e20, -1e20};
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], m.node_xyz[std::size_t(i)][a + 1]);
      hi[a] = std::max(hi[a], m.node_xyz[std::size_t(i)][a + 1]);
    }
  double largest = -1e21, smallest = 1e21;
  for (int a = 0; a < 3; ++a) {
    const double extent = hi[a] - lo[a];
    if (extent > 0) {
      largest = std::max(largest, extent);
      smallest = std::min(smallest, extent);
    }
  }
  double tol = 0.1;
  for (int k = 0; k < 10; ++k) {
    tol /= 10;
    if (tol <= smallest / 100 || tol <= largest / 1000) break;
  }
  st.mesh.sel.sel_tolerance = tol;
  const std::string t = core::float_to_str(tol);
  st.forms.form4.Edit1.set_text(t);
  auto& editk = st.forms.form1_view.Editk;
  editk.set_text(editk.left <= 10 ? "許容値=" + t : t);
  idou_auto_set(st, largest);
}

void read_nisa_nas_rr(State& st, const std::string& kaku) {
  auto& f1 = st.forms;
  auto& imp = st.import_state;
  auto closing = [&] {
    for (gui::Control* c : {(gui::Control*)&f1.form1_busy.Teisi, (gui::Control*)&f1.form1_view.kinkyuu_panel_R1,
                            (gui::Control*)&f1.form1_view.kinkyuu_panel_ST, (gui::Control*)&f1.form1_view.kinkyuu_panel_L1})
      c->visible = false;
  };
  // 1. Not while a run is in progress.
  if (f1.form1_busy.Teisi.visible) return closing();
  // 2-3.
  auto& dialog = f1.form1_params.OpenDialog1;
  if (!imp.dname_last.empty() && platform::dir_exists(st.plat, imp.dname_last)) dialog.initial_dir = imp.dname_last;
  st.stop_flag = false;
  const char* filter = nullptr;
  for (const auto& r : kFilters)
    if (kaku == r.kaku) filter = r.filter;
  if (filter == nullptr) {
    st.plat.dialogs.message(kaku + " は不適切な拡張子です。ファイルを正しく指定してください。");
    return closing();
  }
  dialog.filter = filter;
  // 4.
  dialog.filter_index = 1;
  f1.form1_solver.E_CAL.font.color = kBlack;
  if (!dialog.execute()) return closing();
  // 5.
  std::string file = dialog.file_name;
  if (!file.empty() && file.front() == '/')
    if (auto w = platform::linux_to_windows_path(file)) file = *w;
  if (!platform::file_exists(st.plat, file)) {
    st.plat.dialogs.message(file + " が存在しません。");
    imp.dname_last = folder_of(file);
    return closing();
  }
  // 6-7.
  const std::string ext = last4(file);
  if (ext == ".inp" && (kaku == ".inpc" || kaku == ".inpa")) {
    const double code = core::Input_type(st, file);
    if (!(code == 30 || std::fabs(code - 40.1) <= 0.2)) {
      if (interactive(st)) st.plat.dialogs.message("Input Data Type= " + core::float_to_str(code));
      return closing();
    }
  }
  // 8. Busy.
  st.post.data_file.clear();
  f1.form1_view.kinkyuu_panel_ST.visible = true;
  // 9. Result files, whatever the dialog.
  for (const auto& r : kResults)
    if (ext == r.ext) {
      st.post.solver_code = r.code;
      st.post.data_file = file;
      if (st.handlers.Read_Result == nullptr)
        core::message_box(st, "Error: loading results of this solver is not available in this build",
                          "エラー　このソルバの結果の読込みは、この版では利用できません");
      else {
        // The load resets the run's error flag; the flag afterwards is this load's verdict.
        st.script_error = false;
        st.handlers.Read_Result(st);
        const bool loaded = !st.script_error;
        if (ext == ".mag" && loaded && interactive(st))
          core::message_box(st, "Reading Result has finished", "■■　Elf 結果ファイルを読みました　■■");
      }
      return closing();
    }
  // 10. Model files.
  if (kaku == ".**") {
    if (ext == ".vtk") file = folder_of(folder_of(file).substr(0, folder_of(file).size() - 1)) + "system\\blockMeshDict";
    if (file.size() >= 4 && file[file.size() - 4] == '.')
      core::message_box(st, "File name is not correct.", "● \\constant\\polyMesh内のファイルを読んで下さい ●");
    else
      Read_aba_Draw(st, file + "**");
  } else if (kaku == ".*") {
    Read_aba_Draw(st, file + "*");
  } else {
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
    for (const auto& r : kStatus)
      if (lower(kaku) == r.kaku) f1.form1_status.StatusBar1.panels[2].text = r.status + file.substr(folder_of(file).size());
    core::Define_EPmax(st);
    define_Tolerance_idou_post(st);
  }
  // 11.
  if (const auto h = st.handlers.neset_visible) h(st);
  imp.dname_last = folder_of(file);
  closing();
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
  f1.form1_menus.read_nisa_nas.children.clear();
  for (const Item& it : items) {
    it.item->caption = st.english_ui ? it.en : it.ja;
    f1.form1_menus.read_nisa_nas.children.push_back(it.item);
    const std::string kaku = it.kaku ? it.kaku : "";
    it.item->on_click = [&st, kaku] {
      // The Abaqus item follows the solver chosen on the settings panel.
      read_nisa_nas_rr(st, kaku.empty() ? (st.solver.radio == core::SolverRadio::abaq ? ".inpa" : ".inpc") : kaku);
    };
  }
  attach_openfoam_panel(st);
}

}  // namespace importer
