// Turning inverted solids, the inversion and kind checks of the element check command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element_fixture.h"
#include "mesh/element_checks.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_status.h"
#include "forms/TForm4.h"
#include "forms/forms.h"

namespace {

double twice_volume(State& st, std::int32_t e) { return mesh::Hexa_taiseki(mesh::node_positions(st), st, e); }

TEST(ElementChecks, TurningMakesInvertedSolidsRightHanded) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> slots;
    std::int32_t sign;  // +1: exchange bottom and top, -1: turn both faces
    std::array<std::int32_t, 8> after;
    double volume_after;
  } cases[] = {
      {"cube, faces exchanged", {1, 4, 3, 2, 5, 8, 7, 6}, 1, {5, 8, 7, 6, 1, 4, 3, 2}, 2.0},
      {"cube, faces turned", {1, 4, 3, 2, 5, 8, 7, 6}, -1, {2, 3, 4, 1, 6, 7, 8, 5}, 2.0},
      {"wedge, faces turned", {3, 2, 1, 1, 7, 6, 5, 5}, -1, {1, 2, 3, 3, 5, 6, 7, 7}, 1.0},
      {"wedge, faces exchanged", {3, 2, 1, 1, 7, 6, 5, 5}, 1, {7, 6, 5, 5, 3, 2, 1, 1}, 1.0},
      {"shell stays", {1, 2, 3, 4}, 1, {1, 2, 3, 4, 0, 0, 0, 0}, 0.0},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    fixture::unit_cube_nodes(*st);
    const std::int32_t e = fixture::elem(*st, {});
    for (std::size_t s = 0; s < c.slots.size(); ++s) st->model.elem_conn[std::size_t(e)][s + 1] = c.slots[s];
    mesh::solid_kaiten_rev(*st, c.sign * e);
    EXPECT_EQ(fixture::slots(*st, e), c.after) << c.what;
    if (c.volume_after != 0.0) {
      EXPECT_NEAR(twice_volume(*st, e), c.volume_after, 1e-12) << c.what;
    }
  }
}

// A right-handed cube (element 1), an inverted one (2) and a shell (3), all selected.
std::unique_ptr<State> cubes(bool english) {
  auto st = make_test_state(2000, english);
  fixture::unit_cube_nodes(*st);
  fixture::elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});
  fixture::elem(*st, {1, 4, 3, 2, 5, 8, 7, 6});
  fixture::elem(*st, {1, 2, 3, 4});
  fixture::select_all(*st);
  return st;
}

TEST(ElementChecks, InversionCheckKeepsOnlyTheInvertedSolids) {
  struct Case {
    bool english;
    bool with_inverted;
    const char* line;
    const char* message;
    bool error;
  } cases[] = {
      {true, true, "elemcheck,left", "Error  Error Rotation of element is not collect.   Num. of illegurar Elements =1", true},
      {false, true, "要素チェック,hidari", "エラー 左回転要素があります　該当個数＝1", true},
      {true, true, "elemcheck,LEFT,,3", "Rotation of element is not collect.   Num. of illegurar Elements =1", false},
      {true, false, "elemcheck,left", "Rotation of element is not collect.   Num. of illegurar Elements =0", false},
  };
  for (const auto& c : cases) {
    auto st = cubes(c.english);
    if (!c.with_inverted) st->model.elem_flag[2][2] = 0;
    dispatch_line(*st, 1, c.line);
    ASSERT_FALSE(messages(*st).empty()) << c.line;
    EXPECT_EQ(messages(*st).back(), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    EXPECT_EQ(st->model.elem_flag[1][2], 0) << c.line;
    EXPECT_EQ(st->model.elem_flag[2][2], c.with_inverted ? 1 : 0) << c.line;
    EXPECT_EQ(st->model.elem_flag[3][2], 0) << c.line;
    EXPECT_EQ(st->mesh.sel.sel_mode, 1);
  }
}

TEST(ElementChecks, SelectionModesCombineWithTheOldFlags) {
  // Element 1 right-handed, 2 inverted; element 1 flagged before in every case.
  struct Case {
    std::int32_t mode;
    std::uint8_t first, second;
    std::uint8_t shell;  // element 3, not flagged before
  } cases[] = {{0, 0, 1, 0}, {1, 0, 0, 0}, {2, 1, 1, 0}, {-1, 1, 0, 0}, {-2, 1, 0, 1}};
  for (const auto& c : cases) {
    auto st = cubes(true);
    st->model.elem_flag[2][2] = 0;
    st->model.elem_flag[3][2] = 0;
    st->mesh.sel.sel_mode = c.mode;
    mesh::solid_uraomo_Select(*st, -2);
    EXPECT_EQ(st->model.elem_flag[1][2], c.first) << c.mode;
    EXPECT_EQ(st->model.elem_flag[2][2], c.second) << c.mode;
    EXPECT_EQ(st->model.elem_flag[3][2], c.shell) << c.mode;
    EXPECT_EQ(st->mesh.sel.elem_sel_count, c.first + c.second + c.shell) << c.mode;
  }
}

// The status bar names the kind of the selection and then its count: in place of the name when
// its panel is wide, after it in the second panel when the first is narrow.
TEST(ElementChecks, TurningSelectionShowsWhatItTookAndHowMany) {
  struct Case {
    std::int32_t c, width;
    const char* first;
    const char* second;
  } cases[] = {
      {-2, 300, " 選択要素数=1", "old"},
      {2, 300, " 選択要素数=1", "old"},
      {-2, 80, "", " 左回転を抽出     選択要素数=1"},
      {1, 100, " 右回転を抽出", "old     選択要素数=1"},
  };
  for (const auto& c : cases) {
    auto st = cubes(true);
    st->mesh.sel.sel_mode = 0;
    auto& panels = st->forms.form1_status.StatusBar3.panels;
    ASSERT_GE(panels.size(), 2u);
    panels[0].width = c.width;
    panels[0].text.clear();
    panels[1].text = "old";
    mesh::solid_uraomo_Select(*st, c.c);
    EXPECT_EQ(panels[0].text, c.first) << c.c << " " << c.width;
    EXPECT_EQ(panels[1].text, c.second) << c.c << " " << c.width;
  }
}

TEST(ElementChecks, KindCheckNamesWhatItFound) {
  struct Case {
    const char* what;
    bool english;
    const char* line;
    std::vector<std::vector<std::int32_t>> elems;  // slots; a leading -1 marks a negative property
    const char* first;   // the first message of the line
    bool error;
  } cases[] = {
      {"hexahedra", true, "elemcheck,solid", {{1, 2, 3, 4, 5, 6, 7, 8}}, "Elements has checked  (Solid) Number of the element =1", false},
      {"wedge and hexahedron", false, "要素チェック,solid", {{1, 2, 3, 3, 5, 6, 7, 7}, {1, 2, 3, 4, 5, 6, 7, 8}},
       "エラー 要素タイプ混在  (Solid) 構成節点数変動　最小-最大=6-要素番号1-8-要素番号2 ⑤を Solid68 -100(未処理) で回避可能(ソリッド)", true},
      {"wedge and hexahedron allowed", true, "elemcheck,solid,,,,Solid68", {{1, 2, 3, 3, 5, 6, 7, 7}, {1, 2, 3, 4, 5, 6, 7, 8}},
       "Elements has checked  (Solid) Number of the element =2", false},
      {"shells and a bar", false, "要素チェック,shell", {{1, 2, 3, 4}, {1, 2}},
       "エラー 要素タイプ混在  (Shell) 構成節点数変動　最小-最大=2-要素番号2-4-要素番号1 ⑤を  -100(未処理) で回避可能 (バー)(シェル) 混在", true},
      {"ten-node tetrahedra", true, "elemcheck,solid", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, "Elements has checked  (Solid) Number of the element =1", false},
      {"tetrahedron and ten-node", true, "elemcheck,solid,,,,solid12",
       {{-1, 1, 2, 3, 4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, "Elements has checked  (Solid) Number of the element =2", false},
      {"bars", true, "elemcheck,bar", {{1, 2}}, "Elements has checked  (Bar) Number of the element =1", false},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    for (int n = 1; n <= 10; ++n) fixture::node(*st, n, n, n * n, 0);
    for (const auto& slots : c.elems) {
      const bool negative = slots[0] == -1;
      const std::int32_t e = fixture::elem(*st, {}, negative ? -1 : 1);
      std::size_t s = 1;
      for (std::size_t k = negative ? 1 : 0; k < slots.size(); ++k) st->model.elem_conn[std::size_t(e)][s++] = slots[k];
    }
    fixture::select_all(*st);
    dispatch_line(*st, 1, c.line);
    const auto msgs = messages(*st);
    ASSERT_FALSE(msgs.empty()) << c.what;
    EXPECT_EQ(msgs.front(), c.first) << c.what;
    EXPECT_EQ(st->script_error, c.error) << c.what;
  }
}

// The angle and length form runs the view's shape check over the script-selected elements: unit
// cubes and a unit square pass an edge of 0.1 and fail an edge of 2, which is an error unless
// item 3 is 3. Elements left out of the selection are not examined, and with none selected the
// check says so and the run goes on.
TEST(ElementChecks, AngleFormChecksTheSelectedElements) {
  auto st = cubes(true);
  dispatch_line(*st, 1, "elemcheck,30,0.1");
  EXPECT_FALSE(st->script_error);
  EXPECT_TRUE(has_message(*st, " Sellected Elements=3 Illegal Angle=0 Illegal Length=0  Illegal=0"));
  auto failing = cubes(true);
  dispatch_line(*failing, 1, "elemcheck,30,2");
  EXPECT_TRUE(failing->script_error);
  EXPECT_TRUE(has_message(*failing, "ERROR   Sellected Elements=3 Illegal Angle=0 Illegal Length=3  Illegal=3"));
  auto report = cubes(true);
  dispatch_line(*report, 1, "elemcheck,30,2,3");
  EXPECT_FALSE(report->script_error);

  auto part = cubes(true);
  part->model.elem_flag[2][2] = 0;
  dispatch_line(*part, 1, "elemcheck,30,2");
  EXPECT_TRUE(has_message(*part, "ERROR   Sellected Elements=2 Illegal Angle=0 Illegal Length=2  Illegal=2"));
  EXPECT_EQ(part->model.elem_flag[2][2], 0);  // never examined, so never selected
  auto none = cubes(true);
  for (std::int32_t e = 1; e <= 3; ++e) none->model.elem_flag[std::size_t(e)][2] = 0;
  dispatch_line(*none, 1, "elemcheck,30,2");
  EXPECT_TRUE(has_message(*none, "No element Sellected"));
  EXPECT_FALSE(none->script_error);
}

// A failed angle and length check leaves its limits in the last slot of the filter bar, so that
// the failed elements can be shown again; a passed check leaves the bar alone. Both set the
// steps of the number range and the first number to the element count.
TEST(ElementChecks, FailedAngleCheckPutsItsLimitsIntoTheFilterBar) {
  struct Case {
    const char* line;
    bool failed;
  } cases[] = {{"elemcheck,30,2", true}, {"elemcheck,30,0.1", false}};
  for (const auto& c : cases) {
    auto st = cubes(true);
    auto& f4 = st->forms.form4;
    st->forms.form1_filter.slot_count_items[2]->checked = true;
    f4.slot_kind[2]->set_text("Real");
    auto& range = st->mesh.sel.sel_num_range;
    range.num_step = range.elem_step = 7;
    dispatch_line(*st, 1, c.line);
    ASSERT_EQ(st->script_error, c.failed) << c.line;
    EXPECT_EQ(f4.slot_kind[2]->text(), c.failed ? "Elem. Angle Length" : "Real") << c.line;
    if (c.failed) {
      EXPECT_EQ(f4.slot_min[2]->text(), "30");
      EXPECT_EQ(f4.slot_max[2]->text(), "2");
    }
    EXPECT_EQ(range.num_step, 1) << c.line;
    EXPECT_EQ(range.elem_step, 1) << c.line;
    EXPECT_EQ(range.attr_first, 3) << c.line;
  }
}

}  // namespace
