// Parameter-window commands (file ending, change entries, warnings) and the solver parameter
// list, run as script lines on a small state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "script/param_window.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "said.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm13.h"

namespace {

// Runs a script on a fresh state and hands the state to the caller. The closing "end" line is
// appended here, so the text passed in must finish each line with a newline, or "end" would join
// the last command.
std::unique_ptr<State> run(const std::string& lines, bool english = true) {
  auto st = make_test_state(2000, english);
  run_script(*st, lines + "end\n");
  return st;
}


// Each ending goes through a whole script run. The length cases bracket the accepted range: 8
// characters refused, 10 and 31 accepted, 32 refused; nine-character endings are accepted in the
// sub-file test further down. Extension letters may be small or capital and are stored as typed.
TEST(ParamFileEnding, FirstCharacterExtensionAndLength) {
  struct Case {
    const char* ending;
    const char* message;  // empty: accepted
  };
  // The cases keep only a const char* into these two strings, so both must be declared before the
  // table and stay unchanged while it is in use.
  const std::string length_error =
      "ERROR ERROR. Parametor Ansistring is not proper.  number of charactor  must be greater than 9 and less than 20.";
  const std::string kind_error =
      "ERROR ERROR. Parametor Ansistring is not proper.  Later part of the Ansistring must be .txt　or　.csv  .";
  const Case cases[] = {
      {"_Pam.txt", length_error.c_str()},
      {"_Param.csv", ""},
      {"\"-Param.TXT\"", ""},
      {"_abcdefghijklmnopqrstuvwxyz.txt", ""},   // 31 characters
      {"_abcdefghijklmnopqrstuvwxyz0.txt", length_error.c_str()},
      {"Param_.txt", "ERROR ERROR. Parametor Ansistring is not proper. lFirst part of the Ansistring must be -　or _ ."},
      {"_Param.doc", kind_error.c_str()},
  };
  for (const auto& c : cases) {
    auto st = run("param_file," + std::string(c.ending) + "\n");
    const auto& p = st->script.param_window;
    if (*c.message == '\0') {
      EXPECT_FALSE(st->script_error) << c.ending << " " << last(*st);
      // Quotes around an ending are not part of the stored value: the 12 characters of
      // "-Param.TXT" with its quotes become substr(1, 10), which is -Param.TXT.
      std::string plain = c.ending;
      if (plain.front() == '"') plain = plain.substr(1, plain.size() - 2);
      EXPECT_EQ(p.para_file_ext[0], plain);
      EXPECT_EQ(st->forms.form13.Para_Edit_E.text(), plain);
      EXPECT_EQ(st->forms.form13.Para_Panel.color, gui::rgb(255, 210, 210));
      EXPECT_TRUE(st->forms.form1_coords.Read_para_Tolva.enabled);
      EXPECT_EQ(messages(*st)[0], "Parametor string has set to　" + plain + " .");
    } else {
      EXPECT_TRUE(st->script_error) << c.ending;
      EXPECT_EQ(messages(*st)[0], c.message) << c.ending;
      // A refused ending must leave slot 0 empty, so a failed line cannot be mistaken for a
      // setting.
      EXPECT_TRUE(p.para_file_ext[0].empty());
    }
  }
}

TEST(ParamFileEnding, ComparisonPanelShownOnATallEnoughMainWindow) {
  struct Case {
    bool exchanger;
    int height;
    // The plain edition's limit is pinned exactly: 400 hides the panel and 401 shows it. For the
    // exchanger edition the cases only place the limit between 450 and 471.
    bool shown;
  } cases[] = {{false, 401, true}, {false, 400, false}, {true, 450, false}, {true, 471, true}};
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    st->app.Qz_mode = c.exchanger ? 1 : 0;
    // The run comes before the setup, so nothing it sets can overwrite the height, the panel state
    // and the items assigned below. Define_param is then called directly, without the line being
    // split into items.
    run_script(*st, "end\n");
    st->forms.form1_window.height = c.height;
    st->forms.form1_para.sansho_para_panel.visible = false;
    // Clearing the items leaves item 4 empty, so only the ending in item 1 takes effect.
    st->script.script_items = {};
    st->script.script_items[1] = "_Param.txt";
    script::Define_param(*st, 1);
    ASSERT_FALSE(st->script_error) << last(*st);
    EXPECT_EQ(st->forms.form1_para.sansho_para_panel.visible, c.shown) << c.exchanger << " " << c.height;
  }
}

TEST(ParamFileEnding, EmergencySaveItemNamesTheWorkFoldersParameterFile) {
  // The data file temp.inp of the work folder, its extension replaced by the ending.
  for (bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    run_script(*st, "end\n");
    // The folder carries its own trailing backslash, and the expected caption has exactly one
    // between folder and file name.
    st->app.work_folder = "C:\\work\\";
    st->solver.data_ext = ".inp";
    st->script.script_items = {};
    st->script.script_items[1] = "_Param.txt";
    script::Define_param(*st, 1);
    ASSERT_FALSE(st->script_error) << last(*st);
    EXPECT_EQ(st->forms.form1_menus.out_kinkyuu.caption,
              std::string(english ? "Save Parameter " : "緊急用パラメ-タ保存 ") + "C:\\work\\temp_Param.txt");
  }
}

TEST(ParamFileEnding, ParameterReadMenusEnabledAndComparisonColumnsLaidOut) {
  // The plain edition enables its one parameter-read item, the exchanger edition its three; the
  // comparison panel, shown, takes the main window's column width (clamped to 25..40).
  for (bool exchanger : {false, true}) {
    auto st = make_test_state(2000, true);
    st->app.Qz_mode = exchanger ? 1 : 0;
    run_script(*st, "end\n");
    auto& f1 = st->forms;
    // 600 is above the heights at which the comparison panel test shows the panel in both
    // editions, so the column layout is reached either way.
    f1.form1_window.height = 600;
    // The three items start disabled, so one found enabled afterwards was enabled by the call and
    // not by the form's initial state.
    for (gui::MenuItem* m : {&f1.form1_coords.Read_para_Tolva, &f1.form1_panels.read_para_QZ_Nomi,
                             &f1.form1_coords.Read_Para_And_QV})
      m->enabled = false;
    // 50 lies above the clamp, so both the edit text and the column width must come back as 40.
    // The lower bound of 25 is not exercised here.
    f1.form1_panels.edit_hika.set_text("50");
    f1.form1_params.ha01.width = 0;
    st->script.script_items = {};
    st->script.script_items[1] = "_Param.txt";
    script::Define_param(*st, 1);
    ASSERT_FALSE(st->script_error) << last(*st);
    EXPECT_TRUE(f1.form1_coords.Read_para_Tolva.enabled);
    EXPECT_EQ(f1.form1_panels.read_para_QZ_Nomi.enabled, exchanger);
    EXPECT_EQ(f1.form1_coords.Read_Para_And_QV.enabled, exchanger);
    ASSERT_TRUE(f1.form1_para.sansho_para_panel.visible);
    EXPECT_EQ(f1.form1_panels.edit_hika.text(), "40");
    EXPECT_EQ(f1.form1_params.ha01.width, 40);
  }
}

TEST(ParamFileEnding, SameLengthEndingBecomesTheSubFileKeptOnlyForTen) {
  // Item 4 of 10 keeps the earlier ending's file on save (capital extension); any other value,
  // an empty item (0) included, has it deleted (small letters).
  struct Case {
    // The mode text is appended directly to the second ending: ",,,10" gives
    // param_file,_BBBB.txt,,,10, with items 2 and 3 empty and 10 in item 4. The new ending takes
    // slot 0 and the earlier one moves to slot 1, where the case of its extension carries the keep
    // or delete choice. Item 4 is evaluated as an expression, so 5*2 counts as 10.
    const char *first, *mode, *sub, *ja_tail;
  };
  const Case cases[] = {
      {"_AAAA.txt", ",,,10", "_AAAA.TXT", " 保存時、サブパラメ-タファイルが存在しても消さない"},
      {"_AAAA.txt", "", "_AAAA.txt", " 保存時、サブパラメ-タファイルあれば消去  ④が10なら消去しない"},
      {"_AAAA.txt", ",,,", "_AAAA.txt", " 保存時、サブパラメ-タファイルあれば消去  ④が10なら消去しない"},
      {"_AAAA.csv", ",,,9", "_AAAA.csv", " 保存時、サブパラメ-タファイルあれば消去  ④が10なら消去しない"},
      {"_AAAA.csv", ",,,5*2", "_AAAA.CSV", " 保存時、サブパラメ-タファイルが存在しても消さない"},
  };
  for (const Case& c : cases) {
    for (bool english : {true, false}) {
      auto st = run("param_file," + std::string(c.first) + "\nparam_file,_BBBB.txt" + c.mode + "\n", english);
      const auto& p = st->script.param_window;
      EXPECT_FALSE(st->script_error) << last(*st);
      EXPECT_EQ(p.para_file_ext[0], "_BBBB.txt");
      EXPECT_EQ(p.para_file_ext[1], c.sub) << c.first << c.mode;
      // The English message reads the same for keeping and deleting apart from the extension's
      // case; the Japanese one spells the choice out, hence the separate tail. Only the end of the
      // message is compared.
      const std::string tail = english ? " Parametor File name " + std::string(c.sub) + " has setto as Second parametor File ."
                                       : "  登録済文字列　" + std::string(c.sub) + "　サブパラメ-タに設定　" + c.ja_tail;
      EXPECT_TRUE(last(*st).ends_with(tail)) << last(*st);
    }
  }
  // Nine characters followed by ten: the lengths differ, so the earlier ending is dropped and does
  // not become the sub file.
  auto st = run("param_file,_AAAA.csv\nparam_file,_BBBBB.txt\n");
  EXPECT_EQ(st->script.param_window.para_file_ext[1], "");
  // A new run starts without endings.
  run_script(*st, "end\n");
  EXPECT_EQ(st->script.param_window.para_file_ext[0], "");
}

// Defines t=2, w=3 and h=4, in that order. Change lines can only name constants that are already
// defined, so the tests below put this text first.
const char* const kParams = "para,t,2\npara,w,3\npara,h,4\n";

// Item 1 is the key and the parameters start at item 2. In the digit string a 1 marks a filled
// position: t, empty, W gives 101 followed by zeros up to ten places. W finds the constant w
// whatever its case, takes its value 3, and keeps the spelling typed.
TEST(ParameterChange, EntryKeyItemsAndConfirmation) {
  auto st = run(std::string(kParams) + "change,Thickness,t,,W\n");
  ASSERT_FALSE(st->script_error) << last(*st);
  const auto& nm = st->script.names;
  const auto& p = st->script.param_window;
  const auto& f1 = st->forms;
  EXPECT_EQ(nm.para_change_num, 1);
  EXPECT_EQ(f1.form1_para.para_combo.items.items(), (std::vector<std::string>{" ", "Thickness"}));
  // The refresh at the run's end puts the parameter window's current entry, the first, into the
  // main window: its key, and the edits of its given items.
  EXPECT_EQ(f1.form1_para.para_combo.text(), "Thickness");
  EXPECT_EQ(nm.para_item_text[1][0], "1010000000");
  EXPECT_EQ(nm.para_item_text[1][1], "t");
  EXPECT_EQ(nm.para_item_text[1][3], "W");
  EXPECT_EQ(p.para_item_value[1][1], 2.0);
  EXPECT_EQ(p.para_item_value[1][3], 3.0);
  // These flags follow the order in which the constants were defined, not the item positions: w is
  // the second constant, so flag 2 is set although W stands in position 3. The edits below follow
  // the positions, so Edit3 is shown and Edit2 is not.
  EXPECT_EQ(nm.para_window_flag[1], 1);
  EXPECT_EQ(nm.para_window_flag[2], 1);
  EXPECT_EQ(nm.para_window_flag[3], 0);
  EXPECT_TRUE(f1.form1_coords.Edit1.visible);
  EXPECT_FALSE(f1.form1_coords.Edit2.visible);
  EXPECT_TRUE(f1.form1_coords.Edit3.visible);
  EXPECT_EQ(last(*st), "  Parametor Change has set   Thickness    t  W   Item(s)=");
  EXPECT_EQ(p.para_koumoku_num[1], 1);
}

// Items 2 to 11 are the ten parameter positions, and item 12 sets how many digits the position
// string gets: 3 gives "100", while 0 gives nine places.
TEST(ParameterChange, ItemPositionsAndNumberedGroups) {
  auto st = run(std::string(kParams) + "change,K,t,,,,,,,,,,0\n");
  EXPECT_EQ(st->script.names.para_item_text[1][0], "100000000");  // item 12 = 0: nine positions
  st = run(std::string(kParams) + "change,K,t,,,,,,,,,,3\n");
  EXPECT_EQ(st->script.names.para_item_text[1][0], "100");
  // The group number follows the Japanese command word after an underscore, a hyphen or nothing at
  // all. Indexes 1 and 2 keep the groups of the first two entries, and index 0 ends with that of
  // the last line, 7.
  st = run(std::string(kParams) + "パラメータ変更_3,K,t\nパラメータ変更-2,L,w\nパラメータ変更7,M,h\n", false);
  EXPECT_FALSE(st->script_error) << last(*st);
  const auto& p = st->script.param_window;
  EXPECT_EQ(p.para_koumoku_num[1], 3);
  EXPECT_EQ(p.para_koumoku_num[2], 2);
  EXPECT_EQ(p.para_koumoku_num[0], 7);
  EXPECT_EQ(last(*st), "パラメータ変更　を設定しました。M    h    項目=");
  // A suffix that is no number adds no entry, yet it does not raise a script error either.
  st = run(std::string(kParams) + "パラメータ変更x,K,t\n", false);
  EXPECT_EQ(st->script.names.para_change_num, 0);
  EXPECT_FALSE(st->script_error);
}

TEST(ParameterChange, Refusals) {
  struct Case {
    std::string lines;
    std::string message;
  };
  // A hundred entries with a key and no parameters are accepted; the line for K101 is the first
  // one refused.
  std::string hundred;
  for (int k = 1; k <= 100; ++k) hundred += "change,K" + std::to_string(k) + "\n";
  // A constant may be used once over all change entries, compared without regard to case: T
  // clashes with t both in an earlier entry and within the same line. An empty message marks a
  // line that must be accepted.
  const Case cases[] = {
      {"change,K,t\n", "ERROR ERROR  No contsant defined"},
      {std::string(kParams) + "change,\"K,t\n", "ERROR ERROR unacceptable use of \""},
      {std::string(kParams) + "change,K,t\nchange,L,T\n", "Error Duplicate setting of T  (1)"},
      {std::string(kParams) + "change,K,t,w,T\n", "Error Duplicate setting of t  (2)"},
      {std::string(kParams) + "change,K,t,q\n", "ERROR ERROR  q  has not Defined"},
      {std::string(kParams) + "change_8,K,t\n", ""},  // English words use group 1
      {std::string(kParams) + hundred + "change,K101\n", "ERROR ERROR Exceed Limitation"},
  };
  for (const auto& c : cases) {
    auto st = run(c.lines);
    if (c.message.empty()) {
      EXPECT_FALSE(st->script_error) << last(*st);
      continue;
    }
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_EQ(last(*st), c.message);
  }
  // Group 7 is accepted in the test above and 8 is refused here, so 7 is the highest group for the
  // Japanese word.
  auto st = run(std::string(kParams) + "パラメータ変更_8,K,t\n", false);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last(*st), "エラー　項目数オーバーです8");
}

TEST(ParameterWarning, StoresUpdatesAndReportsEqualValues) {
  // t is 2 and ref is 5, so the first replace stores a warning with value 5. The second names the
  // same pair the other way round; it is still filed under t, the one listed in a change entry,
  // and updates the entry, so the count stays 1.
  auto st = run(std::string(kParams) + "change,K,t\ntemp,ref,5\nreplace,t,ref\nreplace,ref,t\n");
  ASSERT_FALSE(st->script_error) << last(*st);
  const auto& p = st->script.param_window;
  EXPECT_EQ(p.tikan_count, 1);
  EXPECT_EQ(p.tikan_name[1], "t");
  EXPECT_EQ(p.tikan_value[1], 5.0);
  const auto m = lines_said(*st);
  EXPECT_EQ(m[m.size() - 2], "If tis not equal to ref　show warnig mark ** at main graphic window.   *警告表示あり* (新規設定) t 置換数= 1");
  EXPECT_EQ(m.back(), "If tis not equal to ref　show warnig mark ** at main graphic window.   *警告表示あり* (既設定変更) t 置換数= 1");

  // 1+1 evaluates to 2, which equals t, so the line is reported but stores no warning.
  st = run(std::string(kParams) + "change,K,t\nreplace,t,1+1\n");
  EXPECT_EQ(st->script.param_window.tikan_count, 0);
  EXPECT_EQ(last(*st), "If tis not equal to 1+1　show warnig mark ** at main graphic window.  No Warning Value=2");

  // Neither w nor h belongs to a change entry here, so there is nothing to attach a warning to and
  // the line is refused.
  st = run(std::string(kParams) + "change,K,t\nreplace,w,h\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last(*st), "Error error sentence wrong!");
  st = run(std::string(kParams) + "change,K,t\nreplace,t\n");
  EXPECT_EQ(last(*st), "Error error sentence wrong!");
}

TEST(ParameterWarning, TheHundredTenthEntryStopsTheRun) {
  std::string lines;
  std::string params;
  for (int k = 1; k <= 110; ++k) {
    params += "para,p" + std::to_string(k) + ",1\n";
    lines += "replace,p" + std::to_string(k) + ",2\n";
  }
  std::string changes;
  // A warning needs its parameter in a change entry and an entry holds ten, so eleven entries
  // cover p1 to p110. The values 1 and 2 differ on purpose, since equal values would not be
  // counted.
  for (int k = 0; k < 11; ++k) {
    changes += "change,K" + std::to_string(k);
    for (int j = 1; j <= 10; ++j) changes += ",p" + std::to_string(k * 10 + j);
    changes += "\n";
  }
  auto st = run(params + changes + lines);
  EXPECT_TRUE(st->script_error);
  // The 110th warning is already counted when the error is raised, so the count is 110 and not
  // 109.
  EXPECT_EQ(st->script.param_window.tikan_count, 110);
  EXPECT_EQ(last(*st).rfind("ERROR ERROR (Exceed Limitation) If p110is not equal to 2", 0), 0u) << last(*st);
}

TEST(SolverParameterList, PairsSetsAndErrors) {
  struct Case {
    std::string line;
    std::string message;
    int pairs;
  };
  // Pairs start at item 3 and are split at the hyphen after the figure, so -1-.dat has the figure
  // -1. An empty item or a non-numeric figure such as x ends the list quietly: the pairs before it
  // are kept and later ones are not read. A missing hyphen, a missing period or a second period is
  // an error that leaves no pairs.
  const Case cases[] = {
      {"solver,save,solve,4-.nas,5-.inp,6-.dat", "Num. of Set=3　Parametor=solve 4-.nas   5-.inp   6-.dat   item Number=1", 3},
      {"solver,save,solve,-1-.dat", "Num. of Set=1　Parametor=solve -1-.dat   item Number=1", 1},
      {"solver,parameter,solve,4-\".nas\",x-.inp,5-.dat", "Num. of Set=1　Parametor=solve 4-.nas   item Number=1", 1},
      {"solver,save,solve,4-.nas,,5-.dat", "Num. of Set=1　Parametor=solve 4-.nas   item Number=1", 1},
      {"solver,save,solve,4-_a.nas", "Num. of Set=1　Parametor=solve 4-_a.nas   item Number=1", 1},
      {"solver,save,nope,4-.nas", "ERROR Please write down Parameotor.  nope", 0},
      {"solver,save,solve,4nas", "ERROR plase set figure and spell connect to haifun", 0},
      {"solver,save,solve,4-nas", "ERROR Please write down period.  Plase Write figure and spell connect to haifun 4 nas", 0},
      {"solver,save,solve,4-a.b.c",
       "ERROR. Use of more than 2 periods is not acceptable.  Plase Write figure and spell connect to haifun.", 0},
  };
  for (const auto& c : cases) {
    auto st = run("para,solve,4\n" + c.line + "\n");
    EXPECT_EQ(last(*st), c.message) << c.line;
    EXPECT_EQ(st->script.param_window.solver_para_value[0], c.pairs) << c.line;
  }
  // The two sets are interleaved in the arrays: indexes 0 and 1 hold the pair counts of sets 1 and
  // 2, and indexes 2 and 3 their first pairs. Set 2 first gets two pairs, then the third line
  // replaces it and its count falls to 1.
  auto st = run("para,solve,4\nsolver,save,solve,4-.nas\nsolver,save,solve,1-.a,2-.b\nsolver,save,solve,3-.c\n");
  const auto& p = st->script.param_window;
  EXPECT_EQ(p.solver_para_value[0], 1);
  EXPECT_EQ(p.solver_para_text[2], ".nas");
  EXPECT_EQ(p.solver_para_value[1], 1);  // the third definition overwrote set 2
  EXPECT_EQ(p.solver_para_text[3], ".c");
  EXPECT_EQ(p.solver_para_value[3], 3);
  EXPECT_EQ(last(*st), "Num. of Set=1　Parametor=solve 3-.c   item Number=2");
}

}  // namespace
