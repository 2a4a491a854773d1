/*
 * Checks how script names are stored, found and judged. Names are added to tables of fixed size
 * with rows counted from 1, and jtarget_j searches the table chosen by its last argument, ignoring
 * the case of A to Z and giving 0 when nothing fits. The tests also write rows and counts
 * directly, since a lookup has to follow the tables as they stand. The name checks read the item
 * in script_items[1] for their messages and report through the message list, so it must be set
 * before they are called.
 */
#include "script/names.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace {

using script::jtarget_j;

TEST(ScriptNames, NameRuleGivesIntegerNames) {
  struct Case {
    const char* name;
    bool integer;
  };
  const Case cases[] = {{"n1", true},  {"Kount", true}, {"i", true},   {"J", true},
                        {"max", true}, {"a", false},    {"x1", false}, {"", false},
                        {"長さ", false}};
  for (const auto& c : cases) EXPECT_EQ(script::is_integer_name(c.name), c.integer) << c.name;
}

TEST(ScriptNames, LookupsIgnoreCaseAndTakeTheFirstRow) {
  auto st = make_test_state(100, true);
  auto& n = st->script.names;
  EXPECT_EQ(script::add_script_var(*st, "abc", 1.0, {}), 1);
  EXPECT_EQ(script::add_script_var(*st, "Len", 2.0, {}), 2);
  // A second spelling of a known name is not refused but gets its own row. Lookups return the
  // first match, so row 3 stays out of reach while row 1 carries the name.
  EXPECT_EQ(script::add_script_var(*st, "ABC", 3.0, {}), 3);
  EXPECT_EQ(jtarget_j(*st, "ABC", 3), 1);
  EXPECT_EQ(jtarget_j(*st, "len", 3), 2);
  EXPECT_EQ(jtarget_j(*st, "lenx", 3), 0);
  EXPECT_EQ(jtarget_j(*st, "abc", 0), 0);  // not a parameter
  // Only the letters A to Z are folded, byte by byte.
  EXPECT_EQ(script::add_script_var(*st, "長さA", 4.0, {}), 4);
  EXPECT_EQ(jtarget_j(*st, "長さa", 3), 4);

  script::add_param(*st, "P", 5.0, {7, 0});
  EXPECT_EQ(jtarget_j(*st, "p", 0), 1);
  EXPECT_EQ(n.param_origin[1].line, 7);
  n.para_preset_names.set(1, "q");
  n.para_preset_names.set(2, "p");
  // Presets are searched only up to this count, and a hit is returned as 10000 plus its row, which
  // keeps it apart from a parameter row: q in row 1 gives 10001. With -1 the parameters are
  // searched first, then the presets.
  n.para_preset_num = 2;
  EXPECT_EQ(jtarget_j(*st, "P", -1), 1);  // a parameter wins over a preset of the same name
  EXPECT_EQ(jtarget_j(*st, "Q", -1), 10001);
  EXPECT_EQ(jtarget_j(*st, "r", -1), 0);

  EXPECT_EQ(script::add_script_array(*st, "Tab"), 1);
  EXPECT_EQ(jtarget_j(*st, "TAB", 4), 1);
  EXPECT_EQ(jtarget_j(*st, "TAB", 9), 0);
}

// A second byte in A..Z (ア is 83 41, ヂ 83 61) is part of its character, not a letter: names
// that differ only there are two names, short ones and those past the in-place buffer alike.
TEST(ScriptNames, JapaneseNamesKeepTheirSecondBytes) {
  auto st = make_test_state(100, true);
  const std::string long_tail(70, 'q');
  EXPECT_EQ(script::lower_ascii("アXヂY"), "アxヂy");
  EXPECT_EQ(script::add_script_var(*st, "アx", 1.0, {}), 1);
  EXPECT_EQ(script::add_script_var(*st, "ヂx", 2.0, {}), 2);
  EXPECT_EQ(script::add_script_var(*st, "ア" + long_tail, 3.0, {}), 3);
  EXPECT_EQ(script::add_script_var(*st, "ヂ" + long_tail, 4.0, {}), 4);
  // ヂQ with 69 more letters folds to ヂ with 70, so it finds row 4. Ax finds nothing, although the
  // second byte of ア is the code of A.
  struct Case {
    std::string name;
    std::int32_t row;
  } cases[] = {{"アX", 1}, {"ヂX", 2}, {"ア" + long_tail, 3}, {"ヂQ" + long_tail.substr(1), 4}, {"Ax", 0}};
  for (const auto& c : cases) EXPECT_EQ(jtarget_j(*st, c.name, 3), c.row) << c.name;
}

TEST(ScriptNames, LookupFollowsTheRowCounts) {
  auto st = make_test_state(100, true);
  auto& n = st->script.names;
  script::add_script_var(*st, "a", 1.0, {});
  script::add_script_var(*st, "b", 1.0, {});
  EXPECT_EQ(jtarget_j(*st, "b", 3), 2);
  // The run reset empties the table by its count alone; the next run writes new names.
  n.script_var_count = 0;
  EXPECT_EQ(jtarget_j(*st, "a", 3), 0);
  script::add_script_var(*st, "b", 1.0, {});
  EXPECT_EQ(jtarget_j(*st, "b", 3), 1);
  EXPECT_EQ(jtarget_j(*st, "a", 3), 0);
  // A row written and counted by hand is found too.
  n.script_var_names.set(2, "c");
  n.script_var_count = 2;
  EXPECT_EQ(jtarget_j(*st, "C", 3), 2);
  // Renaming a row finds a later row of the old name.
  n.script_var_names.set(3, "c");
  n.script_var_count = 3;
  // Both rows were called c. Once row 2 is renamed, the search has to go on to row 3 and not
  // report that the name is gone.
  n.script_var_names.set(2, "d");
  EXPECT_EQ(jtarget_j(*st, "c", 3), 3);
  EXPECT_EQ(jtarget_j(*st, "d", 3), 2);
  // A count beyond the table is read as the full table.
  n.script_var_count = 1 << 30;
  EXPECT_EQ(jtarget_j(*st, "d", 3), 2);
}

// The limits are 2500 script variables, 780 parameters and 50 arrays. A full table answers 0 and
// keeps its count, so a caller has to test the result before using it as a row.
TEST(ScriptNames, TablesRefuseRowsBeyondTheirLimits) {
  auto st = make_test_state(100, true);
  for (int k = 1; k <= 2500; ++k)
    ASSERT_EQ(script::add_script_var(*st, "v" + std::to_string(k), k, {}), k);
  EXPECT_EQ(script::add_script_var(*st, "over", 0.0, {}), 0);
  EXPECT_EQ(st->script.names.script_var_count, 2500);
  EXPECT_EQ(jtarget_j(*st, "V2500", 3), 2500);
  for (int k = 1; k <= 780; ++k) ASSERT_EQ(script::add_param(*st, "p" + std::to_string(k), k, {}), k);
  EXPECT_EQ(script::add_param(*st, "over", 0.0, {}), 0);
  for (int k = 1; k <= 50; ++k) ASSERT_EQ(script::add_script_array(*st, "a" + std::to_string(k)), k);
  EXPECT_EQ(script::add_script_array(*st, "over"), 0);
}

TEST(ScriptNames, ParameterChangeItemsAndLoopVariables) {
  auto st = make_test_state(100, true);
  auto& n = st->script.names;
  n.para_change_num = 2;
  n.para_item_text[1][3] = " ";
  // The same word stands in [2][3] and [1][4]. The search goes through the second index first, so
  // it meets [2][3] before [1][4]; kind 1 returns its second index, 3, and kind 2 its first, 2.
  // Searching the other way round would give 4 and 1.
  n.para_item_text[2][3] = "Width";
  n.para_item_text[1][4] = "width";
  EXPECT_EQ(jtarget_j(*st, "WIDTH", 1), 3);  // columns are searched first
  EXPECT_EQ(jtarget_j(*st, "WIDTH", 2), 2);
  // A blank cell counts as empty: the lookup gives 0 although [1][3] holds exactly this text.
  EXPECT_EQ(jtarget_j(*st, " ", 1), 0);

  auto& run = st->script.run;
  run.loop_var_names[2] = "k";
  // A loop variable is found only while its loop is active, so a name left over from a finished
  // loop does not count. The result is the loop number.
  EXPECT_EQ(jtarget_j(*st, "K", 5), 0);
  run.loop_active[2] = 1;
  EXPECT_EQ(jtarget_j(*st, "K", 5), 2);
}

// Variables, parameters and active loop variables are values by name alone. An array needs its
// full name and a closed, non-empty index: arr, arr[] and arr[1 all fail.
TEST(ScriptNames, WordsThatNameAValue) {
  auto st = make_test_state(100, true);
  script::add_script_var(*st, "v", 1.0, {});
  script::add_param(*st, "p", 1.0, {});
  script::add_script_array(*st, "arr");
  st->script.run.loop_var_names[1] = "i";
  st->script.run.loop_active[1] = 1;
  struct Case {
    const char* text;
    bool value;
  };
  const Case cases[] = {{"V", true},        {"P", true},       {"i", true},     {"arr[1]", true},
                        {"ARR[i][j]", true}, {"arr[]", false},  {"arr[1", false}, {"arr", false},
                        {"xarr[1]", false},  {"ar[1]", false},  {"q", false},     {"", false}};
  for (const auto& c : cases) EXPECT_EQ(script::hencheck_buf(*st, c.text), c.value) << c.text;
}

// Two tests share this table type. A refused name makes dame_name return true but bufcheck_e
// return false, so each test compares the flag in its own sense.
struct NameCase {
  const char* name;
  bool refused;
  const char* message;  // the English message, "" for none
};

// The number in the message tells which rule applied. Rule 1 compares the whole name with reserved
// words, so kais2 passes; rule 2 covers names such as elem8 and symbols, where + and > are
// accepted inside brackets but = is not. Rule 3, digits followed by e, lists an error and fails
// the run but still returns false, so the return value alone does not show it.
TEST(ScriptNames, ReservedAndMalformedNamesWhileTheScriptWindowIsShown) {
  const NameCase cases[] = {
      {"Kais", true, "Error Kais is not acceptable name (1)kais"},
      {"KAIS", true, "Error KAIS is not acceptable name (1)kais"},
      {"e", true, "Error e is not acceptable name (1)e"},
      {"nodemax_s", true, "Error nodemax_s is not acceptable name (1)nodemax_s"},
      {"kounet_x", true, "Error kounet_x is not acceptable name (1)kounet_x"},
      {"Zmot", true, "Error Zmot is not acceptable name (1)zmot"},
      {"", true, "Error  is not acceptable name (1)"},
      {"elem8", true, "Error elem8 is not acceptable name (2)elem8"},
      {"ELM1", true, "Error ELM1 is not acceptable name (2)elm1"},
      {"a+1", true, "Error a+1 is not acceptable name (2)a+1"},
      {"a#", true, "Error a# is not acceptable name (2)a#"},
      {"a[b=c]", true, "Error a[b=c] is not acceptable name (2)a[b=c]"},
      {"12e", false, "Error 12e is not acceptable name (3)12e"},
      {"elem9", false, ""},
      {"a[i+1]", false, ""},
      {"a[b>c]", false, ""},
      {"x2e", false, ""},
      {"e1", false, ""},
      {"kais2", false, ""},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(100, true);
    st->forms.form2.show();
    st->script.script_items[1] = c.name;
    EXPECT_EQ(script::dame_name(*st, -4), c.refused) << c.name;
    if (*c.message) {
      ASSERT_EQ(listed(*st).count(), 1) << c.name;
      EXPECT_EQ(listed(*st)[0], c.message);
      EXPECT_EQ(st->script.messages.List_to_Memo[0], 4);  // shown even for a silent line
      EXPECT_TRUE(st->script_error) << c.name;
    } else {
      EXPECT_EQ(listed(*st).count(), 0) << c.name;
    }
  }
}

TEST(ScriptNames, ReservedNameMessagesInJapanese) {
  auto st = make_test_state(100, false);
  st->forms.form2.show();
  st->script.script_items[1] = "if";
  // The name to judge is passed in, while the message shows the spelling held in script_items[1].
  EXPECT_TRUE(script::dame_name_buf(*st, "IF", 2));
  auto st2 = make_test_state(100, false);
  st2->forms.form2.show();
  st2->script.script_items[1] = "12E";
  EXPECT_FALSE(script::dame_name(*st2, 2));
  EXPECT_EQ(listed(*st)[0], "エラー if 　は　不適切な名称です (1)if");
  EXPECT_EQ(listed(*st2)[0],
            "エラー 12E 　は　不適切な名称です。 (整数)+(最後文字eとE)の組合わせは利用できません");
}

// The window is not shown here, and names that the table above refuses or reports now pass without
// a message. Tests of the name rules therefore have to call form2.show() first.
TEST(ScriptNames, HiddenScriptWindowAcceptsEveryName) {
  for (const char* name : {"Kais", "elem8", "a+1", "", "12e"}) {
    auto st = make_test_state(100, true);
    st->script.script_items[1] = name;
    EXPECT_FALSE(script::dame_name(*st, 3)) << name;
    EXPECT_EQ(listed(*st).count(), 0) << name;
  }
}

// This check works without the script window. It refuses e alone or followed by digits only, so
// e1a and ex pass, and symbols such as > even inside brackets, where the minus of a[i-1] is
// accepted. The messages are the same Japanese texts in both interface languages.
TEST(ScriptNames, LetterAndSymbolTest) {
  const NameCase cases[] = {
      {"e1", true, "エラー e1 　は、  利用できません。（Eと整数の組み合わせ）"},
      {"E25", true, "エラー E25 　は、  利用できません。（Eと整数の組み合わせ）"},
      {"e", true, "エラー e 　は、  利用できません。（Eと整数の組み合わせ）"},
      {"a[b>c]", true, "エラー a[b>c] 　は、  利用できません。（記号の利用）"},
      {"a-b", true, "エラー a-b 　は、  利用できません。（記号の利用）"},
      {"a:b", true, "エラー a:b 　は、  利用できません。（記号の利用）"},
      {"a[i-1]", false, ""},
      {"e1a", false, ""},
      {"ex", false, ""},
      {"a~b", false, ""},
  };
  for (bool english : {true, false}) {
    for (const auto& c : cases) {
      auto st = make_test_state(100, english);
      st->script.script_items[1] = c.name;
      EXPECT_EQ(script::bufcheck_e(*st, c.name, 5), !c.refused) << c.name;
      if (*c.message) {
        ASSERT_EQ(listed(*st).count(), 1) << c.name;
        EXPECT_EQ(listed(*st)[0], c.message);
      } else {
        EXPECT_EQ(listed(*st).count(), 0) << c.name;
      }
    }
  }
  // At a negative line the refusal is silent.
  auto st = make_test_state(100, true);
  // The return value still reports the refusal. This differs from dame_name, which lists its
  // message for a negative line too.
  EXPECT_FALSE(script::bufcheck_e(*st, "e7", -5));
  EXPECT_EQ(listed(*st).count(), 0);
}

}  // namespace
