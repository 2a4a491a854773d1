// CalculiX end to end: command-line starts of scripts that build a cantilever of hexahedra (8
// and 20 nodes) and a bar in tension and record their CalculiX decks; ccx solves the decks
// and the displacements agree with beam theory and with F L / (E A). meshio reads the Abaqus
// and NASTRAN decks back with the model's counts, coordinates and connectivity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "output/deck_save.h"
#include "platform/platform.h"
#include "support/run_script.h"
#include "support/saved_deck.h"
#include "core/state.h"
#include "support/test_state.h"
#include "support/source_dir.h"
#include "forms/forms.h"
#include "forms/TForm1_status.h"

namespace {

namespace fs = std::filesystem;

// A command-line start of `script` in a fresh folder; the deck is written as `data`.
struct Start {
  std::string work;
  int rc = -1;
  Start(const std::string& name, const std::string& script, const std::string& data) {
    auto st = std::make_unique<State>();
    const std::string root = test_temp_dir(name);
    st->plat.env.root = root;
    st->plat.env.runtime_dir = test_temp_dir(name + "_rt");
    work = root + "/w";
    fs::create_directories(work);
    std::ofstream(work + "/s.kzt", std::ios::binary) << script;
    const std::string d = work + "/" + data, s = work + "/s.kzt", l = work + "/list.txt";
    const char* argv[] = {"tolvanrix", d.c_str(), s.c_str(), l.c_str()};
    rc = app::run_program(*st, 4, argv);
  }
  std::string list() const { return read_all(work + "/list.txt"); }
};

bool have(const char* command) { return std::system(cat("command -v ", command, " > /dev/null 2>&1").c_str()) == 0; }

// Runs ccx on work/job.inp; the vectors printed for the node set, by node, of the printed block
// named `block` ("displacements", "forces").
std::vector<std::array<double, 3>> ccx_printed(const std::string& work, const std::string& job, const char* block) {
  const std::string cmd = "cd '" + work + "' && ccx -i " + job + " > ccx.log 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << read_all(work + "/ccx.log");
  std::istringstream dat(read_all(work + "/" + job + ".dat"));
  std::vector<std::array<double, 3>> u;
  bool in_block = false;
  for (std::string line; std::getline(dat, line);) {
    if (line.find(block) != std::string::npos) {
      in_block = true;
      continue;
    }
    std::istringstream row(line);
    long node = 0;
    std::array<double, 3> v{};
    if (in_block && (row >> node >> v[0] >> v[1] >> v[2])) u.push_back(v);
  }
  return u;
}

std::vector<std::array<double, 3>> ccx_displacements(const std::string& work, const std::string& job) {
  return ccx_printed(work, job, "displacements");
}

// A cantilever 10 long along x with a 1 x 1 section, nx x 2 x 2 hexahedra; node (i, j, k) is
// numbered 1 + i + 100 j + 1000 k. Fixed at x = 0, a load of -1 in z on every node at x = 10.
std::string cantilever(int nx, const std::string& conversion, const std::string& element) {
  const std::string n = std::to_string(nx);
  return "solver,calculix,.inp\n"
         "loop1,k=0,k=2\nloop2,j=0,j=2\n"
         "node,k*1000+j*100+1,0,j*0.5,k*0.5,k*1000+j*100+" + std::to_string(nx + 1) + ",10,j*0.5,k*0.5\n"
         "loopend2\nloopend1\n"
         "loop1,k=0,k=1\nloop2,j=0,j=1\nloop3,i=0,i=" + std::to_string(nx - 1) + "\n"
         "temp,a,k*1000+j*100+i+1\ntemp,b,a+100\n"
         "elem,a,a+1,b+1,b,a+1000,a+1001,b+1001,b+1000\n"
         "loopend3\nloopend2\nloopend1\n" +
         conversion +
         "output,\"*HEADING\"\n"
         "output,\"cantilever of " + n + " x 2 x 2 " + element + "\"\n"
         "output,\"*NODE, NSET=NALL\"\nnodesel,all\noutput_node,calc\n"
         "output,\"*ELEMENT, TYPE=" + element + ", ELSET=EALL\"\nelemsel,all\noutput_elem,calc\n"
         "output,\"*NSET, NSET=FIX\"\nnodesel,n,x,0\noutput_node_card,1,n_num+\",\"\n"
         "output,\"*NSET, NSET=TIP\"\nnodesel,n,x,10\noutput_node_card,1,n_num+\",\"\n"
         "output,\"*BOUNDARY\"\noutput,\"FIX, 1, 3\"\n"
         "output,\"*MATERIAL, NAME=STEEL\"\noutput,\"*ELASTIC\"\noutput,\"210000., 0.3\"\n"
         "output,\"*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\"\n"
         "output,\"*STEP\"\noutput,\"*STATIC\"\noutput,\"*CLOAD\"\noutput,\"TIP, 3, -1.\"\n"
         "output,\"*NODE PRINT, NSET=TIP\"\noutput,\"U\"\noutput,\"*END STEP\"\n"
         "end\n \n";
}

// Tip deflection of the beam: bending and shear (Timoshenko) under the total load P.
double beam_tip(double P) {
  const double E = 210000, nu = 0.3, L = 10, A = 1, I = 1.0 / 12, G = E / (2 * (1 + nu));
  return P * L * L * L / (3 * E * I) + P * L / (5.0 / 6.0 * G * A);
}

double mean_uz(const std::vector<std::array<double, 3>>& u) {
  double s = 0;
  for (const auto& v : u) s += v[2];
  return u.empty() ? 0 : s / double(u.size());
}

TEST(CalculixRun, EightNodeCantileverBendsAsBeamTheorySays) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  Start start("ccx_c3d8", cantilever(20, "", "C3D8"), "beam.inp");
  ASSERT_EQ(start.rc, 0) << start.list();
  const auto u = ccx_displacements(start.work, "beam");
  ASSERT_EQ(u.size(), 9u);
  const double exact = beam_tip(9);
  // Fully integrated linear bricks lock in bending: two through the depth give some 70 to 80 %.
  EXPECT_LT(-mean_uz(u), exact);
  EXPECT_GT(-mean_uz(u), 0.65 * exact) << -mean_uz(u) << " of " << exact;
}

TEST(CalculixRun, TwentyNodeCantileverBendsAsBeamTheorySays) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  Start start("ccx_c3d20", cantilever(10, "2次,0.001\n", "C3D20"), "beam.inp");
  ASSERT_EQ(start.rc, 0) << start.list();
  const auto u = ccx_displacements(start.work, "beam");
  ASSERT_EQ(u.size(), 21u);  // the tip's corners and midside nodes, each loaded
  const double exact = beam_tip(21);
  // Quadratic bricks: within a few per cent (the point loads at the corners add a little).
  EXPECT_NEAR(-mean_uz(u), exact, 0.04 * exact);
}

TEST(CalculixRun, TheReadmeExampleWritesADeckThatCcxSolves) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  const auto example = fs::path(tolva_source_dir()) / "examples" / "cantilever.kzt";
  Start start("ccx_example", read_all(example.string()), "cantilever.inp");
  ASSERT_EQ(start.rc, 0) << start.list();
  const auto u = ccx_displacements(start.work, "cantilever");
  ASSERT_EQ(u.size(), 9u);
  // Bricks with incompatible modes bend as the beam does, within a couple of per cent.
  EXPECT_NEAR(-mean_uz(u), beam_tip(9), 0.03 * beam_tip(9));
}

TEST(CalculixRun, BarInTensionStretchesByFLOverEA) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  const std::string script =
      "solver,calculix,.inp\nnode,1,0,0,0,11,10,0,0\nloop1,i=1,i=10\nelem,i,i+1\nloopend1\n"
      "output,\"*NODE, NSET=NALL\"\nnodesel,all\noutput_node,calc\n"
      "output,\"*ELEMENT, TYPE=T3D2, ELSET=EALL\"\nelemsel,all\noutput_elem,calc\n"
      "output,\"*BOUNDARY\"\noutput,\"1, 1, 3\"\noutput,\"NALL, 2, 3\"\n"
      "output,\"*MATERIAL, NAME=STEEL\"\noutput,\"*ELASTIC\"\noutput,\"210000., 0.3\"\n"
      "output,\"*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\"\noutput,\"2.\"\n"
      "output,\"*NSET, NSET=END\"\noutput,\"11,\"\n"
      "output,\"*STEP\"\noutput,\"*STATIC\"\noutput,\"*CLOAD\"\noutput,\"11, 1, 1000.\"\n"
      "output,\"*NODE PRINT, NSET=END\"\noutput,\"U\"\noutput,\"*END STEP\"\nend\n \n";
  Start start("ccx_bar", script, "bar.inp");
  ASSERT_EQ(start.rc, 0) << start.list();
  const auto u = ccx_displacements(start.work, "bar");
  ASSERT_EQ(u.size(), 1u);
  EXPECT_NEAR(u[0][0], 1000.0 * 10 / (210000.0 * 2), 1e-7);  // exact for linear bars (ccx prints 7 digits)
}

// Bars of 10 x 1 x 1 in tension, of wedges and of quadrilateral and triangular shells (a
// thickness of 1): each deck of the element block writer is solved by ccx, and the end moves by
// F L / (E A) (linear wedges and shells hold the uniform stress exactly). A wedge is written with
// its six corners; a triangle keeps its four slots, the third corner twice, which ccx reads as S3.
// Node (i, j, k) at (i, j, k) is numbered 1 + i + 100 j + 1000 k; the end's nodes carry the
// consistent shares of F = 1000.
TEST(CalculixRun, WedgeAndShellBarsStretchByFLOverEA) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  struct Case {
    const char* name;
    const char* mesh;     // nodes and elements
    const char* type;     // the element type line's type
    const char* section;  // its section lines
    const char* fix;      // boundary lines besides x = 0
    const char* loads;    // the end's nodal loads
    int end_nodes;
  } cases[] = {
      {"wedges",
       "node,1,0,0,0,11,10,0,0\nnode,101,0,1,0,111,10,1,0\nnode,1001,0,0,1,1011,10,0,1\nnode,1101,0,1,1,1111,10,1,1\n"
       "loop1,i=1,i=10\nelem,i,i+100,i+1100,i+1100,i+1,i+101,i+1101,i+1101\nelem,i,i+1100,i+1000,i+1000,i+1,i+1101,i+1001,i+1001\n"
       "loopend1\n",
       "C3D6", "output,\"*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\"\n",
       "output,\"1, 2, 3\"\noutput,\"101, 3\"\noutput,\"1001, 2\"\n",
       "output,\"11, 1, 333.3333333333\"\noutput,\"1111, 1, 333.3333333333\"\noutput,\"111, 1, 166.6666666667\"\n"
       "output,\"1011, 1, 166.6666666667\"\n",
       4},
      {"quadrilateral shells",
       "node,1,0,0,0,11,10,0,0\nnode,101,0,1,0,111,10,1,0\nloop1,i=1,i=10\nelem,i,i+1,i+101,i+100\nloopend1\n",
       "S4", "output,\"*SHELL SECTION, ELSET=EALL, MATERIAL=STEEL\"\noutput,\"1.\"\n",
       "output,\"1, 2\"\noutput,\"NALL, 3\"\n", "output,\"11, 1, 500.\"\noutput,\"111, 1, 500.\"\n", 2},
      {"triangular shells",
       "node,1,0,0,0,11,10,0,0\nnode,101,0,1,0,111,10,1,0\nloop1,i=1,i=10\nelem,i,i+1,i+101,i+101\nelem,i,i+101,i+100,i+100\nloopend1\n",
       "S3", "output,\"*SHELL SECTION, ELSET=EALL, MATERIAL=STEEL\"\noutput,\"1.\"\n",
       "output,\"1, 2\"\noutput,\"NALL, 3\"\n", "output,\"11, 1, 500.\"\noutput,\"111, 1, 500.\"\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = std::string("solver,calculix,.inp\n") + c.mesh +
                               "output,\"*NODE, NSET=NALL\"\nnodesel,all\noutput_node,calc\n"
                               "output,\"*ELEMENT, TYPE=" + c.type + ", ELSET=EALL\"\nelemsel,all\noutput_elem,calc\n"
                               "output,\"*NSET, NSET=X0\"\nnodesel,n,x,0\noutput_node_card,1,n_num+\",\"\n"
                               "output,\"*NSET, NSET=END\"\nnodesel,n,x,10\noutput_node_card,1,n_num+\",\"\n"
                               "output,\"*MATERIAL, NAME=STEEL\"\noutput,\"*ELASTIC\"\noutput,\"210000., 0.3\"\n" +
                               c.section + "output,\"*BOUNDARY\"\noutput,\"X0, 1\"\n" + c.fix +
                               "output,\"*STEP\"\noutput,\"*STATIC\"\noutput,\"*CLOAD\"\n" + c.loads +
                               "output,\"*NODE PRINT, NSET=END\"\noutput,\"U\"\noutput,\"*END STEP\"\nend\n \n";
    Start start(std::string("ccx_bar_") + c.type, script, "bar.inp");
    ASSERT_EQ(start.rc, 0) << start.list();
    const auto u = ccx_displacements(start.work, "bar");
    ASSERT_EQ(u.size(), std::size_t(c.end_nodes)) << read_all(start.work + "/bar.inp");
    for (const auto& v : u) EXPECT_NEAR(v[0], 1000.0 * 10 / 210000.0, 1e-7) << read_all(start.work + "/bar.inp");
  }
}

// Bars of 10 x 1 x 1 of tetrahedra, six a cube around its diagonal, with four and (after the
// second-order conversion) ten nodes: ccx solves their element blocks, and the end pulled by
// 0.01 along the bar takes E A 0.01 / L in all (either element holds the uniform stress
// exactly). Node (i, j, k) at (i, j, k) is numbered 1 + i + 100 j + 1000 k.
TEST(CalculixRun, TetrahedronBarsPulledByTheirEndTakeEAOverL) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  struct Case {
    const char* conversion;
    const char* type;
    int end_nodes;  // the corners at x = 10, and the mid-side nodes of their edges
  } cases[] = {{"", "C3D4", 4}, {"elemsel,all\nelemcopy,solidsolid12345678910,0.001,sall\n", "C3D10", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string script =
        std::string("solver,calculix,.inp\n"
                    "node,1,0,0,0,11,10,0,0\nnode,101,0,1,0,111,10,1,0\nnode,1001,0,0,1,1011,10,0,1\nnode,1101,0,1,1,1111,10,1,1\n"
                    "real,-1\nloop1,i=1,i=10\n"
                    "elem,i,i+1,i+101,i+1101\nelem,i,i+100,i+1100,i+1101\nelem,i,i+1000,i+1001,i+1101\n"
                    "elem,i,i+1001,i+1,i+1101\nelem,i,i+101,i+100,i+1101\nelem,i,i+1100,i+1000,i+1101\nloopend1\n") +
        c.conversion +
        "output,\"*NODE, NSET=NALL\"\nnodesel,all\noutput_node,calc\n"
        "output,\"*ELEMENT, TYPE=" + c.type + ", ELSET=EALL\"\nelemsel,all\noutput_elem,calc\n"
        "output,\"*NSET, NSET=X0\"\nnodesel,n,x,0\noutput_node_card,1,n_num+\",\"\n"
        "output,\"*NSET, NSET=END\"\nnodesel,n,x,10\noutput_node_card,1,n_num+\",\"\n"
        "output,\"*MATERIAL, NAME=STEEL\"\noutput,\"*ELASTIC\"\noutput,\"210000., 0.3\"\n"
        "output,\"*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL\"\n"
        "output,\"*BOUNDARY\"\noutput,\"X0, 1\"\noutput,\"1, 2, 3\"\noutput,\"101, 3\"\noutput,\"1001, 2\"\n"
        "output,\"END, 1, 1, 0.01\"\n"
        "output,\"*STEP\"\noutput,\"*STATIC\"\noutput,\"*NODE PRINT, NSET=END\"\noutput,\"RF\"\noutput,\"*END STEP\"\nend\n \n";
    Start start(std::string("ccx_tet_") + c.type, script, "bar.inp");
    ASSERT_EQ(start.rc, 0) << start.list();
    const auto f = ccx_printed(start.work, "bar", "forces");
    ASSERT_EQ(f.size(), std::size_t(c.end_nodes)) << read_all(start.work + "/bar.inp");
    double total = 0;
    for (const auto& v : f) total += v[0];
    EXPECT_NEAR(total, 210000.0 * 1 * 0.01 / 10, 1e-3) << read_all(start.work + "/bar.inp");
  }
}

// The bar of quadrilateral shells written by card sets alone: the nodes by a node card of the
// quick expansion (n_num and n_xyz), the elements by an element card of the quick one (e_num and
// elemn), the end loads by a node card with a bracketed term (the full evaluation). ccx solves
// the deck and the end moves by F L / (E A), as for the element block writer.
TEST(CalculixRun, ADeckOfCardSetsAloneIsSolved) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  const std::string script =
      "solver,calculix,.inp\n"
      "node,1,0,0,0,11,10,0,0\nnode,101,0,1,0,111,10,1,0\nloop1,i=1,i=10\nelem,i,i+1,i+101,i+100\nloopend1\n"
      "output,\"*NODE, NSET=NALL\"\nnodesel,all\noutput_node_card,1,n_num+\",\"+n_xyz\n"
      "output,\"*ELEMENT, TYPE=S4, ELSET=EALL\"\nelemsel,all\noutput_elem_card,1,e_num+\",\"+elemn,,,shell\n"
      "output,\"*NSET, NSET=X0\"\nnodesel,n,x,0\noutput_node_card,1,n_num+\",\"\n"
      "output,\"*NSET, NSET=END\"\nnodesel,n,x,10\noutput_node_card,1,n_num+\",\"\n"
      "output,\"*MATERIAL, NAME=STEEL\"\noutput,\"*ELASTIC\"\noutput,\"210000., 0.3\"\n"
      "output,\"*SHELL SECTION, ELSET=EALL, MATERIAL=STEEL\"\noutput,\"1.\"\n"
      "output,\"*BOUNDARY\"\noutput,\"X0, 1\"\noutput,\"1, 2\"\noutput,\"NALL, 3\"\n"
      "output,\"*STEP\"\noutput,\"*STATIC\"\noutput,\"*CLOAD\"\n"
      "nodesel,n,x,10\noutput_node_card,1,n_num+\", 1, \"+[1000/2]\n"
      "output,\"*NODE PRINT, NSET=END\"\noutput,\"U\"\noutput,\"*END STEP\"\nend\n \n";
  Start start("ccx_cards", script, "bar.inp");
  ASSERT_EQ(start.rc, 0) << start.list();
  const std::string deck = read_all(start.work + "/bar.inp");
  // The three card kinds as written: a node line, an element line and a load line.
  EXPECT_NE(deck.find("\r\n111,1.000000E+01,1.000000E+00,0.000000E+00\r\n"), std::string::npos) << deck;
  EXPECT_NE(deck.find("\r\n10,10,11,111,110\r\n"), std::string::npos) << deck;
  EXPECT_NE(deck.find("\r\n111, 1, 5.000000E+02\r\n"), std::string::npos) << deck;
  const auto u = ccx_displacements(start.work, "bar");
  ASSERT_EQ(u.size(), 2u) << deck;
  for (const auto& v : u) EXPECT_NEAR(v[0], 1000.0 * 10 / 210000.0, 1e-7) << deck;
}

// The same bar of shells warmed from 20 to 120: its temperatures written by a node card of n_num
// and n_tmp, which takes the quick expansion. ccx expands the free bar by alpha dT L.
TEST(CalculixRun, NodeTemperaturesOfACardWarmTheBar) {
  if (!have("ccx")) GTEST_SKIP() << "ccx is not installed";
  const std::string script =
      "solver,calculix,.inp\n"
      "node,1,0,0,0,11,10,0,0\nnode,101,0,1,0,111,10,1,0\nloop1,i=1,i=10\nelem,i,i+1,i+101,i+100\nloopend1\n"
      "output,\"*NODE, NSET=NALL\"\nnodesel,all\noutput_node,calc\n"
      "output,\"*ELEMENT, TYPE=S4, ELSET=EALL\"\nelemsel,all\noutput_elem,calc\n"
      "output,\"*NSET, NSET=X0\"\nnodesel,n,x,0\noutput_node_card,1,n_num+\",\"\n"
      "output,\"*NSET, NSET=END\"\nnodesel,n,x,10\noutput_node_card,1,n_num+\",\"\n"
      "output,\"*MATERIAL, NAME=STEEL\"\noutput,\"*ELASTIC\"\noutput,\"210000., 0.3\"\n"
      "output,\"*EXPANSION\"\noutput,\"1.2E-5\"\n"
      "output,\"*SHELL SECTION, ELSET=EALL, MATERIAL=STEEL\"\noutput,\"1.\"\n"
      "output,\"*BOUNDARY\"\noutput,\"X0, 1\"\noutput,\"1, 2\"\noutput,\"NALL, 3\"\n"
      "output,\"*INITIAL CONDITIONS, TYPE=TEMPERATURE\"\noutput,\"NALL, 20.\"\n"
      "output,\"*STEP\"\noutput,\"*STATIC\"\noutput,\"*TEMPERATURE\"\n"
      "nodesel,all\noutput_node_card,1,n_num+\",\"+n_tmp\n"
      "output,\"*NODE PRINT, NSET=END\"\noutput,\"U\"\noutput,\"*END STEP\"\nend\n";
  const auto s = save_deck("ccx_warm_cards", script, [](State& st) {
    for (std::int32_t k = 1; k <= st.model.node_count; ++k) st.model.node_vec[std::size_t(k)][4] = 120;
  });
  ASSERT_TRUE(s.result.ok) << s.result.en;
  EXPECT_NE(s.deck.find("\r\n111,1.200000E+02\r\n"), std::string::npos) << s.deck;
  EXPECT_NE(s.st->forms.form1_status.StatusBar3.panels[0].text.find("(高速)"), std::string::npos);
  const std::string work = s.st->plat.env.root + "/C/TOLVATEMP";
  const auto u = ccx_displacements(work, "m");
  ASSERT_EQ(u.size(), 2u) << s.deck;
  for (const auto& v : u) EXPECT_NEAR(v[0], 1.2e-5 * 100 * 10, 1e-7) << s.deck;
}

// meshio's view of a deck: "P x y z" per point in file order, then "C type n1 n2 ..." per cell
// with 0-based point positions.
std::string meshio_view(const std::string& deck, const std::string& format) {
  const std::string out = deck + ".view";
  const std::string code =
      "import sys, re, meshio\n"
      "src = sys.argv[1]\n"
      "if sys.argv[2] == 'abaqus':\n"
      "  # meshio takes the empty field after a node line's last comma for a number; Abaqus\n"
      "  # and CalculiX read it as blank.\n"
      "  src = sys.argv[3] + '.inp'\n"
      "  open(src, 'w').write(re.sub(r',\\s*$', '', open(sys.argv[1]).read(), flags=re.M))\n"
      "m = meshio.read(src, file_format=sys.argv[2])\n"
      "f = open(sys.argv[3], 'w')\n"
      "for p in m.points: f.write('P %.9g %.9g %.9g\\n' % tuple(p))\n"
      "for b in m.cells:\n"
      "  for c in b.data: f.write('C ' + b.type + ' ' + ' '.join(str(int(v)) for v in c) + '\\n')\n";
  std::ofstream(deck + ".py") << code;
  const std::string cmd = "/usr/bin/python3 '" + deck + ".py' '" + deck + "' " + format + " '" + out + "' 2> '" + out + ".err'";
  if (std::system(cmd.c_str()) != 0) return "meshio failed: " + read_all(out + ".err");
  return read_all(out);
}

// The same view from the model: nodes in number order, cells with their corner positions.
std::string model_view(const State& st, const std::string& type) {
  const auto& m = st.model;
  std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
  for (std::int32_t k = 1; k <= m.node_count; ++k) nodes.emplace_back(m.node_num[std::size_t(k)], k);
  std::sort(nodes.begin(), nodes.end());
  std::ostringstream v;
  char buf[128];
  for (const auto& [number, k] : nodes) {
    std::snprintf(buf, sizeof buf, "P %.9g %.9g %.9g\n", m.node_xyz[std::size_t(k)][1], m.node_xyz[std::size_t(k)][2],
                  m.node_xyz[std::size_t(k)][3]);
    v << buf;
  }
  auto position = [&](std::int32_t number) {
    return std::lower_bound(nodes.begin(), nodes.end(), std::make_pair(number, 0)) - nodes.begin();
  };
  const int corners = type == "quad" ? 4 : 8;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    v << "C " << type;
    for (int s = 1; s <= corners; ++s) v << ' ' << position(m.elem_conn[std::size_t(e)][s]);
    v << '\n';
  }
  return v.str();
}

TEST(MeshioReadsOurDecks, AbaqusAndNastranDecksGiveTheModelBack) {
  if (std::system("/usr/bin/python3 -c 'import meshio' > /dev/null 2>&1") != 0) GTEST_SKIP() << "meshio is not installed";
  struct Case {
    const char* name;
    const char* lines;
    const char* format;
    const char* type;
  } cases[] = {
      {"meshio_abaqus.inp",
       "output,\"*NODE\"\nnodesel,all\noutput_node,abaqus\noutput,\"*ELEMENT, TYPE=C3D8, ELSET=EALL\"\n"
       "elemsel,all\noutput_elem,abaqus\n",
       "abaqus", "hexahedron"},
      {"meshio_nastran.nas",
       "output,\"BEGIN BULK\"\nformat,8,1,,0\nnodesel,all\noutput_node,nastran\nelemsel,all\nelemsel,n,shell\noutput_elem,cquad4\n"
       "output,\"ENDDATA\"\n",
       "nastran", "quad"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state(cat("meshio_", c.format), true);
    // Two hexahedra side by side and the two shells under them, nodes numbered out of order.
    const bool abaqus = std::string_view(c.format) == "abaqus";
    run_script(*st, cat("solver,calculix,.inp\n",
                        "node,30,0,0,0\nnode,2,1,0,0\nnode,3,2,0,0\nnode,4,0,1,0\nnode,5,1,1,0\nnode,6,2,1,0\n"
                        "node,7,0,0,1.5\nnode,8,1,0,1.5\nnode,9,2,0,1.5\nnode,10,0,1,1.5\nnode,11,1,1,1.5\nnode,12,2,1,1.5\n",
                        abaqus ? "elem,30,2,5,4,7,8,11,10\nelem,2,3,6,5,8,9,12,11\n" : "elem,30,2,5,4\nelem,2,3,6,5\n",
                        c.lines, "end\n"));
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    st->app.save_file_name[1] = cat("C:\\TOLVATEMP\\", c.name);
    ASSERT_TRUE(output::hozon(*st).ok);
    const std::string deck = st->plat.env.root + "/C/TOLVATEMP/" + c.name;
    EXPECT_EQ(meshio_view(deck, c.format), model_view(*st, c.type)) << read_all(deck);
  }
}

}  // namespace
