// Arrays and the node selection: storing numbers and coordinates of the selected nodes, giving
// array values back as coordinates (front and back, nearest, outside-in) or as node numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/state.h"
#include "mesh/selection_fixture.h"
#include "script/arrays.h"
#include "script/names.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "support/run_script.h"

namespace {

using namespace selection_test;

// Array `name` (declared with `size` values) element e.
double element(State& st, const std::string& name, int e) {
  // The name is turned into an array index k, and set_hairetu_j then turns the single subscript e
  // into a position among that array's values. The result of find is used as an index directly, so
  // the array must be declared before this is called.
  const std::int32_t k = st.script.names.script_array_names.find(name, st.script.names.script_array_count);
  return st.script.names.script_array_values[std::size_t(k)][std::size_t(script::set_hairetu_j(st, k, 1, e, 0, 0))];
}

// Nodes 11, 12, 13 at x = 3, 1, 2 (y = 10 x), all selected; arrays a(10), nx(10), b(2,2).
std::unique_ptr<State> three(bool english = false) {
  // The x values 3, 1, 2 deliberately disagree with the node numbers 11, 12, 13, so a result in
  // number order cannot pass for one in coordinate order. The two-dimensional b and the integer
  // array nx are there for the refusal cases.
  auto st = empty_model(english);
  add_node(*st, 11, 3, 30, 0);
  add_node(*st, 12, 1, 10, 0);
  add_node(*st, 13, 2, 20, 0);
  select_nodes(*st, {11, 12, 13});
  for (const char* line : {"define_dimension,a,10", "define_dimension,nx,10", "define_dimension,b,2,2"}) run_line(*st, line);
  return st;
}

// Each row runs one store line on a fresh state and reads the array back from element 1. With x as
// the sort key the node order is 12, 13, 11, and with -x it is 11, 13, 12. A shift of 2 leaves
// elements 1 and 2 at zero and starts the values at element 3. With 1 or -100 as the last item,
// element 1 receives the count 3 and the sorted values follow from element 2.
TEST(ArrayNodes, StoreNumbersAndCoordinatesInOrder) {
  struct Case {
    const char* line;
    std::vector<double> values;  // elements 1..
    // An empty string is found in any message, so rows with "" check the stored values and the
    // error flag alone.
    const char* part;
  } cases[] = {
      {"dim,a[nsel],x", {1, 2, 3}, " 座標値順に格納　 全体系  選択節点数=3　 1.000 2.000 3.000…"},
      {"dim,a[nsel],-x", {3, 2, 1}, " 座標値逆順に格納　"},
      {"dim,a[nsel],y,x,shift_2", {0, 0, 10, 20, 30}, " Shift=2"},
      {"dim,a[nsel],node", {11, 12, 13}, " 節点番号順に格納　 選択節点数=3　 11 12 13…"},
      {"dim,a[nsel],-node", {13, 12, 11}, " 節点番号逆順に格納　"},
      {"dim,a[nsel],node,x", {12, 13, 11}, ""},
      {"dim,a[nsel],x,,1", {3, 1, 2, 3}, ""},
      {"dim,a[nsel],x,,-100", {3, 1, 2, 3}, ""},
      {"dim,nx[nsel],node,-x", {11, 13, 12}, ""},
  };
  for (const auto& c : cases) {
    auto st = three();
    const std::string msg = run_line(*st, c.line);
    EXPECT_FALSE(st->script_error) << c.line << ": " << msg;
    EXPECT_NE(msg.find(c.part), std::string::npos) << c.line << ": " << msg;
    // The array name starts after the four characters of "dim," and ends before the bracket: in
    // "dim,nx[nsel]" the bracket is at index 6, so two characters are taken.
    const std::string name = std::string(c.line).substr(4, std::string(c.line).find('[') - 4);
    for (std::size_t e = 0; e < c.values.size(); ++e)
      EXPECT_EQ(element(*st, name, int(e) + 1), c.values[e]) << c.line << " element " << e + 1;
  }
}

// The shift row sits just past the limit: three selected nodes shifted by 8 would need element 11
// of an array of 10.
TEST(ArrayNodes, StoreRefusals) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"dim,q[nsel],x", "エラー　配列　q　が未設定です"},
      {"dim,b[nsel],x", "エラー　配列　b　は１次元配列でなければなりません。"},
      {"dim,nx[nsel],x", "エラー nx[nsel] は整数配列で利用できません"},
      {"dim,a[nsel],w", "エラー w,  設定ミスです"},
      {"dim,a[nsel],x,,shift_8", "エラー　配列　a　シフト=8 では値が配列数 10 を超えます"},
      {"dim,a[nsel],x,,shift_-1", "エラー　配列　a　シフト=-1 では値が配列数 10 を超えます"},
  };
  for (const auto& c : cases) {
    auto st = three();
    run_line(*st, c.line);
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << messages(*st).back();
  }
  // The next two refusals depend on the selection rather than on the line, so they get their own
  // states: first nothing selected, then two nodes sharing a coordinate.
  auto none = three();
  select_nodes(*none, {});
  run_line(*none, "dim,a[nsel],x");
  EXPECT_TRUE(has_message(*none, "エラー 選択節点がありません　選択節点数=0"));
  auto twin = three();
  // Node 14 lies 0.001 from node 13 at x = 2. The match is therefore made within a tolerance, not
  // on exact equality.
  add_node(*twin, 14, 2.001, 0, 0);
  select_nodes(*twin, {11, 12, 13, 14});
  run_line(*twin, "dim,a[nsel],x");
  EXPECT_TRUE(has_message(*twin, "エラー 同一 X 座標に節点があります   節点番号13と14"));
}

TEST(ArrayNodes, CoordinatesFromTheFrontAndTheBack) {
  auto st = empty_model(false);
  for (int n = 1; n <= 5; ++n) add_node(*st, n, n, 0, 0);
  select_nodes(*st, {1, 2, 3, 4, 5});
  run_line(*st, "define_dimension,a,10");
  // Element 1 is not used as a coordinate when values go to both ends, but it is the first value
  // in the front-only call further down. That is why it holds 3, a number distinct from the
  // others.
  for (const char* line : {"dim,a[1],3", "dim,a[2],7", "dim,a[3],8", "dim,a[4],9"}) run_line(*st, line);
  // a = 2, b = 1: the first two of the order get elements 2 and 3, the last one element 1 + m.
  const std::string msg = run_line(*st, "dim,a[-nsel],y,2,x,1");  // y replaced in x order
  EXPECT_FALSE(st->script_error) << msg;
  EXPECT_EQ(node_at(*st, 1)[1], 7);
  EXPECT_EQ(node_at(*st, 2)[1], 8);
  // Node 3 lies between the front pair and the back node, so it keeps its y of 0.
  EXPECT_EQ(node_at(*st, 3)[1], 0);
  EXPECT_EQ(node_at(*st, 5)[1], 9);
  EXPECT_NE(msg.find("設定された節点数=3　選択点のY座標値を配列値で置換（X座標値順） 7.000 8.000 9.000…"), std::string::npos) << msg;
  // Front only, descending along x.
  run_line(*st, "dim,a[-nsel],z,2,-x");
  // With no back count the values are read from element 1, and -x starts at the largest x: node 5
  // takes 3 and node 4 takes 7.
  EXPECT_EQ(node_at(*st, 5)[2], 3);
  EXPECT_EQ(node_at(*st, 4)[2], 7);
  // Refusals come before any change.
  struct Case {
    // The limits follow from 5 selected nodes and 10 elements: 4 from the front plus 3 from the
    // back makes 7 nodes, and a count of 11 exceeds the array.
    const char* line;
    const char* message;
  } cases[] = {
      {"dim,a[-nsel],w,2", "エラー　配列　a　等式右辺は(入力2番目) node　または　x～z　としてください 　現在の入力２番目= w"},
      {"dim,a[-nsel],x,4,,3", "エラー　座標移動させる節点の総数7が　　選択節点数5を超えています"},
      {"dim,a[-nsel],x,0", "エラー　入力５番目は、-100　または　正の整数として下さい 　現在の入力５番目=0"},
      {"dim,a[-nsel],x,11", "エラー　配列　a　は、配列数が不足しています　選択節点数=5"},
      {"dim,nx[-nsel],x,2", "エラー nx[-nsel] は整数配列　座標置換では利用できません　(節点置換では利用可）"},
  };
  run_line(*st, "define_dimension,nx,5");
  for (const auto& c : cases) {
    // The refused lines share one model, so the position is read again before each of them and
    // compared afterwards.
    const auto before = node_at(*st, 1);
    run_line(*st, c.line);
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(node_at(*st, 1), before) << c.line;
  }
  // Two selected nodes at one place along the order axis.
  add_node(*st, 6, 1.005, 0, 0);
  select_nodes(*st, {1, 6});
  run_line(*st, "dim,a[-nsel],x,2");
  EXPECT_TRUE(has_message(*st, "エラー 同一 x 座標に、選択節点があります 　節点番号=1 と 6"));
}

TEST(ArrayNodes, RenumberingRenumbersTheElementsToo) {
  auto st = three();
  add_node(*st, 20, 9, 9, 9);
  add_elem(*st, {11, 12, 13, 20});
  run_line(*st, "define_dimension,a,10");
  for (const char* line : {"dim,a[1],101", "dim,a[2],102", "dim,a[3],103"}) run_line(*st, line);
  const std::string msg = run_line(*st, "dim,a[-nsel],node,3,x");
  EXPECT_FALSE(st->script_error) << msg;
  // In x order: node 12 (x 1) -> 101, 13 (x 2) -> 102, 11 (x 3) -> 103.
  EXPECT_EQ(node_numbers(*st), (std::vector<std::int32_t>{103, 101, 102, 20}));
  // Element connectivity refers to nodes by number, so it has to follow the renumbering or the
  // element would point at nodes that no longer exist. Slots count from 1.
  EXPECT_EQ(st->model.elem_conn[1][1], 103);
  EXPECT_EQ(st->model.elem_conn[1][2], 101);
  EXPECT_EQ(st->model.elem_conn[1][3], 102);
  EXPECT_EQ(st->model.elem_conn[1][4], 20);
  EXPECT_NE(msg.find("節点番号を配列値で置換えました　設定された節点数=3 座標値順に格納　 12→101 13→102 11→103"), std::string::npos)
      << msg;
  // Looking up the new number must reach the former node 12, whose x is 1.
  EXPECT_EQ(node_at(*st, 101)[0], 1);
  struct Case {
    // Fills element 3 after 201 and 202 are in place, which makes the third number the deciding
    // one: 20 belongs to an unselected node, 201 repeats element 1, and 0 is below the valid
    // range. The first row fails on its count instead, 2 values for 3 nodes.
    const char* setup;
    const char* line;
    const char* message;
  } cases[] = {
      {"dim,a[3],102", "dim,a[-nsel],node,2", "エラー 置換数と選択節点数が不一致　または設定が不適切です　 置換数(予定)=2　選択節点数=3"},
      {"dim,a[3],20", "dim,a[-nsel],node,3", "エラー　すでに利用済みの節点 20 に対し　節点置き換えはできません"},
      {"dim,a[3],201", "dim,a[-nsel],node,3", "エラー　節点番号 201 が配列に２回あります"},
      {"dim,a[3],0", "dim,a[-nsel],node,3", "エラー　節点番号 0 は 1～"},
  };
  for (const auto& c : cases) {
    auto s = three();
    add_node(*s, 20, 9, 9, 9);
    run_line(*s, "define_dimension,a,10");
    for (const char* line : {"dim,a[1],201", "dim,a[2],202", c.setup}) run_line(*s, line);
    run_line(*s, c.line);
    EXPECT_TRUE(s->script_error) << c.line;
    EXPECT_TRUE(has_message(*s, c.message)) << c.line << ": " << messages(*s).back();
    // The whole list is compared because a refusal must not leave some nodes renumbered and others
    // not.
    EXPECT_EQ(node_numbers(*s), (std::vector<std::int32_t>{11, 12, 13, 20})) << c.line;
  }
}

TEST(ArrayNodes, NearestAndOutsideInModes) {
  auto st = empty_model(false);
  for (int n = 1; n <= 5; ++n) add_node(*st, n, n - 1, 0, 0);
  select_nodes(*st, {1, 2, 3, 4, 5});
  run_line(*st, "define_dimension,a,10");
  // The nodes stand at x = 0 to 4, so 0.2 is closest to node 1 and 3.9 to node 5. Those two move
  // onto the values and the rest stay.
  for (const char* line : {"dim,a[1],0.2", "dim,a[2],3.9"}) run_line(*st, line);
  std::string msg = run_line(*st, "dim,a[-nsel],x,2,near");
  EXPECT_FALSE(st->script_error) << msg;
  EXPECT_EQ(node_at(*st, 1)[0], 0.2);
  EXPECT_EQ(node_at(*st, 5)[0], 3.9);
  EXPECT_EQ(node_at(*st, 3)[0], 2);
  EXPECT_EQ(msg, "設定された節点数=2 節点リスト 1 5  処理回数=1");
  // Smoothing spreads the nodes between the moved ends by rank.
  auto sm = empty_model(false);
  const double xs[4] = {0, 1, 5, 10};
  for (int n = 1; n <= 4; ++n) add_node(*sm, n, xs[n - 1], 0, 0);
  select_nodes(*sm, {1, 2, 3, 4});
  run_line(*sm, "define_dimension,a,10");
  for (const char* line : {"dim,a[1],-100", "dim,a[2],0", "dim,a[3],10"}) run_line(*sm, line);
  // Given -100 in place of a count, the line takes the count from element 1. Here that is 2, so
  // the targets are 0 and 10 from elements 2 and 3.
  run_line(*sm, "dim,a[1],2");
  msg = run_line(*sm, "dim,a[-nsel],x,-100,near,1");
  EXPECT_FALSE(sm->script_error) << msg;
  // The inner nodes started at 1 and 5, but smoothing ignores that spacing: ranks 1 and 2 of 3
  // steps between 0 and 10 give 10/3 and 20/3.
  EXPECT_NEAR(node_at(*sm, 2)[0], 10.0 / 3, 1e-12);
  EXPECT_NEAR(node_at(*sm, 3)[0], 20.0 / 3, 1e-12);
  EXPECT_NE(msg.find(" スムージング"), std::string::npos) << msg;
  // Outside-in.
  auto out = empty_model(false);
  const double os[4] = {0.9, 1.5, 2.2, 3.1};
  for (int n = 1; n <= 4; ++n) add_node(*out, n, os[n - 1], 0, 0);
  select_nodes(*out, {1, 2, 3, 4});
  run_line(*out, "define_dimension,a,10");
  for (const char* line : {"dim,a[1],1", "dim,a[2],2", "dim,a[3],3"}) run_line(*out, line);
  msg = run_line(*out, "dim,a[-nsel],x,3,soto");
  EXPECT_FALSE(out->script_error) << msg;
  // The outer values go to the end nodes first, 1 to node 1 and 3 to node 4. The remaining 2 then
  // goes to node 3 at 2.2, which is nearer than node 2 at 1.5, so node 2 does not move.
  EXPECT_EQ(node_at(*out, 1)[0], 1);
  EXPECT_EQ(node_at(*out, 2)[0], 1.5);
  EXPECT_EQ(node_at(*out, 3)[0], 2);
  EXPECT_EQ(node_at(*out, 4)[0], 3);
  EXPECT_EQ(msg, "設定された節点数=3　座標値順に格納　 1.000 2.000 3.000…");
  // Equal values are refused unless item 5 is -1.
  auto eq = empty_model(false);
  for (int n = 1; n <= 3; ++n) add_node(*eq, n, n, 0, 0);
  select_nodes(*eq, {1, 2, 3});
  run_line(*eq, "define_dimension,a,10");
  for (const char* line : {"dim,a[1],2", "dim,a[2],2"}) run_line(*eq, line);
  run_line(*eq, "dim,a[-nsel],x,2,near");
  EXPECT_TRUE(has_message(*eq, "エラー 配列が同一 x 座標値設定に、なっています2 2"));
  // The flag is still set from the refusal above, so it is cleared to let the final check speak
  // for the next line alone.
  eq->script_error = false;
  run_line(*eq, "dim,a[-nsel],x,2,near,-1");
  EXPECT_FALSE(eq->script_error) << messages(*eq).back();
}

}  // namespace
