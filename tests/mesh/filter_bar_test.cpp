// The selection filter bar: slot runs on nodes and elements, the kind passes, the checked slot,
// the choice lists, the kind change, the lists and captions, layout, highlighting, locking and
// the input aid, all read from the widget model.
#include "mesh/filter_bar.h"

#include <cstring>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/view_state.h"
#include "mesh/filter_slots.h"
#include "mesh/selection_fixture.h"
#include "platform/platform.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "mesh/element_define.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm4.h"
#include "forms/TForm11.h"
#include "forms/TForm18.h"
#include "forms/TForm7.h"

namespace {

using namespace selection_test;
using Nums = std::vector<std::int32_t>;

// A row of 20 unit hexahedra along x (nodes 1..84), property = element index mod 3 + 1.
struct FilterBar : ::testing::Test {
  std::unique_ptr<State> st = empty_model(false);
  void build(bool english) {
    st = empty_model(english);
    hex_block(*st, 20, 1, 1);
    for (std::int32_t e = 1; e <= st->model.elem_count; ++e) st->model.elem_attr[std::size_t(e)][1] = e % 3 + 1;
    mesh::FormCreate_4(*st);
    for (auto* p : st->forms.form4.slot_panel) p->visible = true;
    st->forms.form1_busy.B_teisi.visible = false;  // hidden while no run is in progress
  }
  void SetUp() override { build(false); }
  mesh::SlotControls slot(int m) { return mesh::slot(*st, m); }
  void set_slot(int m, const std::string& kind, const std::string& lo, const std::string& hi,
                const std::string& mode, const std::string& mid = "1") {
    auto s = slot(m);
    s.kind->set_text(kind);
    s.min->set_text(lo);
    s.max->set_text(hi);
    s.mid->set_text(mid);
    s.mode->set_text(mode);
  }
  // The status texts: the range (panel 0 or 1 by the panels' widths) and the counts.
  std::string status() const {
    const auto& p = st->forms.form1_status.StatusBar3.panels;
    return p[0].text + "|" + p[1].text;
  }
};

TEST_F(FilterBar, CoordinateSlotOnElementsFlagsExactlyTheElementsInRange) {
  set_slot(2, "座標で選択　X", "0", "10", "全体");
  slot(2).esel_b->click();
  EXPECT_EQ(st->mesh.sel.disp_mode, 11);
  Nums want;
  for (int e = 1; e <= 10; ++e) want.push_back(e);
  EXPECT_EQ(flagged_elems(*st, 1), want);
  EXPECT_EQ(st->mesh.sel.junbanx[6], 7);
  // The "-2" form with level 2 takes element 11 too (two nodes at x = 10 on each of its rows).
  set_slot(2, "座標で選択　X-2", "0", "10", "全体", "4");
  slot(2).esel_b->click();
  want.push_back(11);
  EXPECT_EQ(flagged_elems(*st, 1), want);
  EXPECT_EQ(st->mesh.sel.junbanx[6], 10);
}

// The element slot run on several threads flags, for every mode and kind form, what it flags
// on one: each element's byte and the count, against the plain loop.
// An element slot run: the kind, the boxes and the mode, and the level of a "-2" form.
struct SlotRun {
  const char* kind;
  const char* lo;
  const char* hi;
  const char* mode;
  const char* mid;
  std::int32_t level;
};
const SlotRun kElementRuns[] = {{"座標で選択　X", "3", "12", "全体", "1", 0},
                                {"座標で選択　X-2", "0", "10", "全体", "4", 4},
                                {"座標で選択　X", "5", "15", "抜出し", "1", 0},
                                {"座標で選択　X", "0", "4", "追加", "1", 0}};

TEST_F(FilterBar, ElementSlotRunOnThreadsFlagsWhatThePlainLoopFlags) {
  const auto& cases = kElementRuns;
  std::vector<std::vector<std::uint8_t>> runs[2];
  for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel}) {
    const bool parallel = threads == core::ReadTuning::Threads::parallel;
    core::ReadTuning t;
    t.threads = threads;
    t.parallel_parts = 3;
    const core::ScopedReadTuning forced(t);
    build(false);
    for (const auto& c : cases) {
      set_slot(2, c.kind, c.lo, c.hi, c.mode, c.mid);
      slot(2).esel_b->click();
      std::vector<std::uint8_t> flags{std::uint8_t(st->mesh.sel.elem_sel_count)};
      for (std::int32_t e = 1; e <= st->model.elem_count; ++e) flags.push_back(st->model.elem_flag[std::size_t(e)][1]);
      runs[parallel].push_back(flags);
    }
  }
  EXPECT_EQ(runs[1], runs[0]);
  EXPECT_NE(runs[0][0], runs[0][1]);
}

// The element run takes the range marks its node pass left: the elements it flags are those the
// element pass flags from its own marks, from the same flags before, in every mode and form and
// in cylindrical coordinates too.
TEST_F(FilterBar, ElementSlotRunTakesTheNodeRangeMarksAsItsOwnPassWouldMakeThem) {
  std::vector<SlotRun> cases(std::begin(kElementRuns), std::end(kElementRuns));
  cases.push_back({"座標で選択　X", "6", "9", "除外", "1", 0});
  cases.push_back({"座標で選択　Y", "0", "3", "全体", "1", 0});
  for (const bool cylinder : {false, true}) {
    build(false);
    if (cylinder) st->forms.form1_filter.ent_hyouji.bevel_outer = 1;  // cylindrical system
    for (const auto& c : cases) {
      std::vector<std::uint8_t> before;
      for (std::int32_t e = 0; e <= st->model.elem_count; ++e) before.push_back(st->model.elem_flag[std::size_t(e)][1]);
      set_slot(2, c.kind, c.lo, c.hi, c.mode, c.mid);
      slot(2).esel_b->click();
      std::vector<std::uint8_t> run, own;
      for (std::int32_t e = 1; e <= st->model.elem_count; ++e) run.push_back(st->model.elem_flag[std::size_t(e)][1]);
      for (std::int32_t e = 0; e <= st->model.elem_count; ++e) st->model.elem_flag[std::size_t(e)][1] = before[std::size_t(e)];
      const std::int32_t axis = c.kind[std::strlen(c.kind) - (c.level != 0 ? 3 : 1)] - 'X' + 1;
      mesh::elem_sellec_zah(*st, axis, c.level, false);
      for (std::int32_t e = 1; e <= st->model.elem_count; ++e) own.push_back(st->model.elem_flag[std::size_t(e)][1]);
      EXPECT_EQ(run, own) << c.kind << " " << c.mode << " cylinder " << cylinder;
    }
  }
}

TEST_F(FilterBar, NodeRunModesCombineAsTheModeTableSays) {
  struct Case {
    const char* mode;
    Nums before;  // node numbers flagged before the run
    Nums after;
  };
  // Nodes with x in [2, 4]: numbers 3..5, 24..26, 45..47, 66..68 of the block; use the bottom row.
  const Case cases[] = {
      {"全体", {}, {3, 4, 5}},
      {"追加", {1}, {1, 3, 4, 5}},
      {"抜出し", {1, 3}, {3}},
      {"除外", {1, 3}, {1}},
      {"全体除外", {3}, {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
  };
  for (const auto& c : cases) {
    for (std::int32_t i = 1; i <= st->model.node_count; ++i) st->model.node_flag[std::size_t(i)][1] = 0;
    for (auto n : c.before) st->model.node_flag[std::size_t(n)][1] = 1;
    set_slot(3, "座標で選択　X", "2", "4", c.mode);
    slot(3).nsel_b->click();
    Nums bottom;
    for (auto n : flagged_nodes(*st, 1))
      if (n <= 21) bottom.push_back(n);
    EXPECT_EQ(bottom, c.after) << c.mode;
  }
}

// The element passes by selected corner nodes and by element class report the selected node
// and element counts in the third status bar: in its first panel while that is wide, appended
// to the second after four blanks while it is narrow.
TEST_F(FilterBar, CornerAndClassPassesReportTheirCounts) {
  auto& p = st->forms.form1_status.StatusBar3.panels;
  auto& m = st->model;
  struct Case {
    bool class_pass;
    std::int32_t arg;  // corners needed, or the class
    int width;         // of the first panel
  } cases[] = {{false, 0, 300}, {false, 1, 300}, {true, 13, 300}, {false, 0, 80}, {true, 2, 80}};
  for (const Case& c : cases) {
    st->mesh.sel.sel_mode = 0;
    for (std::int32_t n = 1; n <= m.node_count; ++n) m.node_flag[std::size_t(n)][1] = n <= 12 ? 1 : 0;
    p[0].width = c.width;
    p[0].text = "before";
    p[1].text = "kept";
    if (c.class_pass)
      mesh::elem_sellec_solid(*st, c.arg);
    else
      mesh::elem_sellec_n2(*st, c.arg);
    std::int32_t nodes = 0;
    for (std::int32_t n = 1; n <= m.node_count; ++n) nodes += m.node_flag[std::size_t(n)][1];
    const std::int32_t elems = std::int32_t(flagged_elems(*st, 1).size());
    EXPECT_EQ(elems, st->mesh.sel.elem_sel_count);
    const std::string text = " 選択節点数=" + std::to_string(nodes) + " 選択要素数=" + std::to_string(elems);
    if (c.width > 100) {
      EXPECT_EQ(p[0].text, text) << c.class_pass << c.arg;
      EXPECT_EQ(p[1].text, "kept");
    } else {
      EXPECT_EQ(p[0].text, "before");
      EXPECT_EQ(p[1].text, "kept    " + text) << c.class_pass << c.arg;
    }
  }
}

// The class pass reads each element's class from its classified kind: a second-order shell is
// a quadrilateral in eight slots and a triangle in a wedge's, a ten-node element a tetrahedron,
// and a pyramid passes no filter. A row not classified yet is taken as the classification would
// leave it. The progress bar stands in the parameter combo's place while the pass runs.
TEST(FilterClassPass, ClassesFollowTheClassifiedKinds) {
  auto st = empty_model(false);
  for (std::int32_t n = 1; n <= 10; ++n) add_node(*st, n, n % 3, n / 3, n % 2);
  add_elem(*st, {1, 2});                                  // 1 bar
  add_elem(*st, {1, 2, 3, 3});                            // 2 triangle
  add_elem(*st, {1, 2, 3, 4});                            // 3 quadrilateral
  add_elem(*st, {1, 2, 3, 4}, -1);                        // 4 tetrahedron
  add_elem(*st, {1, 2, 3, 4, 5});                         // 5 pyramid
  add_elem(*st, {1, 2, 3, 3, 5, 6, 7, 7});                // 6 wedge
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});                // 7 hexahedron
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8}, 1, 1, -1);      // 8 second-order quadrilateral
  add_elem(*st, {1, 2, 3, 3, 5, 6, 7, 7}, 1, 1, -1);      // 9 second-order triangle
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});         // 10 ten-node tetrahedron
  mesh::define_elem_0(*st);
  const struct {
    std::int32_t stype;
    Nums elems;
  } cases[] = {{1, {2, 3, 8, 9}}, {2, {1}}, {3, {2, 9}}, {4, {3, 8}}, {10, {4, 10}}, {11, {4, 6, 7, 10}}, {12, {6}}, {13, {7}}};
  auto& para = st->forms.form1_para.para_combo;
  auto& bar = st->forms.form1_progress.ProgressBar1;
  for (bool classified : {true, false}) {
    if (!classified)
      for (std::int32_t e = 1; e <= st->model.elem_count; ++e) st->model.elem_conn[std::size_t(e)][0] = 0;
    for (const auto& c : cases) {
      st->mesh.sel.sel_mode = 0;
      para.visible = c.stype % 2 == 0;
      const long long pumps = st->gui.pumps;
      mesh::elem_sellec_solid(*st, c.stype);
      EXPECT_EQ(flagged_elems(*st, 1), c.elems) << c.stype << " classified " << classified;
      EXPECT_EQ(st->mesh.sel.elem_sel_count, std::int32_t(c.elems.size()));
      EXPECT_FALSE(bar.visible);
      EXPECT_EQ(para.visible, c.stype % 2 == 0);
      EXPECT_GE(st->gui.pumps - pumps, 1);
    }
  }
}

// The corner pass tests the slots up to the element's kind code: a pyramid's apex and the
// last nodes of a ten-node element count, and a wedge's last corner too; for "at least n" a slot
// repeating the one before it counts once.
TEST(FilterCornerPass, SlotsUpToTheKindCode) {
  auto st = empty_model(false);
  for (std::int32_t n = 1; n <= 10; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2, 3, 4, 5});                     // 1 pyramid, apex 5
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, -1);  // 2 ten-node tetrahedron
  add_elem(*st, {1, 2, 3, 3, 5, 6, 7, 7});            // 3 wedge, last corner 7
  add_elem(*st, {1, 2, 3, 3});                        // 4 triangle
  mesh::define_elem_0(*st);
  const struct {
    Nums selected;
    std::int32_t n;
    Nums elems;
  } cases[] = {{{1, 2, 3, 4}, 0, {4}},
               {{1, 2, 3, 4, 6, 7, 8, 9, 10}, 0, {4}},
               {{1, 2, 3, 4, 5, 6, 7, 8}, 0, {1, 3, 4}},
               {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, {1, 2, 3, 4}},
               {{1, 2, 3, 5, 6}, 0, {4}},
               {{1, 2, 3}, 3, {1, 2, 3, 4}},
               {{1, 2, 3}, 4, {}},
               {{9, 10}, 2, {2}},
               {{3, 7}, 2, {2, 3}}};
  for (const auto& c : cases) {
    st->mesh.sel.sel_mode = 0;
    for (std::int32_t i = 1; i <= st->model.node_count; ++i) st->model.node_flag[std::size_t(i)][1] = 0;
    for (std::int32_t n : c.selected) st->model.node_flag[std::size_t(n)][1] = 1;
    mesh::elem_sellec_n2(*st, c.n);
    EXPECT_EQ(flagged_elems(*st, 1), c.elems) << c.n << " " << c.selected.size();
  }
}

TEST_F(FilterBar, NumberAndAttributePassesReadTheBoxes) {
  // Node numbers 10..20 step 3.
  set_slot(4, "節点番号で選択", "10", "20", "全体", "3");
  slot(4).nsel_b->click();
  EXPECT_EQ(flagged_nodes(*st, 1), (Nums{10, 13, 16, 19}));
  EXPECT_EQ(status(), " 10 ～ 20 ステップ=3| 　選択節点数=　4");
  // Reversed: exchanged, marked " *".
  set_slot(4, "節点番号で選択", "20", "10", "全体", "1");
  slot(4).nsel_b->click();
  EXPECT_EQ(flagged_nodes(*st, 1).size(), 11u);
  EXPECT_NE(status().find("20 ～ 10 ステップ=1 *"), std::string::npos);
  // Property list form 1, 3 and middle 2 ... range form 1..3 step 2 selects 1 and 3.
  // The property kind takes its values from the choice combos over the boxes.
  set_slot(5, "要素属性番号で選択", "0", "0", "全体", "2");
  ASSERT_TRUE(slot(5).elf_min->visible);
  slot(5).elf_min->set_text("3");
  slot(5).elf_max->set_text("1");
  slot(5).esel_b->click();
  EXPECT_EQ(slot(5).min->text(), "1");  // plain numbers written back in order
  EXPECT_EQ(slot(5).max->text(), "3");
  for (auto e : flagged_elems(*st, 1)) EXPECT_NE(e % 3 + 1, 2) << e;
  EXPECT_EQ(flagged_elems(*st, 1).size(), 13u);
  // A negative property counts by its absolute value.
  st->model.elem_attr[2][1] = -2;
  slot(5).elf_min->set_text("2");
  slot(5).elf_max->set_text("2");
  slot(5).mid->set_text("1");
  slot(5).esel_b->click();
  EXPECT_EQ(flagged_elems(*st, 1).front(), 1);  // element 1 has property 2
  EXPECT_NE(std::find(flagged_elems(*st, 1).begin(), flagged_elems(*st, 1).end(), 2), flagged_elems(*st, 1).end());
}

TEST_F(FilterBar, OrderLabelsNumberAChainAndTheCheckBoxIsOffered) {
  auto& f4 = st->forms.form4;
  set_slot(2, "要素番号で選択", "1", "5", "全体");
  slot(2).nsel_b->click();
  EXPECT_EQ(f4.label2.caption, "1");
  EXPECT_TRUE(f4.label2.visible);
  EXPECT_FALSE(f4.label1.visible);
  EXPECT_TRUE(f4.Checkbox2.visible);  // part of the elements is selected
  // The same add run twice counts once; a maximum whose tenfold rounds the same counts once.
  set_slot(3, "座標で選択　Y", "0", "0", "追加");
  slot(3).nsel_b->click();
  EXPECT_EQ(f4.label3.caption, "2");
  slot(3).nsel_b->click();
  EXPECT_EQ(f4.label3.caption, "2");
  slot(3).max->set_text("0.01");
  slot(3).nsel_b->click();
  EXPECT_EQ(f4.label3.caption, "2");
  slot(3).max->set_text("0.05");
  slot(3).nsel_b->click();
  EXPECT_EQ(f4.label3.caption, "3");
  // Clicking the check box makes the selection the active part and marks the label red.
  f4.Checkbox3.visible = true;
  st->mesh.sel.disp_mode = 1;
  f4.Checkbox3.set_checked(true);
  EXPECT_EQ(f4.label3.color, gui::clRed);
  EXPECT_FALSE(f4.Checkbox3.visible);
  EXPECT_EQ(st->mesh.sel.active_node_count, std::int32_t(flagged_nodes(*st, 1).size()));
  // A label whose check box is hidden does nothing; E_Check(0) makes everything active.
  f4.label3.click();
  EXPECT_EQ(f4.label3.color, gui::clRed);
  mesh::E_Check(*st, 0);
  EXPECT_EQ(f4.label3.color, gui::clBtnFace);
  EXPECT_EQ(st->mesh.sel.active_node_count, st->model.node_count);
  // A run selecting every element offers no check box.
  set_slot(1, "全ての節点要素を選択", "0", "0", "全体");
  slot(1).esel_b->click();
  EXPECT_EQ(flagged_elems(*st, 1).size(), 20u);
  EXPECT_FALSE(f4.Checkbox1.visible);
}

TEST_F(FilterBar, CylindricalAngleWrapsAndTheAxisMatchesEveryAngle) {
  clear_model(*st);
  add_node(*st, 1, 1.0, 0.0872665, 0.0);  // about 5 degrees
  add_node(*st, 2, 0.0, 1.0, 0.0);        // 90 degrees
  add_node(*st, 3, 0.0, 0.0, 5.0);        // on the axis
  st->forms.form1_filter.ent_hyouji.bevel_outer = 1;  // cylindrical system
  set_slot(2, "座標で選択　Y", "350", "370", "全体");
  slot(2).nsel_b->click();
  EXPECT_EQ(flagged_nodes(*st, 1), (Nums{1, 3}));
  EXPECT_NE(status().find("【円筒座標系】"), std::string::npos);
  EXPECT_EQ(st->forms.form1_view.j_panel.color, gui::clBlue);
}

TEST_F(FilterBar, BadValuesAndAnEmptyModelChangeNothing) {
  st->model.node_flag[1][1] = 1;
  set_slot(2, "座標で選択　X", "abc(", "10", "全体");
  slot(2).nsel_b->click();
  EXPECT_EQ(flagged_nodes(*st, 1), (Nums{1}));
  EXPECT_NE(status().find("数値ではありません"), std::string::npos);
  EXPECT_FALSE(st->forms.form1_view.kinkyuu_panel_R1.visible);
  EXPECT_EQ(st->forms.form4.left, 0);
  clear_model(*st);
  set_slot(2, "座標で選択　X", "0", "10", "全体");
  slot(2).esel_b->click();
  EXPECT_NE(status().find("要素がありません"), std::string::npos);
}

TEST_F(FilterBar, RefusedWhileARunIsInProgressAndSeparatorsRunNothing) {
  st->script.run.panel_lock = 1;
  set_slot(1, "全ての節点要素を選択", "0", "0", "全体");
  slot(1).nsel_r->click();
  EXPECT_EQ(st->mesh.sel.disp_mode, 2);  // the button sets its mode before refusing
  EXPECT_TRUE(flagged_nodes(*st, 1).empty());
  st->script.run.panel_lock = 0;
  set_slot(1, " *", "0", "0", "全体");
  slot(1).nsel_b->click();
  EXPECT_TRUE(flagged_nodes(*st, 1).empty());
}

TEST_F(FilterBar, EachCaptionRunsItsOwnPassInBothLanguages) {
  // A reversed hexahedron (bottom and top faces exchanged) among right-turning ones.
  auto* row = st->model.elem_conn[3];
  for (int k = 1; k <= 4; ++k) std::swap(row[k], row[k + 4]);
  struct Case {
    bool english;
    const char* kind;
    bool element_run;
    Nums elems;  // flagged elements after the run
  };
  const Case cases[] = {
      {false, "ソリッド左回転", true, {3}},
      {true, "Reversed solid", true, {3}},
      {false, "ソリッド左回転", false, {3}},
      {true, "Reversed solid", false, {3}},
      {true, "Hex", true, {}},  // filled below: every element
      {true, "Hex", false, {}},
      // A Japanese caption kept in an English bar (the settings file keeps the kind texts) is
      // still its kind: lowering the text leaves its double-byte characters (ス is 0x83 0x58).
      {true, "スクリプト実行後", true, {2, 5}},
      {false, "スクリプト実行後", true, {2, 5}},
  };
  select_elems(*st, {2, 5});
  for (const auto& c : cases) {
    st->english_ui = c.english;
    for (std::int32_t e = 1; e <= st->model.elem_count; ++e) st->model.elem_flag[std::size_t(e)][1] = 0;
    set_slot(2, c.kind, "0", "0", c.english ? "Whole" : "全体");
    if (c.element_run) slot(2).esel_b->click(); else slot(2).nsel_b->click();
    Nums want = c.elems;
    if (want.empty())
      for (int e = 1; e <= 20; ++e) want.push_back(e);
    EXPECT_EQ(flagged_elems(*st, 1), want) << c.kind << (c.element_run ? " elements" : " nodes");
  }
  // The angle caption in the node run no longer runs the element-number pass.
  st->english_ui = true;
  set_slot(2, "Elem. Angle Length", "30", "0.5", "Whole");
  slot(2).nsel_b->click();
  EXPECT_EQ(st->mesh.sel.junbanx[6], mesh::kKindNoPass);
  // "X Surface" in the node run selects by x.
  set_slot(2, "X Surface", "0", "0", "Whole");
  slot(2).nsel_b->click();
  EXPECT_EQ(flagged_nodes(*st, 1), (Nums{1, 22, 43, 64}));
  EXPECT_EQ(st->mesh.sel.junbanx[6], 17);
}

// The node run's reversed-solid captions that name the right hand take the right-turning solids;
// the English coordinate caption ending in "-3" is the surface form, and a caption that only
// contains "ordinate" names no coordinate kind.
TEST_F(FilterBar, NodeRunRightHandedSolidsAndTheCoordinateThreeForm) {
  auto* row = st->model.elem_conn[3];
  for (int k = 1; k <= 4; ++k) std::swap(row[k], row[k + 4]);
  struct Case {
    const char* kind;
    bool left;
  };
  for (const Case c : {Case{"要素左回転", true}, Case{"要素右回転", false}, Case{"要素回転", false}}) {
    for (std::int32_t e = 1; e <= st->model.elem_count; ++e) st->model.elem_flag[std::size_t(e)][1] = 0;
    set_slot(2, c.kind, "0", "0", "全体");
    slot(2).nsel_b->click();
    Nums want;
    for (int e = 1; e <= 20; ++e)
      if ((e == 3) == c.left) want.push_back(e);
    EXPECT_EQ(flagged_elems(*st, 1), want) << c.kind;
    EXPECT_EQ(st->mesh.sel.junbanx[6], 25) << c.kind;
  }
  st->english_ui = true;
  struct Coord {
    const char* kind;
    std::int32_t code;
  };
  for (const Coord c : {Coord{"Y coordinate", 8}, Coord{"Y coordinate-2", 11}, Coord{"Y coordinate-3", 18},
                        Coord{"y coordinates", mesh::kKindNoPass}}) {
    set_slot(2, c.kind, "0", "0", "Whole");
    slot(2).nsel_b->click();
    EXPECT_EQ(st->mesh.sel.junbanx[6], c.code) << c.kind;
  }
}

// The node run has codes of its own for the surfaces, tetrahedra, quadrilaterals and
// connectivity: a node run never leaves the element-surface codes 27 to 29 that the draw button
// reads, and a node run and an element run of the same surface kind are two steps of a chain.
TEST_F(FilterBar, NodeRunKindCodesDifferFromTheElementRunsWhereTheyShould) {
  struct Case {
    bool english;
    const char* kind;
    std::int32_t code;
  };
  const Case cases[] = {
      {false, "座標で表面選択　X", 17}, {false, "座標で表面選択　Z", 19}, {true, "Y Surface", 18},
      {false, "座標で選択　Y-3", 18},   {false, "ソリッド選択_四面体のみ", 19},
      {false, "ソリッド選択_六面体のみ", 19}, {false, "シェルを選択_四辺形のみ", 21},
      {false, "シェルを選択_三角のみ", 20}, {false, "要素節点　共有", 20},
      {true, "Tetra", 19},              {true, "Quad", 21},
  };
  for (const auto& c : cases) {
    st->english_ui = c.english;
    set_slot(2, c.kind, "0", "1", c.english ? "Whole" : "全体");
    slot(2).nsel_b->click();
    EXPECT_EQ(st->mesh.sel.junbanx[6], c.code) << c.kind;
    EXPECT_EQ(st->mesh.sel.junbanx[7], c.code) << c.kind;
  }
  st->english_ui = false;
  set_slot(3, "座標で表面選択　X", "0", "1", "全体");
  slot(3).nsel_b->click();
  EXPECT_EQ(st->forms.form4.slot_label[2]->caption, "1");
  set_slot(3, "座標で表面選択　X", "0", "1", "追加");
  slot(3).esel_b->click();
  EXPECT_EQ(st->mesh.sel.junbanx[6], 27);
  EXPECT_EQ(st->forms.form4.slot_label[2]->caption, "2");
}

TEST_F(FilterBar, ScriptKindReportsAndSecondOrderShellsComeBack) {
  select_elems(*st, {4, 5});
  set_slot(6, "スクリプト実行後", "0", "0", "全体");
  slot(6).esel_b->click();
  EXPECT_EQ(flagged_elems(*st, 1), (Nums{4, 5}));
  EXPECT_EQ(st->forms.form1_status.StatusBar3.panels[1].text, "　スクリプト実行後の選択要素を描画　 選択要素数= 2");
  // An eight-node shell (negative type) is shown through its mid-side nodes only during the run.
  clear_model(*st);
  for (int n = 1; n <= 8; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2, 3, 4, 5, 6, 7, 8}, 1, 1, -1);
  set_slot(6, "シェルを選択_四辺形２次要素", "0", "0", "全体");
  slot(6).esel_b->click();
  EXPECT_EQ(flagged_elems(*st, 1), (Nums{1}));
  EXPECT_EQ(st->mesh.sel.junbanx[6], 21);
  EXPECT_EQ(st->model.elem_conn[1][1], 1);
  EXPECT_EQ(st->model.elem_conn[1][5], 5);
  EXPECT_FALSE(st->mesh.sel.check_2);
}

TEST_F(FilterBar, ChoiceListsListTheValuesInUse) {
  clear_model(*st);
  for (int n = 1; n <= 4; ++n) add_node(*st, n, n, 0, 0);
  for (int p : {7, 3, -3, 1, 5, 9}) add_elem(*st, {1, 2}, p);
  mesh::E_Check(*st, 0);
  st->model.elem_draw_flag[5][2] = 0;  // property 5 inactive: listed (below 7)
  st->model.elem_draw_flag[6][2] = 0;  // property 9 inactive: above the largest active value
  mesh::define_elf_Panel(*st, 1);
  EXPECT_EQ(st->forms.form4.elf_real_4.items.items(), (std::vector<std::string>{"1", "3", "5", "7"}));
  EXPECT_EQ(st->mesh.sel.attr_combo_range[1], 1);
  EXPECT_EQ(st->mesh.sel.attr_combo_range[2], 7);
  // A slot of the property kind shows the choices; a run copies a single choice into the boxes.
  slot(2).kind->set_text("要素属性番号で選択");
  EXPECT_TRUE(slot(2).elf_min->visible);
  EXPECT_EQ(slot(2).elf_max->text(), "1");
  slot(2).elf_max->visible = false;
  slot(2).elf_min->set_text("7");
  mesh::elf_to_edit(*st, 2);
  EXPECT_EQ(slot(2).min->text(), "7");
  EXPECT_EQ(slot(2).max->text(), "7");
  EXPECT_EQ(slot(2).mid->text(), "1");
  // No elements: the one-entry list "1".
  st->model.elem_count = 0;
  mesh::define_elf_Panel(*st, 1);
  EXPECT_EQ(st->forms.form4.elf_real_4.items.items(), (std::vector<std::string>{"1"}));
}

TEST_F(FilterBar, KindChangeShowsTheBoxesTheKindNeeds) {
  struct Case {
    const char* kind;
    bool min, mode, mid, elf;
  };
  const Case cases[] = {
      {"シェルを選択", false, true, false, false},
      {"全ての節点要素を選択", false, false, false, false},
      {"スクリプト実行後", false, false, false, false},
      {"節点番号で選択", true, true, true, false},
      {"座標で選択　X", true, true, false, false},
      {"要素属性番号で選択", true, true, true, true},
      {"Real Constant", true, true, true, true},
      {"要素番号で選択", true, true, true, false},
      {"Connectivity", true, true, false, true},
  };
  for (const auto& c : cases) {
    slot(3).kind->set_text(c.kind);
    EXPECT_EQ(slot(3).min->visible, c.min) << c.kind;
    EXPECT_EQ(slot(3).max->visible, c.min) << c.kind;
    EXPECT_EQ(slot(3).mode->visible, c.mode) << c.kind;
    EXPECT_EQ(slot(3).mid->visible, c.mid) << c.kind;
    EXPECT_EQ(slot(3).elf_min->visible, c.elf) << c.kind;
  }
  // Widths with a 152 kind combo and a 49 mode combo.
  slot(3).mode->width = 49;
  slot(3).kind->set_text("節点番号で選択");
  EXPECT_EQ(slot(3).mid->width, 20);
  EXPECT_EQ(slot(3).max->width, 42);
  EXPECT_EQ(slot(3).min->width, 41);
  slot(3).kind->set_text("座標で選択　X");
  EXPECT_EQ(slot(3).mid->width, 10);
  EXPECT_EQ(slot(3).max->width, 57);
  EXPECT_EQ(slot(3).min->width, 46);
  // The set kind without sets falls back to select-all; a node set offers only node buttons.
  slot(3).kind->set_text("節点・要素セット");
  EXPECT_EQ(slot(3).kind->text(), "全ての節点要素を選択");
  make_set(*st, 1, "ns", 1, {1});
  slot(3).kind->set_text("節点・要素セット");
  EXPECT_TRUE(slot(3).set->visible);
  slot(3).set->font.color = gui::clBlue;
  mesh::but_set(*st, 3);
  EXPECT_TRUE(slot(3).nsel_b->visible);
  EXPECT_FALSE(slot(3).esel_b->visible);
}

// The angle-and-length kind runs the element shape check on the elements of the run, with the
// slot's boxes as the limits, and writes its report into the check box (which the end of the
// run hides again): unit hexahedra fail a length of 2, not 0.5.
TEST_F(FilterBar, AngleAndLengthSlotRunsTheShapeCheck) {
  struct Case {
    const char* length;
    const char* counts;
  };
  for (const Case& c : {Case{"2", "長さ不適格=20　不適格合計=20"}, Case{"0.5", "長さ不適格=0　不適格合計=0"}}) {
    build(false);
    set_slot(2, "要素角度　長さ", "30", c.length, "全体");
    slot(2).esel_b->click();
    const auto& report = st->forms.form1_busy.Edit11;
    EXPECT_NE(report.text().find("選択要素【調査対象】=20 角度不適格=0　" + std::string(c.counts)), std::string::npos)
        << c.length << ": " << report.text();
    EXPECT_EQ(report.text().find("この版では"), std::string::npos);
  }
}

TEST_F(FilterBar, MiddleBoxUseByKindText) {
  for (const char* t : {"節点番号で選択", "材料番号で選択", "座標で選択　X-2", "Element Number", "Elem. Angle Length"})
    EXPECT_TRUE(mesh::mid_visible(t)) << t;
  for (const char* t : {"座標で選択　X", "X coordinate-2", "要素角度　長さ", "シェルを選択"})
    EXPECT_FALSE(mesh::mid_visible(t)) << t;
}

// The refresh after a build gives the bar its first look and refills its kind lists: the set
// kind appears once the script made a set, the slots' check boxes turn red, their order labels
// go, and a run reset's disabled bar is enabled again.
TEST_F(FilterBar, TheRefreshAfterABuildRefillsTheKindLists) {
  auto& f4 = st->forms.form4;
  const char* shell = "node,1,0,0,0\nnode,2,2,0,0\nnode,3,2,2,0\nnode,4,0,2,0\nelem,1,2,3,4\n";
  run_script(*st, std::string(shell) + "end\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(f4.ComboBox_1.items[0], " *");
  f4.slot_label[2]->caption = "3";
  f4.slot_label[2]->visible = true;
  f4.slot_check[2]->color = gui::clBlue;
  st->mesh.sel.junbanx[0] = 4;
  f4.ComboBox_6.enabled = false;
  st->forms.form1_filter.kakudai_combo.enabled = false;
  run_script(*st, std::string(shell) + "nodesel,all\nnodesel,set_to,nset_1\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  ASSERT_EQ(st->model.neset_count, 1);
  for (auto* kind : f4.slot_kind) EXPECT_EQ(kind->items[0], "節点・要素セット") << kind->name();
  EXPECT_EQ(f4.slot_label[2]->caption, "");
  EXPECT_FALSE(f4.slot_label[2]->visible);
  EXPECT_EQ(f4.slot_check[2]->color, gui::clRed);
  EXPECT_EQ(st->mesh.sel.junbanx[0], 0);
  EXPECT_TRUE(f4.ComboBox_6.enabled);
  EXPECT_TRUE(st->forms.form1_filter.kakudai_combo.enabled);
}

TEST_F(FilterBar, ListsAndCaptionsInBothLanguages) {
  auto& f4 = st->forms.form4;
  EXPECT_EQ(f4.ComboBox_1.items[0], " *");
  EXPECT_EQ(f4.ComboBox_4.items[2], "全ての節点要素を選択");
  EXPECT_EQ(f4.smode_6.items[5], "全体除外");
  EXPECT_EQ(f4.v_bangou.caption, "番号");
  EXPECT_EQ(f4.e_sunpou.caption, "許容値");
  EXPECT_EQ(f4.ComboBox_2.text(), "座標で選択　X");
  EXPECT_EQ(f4.Edit_max_2.text(), "1000");
  EXPECT_EQ(f4.v_zahyou.bevel_outer, 1);
  EXPECT_EQ(f4.v_zahyou.color, gui::clBlue);
  // A refill keeps each slot's text; the face panel hidden blanks the Japanese surface kinds.
  st->forms.form1_choices.face_p.visible = false;
  f4.ComboBox_1.set_text("何か");
  mesh::combo_set_nen(*st, 1);
  EXPECT_EQ(f4.ComboBox_1.text(), "何か");
  EXPECT_EQ(f4.ComboBox_1.items[36], " *");
  make_set(*st, 1, "ns", 1, {1});
  mesh::combo_set_nen(*st, 1);
  EXPECT_EQ(f4.ComboBox_3.items[0], "節点・要素セット");
  build(true);
  auto& e4 = st->forms.form4;
  EXPECT_EQ(e4.v_bangou.caption, "Node");
  EXPECT_EQ(e4.v_zahyou.caption, "Cord.");
  EXPECT_EQ(e4.e_sunpou.caption, "Tolerance");
  EXPECT_EQ(e4.e_scale.caption, "Scale");
  EXPECT_EQ(e4.ComboBox_1.text(), "Select ALL");
  EXPECT_EQ(e4.ComboBox_5.text(), "Real Constant");
  EXPECT_EQ(e4.smode_4.text(), "Whole");
  EXPECT_EQ(e4.smode_3.text(), "Sel.");
  EXPECT_EQ(e4.ComboBox_2.items[35], "X Surface");
  EXPECT_EQ(e4.Combo_NE_1.text(), "Node_elem_Set");
  // The English geometry: three 21-pixel rows, 22-pixel button panels at 44, the tolerance
  // boxes 47 wide one below the other, the choice and set combos on the value row.
  EXPECT_EQ(e4.ComboBox_3.height, 21);
  EXPECT_EQ(e4.smode_3.top, 22);
  EXPECT_EQ(e4.smode_3.width, 50);
  EXPECT_EQ(e4.ELF_max_3.top, 22);
  EXPECT_EQ(e4.Combo_NE_3.top, 22);
  EXPECT_EQ(e4.Panel3.top, 44);
  EXPECT_EQ(e4.Panel3.height, 22);
  EXPECT_EQ(e4.esel_b_3.height, 18);
  EXPECT_EQ(e4.label3.top, 50);
  EXPECT_EQ(e4.Checkbox3.top, 44);
  EXPECT_EQ(e4.BitBtn1.top, 42);
  EXPECT_EQ(e4.Edit1.top, e4.e_sunpou.top + e4.e_sunpou.height);
  EXPECT_EQ(e4.e_scale.top, e4.Edit2.top + e4.Edit2.height);
  EXPECT_EQ(e4.Edit2.width, 47);
  EXPECT_EQ(e4.client_h, 67);
  // Closing trims the element-number kinds.
  e4.ComboBox_4.set_text("要素番号で選択 1-5");
  mesh::form4_cut_elem(*st);
  EXPECT_EQ(e4.ComboBox_4.text(), "要素番号で選択");
  // After a run of a single file the "-2" script kind goes back; surface kinds lose "表面".
  e4.ComboBox_2.set_text("スクリプト実行後-2");
  e4.ComboBox_3.set_text("座標で表面選択　Y");
  st->forms.form1_choices.face_p.visible = false;
  mesh::combo_set_mac(*st);
  EXPECT_EQ(e4.ComboBox_2.text(), "スクリプト実行後");
  EXPECT_EQ(e4.ComboBox_3.text(), "座標で選択　Y");
}

TEST_F(FilterBar, SlotCountFollowsTheScreenWidth) {
  struct Case {
    int screen, asked, shown;
  };
  const Case cases[] = {{1920, 6, 6}, {1280, 6, 5}, {1024, 6, 4}, {1920, 1, 2}};
  for (const auto& c : cases) {
    st->plat.screen.width = c.screen;
    mesh::Panel_set(*st, c.asked);
    int shown = 0;
    for (auto* p : st->forms.form4.slot_panel) shown += p->visible;
    EXPECT_EQ(shown, c.shown) << c.screen;
    EXPECT_TRUE(st->forms.form1_filter.slot_count_items[c.shown - 1]->checked);
    EXPECT_EQ(st->forms.form4.width, 154 * c.shown + 92);
    EXPECT_FALSE(st->forms.form4.Edit1.visible);
    const auto s = slot(c.shown);
    EXPECT_EQ(st->forms.form4.client_w, s.kind->left + s.kind->width + 3);
  }
}

TEST_F(FilterBar, HoverWidensOneSlotAndPushesTheOthers) {
  st->forms.form1_filter.Edit20.set_text("148");
  st->forms.form1_filter.Edit21.set_text("240");
  mesh::Panel_set_t(*st, 0);
  const int left4 = slot(4).kind->left;
  const int edge = slot(3).panel->left + slot(3).panel->width;
  mesh::form_Pick(*st, edge + 21);
  EXPECT_EQ(slot(3).kind->width, 148);
  mesh::form_Pick(*st, edge + 20);
  EXPECT_EQ(slot(3).kind->width, 240);
  EXPECT_EQ(slot(4).kind->left, left4 + 92);
  EXPECT_EQ(slot(4).kind->width, 148);
}

TEST_F(FilterBar, HighlightLockingAndTheInputAid) {
  auto& f1 = st->forms;
  mesh::Pcolor_set(*st, 5);
  EXPECT_EQ(slot(5).kind->color, core::RColor(218, 218, 218));
  EXPECT_EQ(slot(1).kind->color, gui::clWhite);
  mesh::Form4_True(*st, false);
  EXPECT_FALSE(slot(2).kind->enabled);
  EXPECT_FALSE(f1.form1_filter.kakudai_combo.enabled);
  EXPECT_TRUE(slot(2).set->enabled);
  EXPECT_TRUE(slot(2).check->enabled);
  mesh::Form4_True(*st, true);
  // A single click fills the aid but leaves it hidden; a double click shows it.
  f1.form1_view.Edit_box.visible = false;
  slot(3).min->set_text("7");
  slot(3).min->click();
  EXPECT_EQ(f1.form1_filter.Edit_min_D.text(), "7");
  EXPECT_FALSE(f1.form1_view.Edit_box.visible);
  slot(3).min->dbl_click();
  EXPECT_TRUE(f1.form1_view.Edit_box.visible);
  EXPECT_EQ(f1.form1_view.Edit_box.caption, "3");
  // Writing back without the middle box leaves the slot's middle value.
  slot(3).mid->set_text("5");
  f1.form1_filter.Edit_mid_d.visible = false;
  f1.form1_filter.Edit_min_D.set_text("1");
  f1.form1_filter.Edit_mid_d.set_text("9");
  mesh::edit_box_set_to(*st, 3);
  EXPECT_EQ(slot(3).min->text(), "1");
  EXPECT_EQ(slot(3).mid->text(), "5");
  EXPECT_EQ(f1.form1_filter.f4_edit_set.bevel_outer, 1);
  // A run of another slot closes the aid; the aid's own slot keeps it.
  mesh::Edit_box_del(*st, 3);
  EXPECT_TRUE(f1.form1_view.Edit_box.visible);
  mesh::Edit_box_del(*st, 4);
  EXPECT_FALSE(f1.form1_view.Edit_box.visible);
  // Position "非表示": clicks change nothing.
  f1.form1_filter.set_min_max_f4.item_index = 3;
  slot(2).mid->click();
  EXPECT_FALSE(f1.form1_view.Edit_box.visible);
  // The tolerance box.
  st->forms.form4.Edit1.set_text("0.05");
  st->forms.form4.Edit1.visible = true;
  st->forms.form4.Edit1.click();
  EXPECT_DOUBLE_EQ(st->mesh.sel.sel_tolerance, 0.05);
  st->forms.form4.Edit1.set_text("abc");
  st->forms.form4.Edit1.click();
  EXPECT_DOUBLE_EQ(st->mesh.sel.sel_tolerance, 0.05);
}

}  // namespace

// The element button asks for a new depth sort unless the faces were drawn in order already; a
// node display before it, or nodes drawn with the elements, asks in any case.
TEST_F(FilterBar, TheElementButtonAsksForASortOnlyWhenTheFacesAreNotInOrder) {
  struct Case {
    std::uint8_t faces_drawn;
    std::int32_t disp_mode;
    bool nodes_drawn;
    std::uint8_t sort;
  } cases[] = {{1, 11, false, 0}, {0, 11, false, 1}, {1, 2, false, 1}, {1, -2, false, 1}, {1, 12, true, 1}};
  for (const Case& c : cases) {
    st->view.faces_drawn = c.faces_drawn;
    st->mesh.sel.disp_mode = c.disp_mode;
    st->forms.form1_menus.nbyouga.checked = c.nodes_drawn;
    st->view.men_sort_req = 7;
    mesh::merge_set(*st);
    EXPECT_EQ(st->view.men_sort_req, c.sort) << int(c.faces_drawn) << " " << c.disp_mode << " " << c.nodes_drawn;
  }
}


namespace {

// What the main window and the post panel were asked to do, in order.
std::vector<std::string> g_calls;
void note(const std::string& s) { g_calls.push_back(s); }

}  // namespace

// A run raises the main window's set, face and output buttons at its start and the area panel
// and contour button at its end (the step panel only while it offers a step); an element run
// keeps the build controls hidden while it draws.
TEST_F(FilterBar, RunsRaiseTheMainWindowButtonsAndResetThePostPanel) {
  auto& sl = st->settings.slots;
  sl.mesh_set_up = [](State&, std::int32_t) { note("sets"); };
  sl.color_button_bevel = [](State&, std::int32_t j) { note("faces " + std::to_string(j)); };
  sl.rireki_up = [](State&, std::int32_t) { note("output"); };
  sl.push_surface = [](State&, std::int32_t b) { note("surface " + std::to_string(b)); };
  sl.taiseki_on = [](State&, std::int32_t on) { note("area " + std::to_string(on)); };
  sl.bunpu_on = [](State&, std::int32_t on) { note("contour " + std::to_string(on)); };
  sl.Iterb_reset = [](State&, std::int32_t) { note("steps"); };
  st->handlers.Byouga_e = [](State& s, std::int32_t) {
    note(s.forms.form1_build.Button1.visible ? "draw, build shown" : "draw, build hidden");
  };
  using Calls = std::vector<std::string>;
  // The face buttons are raised once by the run and once more by the slot's highlight.
  const Calls start = {"sets", "faces -1", "faces -1", "output", "surface 0"};
  struct Case {
    bool elements;
    bool step_choice;
    std::int32_t constraints;
    Calls tail;
  } cases[] = {
      {false, false, 0, {"area 0", "contour 0"}},
      {false, true, 3, {"area 0", "contour 0", "steps"}},
      {true, false, 3, {"draw, build hidden", "area 0", "contour 0"}},
      {true, true, 0, {"draw, build hidden", "area 0", "contour 0", "steps"}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    st->output_plan.kousoku_num = c.constraints;
    st->forms.form1_toprow.Panel40.visible = c.constraints == 0;
    st->forms.form11.BPanel4.visible = c.step_choice;
    st->forms.form11.Panel5.bevel_outer = gui::bvRaised;
    st->forms.form1_build.Button1.visible = true;
    st->script.run.build_ctl_saved.fill(true);
    st->view.men_sort_req = 0;
    set_slot(2, "座標で選択　X", "0", "10", "全体");
    if (c.elements) slot(2).esel_b->click(); else slot(2).nsel_b->click();
    Calls want = start;
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(g_calls, want) << c.elements << c.step_choice;
    EXPECT_EQ(st->forms.form1_toprow.Panel40.visible, c.constraints != 0);
    EXPECT_TRUE(st->forms.form1_build.Button1.visible);
    if (c.elements) EXPECT_EQ(st->view.men_sort_req, 1);
  }
  // A refused run asks for nothing.
  g_calls.clear();
  st->script.run.panel_lock = 1;
  slot(2).esel_b->click();
  EXPECT_TRUE(g_calls.empty());
}

// The node-number toggle recolours and redraws the nodes; the axes toggle goes through the
// axis display with the stop buttons shown meanwhile; the first display shows the undeformed
// shape and recolours the coordinate controls. Nothing happens while a run holds the bar.
TEST_F(FilterBar, TogglesAndTheFirstDisplayGoThroughTheMainWindow) {
  auto& sl = st->settings.slots;
  sl.zahyou_marc = [](State&, std::int32_t) { note("marc"); };
  sl.Henkei_nb = [](State&, std::int32_t hen) { note("shape " + std::to_string(hen)); };
  sl.zahyou_set = [](State& s, std::int32_t j) {
    note("axes " + std::to_string(j) + (s.forms.form1_view.kinkyuu_panel_R1.visible ? " stop shown" : ""));
    s.forms.form4.v_zahyou.bevel_outer = j == 2 ? gui::bvLowered : gui::bvRaised;
  };
  st->handlers.Byouga_nmaru = [](State& s) { note("nodes " + std::to_string(s.mesh.sel.disp_mode)); };
  auto& f4 = st->forms.form4;
  using Calls = std::vector<std::string>;
  g_calls.clear();
  st->mesh.sel.disp_mode = 12;
  f4.v_bangou.bevel_outer = gui::bvRaised;
  f4.v_bangou.click();
  EXPECT_EQ(g_calls, (Calls{"marc", "nodes 2"}));
  EXPECT_EQ(f4.v_bangou.bevel_outer, gui::bvLowered);
  g_calls.clear();
  f4.v_zahyou.bevel_outer = gui::bvLowered;
  f4.v_zahyou.click();
  f4.v_zahyou.click();
  EXPECT_EQ(g_calls, (Calls{"axes 1 stop shown", "axes 2 stop shown"}));
  EXPECT_FALSE(st->forms.form1_view.kinkyuu_panel_R1.visible);
  EXPECT_FALSE(st->forms.form1_view.kinkyuu_panel_ST.visible);
  g_calls.clear();
  mesh::First_show(*st);
  EXPECT_EQ(g_calls, (Calls{"shape 0", "marc"}));
  g_calls.clear();
  st->script.run.panel_lock = 1;
  f4.v_bangou.click();
  f4.v_zahyou.click();
  EXPECT_TRUE(g_calls.empty());
}

// The highlight resets the main window's processing and page buttons, the volume display and
// the face display mode, and a slot's highlight sets the PrePost panel up again; the locking
// greys the main window's texts and the unlocking restores them; the layout docks the PrePost
// panel and keeps the main window below the bar; the input aid takes the scheme's slot colours
// and its geometry, and does nothing in the heat-exchanger mode.
TEST_F(FilterBar, HighlightLockingLayoutAndTheAidReachTheMainWindow) {
  auto& sl = st->settings.slots;
  auto& f1 = st->forms;
  sl.Pro_button_low = [](State&, std::int32_t lower) { note("processing " + std::to_string(lower)); };
  sl.color_button_bevel = [](State&, std::int32_t j) { note("faces " + std::to_string(j)); };
  sl.button_ena = [](State&, std::int32_t on) { note("prepost items " + std::to_string(on)); };
  sl.panel_init_temp = [](State&, std::int32_t) { note("prepost set up"); };
  sl.zahyou_marc = [](State&, std::int32_t) { note("marc"); };
  sl.all_font_panel_set = [](State&, std::int32_t) { note("fonts"); };
  sl.form18_idou = [](State&, std::int32_t) { note("dock"); };
  sl.mouse_set_idou = [](State&, std::int32_t) { note("prepost follows"); };
  sl.ipanel_push = [](State&, std::int32_t) { note("attributes drawn"); };
  sl.edit_box_place_length = [](State& s, std::int32_t) {
    note("aid placed " + std::to_string(s.forms.form1_view.Edit_box.height));
  };
  using Calls = std::vector<std::string>;
  // Highlight.
  g_calls.clear();
  f1.form18.visible = true;
  f1.form1_panels.taiseki_1.visible = true;
  st->script.settings.men_disp_mode = 2;
  f1.form1_modes.ComboBox4.item_index = 3;
  mesh::Pcolor_set(*st, 2);
  EXPECT_EQ(g_calls, (Calls{"processing 0", "faces -1", "prepost items 0", "prepost set up"}));
  EXPECT_FALSE(f1.form1_panels.taiseki_1.visible);
  EXPECT_EQ(st->script.settings.men_disp_mode, -1);
  EXPECT_EQ(slot(2).panel->color, core::RColor_P(3));
  g_calls.clear();
  mesh::Pcolor_set(*st, -1);
  EXPECT_EQ(g_calls, (Calls{"processing 0", "faces -1"}));
  // Locking.
  const gui::Color grey = core::RColor(128, 128, 128);
  mesh::Form4_True(*st, false);
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f1.form1_params.sansho_set, &f1.form1_coords.Kakudai_label,
                                                              &f1.form1_menus.Out_BT_Red, &f1.form1_panels.me_all,
                                                              &f1.form1_params.ha07, &f1.form1_panels.keisan_voL})
    EXPECT_EQ(c->font.color, grey) << c->name();
  struct Compare {
    bool enabled;
    gui::Color colour, text;
  } compares[] = {{true, gui::clWhite, gui::clBlack}, {true, gui::clYellow, gui::clBlue}, {false, gui::clWhite, grey}};
  for (const Compare& c : compares) {
    g_calls.clear();
    f1.form1_params.hikaku_combo.enabled = c.enabled;
    f1.form1_params.hikaku_combo.color = c.colour;
    mesh::Form4_True(*st, true);
    EXPECT_EQ(g_calls, (Calls{"marc", "fonts"}));
    EXPECT_EQ(f1.form1_params.sansho_set.font.color, c.text);
    EXPECT_EQ(f1.form1_params.ha07.font.color, gui::clBlack);
  }
  // Layout.
  g_calls.clear();
  mesh::Panel_set(*st, 4);
  EXPECT_EQ(g_calls.back(), "dock");
  f1.form4.visible = f1.form7.visible = true;
  f1.form1_modes.i_Panel_3.bevel_outer = gui::bvLowered;
  st->mesh.sel.disp_mode = -11;
  g_calls.clear();
  mesh::Panel_setmp(*st, 1);
  EXPECT_EQ(g_calls.back(), "attributes drawn");
  st->mesh.sel.disp_mode = 2;
  g_calls.clear();
  mesh::Panel_setmp(*st, 1);
  EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "attributes drawn") == g_calls.end());
  f1.form4.top = 100;
  f1.form4.height = 90;
  st->plat.screen.height = 800;
  struct Top {
    int before, after;
  } tops[] = {{120, 180}, {50, 50}, {900, 700}, {300, 300}};
  for (const Top& t : tops) {
    g_calls.clear();
    f1.form1_window.top = t.before;
    mesh::form_Pick(*st, 0);
    EXPECT_EQ(f1.form1_window.top, t.after) << t.before;
    EXPECT_EQ(g_calls, (Calls{"prepost follows", "dock"}));
  }
  // Input aid.
  auto& tbl = st->settings.color_tbl;
  tbl[31] = 100, tbl[32] = 150, tbl[33] = 200;
  f1.form1_filter.set_min_max_f4.item_index = 0;
  f1.form1_filter.Edit_min_D.height = 21;
  g_calls.clear();
  mesh::edit_box_set(*st, -5);
  EXPECT_EQ(slot(5).min->color, core::RColor(100, 150, 200));
  EXPECT_EQ(st->mesh.sel.selected_color, core::RColor(110, 165, 220));
  EXPECT_EQ(f1.form1_view.Edit_box.color, core::RColor(80, 120, 160));
  EXPECT_EQ(g_calls, (Calls{"processing 0", "faces -1", "aid placed 25"}));
  EXPECT_EQ(f1.form1_filter.f4_edit_set.height, 21);
  EXPECT_EQ(f1.form1_view.nryk_hyojyo.height, 25);
  EXPECT_EQ(f1.form1_filter.Panel77.height, 19);
  g_calls.clear();
  st->app.Qz_mode = 1;
  f1.form1_view.Edit_box.caption = "5";
  mesh::edit_box_set(*st, -3);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(f1.form1_view.Edit_box.caption, "5");
}

// Creation greys the bar's Close item and sizes the main window's face page buttons and set
// panel: six 18-pixel pages right of the face-number combo, the "all" page after them, the set
// combo 78 wide with its two 28-pixel draw buttons.
TEST_F(FilterBar, CreationSizesTheMainWindowFacePagesAndSetPanel) {
  auto& f = st->forms;
  EXPECT_FALSE(f.form4.system_close_enabled);
  const int first = f.form1_choices.face_label.left + f.form1_choices.face_label.width;
  gui::Panel* pages[6] = {&f.form1_view.me1, &f.form1_view.me2, &f.form1_view.me3,
                          &f.form1_view.me4, &f.form1_view.me5, &f.form1_view.me6};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(pages[k]->left, first + 18 * k);
    EXPECT_EQ(pages[k]->width, 18);
  }
  EXPECT_EQ(f.form1_panels.me_all.left, first + 18 * 6);
  EXPECT_EQ(f.form1_panels.me_all.width, 27);
  EXPECT_EQ(f.form1_choices.face_p.width, first + 18 * 6 + 27 + f.form1_choices.face_label.left);
  const auto& sets = f.form1_sets;
  EXPECT_EQ(sets.Combo_NE.width, 78);
  EXPECT_EQ(sets.NE_set_byouga_but_Red.left, sets.Combo_NE.left + 80);
  EXPECT_EQ(sets.NE_set_byouga_but_blue.left, sets.Combo_NE.left + 108);
  EXPECT_EQ(sets.NodeElem_setp.width, sets.Combo_NE.left + 139);
}

// The surface kinds build the surface face list (hidden solid faces removed) before drawing, in
// both caption forms; the other coordinate kinds do not.
TEST_F(FilterBar, SurfaceKindsBuildTheSurfaceFaceList) {
  st->settings.slots.Men_make_px3 = [](State&, std::int32_t) { note("surface faces"); };
  st->handlers.Byouga_e = [](State&, std::int32_t) { note("drawn"); };
  struct Case {
    bool english;
    const char* kind;
    std::vector<std::string> calls;
  } cases[] = {{false, "座標で表面選択　X", {"surface faces", "drawn"}},
               {true, "X Surface", {"surface faces", "drawn"}},
               {false, "座標で選択　X", {"drawn"}}};
  for (const Case& c : cases) {
    st->english_ui = c.english;
    g_calls.clear();
    set_slot(2, c.kind, "0", "0", c.english ? "Whole" : "全体");
    slot(2).esel_b->click();
    EXPECT_EQ(g_calls, c.calls) << c.kind;
  }
}

// In the heat-exchanger mode the bar is created with the burner-area kind in its lists, in
// Japanese at position 30 and in English at position 27, and without the blanked position 21.
TEST_F(FilterBar, TheHeatExchangerModeCreatesTheBarWithTheBurnerArea) {
  for (bool english : {false, true}) {
    st = empty_model(english);
    st->app.Qz_mode = 1;
    mesh::FormCreate_4(*st);
    const auto& items = st->forms.form4.ComboBox_3.items;
    EXPECT_EQ(items[30], english ? "Script-2" : "燃焼領域");
    EXPECT_EQ(items[27], english ? "burner erea" : "要素節点　共有");
    EXPECT_EQ(items[21], english ? "Penta" : "シェルを選択_三角のみ");
  }
  // Outside it, creation blanks position 21 and lists no burner area.
  build(false);
  EXPECT_EQ(st->forms.form4.ComboBox_3.items[21], " *");
  EXPECT_EQ(st->forms.form4.ComboBox_3.items[30], "スクリプト実行後-2");
}

// The connectivity kind: the node run ranks the use counts into the main window's list, flags
// the elements and nodes whose counts lie in the slot's range, reports both counts and draws
// those nodes through the count display; the element run reports the filter-flagged nodes.
TEST_F(FilterBar, ConnectivityKindSelectsAndReportsByUseCount) {
  st->handlers.Byouga_nmaru = [](State&) { note("nodes"); };
  st->handlers.Byouga_nmaru_t = [](State& s, std::int32_t d) {
    note("counted nodes " + std::to_string(d) + " at " + std::to_string(s.mesh.sel.disp_mode));
  };
  g_calls.clear();
  // The end sections of the row of hexahedra are used once, the others twice.
  set_slot(3, "要素節点　共有", "1", "1", "全体");
  slot(3).nsel_b->click();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"counted nodes 1 at 1"}));
  EXPECT_EQ(flagged_elems(*st, 1), (Nums{1, 20}));
  EXPECT_EQ(flagged_nodes(*st, 1).size(), 8u);
  EXPECT_EQ(st->mesh.sel.last_sel_count, 8);
  EXPECT_NE(status().find(" 選択節点数=8 選択要素数=2"), std::string::npos) << status();
  EXPECT_EQ(st->forms.form1_params.elf_real.items.items(), (std::vector<std::string>{"1", "2"}));
  // The element run counts the filter selection, not the script's.
  select_elems(*st, {4});
  set_slot(3, "要素節点　共有", "1", "2", "全体");
  slot(3).esel_b->click();
  EXPECT_NE(status().find(" 選択節点数=84 選択要素数=20"), std::string::npos) << status();
}
