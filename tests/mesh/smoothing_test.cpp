// Node smoothing of a numbered grid.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "element_fixture.h"
#include "mesh/node_define.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"

namespace {

using P = std::array<double, 3>;

// A 5 x 5 patch numbered 1-5, 6-10, ..., 21-25 (or from `first` with row increment `rows`) on a
// unit grid, the inner nodes pushed off their places.
std::unique_ptr<State> patch(bool english = true, int first = 1, int row_increment = 5, int size = 5) {
  auto st = make_test_state(2000, english);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      const bool inner = r > 0 && r < size - 1 && c > 0 && c < size - 1;
      const double jitter = inner ? 0.1 * ((r * 7 + c * 3) % 5) : 0.0;
      fixture::node(*st, first + c + row_increment * r, c + jitter, r - jitter / 2, 0.01 * r * c + jitter);
    }
  return st;
}

std::vector<P> places(State& st, int first = 1, int row_increment = 5, int size = 5) {
  std::vector<P> p;
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) p.push_back(node_at(st, first + c + row_increment * r));
  return p;
}

TEST(Smoothing, OneSweepPutsEachInnerNodeAtTheMeanOfItsNeighbours) {
  struct Case {
    const char* line;
    std::array<bool, 3> moved;  // which coordinates change
    double w;
  } cases[] = {
      {"smoo,1,5,1,5,,,1,,,1", {true, true, false}, 1.0},
      {"smoo,1,5,1,5,,,1,,,,xz", {true, false, true}, 1.025},
      {"smoo,1,5,1,5,,,1,,,0.5,y-z", {false, true, true}, 0.5},
  };
  for (const auto& c : cases) {
    auto st = patch();
    const auto before = places(*st);
    dispatch_line(*st, 1, c.line);
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    const auto after = places(*st);
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 5; ++col) {
        const std::size_t at = std::size_t(r * 5 + col);
        const bool inner = r > 0 && r < 4 && col > 0 && col < 4;
        for (std::size_t a = 0; a < 3; ++a) {
          double expected = before[at][a];
          if (inner && c.moved[a]) {
            const double mean = (before[at - 1][a] + before[at + 1][a] + before[at - 5][a] + before[at + 5][a]) / 4.0;
            expected += c.w * (mean - before[at][a]);
          }
          EXPECT_NEAR(after[at][a], expected, 1e-12) << c.line << " node " << at + 1 << " axis " << a;
        }
      }
  }
}

TEST(Smoothing, ReportsTheGrid) {
  for (const bool english : {true, false}) {
    auto st = patch(english);
    dispatch_line(*st, 1, "smoo,1,5,1,5,,,3,,,,xz");
    EXPECT_EQ(messages(*st).back(), "n1=1 n2=5 Step=1 Ngen=5 add=5 Poason_ITER=3 coordinate x-z");
  }
  auto st = patch(false);
  dispatch_line(*st, 1, "スムージング,1,5,1,5");
  EXPECT_EQ(messages(*st).back(), "n1=1 n2=5 Step=1 Ngen=5 add=5 Poason_ITER=20 coordinate x-y");
}

TEST(Smoothing, ManySweepsEvenTheGrid) {
  auto st = patch();
  dispatch_line(*st, 1, "smoo,1,5,1,5,,,200");
  // The border is a unit grid in x and y, so the inner nodes settle on it.
  const auto after = places(*st);
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 4; ++c) {
      EXPECT_NEAR(after[std::size_t(r * 5 + c)][0], c, 1e-9);
      EXPECT_NEAR(after[std::size_t(r * 5 + c)][1], r, 1e-9);
    }
}

TEST(Smoothing, PatternThreeGivesTheRowsByTheirEnds) {
  // The same patch numbered upwards and given from its first and last rows, and numbered with
  // the last row below the first.
  auto plain = patch();
  dispatch_line(*plain, 1, "smoo,1,5,1,5,,,2");
  auto upward = patch();
  dispatch_line(*upward, 1, "smoo,1,5,1,21,25,1,2,3");
  ASSERT_FALSE(upward->script_error) << messages(*upward).back();
  EXPECT_EQ(messages(*upward).back(), "n1=1 n2=5 Step=1 Ngen=5 add=5 Poason_ITER=2 coordinate x-y");
  EXPECT_EQ(places(*upward), places(*plain));

  auto downward = patch(true, 21, -5);  // rows 21-25, 16-20, ..., 1-5
  dispatch_line(*downward, 1, "smoo,21,25,1,1,5,1,2,3");
  ASSERT_FALSE(downward->script_error) << messages(*downward).back();
  EXPECT_EQ(messages(*downward).back(), "n1=21 n2=25 Step=1 Ngen=5 add=-5 Poason_ITER=2 coordinate x-y");
  EXPECT_EQ(places(*downward, 21, -5), places(*plain));
}

TEST(Smoothing, RefusalsMoveNothing) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
    bool error;
    bool hole;
  } cases[] = {
      {true, "smoo,1,5,1,21,24,1,1,3", "エラー　パターン３の指定方法に問題があります", true, false},
      {true, "smoo,1,5,1,21,25,2,1,3", "エラー　パターン３の指定方法に問題があります", true, false},
      {false, "smoo,1,5,1,21,25,1,1,3,,,4", "エラー　パターン３の増分指定に問題があります", true, false},
      {true, "smoo,1,5,1,5", "ERROR Node does not exist", true, true},
      {false, "smoo,1,5,1,5", "エラー　節点が存在しません", true, true},
      // A grid of far more nodes than the model holds is refused at once, before any room for it
      // is sought.
      {true, "smoo,1,5,1,2000000000", "ERROR Node does not exist", true, false},
      {true, "smoo,1,5,0,5", "ERROR Step of node numbers must not be 0", true, false},
      // Too small a grid: nothing moves and nothing is written.
      {true, "smoo,1,4,1,5", nullptr, false, false},
      {false, "smoo,1,5,1,3", nullptr, false, false},
  };
  for (const auto& c : cases) {
    auto st = patch(c.english);
    if (c.hole) st->model.node_num[std::size_t(core::node_index_of(*st, 24))] = 99;  // number 24 gone
    const auto before = places(*st, 1, 5, 4);
    const std::size_t said = messages(*st).size();
    dispatch_line(*st, 1, c.line);
    if (c.message == nullptr) {
      EXPECT_EQ(messages(*st).size(), said) << c.line;
    } else {
      ASSERT_GT(messages(*st).size(), said) << c.line;
      EXPECT_EQ(messages(*st).back(), c.message) << c.line;
    }
    EXPECT_EQ(st->script_error, c.error) << c.line;
    EXPECT_EQ(places(*st, 1, 5, 4), before) << c.line;
  }
}

}  // namespace
