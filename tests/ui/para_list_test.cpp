/*
 * Checks the parameter list box of the picture window, then the node-name labels and the two mark
 * buttons of the same picture. The list tests take a state from with_entries, fill the script's
 * name tables, and call Para_out, which draws into view.BakBMP and leaves the box's place and size
 * in st->picture. para_rows and exchanger_rows give the same content as text and colour code, so
 * wording is checked without reading pixels. Checks on the box or on clicks need a draw first, and
 * a fresh one after each change to captions or flags. Each test builds its own state, so they can
 * run in any order.
 */
#include "ui/para_list.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/view_state.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm3.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "heatx/design_values.h"
#include "script/busy_state.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "ui/info_picture.h"
#include "view/nodes.h"
#include "view/back_buffer.h"
#include "view/picture_state.h"
#include "view/view_fixture.h"

namespace {

// Entries 1..n keyed by para_combo items 1..n (item 0 is no entry).
std::unique_ptr<State> with_entries(bool english, std::initializer_list<const char*> keys) {
  auto st = make_test_state(2000, english);
  auto& f1 = st->forms;
  f1.form1_para.para_combo.items.assign({"-"});
  for (const char* k : keys) f1.form1_para.para_combo.items.add(k);
  // Counts the keys without the "-" placeholder, so an empty key list gives 0 entries and not 1.
  st->script.names.para_change_num = std::int32_t(keys.size());
  // Starts on the placeholder, so no row has the selected colour until a test moves the index.
  f1.form1_para.para_combo.item_index = 0;
  // Size 9 gives rows 15 pixels high, which the box height checks rely on.
  f1.form1_window.font.size = 9;
  view::back_buffer(*st);
  return st;
}

}  // namespace

TEST(ParaList, RowsOfValuesBannersAndReplacements) {
  auto st = with_entries(false, {"thick", "version", "sversion", "xx", "empty"});
  auto& names = st->script.names;
  names.para_item_text[1][1] = "8";
  // Column 2 stays empty and is skipped without leaving a gap: columns 1 and 3 give "8 , 62.8",
  // the second being 7.85 * 8 worked out as an expression.
  names.para_item_text[1][3] = "7.85*8";
  // The lower-case w is found under the replacement name "W", so entry 4 shows 2.5 and the ** mark
  // of a replaced value.
  names.para_item_text[4][1] = "w";
  st->script.param_window.tikan_name[1] = "W";
  st->script.param_window.tikan_value[1] = 2.5;
  st->script.param_window.tikan_count = 1;
  st->app.prog_version = 14.7;
  st->script.dispatch.script_version = 2;
  // This code and the T_Nei text supply the solver name at the end of the "sversion" banner; the
  // "version" banner goes without it.
  st->solver.batch_solver_code[10] = 11;
  st->forms.form1_solver.T_Nei.set_text("NEi-Nastran");
  st->forms.form1_para.para_combo.item_index = 4;
  st->forms.form1_menus.para_nomi.checked = false;
  ui::Para_out(*st);
  const auto rows = ui::para_rows(*st);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].text, "thick =【 8 , 62.8 】");
  EXPECT_EQ(rows[0].colour, 0);
  EXPECT_EQ(rows[1].text, "***  Tolvanrix-14.7000 Script=2.00000  ***");
  EXPECT_EQ(rows[2].text, "***  Tolvanrix-14.7000 Script=2.00000 NEi-Nastran ***");
  EXPECT_EQ(rows[3].text, "xx =【 2.5 】 **");
  EXPECT_EQ(rows[3].colour, 2);  // the selected entry is red, even when replaced
  EXPECT_EQ(rows[4].text, "empty");
  // The box fits the longest row.
  const auto& p = st->picture;
  // Five rows of 15 pixels plus a margin of 15 make 90.
  EXPECT_EQ(p.para_box_h, 5 * ui::para_row_height(9) + 15);
  EXPECT_GT(p.para_box_w, 200);
}

// A replacement name matches an item text whatever the case of its ASCII letters, but the second
// byte of a double-byte character is no letter: ヂX (83 61 58) is not the name アx (83 41 78).
TEST(ParaList, ReplacementNamesKeepTheSecondBytesOfJapaneseCharacters) {
  auto st = with_entries(false, {"aa", "bb"});
  auto& names = st->script.names;
  auto& pw = st->script.param_window;
  // Folding case byte by byte would turn 61 into 41 and make ヂX equal to アX, so entry 1 would
  // wrongly show 2.5 as well. Only the X after the double-byte character may be folded, which lets
  // entry 2 match アx.
  names.para_item_text[1][1] = "ヂX";
  names.para_item_text[2][1] = "アX";
  pw.tikan_name[1] = "アx";
  pw.tikan_value[1] = 2.5;
  pw.tikan_count = 1;
  ui::Para_out(*st);
  const auto rows = ui::para_rows(*st);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "aa =【 -123456789 】");  // no variable ヂX: the undefined value
  EXPECT_EQ(rows[0].colour, 0);
  EXPECT_EQ(rows[1].text, "bb =【 2.5 】 **");
}

TEST(ParaList, EnglishRowsAndTheRowMetrics) {
  auto st = with_entries(true, {"a", "len"});
  st->script.names.para_item_text[2][2] = "3";
  ui::Para_out(*st);
  const auto rows = ui::para_rows(*st);
  // The row comes out blank but is not dropped, so row numbers stay in step with entries and "len"
  // is still rows[1].
  EXPECT_EQ(rows[0].text, "");  // a key of one character
  EXPECT_EQ(rows[1].text, "len =  3 ");
  struct Case {
    int size, h;
    double f;
  };
  // The height does not simply grow with the font: 8 gives 16, 9 gives 15, and 20 has the same
  // pair as 8. The factors are compared exactly, so they must be these very constants and not
  // computed approximations.
  for (const Case& c : {Case{8, 16, 1.04}, Case{9, 15, 1.0}, Case{12, 18, 1.0}, Case{14, 20, 1.05}, Case{20, 16, 1.04}}) {
    EXPECT_EQ(ui::para_row_height(c.size), c.h) << c.size;
    EXPECT_EQ(ui::para_width_factor(c.size), c.f) << c.size;
  }
}

TEST(ParaList, ClicksPickTheRowUnderThePointAndNothingWithoutEntries) {
  auto st = with_entries(false, {"aa", "bb", "cc"});
  auto& f1 = st->forms.form1_window;
  f1.font.size = 8;  // rows 16 pixels apart
  auto& p = st->picture;
  // Lays out the box first, because the click points below are measured from its corner.
  ui::Para_outm(*st, false);
  // Row n lies n * 16 pixels below the top of the box, so 32 hits row 2, while 24 is halfway
  // between rows 1 and 2 and hits nothing.
  EXPECT_TRUE(ui::Para_click(*st, p.para_box_x + 20, p.para_box_y + 32));  // row 2
  EXPECT_FALSE(ui::Para_click(*st, p.para_box_x + 20, p.para_box_y + 24));  // between rows
  EXPECT_FALSE(ui::Para_click(*st, p.para_box_x - 1, p.para_box_y + 32));
  auto none = with_entries(false, {});
  ui::Para_out(*none);
  EXPECT_FALSE(ui::Para_click(*none, none->picture.para_box_x + 20, none->picture.para_box_y + 16));
  // Without entries not even the frame is drawn, so the corner pixel keeps the background white.
  EXPECT_EQ(none->view.BakBMP.pixel(none->picture.para_box_x, none->picture.para_box_y), gui::kWhite);
}

TEST(ParaList, OnlyTheParameterWindowShowsItUnlessSaving) {
  auto st = with_entries(false, {"aa"});
  st->forms.form1_menus.para_nomi.checked = true;
  ui::Para_out(*st);
  const auto& p = st->picture;
  // The point is on the left edge of the box, 5 pixels down, where the frame is black whenever the
  // box is drawn.
  EXPECT_EQ(st->view.BakBMP.pixel(p.para_box_x, p.para_box_y + 5), gui::kWhite);
  // The save flag overrides para_nomi, which is still checked, so the box appears in the saved
  // picture.
  st->output_plan.hozon_flag = 1;
  ui::Para_out(*st);
  EXPECT_EQ(st->view.BakBMP.pixel(p.para_box_x, p.para_box_y + 5), gui::kBlack);
}

// The QZ edition adds five blue design lines after a save with design data loaded; the box
// grows by 100 pixels and its width leaves the leading panel captions out.
TEST(ParaList, ExchangerDesignLinesAfterASave) {
  auto st = with_entries(false, {"aa"});
  auto& f = st->forms.form1_params;
  // Gives each control its own short caption, so the expected lines show which control fills which
  // place.
  const auto set = [](gui::Control& c, const char* t) { c.caption = t; };
  set(f.qpanel, "Q:"), set(f.Label13, "L13"), set(f.Panel8, "8"), set(f.Panel9, "9"), set(f.Panel10, "10");
  set(f.qv_time, "T"), set(f.Fpanel, "F:"), set(f.Label14, "L14"), set(f.Panel11, "11"), set(f.Panel12, "12");
  set(f.Panel13, "13"), set(f.Gyaku, "G"), set(f.Label15, "L15"), set(f.Label16, "L16"), set(f.Panel14, "14");
  set(f.Panel15, "15"), set(f.fint_st, "fs"), set(f.Panel16, "16"), set(f.Label17, "L17"), set(f.Label18, "L18");
  set(f.Panel18, "18"), set(f.Panel19, "19"), set(f.Panel20, "20");
  st->heatx.Qv_data_file = "C:\\data\\ex_design.qui";
  // Each of the three conditions alone keeps the lines away.
  for (int off = 0; off < 3; ++off) {
    // Pass 0 turns off the edition, pass 1 the earlier save and pass 2 the design data; the other
    // two conditions hold each time.
    st->app.Qz_mode = off != 0;
    st->output_plan.saved_once = off != 1;
    heatx::set_Qv_data_on(*st, off != 2);
    EXPECT_TRUE(ui::exchanger_rows(*st).empty()) << off;
  }
  st->app.Qz_mode = 1;
  st->output_plan.saved_once = true;
  heatx::set_Qv_data_on(*st, true);
  f.Gyaku.visible = false;
  auto lines = ui::exchanger_rows(*st);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "Q:L13=【8 , 9 , 10】         T");
  EXPECT_EQ(lines[1].text, "F:L14=【11 , 12 , 13】");
  EXPECT_EQ(lines[2].text, "L15  L16=【14 , 15 , fs , 16】");
  EXPECT_EQ(lines[3].text, "L17  L18=【18 , 19 , 20】");
  // The design data line shows the file name only, without folder and extension.
  EXPECT_EQ(lines[4].text, "熱流体解析データ= ex_design");
  for (const auto& l : lines) EXPECT_EQ(l.colour, 1);
  f.Gyaku.visible = true;
  EXPECT_EQ(ui::exchanger_rows(*st)[1].text, "F:L14=【11 , 12 , 13】         G");
  ui::Para_out(*st);
  const auto& p = st->picture;
  // One entry row of 15, the margin of 15 and the 100 for the design lines make 130.
  EXPECT_EQ(p.para_box_h, ui::para_row_height(9) + 15 + 100);
  const int width = p.para_box_w;
  f.qpanel.caption = std::string(200, 'q');  // not measured
  ui::Para_out(*st);
  EXPECT_EQ(p.para_box_w, width);
  // Label15 opens the third line but does count towards the width, unlike the panel caption above.
  f.Label15.caption = std::string(200, 'l');
  ui::Para_out(*st);
  EXPECT_GT(p.para_box_w, width);
}

TEST(InfoPicture, CoincidentNamesAndHiddenNodes) {
  auto st = make_test_state(2000, false);
  // Nodes 1, 2 and 4 share the origin and node 3 stands apart, so A, B and D would be written over
  // each other if each label held just its own name.
  view_fixture::node(*st, 1, 0, 0, 0);
  view_fixture::node(*st, 2, 0, 0, 0);
  view_fixture::node(*st, 3, 1, 0, 0);
  view_fixture::node(*st, 4, 0, 0, 0);
  core::node_lookup_rebuild(*st);
  auto& m = st->model;
  for (int i = 1; i <= 3; ++i) m.node_flag[std::size_t(i)][1] = 1;  // node 4 is hidden
  auto& names = st->mesh.node_name_list;
  const std::pair<const char*, int> rows[] = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}};
  const int kinds[] = {1, 2, 5, 1};
  for (int k = 0; k < 4; ++k) {
    names[std::size_t(k + 1)].name = rows[k].first;
    names[std::size_t(k + 1)].node_number = rows[k].second;
    names[std::size_t(k + 1)].kind = kinds[k];
  }
  st->mesh.node_name_count = 4;
  // Labels come in reverse list order, C, B, A, so that the first name is painted last. Each
  // begins with its own name and adds the other visible names at the same point; D is missing from
  // both because node 4 is hidden. The colour follows the entry's own kind: 5 purple, 2 blue, 1
  // black.
  const auto labels = ui::node_labels(*st);
  ASSERT_EQ(labels.size(), 3u);  // D's node is hidden
  EXPECT_EQ(labels[0].text, "C");
  EXPECT_EQ(labels[0].colour, gui::rgb(155, 0, 155));
  EXPECT_EQ(labels[1].text, "B A");
  EXPECT_EQ(labels[1].colour, gui::rgb(0, 0, 255));
  EXPECT_EQ(labels[2].text, "A B");  // drawn last, on top
  EXPECT_EQ(labels[2].colour, gui::kBlack);
}

TEST(InfoPicture, ButtonsToggleAndExcludeEachOther) {
  auto st = make_test_state(2000, false);
  ui::attach_info_picture(*st);
  auto& f1 = st->forms;
  const auto serial = st->view.picture_serial;
  f1.form1_params.nyuryoku_but.click();
  EXPECT_EQ(f1.form1_params.nyuryoku_but.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.font.color, gui::clWhite);
  // A higher serial shows that the click also asked for a new picture, not just a new button look.
  EXPECT_GT(st->view.picture_serial, serial);
  f1.form1_toprow.Panel40.click();
  EXPECT_EQ(f1.form1_toprow.Panel40.bevel_outer, gui::bvLowered);
  EXPECT_TRUE(st->view.kousoku_on);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.font.color, gui::rgb(50, 50, 50));
  f1.form1_params.nyuryoku_but.click();
  EXPECT_EQ(f1.form1_toprow.Panel40.bevel_outer, gui::bvRaised);
  EXPECT_FALSE(st->view.kousoku_on);
  // A second click on the pressed button releases it and leaves both buttons up.
  f1.form1_params.nyuryoku_but.click();
  EXPECT_EQ(f1.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised);
  // The run reset and the filter bar's showing switch the marks on: the constraint button
  // pressed in its pressed colours, the input-information button released in its resting ones.
  f1.form1_params.nyuryoku_but.click();
  // Called directly, without a click, yet it must keep the same exclusion: the input-information
  // button is still down from the click before.
  view::kousoku_on(*st, true);
  EXPECT_EQ(f1.form1_toprow.Panel40.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.form1_toprow.Panel40.font.color, gui::clWhite);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.font.color, gui::rgb(50, 50, 50));
  view::kousoku_on(*st, false);
  EXPECT_EQ(f1.form1_toprow.Panel40.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_toprow.Panel40.font.color, gui::rgb(50, 50, 50));
  // Freeing the window raises a pressed button and gives it its raised look.
  f1.form1_params.nyuryoku_but.click();
  ASSERT_EQ(f1.form1_params.nyuryoku_but.font.color, gui::clWhite);
  script::pal_visi(*st, 1);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised);
  EXPECT_FALSE(st->view.nyuryoku_on);
  EXPECT_EQ(f1.form1_params.nyuryoku_but.font.color, gui::rgb(50, 50, 50));
  // The raised button takes its face colour from p_ve2 on form3, so the check follows that control
  // and no fixed colour.
  EXPECT_EQ(f1.form1_params.nyuryoku_but.color, st->forms.form3.p_ve2.color);
}
