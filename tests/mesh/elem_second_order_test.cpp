// Second-order conversion of the element copy command: mid-side nodes halfway along every edge
// in the slots of each form, shared edges merged to one node, elements of another kind left
// alone, refusals that change nothing, and the corner swap of second-order shells.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "mesh/elem_second_order.h"
#include "mesh/selection_fixture.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

Nums slots(const State& st, std::int32_t e, int first = 1, int last = 10) {
  Nums v;
  for (int s = first; s <= last; ++s) v.push_back(st.model.elem_conn[std::size_t(e)][s]);
  return v;
}

std::array<double, 3> midpoint(State& st, int a, int b) {
  const auto p = node_at(st, a), q = node_at(st, b);
  return {(p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2};
}

// Each listed slot of element e holds a node halfway between the nodes of its two corner slots.
void expect_midpoints(State& st, std::int32_t e, const std::vector<std::array<int, 3>>& slot_edges) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  for (const auto& se : slot_edges) {
    ASSERT_GT(c[se[0]], 0) << "slot " << se[0];
    EXPECT_EQ(node_at(st, c[se[0]]), midpoint(st, c[se[1]], c[se[2]])) << "element " << e << " slot " << se[0];
  }
}

const std::vector<std::array<int, 3>> kShellEdges = {{5, 1, 2}, {6, 2, 3}, {7, 3, 4}, {8, 4, 1}};
const std::vector<std::array<int, 3>> kTetraEdges = {{5, 1, 2}, {6, 2, 3}, {7, 3, 1}, {8, 1, 4}, {9, 2, 4}, {10, 3, 4}};

// Two unit squares sharing the edge of nodes 2 and 3, both selected.
void two_shells(State& st, std::int32_t type = 3) {
  add_node(st, 1, 0, 0, 0);
  add_node(st, 2, 1, 0, 0);
  add_node(st, 3, 1, 1, 0);
  add_node(st, 4, 0, 1, 0);
  add_node(st, 5, 2, 0, 0);
  add_node(st, 6, 2, 1, 0);
  add_elem(st, {1, 2, 3, 4}, 1, 1, type);
  add_elem(st, {2, 5, 6, 3}, 1, 1, type);
  select_elems(st, {1, 2});
}

TEST(ElemSecondOrder, ShellsShareTheMidSideNodeOfTheirCommonEdge) {
  struct Case {
    bool english;
    const char* line;
    std::int32_t added;
    const char* message;
  } cases[] = {
      {true, "elemcopy,shellshell12345678,0.001,sall", 7,
       "Change sellcted ellements into 8 node shell.  Number of elements changed=2  Number of Nodes add=7 (0 0 0 1 ) "
       "Atomatic Node Merge"},
      {false, "要素コピー,SHELLSHELL12345678,0.001,SALL", 7,
       "選択要素を　シェル二次要素に変換  変換要素数=2　追加節点=7 (0 0 0 1 )　マージ処理刻み=1 節点自動マージ"},
      {false, "要素コピー,shellshell12345678,0.001,sall,manual", 8,
       "選択要素を　シェル二次要素に変換  変換要素数=2　追加節点=8 ()　マージ処理刻み=1 マージ処理なし"},
      {true, "elemcopy,shellshell12345678,0.001,sall,no_auto", 8,
       "Change sellcted ellements into 8 node shell.  Number of elements changed=2  Number of Nodes add=8 ()"},
  };
  for (const auto& c : cases) {
    auto st = empty_model(c.english);
    two_shells(*st);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(st->model.node_count, 6 + c.added) << c.line;
    for (std::int32_t e = 1; e <= 2; ++e) {
      expect_midpoints(*st, e, kShellEdges);
      EXPECT_EQ(st->model.elem_attr[std::size_t(e)][3], -3) << c.line;
    }
    // The common edge is slot 6 (2-3) of the first and slot 8 (3-2) of the second.
    const std::int32_t a = st->model.elem_conn[1][6], b = st->model.elem_conn[2][8];
    if (c.added == 7)
      EXPECT_EQ(a, b) << c.line;
    else
      EXPECT_NE(a, b) << c.line;
    // Numbers from one above the largest; the lower of the two on the common edge survives.
    EXPECT_EQ(slots(*st, 1, 5, 8), (Nums{7, 11, 9, 13})) << c.line;
    // The old nodes leave the selection, the new ones are it.
    EXPECT_EQ(flagged_nodes(*st).size(), std::size_t(c.added)) << c.line;
    EXPECT_EQ(flagged_nodes(*st).front(), 7) << c.line;
  }
}

TEST(ElemSecondOrder, TetrahedraTakeSixMidSideNodes) {
  struct Case {
    const char* line;
    std::vector<std::array<int, 3>> edges;  // slot, corner slots of its edge
    std::int32_t added;                     // two tetrahedra sharing a face: 12 - 3
    const char* message;
  } cases[] = {
      {"elemcopy,solidsolid12345678910,0.001,sall", kTetraEdges, 9,
       "Change sellcted ellements into 10 node solid.  Number of elements changed=2  Number of Nodes add=9 Atomatic Node Merge"},
      {"elemcopy,solidsolid12345678910,0.001,sall,,FrontISTR",
       {{5, 2, 3}, {6, 3, 1}, {7, 1, 2}, {8, 1, 4}, {9, 2, 4}, {10, 3, 4}}, 9,
       "Change sellcted ellements into 10 node solid.  Number of elements changed=2  Number of Nodes add=9 Atomatic Node Merge"},
      {"elemcopy,solidsolid12345678910,0.001,sall,shud", kTetraEdges, 12,
       "Change sellcted ellements into 10 node solid.  Number of elements changed=2  Number of Nodes add=12"},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    add_node(*st, 1, 0, 0, 0);
    add_node(*st, 2, 2, 0, 0);
    add_node(*st, 3, 0, 2, 0);
    add_node(*st, 4, 0, 0, 2);
    add_node(*st, 5, 2, 2, 2);
    add_elem(*st, {1, 2, 3, 4}, -7);
    add_elem(*st, {2, 3, 4, 5}, -7);
    select_elems(*st, {1, 2});
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_EQ(st->model.node_count, 5 + c.added) << c.line;
    for (std::int32_t e = 1; e <= 2; ++e) {
      expect_midpoints(*st, e, c.edges);
      EXPECT_EQ(st->model.elem_conn[std::size_t(e)][0], 4);
      EXPECT_EQ(st->model.elem_attr[std::size_t(e)][0], 10);
      EXPECT_EQ(st->model.elem_attr[std::size_t(e)][1], -7);
    }
    // Edge 2-3 is slot 6 of the first and slot 5 of the second (slot 7 in the FrontISTR order
    // of the second, slot 5 of the first).
    const bool front = c.edges[0][1] == 2;
    const std::int32_t a = st->model.elem_conn[1][front ? 5 : 6], b = st->model.elem_conn[2][front ? 7 : 5];
    EXPECT_EQ(a == b, c.added == 9) << c.line;
  }
}

TEST(ElemSecondOrder, TrianglesAndElementsOfAnotherKind) {
  auto st = empty_model();
  add_node(*st, 1, 0, 0, 0);
  add_node(*st, 2, 4, 0, 0);
  add_node(*st, 3, 0, 4, 0);
  add_node(*st, 4, 4, 4, 0);
  add_elem(*st, {1, 2, 3, 3}, 1, 1, 5);  // triangle
  add_elem(*st, {2, 4, 3, 3}, 1, 1, 5);  // triangle sharing edge 2-3
  add_elem(*st, {1, 2, 4, 3}, 1, 1, 5);  // quadrilateral: not a triangle
  select_elems(*st, {1, 2, 3});
  EXPECT_EQ(run_line(*st, "elemcopy,shellshell123456,0.001,sall"),
            "Selected elements of another kind left as they were: 1");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->model.node_count, 4 + 5);
  for (std::int32_t e = 1; e <= 2; ++e) {
    expect_midpoints(*st, e, {{5, 1, 2}, {6, 2, 3}, {7, 3, 1}});
    EXPECT_EQ(slots(*st, e, 4, 4), slots(*st, e, 3, 3));
    EXPECT_EQ(st->model.elem_conn[std::size_t(e)][8], 0);
    EXPECT_EQ(st->model.elem_attr[std::size_t(e)][3], 5);
  }
  EXPECT_EQ(st->model.elem_conn[1][6], st->model.elem_conn[2][7]);  // edge 2-3 and edge 3-2
  EXPECT_EQ(slots(*st, 3), (Nums{1, 2, 4, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(st->model.elem_attr[3][3], 5);
  // The report of the triangles comes just before.
  const auto& list = st->forms.form2.ListBox_Process.items;
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[list.size() - 2],
            "Change sellcted ellements into 8 node shell.  Number of elements changed=2  Number of Nodes add=5 (0 1 ) "
            "Atomatic Node Merge");
}

TEST(ElemSecondOrder, NoSelectedElement) {
  auto st = empty_model(false);
  two_shells(*st);
  select_elems(*st, {});
  EXPECT_EQ(run_line(*st, "要素コピー,shellshell12345678,0.001,sall"),
            "選択要素を　シェル二次要素に変換  変換要素数=0　追加節点=0 ()　マージ処理刻み=1 節点自動マージ");
  EXPECT_EQ(st->model.node_count, 6);
  // The tetrahedron form still merges, and the merge finds no node selected.
  EXPECT_EQ(run_line(*st, "要素コピー,solidsolid12345678910,0.001,sall"), "エラー、節点が選択されていません。");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->model.node_count, 6);
}

TEST(ElemSecondOrder, RefusalsChangeNothing) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
    void (*prepare)(State&);
  } cases[] = {
      {true, "elemcopy,shellshell12345678,0.001,all", "ERROR Please set 3rd item to sall", nullptr},
      {false, "要素コピー,shellshell12345678,0.001,1,2", "エラー、入力3番目は　sall　と設定願います 　シェル要素を2次要素に変換",
       nullptr},
      {false, "要素コピー,shellshell12345679,0.001,sall",
       "エラー、入力1番目は　shellshell123412345678  または　solidsolid12345678910　と設定願います shellshell12345679",
       nullptr},
      {true, "elemcopy,shellshell12345678,-1,sall", "ERROR ERROR Merge distance must be greater than 0. distance=-1", nullptr},
      {true, "elemcopy,shellshell12345678,0.001,sall", "ERROR Exceed Node number Max  6000",
       [](State& st) { add_node(st, 5996, 9, 9, 9); }},
      {false, "要素コピー,shellshell12345678,0.001,sall", "エラー　節点数が上限 2000 オーバー。　起動設定で拡張が必要です。",
       [](State& st) {
         // Below the dispatcher's limit before the line, past the table with 30 shells' nodes.
         for (int n = 100; n < 100 + 1880; ++n) add_node(st, n, n, 9, 9);
         for (int k = 0; k < 28; ++k) st.model.elem_flag[std::size_t(add_elem(st, {1, 2, 3, 4}, 1, 1, 3))][2] = 1;
       }},
      {false, "要素コピー,solidsolid12345678910,0.001,sall", "エラー　節点番号が上限 6000 を超えました",
       [](State& st) {
         add_node(st, 5995, 9, 9, 9);
         st.model.elem_attr[1][1] = -1;
       }},
      {true, "elemcopy,shellshell12345678,0.001,sall", "ERROR Node 77 of element 2 does not exist.",
       [](State& st) { st.model.elem_conn[2][3] = 77; }},
      {true, "elemcopy,shellshell12345678,0.001,sall",
       "ERROR ERROR Second-order conversion with node merge must be done befor output Nodes or Elements",
       [](State& st) { st.output_plan.out_plan_counts[0] = 1; }},
  };
  for (const auto& c : cases) {
    auto st = empty_model(c.english);
    two_shells(*st);
    if (c.prepare) c.prepare(*st);
    select_nodes(*st, {1, 4});
    const auto nodes = node_numbers(*st);
    const Nums e1 = slots(*st, 1), e2 = slots(*st, 2);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(node_numbers(*st), nodes) << c.line;
    EXPECT_EQ(slots(*st, 1), e1) << c.line;
    EXPECT_EQ(slots(*st, 2), e2) << c.line;
    EXPECT_EQ(st->model.elem_attr[2][3], 3) << c.line;
    EXPECT_EQ(flagged_nodes(*st), (Nums{1, 4})) << c.line;
  }
}

TEST(ElemSecondOrder, CornerSwapOfSecondOrderShellsComesBack) {
  auto st = empty_model();
  two_shells(*st);
  add_node(*st, 7, 5, 5, 5);
  add_elem(*st, {1, 2, 7, 7}, 1, 1, 3);
  run_line(*st, "elemcopy,shellshell12345678,0.001,sall");
  const Nums first = slots(*st, 1), second = slots(*st, 2), third = slots(*st, 3);
  mesh::shell_shell_change(*st, 1);
  EXPECT_EQ(slots(*st, 1, 1, 4), slots(*st, 1, 5, 8)) << "mid-side nodes in the corner slots";
  EXPECT_EQ(slots(*st, 3), third) << "a first-order shell is not touched";
  mesh::shell_shell_change(*st, 1);  // a second swap must not lose the corners
  mesh::shell_shell_change(*st, 3);  // does nothing
  mesh::shell_shell_change(*st, 2);
  EXPECT_EQ(slots(*st, 1), first);
  EXPECT_EQ(slots(*st, 2), second);
  EXPECT_EQ(slots(*st, 3), third);
}

}  // namespace

namespace {

using namespace selection_test;

// The deck writer's call: items filled by the caller, no script line, the error flag read after.
TEST(ElemSecondOrder, CallWithoutAScriptLine) {
  auto st = empty_model();
  two_shells(*st);
  auto& items = st->script.script_items;
  items[1] = "shellshell123412345678", items[2] = "0.1", items[3] = "sall", items[4] = "Calculix";
  mesh::Set_Elem_Copy_shell_shell_2(*st, -10);
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->model.node_count, 6 + 7);
  EXPECT_EQ(st->model.elem_conn[1][6], st->model.elem_conn[2][8]);
  // A refusal lists nothing there but still sets the error.
  auto full = empty_model();
  two_shells(*full);
  add_node(*full, 5996, 9, 9, 9);
  auto& it = full->script.script_items;
  it[1] = "shellshell123412345678", it[2] = "0.1", it[3] = "sall", it[4] = "Calculix";
  mesh::Set_Elem_Copy_shell_shell_2(*full, -10);
  EXPECT_TRUE(full->script_error);
  EXPECT_EQ(full->model.node_count, 7);
}

}  // namespace
