// The element command, the attribute commands, the kind derivation and the element-kind facts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/element_define.h"
#include "core/element_kinds.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "gui/widgets.h"

namespace {

// Nodes 1..8 of a unit cube and 101..108 above them, as script lines.
const char* kCubeNodes =
    "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\n"
    "node,5,0,0,1\nnode,6,1,0,1\nnode,7,1,1,1\nnode,8,0,1,1\n"
    "node,101,0,0,2\nnode,102,1,0,2\nnode,103,1,1,2\nnode,104,0,1,2\n";

// Copies entries 1 to 10 of the element's row; c + 11 is the end pointer, one past the last entry
// read. Entry 0 stays out because define_elem_0 stores a kind code there, so comparisons with this
// vector concern the node slots alone.
std::vector<std::int32_t> slots(const State& st, int e) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  return std::vector<std::int32_t>(c + 1, c + 11);
}

// Gives the numbers set by rea, mat and typ, in that order: an element made after "rea,5" and
// "typ,3" reads {5, 1, 3}. Entry 0 of the row is left out, since it holds the kind code written by
// the derivation.
std::array<std::int32_t, 3> attrs(const State& st, int e) {
  const std::int32_t* a = st.model.elem_attr[std::size_t(e)];
  return {a[1], a[2], a[3]};
}

std::string last_before_end(const State& st) {
  const auto m = messages(st);
  // A run that gets as far as its "end" line logs one more message there, so the report wanted is
  // second from last. The size is tested first because m.size() - 2 is unsigned and would wrap
  // round to a huge index for fewer than two messages.
  return m.size() >= 2 ? m[m.size() - 2] : std::string();
}

// The line's report: the last message of a run that an error stopped, else the one before the
// "end" line's.
std::string reported(const State& st) {
  if (!st.script_error) return last_before_end(st);
  const auto m = messages(st);
  // Calling back() on an empty vector is undefined, so a stopped run without messages yields an
  // empty string and shows up as a failed comparison instead.
  return m.empty() ? std::string() : m.back();
}

// The four counts differ by purpose, so one row can give several answers. The wedge 1 2 3 3 5 6 7
// 7 has code 6 and six distinct nodes, yet its copy and rebuild counts are 8, because the repeated
// corners in slots 4 and 8 have to be carried along. Slots missing from an initialiser are zero,
// which means empty.
TEST(ElementKinds, CodesCountsAndCornersFollowTheFilledSlots) {
  struct Case {
    std::array<std::int32_t, 11> row;  // slot 0 unused
    std::int32_t code, node_count, copy_slots, rebuild_slots;
  } cases[] = {
      {{0, 1, 2}, 2, 2, 2, 2},
      {{0, 1, 2, 3}, 2, 2, 2, 2},                           // slot 4 empty: a bar
      {{0, 1, 2, 3, 4}, 4, 4, 4, 4},
      {{0, 1, 2, 3, 3}, 4, 4, 4, 4},                        // triangle
      {{0, 1, 2, 3, 4, 5}, 5, 4, 4, 4},                     // pyramid
      {{0, 1, 2, 3, 4, 5, 6, 7}, 7, 4, 4, 4},               // seven slots count as four
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, 8, 8, 8},
      {{0, 1, 2, 3, 3, 5, 6, 7, 7}, 6, 6, 8, 8},            // wedge
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 10, 10, 10},
      {{0, 1, 2, 3, 3, 5, 6, 7, 8, 9, 10}, 10, 10, 10, 10}, // ten filled slots win over 3 = 4
      {{0, 1, 2, 3, 4, 0, 0, 0, 0, 9, 10}, 4, 4, 4, 10},    // only the rebuild counts 9 and 10 alone
  };
  for (const auto& c : cases) {
    // The case has no name, so slots 3, 5 and 9 are streamed to tell the failing row apart.
    EXPECT_EQ(core::elem_kind_code(c.row.data()), c.code) << c.row[3] << c.row[5] << c.row[9];
    EXPECT_EQ(core::elem_node_count(c.row.data()), c.node_count);
    EXPECT_EQ(core::elem_copy_slots(c.row.data()), c.copy_slots);
    EXPECT_EQ(core::elem_rebuild_slots(c.row.data()), c.rebuild_slots);
  }
  // A wedge's corners skip slots 4 and 8, which repeat slots 3 and 7. The first count entries are
  // the ones compared, so the comparison is cut to six.
  const core::SlotList wedge = core::corner_slots(6);
  EXPECT_EQ(wedge.count, 6);
  EXPECT_EQ((std::vector<std::int32_t>(wedge.slots.begin(), wedge.slots.begin() + 6)),
            (std::vector<std::int32_t>{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(core::corner_slots(2).count, 2);
  EXPECT_EQ(core::corner_slots(8).count, 8);
}

TEST(ElementKinds, CopySlotOrdersArePermutationsOfTheEightSlots) {
  for (bool negative : {false, true}) {
    for (std::int32_t d = 0; d <= core::kCopyDigitMax; ++d) {
      const auto& o = core::copy_slot_order(d, negative);
      EXPECT_EQ(o[0], d);
      // Counts how often each slot number turns up among positions 1 to 10. In a permutation each
      // count is 1; a slot used twice would show as 2 and leave another at 0. The array has 11
      // entries so that slot numbers index it directly.
      std::array<int, 11> seen{};
      for (int k = 1; k <= 10; ++k) ++seen[std::size_t(o[std::size_t(k)])];
      for (int k = 1; k <= 10; ++k) EXPECT_EQ(seen[std::size_t(k)], 1) << d << negative;
      EXPECT_EQ(o[9], 9);
      EXPECT_EQ(o[10], 10);
    }
  }
  // A negative count reverses the face's turning: 1 2 3 4 read backwards.
  EXPECT_EQ(core::copy_slot_order(0, true)[1], 4);
  // With a positive count, digit 5 puts slot 8 in the first position.
  EXPECT_EQ(core::copy_slot_order(5, false)[1], 8);
}

// A fifth number with none after it is an increment, not a node: "elem,1,2,3,4,100" fills slots 5
// to 8 with 101 to 104. With eight numbers they are taken as the slots themselves. Code 6 goes to
// the rows whose slots 3 and 4 are equal; a repeat elsewhere, as in 1 1 3 4 5 5 7 8, still gives
// 8.
TEST(ElementDefine, ElementLinesFillRows) {
  struct Case {
    const char* lines;
    std::vector<std::int32_t> slots;  // slots 1..10 of the last element
    std::int32_t code;                // kind code after the derivation
  } cases[] = {
      {"elem,1,2,3,4", {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 4},
      {"elem,1,2,3,4,100", {1, 2, 3, 4, 101, 102, 103, 104, 0, 0}, 8},
      {"elem,1,2,3,3,5,6,7,7", {1, 2, 3, 3, 5, 6, 7, 7, 0, 0}, 6},
      {"elem,1,2", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"elem,1,2,-3,0", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 2},  // numbers below 1 leave the slot empty
      {"elem,1,2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 8},
      // A face may repeat one node in any two slots: a triangle closing its loop or rotated,
      // and a wedge repeating a corner of each face.
      {"elem,1,2,3,1", {1, 2, 3, 1, 0, 0, 0, 0, 0, 0}, 4},
      {"elem,1,2,2,4", {1, 2, 2, 4, 0, 0, 0, 0, 0, 0}, 4},
      {"elem,1,1,3,4", {1, 1, 3, 4, 0, 0, 0, 0, 0, 0}, 4},
      {"elem,1,2,3,3,5,6,7,5", {1, 2, 3, 3, 5, 6, 7, 5, 0, 0}, 6},
      {"elem,1,1,3,4,5,5,7,8", {1, 1, 3, 4, 5, 5, 7, 8, 0, 0}, 8},
      {"elem,1,2,3,1,100", {1, 2, 3, 1, 101, 102, 103, 101, 0, 0}, 8},
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    run_script(*st, std::string(kCubeNodes) + c.lines + "\nend\n");
    // An assertion that ends the test, since the checks below read element row 1 and mean nothing
    // if the line was refused.
    ASSERT_FALSE(st->script_error) << c.lines << ": " << last_before_end(*st);
    ASSERT_EQ(st->model.elem_count, 1) << c.lines;
    EXPECT_EQ(slots(*st, 1), c.slots) << c.lines;
    EXPECT_EQ(attrs(*st, 1), (std::array<std::int32_t, 3>{1, 1, 1})) << c.lines;
    mesh::define_elem_0(*st);
    // The kind code is kept in entry 0 of both the attribute row and the connectivity row. They
    // agree for these elements of type 1, but can differ for elements drawn as faces, so both are
    // checked.
    EXPECT_EQ(st->model.elem_attr[1][0], c.code) << c.lines;
    EXPECT_EQ(st->model.elem_conn[1][0], c.code) << c.lines;
    // Entry 2 of the flag row is the selection mark, the one the "sall" commands go by; a new
    // element must come out unselected.
    EXPECT_EQ(st->model.elem_flag[1][2], 0) << c.lines;
  }
}

// The state's language flag picks the wording of the report, while "elem" is understood under
// either setting. The report prints the slots as stored, after the increment: 1, 2, 3, 3 with 100
// is listed on to 101, 102, 103, 103, and an empty slot between filled ones is printed as 0.
TEST(ElementDefine, ReportsInBothLanguages) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  } cases[] = {
      {true, "elem,1,2,3,4", "Element  , 1, 2, 3, 4  Element number= 1 Real number=1 Material number=1 Type number=1"},
      {false, "elem,1,2,3,4", "要素　, 1, 2, 3, 4  要素番号＝1   属性番号=1   材料番号=1   タイプ番号=1"},
      {false, "要素,1,2,3,3,100", "要素　, 1, 2, 3, 3, 101, 102, 103, 103  要素番号＝1   属性番号=1   材料番号=1   タイプ番号=1"},
      {true, "rea,7\nmat,3\nelem,1,2,0,4",
       "Element  , 1, 2, 0, 4  Element number= 1 Real number=7 Material number=3 Type number=1"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(kCubeNodes) + c.line + "\nend\n");
    EXPECT_EQ(last_before_end(*st), c.message) << c.line;
  }
}

// The increment case goes wrong at its third node: 1 + 5997 and 2 + 5997 stay at 5998 and 5999,
// but 3 + 5997 reaches the limit of 6000. Where several nodes are bad, the first in slot order is
// named: 1 2 1 2 reports positions 1 and 3 though 2 and 4 repeat as well, and 99, 98 reports node
// 99.
TEST(ElementDefine, BadElementLinesAreRefusedAndAppendNothing) {
  struct Case {
    bool english;
    const char* line;
    const char* error;  // the first error, which stops the run
  } cases[] = {
      {true, "elem,1,0,3,4", "Error error node numbers are wrong  "},
      {false, "elem,1,0,3,4", "エラー、要素節点番号が誤りです。"},
      {true, "elem,1,6000", "Error error node numbers are wrong  "},       // at node_num_max
      {true, "elem,1,2,0,0,100", "Error error node numbers are wrong  "},  // increment without a face
      {true, "elem,1,2,3,4,5997", "Error error node numbers are wrong  "}, // increment past the numbers
      {true, "elem,1,2,99,4", "ERROR　 Element number= 1 Node Does not Exist"},
      {false, "elem,1,2,99,98", "エラー　  要素番号＝1　節点99が存在しません3"},
      // Fewer than three distinct corners in a face, or a bar on one node.
      {true, "elem,1,2,1,2", "Error error node 1 is repeated in the element (positions 1 and 3)"},
      {false, "elem,1,2,2,2", "エラー、要素内で節点番号 2 が重複しています（2番目と3番目）"},
      {true, "elem,1,2,3,3,5,6,6,5", "Error error node 6 is repeated in the element (positions 6 and 7)"},
      {true, "elem,1,1", "Error error node 1 is repeated in the element (positions 1 and 2)"},
      {true, "elem,1,2,3,4,5,5", "Error error node 5 is repeated in the element (positions 5 and 6)"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(kCubeNodes) + c.line + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.line;
    // The count must still be 0, so the checks have to come before the element is appended or the
    // append has to be undone.
    EXPECT_EQ(st->model.elem_count, 0) << c.line;
    EXPECT_EQ(reported(*st), c.error) << c.line;
  }
}

// Four elements 1..4 on the cube's nodes for the attribute commands.
const char* kFourElements = "elem,1,2,3,4\nelem,5,6,7,8\nelem,1,2,6,5\nelem,2,3,7,6\n";

// After the number, two values a,b mean elements a to b, and one negative value means that many of
// the last elements: -3 with four elements covers 2 to 4. A reversed range inside the model, such
// as 3,2, sets nothing and is no error, unlike 5,1, which starts past the last element.
TEST(ElementAttributes, RangesLastElementsAndCurrentNumbers) {
  struct Case {
    const char* lines;
    std::array<std::array<std::int32_t, 3>, 4> attrs;  // of elements 1..4 after the lines
  } cases[] = {
      {"rea,5,2,3", {{{1, 1, 1}, {5, 1, 1}, {5, 1, 1}, {1, 1, 1}}}},
      {"rea,5,-3", {{{1, 1, 1}, {5, 1, 1}, {5, 1, 1}, {5, 1, 1}}}},
      {"mat,9,1,1\ntyp,-2,4,4", {{{1, 9, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, -2}}}},
      {"rea,5,3,2", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}},  // b < a: none
      {"材料番号,4,-1", {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 4, 1}}}},
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    run_script(*st, std::string(kCubeNodes) + kFourElements + c.lines + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << last_before_end(*st);
    // Elements count from 1 and the expected array from 0, hence e - 1.
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(attrs(*st, e), c.attrs[std::size_t(e - 1)]) << c.lines << " element " << e;
  }
  // The current number reaches later elements only.
  auto st = make_test_state();
  // Element 1 exists before "rea,5" and "typ,3" and keeps its ones. Element 2 picks up both, while
  // its material stays at the default 1.
  run_script(*st, std::string(kCubeNodes) + "elem,1,2\nrea,5\ntyp,3\nelem,2,3\nend\n");
  EXPECT_EQ(attrs(*st, 1), (std::array<std::int32_t, 3>{1, 1, 1}));
  EXPECT_EQ(attrs(*st, 2), (std::array<std::int32_t, 3>{5, 1, 3}));
  // The run reset gives (1, 1, 1) again.
  run_script(*st, std::string(kCubeNodes) + "elem,2,3\nend\n");
  // The second run reuses the same state, so element 1 is now the bar 2-3. It would carry property
  // 5 and type 3 if the current numbers outlived a run.
  EXPECT_EQ(attrs(*st, 1), (std::array<std::int32_t, 3>{1, 1, 1}));
}

// Zero is refused, but a negative number is accepted and reported with a warning. "sall" without a
// selection skips quietly and leaves error false. For "rea,5,-3" the report shows the resolved
// range, 4 - 3 + 1 = 2 up to 4, whereas the refused "typ,5,-5" echoes the raw values -5 and 0.
TEST(ElementAttributes, ReportsAndRefusals) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
    bool error;
  } cases[] = {
      {true, "rea,5", "Real number　 has set 5", false},
      {false, "材料,-5", "材料番号　 を -5　に、設定しました。　負の設定は、基本的に推奨致しません。", false},
      {true, "rea,5,2,3", "Real number　5   element number= 2 to  3", false},
      {false, "rea,5,-3", "要素属性番号　5   要素番号=2～4　(全要素数=4)  最後に作成された 3 個を設定", false},
      {true, "rea,5,sall", "Skip Processing. 5  number of element selected=0　number of whole element=4", false},
      {false, "rea,5,sall", "処理を飛ばします。(選択要素なし)5  選択要素数＝0　全体要素数＝4", false},
      {true, "rea,0", "ERROR ERROR Wrong Usage!", true},
      {false, "rea,0", "エラー　不適切な設定です", true},
      {true, "rea", "Error error wrong sentence", true},
      {false, "材料", "エラー。　材料番号を設定して下さい。", true},
      {false, "要素タイプ番号", "エラー。　要素タイプ番号を設定して下さい。", true},
      {true, "rea,5,5,1", "ERROR Real number　5   element number= 5 to  1", true},
      {false, "typ,5,-5", "エラー 要素数を超えています。 要素タイプ番号　5   要素番号＝-5～0", true},
      // A range reaching past the last element is refused, not cut.
      {true, "mat,5,2,9", "ERROR Material number 5   element number= 2 to  9", true},
      {false, "要素属性ELF,5", "エラー。　初期に　スクリプト「計算ソフト,elf,.meg」　設定を行ってください", true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(kCubeNodes) + kFourElements + c.line + "\nend\n");
    EXPECT_EQ(reported(*st), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    if (c.error) {
      // A refused line must leave the elements untouched, including those inside the valid part of
      // its range: "mat,5,2,9" may not change 2 to 4 before it fails on 9.
      for (int e = 1; e <= 4; ++e) EXPECT_EQ(attrs(*st, e), (std::array<std::int32_t, 3>{1, 1, 1})) << c.line;
    }
  }
}

// A second run_script would reset the model and lose the selection, so the marks are set by hand
// after the run and the command is called directly on prepared script items.
TEST(ElementAttributes, SelectedElementsTakeTheNumber) {
  auto st = make_test_state();
  run_script(*st, std::string(kCubeNodes) + kFourElements + "end\n");
  st->model.elem_flag[2][2] = 1;
  st->model.elem_flag[4][2] = 1;
  // Clears what the finished run left in the items, so that the command sees the three set below
  // and no stale input after them. The upper-case "SALL" shows that the keyword is accepted in
  // that case too.
  st->script.script_items = {};
  st->script.script_items[0] = "mat";
  st->script.script_items[1] = "6";
  st->script.script_items[2] = "SALL";
  mesh::Set_Elem_Pro(*st, 1, 2);
  EXPECT_EQ(attrs(*st, 1)[1], 1);
  EXPECT_EQ(attrs(*st, 2)[1], 6);
  EXPECT_EQ(attrs(*st, 3)[1], 1);
  EXPECT_EQ(attrs(*st, 4)[1], 6);
  EXPECT_TRUE(has_message(*st, "Material number 6  number of element selected=2　number of whole element=4"));
}

// In the first case the properties are 1 1 1 2 before the exchange and 2 2 2 1 after it; the
// report gives the counts found beforehand, 3 and 1. Both numbers must occur among the elements
// covered, or the run fails unless the fifth input is 2. With "sall" and no selection not even
// number 1 is found.
TEST(ElementAttributes, ExchangeSwapsTwoNumbers) {
  struct Case {
    bool english;
    const char* lines;
    std::array<std::int32_t, 4> property;  // of elements 1..4 afterwards
    const char* message;
    bool error;
  } cases[] = {
      {true, "rea,2,4,4\nrea,1,2,rev,all", {2, 2, 2, 1}, "Real 1 Num. of elem.(3)  and Real 2 Num. of elem.(1) has been exchanged", false},
      {false, "rea,2,4,4\nrea,-2,1,1\nrea,1,2,rev,all", {2, 2, 2, 1}, "属性 1 総数(3) と　属性 2 総数(1)　が入替えられました", false},
      {true, "rea,1,3,rev,all", {1, 1, 1, 1}, "ERROR  Real 3 does not exist. Please set 2 at 5th input figue then process skip.", true},
      {true, "rea,1,3,rev,all,2", {1, 1, 1, 1}, "Skip exchange Process.", false},
      {true, "rea,2,4,4\nrea,1,2,rev,sall", {1, 1, 1, 2}, "ERROR  Real 1 does not exist. Please set 2 at 5th input figue then process skip.", true},
      {false, "rea,1,1,rev,all", {1, 1, 1, 1}, "設定が不適切です", false},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(kCubeNodes) + kFourElements + c.lines + "\nend\n");
    EXPECT_EQ(reported(*st), c.message) << c.lines;
    EXPECT_EQ(st->script_error, c.error) << c.lines;
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(attrs(*st, e)[0], c.property[std::size_t(e - 1)]) << c.lines << " element " << e;
  }
}

// The attribute row keeps the kind by node count, while the connectivity row gets the code used
// for drawing. They part ways for elements drawn as faces: the wedge-shaped row of type -1 has 6
// in the first and 4 in the second.
TEST(ElementKinds, DerivationMarksFaceDrawnElementsAndMixedSizes) {
  auto st = make_test_state();
  run_script(*st, std::string(kCubeNodes) +
                      "elem,1,2,3,4,5,6,7,8\ntyp,-1\nelem,1,2,3,3,5,6,7,7\ntyp,1\nelem,1,2,3,4,5,0,7\nend\n");
  ASSERT_EQ(st->model.elem_count, 3);
  mesh::define_elem_0(*st);
  EXPECT_EQ(st->model.elem_conn[1][0], 8);
  EXPECT_EQ(st->model.elem_attr[2][0], 6);
  EXPECT_EQ(st->model.elem_conn[2][0], 4);  // a second-order triangular shell is drawn as a face
  // The filled slot 7 makes this a seven even though slot 6 is empty; like the shell above it is
  // drawn with code 4.
  EXPECT_EQ(st->model.elem_attr[3][0], 7);
  EXPECT_EQ(st->model.elem_conn[3][0], 4);
  // A ten-node element gets a negative property.
  std::int32_t* c = st->model.elem_conn[1];
  // The two extra nodes are written straight into the row, so the stored codes are out of date
  // until the derivation runs again. That second pass also turns the property from 1 to -1.
  c[9] = 101, c[10] = 102;
  mesh::define_elem_0(*st);
  EXPECT_EQ(st->model.elem_attr[1][0], 10);
  EXPECT_EQ(st->model.elem_attr[1][1], -1);
  EXPECT_EQ(st->model.elem_conn[1][0], 4);

  // A model without elements counts as mixed. Two eight-node elements do not, whichever increment
  // built them (5 + 96 = 101), but an eight-node element beside a bar does.
  struct Case {
    const char* lines;
    bool mixed;
  } cases[] = {{"", true}, {"elem,1,2,3,4,100\nelem,5,6,7,8,96", false},
               {"elem,1,2,3,4,100\nelem,5,6", true}};
  for (const auto& k : cases) {
    auto s = make_test_state();
    run_script(*s, std::string(kCubeNodes) + k.lines + "\nend\n");
    EXPECT_EQ(mesh::konzai(*s), k.mixed) << k.lines;
  }
}

// Wedges, ten-node elements and negative properties (tetrahedra among them) turn the
// face-number combo's font blue when the kinds are derived; a model without them leaves it black,
// and the next run starts black again.
TEST(ElementKinds, DerivationMarksTheFaceNumberComboForWedgesTenNodesAndNegativeProperties) {
  // It is the negative property that turns the font blue; the negative type of the fourth case
  // does not.
  struct Case {
    const char* lines;
    bool blue;
  } cases[] = {
      {"elem,1,2,3,4,100\nelem,1,2\nelem,1,2,3,4", false},
      {"elem,1,2,3,4,100\nelem,1,2,3,3,5,6,7,7", true},  // a wedge
      {"rea,-2\nelem,1,2,3,4", true},                      // a tetrahedron
      {"typ,-1\nelem,1,2,3,4,100", false},                 // a second-order shell
      {"elem,1,2,3,4,5,6,7,8,101,102", true},               // ten slots (the last two set below)
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    run_script(*st, std::string(kCubeNodes) + c.lines + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.lines << ": " << last_before_end(*st);
    std::int32_t* row = st->model.elem_conn[std::size_t(st->model.elem_count)];
    // Picks out the last case: its slot 8 holds node 8, while the other last rows have 0, 7 or 104
    // there. The two nodes are added here, before the derivation that has to see them.
    if (row[8] == 8) row[9] = 101, row[10] = 102;
    auto& font = st->forms.form1_choices.face_label.font;
    // Starting from black makes sure that a blue font below comes from this derivation and not
    // from the run before it.
    font.color = gui::clBlack;
    mesh::define_elem_0(*st);
    EXPECT_EQ(font.color, c.blue ? gui::clBlue : gui::clBlack) << c.lines;
    if (!c.blue) continue;
    // A script holding nothing but "end" is enough to trigger the reset. The font reference stays
    // valid because the same state object is run again.
    run_script(*st, "end\n");
    EXPECT_EQ(font.color, gui::clBlack) << c.lines << ": the run reset";
  }
}

}  // namespace
