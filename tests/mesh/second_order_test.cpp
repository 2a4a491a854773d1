// Second-order conversion: mid-side nodes of tetrahedra, wedges and hexahedra in edge order,
// the merge that follows, the once-per-run rule and the refusals that change nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/node_define.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"

namespace {

// What the merge stand-in saw.
struct MergeCall {
  int calls = 0;
  std::string distance, mode;
  std::vector<int> selected;  // node numbers selected by the script
};
MergeCall g_merge;

// Records the two arguments and the selection at the moment of the call, but joins no nodes. The
// node counts checked below are therefore those before a merge, such as 8 + 12 = 20 for one
// hexahedron.
void merge_stand_in(State& st, std::int32_t) {
  ++g_merge.calls;
  g_merge.distance = st.script.script_items[1];
  g_merge.mode = st.script.script_items[2];
  g_merge.selected.clear();
  for (std::int32_t k = 1; k <= st.model.node_count; ++k)
    if (st.model.node_flag[std::size_t(k)][2]) g_merge.selected.push_back(st.model.node_num[std::size_t(k)]);
}

script::CommandHandlers with_merge() {
  script::CommandHandlers h = build_handlers();
  h.Set_Node_Merge = &merge_stand_in;
  return h;
}
const script::CommandHandlers kHandlers = with_merge();
script::CommandHandlers without_merge() {
  script::CommandHandlers h = build_handlers();
  // With the entry null the conversion has no merge to hand over to, which the "no merge" case
  // expects to be refused.
  h.Set_Node_Merge = nullptr;
  return h;
}
const script::CommandHandlers kNoMerge = without_merge();

using XYZ = std::array<double, 3>;
// The side length 2 puts every edge midpoint on whole coordinates, so results can be compared
// exactly. Corners run round the bottom face, then round the top in the same order.
const std::vector<XYZ> kCube = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}};

// Nodes 1..n at `points`, the elements given as slot rows with their property numbers, a
// solver chosen (the output menu enabled).
std::unique_ptr<State> model(const std::vector<XYZ>& points, const std::vector<std::array<std::int32_t, 11>>& elements,
                             std::int32_t property = 1, bool merge = true) {
  // The capacity of 2000 is part of the arithmetic in the "capacity" case below.
  auto st = make_test_state(2000, true);
  st->handlers = merge ? kHandlers : kNoMerge;
  std::string text;
  for (std::size_t k = 0; k < points.size(); ++k)
    text += "node," + std::to_string(k + 1) + "," + std::to_string(points[k][0]) + "," + std::to_string(points[k][1]) +
            "," + std::to_string(points[k][2]) + "\n";
  // Nodes go in through the script, while the elements are written straight into the tables
  // afterwards, so a test can supply rows with repeated slots or a corner that does not exist.
  run_script(*st, text + "end\n");
  auto& m = st->model;
  m.elem_count = std::int32_t(elements.size());
  for (std::size_t e = 1; e <= elements.size(); ++e) {
    std::copy(elements[e - 1].begin(), elements[e - 1].end(), m.elem_conn[e]);
    // The sign matters for four-cornered rows: with -1 the tests expect a tetrahedron, with 1 a
    // shell that is left alone.
    m.elem_attr[e][1] = property;
  }
  st->forms.form1_read.Output_2.enabled = true;
  // Drops whatever the node lines reported, so that later checks see only messages of the
  // conversion.
  script::reset_messages(*st);
  g_merge = {};
  return st;
}

std::string last_message(const State& st) {
  const auto m = messages(st);
  return m.empty() ? std::string() : m.back();
}

TEST(SecondOrder, HexahedronGetsTwelveMidSideNodesInEdgeOrder) {
  auto st = model(kCube, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}});
  dispatch_line(*st, 20, "2次");
  ASSERT_FALSE(st->script_error) << last_message(*st);
  // The order is the bottom ring 1-2, 2-3, 3-4, 4-1, then the uprights 1-5 to 4-8, then the top
  // ring 5-6 to 8-5.
  const std::vector<XYZ> mids = {{1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}, {0, 0, 1}, {2, 0, 1},
                                 {2, 2, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 2}, {1, 2, 2}, {0, 1, 2}};
  EXPECT_EQ(st->model.node_count, 20);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(node_at(*st, 9 + k), mids[std::size_t(k)]) << "edge " << k + 1;
    // The side table counts from 1: slot 1 holds node 9 and slot 12 holds node 20.
    EXPECT_EQ(st->model.result_table[1][k + 1], 9 + k);
  }
  // The new nodes alone are selected for the merge, at the default distance, at once.
  EXPECT_EQ(g_merge.calls, 1);
  EXPECT_EQ(g_merge.distance, "1E-5");
  EXPECT_EQ(g_merge.mode, "0");
  EXPECT_EQ(g_merge.selected, (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(st->forms.form1_toprow.Panel44.font.color, gui::clYellow);
  EXPECT_EQ(last_message(*st), "六面体要素　を、２次要素に変換しました。節点マージ値=1E-5");

  // Once per run.
  dispatch_line(*st, 21, "２次,0.5");
  // The second line writes its digit in full width and brings its own distance, yet must still be
  // refused. A repeated conversion would have raised the count from 20 to 32.
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last_message(*st), "Error this process can only use at once.");
  EXPECT_EQ(st->model.node_count, 20);
}

TEST(SecondOrder, TetrahedraAndWedges) {
  // A tetrahedron (negative property) keeps its corners and takes its mid-side nodes in slots 5..10.
  auto tet = model({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}}, -1);
  dispatch_line(*tet, 20, "二次,0.01");
  ASSERT_FALSE(tet->script_error) << last_message(*tet);
  // Edge order 1-2, 2-3, 3-1, then 1-4, 2-4, 3-4 up to the apex.
  const std::vector<XYZ> tmids = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
  for (int k = 0; k < 6; ++k) {
    // Slot and node number agree only because the model has four nodes, making the first new one
    // number 5. Unlike the other solids, the new numbers go into the connectivity row itself.
    EXPECT_EQ(tet->model.elem_conn[1][5 + k], 5 + k);
    EXPECT_EQ(node_at(*tet, 5 + k), tmids[std::size_t(k)]) << "edge " << k + 1;
  }
  EXPECT_EQ(tet->model.elem_conn[1][4], 4);
  EXPECT_EQ(g_merge.distance, "0.01");
  EXPECT_EQ(last_message(*tet), "四面体要素　を、２次要素に変換しました。節点マージ値=0.01");

  // A wedge (corners 1, 2, 3 and 5, 6, 7 with repeated slots) and a hexahedron together.
  auto mixed = model(kCube, {{0, 1, 2, 3, 3, 5, 6, 7, 7, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}});
  dispatch_line(*mixed, 20, "2次");
  ASSERT_FALSE(mixed->script_error) << last_message(*mixed);
  // Each element makes its own mid-side nodes, so the seven edges common to both are counted twice
  // until a real merge joins them.
  EXPECT_EQ(mixed->model.node_count, 8 + 9 + 12);
  EXPECT_EQ(node_at(*mixed, 9 + 3), (XYZ{0, 0, 1}));   // wedge edge 1-5
  EXPECT_EQ(node_at(*mixed, 9 + 8), (XYZ{1, 1, 2}));   // wedge edge 7-5
  // Nine edges fill slots 1 to 9 with nodes 9 to 17 and leave slot 10 at zero; the hexahedron then
  // carries on at 18.
  EXPECT_EQ(mixed->model.result_table[1][9], 17);
  EXPECT_EQ(mixed->model.result_table[1][10], 0);
  EXPECT_EQ(mixed->model.result_table[2][1], 18);
  // The names of the converted kinds follow one another without a separator, wedge first.
  EXPECT_EQ(last_message(*mixed), "三角柱要素六面体要素　を、２次要素に変換しました。節点マージ値=1E-5");
}

// Finding no solid is not an error: the line ends without a message, a merge or a new node.
TEST(SecondOrder, NothingToConvertHidesThePanel) {
  auto st = model(kCube, {{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}});  // a quadrilateral shell
  dispatch_line(*st, 20, "2次");
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(st->forms.form1_toprow.Panel44.visible);
  EXPECT_EQ(g_merge.calls, 0);
  EXPECT_TRUE(messages(*st).empty());
  EXPECT_EQ(st->model.node_count, 8);
}

// Every case spoils one condition of an otherwise valid model and then checks that nodes, side
// table, panel colour and merge record are as before.
TEST(SecondOrder, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    int elements;
    bool solver, merge;
    int missing_corner;
    const char* message;
  } cases[] = {
      {"no solver", 1, false, true, 0, "Error Please set solver."},
      {"no merge", 1, true, false, 0, "Error: node merge is not available in this build"},
      {"missing corner", 1, true, true, 99, "Error Error Node 99 of element 1 does not exist."},
      // 160 hexahedra need 1920 new nodes; 2000 less 100 less the 8 corners leave 1892.
      {"capacity", 160, true, true, 0, "Error Error Total number of nodes exceed limitation "},
  };
  for (const auto& c : cases) {
    // All copies use the same eight corners, so there are only 12 distinct edges. The capacity
    // refusal thus shows that room is reckoned per element, before any merge.
    std::vector<std::array<std::int32_t, 11>> hexes(std::size_t(c.elements), {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0});
    // Slot 7 of the first element gets a number that model() never defines; 0 leaves the row
    // intact.
    if (c.missing_corner) hexes[0][7] = c.missing_corner;
    auto st = model(kCube, hexes, 1, c.merge);
    st->forms.form1_read.Output_2.enabled = c.solver;
    // A marker in the first side slot: a conversion that started writing before it refused would
    // replace 77 with node 9.
    st->model.result_table[1][1] = 77;
    dispatch_line(*st, 20, "2次");
    EXPECT_TRUE(st->script_error) << c.what;
    // Only the beginning is compared, so a message may go on with further details.
    EXPECT_TRUE(last_message(*st).starts_with(c.message)) << c.what << ": " << last_message(*st);
    EXPECT_EQ(st->model.node_count, 8) << c.what;
    EXPECT_EQ(st->model.result_table[1][1], 77) << c.what;
    EXPECT_NE(st->forms.form1_toprow.Panel44.font.color, gui::clYellow) << c.what;
    EXPECT_EQ(g_merge.calls, 0) << c.what;
  }
}

}  // namespace
