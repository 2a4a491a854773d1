/*
 * Checks how messages of a script run travel from a call to the list, the box, the status panel,
 * the list file and attached outputs. A call is counted first; then line number, rapid mode and an
 * earlier failure decide whether the text is listed and linked to its script line. A text that
 * reads as an error fails the run, and from then on ordinary messages are counted but no longer
 * listed. This state lives in the script and form objects of one test state, so each test builds
 * its own, and reset_messages has to come before a further run.
 */
#include "script/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/state.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_status.h"
#include "forms/TForm2.h"

namespace {

// The beginning of the text decides: erro in any mix of case, エラ or 警告. One character less is not
// enough, as err and エ show, and a leading blank also hides the word. The English Warning does not
// count as an error here.
TEST(MessageList, ErrorRule) {
  struct Case {
    const char* text;
    bool error;
  };
  const Case cases[] = {
      {"Error in line", true}, {"ERROR", true},    {"eRrOr", true},     {"erro", true},
      {"err", false},          {"Warning x", false}, {"エラー　x", true}, {"エラ", true},
      {"警告です", true},      {"エ", false},       {"", false},         {" Error", false},
  };
  for (const auto& c : cases) EXPECT_EQ(script::is_error_text(c.text), c.error) << c.text;
}

// A negative line number makes the call silent. Even an error text is then neither listed nor able
// to fail the run; only message_calls grows.
TEST(MessageList, NegativeLineOnlyCountsTheCall) {
  auto st = make_test_state(100, true);
  script::Write_Message(*st, -1, "Error never listed");
  EXPECT_EQ(st->script.messages.message_calls, 1);
  // message_count is the index of the last listed message, so -1 stands for an empty list and 0
  // for one message.
  EXPECT_EQ(st->script.messages.message_count, -1);
  EXPECT_EQ(listed(*st).count(), 0);
  EXPECT_FALSE(st->script_error);
}

// The links run both ways: List_to_Memo and List_to_File lead from a message to its line and to
// the pair of macro slot and file number, while memo_to_vlist leads from line and file number back
// to the message, or to -1 if there is none.
TEST(MessageList, ListsAndLinksEveryMessageOfAScriptLine) {
  auto st = make_test_state(100, true);
  st->script.run.macro_slot = 2;
  st->script.run.read_file_count = 1;
  script::Write_Message(*st, 3, "Node 1 has been set");
  script::Write_Message(*st, 4, "Node 2 has been set");
  auto& m = st->script.messages;
  ASSERT_EQ(listed(*st).count(), 2);
  EXPECT_EQ(listed(*st)[1], "Node 2 has been set");
  EXPECT_EQ(m.message_count, 1);
  EXPECT_EQ(m.message_calls, 2);
  EXPECT_EQ(m.List_to_Memo[1], 4);
  EXPECT_EQ(m.List_to_File[1], (std::array<std::int32_t, 2>{2, 1}));
  EXPECT_EQ(m.memo_to_vlist(3, 1), 0);
  EXPECT_EQ(m.memo_to_vlist(4, 1), 1);
  EXPECT_EQ(m.memo_to_vlist(5, 1), -1);
  EXPECT_EQ(m.last_msg_pos, (std::array<std::int32_t, 2>{4, 1}));
  EXPECT_FALSE(st->script_error);
  EXPECT_NE(st->forms.form2.ListBox_Process.color, gui::clYellow);
}

TEST(MessageList, FirstErrorFailsTheRunAndLaterMessagesAreDropped) {
  auto st = make_test_state(100, true);
  auto& box = st->forms.form1_busy.Edit11;
  script::reset_messages(*st);  // as before every run: the box is hidden
  script::Write_Message(*st, 0, "ok");
  script::Write_Message(*st, 0, "Error at line 0");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_EQ(st->forms.form2.ListBox_Process.color, gui::clYellow);
  EXPECT_EQ(box.text(), "Error at line 0");
  EXPECT_EQ(box.color, gui::clYellow);
  // The index points to the error itself: ok is message 0 and the error is message 1.
  EXPECT_EQ(st->script.messages.error_msg_index, 1);
  // At line 0 the box holds the text but stays hidden until the next call.
  EXPECT_FALSE(box.visible);
  script::Write_Message(*st, 5, "after the error");
  EXPECT_TRUE(box.visible);
  // The first error stays in the box. The four calls are all counted, yet the list holds two
  // entries, because both calls after the failure are dropped.
  script::Write_Message(*st, 6, "Error again");
  EXPECT_EQ(listed(*st).count(), 2);
  EXPECT_EQ(box.text(), "Error at line 0");
  EXPECT_EQ(st->script.messages.message_calls, 4);
}

TEST(MessageList, ErrorAtALaterLineShowsTheBoxAndRestoresTheButtons) {
  auto st = make_test_state(100, false);
  int relayouts = 0, restores = 0;
  // The window work is reached through callbacks, so counters can stand in for it and show how
  // often each is asked for.
  st->script.messages.Form1_resize_je = [&] { ++relayouts; };
  st->script.messages.Button_Draw = [&] { ++restores; };
  script::Write_Message(*st, 2, "エラー　一つ目");
  EXPECT_TRUE(st->forms.form1_busy.Edit11.visible);
  EXPECT_EQ(relayouts, 1);
  EXPECT_EQ(restores, 0);  // an empty model has no run buttons to restore

  auto st2 = make_test_state(100, false);
  st2->script.messages.Button_Draw = [&] { ++restores; };
  // One node is enough to make the model count as not empty, and then the error also restores the
  // buttons. The counter is shared with the first state, which added nothing, so 1 comes from this
  // call alone.
  st2->model.node_count = 1;
  script::Write_Message(*st2, 2, "警告　二つ目");
  EXPECT_TRUE(st2->script_error);
  EXPECT_EQ(restores, 1);
}

// Rapid mode drops ordinary texts before they take a place in the list: after one dropped text the
// error becomes message 0, although it is the second call.
TEST(MessageList, RapidModeListsOnlyErrors) {
  auto st = make_test_state(100, true);
  st->script.messages.rapid_mode = true;
  script::Write_Message(*st, 1, "Node 1 has been set");
  EXPECT_EQ(st->script.messages.message_count, -1);
  EXPECT_EQ(st->script.messages.message_calls, 1);
  EXPECT_EQ(listed(*st).count(), 0);
  script::Write_Message(*st, 2, "Error in rapid mode");
  ASSERT_EQ(listed(*st).count(), 1);
  EXPECT_EQ(st->script.messages.message_count, 0);
  EXPECT_TRUE(st->script_error);
}

TEST(MessageList, StatusPanelShowsEveryFifthLineOutsideLoops) {
  auto st = make_test_state(100, true);
  const auto& panel = st->forms.form1_status.StatusBar3.panels[1];
  script::Write_Message(*st, 10, "ten");
  EXPECT_EQ(panel.text, "ten");
  script::Write_Message(*st, 7, "seven");
  EXPECT_EQ(panel.text, "ten");
  st->script.run.loop_active[2] = 1;
  script::Write_Message(*st, 15, "fifteen in a loop");
  EXPECT_EQ(panel.text, "ten");
  EXPECT_EQ(listed(*st).count(), 3);
}

TEST(MessageList, CapacityMessageIsTheLastOne) {
  auto st = make_test_state(100, true);
  auto& m = st->script.messages;
  ASSERT_EQ(m.list_max, 200000);
  // These calls fill the indexes 0 to 199999 without a failure. The next message gets index
  // 200000, equal to list_max, and is the one that carries the capacity notice. The notice begins
  // with エラ, so by the error rule it fails the run, whatever the text behind it says.
  for (int k = 0; k < 200000; ++k) script::Write_Message(*st, 1, "step");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(listed(*st)[199999], "step");
  script::Write_Message(*st, 1, "step");
  ASSERT_EQ(listed(*st).count(), 200001);
  EXPECT_EQ(listed(*st)[200000],
            "エラー、処理が多過ぎます。メッセージ記述の制限数は 200000 です。step");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(m.List_to_Memo[200000], 1);
  script::Write_Message(*st, 1, "step");
  EXPECT_EQ(listed(*st).count(), 200001);
  // A caller that clears the failure without a reset finds the list full: nothing more is
  // listed or linked, and the run fails again.
  st->script_error = false;
  // Colour and box are put back along with the flag, so that the state looks like that of a run
  // without an error and the full list alone is left to refuse the message.
  st->forms.form2.ListBox_Process.color = gui::clWindow;
  st->forms.form1_busy.Edit11.visible = false;
  script::Write_Message(*st, 1, "more");
  script::Write_Message_2(*st, 1, "more");
  EXPECT_EQ(listed(*st).count(), 200001);
  EXPECT_EQ(m.message_count, 200000);
  EXPECT_TRUE(st->script_error);
}

TEST(MessageList, LinePrefixFromLine9000) {
  auto st = make_test_state(100, true);
  st->script.run.read_file_count = 1;
  script::Write_Message(*st, 9000, "x");
  ASSERT_EQ(listed(*st).count(), 1);
  EXPECT_EQ(listed(*st)[0],
            "エラー、処理が多過ぎます。i=9000  メッセージ記述の制限数は 9000 です。x");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->script.messages.memo_to_vlist(9000, 1), 0);

  auto st2 = make_test_state(100, true);
  st2->script.run.read_file_count = 1;
  script::Write_Message(*st2, 12345, "y");
  EXPECT_EQ(listed(*st2)[0],
            "エラー、処理が多過ぎます。i=12345  メッセージ記述の制限数は 9000 です。y");
  EXPECT_EQ(st2->script.messages.List_to_Memo[0], 12345);
}

TEST(MessageList, BothPrefixesTogether) {
  auto st = make_test_state(100, true);
  st->script.messages.list_max = 1;
  script::Write_Message(*st, 1, "a");
  script::Write_Message(*st, 9001, "b");
  EXPECT_EQ(listed(*st)[1],
            "エラー、処理が多過ぎます。i=9001  メッセージ記述の制限数は 9000 です。"
            "エラー、処理が多過ぎます。メッセージ記述の制限数は 1 です。b");
}

// Files 1 and 3 are the same script, as their paths differ only in case. A message of the third
// reading is therefore linked under both numbers, and the links of the first reading are carried
// over to number 3. File 2 is a different script and gets no link.
TEST(MessageList, FileReadAgainKeepsTheLinksOfItsFirstReading) {
  auto st = make_test_state(100, true);
  auto& run = st->script.run;
  auto& m = st->script.messages;
  run.macro_file_now = "C:\\work\\main.kzt";
  run.macro_file[1] = "c:\\WORK\\main.kzt";
  m.Vname[1] = "C:\\work\\main.kzt";
  m.Vname[2] = "C:\\work\\other.kzt";
  m.Vname[3] = "C:\\Work\\Main.kzt";
  run.read_file_count = 1;
  script::Write_Message(*st, 0, "first line");  // message 0
  run.read_file_count = 3;
  script::Write_Message(*st, 2, "third line");  // message 1
  EXPECT_EQ(m.memo_to_vlist(0, 1), 0);
  EXPECT_EQ(m.memo_to_vlist(2, 1), 1);
  EXPECT_EQ(m.memo_to_vlist(0, 3), 0);
  EXPECT_EQ(m.memo_to_vlist(1, 3), -1);
  EXPECT_EQ(m.memo_to_vlist(2, 3), 1);
  EXPECT_EQ(m.memo_to_vlist(2, 2), -1);

  // Without a shown script that is a registered slot nothing is copied.
  run.macro_file[1] = "C:\\work\\else.kzt";
  run.read_file_count = 1;
  // The same pattern of a first and a third reading is repeated with new lines, 5 and 6, so that
  // links made above cannot answer the two checks below.
  script::Write_Message(*st, 5, "x");  // message 2
  run.read_file_count = 3;
  script::Write_Message(*st, 6, "y");  // message 3
  EXPECT_EQ(m.memo_to_vlist(5, 3), -1);
  EXPECT_EQ(m.memo_to_vlist(6, 1), -1);
}

TEST(MessageList, ScriptMessageCommands) {
  auto st = make_test_state(100, true);
  auto& box = st->forms.form1_busy.Edit11;
  // This command writes its text into the box as well as the list. A plain text is a notice: the
  // box turns aqua, message_warned is set and the run goes on.
  script::Write_Message_2(*st, 3, "Please check the model");
  EXPECT_EQ(listed(*st).count(), 1);
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.text(), "Please check the model");
  EXPECT_EQ(box.color, gui::clAqua);
  EXPECT_TRUE(st->script.messages.message_warned);
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(st->stop_flag);

  auto st2 = make_test_state(100, true);
  // Unlike in the general error rule, the English word warning counts as a failure for this
  // command. It sets script_error but leaves stop_flag alone, whereas an error from Write_Message
  // sets both.
  script::Write_Message_2(*st2, 3, "warning: thin wall");
  EXPECT_TRUE(st2->script_error);
  EXPECT_FALSE(st2->stop_flag);
  EXPECT_EQ(st2->script.messages.error_msg_index, 0);
  // The box is visible, so the message list takes nothing more in this run.
  script::Write_Message(*st2, 4, "Node 1 has been set");
  EXPECT_EQ(listed(*st2).count(), 1);

  // A failed run still shows the text, but does not list it.
  auto st3 = make_test_state(100, false);
  st3->script_error = true;
  script::Write_Message_2(*st3, 3, "警告　厚さ");
  EXPECT_EQ(listed(*st3).count(), 0);
  EXPECT_EQ(st3->forms.form1_busy.Edit11.text(), "警告　厚さ");
  EXPECT_EQ(st3->script.messages.message_calls, 1);
}

// With a limit of 3 the indexes are 0, 1 and 2. The command reacts one message earlier than
// Write_Message: index 2 already puts the notice in the box and fails the run, while the list
// entry keeps the bare text.
TEST(MessageList, ScriptMessageNearTheCapacityGetsThePrefixInTheBoxOnly) {
  auto st = make_test_state(100, true);
  st->script.messages.list_max = 3;
  script::Write_Message(*st, 1, "a");
  script::Write_Message_2(*st, 1, "note");  // message 1 = list_max - 2
  EXPECT_EQ(st->forms.form1_busy.Edit11.text(), "note");
  script::Write_Message_2(*st, 1, "note");  // message 2 = list_max - 1
  EXPECT_EQ(listed(*st)[2], "note");
  EXPECT_EQ(st->forms.form1_busy.Edit11.text(),
            "エラー、処理が多過ぎます。メッセージ記述の制限数は 3 です。note");
  EXPECT_TRUE(st->script_error);
}

// The second argument of make_test_state sets the interface language, and say takes the English or
// the Japanese text by it. The choice belongs to the state, so both languages can be used side by
// side.
TEST(MessageList, SayPicksTheInterfaceLanguage) {
  auto en = make_test_state(100, true);
  auto ja = make_test_state(100, false);
  script::say(*en, 1, "Node set", "節点を設定");
  script::say(*ja, 1, "Node set", "節点を設定");
  EXPECT_EQ(listed(*en)[0], "Node set");
  EXPECT_EQ(listed(*ja)[0], "節点を設定");
}

TEST(MessageList, ResetEmptiesTheListBeforeARun) {
  auto st = make_test_state(100, true);
  script::Write_Message(*st, 1, "Error x");
  script::reset_messages(*st);
  EXPECT_EQ(st->script.messages.message_count, -1);
  EXPECT_EQ(st->script.messages.message_calls, 0);
  EXPECT_EQ(listed(*st).count(), 0);
  EXPECT_FALSE(st->forms.form1_busy.Edit11.visible);
}

TEST(MessageList, CommandLineStartWritesTheListFileAndEndsAtTheFirstError) {
  auto st = make_test_state(100, true);
  const std::string root = test_temp_dir("messages_list_file");
  std::filesystem::create_directories(root + "/C/out");
  // Script paths starting with C: are mapped to the folder C below this root, so the file lands in
  // the test's own directory. The folder has to exist before the file is opened.
  st->plat.env.root = root;
  st->forms.form1_window.show();
  ASSERT_TRUE(script::open_message_file(*st, "C:\\out\\LIST.txt"));
  EXPECT_EQ(read_all(root + "/C/out/LIST.txt"), "");
  st->script.messages.rapid_mode = true;
  script::Write_Message(*st, 1, "not listed in rapid mode");
  st->script.messages.rapid_mode = false;
  script::Write_Message(*st, 1, "Node 1 has been set");
  // The error line is still written; then the file is closed, the main window hidden and the
  // application ended. Lines end with CR LF, and the message dropped in rapid mode is not in the
  // file either.
  script::Write_Message(*st, 2, "ERROR stop here");
  EXPECT_EQ(read_all(root + "/C/out/LIST.txt"), "Node 1 has been set\r\nERROR stop here\r\n");
  EXPECT_FALSE(st->script.messages.FF);
  EXPECT_FALSE(st->forms.form1_window.visible);
  EXPECT_TRUE(st->gui.terminated);
  // Nothing is written after the file was closed.
  script::Write_Message(*st, 3, "later");
  EXPECT_EQ(read_all(root + "/C/out/LIST.txt"), "Node 1 has been set\r\nERROR stop here\r\n");
}

// An attached output gets every listed message exactly as the list shows it, and nothing that
// the list drops; detaching it stops the flow.
TEST(MessageList, AttachedSinksReceiveEveryListedMessage) {
  struct Recorder : core::MessageSink {
    std::vector<std::string> lines;
    void add(const std::string& line) override { lines.push_back(line); }
  };
  auto st = make_test_state(100, true);
  Recorder rec;
  st->script.messages.sinks.push_back(&rec);
  st->script.messages.rapid_mode = true;
  script::Write_Message(*st, 1, "not listed in rapid mode");
  st->script.messages.rapid_mode = false;
  script::Write_Message(*st, 1, "Node 1 has been set");
  script::Write_Message(*st, 2, "ERROR stop here");
  script::Write_Message(*st, 3, "dropped after the error");
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"Node 1 has been set", "ERROR stop here"}));
  // The list holds a plain pointer to rec, which is destroyed before st, so it must not stay
  // attached.
  st->script.messages.sinks.clear();
  // Without the reset the earlier error would drop the next message anyway, and the unchanged
  // count would say nothing about detaching.
  script::reset_messages(*st);
  script::Write_Message(*st, 1, "after detaching");
  EXPECT_EQ(rec.lines.size(), 2u);
}

TEST(MessageList, ListFileInAMissingFolderIsRefused) {
  auto st = make_test_state(100, true);
  st->plat.env.root = test_temp_dir("messages_list_missing");
  // The refusal is reported by the return value alone; messages are listed as usual afterwards,
  // without a file.
  EXPECT_FALSE(script::open_message_file(*st, "C:\\no\\such\\LIST.txt"));
  script::Write_Message(*st, 1, "still listed");
  EXPECT_EQ(listed(*st).count(), 1);
}

}  // namespace

namespace {

// A message echoing a huge item is cut at a character boundary and says so.
TEST(MessageList, HugeMessagesAreCutAndSaySo) {
  auto ja = make_test_state(100, false);
  // "あ" is two bytes in CP932: 999 of them and one byte more end the cut inside a character.
  std::string text = "x";
  for (int k = 0; k < 5000; ++k) text += "あ";
  script::Write_Message(*ja, 1, text);
  const std::string& shown = listed(*ja)[0];
  const std::string note = " …（メッセージを省略しました。残り " + std::to_string(text.size() - 1999) + " バイト）";
  // The sizes are unsigned; a text shorter than the note would make the subtraction below wrap
  // around.
  ASSERT_GT(shown.size(), note.size());
  EXPECT_EQ(shown.substr(shown.size() - note.size()), note);
  EXPECT_EQ(shown.substr(0, shown.size() - note.size()), text.substr(0, 1999));
  // A text within the limit is listed as it is.
  auto en = make_test_state(100, true);
  const std::string fits(script::kMessageMaxBytes, 'a');
  script::Write_Message(*en, 1, fits);
  EXPECT_EQ(listed(*en)[0], fits);
  // The script command cuts in the same way. One byte over the limit is enough, and the note comes
  // on top of the kept bytes, so a cut entry is longer than the limit.
  script::Write_Message_2(*en, 2, fits + "b");
  EXPECT_EQ(listed(*en)[1], fits.substr(0, script::kMessageMaxBytes) + " ... (message cut, 1 more bytes)");
}

}  // namespace
