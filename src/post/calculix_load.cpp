#include "post/calculix_load.h"

#include "post/contour_range.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "core/selection_state.h"
#include "core/mesh_state.h"
#include "core/parallel.h"
#include "core/read_file.h"
#include "import/import_state.h"
#include "import/read_frame.h"

#include "core/attribute_ranges.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/post_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "post/element_temperature.h"
#include "platform/platform.h"
#include "post/frd_reader.h"
#include "post/post_panel.h"
#include "post/principal.h"
#include "post/result_kind.h"
#include "post/step_select.h"
#include "forms/forms.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "import/abaqus_reader.h"
#include "mesh/element_order.h"
#include "view/face_list.h"

namespace post {

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Whether the step shown offers the von Mises item (its stresses are not all zero).
bool offers_mises(const State& st) {
  const auto& items = st.forms.form11.post_koumoku_combo.items.items();
  return std::find(items.begin(), items.end(), std::string(st.english_ui ? "MISES" : "ミーゼス")) != items.end();
}

// The model is emptied for the deck, its node lookup first.
void empty_model(core::ModelTables& m) {
  core::node_lookup_clear(m);
  m.node_count = 0;
  m.elem_count = 0;
}

// The result file is parsed beside the deck read (both take most of a load, on other cores) when
// the model it replaces costs little to keep aside for a result file that is refused: a row
// kept is about a hundred bytes copied, and the parse beside the deck saves about the time of
// reading a tenth of the result file (a fresh start keeps nothing).
bool beside_deck(const State& st, const FrdRead& read) {
  const std::int64_t rows = std::int64_t(std::max(st.model.node_count, 0)) + std::max(st.model.elem_count, 0);
  return core::read_tuning().threads != core::ReadTuning::Threads::serial && rows * 100 <= std::int64_t(frd_bytes(read) / 10);
}

// The deck read while the result file is parsed on a thread of its own. A refused result file
// ends the load as when it is parsed first: the model as it was, and its refusal the only one.
bool read_deck_beside(State& st, const std::string& deck, FrdRead& read) {
  auto& m = st.model;
  const importer::ReadFrame before(st);
  const bool read_failed = st.import_state.read_failed, stop = st.stop_flag, error = st.script_error;
  const std::int32_t run_nodes = st.import_state.run_node_count;
  // What the deck read shows of itself goes too.
  auto& status1 = st.forms.form1_status.StatusBar1.panels;
  auto& status3 = st.forms.form1_status.StatusBar3.panels;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  const auto shown1 = status1, shown3 = status3;
  const int bar_position = bar.position, bar_max = bar.max;
  // What the parse throws beyond its refusals (no memory) reaches the caller as from a parse first.
  std::exception_ptr thrown;
  {
    core::SideTask parse([&read, &thrown] {
      try {
        run_frd(read, true);
      } catch (...) {
        thrown = std::current_exception();
      }
    });
    empty_model(m);
    // A refused deck is reported only when the result file was read.
    importer::read_aba_deck(st, deck, false, [&] {
      parse.join();
      return !frd_failed(read) && !thrown;
    });
  }
  if (frd_failed(read) || thrown) {
    before.restore(st);
    core::node_lookup_rebuild(st);
    st.import_state.read_failed = read_failed;
    st.import_state.run_node_count = run_nodes;
    st.stop_flag = stop;
    st.script_error = error;
    status1 = shown1, status3 = shown3;
    bar.position = bar_position, bar.max = bar_max;
  }
  if (thrown) std::rethrow_exception(thrown);
  return frd_parsed(st, read);
}

}  // namespace

bool Read_Result_CalculiX(State& st, bool* ranges_current) {
  auto& m = st.model;
  const std::string& file = st.post.data_file;
  const std::string deck = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0) + ".inp";
  if (!platform::file_exists(st.plat, deck)) {
    // Shown only to a person; a command-line start passes on silently.
    if (!st.app.command_line())
      st.plat.dialogs.message(st.english_ui ? "Input Data File " + deck + " Does Not Exist."
                                            : "入力ファイル　" + deck + "　が必要ですが存在しません");
    return true;
  }
  const bool is_frd = lower(file.size() >= 4 ? file.substr(file.size() - 4) : file) == ".frd";
  // The whole result file is read before the model is replaced (or beside the deck read, with
  // the model kept aside), so that a file that cannot be read leaves the model as it was.
  FrdReadPtr read;
  if (is_frd) {
    read = open_frd(st, -1);
    if (!read) return false;
  }
  if (is_frd && beside_deck(st, *read)) {
    if (!read_deck_beside(st, deck, *read)) return false;
  } else {
    if (is_frd) {
      run_frd(*read, false);
      if (!frd_parsed(st, *read)) return false;
    }
    // The deck is read before the result file (its counts shown, then the file's steps): what
    // the file's read showed stays the last word, as when the two are read side by side.
    auto& steps = st.forms.form1_status.StatusBar1.panels[1].text;
    const std::string shown = steps;
    empty_model(m);
    importer::Read_aba_file(st, deck, false);
    if (is_frd && !st.script_error) steps = shown;
  }
  if (st.script_error) return false;
  // The element numbers of the deck, for its sets to follow the elements of the result file.
  mesh::change_elem_set(st, 0, -1);
  if (is_frd) {
    if (!store_frd(st, *read)) {
      // The deck and the result file do not belong together: no half-loaded model remains.
      m.node_count = 0;
      m.elem_count = 0;
      return false;
    }
    // The von Mises and principal values' room is made before the drawing's rows are mapped in
    // on an idle core meanwhile (a room made later waits for that mapping).
    make_principal_room(st);
    view::prefault_face_rows(st);
    core::Define_EPmax(st);
    if (st.script_error) return false;
    // The temperatures of a batch's heat-transfer stage, before the item list is made, so that
    // it offers them. A side file that does not fit has been reported and loses the result nothing.
    Read_elem_temperature(st, file);
    const bool side_file_refused = std::exchange(st.script_error, false);
    data_set_Iter_CalculiX(st, 0);
    if (st.script_error) return false;
    // A result with stresses offers the von Mises and principal items: their values' room is
    // mapped in on an idle core while the load goes on.
    if (offers_mises(st)) reserve_principal_room(st);
    st.script_error = side_file_refused;
    // The step list reads the whole file again (rewriting the tables) only after a surface pass.
    if (ranges_current) *ranges_current = st.post.ura_omo_ari == 0;
  }
  // The deck's sets moved to the elements' current indices, and its group names made the
  // property and material numbers (the result file's element block set them to 1).
  mesh::change_elem_set(st, 0, 1);
  importer::qz_group_to_real_msh(st);
  return true;
}

BesideLoadSettled::~BesideLoadSettled() {
  view::settle_face_prefault();
  settle_principal_room();
}

void load_calculix_result(State& st, const std::string& file) {
  st.post.data_file = file;
  ++st.post.result_serial;
  st.post.solver_code = define_k10_f(st, file);
  st.script_error = false;
  st.stop_flag = false;
  Iterb_reset(st);
  const BesideLoadSettled settled;
  if (!Read_Result_CalculiX(st)) return;
  st.forms.form13.Data_Type.set_text("CalculiX");
  st.mesh.sel.active_node_count = st.model.node_count;
  iter_ok_start(st);
  Pset(st, std::int32_t(st.post.solver_code));
  range_after_load(st);
}

}  // namespace post
