// The post-processing run of slot 6: the model in memory, forward goto, if blocks, loops, quit,
// one included file, the end guard and the stop button.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "script/run_driver.h"
#include "script/script_window_text.h"
#include "script/script_state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/post_runner.h"

namespace {

const char* const kM17en = "ERROR ERROR. End statement is necessaly  at bottom of the script lines";
const char* const kM11en = "Processing script has finished.";

class PostRun : public ::testing::Test {
 protected:
  void make(bool english) {
    st = make_test_state(2000, english);
    dir = test_temp_dir("post_runner_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
  }
  void SetUp() override { make(true); }
  // Writes file `name`.kzt of the test folder; returns its Windows path.
  std::string file(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name + ".kzt";
    std::ofstream(path, std::ios::binary) << text;
    std::string w = "Z:";
    for (char c : path) w += c == '/' ? '\\' : c;
    return w;
  }
  std::string folder() const {
    std::string w = "Z:";
    for (char c : dir) w += c == '/' ? '\\' : c;
    return w;
  }
  // Registers the text as slot 6 and runs it as the script window's slot-6 mode does.
  void post(const std::string& text) {
    auto& rs = st->script.run;
    if (rs.macro_file[1].empty()) rs.macro_file[1] = file("model", "end\n");  // a main script
    rs.macro_file[6] = file("PrePost_1", text);
    rs.macro_path = folder();
    auto& f2 = st->forms.form2;
    f2.tandoku.checked = f2.renzoku.checked = false;
    f2.tandoku_post.checked = true;
    st->forms.form1_busy.Edit11.visible = false;  // no error notice showing, as after a PrePost press
    script::Macro_jikkou(*st);
  }
  // A script run in the single mode before, so that the post run has a model and variables.
  void build(const std::string& text) {
    auto& rs = st->script.run;
    rs.macro_file[1] = file("model", text);
    script::Kirikae_macro(*st, 1);
    auto& f2 = st->forms.form2;
    f2.tandoku.checked = true;
    f2.renzoku.checked = f2.tandoku_post.checked = false;
    script::Macro_jikkou(*st);
    ASSERT_FALSE(st->script_error) << messages(*st).back();
  }
  // Runs the text straight through the runner, as the slot-6 mode does after loading it.
  void direct(const std::string& text) {
    auto& rs = st->script.run;
    rs.macro_file[6] = rs.macro_file_now = file("PrePost_1", text);
    rs.macro_slot = 6;
    rs.macro_path = folder();
    st->script.messages.Vname[1] = rs.macro_file_now;
    st->forms.form2.tandoku_post.checked = true;
    st->forms.form1_busy.Edit11.visible = false;
    ui::Trace_Memo_4(*st);
  }
  std::string last() const { return messages(*st).empty() ? std::string() : messages(*st).back(); }

  std::unique_ptr<State> st;
  std::string dir;
  int made = 0;
};

TEST_F(PostRun, WorksOnTheModelInMemoryAndRunsItsFinalEnd) {
  build("temp,k,5\nend\n");
  post("temp,a,k+1\ntemp,b,2\nend\n ");  // the blank line a saved script ends with
  EXPECT_FALSE(st->script_error) << last();
  EXPECT_EQ(var(*st, "a"), 6.0) << "no reset before the post run";
  EXPECT_EQ(var(*st, "b"), 2.0);
  EXPECT_EQ(last(), kM11en);
  EXPECT_TRUE(st->forms.form2.tandoku_post.checked);
  EXPECT_EQ(st->script.run.read_file_count, 1);
  EXPECT_EQ(st->forms.form2.List_Shori_File.items[0], "PrePost_1");
}

// The line budget is the line count less one: the last line is never run, so an end on the
// last line is not reached; a line after it lets the run end there.
TEST_F(PostRun, TheLastLineOfAScriptIsNeverRun) {
  struct Case {
    const char* text;
    bool finished;  // M11, else M17
    const char* ran;
    const char* not_ran;
  } cases[] = {
      {"temp,a,1\ntemp,b,1\nend\n", false, "b", nullptr},
      {"temp,a,1\ntemp,b,1\nend", false, "b", nullptr},
      {"temp,a,1\ntemp,b,1\nend\n \n", true, "b", nullptr},
      {"temp,a,1\nend\ntemp,b,1\n", true, "a", "b"},
      {"temp,a,1\ntemp,b,1\n", false, "a", "b"},  // the last command itself never runs
      {"temp,a,1\n", false, "a", nullptr},            // one line: run, then M17
  };
  for (const auto& c : cases) {
    make(true);
    post(c.text);
    EXPECT_EQ(last(), c.finished ? kM11en : kM17en) << c.text;
    EXPECT_EQ(st->script_error, !c.finished) << c.text;
    EXPECT_TRUE(defined(*st, c.ran)) << c.text;
    if (c.not_ran != nullptr) {
      EXPECT_FALSE(defined(*st, c.not_ran)) << c.text;
    }
  }
  // An included file adds its line count less one.
  make(true);
  file("sub", "temp,s,1\nend\n");
  post("inputfile,sub\ntemp,t,1\nend\n \n");
  EXPECT_TRUE(defined(*st, "s"));
  EXPECT_EQ(last(), kM11en);
}

TEST_F(PostRun, ScriptsThatRunOutOfLinesEndInOrder) {
  struct Case {
    const char* text;
    const char* ran;  // variable the run set, or null
  } cases[] = {
      {"", nullptr},
      {"temp,a,1", "a"},
      {"temp,a,1\ntemp,b,1\n", "a"},  // the last line never runs
      {"temp,c,0\nloop,i=1,i=2\ntemp,c,c+1\nloopend\n", "c"},
  };
  for (const auto& c : cases) {
    make(true);
    post(c.text);
    EXPECT_TRUE(st->script_error) << c.text;
    EXPECT_EQ(last(), kM17en) << c.text;
    if (c.ran != nullptr) {
      EXPECT_TRUE(defined(*st, c.ran)) << c.text;
    }
  }
  EXPECT_EQ(var(*st, "c"), 2.0) << "both passes ran before the file ran out";
}

TEST_F(PostRun, GotoJumpsForwardOnly) {
  post("goto,skip\ntemp,a,1\n!skip\ntemp,b,1\nend\n");
  EXPECT_FALSE(st->script_error) << last();
  EXPECT_FALSE(defined(*st, "a"));
  EXPECT_EQ(var(*st, "b"), 1.0);
  EXPECT_TRUE(has_message(*st, "Jump to skip. cannot goes to upper line.goto,skip"));
  EXPECT_TRUE(has_message(*st, "Jumped!   !skip"));

  make(true);
  post("!up\ntemp,a,1\ngoto,up\ntemp,b,1\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last(), "ERROR ERROR　Goto command has used but line up does not exist. ");
  EXPECT_TRUE(has_message(*st, "Processing this line has cut.  temp,b,1"));
  EXPECT_FALSE(defined(*st, "b"));
}

TEST_F(PostRun, FalseBlockIsSkippedUpToItsEndif) {
  make(false);
  post("temp,x,0\nif,x>0,then,begin\ntemp,a,1\nif,x=0,then,begin\ntemp,b,1\nendif\nendif\ntemp,c,1\nend\n");
  EXPECT_FALSE(st->script_error) << last();
  EXPECT_FALSE(defined(*st, "a"));
  EXPECT_FALSE(defined(*st, "b"));
  EXPECT_EQ(var(*st, "c"), 1.0);
  int m5 = 0, m2 = 0;
  for (const auto& m : messages(*st)) {
    m5 += m == "この文は実行しません。";
    m2 += m.rfind("★　ＩＦ文の処理区間は、終了です。", 0) == 0;
  }
  EXPECT_EQ(m5, 3) << "every line of the false block but its endifs";
  EXPECT_EQ(m2, 2) << "both endifs close their blocks";
  EXPECT_EQ(st->script.run.if_depth, 0);
}

TEST_F(PostRun, IfBlockErrors) {
  post("endif\nend\n");
  EXPECT_EQ(last(), "ERROR ERROR wrong procedure at If EndIf");

  make(true);
  std::string deep = "temp,x,1\n";
  for (int k = 0; k < 11; ++k) deep += "if,x=1,then,begin\n";
  post(deep + "temp,a,1\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last(), "ERROR ERROR Too many nested If blocks (10 at most)");
  EXPECT_FALSE(defined(*st, "a"));

  make(true);
  post("temp,x,0\nif,x>0,then,begin\ntemp,a,1\ntemp,b,1\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last(), "エラー　if文にミスがあります。endifで閉じていない可能性が高いです。");
}

TEST_F(PostRun, LoopWords) {
  post("temp,c,0\nloop,i=1,i=3\ntemp,c,c+1\nloopend\nloop3,j=1,j=2\ntemp,c,c+10\nloopend3\nend\n");
  EXPECT_FALSE(st->script_error) << last();
  EXPECT_EQ(var(*st, "c"), 23.0);

  // The editor's check refuses such words when it loads the script; the runner refuses them
  // itself too, as the file on disk may differ.
  for (const char* word : {"loop0", "loop6", "loopx"}) {
    make(true);
    direct(std::string(word) + ",i=1,i=2\ntemp,a,1\nloopend\nend\n");
    EXPECT_TRUE(st->script_error) << word;
    EXPECT_EQ(last(), "Error  loop number must be 1 to 5 : " + std::string(word));
    EXPECT_FALSE(defined(*st, "a")) << word;
  }
}

TEST_F(PostRun, QuitIsCountedOnlyWithTheJapaneseInterface) {
  post("quit\ntemp,a,1\nend\n");
  EXPECT_EQ(var(*st, "a"), 1.0);
  EXPECT_TRUE(has_message(*st, "Omit quitting quit"));
  EXPECT_EQ(st->script.run.quit_count[0], 0);

  make(false);
  post("quit\ntemp,a,1\nend\n");
  EXPECT_EQ(var(*st, "a"), 1.0);
  EXPECT_TRUE(has_message(*st, "処理を飛ばします。 　【   1 回目】　　 (最後まで実行)　quit"));
  EXPECT_EQ(st->script.run.quit_count[0], 1);
}

TEST_F(PostRun, IncludeRunsTheNamedFileAndItsEndEndsTheRun) {
  file("sub", "temp,s,1\nend\n");
  post("temp,a,1\ninputfile,sub\ntemp,after,1\nend\n");
  EXPECT_FALSE(st->script_error) << last();
  EXPECT_EQ(var(*st, "s"), 1.0);
  EXPECT_FALSE(defined(*st, "after"));
  EXPECT_TRUE(has_message(*st, "Read script file sub"));
  EXPECT_EQ(st->script.run.read_file_count, 2);
  EXPECT_EQ(st->forms.form2.List_Shori_File.items[1], "sub");

  // Only the first file may include.
  make(true);
  file("sub", "temp,s,1\nend\n");
  file("inner", "temp,t,1\nend\n");
  file("nested", "inputfile,inner\nend\n");
  post("inputfile,nested\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(last().rfind("ERROR ERROR input_File can be used only at 1st Script file  ", 0), 0u) << last();
  EXPECT_FALSE(defined(*st, "t"));

  make(true);
  post("inputfile,missing\nend\n");
  EXPECT_EQ(last(), "ERROR  ERROR Script" + folder() + "\\missing.kzt does not exist");
}

TEST_F(PostRun, IncludeNamesOutsideTheFolderAreRefused) {
  for (const char* name : {"sub.kzt", "..\\sub", "x\\sub", "x/sub", "C:sub"}) {
    make(true);
    file("sub", "temp,s,1\nend\n");
    post(std::string("inputfile,") + name + "\nend\n");
    EXPECT_TRUE(st->script_error) << name;
    EXPECT_EQ(last().rfind("ERROR ERROR input_File takes a file name", 0), 0u) << last();
    EXPECT_FALSE(defined(*st, "s")) << name;
  }
}

TEST_F(PostRun, TooManyFilesReadFailsInBothLanguages) {
  for (bool english : {true, false}) {
    make(english);
    file("sub", "temp,s,1\nend\n");
    auto& rs = st->script.run;
    rs.macro_file[6] = rs.macro_file_now = file("PrePost_1", "inputfile,sub\nend\n");
    rs.macro_slot = 6;
    rs.macro_path = folder();
    rs.read_file_count = 199;
    st->script.messages.Vname[1] = rs.macro_file_now;
    st->forms.form2.tandoku_post.checked = true;
    st->forms.form1_busy.Edit11.visible = false;
    ui::Trace_Memo_4(*st);
    EXPECT_TRUE(st->script_error) << english;
    EXPECT_EQ(last(), english ? "Total number of times of reading script file exceed limitation "
                              : "エラー 　ファイル　読み込み回数が多すぎます。");
    EXPECT_FALSE(defined(*st, "s"));
  }
}

// The runner's messages, byte for byte, each in the interface language that writes it.
TEST_F(PostRun, MessagesByteForByte) {
  struct Case {
    const char* what;
    bool english;
    bool kari;        // a provisional build
    int quit_target;  // quit_count[1]
    const char* text;
    const char* message;  // "%s" stands for the test folder
  } cases[] = {
      {"M1", true, false, 1, "loop,i=2,i=1\ntemp,a,1\nloopend\nend\n",
       "Processing this line has ommited.   Because do loop has finished"},
      {"M1", false, false, 1, "loop,i=2,i=1\ntemp,a,1\nloopend\nend\n", "Do 文の関係で、処理を飛ばします。temp,a,1"},
      {"M2", true, false, 1, "temp,x,1\nif,x=1,then,begin\ntemp,a,1\nendif\nend\n", "** If process was finished  *(1)*"},
      {"M2", false, false, 1, "temp,x,1\nif,x=1,then,begin\ntemp,a,1\nendif\nend\n",
       "★　ＩＦ文の処理区間は、終了です。     　【1】　　★"},
      {"M3", true, false, 1, "temp,x,1\nif,x=1,then,begin\ngoto,skip\nendif\n!skip\nend\n", "Processing this line has cut.  endif"},
      {"M3", false, false, 1, "temp,x,1\nif,x=1,then,begin\ngoto,skip\nendif\n!skip\nend\n",
       "goto文 実行のため、ENDIF　文 実行処理を飛ばします。  【0】　endif"},
      {"M4", false, false, 1, "endif\nend\n", "エラー、設定ミスです。　If　または　Endif　設定に問題があります。"},
      {"M5", true, false, 1, "temp,x,0\nif,x=1,then,begin\ntemp,a,1\nendif\nend\n", "Processing this line has cut."},
      {"M7", true, false, 1, "goto,skip\n!skip\nend\n", "Jumped!   !skip"},
      {"M7", false, false, 1, "goto,skip\n!skip\nend\n", "ジャンプしました。  (! skip)   !skip"},
      {"M8", false, false, 1, "goto,skip\ntemp,a,1\n!skip\nend\n", "goto文 実行のため、処理を飛ばします。  temp,a,1"},
      {"M8", false, false, 1, "loop,i=1,i=2\ngoto,out\nloopend\n!out\nend\n",
       "goto文 実行のため、処理を飛ばします。  loop1 終了loopend"},
      {"M9", false, false, 1, "goto,skip\n!skip\nend\n", "skip　にジャンプします。リスト下に飛びます。上には行きません。goto,skip"},
      {"M10", false, false, 1, "goto,nowhere\nend\n",
       "エラー　スクリプト処理のファイル終了です  goto文に記述ミスがあります。行き先 nowhere が存在しません"},
      {"M11", false, false, 1, "end\n", "スクリプト処理　終了です "},
      {"M12", false, true, 1, "quit\nend\n", "【仮作成】　終了です  　Quit　出現回数=【   1 】"},
      {"M13", false, true, 2, "quit\nend\n", "処理を飛ばします。　 【   1 回目】　 　　quit　出現回数【    2】　で停止します。"},
      {"M15", true, true, 1, "quit\nend\n", "Process was finished"},
      {"M17", false, false, 1, "temp,a,1\n", "エラー　　最後に、End　を入力して下さい。"},
      {"M18", false, false, 1, "loop,i=1,i=2\ntemp,a,1\nend\n", "エラー　loopendが定義されていません。1"},
      {"M20", false, false, 1, "inputfile,nested\nend\n", "エラー 　「ファイル入力」　は、一番目のスクリプトファイル以外に記述できません。"},
      {"M21", false, false, 1, "inputfile,missing\nend\n", "エラー 　ファイル　%s\\missing.kzt が存在しません(4)"},
      {"M22", false, false, 1, "inputfile,sub\nend\n", "ファイル sub を読込ます。"},
  };
  for (const Case& c : cases) {
    make(c.english);
    file("sub", "temp,s,1\nend\n");
    file("nested", "inputfile,sub\nend\n");
    st->script.run.kari_mode = c.kari ? 1 : 0;
    st->script.run.quit_count = {0, c.quit_target};
    direct(c.text);
    std::string want = c.message;
    if (const auto at = want.find("%s"); at != std::string::npos) want.replace(at, 2, folder());
    const auto all = messages(*st);
    EXPECT_NE(std::find(all.begin(), all.end(), want), all.end()) << c.what << (c.english ? " en: " : " ja: ") << c.text << "\nlast: " << last();
  }
}

// M19: a post script whose element copy fills the element table to its last row is told so at
// the finish, one line below the last line handled, in the interface language. Line by line the
// dispatcher refuses commands 100 rows short of the capacity, so only a command that makes many
// elements at once reaches the last row: half the rows by a loop, the other half by one copy.
TEST_F(PostRun, CapacityReachedAtTheFinishSaysSo) {
  for (bool english : {true, false}) {
    make(english);
    build("node,1,0,0,0\nnode,2,1,0,0\nnode,3,2,0,0\nend\n");
    const std::int32_t max = st->app.node_ele_max;
    const std::string half = std::to_string(max / 2), rest = std::to_string(max - 1 - max / 2);
    post("loop,i=1,i=" + half + "\nelem,1,2\nloopend\nelemcopy,2,1,1," + rest + "\nend\n");
    EXPECT_EQ(st->model.elem_count, max - 1) << english << ": " << last();
    const std::string want = english ? "ERROR Number of Elements Exceed " + std::to_string(max)
                                     : "エラー 要素数が　上限(" + std::to_string(max) + ")を超えています。";
    EXPECT_EQ(last(), want) << english;
    EXPECT_TRUE(st->script_error) << english;
    EXPECT_EQ(st->script.messages.List_to_Memo[std::size_t(st->script.messages.message_count)], 5)
        << "one line below the end line";
  }
}

TEST_F(PostRun, StopButtonActsBeforeTheNextLineAtAnyDrawingInterval) {
  auto& rs = st->script.run;
  rs.macro_file[6] = rs.macro_file_now = file("PrePost_1", "temp,a,1\ntemp,b,1\nend\n");
  rs.macro_slot = 6;
  st->forms.form2.tandoku_post.checked = true;
  st->forms.form1_busy.Edit11.visible = false;
  // The smallest interval: the status refresh, which also processes messages, never comes.
  for (int k = 0; k < 11; ++k) st->forms.form1_menus.drawing_interval_items[k]->checked = k == 0;
  State* s = st.get();
  st->gui.post([s] { script::Teisi_Push(*s, true); });
  ui::Trace_Memo_4(*st);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_FALSE(defined(*st, "a"));
}

}  // namespace
