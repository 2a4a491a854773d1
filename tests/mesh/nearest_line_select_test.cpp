// Nearest node and element selections, selections along lines and shell boundaries, node use
// counts and the solver face numbering.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "mesh/face_numbers.h"
#include "mesh/filter_slots.h"
#include "mesh/selection_fixture.h"
#include "mesh/selection_passes.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_view.h"
#include "forms/TForm4.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

Nums range(int a, int b) {
  Nums v;
  for (int k = a; k <= b; ++k) v.push_back(k);
  return v;
}

// Nodes 1..10 at x = number on the x axis, node 11 at (4, 5, 0).
std::unique_ptr<State> axis_nodes() {
  auto st = empty_model();
  for (int n = 1; n <= 10; ++n) add_node(*st, n, n, 0, 0);
  add_node(*st, 11, 4, 5, 0);
  return st;
}

TEST(NearestSelect, NodesNearestToAPointUnderEachMode) {
  struct Case {
    const char* line;
    Nums before;
    Nums after;
    const char* tail;  // the message ends with it
  } cases[] = {
      {"nodesel,n,near,3.2,0,0", {7}, {3}, " Sellect number of Point =1 "},
      {"nodesel,n,near,3.5,0,0", {}, {3}, " Sellect number of Point =1 "},  // a tie keeps the lower index
      {"nodesel,n,near,3.5,0,0,2", {}, {3, 4}, " Sellect number of Point =2 "},
      {"nodesel,a,nearx,7.1", {1}, {1, 7}, " Sellect number of Point =1 "},
      {"nodesel,d,near,5,0,0", range(1, 11), {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}, " Sellect number of Point =1 "},
      {"nodesel,r,near,9,0,0", {2, 3}, {3}, " Sellect number of Point =1 "},
      {"nodesel,alld,near,1,0,0", {}, range(2, 11), " Sellect number of Point =1 "},
      {"nodesel,n,nearx,4,,,-1", {}, {4, 11}, " Sellect number of Point =-1 "},  // the nearest and its plane
      {"nodesel,n,neary,,5", {}, {11}, " Sellect number of Point =1 "},
      {"nodesel,n,near,1,0,0,0", {5}, {}, " Sellect number of Point =0 "},
  };
  for (const auto& c : cases) {
    auto st = axis_nodes();
    select_nodes(*st, c.before);
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(flagged_nodes(*st), c.after) << c.line;
    EXPECT_TRUE(msg.ends_with(c.tail)) << c.line << ": " << msg;
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(st->mesh.sel.last_sel_count, std::int32_t(c.after.size())) << c.line;
  }
}

TEST(NearestSelect, MovesTheFoundNodeOntoThePoint) {
  auto st = axis_nodes();
  run_line(*st, "nodesel,n,nearx,3.25,,,1,1");
  EXPECT_EQ(flagged_nodes(*st), Nums{3});
  EXPECT_DOUBLE_EQ(st->model.node_xyz[3][1], 3.25);
  EXPECT_DOUBLE_EQ(st->model.node_xyz[3][2], 0.0);
  // The plane form moves every node of the plane onto the given coordinate.
  run_line(*st, "nodesel,n,nearx,4.5,,,-1,1");
  EXPECT_EQ(flagged_nodes(*st), (Nums{4, 11}));
  EXPECT_DOUBLE_EQ(st->model.node_xyz[4][1], 4.5);
  EXPECT_DOUBLE_EQ(st->model.node_xyz[11][1], 4.5);
  EXPECT_DOUBLE_EQ(st->model.node_xyz[11][2], 5.0);
}

// Refused lines fail the run; a node that an earlier pass moved stays moved, and the flags are as
// the mode prepared them (a new selection cleared, an added one kept).
TEST(NearestSelect, Refusals) {
  struct Case {
    const char* prep;
    const char* line;
    const char* message;
  } cases[] = {
      {"", "nodesel,n,near,5,0,0,20", "ERROR　sellected nodes are not  sufficent must be exceed 20"},
      {"nodesel,kijyun,11,1", "nodesel,n,near,1,0,0,2,1", "ERROR ERROR No Element sellected"},
      {"nodesel,kijyun,20,1", "nodesel,n,near,1,0,0", "ERROR ERROR No Element sellected"},
      {"", "nodesel,n,near,1,0,0,1,10", "エラー　節点移動は　XYZいずれか一つの座標についてのみ実施できます　Nearxなど"},
  };
  for (const auto& c : cases) {
    auto st = axis_nodes();
    if (*c.prep != 0) run_line(*st, c.prep);
    select_nodes(*st, {2, 5});
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(msg, c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    // The new selection was prepared (cleared) before the nearest pass refused.
    EXPECT_EQ(flagged_nodes(*st), Nums{}) << c.line;
    for (int n = 1; n <= 10; ++n) EXPECT_DOUBLE_EQ(st->model.node_xyz[std::size_t(n)][1], n) << c.line;
    // Above the base 11 only node 11 is a candidate: the first pass moved it onto the point
    // before the second found none, and the move stays.
    const bool moved = std::string(c.prep) == "nodesel,kijyun,11,1";
    EXPECT_DOUBLE_EQ(st->model.node_xyz[11][1], moved ? 1.0 : 4.0) << c.line;
    EXPECT_DOUBLE_EQ(st->model.node_xyz[11][2], moved ? 0.0 : 5.0) << c.line;
  }
  auto st = axis_nodes();
  st->mesh.coord_sys[0] = 11;
  select_nodes(*st, {2});
  EXPECT_EQ(run_line(*st, "nodesel,a,near,1,0,0"), "ERROR Must be Global coordinate");
  EXPECT_EQ(flagged_nodes(*st), Nums{2});
  // A refused one-axis line leaves its point with the unread components at 0, as a line that
  // ran does.
  auto few = axis_nodes();
  EXPECT_EQ(run_line(*few, "nodesel,n,nearx,5,,,20"), "ERROR　sellected nodes are not  sufficent must be exceed 20");
  EXPECT_DOUBLE_EQ(few->mesh.xyz_work[1], 5.0);
  EXPECT_DOUBLE_EQ(few->mesh.xyz_work[2], 0.0);
  EXPECT_DOUBLE_EQ(few->mesh.xyz_work[3], 0.0);
}

// In a cylindrical system one axis is compared there; the angle wraps around 360 degrees.
TEST(NearestSelect, CylindricalAngleWraps) {
  auto st = empty_model();
  add_node(*st, 1, std::cos(5 * M_PI / 180) * 2, std::sin(5 * M_PI / 180) * 2, 0);
  add_node(*st, 2, 0, 3, 0);  // 90 degrees
  st->mesh.coord_sys[0] = 11;
  run_line(*st, "nodesel,n,neary,,350");
  EXPECT_EQ(flagged_nodes(*st), Nums{1});
  run_line(*st, "nodesel,n,nearx,2.9,,,1,1");  // r of node 2 onto 2.9, its angle kept
  EXPECT_EQ(flagged_nodes(*st), Nums{2});
  EXPECT_NEAR(st->model.node_xyz[2][1], 0.0, 1e-9);
  EXPECT_NEAR(st->model.node_xyz[2][2], 2.9, 1e-9);
}

TEST(NearestSelect, ElementsNearestToAPoint) {
  // Three unit hexahedra along x: centres at x = 0.5, 1.5, 2.5.
  struct Case {
    const char* line;
    Nums before;
    Nums after;
    const char* message;  // the message contains it
  } cases[] = {
      {"elemsel,n,near,1.4,0.5,0.5", {3}, {2}, "Nearest element=2  Number of elements=1"},
      {"elemsel,n,near,1,0.5,0.5", {}, {2}, "Nearest element=2"},  // a tie takes the higher index
      {"elemsel,n,near,0,0,0,2", {}, {1, 2}, "Nearest element=1  Number of elements=2"},
      {"elemsel,alld,near,0,0,0", {}, {2, 3}, "Nearest element=1"},
      {"elemsel,r,near,0,0,0,5", {2}, {2}, "Nearest element=2"},
      {"elemsel,a,nearx,2.9", {1}, {1, 3}, "Nearest element=3"},
  };
  for (const auto& c : cases) {
    auto st = empty_model();
    hex_block(*st, 3, 1, 1);
    select_elems(*st, c.before);
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(flagged_elems(*st), c.after) << c.line;
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.line << ": " << msg;
    EXPECT_FALSE(st->script_error) << c.line;
  }
  auto st = empty_model();
  hex_block(*st, 3, 1, 1);
  EXPECT_EQ(run_line(*st, "elemsel,r,near,0,0,0"), "ERROR ERROR No Element sellected");
  EXPECT_TRUE(st->script_error);
  select_elems(*st, {1});
  run_line(*st, "elemsel,alld,near,0,0,0");
  const Nums kept = flagged_elems(*st);
  ASSERT_EQ(kept, (Nums{2, 3}));
  // With the base past the last element there is no candidate; the line has deselected the
  // elements below the base before it was refused.
  st->mesh.sel_counters[1] = 9;
  EXPECT_EQ(run_line(*st, "elemsel,alld,near,0,0,0"), "ERROR ERROR No Element sellected");
  EXPECT_EQ(flagged_elems(*st), Nums{});
  st->mesh.sel_counters[1] = 2;
  select_elems(*st, {1});
  EXPECT_EQ(run_line(*st, "elemsel,r,near,0,0,0"), "ERROR ERROR No Element sellected");
  EXPECT_EQ(flagged_elems(*st), Nums{});
}

// Nodes 1..11 on the x axis from 0 to 10, 20 at x = 20, 21 just off the axis, 22 exactly the
// tolerance off it, 23 at (5, 5, 0), 24 at (3, 3, 7).
std::unique_ptr<State> line_nodes() {
  auto st = empty_model();
  for (int n = 1; n <= 11; ++n) add_node(*st, n, n - 1, 0, 0);
  add_node(*st, 20, 20, 0, 0);
  add_node(*st, 21, 5, 0.005, 0);
  add_node(*st, 22, 5, 0.01, 0);
  add_node(*st, 23, 5, 5, 0);
  add_node(*st, 24, 3, 3, 7);
  return st;
}

TEST(LineSelect, NodesOnASegmentTheWholeLineOrAPlaneProjection) {
  Nums on_axis = range(1, 11);
  on_axis.push_back(21);
  Nums whole = range(1, 11);
  whole.push_back(20);
  whole.push_back(21);
  struct Case {
    const char* line;
    Nums before;
    Nums after;
    const char* message;
  } cases[] = {
      {"nodesel,n,line,0,0,0,10,0,0", {23}, on_axis,
       "Select Node between 2 Points (0.0E+00,0.0E+00,0.0E+00) (1.0E+01,0.0E+00,0.0E+00) a_mode=0   "
       "Number of nodes sellected (before processing)=1　処理後選択数=12"},
      {"nodesel,n,line,0,0,0,10,0,0,,mugen", {}, whole, nullptr},
      {"nodesel,n,nline,1,11", {}, on_axis,
       "Select Node between 2 Nodes  1 to 11 a_mode=0   Number of nodes sellected (before processing)=0　処理後選択数=12"},
      {"nodesel,d,nline,1,11", {1, 23}, {23}, nullptr},
      {"nodesel,a,nline,1,6", {23}, {1, 2, 3, 4, 5, 6, 21, 23}, nullptr},
      {"nodesel,n,xy,0,0,5,10,10,5", {}, {1, 23, 24}, nullptr},
      {"nodesel,n,line,0,0,0,10,10,10", {}, {1}, nullptr},
  };
  for (const auto& c : cases) {
    auto st = line_nodes();
    select_nodes(*st, c.before);
    const std::string msg = run_line(*st, c.line);
    EXPECT_EQ(flagged_nodes(*st), c.after) << c.line;
    if (c.message != nullptr) {
      EXPECT_EQ(msg, c.message) << c.line;
    }
    EXPECT_FALSE(st->script_error) << c.line;
  }
  auto st = line_nodes();
  st->english_ui = false;
  const std::string msg = run_line(*st, "nodesel,n,xy,0,0,5,10,10,5");
  EXPECT_NE(msg.find(" 平面xyに対する法線向(Z)は全て選択 "), std::string::npos) << msg;
}

TEST(LineSelect, RefusalsChangeNothing) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"nodesel,n,nline,0,5", "ERROR ERROR Wrong Node Number"},
      {"nodesel,n,nline,1,99", "エラー　節点 99  が存在しません"},
      {"nodesel,n,nline,98,99", "エラー　節点 98 99  が存在しません"},
      {"nodesel,n,line,1,1,1,1,1,1", "エラー　２節点の座標 が一致しています"},
  };
  for (const auto& c : cases) {
    auto st = line_nodes();
    select_nodes(*st, {23});
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(flagged_nodes(*st), Nums{23}) << c.line;
  }
  auto st = line_nodes();
  st->mesh.coord_sys[0] = 11;
  select_nodes(*st, {23});
  EXPECT_EQ(run_line(*st, "nodesel,n,nline,1,11"), "エラー　全体系に指定願います");
  EXPECT_EQ(flagged_nodes(*st), Nums{23});
}

// Two quadrilaterals sharing the edge 2-5, and a triangle 7-8-9 apart.
std::unique_ptr<State> shell_patch() {
  auto st = empty_model();
  const double xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {5, 0}, {6, 0}, {5, 1}};
  for (int n = 1; n <= 9; ++n) add_node(*st, n, xy[n - 1][0], xy[n - 1][1], 0);
  add_elem(*st, {1, 2, 5, 4});
  add_elem(*st, {2, 3, 6, 5});
  add_elem(*st, {7, 8, 9, 9});
  return st;
}

TEST(LineSelect, ShellBoundaryWholeOrTracedFromAStartNode) {
  struct Case {
    const char* line;
    Nums nodes_before;
    Nums elems_before;
    Nums nodes;
    Nums elems;
    const char* message;
  } cases[] = {
      {"elemsel,n,kyouyu2,0", {}, {}, range(1, 9), {1, 2, 3}, "選択節点数=9  Nmax[1]= 0"},
      {"elemsel,r,kyouyu2,0", {}, {1, 2}, range(1, 6), {1, 2}, "選択節点数=6  Nmax[1]= 0"},
      {"elemsel,n,kyouyu2,1", range(1, 9), {}, range(1, 6), {1, 2}, "選択節点数=6  Nmax[1]= 1"},
      {"elemsel,n,kyouyu2,7", range(1, 9), {}, {7, 8, 9}, {3}, "選択節点数=3  Nmax[1]= 7"},
      // The walk keeps to flagged nodes: from 1 along 1-2-3 only, and back.
      {"elemsel,n,kyouyu2,1", {1, 2, 3}, {}, {1, 2, 3}, {1, 2}, "選択節点数=3  Nmax[1]= 1"},
      // A start node on no walkable edge marks nothing.
      {"elemsel,n,kyouyu2,5", {1, 2, 3}, {}, {}, {}, "選択節点数=0  Nmax[1]= 5"},
  };
  for (const auto& c : cases) {
    auto st = shell_patch();
    select_nodes(*st, c.nodes_before);
    select_elems(*st, c.elems_before);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_EQ(flagged_nodes(*st), c.nodes) << c.line;
    EXPECT_EQ(flagged_elems(*st), c.elems) << c.line;
    EXPECT_EQ(st->model.elem_conn[3][4], 9) << "the triangle keeps its repeated corner";
  }
}

TEST(NodeUseCounts, CountsValueListAndRange) {
  auto st = empty_model();
  for (int n = 1; n <= 12; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2, 3, 3});  // two triangles sharing 2-3
  add_elem(*st, {2, 4, 3, 3});
  add_elem(*st, {5, 6, 7, 7, 8, 9, 10, 10});  // a wedge in eight slots
  st->forms.form4.elf_real_4.items.add("stale");
  mesh::check_mesh_1(*st);
  const auto& count = st->mesh.sel.node_use_count;
  const std::int32_t want[] = {0, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0};
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(count[std::size_t(n)], want[n]) << "node " << n;
  EXPECT_EQ(st->forms.form4.elf_real_4.items.items(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(st->mesh.sel.attr_combo_range[1], 1);
  EXPECT_EQ(st->mesh.sel.attr_combo_range[2], 2);

  auto empty = empty_model();
  empty->forms.form4.elf_real_4.items.add("kept");
  empty->mesh.sel.attr_combo_range[2] = 7;
  mesh::check_mesh_1(*empty);
  EXPECT_EQ(empty->forms.form4.elf_real_4.items.items(), std::vector<std::string>{"kept"});
  EXPECT_EQ(empty->mesh.sel.attr_combo_range[2], 7);

  // Ten-node elements count no corner: the list empties, the largest count is 0 and the
  // smallest, which only a listed count sets, stays.
  auto tets = empty_model();
  for (int n = 1; n <= 10; ++n) add_node(*tets, n, n, 0, 0);
  add_elem(*tets, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  tets->forms.form4.elf_real_4.items.add("stale");
  tets->mesh.sel.attr_combo_range[1] = 3;
  tets->mesh.sel.attr_combo_range[2] = 7;
  mesh::check_mesh_1(*tets);
  EXPECT_TRUE(tets->forms.form4.elf_real_4.items.items().empty());
  EXPECT_EQ(tets->mesh.sel.attr_combo_range[1], 3);
  EXPECT_EQ(tets->mesh.sel.attr_combo_range[2], 0);
}

// Counts by the element's node count: a row whose slot 3 repeats slot 4 is a wedge even when
// slot 8 does not repeat slot 7, and a hexahedron with slot 9 alone filled still counts.
TEST(NodeUseCounts, EveryElementByItsNodeCount) {
  auto st = empty_model();
  for (int n = 1; n <= 20; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2, 3, 3, 4, 5, 6, 7});          // wedge: slots 1, 2, 3, 5, 6, 7
  add_elem(*st, {8, 9, 10, 11, 12, 13, 14, 15, 16});  // slot 9 filled, slot 10 empty: 8 corners
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8, 17, 18});  // ten nodes: not counted
  mesh::check_mesh_1b(*st);
  const auto& count = st->mesh.sel.node_use_count;
  const std::int32_t want[] = {0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(count[std::size_t(n)], want[n]) << "node " << n;
}

// The slots of the connectivity kind get the counts that occur; other slots keep their lists.
TEST(NodeUseCounts, ConnectivitySlotsAreRefilled) {
  auto st = empty_model(false);
  for (int n = 1; n <= 6; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2, 3, 3});
  add_elem(*st, {2, 4, 3, 3});
  mesh::slot(*st, 2).kind->set_text("要素節点　共有");
  mesh::slot(*st, 5).kind->set_text("要素節点　共有");
  mesh::slot(*st, 3).kind->set_text("節点番号");
  mesh::slot(*st, 3).elf_min->items.add("old");
  mesh::panel_set_youso_setten(*st);
  const std::vector<std::string> counts{"1", "2"};
  EXPECT_EQ(mesh::slot(*st, 2).elf_min->items.items(), counts);
  EXPECT_EQ(mesh::slot(*st, 5).elf_max->items.items(), counts);
  EXPECT_EQ(mesh::slot(*st, 3).elf_min->items.items(), std::vector<std::string>{"old"});
  EXPECT_EQ(st->mesh.sel.attr_combo_range[2], 2);
}

TEST(NodeUseCounts, ReselectCaptionOfOneSlot) {
  for (const bool english : {true, false}) {
    auto st = empty_model(english);
    mesh::chushutu_set(*st, 3);
    mesh::chushutu_set(*st, 7);
    EXPECT_EQ(st->forms.form4.smode_3.text(), english ? "Sel." : "抜出し");
    EXPECT_EQ(st->forms.form4.smode_1.text(), "全体");  // the designed mode, untouched
    EXPECT_EQ(st->forms.form4.smode_6.text(), "全体");
  }
}

TEST(FaceNumbers, TablesAndCaptionsFollowTheSolver) {
  using Hexa = std::vector<std::int32_t>;
  auto hexa = [](const State& st) { return Hexa(st.mesh.men_no_tbl.begin(), st.mesh.men_no_tbl.end()); };
  auto captions = [](State& st) {
    auto& f1 = st.forms.form1_view;
    std::string s;
    for (auto* p : {&f1.me1, &f1.me2, &f1.me3, &f1.me4, &f1.me5, &f1.me6}) s += p->caption;
    return s;
  };
  auto st = empty_model();
  auto& f1 = st->forms;
  f1.form1_choices.face_label.set_text("face_label");
  mesh::face_no_set(*st);
  EXPECT_EQ(hexa(*st), (Hexa{0, 1, 2, 3, 4, 5, 6, 0, 0}));
  EXPECT_EQ(st->mesh.face_no_tetra[1], 0);

  f1.form1_choices.face_label.set_text("NISA 面番号");
  mesh::face_no_set(*st);
  EXPECT_EQ(hexa(*st), (Hexa{0, 1, 3, 4, 5, 6, 2, 0, 0}));
  EXPECT_EQ(st->mesh.face_no_prism[5], 2);
  EXPECT_EQ(f1.form1_view.men_panel.font.color, gui::clBlack);

  f1.form1_view.men_panel.item_index = 4;
  f1.form1_choices.face_label.set_text("Mentat 面番号");
  mesh::face_no_set(*st);
  EXPECT_EQ(hexa(*st), (Hexa{0, 5, 1, 2, 3, 4, 6, 0, 0}));
  EXPECT_EQ(st->mesh.face_no_tetra[1], 4);
  EXPECT_EQ(st->mesh.face_no_pyramid[1], 5);
  EXPECT_EQ(captions(*st), "012345");
  EXPECT_EQ(f1.form1_view.men_panel.items.items(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(f1.form1_view.men_panel.font.color, core::RColor(0, 0, 100));
  EXPECT_EQ(f1.form1_view.men_panel.item_index, 4);

  f1.form1_choices.face_label.set_text("MARC 面番号");
  mesh::face_no_set(*st);
  EXPECT_EQ(hexa(*st), (Hexa{0, 5, 1, 2, 3, 4, 6, 0, 0}));
  EXPECT_EQ(captions(*st), "123456");
  EXPECT_EQ(f1.form1_view.men_panel.font.color, gui::clBlack);
  EXPECT_EQ(f1.form1_view.men_panel.item_index, 4);
}

}  // namespace
