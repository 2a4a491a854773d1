// The NEi Nastran and NISA thermal-stress decks against goldens worked out by hand from the model
// below, and their names, materials and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/static_stress_decks.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"

namespace {

namespace fs = std::filesystem;

std::string file_text(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

struct Node {
  std::int32_t num;
  double x, y, z;
  float t;
};
struct Elem {
  std::int32_t property, material, type;
  std::vector<std::int32_t> nodes;
};

struct DeckModel {
  std::unique_ptr<State> st;
  std::string root;
  DeckModel(const std::string& name, const std::vector<Node>& nodes, const std::vector<Elem>& elems) {
    st = make_work_folder_state(name, true, 400);
    root = st->plat.env.root;
    fs::create_directories(root + "/D/w");
    auto& m = st->model;
    for (const Node& n : nodes) {
      const std::int32_t k = ++m.node_count;
      m.node_num[std::size_t(k)] = n.num;
      m.node_xyz[std::size_t(k)][1] = n.x;
      m.node_xyz[std::size_t(k)][2] = n.y;
      m.node_xyz[std::size_t(k)][3] = n.z;
      m.node_plot_value[std::size_t(k)] = n.t;
    }
    core::node_lookup_rebuild(*st);
    for (const Elem& e : elems) {
      const std::int32_t k = ++m.elem_count;
      for (std::size_t s = 0; s < e.nodes.size(); ++s) m.elem_conn[std::size_t(k)][s + 1] = e.nodes[s];
      m.elem_attr[std::size_t(k)][1] = e.property;
      m.elem_attr[std::size_t(k)][2] = e.material;
      m.elem_attr[std::size_t(k)][3] = e.type;
      m.elem_attr[std::size_t(k)][4] = k;
    }
  }
};

// The NISA model: node 3 lies between node 1's height and y = -10 (rotations fixed), node 4 at
// y = -10 exactly (free); an 8-node element of material 41 gets the second pressure face.
DeckModel nisa_model(const std::string& name) {
  DeckModel d(name,
              {{1, 0, -100, 0, 25.5f}, {2, 10, -100, 0, -2.5f}, {3, 10, -50, 0, 10}, {4, 0, -10, 0, 0}, {101, 0, -100, 5, 1e-10f}},
              {{5, 10, 2, {1, 2, 3, 4}}, {12, 41, 3, {1, 2, 3, 4, 101, 1, 2, 3}}});
  auto& t = d.st->output_plan.title;
  t.stress_mat = {-200000, 1.2e-5, 0.3, 0.0005};
  t.qui_pitch_num = 3;
  t.title_n4 = 40;
  t.title_k_tai = 5;
  t.title_node_base = 77;
  t.stress_ldcase_value = 20;
  t.stress_pressure = 0.25;
  d.st->output_plan.deck_title_buf = " Tv,1,";
  d.st->import_state.eltype_rc_lines = {"", "*ELTYPE", "1,1,1"};
  d.st->import_state.eltype_rc_count = 2;
  return d;
}

TEST(NisaStressDeck, MatchesItsGolden) {
  DeckModel d = nisa_model("nisa_stress");
  ASSERT_TRUE(solver::Output_Stress_nisaFile(*d.st, "D:\\w\\tube_Heat.out"));
  std::vector<std::string> g = {"PROBLEM=THERMAL_STRESS", "MEMORY=10000000", "ANALYSIS=STATIC", "FILE=KTEMP", "SOLVER=ITER,1.E-5",
                                "*TITLE", " Tv,1,", "*ELTYPE", "1,1,1", "*NODES",
                                "1,,,,0.00000E+0,-1.0000E+2,0.00000E+0, 0", "2,,,,1.00000E+1,-1.0000E+2,0.00000E+0, 0",
                                "3,,,,1.00000E+1,-5.0000E+1,0.00000E+0, 0", "4,,,,0.00000E+0,-1.0000E+1,0.00000E+0, 0",
                                "101,,,,0.00000E+0,-1.0000E+2,5.00000E+0, 0", "*ELEMENTS", "1,10,2,5", "1,2,3,4,", "2,41,3,12",
                                "1,2,3,4,101,1,2,3,", "**MATERILAL  PROPERTIES DATA**", "*MATERIAL",
                                // Young's modulus -200000: material 1 aluminium, the others stainless steel.
                                "EX,1,0,7.03000E+4", "NUXY,1,0,3.00000E-1", "ALPX,1,0,2.35000E-5"};
  for (int k = 2; k <= 200; ++k) {
    g.push_back("EX," + std::to_string(k) + ",0,1.96000E+5");
    g.push_back("NUXY," + std::to_string(k) + ",0,3.00000E-1");
    g.push_back("ALPX," + std::to_string(k) + ",0,1.04000E-5");
  }
  const std::string tail = ", 0.00000E+00,,,,,,,,     0";
  // Nodes 1 and 101 level: step 500, offset 1100; three tubes across: m = 2.
  for (const std::string& l :
       {std::string("*LDCASE, ID=     1"), std::string(" 0, 1, 1, 0,-1, 1, 0,20,   0.000"), std::string("*SPDISP"),
        "2102,UX  " + tail, "2102,UX  " + tail, "2140,UX  " + tail, "2140,UY  " + tail, "2145,UX  " + tail, "2145,UY  " + tail,
        "77,UZ  " + tail, "77,UZ  " + tail, std::string("*** jondo[1]=10000"), "3,ROTX" + tail, "3,ROTY" + tail, "3,ROTZ" + tail,
        std::string("*NDTEMP"), std::string("1,TEMP,2.55000E+1,,, 0"), std::string("2,TEMP,-2.5000E+0,,, 0"),
        std::string("3,TEMP,1.00000E+1,,, 0"), std::string("4,TEMP,0.00000E+0,,, 0"), std::string("101,TEMP,0.00000E+0,,, 0"),
        std::string("*PRESSURE"), std::string("1,,,1,0,0,0.25"), std::string("2,,,2,0,0,0.25"), std::string("*ENDDATA")})
    g.push_back(l);
  EXPECT_EQ(file_text(d.root + "/D/w/tube_Nisa.nis"), crlf_lines(g));
  EXPECT_FALSE(d.st->forms.form1_progress.ProgressBar1.visible);
}

TEST(NisaStressDeck, FixedSupportsOfTheSensorLayouts) {
  struct Case {
    std::int32_t jondo, f8_a;
    const char* first;
    const char* second_a;
    const char* second_b;
    const char* third;
  } cases[] = {
      {-10000, 0, "16996", "16086", "31838", "132887"},
      {-10000, 1, "16996", "16086", "31838", "123143"},
      {-20000, 0, "16086", "16996", "32748", "132887"},
  };
  for (const Case& c : cases) {
    DeckModel d = nisa_model("nisa_jondo");
    d.st->output_plan.title.title_jondo = c.jondo;
    d.st->output_plan.title.title_f8_a = c.f8_a;
    ASSERT_TRUE(solver::Output_Stress_nisaFile(*d.st, "D:\\w\\tubeNEiH.out"));
    const std::string text = file_text(d.root + "/D/w/tubeNisa.nis");
    const std::string tail = ", 0.00000E+00,,,,,,,,     0\r\n";
    const std::string sp = "*SPDISP\r\n" + std::string(c.first) + ",UX  " + tail + c.first + ",UX  " + tail + c.second_a + ",UX  " +
                           tail + c.second_a + ",UY  " + tail + c.second_b + ",UX  " + tail + c.second_b + ",UY  " + tail + c.third +
                           ",UZ  " + tail + c.third + ",UZ  " + tail;
    EXPECT_NE(text.find(sp), std::string::npos) << c.jondo << " " << c.f8_a;
    // A negative code reads the property column for the pressure: property 5 and 12.
    EXPECT_NE(text.find("*PRESSURE\r\n2,,,1,0,0,0.25\r\n*ENDDATA"), std::string::npos) << c.jondo;
    // With the code -10000, material 2 keeps the full modulus (before the steel rule).
    EXPECT_NE(text.find("EX,2,0,1.96000E+5"), std::string::npos);
  }
}

TEST(NisaStressDeck, RefusesOtherResults) {
  DeckModel d = nisa_model("nisa_refused");
  for (const char* name : {"D:\\w\\tube.out", "D:\\w\\tube.vis_psf.0001.inp", "heat"}) {
    EXPECT_FALSE(solver::Output_Stress_nisaFile(*d.st, name)) << name;
    EXPECT_EQ(d.st->forms.form1_status.StatusBar2.panels[0].text.rfind("データ名    ", 0), 0u) << name;
  }
  EXPECT_TRUE(fs::is_empty(d.root + "/D/w"));
  // A temperature that is no number: no deck.
  d.st->model.node_plot_value[2] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(solver::Output_Stress_nisaFile(*d.st, "D:\\w\\tube_Heat.out"));
  EXPECT_TRUE(fs::is_empty(d.root + "/D/w"));
}

// The NEi Nastran model: a hexahedron first (property 20, so no stainless body), a body shell of
// property 4, node 101 missing (pitch 300), two tubes across.
DeckModel nei_model(const std::string& name) {
  DeckModel d(name,
              {{1, 0, 0, 0, 25.5f}, {2, 123.456, 0, 0, -0.5f}, {3, 10, 5, 0, 0}, {4, 0, 5, 0, 1}},
              {{20, 10, 2, {1, 2, 3, 4, 11, 12, 13, 14}}, {4, 2, 1, {1, 2, 3, 4}}});
  auto& t = d.st->output_plan.title;
  t.stress_mat = {70000, 1.66e-5, 0.33, 0.5};
  t.qui_pitch_num = 2;
  t.title_n4 = 10;
  t.title_k_tai = 2;
  t.title_node_base = 77;
  t.stress_ldcase_value = 20;
  t.stress_pressure = 0.001;
  d.st->output_plan.deck_title_buf = " Tv,1,";
  auto& rows = d.st->mesh.line_node_list;
  auto& aw = d.st->import_state.attr_work;
  rows[1] = {0, 4, 2, 0}, aw[1] = 0.8;
  rows[2] = {0, 20, 10, 0}, aw[1002] = 1;
  rows[3] = {0, 6, 3, 0}, aw[3] = 1.5;
  rows[4] = {0, 21, 3, 0}, aw[1004] = 1;
  return d;
}

TEST(NeiStressDeck, MatchesItsGolden) {
  DeckModel d = nei_model("nei_stress");
  ASSERT_TRUE(solver::Output_Stress_NEiFile(*d.st, "D:\\w\\tube.vis_psf.0001.inp"));
  EXPECT_EQ(file_text(d.root + "/D/w/tube_S.nas"),
            crlf_lines({"SOL STATIC", "TEMPERATURE(BOTH)=1", "DISPLACEMENT = ALL", "SPCFORCES = ALL", "ELSTRESS = ALL",
                        "GPSTRESS = ALL", "OLOAD = ALL", "TITLE= Tv,1,", "SURFACE 1, SET ALL, SYSTEM BASIC, AXIS Z, NORMAL Y",
                        "SPC = 1", "LOAD = 1", "BEGIN BULK", "GRID,1,0,0.000000,0.000000,0.000000, 0",
                        "GRID,2,0,123.4560,0.000000,0.000000, 0", "GRID,3,0,10.00000,5.000000,0.000000, 0",
                        "GRID,4,0,0.000000,5.000000,0.000000, 0", "CQUADR,2,4,1,2,3,4", "CHEXA,1,20,1,2,3,4,11,12", ",13,14,",
                        "PSHELL,4,2,0.800000,1,", "PSHELL,6,3,1.500000,1,", "PSOLID,20,10,", "PSOLID,21,3,",
                        // Material 2 a joint: E / 1000 g; material 3 once, from its shell row.
                        "MAT1,2, 3.50E+01, ,3.30E-01,1.000,1.66E-05,2.00E+01", "MAT1,3, 7.00E+04, ,3.30E-01,1.000,1.66E-05,2.00E+01",
                        "MAT1,10, 7.00E+04, ,3.30E-01,1.000,1.66E-05,2.00E+01", "PLOAD2,1,0.001000,0000001",
                        "TEMP,1,1,25.50000", "TEMP,1,2,-0.50000", "TEMP,1,3,0.000000", "TEMP,1,4,1.000000",
                        // Pitch 300, R = 1: b1 = 1 + 1500 + 3300 + 1, b3 = 10 + 1500 + 3300.
                        "$$ J5= 300 $$ J1100= 3300 $$ J500= 1500para_d[2,1]=2", "SPC,1,4802,12, 0.00,", "SPC,1,4804,12, 0.00,",
                        "SPC,1,4810, 1, 0.00,", "SPC,1,4812, 1, 0.00,", "SPC,1,77,3, 0.00,", "SPC,1,84,3, 0.00,", "*ENDDATA"}));
}

// The lines of the NEi Nastran deck from its first SPC card up to the end card.
std::vector<std::string> nei_supports(const std::string& text) {
  std::vector<std::string> out;
  std::size_t p = text.find("\r\nSPC,1,");
  for (p = p == std::string::npos ? text.size() : p + 2; p < text.size();) {
    const std::size_t e = text.find("\r\n", p);
    if (text.compare(p, 8, "*ENDDATA") == 0 || e == std::string::npos) break;
    out.push_back(text.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

// The two other designs of the exchanger. A stainless-steel body (shell 3, x -30..10, wider
// than shell 4, x 10..20, by more than 10) is held at its eight fixing points, worked out by
// hand on y = 0: nodes 2, 3, 5, 6 (y), 1, 4 (x), 2, 3 (z); its solid of property 10 takes the
// water pressure on the face of slots 5 and 7, the pipe shell of property 20 as a shell, and
// with a material table the body materials 3 and 4 are steel, material 10 the double copper.
// A burner case (property 100, x within -500..800) is held at the corners of its lowest face
// and at the node nearest its middle, after the two comment lines of its box.
TEST(NeiStressDeck, StainlessBodyAndBurnerCaseSupports) {
  const std::vector<Node> nodes = {{1, -30, 0, 0, 30}, {2, 10, 0, 0, 30}, {3, 20, 0, 0, 30}, {4, -30, 0, 10, 30},
                                   {5, 10, 0, 10, 30}, {6, 20, 0, 10, 30}, {11, 0, 5, 0, 30}, {12, 5, 5, 0, 30},
                                   {13, 5, 5, 5, 30},  {14, 0, 5, 5, 30},  {15, 0, 9, 0, 30}, {16, 5, 9, 0, 30},
                                   {17, 5, 9, 5, 30},  {18, 0, 9, 5, 30}};
  auto title = [](State& st) {
    auto& t = st.output_plan.title;
    t.stress_mat = {70000, 1.66e-5, 0.33, 0.5};
    t.stress_ldcase_value = 20;
    t.stress_pressure = 0.2;
  };
  {
    DeckModel d("nei_sus", nodes,
                {{3, 3, 1, {1, 2, 5, 4}}, {4, 4, 1, {2, 3, 6, 5}}, {10, 10, 2, {11, 12, 13, 14, 15, 16, 17, 18}},
                 {20, 20, 1, {11, 12, 16, 15}}});
    title(*d.st);
    auto& tb = d.st->import_state.you_poa_bou;
    for (int k = 1; k <= 4; ++k) tb[1][k] = 100000 * k, tb[2][k] = 0.3, tb[3][k] = 1e-5;
    auto& rows = d.st->mesh.line_node_list;
    auto& aw = d.st->import_state.attr_work;
    rows[1] = {0, 3, 3, 0}, aw[1] = 1;
    rows[2] = {0, 4, 4, 0}, aw[2] = 1;
    rows[3] = {0, 20, 20, 0}, aw[3] = 1;
    rows[4] = {0, 10, 10, 0}, aw[1004] = 1;
    ASSERT_TRUE(solver::Output_Stress_NEiFile(*d.st, "D:\\w\\sus_S.nas"));
    const std::string text = file_text(d.root + "/D/w/sus_S.nas");
    for (const char* card : {"MAT1,3, 4.00E+05, ,3.00E-01,1.000,1.00E-05,2.00E+01", "MAT1,4, 4.00E+05, ,3.00E-01,1.000,1.00E-05,2.00E+01",
                             "MAT1,20, 2.00E+05, ,3.00E-01,1.000,1.00E-05,2.00E+01", "MAT1,10, 3.00E+05, ,3.00E-01,1.000,1.00E-05,2.00E+01",
                             "PLOAD4,1,0000003,0.200000,,,,0000015,0000017\r\nPLOAD2,1,0.200000,0000004\r\nTEMP,1,1,"})
      EXPECT_NE(text.find(card), std::string::npos) << card;
    EXPECT_EQ(nei_supports(text),
              (std::vector<std::string>{"SPC,1,0000002, 2, 0.00,", "SPC,1,0000003, 2, 0.00,", "SPC,1,0000005, 2, 0.00,",
                                        "SPC,1,0000006, 2, 0.00,", "SPC,1,0000001, 1, 0.00,", "SPC,1,0000004, 1, 0.00,",
                                        "SPC,1,0000002, 3, 0.00,", "SPC,1,0000003, 3, 0.00,"}));
  }
  {
    DeckModel d("nei_case", nodes, {{100, 1, 2, {11, 12, 13, 14, 15, 16, 17, 18}}});
    title(*d.st);
    ASSERT_TRUE(solver::Output_Stress_NEiFile(*d.st, "D:\\w\\case_S.nas"));
    const std::string text = file_text(d.root + "/D/w/case_S.nas");
    EXPECT_EQ(text.find("PLOAD"), std::string::npos);
    EXPECT_NE(text.find("\r\n$$ Case Kotei Points $$ 0.000000 5.000000 0.000000\r\n"
                        "$$ Case Kotei Points $$ 5.000000 5.000000 5.000000\r\nSPC,1,"),
              std::string::npos);
    EXPECT_EQ(nei_supports(text), (std::vector<std::string>{"SPC,1,11,12, 0.00,", "SPC,1,12, 2, 0.00,", "SPC,1,14,12, 0.00,",
                                                            "SPC,1,13, 2, 0.00,", "SPC,1,11, 3, 0.00,"}));
  }
}

TEST(NeiStressDeck, NamesMaterialsAndPressure) {
  struct NameCase {
    const char* data;
    const char* deck;
  } names[] = {{"D:\\w\\caseNEiH.out", "D:\\w\\caseNEiS.nas"},
               {"D:\\w\\case.vis_psf.0001.inp", "D:\\w\\case_S.nas"},
               {"D:\\w\\case_S.NAS", "D:\\w\\case_S.NAS"},
               {"D:\\w\\case.out", ""}};
  for (const NameCase& c : names) EXPECT_EQ(solver::nei_stress_deck_name(c.data), c.deck) << c.data;
  DeckModel r = nei_model("nei_refused");
  EXPECT_FALSE(solver::Output_Stress_NEiFile(*r.st, "D:\\w\\case.out"));
  EXPECT_EQ(r.st->forms.form1_status.StatusBar2.panels[0].text, "データ名    case が不適切です。データ＝D:\\w\\case.out");
  EXPECT_TRUE(fs::is_empty(r.root + "/D/w"));

  // A valid table: material 250 of a solid row takes E1 / 10000 g, nu1, alpha1; E4 = 999 drops it.
  for (double e4 : {400000.0, 999.0}) {
    DeckModel d = nei_model("nei_table");
    auto& tb = d.st->import_state.you_poa_bou;
    for (int k = 1; k <= 4; ++k) tb[1][k] = 100000 * k, tb[2][k] = 0.3, tb[3][k] = 1e-5;
    tb[1][4] = e4;
    d.st->mesh.line_node_list[4][2] = 250;
    d.st->output_plan.title.stress_pressure = 0.0009;
    ASSERT_TRUE(solver::Output_Stress_NEiFile(*d.st, "D:\\w\\tube_S.nas"));
    const std::string text = file_text(d.root + "/D/w/tube_S.nas");
    EXPECT_NE(text.find(e4 > 1000 ? "MAT1,250, 5.00E+00, ,3.00E-01,1.000,1.00E-05,2.00E+01"
                                  : "MAT1,250, 7.00E+04, ,3.30E-01,1.000,1.66E-05,2.00E+01"),
              std::string::npos)
        << e4;
    // P below 0.001: no pressure cards.
    EXPECT_EQ(text.find("PLOAD"), std::string::npos);
  }

  // g0 = 0: the joints of property 6 move behind the other elements, and g = 1.
  DeckModel j = nei_model("nei_joint_order");
  auto& m = j.st->model;
  m.elem_attr[1][1] = 6;
  j.st->output_plan.title.stress_mat[3] = 0;
  ASSERT_TRUE(solver::Output_Stress_NEiFile(*j.st, "D:\\w\\tube_S.nas"));
  EXPECT_EQ(m.elem_attr[2][1], 6);
  const std::string text = file_text(j.root + "/D/w/tube_S.nas");
  EXPECT_NE(text.find("CQUADR,1,4,1,2,3,4"), std::string::npos);
  EXPECT_NE(text.find("CHEXA,2,6,1,2,3,4,11,12"), std::string::npos);
  EXPECT_NE(text.find("MAT1,2, 7.00E+01, ,"), std::string::npos);
}

}  // namespace
