// The thermal-stress decks written from a heat result in the model: the CalculiX deck's names,
// switches, sets, sections, materials, supports and blocks, and the FrontISTR control file
// against a golden worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/read_file.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "mesh/elem_second_order.h"
#include "platform/batch.h"
#include "platform/platform.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "solver/run_listing.h"
#include "solver/stage_two_batch.h"
#include "solver/stress_decks.h"
#include "solver/thermal_menu.h"
#include "support/test_state.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
namespace fs = std::filesystem;

struct NodeRow {
  std::int32_t num;
  double x, y, z;
};
struct ElemRow {
  std::int32_t number, property, material, type;
  std::vector<std::int32_t> nodes;
};

// Appends the nodes, node index k at temperature(k), and the elements to the model.
template <class Nodes, class Elems, class Temperature>
void add_mesh(State& st, const Nodes& nodes, const Elems& elems, const Temperature& temperature) {
  auto& m = st.model;
  for (const NodeRow& n : nodes) {
    const std::int32_t k = ++m.node_count;
    m.node_num[std::size_t(k)] = n.num;
    m.node_xyz[std::size_t(k)][1] = n.x;
    m.node_xyz[std::size_t(k)][2] = n.y;
    m.node_xyz[std::size_t(k)][3] = n.z;
    m.node_vec[std::size_t(k)][4] = temperature(k);
  }
  core::node_lookup_rebuild(st);
  for (const ElemRow& e : elems) {
    const std::int32_t k = ++m.elem_count;
    for (std::size_t s = 0; s < e.nodes.size(); ++s) m.elem_conn[std::size_t(k)][s + 1] = e.nodes[s];
    m.elem_attr[std::size_t(k)][1] = e.property;
    m.elem_attr[std::size_t(k)][2] = e.material;
    m.elem_attr[std::size_t(k)][3] = e.type;
    m.elem_attr[std::size_t(k)][4] = e.number;
  }
}

// The title values of the heat result: E 70000 with the gasket factor 0.5, water pressure 0.2,
// initial temperature 20, one tube across; the base node and the fourth node number as given.
void set_title(State& st, std::int32_t node_base, std::int32_t n4) {
  auto& t = st.output_plan.title;
  t.stress_mat = {70000, 1.66e-5, 0.33, 0.5};
  t.stress_pressure = 0.2;
  t.stress_ldcase_value = 20;
  t.title_node_base = node_base;
  t.title_n4 = n4;
  t.title_k_tai = 1;
  t.qui_pitch_num = 1;
}

// Two body shells (properties 3 and 4, as wide as each other, so not a stainless body) and a
// gasket hexahedron, its element number below the shells'; temperatures 20 + node index / 2.
struct StressModel {
  std::unique_ptr<State> st;
  std::string root;

  explicit StressModel(const std::string& name) {
    st = make_work_folder_state(name, true, 400);
    root = st->plat.env.root;
    fs::create_directories(root + "/C/w");
    const NodeRow nodes[] = {{1, 0, 0, 0},   {2, 10, 0, 0},  {3, 20, 0, 0},  {4, 0, 0, 10},
                             {5, 10, 0, 10}, {6, 20, 0, 10}, {11, 0, 5, 0},  {12, 5, 5, 0},
                             {13, 5, 5, 5},  {14, 0, 5, 5},  {15, 0, 9, 0},  {16, 5, 9, 0},
                             {17, 5, 9, 5},  {18, 0, 9, 5}};
    const ElemRow elems[] = {{5, 201, 1, 2, {11, 12, 13, 14, 15, 16, 17, 18}},
                             {1, 3, 1, 1, {1, 2, 5, 4}},
                             {2, 4, 1, 1, {2, 3, 6, 5}}};
    add_mesh(*st, nodes, elems, [](std::int32_t k) { return 20 + k / 2.0; });
    // The mesh's sections: properties 3, 4 and 201; shell thicknesses 0.5 and 0.4.
    auto& rows = st->mesh.line_node_list;
    rows[1][1] = 3, rows[2][1] = 4, rows[3][1] = 201, rows[1000][1] = 3;
    st->import_state.attr_work[1] = 0.5;
    st->import_state.attr_work[2] = 0.4;
    set_title(*st, 11, 3);
  }

  std::vector<std::string> deck(const std::string& name = "C:\\w\\case1.vis_psf.0001.inp",
                                const std::string& file = "C/w/case1_S.inp") {
    EXPECT_TRUE(solver::Output_Stress_calculix_fromf(*st, name)) << st->forms.form1_status.StatusBar2.panels[0].text;
    return lines(file);
  }
  std::vector<std::string> lines(const std::string& file) const {
    std::vector<std::string> out;
    const std::string text = slurp(root + "/" + file);
    for (std::size_t p = 0; p < text.size();) {
      std::size_t e = text.find("\r\n", p);
      if (e == std::string::npos) e = text.size();
      out.push_back(text.substr(p, e - p));
      p = e + 2;
    }
    return out;
  }
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// The lines after `head` up to the next keyword line.
std::vector<std::string> block_after(const std::vector<std::string>& lines, const std::string& head) {
  std::vector<std::string> out;
  auto it = std::find(lines.begin(), lines.end(), head);
  if (it == lines.end()) return {"<no " + head + ">"};
  for (++it; it != lines.end() && (it->empty() || (*it)[0] != '*'); ++it) out.push_back(*it);
  return out;
}

TEST(StressDecks, NamesFollowTheHeatResult) {
  StressModel s("stress_names");
  struct Case {
    const char* result;
    const char* deck;     // the CalculiX deck written
    const char* control;  // the FrontISTR control file, or null when refused
  } cases[] = {
      {"C:\\w\\case1.vis_psf.0001.inp", "C/w/case1_S.inp", "C/w/case1_f.cnt"},
      {"C:\\w\\CASE1.VIS_PSF.0000.INP", "C/w/CASE1_S.inp", "C/w/CASE1_f.cnt"},
      {"C:\\w\\case2.vis_psf.0002.inp", "C/w/case2_S.inp", nullptr},
      {"C:\\w\\given_S.inp", "C/w/given_S.inp", nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    StressModel m("stress_names_" + std::to_string(++n));
    EXPECT_TRUE(solver::Output_Stress_calculix_fromf(*m.st, c.result)) << c.result;
    EXPECT_TRUE(fs::exists(m.root + "/" + c.deck)) << c.result;
    EXPECT_EQ(solver::Output_Stress_FrontFile(*m.st, c.result), c.control != nullptr) << c.result;
    if (c.control) { EXPECT_TRUE(fs::exists(m.root + "/" + c.control)) << c.result; }
  }
  // A name no longer than the suffix it would lose names no deck and no control file.
  EXPECT_FALSE(solver::Output_Stress_FrontFile(*s.st, ".vis_psf.0001.inp"));
  EXPECT_FALSE(solver::Output_Stress_calculix_fromf(*s.st, ".vis_psf.0001.inp"));
  EXPECT_EQ(s.st->forms.form1_status.StatusBar2.panels[0].text.rfind("ERROR", 0), 0u);
}

TEST(StressDecks, CalculixDeckHoldsTheModelAsSecondOrderShells) {
  StressModel s("stress_deck");
  const auto d = s.deck();
  ASSERT_GE(d.size(), 3u);
  EXPECT_EQ(d[0], "*HEADING");
  EXPECT_EQ(d[1], "CALCULIX Problem from FrontISTR");
  EXPECT_EQ(d[2], "*NODE,NSET=NALL");
  EXPECT_EQ(d[3], "0000001,0.0000E+0,0.0000E+0,0.0000E+0,");
  EXPECT_EQ(d[4], "0000002,1.0000E+1,0.0000E+0,0.0000E+0,");
  // The two shells got eight mid-side nodes less the one they share.
  EXPECT_EQ(s.st->model.node_count, 14 + 7);
  // Elements by number: the shells (now S8R) before the hexahedron.
  const auto s8 = block_after(d, "*ELEMENT,TYPE=S8R");
  ASSERT_EQ(s8.size(), 2u);
  EXPECT_EQ(s8[0].substr(0, 40), "0000001,0000001,0000002,0000005,0000004,");
  EXPECT_EQ(s8[1].substr(0, 8), "0000002,");
  EXPECT_EQ(block_after(d, "*ELEMENT,TYPE=C3D8"),
            std::vector<std::string>{"0000005,0000011,0000012,0000013,0000014,0000015,0000016,0000017,0000018,"});
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=E_AL,GENERATE"), std::vector<std::string>{"0000001,0000003,1,"});
  // Sets: no pressure face among properties 3, 4 and 201; one set per property of its kind.
  EXPECT_TRUE(block_after(d, "*ELSET,ELSET=QTOU").empty());
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=PSHELL_3"), std::vector<std::string>{"0000001"});
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=PSHELL_4"), std::vector<std::string>{"0000002"});
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=PSOLID_201"), std::vector<std::string>{"0000005"});
  EXPECT_FALSE(has(d, "*ELSET,ELSET=PSOLID_3"));
  EXPECT_FALSE(has(d, "*ELSET,ELSET=PSHELL_201"));
  // Every material is 1: no material sets.
  for (const auto& l : d) EXPECT_EQ(l.find("ELSET=MATERIAL_"), std::string::npos) << l;
  EXPECT_EQ(block_after(d, "*SHELL SECTION,ELSET=PSHELL_3,MATERIAL=COP_DOU"), std::vector<std::string>{"5.0000E-1, 1,5.0000E-1, 1,"});
  EXPECT_EQ(block_after(d, "*SHELL SECTION,ELSET=PSHELL_4,MATERIAL=COP_DOU"), std::vector<std::string>{"4.0000E-1, 1,4.0000E-1, 1,"});
  EXPECT_TRUE(has(d, "*SOLID SECTION,ELSET=PSOLID_201,Material=GASKET"));
  // Materials from the title's Young's modulus (no table): GASKET E/1000 g with g 0.5.
  const auto fin = std::find(d.begin(), d.end(), "*MATERIAL,NAME=COP_FIN");
  ASSERT_NE(fin, d.end());
  EXPECT_EQ(*(fin + 2), "7.0000E+4,3.3000E-1");
  EXPECT_EQ(*(fin + 4), "1.6600E-5,  0.00");
  EXPECT_EQ(*(fin + 5), "1.6600E-5,500.00");
  const auto sus = std::find(d.begin(), d.end(), "*MATERIAL,NAME=SUS");
  ASSERT_NE(sus, d.end());
  EXPECT_EQ(*(sus + 2), "1.1900E+5,3.3000E-1");
  EXPECT_EQ(*(std::find(d.begin(), d.end(), "*MATERIAL,NAME=JOINT") + 2), "7.0000E+2,3.3000E-1");
  EXPECT_EQ(*(std::find(d.begin(), d.end(), "*MATERIAL,NAME=GASKET") + 2), "3.5000E+1,3.3000E-1");
  // The tube bank's supports: node 101 is missing, so the pitch is 300.
  EXPECT_EQ(block_after(d, "*BOUNDARY"),
            (std::vector<std::string>{"0003302,1,2,0.00", "0003303,1,2,0.00", "0003303,1,1,0.00", "0003304,1,1,0.00",
                                      "0000011,3,3,0.00", "0000018,3,3,0.00"}));
  EXPECT_EQ(block_after(d, "*INITIAL CONDITIONS,TYPE=TEMPERATURE"), std::vector<std::string>{"NALL,2.0000E+1"});
  const auto temps = block_after(d, "*TEMPERATURE");
  ASSERT_EQ(temps.size(), 21u);
  EXPECT_EQ(temps[0], "0000001,2.0500E+1");
  // A mid-side node takes the mean of its edge's ends (nodes 1 and 2: 20.5 and 21).
  EXPECT_EQ(temps[14].substr(7), ",2.0750E+1");
  EXPECT_EQ(block_after(d, "*DLOAD"), std::vector<std::string>{"QTOU,P,2.0000E-1"});
  EXPECT_EQ(std::vector<std::string>(d.end() - 5, d.end()),
            (std::vector<std::string>{"*NODE FILE,", "U", "*EL FILE,", "S", "*ENDSTEP"}));
  EXPECT_EQ(s.st->forms.form1_status.StatusBar3.panels[1].text, "Calculix　入力ファイル作成を　完了しました");
}

TEST(StressDecks, SwitchesAndSettingsOfTheCalculixDeck) {
  struct Case {
    const char* what;
    const char* name;
    double pressure, t0;
    int matrix;
    bool temps, dload, grey_temp, grey_pressure;
    const char* nall;
    const char* solver;
  } cases[] = {
      {"plain", "C:\\w\\a.vis_psf.0001.inp", 0.2, 60, 0, true, true, false, false, "NALL,6.0000E+1", "*STATIC,SOLVER=ITERATIVE SCALING"},
      {"NoTemp", "C:\\w\\a_NoTemp.vis_psf.0001.inp", 0.2, 20, 2, false, true, true, false, nullptr, "*STATIC,SOLVER=SPOOLES"},
      {"no_pres", "C:\\w\\a_no_pres.vis_psf.0001.inp", 0.2, 20, 3, true, false, false, true, "NALL,2.0000E+1", "*STATIC,SOLVER=PARDISO"},
      {"P exactly 0.001", "C:\\w\\a.vis_psf.0001.inp", 0.001, 20, 1, true, false, false, false, "NALL,2.0000E+1",
       "*STATIC,SOLVER=ITERATIVE CHOLESKY"},
      {"P below 0.001", "C:\\w\\a.vis_psf.0001.inp", 0.0005, 20, 4, true, false, false, true, "NALL,2.0000E+1",
       "*STATIC,SOLVER=ITERATIVE CHOLESKY"},
      {"T0 60.5", "C:\\w\\a.vis_psf.0001.inp", 0.2, 60.5, 4, true, true, false, false, "NALL,20.0", "*STATIC,SOLVER=ITERATIVE CHOLESKY"},
      {"T0 -10.5", "C:\\w\\a.vis_psf.0001.inp", 0.2, -10.5, 4, true, true, false, false, "NALL,20.0", "*STATIC,SOLVER=ITERATIVE CHOLESKY"},
  };
  for (const Case& c : cases) {
    StressModel s(std::string("stress_switch"));
    auto& f1 = s.st->forms.form1_solver;
    s.st->output_plan.title.stress_pressure = c.pressure;
    s.st->output_plan.title.stress_ldcase_value = c.t0;
    f1.Combo_static.select(c.matrix);
    const std::string deck = std::string(c.name).substr(5, std::string(c.name).find('.') - 5);
    const auto d = s.deck(c.name, "C/w/" + deck + "_S.inp");
    EXPECT_EQ(has(d, "*INITIAL CONDITIONS,TYPE=TEMPERATURE"), c.temps) << c.what;
    EXPECT_EQ(has(d, "*TEMPERATURE"), c.temps) << c.what;
    if (c.nall) { EXPECT_TRUE(has(d, c.nall)) << c.what; }
    EXPECT_EQ(has(d, "*DLOAD"), c.dload) << c.what;
    EXPECT_TRUE(has(d, c.solver)) << c.what;
    EXPECT_EQ(f1.batch_label_2.font.color == core::RColor(128, 128, 128), c.grey_temp) << c.what;
    EXPECT_EQ(f1.Batch_label_Y2.font.color == core::RColor(128, 128, 128), c.grey_pressure) << c.what;
  }
}

TEST(StressDecks, MaterialTableIsUsedOnlyWhenEveryModulusIsSet) {
  StressModel s("stress_table");
  auto& tb = s.st->import_state.you_poa_bou;
  for (int k = 1; k <= 4; ++k) tb[1][k] = 100000 * k, tb[2][k] = 0.3, tb[3][k] = 1e-5 * k;
  auto d = s.deck();
  EXPECT_EQ(*(std::find(d.begin(), d.end(), "*MATERIAL,NAME=SUS") + 2), "4.0000E+5,3.0000E-1");
  EXPECT_EQ(*(std::find(d.begin(), d.end(), "*MATERIAL,NAME=COP_PIP") + 4), "2.0000E-5,  0.00");
  EXPECT_EQ(*(std::find(d.begin(), d.end(), "*MATERIAL,NAME=JOINT") + 2), "1.0000E+2,3.0000E-1");
  // E4 = 999: the whole table is dropped.
  tb[1][4] = 999;
  StressModel t("stress_table_dropped");
  t.st->import_state.you_poa_bou[1][1] = 100000;
  t.st->import_state.you_poa_bou[1][4] = 999;
  d = t.deck();
  EXPECT_EQ(*(std::find(d.begin(), d.end(), "*MATERIAL,NAME=COP_FIN") + 2), "7.0000E+4,3.3000E-1");
  EXPECT_EQ(*(std::find(d.begin(), d.end(), "*MATERIAL,NAME=SUS") + 2), "1.1900E+5,3.3000E-1");
}

TEST(StressDecks, PressureSetsMaterialSetsAndBurnerSupports) {
  StressModel s("stress_sets");
  auto& m = s.st->model;
  // Shell 1 becomes a pipe wall (property 20, material 2), the hexahedron a burner case part.
  m.elem_attr[2][1] = 20;
  m.elem_attr[2][2] = 2;
  m.elem_attr[1][1] = 100;
  auto& rows = s.st->mesh.line_node_list;
  rows[1][1] = 20, rows[3][1] = 100;
  const auto d = s.deck();
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=QTOU"), std::vector<std::string>{"0000001"});
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=MATERIAL_1"), (std::vector<std::string>{"0000002", "0000005"}));
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=MATERIAL_2"), std::vector<std::string>{"0000001"});
  EXPECT_TRUE(has(d, "*SHELL SECTION,ELSET=PSHELL_20,MATERIAL=COP_PIP"));
  EXPECT_TRUE(has(d, "*SOLID SECTION,ELSET=PSOLID_100,Material=COP_PIP"));
  // The burner case's corners: its lowest face y = 5, corners (0,0), (5,0), (0,5), (5,5) in x, z.
  const auto b = block_after(d, "*BOUNDARY");
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(b[0], "0000011,1,2,0.00");
  EXPECT_EQ(b[1], "0000012,1,2,0.00");
  EXPECT_EQ(b[2], "0000014,1,2,0.00");
  EXPECT_EQ(b[3], "0000013,1,2,0.00");
  EXPECT_EQ(b[4].substr(7), ",3,3,0.00");
}

// A stainless-steel body: shell 3 (x -30..10) is wider than shell 4 (x 10..20) by more than 10,
// both come before any element of property 10 or more; a hexahedron of property 10 and a
// pressed shell of property 20 follow. The body's eight fixing points on y = 0, worked out by
// hand: (10, 0) node 2, (20, 0) node 3, (10, 10) node 5, (20, 10) node 6, (-10, 0) node 1,
// (-10, 10) node 4, (10, 5) node 2, (20, 5) node 3.
TEST(StressDecks, StainlessBodyGetsItsSupportsSectionsAndSecondPressureSet) {
  auto st = make_work_folder_state("stress_sus", true, 400);
  fs::create_directories(st->plat.env.root + "/C/w");
  const NodeRow nodes[] = {{1, -30, 0, 0}, {2, 10, 0, 0}, {3, 20, 0, 0}, {4, -30, 0, 10}, {5, 10, 0, 10},
                           {6, 20, 0, 10}, {11, 0, 5, 0}, {12, 5, 5, 0}, {13, 5, 5, 5},   {14, 0, 5, 5},
                           {15, 0, 9, 0},  {16, 5, 9, 0}, {17, 5, 9, 5}, {18, 0, 9, 5}};
  const ElemRow elems[] = {{1, 3, 1, 1, {1, 2, 5, 4}},
                           {2, 4, 1, 1, {2, 3, 6, 5}},
                           {5, 10, 1, 2, {11, 12, 13, 14, 15, 16, 17, 18}},
                           {3, 20, 1, 1, {11, 12, 16, 15}}};
  add_mesh(*st, nodes, elems, [](std::int32_t) { return 30.0; });
  auto& rows = st->mesh.line_node_list;
  rows[1][1] = 3, rows[2][1] = 4, rows[3][1] = 10, rows[4][1] = 20, rows[1000][1] = 4;
  st->import_state.attr_work[1] = 0.5;
  st->import_state.attr_work[2] = 0.4;
  st->import_state.attr_work[4] = 0.3;
  set_title(*st, 11, 3);
  ASSERT_TRUE(solver::Output_Stress_calculix_fromf(*st, "C:\\w\\sus.vis_psf.0001.inp"))
      << st->forms.form1_status.StatusBar2.panels[0].text;
  std::vector<std::string> d;
  {
    std::istringstream in(slurp(st->plat.env.root + "/C/w/sus_S.inp"));
    for (std::string l; std::getline(in, l);) d.push_back(l.substr(0, l.size() - (!l.empty() && l.back() == '\r')));
  }
  // The pressed faces narrow to 11..37 and 108..137; the hexahedron of property 10 is pressed
  // of its own.
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=QTOU"), std::vector<std::string>{"0000003"});
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=QTOU_D"), std::vector<std::string>{"0000005"});
  // The body shells are of stainless steel, property 10 of the double-wall copper.
  EXPECT_EQ(block_after(d, "*SHELL SECTION,ELSET=PSHELL_3,MATERIAL=SUS"), std::vector<std::string>{"5.0000E-1, 1,5.0000E-1, 1,"});
  EXPECT_EQ(block_after(d, "*SHELL SECTION,ELSET=PSHELL_4,MATERIAL=SUS"), std::vector<std::string>{"4.0000E-1, 1,4.0000E-1, 1,"});
  EXPECT_EQ(block_after(d, "*SHELL SECTION,ELSET=PSHELL_20,MATERIAL=COP_PIP"), std::vector<std::string>{"3.0000E-1, 1,3.0000E-1, 1,"});
  EXPECT_TRUE(has(d, "*SOLID SECTION,ELSET=PSOLID_10,Material=COP_DOU"));
  EXPECT_EQ(block_after(d, "*BOUNDARY"),
            (std::vector<std::string>{"0000002,2,2,0.00", "0000003,2,2,0.00", "0000005,2,2,0.00", "0000006,2,2,0.00",
                                      "0000001,1,1,0.00", "0000004,1,1,0.00", "0000002,3,3,0.00", "0000003,3,3,0.00"}));
  const auto first = std::find(d.begin(), d.end(), "*DLOAD");
  ASSERT_NE(first, d.end());
  EXPECT_EQ(std::vector<std::string>(first, std::min(first + 4, d.end())),
            (std::vector<std::string>{"*DLOAD", "QTOU,P,2.0000E-1", "*DLOAD", "QTOU_D,P2,2.0000E-1"}));
}

// Sets exist for the property and material numbers present only, ascending, whatever their size:
// 2,000,000,000 costs no table of that length, and the one number without a magnitude
// (the smallest 32-bit number) joins no set.
TEST(StressDecks, HugeAndExtremeAttributeNumbersGetSetsOnlyWherePresent) {
  StressModel s("stress_huge");
  auto& m = s.st->model;
  constexpr std::int32_t kHuge = 2000000000, kLowest = std::numeric_limits<std::int32_t>::min();
  m.elem_attr[1][1] = kLowest, m.elem_attr[1][2] = kLowest;  // the hexahedron, number 5
  m.elem_attr[2][1] = kHuge, m.elem_attr[2][2] = kHuge;      // shell number 1
  m.elem_attr[3][2] = 1;                                      // shell number 2, property 4
  auto& rows = s.st->mesh.line_node_list;
  rows[1][1] = kHuge, rows[3][1] = kLowest;
  const auto d = s.deck();
  std::vector<std::string> sets;
  for (const auto& l : d)
    if (l.starts_with("*ELSET,ELSET=P") || l.starts_with("*ELSET,ELSET=M") || l.find(" SECTION,") != std::string::npos)
      sets.push_back(l.substr(0, l.find(',', l.find('=') + 1)));
  EXPECT_EQ(sets, (std::vector<std::string>{"*ELSET,ELSET=PSHELL_4", "*ELSET,ELSET=PSHELL_2000000000", "*ELSET,ELSET=MATERIAL_1",
                                            "*ELSET,ELSET=MATERIAL_2000000000", "*SHELL SECTION,ELSET=PSHELL_2000000000",
                                            "*SHELL SECTION,ELSET=PSHELL_4"}));
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=PSHELL_2000000000"), std::vector<std::string>{"0000001"});
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=MATERIAL_1"), std::vector<std::string>{"0000002"});
  EXPECT_EQ(block_after(d, "*ELSET,ELSET=MATERIAL_2000000000"), std::vector<std::string>{"0000001"});
}

TEST(StressDecks, NothingIsWrittenWhenTheDeckCannotBeMade) {
  // A temperature that is no number.
  StressModel s("stress_nan");
  s.st->model.node_vec[3][4] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(solver::Output_Stress_calculix_fromf(*s.st, "C:\\w\\case1.vis_psf.0001.inp"));
  EXPECT_FALSE(solver::Output_Stress_FrontFile(*s.st, "C:\\w\\case1.vis_psf.0001.inp"));
  EXPECT_FALSE(fs::exists(s.root + "/C/w/case1_S.inp"));
  EXPECT_FALSE(fs::exists(s.root + "/C/w/case1_f.cnt"));
  EXPECT_EQ(s.st->forms.form1_status.StatusBar2.panels[0].text.rfind("ERROR", 0), 0u);
  // The mid-side nodes do not fit the capacity: the conversion refuses, the old deck stays.
  StressModel f("stress_full");
  auto& m = f.st->model;
  std::filesystem::create_directories(f.root + "/C/w");
  { std::ofstream(f.root + "/C/w/case1_S.inp") << "old deck\n";
}
  const std::int32_t fill = f.st->app.node_ele_max - 3 - m.node_count;
  for (std::int32_t k = 1; k <= fill; ++k) {
    const std::int32_t i = ++m.node_count;
    m.node_num[std::size_t(i)] = 100 + k;
    m.node_xyz[std::size_t(i)][2] = 50;
  }
  core::node_lookup_rebuild(*f.st);
  EXPECT_FALSE(solver::Output_Stress_calculix_fromf(*f.st, "C:\\w\\case1.vis_psf.0001.inp"));
  EXPECT_TRUE(f.st->script_error);
  EXPECT_TRUE(slurp(f.root + "/C/w/case1_S.inp") == "old deck\n");
  EXPECT_EQ(f.st->forms.form1_status.StatusBar2.panels[0].text.rfind("ERROR", 0), 0u);
}

// A sheet of 24 x 16 shells (properties 1, 3, 20 and 33 by row, materials 1 and 2) and a block
// of 6 x 5 x 4 hexahedra (properties 10 to 13 by layer): the shells numbered evenly from the top
// down, the hexahedra oddly, so that the element types alternate in number order; temperatures
// with digits of every kind.
std::unique_ptr<State> sheet_and_block(const std::string& name) {
  auto st = make_work_folder_state(name, true, 4000);
  fs::create_directories(st->plat.env.root + "/C/w");
  auto& m = st->model;
  auto node = [&](std::int32_t number, double x, double y, double z) {
    const auto k = std::size_t(++m.node_count);
    m.node_num[k] = number;
    m.node_xyz[k][1] = x, m.node_xyz[k][2] = y, m.node_xyz[k][3] = z;
    m.node_vec[k][4] = 20 + 0.37 * double(k) - (k % 7 == 0 ? 41.5 : 0);
  };
  auto elem = [&](std::int32_t number, std::initializer_list<std::int32_t> nodes, std::int32_t property, std::int32_t material,
                  std::int32_t type) {
    const auto k = std::size_t(++m.elem_count);
    std::int32_t s = 0;
    for (std::int32_t v : nodes) m.elem_conn[k][++s] = v;
    m.elem_attr[k][1] = property, m.elem_attr[k][2] = material, m.elem_attr[k][3] = type, m.elem_attr[k][4] = number;
  };
  constexpr int kX = 24, kY = 16, kBx = 6, kBy = 5, kBz = 4;
  auto at = [](int i, int j) { return 1 + i + (kX + 1) * j; };
  for (int j = 0; j <= kY; ++j)
    for (int i = 0; i <= kX; ++i) node(at(i, j), 2.5 * i, -5, 1.25 * j);
  auto block = [](int i, int j, int k) { return 1001 + i + (kBx + 1) * j + (kBx + 1) * (kBy + 1) * k; };
  for (int k = 0; k <= kBz; ++k)
    for (int j = 0; j <= kBy; ++j)
      for (int i = 0; i <= kBx; ++i) node(block(i, j, k), i, j, k);
  core::node_lookup_rebuild(*st);
  const std::int32_t properties[] = {1, 3, 20, 33};
  std::int32_t number = 2 * kX * kY;
  for (int j = 0; j < kY; ++j)
    for (int i = 0; i < kX; ++i, number -= 2)
      elem(number, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, properties[j % 4], 1 + i % 2, 1);
  number = 1;
  for (int k = 0; k < kBz; ++k)
    for (int j = 0; j < kBy; ++j)
      for (int i = 0; i < kBx; ++i, number += 2)
        elem(number,
             {block(i, j, k), block(i + 1, j, k), block(i + 1, j + 1, k), block(i, j + 1, k), block(i, j, k + 1),
              block(i + 1, j, k + 1), block(i + 1, j + 1, k + 1), block(i, j + 1, k + 1)},
             10 + k, 2, 2);
  auto& rows = st->mesh.line_node_list;
  std::int32_t r = 0;
  for (std::int32_t p : {1, 3, 20, 33}) rows[std::size_t(++r)][1] = p, st->import_state.attr_work[std::size_t(r)] = 0.2 * r;
  for (std::int32_t p = 10; p < 14; ++p) rows[std::size_t(++r)][1] = p;
  rows[1000][1] = r;
  auto& t = st->output_plan.title;
  t.stress_mat = {70000, 1.66e-5, 0.33, 0.5};
  t.stress_pressure = 0.2;
  t.stress_ldcase_value = 20;
  t.qui_pitch_num = 3;
  return st;
}

// The decks made by the quick paths (mid-side nodes placed at once, lines made on threads in
// pieces whose seams fall anywhere) are the bytes of the plain ones: nodes one by one with their
// merges, every line on one thread.
TEST(StressDecks, QuickPathsWriteTheBytesOfThePlainOnes) {
  std::string decks[2], controls[2];
  std::int32_t nodes[2] = {};
  for (int quick = 0; quick < 2; ++quick) {
    core::ReadTuning tuning;
    tuning.threads = quick ? core::ReadTuning::Threads::parallel : core::ReadTuning::Threads::serial;
    tuning.parallel_parts = 3;
    const core::ScopedReadTuning tune(tuning);
    mesh::second_order_at_once(quick == 1);
    auto st = sheet_and_block("stress_quick_" + std::to_string(quick));
    const std::string root = st->plat.env.root;
    EXPECT_TRUE(solver::Output_Stress_calculix_fromf(*st, "C:\\w\\tube.vis_psf.0000.inp"));
    EXPECT_TRUE(solver::Output_Stress_FrontFile(*st, "C:\\w\\tube.vis_psf.0000.inp"));
    decks[quick] = slurp(root + "/C/w/tube_S.inp");
    controls[quick] = slurp(root + "/C/w/tube_f.cnt");
    nodes[quick] = st->model.node_count;
  }
  mesh::second_order_at_once(true);
  EXPECT_EQ(nodes[0], 425 + 210 + 25 * 16 + 24 * 17);
  EXPECT_EQ(nodes[1], nodes[0]);
  EXPECT_TRUE(decks[1] == decks[0]) << decks[1].size() << " bytes against " << decks[0].size();
  EXPECT_TRUE(controls[1] == controls[0]) << controls[1].size() << " bytes against " << controls[0].size();
  // What the comparison covers: type lines where the type alternates, pressure and material sets.
  for (const char* part : {"*ELEMENT,TYPE=S8R\r\n0000002,", "*ELEMENT,TYPE=C3D8\r\n0000003,", "*ELSET,ELSET=QTOU\r\n0000",
                           "*ELSET,ELSET=MATERIAL_2\r\n0000", "*ELSET,ELSET=PSHELL_33\r\n0000", "*ELSET,ELSET=PSOLID_13\r\n0000"})
    EXPECT_NE(decks[0].find(part), std::string::npos) << part;
}

TEST(StressDecks, FrontistrControlFileMatchesItsGolden) {
  StressModel s("stress_cnt");
  // Node 101 at node 1's height: pitch 100.
  auto& m = s.st->model;
  const std::int32_t k = ++m.node_count;
  m.node_num[std::size_t(k)] = 101;
  m.node_vec[std::size_t(k)][4] = -3.25;
  core::node_lookup_rebuild(*s.st);
  ASSERT_TRUE(solver::Output_Stress_FrontFile(*s.st, "C:\\w\\tube.vis_psf.0000.inp"));
  // Supports: m = 1, p = 100, R = 0: b1 = 1 + 1100 + 1, b3 = 3 + 1100; k_tai 1.
  std::string golden =
      "##############################\r\n# Control File for FrontISTR #\r\n# Generated by QZ_Ovant      #\r\n"
      "# Thermal Stress Analysis    #\r\n##############################\r\n!Version\r\n 4\r\n"
      "##############################\r\n#     Analysis Control       #\r\n#     Boundary Condition     #\r\n"
      "##############################\r\n!SOLUTION,TYPE=STATIC\r\n!SOLVER,METHOD=CG,PRECOND=1,ITERLOG=YES,TIMELOG=YES\r\n"
      "     5000, 2\r\n   1.0e-8, 1.0, 0\r\n!WRITE,VISUAL\r\n!WRITE,RESULT\r\n!BOUNDARY\r\n"
      "0001102,1,2,0.00\r\n0001103,1,2,0.00\r\n0001103,1,1,0.00\r\n0001104,1,1,0.00\r\n"
      "0000011,3,3,0.00\r\n0000018,3,3,0.00\r\n!TEMPERATURE\r\n";
  const char* temps[] = {"2.0500E+1", "2.1000E+1", "2.1500E+1", "2.2000E+1", "2.2500E+1", "2.3000E+1", "2.3500E+1",
                         "2.4000E+1", "2.4500E+1", "2.5000E+1", "2.5500E+1", "2.6000E+1", "2.6500E+1", "2.7000E+1"};
  const int nums[] = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18};
  for (int i = 0; i < 14; ++i) golden += "00000" + std::string(nums[i] < 10 ? "0" : "") + std::to_string(nums[i]) + "," + temps[i] + "\r\n";
  golden += "0000101,-3.250E+0\r\n!REFTEMP\r\n20.00\r\n!END\r\n";
  EXPECT_EQ(slurp(s.root + "/C/w/tube_f.cnt"), golden);
}

// A block of a CalculiX result file by node: `name` ("DISP", "STRESS", or "2C" for the nodes'
// coordinates) gives each node's values in the fixed columns of the file (a 10-digit node after
// " -1", then 12 characters a value).
std::map<std::int32_t, std::vector<double>> frd_block(const std::string& path, const std::string& name) {
  std::map<std::int32_t, std::vector<double>> out;
  std::istringstream in(slurp(path));
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("    2C", 0) == 0) inside = name == "2C";
    else if (line.rfind(" -4", 0) == 0) inside = line.substr(3).find(name) == 2;
    else if (line.rfind(" -3", 0) == 0) inside = false;
    else if (inside && line.rfind(" -1", 0) == 0 && line.size() >= 25) {
      auto& v = out[std::stoi(line.substr(3, 10))];
      for (std::size_t p = 13; p + 12 <= line.size(); p += 12) v.push_back(std::stod(line.substr(p, 12)));
    }
  }
  return out;
}

// A block of two hexahedra, 10 x 4 x 3, under two shells on its top: numbered so that the supports
// of the tube bank fall on the block's corners (m = 1, pitch 300 as node 101 is missing, no tube
// across: b1 = 3302 at the origin, b2 = 3303 above it, b3 = 3310 and b4 = 3311 at x = 0, y = 4, and
// the base pair 20 and 27 at x = 10, z = 0). Every node at `temperature`, from 20.
std::unique_ptr<State> supported_block(const std::string& name, double temperature) {
  auto st = make_work_folder_state(name, true, 4000);
  fs::create_directories(st->plat.env.root + "/C/w");
  const NodeRow nodes[] = {{3302, 0, 0, 0}, {3303, 0, 0, 3}, {3310, 0, 4, 0}, {3311, 0, 4, 3},
                           {40, 5, 0, 0},   {41, 5, 4, 0},   {42, 5, 0, 3},   {43, 5, 4, 3},
                           {20, 10, 0, 0},  {27, 10, 4, 0},  {30, 10, 0, 3},  {1, 10, 4, 3}};
  const ElemRow elems[] = {{1, 5, 1, 2, {3302, 40, 41, 3310, 3303, 42, 43, 3311}},
                           {2, 5, 1, 2, {40, 20, 27, 41, 42, 30, 1, 43}},
                           {3, 20, 1, 1, {3303, 42, 43, 3311}},
                           {4, 20, 1, 1, {42, 30, 1, 43}}};
  add_mesh(*st, nodes, elems, [temperature](std::int32_t) { return temperature; });
  auto& rows = st->mesh.line_node_list;
  rows[1][1] = 5, rows[2][1] = 20, rows[1000][1] = 2;
  st->import_state.attr_work[2] = 0.2;
  set_title(*st, 20, 10);
  return st;
}

// Writes the CalculiX deck of the heat result named `result` (in C:\w) and lets ccx solve it; the
// result file's path, or empty after a failure.
std::string solve_with_ccx(State& st, const std::string& result) {
  if (!solver::Output_Stress_calculix_fromf(st, "C:\\w\\" + result + ".vis_psf.0001.inp")) {
    ADD_FAILURE() << st.forms.form1_status.StatusBar2.panels[0].text;
    return {};
  }
  const std::string w = st.plat.env.root + "/C/w";
  if (std::system(("cd '" + w + "' && ccx -i " + result + "_S > ccx.log 2>&1").c_str()) != 0) {
    ADD_FAILURE() << slurp(w + "/ccx.log");
    return {};
  }
  return w + "/" + result + "_S.frd";
}

// ccx solves the thermal-stress deck. Warmed evenly by 100 from its initial 20, the block held by
// the supports alone grows freely about the origin: every node moves by alpha 100 times its place
// and no stress arises. Loaded by the water pressure alone, the top shells bend the block.
TEST(StressDecks, CcxSolvesTheCalculixDeck) {
  if (std::system("command -v ccx > /dev/null 2>&1") != 0) GTEST_SKIP() << "ccx is not installed";
  {
    auto st = supported_block("stress_ccx_warm", 120);
    st->forms.form1_solver.Combo_static.select(2);  // SPOOLES: a direct solve, exact to its digits
    const std::string frd = solve_with_ccx(*st, "warm_no_pres");
    ASSERT_FALSE(frd.empty());
    const auto u = frd_block(frd, "DISP");
    const auto x = frd_block(frd, "2C");
    // Every node of the solve, the model's corners and the faces ccx makes of the shells, at
    // alpha 100 times its place.
    ASSERT_EQ(u.size(), x.size());
    for (const std::int32_t corner : {1, 20, 27, 30, 40, 41, 42, 43, 3302, 3303, 3310, 3311}) EXPECT_EQ(u.count(corner), 1u) << corner;
    const double strain = 1.66e-5 * 100;
    for (const auto& [node, v] : u) {
      ASSERT_EQ(v.size(), 3u);
      ASSERT_EQ(x.count(node), 1u) << node;
      for (std::size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(v[c], strain * x.at(node)[c], 1e-5 * strain * 10) << "node " << node << " component " << c + 1;
    }
    const auto s = frd_block(frd, "STRESS");
    ASSERT_FALSE(s.empty());
    for (const auto& [node, v] : s)
      for (double sigma : v) EXPECT_LT(std::fabs(sigma), 1e-3 * 70000 * strain) << "node " << node;
  }
  {
    // The deck's own matrix solver (none chosen: the iterative one).
    auto st = supported_block("stress_ccx_pressed", 20);
    const std::string frd = solve_with_ccx(*st, "pressed_notemp");
    ASSERT_FALSE(frd.empty());
    const auto u = frd_block(frd, "DISP");
    // The x = 0 end slides, held from turning; the base pair at x = 10 stays. ccx presses a
    // shell towards its normal (the side from which its corners turn anticlockwise, up here), so
    // the free end rises; beam theory for the span of 2 x 10 between the supports (0.8 a length,
    // I = 9) bounds the rise of the stiff bricks.
    const double beam = 5 * 0.8 * std::pow(20.0, 4) / (384 * 70000 * 9.0);
    for (std::int32_t node : {3302, 3303, 3310, 3311}) {
      ASSERT_EQ(u.count(node), 1u) << node;
      EXPECT_GT(u.at(node)[2], 0.2 * beam) << node;
      EXPECT_LT(u.at(node)[2], 1.5 * beam) << node;
    }
    for (std::int32_t node : {20, 27}) EXPECT_EQ(u.at(node)[2], 0.0) << node;
  }
}

// The second stage end to end: the batch file written for the CalculiX stress deck, run as
// Windows runs it, lets ccx solve a copy of the deck in the work folder, copies the result beside
// the deck and lists it, and the listing gives the result's size.
TEST(StressDecks, TheSecondStageBatchRunsCcxAndListsItsResult) {
  if (std::system("command -v ccx > /dev/null 2>&1") != 0) GTEST_SKIP() << "ccx is not installed";
  auto st = supported_block("stress_ccx_batch", 120);
  auto& f1 = st->forms;
  f1.form1_solver.Combo_static.select(2);
  ASSERT_TRUE(solver::Output_Stress_calculix_fromf(*st, "C:\\w\\warm_no_pres.vis_psf.0001.inp"));
  auto& row = st->solver.runs.batch_slot_files[1];
  row[1] = "C:\\w\\warm_no_pres.msh";
  row[3] = "C:\\w\\warm_no_pres_S.inp";
  st->solver.batch_solver_code[1] = 57;
  f1.form1_solver.E_CAL.set_text("C:\\ccx\\ccx.exe");
  f1.form1_read.bch_wait.set_text("1 sec");
  ASSERT_TRUE(solver::Make_batchfile2_cal_front(*st, 1));
  EXPECT_FALSE(st->stop_flag);
  ASSERT_EQ(row[4], "C:\\w\\warm_no_pres_S.frd");
  platform::BatchRun run;
  run.path = st->app.work_folder + "tolva_bat2.bat";
  run.output_path = st->app.work_folder + "bat2.txt";
  const platform::BatchResult r = platform::run_batch(st->plat, run);
  ASSERT_TRUE(r.started);
  const std::string root = st->plat.env.root;
  const std::string frd = root + "/C/w/warm_no_pres_S.frd";
  ASSERT_TRUE(fs::exists(frd)) << slurp(root + "/C/TOLVATEMP/bat2.txt");
  // The result is the solve of the deck: node 1 at (10, 4, 3) moved by alpha 100 times its place.
  const auto u = frd_block(frd, "DISP");
  ASSERT_EQ(u.count(1), 1u);
  const double strain = 1.66e-5 * 100;
  EXPECT_NEAR(u.at(1)[0], strain * 10, 1e-6);
  EXPECT_NEAR(u.at(1)[1], strain * 4, 1e-6);
  EXPECT_NEAR(u.at(1)[2], strain * 3, 1e-6);
  EXPECT_EQ(solver::youryou_ktdir(*st, st->app.work_folder + "ktdir.out"), std::int64_t(fs::file_size(frd) / 1000));
}

TEST(ThermalMenu, SavesALoadedHeatResultAsStressInputAndRegistersIt) {
  StressModel s("stress_menu");
  auto& st = *s.st;
  auto& sv = st.solver;
  st.post.data_file = "C:\\w\\case1.vis_psf.0001.inp";
  sv.solver_code() = 57;
  st.plat.dialogs.queued.push_back(platform::Answer::Yes);
  solver::output_3Click(st);
  ASSERT_FALSE(st.plat.dialogs.shown.empty());
  EXPECT_EQ(st.plat.dialogs.shown.back().text,
            "温度データ case1.vis_psf.0001.inp から、熱応力計算用入力ファイル  case1_S.inp　を作成します。よろしいですか？");
  EXPECT_TRUE(fs::exists(s.root + "/C/w/case1_S.inp"));
  ASSERT_EQ(sv.batch_slot_count, 1);
  EXPECT_EQ(sv.runs.batch_slot_files[1][1], "C:\\w\\case1_S.inp");
  EXPECT_EQ(sv.batch_solver_code[1], 57);

  // Answered No: nothing written, nothing registered.
  StressModel n("stress_menu_no");
  n.st->post.data_file = "C:\\w\\case1.vis_psf.0001.inp";
  n.st->solver.solver_code() = 57;
  n.st->plat.dialogs.queued.push_back(platform::Answer::No);
  solver::output_3Click(*n.st);
  EXPECT_FALSE(fs::exists(n.root + "/C/w/case1_S.inp"));
  EXPECT_EQ(n.st->solver.batch_slot_count, 0);

  // Step 0 of a FrontISTR result is no input for the menu; a FrontISTR stress run registers the
  // chain's mesh name.
  StressModel z("stress_menu_step0");
  z.st->post.data_file = "C:\\w\\case1.vis_psf.0000.inp";
  z.st->solver.solver_code() = 57;
  solver::output_3Click(*z.st);
  EXPECT_EQ(z.st->plat.dialogs.shown.back().text, "読み込みデータが、不適切です。C:\\w\\case1.vis_psf.0000.inp");
  z.st->post.data_file = "C:\\w\\case1.vis_psf.0001.inp";
  z.st->solver.solver_code() = 56;
  z.st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  solver::output_3Click(*z.st);
  EXPECT_TRUE(fs::exists(z.root + "/C/w/case1_f.cnt"));
  EXPECT_EQ(z.st->solver.runs.batch_slot_files[1][1], "C:\\w\\case1_s.msh");
}

TEST(ThermalMenu, AJoinedModelIsSavedUnderBothNamesWithItsParameterFiles) {
  StressModel s("stress_menu_join");
  auto& st = *s.st;
  auto& f1 = st.forms;
  st.post.data_file = "C:\\w\\tube.vis_psf.0000.inp";  // no heat result of its own: the join decides
  st.solver.solver_code() = 57;
  st.forms.form11.visible = true;
  f1.form1_params.torikomi.visible = f1.form1_params.torikomi_2.visible = true;
  f1.form1_choices.CheckBox1.set_checked(true);
  f1.form1_menus.migi.bevel_outer = gui::bvLowered;
  f1.form1_menus.fname_genzai.caption = "cur_.tvx";
  f1.form1_build.fname_torikomi.caption = "join_.tvx";
  std::ofstream(s.root + "/C/w/cur_pam.txt", std::ios::binary) << "pam,current\r\n";
  std::ofstream(s.root + "/C/w/join_pam.txt", std::ios::binary) << "pam,joined\r\n";
  st.plat.dialogs.queued.push_back(platform::Answer::Yes);
  solver::output_3Click(st);
  ASSERT_FALSE(st.plat.dialogs.shown.empty());
  EXPECT_EQ(st.plat.dialogs.shown.back().text,
            "温度データ curjoin_NEiH.nas から、熱応力計算用入力ファイル  curjoin_NEiS.nas　を作成します。よろしいですか？");
  EXPECT_EQ(st.post.data_file, "C:\\w\\curjoin_NEiH.nas");
  EXPECT_TRUE(fs::exists(s.root + "/C/w/curjoin_NEiS.nas"));
  EXPECT_EQ(slurp(s.root + "/C/w/curjoin_pam.txt"), "pam,current\r\n");
  ASSERT_EQ(st.solver.batch_slot_count, 1);
  EXPECT_EQ(st.solver.runs.batch_slot_files[1][1], "C:\\w\\curjoin_NEiS.nas");
  EXPECT_FALSE(f1.form1_params.torikomi.visible);
  EXPECT_FALSE(f1.form1_params.torikomi_2.visible);

  // Neither placement pressed: no join, and the step-0 result is refused as before.
  StressModel r("stress_menu_join_released");
  auto& f = r.st->forms;
  r.st->post.data_file = "C:\\w\\tube.vis_psf.0000.inp";
  r.st->forms.form11.visible = true;
  f.form1_params.torikomi.visible = true;
  f.form1_choices.CheckBox1.set_checked(true);
  f.form1_menus.migi.bevel_outer = f.form1_menus.hida.bevel_outer = gui::bvRaised;
  solver::output_3Click(*r.st);
  EXPECT_EQ(r.st->plat.dialogs.shown.back().text, "読み込みデータが、不適切です。C:\\w\\tube.vis_psf.0000.inp");
  EXPECT_TRUE(f.form1_params.torikomi.visible);
}

TEST(ThermalMenu, AllEightSlotsTaken) {
  StressModel s("stress_menu_full");
  auto& st = *s.st;
  auto& f1 = st.forms.form1_solver;
  st.post.data_file = "C:\\w\\case1.vis_psf.0001.inp";
  st.solver.solver_code() = 57;
  st.solver.batch_slot_count = 8;
  for (int k = 1; k <= 8; ++k) {
    st.solver.runs.batch_slot_files[std::size_t(k)][1] = "C:\\w\\d" + std::to_string(k) + ".inp";
    f1.slot_ticks[k]->visible = true;
    f1.slot_ticks[k]->set_checked(true);
  }
  // The clean-up declined: nothing happens, no message.
  st.plat.dialogs.queued.push_back(platform::Answer::No);
  solver::output_3Click(st);
  EXPECT_EQ(st.plat.dialogs.shown.size(), 1u);
  EXPECT_FALSE(fs::exists(s.root + "/C/w/case1_S.inp"));
  // Agreed, but every slot is still ticked: a message, and no slot is replaced.
  st.plat.dialogs.queued.push_back(platform::Answer::Yes);
  solver::output_3Click(st);
  EXPECT_EQ(st.solver.batch_slot_count, 8);
  EXPECT_EQ(st.solver.runs.batch_slot_files[8][1], "C:\\w\\d8.inp");
  EXPECT_EQ(st.plat.dialogs.shown.back().text.rfind("All 8 batch slots", 0), 0u);
  EXPECT_FALSE(fs::exists(s.root + "/C/w/case1_S.inp"));
}

}  // namespace
