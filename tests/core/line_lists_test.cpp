// The node-list kernels: which of coincident entries stays, and the nearest-neighbour chain
// with its start and its ties.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/line_lists.h"
#include "core/model_tables.h"

namespace {

using List = std::vector<std::int32_t>;

// Node rows 1..n with the given numbers and coordinates.
core::ModelTables nodes(const std::vector<std::array<double, 4>>& rows) {
  core::ModelTables m;
  // Rows count from 1, so one extra row is allocated and row 0 stays unused. The lists in the
  // cases hold these rows, not the node numbers.
  m.node_xyz.allocate(rows.size() + 1);
  m.node_num = core::Column<std::int32_t>(rows.size() + 1);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    m.node_num[k + 1] = std::int32_t(rows[k][0]);
    for (int a = 1; a <= 3; ++a) m.node_xyz[k + 1][a] = rows[k][std::size_t(a)];
  }
  m.node_count = std::int32_t(rows.size());
  return m;
}

// The node number decides which entry stays, and list position only breaks a tie: in the first
// case rows 1 and 2 are 0.1 apart, and row 2 stays because its number 4 is below 9. In "each pair
// judged alone" rows 1 and 3 are 1.6 apart, yet row 3 still goes, since row 2 lies 0.8 from it,
// although row 2 is itself dropped for row 1.
TEST(LineLists, CoincidentEntriesKeepTheLowestNumber) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 4>> rows;  // number, x, y, z
    List list;
    double delt;
    bool strict;
    List kept;
  } cases[] = {
      {"lowest number stays", {{9, 0, 0, 0}, {4, 0, 0, 0.1}, {6, 5, 0, 0}}, {1, 2, 3}, 0.1, false, {2, 3}},
      {"at the distance, strict keeps both", {{9, 0, 0, 0}, {4, 0, 0, 0.5}}, {1, 2}, 0.5, true, {1, 2}},
      {"below it, strict drops", {{9, 0, 0, 0}, {4, 0, 0, 0.4}}, {1, 2}, 0.5, true, {2}},
      {"equal numbers: the earlier position", {{3, 1, 1, 1}, {3, 1, 1, 1}}, {2, 1}, 0.0, false, {2}},
      {"each pair judged alone", {{1, 0, 0, 0}, {2, 0.8, 0, 0}, {3, 1.6, 0, 0}}, {3, 2, 1}, 1.0, false, {1}},
      {"order kept", {{5, 0, 0, 0}, {1, 9, 0, 0}, {3, 4, 0, 0}}, {2, 3, 1}, 0.1, false, {2, 3, 1}},
  };
  for (const auto& c : cases) {
    const auto m = nodes(c.rows);
    List list = c.list;
    core::remove_coincident(m, list, 1, 3, c.delt, c.strict);
    EXPECT_EQ(list, c.kept) << c.what;
  }
}

// The size of kkx picks the axis and its sign the end: 1 starts at the largest x, -3 at the
// smallest z. In the tie case rows 1, 2 and 3 share the smallest y, so row 1 starts; rows 2 and 3
// are then both 1 away, and row 2 comes first.
TEST(LineLists, ChainFromTheEndOfTheAxis) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 4>> rows;
    int kkx;
    List chain;
  } cases[] = {
      {"largest x first", {{1, 0, 0, 0}, {2, 3, 0, 0}, {3, 1, 0, 0}, {4, 2, 0, 0}}, 1, {2, 4, 3, 1}},
      {"smallest z first", {{1, 0, 0, 2}, {2, 0, 0, 0}, {3, 0, 0, 1}}, -3, {2, 3, 1}},
      {"ties: first in list order", {{1, 0, 0, 0}, {2, 1, 0, 0}, {3, -1, 0, 0}, {4, 0, 5, 0}}, -2, {1, 2, 3, 4}},
      {"far entries are still chained", {{1, 0, 0, 0}, {2, 3e5, 0, 0}, {3, 7e5, 0, 0}}, -1, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    const auto m = nodes(c.rows);
    List list;
    for (std::size_t k = 1; k <= c.rows.size(); ++k) list.push_back(std::int32_t(k));
    core::chain_order(m, list, c.kkx);
    EXPECT_EQ(list, c.chain) << c.what;
  }
}

}  // namespace
