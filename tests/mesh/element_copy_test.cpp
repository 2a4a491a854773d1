// The element copy command: range, last-elements and selection forms, in-place shifts and
// reorders, option digits, refusals, element-number shifts, and the solid and shell rebuilds.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace {

using Row = std::vector<std::int32_t>;  // slots 1..10

// A small model written straight into the tables: nodes 1..40, 101..140 and 201..240, and
//   1: quadrilateral 11 12 13 14    attributes (1, 11, 21)
//   2: quadrilateral 12 15 16 13    (2, 12, 22)
//   3: hexahedron 1..8              (3, 13, 23)
//   4: bar 21 22                    (4, 14, 24)
std::unique_ptr<State> model(bool english = true, int capacity = 2000) {
  // The model is built without any command, so a test that fails points at the line it dispatched.
  // The gaps between the node blocks matter: 41 to 100, 141 to 200 and everything above 240 are
  // undefined, and the refusal cases shift elements into them.
  auto st = make_test_state(capacity, english);
  auto& m = st->model;
  for (int base : {0, 100, 200}) {
    for (int n = base + 1; n <= base + 40; ++n) {
      // Index and number part ways after the first block: node 101 is stored at index 41. Rows
      // hold node numbers, so a copy must look its nodes up through node_num_to_idx. Counting
      // starts at 1, which leaves index 0 free to mean an undefined node.
      const std::int32_t k = ++m.node_count;
      m.node_num[std::size_t(k)] = n;
      m.node_num_to_idx[std::size_t(n)] = k;
      m.node_xyz[std::size_t(k)][1] = n;
    }
  }
  const Row rows[] = {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}};
  for (const auto& r : rows) {
    const std::int32_t e = ++m.elem_count;
    // Slots are 1-based as well, hence k + 1. Slots past the end of r keep their zeros, and row()
    // relies on that to find where an element ends.
    for (std::size_t k = 0; k < r.size(); ++k) m.elem_conn[std::size_t(e)][k + 1] = r[k];
    for (int col = 1; col <= 3; ++col) m.elem_attr[std::size_t(e)][col] = e + 10 * (col - 1);
    // Column 4 is the element number. It starts at 51 to 54 instead of 1 to 4, so a test can tell
    // a number that was left alone from one that was set from the element's index.
    m.elem_attr[std::size_t(e)][4] = 50 + e;
  }
  return st;
}

// Reads slots 1 to 10 and strips zeros from the end, so a bar compares as two entries and a
// quadrilateral as four. A zero between used slots stays and would show up as a difference.
Row row(const State& st, int e) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  Row r(c + 1, c + 11);
  while (!r.empty() && r.back() == 0) r.pop_back();
  return r;
}

// Column 4 is left out because it holds the element's own number, which is tested separately by
// ElementNumberShift.
std::array<std::int32_t, 3> attrs(const State& st, int e) {
  const std::int32_t* a = st.model.elem_attr[std::size_t(e)];
  return {a[1], a[2], a[3]};
}

// Gives an empty string when nothing was written, since back() on an empty vector is undefined. A
// missing message then fails as an ordinary comparison.
std::string last_message(const State& st) {
  const auto m = messages(st);
  return m.empty() ? std::string() : m.back();
}

// Rows 1..elem_count, for checking that a refused line changed nothing.
std::vector<Row> all_rows(const State& st) {
  // Returns a copy, so a snapshot taken before a line stays valid while the tables change. Rows
  // beyond elem_count are not read: a refused line may have written there as long as it puts the
  // count back.
  std::vector<Row> v;
  for (int e = 1; e <= st.model.elem_count; ++e) v.push_back(row(st, e));
  return v;
}

// Items are count, increment, first and last element. The count includes the source: 3 with
// increment 100 on elements 1 to 2 makes two copies, at +100 and +200, with both elements finished
// for one copy before the next. A negative third item takes that many elements from the end, so -3
// of four means 2 to 4. A negative count reverses the slot order, and the digit after the point
// picks another order.
TEST(ElementCopy, RangeAndLastElementFormsWriteTheseRows) {
  struct Case {
    const char* line;
    std::vector<Row> rows;  // rows 1..elem_count afterwards
  } cases[] = {
      {"elemcopy,3,100,1,2",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22},
        {111, 112, 113, 114}, {112, 115, 116, 113}, {211, 212, 213, 214}, {212, 215, 216, 213}}},
      {"elemcopy,2,100,2,1,-1",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}, {112, 115, 116, 113}, {111, 112, 113, 114}}},
      {"elemcopy,2,10,-3",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22},
        {22, 25, 26, 23}, {11, 12, 13, 14, 15, 16, 17, 18}, {31, 32}}},
      {"elemcopy,nshift,100,1,2",
       {{111, 112, 113, 114}, {112, 115, 116, 113}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}}},
      {"elemcopy,-1,0,1,1", {{14, 13, 12, 11}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}}},
      {"elemcopy,1.1,0,1,1", {{12, 13, 14, 11}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}}},
      {"elemcopy,-3,100,1,1",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}, {114, 113, 112, 111}, {214, 213, 212, 211}}},
      {"elemcopy,2.5,100,3,3",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}, {108, 107, 106, 105, 104, 103, 102, 101}}},
      {"elemcopy,-2.5,0,3,3",  // -2 with no increment is -1: faces exchanged in place
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {5, 6, 7, 8, 1, 2, 3, 4}, {21, 22}}},
      {"elemcopy,2,100,4,4,-1", {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}, {121, 122}}},
  };
  for (const auto& c : cases) {
    // A fresh model for every case, because a line changes the rows that the next case would start
    // from.
    auto st = model();
    dispatch_line(*st, 1, c.line);
    EXPECT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    EXPECT_EQ(all_rows(*st), c.rows) << c.line;
  }
}

// The exchanger edition's folded copy (last elements, item 4 = 10): after the copies, each source
// gets one element more, a slot whose node p has p + d in another slot taking that node plus
// (n - 1) d, any other slot p - d; a negative count is refused after the copies.
TEST(ElementCopy, FoldedCopyOfTheExchangerEdition) {
  // Worked through for bar 21 121 with n = 2 and d = 100: the plain copy is 121 221. In the folded
  // element, slot 1 finds 21 + 100 = 121 in the other slot and becomes 121 + 100 = 221, while slot
  // 2 finds no 221 and becomes 121 - 100 = 21. That gives the row 221 21.
  struct Case {
    bool qz;
    Row bar;  // element 4 (a bar, or a quadrilateral)
    const char* line;
    std::vector<Row> added;  // rows after the four of the model
    const char* error;       // nullptr: no error
  } cases[] = {
      {true, {21, 121}, "elemcopy,2,100,-1,10", {{121, 221}, {221, 21}}, nullptr},
      {false, {21, 121}, "elemcopy,2,100,-1,10", {{121, 221}}, nullptr},
      {true, {21, 121}, "elemcopy,2,100,-1,4", {{121, 221}}, nullptr},
      {true, {21, 121, 122, 22}, "elemcopy,-2,100,-1,10", {{122, 222, 221, 121}}, "エラー、要素コピーの、最初の値は、正の数にして下さい。"},
      // Node 1 - 100 is not defined: every element of the command goes.
      {true, {1, 2}, "elemcopy,2,100,-1,10", {}, "ERROR ERROR NODE -99 is not defined"},
  };
  for (const auto& c : cases) {
    auto st = model();
    // The first two cases dispatch the same line and differ in this mode alone, so the extra row
    // 221 21 is due to the mode. The third case keeps the mode but has 4 in item 4, and no fold
    // follows.
    st->app.Qz_mode = c.qz ? 1 : 0;
    // Overwrites from slot 1 on. Element 4 starts as a two-slot bar and the replacements have two
    // or four slots, so no old node is left behind.
    for (std::size_t k = 0; k < c.bar.size(); ++k) st->model.elem_conn[4][k + 1] = c.bar[k];
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(st->script_error, c.error != nullptr) << c.line << ": " << last_message(*st);
    if (c.error) {
      EXPECT_EQ(last_message(*st), c.error) << c.line;
    }
    std::vector<Row> added;
    // Read even when an error is expected, because the two errors differ: the negative count
    // leaves its reversed copy 122 222 221 121 in place, while the undefined node -99 also removes
    // the plain copy made before it.
    for (int e = 5; e <= st->model.elem_count; ++e) added.push_back(row(*st, e));
    EXPECT_EQ(added, c.added) << c.line << " " << c.qz;
  }
}

// Item 6 names an attribute and item 7 its step per copy. The second attribute of element 1 is 11,
// so with a step of 2 the copies get 11 + 2 = 13 and 11 + 4 = 15, while the first and third
// attributes are carried over unchanged.
TEST(ElementCopy, CopiesCarryTheSourceAttributesAndAreNotSelected) {
  auto st = model();
  st->model.elem_flag[1][2] = 1;
  st->model.elem_flag[5][2] = 1;  // a stale flag on the row the copy takes
  dispatch_line(*st, 1, "elemcopy,3,100,1,1,,MATx,2");
  // An ASSERT, because the checks below read rows 5 and 6 and mean nothing if the copies were not
  // made.
  ASSERT_EQ(st->model.elem_count, 6);
  EXPECT_EQ(attrs(*st, 5), (std::array<std::int32_t, 3>{1, 13, 21}));
  EXPECT_EQ(attrs(*st, 6), (std::array<std::int32_t, 3>{1, 15, 21}));
  EXPECT_EQ(st->model.elem_flag[5][2], 0);
  EXPECT_EQ(st->model.elem_flag[6][2], 0);
  // A ten-slot element keeps all ten slots, each shifted.
  auto& m = st->model;
  for (int k = 1; k <= 10; ++k) m.elem_conn[3][k] = k;
  // Runs on the same state, which now has six elements, so this copy lands in row 7.
  dispatch_line(*st, 2, "elemcopy,2,100,3,3");
  EXPECT_EQ(row(*st, 7), (Row{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));
}

// The two languages do not report the same figures for the last-elements form. Copying the last 3
// of 4 elements gives 7; the English text names the new rows, 5 to 7, and the Japanese text the
// sources, 2 to 4.
TEST(ElementCopy, RangeReportsInBothLanguages) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  } cases[] = {
      {true, "elemcopy,3,100,1,2", "Elements has copied。　originalelement number= 1 to 2　node add=100"},
      {false, "要素コピー,3,100,1,2", "要素コピーしました。　コピー数＝3　　要素番号=1～2　増分値=100"},
      {true, "elemcopy,2,100,2,1,-1", "Elements has copied。　originalelement number= 2 downto 1　node add=100"},
      {true, "elemcopy,-2,100,1,1", "Element has been copied revercebly 1 to 1"},
      {false, "要素コピー,-2,100,1,1", "要素を反転コピーしました。1～1　タイプ=0 (4-3-2-1) (8-7-6-5) 反転作成"},
      {true, "elemcopy,nshift,100,1,2", "Element has been copied 1 to 2"},
      {false, "要素コピー,1.1,0,1,1", "要素をコピーしました。(節点値シフト)1～1　タイプ=1 (2-3-4-1) (6-7-8-5) 組替作成　増分値=0"},
      {true, "elemcopy,-1,0,1,1", "Element has been copyed revercebly 1 to 1"},
      {false, "要素コピー,-1,0,1,1", "要素を反転コピーしました。(-1)1～1　タイプ=0 (4-3-2-1) (8-7-6-5) 反転作成　増分値=0"},
      {true, "elemcopy,2,10,-3", "element copy 2 last 3 (5 to 7)has copyed 7"},
      {false, "要素コピー,2,10,-3", "要素コピー コピー数=2 最後に作成された3個 (2～4)　をコピー元とします。処理後要素数=7　増分値=10"},
      // Notes that make nothing and do not stop the run.
      {true, "elemcopy,3,0,1,4", "Omit Processing Element copy"},
      {false, "要素コピー,3,0,1,4", "増分値が０のため、要素コピー処理を行いません。"},
      {false, "要素コピー,1,100,1,4", "要素コピー数=1　要素コピーを行いません。　節点番号増分のみ実施する場合　①-nshift　を指定"},
  };
  for (const auto& c : cases) {
    auto st = model(c.english);
    dispatch_line(*st, 1, c.line);
    // Texts are compared character by character, including full-width signs and runs of spaces, so
    // rewording a message means changing this table too.
    EXPECT_EQ(last_message(*st), c.message) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
  }
}

// The node named is the first one missing. With count 4 and increment 100 on elements 1 to 3, the
// copies at +100 and +200 find their nodes; the third fails at 11 + 300 = 311 and the six rows
// before it go as well. In place with increment 30, 11 + 30 = 41 is missing and no row may be left
// half shifted. A slot order must also fit the element: four-slot groups do not fit a bar.
TEST(ElementCopy, RefusedLinesLeaveTheModelAsItWas) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  } cases[] = {
      {true, "elemcopy,2,10,0", "ERROR ERROR 3rd item is wrong Omit Processing Element copy"},
      {false, "要素コピー,2,10,0", "エラー　3番目が０です"},
      {true, "elemcopy,2,10,1,0", "ERROR ERROR  3rd and 4th Item must be gerater than 1 otherwise minus to 3rd item "},
      {true, "elemcopy,2,10,-5", "ERROR ERROR too big figure  exceed number od total elements 4"},
      {false, "要素コピー,2,10,-5", "エラー、コピー元要素数　-5　が　現在のモデル要素数　4　を超えてます。"},
      {true, "elemcopy,2,10,2,5", "ERROR ERROR too big figure  exceed number od total elements 4"},
      {false, "要素コピー,2,10,2,5", "エラー、コピー元要素番号　5　が　現在のモデル要素数　4　を超えてます。"},
      // A copy past the nodes: every copy of the line is dropped, earlier ones included.
      {true, "elemcopy,4,100,1,3", "ERROR ERROR NODE 311 is not defined"},
      {false, "要素コピー,2,30,-3", "エラー、節点番号 42 が定義されていません　増分=30"},
      {false, "要素コピー,nshift,30,1,4", "エラー、節点番号 41 が定義されていません"},
      {true, "elemcopy,3.7,10,1,1", "ERROR ERROR Option digit 7 of element copy is not defined (use 1 to 5)"},
      {true, "elemcopy,-2,10,4,4", "ERROR ERROR Slot order (4-3-2-1) (8-7-6-5) does not fit element 4 of 2 slots"},
      {false, "要素コピー,2.5,10,1,1", "エラー、節点の並び順 (8-7-6-5) (4-3-2-1) は要素 1（4節点）に合いません"},
  };
  for (const auto& c : cases) {
    auto st = model(c.english);
    const auto before = all_rows(*st);
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(last_message(*st), c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(all_rows(*st), before) << c.line;
  }
}

// A downward range without -1 in item 5, or without copies to make, and a rebuild line whose
// items 3 and 4 give no range, do nothing and write nothing; the run goes on.
TEST(ElementCopy, LinesWithoutARangeDoNothingQuietly) {
  for (const char* line : {"elemcopy,2,10,3,2", "elemcopy,-1,10,3,2,-1", "elemcopy,3,10,4,1,1",
                           "elemcopy,shellshell4321,0,3,2", "elemcopy,shellshell4321,0,0"}) {
    auto st = model(true);
    const auto before = all_rows(*st);
    // The number of messages is compared rather than tested for zero, so anything written while
    // the state was set up does not count against the line.
    const std::size_t said = messages(*st).size();
    dispatch_line(*st, 1, line);
    EXPECT_EQ(messages(*st).size(), said) << line << ": " << last_message(*st);
    EXPECT_FALSE(st->script_error) << line;
    EXPECT_EQ(all_rows(*st), before) << line;
  }
}

// A count of 0 makes nothing. The range form says nothing, the last elements form still
// reports, and the selection form meets no source, so only its empty-selection test speaks.
TEST(ElementCopy, CountZeroMakesNothing) {
  struct Case {
    bool english;
    const char* line;
    const char* message;  // nullptr: nothing written
    bool error;
  } cases[] = {
      {false, "要素コピー,0,100,1,4", nullptr, false},
      {true, "elemcopy,0,10,-2", "element copy 0 last 2 (3 to 4)has copyed 4", false},
      {true, "elemcopy,0,10,sall,,-1", nullptr, false},
      {true, "elemcopy,0,10,sall", "ERROR No Element sellected. If 3rd input is 1 then skip element copy process.", true},
  };
  for (const auto& c : cases) {
    auto st = model(c.english);
    // Element 2 is selected in every case, so the message about an empty selection in the last
    // case comes from the count of 0 and not from the flags. With -1 in item 5 that test is
    // skipped and the line stays silent.
    st->model.elem_flag[2][2] = 1;
    const auto before = all_rows(*st);
    const std::size_t said = messages(*st).size();
    dispatch_line(*st, 1, c.line);
    if (c.message == nullptr) {
      EXPECT_EQ(messages(*st).size(), said) << c.line << ": " << last_message(*st);
    } else {
      // Exactly one message more, so a form that reported twice would fail even if its last text
      // were right.
      EXPECT_EQ(messages(*st).size(), said + 1) << c.line;
      EXPECT_EQ(last_message(*st), c.message) << c.line;
    }
    EXPECT_EQ(st->script_error, c.error) << c.line;
    EXPECT_EQ(all_rows(*st), before) << c.line;
  }
}

// A rebuild of the selection with nothing selected reports the conversion of no element.
TEST(ElementRebuild, EmptySelectionReportsNoneConverted) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  } cases[] = {
      {true, "elemcopy,shellshell4321,0,sall", "shell element has change to shell element. Nmb=4　要素順-4-3-2-1"},
      {false, "要素コピー,shellshell4321,100,sall",
       "シェル要素を、シェル要素にに変換しました。　　変換した要素を元のモデルに追加　変換要素総数=0Nmb=4　要素順-4-3-2-1"},
  };
  for (const auto& c : cases) {
    // The model flags no element and the test sets none, so sall finds nothing. This is accepted
    // here, unlike in the copy command's selection form, which stops the run unless item 5 is -1.
    auto st = model(c.english);
    const auto before = all_rows(*st);
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(last_message(*st), c.message) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(all_rows(*st), before) << c.line;
  }
}

TEST(ElementCopy, CopiesPastTheCapacityAreRefusedBeforeAnyIsMade) {
  auto st = model(true, 300);  // room for elements up to 299
  auto& m = st->model;
  // The filler elements are bars on nodes 1 and 2. Shifts of 1 and 2 take them no further than
  // node 4, which exists, so a refusal can come from the capacity and not from an undefined node.
  for (int e = 5; e <= 150; ++e) {
    m.elem_conn[std::size_t(e)][1] = 1;
    m.elem_conn[std::size_t(e)][2] = 2;
  }
  // The rows were written directly, so the count has to be set by hand before the command can see
  // them.
  m.elem_count = 150;
  dispatch_line(*st, 1, "elemcopy,3,1,1,75");  // 150 copies: 300 elements
  EXPECT_EQ(last_message(*st), "ERROR Number of element exceed 300");
  EXPECT_EQ(m.elem_count, 150);
  // Cleared so that the check after the second line judges that line alone.
  st->script_error = false;
  dispatch_line(*st, 2, "elemcopy,3,1,1,74");  // 148 copies: 298 elements
  EXPECT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(m.elem_count, 298);
}

// Elements 1 and 3 are the sources, taken in index order, and 2 and 4 must be passed over. The
// reported copy count is the item as given, source included: 2 means one new row per source, hence
// 4 + 2 = 6 elements. With nshift the rows change in place, so nothing is added and no total is
// reported.
TEST(ElementCopy, SelectionForm) {
  struct Case {
    bool english;
    const char* line;
    std::vector<Row> added;  // rows after element 4
    const char* message;
  } cases[] = {
      {true, "elemcopy,2,100,sall", {{111, 112, 113, 114}, {101, 102, 103, 104, 105, 106, 107, 108}},
       "Elements has Copied.         Nubmer of copy original=2  Copy= 2 ADD=100　Number of element=6"},
      {false, "要素コピー,-2,100,sall", {{114, 113, 112, 111}, {104, 103, 102, 101, 108, 107, 106, 105}},
       "要素反転コピー　コピー元要素数＝2  コピー数= -2  増分値= 100　タイプ=0 (4-3-2-1) (8-7-6-5) 反転作成　処理後の要素数=6"},
      {true, "elemcopy,2.1,100,sall", {{112, 113, 114, 111}, {102, 103, 104, 101, 106, 107, 108, 105}},
       "Elements has Copied.         Nubmer of copy original=2  Copy= 2 ADD=100　Type=1 (2-3-4-1) (6-7-8-5) Changing order　Number of element=6"},
      {true, "elemcopy,nshift,100,sall", {},
       "Elements has Copied.         Nubmer of copy original=2  Copy= 1 ADD=100"},
  };
  for (const auto& c : cases) {
    auto st = model(c.english);
    st->model.elem_flag[1][2] = 1;
    st->model.elem_flag[3][2] = 1;
    dispatch_line(*st, 1, c.line);
    EXPECT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    EXPECT_EQ(last_message(*st), c.message) << c.line;
    const auto rows = all_rows(*st);
    // The iterator range needs at least four rows, which holds because these lines add rows or
    // change them in place.
    EXPECT_EQ(std::vector<Row>(rows.begin() + 4, rows.end()), c.added) << c.line;
  }
  // In place, the selection form clears the later slots of rows of up to four slots; the range
  // form keeps them.
  for (const char* line : {"elemcopy,nshift,100,sall", "elemcopy,nshift,100,1,1"}) {
    auto st = model();
    st->model.elem_conn[1][5] = 30;  // a pyramid counts as four slots
    st->model.elem_flag[1][2] = 1;
    dispatch_line(*st, 1, line);
    const bool selection = std::string(line).find("sall") != std::string::npos;
    // The range form keeps slot 5 as it was, at 30 and not 130: the shift covers the four counted
    // slots and leaves the fifth alone.
    EXPECT_EQ(row(*st, 1), (selection ? Row{111, 112, 113, 114} : Row{111, 112, 113, 114, 30})) << line;
  }
}

// The misspelt salln is refused even though elements are selected. The first node looked up
// belongs to element 2, so increment 100 with count 4 fails on its third copy at 12 + 300 = 312,
// and nshift by 30 fails at 12 + 30 = 42.
TEST(ElementCopy, SelectionFormRefusals) {
  struct Case {
    bool english;
    const char* line;
    bool select;
    const char* message;
    bool error;
  } cases[] = {
      {true, "elemcopy,2,100,salln", true, "ERROR ERROOR Please set Sall", true},
      {false, "要素コピー,2,100,salln", true, "エラー　要素を選択の上　sallを、指定願います", true},
      {true, "elemcopy,2,100,sall", false, "ERROR No Element sellected. If 3rd input is 1 then skip element copy process.", true},
      {true, "elemcopy,2,100,sall,,-1", false,
       "Elements has Copied.         Nubmer of copy original=0  Copy= 2 ADD=100　Number of element=4", false},
      // A node error keeps no copy, as in the range form.
      {false, "要素コピー,4,100,sall", true, "エラー、節点番号 312 が定義されていません 【sall】 要素番号=2  1", true},
      {true, "elemcopy,nshift,30,sall", true, "ERROR ERROR NODE 42 is not defined", true},
  };
  for (const auto& c : cases) {
    auto st = model(c.english);
    if (c.select) {
      st->model.elem_flag[2][2] = 1;
      st->model.elem_flag[3][2] = 1;
    }
    const auto before = all_rows(*st);
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(last_message(*st), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    EXPECT_EQ(all_rows(*st), before) << c.line;
  }
}

// The new number is the element's index plus the shift, not its old number plus the shift: element
// 3 goes from 53 to 1003. Elements outside the range are renumbered too, from 51 and 52 to 1 and
// 2. Refusals come before this renumbering, which is why 51 to 54 survive them.
TEST(ElementCopy, ElementNumberShift) {
  struct Case {
    bool english;
    const char* line;
    std::array<std::int32_t, 4> numbers;  // of elements 1..4 afterwards
    const char* message;
    bool error;
  } cases[] = {
      {true, "elemcopy,eshift,1000,-2", {1, 2, 1003, 1004}, "Element number  has added.  1000", false},
      {false, "要素コピー,eshift,1000,-2", {1, 2, 1003, 1004}, "最後に生成された要素から順に、　要素番号を1000ＵＰさせました  変換個数＝2", false},
      {true, "elemcopy,eshift,5,2,3", {1, 7, 8, 4}, "Element number 2 to 3   has Up 5", false},
      {false, "要素コピー,eshift,5,sall", {1, 7, 3, 4}, "要素番号を5ＵＰさせました", false},
      // Refusals change no number (they stay 51..54).
      {true, "elemcopy,eshift,0,1,2", {51, 52, 53, 54}, "エラー、2番目の設定値が不適切です。", true},
      {true, "elemcopy,eshift,5,0,2", {51, 52, 53, 54}, "エラー、3番目の設定値が不適切です。", true},
      {true, "elemcopy,eshift,5,-5", {51, 52, 53, 54}, "エラー、3番目の設定値が不適切です。", true},
      {true, "elemcopy,eshift,5,3,2", {51, 52, 53, 54}, "エラー、3番目,4番目の設定値が不適切です。", true},
      {true, "elemcopy,eshift,5,3,5", {51, 52, 53, 54}, "エラー、3番目,4番目の設定値が不適切です。", true},
  };
  for (const auto& c : cases) {
    auto st = model(c.english);
    // Needed by the sall case, where element 2 becomes 2 + 5 = 7. The other forms take their
    // elements from items 3 and 4.
    st->model.elem_flag[2][2] = 1;
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(last_message(*st), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(st->model.elem_attr[std::size_t(e)][4], c.numbers[std::size_t(e - 1)]) << c.line;
  }
}

// Each digit names the old slot that fills the next new one. With 2341 and increment 100, element
// 2, which is 12 15 16 13, becomes 115 116 113 112. Increment 0 rewrites the element in place; a
// nonzero increment, or an a in item 5, keeps the source and appends the result.
TEST(ElementRebuild, SlotDigitsAndIncrement) {
  struct Case {
    const char* line;
    std::vector<Row> rows;  // rows 1..elem_count afterwards
    // Left true for the range lines as well: element 1 is then selected but must stay as it is
    // when the items name element 3.
    bool select_first = true;
  } cases[] = {
      {"elemcopy,shellshell4321,0,sall", {{14, 13, 12, 11}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}}},
      {"elemcopy,shellshell4321,100,sall",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}, {114, 113, 112, 111}}},
      {"elemcopy,shellshell4321,0,sall,,a",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}, {14, 13, 12, 11}}},
      {"elemcopy,solidsolid56781234,0,-2",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}}, false},  // the bar is last
      {"elemcopy,solidsolid56781234,0,3,3", {{11, 12, 13, 14}, {12, 15, 16, 13}, {5, 6, 7, 8, 1, 2, 3, 4}, {21, 22}}},
      {"elemcopy,shellshell2341,100,1,2,,a",
       {{11, 12, 13, 14}, {12, 15, 16, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, {21, 22}, {112, 113, 114, 111}, {115, 116, 113, 112}}},
  };
  for (const auto& c : cases) {
    auto st = model();
    if (c.select_first) st->model.elem_flag[1][2] = 1;
    dispatch_line(*st, 1, c.line);
    // Picks out the single line with a negative third item, the one case in this table that is
    // refused. Element 3 would pass, yet it must not be changed when element 4 fails.
    if (std::string(c.line).find(",-2") != std::string::npos) {
      // The last two are a hexahedron and a bar: the bar is refused, nothing changes.
      EXPECT_EQ(last_message(*st), "ERROR Original element must be  8-node Element Number=4") << c.line;
    } else {
      EXPECT_FALSE(st->script_error) << c.line << ": " << last_message(*st);
    }
    EXPECT_EQ(all_rows(*st), c.rows) << c.line;
    for (int e = 5; e <= st->model.elem_count; ++e) {
      EXPECT_EQ(st->model.elem_flag[std::size_t(e)][2], 0) << c.line;
      // New rows follow elements 1 and 2 in order, and a first attribute equals its element's
      // index, so row 5 must carry 1 and row 6 must carry 2.
      EXPECT_EQ(attrs(*st, e)[0], st->model.elem_count == 5 ? 1 : e - 4) << c.line;
    }
  }
  // Digit 0 stands for slot 10.
  auto st = model();
  for (int k = 1; k <= 10; ++k) st->model.elem_conn[3][k] = k;
  dispatch_line(*st, 1, "elemcopy,solidsolid0987654321,100,3,3");
  EXPECT_EQ(row(*st, 5), (Row{110, 109, 108, 107, 106, 105, 104, 103, 102, 101}));
}

// The digits after shellshell must be four, each naming one of the slots 1 to 4: 12 is too short,
// 1235 names slot 5 and 12a4 is no number. The undefined node reported for increment 30 is 44, not
// 41, because the digit 4 comes first and slot 4 holds 14.
TEST(ElementRebuild, ReportsAndRefusals) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
    bool error;
  } cases[] = {
      {true, "elemcopy,shellshell4321,0,sall", "shell element has change to shell element. Nmb=4　要素順-4-3-2-1", false},
      {false, "要素コピー,shellshell4321,100,sall",
       "シェル要素を、シェル要素にに変換しました。　　変換した要素を元のモデルに追加　変換要素総数=1Nmb=4　要素順-4-3-2-1", false},
      {true, "elemcopy,solidsolid12345678,0,-2,,,",
       "ERROR Original element must be  8-node Element Number=4", true},
      {true, "elemcopy,solidsolid12345678,0,3,3",
       "Eelement number 3 to 3 solid element has change to solid element. Nmb=8　要素順-1-2-3-4-5-6-7-8", false},
      {false, "要素コピー,solidsolid12345678,0,1,3", "エラー、コピー元要素が六面体ソリッド要素でありません。要素番号＝1", true},
      {true, "elemcopy,shellshell12345678,0,sall", "ERROR ERROR Merge distance must be greater than 0. distance=0", true},
      {true, "elemcopy,shellshell12,0,sall", "ERROR Error urong usage of solidsolid", true},
      {false, "要素コピー,shellshell,0,sall", "エラー、一番目の記述が不適切です　shellshell n2=10 n8=4 n10=0", true},
      {true, "elemcopy,shellshell1235,0,sall", "ERROR Error urong usage of solidsolid", true},
      {true, "elemcopy,shellshell12a4,0,sall", "ERROR Error urong usage of solidsolid", true},
      {true, "elemcopy,shellshell4321,0,sall,,,1", " Quit copy elements process.   copy elements node all time require inout 0", false},
      {true, "elemcopy,shellshell4321,0,1,9", "ERROR ERROR too big figure  exceed number od total elements 4", true},
      {true, "elemcopy,shellshell4321,30,sall", "ERROR ERROR  Node44 is not defined", true},
      {false, "要素コピー,shellshell4321,30,sall", "エラー、ソリッド構築に必要な節点番号 44 が定義されていません4", true},
      {false, "要素コピー,shellshell4321,30,1,1", "エラー、節点番号 44 が定義されていません", true},
  };
  for (const auto& c : cases) {
    auto st = model(c.english);
    st->model.elem_flag[1][2] = 1;
    const auto before = all_rows(*st);
    dispatch_line(*st, 1, c.line);
    EXPECT_EQ(last_message(*st), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    // Lines that succeed may rewrite rows in place, so the snapshot is compared just for the
    // refused ones.
    if (c.error) {
      EXPECT_EQ(all_rows(*st), before) << c.line;
    }
  }
  // The save-time option runs while the model is rebuilt for saving.
  auto st = model();
  st->model.elem_flag[1][2] = 1;
  // The same line is in the table above, where it stops with a note that it quits. With this flag
  // set it runs, and element 1 comes out reversed.
  st->script.run.hozon_flag[0] = true;
  dispatch_line(*st, 1, "elemcopy,shellshell4321,0,sall,,,1");
  EXPECT_EQ(row(*st, 1), (Row{14, 13, 12, 11}));
}

}  // namespace
