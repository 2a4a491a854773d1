#include "core/model_tables.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <numeric>

#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"

namespace {

// A fresh state whose capacity is set but whose tables are not allocated yet.
std::unique_ptr<State> unallocated(int c, int n, int d, int face_factor, int sets = 20, int outs = 20) {
  auto st = make_test_state(100);
  st->model = core::ModelTables{};
  st->english_ui = false;
  st->app.node_ele_max = c;
  st->app.node_num_max = n;
  st->app.node_ele_dat = d;
  st->app.men_max = -face_factor * c;
  st->app.node_ele_set = sets;
  st->app.node_ele_out = outs;
  return st;
}

// An event that queues itself again at every pump while `again` says so.
struct RepeatingEvent {
  std::function<bool()> again;
  void post(gui::Application& app) {
    app.post([this, &app] {
      if (again()) post(app);
    });
  }
};

}  // namespace

TEST(ModelTables, EveryTableHasItsShapeAndStartsAtZero) {
  auto st = unallocated(1000, 3000, 1500, 4, 7, 9);
  core::Set_array(*st);
  const auto& m = st->model;
  const std::size_t C1 = 1001, N1 = 3001, D1 = 1501, F = 4000;
  struct Shape {
    const char* name;
    std::size_t rows, expected;
  } shapes[] = {
      {"node_xyz", m.node_xyz.rows(), C1},          {"node_num", m.node_num.size(), C1},
      {"node_work_int", m.node_work_int.size(), C1}, {"node_plot_value", m.node_plot_value.size(), C1},
      {"node_vec", m.node_vec.rows(), D1},          {"node_flag", m.node_flag.rows(), C1},
      {"node_num_to_idx", m.node_num_to_idx.size(), N1},
      {"elem_conn", m.elem_conn.rows(), C1},        {"elem_attr", m.elem_attr.rows(), C1},
      {"elem_flag", m.elem_flag.rows(), C1},        {"elem_draw_flag", m.elem_draw_flag.rows(), C1},
      {"face_list", m.face_list.rows(), F + 1},     {"face_flag", m.face_flag.rows(), F},
      {"sort_key", m.sort_key.size(), F},           {"sort_key_buf", m.sort_key_buf.size(), F},
      {"sort_index", m.sort_index.size(), F},       {"sort_work", m.sort_work.size(), F},
      {"result_table", m.result_table.rows(), D1},  {"result_cube", m.result_cube.rows(), D1},
      {"neset_names", m.neset_names.size(), 9},     {"neset_kind", m.neset_kind.size(), 9},
      {"set_member", m.set_member.rows(), C1},      {"neset_post_flag", m.neset_post_flag.size(), 8},
      {"faceset_names", m.faceset_names.size(), 9}, {"faceset_nface", m.faceset_nface.size(), 9},
      {"faceset_faces", m.faceset_faces.size(), C1}, {"out_group_member", m.out_group_member.width, C1},
  };
  for (const auto& s : shapes) EXPECT_EQ(s.rows, s.expected) << s.name;
  EXPECT_EQ(m.set_member.width, 8u);
  EXPECT_EQ(m.out_group_member.rows(), 10u);
  EXPECT_EQ(m.result_cube.layers, 2u);  // layer_cur 0, layer_end 1
  EXPECT_EQ(m.elem_node_slots, 10);
  EXPECT_TRUE(m.allocated);

  // Every entry reads 0 and every text is empty.
  EXPECT_EQ(std::accumulate(m.node_xyz.data.begin(), m.node_xyz.data.end(), 0.0), 0.0);
  EXPECT_EQ(std::accumulate(m.elem_conn.data.begin(), m.elem_conn.data.end(), 0LL), 0);
  EXPECT_EQ(std::accumulate(m.result_cube.data.begin(), m.result_cube.data.end(), 0.0), 0.0);
  EXPECT_EQ(std::accumulate(m.set_member.data.begin(), m.set_member.data.end(), 0), 0);
  for (const auto& s : m.neset_names) EXPECT_TRUE(s.empty());

  // The outcome shows on the main window: finished, red stop-button font, panel back to parameters.
  auto& f1 = st->forms;
  EXPECT_EQ(f1.form1_busy.Teisi.font.color, gui::clRed);
  EXPECT_FALSE(f1.form1_busy.Teisi.visible);
  EXPECT_FALSE(f1.form1_progress.ProgressBar1.visible);
  EXPECT_EQ(f1.form1_progress.ProgressBar1.left, 100);
  EXPECT_EQ(f1.form1_view.Panel26.caption, "パラメータ表示");
  EXPECT_GT(st->gui.pumps, 3);
}

TEST(ModelTables, RowsAndSlotsAreDistinctCells) {
  auto st = unallocated(50, 100, 60, 2, 3, 4);
  core::Set_array(*st);
  auto& m = st->model;
  m.node_xyz[5][6] = 1.5;
  m.result_cube[7][9][1] = 2.5;
  m.set_member[3][3] = 1;
  EXPECT_EQ(m.node_xyz[6][0], 0.0);
  EXPECT_EQ(m.node_xyz[5][6], 1.5);
  EXPECT_EQ(m.result_cube[8][0][0], 0.0);
  EXPECT_EQ(m.result_cube[7][9][0], 0.0);
  EXPECT_EQ(m.result_cube[7][9][1], 2.5);
  EXPECT_EQ(m.set_member[4][0], 0);
  // Node number N is a valid index of the lookup, N + 1 is not.
  EXPECT_EQ(m.node_num_to_idx.size(), 101u);
}

TEST(ModelTables, FaceFactorAndResultRowsSizeTheirTables) {
  auto st = unallocated(1000, 1000, 2500, 6);
  core::Set_array(*st);
  EXPECT_EQ(st->model.face_list.rows(), 6001u);
  EXPECT_EQ(st->model.sort_key.size(), 6000u);
  EXPECT_EQ(st->model.face_flag.rows(), 6000u);
  EXPECT_EQ(st->model.node_vec.rows(), 2501u);  // more result rows than nodes
}

TEST(ModelTables, EnglishPanelTextsDuringAllocation) {
  auto st = unallocated(100, 100, 100, 4);
  st->english_ui = true;
  std::vector<std::string> seen;
  RepeatingEvent watch{[&] {
    if (seen.empty() || seen.back() != st->forms.form1_view.Panel26.caption) seen.push_back(st->forms.form1_view.Panel26.caption);
    return true;
  }};
  watch.post(st->gui);
  core::Set_array(*st);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Node coordinate"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Element "), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Data"), seen.end());
  EXPECT_EQ(st->forms.form1_view.Panel26.caption, "Parameter");
}

TEST(ModelTables, StopDuringTheResultPhaseLeavesLaterTablesEmpty) {
  auto st = unallocated(1000, 1000, 1000, 4);
  // The stop click comes at the first pump of the result phase.
  RepeatingEvent stop{[&] {
    if (st->forms.form1_view.Panel26.caption != "データ配列確保") return true;
    st->stop_flag = true;
    return false;
  }};
  stop.post(st->gui);
  core::Set_array(*st);
  const auto& m = st->model;
  EXPECT_FALSE(m.node_xyz.empty());
  EXPECT_FALSE(m.elem_conn.empty());
  EXPECT_TRUE(m.result_table.empty());
  EXPECT_TRUE(m.result_cube.empty());
  EXPECT_TRUE(m.elem_flag.empty());
  EXPECT_TRUE(m.node_flag.empty());
  EXPECT_TRUE(m.set_member.empty());
  EXPECT_TRUE(m.elem_draw_flag.empty());
  EXPECT_EQ(st->forms.form1_busy.Teisi.font.color, gui::clGreen);
  EXPECT_FALSE(m.allocated);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());  // a stop is no error
}

TEST(ModelTables, OutOfMemoryIsReportedAndLeavesNoTable) {
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVA_ASAN_RUNTIME)
  GTEST_SKIP() << "address limits do not mix with the sanitizer's shadow memory";
#else
  // 40 million rows need several gigabytes; the address space is limited to far less.
  auto st = unallocated(40000000, 40000000, 40000000, 6);
  rlimit old{};
  getrlimit(RLIMIT_AS, &old);
  rlimit low = old;
  low.rlim_cur = rlim_t(2) << 30;  // 2 GB
  if (old.rlim_max != RLIM_INFINITY && old.rlim_max < low.rlim_cur) low.rlim_cur = old.rlim_max;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &low), 0);
  core::Set_array(*st);
  setrlimit(RLIMIT_AS, &old);

  const auto& m = st->model;
  EXPECT_TRUE(m.allocation_failed);
  EXPECT_FALSE(m.allocated);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_TRUE(m.node_xyz.empty());
  EXPECT_TRUE(m.node_num.empty());
  EXPECT_TRUE(m.elem_conn.empty());
  EXPECT_EQ(st->forms.form1_busy.Teisi.font.color, gui::clGreen);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_NE(st->plat.dialogs.shown[0].text.find("40000000"), std::string::npos);
#endif
}

// Large tables sit on a huge-page boundary; every size reads zero to its last entry, takes
// writes there, and keeps its entries when the table grows into a new block.
TEST(ModelTables, LargeColumnsAreAlignedZeroAndWritableToTheEnd) {
  constexpr std::size_t kHuge = std::size_t(2) << 20;
  for (const std::size_t bytes : {kHuge - 8, kHuge, 5 * kHuge + 12}) {
    SCOPED_TRACE(bytes);
    core::GrowColumn<std::int32_t> c(bytes / sizeof(std::int32_t));
    if (bytes >= kHuge) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c.data()) % kHuge, 0u);
    EXPECT_EQ(c.front(), 0);
    EXPECT_EQ(c.back(), 0);
    c.front() = 7;
    c.back() = 9;
    c.resize(c.size() * 2);
    EXPECT_EQ(c.front(), 7);
    EXPECT_EQ(c[bytes / sizeof(std::int32_t) - 1], 9);
    EXPECT_EQ(c.back(), 0);
  }
}

// A column reads zero without a loop over its rows, yet an entry type with its own default still
// gets it; copies are deep and a moved-from column is empty.
TEST(ModelTables, ColumnsAreZeroCopiedDeepAndMovedWhole) {
  struct Marked {
    std::int32_t a = 5;
    double b;
  };
  core::Column<Marked> marked(3);
  EXPECT_EQ(marked[2].a, 5);
  EXPECT_EQ(marked[2].b, 0.0);
  core::Column<double> c(1000);
  EXPECT_EQ(c[999], 0.0);
  c[999] = 2.5;
  core::Column<double> copy = c;
  copy[999] = 1.0;
  EXPECT_EQ(c[999], 2.5);
  core::Column<double> moved = std::move(c);
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(moved.size(), 1000u);
  EXPECT_EQ(moved[999], 2.5);
  moved = core::Column<double>();
  EXPECT_TRUE(moved.empty());
}
