// The script's file-input command reading a Marc deck or an ADVENTURE mesh: the file replaces the
// model's nodes and elements, whatever the script made before it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

// A quadrilateral on nodes 1..4 (fixed fields of 10, reals with the exponent letter left out).
const char* kMarcQuad =
    "title quad\n"
    "connectivity\n"
    "         0         0         1\n"
    "         1        75         1         2         3         4\n"
    "coordinates\n"
    "         3         4         0         1\n"
    "         1 1.000000000+0 0.000000000+0 5.000000000-1\n"
    "         2 3.000000000+0 0.000000000+0 5.000000000-1\n"
    "         3 3.000000000+0 2.000000000+0 5.000000000-1\n"
    "         4 1.000000000+0 2.000000000+0 5.000000000-1\n";

// One tetrahedron on the four nodes of the file (0-based indices).
const char* kAdventureTet = "1\n0 1 2 3\n4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n";

// A state whose script folder holds the two files.
std::unique_ptr<State> with_files() {
  auto st = make_test_state(2000, true);
  run_script(*st, "end\n");
  const std::string folder = script_folder(*st);
  std::ofstream(folder + "/quad.dat", std::ios::binary) << kMarcQuad;
  std::ofstream(folder + "/tet.msh", std::ios::binary) << kAdventureTet;
  // A mesh of 150 nodes.
  std::ofstream big(folder + "/big.msh", std::ios::binary);
  big << "1\n0 1 2 3\n150\n";
  for (int n = 0; n < 150; ++n) big << n << " 0 0\n";
  return st;
}

TEST(ScriptReads, MarcAndAdventureFilesReplaceTheModel) {
  struct Case {
    const char* lines;
    std::int32_t nodes, elems;
    double x_of_row_2;  // the second node of the file, in row 2
  } cases[] = {
      {"node,999,5,5,5\nnode,998,6,6,6\ninputfile,quad,.dat\n", 4, 1, 3.0},
      {"inputfile,quad,.dat\ninputfile,quad,.dat\n", 4, 1, 3.0},
      {"node,999,5,5,5\ninputfile,tet,.msh,adv\n", 4, 1, 1.0},
      {"inputfile,quad,.dat\ninputfile,tet,.msh,adv\n", 4, 1, 1.0},
  };
  for (const auto& c : cases) {
    auto st = with_files();
    run_script(*st, std::string(c.lines) + "end\n");
    ASSERT_FALSE(st->script_error) << c.lines << messages(*st).back();
    const auto& m = st->model;
    EXPECT_EQ(m.node_count, c.nodes) << c.lines;
    EXPECT_EQ(m.elem_count, c.elems) << c.lines;
    EXPECT_EQ(m.node_num[1], 1) << c.lines;
    EXPECT_EQ(m.node_xyz[2][1], c.x_of_row_2) << c.lines;
    EXPECT_EQ(m.elem_conn[1][1], 1) << c.lines;
    EXPECT_EQ(m.elem_conn[1][2], 2) << c.lines;
    EXPECT_EQ(core::node_index_of(*st, 999), 0) << c.lines;
    EXPECT_EQ(core::node_index_of(*st, 4), 4) << c.lines;
  }
}

TEST(ScriptReads, AdventureCapacityCountsTheFileAlone) {
  // 1890 nodes made before the read: the file's own 150 nodes fit all the same.
  auto st = with_files();
  run_script(*st, "loop1,n=1,n=1890,1\nnode,n,n,0,0\nloopend1\ninputfile,big,.msh,adv\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->model.node_count, 150);
}

}  // namespace
