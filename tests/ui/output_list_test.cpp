// The output list of the main window and the run-history option.
#include "ui/output_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "mesh/set_buttons.h"
#include "platform/platform.h"
#include "script/script_window_text.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_view.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm2.h"

namespace {

namespace fs = std::filesystem;

// Eleven nodes on a line, ten bars; description 1 the nodes 1..3, description 2 every element.
const char* const kTwoOutputs =
    "solver,calculix,.inp\nnode,1,0,0,0,11,10,0,0\nloop1,i=1,i=10\nelem,i,i+1\nloopend1\n"
    "nodesel,n,n,1,3\noutput_node,calc\nelemsel,all\noutput_elem,calc\nend\n";

std::unique_ptr<State> list_state(const std::string& name) {
  auto st = make_work_folder_state(name, false);
  app::attach_main_window(*st);
  return st;
}

int flagged_nodes(const State& st) {
  int n = 0;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) n += st.model.node_flag[std::size_t(k)][1] != 0;
  return n;
}
int flagged_elements(const State& st) {
  int n = 0;
  for (std::int32_t k = 1; k <= st.model.elem_count; ++k) n += st.model.elem_flag[std::size_t(k)][1] != 0;
  return n;
}

void choose(State& st, int item) {
  st.forms.form1_choices.Combo_OUT.item_index = item;
  st.forms.form1_choices.Combo_OUT.on_click();
}

TEST(OutputList, ChoosingADescriptionFlagsItsMembers) {
  auto st = list_state("outlist_choose");
  run_script(*st, kTwoOutputs);
  ASSERT_FALSE(st->script_error);
  ASSERT_EQ(st->forms.form1_choices.Combo_OUT.items.count(), 2);
  choose(*st, 0);
  EXPECT_EQ(flagged_nodes(*st), 3);
  EXPECT_EQ(flagged_elements(*st), 0);
  EXPECT_EQ(st->mesh.sel.disp_mode, 1);
  choose(*st, 1);
  EXPECT_EQ(flagged_nodes(*st), 0);
  EXPECT_EQ(flagged_elements(*st), 10);
  EXPECT_EQ(st->mesh.sel.disp_mode, 11);
  // Heat-transfer conditions snapshot nodes: the node rule decides.
  st->output_plan.out_desc_tab[1][1] = 121;
  choose(*st, 0);
  EXPECT_EQ(flagged_nodes(*st), 3);
  EXPECT_EQ(flagged_elements(*st), 0);
  // No item chosen: nothing changes.
  choose(*st, -1);
  EXPECT_EQ(flagged_nodes(*st), 3);
}

TEST(OutputList, TheScriptWindowShowsTheRecordingLine) {
  auto st = list_state("outlist_line");
  run_script(*st, kTwoOutputs);
  auto& f2 = st->forms.form2;
  f2.visible = true;
  f2.memo_macro.visible = true;  // as showing the window makes it
  choose(*st, 1);
  // Line 8 (from 0) recorded the element output: the caret stands at its start.
  int offset = 0;
  for (int k = 0; k < 8; ++k) offset += int(f2.memo_macro.lines[std::size_t(k)].size()) + 2;
  EXPECT_EQ(f2.memo_macro.sel_start, offset);
  EXPECT_EQ(f2.ListBox_Process.item_index, st->output_plan.out_desc_tab[2][0]);
  // Black again once the line is shown: the script window's messages choose items again, so
  // that the node output's line (6) then chooses its description.
  auto& f1 = st->forms.form1_choices;
  EXPECT_EQ(f1.Combo_OUT.font.color, gui::clBlack);
  EXPECT_EQ(f1.Combo_OUT.item_index, 1);
  f1.out_panel.visible = true;
  script::Memo_pick(*st, 6);
  EXPECT_EQ(f1.Combo_OUT.item_index, 0);
}

TEST(OutputList, ComboColourFromTheKindWord) {
  struct Case {
    const char* text;
    gui::Color colour;
  } cases[] = {
      {"1 節点出力 calc", gui::rgb(200, 200, 255)},
      {"12 要素出力 calc", gui::rgb(255, 200, 200)},
      {"1 output_node calc", gui::clYellow},  // neither: the colour stays
  };
  for (const Case& c : cases) {
    auto st = list_state("outlist_colour");
    run_script(*st, kTwoOutputs);
    auto& combo = st->forms.form1_choices.Combo_OUT;
    combo.color = gui::clYellow;
    combo.items.set(0, c.text);
    choose(*st, 0);
    EXPECT_EQ(combo.color, c.colour) << c.text;
  }
}

TEST(OutputList, DrawPanelsPressOneAtATime) {
  auto st = list_state("outlist_draw");
  run_script(*st, kTwoOutputs);
  auto& f1 = st->forms;
  choose(*st, 1);
  f1.form1_menus.Out_BT_Red.click();
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.bevel_outer, 1);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.color, gui::clRed);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.font.color, gui::clWhite);
  EXPECT_EQ(flagged_nodes(*st), 11);  // an element description draws with every node flagged
  EXPECT_EQ(flagged_elements(*st), 10);
  EXPECT_EQ(st->mesh.sel.disp_mode, 12);
  f1.form1_menus.out_BT_Blue.click();
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.bevel_outer, 2);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.color, f1.form1_para.btn_red);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.font.color, gui::clRed);
  EXPECT_EQ(f1.form1_menus.out_BT_Blue.bevel_outer, 1);
  EXPECT_EQ(f1.form1_menus.out_BT_Blue.color, gui::clBlue);
  // A node description draws nodes only, in mode 2; a text change releases the panels.
  choose(*st, 0);
  f1.form1_menus.out_BT_Blue.click();
  EXPECT_EQ(st->mesh.sel.disp_mode, 2);
  EXPECT_EQ(flagged_elements(*st), 0);
  f1.form1_choices.Combo_OUT.set_text("x");
  EXPECT_EQ(f1.form1_menus.out_BT_Blue.bevel_outer, 2);
}

// Drawing a description gives the other buttons of the drawing their resting look: the face pages
// (also when no description is chosen), the processing button and the set draw buttons.
TEST(OutputList, DrawingADescriptionRaisesTheOtherDrawButtons) {
  auto st = list_state("outlist_others");
  run_script(*st, kTwoOutputs);
  auto& f1 = st->forms;
  auto press_others = [&] {
    f1.form1_view.me3.bevel_outer = f1.form1_panels.me_all.bevel_outer = gui::bvLowered;
    f1.form1_modes.i_Panel_3.bevel_outer = gui::bvLowered;
    f1.form1_sets.NE_set_byouga_but_blue.bevel_outer = gui::bvLowered;
    f1.form1_sets.NE_set_byouga_but_blue.color = gui::clBlue;
  };
  press_others();
  choose(*st, -1);
  f1.form1_menus.Out_BT_Red.click();
  EXPECT_EQ(f1.form1_view.me3.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_panels.me_all.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.bevel_outer, gui::bvRaised) << "nothing chosen, nothing drawn";
  press_others();
  choose(*st, 1);
  f1.form1_menus.out_BT_Blue.click();
  EXPECT_EQ(f1.form1_view.me3.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_panels.me_all.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_modes.i_Panel_3.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_sets.NE_set_byouga_but_blue.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_sets.NE_set_byouga_but_blue.color, f1.form1_para.Btn_ble);
  EXPECT_EQ(f1.form1_menus.out_BT_Blue.bevel_outer, gui::bvLowered);
  EXPECT_EQ(f1.form1_menus.out_BT_Blue.color, gui::clBlue);
}

// Showing a named set from the set panel raises a pressed output-drawing button and the
// processing button again.
TEST(OutputList, ShowingASetRaisesTheDrawButtons) {
  auto st = list_state("outlist_set");
  std::string script = kTwoOutputs;
  script.insert(script.find("output_node"), "nodesel,set_to,ns\n");
  run_script(*st, script);
  auto& f1 = st->forms;
  choose(*st, 1);
  f1.form1_menus.Out_BT_Red.click();
  f1.form1_modes.i_Panel_3.bevel_outer = gui::bvLowered;
  ASSERT_EQ(f1.form1_menus.Out_BT_Red.bevel_outer, gui::bvLowered);
  f1.form1_sets.Combo_NE.set_text("ns");
  mesh::NE_SET_Click(*st, 1);  // the blue set button
  EXPECT_EQ(flagged_nodes(*st), 3);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.color, f1.form1_para.btn_red);
  EXPECT_EQ(f1.form1_modes.i_Panel_3.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.form1_sets.NE_set_byouga_but_blue.bevel_outer, gui::bvLowered);
}

TEST(OutputList, RunHistoryNeedsPowerShellOnTheWorkDrive) {
  auto st = list_state("outlist_history");
  auto& f1 = st->forms;
  f1.form1_read.rireki_set_no.click();
  ASSERT_TRUE(f1.form1_read.rireki_set_no.checked);
  // Without PowerShell the choice stays and the group is grey and disabled.
  f1.form1_read.rireki_set_yes.click();
  EXPECT_TRUE(f1.form1_read.rireki_set_no.checked);
  EXPECT_FALSE(f1.form1_read.rireki_set_yes.checked);
  EXPECT_FALSE(f1.form1_read.Rireki_group.enabled);
  EXPECT_EQ(f1.form1_read.Rireki_group.font.color, gui::rgb(128, 128, 128));
  // With it: the choice flips and the box says where the history goes, once.
  const std::string ps = st->plat.env.root + "/C/Windows/SysWOW64/WindowsPowerShell/v1.0";
  fs::create_directories(ps);
  std::ofstream(ps + "/powershell.exe") << "";
  for (bool panel_shown : {false, true}) {
    f1.form1_read.rireki_set_no.click();
    EXPECT_EQ(f1.form1_read.Rireki_group.item_index(), 1);
    f1.form1_sets.Set_Whole_Style.visible = panel_shown;
    st->plat.dialogs.shown.clear();
    f1.form1_read.rireki_set_yes.click();
    EXPECT_TRUE(f1.form1_read.rireki_set_yes.checked);
    EXPECT_FALSE(f1.form1_read.rireki_set_no.checked);
    EXPECT_EQ(f1.form1_read.Rireki_group.item_index(), 0);
    EXPECT_EQ(f1.form1_read.Rireki_group.font.color, gui::clBlue);
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << panel_shown;
    EXPECT_EQ(st->plat.dialogs.shown[0].text, "C:\\TOLVATEMP\\Rireki_1～8.txt に、計算履歴記述");
  }
}

TEST(OutputList, CaptionsInBothLanguages) {
  auto st = list_state("outlist_captions");
  auto& f1 = st->forms;
  EXPECT_EQ(f1.form1_choices.Combo_OUT.text(), "節点出力カード");
  EXPECT_EQ(f1.form1_read.rireki_set.caption, "履歴表示設定");
  EXPECT_EQ(f1.form1_read.Rireki_group.items[1], "保存しない");
  st->english_ui = true;
  ui::output_list_captions(*st);
  EXPECT_EQ(f1.form1_menus.Out_BT_Red.caption, "Draw");
  EXPECT_EQ(f1.form1_read.rireki_set_no.caption, "does not Write Down process");
  EXPECT_EQ(f1.form1_read.Rireki_group.caption, "Process");
  EXPECT_EQ(f1.form1_read.Rireki_group.items[0], "Write");
}

}  // namespace
