// Area and volume totals over a selection, and the script's area and volume values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "element_fixture.h"
#include "mesh/area_volume.h"
#include "platform/platform.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"

namespace {

// Nodes 1..8 of the unit cube, 9 the apex (0.5, 0.5, 1) over the bottom face, 10 (0,0,1)
// above node 1 and 11..14 a 1 x 2 square at z = 5.
std::unique_ptr<State> nodes(bool english = true) {
  auto st = make_test_state(2000, english);
  fixture::unit_cube_nodes(*st);
  fixture::node(*st, 9, 0.5, 0.5, 1);
  fixture::node(*st, 11, 0, 0, 5);
  fixture::node(*st, 12, 1, 0, 5);
  fixture::node(*st, 13, 1, 2, 5);
  fixture::node(*st, 14, 0, 2, 5);
  return st;
}

TEST(AreaVolume, VolumeTotalMatchesTheSumOfTheSolids) {
  auto st = nodes();
  fixture::elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});      // cube: 1
  fixture::elem(*st, {1, 2, 4, 5}, -1);               // tetrahedron: 1/6
  fixture::elem(*st, {1, 2, 3, 4, 9});                // pyramid: 1/3
  fixture::elem(*st, {1, 2, 3, 3, 5, 6, 7, 7});      // wedge: 1/2
  fixture::elem(*st, {1, 2});                         // a bar counts nothing
  fixture::select_all(*st);
  const double expected = 1.0 + 1.0 / 6.0 + 1.0 / 3.0 + 0.5;
  EXPECT_NEAR(mesh::solid_taiseki_all(*st, 1, 2, 1.0), expected, 1e-12);
  EXPECT_NEAR(mesh::solid_taiseki_all(*st, 1, 2, 2.0), 8.0 * expected, 1e-12);
  EXPECT_TRUE(st->forms.form1_params.Omosa_hyouji.visible);
  EXPECT_EQ(st->forms.form1_params.taiseki_panel.text(), "体積");
  EXPECT_FALSE(st->script_error);
}

TEST(AreaVolume, RefusalsGiveMinusOne) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::int32_t>> elems;
    char total;  // v volume, a area
    std::int32_t face;
    double scale;
    const char* message;  // "" for none
    const char* box;      // taiseki_hyouji afterwards
  } cases[] = {
      {"solids with a negative scale", {{1, 2, 3, 4, 5, 6, 7, 8}}, 'v', 0, -1.0, "エラー　要素不適切です　選択域にソリッドが存在します", "不適切要素"},
      {"shells with a positive scale", {{11, 12, 13, 14}}, 'v', 0, 1.0, "エラー　要素不適切です　選択域にシェルが存在します", "不適切要素"},
      {"shell and solid volume", {{1, 2, 3, 4, 5, 6, 7, 8}, {11, 12, 13, 14}}, 'v', 0, 1.0,
       "エラー　要素不適切です　ソリッド体積計算  　シェル面積計算　混在はできません", "混在シェルソリッド"},
      {"shell and solid area", {{1, 2, 3, 4, 5, 6, 7, 8}, {11, 12, 13, 14}}, 'a', 1, 1.0,
       "エラー　要素不適切です　ソリッド体積計算  　シェル面積計算　混在はできません", "混在シェルソリッド"},
      {"shell with face 2", {{11, 12, 13, 14}}, 'a', 2, 1.0, "エラー　シェル要素は　面番号１に設定願います", "面番号不適切"},
      {"inverted solid", {{1, 4, 3, 2, 5, 8, 7, 6}}, 'v', 0, 1.0, "左回転のソリッド要素が存在します", ""},
  };
  for (const bool english : {true, false}) {
    for (const auto& c : cases) {
      auto st = nodes(english);
      for (const auto& slots : c.elems) {
        const std::int32_t e = fixture::elem(*st, {});
        for (std::size_t s = 0; s < slots.size(); ++s) st->model.elem_conn[std::size_t(e)][s + 1] = slots[s];
      }
      fixture::select_all(*st);
      const double r = c.total == 'v' ? mesh::solid_taiseki_all(*st, 1, 2, c.scale)
                                      : mesh::solid_shell_menseki_all(*st, 1, 2, c.face, c.scale);
      EXPECT_EQ(r, -1.0) << c.what;
      ASSERT_EQ(messages(*st).size(), 1u) << c.what;
      EXPECT_EQ(messages(*st)[0], c.message) << c.what;  // the same text in both languages
      EXPECT_EQ(st->forms.form1_params.taiseki_hyouji.text(), c.box) << c.what;
    }
  }
}

TEST(AreaVolume, InvertedSolidFromTheMainWindowGoesToAMessageBox) {
  auto st = nodes();
  fixture::elem(*st, {1, 4, 3, 2, 5, 8, 7, 6});
  fixture::select_all(*st, 1);
  EXPECT_EQ(mesh::solid_taiseki_all(*st, 0, 1, 1.0), -1.0);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "左回転のソリッド要素が存在します");
  EXPECT_TRUE(messages(*st).empty());
}

TEST(AreaVolume, AreaTotalConvertsFaceNumbersTheSameWayForEveryShape) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> slots;
    std::int32_t property;
    std::int32_t face;  // the user's face number
    double area;
  } cases[] = {
      {"cube face 1", {1, 2, 3, 4, 5, 6, 7, 8}, 1, 1, 1.0},
      // Solver numbering 4,5,1,2,3 for the wedge: face 4 is the table's face 1, the bottom triangle.
      {"wedge, solver face 4", {1, 2, 3, 3, 5, 6, 7, 7}, 1, 4, 0.5},
      {"wedge, solver face 2", {1, 2, 3, 3, 5, 6, 7, 7}, 1, 2, std::sqrt(2.0)},
      // Solver numbering 5,1,2,3,4 for the pyramid: face 5 is the base.
      {"pyramid, solver face 5", {1, 2, 3, 4, 9}, 1, 5, 1.0},
      // Solver numbering 4,1,2,3 for the tetrahedron: face 4 is the table's face 1.
      {"tetrahedron, solver face 4", {1, 2, 4, 5}, -1, 4, 0.5},
      {"no such face", {1, 2, 3, 4, 5, 6, 7, 8}, 1, 7, 0.0},
  };
  for (const auto& c : cases) {
    auto st = nodes();
    st->mesh.face_no_prism = {0, 4, 5, 1, 2, 3};
    st->mesh.face_no_pyramid = {0, 5, 1, 2, 3, 4};
    st->mesh.face_no_tetra = {0, 4, 1, 2, 3};
    const std::int32_t e = fixture::elem(*st, {}, c.property);
    for (std::size_t s = 0; s < c.slots.size(); ++s) st->model.elem_conn[std::size_t(e)][s + 1] = c.slots[s];
    fixture::select_all(*st);
    EXPECT_NEAR(mesh::solid_shell_menseki_all(*st, 1, 2, c.face, 1.0), c.area, 1e-12) << c.what;
  }
}

TEST(AreaVolume, ShellAreasAddUpAndAnEmptySelectionGivesZero) {
  auto st = nodes();
  fixture::elem(*st, {1, 2, 3, 4});      // 1
  fixture::elem(*st, {11, 12, 13, 14});  // 2
  fixture::elem(*st, {1, 2, 3, 3});      // triangle 0.5
  EXPECT_EQ(mesh::solid_shell_menseki_all(*st, 1, 2, 1, 1.0), 0.0);
  EXPECT_EQ(mesh::solid_taiseki_all(*st, 1, 2, 1.0), 0.0);
  fixture::select_all(*st);
  EXPECT_NEAR(mesh::solid_shell_menseki_all(*st, 1, 2, 1, 1.0), 3.5, 1e-12);
  EXPECT_NEAR(mesh::solid_shell_menseki_all(*st, 1, 2, 1, -3.0), 31.5, 1e-12);
  EXPECT_NEAR(mesh::solid_taiseki_all(*st, 1, 2, -1.0), 3.5, 1e-12);  // a negative scale measures shells
  EXPECT_FALSE(st->forms.form1_params.Omosa_hyouji.visible);
  EXPECT_TRUE(messages(*st).empty());
}

TEST(AreaVolume, ScriptValuesTakeTheTotals) {
  struct Case {
    bool english;
    bool shells;  // two shells instead of the cube
    const char* line;
    double value;
    const char* explanation;  // part of the line's confirmation
  } cases[] = {
      {true, false, "temp,v,taiseki,sall", 1.0, "set solid volume"},
      {false, false, "temp,v,volume_e,sall", 1.0, "体積を設定"},
      {true, false, "temp,v,surface_e,3,sall", 1.0, "set Solid surface"},
      {true, true, "temp,v,menseki,sall", 3.0, "set shell surface"},
      // Without sall the value is computed all the same; only the explanation complains.
      {false, true, "temp,v,menseki", 3.0, "エラー　　3番目を　又は　4番目　を　sall　として下さい"},
      {true, false, "temp,v,menseki,1", 1.0, "ERROR 3rd item must be sall"},
  };
  for (const auto& c : cases) {
    auto st = nodes(c.english);
    if (c.shells) {
      fixture::elem(*st, {1, 2, 3, 4});
      fixture::elem(*st, {11, 12, 13, 14});
    } else {
      fixture::elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});
    }
    fixture::select_all(*st);
    dispatch_line(*st, 1, c.line);
    EXPECT_NEAR(var(*st, "v"), c.value, 1e-12) << c.line;
    EXPECT_TRUE(has_message(*st, c.explanation)) << c.line << ": " << (messages(*st).empty() ? "" : messages(*st).back());
    // The explanation is the only word of it: one confirmation, and the run goes on.
    EXPECT_EQ(messages(*st).size(), 1u) << c.line;
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_FALSE(st->stop_flag) << c.line;
  }
}

// A selection with nothing to measure: the volume of no solid is 0; an area of nothing, or of
// solids mixed with shells, is no value and the keyword goes back to the statement, which takes
// it as an expression (here the variable of that name).
TEST(AreaVolume, ScriptValuesOfUnfitSelections) {
  struct Case {
    const char* selected;  // "" or "mixed"
    const char* line;
    double value;
    const char* note;  // part of the line's confirmation
  } cases[] = {
      {"", "temp,v,taiseki,sall", 0.0, "set solid volume"},
      {"", "temp,v,volume_e,sall", 0.0, "set solid volume"},
      {"", "temp,v,menseki,sall", 7.0, "Temporary (Real) v"},
      {"mixed", "temp,v,surface_e,1,sall", 8.0, "Temporary (Real) v"},
  };
  for (const auto& c : cases) {
    auto st = nodes(true);
    fixture::elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});
    fixture::elem(*st, {11, 12, 13, 14});
    if (std::string(c.selected) == "mixed") fixture::select_all(*st);
    dispatch_line(*st, 1, "temp,menseki,7");
    dispatch_line(*st, 2, "temp,surface_e,8");
    dispatch_line(*st, 3, c.line);
    EXPECT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    EXPECT_FALSE(st->stop_flag) << c.line;
    EXPECT_NEAR(var(*st, "v"), c.value, 1e-12) << c.line;
    EXPECT_TRUE(has_message(*st, c.note)) << c.line;
    EXPECT_FALSE(has_message(*st, "set shell surface")) << c.line;
    EXPECT_FALSE(has_message(*st, "set Solid surface")) << c.line;
  }
  // Shells only: the volume total's own complaint stops the run.
  auto st = nodes(true);
  fixture::elem(*st, {11, 12, 13, 14});
  fixture::select_all(*st);
  dispatch_line(*st, 1, "temp,v,taiseki,sall");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "エラー　要素不適切です　選択域にシェルが存在します"));
}

}  // namespace
