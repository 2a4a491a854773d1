// Node copies of the selected nodes: rows of copies, scaling, the array form and the one-copy
// renumbering. The selection is set in the node flags as the selection commands leave it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "support/probes.h"
#include "mesh/node_checks.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace {

bool selected(State& st, int n) { return st.model.node_flag[std::size_t(core::node_index_of(st, n))][2] != 0; }

// Builds the model by `setup`, selects the nodes numbered `sel` and runs `lines` one by one.
std::unique_ptr<State> copy_run(const std::string& setup, const std::vector<int>& sel, const std::vector<std::string>& lines,
                                bool english = true, int capacity = 2000) {
  auto st = make_test_state(capacity, english);
  run_script(*st, setup + "end\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  for (int n : sel) st->model.node_flag[std::size_t(core::node_index_of(*st, n))][2] = 1;
  int i = 50;
  for (const auto& l : lines) dispatch_line(*st, i++, l);
  return st;
}

// Nodes 1, 2, 3 at x = 0, 1, 2 (selected) and node 4 at (9, 9, 9).
const char* kThree = "node,1,0,0,0,3,2,0,0\nnode,4,9,9,9\n";

TEST(NodeCopySelected, RowsOfCopies) {
  struct Case {
    const char* line;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      {"nodecopy,3,100,sall,,,1,0,0", {{101, {1, 0, 0}}, {203, {4, 0, 0}}, {1, {0, 0, 0}}}, 10},
      {"nodecopy,3,100,sall,,,10,m,m", {{102, {5.5, 0, 0}}, {202, {10, 0, 0}}}, 10},
      {"nodecopy,3,100,sall,,,10,k,k", {{102, {6, 0, 0}}, {202, {11, 0, 0}}}, 10},
      {"nodecopy,3,100,sall,,,10,i,i", {{102, {10, 0, 0}}, {202, {19, 0, 0}}}, 10},
      // Increment 0 and one row: the selection moves in place.
      {"nodecopy,1,0,sall,,,0,5,0", {{1, {0, 5, 0}}, {3, {2, 5, 0}}, {4, {9, 9, 9}}}, 4},
      // Automatic numbering with an order: K = 4 - 3 = 1, rows 5..7 and 8..10 in x order.
      {"nodecopy,3,auto,sall,x,,0,1,0", {{5, {0, 1, 0}}, {7, {2, 1, 0}}, {10, {2, 2, 0}}}, 10},
      {"nodecopy,3,autoa,sall,-x,,0,1,0", {{5, {2, 0, 0}}, {7, {0, 0, 0}}, {8, {2, 1, 0}}, {13, {0, 2, 0}}}, 13},
      // Copy index with final coordinates: copy 1 rewrites the source itself.
      {"nodecopy,2,100,sall,,,kais*10,m,m", {{1, {10, 0, 0}}, {103, {20, 0, 0}}}, 7},
      // Source variables (with automatic numbering): final coordinates from the three names.
      {"nodecopy,3,auto,sall,,,xsel+10,ysel,zsel", {{7, {7, 0, 0}}, {11, {12, 0, 0}}}, 10},
  };
  for (const auto& c : cases) {
    auto st = copy_run(kThree, {1, 2, 3}, {c.line});
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
    EXPECT_TRUE(selected(*st, 1)) << c.line;
    if (c.count > 4) {
      EXPECT_FALSE(selected(*st, st->model.node_num[std::size_t(st->model.node_count)])) << c.line;
    }
  }
}

TEST(NodeCopySelected, AutomaticNumberingWithoutOrderStepsByTheNodeCount) {
  std::string setup;
  for (int n = 1; n <= 10; ++n) setup += "node," + std::to_string(n * 10) + "," + std::to_string(n) + ",0,0\n";
  auto st = copy_run(setup, {10, 50, 90}, {"nodecopy,2,auto,sall,,,0,1,0,,ka,kb"});
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  expect_nodes(*st, {{101, {1, 1, 0}}, {105, {5, 1, 0}}, {109, {9, 1, 0}}}, "auto");
  EXPECT_EQ(st->model.node_count, 13);
  EXPECT_EQ(var(*st, "ka"), 101);
  EXPECT_EQ(var(*st, "kb"), 109);
}

TEST(NodeCopySelected, ElementsBetweenOrderedRowsAndRings) {
  auto st = copy_run(kThree, {1, 2, 3}, {"nodecopy,2,10,sall,x,,0,1,0,,,,1"});
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  ASSERT_EQ(st->model.elem_count, 2);
  EXPECT_EQ(quad(*st, 1), (std::array<int, 4>{1, 2, 12, 11}));
  EXPECT_EQ(quad(*st, 2), (std::array<int, 4>{2, 3, 13, 12}));

  // A ring of four nodes about the z axis closes its strip.
  auto ring = copy_run("node,1,1,0,0\nnode,2,0,1,0\nnode,3,-1,0,0\nnode,4,0,-1,0\ncyl,0,0,0,0,0,0\n", {1, 2, 3, 4},
                       {"nodecopy,2,10,sall,y360,,0,0,1,,,,1"});
  ASSERT_FALSE(ring->script_error) << messages(*ring).back();
  EXPECT_EQ(ring->model.elem_count, 4);
  EXPECT_EQ(quad(*ring, 4)[1], quad(*ring, 1)[0]);
}

TEST(NodeCopySelected, ScalingInPlace) {
  auto st = copy_run("node,1,1,2,3\nnode,2,4,5,6\n", {1, 2}, {"nodecopy,sunpou,0,sall,,,2,m,"}, false);
  ASSERT_FALSE(st->script_error);
  expect_nodes(*st, {{1, {2, 2, 3}}, {2, {8, 5, 6}}}, "scaled");
  const std::string two = core::henkan_xxx_keta_e2(2, 10, 2), one = core::henkan_xxx_keta_e2(1, 10, 2);
  EXPECT_TRUE(has_message(*st, "全体系 X座標拡大率" + two + "   Y 座標は元の値 Z座標拡大率" + one + "  ")) << messages(*st).back();
}

TEST(NodeCopySelected, Refusals) {
  struct Case {
    std::vector<int> sel;
    const char* line;
    const char* message;
  } cases[] = {
      {{}, "nodecopy,3,100,sall,,,1,0,0", "ERROR ERROR No Nodes Selected"},
      {{1, 2}, "nodecopy,-1,100,sall,,,1,0,0", "Error Error quit node generation because first input value is less than 0"},
      {{1, 2}, "nodecopy,3,100,sall,,,1,m,k", "ERROR ERROR X-Y-Z Additions are wrong"},
      {{1, 2}, "nodecopy,3,100,sall,,,i,m,0", "ERROR ERROR X-Y-Z Additions are wrong"},
      {{1, 2}, "nodecopy,3,100,sall,,,kais,0,0", "error error. Input item 6 to 7 must be m or k"},
      {{1, 2}, "nodecopy,3,100,sall,,,xsel+10,ysel,zsel", "error error. Input item 6 to 7 must be m or k"},
      {{1, 2}, "nodecopy,3,100,sall,,,1,0,0,,,,1", "ERROR not acceptable use of 12th item"},
      {{1, 2, 4}, "nodecopy,3,100,sall,z,,1,0,0", "exists on same coordinate."},
      {{1, 2}, "nodecopy,3,1000,sall,,,1,0,0", "ERROR. Exceed limitation node number 1500"},
      {{1, 2}, "nodecopy,600,1,sall,,,1,0,0", "Error Error Total number of nodes exceed limitation "},
  };
  for (const auto& c : cases) {
    auto st = copy_run("node,1,0,0,0\nnode,2,5,0,0\nnode,4,9,0,0\n", c.sel, {c.line}, true, 500);
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(st->model.node_count, 3) << c.line;
    expect_nodes(*st, {{1, {0, 0, 0}}, {2, {5, 0, 0}}}, c.line);
  }
}

TEST(NodeCopySelected, SphericalCopiesMoveAlongTheRay) {
  auto st = copy_run("node,1,1,2,2\nsph,0,0,0,0,0,0\n", {1}, {"nodecopy,3,10,sall,,,6,m,m"});
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  expect_nodes(*st, {{11, {1.5, 3, 3}}, {21, {2, 4, 4}}}, "spherical");

  // Element strips have no list to follow there: the copies are made, no element is, and the
  // refusal stops the run in the English dress only.
  for (const bool english : {true, false}) {
    auto strips = copy_run("node,1,1,2,2\nsph,0,0,0,0,0,0\n", {1}, {"nodecopy,3,10,sall,,,6,m,m,,,,1"}, english);
    EXPECT_EQ(strips->script_error, english);
    EXPECT_TRUE(has_message(*strips, english ? "ERROR not acceptable use of 12th item" : "入力⑫は利用できません"))
        << messages(*strips).back();
    EXPECT_EQ(strips->model.elem_count, 0);
    expect_nodes(*strips, {{11, {1.5, 3, 3}}, {21, {2, 4, 4}}}, "spherical with strips");
  }
}

TEST(NodeCopySelectedArrays, CopiesFollowTheArray) {
  const std::string setup =
      std::string(kThree) + "define_dimension,a,4\ndim,a[1],0\ndim,a[2],1\ndim,a[3],3\ndim,a[4],6\n";
  struct Case {
    const char* line;
    std::vector<At> nodes;
    int count;
  } cases[] = {
      {"nodecopy,4,100,sall,,,a[],k,k", {{1, {0, 0, 0}}, {102, {2, 0, 0}}, {202, {4, 0, 0}}, {302, {7, 0, 0}}}, 13},
      {"nodecopy,4,100,sall,,,a[],m,m", {{1, {0, 0, 0}}, {3, {0, 0, 0}}, {103, {1, 0, 0}}, {303, {6, 0, 0}}}, 13},
      {"nodecopy,4,100,sall,,,a[],mm,mm", {{2, {6, 0, 0}}, {102, {3, 0, 0}}, {302, {0, 0, 0}}}, 13},
      {"nodecopy,4,100,sall,,,-a[],k,k", {{102, {0, 0, 0}}, {302, {-5, 0, 0}}}, 13},
      // kk walks down from entry N and keeps the source row: x + a[3] - a[4], ...
      {"nodecopy,4,100,sall,,,a[],kk,kk", {{2, {1, 0, 0}}, {102, {-2, 0, 0}}, {202, {-4, 0, 0}}, {302, {-5, 0, 0}}}, 13},
      {"nodecopy,-2,100,sall,,,a[],k,k", {{1, {0, 0, 0}}}, 4},
  };
  for (const auto& c : cases) {
    auto st = copy_run(setup, {1, 2, 3}, {c.line});
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
  }
  auto cyl = copy_run(setup + "cyl,0,0,0,0,0,0\n", {1, 2, 3}, {"nodecopy,4,100,sall,,,a[],k,k"});
  EXPECT_TRUE(has_message(*cyl, "ERROR ERROR should  be use on golobal coordinate"));
  EXPECT_EQ(cyl->model.node_count, 4);
  auto shrt = copy_run(setup, {1, 2, 3}, {"nodecopy,4,100,sall,,,a[],k,k,2"});
  EXPECT_TRUE(has_message(*shrt, "ERROR ERROR use of ARRAY Number ")) << messages(*shrt).back();
  EXPECT_EQ(shrt->model.node_count, 4);
}

// A chain needs two different start nodes, and element strips need an ordered list; both
// refusals leave the model as it was.
TEST(NodeCopySelectedArrays, Refusals) {
  const std::string setup = std::string(kThree) + "define_dimension,a,3\ndim,a[1],0\ndim,a[2],1\ndim,a[3],3\n";
  struct Case {
    const char* line;
    const char* en;
    bool english;
  } cases[] = {
      {"nodecopy,3,100,sall,2,2,a[],k,k", "エラー 　入力④と⑤　最初のコピー元節点番号　2番目の節点番号が重複です", true},
      {"nodecopy,3,100,sall,,,a[],k,k,,,,1", "ERROR not acceptable use of 12th item", true},
      {"nodecopy,3,100,sall,,,a[],m,m,,,,2",
       "エラー　入力⑫は利用できません  ④にてnode,x,y,z　いずれか指定で利用可能になります", false},
  };
  for (const auto& c : cases) {
    auto st = copy_run(setup, {1, 2, 3}, {c.line}, c.english);
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.en)) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(st->model.node_count, 4) << c.line;
    EXPECT_EQ(st->model.elem_count, 0) << c.line;
    expect_nodes(*st, {{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}}, c.line);
  }
  // Two different start nodes make a chain, and the strips follow it.
  auto st = copy_run(setup, {1, 2, 3}, {"nodecopy,3,100,sall,2,3,a[],k,k,,,,1"});
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->model.elem_count, 4);
}

// Taken in node index order, the sources move the progress bar to every second index (ten
// nodes: every max(10 div 6, 2)), up to the bar's maximum; the command leaves the bar shown or
// hidden as it was. An ordering leaves the bar where it stood.
TEST(NodeCopySelectedArrays, ProgressFollowsTheSourceIndex) {
  const std::string setup = "node,1,0,0,0,10,9,0,0\ndefine_dimension,a,2\ndim,a[1],0\ndim,a[2],1\n";
  struct Case {
    const char* line;
    int max, position;
  } cases[] = {
      {"nodecopy,2,100,sall,,,a[],k,k", 100, 4},
      {"nodecopy,2,100,sall,,,a[],k,k", 3, 3},
      {"nodecopy,2,100,sall,x,,a[],k,k", 100, 0},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, setup + "end\n");
    for (int n : {1, 2, 3, 4, 5, 7}) st->model.node_flag[std::size_t(core::node_index_of(*st, n))][2] = 1;
    auto& bar = st->forms.form1_progress.ProgressBar1;
    bar.max = c.max;
    bar.position = 0;
    bar.visible = false;
    dispatch_line(*st, 50, c.line);
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(bar.position, c.position) << c.line << " max " << c.max;
    EXPECT_FALSE(bar.visible) << c.line;
  }
}

TEST(NodeCopyRenumber, OneNewNodePerListEntry) {
  struct Case {
    const char* line;
    std::vector<At> nodes;
    int count;
    const char* message;
  } cases[] = {
      {"nodecopy,-2,1001,sall,x,,0,10,0,2,ka,kb", {{1001, {0, 10, 0}}, {1003, {1, 10, 0}}, {1005, {2, 10, 0}}}, 7,
       "copy Sellected nodes  Node Number from 1001 to 1005 Node Add=2 GlobalX座標順** "},
      {"nodecopy,-2,,sall,-node", {{5, {2, 0, 0}}, {7, {0, 0, 0}}}, 7, " set to original (X,Y,Z) "},
      {"nodecopy,-2,auto,sall,,-node,m,3,m", {{5, {2, 3, 0}}, {7, {0, 3, 0}}}, 7, "X座標は元の値 Y座標は"},
      // A new number that belongs to a selected node moves it.
      {"nodecopy,-2,2,sall,x,,0,0,5", {{2, {0, 0, 5}}, {3, {1, 0, 5}}, {4, {2, 0, 5}}}, 4, "sellected 2 nodes has arranged."},
  };
  for (const auto& c : cases) {
    auto st = copy_run(kThree, {1, 2, 3}, {c.line});
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    expect_nodes(*st, c.nodes, c.line);
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << messages(*st).back();
  }
  auto st = copy_run(kThree, {1, 2, 3}, {"nodecopy,-2,1001,sall,x,,0,10,0,2,ka,kb"});
  EXPECT_EQ(var(*st, "ka"), 1001);
  EXPECT_EQ(var(*st, "kb"), 1005);
}

// Refusals make nothing, except two new nodes at one place: the new nodes up to the second of
// them stay.
TEST(NodeCopyRenumber, Refusals) {
  struct Case {
    const char* setup;
    const char* line;
    const char* message;
    int count;
  } cases[] = {
      {"", "nodecopy,-2,100,sall,,,0,1,0", "コピーする座標順", 4},
      // A first source node of 0 is none.
      {"", "nodecopy,-2,100,sall,0,,0,1,0", "コピーする座標順", 4},
      {"", "nodecopy,-2,100,sall,,0,0,1,0", "コピーする座標順", 4},
      {"", "nodecopy,-2,100,sall,y360,,0,1,0", "ERROR ERROR use only on Circular coordinate", 4},
      {"", "nodecopy,-2,100,sall,x,,kais,1,0", "ERROR ERROR X-Y-Z Additions are wrong", 4},
      {"", "nodecopy,-2,100,sall,x,,m,k,0", "ERROR ERROR X-Y-Z Additions are wrong", 4},
      {"", "nodecopy,-2,100,sall,x,,xsel,ymot,0", "error error. 7&8th input must be m", 4},
      {"node,2,0,0,0\n", "nodecopy,-2,100,sall,x,,0,0,0", "exists on same coordinate.", 4},
      {"node,2,0,0,0\n", "nodecopy,-2,100,sall,node,,0,0,0", "ERROR ERROR 2 Nodes Exist on same place100 節点101", 6},
  };
  for (const auto& c : cases) {
    auto st = copy_run(std::string(kThree) + c.setup, {1, 2, 3}, {c.line});
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(st->model.node_count, c.count) << c.line;
    if (c.count == 6) {
      EXPECT_NE(core::node_index_of(*st, 100), 0);
      EXPECT_NE(core::node_index_of(*st, 101), 0);
      EXPECT_EQ(core::node_index_of(*st, 102), 0);
      EXPECT_EQ(st->model.node_flag[std::size_t(core::node_index_of(*st, 101))][2], 0) << "a new node is not selected";
    }
  }
}

// Four selected nodes whose chain of nearest neighbours differs from their x order: x order
// 1, 2, 4, 3; the chain from the smallest x runs 1, 2, 3, 4, from the largest x 3, 2, 1, 4.
const char* kBend = "node,1,0,0,0\nnode,2,0.1,1,0\nnode,3,1.1,1,0\nnode,4,1,-0.5,0\n";

TEST(NodeCopyChains, ChainsOfNearestNeighbours) {
  struct Case {
    const char* line;
    std::array<int, 4> order;  // the source of new node 101, 102, 103, 104
    const char* message;       // a part of the report
  } cases[] = {
      {"nodecopy,-2,101,sall,xn,,0,0,5", {1, 2, 3, 4}, " ( Global最小 X 座標の節点が開始点) "},
      {"nodecopy,-2,101,sall,-xn,,0,0,5", {3, 2, 1, 4}, " ( Global最大 X 座標の節点が開始点) "},
      {"nodecopy,-2,101,sall,+XNJ,,0,0,5", {1, 2, 3, 4}, "最小 X 座標の節点が開始点"},
      {"nodecopy,-2,101,sall,yjn,,0,0,5", {4, 1, 2, 3}, "最小 Y 座標の節点が開始点"},
      // From a start node (a negative number counts as its magnitude), through a second one.
      {"nodecopy,-2,101,sall,3,4,0,0,5", {3, 4, 1, 2}, " Global コピー元の開始節点=3 コピー元２番目の節点=4 "},
      {"nodecopy,-2,101,sall,-3,,0,0,5", {3, 2, 1, 4}, " Global コピー元の開始節点=3 "},
      // Item 4 empty: item 5 is the ordering word.
      {"nodecopy,-2,101,sall,,-xn,0,0,5", {3, 2, 1, 4}, "最大 X"},
  };
  for (const auto& c : cases) {
    auto st = copy_run(kBend, {1, 2, 3, 4}, {c.line});
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    for (int k = 0; k < 4; ++k) {
      const auto src = node_at(*st, c.order[std::size_t(k)]);
      expect_nodes(*st, {{101 + k, {src[0], src[1], 5}}}, c.line);
    }
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << messages(*st).back();
  }
}

TEST(NodeCopyChains, ElementStripsFollowTheChain) {
  const std::string setup = std::string(kBend) + "define_dimension,a,2\ndim,a[1],0\ndim,a[2],1\n";
  using Strip = std::vector<std::array<int, 4>>;
  const Strip from_1 = {{1, 2, 102, 101}, {2, 3, 103, 102}, {3, 4, 104, 103}};
  const struct {
    const char* line;
    Strip strip;
  } cases[] = {
      {"nodecopy,2,100,sall,xn,,0,0,1,,,,1", from_1},
      {"nodecopy,2,100,sall,xn,,k,k,a[],,,,1", from_1},
      {"nodecopy,2,100,sall,3,2,0,0,1,,,,1", {{3, 2, 102, 103}, {2, 1, 101, 102}, {1, 4, 104, 101}}},
  };
  for (const auto& c : cases) {
    auto st = copy_run(setup, {1, 2, 3, 4}, {c.line});
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    ASSERT_EQ(st->model.elem_count, 3) << c.line;
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(quad(*st, e), c.strip[std::size_t(e - 1)]) << c.line << " element " << e;
  }
  auto st = copy_run(kBend, {1, 2, 3, 4}, {"nodecopy,2,100,sall,3,2,0,0,1"});
  EXPECT_TRUE(has_message(*st, "NodeCopy (copy=2   node addtion=100 3 コピー元の開始節点=3 コピー元２番目の節点=2 Global "))
      << messages(*st).back();
  auto ja = copy_run(kBend, {1, 2, 3, 4}, {"nodecopy,2,100,sall,-zn,,0,0,1"}, false);
  EXPECT_TRUE(has_message(*ja, "節点コピー（コピー数=2 　節点増分=100 -zn ( 全体系最大 Z 座標の節点が開始点) "))
      << messages(*ja).back();
}

TEST(NodeCopyChains, ChainRefusals) {
  struct Case {
    std::vector<int> sel;
    const char* setup;
    const char* line;
    const char* message;
  } cases[] = {
      {{1, 2, 3, 4}, "", "nodecopy,-2,101,sall,9,,0,0,5", "ERROR NO existtence of node 9"},
      {{1, 2, 3}, "", "nodecopy,2,100,sall,4,,0,0,1", "ERROR NO NODE has sellected"},
      {{1, 2, 3, 4, 5}, "node,5,1.1,1,0\n", "nodecopy,2,100,sall,xn,,0,0,1", "ERROR ERROR Try  doing node merge before sellecting Nodes "},
  };
  for (const auto& c : cases) {
    auto st = copy_run(std::string(kBend) + c.setup, c.sel, {c.line});
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(st->model.node_count, c.sel.size() == 5 ? 5 : 4) << c.line;
  }
}

}  // namespace
