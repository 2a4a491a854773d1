// A second-order hexahedron model as the solver sees it: after the solid conversion of a
// 2 x 2 x 1 block every mid-side node lies halfway along its edge, every edge has one node
// whichever element names it, and CalculiX solves the twenty-node deck built from the tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "core/model_tables.h"
#include "mesh/selection_fixture.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"

namespace {

using namespace selection_test;

// Corner slots of each side-table slot 1..12 of a hexahedron.
constexpr std::array<std::pair<int, int>, 12> kEdges = {
    {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}}};
// Side-table slots in the order of the solver's twenty-node brick (its nodes 9..20).
constexpr std::array<int, 12> kSolverOrder = {1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8};

std::unique_ptr<State> converted_block() {
  auto st = empty_model();
  hex_block(*st, 2, 2, 1);
  st->forms.form1_read.Output_2.enabled = true;
  run_line(*st, "2次,0.001");
  return st;
}

TEST(SecondOrderModel, MidSideNodesAtMidpointsAndSharedAlongEveryEdge) {
  auto st = converted_block();
  ASSERT_FALSE(st->script_error);
  auto& m = st->model;
  std::map<std::pair<int, int>, int> by_edge;  // corner numbers (ascending) -> mid-side number
  std::set<int> mids;
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    for (std::size_t k = 0; k < kEdges.size(); ++k) {
      const int a = m.elem_conn[std::size_t(e)][kEdges[k].first], b = m.elem_conn[std::size_t(e)][kEdges[k].second];
      const int mid = int(m.result_table[std::size_t(e)][k + 1]);
      const auto p = node_at(*st, a), q = node_at(*st, b);
      EXPECT_EQ(node_at(*st, mid), (std::array<double, 3>{(p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2}))
          << "element " << e << " edge " << k + 1;
      const auto key = std::minmax(a, b);
      const auto [it, fresh] = by_edge.emplace(key, mid);
      if (!fresh) {
        EXPECT_EQ(it->second, mid) << "edge " << a << "-" << b;
      }
      mids.insert(mid);
    }
  // 33 distinct edges: 12 along x, 12 along y, 9 along z; 18 corners.
  EXPECT_EQ(mids.size(), 33u);
  EXPECT_EQ(by_edge.size(), 33u);
  EXPECT_EQ(m.node_count, 18 + 33);
}

TEST(SecondOrderModel, CalculixSolvesTheTwentyNodeDeck) {
  if (std::system("command -v ccx > /dev/null 2>&1") != 0) GTEST_SKIP() << "ccx is not installed";
  auto st = converted_block();
  ASSERT_FALSE(st->script_error);
  auto& m = st->model;
  const std::string dir = test_temp_dir("ccx_hex20");
  std::ostringstream deck;
  deck << "*NODE, NSET=NALL\n";
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    deck << m.node_num[std::size_t(k)] << ", " << m.node_xyz[std::size_t(k)][1] << ", " << m.node_xyz[std::size_t(k)][2]
         << ", " << m.node_xyz[std::size_t(k)][3] << "\n";
  deck << "*ELEMENT, TYPE=C3D20, ELSET=EALL\n";
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    deck << e;
    for (int s = 1; s <= 8; ++s) deck << ", " << m.elem_conn[std::size_t(e)][s];
    for (std::size_t k = 0; k < kSolverOrder.size(); ++k) {
      deck << (k == 7 ? ",\n" : ", ") << int(m.result_table[std::size_t(e)][kSolverOrder[k]]);
    }
    deck << "\n";
  }
  deck << "*NSET, NSET=BASE\n";
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_xyz[std::size_t(k)][3] == 0.0) deck << m.node_num[std::size_t(k)] << ",\n";
  deck << "*BOUNDARY\nBASE, 1, 3\n"
       << "*MATERIAL, NAME=STEEL\n*ELASTIC\n210000., 0.3\n"
       << "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\n"
       << "*STEP\n*STATIC\n*CLOAD\n18, 3, 100.\n"  // the top corner (2, 2, 1)
       << "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
  std::ofstream(dir + "/hex20.inp") << deck.str();
  const int rc = std::system(("cd '" + dir + "' && ccx -i hex20 > ccx.log 2>&1").c_str());
  std::ifstream log_file(dir + "/ccx.log");
  const std::string log((std::istreambuf_iterator<char>(log_file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rc, 0) << log;
  EXPECT_EQ(log.find("*ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Job finished"), std::string::npos) << log;
  EXPECT_TRUE(std::filesystem::exists(dir + "/hex20.dat"));
}

}  // namespace
