// The slot run with all its steps: what it resets, what it sets after the script, the run after
// start around it, and the same state left by each way a script reaches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/main_captions.h"
#include "app/main_window.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm2.h"
#include "forms/TForm16.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/param_file.h"
#include "ui/param_menus.h"
#include "ui/param_state.h"
#include "ui/priority_monitor.h"
#include "ui/startup_slots.h"

namespace fs = std::filesystem;

namespace {

// The cantilever with its length and load as the parameters of one change entry.
const char* const kParamScript =
    "solver,calculix,.inp\r\n"
    "const,xlen,10\r\n"
    "const,xload,-1\r\n"
    "para_change,\"length load\",xlen,xload\r\n"
    "node,1,0,0,0,3,xlen,0,0\r\n"
    "output,\"*NODE\"\r\n"
    "nodesel,all\r\n"
    "output_node,calc\r\n"
    "end\r\n";

std::unique_ptr<State> run_state(const std::string& name) {
  auto st = make_work_folder_state(name, false);
  app::attach_main_window(*st);
  auto& f1 = st->forms.form1;
  f1.Teisi.visible = false;
  f1.B_teisi.visible = false;
  f1.yusen_panel.visible = false;
  return st;
}

std::string put_script(State& st, const std::string& rel) {
  const fs::path p = st.plat.env.root + "/C/TOLVATEMP/" + rel;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << kParamScript;
  std::string w = "C:\\TOLVATEMP\\" + rel;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

// The basic-value rows of the parameter file the state would write now.
std::string basic_rows(State& st) {
  const std::string text = ui::para_file_text(st, "C:\\TOLVATEMP\\x_Pam.txt", false);
  const auto at = text.find("kjyousu");
  if (at == std::string::npos) return "";
  const auto from = text.find('\n', at) + 1;
  return text.substr(from, text.find('\n', from) - from);
}

// What a run leaves, one control a line.
std::string left_state(State& st) {
  auto& f1 = st.forms.form1;
  auto& f13 = st.forms.form13;
  std::ostringstream o;
  o << "nodes=" << st.model.node_count << "\n"
    << "current slot=" << st.slots.kidou_step_tbl[0][0] << "\n"
    << "Script_Num=" << f13.Script_Num.text() << "\n"
    << "Label6=" << f13.Label6.color << "\n"
    << "RfOvant=" << f1.RfOvant.caption << "\n"
    << "gokan_c=" << f1.gokan_c.color << "," << f1.gokan_c.item_index << "\n"
    << "Output_1=" << f1.Output_1.enabled << "\n"
    << "grids=" << st.forms.form17.StringGrid1.enabled << st.forms.form17.StringGrid2.enabled << "\n"
    << "cancel=" << st.forms.form17.cancel_1.enabled << st.forms.form17.cancel_2.enabled << "\n"
    << "Qv_data_on=" << st.post.Qv_data_on << "\n"
    << "batch_inf=" << f1.batch_inf.visible << "\n"
    << "pressed=" << ui::pressed_slot(st) << "\n"
    << "basic=" << basic_rows(st) << "\n";
  return o.str();
}

TEST(SlotRun, EveryEntryLeavesTheSameState) {
  struct Entry {
    const char* name;
    void (*run)(State&);
    void (*prepare)(State&);
  };
  const Entry entries[] = {
      {"slot button", [](State& st) { ui::slot_button(st, 1).on_click(); }, [](State&) {}},
      {"start panel", [](State& st) { ui::kidou_jikkou(st); }, [](State&) {}},
      {"command-line start", [](State& st) { ui::kidou_jikkou(st); },
       [](State& st) {
         st.app.args[1] = "C:\\TOLVATEMP\\out\\beam.inp";
         st.app.save_file_name[1] = st.app.args[1];
         fs::create_directories(st.plat.env.root + "/C/TOLVATEMP/out");
       }},
      {"priority run", [](State& st) { ui::kidou_jikkou(st); },
       [](State& st) {
         put_script(st, "START_A/Start_1.kzt");
         st.forms.form1.yusen_panel.visible = true;
         ASSERT_NE(ui::yusen_check(st, nullptr, nullptr), 0);
       }},
  };
  std::string first;
  for (const Entry& e : entries) {
    auto st = run_state(std::string("slot_entry_") + e.name[0] + e.name[1]);
    st->slots.kidou_file[1] = put_script(*st, "beam.kzt");
    e.prepare(*st);
    st->forms.form1.gokan_c.color = gui::clWhite;  // reset to the run's colour by every entry
    e.run(*st);
    const std::string left = left_state(*st);
    EXPECT_NE(left.find("nodes=3\n"), std::string::npos) << e.name << "\n" << left;
    EXPECT_NE(left.find("basic=00001," + core::henkan_xxx_k(10, 10) + "," + core::henkan_xxx_k(-1, 10) + ","),
              std::string::npos)
        << e.name << "\n" << left;
    if (first.empty())
      first = left;
    else
      EXPECT_EQ(left, first) << e.name;
  }
}

TEST(SlotRun, TheResetsOfEveryRun) {
  auto st = run_state("slot_resets");
  auto& f1 = st->forms.form1;
  auto& f17 = st->forms.form17;
  auto& f18 = st->forms.form18;
  // What earlier work left behind.
  st->post.data_file = "C:\\TOLVATEMP\\old.frd";
  st->post.Qv_data_on = true;
  st->param.para_rireki[200][1] = 5;
  f17.cancel_1.enabled = f17.cancel_2.enabled = true;
  f1.CheckBox1.enabled = false;
  f1.qv_time.font.color = gui::clRed;
  f1.fname_torikomi.caption = "other.qui";
  f1.batch_inf.visible = true;
  f1.batch_inf.bevel_outer = gui::bvLowered;
  f1.B_shokyo.color = gui::rgb(10, 20, 30);
  f18.PA_IT03.items.assign({"x", "y"});
  f18.PA_IT03.set_text("x");
  st->param.para_repeat_set[4][2][3][1] = 7;
  f1.RfOvant.caption = "other";
  st->forms.form2.quit_2kt.item_index = 5;
  // A slot whose script is missing: the resets alone.
  st->slots.kidou_file[6] = "C:\\TOLVATEMP\\gone.kzt";
  ui::kidou_jikkou_j(*st, 6);
  EXPECT_EQ(st->post.data_file, "");
  EXPECT_FALSE(st->post.Qv_data_on);
  EXPECT_EQ(st->param.para_rireki[200][1], 0);
  EXPECT_FALSE(f17.cancel_1.enabled);
  EXPECT_FALSE(f17.cancel_2.enabled);
  EXPECT_EQ(f1.gokan_c.color, gui::rgb(255, 255, 195));
  EXPECT_TRUE(f1.CheckBox1.enabled);
  EXPECT_FALSE(f1.CheckBox1.checked());
  EXPECT_EQ(f1.qv_time.font.color, gui::clBlack);
  EXPECT_EQ(f1.fname_torikomi.caption, "");
  EXPECT_FALSE(f1.batch_inf.visible);
  EXPECT_EQ(f1.batch_inf.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f1.batch_inf.color, gui::rgb(10, 20, 30));
  EXPECT_EQ(f18.PA_IT03.items.count(), 0);
  EXPECT_EQ(f18.PA_IT03.text(), "");
  EXPECT_EQ(st->param.para_repeat_set[4][2][3][1], 0);
  EXPECT_EQ(f1.RfOvant.caption, "QV-Ovantデータ読込");
  EXPECT_EQ(st->forms.form2.quit_1kt.item_index, 0);
  EXPECT_EQ(st->forms.form2.quit_2kt.item_index, 1);
  EXPECT_EQ(st->forms.form13.Script_Num.text(), "6");
}

// Before any slot run the file menu's design-data item has its design-time caption.
TEST(SlotRun, TheDesignDataMenuKeepsItsFirstCaptionUntilARun) {
  auto st = run_state("slot_rfovant");
  app::main_form_texts(*st);  // the window's design-time texts, as its creation sets them
  EXPECT_EQ(st->forms.form1.RfOvant.caption, "&_Qv-Ovantデータ読込");
  ui::kidou_jikkou_j(*st, 9);
  EXPECT_EQ(st->forms.form1.RfOvant.caption, "QV-Ovantデータ読込");
}

TEST(SlotRun, HeatExchangerEdition) {
  auto st = run_state("slot_qz");
  auto& f1 = st->forms.form1;
  st->app.Qz_mode = 1;
  f1.batch_inf.visible = true;
  // The water-pressure setting falls back when CalculiX row 2 is not in use.
  st->settings.sui_atu_value = 8.2;
  f1.C_Spooles.set_text("No_use");
  st->slots.kidou_file[1] = put_script(*st, "beam.kzt");
  f1.gokan_c.color = gui::clYellow;
  ui::kidou_jikkou(*st);
  EXPECT_EQ(st->settings.sui_atu_value, 8.1);
  EXPECT_EQ(st->settings.settings_reals[4], 8.1);
  EXPECT_EQ(f1.gokan_c.item_index, 0);  // the edition's compatibility level
  // The run after start shows the thermal-stress information.
  EXPECT_TRUE(f1.batch_inf.visible);
  EXPECT_EQ(f1.batch_inf.caption, "熱応力情報");
}

// The run presses its slot as the slot mark does: the others raised (unless the panel's
// keep-pressed marker holds them), the pressed caption in the marked colour, the others black.
TEST(SlotRun, TheRunMarksItsSlotButton) {
  for (const bool keep : {false, true}) {
    auto st = run_state(keep ? "slot_mark_keep" : "slot_mark");
    auto& f1 = st->forms.form1;
    f1.Macro_Panel.caption = keep ? " " : "";
    ui::slot_button(*st, 2).bevel_outer = gui::bvLowered;
    st->slots.kidou_file[4] = put_script(*st, "beam.kzt");
    ui::kidou_jikkou_j(*st, 4);
    const gui::Panel& b4 = ui::slot_button(*st, 4);
    EXPECT_EQ(b4.bevel_outer, gui::bvLowered) << keep;
    EXPECT_EQ(b4.font.color, gui::clWhite) << keep;
    const gui::Panel& b2 = ui::slot_button(*st, 2);
    EXPECT_EQ(b2.bevel_outer, keep ? gui::bvLowered : gui::bvRaised) << keep;
    EXPECT_EQ(b2.font.color, keep ? gui::clWhite : gui::clBlack) << keep;
    EXPECT_EQ(ui::slot_button(*st, 7).font.color, gui::clBlack) << keep;
  }
}

// A slot run leaves the result view's title for the model's, the edition's name in Japanese.
TEST(SlotRun, TheResultTitleGivesWayToTheEditionsTitle) {
  for (const int qz : {0, 1}) {
    auto st = run_state(qz ? "slot_title_qz" : "slot_title");
    st->app.Qz_mode = std::uint8_t(qz);
    st->app.version_label = "  15J";
    st->forms.form11.visible = true;
    st->forms.form1_window.caption = "result.frd";
    ui::kidou_jikkou_j(*st, 9);
    EXPECT_EQ(st->forms.form1_window.caption, qz ? "QZ-Ovant    プリ処理  15J" : "Tolvanrix    プリ処理  15J");
  }
}

TEST(SlotRun, TheRunAfterStartCentresThePriorityPanel) {
  auto st = run_state("slot_centre");
  auto& f1 = st->forms.form1;
  st->forms.form1_window.client_w = 1000;
  st->forms.form1_window.client_h = 600;
  st->forms.form16.Edit33.left = 200;
  st->forms.form16.Edit33.width = 150;
  f1.yusen_panel_2.left = 10;
  f1.yusen_panel.height = 100;
  ui::kidou_jikkou(*st);
  EXPECT_EQ(f1.yusen_panel.width, 360);
  EXPECT_EQ(f1.yusen_panel.left, 500 - 180);
  EXPECT_EQ(f1.yusen_panel.top, 300 - 50 - 30);
}

}  // namespace

namespace {

// The design-data read of the file menu runs the design-data reader on the running script, or
// asks for a script to be started first.
TEST(DesignDataRead, NeedsTheRunningScriptAndGivesTheBatchPanelsBack) {
  auto st = run_state("design_read");
  auto& f1 = st->forms.form1;
  st->forms.form2.memo_macro.lines.assign({"a", "b", "c", "d", "e"});
  f1.Batch_Panel.visible = true;
  f1.Batch_Panel2.visible = false;
  st->script.run.macro_file[0] = "C:\\TOLVATEMP\\gone.kzt";
  st->script.run.macro_file[1] = "C:\\TOLVATEMP\\other.kzt";
  ui::Read_Qvovant_GUIClick(*st);
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "スクリプトを起動してください");
  EXPECT_TRUE(f1.Batch_Panel.visible);
  EXPECT_FALSE(f1.Batch_Panel2.visible);
  EXPECT_EQ(st->script.run.macro_file[1], "C:\\TOLVATEMP\\other.kzt");
  for (const auto& d : st->plat.dialogs.shown) EXPECT_EQ(d.text.find("利用できません"), std::string::npos) << d.text;
  // Without design data the import panel is not offered afterwards.
  f1.torikomi.visible = true;
  st->script.run.macro_file[0] = put_script(*st, "beam.kzt");
  ui::Read_Qvovant_GUIClick(*st);  // the reader's dialog is cancelled: no design data
  EXPECT_EQ(st->script.run.macro_file[1], st->script.run.macro_file[0]);
  EXPECT_FALSE(f1.torikomi.visible);
}

}  // namespace
