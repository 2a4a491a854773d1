// The steps after a result load on a model large enough to be handled by several threads: the
// node lookup and the show marks must come out as one thread would leave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "script/load_refresh.h"
#include "support/sized_state.h"
#include "forms/forms.h"
#include "forms/TForm13.h"

namespace {

constexpr int kCapacity = 200000;
constexpr std::int32_t kNodes = 150000;

// Node numbers with repeats (a later row must win), with numbers outside 1..node_num_max that
// the lookup leaves out, and the largest number in a middle row.
std::int32_t number_of_row(std::int32_t k) {
  if (k % 10007 == 0) return 0;
  if (k % 10009 == 0) return -3;
  if (k == 77777) return 3 * kCapacity;  // node_num_max itself
  return std::int32_t((std::int64_t(k) * 7919) % 120000) + 1;
}

}  // namespace

TEST(LoadRefreshLarge, LookupRebuildKeepsTheLastRowOfEachNumber) {
  auto st = make_sized_state(kCapacity);
  auto& m = st->model;
  const std::int32_t num_max = st->app.node_num_max;
  std::vector<std::int32_t> expected(std::size_t(num_max) + 1, 0);
  for (std::int32_t k = 1; k <= kNodes; ++k) {
    m.node_num[std::size_t(k)] = number_of_row(k);
    const std::int32_t n = number_of_row(k);
    if (n >= 1 && n <= num_max) expected[std::size_t(n)] = k;
  }
  m.node_count = kNodes;
  core::node_lookup_rebuild(*st);
  std::int32_t differ = 0;
  for (std::int32_t n = 0; n <= num_max; ++n)
    if (m.node_num_to_idx[std::size_t(n)] != expected[std::size_t(n)]) ++differ;
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(m.node_num_to_idx[std::size_t(num_max)], 77777);
  EXPECT_EQ(core::node_index_of(*st, number_of_row(kNodes)), kNodes);
}

TEST(LoadRefreshLarge, ShowMarksEveryRowAndFindsTheLargestNumber) {
  auto st = make_sized_state(kCapacity);
  auto& m = st->model;
  for (std::int32_t k = 1; k <= kNodes; ++k) m.node_num[std::size_t(k)] = number_of_row(k);
  m.node_count = kNodes;
  m.elem_count = kNodes - 1;
  // Rows past the model stay as they were.
  m.node_flag[std::size_t(kNodes + 1)][1] = 0;
  m.elem_flag[std::size_t(kNodes)][1] = 0;
  script::kekka_hyouji(*st);
  std::int32_t unmarked = 0;
  for (std::int32_t k = 1; k <= kNodes; ++k)
    if (m.node_flag[std::size_t(k)][1] != 1 || m.elem_draw_flag[std::size_t(k)][1] != 1) ++unmarked;
  for (std::int32_t e = 1; e < kNodes; ++e)
    if (m.elem_flag[std::size_t(e)][1] != 1 || m.elem_flag[std::size_t(e)][3] != 1 || m.elem_draw_flag[std::size_t(e)][2] != 1)
      ++unmarked;
  EXPECT_EQ(unmarked, 0);
  EXPECT_EQ(m.node_flag[std::size_t(kNodes + 1)][1], 0);
  EXPECT_EQ(m.elem_flag[std::size_t(kNodes)][1], 0);
  EXPECT_EQ(m.elem_flag[std::size_t(kNodes)][3], 0);
  EXPECT_EQ(st->forms.form13.Model_info_NE.text(), " Num. of Nodes=150000 Elements=149999  Max. node num.=600000");
}

// Node rows and element rows are marked up to their own counts, whichever is the larger (a
// tetrahedral mesh has more elements than nodes): the marks of rows past a count stay.
TEST(LoadRefreshLarge, ShowMarksStopAtTheirOwnCounts) {
  struct Case {
    std::int32_t nodes, elems;
  };
  for (const Case c : {Case{150000, 70001}, Case{70001, 150000}, Case{0, 150000}}) {
    auto st = make_sized_state(kCapacity);
    auto& m = st->model;
    for (std::int32_t k = 1; k <= c.nodes; ++k) m.node_num[std::size_t(k)] = k;
    m.node_count = c.nodes;
    m.elem_count = c.elems;
    const std::int32_t last = std::max(c.nodes, c.elems) + 5;
    for (std::int32_t k = 1; k <= last; ++k) {
      m.node_flag[std::size_t(k)][1] = 0;
      m.elem_flag[std::size_t(k)][1] = m.elem_flag[std::size_t(k)][3] = 0;
    }
    script::kekka_hyouji(*st);
    std::int32_t wrong = 0;
    for (std::int32_t k = 1; k <= last; ++k) {
      const bool node = k <= c.nodes && c.nodes != 0, elem = k <= c.elems && c.nodes != 0;
      const auto r = std::size_t(k);
      wrong += m.node_flag[r][1] != (node ? 1 : 0);
      wrong += m.elem_draw_flag[r][1] != (node ? 1 : 0);
      wrong += m.elem_draw_flag[r][2] != (elem ? 1 : 0);
      wrong += m.elem_flag[r][1] != (elem ? 1 : 0);
    }
    EXPECT_EQ(wrong, 0) << c.nodes << " nodes, " << c.elems << " elements";
  }
}
