#include "post/calculix_load.h"

#include "post/contour_range.h"

#include <utility>

#include "core/attribute_ranges.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "post/element_temperature.h"
#include "platform/platform.h"
#include "post/frd_reader.h"
#include "post/post_panel.h"
#include "post/result_kind.h"
#include "post/step_select.h"
#include "forms/forms.h"
#include "forms/TForm13.h"
#include "import/abaqus_reader.h"
#include "view/face_list.h"

namespace post {

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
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
  // The whole result file is read before the model is replaced, so that a file that cannot be
  // read leaves the model as it was.
  FrdReadPtr read;
  if (is_frd) {
    read = parse_frd(st, -1);
    if (!read) return false;
  }
  for (std::int32_t x = 1; x <= m.node_count; ++x) {
    const auto num = m.node_num[std::size_t(x)];
    if (num >= 1 && std::size_t(num) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(num)] = 0;
  }
  m.node_count = 0;
  m.elem_count = 0;
  importer::Read_aba_file(st, deck, false);
  if (st.script_error) return false;
  if (is_frd) {
    if (!store_frd(st, *read)) {
      // The deck and the result file do not belong together: no half-loaded model remains.
      m.node_count = 0;
      m.elem_count = 0;
      return false;
    }
    view::prefault_face_rows(st);  // the drawing's rows mapped in on an idle core meanwhile
    core::Define_EPmax(st);
    if (st.script_error) return false;
    // The temperatures of a batch's heat-transfer stage, before the item list is made, so that
    // it offers them. A side file that does not fit has been reported and loses the result nothing.
    Read_elem_temperature(st, file);
    const bool side_file_refused = std::exchange(st.script_error, false);
    data_set_Iter_CalculiX(st, 0);
    if (st.script_error) return false;
    st.script_error = side_file_refused;
    // The step list reads the whole file again (rewriting the tables) only after a surface pass.
    if (ranges_current) *ranges_current = st.post.ura_omo_ari == 0;
  }
  return true;
}

void load_calculix_result(State& st, const std::string& file) {
  st.post.data_file = file;
  st.post.solver_code = define_k10_f(st, file);
  st.script_error = false;
  st.stop_flag = false;
  Iterb_reset(st);
  if (!Read_Result_CalculiX(st)) return;
  st.forms.form13.Data_Type.set_text("CalculiX");
  st.post.active_node_count = st.model.node_count;
  iter_ok_start(st);
  Pset(st, std::int32_t(st.post.solver_code));
  range_after_load(st);
}

}  // namespace post
