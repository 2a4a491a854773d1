// The PrePost button and item commands and the readers of their controls in expressions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/mesh_state.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "script/prepost_items.h"
#include "script/script_state.h"
#include "script/terms.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"
#include "forms/TForm18.h"

namespace {

// The number at the end of the script's file name selects the button, so this must agree with
// PrePost_3.kzt below. It also indexes the control arrays of form18.
constexpr int kButton = 3;

// A state whose slot-6 script is the companion script of button 3.
std::unique_ptr<State> prepost_state(bool english = true) {
  auto st = make_test_state(2000, english);
  st->forms.form1_toprow.yusen_panel.visible = false;
  st->script.run.macro_file[6] = "C:\\MODEL\\PrePost_3.kzt";
  return st;
}

// Uses the raw run, so a test can run several scripts on one state and see what the controls keep
// between them. The lines must end with a line break, because end follows directly.
void run(State& st, const std::string& lines) { run_script_raw(st, lines + "end\n \n"); }

std::vector<std::string> entries(const State& st, int set) {
  const auto& f18 = st.forms.form18;
  return (set == 1 ? f18.choice_item_1[kButton] : f18.choice_item_2[kButton])->items.items();
}

using Texts = std::vector<std::string>;

// Numbers after Num are read in groups of first, last and step: 1,7,2,20,22,1 gives 1 3 5 7 and
// then 20 21 22, with quoted texts added behind. A first number above the last gives an empty list
// without an error, and step 0 counts as 1. With fig the values are single expressions, so 2*2
// becomes 4.
TEST(PrePostItems, ListsFromQuotedTextsNumbersAndRanges) {
  struct Case {
    const char* line;
    Texts list;
  };
  const Case cases[] = {
      {"item,Num,1,7,1", {"1", "2", "3", "4", "5", "6", "7"}},
      {"item,Num,1,6,1,\"0\",\"A\",\"B\"", {"1", "2", "3", "4", "5", "6", "0", "A", "B"}},
      {"item,Num,1,7,2,20,22,1,\"A\",\"B\"", {"1", "3", "5", "7", "20", "21", "22", "A", "B"}},
      {"item,Num,5,1", {}},
      {"item,Num,1,3,0", {"1", "2", "3"}},
      {"item,fig,1.5,2*2", {"1.5", "4"}},
      {"item,,\"x\",\"y\",\"z\"", {"x", "y", "z"}},
      {"item,1,\"x\",\"y\",\"z\"", {"x", "y", "z"}},
  };
  for (const Case& c : cases) {
    auto st = prepost_state();
    // The button line has to come first, since an item line without it is refused.
    run(*st, "button,\"Run\"\n" + std::string(c.line) + "\n");
    EXPECT_FALSE(st->script_error) << c.line << ::testing::PrintToString(messages(*st));
    EXPECT_EQ(entries(*st, 1), c.list) << c.line;
    // The list is shown even when it ends up empty, as with the range 5,1.
    EXPECT_TRUE(st->forms.form18.choice_item_1[kButton]->visible) << c.line;
    EXPECT_EQ(st->forms.form18.prepost_button[kButton]->caption, "Run");
  }
  // Set 2 after set 1, from a range that starts at item 3.
  auto st = prepost_state();
  // Naming the list moves the numbers one place along: in item,2,num,1,4,1 they start at item 3,
  // counted from 0, where item,Num,1,7,1 has them from item 2. The message confirms this as k1=3.
  run(*st, "button,Run\nitem,1,\"a\"\nitem,2,num,1,4,1\n");
  EXPECT_FALSE(st->script_error) << ::testing::PrintToString(messages(*st));
  EXPECT_EQ(entries(*st, 2), (Texts{"1", "2", "3", "4"}));
  EXPECT_TRUE(has_message(*st, "2nd Items has set. Numer of Items is 4kmax=4 1 2 3 4 k1=3 k2=6 Item_k=2 Prepost_3"));
}

TEST(PrePostItems, QuotedValuesAreOutputNames) {
  // A text box value joins quoted pieces with the data name and the deck title; a list entry
  // written as one quoted word keeps a word that follows its quote.
  auto st = prepost_state();
  // Unquoted data_name and mtitle are replaced by these two values, so the pieces join to
  // D_model1_Beam. with the quoted dot at the end.
  st->output_plan.data_name = "model1";
  st->output_plan.deck_title_buf = "Beam";
  run(*st,
      "button,Run\nitem,,\"data_name\",\"abc\"\nitem,text,\"D_\"+data_name+\"_\"+mtitle+\".\"\n");
  EXPECT_FALSE(st->script_error) << ::testing::PrintToString(messages(*st));
  // Inside quotes data_name is plain text, so the list shows the word and not model1.
  EXPECT_EQ(entries(*st, 1), (Texts{"data_name", "abc"}));
  EXPECT_EQ(st->forms.form18.text_item_1[kButton]->text(), "D_model1_Beam.");
  // An odd quote count is refused with the output name's message.
  auto ja = prepost_state(false);
  // The value holds three quotes, so one of them has no partner.
  run(*ja, "button,Run\nitem,text,\"a\"\"\n");
  EXPECT_TRUE(has_message(*ja, "エラー　（出力）ダブルクオテーションが不適切です  または　出力未記載  k0=3"))
      << ::testing::PrintToString(messages(*ja));
}

TEST(PrePostItems, RefusedLines) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The limits are separate. A number above 100 is refused even for a range of two numbers, and
  // the 50 entries are counted over the whole line: 1 to 40 and 41 to 80 fit one by one but make
  // 80 together. The second list and the second text box both need their first one to exist.
  const Case cases[] = {
      {"item,\"a\"\n",
       "Error Please set Preost button. To set item without Setting PrePost Button is not acceptable."},
      {"button,Run\nitem,Num,1,101\n",
       "Error too mutch Number Items. 1st=1 2nd=101j3=101　Limitation=100 Prepost_3"},
      {"button,Run\nitem,,x\n", "Error Please set item or figure at 2st input Prepost_3"},
      {"button,Run\nitem,Num,1,40,1,41,80,1\n", "Error too many items. Limitation=50"},
      {"button,Run\nitem,2,\"A\"\n", "Error Please set 1st. Prepost_3"},
      {"button,Run\nitem,2-text,\"1\"\n", "Error Please set 1st. Prepost_3"},
  };
  for (const Case& c : cases) {
    auto st = prepost_state();
    run(*st, c.script);
    EXPECT_TRUE(st->script_error) << c.script;
    // Searches the whole message list, so further messages around the refusal do not matter.
    EXPECT_TRUE(has_message(*st, c.message)) << c.script << ::testing::PrintToString(messages(*st));
  }
  // A script that is no PrePost script defines nothing.
  auto st = prepost_state();
  st->script.run.macro_file[6] = "C:\\MODEL\\other.kzt";
  run(*st, "temp,a,1\nbutton,Run\n");
  EXPECT_TRUE(has_message(*st, "Error Script File name must be sutch as Prepost_1. Now name of Script=other"))
      << ::testing::PrintToString(messages(*st));
  // The button's caption is still empty, so the refusal came before the control was touched.
  EXPECT_EQ(st->forms.form18.prepost_button[kButton]->caption, "");
}

// The path must contain prepost in some letter case, and a folder name is enough:
// C:\prepost\abc_3.kzt gives 3. The number follows the underscore before the extension .kzt. A
// number of 16, a missing extension or a different one gives 0, the answer for a script that
// belongs to no button.
TEST(PrePostItems, CommandTestOfTheScriptName) {
  struct Case {
    const char* path;
    int k;
  } cases[] = {
      {"C:\\prepost\\abc_3.kzt", 3},     {"C:\\PrePost\\x_12.KZT", 12},  {"C:\\MODEL\\PP_3.kzt", 0},
      {"C:\\MODEL\\PrePost_16.kzt", 0},  {"prepost_3", 0},               {"C:\\prepost\\abc_3.kz", 0},
  };
  auto st = prepost_state();
  for (const Case& c : cases) EXPECT_EQ(script::Define_Post_Name_k_mfile(*st, 0, c.path), c.k) << c.path;
  EXPECT_TRUE(messages(*st).empty()) << "line 0 says nothing";
}

TEST(PrePostItems, TextBoxesKeepTheUsersValueUnlessReset) {
  auto st = prepost_state();
  // A reference into the state, so the checks after each run see the same control that the script
  // works on.
  auto& box = *st->forms.form18.text_item_1[kButton];
  run(*st, "button,Run\nitem,text,\"20\"\nitem,2-text,\"1.5\"\n");
  EXPECT_FALSE(st->script_error) << ::testing::PrintToString(messages(*st));
  EXPECT_EQ(box.text(), "20");
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.font.color, core::RColor(155, 0, 0));
  EXPECT_EQ(st->forms.form18.text_item_2[kButton]->text(), "1.5");
  // The user types; a later run that is no build from a build button keeps it.
  box.set_text("33");
  st->forms.form2.Sakusei_Start.caption = "*";
  run(*st, "button,Run\nitem,text,\"20\"\n");
  EXPECT_EQ(box.text(), "33");
  // The reset form of the command overrides the typed 33 even though the run still does not come
  // from a build button.
  run(*st, "button,Run\nitem,reset-text,\"20\"\n");
  EXPECT_EQ(box.text(), "20");
}

TEST(PrePostItems, ListsKeepTheChoiceOfAPressedButton) {
  auto st = prepost_state();
  auto& list = *st->forms.form18.choice_item_1[kButton];
  auto& button = *st->forms.form18.prepost_button[kButton];
  run(*st, "button,Run\nitem,,\"x\",\"y\",\"z\"\n");
  // The index is zero-based, so this chooses z, the last of three entries.
  list.select(2);
  button.bevel_outer = 1;  // pressed: its script is the slot-6 script
  st->forms.form2.Sakusei_Start.caption = "*";
  run(*st, "button,Run\nitem,,\"p\",\"q\"\n");
  EXPECT_EQ(entries(*st, 1), (Texts{"x", "y", "z"}));
  // The new entries p and q were ignored as a whole. Replacing the list but keeping index 2 would
  // point past its end.
  EXPECT_EQ(list.item_index, 2);
  // Rebuilt with reset: the old choice lies beyond the new entries, so the last one is chosen.
  run(*st, "button,Run\nitem,reset,\"p\",\"q\"\n");
  EXPECT_EQ(entries(*st, 1), (Texts{"p", "q"}));
  EXPECT_EQ(list.item_index, 1);
  EXPECT_EQ(list.text(), "q");
  // The add form appends: p and q stay and r follows, where reset alone would have left r as the
  // one entry.
  run(*st, "button,Run\nitem,reset-add,\"r\"\n");
  EXPECT_EQ(entries(*st, 1), (Texts{"p", "q", "r"}));
}

// The readers see the controls of the button whose script runs in slot-6 mode.
TEST(PrePostItems, ReadersInExpressions) {
  auto st = prepost_state();
  run(*st, "button,Run\nitem,,\"x\",\"y\",\"z\"\nitem,text,\"1.5\"\nitem,2-text,\"b\"\ntemp,b,7\n");
  // Chooses y. The position reader counts from 1, so e_item_x1 gives 2 for this index 1, while
  // e_item_n1 gives the number of entries, 3.
  st->forms.form18.choice_item_1[kButton]->select(1);
  auto& f2 = st->forms.form2;
  // The readers need two things: this box checked, and a first entry in List_Shori_File whose
  // number tells them which button's controls to read.
  f2.tandoku_post.checked = true;
  f2.List_Shori_File.items.clear();
  f2.List_Shori_File.items.add("PrePost_3");
  struct Case {
    const char* name;
    double value;
    bool error;
  };
  // The content of a text box is evaluated as an expression: box 2 holds b, and the script
  // variable b is 7. The second list was not defined, so both of its readers give 0 and raise the
  // error.
  const Case cases[] = {
      {"e_item_x1", 2, false}, {"e_item_n1", 3, false}, {"e_text_x1", 1.5, false},
      {"e_text_x2", 7, false}, {"e_item_n2", 0, true},  {"e_item_x2", 0, true},
  };
  for (const Case& c : cases) {
    // The flags outlast a call, so without clearing them an error in one case would show up in the
    // next.
    st->script_error = false;
    st->stop_flag = false;
    EXPECT_EQ(script::Buf_To_Float_2x(*st, 1, c.name), c.value) << c.name;
    EXPECT_EQ(st->script_error, c.error) << c.name;
  }
  EXPECT_TRUE(has_message(*st, "ERROR setting of items are not correct."));
  // A list of numbers gives the chosen number.
  f2.tandoku_post.checked = false;
  run(*st, "button,Run\nitem,reset-num,1,7,2\n");
  // The range 1,7,2 gives 1 3 5 7, so index 2 is the entry 5. The d reader returns that number,
  // not the position 3.
  st->forms.form18.choice_item_1[kButton]->select(2);
  f2.tandoku_post.checked = true;
  f2.List_Shori_File.items.clear();
  f2.List_Shori_File.items.add("PrePost_3");
  st->script_error = false;
  EXPECT_EQ(script::Buf_To_Float_2x(*st, 1, "e_item_d1"), 5);
  // Outside slot-6 mode, or with another first script, the readers refuse.
  for (const char* first : {"PrePost_3", "PrePost_16", "PrePost_x"}) {
    // The valid name PrePost_3 is paired with the mode switched off, so it is refused for the mode
    // alone. The other two run with the mode on and are refused for their names: 16 lies above 15
    // and x is no number.
    f2.tandoku_post.checked = std::string(first) != "PrePost_3";
    f2.List_Shori_File.items.set(0, first);
    st->script_error = false;
    // This refusal returns kItemUndefined, so it can be told from the 0 given for a missing list.
    EXPECT_EQ(script::Buf_To_Float_2x(*st, 1, "e_item_x1"), script::kItemUndefined) << first;
    EXPECT_TRUE(st->script_error) << first;
  }
  EXPECT_TRUE(has_message(*st, "ERROR Script file name should be from Prepost_1 to Prepost_15.  Now name qz Script=PrePost_x"));
}

// Saving takes precedence and gives -1000 whatever the boxes hold, and kari_mode 0 gives 0.
// Otherwise the two boxes form a number: 0 and 3 give 3, an empty tens box with 4 gives 4, and 2
// with empty units gives 21. Two zeros, or a text that is no number, fall back to 1.
TEST(PrePostItems, ProvisionalBuildState) {
  struct Case {
    bool saving;
    int kari;
    const char* tens;
    const char* units;
    std::int32_t value;
  };
  const Case cases[] = {
      {false, 0, "0", "3", 0},  {false, 1, "0", "3", 3}, {false, 1, "0", "0", 1},
      {false, 1, "2", "", 21},  {false, 1, "", "4", 4},   {false, 1, "x", "4", 1},
      {true, 1, "0", "3", -1000},
  };
  for (const Case& c : cases) {
    auto st = prepost_state();
    st->script.run.hozon_flag[0] = c.saving;
    st->script.run.kari_mode = c.kari;
    st->forms.form2.quit_1kt.set_text(c.tens);
    st->forms.form2.quit_2kt.set_text(c.units);
    EXPECT_EQ(script::kari_settei(*st), c.value) << c.tens << "/" << c.units;
  }
}

TEST(PrePostItems, DrawRefusesList2WithoutList1InSlot6Mode) {
  auto st = prepost_state();
  // Shows list 2 directly, without item commands, since those would already refuse a second list
  // without a first.
  st->forms.form18.choice_item_2[kButton]->visible = true;
  st->forms.form2.visible = true;
  st->forms.form2.tandoku_post.checked = true;
  run(*st, "draw,1\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "ERROR Please set 1st Items Before setting 2nd Items. 3"));
}

TEST(PrePostItems, DrawInSlot6ModeNamesAScriptThatIsNoPrePostScript) {
  for (const bool slot6 : {true, false}) {
    auto st = prepost_state();
    st->script.run.macro_file[6] = "C:\\MODEL\\post.kzt";
    st->forms.form2.visible = true;
    st->forms.form2.tandoku_post.checked = slot6;
    run(*st, "temp,a,1\ndraw,1\n");  // the name is told for lines after the first
    // The same script and file name run in both modes: the name matters to draw in slot-6 mode,
    // while outside it the drawing goes ahead.
    EXPECT_EQ(st->script_error, slot6);
    EXPECT_EQ(has_message(*st, "Error Script File name must be sutch as Prepost_1. Now name of Script=post"), slot6);
    // The refused draw leaves the display mode at 0; the accepted draw,1 sets it to 1.
    EXPECT_EQ(st->mesh.sel.disp_mode, slot6 ? 0 : 1);
  }
}

}  // namespace
