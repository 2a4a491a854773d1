// Every way in to the design data reader's full pass: the open dialog, the script window's read
// of a .qui file, the combined parameter read of the main window's menu and the parameter
// window's button. A refused file leaves no design data loaded, whatever was loaded before, so
// no wall table or heat card is built from the tables of an earlier file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/design_reader.h"
#include "heatx/design_values.h"
#include "platform/platform.h"
#include "qui_fixture.h"
#include "script/load_refresh.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/design_data_open.h"
#include "ui/param_file.h"
#include "ui/param_menus.h"

namespace {

using namespace heatx_test;

const char* const kDefective = "データに不具合があります、最新のQv_Ovantにて保存し、再度読み込んでください";

class DesignCallers : public ::testing::Test {
 protected:
  void SetUp() override {
    st = make_work_folder_state("qv_callers", false);
    app::attach_main_window(*st);
    dir = st->plat.env.root + "/C/TOLVATEMP";
    good = write_qui(dir, "small.qui", small_lines());
    auto lines = small_lines();
    lines[ast_index(lines)].resize(135);  // an AST line of the wrong length: refused as defective
    bad_lines = lines;
    bad = write_qui(dir, "bad.qui", bad_lines);
    // A script of more than four lines that names its parameter-file ending, as the parameter
    // read commands ask.
    run_script(*st, "param_file,\"_cant_pa.txt\"\nconst,xa,1\npara_change,\"k\",xa\ntemp,a,1\ntemp,b,2\nend\n");
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    st->forms.form13.Para_Edit_E.color = gui::clWhite;
  }
  // Loads the good file by the full pass.
  void load_good() {
    heatx::Read_Qv_data(*st, good, false);
    ASSERT_TRUE(heatx::Qv_data_on(*st));
  }
  // A parameter file naming `design`, as a save writes it; its Windows path.
  std::string parameter_file(const std::string& design) {
    st->heatx.Qv_data_file = design;
    st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
    EXPECT_TRUE(ui::Write_combo_jyousuu(*st, 1));
    return "C:\\TOLVATEMP\\m_cant_pa.txt";
  }
  std::unique_ptr<State> st;
  std::string dir, good, bad;
  std::vector<std::string> bad_lines;
};

TEST_F(DesignCallers, TheOpenDialogsRefusedReadLeavesNoDataLoaded) {
  load_good();
  st->forms.form1_params.OpenDialog1.queued_answers = {bad};
  ui::Read_qv_Ovant(*st);
  EXPECT_FALSE(heatx::Qv_data_on(*st));
  EXPECT_FALSE(st->forms.form1_read.Output.enabled) << "no heat cards for the old mesh";
}

TEST_F(DesignCallers, TheScriptWindowsReadOfADesignFileLeavesNoDataLoadedWhenRefused) {
  load_good();
  st->script.run.macro_file_now = bad;
  script::Read_macrof(*st);
  EXPECT_FALSE(heatx::Qv_data_on(*st));
  ASSERT_FALSE(st->plat.dialogs.shown.empty());
  EXPECT_EQ(st->plat.dialogs.shown.back().text, kDefective);
}

// The combined read of the menu item and of the parameter window's button: the parameter file
// names the design file read before (one name for both), which is read again with it; once that
// file has been spoilt the command ends with no design data loaded.
TEST_F(DesignCallers, TheCombinedParameterReadsLoadTheNamedFileOrNone) {
  gui::Control* buttons[] = {&st->forms.form1_coords.Read_Para_And_QV, &st->forms.form17.Panel3};
  for (gui::Control* press : buttons) {
    SCOPED_TRACE(press->name());
    ASSERT_TRUE(press->on_click);
    write_qui(dir, "small.qui", small_lines());
    st->forms.form1_params.OpenDialog1.queued_answers = {good};
    ui::Read_qv_Ovant(*st);
    ASSERT_TRUE(heatx::Qv_data_on(*st));
    const std::string pfile = parameter_file(st->heatx.Qv_data_file);
    EXPECT_EQ(st->heatx.Qv_data_file, good);

    heatx::set_Qv_data_on(*st, false);
    st->forms.form1_params.OpenDialog1.queued_answers = {pfile};
    st->forms.form17.Panel3.visible = true;  // as the parameter window shows it beside the build button
    press->click();
    EXPECT_TRUE(heatx::Qv_data_on(*st)) << "the named design file is read with the parameters";

    write_qui(dir, "small.qui", bad_lines);
    st->plat.dialogs.shown.clear();
    st->forms.form1_params.OpenDialog1.queued_answers = {pfile};
    st->forms.form17.Panel3.visible = true;
    press->click();
    EXPECT_FALSE(heatx::Qv_data_on(*st));
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_EQ(st->plat.dialogs.shown.front().text, kDefective);
  }
}

// In the heat-exchanger edition the refresh after a build sets the model's region values beside
// the design file's: a pair that agrees in the light blue, one that differs in the light green,
// the summary box light blue only when both agree. Without design data the boxes stay as they were.
TEST_F(DesignCallers, TheRefreshComparesTheRegionsWithTheDesignFile) {
  // z2: the second region the script sets, empty when it sets none (counted as 0, no error).
  struct Case {
    const char* z2;
    bool data;
    const char* shown;
    gui::Color first, second, summary;
  } cases[] = {
      {"7", true, "7", gui::rgb(225, 255, 255), gui::rgb(225, 255, 255), gui::rgb(225, 255, 255)},
      {"8", true, "8", gui::rgb(225, 255, 255), gui::rgb(210, 255, 210), gui::rgb(210, 255, 210)},
      {"", true, "0", gui::rgb(225, 255, 255), gui::rgb(210, 255, 210), gui::rgb(210, 255, 210)},
      {"7", false, "-", gui::clRed, gui::clRed, gui::clRed},
  };
  auto& p = st->forms.form1_params;
  st->app.Qz_mode = 1;
  for (const Case& c : cases) {
    const std::string z2 = *c.z2 ? std::string("temp,dd_z2_shoki,") + c.z2 + "\n" : std::string();
    // Exchanger scripts carry their fin thickness.
    run_script(*st, "temp,fint,0.12\ntemp,dd_z1_shoki,2.5\n" + z2 + "node,1,0,0,0\nend\n");
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    heatx::set_Qv_data_on(*st, c.data);
    p.ryou_1QV.caption = "2.5";
    p.ryou_2QV.caption = "7";
    for (gui::Panel* b : {&p.ryou_1SF, &p.ryou_2SF, &p.ryou_1QV, &p.ryou_2QV, &p.ryou_qv}) b->color = gui::clRed;
    p.ryou_1SF.caption = p.ryou_2SF.caption = "-";
    script::kekka_hyouji(*st);
    EXPECT_FALSE(st->script_error) << c.z2;
    EXPECT_EQ(p.ryou_1SF.caption, c.data ? "2.5" : "-") << c.z2;
    EXPECT_EQ(p.ryou_2SF.caption, c.shown) << c.z2;
    EXPECT_EQ(p.ryou_1SF.color, c.first) << c.z2;
    EXPECT_EQ(p.ryou_1QV.color, c.first) << c.z2;
    EXPECT_EQ(p.ryou_2SF.color, c.second) << c.z2;
    EXPECT_EQ(p.ryou_2QV.color, c.second) << c.z2;
    EXPECT_EQ(p.ryou_qv.color, c.summary) << c.z2;
  }
}

// The design-data read of the read menu rebuilds from the file and shows what a build shows:
// the parameter window takes input again, refilled from the new run; whether or not a file was
// chosen, the information window's script summary and the script window's result panel are
// renewed.
TEST_F(DesignCallers, TheMenuReadRefreshesTheParameterWindowAndTheSummary) {
  auto& f17 = st->forms.form17;
  auto& f13 = st->forms.form13;
  st->script.run.macro_file[0] = st->script.run.macro_file[1];
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "file chosen" : "dialog cancelled");
    f17.StringGrid1.enabled = f17.StringGrid2.enabled = false;
    f17.caption.clear();
    f13.Data_Scrip_Model.set_text("stale");
    st->forms.form2.shori_kekka_P.font.color = gui::clBlack;
    if (chosen) st->forms.form1_params.OpenDialog1.queued_answers = {good};
    ui::Read_Qvovant_GUIClick(*st);
    ASSERT_TRUE(st->forms.form1_params.OpenDialog1.queued_answers.empty());
    if (chosen) {
      ASSERT_TRUE(heatx::Qv_data_on(*st));
      EXPECT_FALSE(st->script_error) << messages(*st).back();
      EXPECT_TRUE(f17.StringGrid1.enabled);
      EXPECT_TRUE(f17.StringGrid2.enabled);
      EXPECT_EQ(f17.caption, "パラメータウインドウ");
    }
    EXPECT_EQ(f13.Data_Scrip_Model.text().rfind(" スクリプト総処理数=", 0), 0u) << f13.Data_Scrip_Model.text();
    EXPECT_EQ(st->forms.form2.shori_kekka_P.font.color, gui::clRed);
  }
}

// The emergency read rebuilds in single runs while the repeat button is raised and in continuous
// runs while it is pressed (the replace box's black text is the single-run look).
TEST_F(DesignCallers, TheEmergencyReadKeepsContinuousRunsWhileTheRepeatButtonIsPressed) {
  const std::string pfile = parameter_file(good);
  for (const bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "raised");
    st->forms.form1_params.renzoku.bevel_outer = pressed ? gui::bvLowered : gui::bvRaised;
    st->forms.form2.Edit_Tikan.font.color = pressed ? gui::clBlack : gui::clRed;
    st->forms.form1_params.OpenDialog1.queued_answers = {pfile};
    ui::Read_para_4Click(*st);
    EXPECT_TRUE(st->forms.form1_params.OpenDialog1.queued_answers.empty());
    EXPECT_EQ(st->forms.form2.Edit_Tikan.font.color == gui::clBlack, !pressed);
  }
}

}  // namespace
