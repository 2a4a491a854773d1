// Built-in value functions: the dispatch by keyword, the explanation line, and the node and
// element coordinates and averages.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/value_functions.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"

namespace {

// A value and not an error: scripts compare with it to branch.
constexpr double kUndef = -123456789.0;

// Nodes 9, 19, ..., 109 (59 left out when asked) at (n*n, 2n, -n), and nodes 1..8 likewise.
std::unique_ptr<State> model(bool english, bool without_59 = false) {
  auto st = make_test_state(2000, english);
  // The leading 0 fills slot 0, so that x, y and z stand in slots 1 to 3. Each axis has its own
  // formula, which makes a wrong axis visible: node 9 lies at (81, 18, -9). The squares in x also
  // keep the mean of a whole range apart from the mean of its two ends.
  for (int n = 1; n <= 8; ++n) core::node_store(*st, n, {0, double(n * n), 2.0 * n, -double(n)});
  for (int n = 9; n <= 109; n += 10)
    if (!(without_59 && n == 59)) core::node_store(*st, n, {0, double(n * n), 2.0 * n, -double(n)});
  return st;
}

// Puts element row e with the node numbers of slots 1..10 and the type number.
void element(State& st, int e, std::initializer_list<int> slots, int type = 1) {
  // Slot 0 is passed over, and slots that are not listed keep their zero, which stands for empty.
  int k = 1;
  for (int n : slots) st.model.elem_conn[std::size_t(e)][k++] = n;
  st.model.elem_attr[std::size_t(e)][3] = type;
  // elem_count is the highest row in use, so storing a lower row later must not reduce it.
  st.model.elem_count = std::max(st.model.elem_count, e);
}

double call(State& st, std::initializer_list<const char*> items) {
  auto& it = st.script.script_items;
  for (auto& s : it) s.clear();
  it[0] = "temp";
  it[1] = "a";
  int k = 2;
  for (const char* s : items) it[std::size_t(k++)] = s;
  return script::define_atai(st, 1);
}

double mean_square(int from, int to, int step) {
  double sum = 0, count = 0;
  // The comma operator keeps both updates inside the loop body. For 9, 109, 10 the loop takes
  // eleven nodes and gives 49291 / 11 = 4481.
  for (int n = from; n <= to; n += step) sum += double(n) * n, count += 1;
  return sum / count;
}

// Without a step, or with step 0, a range takes its two ends: nodes 9 and 109 give (81 + 11881) /
// 2 = 5981, while step 10 gives 4481. Reversed limits give the same mean but are explained as
// written. An end that is 0 or equals the start means a single node, and numbers may be
// expressions such as 2+3.
TEST(ValueFunctions, NodeCoordinatesAndRanges) {
  struct Case {
    std::initializer_list<const char*> items;
    double value;
    const char* expl;  // English explanation after the fixed head
  } cases[] = {
      {{"nodex", "9"}, 81, " Set by x coordinate at Node 9"},
      {{"NODEY", "9"}, 18, " Set by Y coordinate at Node 9"},
      {{"nodez", "9", "zentai"}, -9, " Set by z coordinate at Node 9"},
      {{"nodex", "9", "109", "10"}, mean_square(9, 109, 10), " Set by x coordinate at Node from 9 to 109 Step=10 Global"},
      {{"nodex", "109", "9", "10"}, mean_square(9, 109, 10), " Set by x coordinate at Node from 109 to 9 Step=10 Global"},
      {{"nodex", "9", "109"}, (81.0 + 109 * 109) / 2, " Set by x coordinate at Node from 9 to 109 Step=100 Global"},
      {{"nodex", "9", "109", "0"}, (81.0 + 109 * 109) / 2, " Set by x coordinate at Node from 9 to 109 Step=0 Global"},
      {{"nodex", "1", "8", "", "global"}, (1.0 + 64) / 2, " Set by x coordinate at Node from 1 to 8 Step=7 Global"},
      {{"nodex", "1", "8", "1"}, mean_square(1, 8, 1), " Set by x coordinate at Node from 1 to 8 Step=1 Global"},
      {{"nodex", "5", "5"}, 25, " Set by x coordinate at Node 5"},
      {{"nodex", "5", "0"}, 25, " Set by x coordinate at Node 5"},
      {{"nodex", "2+3"}, 25, " Set by x coordinate at Node 5"},
      {{"nodex", "10"}, kUndef, " Node 10 Does not Exist  set to -123456789"},
      {{"nodex", "1", "9", "-2"}, kUndef, " Node 1 Does not Exist  set to -123456789"},  // negative step: no node
      {{"nodes", "19"}, 1, "Node 19 ( sellected then set to 1 not sellected set to 0 )"},
      {{"nodes", "20"}, kUndef, "Node 20 ( sellected then set to 1 not sellected set to 0 )"},
  };
  auto st = model(true);
  for (const auto& c : cases) {
    const double v = call(*st, c.items);
    const std::string what = *c.items.begin() + std::string(",") + *(c.items.begin() + 1);
    EXPECT_NEAR(v, c.value, 1e-9) << what;
    // The flag says that the keyword was handled, so it is set for an undefined value too.
    EXPECT_TRUE(st->script.values.atai_flag) << what;
    const std::string& b = st->script.values.buf_atai;
    // The fixed head and the tail are compared, and the formatted number between them is left to
    // the next test.
    EXPECT_TRUE(b.starts_with("   Temporary a has been set to ")) << b;
    EXPECT_TRUE(b.ends_with(std::string(" .  ") + c.expl)) << what << ": " << b;
  }
  // A missing node is no error: the value tells the script.
  EXPECT_FALSE(st->script_error);
  EXPECT_TRUE(messages(*st).empty());

  // Node 59 missing: a range through it is undefined.
  auto gap = model(true, true);
  // One missing node makes the whole range undefined instead of being left out of the mean. The
  // range 9 to 49 does not reach node 59 and keeps its value.
  EXPECT_EQ(call(*gap, {"nodex", "9", "109", "10"}), kUndef);
  EXPECT_EQ(call(*gap, {"nodex", "9", "49", "10"}), mean_square(9, 49, 10));
}

// The number is fitted to a fixed width, 8 characters in English and 10 in Japanese. A minus sign
// therefore costs a decimal: 1.23E+03 against -1.2E+08, and 1.2345E+03 against -1.235E+08.
TEST(ValueFunctions, ExplanationLineInBothLanguages) {
  auto en = model(true);
  en->script.script_items[1] = "a";
  core::node_store(*en, 200, {0, 1234.5, 0, 0});
  call(*en, {"nodex", "200"});
  EXPECT_EQ(en->script.values.buf_atai, "   Temporary a has been set to 1.23E+03 .   Set by x coordinate at Node 200");

  auto ja = model(false);
  core::node_store(*ja, 200, {0, 1234.5, 0, 0});
  call(*ja, {"nodex", "200"});
  EXPECT_EQ(ja->script.values.buf_atai, "  変数 a を 1.2345E+03 に設定  （節点番号 200 の x 座標値から設定　全体系）");
  call(*ja, {"nodex", "9", "19", "10"});
  EXPECT_EQ(ja->script.values.buf_atai,
            "  変数 a を 2.2100E+02 に設定  （節点番号 9 ～19 の x 座標から設定　ステップ=10　全体系 )");
  call(*ja, {"nodex", "10"});
  EXPECT_EQ(ja->script.values.buf_atai, "  変数 a を -1.235E+08 に設定  Node 10 does not exist so set to -123456789");
  call(*ja, {"nodes", "9"});
  EXPECT_EQ(ja->script.values.buf_atai, "  変数 a を 1.0000E+00 に設定   節点番号 9 が選択されているか否か。【選択=1　非選択=0】");
}

// In the local system nodex reads the radius and nodey the angle in degrees. Node 7 at (0, 5, 2)
// gives 5 and 90, and node 8 at (-5, 0, 4) has the angle 180, so the local mean is 135. With
// zentai or global the plain y values count instead, (5 + 0) / 2 = 2.5.
TEST(ValueFunctions, CylindricalAndGlobalValues) {
  auto st = make_test_state(2000, true);
  core::node_store(*st, 7, {0, 0, 5, 2});
  st->mesh.coord_sys = {11, 0, 0, 0, 0, 0, 0};
  EXPECT_NEAR(call(*st, {"nodey", "7"}), 90.0, 1e-12);
  EXPECT_TRUE(st->script.values.buf_atai.ends_with(" Set by y coordinate at Node 7")) << st->script.values.buf_atai;
  EXPECT_NEAR(call(*st, {"nodex", "7"}), 5.0, 1e-12);
  EXPECT_EQ(call(*st, {"nodey", "7", "zentai"}), 5.0);
  core::node_store(*st, 8, {0, -5, 0, 4});
  EXPECT_NEAR(call(*st, {"nodey", "7", "8"}), (90.0 + 180.0) / 2, 1e-9);
  EXPECT_TRUE(st->script.values.buf_atai.ends_with(" Step=1 Local")) << st->script.values.buf_atai;
  EXPECT_EQ(call(*st, {"nodey", "7", "8", "", "global"}), 2.5);
  // A spherical system: one node gives global values, a range is undefined.
  st->mesh.coord_sys[0] = 12;
  EXPECT_EQ(call(*st, {"nodey", "7"}), 5.0);
  EXPECT_EQ(call(*st, {"nodey", "7", "8"}), kUndef);
  // Naming the global system is what makes a range usable here, since it needs no spherical
  // values.
  EXPECT_EQ(call(*st, {"nodey", "7", "8", "1", "zentai"}), 2.5);
}

TEST(ValueFunctions, SelectionBaseAndSelectionAverages) {
  auto st = model(true);
  auto& m = st->model;
  // Flags are stored by row, not by node number, so each number goes through node_index_of first.
  for (int n : {3, 5, 19}) m.node_flag[std::size_t(core::node_index_of(*st, n))][2] = 1;
  EXPECT_EQ(call(*st, {"nodex", "sall"}), (9.0 + 25 + 361) / 3);
  EXPECT_TRUE(st->script.values.buf_atai.ends_with(" Set by sellected Average x coordinate")) << st->script.values.buf_atai;
  st->mesh.sel_counters[0] = 5;  // numbers below 5 no longer count
  EXPECT_EQ(call(*st, {"nodex", "sall"}), (25.0 + 361) / 2);
  // Below the base nodes still answers 0, while nodex treats the same node 4 as missing.
  EXPECT_EQ(call(*st, {"nodes", "4"}), 0.0);
  EXPECT_EQ(call(*st, {"nodes", "5"}), 1.0);
  EXPECT_EQ(call(*st, {"nodex", "4"}), kUndef);
  EXPECT_EQ(call(*st, {"nodex", "1", "8"}), kUndef) << "a range from below the base";
  // Node 3 keeps its flag but lies below the base of 5, so no node is left to average and the
  // value is undefined instead of a division by zero.
  for (int n : {5, 19}) m.node_flag[std::size_t(core::node_index_of(*st, n))][2] = 0;
  EXPECT_EQ(call(*st, {"nodez", "sall"}), kUndef);
  // The message puts the item's text where a node number normally stands, hence Node sall.
  EXPECT_EQ(st->script.values.buf_atai, "   Temporary a has been set to -1.2E+08 .  Node sall does not exist so set to -123456789");
}

TEST(ValueFunctions, ElementCentres) {
  auto st = make_test_state(2000, true);
  // With z = n * n, counting a repeated corner twice or taking the wrong slots changes the mean.
  for (int n = 1; n <= 10; ++n) core::node_store(*st, n, {0, double(n), 0, double(n * n)});
  element(*st, 1, {1, 2, 3, 4});                    // quadrilateral
  element(*st, 2, {1, 2, 3, 3, 5, 6, 7, 7});        // wedge: slots 1, 2, 3, 5, 6, 7
  // The slots are the same as those of element 6, so the type alone makes the difference: four
  // corners give 30 / 4 = 7.5, eight would give 204 / 8 = 25.5.
  element(*st, 3, {1, 2, 3, 4, 5, 6, 7, 8}, -2);    // second-order shell: its first four
  element(*st, 4, {1, 2, 5, 5});                    // triangle
  element(*st, 5, {9, 10});                         // bar
  element(*st, 6, {1, 2, 3, 4, 5, 6, 7, 8});        // hexahedron
  element(*st, 7, {1, 2, 99});                      // a bar (slot 4 empty) naming nodes 1 and 2
  element(*st, 8, {1, 2, 98, 97});                  // nodes that do not exist
  // Expected z of a centre, from the distinct corner numbers: 1, 2 and 5 give 30 / 3 = 10.
  auto zz = [](std::initializer_list<int> ns) {
    double s = 0;
    for (int n : ns) s += n * n;
    return s / double(ns.size());
  };
  EXPECT_EQ(call(*st, {"elemz", "1"}), zz({1, 2, 3, 4}));
  EXPECT_EQ(call(*st, {"elemz", "2"}), zz({1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(call(*st, {"elemz", "3"}), zz({1, 2, 3, 4}));
  EXPECT_EQ(call(*st, {"elemz", "4"}), zz({1, 2, 5}));
  EXPECT_EQ(call(*st, {"elemz", "5"}), zz({9, 10}));
  EXPECT_EQ(call(*st, {"elemz", "6"}), zz({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(call(*st, {"elemz", "7"}), zz({1, 2}));
  EXPECT_TRUE(st->script.values.buf_atai.ends_with(" Set by z coordinate at Elem 7")) << st->script.values.buf_atai;
  // A range weights each element by its corners.
  EXPECT_EQ(call(*st, {"elemx", "4", "5"}), (1.0 + 2 + 5 + 9 + 10) / 5);
  EXPECT_EQ(call(*st, {"elemx", "8"}), kUndef);
  EXPECT_EQ(st->script.values.buf_atai, "   Temporary a has been set to -1.2E+08 .   Elem 8 Does not Exist  set to -123456789");
  EXPECT_EQ(call(*st, {"elemx", "9"}), kUndef) << "beyond the element count";
  // Element 6 is complete, but the range ends at 9, past the count of 8, and that makes all of it
  // undefined.
  EXPECT_EQ(call(*st, {"elemx", "6", "9"}), kUndef);
  // Selection averages: one selected element naming a missing node spoils the whole value.
  st->model.elem_flag[4][2] = 1;
  st->model.elem_flag[5][2] = 1;
  EXPECT_EQ(call(*st, {"elemx", "sall"}), (1.0 + 2 + 5 + 9 + 10) / 5);
  st->model.elem_flag[8][2] = 1;
  EXPECT_EQ(call(*st, {"elemx", "sall"}), kUndef);
  // Rows below the element selection base do not count.
  st->model.elem_flag[8][2] = 0;
  st->mesh.sel_counters[1] = 5;
  // Element 4 is still flagged but lies below the base, which leaves element 5 with (9 + 10) / 2.
  EXPECT_EQ(call(*st, {"elemx", "sall"}), 9.5);
  EXPECT_EQ(call(*st, {"elemx", "4"}), kUndef);

  auto ja = make_test_state(2000, false);
  core::node_store(*ja, 1, {0, 1, 0, 0});
  // Node 2 is not stored, so the element has a row but no centre. The message still speaks of the
  // element, and its wording differs slightly between one element and a range.
  element(*ja, 1, {1, 2});
  call(*ja, {"elemx", "1"});
  EXPECT_EQ(ja->script.values.buf_atai, "  変数 a を -1.235E+08 に設定  elem 1 does not exist so set to -123456789");
  call(*ja, {"elemx", "1", "2"});
  EXPECT_EQ(ja->script.values.buf_atai, "  変数 a を -1.235E+08 に設定  Elem 1 does not exist so set to -123456789");
}

// A missing node gives the undefined value in each case here, but not always a message: -10 and -2
// are reported, while 12 and -1 stay silent.
TEST(ValueFunctions, ReadersCalledByExpressions) {
  auto st = model(true);
  EXPECT_EQ(script::zahyou_getn(*st, 3, -1, -1, 1, 1), 1.0);
  EXPECT_EQ(script::zahyou_getn(*st, 3, -10, -10, 1, -2), kUndef);
  ASSERT_EQ(messages(*st).size(), 1u);
  EXPECT_EQ(messages(*st)[0], "ERROR ERROR Node-10 does not exist");
  EXPECT_TRUE(st->script_error);
  auto one = model(false);
  EXPECT_EQ(script::zahyou_getn(*one, 3, 12, 12, 1, 1), kUndef);
  EXPECT_EQ(script::zahyou_getn(*one, 3, -1, -1, 1, 1), 1.0);
  // With no nodes in the model even -1 has no value to give, and it still lists nothing.
  one->model.node_count = 0;
  EXPECT_EQ(script::zahyou_getn(*one, 3, -1, -1, 1, 1), kUndef);
  EXPECT_TRUE(messages(*one).empty()) << "node -1 is not reported";
  EXPECT_EQ(script::zahyou_getn(*one, 3, -2, -2, 1, 1), kUndef);
  EXPECT_EQ(messages(*one).back(), "エラー 節点 -2 が存在しません");
}

// define_atai answers the keywords it knows and leaves other items to the expression reader. An
// item it passes over must leave atai_flag false and buf_atai empty, or the caller would take a
// value that was never worked out.
TEST(ValueFunctions, KeywordDispatch) {
  // Not a value function: the caller evaluates the item, nothing is explained.
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,a,2^5\nend\n");
  EXPECT_EQ(messages(*st)[0], "Temporary (Real) a has been set to 3.2000E+01 .    [1]");
  // Several of these resemble value functions without being one: nodexx merely starts like nodex,
  // and nodemax_s is a name for expressions.
  for (const char* kw : {"filecopy", "nodemax_s", "elemmax_s", "qmax_s", "nodexx", "sin(30)"}) {
    call(*st, {kw});
    EXPECT_FALSE(st->script.values.atai_flag) << kw;
    EXPECT_TRUE(st->script.values.buf_atai.empty()) << kw;
  }
  // rx without arguments is the variable rx.
  run_script(*st, "temp,rx,4.5\ntemp,b,rx\nend\n");
  // The variable's value arrives by way of define_atai, so this message carries an explanation,
  // unlike the one for 2^5 above.
  EXPECT_EQ(messages(*st)[1], "Temporary (Real) b has been set to 4.5000E+00 .    [2]   Temporary b has been set to 4.50E+00 .   Atai=4.5");
  // Every family answers for itself: no keyword is "not available".
  for (const char* kw : {"kyori", "distx", "zahyoz", "coordinatex", "quadm", "digi_n", "nkyori",
                         "snearx", "near", "xmai_s", "zmin_s", "realmax_s", "-tang", "kouten_x", "sessen_y"}) {
    auto& s = st;
    s->forms.form1_busy.Edit11.visible = false;  // list every error
    // The State is shared by the whole loop, so flags set by one keyword must not carry over to
    // the next.
    s->script_error = s->stop_flag = false;
    // The arguments 1 and 2 need not suit every keyword. Other errors are allowed; what counts is
    // that the keyword finds its function.
    call(*s, {kw, "1", "2"});
    for (const auto& m : messages(*s)) EXPECT_EQ(m.find("not available"), std::string::npos) << kw << ": " << m;
  }
  // A name that is no parameter is no parameter-change test.
  auto s = make_test_state(2000, false);
  call(*s, {"p", "change"});
  EXPECT_FALSE(s->script.values.atai_flag);
  EXPECT_TRUE(messages(*s).empty());
}

TEST(ValueFunctions, FileExists) {
  const std::string dir = test_temp_dir("value_functions_file");
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is looked up.
  std::ofstream(dir + "/there.txt") << "x";
  // Builds the Windows spelling of the folder: /tmp/x becomes Z:\tmp\x. The lookup has to lead
  // back from it to the real file.
  std::string windows = "Z:";
  for (char c : dir) windows += c == '/' ? '\\' : c;
  auto st = make_test_state(2000, true);
  // The work folder ends with a backslash, so a bare file name can be appended to it directly.
  st->app.work_folder = windows + "\\";
  // The temporary string behind c_str() lives until the end of this full expression, which covers
  // the call; a pointer stored for later use would dangle.
  EXPECT_EQ(call(*st, {"fileexist", (windows + "\\there.txt").c_str()}), 1.0);
  EXPECT_EQ(st->script.values.buf_atai, "   Temporary a has been set to 1.00E+00 .  if exist then 1 no exist then 0.  Result=1");
  // The keyword is accepted in capitals and in several spellings. A missing file is a plain 0, not
  // the undefined value.
  EXPECT_EQ(call(*st, {"FILEEXISTS", (windows + "\\missing.txt").c_str()}), 0.0);
  EXPECT_EQ(call(*st, {"file_exists", "there.txt"}), 1.0) << "a name without a drive: the work folder";
  EXPECT_EQ(call(*st, {"fileexist", "missing.txt"}), 0.0);
  EXPECT_EQ(call(*st, {"fileexist", windows.c_str()}), 0.0) << "a folder is not a file";
  auto ja = make_test_state(2000, false);
  // The Japanese explanation puts the result digit directly behind the closing bracket, here 0 for
  // a file that is not there.
  call(*ja, {"fileexist", "nothing"});
  EXPECT_EQ(ja->script.values.buf_atai, "  変数 a を 0.0000E+00 に設定  （ファイル存在で決定されます)0");
}

}  // namespace
