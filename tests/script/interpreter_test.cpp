// The line loop: end, the end guard, goto, quit, script-file input and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/view_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "script/interpreter.h"
#include "support/run_script.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"

namespace {

// Writes a script file beside the scripts of run_script (the folder of the main script).
void write_beside(State& st, const std::string& name, const std::string& text) {
  std::string folder = st.script.run.macro_path;  // Z:\... of the last run
  std::string linux_path = folder.substr(2);
  for (char& c : linux_path)
    if (c == '\\') c = '/';
  std::ofstream(linux_path + "/" + name, std::ios::binary) << text;
}

TEST(Interpreter, EndStatementEndsTheRunNormally) {
  struct Case {
    bool english;
    const char* finished;
  } cases[] = {{true, "Processing script has finished."}, {false, "スクリプト処理　終了です "}};
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, "temp,a,1\ntemp,b,a+2\nend\ntemp,c,1\n");
    EXPECT_FALSE(st->script_error);
    EXPECT_EQ(var(*st, "b"), 3.0);
    EXPECT_FALSE(defined(*st, "c")) << "lines after end do not run";
    EXPECT_EQ(messages(*st).back(), c.finished);
  }
}

// The message list starts every run in the text-box colour of the scheme (the yellow of a
// failed run before goes); a failing message turns it yellow again.
TEST(Interpreter, MessageListTakesTheTextBoxColour) {
  struct Case {
    const char* script;
    bool failed;
  } cases[] = {
      {"node,1,0,0,0\nend\n", false},
      {"err,\"broken\"\nend\n", false},  // a script message is no failure
      {"qqq_no_such_command\nend\n", true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    auto& ct = st->settings.color_tbl;
    ct[7] = 200, ct[8] = 210, ct[9] = 220;
    st->forms.form2.ListBox_Process.color = gui::clYellow;
    run_script(*st, c.script);
    EXPECT_EQ(st->script_error, c.failed) << c.script;
    EXPECT_EQ(st->forms.form2.ListBox_Process.color, c.failed ? gui::clYellow : gui::rgb(200, 210, 220)) << c.script;
  }
}

TEST(Interpreter, LastLineOfTheTextNeverRuns) {
  // Without the blank line the editor appends, a final "end" is never reached.
  auto st = make_test_state(2000, true);
  run_script_raw(*st, "temp,a,1\nend");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(messages(*st).back(), "ERROR ERROR. End statement is necessaly  at bottom of the script lines");
  EXPECT_FALSE(has_message(*st, "Processing script has finished."));

  auto ja = make_test_state(2000, false);
  run_script_raw(*ja, "temp,a,1\ntemp,b,2");
  EXPECT_FALSE(defined(*ja, "b"));
  EXPECT_EQ(messages(*ja).back(), "エラー　　最後に、End　を入力して下さい。");

  // The same text loaded as the editor loads a file runs its end line.
  auto ed = make_test_state(2000, true);
  run_script(*ed, "temp,a,1\nend");
  EXPECT_FALSE(ed->script_error);
  EXPECT_EQ(messages(*ed).back(), "Processing script has finished.");
}

TEST(Interpreter, GotoSkipsDownToItsLabel) {
  auto st = make_test_state(2000, true);
  run_script(*st, "goto,Skip1\ntemp,a,1\nloop,i=1,i=3\n!  skip 1\ntemp,b,2\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(defined(*st, "a"));
  EXPECT_EQ(var(*st, "b"), 2.0);
  EXPECT_TRUE(has_message(*st, "Jump to Skip1. cannot goes to upper line."));
  EXPECT_TRUE(has_message(*st, "Processing this line has cut.  temp,a,1"));
  EXPECT_TRUE(has_message(*st, "Jumped!   !  skip 1"));

  auto ja = make_test_state(2000, false);
  run_script(*ja, "goto,L2\ntemp,a,1\n!L2\nend\n");
  EXPECT_TRUE(has_message(*ja, "L2　にジャンプします。リスト下に飛びます。上には行きません。"));
  EXPECT_TRUE(has_message(*ja, "goto文 実行のため、処理を飛ばします。  temp,a,1"));
  EXPECT_TRUE(has_message(*ja, "ジャンプしました。  (! l2)   !L2"));
}

TEST(Interpreter, GotoFaults) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      // Label missing below the goto: reported at the end line.
      {"goto,nowhere\ntemp,a,1\nend\n", "ERROR ERROR　Goto command has used but line nowhere does not exist. "},
      // Labels are searched downward only.
      {"! up\ngoto,UP\ntemp,a,1\nend\n", "ERROR ERROR　Goto command has used but line up does not exist. "},
      {"goto\ntemp,a,1\nend\n", "ERROR Please set jump name "},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, c.script);
    EXPECT_TRUE(st->script_error) << c.script;
    EXPECT_TRUE(has_message(*st, c.message)) << c.script;
    EXPECT_FALSE(defined(*st, "a")) << c.script;
  }
}

TEST(Interpreter, GotoPassingALoopendEndsItsLoop) {
  auto st = make_test_state(2000, false);
  run_script(*st, "loop2,i=1,i=3\ngoto,out\nloopend2\n!out\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->script.run.loop_active[2], 0);
  EXPECT_TRUE(has_message(*st, "goto文 実行のため、処理を飛ばします。  loop2 終了loopend2"));
}

// Lines that a goto or a quit passes over inside a loop belong to the loop's body: a long loop
// made mostly of them still reaches the script's end statement.
TEST(Interpreter, LinesPassedOverInsideALoopDoNotUseUpTheEndGuard) {
  struct Case {
    const char* script;
    double passes;
  } cases[] = {
      {"temp,a,0\nloop,i=1,i=30\ngoto,skip\ntemp,b,1\ntemp,b,2\ntemp,b,3\n! skip\ntemp,a,a+1\nloopend\nend\n", 30},
      {"temp,a,0\nloop,i=1,i=20\nquit\nquit\nquit\ntemp,a,a+1\nloopend\nend\n", 20},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, c.script);
    EXPECT_FALSE(st->script_error) << c.script;
    EXPECT_EQ(var(*st, "a"), c.passes) << c.script;
    EXPECT_EQ(messages(*st).back(), "Processing script has finished.") << c.script;
  }
  // A goto whose label never comes still ends at the end guard, inside a loop too.
  auto st = make_test_state(2000, true);
  run_script_raw(*st, "loop,i=1,i=3\ngoto,nowhere\nloopend\ntemp,a,1");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(messages(*st).back(), "ERROR ERROR. End statement is necessaly  at bottom of the script lines");
}

TEST(Interpreter, QuitInFullAndProvisionalBuilds) {
  auto full = make_test_state(2000, true);
  run_script(*full, "quit\ntemp,a,1\nend\n");
  EXPECT_FALSE(full->script_error);
  EXPECT_EQ(var(*full, "a"), 1.0);
  EXPECT_TRUE(has_message(*full, "Quitting Process.  Quit appear 1 times.  quit process proceed to the end"));

  auto kari = make_test_state(2000, true);
  kari->script.run.kari_mode = 1;
  kari->script.run.quit_count[1] = 2;
  run_script(*kari, "quit\ntemp,a,1\nquit\ntemp,b,1\nend\n");
  EXPECT_EQ(var(*kari, "a"), 1.0);
  EXPECT_FALSE(defined(*kari, "b"));
  EXPECT_TRUE(has_message(*kari, "Quitting Process.  Quit appear 1 times.   Omit quit until  2"));
  EXPECT_EQ(messages(*kari).back(), "Finish Construction of Model");
  EXPECT_EQ(kari->script.run.quit_count[0], 2);

  auto ja = make_test_state(2000, false);
  ja->script.run.kari_mode = 1;
  ja->script.run.quit_count[1] = 1;
  run_script(*ja, "quit\nend\n");
  EXPECT_EQ(messages(*ja).back(), "【仮作成】　終了です  　Quit　出現回数=【   1 】");
}

TEST(Interpreter, IncludedFileRunsToItsEndAndReturns) {
  auto st = make_test_state(2000, true);
  run_script(*st, "end\n");  // fixes the folder of the scripts
  write_beside(*st, "part.kzt", "temp,b,a*10\nend\n");
  std::int32_t lines = run_script(*st, "temp,a,2\nファイル入力,part\ntemp,c,b+1\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "b"), 20.0);
  EXPECT_EQ(var(*st, "c"), 21.0);
  // 5 lines of the main text less 1, and the 2 lines of the included text (read plainly while
  // the script window is hidden) less 1.
  EXPECT_EQ(lines, 4 + 1);
  EXPECT_EQ(st->forms.form2.List_Shori_File.items.count(), 3);
  EXPECT_EQ(st->forms.form2.List_Shori_File.items[1], "part");
  // The main script is shown again after the run.
  EXPECT_EQ(st->forms.form2.memo_macro.lines[1], "ファイル入力,part");
}

// A priority run keeps every script file that its script includes with the priority scripts;
// another run keeps none.
std::vector<std::string> kept_scripts;

TEST(Interpreter, APriorityRunKeepsTheScriptsItIncludes) {
  for (bool priority : {false, true}) {
    auto st = make_test_state(2000, true);
    run_script(*st, "end\n");
    write_beside(*st, "part.kzt", "temp,b,1\nend\n");
    kept_scripts.clear();
    st->handlers.yusen_hozon = [](State&, const std::string& file) { kept_scripts.push_back(file); };
    st->forms.form1_toprow.yusen_panel.visible = priority;
    run_script(*st, "ファイル入力,part\nend\n");
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    if (priority) {
      ASSERT_EQ(kept_scripts.size(), 1u);
      EXPECT_EQ(kept_scripts[0], st->script.run.macro_path + "\\part.kzt");
    } else {
      EXPECT_TRUE(kept_scripts.empty());
    }
  }
}

TEST(Interpreter, ASideBlockReadInNumbersAutomaticCopiesFromCopyOne) {
  // Nodes 1..3 selected, node 4 not (the file names on disk are UTF-8); three rows of copies of the selection, numbered
  // automatically. Without a side block the first row is the sources themselves (4 + 6 nodes);
  // after a file named 側面ブ... every row is new (4 + 9), as "autoa" gives.
  const std::string model = "node,1,0,0,0,3,2,0,0\nnode,4,9,9,9\nnodesel,n,n,1,3\n";
  struct Case {
    const char* file;
    int nodes;
  } cases[] = {{"側面ブロック", 13}, {"part", 10}};
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, "end\n");
    write_beside(*st, platform::cp932_to_utf8(std::string(c.file) + ".kzt"), "end\n");
    run_script(*st, model + "inputfile," + c.file + "\nnodecopy,3,auto,sall,x,,0,1,0\nend\n");
    ASSERT_FALSE(st->script_error) << c.file << " " << messages(*st).back();
    EXPECT_EQ(st->model.node_count, c.nodes) << c.file;
  }
  // The next run starts without the side block.
  auto st = make_test_state(2000, true);
  run_script(*st, "end\n");
  write_beside(*st, platform::cp932_to_utf8("側面ブロック.kzt"), "end\n");
  run_script(*st, model + "inputfile,側面ブロック\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  run_script(*st, model + "nodecopy,3,auto,sall,x,,0,1,0\nend\n");
  EXPECT_EQ(st->model.node_count, 10);
}

TEST(Interpreter, IncludeOnTheFirstLineReturnsToo) {
  auto st = make_test_state(2000, true);
  run_script(*st, "end\n");
  write_beside(*st, "first.kzt", "temp,a,1\nend\n");
  run_script(*st, "inputfile,first\ntemp,b,a+1\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "b"), 2.0);
}

TEST(Interpreter, FileInputFaults) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"inputfile,part.a\nend\n", "ERROR ERROR use of period is not acceptable part.a"},
      {"inputfile,missing_part\nend\n", "does not exist"},
      {"inputfile,nested\nend\n", "ERROR ERROR input_File can be used only at 1st Script file  "},
      {"inputfile,binary\nend\n", "Error   "},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, "end\n");
    write_beside(*st, "nested.kzt", "inputfile,other\nend\n");
    write_beside(*st, "other.kzt", "end\n");
    write_beside(*st, "binary.kzt", std::string("\x7f\x45\x4c\x46\x02\x01\x00\x00\xff\xfe,,\x81", 13));
    run_script(*st, c.script);
    EXPECT_TRUE(st->script_error) << c.script;
    EXPECT_TRUE(has_message(*st, c.message)) << c.script;
  }
}

TEST(Interpreter, FileReadLimitEndsTheRun) {
  auto st = make_test_state(2000, true);
  run_script(*st, "end\n");
  write_beside(*st, "p.kzt", "end\n");
  // Every include and every return counts as a file read; the loop repeats the include.
  run_script(*st, "loop,i=1,i=500\ninputfile,p\nloopend\nend\n");
  // The English text is no error word, but it fails the run as the Japanese one does.
  EXPECT_EQ(messages(*st).back(), "Total number of times of reading script file exceed limitation ");
  EXPECT_EQ(st->script.run.read_file_count, 201);
  EXPECT_TRUE(st->script_error);

  auto ja = make_test_state(2000, false);
  run_script(*ja, "end\n");
  write_beside(*ja, "p.kzt", "end\n");
  run_script(*ja, "loop,i=1,i=500\ninputfile,p\nloopend\ntemp,after,1\nend\n");
  EXPECT_TRUE(ja->script_error);
  EXPECT_EQ(messages(*ja).back(), "エラー 　ファイル　読込み回数が多過ぎます。");
  EXPECT_FALSE(defined(*ja, "after"));
}

// An included name that is no regular file is refused at once with the reason, not read
// (a pipe would block the run, a device never end it).
TEST(Interpreter, IncludedPipeIsRefusedWithItsReason) {
  auto st = make_test_state(2000, true);
  run_script(*st, "end\n");
  const std::string folder = script_folder(*st);
  mkfifo((folder + "/pipe.kzt").c_str(), 0600);
  run_script(*st, "inputfile,pipe\ntemp,after,1\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_NE(messages(*st).back().find("cannot be read: it is not a regular file"), std::string::npos)
      << messages(*st).back();
  EXPECT_FALSE(defined(*st, "after"));
}

TEST(Interpreter, LongScriptsAndLongLinesEndWithTheirMessage) {
  std::string many;
  for (int k = 0; k < 100000; ++k) many += "temp,a," + std::to_string(k) + "\n";
  auto st = make_test_state(2000, true);
  run_script(*st, many);
  // The message list refuses lines beyond its link table; the run ends there with its message.
  EXPECT_TRUE(st->script_error);
  EXPECT_GE(var(*st, "a"), 8999.0);

  // Lines inside a loop do not use up the end guard: a loop of 99,999 passes runs whole, and
  // without an end statement the run still ends at the guard.
  auto looped = make_test_state(2000, true);
  run_script(*looped, "loop,i=1,i=99999\ntemp,a,i\nloopend\n");
  EXPECT_TRUE(looped->script_error);
  EXPECT_NE(messages(*looped).back().find("ERROR ERROR. End statement is necessaly  at bottom of the script lines"),
            std::string::npos);
  EXPECT_EQ(var(*looped, "a"), 99999.0);

  auto big = make_test_state(2000, true);
  run_script(*big, "temp,a,1\n" + std::string(1 << 20, 'x') + "\nend\n");
  EXPECT_TRUE(big->script_error);
  EXPECT_EQ(var(*big, "a"), 1.0);
}

TEST(Interpreter, LoopWithoutAnEndStatementDoesNotRunForEver) {
  auto st = make_test_state(2000, true);
  run_script_raw(*st, "loop,i=1,i=3\ntemp,a,i\n");
  EXPECT_TRUE(st->script_error);
}

TEST(Interpreter, StopRequestDuringTheResetStopsTheRun) {
  // The reset clears the stop request first and pumps messages while it clears the tables; a
  // stop click handled there stays set and stops the run before its first line. (The clear
  // pumps every quarter of its node range, so the capacity must hold more than a quarter.)
  auto st = make_test_state(60000, true);
  st->gui.post([&] { st->stop_flag = true; });
  run_script(*st, "temp,a,1\nend\n");
  EXPECT_TRUE(st->stop_flag);
  EXPECT_FALSE(defined(*st, "a"));
}

// A shape check that found faults keeps its faulty elements as the selection of the picture; the
// next build starts afresh and shows its whole model selected.
TEST(Interpreter, AFailedShapeCheckDoesNotHoldTheNextBuild) {
  auto st = make_test_state(2000, true);
  run_script(*st, "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,0.1763,0\nelem,1,2,3,3\nelemsel,all\nelem_check,15,0.01\nend\n");
  ASSERT_TRUE(st->script_error) << messages(*st).back();
  ASSERT_EQ(st->view.elem_check_ng, 1);
  run_script(*st, "node,1,0,0,0\nnode,2,2,0,0\nnode,3,2,2,0\nnode,4,0,2,0\nelem,1,2,3,4\nend\n");
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(st->view.elem_check_ng, 0);
  EXPECT_EQ(st->model.elem_flag[1][1], 1);  // the element is shown selected
  EXPECT_NE(st->mesh.sel.disp_mode, 12);
}

TEST(Interpreter, CapacityReachedEndsWithTheOverflowMessage) {
  auto st = make_test_state(2000, true);
  st->forms.form1_busy.Edit11.visible = false;
  st->forms.form2.memo_macro.set_text("end\n ");
  st->model.node_count = 1999;
  script::Trace_memo(*st);
  EXPECT_EQ(messages(*st).back(), "ERROR Number of Elements Exceed 2000");
}

}  // namespace
