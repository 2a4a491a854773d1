// NEi Nastran listings loaded end to end from fixtures written by
// tests/fixtures/write_listings.py: the modal listing with its mesh from the listing or from
// the deck beside it, the step tables and a step read, and the heat-transfer listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/coord_convert.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "heatx/join_state.h"
#include "post/nei_heat_reader.h"
#include "post/nei_static_reader.h"
#include "post/post_panel.h"
#include "post/result_image.h"
#include "post/result_load.h"
#include "post/result_test_support.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm11.h"
#include "forms/TForm6.h"
#include "forms/TForm13.h"

namespace {

std::vector<std::int64_t> lines_with(const std::string& file, const std::string& text) {
  std::ifstream in(file);
  std::vector<std::int64_t> out;
  std::int64_t n = 0;
  for (std::string l; std::getline(in, l);)
    if (++n, l.find(text) != std::string::npos) out.push_back(n);
  return out;
}

// Mode m of the fixture: quadrilateral e's top fibre holds 100 m + 10 e + 1..5 (normal-x,
// normal-y, major, minor, von Mises), its bottom fibre 50 more; surface stresses of grid n are
// +-(1000 m + 10 n + slot); displacements (0.1 m n, -0.01 m, m).
void expect_mode(const State& st, int mode) {
  const auto& m = st.model;
  const double b = 100.0 * mode;
  const auto col = [&](int grid, int c) { return m.result_table[std::size_t(m.node_num_to_idx[std::size_t(grid)])][std::size_t(c)]; };
  EXPECT_DOUBLE_EQ(col(1, 1), b + 11) << mode;  // element 1 only; e1 = x, e2 = y
  EXPECT_DOUBLE_EQ(col(1, 2), b + 12) << mode;
  EXPECT_DOUBLE_EQ(col(1, 3), 0.0) << mode;
  EXPECT_DOUBLE_EQ(col(1, 4), b + 61) << mode;  // the bottom fibre came first in element 1
  EXPECT_DOUBLE_EQ(col(1, 7), b + 13) << mode;
  EXPECT_DOUBLE_EQ(col(1, 10), b + 64) << mode;
  EXPECT_DOUBLE_EQ(col(1, 11), b + 15) << mode;
  EXPECT_DOUBLE_EQ(col(1, 12), b + 65) << mode;
  EXPECT_DOUBLE_EQ(col(1, 16), b + 62) << mode;
  EXPECT_DOUBLE_EQ(col(2, 1), b + 16) << mode;  // the mean of elements 1 and 2
  EXPECT_DOUBLE_EQ(col(5, 11), b + 20) << mode;
  EXPECT_DOUBLE_EQ(col(3, 1), b + 21) << mode;
  const std::size_t g4 = std::size_t(m.node_num_to_idx[4]);
  for (std::size_t s = 1; s <= 6; ++s) {
    EXPECT_DOUBLE_EQ(m.result_cube[g4][s][std::size_t(m.layer_end)], 1000.0 * mode + 40 + double(s)) << mode;
    EXPECT_DOUBLE_EQ(m.result_cube[g4][s][std::size_t(m.layer_cur)], -(1000.0 * mode + 40 + double(s))) << mode;
  }
  EXPECT_NEAR(m.node_vec[g4][1], 0.4 * mode, 1e-12);
  EXPECT_DOUBLE_EQ(m.node_vec[g4][3], double(mode));
}

TEST(NeiStaticResult, ModesFromTheListingAndAStepRead) {
  auto st = loaded_state();
  // A cylindrical system of the session: the read leaves the global one current.
  st->mesh.coord_sys[0] = core::kCoordCylindrical;
  load(*st, listing("plate_modal.out"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(st->mesh.coord_sys[0], core::kCoordGlobal);
  const auto& m = st->model;
  const auto& ps = st->post;
  EXPECT_EQ(ps.solver_code, 11);
  EXPECT_EQ(st->forms.form13.Data_Type.text(), "NEiNastran");
  ASSERT_EQ(m.node_count, 7);  // the static reader keeps unused grids
  ASSERT_EQ(m.elem_count, 2);
  EXPECT_EQ(m.elem_attr[2][4], 2);
  EXPECT_EQ(m.elem_attr[2][1], 4);
  EXPECT_EQ(m.elem_attr[2][2], 9);  // property 4 -> material 9
  EXPECT_EQ(m.elem_conn[2][4], 5);
  EXPECT_EQ(ps.ura_omo_ari, 1);
  // Step list: modes 1..3, the tables of the last mode in rows 1..N.
  const auto& iter = st->forms.form11.Iter;
  ASSERT_EQ(iter.items.size(), 3u);
  EXPECT_EQ(iter.text(), "3");
  EXPECT_EQ(ps.iter_before, 3);
  EXPECT_EQ(ps.data_iter[0], 0);
  const auto titles = lines_with(listing("plate_modal.out"), "E I G E N V E C T O R");
  const auto quads = lines_with(listing("plate_modal.out"), "S T R E S S E S   I N   Q U A");
  ASSERT_EQ(titles.size(), 3u);
  for (std::size_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(ps.data_iter[k], titles[k - 1]) << k;
    EXPECT_EQ(ps.data_eiter_start[k], quads[k - 1]) << k;
    EXPECT_GT(ps.data_niter_start[k], ps.data_eiter_end[k]) << k;
    EXPECT_GT(ps.data_niter_end[k], ps.data_niter_start[k]) << k;
  }
  expect_mode(*st, 3);
  // Mode 2 read again from its recorded lines, through the step panel.
  st->mesh.coord_sys[0] = core::kCoordCylindrical;
  st->forms.form11.Iter.set_text("2");
  post::data_set_Iter_NEinastran(*st, 2);
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_EQ(st->mesh.coord_sys[0], core::kCoordGlobal);
  expect_mode(*st, 2);
  EXPECT_EQ(ps.iter_before, 2);
  // The entity list window offers the panel's items.
  EXPECT_EQ(st->forms.form6.post_koumoku_combo.items.items(), st->forms.form11.post_koumoku_combo.items.items());
  EXPECT_FALSE(st->forms.form6.post_koumoku_combo.items.empty());
  expect_free(*st);
}

// The result rows of a load take the place of the model's: a second load over the first (and
// over its step read) gives the last mode again, every column of the rows in use rewritten.
TEST(NeiStaticResult, ASecondLoadOverTheFirst) {
  auto st = loaded_state();
  load(*st, listing("plate_modal.out"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  post::data_set_Iter_NEinastran(*st, 1);
  expect_mode(*st, 1);
  auto& m = st->model;
  for (std::size_t i = 1; i <= 7; ++i) m.node_vec[i][4] = 99.0;
  load(*st, listing("plate_modal.out"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  ASSERT_EQ(m.node_count, 7);
  expect_mode(*st, 3);
  for (std::size_t i = 1; i <= 7; ++i) EXPECT_EQ(m.node_vec[i][4], 0.0) << i;
  expect_free(*st);
}

TEST(NeiStaticResult, MeshFromTheDeckBesideTheListing) {
  for (const bool qz : {false, true}) {
    const std::string dir = test_temp_dir(qz ? "nei_deck_qz" : "nei_deck");
    std::filesystem::copy_file(listing("plate_modal.out"), dir + "/plate.out");
    // The deck's grids lie at z = 5, which the listing's grid table does not say; grid 7 names no
    // element, as in the listing.
    std::ofstream deck(dir + "/plate.nas");
    deck << "BEGIN BULK\n";
    for (int n = 1; n <= 7; ++n)
      deck << "GRID    " << std::left << std::setw(8) << n << "        " << std::setw(8)
           << (std::to_string((n - 1) % 3) + ".") << std::setw(8) << (std::to_string((n - 1) / 3) + ".") << "5.\n";
    deck << "CQUAD4  1       4       1       2       5       4\n";
    deck << "CQUAD4  2       4       2       3       6       5\n";
    deck << "ENDDATA\n";
    deck.close();
    auto st = loaded_state();
    // The exchanger edition takes the mesh of the listing itself, the deck beside it unread.
    st->app.Qz_mode = qz ? 1 : 0;
    load(*st, dir + "/plate.out");
    ASSERT_FALSE(st->script_error) << last_message(*st);
    const auto& m = st->model;
    ASSERT_EQ(m.node_count, 7);
    ASSERT_EQ(m.elem_count, 2);
    EXPECT_DOUBLE_EQ(m.node_xyz[std::size_t(m.node_num_to_idx[5])][3], qz ? 0.0 : 5.0);
    expect_mode(*st, 3);
  }
}

// The exchanger edition's thermal-stress listing takes its materials from the element
// properties, when the model's materials 10..38 span at most four numbers.
TEST(NeiStaticResult, ExchangerMaterialsFromProperties) {
  struct Case {
    bool qz;
    std::vector<int> properties, materials, expected;
  } cases[] = {
      {true, {9, 115, 165, 7}, {12, 14, 1, 1}, {14, 15, 15, 7}},
      {true, {145, 195, 145, 3}, {12, 43, 1, 1}, {45, 45, 45, 3}},       // 41..45 widen the ranges
      {true, {145, 195, 9, 3}, {12, 13, 1, 1}, {145, 195, 13, 3}},       // without them not
      {true, {9, 115, 165, 7}, {10, 14, 1, 1}, {10, 14, 1, 1}},         // 10..14 is too wide: unchanged
      {true, {9, 115, 7, 7}, {1, 2, 3, 4}, {9, 15, 7, 7}},              // none of 10..38
      {false, {9, 115, 165, 7}, {12, 14, 1, 1}, {12, 14, 1, 1}},        // the standard edition
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    st->app.Qz_mode = c.qz ? 1 : 0;
    auto& m = st->model;
    m.elem_count = int(c.properties.size());
    for (int e = 1; e <= m.elem_count; ++e) {
      m.elem_attr[std::size_t(e)][1] = c.properties[std::size_t(e - 1)];
      m.elem_attr[std::size_t(e)][2] = c.materials[std::size_t(e - 1)];
    }
    post::real_mat_set_QZ(*st);
    std::vector<int> got;
    for (int e = 1; e <= m.elem_count; ++e) got.push_back(m.elem_attr[std::size_t(e)][2]);
    EXPECT_EQ(got, c.expected) << c.properties[0] << " " << c.materials[0] << " " << c.qz;
  }
}

TEST(NeiStaticResult, HexahedronAndSolidGridStresses) {
  auto st = loaded_state();
  load(*st, listing("cube_solid.out"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, 8);
  ASSERT_EQ(m.elem_count, 1);
  EXPECT_EQ(m.elem_attr[1][3], 2);
  EXPECT_EQ(m.elem_conn[1][8], 8);
  EXPECT_EQ(st->post.ura_omo_ari, 0);  // no shell result
  // The unit cube's axes are x, y, z: every corner gets the element's values once; the Z line
  // is found past a line between.
  const double expected[17] = {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 7, 7, 1, 2, 3, 0};
  for (std::size_t i = 1; i <= 8; ++i)
    for (std::size_t c = 1; c <= 16; ++c) EXPECT_DOUBLE_EQ(m.result_table[i][c], expected[c]) << i << " " << c;
  for (std::size_t n = 1; n <= 8; ++n) {
    const std::size_t i = std::size_t(m.node_num_to_idx[n]);
    const double b = 100.0 * double(n);
    for (std::size_t d = 0; d < 3; ++d) {
      EXPECT_DOUBLE_EQ(m.result_cube[i][d + 1][0], b + double(d) + 1) << n;
      EXPECT_DOUBLE_EQ(m.result_cube[i][d + 4][0], b + double(d) + 4) << n;
      EXPECT_DOUBLE_EQ(m.result_cube[i][d + 1][1], b + double(d) + 7) << n;
    }
    EXPECT_DOUBLE_EQ(m.result_cube[i][6][1], b + 10) << n;
  }
  expect_free(*st);
}

TEST(NeiStaticResult, BadListingsAreRefusedWhole) {
  struct Case {
    const char* name;
    void (*change)(std::vector<std::string>&);
    const char* message;
  };
  const Case cases[] = {
      {"cut_modal.out", [](std::vector<std::string>& l) { l.resize(find_line(l, "S T R E S S E S   I N   Q U A") + 2); },
       "ends inside a result block"},
      {"other_modal.out",
       [](std::vector<std::string>& l) { l[find_line(l, "E I G E N V E C T O R") + 1].replace(0, 9, "       99"); },
       "grid 99 is not a node of the model"},
      {"element_modal.out",
       [](std::vector<std::string>& l) { l[find_line(l, "S T R E S S E S   I N   Q U A") + 1].replace(1, 8, "      77"); },
       "element 77 is not an element of the model"},
      {"number_modal.out",
       [](std::vector<std::string>& l) { l[find_line(l, "E I G E N V E C T O R") + 2].replace(30, 5, "x.xxx"); },
       "not a number in columns 28-40"},
      // A bad number is named before a fault on a later line of the same block.
      {"later_modal.out",
       [](std::vector<std::string>& l) {
         const std::size_t t = find_line(l, "E I G E N V E C T O R");
         l[t + 2].replace(44, 5, "y.yyy");
         l[t + 4].replace(0, 9, "       99");
       },
       "line 178: not a number in columns 42-54"},
      {"fibre_modal.out",
       [](std::vector<std::string>& l) {
         const std::size_t t = find_line(l, "S T R E S S E S   I N   Q U A");
         l[t + 2].replace(94, 5, "z.zzz");
         l[t + 3].replace(1, 8, "      77");
       },
       "line 187: not a number in columns 93-104"},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    put_earlier_model(*st);
    load(*st, changed_listing("plate_modal.out", c.name, c.change));
    EXPECT_TRUE(st->script_error) << c.name;
    EXPECT_NE(last_message(*st).find(c.message), std::string::npos) << c.name << ": " << last_message(*st);
    EXPECT_NE(last_message(*st).find(c.name), std::string::npos) << last_message(*st);
    expect_earlier_model(*st);
    expect_free(*st);
  }
}

// More elements than the tables hold: the static listing's message names the node numbers as
// well, the heat listing's does not.
TEST(NeiListingCapacity, TheElementCountMessageOfEachListing) {
  struct Case {
    const char* from;
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"plate_modal.out", "many_modal.out", "エラー　要素総数が　上限 10 を超えました　、又は　節点番号が上現オーバー"},
      {"plate_neih.out", "many_neih.out", "エラー　要素総数が　上限 10 を超えました"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(10, false);
    st->handlers = build_handlers();
    post::attach_post_panel(*st);
    st->forms.form1_toprow.yusen_panel.visible = false;
    // Seven grids fit the ten rows; ten elements do not.
    load(*st, changed_listing(c.from, c.name, [](std::vector<std::string>& l) {
      const std::size_t first = find_line(l, "        1            4            1");
      l.insert(l.begin() + std::ptrdiff_t(first), 8, l[first]);
    }));
    EXPECT_TRUE(st->script_error) << c.name;
    const std::string shown = last_message(*st);
    const std::size_t at = shown.find(c.message);
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(at), c.message) << shown;
    EXPECT_EQ(st->model.elem_count, 0) << c.name;
  }
}

TEST(NeiHeatResult, UsedGridsPropertiesAndTemperatures) {
  auto st = loaded_state();
  load(*st, listing("plate_neih.out"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  EXPECT_EQ(st->post.solver_code, 12);
  ASSERT_EQ(m.node_count, 6);  // grid 7 names no element
  ASSERT_EQ(m.elem_count, 2);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(m.node_num[std::size_t(n)], n);
    EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(n)][4], 20.0 + 3 * n) << n;
  }
  EXPECT_EQ(m.node_num_to_idx[7], 0);
  EXPECT_EQ(m.elem_attr[1][2], 9);
  EXPECT_EQ(m.elem_attr[1][3], 1);
  ASSERT_EQ(st->post.nei_property_rows.size(), 1u);
  EXPECT_DOUBLE_EQ(st->post.nei_property_rows[0][2], 2.5);
  EXPECT_DOUBLE_EQ(st->post.nei_property_rows[0][3], 1.0);
  expect_free(*st);
  // A listing cut inside its temperatures is refused whole.
  auto cut = loaded_state();
  put_earlier_model(*cut);
  load(*cut, changed_listing("plate_neih.out", "cut_neih.out", [](std::vector<std::string>& l) { l.resize(l.size() - 2); }));
  EXPECT_TRUE(cut->script_error);
  EXPECT_NE(last_message(*cut).find("ends inside the temperature block"), std::string::npos) << last_message(*cut);
  expect_earlier_model(*cut);
}

// The grid table moves the progress bar by its own line count, every 300 lines: with 400 more
// grids (of no element) than the fixture's 7 it stands at the 301st line of the table.
TEST(NeiHeatResult, TheGridTableMovesTheProgressBar) {
  const std::string path = changed_listing("plate_neih.out", "long_grid_neih.out", [](std::vector<std::string>& l) {
    std::size_t at = 0;
    while (at < l.size() && l[at].find("G R I D   P O I N T") == std::string::npos) ++at;
    std::vector<std::string> extra;
    for (int g = 101; g <= 500; ++g) {
      std::ostringstream line;
      line << std::setw(9) << g << "            0            9.0000       9.0000       0.0000    ";
      extra.push_back(line.str());
    }
    l.insert(l.begin() + std::ptrdiff_t(at + 2), extra.begin(), extra.end());
  });
  auto st = loaded_state();
  post::ResultImage image;
  post::read_nei_heat_listing(*st, path, "long_grid_neih.out", image);
  EXPECT_EQ(image.node_num.size(), 6u);  // the extra grids name no element
  EXPECT_EQ(st->forms.form1_progress.ProgressBar1.position, 301);
}

TEST(NeiHeatResult, TheExchangerEditionOffersTheJoinPanel) {
  for (const bool qz : {true, false}) {
    auto st = loaded_state();
    st->app.Qz_mode = qz;
    st->join.ie_max = 1000;  // the rows of the kept model, within this state's tables
    st->forms.form1_params.torikomi.visible = false;
    load(*st, listing("plate_neih.out"));
    ASSERT_FALSE(st->script_error) << last_message(*st);
    EXPECT_EQ(st->forms.form1_params.torikomi.visible, qz);
    // The model read is kept for the join, with its temperatures.
    const auto& m = st->model;
    for (std::size_t k = 1; k <= std::size_t(m.node_count); ++k) {
      EXPECT_EQ(m.node_num[1000 + k], qz ? m.node_num[k] : 0) << k;
      EXPECT_EQ(m.node_vec[1000 + k][4], qz ? m.node_vec[k][4] : 0) << k;
    }
    EXPECT_EQ(m.elem_conn[1001][1], qz ? m.elem_conn[1][1] : 0);
  }
}

}  // namespace
