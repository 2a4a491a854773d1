#include "import/import_entry.h"

#include <algorithm>
#include <cmath>

#include "core/attribute_ranges.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/input_type.h"
#include "core/mesh_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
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
#include "mesh/filter_bar.h"
#include "script/busy_state.h"
#include "script/load_refresh.h"
#include "script/script_state.h"
#include "script/run_reset.h"
#include "view/view_fit.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm4.h"
#include "forms/TForm13.h"
#include "forms/TForm7.h"
#include "import/atlas_reader.h"
#include "import/marc_reader.h"
#include "import/nastran_reader.h"
#include "import/nisa_reader.h"
#include "view/surface_sets.h"

namespace importer {

std::string last4(const std::string& s) { return core::lower_ascii(s.size() >= 4 ? s.substr(s.size() - 4) : s); }

std::string folder_of(const std::string& path) {
  const std::size_t p = path.find_last_of('\\');
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

namespace {

constexpr std::int32_t kBlack = 0, kRed = 255;

bool interactive(const State& st) { return !st.app.command_line(); }

enum class Variant { M, A, N };

// Empties the model before a read. A read the script text panel makes while its continuous-run
// list is shown (a deck opened from the list) keeps the script state and the busy look as they
// are; the NASTRAN variant keeps the script's variables in any case.
void reset_before_read(State& st, Variant v) {
  auto& m = st.model;
  auto& vars = st.script.names.script_var_count;
  const std::int32_t var_count = vars;
  const bool qz = v == Variant::N && st.app.Qz_mode;
  const auto& panels = st.forms.form1_panels;
  if (qz || !(panels.e_panel.visible && panels.list_renzoku.visible)) {
    script::Button_shoukyo_x(st);
    script::Trace_Shokica(st, true);
  }
  if (v == Variant::N) vars = var_count;
  m.node_count = 0;
  m.elem_count = 0;
  if (!qz) m.neset_count = 0;
  m.faceset_count = 0;
  st.forms.form1_sets.Combo_NE.items.clear();
  st.forms.form1_choices.Combo_men.items.clear();
  if (v == Variant::A) st.stop_flag = false;
}

// Lookups, attribute ranges, the filter bar and the fitted node display after a read.
void complete_read(State& st, Variant v) {
  auto& f1 = st.forms;
  f1.form1_progress.ProgressBar1.visible = false;
  core::Define_EPmax(st);
  // A view change after the read redraws the elements, not the surface set or nodes of before.
  if (v == Variant::A) st.settings.filter_draw_kind = 6;
  if (st.model.node_count >= 1) {
    f1.form1_read.Output.enabled = false;
    if (!st.forms.form4.visible) st.forms.form4.show();  // an open filter bar keeps its choices
    mesh::Form4_True(st, true);
    mesh::First_show(st);
    view::Auto_Focus(st);
    view::Auto_Size(st);
    if (!st.forms.form7.visible) st.forms.form7.show();  // a shown view window keeps its bank
    st.mesh.sel.disp_mode = 1;
    script::kekka_hyouji(st);
    if (v == Variant::M) script::Button_shoukyo_x(st);
  }
}

// Calls a reader. False when the reader reported a failure.
bool call_reader(State& st, void (*reader)(State&, const std::string&, bool), const std::string& data) {
  reader(st, data, false);
  return !st.import_state.read_failed;
}

// Ends a wrapper: a failed or refused read puts the earlier model back; the completion runs
// whenever the model may have changed.
void finish(State& st, const ReadFrame& before, bool refused, Variant v) {
  if (refused || st.import_state.read_failed) before.restore(st);
  complete_read(st, v);
}

}  // namespace

void Read_Marc_Draw(State& st, std::string data) {
  const ReadFrame before(st);
  reset_before_read(st, Variant::M);
  bool refused = false;
  if (!data.empty() && data.back() == '*') {
    data.pop_back();
    if (call_reader(st, &Read_atlas_file, data))
      st.forms.form13.edit_ver.set_text("Atlas");
  }
  if (last4(data) == ".dat") {
    if (!check_Marc(st, data)) {
      // Not a Marc deck: said so, and the earlier model stays.
      st.plat.dialogs.message("Marc 入力ファイル形式でありません");
      refused = true;
    } else {
      st.forms.form1_choices.face_label.set_text("Marc 面番号");
      if (call_reader(st, &Read_Marc_file, data)) st.forms.form13.edit_ver.set_text("Marc");
    }
  }
  finish(st, before, refused, Variant::M);
}

void Read_Nei_Draw(State& st, std::string data) {
  const ReadFrame before(st);
  reset_before_read(st, Variant::N);
  const std::string ext = last4(data);
  bool refused = false;
  if (ext == ".nas") call_reader(st, &Read_NEi_file, data);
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
  finish(st, before, refused, Variant::N);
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
    if (!check_atlas(st, data)) {
      st.plat.dialogs.message("Atlas フォーマットでありません");
      return;
    }
  }
  // 3.
  const ReadFrame before(st);
  reset_before_read(st, Variant::A);
  // 4-5.
  if (foam) read_foam_case(st, data);
  if (atlas && call_reader(st, &Read_atlas_file, data))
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
    if (call_reader(st, &Read_nisa_file, data)) st.forms.form13.edit_ver.set_text("Nisa");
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
  finish(st, before, refused, Variant::A);
}

void idou_auto_set(State& st, double dami) {
  double a = 100000;
  for (int k = 0; k < 16; ++k) {
    a /= 10;
    if (dami / 10 >= a) {
      st.forms.form1_params.idou_combo.set_text(core::float_to_str(a));
      // The step the move buttons take, and the copy the parameter file writes.
      st.view.idou_step = a;
      st.import_state.idou_step = a;
      return;
    }
  }
}

void define_Tolerance_idou_post(State& st) {
  const auto& m = st.model;
  // The extent over rows apart on several threads (a result load waits for it): std::min and
  // std::max keep the first of equal values and never take a NaN, and the parts are joined in
  // row order with them, so the bounds are those of one loop, to the bit (a -0.0 before a 0.0).
  struct Box {
    double lo[3] = {1e20, 1e20, 1e20}, hi[3] = {-1e20, -1e20, -1e20};
  };
  const Box box = core::fold_ranges(
      std::size_t(std::max(m.node_count, 0)), 65536, Box{},
      [&m](Box& b, std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i <= to; ++i)
          for (int a = 0; a < 3; ++a) {
            b.lo[a] = std::min(b.lo[a], m.node_xyz[i][a + 1]);
            b.hi[a] = std::max(b.hi[a], m.node_xyz[i][a + 1]);
          }
      },
      [](Box& all, const Box& part) {
        for (int a = 0; a < 3; ++a) {
          all.lo[a] = std::min(all.lo[a], part.lo[a]);
          all.hi[a] = std::max(all.hi[a], part.hi[a]);
        }
      });
  const double* const lo = box.lo;
  const double* const hi = box.hi;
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

}  // namespace importer
