// The attribute-range step: number ranges and element numbering after a build.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/state.h"
#include "core/attribute_ranges.h"
#include "support/bare_tables.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/selection_state.h"

namespace {

TEST(AttributeRanges, ABuildNumbersItsElementsAndKeepsTheRanges) {
  auto st = make_test_state();
  run_script(*st,
             "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\n"
             "rea,-7\nmat,3\nelem,1,2,3,4\nrea,2\ntyp,9\nelem,1,2\nelem,2,3\n"
             "elemcopy,eshift,100,-1\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& m = st->model;
  for (int e = 1; e <= 3; ++e) EXPECT_EQ(m.elem_attr[std::size_t(e)][4], e);
  EXPECT_EQ(st->mesh.elem_num_min, (std::array<std::int32_t, 2>{1, 3}));
  const auto& r = st->mesh.elem_attr_max;
  EXPECT_EQ(r[0], 7);  // absolute values
  EXPECT_EQ(r[6], 2);
  EXPECT_EQ(r[1], 3);
  EXPECT_EQ(r[7], 3);
  EXPECT_EQ(r[2], 9);
  EXPECT_EQ(r[8], 1);
}

TEST(AttributeRanges, NumbersAboveTheCountStay) {
  struct Case {
    std::array<std::int32_t, 3> numbers;
    std::array<std::int32_t, 3> after;
    std::array<std::int32_t, 2> range;
  } cases[] = {
      {{3, 1, 2}, {3, 1, 2}, {1, 3}},      // 1..n in any order: a deck's numbering is kept
      {{2, 2, 1}, {1, 2, 3}, {1, 3}},      // a number twice: numbered in index order
      {{0, 3, 1}, {1, 2, 3}, {1, 3}},      // a missing number: numbered in index order
      {{0, 0, 0}, {1, 2, 3}, {1, 3}},      // no numbers
      {{1, 2, 40}, {1, 2, 40}, {1, 40}},   // a larger last number keeps them
      {{-5, 2, -9}, {-5, 2, -9}, {2, 9}},  // ranges of the absolute values
  };
  for (const auto& c : cases) {
    auto m = bare_tables(10, 30);
    mesh::SelectionState sel;
    auto ms = std::make_unique<mesh::MeshState>(sel);
    m.elem_count = 3;
    for (int e = 1; e <= 3; ++e) m.elem_attr[std::size_t(e)][4] = c.numbers[std::size_t(e - 1)];
    core::attribute_ranges(m, *ms);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(m.elem_attr[std::size_t(e)][4], c.after[std::size_t(e - 1)]) << c.numbers[2];
    EXPECT_EQ(ms->elem_num_min, c.range) << c.numbers[2];
  }
}

// The ranges taken over pieces on several threads are those of one pass, wherever in the rows
// the extremes lie (first row, last row, a piece's edge) and with the renumbering that follows:
// numbers that are the indices, or the indices but one past a piece's edge, or 1..n reversed.
TEST(AttributeRanges, PiecesOnThreadsGiveTheRangesOfOnePass) {
  constexpr int kRows = 200000;
  enum Numbers { one_off, reversed, indices };
  const auto ranges = [](const core::ReadTuning& tuning, Numbers numbering) {
    const core::ScopedReadTuning forced(tuning);
    auto m = bare_tables(kRows + 10, kRows + 10);
    m.elem_count = kRows;
    for (int e = 1; e <= kRows; ++e) {
      std::int32_t* a = m.elem_attr[std::size_t(e)];
      a[1] = (e * 7919) % 5000 - 2500;
      a[2] = e == kRows ? 90001 : (e * 31) % 700 + 3;
      a[3] = e == 1 ? -77777 : e % 9 + 1;
      a[4] = numbering == reversed ? kRows + 1 - e : numbering == one_off && e == 65537 ? 5 : e;
    }
    mesh::SelectionState sel;
    auto ms = std::make_unique<mesh::MeshState>(sel);
    core::attribute_ranges(m, *ms);
    std::vector<std::int32_t> numbers;
    for (int e = 1; e <= kRows; e += 997) numbers.push_back(m.elem_attr[std::size_t(e)][4]);
    return std::make_tuple(ms->elem_attr_max, ms->elem_num_min, numbers);
  };
  core::ReadTuning serial, parts;
  serial.threads = core::ReadTuning::Threads::serial;
  parts.threads = core::ReadTuning::Threads::parallel;
  parts.parallel_parts = 7;
  for (const Numbers numbering : {one_off, reversed, indices}) {
    const auto one = ranges(serial, numbering);
    EXPECT_EQ(ranges(parts, numbering), one);
    EXPECT_EQ(std::get<0>(one)[0], 2500);
    EXPECT_EQ(std::get<0>(one)[2], 77777);
    EXPECT_EQ(std::get<0>(one)[7], 3);
    // Kept as read but for the number twice, which numbers all in index order.
    const auto& kept = std::get<2>(one);
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const int e = 1 + int(k) * 997;
      EXPECT_EQ(kept[k], numbering == reversed ? kRows + 1 - e : e) << numbering;
    }
  }
}

}  // namespace
