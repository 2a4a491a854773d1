#include "core/model_tables.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "core/state.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "platform/platform.h"

namespace core {

namespace {

std::size_t nonneg(long long v) { return v > 0 ? std::size_t(v) : 0; }

// The progress bar of the allocation: a counter that advances by the rows allocated, wraps
// to 1 at the bar's maximum and pumps messages as it moves, so the stop button is seen.
struct Progress {
  State& st;
  long long counter = 0;

  void range(long long max) {
    auto& bar = st.forms.form1_progress.ProgressBar1;
    bar.min = 0;
    bar.max = int(std::min<long long>(max, 0x7FFFFFFF));
    bar.position = 1;
  }
  void advance(long long rows) {
    auto& bar = st.forms.form1_progress.ProgressBar1;
    long long max = std::max(bar.max, 2);
    counter += rows;
    if (counter >= max) counter = 1 + (counter - 1) % (max - 1);
    st.gui.process_messages();
    bar.position = int(std::min<long long>(counter, bar.max));
  }
};

void say_panel(State& st, const char* english, const char* japanese) {
  st.gui.process_messages();
  st.forms.form1_view.Panel26.caption = st.english_ui ? english : japanese;
  st.gui.process_messages();
}

// Drops every table back to length 0 (a failed allocation leaves no half model).
void release_tables(ModelTables& m) {
  ModelTables empty;
  empty.node_count = m.node_count;
  empty.elem_count = m.elem_count;
  empty.face_count = m.face_count;
  empty.elem_node_slots = m.elem_node_slots;
  empty.layer_cur = m.layer_cur;
  empty.layer_end = m.layer_end;
  m = std::move(empty);
}

// The allocation proper; returns false when stopped.
bool allocate_all(State& st, Progress& progress) {
  ModelTables& m = st.model;
  const AppState& a = st.app;
  const std::size_t C1 = nonneg(a.node_ele_max) + 1;
  const std::size_t N1 = nonneg(a.node_num_max) + 1;
  const std::size_t D1 = nonneg(a.node_ele_dat) + 1;
  const std::size_t F = nonneg(std::llabs(static_cast<long long>(a.men_max)));
  const std::size_t S = nonneg(a.node_ele_set);
  const std::size_t G = nonneg(a.node_ele_out);
  const std::size_t L = nonneg(std::max(m.layer_cur, m.layer_end)) + 1;
  auto stopped = [&] { return st.stop_flag; };

  m.node_plot_value = Column<float>(C1);
  m.node_num = Column<std::int32_t>(C1);
  m.node_work_int = Column<std::int32_t>(C1);

  progress.range(2 * (long long)C1);
  progress.counter = 0;
  st.gui.process_messages();
  say_panel(st, "Node coordinate", "座標配列確保");
  m.node_xyz.allocate(C1);
  progress.advance((long long)C1);

  say_panel(st, "Element ", "要素配列確保");
  progress.range(2 * (long long)C1 + 2 * (long long)F);
  m.elem_conn.allocate(C1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  m.node_vec.allocate(std::max(C1, D1));
  progress.advance((long long)std::max(C1, D1));
  if (stopped()) return false;
  m.sort_key = Column<double>(F);
  m.sort_work = Column<std::int32_t>(F);
  if (a.men_max < 0) m.sort_key_buf = Column<double>(F);
  m.sort_index = Column<std::int32_t>(F);
  progress.advance((long long)F);
  if (stopped()) return false;
  m.face_flag.allocate(F);
  progress.advance((long long)F);
  if (stopped()) return false;
  m.face_list.allocate(F + 1);
  m.elem_attr.allocate(C1);
  m.node_num_to_idx = Column<std::int32_t>(N1);

  say_panel(st, "Data", "データ配列確保");
  progress.range(2 * (long long)D1);
  progress.counter = 0;
  if (stopped()) return false;
  m.result_table.allocate(D1);
  progress.advance((long long)D1);
  if (stopped()) return false;
  m.result_cube.allocate(D1, L);
  progress.advance((long long)D1);
  if (stopped()) return false;

  progress.range(5 * (long long)C1);
  m.elem_flag.allocate(C1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  m.node_flag.allocate(C1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  // One row per output group, so that a group's snapshot is one contiguous column of entities.
  m.out_group_member.allocate(G + 1, C1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  m.faceset_faces = Column<double>(C1);
  m.faceset_names.assign(S + 2, std::string());
  m.neset_names.assign(S + 2, std::string());
  m.neset_kind = Column<std::int32_t>(S + 2);
  m.faceset_nface = Column<std::int32_t>(S + 2);
  m.set_member.allocate(C1, S + 1);
  m.neset_post_flag = Column<std::uint8_t>(S + 1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  m.elem_draw_flag.allocate(C1);
  progress.advance((long long)C1);
  return !stopped();
}

}  // namespace

void Set_array(State& st) {
  auto& f1 = st.forms;
  // 1. Prepare.
  st.model.elem_node_slots = 10;
  st.model.allocated = false;
  st.model.allocation_failed = false;
  st.model.zero_since_allocation = false;
  f1.form1_progress.ProgressBar1.left = 100;
  f1.form1_progress.ProgressBar1.visible = true;
  f1.form1_busy.Teisi.visible = true;
  f1.form1_busy.Teisi.color = gui::rgb(255, 220, 220);
  f1.form1_view.Panel26.visible = true;
  st.gui.process_messages();

  Progress progress{st};
  bool complete = false;
  try {
    complete = allocate_all(st, progress);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  if (!complete && !st.stop_flag) {
    // Out of memory: report it and end in the state of a stopped allocation, so that only the
    // way out remains and no table is half there.
    release_tables(st.model);
    st.model.allocation_failed = true;
    st.stop_flag = true;
    st.plat.dialogs.message(
        st.english_ui ? "Not enough memory for the model tables of this capacity ("
                            + std::to_string(st.app.node_ele_max)
                            + "). Choose a smaller capacity and start again."
                      : "メモリが不足してモデルの配列を確保できません (上限 "
                            + std::to_string(st.app.node_ele_max)
                            + ")。上限設定を小さくして起動し直してください。");
  }

  // 10. End, also when stopped.
  f1.form1_progress.ProgressBar1.visible = false;
  f1.form1_busy.Teisi.visible = false;
  f1.form1_view.Panel26.caption = st.english_ui ? "Parameter" : "パラメータ表示";
  f1.form1_busy.Teisi.font.color = st.stop_flag ? gui::clGreen : gui::clRed;
  st.model.allocated = !st.stop_flag;
  st.model.zero_since_allocation = st.model.allocated;
}

void reset_run_sets(ModelTables& model, std::int32_t set_count) {
  model.face_count = 0;
  for (std::int32_t k = 0; k <= set_count && std::size_t(k) < model.neset_kind.size(); ++k)
    model.neset_kind[std::size_t(k)] = -1;
  for (std::int32_t k = 1; k <= set_count; ++k) {
    if (std::size_t(k) < model.faceset_nface.size()) model.faceset_nface[std::size_t(k)] = 0;
    if (std::size_t(k) < model.faceset_faces.size()) model.faceset_faces[std::size_t(k)] = 0;
  }
}

void reset_run_counts(ModelTables& model) {
  model.node_count = 0;
  ++model.node_generation;
  model.elem_count = 0;
  model.zero_since_allocation = false;
  model.neset_count = 0;
  model.faceset_count = 0;
}

}  // namespace core
