// Front and back pairing of coinciding faces of the face list.
#include <gtest/gtest.h>

#include <vector>

#include "element_fixture.h"
#include "mesh/element_measures.h"
#include "mesh/face_pairing.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "core/app_state.h"
#include "core/post_state.h"

namespace {

// Two unit cubes, one on the other (nodes 1..12 at indices 1..12), their twelve faces in the
// face list as the drawing lists solid faces (negative colour key), or the top cube's faces
// only as shells; each node's depth from a slanted view.
std::unique_ptr<State> stacked(bool english, bool shells) {
  auto st = make_test_state(2000, english);
  fixture::unit_cube_nodes(*st);
  fixture::unit_cube_nodes(*st, 4, 1.0);
  for (std::int32_t k = 1; k <= st->model.node_count; ++k) {
    double* p = st->model.node_xyz[std::size_t(k)];
    p[6] = p[3] + 0.3 * p[1] + 0.1 * p[2];
  }
  auto& m = st->model;
  m.face_count = 0;
  for (int cube = 0; cube < 2; ++cube)
    for (int f = 1; f <= 6; ++f) {
      std::int32_t* row = m.face_list[std::size_t(++m.face_count)];
      row[0] = shells ? 7 : -7;
      for (int c = 0; c < 4; ++c) row[c + 1] = mesh::kHexFaces[f][c] + 4 * cube;
    }
  return st;
}

std::vector<std::int32_t> partners(const State& st) {
  std::vector<std::int32_t> p;
  for (std::int32_t j = 1; j <= st.model.face_count; ++j) p.push_back(st.model.face_list[std::size_t(j)][5]);
  return p;
}

TEST(FacePairing, SharedFaceIsPairedBothWays) {
  auto st = stacked(true, false);
  mesh::men_ura_omo_taiou(*st);
  // Face 6 of the lower cube (its top, 5 6 7 8) and face 1 of the upper one (7 of the list).
  std::vector<std::int32_t> expected(12, 0);
  expected[5] = 7;
  expected[6] = 6;
  EXPECT_EQ(partners(*st), expected);
  const auto& items = st->forms.form1_params.taiseki_panel.items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], "Surface");
  EXPECT_EQ(items[1], "Volume");
  EXPECT_EQ(st->forms.form1_params.taiseki_panel.item_index, 0);
}

TEST(FacePairing, ShellsOfferTheAreaOnly) {
  auto st = stacked(false, true);
  st->model.face_list[1][5] = 99;  // a partner left from before is cleared
  mesh::men_ura_omo_taiou(*st);
  EXPECT_EQ(partners(*st)[0], 0);
  EXPECT_EQ(partners(*st)[5], 7);
  const auto& items = st->forms.form1_params.taiseki_panel.items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], "面積");
}

// Drawn solids offer their volume: the face-number panel shows (and with it the volume choice),
// the solid-direction panel only for a magnetic-field result; the heat-exchanger edition keeps
// the offer only for a model whose first script names SUS.
TEST(FacePairing, DrawnSolidsShowTheFaceNumberPanel) {
  struct Case {
    const char* what;
    bool solids;
    double solver;
    bool qz;
    const char* first_file;
    bool face_p, mesh_h;
  };
  const Case cases[] = {
      {"shells", false, 40, false, "", false, false},
      {"solids", true, 40, false, "", true, false},
      {"solids of a magnetic field", true, 25, false, "", true, true},
      {"edition, plain model", true, 40, true, "C:\\w\\fin.kzt", false, false},
      {"edition, SUS model", true, 40, true, "C:\\w\\sus_fin.kzt", true, false},
  };
  for (const Case& c : cases) {
    auto st = stacked(false, !c.solids);
    st->post.solver_code = c.solver;
    st->app.Qz_mode = c.qz;
    st->forms.form2.List_file.items.assign({c.first_file});
    mesh::men_ura_omo_taiou(*st);
    EXPECT_EQ(st->forms.form1_choices.face_p.visible, c.face_p) << c.what;
    EXPECT_EQ(st->forms.form1_view.mesh_h.visible, c.mesh_h) << c.what;
    EXPECT_EQ(st->forms.form1_params.taiseki_panel.items.size(), c.face_p ? 2u : 1u) << c.what;
  }
}

}  // namespace
