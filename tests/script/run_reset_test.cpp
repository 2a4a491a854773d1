// The reset before a run, the reduced reset of a PrePost script and the end of every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include "core/settings_state.h"
#include "core/state.h"
#include "platform/memory_pages.h"
#include "script/names.h"
#include "script/run_reset.h"
#include "script/run_settings.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm2.h"
#include "ui/param_state.h"
#include "core/selection_state.h"
#include "core/view_state.h"
#include "forms/TForm18.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "gui/widgets.h"
#include "forms/TForm13.h"
#include "forms/TForm7.h"
#include "forms/TForm1_view.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"
#include "forms/THELP.h"
#include "forms/TForm9.h"
#include "forms/TForm10.h"
#include "forms/TForm1.h"
#include "forms/TForm17.h"
#include "forms/TForm1_build.h"
#include "forms/TForm3.h"

namespace {

TEST(RunReset, EmptiesTheModelAndTheRunState) {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  auto& rs = st->script.run;
  // A model and run state as a script leaves them.
  m.node_count = 10;
  m.elem_count = 5;
  m.node_num[10] = 50;
  m.node_num_to_idx[50] = 10;
  m.elem_conn[3][2] = 7;
  m.elem_attr[3][1] = 9;
  m.node_flag[4][2] = 1;
  m.elem_flag[2][4] = 1;
  rs.if_depth = 3;
  rs.if_run[2] = 0;
  rs.if_open[2] = 1;
  for (int n = 1; n <= 5; ++n) {
    rs.loop_active[std::size_t(n)] = 1;
    rs.loop_start(n) = 7;
    rs.loop_last(n) = 9;
    rs.loop_start_line[std::size_t(n)] = 12;
  }
  rs.quit_count = {3, 4};
  st->script.names.script_var_count = 4;
  st->script.names.param_count = 2;
  st->script.names.script_array_values[1][5] = 3.0;
  st->output_plan.out_entry_count = 6;
  st->output_plan.card_node_j = 8;
  st->stop_flag = true;
  st->script_error = true;

  script::Trace_Shokica(*st, true);

  EXPECT_EQ(m.node_count, 0);
  EXPECT_EQ(m.elem_count, 0);
  EXPECT_EQ(m.node_num_to_idx[50], 0);
  EXPECT_EQ(m.elem_conn[3][2], 0);
  for (int c = 0; c <= 4; ++c) EXPECT_EQ(m.elem_attr[3][c], 1);
  EXPECT_EQ(m.node_flag[4][1], 1);
  EXPECT_EQ(m.node_flag[4][2], 0);
  EXPECT_EQ(m.elem_flag[2][4], 0);
  EXPECT_EQ(st->output_plan.card_node_j, 1);
  EXPECT_EQ(rs.if_depth, 0);
  EXPECT_EQ(rs.if_run[2], 1);
  EXPECT_EQ(rs.if_open[2], 0);
  EXPECT_FALSE(rs.any_loop_active());
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(rs.loop_start(n), 1);
    EXPECT_EQ(rs.loop_last(n), 1);
    EXPECT_EQ(rs.loop_start_line[std::size_t(n)], 0);
  }
  // Loop 5's entries are left for its statement to write.
  EXPECT_EQ(rs.loop_start(5), 7);
  EXPECT_EQ(rs.loop_last(5), 9);
  EXPECT_EQ(rs.loop_start_line[5], 12);
  EXPECT_EQ(rs.quit_count[0], 0);
  EXPECT_EQ(rs.quit_count[1], 4) << "the quit target stays";
  EXPECT_EQ(st->script.names.script_var_count, 0);
  EXPECT_EQ(st->script.names.param_count, 2) << "parameters are kept";
  EXPECT_EQ(st->script.names.script_array_values[1][5], 0.0);
  EXPECT_EQ(st->output_plan.out_entry_count, 0);
  EXPECT_EQ(st->script.messages.message_count, -1);
  EXPECT_FALSE(st->stop_flag);
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible);
  EXPECT_FALSE(rs.build_time_text[0].empty());
}

// A result shown before a build does not stay beside the new model: the list window names no
// result item.
TEST(RunReset, DropsTheShownResult) {
  for (bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    auto& f6 = st->forms.form6;
    auto& f11 = st->forms.form11;
    f6.pk.caption = f6.Panel20.caption = "ミーゼス";
    f11.show();
    f11.Iter.items.add("2");
    f11.Iter.set_text("2");
    f11.b_button.bevel_outer = gui::bvLowered;
    script::Trace_Shokica(*st, true);
    EXPECT_EQ(f6.pk.caption, english ? "Result" : "解");
    EXPECT_EQ(f6.Panel20.caption, f6.pk.caption);
    EXPECT_TRUE(f11.Iter.items.empty());
    EXPECT_EQ(f11.Iter.text(), "1");
    EXPECT_EQ(f11.b_button.bevel_outer, gui::bvRaised);
  }
}

// What a script changed on the windows goes back to the start look at the next run: the view
// window's captions and button places (the version command's Z-up and custom captions and pair
// swaps), the side-block mark, the template marks of the script window, the output names.
TEST(RunReset, WindowsBackToTheirStartLook) {
  struct Case {
    bool english;
    const char *front, *top, *right, *angles, *status, *output1, *batch;
  } cases[] = {
      {true, "Front", "Top", "Righy", "XRot  YRot  ZRot", " Start processing macro command. ", "Output 1  not set",
       "Batch Making not used"},
      {false, "正面", "上面", "右側", "Ｘ軸  Ｙ軸  Ｚ軸", "　スクリプト処理開始", "出力 1  指定なし", "バッチ編集 指定なし"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    auto& f7 = st->forms.form7;
    const int top_left = f7.Panel09.left, bottom_left = f7.Panel10.left;
    run_script(*st, "sversion,1.5-z,,\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",3\nend\n");
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    ASSERT_EQ(f7.Panel13.caption, "a");
    ASSERT_NE(f7.Panel09.left, top_left) << "the top and bottom buttons swapped places";
    st->forms.form1_view.ENE3.left = 0;
    st->mesh.side_block_include = true;
    st->forms.form2.Pre.checked = st->forms.form2.Post.checked = true;
    st->forms.form13.QV_V0.set_text("Output 1  model.inp");
    st->forms.form1_status.StatusBar1.panels[0].text = "Model construction has successfully finished.";
    script::Trace_Shokica(*st, true);
    EXPECT_EQ(f7.Panel13.caption, c.front);
    EXPECT_EQ(f7.Panel09.caption, c.top);
    EXPECT_EQ(f7.Panel12.caption, c.right);
    EXPECT_EQ(f7.Label3.caption, c.angles);
    EXPECT_EQ(f7.font.color, gui::clBlack);
    EXPECT_EQ(f7.Edit5.font.color, gui::clBlack);
    EXPECT_EQ(f7.Panel09.left, top_left);
    EXPECT_EQ(f7.Panel10.left, bottom_left);
    EXPECT_EQ(st->forms.form1_view.ENE3.left, st->forms.form1_view.ENE2.left);
    EXPECT_FALSE(st->mesh.side_block_include);
    EXPECT_FALSE(st->forms.form2.Pre.checked);
    EXPECT_FALSE(st->forms.form2.Post.checked);
    EXPECT_TRUE(st->forms.form2.Pre.visible) << "the template menu item stays offered";
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, c.status);
    EXPECT_EQ(st->forms.form13.QV_V0.text(), c.output1);
    EXPECT_EQ(st->forms.form13.bname_1.text(), c.batch);
    EXPECT_EQ(st->forms.form13.bname_2.text(), c.batch);
    EXPECT_EQ(st->forms.form1_coords.Entou_Large.text(), "1");
  }
}

// A run starts with the constraint marks on, whatever the analyst left: the constraint button
// pressed and the input-information button released.
TEST(RunReset, SwitchesTheConstraintMarksOn) {
  auto st = make_test_state();
  auto& f = st->forms;
  st->view.kousoku_on = false;
  f.form1_toprow.Panel40.bevel_outer = gui::bvRaised;
  f.form1_params.nyuryoku_but.bevel_outer = gui::bvLowered;
  script::Trace_Shokica(*st, true);
  EXPECT_TRUE(st->view.kousoku_on);
  EXPECT_EQ(f.form1_toprow.Panel40.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised);
}

// The build button pressed to start a run is at rest again after the reset, with its twins in
// the parameter window, all in the colour of the task's view bank.
TEST(RunReset, BuildButtonsAtRestAfterTheReset) {
  for (int task : {0, 1}) {
    auto st = make_test_state();
    auto& f = st->forms;
    st->app.task_num_max = task;
    f.form3.p_ve2.color = gui::rgb(10, 20, 30);
    f.form3.p_ve3.color = gui::rgb(40, 50, 60);
    gui::Panel* buttons[] = {&f.form1_build.Button1, &f.form1_build.Button4, &f.form1_build.Button8,
                             &f.form17.Button1,      &f.form17.Button4,      &f.form17.Button8};
    for (gui::Panel* b : buttons) {
      b->bevel_outer = gui::bvLowered;
      b->color = gui::clRed;
      b->font.color = gui::clWhite;
    }
    script::Trace_Shokica(*st, true);
    const gui::Color bank = task >= 1 ? f.form3.p_ve3.color : f.form3.p_ve2.color;
    for (gui::Panel* b : buttons) {
      EXPECT_EQ(b->bevel_outer, gui::bvRaised) << b->name() << task;
      EXPECT_EQ(b->color, bank) << b->name() << task;
      EXPECT_EQ(b->font.color, gui::clBlack) << b->name() << task;
    }
  }
}

// What the reset asks of other windows, counted: [0] filter slots reset, [1] slots painted
// white, [2] entity list emptied, [3] comparison ended, [4] set draw buttons, [5] output-drawing
// buttons, [6] page buttons with no page marked (-1).
int reset_calls[7];

// The reset readies the panels that a run or a result changed: the continuous-run panels follow
// the script window's continuous mode, the coordinate-system panels take their plain colours, the
// information window its marks, and the windows of other parts reset their own controls.
TEST(RunReset, ReadiesThePanelsAndAsksTheOtherWindows) {
  for (bool sweep : {false, true}) {
    auto st = make_test_state();
    auto& f = st->forms;
    auto& h = st->handlers;
    std::fill(std::begin(reset_calls), std::end(reset_calls), 0);
    h.set_ent_f_reset = [](State&) { ++reset_calls[0]; };
    h.all_white = [](State&) { ++reset_calls[1]; };
    h.Form6_reset = [](State&) { ++reset_calls[2]; };
    h.sansho_clear = [](State&) { ++reset_calls[3]; };
    st->settings.slots.mesh_set_up = [](State&, std::int32_t) { ++reset_calls[4]; };
    st->settings.slots.rireki_up = [](State&, std::int32_t) { ++reset_calls[5]; };
    st->settings.slots.color_button_bevel = [](State&, std::int32_t page) { reset_calls[6] += page == -1 ? 1 : 100; };
    f.form2.macro2.checked = sweep;  // the continuous mode, in one of the two cases
    f.form1.renzoku.visible = f.form17.renzoku.visible = !sweep;
    f.form1.renzoku.font.color = gui::clBlue;
    f.form1.N36.caption = "stage";
    f.form1.sansho_para_panel.visible = true;
    f.form1.kpanel2.font.color = sweep ? gui::clBlue : gui::clBlack;
    f.form1.KI_panel_2.color = gui::rgb(1, 2, 3);
    f.form1.j_Panel_2.color = gui::rgb(210, 230, 255);
    f.help.KI_panel_1.color = gui::rgb(4, 5, 6);
    f.form1.j_panel.color = gui::clBlue;
    f.form1.StatusBar3.panels[0].text = "1234 nodes";
    f.form13.edit_ver.font.color = gui::rgb(7, 8, 9);
    f.form1.Batch_Panel.visible = false;
    f.form1.Batch_Panel2.visible = true;
    f.form1.shudou.bevel_outer = gui::bvLowered;
    f.form1.shudou.color = gui::clRed;
    f.form1.batch_Panel_n.color = gui::rgb(11, 12, 13);
    f.form1.Edit1.visible = f.form1.Edit10.visible = true;
    f.form1.Edit11.read_only = true;
    f.form9.show();
    f.form10.show();
    script::Trace_Shokica(*st, true);
    EXPECT_FALSE(f.form9.visible);
    EXPECT_FALSE(f.form10.visible);
    EXPECT_FALSE(f.form1.Edit11.read_only) << "the error box editable again";
    EXPECT_EQ(f.form1.shudou.bevel_outer, gui::bvRaised) << "the manual batch mode released";
    EXPECT_EQ(f.form1.shudou.color, gui::rgb(11, 12, 13));
    EXPECT_EQ(f.form1.shudou.font.color, gui::rgb(155, 105, 105));
    EXPECT_FALSE(f.form1.Edit1.visible) << "the parameter boxes go with their combo";
    EXPECT_FALSE(f.form1.Edit10.visible);
    EXPECT_EQ(f.form1.renzoku.visible, sweep);
    EXPECT_EQ(f.form17.renzoku.visible, sweep);
    EXPECT_EQ(f.form1.renzoku.font.color, gui::rgb(128, 128, 128));
    EXPECT_EQ(f.form17.renzoku.font.color, gui::rgb(128, 128, 128));
    EXPECT_TRUE(f.form1.N36.caption.empty());
    EXPECT_EQ(f.form1.j_Panel_2.color, gui::rgb(1, 2, 3));
    EXPECT_EQ(f.form1.j_panel.color, gui::rgb(4, 5, 6));
    EXPECT_TRUE(f.form1.StatusBar3.panels[0].text.empty());
    EXPECT_EQ(f.form13.Script_Path_E.font.color, gui::clBlue);
    EXPECT_EQ(f.form13.Data_Type.font.color, gui::rgb(7, 8, 9));
    EXPECT_EQ(f.form13.Edit25.color, gui::rgb(220, 220, 255));
    EXPECT_EQ(f.form13.Edit25.font.color, gui::rgb(0, 0, 155));
    EXPECT_FALSE(f.form1.Batch_Panel2.visible) << "it follows the first batch panel";
    const int expected[7] = {1, sweep ? 0 : 1, 1, 1, 1, 1, 1};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(reset_calls[k], expected[k]) << k << " sweep " << sweep;
  }
}

// While the tables are cleared the progress bar stands at the left, short of the build buttons,
// with the stop panel beside it; afterwards both are back where they were.
TEST(RunReset, ProgressBarStandsLeftWhileTheTablesAreCleared) {
  auto st = make_test_state(60000, true);  // large enough for the clear to pump messages
  auto& f1 = st->forms.form1;
  f1.ProgressBar1.left = 300, f1.ProgressBar1.width = 400;
  f1.Button8.left = 250;
  struct Seen {
    bool pumped = false;
    int left = 0, width = 0, stop = 0;
    bool shown = false;
  } seen;
  st->gui.post([&] {
    seen = {true, f1.ProgressBar1.left, f1.ProgressBar1.width, f1.Teisi.left, f1.ProgressBar1.visible};
  });
  script::Trace_Shokica(*st, true);
  ASSERT_TRUE(seen.pumped);
  EXPECT_EQ(seen.left, 35);
  EXPECT_EQ(seen.width, 250 - 35 - 15);
  EXPECT_EQ(seen.stop, 35 + 200 + 20);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(f1.ProgressBar1.left, 300);
  EXPECT_EQ(f1.ProgressBar1.width, 400);
  EXPECT_EQ(f1.Teisi.left, 300 + 400 + 20);
  EXPECT_FALSE(f1.ProgressBar1.visible);
}

TEST(RunReset, KeepsTheBuildStartWithoutSetCombo) {
  auto st = make_test_state(2000, true);
  st->script.run.build_time_text[0] = "01:02:03";
  script::Trace_Shokica(*st, false);
  EXPECT_EQ(st->script.run.build_time_text[0], "01:02:03");
  EXPECT_EQ(st->script.run.build_time_text[1], "01:02:03");
}

TEST(RunReset, FirstResetAfterStartUpClearsTheWholeCapacity) {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  m.node_num_to_idx[5999] = 3;
  m.elem_conn[1999][1] = 4;
  m.node_count = -1;
  script::Trace_Shokica(*st, true);
  EXPECT_EQ(m.node_num_to_idx[5999], 0);
  EXPECT_EQ(m.elem_conn[1999][1], 0);
  EXPECT_EQ(m.node_count, 0);
}

// The import panel's captured model (its node vectors and its row of the grid) goes with the
// reset unless the panel's check box keeps it.
TEST(RunReset, ImportCheckBoxKeepsNodeVectors) {
  auto st = make_test_state(2000, true);
  auto& grid = st->forms.form1_build.StringGrid2;
  if (grid.row_count() < 3 || grid.col_count() < 8) grid.set_size(10, 3);
  auto capture = [&] {
    st->model.node_vec[3][2] = 1.5;
    for (int c = 0; c <= 7; ++c) grid.set_cell(c, 2, "v" + std::to_string(c));
  };
  capture();
  script::Trace_Shokica(*st, true);
  EXPECT_EQ(st->model.node_vec[3][2], 0.0);
  EXPECT_EQ(grid.cell(0, 2), "v0") << "the row's heading stays";
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(grid.cell(c, 2), "") << c;
  EXPECT_EQ(grid.cell(7, 2), "v7");
  capture();
  st->forms.form1_choices.CheckBox1.set_checked(true);
  script::Trace_Shokica(*st, true);
  EXPECT_EQ(st->model.node_vec[3][2], 1.5);
  for (int c = 0; c <= 7; ++c) EXPECT_EQ(grid.cell(c, 2), "v" + std::to_string(c)) << c;
}

// What a result or the model before left in the windows goes with the reset: the thermal-stress
// mark of a heat-transfer result, the frame boxes, the contour sequence's marked button and the
// result panel itself, the parameter-file ending's colour, the parameter window's value boxes, the
// parameter read of a former parameter-file command, the face page chosen for the display and
// the sensor numbering of a heat model's title.
TEST(RunReset, DropsWhatTheModelBeforeLeftInTheWindows) {
  auto st = make_test_state(2000, true);
  auto& f = st->forms;
  st->post.stress_from_heat = 1;
  st->view.waku_line_count = -24;
  f.form11.show();
  f.form11.b_button.bevel_width = 1;
  f.form13.Para_Edit_E.color = gui::rgb(255, 210, 210);
  f.form13.Para_Panel.color = gui::rgb(255, 210, 210);
  gui::Edit* boxes[] = {&f.form17.Edit0, &f.form17.Edit1, &f.form17.Edit2, &f.form17.Edit3,
                        &f.form17.Edit4, &f.form17.Edit5, &f.form17.Edit6, &f.form17.Edit7,
                        &f.form17.Edit8, &f.form17.Edit9, &f.form17.Edit10};
  for (gui::Edit* b : boxes) b->visible = true;
  f.form1_coords.Read_para_Tolva.enabled = true;  // as a parameter-file command left it
  st->script.settings.men_disp_mode = 3;  // page 3 of the faces chosen on the main window
  st->script.settings.men_disp_group = 2;
  st->view.faces_drawn = 1;
  st->view.men_sort_req = 0;
  st->mesh.sel.junbanx[6] = 28;  // the surfaces of a parameter drawing
  st->output_plan.title.title_jondo = 25000;  // the sensor numbering of a heat model's title
  script::Trace_Shokica(*st, true);
  EXPECT_EQ(st->output_plan.title.title_jondo, 10000);
  EXPECT_EQ(st->mesh.sel.junbanx[6], 1);
  EXPECT_EQ(st->script.settings.men_disp_mode, -1) << "no page stays chosen while no page button is marked";
  EXPECT_EQ(st->script.settings.men_disp_group, -1);
  EXPECT_EQ(st->view.faces_drawn, 0);
  EXPECT_EQ(st->view.men_sort_req, 1);
  EXPECT_EQ(st->post.stress_from_heat, 0) << "a save after the build asks for its name again";
  EXPECT_EQ(st->view.waku_line_count, 0);
  EXPECT_FALSE(f.form11.visible);
  EXPECT_EQ(f.form11.b_button.bevel_width, 2);
  EXPECT_EQ(f.form13.Para_Edit_E.color, gui::clWhite);
  EXPECT_EQ(f.form13.Para_Panel.color, gui::clWhite);
  for (gui::Edit* b : boxes) EXPECT_FALSE(b->visible) << b->name();
  EXPECT_FALSE(f.form1_coords.Read_para_Tolva.enabled) << "no parameter file is named yet";
}

TEST(RunReset, PrePostResetKeepsTheModel) {
  auto st = make_test_state(2000, true);
  st->model.node_count = 4;
  st->script.names.script_var_count = 2;
  st->script.run.quit_count[0] = 3;
  st->script_error = true;
  st->stop_flag = true;
  st->forms.form2.quit_combo.item_index = 1;
  st->forms.form2.quit_1kt.set_text("1");
  st->forms.form2.quit_2kt.set_text("2");
  script::Trace_Shokica_prepost(*st);
  EXPECT_EQ(st->model.node_count, 4);
  EXPECT_EQ(st->script.names.script_var_count, 2);
  EXPECT_EQ(st->script.run.quit_count[0], 0);
  EXPECT_EQ(st->script.run.kari_mode, 1);
  EXPECT_EQ(st->script.run.quit_count[1], 12);
  EXPECT_FALSE(st->script_error);
  EXPECT_TRUE(st->stop_flag) << "the PrePost panel clears the stop request itself";
}

// What the reduced reset gives the windows: no CSV headings of an earlier run, the input
// picture off, the PrePost panel's first-row selection buttons disabled, the area panel ready.
TEST(RunReset, PrePostResetRestoresTheWindowsItTouches) {
  auto st = make_test_state(2000, true);
  auto& f1 = st->forms;
  st->mesh.sel.csv_head[1] = "Node,X,Y";
  f1.form6.Combo_nxyz.items.set(10, "Data2");
  f1.form1_params.nyuryoku_but.bevel_outer = gui::bvLowered;
  st->view.nyuryoku_on = true;
  f1.form18.nsel_b_1.enabled = f1.form18.esel_r_1.enabled = true;
  f1.form18.label10.font.color = gui::clRed;
  f1.form1_panels.taiseki_2.top = 50;
  // A set command of the last script moved the set mark down the panel.
  auto& combo = f1.form18.ComboBox1;
  auto& mark = f1.form18.label10;
  auto& box = f1.form18.Checkbox10;
  combo.top = 18, combo.height = 20;
  mark.top = 100, mark.height = 17;
  box.top = 84, box.height = 15;
  script::Trace_Shokica_prepost(*st);
  EXPECT_EQ(f1.form18.label10.top, 21) << "its bottom on the combo's bottom";
  EXPECT_EQ(f1.form18.Checkbox10.top, 5) << "one pixel above the mark";
  EXPECT_TRUE(st->mesh.sel.csv_head[1].empty());
  EXPECT_EQ(f1.form6.Combo_nxyz.items[10], "**");
  EXPECT_EQ(f1.form1_params.nyuryoku_but.bevel_outer, gui::bvRaised);
  EXPECT_FALSE(st->view.nyuryoku_on);
  EXPECT_FALSE(f1.form18.nsel_b_1.enabled);
  EXPECT_FALSE(f1.form18.esel_r_1.enabled);
  EXPECT_EQ(f1.form18.label10.font.color, gui::clBlack);
  EXPECT_EQ(f1.form1_panels.taiseki_2.top, 2) << "the area panel laid out ready";
  EXPECT_EQ(f1.form1_params.taiseki_panel.font.color, gui::clBlack);
  // The full reset readies the area panel too.
  f1.form1_panels.taiseki_2.top = 50;
  script::Trace_Shokica(*st, true);
  EXPECT_EQ(f1.form1_panels.taiseki_2.top, 2);
}

TEST(RunReset, EndOfRunClosesBlocksLoopsAndParameterMarks) {
  auto st = make_test_state(2000, true);
  auto& rs = st->script.run;
  rs.if_open[5] = 1;
  rs.if_run[5] = 0;
  rs.loop_active[2] = 1;
  rs.loop_active[9] = 1;
  script::add_param(*st, "pa", 1.0, script::def_place{});
  st->script.names.param_count = 1;
  st->script.names.para_changed[1] = 1;
  st->mesh.sel_counters = {5, 6, 0};
  // A parameter-change entry whose item the main window's combo moved off its base value.
  st->script.names.para_change_num = 2;
  st->param.para_item_changed[2][3] = 1;
  script::Trace_end(*st);
  EXPECT_EQ(st->param.para_item_changed[2][3], 0);
  EXPECT_EQ(rs.if_open[5], 0);
  EXPECT_EQ(rs.if_run[5], 1);
  EXPECT_EQ(rs.loop_active[2], 0);
  EXPECT_EQ(rs.loop_active[9], 0);
  EXPECT_EQ(st->script.names.para_changed[1], 0);
  EXPECT_EQ(st->mesh.sel_counters[0], 1);
  EXPECT_EQ(st->mesh.sel_counters[1], 1);
}

// The bulk clear asks which pages were written only for a range of more than a few pages; a
// smaller one is handed on whole, and the parameter-change texts 1..10 of every row are emptied
// (the item mask in column 0 stays).
TEST(RunReset, SmallRangesAreClearedWholeAndChangeTextsEmptied) {
  std::vector<std::pair<std::int64_t, std::int64_t>> calls;
  const auto note = [&](std::int64_t a, std::int64_t b) { calls.push_back({a, b}); };
  std::vector<std::int32_t> small(4 * 101, 7);
  platform::for_written_rows(small.data(), 4, 1, 100, note);
  EXPECT_EQ(calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 100}}));
  // A large fresh table with one written row: only the rows around it are handed on.
  calls.clear();
  const std::int64_t rows = std::int64_t(1) << 22;
  core::Column<std::int32_t> big{std::size_t(rows)};
  big[1000] = 1;
  std::vector<std::uint8_t> marks;
  if (platform::written_pages(big.data(), big.size() * sizeof(std::int32_t), marks) &&
      std::count(marks.begin(), marks.end(), 1) <= 2) {
    platform::for_written_rows(big.data(), 1, 1, rows - 1, note);
    std::int64_t handed = 0;
    bool covers = false;
    for (const auto& [a, b] : calls) handed += b - a + 1, covers = covers || (a <= 1000 && 1000 <= b);
    EXPECT_TRUE(covers);
    EXPECT_LT(handed, rows / 100);
  }
  auto st = make_test_state(50);
  auto& text = st->script.names.para_item_text;
  for (std::size_t r = 1; r < text.size(); r += 33) {
    text[r][0] = "1010000000";
    text[r][1] = "t";
    text[r][10] = std::string(100, 'w');
  }
  script::Trace_Shokica(*st, true);
  for (std::size_t r = 1; r < text.size(); ++r) {
    EXPECT_EQ(text[r][0], (r - 1) % 33 == 0 ? "1010000000" : "") << r;
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(text[r][std::size_t(c)], "") << r << " " << c;
  }
}

TEST(RunReset, ClearsTheFinWallWorkTableButItsWorkSlot) {
  auto st = make_test_state(50);
  auto& rec = st->heatx.fin_kabe_rec;
  for (auto& row : rec) row.fill(7);
  script::Trace_Shokica(*st, true);
  for (std::size_t r = 0; r < rec.size(); ++r)
    for (std::size_t c = 0; c < rec[r].size(); ++c)
      EXPECT_EQ(rec[r][c], r >= 1 && r <= 50 && c >= 1 && c <= 4 ? 0 : 7) << r << " " << c;
}

TEST(RunReset, NothingOfARunLeaksIntoTheNext) {
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,a,1\ngoto,nowhere\nend\n");
  EXPECT_TRUE(st->script_error);
  run_script(*st, "temp,b,1\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(st->script.run.skip_m);
  EXPECT_EQ(st->script.names.script_var_names.find("a", st->script.names.script_var_count), 0);
}

}  // namespace

namespace {

// Every row 1..E of the bulk-cleared tables and every node number 1..N holds what the reset
// leaves; the first failure is reported.
::testing::AssertionResult tables_clean(const State& st, std::int64_t N, std::int64_t E) {
  const auto& m = st.model;
  for (std::int64_t n = 1; n <= N; ++n)
    if (m.node_num_to_idx[std::size_t(n)] != 0) return ::testing::AssertionFailure() << "node number " << n;
  for (std::int64_t r = 1; r <= E; ++r) {
    const auto row = std::size_t(r);
    for (int c = 1; c <= 10; ++c)
      if (m.elem_conn[row][c] != 0) return ::testing::AssertionFailure() << "elem_conn row " << r << " slot " << c;
    for (int c = 0; c <= 4; ++c)
      if (m.elem_attr[row][c] != 1) return ::testing::AssertionFailure() << "elem_attr row " << r << " column " << c;
    if (m.elem_flag[row][2] != 0 || m.elem_flag[row][4] != 0)
      return ::testing::AssertionFailure() << "elem_flag row " << r;
    if (m.node_flag[row][1] != 1 || m.node_flag[row][2] != 0 || m.node_flag[row][4] != 0)
      return ::testing::AssertionFailure() << "node_flag row " << r;
    for (int c = 1; c <= 4; ++c)
      if (m.node_vec[row][c] != 0.0) return ::testing::AssertionFailure() << "node_vec row " << r << " component " << c;
    for (std::size_t c = 0; c < m.set_member.columns(); ++c)
      if (m.set_member[row][c] != 0) return ::testing::AssertionFailure() << "set_member row " << r << " column " << c;
  }
  return ::testing::AssertionSuccess();
}

// Which entries of a row a run writes: its first, its last, or all of them.
enum class Part { First, Last, Whole };

template <class T>
void dirty(T* table, std::size_t width, std::size_t first_col, std::size_t r, Part part, T value) {
  T* row = table + r * width;
  if (part != Part::Last) row[first_col] = value;
  if (part != Part::First) row[width - 1] = value;
  if (part == Part::Whole)
    for (std::size_t c = first_col; c < width; ++c) row[c] = value;
}

// Rows 1..last whose bytes lie on two pages, every other one, so that the page on the far side
// of a written entry stays untouched.
template <class T>
std::vector<std::size_t> rows_across_page_ends(const T* table, std::size_t width, std::size_t last) {
  const std::uintptr_t ps = platform::page_size(), bytes = width * sizeof(T);
  std::vector<std::size_t> rows;
  bool take = true;
  for (std::size_t r = 1; r <= last; ++r) {
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(table) + r * bytes;
    if (begin / ps == (begin + bytes - 1) / ps) continue;
    if (take) rows.push_back(r);
    take = !take;
  }
  return rows;
}

struct DirtyPlan {
  int stride;             // every stride-th row, or 0
  bool across_page_ends;  // the rows that cross a page end instead
  Part part;
};

// Writes rows 1..last of every bulk-cleared table (node numbers 1..last) as a run would.
void dirty_tables(State& st, std::size_t last, const DirtyPlan& plan) {
  auto& m = st.model;
  auto apply = [&](auto* table, std::size_t width, std::size_t first_col, auto value) {
    std::vector<std::size_t> rows;
    if (plan.across_page_ends) {
      rows = rows_across_page_ends(table, width, last);
    } else if (plan.stride > 0) {
      for (std::size_t r = 1; r <= last; r += std::size_t(plan.stride)) rows.push_back(r);
    }
    for (std::size_t r : rows) dirty(table, width, first_col, r, plan.part, value);
  };
  apply(m.node_num_to_idx.data(), 1, 0, std::int32_t(7));
  apply(m.elem_conn[0], m.elem_conn.width, 1, std::int32_t(3));
  apply(m.elem_attr[0], m.elem_attr.width, 0, std::int32_t(9));
  apply(m.elem_flag[0], m.elem_flag.width, 1, std::uint8_t(2));
  apply(m.node_flag[0], m.node_flag.width, 1, std::uint8_t(2));
  apply(m.node_vec[0], m.node_vec.width, 1, 2.5);
  // The set table holds a run of rows per set: the sets written are the first, the last or all
  // of them (as the entries of a row above), and a row "across a page end" is one whose byte is
  // the last of its page (the next page untouched) or the first (the page before untouched).
  auto& sets = m.set_member;
  const std::uintptr_t ps = platform::page_size();
  for (std::size_t s = 0; s < sets.columns(); ++s) {
    if ((plan.part == Part::First && s != 0) || (plan.part == Part::Last && s + 1 != sets.columns())) continue;
    std::uint8_t* column = sets.column(s);
    for (std::size_t r = 1; r <= last; ++r) {
      const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(column + r), page = at / ps;
      const bool write = plan.across_page_ends ? (page % 4 == 0 && at % ps == ps - 1) || (page % 4 == 2 && at % ps == 0)
                                               : plan.stride > 0 && (r - 1) % std::size_t(plan.stride) == 0;
      if (write) column[r] = 1;
    }
  }
}

}  // namespace

// The reset leaves every table row of its range clean however little or much a run wrote: from
// nothing, through single entries here and there (also on rows that cross a page end, whose
// other page nothing touched), to whole rows over most of the capacity.
TEST(RunReset, ClearsEveryWrittenRowOfItsRange) {
  // Tables of this size are fresh memory from the system, as at the default capacity.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  constexpr int kCapacity = 20000;
  struct Case {
    const char* what;
    DirtyPlan plan;
    int rows;  // rows used (counts)
  };
  const Case cases[] = {
      {"nothing written", {0, false, Part::Whole}, 0},
      {"every row, whole", {1, false, Part::Whole}, 15000},
      {"every 7th row, last entry", {7, false, Part::Last}, 12000},
      {"every 1021st row, whole", {1021, false, Part::Whole}, 0},
      {"rows across page ends, first entry", {0, true, Part::First}, 10},
      {"rows across page ends, last entry", {0, true, Part::Last}, 10},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(kCapacity, true);
    auto& m = st->model;
    // Tables fresh from the system (the allocator may also hand out used memory): the first reset
    // must not bring the pages that it only zeroes into memory.
    const struct {
      const void* begin;
      std::size_t bytes;
    } blocks[] = {{m.elem_conn[1], kCapacity * m.elem_conn.width * sizeof(std::int32_t)},
                  {m.set_member.data.data(), m.set_member.data.size()}};
    std::vector<bool> fresh;
    std::vector<std::uint8_t> before, after;
    for (const auto& b : blocks)
      fresh.push_back(platform::written_pages(b.begin, b.bytes, before) && std::count(before.begin(), before.end(), 1) <= 1);
    m.node_count = -1;
    script::Trace_Shokica(*st, true);
    for (std::size_t k = 0; k < fresh.size(); ++k)
      if (fresh[k] && platform::written_pages(blocks[k].begin, blocks[k].bytes, after)) {
        EXPECT_LE(std::size_t(std::count(after.begin(), after.end(), 1)), after.size() / 10) << c.what << " block " << k;
      }
    dirty_tables(*st, kCapacity, c.plan);
    m.node_count = c.rows;
    m.elem_count = c.rows;
    for (int k = 1; k <= c.rows; ++k) m.node_num[std::size_t(k)] = k;
    script::Trace_Shokica(*st, true);
    const std::int64_t N = std::min<std::int64_t>(c.rows + 200000, st->app.node_num_max);
    const std::int64_t E = std::min<std::int64_t>(c.rows + 200000, kCapacity);
    EXPECT_TRUE(tables_clean(*st, N, E)) << c.what;
  }
}

// A second script run after one that made many nodes finds none of them.
TEST(RunReset, ASecondRunSeesCleanTablesAfterABigFirstRun) {
  auto st = make_test_state(20000, true);
  run_script(*st, "loop1,i1=1,i1=15000\nnode,i1*3,i1,0,0\nloopend1\nend\n");
  ASSERT_FALSE(st->script_error) << (messages(*st).empty() ? "" : messages(*st).back());
  ASSERT_EQ(st->model.node_count, 15000);
  ASSERT_EQ(st->model.node_num_to_idx[45000], 15000);
  run_script(*st, "end\n");
  EXPECT_EQ(st->model.node_count, 0);
  EXPECT_TRUE(tables_clean(*st, st->app.node_num_max, 20000));
}

// Pages of [begin, begin + bytes) that hold memory of this process alone (written; a page only
// read maps the system's shared page of zeros), or -1 when the system does not tell.
std::ptrdiff_t pages_written(const void* begin, std::size_t bytes) {
  const int fd = ::open("/proc/self/pagemap", O_RDONLY);
  if (fd < 0) return -1;
  const std::size_t ps = platform::page_size();
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(begin) / ps;
  const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(begin) + bytes - 1) / ps;
  std::vector<std::uint64_t> entries(last - first + 1);
  const ssize_t want = ssize_t(entries.size() * sizeof(std::uint64_t));
  const bool read = ::pread(fd, entries.data(), std::size_t(want), off_t(first * sizeof(std::uint64_t))) == want;
  ::close(fd);
  if (!read) return -1;
  constexpr std::uint64_t kPresent = std::uint64_t(1) << 63, kExclusive = std::uint64_t(1) << 56;
  return std::count_if(entries.begin(), entries.end(), [](std::uint64_t e) { return (e & kPresent) && (e & kExclusive); });
}

// The first reset after the start finds the tables fresh: the entries it only zeroes read zero
// already, and no page of them is written, neither by the rows of a short run at the end of the
// range (handed on whole), by the entries of the first row of the result array nor by the first
// entries of the sets' face list. A negative zero is not zero: it goes.
TEST(RunReset, FirstResetWritesNoPageItOnlyZeroes) {
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  for (const int capacity : {20000, 30011, 70001}) {
    auto st = make_test_state(capacity, true);
    auto& m = st->model;
    const struct {
      const char* what;
      const void* begin;
      std::size_t bytes;
    } blocks[] = {
        {"elem_conn", m.elem_conn[0], m.elem_conn.data.size() * sizeof(std::int32_t)},
        {"elem_flag", m.elem_flag[0], m.elem_flag.data.size()},
        {"node_vec", m.node_vec[0], m.node_vec.data.size() * sizeof(double)},
        {"result_cube", m.result_cube.data.data(), m.result_cube.data.size() * sizeof(double)},
        {"node_num_to_idx", m.node_num_to_idx.data(), m.node_num_to_idx.size() * sizeof(std::int32_t)},
        {"faceset_faces", m.faceset_faces.data(), m.faceset_faces.size() * sizeof(double)},
    };
    std::vector<std::ptrdiff_t> written;
    for (const auto& b : blocks) written.push_back(pages_written(b.begin, b.bytes));
    m.node_count = -1;
    script::Trace_Shokica(*st, true);
    for (std::size_t k = 0; k < std::size(blocks); ++k)
      if (written[k] >= 0) { EXPECT_EQ(pages_written(blocks[k].begin, blocks[k].bytes), written[k]) << capacity << " " << blocks[k].what; }
    const std::size_t layer = std::size_t(m.layer_end);
    ASSERT_LT(layer, m.result_cube.layers);
    for (std::size_t r = 1; r <= 3; ++r)
      for (std::size_t c = 1; c <= 4; ++c) m.node_vec[r][c] = -0.0;
    for (std::size_t s = 1; s <= 7; ++s) m.result_cube[1][s][layer] = -0.0;
    m.faceset_faces[1] = -0.0;
    m.faceset_faces[2] = 0.25;
    script::Trace_Shokica(*st, true);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(m.faceset_faces[1]), 0u) << capacity;
    EXPECT_EQ(m.faceset_faces[2], 0.0) << capacity;
    for (std::size_t r = 1; r <= 3; ++r)
      for (std::size_t c = 1; c <= 4; ++c)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(m.node_vec[r][c]), 0u) << capacity << " row " << r << " component " << c;
    for (std::size_t s : {1, 2, 3, 4, 5, 7})
      EXPECT_EQ(std::bit_cast<std::uint64_t>(m.result_cube[1][s][layer]), 0u) << capacity << " slot " << s;
    EXPECT_TRUE(std::signbit(m.result_cube[1][6][layer])) << "slot 6 is not the reset's to clear";
  }
}

// A capacity the reset clears in runs on several threads: rows written here and there over all
// 