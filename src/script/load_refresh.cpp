#include "script/load_refresh.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/face_rows.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "script/busy_state.h"
#include "script/expression.h"
#include "script/interpreter.h"
#include "script/names.h"
#include "script/not_available.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace script {

namespace {

// Runs f(a, b) over the rows a..b of 1..count, on several threads for a large model (the rows
// of different threads never meet).
void rows_apart(std::int32_t count, const std::function<void(std::size_t, std::size_t)>& f) {
  constexpr std::size_t kParallelRows = 65536;
  core::parallel_ranges(std::size_t(std::max(count, 0)), kParallelRows,
                        [&](std::size_t b, std::size_t e) { f(b + 1, e); });
}

// Every node and element of a load shown, and marked too unless `mark` is false; each element's
// byte 3 set too where `copy` (the faces follow); gives the largest node number.
// The node rows and the element rows in one pass on rows apart: both write the shown marks of a
// row, whose pages (fresh at a first load) are then mapped in once, by one thread. Through
// pointers held in the pass, which the writes of single bytes would otherwise make it read
// again for every row.
std::int32_t mark_shown(core::ModelTables& m, bool mark, bool copy) {
  std::int32_t largest = 0;
  std::mutex largest_lock;
  const auto nodes = std::size_t(std::max(m.node_count, 0)), elems = std::size_t(std::max(m.elem_count, 0));
  rows_apart(std::int32_t(std::max(nodes, elems)), [&](std::size_t a, std::size_t b) {
    constexpr std::size_t shown_row = decltype(m.elem_draw_flag)::width, flag_row = decltype(m.node_flag)::width;
    std::uint8_t* const shown = m.elem_draw_flag[0];
    std::uint8_t* const node_flag = m.node_flag[0];
    std::uint8_t* const elem_flag = m.elem_flag[0];
    const std::int32_t* const numbers = m.node_num.data();
    const bool marks = mark, copies = copy;
    std::int32_t mine = 0;
    for (std::size_t r = a; r <= std::min(b, nodes); ++r) {
      shown[r * shown_row + 1] = 1;
      if (marks) node_flag[r * flag_row + 1] = 1;
      mine = std::max(mine, numbers[r]);
    }
    for (std::size_t e = a; e <= std::min(b, elems); ++e) {
      shown[e * shown_row + 2] = 1;
      if (marks) elem_flag[e * flag_row + 1] = 1;
      if (copies) elem_flag[e * flag_row + 3] = 1;
    }
    const std::lock_guard<std::mutex> hold(largest_lock);
    largest = std::max(largest, mine);
  });
  return largest;
}

// 6.8 from the faces on: the face list, the parameter list and the picture in the attribute
// colours (or, without an attribute to colour by, in the faces' own colours).
// The state whose run-end face-number build is running (the builds run on the thread of the
// windows, one at a time).
const State* face_build_of_run_end = nullptr;

void run_end_faces(State& st) {
  const auto& h = st.handlers;
  if (h.men_make_px2f != nullptr) {
    // Cleared however the build ends, so that no later build takes itself for this one.
    struct Marked {
      explicit Marked(const State& s) { face_build_of_run_end = &s; }
      ~Marked() { face_build_of_run_end = nullptr; }
    } marked(st);
    h.men_make_px2f(st);
  }
  const auto reduction = st.view.picture_owed;
  if (h.Para_out != nullptr) h.Para_out(st);
  const auto shown = st.view.picture_serial;
  if (h.ipanel_push != nullptr) h.ipanel_push(st);
  // A reduction the face-number build left owed and no build took over is done now.
  if (reduction != nullptr && st.view.picture_owed == reduction) core::pay_owed_picture(st);
  if (st.view.picture_serial == shown && h.Byouga_e != nullptr) h.Byouga_e(st, 1);
}

// The same drawn later, as it would have run at the run's end: after the fit it owes (with the
// display mode and owed scale of then), with the panel lock of then and the mark of drawn faces
// that the end clears.
void pay_run_end_faces(State& st) {
  auto& v = st.view;
  if (std::exchange(v.fit_owed, false) && st.handlers.fit_display_mode != nullptr) {
    auto& sel = st.mesh.sel;
    const std::int32_t disp = sel.disp_mode;
    sel.disp_mode = v.owed_fit_disp_mode;
    v.run_fit_scale_owed = v.owed_fit_scale;
    st.handlers.fit_display_mode(st);
    v.run_fit_scale_owed = false;
    sel.disp_mode = disp;
  }
  auto& rs = st.script.run;
  const std::int32_t lock = rs.panel_lock;
  rs.panel_lock = st.view.owed_panel_lock;
  run_end_faces(st);
  rs.panel_lock = lock;
  st.view.faces_drawn = 0;
}

// The exchanger panels placed; with design data loaded, the model's region values beside the
// design file's, each pair coloured by whether the two agree.
void show_exchanger_regions(State& st) {
  if (st.handlers.qv_panel_top_set != nullptr) st.handlers.qv_panel_top_set(st);
  if (!st.post.Qv_data_on) return;
  auto& p = st.forms.form1_params;
  const auto pair = [&st](gui::Panel& mine, gui::Panel& design, const char* name) {
    // A script that does not set a region counts it as 0, as the exchanger's region check does.
    mine.caption = core::float_to_str(hencheck_buf(st, name) ? Buf_To_Float(st, 0, name) : 0.0);
    const bool same = mine.caption == design.caption;
    mine.color = same ? gui::rgb(225, 255, 255) : gui::rgb(210, 255, 210);
    design.color = mine.color;
    return same;
  };
  const bool first = pair(p.ryou_1SF, p.ryou_1QV, "dd_z1_shoki");
  const bool second = pair(p.ryou_2SF, p.ryou_2QV, "dd_z2_shoki");
  p.ryou_qv.color = first && second ? gui::rgb(225, 255, 255) : gui::rgb(210, 255, 210);
}

}  // namespace

bool run_end_face_build(const State& st) { return face_build_of_run_end == &st; }

void kekka_hyouji(State& st) {
  // A node picture the run still owes is left out where the fit below redraws the whole model
  // and nothing of it would stay (no parameter list to evaluate and paint).
  if (st.model.node_count != 0 && st.view.elem_check_ng == 0 && st.script.names.para_change_num == 0)
    leave_out_run_node_picture(st);
  core::pay_owed_picture(st);
  auto& f1 = st.forms;
  auto& m = st.model;
  auto& sel = st.mesh.sel;
  // 1.
  f1.form1_status.StatusBar3.panels[0].width = f1.form1_window.width > 950 ? 200 : 0;
  // 2.
  if (f1.form1_choices.e_zokusei_mat.text() == "*" && !f1.form1_choices.e_zokusei_mat.items.empty()) f1.form1_choices.e_zokusei_mat.select(0);
  if (st.handlers.check_g5 != nullptr) st.handlers.check_g5(st, 0);
  // 3. No parameter-file ending: the information window says so rather than showing an old one.
  if (st.script.param_window.para_file_ext[0].empty())
    st.forms.form13.Para_Edit_E.set_text(st.english_ui ? "Not Defined" : "未設定");
  // 4. Named nodes bring the input-information button.
  if (st.mesh.node_name_count >= 1) f1.form1_params.nyuryoku_but.visible = true;
  // 5. The selection starts over.
  sel.sel_mode = mesh::kSelNew;
  sel.disp_mode = std::abs(sel.disp_mode);
  st.view.men_sort_req = 1;
  // 6.
  std::int32_t largest = 0;
  if (m.node_count != 0) {
    const auto& h = st.handlers;
    auto call = [&st](core::StateHandler f) {
      if (f != nullptr) f(st);
    };
    // 6.1
    sel.disp_mode = -11;
    f1.form1_busy.Teisi.left = f1.form1_progress.ProgressBar1.left + f1.form1_progress.ProgressBar1.width + 20;
    // 6.2
    if (!f1.form1_toprow.yusen_panel.visible) {
      // Shown only when hidden: an open filter bar is not shown anew, so the view window it
      // docks at its showing stays where the user moved it.
      if (!st.forms.form4.visible) st.forms.form4.show();
      st.forms.form4.enabled = true;
      if (h.Form4_True != nullptr) h.Form4_True(st, 1);
      call(h.First_show);
      // A view window already on the screen stays as the user left it (its bank, its
      // registration panel): only a hidden one is shown, and showing it shows bank 1.
      if (!st.forms.form7.visible) st.forms.form7.show();
    }
    // 6.3 An attribute combo that lost its text takes its first item.
    auto& zokusei = f1.form1_choices.e_zokusei_mat;
    if (zokusei.text().size() <= 2 && !zokusei.items.empty()) zokusei.select(0);
    // 6.4 Output descriptions exist: the output list and its panel.
    if (st.output_plan.out_plan_counts[0] >= 1) {
      f1.form1_choices.Combo_OUT.set_text(st.english_ui ? "Node-Element Output" : "節点要素出力-履歴");
      f1.form1_choices.out_panel.visible = true;
    }
    // 6.5-6.6 Everything is displayed; unless the shape check failed (which keeps the selection
    // that shows the faulty elements) everything is selected too. Rows apart are marked on
    // several threads; the largest number is the largest of theirs.
    const bool check_failed = st.view.elem_check_ng != 0;
    // Where the faces follow (the whole model selected, elements shown), each element's byte 3
    // takes its byte 1 below, which is then 1: written here in the same pass.
    const bool copy_marks = !check_failed && !core::read_tuning().plain_drawing;
    largest = mark_shown(m, !check_failed, copy_marks);
    // The attribute colours are chosen afresh (a range no attribute has forces the lists' refill).
    sel.attr_combo_range[0] = 100;
    // The attribute's value lists follow the new model; where the faces are drawn below, their
    // attribute drawing does it.
    if ((check_failed || m.elem_count < 1) && h.define_kpr != nullptr) sel.attr_combo_range[0] = h.define_kpr(st, 0);
    // Nobody sees a command-line start's picture: the faces and picture of a model with elements
    // are owed until something reads or rebuilds them (the element list, shown, sorts in the
    // painter's tables and so draws them now), and so is the fit to it, which only they use.
    const bool picture_owed = m.elem_count >= 1 && !core::picture_seen(st) && !st.forms.form6.visible;
    if (check_failed) {
      sel.disp_mode = 12;
    } else {
      // 6.6 The whole model is the new picture: its frame, and the view fitted to it (the
      // axes follow the fitted scale when the picture is drawn).
      if (picture_owed && !core::read_tuning().plain_drawing) {
        st.view.fit_owed = true;
        st.view.owed_fit_disp_mode = sel.disp_mode;
        st.view.owed_fit_scale = st.view.run_fit_scale_owed;
      } else {
        call(h.fit_display_mode);
      }
      sel.active_node_count = m.node_count;
      if (m.elem_count < 1) {
        // 6.7 Nodes only: projected at the current angles and drawn.
        sel.disp_mode = 1;
        call(h.Kaiten);
        zokusei.enabled = false;
        f1.form1_params.elf_real.enabled = false;
        call(h.Byouga_nmaru);
      } else {
        // 6.8 A model that a second script file only added to keeps its entities marked as
        // existing before; then the faces, and the picture coloured by the chosen attribute.
        sel.men_elem_count = 0;
        const auto& done = st.forms.form2.List_Shori_File.items;
        const int e = std::min(done.count() - 1, st.script.run.read_file_count - 1);
        const bool new_model = st.script.run.read_file_count < 2 || e < 0 || done[e] != done[0];
        if (!new_model) {
          rows_apart(m.node_count, [&](std::size_t a, std::size_t b) {
            for (std::size_t r = a; r <= b; ++r) m.node_flag[r][4] = 1;
          });
          rows_apart(m.elem_count, [&](std::size_t a, std::size_t b) {
            for (std::size_t r = a; r <= b; ++r) m.elem_flag[r][4] = 1;
          });
        }
        // The kind lists for the model: a script that only added to an earlier one keeps the
        // kinds such a model cannot use out of them.
        if (h.combo_set_nen != nullptr) h.combo_set_nen(st, new_model ? 1 : 2);
        call(h.combo_set_mac);
        zokusei.enabled = true;
        f1.form1_params.elf_real.enabled = true;
        if (!copy_marks)
          rows_apart(m.elem_count, [&](std::size_t a, std::size_t b) {
            for (std::size_t r = a; r <= b; ++r) m.elem_flag[r][3] = m.elem_flag[r][1];
          });
        if (!picture_owed) {
          run_end_faces(st);
        } else {
          st.view.picture_owed = &pay_run_end_faces;
          st.view.owed_panel_lock = st.script.run.panel_lock;
        }
      }
    }
    // 6.9
    call(h.jyouhou_list);
  }
  // 7. (The size fit took the owed scale, if any.)
  st.view.run_fit_scale_owed = false;
  st.script.run.panel_lock = 0;
  st.view.faces_drawn = 0;
  if (st.script.names.param_count == 0) f1.form1_view.Panel26.visible = false;
  // 8.
  const std::string n = std::to_string(m.node_count), e = std::to_string(m.elem_count), k = std::to_string(largest);
  st.forms.form13.Model_info_NE.set_text(st.english_ui
                                             ? " Num. of Nodes=" + n + " Elements=" + e + "  Max. node num.=" + k
                                             : " 節点数=" + n + " 要素数=" + e + "  最大節点番号=" + k);
  // The parameter window follows the new run: its grids take clicks again and show its values.
  if (st.handlers.para_w_set != nullptr) st.handlers.para_w_set(st);
  // 9.
  if (st.app.Qz_mode) show_exchanger_regions(st);
  // 10. The side panel laid out, the parameter window on its grid's current cell.
  if (st.handlers.Panel_56_set != nullptr) st.handlers.Panel_56_set(st);
  core::call(st, st.settings.slots.edit_click_17, 0);
  // 11.
  hide_emergency_buttons(st);
  st.forms.form17.cancel_1.visible = st.forms.form17.cancel_1.enabled;
  f1.form1_toprow.Macro_Panel.visible = true;
}

}  // namespace script
