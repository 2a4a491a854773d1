// The heat-transfer blocks of the small exchanger against goldens worked out by hand
// (tests/fixtures/heatx/make_goldens.py), and the cases where a writer must not write.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "gui/widgets.h"
#include "heatx/join_rows.h"
#include "forms/forms.h"
#include "heatx/deck_heat.h"
#include "heatx/design_values.h"
#include "heatx/frontistr_heat.h"
#include "heatx/wall_temps.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "qui_fixture.h"
#include "solver/frontistr_batch.h"
#include "support/run_script.h"
#include "support/source_dir.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;
namespace fs = std::filesystem;

// The small exchanger built by the fin command, every node in the output group of the heat
// entry, nodes 1800..2000 free as ambient points.
std::unique_ptr<State> small_model(const std::string& dir, const std::string& sk_kyori = "0.9", const std::string& lines = "") {
  auto st = fresh_state();
  EXPECT_TRUE(read_small(*st, dir));
  run_script(*st, "変数,sk_kyori," + sk_kyori + "\n" + lines + "フィン作成,,1001,,100,5,15,15,5\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  auto& m = st->model;
  for (std::int32_t num = 1800; num <= 2000; ++num) {
    const std::int32_t k = ++m.node_count;
    m.node_num[std::size_t(k)] = num;
    m.node_num_to_idx[std::size_t(num)] = k;
  }
  st->output_plan.out_plan_counts[0] = 1;
  for (std::int32_t v = 1; v <= m.node_count; ++v) m.out_group_member[1][std::size_t(v)] = 1;
  return st;
}

// A deck block written into a file of the test folder.
std::string block(State& st, const std::string& dir, bool (*writer)(State&, platform::LineWriter&), bool* ok = nullptr) {
  platform::LineWriter w;
  const std::string path = *platform::linux_to_windows_path(dir + "/block.txt");
  EXPECT_TRUE(w.open(st.plat, path));
  const bool r = writer(st, w);
  if (ok) *ok = r;
  EXPECT_TRUE(w.commit());
  return slurp(dir + "/block.txt");
}

TEST(HeatWriters, BlocksMatchTheirGoldens) {
  const std::string dir = test_temp_dir("heat_goldens");
  auto st = small_model(dir);
  EXPECT_EQ(block(*st, dir, heatx::Save_Dennetu_Nisa), golden("small_nisa.txt"));
  EXPECT_EQ(block(*st, dir, heatx::save_dennetu_ansys), golden("small_ansys.txt"));
  EXPECT_TRUE(st->plat.dialogs.shown.size() == 1 && st->plat.dialogs.shown[0].text == "ANSYS　出力設定が　不適切です");
  EXPECT_EQ(block(*st, dir, heatx::Save_Dennetu_NEi), golden("small_nei.txt"));
}

TEST(HeatWriters, NeiCardsAgree) {
  const std::string dir = test_temp_dir("heat_nei_counts");
  auto st = small_model(dir);
  const std::string text = block(*st, dir, heatx::Save_Dennetu_NEi);
  std::size_t chbdyg = 0, conv = 0;
  for (std::size_t p = 0; (p = text.find("\nCHBDYG,", p)) != std::string::npos; ++p) ++chbdyg;
  for (std::size_t p = 0; (p = text.find("\nCONV,", p)) != std::string::npos; ++p) ++conv;
  EXPECT_EQ(chbdyg, conv);
  EXPECT_EQ(chbdyg, 4u + 144u);
  // The flags of the faces' elements: fins and tube walls.
  EXPECT_EQ(st->model.elem_flag[1][2], 1);
  EXPECT_EQ(st->model.elem_flag[2][2], 0);
  EXPECT_EQ(st->model.elem_flag[152][2], 1);
}

// Faces of material 10 share one ambient point per 64; the last row group of kind 3 (material
// K3 + 11 = 14) gets two surface elements a face, each with its own point.
TEST(HeatWriters, NeiMaterialGroups) {
  const std::string dir = test_temp_dir("heat_nei_groups");
  auto st = small_model(dir);
  auto& m = st->model;
  auto add = [&](std::int32_t mat, std::int32_t first) {
    const std::int32_t e = ++m.elem_count;
    for (int s = 1; s <= 10; ++s) m.elem_conn[std::size_t(e)][std::size_t(s)] = s <= 4 ? first + s - 1 : 0;
    m.elem_attr[std::size_t(e)][2] = mat;
  };
  add(14, 1301);
  for (int k = 0; k < 65; ++k) add(10, 1001);
  add(1, 1001);  // the own-model limit: the last element takes no group face
  const std::string text = block(*st, dir, heatx::Save_Dennetu_NEi);
  std::size_t chbdyg = 0, conv = 0, m14 = 0;
  for (std::size_t p = 0; (p = text.find("\nCHBDYG,", p)) != std::string::npos; ++p) ++chbdyg;
  for (std::size_t p = 0; (p = text.find("\nCONV,", p)) != std::string::npos; ++p) ++conv;
  for (std::size_t p = 0; (p = text.find(",1301,1302,1303,1304\r\n", p)) != std::string::npos; ++p) ++m14;
  EXPECT_EQ(chbdyg, conv);
  EXPECT_EQ(chbdyg, 4u + 144u + 65u + 2u);
  EXPECT_EQ(m14, 2u);
  // Surface elements from 220 (the model has 219): the material-10 faces are 368 .. 432 after
  // the fins and tube walls; points 1851 (64 faces) and 1850 (the 65th).
  EXPECT_NE(text.find("CONV,368,1851,,,1851\r\n"), std::string::npos);
  EXPECT_NE(text.find("CONV,431,1851,,,1851\r\n"), std::string::npos);
  EXPECT_NE(text.find("CONV,432,1850,,,1850\r\n"), std::string::npos);
}

// A second exchanger placed beside the own model (the join greys the other placement panel's
// font): the own model ends at the join's kept element count, and the joined model's
// first-order elements get one surface element each, sharing one ambient point at the
// script's joined-model temperature. Without the placement the own model is the whole model.
TEST(HeatWriters, NeiJoinedModelBlock) {
  const std::string dir = test_temp_dir("heat_nei_joined");
  for (const bool placed : {false, true}) {
    auto st = small_model(dir, "0.9", "変数,thondo,75\n");
    auto& m = st->model;
    const std::int32_t own = m.elem_count;
    auto add = [&](std::int32_t type) {
      const std::int32_t e = ++m.elem_count;
      for (int s = 1; s <= 10; ++s) m.elem_conn[std::size_t(e)][std::size_t(s)] = s <= 4 ? 1000 + s : 0;
      m.elem_attr[std::size_t(e)][1] = 7, m.elem_attr[std::size_t(e)][2] = 7, m.elem_attr[std::size_t(e)][3] = type;
    };
    for (int k = 0; k < 101; ++k) add(1);
    add(2);  // not first-order: no face
    add(1);
    st->forms.form1_params.torikomi.visible = true;
    heatx::set_bcount(*st, 0, 2, own);
    // Released panels of a ticked import box have black fonts; a placement greys the other one.
    st->forms.form1_menus.hida.font.color = placed ? gui::clGray : gui::clBlack;
    st->forms.form1_menus.migi.font.color = gui::clBlack;
    const std::string text = block(*st, dir, heatx::Save_Dennetu_NEi);
    std::vector<std::string> convs;
    for (std::size_t p = 0; (p = text.find("\nCONV,", p)) != std::string::npos; ++p)
      convs.push_back(text.substr(p + 1, text.find('\r', p) - p - 1));
    std::size_t chbdyg = 0;
    for (std::size_t p = 0; (p = text.find("\nCHBDYG,", p)) != std::string::npos; ++p) ++chbdyg;
    EXPECT_EQ(chbdyg, convs.size());
    ASSERT_EQ(convs.size(), placed ? 148u + 102u : 148u) << placed;
    if (!placed) continue;
    const std::string P = convs.back().substr(convs.back().rfind(',') + 1);
    EXPECT_EQ(convs[148], "CONV," + std::to_string(m.elem_count + 1 + 148) + "," + P + ",,," + P);
    for (std::size_t k = 148; k < convs.size(); ++k) EXPECT_EQ(convs[k].substr(convs[k].find(',', 5)), "," + P + ",,," + P) << k;
    EXPECT_NE(text.find("\nPCONV," + P + "," + P + "\r\nMAT4," + P + ",,,,1.000E-2\r\nSPC,1," + P + ",1,7.500E+1\r\n"), std::string::npos)
        << P;
  }
}

TEST(HeatWriters, NeiRefusesAmbientPointsOnTheMesh) {
  const std::string dir = test_temp_dir("heat_nei_clash");
  auto st = small_model(dir);
  // Without the free nodes, N - 1 is a node of fin 4.
  st->model.node_count -= 201;
  for (std::int32_t num = 1800; num <= 2000; ++num) st->model.node_num_to_idx[std::size_t(num)] = 0;
  bool ok = true;
  block(*st, dir, heatx::Save_Dennetu_NEi, &ok);
  EXPECT_FALSE(ok);
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_NE(st->plat.dialogs.shown.back().text.find("節点 1351 はメッシュの節点です"), std::string::npos) << st->plat.dialogs.shown.back().text;
}

TEST(HeatWriters, NoFinOfTheZoneSkipsTheFinBlock) {
  const std::string dir = test_temp_dir("heat_nozone");
  auto st = small_model(dir);
  for (std::int32_t v = 1; v <= st->model.node_count; ++v) st->model.out_group_member[1][std::size_t(v)] = 0;
  const std::string nisa = block(*st, dir, heatx::Save_Dennetu_Nisa);
  EXPECT_EQ(nisa.find("1,7,2,1,"), std::string::npos);
  EXPECT_NE(nisa.find("9,56,  1,"), std::string::npos);
  const std::string ansys = block(*st, dir, heatx::save_dennetu_ansys);
  EXPECT_EQ(ansys.find("ESEL,S,ELEM"), std::string::npos);
  EXPECT_EQ(ansys.rfind("ESEL,S,MAT,,10,10,1,", 0), 0u);
  const std::string nei = block(*st, dir, heatx::Save_Dennetu_NEi);
  EXPECT_EQ(nei.find(",1049,1050,1051,1052"), std::string::npos);
  EXPECT_NE(nei.find("PCONV,1999,1999"), std::string::npos);  // the fin points are still there
}

TEST(HeatWriters, NoNanOrInfinityInAnyDeck) {
  const std::string dir = test_temp_dir("heat_finite");
  auto st = small_model(dir);
  st->heatx.fin_param_rows[3000] = {0, 0, 0};  // qui_ast_fc = 0
  st->heatx.kondo[0] = {};                      // empty wall profiles
  st->heatx.kondo[1] = {};
  EXPECT_TRUE(std::isfinite(heatx::define_Kondo_hida(*st, 10)));
  EXPECT_TRUE(std::isfinite(heatx::define_Kondo_migi(*st, -10)));
  for (auto writer : {heatx::Save_Dennetu_NEi, heatx::Save_Dennetu_Nisa, heatx::save_dennetu_ansys}) {
    const std::string text = block(*st, dir, writer);
    EXPECT_EQ(text.find("NAN"), std::string::npos);
    EXPECT_EQ(text.find("INF"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
  }
}

// The gas-side coefficient h_g of the wall points, from the "den2=" note of the NEi block: a
// burner distance below 1.8 scales it by distance / 1.8.
TEST(HeatWriters, BurnerDistanceScalesTheGasCoefficient) {
  const std::string dir = test_temp_dir("heat_nei_sk");
  auto den2 = [&](const char* sk) {
    auto st = small_model(dir, sk);
    const std::string text = block(*st, dir, heatx::Save_Dennetu_NEi);
    const std::size_t p = text.find("den2=");
    EXPECT_NE(p, std::string::npos) << sk;
    return p == std::string::npos ? 0.0 : std::stod(text.substr(p + 5));
  };
  const double full = den2("1.8"), far = den2("2.5"), half = den2("0.9");
  EXPECT_GT(full, 0);
  EXPECT_DOUBLE_EQ(far, full);
  EXPECT_NEAR(half, full / 2, 1e-12 * full);
}

// Appends a four-node shell (material 1, type 1) of property pro on four new nodes numbered on
// from num, all at (x, y, 0); its element index.
std::int32_t add_flat_shell(State& st, std::int32_t& num, double x, double y, std::int32_t pro) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  for (int s = 1; s <= 10; ++s) m.elem_conn[std::size_t(e)][std::size_t(s)] = 0;
  for (int s = 1; s <= 4; ++s) {
    const std::int32_t k = ++m.node_count;
    m.node_num[std::size_t(k)] = ++num;
    m.node_num_to_idx[std::size_t(num)] = k;
    m.node_xyz[std::size_t(k)][1] = x;
    m.node_xyz[std::size_t(k)][2] = y;
    m.node_xyz[std::size_t(k)][3] = 0;
    m.elem_conn[std::size_t(e)][std::size_t(s)] = num;
  }
  m.elem_attr[std::size_t(e)][0] = 4;
  m.elem_attr[std::size_t(e)][1] = pro;
  m.elem_attr[std::size_t(e)][2] = 1;
  m.elem_attr[std::size_t(e)][3] = 1;
  return e;
}

// Three side-wall rows of six body shells (property 3) at the heights row_y, in place of the
// model: element e on its own nodes 4e - 3 .. 4e, at x = its position in the row.
void wall_rows(State& st, const std::array<double, 3>& row_y) {
  st.model.node_count = st.model.elem_count = 0;
  std::int32_t num = 0;
  for (int r = 0; r < 3; ++r)
    for (int i = 1; i <= 6; ++i) add_flat_shell(st, num, i, row_y[std::size_t(r)], 3);
}

// Side-wall rows of the NEi block: a row whose first element's node 1 lies above the height
// limit A takes no surface element (pass 1), no convection card and no ambient point (pass 2)
// and no triple (pass 3); the rows after it number on as if it were not there. A row at A is in.
TEST(HeatWriters, NeiSkipsAWallRowAboveTheHeightLimitInAllThreePasses) {
  const std::string dir = test_temp_dir("heat_nei_wall_rows");
  auto st = fresh_state();
  ASSERT_TRUE(read_small(*st, dir));
  run_script(*st, "変数,nd4,4\nend\n");  // three side-wall rows
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  ASSERT_GT(heatx::script_value(*st, "q_q_qv_ovant") + heatx::script_value(*st, "f_q_qv_ovant"), 1);
  heatx::qv(*st, 37) = heatx::qv(*st, 50) = 100;  // A = 100 whichever slot the rule takes
  heatx::qv(*st, 289) = 8;                         // eight fins: o = 3, six elements a row
  st->heatx.fin_elem_idx[11999] = 0;               // but no fin elements: the walls alone
  auto& m = st->model;
  wall_rows(*st, {90, 110, 100});  // row 2 lies above A, row 3 at A
  for (std::int32_t num = 1001; num <= 1600; ++num) {  // free ambient points below N = 1600
    const std::int32_t k = ++m.node_count;
    m.node_num[std::size_t(k)] = num;
    m.node_num_to_idx[std::size_t(num)] = k;
  }
  st->output_plan.out_plan_counts[0] = 1;
  for (std::int32_t v = 1; v <= m.node_count; ++v) m.out_group_member[1][std::size_t(v)] = 1;

  bool ok = false;
  const std::string text = block(*st, dir, heatx::Save_Dennetu_NEi, &ok);
  ASSERT_TRUE(ok) << (st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text);
  auto between = [&](const std::string& from, const std::string& to) {
    const std::size_t a = text.find(from), b = text.find(to);
    EXPECT_TRUE(a != std::string::npos && b != std::string::npos && a < b) << from << " / " << to;
    return a == std::string::npos || b == std::string::npos || b < a ? std::string() : text.substr(a, b - a);
  };
  auto count = [](const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = 0; (p = s.find(what, p)) != std::string::npos; ++p) ++n;
    return n;
  };
  // Pass 1: rows 1 and 3, elements 1-6 and 13-18; none of row 2 (elements 7-12).
  const std::string side = between("$$$ Sokumen-Real-4", "$$$ Shoumen-Real-3");
  EXPECT_NE(side.find("NV1=1  NV2=3  NV3=4  NV4=6"), std::string::npos) << side.substr(0, 80);
  EXPECT_EQ(count(side, "\nCHBDYG,"), 12u);
  for (std::int32_t e = 1; e <= 18; ++e) {
    const std::string nodes = "\n," + std::to_string(4 * e - 3) + "," + std::to_string(4 * e - 2) + ",";
    EXPECT_EQ(count(side, nodes), e >= 7 && e <= 12 ? 0u : 1u) << "element " << e;
  }
  // Pass 2: surface elements 19-24 (row 1) and 25-30 (row 3); row 3 takes the points right
  // after row 1's.
  EXPECT_EQ(count(text, "\nCONV,"), count(text, "\nCHBDYG,"));
  for (const char* card : {"CONV,19,1599,,,1599\r\n", "CONV,22,1598,,,1598\r\n", "CONV,25,1597,,,1597\r\n",
                           "CONV,30,1596,,,1596\r\n"})
    EXPECT_NE(text.find(card), std::string::npos) << card;
  EXPECT_EQ(text.find("CONV,31,159"), std::string::npos);
  // Pass 3: four side-wall triples, points 1599..1596; the front-wall note lists two rows.
  const std::string triples = between("Kabe Sokumen", "Kabe Zenmen");
  EXPECT_EQ(count(triples, "\nPCONV,"), 4u);
  for (int p = 1596; p <= 1599; ++p)
    EXPECT_NE(triples.find("\nPCONV," + std::to_string(p) + "," + std::to_string(p) + "\r\n"), std::string::npos) << p;
  const std::size_t z = text.find("Kabe Zenmen $$$");
  ASSERT_NE(z, std::string::npos);
  const std::string note = text.substr(z + 15, text.find("\r\n", z) - z - 15);
  EXPECT_EQ(count(note, " "), 2u) << note;
}

TEST(FrontistrHeat, FilmRowsTakeTheLastAssignment) {
  const std::string dir = test_temp_dir("heat_film_rows");
  auto st = small_model(dir);
  auto& v = st->model.node_vec;
  const std::int32_t n = st->model.elem_count;
  for (std::int32_t e = 1; e <= n; ++e) v[std::size_t(e)][0] = v[std::size_t(e)][1] = 0;
  heatx::Front_denF(*st, 3, 3, 1, 0.5, 40);
  heatx::Front_denF(*st, -1, 5, 2, 0.25, 60);   // -1 and 1, 3, 5: the rows below 1 are skipped
  heatx::Front_denF(*st, n - 1, n + 40, 1, 2, 80);  // clipped at the last element
  heatx::Front_denF(*st, 9, 8, 1, 7, 7);           // an empty range sets nothing
  const struct {
    std::int32_t e;
    double h, T;
  } rows[] = {{1, 0.25, 60}, {2, 0, 0}, {3, 0.25, 60}, {4, 0, 0}, {5, 0.25, 60}, {8, 0, 0}, {9, 0, 0}, {n - 1, 2, 80}, {n, 2, 80}};
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(v[std::size_t(r.e)][0], r.h) << r.e;
    EXPECT_DOUBLE_EQ(v[std::size_t(r.e)][1], r.T) << r.e;
  }
}

TEST(FrontistrHeat, ControlFileFromTheComputePass) {
  const std::string dir = test_temp_dir("heat_cnt");
  auto st = small_model(dir);
  st->solver.solver_code() = 57;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  const std::string deck = *platform::linux_to_windows_path(dir + "/small.MSH");
  heatx::Make_CNT_HEAT(*st, 0, deck);
  EXPECT_EQ(slurp(dir + "/small.cnt"), golden("small.cnt"));
  // The film table: tube 1 of row 3 takes 0.09 times its coefficient 0.5.
  EXPECT_DOUBLE_EQ(st->model.node_vec[9][0], 0.045);
}

TEST(FrontistrHeat, WritePassNeedsAComputePassForItsCode) {
  const std::string dir = test_temp_dir("heat_cnt_refuse");
  for (double code : {55.0, -56.0, 58.5}) {
    auto st = small_model(dir);
    st->solver.solver_code() = code;
    const std::string deck = *platform::linux_to_windows_path(dir + "/nofilm.msh");
    fs::remove(dir + "/nofilm.cnt");
    heatx::Make_CNT_HEAT(*st, 0, deck);  // no compute pass this run
    EXPECT_FALSE(fs::exists(dir + "/nofilm.cnt")) << code;
    EXPECT_EQ(st->heatx.film_code, -1) << code;
    heatx::Make_CNT_HEAT(*st, 1, "**");
    heatx::Make_CNT_HEAT(*st, 0, deck);
    EXPECT_TRUE(fs::exists(dir + "/nofilm.cnt")) << code;
  }
}

TEST(FrontistrHeat, PipeZeroOfAHotRun) {
  const std::string dir = test_temp_dir("heat_pipe0");
  auto st = small_model(dir);
  // One brick of material 10 (more than four nodes) and one shell of material 10.
  auto& m = st->model;
  for (int k = 0; k < 2; ++k) {
    const std::int32_t e = ++m.elem_count;
    for (int s = 1; s <= 8; ++s) m.elem_conn[std::size_t(e)][std::size_t(s)] = k == 0 || s <= 4 ? 1000 + s : 0;
    m.elem_attr[std::size_t(e)][2] = 10;
  }
  st->solver.solver_code() = 56;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  // q_t 80, q_q 10: Tq = 85, hq = 10; the brick takes (hq, Tq), the shell the mixed (10.002, 85).
  EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(m.elem_count - 1)][0], 10);
  EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(m.elem_count - 1)][1], 85);
  EXPECT_NEAR(m.node_vec[std::size_t(m.elem_count)][0], 10.002, 1e-12);
  EXPECT_NEAR(m.node_vec[std::size_t(m.elem_count)][1], 85, 1e-12);
}

TEST(FrontistrHeat, ComputePassEmptiesResultColumnsSevenAndEightOfTheElementRows) {
  const std::string dir = test_temp_dir("heat_cube");
  auto st = small_model(dir);
  auto& m = st->model;
  auto& c = m.result_cube;
  const std::size_t last = std::size_t(m.elem_count) + 70;
  ASSERT_GT(c.rows(), last + 1);
  ASSERT_EQ(std::size_t(m.layer_end) + 1, c.layers);
  for (std::size_t r = 69; r <= last + 1; ++r)
    for (std::size_t s = 6; s <= 9; ++s)
      for (std::size_t l = 0; l < c.layers; ++l) c[r][s][l] = 5;
  st->solver.solver_code() = 57;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  const std::size_t L = std::size_t(m.layer_end);
  for (std::size_t r = 69; r <= last + 1; ++r) {
    const bool row = r >= 71 && r <= last;
    EXPECT_EQ(c[r][7][L], row ? 0 : 5) << r;
    EXPECT_EQ(c[r][8][L], row ? 0 : 5) << r;
    EXPECT_EQ(c[r][6][L], 5) << r;
    EXPECT_EQ(c[r][9][L], 5) << r;
    EXPECT_EQ(c[r][7][L - 1], 5) << r;  // an earlier layer keeps its values
  }
  // The write pass leaves the table alone.
  c[71][7][L] = 3;
  heatx::Make_CNT_HEAT(*st, 0, *platform::linux_to_windows_path(dir + "/cube.msh"));
  EXPECT_EQ(c[71][7][L], 3);
}

TEST(FrontistrHeat, RunControlFiles) {
  const std::string dir = test_temp_dir("heat_hecmw");
  auto st = make_work_folder_state("heat_hecmw_work", true);
  const std::string exe = dir + "/fistr1.exe";
  std::ofstream(exe) << "x";
  st->forms.form1_solver.E_Front.set_text(*platform::linux_to_windows_path(exe));
  const std::string deck = *platform::linux_to_windows_path(dir + "/model.msh");
  ASSERT_TRUE(heatx::Make_HECMW_NYUUR_CTRL(*st, deck));
  EXPECT_EQ(slurp(dir + "/hecmw_ctrl.dat"), golden("hecmw_model.dat"));
  ASSERT_TRUE(heatx::Make_HECMW_Ktemp_CTRL(*st, deck));
  const auto work = platform::windows_to_linux_path(st->plat, st->app.work_folder + "hecmw_ctrl.dat");
  ASSERT_TRUE(work);
  EXPECT_EQ(slurp(*work), golden("hecmw_ktemp.dat"));
  // A data-folder file naming another deck is written anew before a batch run.
  std::ofstream(dir + "/hecmw_ctrl.dat") << "#\r\n!MESH,NAME=fstrMSH,TYPE=HECMW-ENTIRE\r\nother.msh\r\n";
  EXPECT_TRUE(solver::hecmw_ex_check(*st, -56, deck));
  EXPECT_EQ(slurp(dir + "/hecmw_ctrl.dat"), golden("hecmw_model.dat"));
  // A Linux FrontISTR program serves the writers as it serves the batch start's check.
  const std::string program = dir + "/fistr1";
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all);
  st->forms.form1_solver.E_Front.set_text(*platform::linux_to_windows_path(program));
  fs::remove(dir + "/hecmw_ctrl.dat");
  fs::remove(*work);
  EXPECT_TRUE(heatx::Make_HECMW_NYUUR_CTRL(*st, deck));
  EXPECT_EQ(slurp(dir + "/hecmw_ctrl.dat"), golden("hecmw_model.dat"));
  EXPECT_TRUE(heatx::Make_HECMW_Ktemp_CTRL(*st, deck));
  EXPECT_EQ(slurp(*work), golden("hecmw_ktemp.dat"));
  fs::remove(*work);
  EXPECT_TRUE(solver::hecmw_ex_check(*st, 56, deck));
  EXPECT_EQ(slurp(*work), golden("hecmw_ktemp.dat"));
  // No FrontISTR program: nothing written, false.
  st->forms.form1_solver.E_Front.set_text("");
  fs::remove(dir + "/hecmw_ctrl.dat");
  EXPECT_FALSE(heatx::Make_HECMW_NYUUR_CTRL(*st, deck));
  EXPECT_FALSE(fs::exists(dir + "/hecmw_ctrl.dat"));
  EXPECT_FALSE(solver::hecmw_ex_check(*st, -56, deck));
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "FrontISTR　ソルバーのパス設定に問題があります  HECMW_CTRL.DAT　を 作成できません");
}

}  // namespace

namespace {

// Wall gas profiles over heights 0..100: side 8 from t8 to t8 + 100, side 9 from 200 to 300.
void set_profiles(State& st, float t8) {
  for (int s = 0; s < 2; ++s) {
    auto& k = st.heatx.kondo[std::size_t(s)];
    k.count = 2;
    k.height = {0, 0, 100};
    k.temp = s == 0 ? std::vector<float>{0, t8, t8 + 100} : std::vector<float>{0, 200, 300};
  }
}

// Three side-wall rows of six body shells (eight fins and iuer 1: three elements a side), row 1
// at y = 20, row 2 at 35 (above the limit 40 - 8), row 3 at 32 (on it); every node in the
// output group. The wall profiles are set: side 8 runs 20..120 and side 9 200..300 over
// heights 0..100, so node 1 at x = 1 makes the right side read side 8.
std::unique_ptr<State> ansys_wall_model(const std::string& dir) {
  auto st = fresh_state();
  EXPECT_TRUE(read_small(*st, dir));
  run_script(*st, "変数,nd4,4\n変数,np10,1\n変数,iuer,1\n変数,skabu_q,5\n変数,sk_kyori,2\n変数,dnaga1,0\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  heatx::qv(*st, 289) = 8;
  st->heatx.fin_elem_idx[11999] = 0;  // no fin elements: the walls alone
  auto& m = st->model;
  wall_rows(*st, {20, 35, 32});
  st->output_plan.out_plan_counts[0] = 1;
  for (std::int32_t v = 1; v <= m.node_count; ++v) m.out_group_member[1][std::size_t(v)] = 1;
  set_profiles(*st, 20);
  return st;
}

}  // namespace

// The ANSYS side walls, body bottom and reference node with the card digits of the plan
// (integers 8 wide, reals 12 wide with one exponent digit): each side-wall row at or below the
// height limit selects its two zone ranges and loads face 1 with the gas side (at least 60) and
// face 2 with the fixed side; the bottom shells take the burner-case coefficient.
TEST(HeatWriters, AnsysWallsAndBottomWithTheCardDigits) {
  const std::string dir = test_temp_dir("heat_ansys_walls");
  auto st = ansys_wall_model(dir);
  auto& c = st->output_plan.out_plan_counts;
  c[7] = 8, c[5] = 12, c[6] = 1;
  const std::string text = block(*st, dir, heatx::save_dennetu_ansys);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "ANSYS　出力設定が　不適切です");
  // The nearest node to (20, 0, 0): the first node of element 6, at x 6 and y 20.
  EXPECT_EQ(st->mesh.elem_attr_max[4], 21);
  const std::size_t walls = text.find("ESEL,S,ELEM,,");
  ASSERT_NE(walls, std::string::npos) << text;
  EXPECT_EQ(text.rfind("ESEL,S,MAT,,00000010,00000010,00000001,\r\n", 0), 0u) << text.substr(0, 60);
  auto sel = [](int a, int b) {
    char s[64];
    std::snprintf(s, sizeof s, "ESEL,S,ELEM,,%08d,%08d,00000001,\r\n", a, b);
    return std::string(s);
  };
  auto faces = [](const char* h1, const char* t1, const char* h2, const char* t2) {
    return std::string("SFE,ALL,00000001,CONV, ,") + h1 + ",\r\nSFE,ALL,00000001,CONV,2," + t1 + ",\r\nSFE,ALL,00000002,CONV, ," + h2 +
           ",\r\nSFE,ALL,00000002,CONV,2," + t2 + ",\r\n";
  };
  // hw = 0.0002 F2 (sk_kyori - 0.8) = 0.0002 3.5 1.2; hr = 1/300; row 1 at y 20 reads 40 on
  // side 8 (raised to 60) and 220 on side 9, row 3 at y 32 reads 52 (60) and 232.
  const char* hw = "8.4000000E-4";
  const char* hr = "3.3333333E-3";
  std::string want = sel(1, 3) + faces(hw, "6.0000000E+1", hr, "5.0000000E+1") + sel(4, 6) + faces(hw, "2.2000000E+2", hr, "5.0000000E+1") +
                     sel(13, 15) + faces(hw, "6.0000000E+1", hr, "5.0000000E+1") + sel(16, 18) +
                     faces(hw, "2.3200000E+2", hr, "5.0000000E+1");
  for (int e = 1; e <= 6; ++e) want += sel(e, e) + faces("5.0000000E-2", "4.0000000E+1", "5.0000000E-2", "4.0000000E+1");
  EXPECT_EQ(text.substr(walls), want);
}

// The FrontISTR film table of the side-wall rows (shell walls): the zone of the first row
// (positions 2-3 and 4-5 of the output group) takes the mixed gas temperature of each side, the
// positions outside it 40; a row above the height limit 40 - 5 keeps only its outside positions,
// its zone keeping the body-shell condition (0.001, 100).
TEST(FrontistrHeat, SideWallRowsByTheZoneAndTheHeightLimit) {
  const std::string dir = test_temp_dir("heat_cnt_walls");
  auto st = ansys_wall_model(dir);
  auto& m = st->model;
  // Rows at 30, 38 and 35 (none in the band of the stainless test); elements 1 and 6 of the
  // first row outside the output group.
  const double row_y[] = {30, 38, 35};
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_xyz[std::size_t(k)][2] = row_y[(k - 1) / 24];
  for (std::int32_t v : {1, 2, 3, 4, 21, 22, 23, 24}) m.out_group_member[1][std::size_t(v)] = 0;
  st->solver.solver_code() = 56;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  const double out = 0.0002 * 3.5 * 1.2 + 1.0 / 300;  // hw (sk_kyori 2) + hr
  // Side 8 (the right side here) reads 50 and 55 (raised to 60), side 9 230 and 235.
  const double right = 52.01277955271566, left30 = 86.23003194888179, left35 = 87.23642172523961;
  const struct {
    std::int32_t e;
    double h, T;
  } rows[] = {{1, out, 40},     {2, out, right},   {3, out, right},   {4, out, left30},  {5, out, left30}, {6, out, 40},
              {7, out, 40},     {8, 0.001, 100},   {9, 0.001, 100},   {10, 0.001, 100},  {11, 0.001, 100}, {12, out, 40},
              {13, out, 40},    {14, out, right},  {15, out, right},  {16, out, left35}, {17, out, left35}, {18, out, 40}};
  for (const auto& r : rows) {
    EXPECT_NEAR(m.node_vec[std::size_t(r.e)][0], r.h, 1e-12) << r.e;
    EXPECT_NEAR(m.node_vec[std::size_t(r.e)][1], r.T, 1e-9) << r.e;
  }
  // Without heat input (q_q + f_q at most 1) gas and fixed side are both 20 in the zone.
  heatx::qv(*st, 301) = 0.5;
  heatx::qv(*st, 304) = 0;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  for (const auto& r : rows) {
    const bool zone = r.T != 40 && r.h == out;
    EXPECT_NEAR(m.node_vec[std::size_t(r.e)][0], r.h, 1e-12) << r.e;
    EXPECT_NEAR(m.node_vec[std::size_t(r.e)][1], zone ? 20 : r.T, 1e-9) << r.e;
  }
}

// The NISA blocks of the script's element numbers: odd pipes take blocks of 432 from nb_h2 on
// while they end at or below nb_h3, even pipes from nb_h1 on while they end at or below nb_h2;
// each block takes its pipe's coefficient and temperature in pipe order (columns 1 and 16), the
// pipe elements those of the file's order (columns 3 and 19).
TEST(HeatWriters, NisaScriptBlocksOfOddAndEvenPipes) {
  const std::string dir = test_temp_dir("heat_nisa_blocks");
  auto st = small_model(dir, "0.9", "変数,nb_h1,100\n変数,nb_h2,600\n変数,nb_h3,1100\n");
  auto& t = st->heatx;
  t.dennetu_coef[1][1] = 0.8, t.dennetu_coef[2][1] = 0.9, t.dennetu_coef[3][1] = 1.0;
  t.hx_row_tab[1][16] = 11, t.hx_row_tab[2][16] = 22, t.hx_row_tab[3][16] = 33;
  const std::string text = block(*st, dir, heatx::Save_Dennetu_Nisa);
  const std::size_t pipes = text.find("9,56,");
  ASSERT_NE(pipes, std::string::npos) << text;
  EXPECT_EQ(text.substr(pipes),
            "9,56,  1,   1,-1,0,0,0,\r\n5.000000E-02,1.000000E+01\r\n"
            "600,1031,  1,   1,-1,0,0,0,\r\n8.000000E-02,1.100000E+01\r\n"
            "57,104,  1,   1,-1,0,0,0,\r\n6.000000E-02,2.000000E+01\r\n"
            "100,531,  1,   1,-1,0,0,0,\r\n9.000000E-02,2.200000E+01\r\n"
            "105,152,  1,   1,-1,0,0,0,\r\n7.000000E-02,4.000000E+01\r\n");  // 1032 + 431 passes nb_h3
}

// One side-wall row (elements 1-6, y 26) and one end-wall row of 2 x 33 elements (7-72: 33 =
// 10 n + 2 iuer + 1 with three tubes), element 7 at y 30, element 8 at 40, the rest at 50; all in
// the output group, so the zone spans both ends whole. Side 8 reads 100 + y.
std::unique_ptr<State> end_wall_model(const std::string& dir) {
  auto st = ansys_wall_model(dir);
  run_script(*st, "変数,nd4,2\n変数,np10,2\n変数,iuer,1\n変数,skabu_q,0\n変数,sk_kyori,2\n変数,dnaga1,0\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  heatx::qv(*st, 289) = 8;
  st->heatx.fin_elem_idx[11999] = 0;
  auto& m = st->model;
  m.node_count = m.elem_count = 0;
  std::int32_t num = 0;
  for (std::int32_t e = 1; e <= 72; ++e) add_flat_shell(*st, num, e, e <= 6 ? 26 : e == 7 ? 30 : e == 8 ? 40 : 50, 3);
  st->output_plan.out_plan_counts[0] = 1;  // the run emptied the plan
  for (std::int32_t v = 1; v <= m.node_count; ++v) m.out_group_member[1][std::size_t(v)] = 1;
  set_profiles(*st, 100);  // the run emptied the profiles
  return st;
}

// The end walls of an exchanger with two end-wall divisions: ANSYS selects both ends' zone
// ranges of the row and loads them with the right side's gas temperature at the height of the
// row's second element, no height limit; FrontISTR gives both ends the mixed temperature at the
// height of the row's first element.
TEST(HeatWriters, EndWallsOfAnsysAndFrontistr) {
  const std::string dir = test_temp_dir("heat_end_walls");
  auto st = end_wall_model(dir);
  const std::string ansys = block(*st, dir, heatx::save_dennetu_ansys);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  const std::string faces = "SFE,ALL,1,CONV, ,8.400000E-04,\r\nSFE,ALL,1,CONV,2,1.400000E+02,\r\n"
                            "SFE,ALL,2,CONV, ,3.333333E-03,\r\nSFE,ALL,2,CONV,2,5.000000E+01,\r\n";
  const std::size_t ends = ansys.find("ESEL,S,ELEM,,7,39,1,\r\n");
  ASSERT_NE(ends, std::string::npos) << ansys;
  EXPECT_EQ(ansys.substr(ends), "ESEL,S,ELEM,,7,39,1,\r\n" + faces + "ESEL,S,ELEM,,40,72,1,\r\n" + faces);
  st->solver.solver_code() = 57;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  const double hw = 0.0002 * 3.5 * 1.2, hr = 1.0 / 300;
  for (std::int32_t e = 7; e <= 72; ++e) {
    EXPECT_NEAR(st->model.node_vec[std::size_t(e)][0], hw + hr, 1e-12) << e;
    EXPECT_NEAR(st->model.node_vec[std::size_t(e)][1], (130 * hw + 50 * hr) / (hw + hr), 1e-9) << e;
  }
}

// The FrontISTR film of the burner case: elements of property 3, 4 or 100 of the output group
// within 10 of the case's lowest height take the case-bottom condition, within 10 of its highest
// the top one; other properties and elements outside the group keep theirs.
TEST(FrontistrHeat, BurnerCaseBottomAndTop) {
  const std::string dir = test_temp_dir("heat_cnt_case");
  auto st = fresh_state();
  ASSERT_TRUE(read_small(*st, dir));
  run_script(*st, "変数,nd4,1\n変数,np10,1\n変数,iuer,1\n変数,skabu_q,4\n変数,sjyou_q,50\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  st->heatx.fin_elem_idx[11999] = 0;
  auto& m = st->model;
  const struct {
    std::int32_t pro;
    double y;
    bool group;
    double h, T;  // the film expected
  } els[] = {{100, -20, true, 0.4, 30}, {100, 60, true, 0.05, 300}, {3, -15, true, 0.4, 30},   {5, -20, true, 0, 0},
             {100, -20, false, 0, 0},   {4, 55, true, 0.05, 300},   {3, 20, true, 0.001, 100}};
  m.node_count = m.elem_count = 0;
  st->output_plan.out_plan_counts[0] = 1;
  std::int32_t num = 0;
  for (const auto& el : els) {
    const std::int32_t e = add_flat_shell(*st, num, m.elem_count + 1, el.y, el.pro);
    m.out_group_member[1][std::size_t(e)] = el.group ? 1 : 0;
  }
  st->solver.solver_code() = 56;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    EXPECT_NEAR(m.node_vec[std::size_t(e)][0], els[e - 1].h, 1e-12) << e;
    EXPECT_NEAR(m.node_vec[std::size_t(e)][1], els[e - 1].T, 1e-12) << e;
  }
}

// The NEi surface groups of the burner case (no hot-water flag): group 1 takes the case
// elements whose first node lies within 8 of the case top less 8.1, group 3 those whose mean
// height lies within 13.5 of the case bottom plus 10; group 2 has no rule without the flag but
// keeps its ambient point. Each active group gets one point, counted in the closing line of
// pass 1.
TEST(HeatWriters, NeiSurfaceGroupsOfTheBurnerCase) {
  const std::string dir = test_temp_dir("heat_nei_case");
  auto st = small_model(dir, "0.9", "変数,nd4,1\n変数,np10,1\n変数,skabu_q,4\n変数,sjyou_q,50\n");
  auto& m = st->model;
  const struct {
    std::int32_t pro;
    double y;
  } els[] = {{3, 30}, {100, 50}, {100, 45}, {100, 0}, {4, 0}};  // a body shell, the case, a shell of 4
  std::int32_t num = 1500;
  for (const auto& el : els) add_flat_shell(*st, num, 1, el.y, el.pro);
  bool ok = false;
  const std::string text = block(*st, dir, heatx::Save_Dennetu_NEi, &ok);
  ASSERT_TRUE(ok) << (st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text);
  const std::string head = "$$$ dennetu kaisi $$$ fr_kyu(1,2)=(4.000E+0,5.000E+1 ) douy(1,2)=5.000E+1,3.000E+1";
  EXPECT_EQ(text.rfind(head + "\r\n", 0), 0u) << text.substr(0, 100);
  // The 148 fin and tube faces take surface elements 158 .. 305.
  EXPECT_NE(text.find("CHBDYG,306,,AREA4,\r\n,1509,1510,1511,1512\r\nCHBDYG,307,,AREA4,\r\n,1513,1514,1515,1516\r\n" + head +
                      " kosuu=(1,0)\r\nCONV,"),
            std::string::npos);
  EXPECT_NE(text.find("CONV,306,1845,,,1845\r\nCONV,307,1843,,,1843\r\nPCONV,"), std::string::npos);
  EXPECT_NE(text.find("\r\nPCONV,1845,1845\r\nMAT4,1845,,,,5.000E-2\r\nSPC,1,1845,1,3.000E+2\r\n"
                      "PCONV,1844,1844\r\nMAT4,1844,,,,5.000E+0\r\nSPC,1,1844,1,3.000E+2\r\n"
                      "PCONV,1843,1843\r\nMAT4,1843,,,,2.000E-3\r\nSPC,1,1843,1,3.000E+1\r\n$$$$Nstart=2000 g1,g1x=  (1843,1843)"),
            std::string::npos);
}

// Solid walls of a stainless body (a side-wall row 17 wide across the body's lower band, a
// narrow brick of property 4): rows of 2 (fins + 1) elements take the fixed side (1/300, 40) and
// the zone the gas side alone, hw with the gas temperature.
TEST(FrontistrHeat, SolidWallsOfAStainlessBody) {
  const std::string dir = test_temp_dir("heat_cnt_solid");
  auto st = ansys_wall_model(dir);
  run_script(*st, "変数,nd4,2\n変数,np10,1\n変数,nz3,0\n変数,sk_kyori,2\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  heatx::qv(*st, 289) = 8;  // nine elements a side
  st->heatx.fin_elem_idx[11999] = 0;
  auto& m = st->model;
  m.node_count = m.elem_count = 0;
  std::int32_t num = 0;
  for (int i = 1; i <= 18; ++i) add_flat_shell(*st, num, i, 10, 3);
  const std::int32_t brick = add_flat_shell(*st, num, 5, 10, 4);
  for (int s = 5; s <= 8; ++s) {
    const std::int32_t k = ++m.node_count;
    m.node_num[std::size_t(k)] = ++num;
    m.node_num_to_idx[std::size_t(num)] = k;
    m.node_xyz[std::size_t(k)][1] = 5, m.node_xyz[std::size_t(k)][2] = 11, m.node_xyz[std::size_t(k)][3] = 1;
    m.elem_conn[std::size_t(brick)][std::size_t(s)] = num;
  }
  m.elem_attr[std::size_t(brick)][0] = 8;
  st->output_plan.out_plan_counts[0] = 1;
  for (std::int32_t v = 1; v <= m.node_count; ++v) m.out_group_member[1][std::size_t(v)] = 1;
  for (std::int32_t v : {1, 2, 3, 4, 69, 70, 71, 72}) m.out_group_member[1][std::size_t(v)] = 0;  // elements 1 and 18
  set_profiles(*st, 100);
  st->solver.solver_code() = 56;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  const double hw = 0.0002 * 3.5 * 1.2, hr = 1.0 / 300;
  for (std::int32_t e = 1; e <= brick; ++e) {
    const double h = e == brick ? 0.001 : e == 1 || e == 18 ? hr : hw;
    const double T = e == brick ? 100 : e == 1 || e == 18 ? 40 : e <= 9 ? 110 : 210;
    EXPECT_NEAR(m.node_vec[std::size_t(e)][0], h, 1e-12) << e;
    EXPECT_NEAR(m.node_vec[std::size_t(e)][1], T, 1e-9) << e;
  }
}

// The pipe-bottom rules of the tubes, on the small exchanger moved down so that its tubes lie
// round y = 0 (radius 5), with the height bands on ([17] above 0.01, factor [29] = 0.6) and the
// pipe-bottom steps of pipe mode 2. FrontISTR scales the coefficient of tube 1 (material 11,
// 0.045) by the mean height of each wall element: up to c3 + 0.1 by 0.6, up to c2 + 0.1 by
// 0.85 0.6, up to c1 + 0.1 by 0.7 0.6 (c_i the band heights 5 cos(22.5 i - 11.25)). NEi
// reduces its points the other way round from the pipe bottom up and steps their temperature.
TEST(HeatWriters, PipeHeightBandsAndBottomSteps) {
  const std::string dir = test_temp_dir("heat_pipe_bands");
  auto st = small_model(dir);
  auto& m = st->model;
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_xyz[std::size_t(k)][2] -= 20;
  heatx::qv(*st, 17) = 1;
  heatx::qv(*st, 300) = 2;
  st->solver.solver_code() = 56;
  heatx::Make_CNT_HEAT(*st, 1, "**");
  // Tube 1 starts at element 9: position H of gap 1 is element 9 + 3 (H - 1).
  const struct {
    std::int32_t H;
    double h;
  } film[] = {{1, 0.027}, {4, 0.027}, {5, 0.027}, {6, 0.85 * 0.027}, {7, 0.7 * 0.027}, {8, 0.7 * 0.027}};
  for (const auto& f : film) {
    EXPECT_NEAR(m.node_vec[std::size_t(9 + 3 * (f.H - 1))][0], f.h, 1e-12) << f.H;
    EXPECT_NEAR(m.node_vec[std::size_t(9 + 3 * (f.H - 1))][1], 10, 1e-12) << f.H;
  }
  // NEi: tube 1 (coefficient 0.5 0.15 = 0.075, from 10 at fin 1 to 15 at fin 4), points 1995
  // down, three gaps a position.
  const std::string text = block(*st, dir, heatx::Save_Dennetu_NEi);
  const struct {
    std::int32_t P;
    const char *h, *T;
  } points[] = {{1995, "3.825E-2", "-2.00E+1"},  // H 1, mean -4.53: 0.85 0.6 hp, T0 - 30
                {1992, "4.500E-2", "-1.00E+1"},  // H 2, -3.47: 0.6 hp, T0 - 20
                {1989, "4.500E-2", "0.000E+0"},  // H 3, -1.88: 0.6 hp, T0 - 10
                {1986, "7.500E-2", "1.000E+1"},  // H 4, 0: hp, T0
                {1985, "7.500E-2", "1.167E+1"},  // H 4, gap 2: T0 a third of the way to 15
                {1983, "7.500E-2", "2.000E+1"},  // H 5, 1.88: T0 + 10
                {1950, "3.150E-2", "-2.00E+1"}};  // H 16, -4.90: 0.7 0.6 hp, T0 - 30
  for (const auto& p : points) {
    const std::string P = std::to_string(p.P);
    EXPECT_NE(text.find("\r\nPCONV," + P + "," + P + "\r\nMAT4," + P + ",,,," + p.h + "\r\nSPC,1," + P + ",1," + p.T + "\r\n"), std::string::npos)
        << P;
  }
  // Pipe mode 2 takes the coefficients of the material and pipe-row groups away.
  EXPECT_NE(text.find("$$$$$ dennnetu furo suikan  $$$$$  0.000E+0\r\n"), std::string::npos);
}
