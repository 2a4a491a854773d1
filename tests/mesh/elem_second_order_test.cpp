// Second-order conversion of the element copy command: mid-side nodes halfway along every edge
// in the slots of each form, shared edges merged to one node, elements of another kind left
// alone, refusals that change nothing, and the corner swap of second-order shells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "platform/platform.h"
#include "core/output_plan.h"
#include "mesh/elem_second_order.h"
#include "mesh/selection_fixture.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "forms/forms.h"
#include "forms/TForm1_toprow.h"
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
  // With no line to list it on, the refusal is shown in a box.
  ASSERT_EQ(full->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(full->plat.dialogs.shown[0].text, "ERROR Exceed Node number Max  " + std::to_string(full->app.node_num_max));
}

// The deck writer's capacity refusal in a box: the shell form leaves it out of a command-line
// start, which has no one to close it; the tetrahedron form always shows it.
TEST(ElemSecondOrder, CapacityBoxOfTheDeckWriterCall) {
  struct Case {
    const char* word;
    bool command_line;
    std::size_t boxes;
  } cases[] = {
      {"shellshell123412345678", false, 1},
      {"shellshell123412345678", true, 0},
      {"solidsolid12345678910", false, 1},
      {"solidsolid12345678910", true, 1},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    add_node(*st, 1, 0, 0, 0);
    add_node(*st, 2, 1, 0, 0);
    add_node(*st, 3, 1, 1, 0);
    add_node(*st, 4, 0, 1, 0);
    add_node(*st, st->app.node_num_max - 4, 9, 9, 9);
    add_elem(*st, {1, 2, 3, 4}, std::string(c.word).starts_with("solid") ? -1 : 1);
    select_elems(*st, {1});
    if (c.command_line) st->app.args[1] = "model.kzt";
    auto& it = st->script.script_items;
    it[1] = c.word, it[2] = "0.1", it[3] = "sall", it[4] = "Calculix";
    mesh::Set_Elem_Copy_shell_shell_2(*st, -10);
    EXPECT_TRUE(st->script_error) << c.word;
    EXPECT_EQ(st->model.node_count, 5) << c.word;
    ASSERT_EQ(st->plat.dialogs.shown.size(), c.boxes) << c.word << " " << c.command_line;
    if (c.boxes == 1) {
      EXPECT_EQ(st->plat.dialogs.shown[0].text, "ERROR Exceed Node number Max  " + std::to_string(st->app.node_num_max));
    }
  }
}

}  // namespace

namespace {

// Everything of the model and the run that the conversion may change, bits of reals included:
// the live node rows, every element row, the number lookup of the numbers made, the node sets,
// the shown mid-side node table, the messages and the script items.
struct Image {
  std::vector<std::int64_t> nodes, elements, lookup, sets, table;
  std::vector<std::string> messages, items;
  bool error = false;
  std::int32_t after_last = 0;  // the number in the row after the last node (not compared)
};

std::int64_t bits(double v) {
  std::int64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

Image image(const State& st, std::int32_t first_new, std::int32_t last_new) {
  const auto& m = st.model;
  Image im;
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const auto r = std::size_t(k);
    im.nodes.push_back(m.node_num[r]);
    for (int c = 0; c < core::node_row; ++c) im.nodes.push_back(bits(m.node_xyz[r][c]));
    for (int c = 0; c < core::entity_flag_row; ++c) im.nodes.push_back(m.node_flag[r][c]);
    for (int c = 0; c < 5; ++c) im.nodes.push_back(bits(m.node_vec[r][c]));
    im.nodes.push_back(bits(m.node_plot_value[r]));
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    im.elements.insert(im.elements.end(), m.elem_conn[std::size_t(e)], m.elem_conn[std::size_t(e)] + core::elem_row);
    im.elements.insert(im.elements.end(), m.elem_attr[std::size_t(e)], m.elem_attr[std::size_t(e)] + core::elem_attr_row);
  }
  for (std::int32_t n = first_new; n <= last_new; ++n) im.lookup.push_back(m.node_num_to_idx[std::size_t(n)]);
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    for (std::int32_t s = 1; s <= m.neset_count; ++s) im.sets.push_back(m.set_member[std::size_t(k)][s]);
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    for (int s = 1; s <= 12; ++s) im.table.push_back(bits(m.result_table[std::size_t(e)][s]));
  const auto& listed = st.forms.form2.ListBox_Process.items;
  for (std::size_t k = 0; k < listed.size(); ++k) im.messages.push_back(listed[k]);
  im.items.assign(st.script.script_items.begin(), st.script.script_items.begin() + 8);
  im.error = st.script_error;
  im.after_last = m.node_num[std::size_t(m.node_count) + 1];
  return im;
}

void expect_same(const Image& a, const Image& b, const std::string& what) {
  EXPECT_EQ(a.nodes, b.nodes) << what;
  EXPECT_EQ(a.elements, b.elements) << what;
  EXPECT_EQ(a.lookup, b.lookup) << what;
  EXPECT_EQ(a.sets, b.sets) << what;
  EXPECT_EQ(a.table, b.table) << what;
  EXPECT_EQ(a.messages, b.messages) << what;
  EXPECT_EQ(a.items, b.items) << what;
  EXPECT_EQ(a.error, b.error) << what;
}

// A sheet of nx x ny unit shells (or two triangles a cell, stored as a, b, c, c) in the plane
// z = 0, node (i, j) numbered 100 + i + (nx + 1) j with the temperature 20 + i + 3 j; the rows
// in descending number order when `reversed`. On top of its first cell a second shell on nodes
// of its own at the same places (mid-side nodes on one place from different edges, with other
// temperatures), a shell whose corner stands `offset` off the sheet's (0: none), an unselected
// line element whose slots name numbers the conversion gives, a node set, rows past the last
// node holding values and set marks of a node removed before, and the mid-side node table shown
// with numbers the conversion gives.
void sheet(State& st, int nx, int ny, bool triangles, bool reversed, double offset) {
  auto& m = st.model;
  std::vector<std::array<double, 4>> nodes;  // number, x, y, temperature
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) nodes.push_back({100.0 + i + (nx + 1) * j, double(i), double(j), 20.0 + i + 3 * j});
  if (reversed) std::reverse(nodes.begin(), nodes.end());
  for (const auto& n : nodes) {
    add_node(st, std::int32_t(n[0]), n[1], n[2], 0);
    m.node_vec[std::size_t(m.node_count)][4] = n[3];
  }
  auto at = [&](int i, int j) { return 100 + i + (nx + 1) * j; };
  std::vector<std::int32_t> selected;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      if (triangles) {
        selected.push_back(add_elem(st, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i + 1, j + 1)}, 1, 1, 2));
        selected.push_back(add_elem(st, {at(i, j), at(i + 1, j + 1), at(i, j + 1), at(i, j + 1)}, 1, 1, 2));
      } else {
        selected.push_back(add_elem(st, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, 1 + j % 2, 1, 2));
      }
    }
  const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    add_node(st, 10 + k, corners[k][0], corners[k][1], 0);
    m.node_vec[std::size_t(m.node_count)][4] = 90.0 + k;
  }
  selected.push_back(add_elem(st, {10, 11, 12, triangles ? 12 : 13}, 5, 1, 2));
  if (offset > 0) {
    add_node(st, 20, nx + offset, 0, 0);
    add_node(st, 21, nx + 1, 0, 0);
    add_node(st, 22, nx + 1, 1, 0);
    selected.push_back(triangles ? add_elem(st, {20, 21, at(nx, 1), at(nx, 1)}, 6, 1, 2)
                                 : add_elem(st, {20, 21, 22, at(nx, 1)}, 6, 1, 2));
  }
  const std::int32_t top = 100 + (nx + 1) * (ny + 1) - 1;  // the largest number in use
  const std::int32_t line = add_elem(st, {at(0, 0), at(1, 0)}, 7, 1, 1);
  for (int s = 3; s <= 10; ++s) m.elem_conn[std::size_t(line)][s] = top + 1 + 3 * s;
  select_elems(st, selected);
  make_set(st, 1, "edge", 1, {1, 2, 3});
  for (std::int32_t r = m.node_count + 1; r <= m.node_count + 40; ++r) {
    m.node_vec[std::size_t(r)][1] = 7.5;
    m.node_plot_value[std::size_t(r)] = 3.25f;
    m.node_xyz[std::size_t(r)][5] = -1;
    m.set_member[std::size_t(r)][1] = 1;
  }
  st.forms.form1_toprow.Panel44.visible = true;
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    for (int s = 1; s <= 12; ++s) m.result_table[std::size_t(e)][s] = top + e + 2 * s + (s == 12 ? 0.25 : 0);
}

}  // namespace

// The conversion that places the mid-side nodes at once leaves the model, the messages and the
// items as the one that makes them one by one with a merge every so many nodes does: shells and
// triangles, rows in and out of number order, places reached from different edges, Japanese
// messages; and when two places lie closer than the merge distance it gives way to the step-wise
// conversion after having worked out the places. Either way a new node starts with a clean row.
TEST(ElemSecondOrder, MidSideNodesAtOnceAsOneByOne) {
  struct Case {
    bool triangles, reversed, english;
    double offset;
  } cases[] = {{false, false, true, 0}, {false, true, false, 0}, {true, false, true, 0}, {true, true, true, 0},
               {false, false, true, 0.0004}, {true, true, false, 0.0004}};
  for (const auto& c : cases) {
    const std::string what = std::string(c.triangles ? "triangles" : "shells") + (c.reversed ? ", reversed" : "") +
                             (c.english ? "" : ", Japanese") + (c.offset > 0 ? ", close places" : "");
    const std::string line = std::string(c.english ? "elemcopy," : "要素コピー,") +
                             (c.triangles ? "shellshell123456" : "shellshell12345678") + ",0.001,sall";
    Image images[2];
    for (int at_once = 0; at_once < 2; ++at_once) {
      mesh::second_order_at_once(at_once == 1);
      auto st = empty_model(c.english);
      sheet(*st, 7, 5, c.triangles, c.reversed, c.offset);
      const std::int32_t before = st->model.node_count;
      run_line(*st, line);
      images[at_once] = image(*st, 100, 100 + 48 + 400);
      // The new nodes took rows that held a removed node's values and set marks: none passed on.
      const auto& m = st->model;
      for (std::int32_t r = before + 1; r <= m.node_count; ++r) {
        EXPECT_EQ(m.node_vec[std::size_t(r)][1], 0.0) << what << " row " << r;
        EXPECT_EQ(m.node_plot_value[std::size_t(r)], 0.0f) << what << " row " << r;
        EXPECT_EQ(m.node_xyz[std::size_t(r)][5], 0.0) << what << " row " << r;
        EXPECT_EQ(m.set_member[std::size_t(r)][1], 0) << what << " row " << r;
      }
    }
    mesh::second_order_at_once(true);
    expect_same(images[1], images[0], what);
    EXPECT_FALSE(images[1].error) << what;
    EXPECT_GE(images[1].messages.size(), 3u) << what;
    // Made at once, no node was made to be merged away; one by one, the row after the last node
    // held one. With places too close that is the step-wise conversion too.
    EXPECT_NE(images[0].after_last, 0) << what;
    EXPECT_EQ(images[1].after_last == 0, c.offset == 0) << what;
  }
}
