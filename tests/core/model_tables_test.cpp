#include "core/model_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/table_allocation.h"
#include "platform/memory_pages.h"
#include "support/address_limit.h"

namespace {

// Bare tables and the capacity figures they are sized from.
struct Sized {
  core::ModelTables m;
  core::AppState cap;
  Sized(int c, int n, int d, int face_factor, int sets = 20, int outs = 20) {
    cap.node_ele_max = c;
    cap.node_num_max = n;
    cap.node_ele_dat = d;
    cap.men_max = -face_factor * c;
    cap.node_ele_set = sets;
    cap.node_ele_out = outs;
  }
  core::AllocationOutcome allocate() {
    core::AllocationProgress quiet;
    return core::allocate_tables(m, cap, quiet);
  }
};

// Records the stages and stops at the first stop check after stage `stop_at` began.
struct Recorder final : core::AllocationProgress {
  std::string stop_at;
  std::vector<std::string> stages;
  long long advanced = 0;
  void stage(const char* english, const char* japanese) override {
    stages.push_back(english);
    EXPECT_NE(std::string(japanese), "");
  }
  void advance(long long rows) override { advanced += rows;
}
  bool stopped() override { return !stop_at.empty() && std::find(stages.begin(), stages.end(), stop_at) != stages.end();
}
};

}  // namespace

TEST(ModelTables, EveryTableHasItsShapeAndStartsAtZero) {
  Sized s(1000, 3000, 1500, 4, 7, 9);
  EXPECT_EQ(s.allocate(), core::AllocationOutcome::complete);
  const auto& m = s.m;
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
  EXPECT_EQ(m.set_member.columns(), 8u);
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

  EXPECT_FALSE(m.allocation_failed);
  EXPECT_TRUE(m.zero_since_allocation);
}

TEST(ModelTables, RowsAndSlotsAreDistinctCells) {
  Sized s(50, 100, 60, 2, 3, 4);
  s.allocate();
  auto& m = s.m;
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

namespace {

// Pages of [begin, begin + bytes) written so far; -1 when the system does not tell.
long written(const void* begin, std::size_t bytes) {
  std::vector<std::uint8_t> marks;
  if (!platform::written_pages(begin, bytes, marks)) return -1;
  return long(std::count(marks.begin(), marks.end(), 1));
}

}  // namespace

// The members of a set lie together: marking every row of one set writes that set's pages only,
// a clear leaves rows outside its range and pages never written alone, and a close-up moves the
// kept rows down in order.
TEST(ModelTables, SetMembersAreKeptSetBySet) {
  Sized s(100000, 100, 100, 1, 7);
  s.allocate();
  auto& sets = s.m.set_member;
  ASSERT_EQ(sets.rows(), 100001u);
  ASSERT_EQ(sets.columns(), 8u);
  const std::size_t page = platform::page_size(), column_pages = sets.rows() / page + 2;
  const long fresh = written(sets.data.data(), sets.data.size());
  for (std::size_t r = 1; r < sets.rows(); ++r) sets[r][3] = 1;
  const long marked = written(sets.data.data(), sets.data.size());
  if (fresh >= 0 && marked >= 0) { EXPECT_LE(std::size_t(marked - fresh), column_pages); }
  for (std::size_t r : {std::size_t(1), std::size_t(4096), std::size_t(100000)}) {
    EXPECT_EQ(sets.at(r, 3), 1) << r;
    EXPECT_EQ(sets.column(3)[r], 1) << r;
    EXPECT_EQ(sets[r][2] + sets[r][4], 0) << r;
  }
  EXPECT_EQ(sets[0][3], 0);
  EXPECT_EQ(std::accumulate(sets.data.begin(), sets.data.end(), 0L), 100000);

  sets.clear(3, 10, 99990);
  EXPECT_EQ(std::accumulate(sets.data.begin(), sets.data.end(), 0L), 19);
  EXPECT_EQ(sets[9][3] + sets[99991][3], 2);
  EXPECT_EQ(sets[10][3] + sets[99990][3], 0);
  sets.clear(3, 1, 1000000);  // past the table: up to its last row
  EXPECT_EQ(std::accumulate(sets.data.begin(), sets.data.end(), 0L), 0);
  const long before = written(sets.column(5), sets.rows());
  sets.clear(5, 1, sets.rows());
  if (before >= 0) { EXPECT_EQ(written(sets.column(5), sets.rows()), before); }

  for (std::size_t r : {2, 3, 5, 8}) sets[r][6] = 1;
  sets[4][7] = 1;
  sets.close_up(6, 8, [](std::size_t r) { return r != 3 && r != 4; });
  std::vector<int> six, seven;
  for (std::size_t r = 1; r <= 8; ++r) {
    six.push_back(sets[r][6]);
    seven.push_back(sets[r][7]);
  }
  EXPECT_EQ(six, (std::vector<int>{0, 1, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(seven, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));  // another set is left alone
}

// The sets a clear must look at: those with a written page in the rows, found in one look at the
// whole table (a mark's page can be shared only with a neighbouring set's rows).
TEST(ModelTables, SetsTouchedAreThoseWithAWrittenPageInTheRows) {
  Sized s(100000, 100, 100, 1, 7);
  s.allocate();
  auto& sets = s.m.set_member;
  const long fresh = written(sets.data.data(), sets.data.size());
  sets[50000][2] = 1;
  sets[50000][6] = 1;
  const auto touched = sets.sets_touched(1, sets.rows() - 1);
  ASSERT_EQ(touched.size(), sets.columns());
  EXPECT_TRUE(touched[2]);
  EXPECT_TRUE(touched[6]);
  const auto early = sets.sets_touched(1, 1000);
  // Where the system tells which pages were written and the table was fresh, no other set.
  if (fresh == 0 && written(sets.data.data(), sets.data.size()) == 2) {
    EXPECT_EQ(std::count(touched.begin(), touched.end(), true), 2);
    EXPECT_EQ(std::count(early.begin(), early.end(), true), 0);
  }
  EXPECT_EQ(sets.sets_touched(5, 4), std::vector<bool>(sets.columns(), false));
  EXPECT_EQ(sets.sets_touched(49000, 9999999)[6], true);  // past the table: up to its last row
}

TEST(ModelTables, FaceFactorAndResultRowsSizeTheirTables) {
  Sized s(1000, 1000, 2500, 6);
  s.allocate();
  EXPECT_EQ(s.m.face_list.rows(), 6001u);
  EXPECT_EQ(s.m.sort_key.size(), 6000u);
  EXPECT_EQ(s.m.face_flag.rows(), 6000u);
  EXPECT_EQ(s.m.node_vec.rows(), 2501u);  // more result rows than nodes
}

// The stages come in their order, every row allocated is counted, and a stop in the result
// stage keeps the tables before it and leaves the later ones empty, with no failure.
TEST(ModelTables, StopDuringTheResultStageLeavesLaterTablesEmpty) {
  Sized whole(100, 100, 100, 4);
  Recorder seen;
  EXPECT_EQ(core::allocate_tables(whole.m, whole.cap, seen), core::AllocationOutcome::complete);
  EXPECT_EQ(seen.stages, (std::vector<std::string>{"Node coordinate", "Element ", "Data"}));
  EXPECT_GT(seen.advanced, 5 * 101);

  Sized s(1000, 1000, 1000, 4);
  Recorder stop;
  stop.stop_at = "Data";
  EXPECT_EQ(core::allocate_tables(s.m, s.cap, stop), core::AllocationOutcome::stopped);
  const auto& m = s.m;
  EXPECT_FALSE(m.node_xyz.empty());
  EXPECT_FALSE(m.elem_conn.empty());
  EXPECT_TRUE(m.result_table.empty());
  EXPECT_TRUE(m.result_cube.empty());
  EXPECT_TRUE(m.elem_flag.empty());
  EXPECT_TRUE(m.node_flag.empty());
  EXPECT_TRUE(m.set_member.empty());
  EXPECT_TRUE(m.elem_draw_flag.empty());
  EXPECT_FALSE(m.allocated);
  EXPECT_FALSE(m.allocation_failed);  // a stop is no failure
}

TEST(ModelTables, OutOfMemoryLeavesNoTable) {
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVA_ASAN_RUNTIME)
  GTEST_SKIP() << "address limits do not mix with the sanitizer's shadow memory";
#else
  // 40 million rows need several gigabytes; the address space is limited to far less.
  Sized s(40000000, 40000000, 40000000, 6);
  core::AllocationOutcome outcome{};
  with_address_limit(std::size_t(2) << 30, [&] { outcome = s.allocate(); });
  EXPECT_EQ(outcome, core::AllocationOutcome::out_of_memory);
  const auto& m = s.m;
  EXPECT_TRUE(m.allocation_failed);
  EXPECT_FALSE(m.allocated);
  EXPECT_TRUE(m.node_xyz.empty());
  EXPECT_TRUE(m.node_num.empty());
  EXPECT_TRUE(m.elem_conn.empty());
#endif
}

// Large tables sit on a huge-page boundary; every size reads zero to its last entry, takes
// writes there, and keeps its entries when the table grows into a new block.
TEST(ModelTables, LargeColumnsAreAlignedZeroAndWritableToTheEnd) {
  constexpr std::size_t kHuge = std::size_t(2) << 20;
  for (const std::size_t bytes : {kHuge - 8, kHuge, 5 * kHuge + 12}) {
    SCOPED_TRACE(bytes);
    core::GrowColumn<std::int32_t> c(bytes / sizeof(std::int32_t));
    if (bytes >= kHuge) { EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c.data()) % kHuge, 0u); }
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
