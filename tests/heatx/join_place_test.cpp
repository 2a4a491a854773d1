// The separate placement of the imported model: checks with their messages, the node-number
// offset, the shift along x and the appended rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/forms.h"
#include "heatx/design_values.h"
#include "heatx/join_place.h"
#include "heatx/join_rows.h"
#include "heatx/join_store.h"
#include "join_fixture.h"
#include "platform/platform.h"

namespace {

using namespace join_test;

// The wall kept and captured, the join mode "分離", fin count 10 in the title record.
std::unique_ptr<State> separate_state(std::int32_t ie = 1000) {
  auto st = join_state(ie);
  keep_and_capture(*st, false);
  st->forms.form1_build.ComboBox10.set_text("分離");
  // Tests count the messages shown, so the list must hold only those of the placement.
  st->plat.dialogs.shown.clear();
  return st;
}

TEST(JoinSeparate, NumbersRiseToTheNextThousand) {
  // 12345 rises to 13000, and 13000, already a multiple of 1000, stays as it is. Both therefore
  // give imported node 5 the number 13005.
  for (std::int32_t largest : {12345, 13000}) {
    auto st = separate_state();
    auto& m = st->model;
    // The current model's largest number, on a node of the wall's height range.
    m.node_num[2] = largest;
    // The number was written straight into the table, so the lookup has to be brought up to date
    // before the placement uses it.
    heatx::relookup(*st, m.node_count);
    ASSERT_TRUE(heatx::Buffa_Out(*st, true, 0)) << largest;
    EXPECT_EQ(m.node_count, 50);
    // The wall fills rows 1 to 25 and the imported rows follow in their old order, so imported row
    // 5 is row 30.
    EXPECT_EQ(m.node_num[25 + 5], 13005) << "imported node 5 (the fifth row) becomes 13005";
    EXPECT_DOUBLE_EQ(x_of(*st, 13005), 0 - 40) << "its top band's largest x meets the current bottom's smallest";
  }
}

TEST(JoinSeparate, AppendedRowsAreWhole) {
  auto st = separate_state();
  auto& m = st->model;
  // Fills unused rows with leftovers beyond the wall's 16 elements. The placement writes rows 17
  // to 32 and must clear slots 9 and 10 itself.
  for (std::int32_t e = 17; e <= 40; ++e) m.elem_conn[std::size_t(e)][9] = m.elem_conn[std::size_t(e)][10] = 99;
  ASSERT_TRUE(heatx::Buffa_Out(*st, false, 0));
  ASSERT_EQ(m.elem_count, 32);
  for (std::int32_t e = 17; e <= 32; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    EXPECT_EQ(c[9], 0) << e;
    EXPECT_EQ(c[10], 0) << e;
    EXPECT_EQ(c[0], core::elem_kind_code(c)) << e;
  }
  for (std::int32_t e = 1; e <= 32; ++e) EXPECT_EQ(m.elem_attr[std::size_t(e)][4], e);
  EXPECT_EQ(m.elem_conn[17][1], 1 + 2000) << "largest number 1205: offset 2000";
  EXPECT_DOUBLE_EQ(x_of(*st, 2001), 40 - 0) << "left: the bottom's largest x meets the top's smallest";
  // Number and row must lead to each other for old and appended nodes alike, since later steps
  // find corners through the lookup.
  for (std::int32_t k = 1; k <= m.node_count; ++k) EXPECT_EQ(heatx::node_idx(*st, m.node_num[std::size_t(k)]), k);
}

TEST(JoinSeparate, ChecksRefuseWithTheirMessages) {
  struct Case {
    const char* name;
    double shift_bottom;  // added to the current wall's lowest row
    double fins_now, length_now;
    bool ok;
    const char* message;
  } cases[] = {
      {"equal", 0, 10, 100, true, ""},
      {"height within the tolerance", -0.005, 10, 100, true, ""},
      {"height off", -0.02, 10, 100, false,
       "熱交高さを、取込データと同一設定にして下さい。【　上から2番目　左から１番目　右から１番目です　】 下部高さ＝0　高さ＝25 "
       "現在の熱交下部高さ=-0.02 熱交高さ=25"},
      {"fin count", 0, 11, 100, false,
       "フィン枚数を、取込データと同一設定にして下さい。【　Qv-Ovantでの設定です　】　バッファのフィン枚数=10 現在のフィン枚数=11"},
      {"length", 0, 10, 120, false,
       "熱交長さを、取込データと同一設定にして下さい。【　Qv-Ovantでの設定です　】　バッファの熱交長さ=100 現在の熱交長さ=120"},
  };
  for (const auto& c : cases) {
    auto st = separate_state();
    auto& m = st->model;
    // Only the five nodes at exactly y = 0 move, and only in the current model; the capture
    // already holds the unshifted wall.
    for (std::int32_t k = 1; k <= m.node_count; ++k)
      if (m.node_xyz[std::size_t(k)][2] == 0) m.node_xyz[std::size_t(k)][2] += c.shift_bottom;
    heatx::qv(*st, 289) = c.fins_now;
    heatx::qv(*st, 288) = c.length_now;
    // Taken after the shift, so a refusal has to leave the altered model as it stands, not bring
    // back the kept one.
    const Snapshot before = snap(*st);
    EXPECT_EQ(heatx::Buffa_Out(*st, true, 0), c.ok) << c.name;
    // An accepted placement appends rows, so the checks on message and unchanged model apply to
    // refusals only.
    if (c.ok) continue;
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << c.name;
    EXPECT_EQ(st->plat.dialogs.shown[0].text, c.message) << c.name;
    EXPECT_EQ(snap(*st), before) << first_difference(snap(*st), before) << c.name;
  }
}

TEST(JoinSeparate, FlangesOfTheCurrentModel) {
  auto st = separate_state();
  // Node 1205 is the right end of the top row, at x = 40. Moving it after the capture leaves
  // heights, fin count and length equal, so the width check is the one that answers.
  st->model.node_xyz[std::size_t(heatx::node_idx(*st, 1205))][1] = 40.5;  // top row wider
  EXPECT_FALSE(heatx::Buffa_Out(*st, true, 0));
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】");
}

TEST(JoinSeparate, HeightsOfLargeModels) {
  // A wall lying wholly below y = -1000 still has its true lowest and highest rows.
  auto st = join_state();
  // The wall must be lowered before it is kept and captured, which is why separate_state is not
  // used here. Its rows then run from y = -5000 to -4975.
  build_body(*st, false);
  for (std::int32_t k = 1; k <= st->model.node_count; ++k) st->model.node_xyz[std::size_t(k)][2] -= 5000;
  heatx::elem_node_keep(*st);
  st->forms.form1_choices.CheckBox1.set_checked(true);
  heatx::Buffa_torikomi(*st);
  st->forms.form1_build.ComboBox10.set_text("分離");
  // Half a unit is well over the tolerance, so the placement is refused and its message reveals
  // the lowest y that was found: -5000.5.
  st->model.node_xyz[1][2] -= 0.5;  // the current lowest row moves
  st->plat.dialogs.shown.clear();
  EXPECT_FALSE(heatx::Buffa_Out(*st, true, 0));
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_NE(st->plat.dialogs.shown[0].text.find("現在の熱交下部高さ=-5000.5"), std::string::npos) << st->plat.dialogs.shown[0].text;
}

TEST(JoinSeparate, RefusedOverTheCapacity) {
  // The stores begin at row 40. One wall of 25 nodes fits below that, but two need 50 rows; the 32
  // elements alone would have fitted.
  auto st = separate_state(40);
  const Snapshot before = snap(*st);
  EXPECT_FALSE(heatx::Buffa_Out(*st, true, 0));
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text.rfind("エラー", 0), 0u);
  // The refusal must come without a partly appended model: counts, rows and values are the same as
  // before the call.
  EXPECT_EQ(snap(*st), before) << first_difference(snap(*st), before);
}

}  // namespace
