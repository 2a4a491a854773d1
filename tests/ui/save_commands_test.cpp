// The save commands end to end in-process: a script in the work folder is built, saved under a
// new name through the save dialog, then overwritten after its plan changed.
#include "ui/save_commands.h"

#include <gtest/gtest.h>

#include "core/heatx_tables.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/number_format.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "support/golden.h"
#include "support/test_state.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "gui/widgets.h"
#include "heatx/design_values.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "ui/param_apply.h"

namespace {

namespace fs = std::filesystem;

// One output file: a CalculiX deck whose name ends in _a.inp, with the node at x = `x`.
std::string one_file(const std::string& x, const std::string& tail = "_a") {
  return "solver,calculix," + tail + ".inp\nnode,1,0,0,0\nnode,2," + x + ",0,0\nnodesel,all\noutput,\"*NODE\"\noutput_node,calc\n";
}
// The same and a second output file ending in _b.inp.
std::string two_files(const std::string& x) {
  return one_file(x) + "solver,calculix,_b.inp,,2\noutput,\"second file\"\n";
}

struct Saves {
  std::unique_ptr<State> st;
  std::string dir;  // the work folder C:\TOLVATEMP\ on disk

  explicit Saves(const std::string& name, bool english = false) {
    st = make_work_folder_state(name, english);
    app::attach_main_window(*st);
    auto& f1 = st->forms;
    f1.form1_busy.Teisi.visible = f1.form1_busy.B_teisi.visible = f1.form1_toprow.yusen_panel.visible = false;
    dir = st->plat.env.root + "/C/TOLVATEMP/";
  }
  // Writes the script (with the lines the editor needs around its end) and builds it as the
  // script window does.
  void build(const std::string& body) {
    script(body);
    auto& rs = st->script.run;
    auto& f2 = st->forms.form2;
    rs.macro_file[1] = rs.macro_file_now = "C:\\TOLVATEMP\\s.kzt";
    f2.tandoku.checked = true;
    f2.renzoku.checked = f2.tandoku_post.checked = f2.macrok6.checked = false;
    script::Macro_jikkou_0(*st);
    st->forms.form1_coords.Output_1.enabled = false;  // as the slot run leaves it
  }
  // Changes the script file only: the next save's rebuild runs it.
  void script(const std::string& body) { std::ofstream(dir + "s.kzt", std::ios::binary) << body << "end\n \n"; }
  // Save under a new name through the dialog, answering every question with Yes.
  void save_as(const std::string& name) { save_as_path("C:\\TOLVATEMP\\" + name); }
  void save_as_path(const std::string& path) {
    st->forms.form1_menus.SaveDialog1.queued_answers = {path};
    st->plat.dialogs.queued.assign(4, platform::Answer::Yes);
    st->forms.form1_read.Output_2.click();
    st->plat.dialogs.queued.clear();
  }
  void overwrite(platform::Answer answer = platform::Answer::Yes) {
    st->plat.dialogs.queued = {answer};
    st->forms.form1_coords.Output_1.click();
  }
  bool shown(const std::string& part) const {
    for (const auto& box : st->plat.dialogs.shown)
      if (box.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::int32_t saved_file_count() const { return st->output_plan.out_file_range[1]; }
};

TEST(SaveCommands, SaveUnderANewNameWritesBothFilesAndRegistersThem) {
  Saves s("saves_rename_two");
  s.build(two_files("1"));
  ASSERT_FALSE(s.st->script_error);
  ASSERT_EQ(s.st->output_plan.out_file_range[0], 2);
  s.save_as("m_a.inp");
  // The second file takes the first one's name with its own tail.
  EXPECT_EQ(s.st->app.save_file_name[2], "C:\\TOLVATEMP\\m_b.inp");
  const std::string first = read_all(s.dir + "m_a.inp");
  EXPECT_EQ(first.substr(0, 7), "*NODE\r\n");
  EXPECT_NE(first.find("2,1.000000E+00"), std::string::npos) << first;
  EXPECT_EQ(read_all(s.dir + "m_b.inp"), "second file\r\n");
  EXPECT_EQ(s.saved_file_count(), 2);
  auto& f1 = s.st->forms.form1_coords;
  EXPECT_TRUE(f1.Output_1.enabled);
  EXPECT_EQ(f1.Output_1.caption, "m_a& 前回のバッチ計算デ－タに上書");
  EXPECT_EQ(s.st->forms.form13.Edit_Save.text(), "C:\\TOLVATEMP\\m_a.inp");
  // Both decks in the next batch slots.
  EXPECT_EQ(s.st->solver.batch_slot_count, 2);
  EXPECT_EQ(s.st->solver.runs.batch_slot_files[1][1], "C:\\TOLVATEMP\\m_a.inp");
  EXPECT_EQ(s.st->solver.runs.batch_slot_files[2][1], "C:\\TOLVATEMP\\m_b.inp");
  EXPECT_EQ(s.st->forms.form13.Edit16.text(), "バッチ1");
  EXPECT_EQ(s.st->forms.form13.Edit17.text(), "バッチ2");
  EXPECT_FALSE(s.st->script.run.hozon_flag[0]);
  EXPECT_EQ(s.st->output_plan.hozon_flag, 0);
}

TEST(SaveCommands, OverwriteAfterTheFileCountChangedIsRefusedAndLeavesTheFilesWhole) {
  Saves s("saves_rewrite_count");
  s.build(one_file("1"));
  s.save_as("m_a.inp");
  ASSERT_EQ(s.saved_file_count(), 1);
  const std::string before = read_all(s.dir + "m_a.inp");
  ASSERT_FALSE(before.empty());
  // The script now writes a second file, and moves a node.
  s.script(two_files("7"));
  s.overwrite();
  EXPECT_TRUE(s.shown("データを m_a.inp   に上書します。よろしいですか？"));
  EXPECT_TRUE(s.shown("エラー、ファイル保存に不整合があり、上書できません。　今回の保存数=2　　前回の保存数=1"));
  EXPECT_EQ(read_all(s.dir + "m_a.inp"), before);
  EXPECT_FALSE(fs::exists(s.dir + "m_b.inp"));
  EXPECT_EQ(s.saved_file_count(), 1);
  EXPECT_FALSE(s.st->script.run.hozon_flag[0]);
  EXPECT_EQ(s.st->solver.batch_slot_count, 1);  // the slot count is positive again
}

TEST(SaveCommands, OverwriteWithTheSameFilesWritesTheRebuiltModel) {
  Saves s("saves_rewrite_same");
  s.build(one_file("1"));
  s.save_as("m_a.inp");
  s.script(one_file("7"));
  s.overwrite();
  const std::string after = read_all(s.dir + "m_a.inp");
  EXPECT_NE(after.find("2,7.000000E+00"), std::string::npos) << after;
  EXPECT_EQ(s.st->solver.batch_slot_count, 1);
  EXPECT_EQ(s.st->solver.runs.batch_slot_files[1][1], "C:\\TOLVATEMP\\m_a.inp");
  // Answering No does nothing, not even the rebuild.
  s.script(one_file("9"));
  s.overwrite(platform::Answer::No);
  EXPECT_EQ(read_all(s.dir + "m_a.inp"), after);
}

TEST(SaveCommands, OverwriteRefusesANameThatNoLongerEndsAsTheSolverCommandSays) {
  Saves s("saves_rewrite_tail");
  s.build(one_file("1"));
  s.save_as("m_a.inp");
  const std::string before = read_all(s.dir + "m_a.inp");
  s.script(one_file("7", "_c"));
  s.overwrite();
  EXPECT_TRUE(s.shown("エラー、ファイル名に不整合があり、上書できません。ファイル名は最後は　_c.inp　でなければなりません"));
  EXPECT_EQ(read_all(s.dir + "m_a.inp"), before);
}

// The overwrite item refuses a model read from a heat-transfer result and a script not built
// yet; neither asks the overwrite question or touches the saved deck.
TEST(SaveCommands, OverwriteNeedsTheBuiltScriptsModel) {
  struct Case {
    const char* name;
    bool english, from_heat, built;
    const char* says;
  } cases[] = {
      {"heat_en", true, true, true, "Over write cannot be acceptable at thermal stress Analysis"},
      {"heat_ja", false, true, true, "伝熱結果を元に計算する場合は　上書きは利用できません"},
      {"unbuilt_en", true, false, false, "Push Button and Generate Model"},
      {"unbuilt_ja", false, false, false, "ボタンを押して　スクリプトを起動してください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Saves s(std::string("saves_overwrite_") + c.name, c.english);
    s.build(one_file("1"));
    s.save_as("m_a.inp");
    const std::string before = read_all(s.dir + "m_a.inp");
    s.script(one_file("7"));
    s.st->post.stress_from_heat = c.from_heat ? 1 : 0;
    if (!c.built) s.st->forms.form1_build.Button1.visible = false;
    s.st->plat.dialogs.shown.clear();
    s.overwrite();
    ASSERT_EQ(s.st->plat.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.st->plat.dialogs.shown[0].text, c.says);
    EXPECT_EQ(read_all(s.dir + "m_a.inp"), before);
  }
}

// Saving over a deck whose parameter files say that another script, or no script, made it asks
// first; the script's own parameter-file ending tells which files it leaves beside its decks.
TEST(SaveCommands, SavingOverAnotherScriptsDeckAsksFirst) {
  const std::string other = "m_a.inpは、別のスクリプトで作られたファイルです。 上書しますか？";
  const std::string unknown = "m_a.inpは、本スクリプトによる生成ファイルでない可能性が高いです。 上書しますか？";
  const std::string plain = "に書込みます　▼▲上書保存▲▼";
  struct Case {
    const char* name;
    const char* param_line;  // the script's parameter-file command, or none
    std::vector<std::string> beside;  // files beside the existing deck m_a.inp
    std::string asked;  // the first question
  } cases[] = {
      {"pam_only", "param_file,\"-params.csv\"\n", {"m_a_Pam.txt"}, other},
      {"own_ending", "param_file,\"-params.csv\"\n", {"m_a_Pam.txt", "m_a-params.csv"}, plain},
      {"nothing_beside", "param_file,\"-params.csv\"\n", {}, unknown},
      {"txt_ending", "param_file,\"-params.txt\"\n", {}, plain},
      {"no_ending_pam", "", {"m_a_Pam.txt"}, plain},
      {"no_ending_nothing", "", {}, unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Saves s(std::string("saves_other_script_") + c.name);
    s.build(c.param_line + one_file("1"));
    ASSERT_FALSE(s.st->script_error);
    std::ofstream(s.dir + "m_a.inp", std::ios::binary) << "old deck\r\n";
    for (const std::string& f : c.beside) std::ofstream(s.dir + f, std::ios::binary) << "x\n";
    s.st->plat.dialogs.shown.clear();
    s.st->forms.form1_menus.SaveDialog1.queued_answers = {"C:\\TOLVATEMP\\m_a.inp"};
    s.st->plat.dialogs.queued = {platform::Answer::No};
    s.st->forms.form1_read.Output_2.click();
    ASSERT_FALSE(s.st->plat.dialogs.shown.empty());
    EXPECT_NE(s.st->plat.dialogs.shown[0].text.find(c.asked), std::string::npos) << s.st->plat.dialogs.shown[0].text;
    EXPECT_EQ(read_all(s.dir + "m_a.inp"), "old deck\r\n");
  }
}

// The heat-exchanger edition saves computed design data only, into the folder that holds them,
// and proposes their name.
TEST(SaveCommands, TheHeatExchangerEditionSavesBesideComputedDesignData) {
  Saves s("saves_design_folder");
  s.build(one_file("1"));
  auto& st = *s.st;
  fs::create_directories(s.dir + "qv");
  std::ofstream(s.dir + "qv/d_a.qvd") << "x\n";
  st.app.Qz_mode = 1;
  st.post.Qv_data_on = true;
  st.heatx.Qv_data_file = "C:\\TOLVATEMP\\qv\\d_a.qvd";
  // The dialog proposes the design data's name with the solver's extension.
  st.forms.form1_read.Output_2.click();  // no answer queued: cancelled
  EXPECT_EQ(st.forms.form1_menus.SaveDialog1.file_name, "C:\\TOLVATEMP\\qv\\d_a.inp");
  // Another folder is refused, and the next dialog opens in the design data's folder.
  s.save_as("m_a.inp");
  EXPECT_TRUE(s.shown("保存フォルダが不適切です。　　保存フォルダは、C:\\TOLVATEMP\\qv\\　でないといけません。"));
  EXPECT_TRUE(s.shown("保存フォルダが不適切です。　Qvovantのデータがあるフォルダ内に保存願います。"));
  EXPECT_EQ(st.app.data_path, "C:\\TOLVATEMP\\qv");
  EXPECT_FALSE(fs::exists(s.dir + "m_a.inp"));
  // Design data never computed: refused before the dialog.
  st.forms.form1_params.qv_time.font.color = gui::rgb(0, 128, 0);
  st.plat.dialogs.shown.clear();
  s.save_as_path("C:\\TOLVATEMP\\qv\\m_a.inp");
  ASSERT_EQ(st.plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st.plat.dialogs.shown[0].text, "QV-Ovantにて計算実行されておりません。(計算回数０回) 　データ保存＆計算はできません。");
  EXPECT_EQ(st.forms.form1_menus.SaveDialog1.queued_answers.size(), 1u);  // no dialog
  // No design data loaded while their read item is offered: nothing happens at all.
  st.forms.form1_params.qv_time.font.color = gui::clBlack;
  st.post.Qv_data_on = false;
  st.forms.form1_coords.RfOvant.visible = true;
  st.plat.dialogs.shown.clear();
  s.save_as_path("C:\\TOLVATEMP\\qv\\m_a.inp");
  EXPECT_TRUE(st.plat.dialogs.shown.empty());
  // Computed design data beside the deck: the folder is accepted (the deck then goes to the
  // rebuild, which needs the heat-exchanger script).
  st.post.Qv_data_on = true;
  st.plat.dialogs.shown.clear();
  s.save_as_path("C:\\TOLVATEMP\\qv\\m_a.inp");
  EXPECT_TRUE(s.shown("C:\\TOLVATEMP\\qv\\m_a.inpに書込みます　★新規作成★"));
  EXPECT_FALSE(s.shown("保存フォルダが不適切です"));
}

// Both saves first ask about combustion-zone bounds that differ from the design data's when the
// first file is long; No saves nothing.
TEST(SaveCommands, CombustionZoneBoundsOffTheDesignDataAskFirst) {
  Saves s("saves_zone_warning");
  s.build(one_file("1"));
  auto& st = *s.st;
  s.save_as("m_a.inp");
  const std::string before = read_all(s.dir + "m_a.inp");
  st.app.Qz_mode = 1;
  st.post.Qv_data_on = true;
  heatx::qv(st, 912) = 20;
  auto& range = st.output_plan.out_file_range;
  range[3] = range[2] + 80;
  s.script(one_file("7"));
  const std::string asked = "QV_Ovant計算の（非）燃焼域（前後）は20 0ですがQZ_Ovant の設定領域は 0 0 です　本設定で良いですか？";
  for (const bool rename : {true, false}) {
    SCOPED_TRACE(rename ? "save under a new name" : "overwrite");
    st.plat.dialogs.shown.clear();
    st.plat.dialogs.queued = {platform::Answer::No};
    if (rename) {
      st.forms.form1_menus.SaveDialog1.queued_answers = {"C:\\TOLVATEMP\\m_a.inp"};
      st.forms.form1_read.Output_2.click();
    } else {
      st.forms.form1_coords.Output_1.click();
    }
    ASSERT_FALSE(st.plat.dialogs.shown.empty());
    EXPECT_EQ(st.plat.dialogs.shown[0].text, asked);
    EXPECT_EQ(st.plat.dialogs.shown.size(), 1u);
    EXPECT_EQ(read_all(s.dir + "m_a.inp"), before);
  }
  // A short first file is not asked about.
  range[3] = range[2] + 79;
  st.plat.dialogs.shown.clear();
  s.overwrite(platform::Answer::No);
  ASSERT_FALSE(st.plat.dialogs.shown.empty());
  EXPECT_NE(st.plat.dialogs.shown[0].text, asked);
}

// After the save-as command, an import set for reverse combustion with no placement chosen
// selects heat transfer only.
TEST(SaveCommands, AReverseCombustionImportIsSavedForHeatTransferOnly) {
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed" : "not placed");
    Saves s(std::string("saves_heat_click_") + (placed ? "placed" : "free"));
    s.build(one_file("1"));
    auto& f = s.st->forms;
    s.st->app.Qz_mode = 1;
    f.form1_params.torikomi.visible = f.form1_params.torikomi_2.visible = true;
    f.form1_choices.CheckBox1.enabled = true;
    f.form1_choices.CheckBox1.set_checked(true);
    if (placed) f.form1_menus.migi.bevel_outer = gui::bvLowered;
    f.form1_solver.Radio_netu_nomi.set_checked(false);
    f.form1_read.Output_2.click();  // the dialog cancelled: the choice follows all the same
    EXPECT_EQ(f.form1_solver.Radio_netu_nomi.checked(), !placed);
  }
}

TEST(SaveCommands, RefusedOrCancelledNamesWriteNothing) {
  Saves s("saves_rename_refused", true);
  s.build(one_file("1"));
  // Cancelled dialog.
  s.st->forms.form1_read.Output_2.click();
  // A name without the tail the solver command asks for.
  s.save_as("m.inp");
  EXPECT_TRUE(s.shown("File name is not acceptable.  Later part of File name must be _a.inp"));
  // A name that is no drive path.
  s.save_as_path("m_a.inp");
  EXPECT_TRUE(s.shown("Bad Location "));
  // Declining the new-file question.
  s.st->forms.form1_menus.SaveDialog1.queued_answers = {"C:\\TOLVATEMP\\n_a.inp"};
  s.st->plat.dialogs.queued = {platform::Answer::No};
  s.st->forms.form1_read.Output_2.click();
  EXPECT_TRUE(s.shown("Write New file to C:\\TOLVATEMP\\n_a.inp ."));
  for (const char* f : {"m.inp", "m_a.inp", "n_a.inp"}) EXPECT_FALSE(fs::exists(s.dir + f)) << f;
  EXPECT_FALSE(s.st->forms.form1_coords.Output_1.enabled);
  EXPECT_EQ(s.saved_file_count(), 0);
}

// A script that records no output saves nothing: the user is told, and the view is fitted
// again to the rebuilt model.
TEST(SaveCommands, AScriptWithoutOutputSavesNothingAndRefitsTheView) {
  Saves s("saves_no_output", true);
  s.build("solver,calculix,_a.inp\nnode,1,0,0,0\nnode,2,1,0,0\n");
  auto& panel = s.st->forms.form7.Panel15;
  panel.bevel_outer = gui::bvLowered;
  s.save_as("m_a.inp");
  EXPECT_TRUE(s.shown("節点　要素　もしくは　　実行命令語　　などの出力がなされていません。　処理を停止します。　"));
  EXPECT_FALSE(fs::exists(s.dir + "m_a.inp"));
  EXPECT_EQ(panel.bevel_outer, gui::bvRaised);
  EXPECT_FALSE(s.st->script.run.hozon_flag[0]);
}

TEST(SaveCommands, AFailedWriteSaysSoAndUnlocksTheWindows) {
  Saves s("saves_failed_write", true);
  s.build(one_file("1"));
  s.save_as("nofolder\\m_a.inp");  // the folder does not exist
  EXPECT_TRUE(s.shown("ERROR ERROR The data file C:\\TOLVATEMP\\nofolder\\m_a.inp cannot be written"));
  auto& f1 = s.st->forms;
  EXPECT_FALSE(f1.form1_coords.Output_1.enabled);
  EXPECT_TRUE(f1.form1_read.Output.visible);
  EXPECT_TRUE(s.st->forms.form2.memo_macro.enabled);
  EXPECT_FALSE(s.st->script.run.hozon_flag[0]);
  EXPECT_EQ(s.st->output_plan.hozon_flag, 0);
  EXPECT_EQ(s.st->solver.batch_slot_count, 0);  // nothing registered
  EXPECT_EQ(f1.form1_status.StatusBar1.panels[0].text.find("書き込みました"), std::string::npos);
  // The next save goes through.
  s.save_as("m_a.inp");
  EXPECT_TRUE(fs::exists(s.dir + "m_a.inp"));
  EXPECT_TRUE(f1.form1_coords.Output_1.enabled);
}

// The files beside the deck are part of the save: one that cannot be written (a folder in its
// way) is said once in a box naming it, and the save registers nothing.
TEST(SaveCommands, AFileBesideTheDeckThatCannotBeWrittenFailsTheSave) {
  struct Case {
    const char* in_the_way;
    const char* says;
  } cases[] = {
      {"m_a_temp.jpg", "ERROR Picture file could not be written. C:\\TOLVATEMP\\m_a_temp.jpg"},
      {"m_a_Pam.txt", "ERROR The parameter file C:\\TOLVATEMP\\m_a_Pam.txt could not be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in_the_way);
    Saves s(std::string("saves_beside_") + c.in_the_way, true);
    s.build(one_file("1"));
    fs::create_directories(s.dir + c.in_the_way);
    s.save_as("m_a.inp");
    int boxes = 0;
    for (const auto& box : s.st->plat.dialogs.shown) boxes += box.text.find(c.says) != std::string::npos;
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(s.st->solver.batch_slot_count, 0);
    EXPECT_FALSE(s.st->forms.form1_coords.Output_1.enabled);
    EXPECT_TRUE(fs::is_directory(s.dir + c.in_the_way));
  }
}

TEST(SaveCommands, TheProposedNameTakesTheSolversExtension) {
  Saves s("saves_proposed");
  s.build(one_file("1"));
  s.st->forms.form13.Edit_Save.set_text("C:\\TOLVATEMP\\old_a.dat");
  s.st->forms.form1_read.Output_2.click();  // no answer queued: cancelled
  const auto& d = s.st->forms.form1_menus.SaveDialog1;
  EXPECT_EQ(d.file_name, "C:\\TOLVATEMP\\old_a.inp");
  EXPECT_EQ(d.default_ext, ".inp");
  EXPECT_EQ(d.filter, "inp|*.inp");
}

TEST(SaveCommands, SavingNeedsAScriptInTheScriptWindow) {
  Saves s("saves_no_script");
  s.st->forms.form1_read.Output_2.click();
  EXPECT_TRUE(s.shown("左下ボタン押して　スクリプトを起動してください  (1)"));
  EXPECT_TRUE(s.st->forms.form1_menus.SaveDialog1.file_name.empty());
}

// The rebuild keeps only the parameters of the change entries: the script's own statements
// define the others again, so an edited value reaches the deck and no statement is taken for a
// second definition of a kept parameter.
TEST(SaveCommands, TheRebuildTakesTheScriptsParameterValues) {
  Saves s("saves_param_script");
  s.st->forms.form1_para.macro_h.checked = true;  // the script window shown: names are checked
  s.build("const,xa,1\n" + one_file("xa"));
  ASSERT_FALSE(s.st->script_error);
  s.script("const,xa,7\n" + one_file("xa"));
  s.save_as("m_a.inp");
  EXPECT_FALSE(s.st->script_error);
  const std::string deck = read_all(s.dir + "m_a.inp");
  EXPECT_NE(deck.find("2,7.000000E+00"), std::string::npos) << deck;
  EXPECT_EQ(s.st->script.names.param_count, 1);
}

// A value typed into the edit of the entry shown reaches the deck (an integer name rounded,
// halves to even), and the entry is shown again after the save.
TEST(SaveCommands, TheEditsOfTheShownEntryReachTheDeck) {
  Saves s("saves_param_edits");
  s.build(
      "const,xa,1\nconst,nb,0\npara_change,\"len\",xa,nb\nsolver,calculix,_a.inp\nnode,1,0,0,0\nnode,2,xa,0,0\n"
      "node,3,nb,0,0\nnodesel,all\noutput,\"*NODE\"\noutput_node,calc\n");
  ASSERT_FALSE(s.st->script_error);
  auto& f1 = s.st->forms;
  ASSERT_EQ(f1.form1_para.para_combo.items.count(), 2);
  f1.form1_para.para_combo.item_index = 1;
  ui::Combo_set(*s.st);
  ASSERT_TRUE(f1.form1_coords.Edit1.visible && f1.form1_coords.Edit2.visible);
  EXPECT_FALSE(f1.form1_coords.Edit3.visible);
  EXPECT_EQ(f1.form1_coords.Edit1.text(), "1");
  f1.form1_coords.Edit1.set_text("5");
  f1.form1_coords.Edit2.set_text("2.5");
  s.save_as("m_a.inp");
  const std::string deck = read_all(s.dir + "m_a.inp");
  EXPECT_NE(deck.find("2,5.000000E+00"), std::string::npos) << deck;
  EXPECT_NE(deck.find("3,2.000000E+00"), std::string::npos) << deck;
  EXPECT_EQ(f1.form1_para.para_combo.item_index, 1);
  EXPECT_EQ(f1.form1_coords.Edit1.text(), "5");
  EXPECT_EQ(f1.form1_coords.Edit2.text(), "2");
  // The overwrite rebuilds with the values in force.
  f1.form1_coords.Edit2.set_text("3.5");
  s.overwrite();
  EXPECT_NE(read_all(s.dir + "m_a.inp").find("3,4.000000E+00"), std::string::npos);
}

// A script asking for a continuous run of two slots is saved from such a run only; the rebuild
// keeps the continuous mode that the script window remembers.
TEST(SaveCommands, AContinuousRunIsSavedFromAContinuousRunOnly) {
  Saves s("saves_continuous");
  std::ofstream(s.dir + "s2.kzt", std::ios::binary) << "output,\"from slot 2\"\nend\n \n";
  auto& rs = s.st->script.run;
  auto& f2 = s.st->forms.form2;
  auto& f1 = s.st->forms.form1_read;
  s.script("solver,calculix,_a.inp,,,,2\nnode,1,0,0,0\nnode,2,1,0,0\noutput,\"from slot 1\"\n");
  rs.macro_file[1] = rs.macro_file_now = "C:\\TOLVATEMP\\s.kzt";
  rs.macro_file[2] = "C:\\TOLVATEMP\\s2.kzt";
  f2.macro2.checked = true;
  f2.Edit_Tikan.font.color = core::RColor(0, 0, 255);  // the continuous memory
  f2.renzoku.checked = true;
  f2.tandoku.checked = f2.tandoku_post.checked = false;
  script::Macro_jikkou_0(*s.st);
  ASSERT_FALSE(s.st->script_error);
  ASSERT_TRUE(f1.Output_2.enabled);
  s.save_as("c_a.inp");
  EXPECT_EQ(read_all(s.dir + "c_a.inp"), "from slot 1\r\nfrom slot 2\r\n");
  EXPECT_TRUE(f2.renzoku.checked);
  // Single runs: the item is disabled and saving does nothing.
  f2.Edit_Tikan.font.color = gui::clBlack;
  f2.renzoku.checked = false;
  f2.tandoku.checked = true;
  rs.macro_file_now = rs.macro_file[1];
  script::Macro_jikkou_0(*s.st);
  EXPECT_FALSE(f1.Output_2.enabled);
  EXPECT_FALSE(f1.Output.enabled);
  s.save_as("d_a.inp");
  EXPECT_FALSE(fs::exists(s.dir + "d_a.inp"));
}

// Loaded heat-exchanger design data: the rebuild of the save goes on and builds the wall
// temperature tables after the run.
TEST(SaveCommands, DesignDataRebuildTheWallTables) {
  Saves s("saves_design_data", true);
  s.build(one_file("1"));
  s.st->post.Qv_data_on = true;
  s.st->heatx.qui_blk[8] = {2, 3, 0};
  s.st->heatx.kondo[0].count = 0;
  s.save_as("m_a.inp");
  EXPECT_FALSE(s.shown("ERROR The wall temperature tables of the QV-Ovant design data are not available in this build."));
  EXPECT_TRUE(fs::exists(s.dir + "m_a.inp"));
  // The wall grid of side 8 was laid out: 2 rows of 3 columns.
  EXPECT_EQ(s.st->heatx.kondo[0].rows, 2);
  EXPECT_EQ(s.st->heatx.kondo[0].cols, 3);
}

TEST(SaveCommands, LineEndItemsOnlyMoveTheTick) {
  Saves s("saves_unix");
  auto& f1 = s.st->forms.form1_menus;
  f1.Unix2.click();
  EXPECT_TRUE(f1.Unix2.checked);
  EXPECT_FALSE(f1.Unix1.checked);
  f1.Unix1.click();
  EXPECT_TRUE(f1.Unix1.checked);
  EXPECT_FALSE(f1.Unix2.checked);
}

}  // namespace
