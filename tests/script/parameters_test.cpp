// The parameter command: definition, rebuilds that keep the user's values, reset, the preset
// list of a parameter file, the reset block, limits and the name tests.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "script/parameters.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_para.h"
#include "forms/TForm2.h"

namespace {

// A rebuild as the main window's build button makes it: the parameters stay, each with
// definition line 0 and the value the user chose.
void rebuild(State& st, const std::string& text) {
  auto& nm = st.script.names;
  for (std::int32_t p = 1; p <= nm.param_count; ++p) nm.param_origin[std::size_t(p)].line = 0;
  // The raw run keeps the parameter table of the earlier run, where run_script starts from the
  // script's values again. The text comes without its last line break, which is added here.
  run_script_raw(st, text + "\nend\n \n");
}

// Stands in for the user typing a new value: it writes straight into the table and runs no script.
// The name must already be defined, because the result of find is used as an index without a
// check.
void set_param(State& st, const std::string& name, double v) {
  auto& nm = st.script.names;
  nm.param_values[std::size_t(nm.param_names.find(name, nm.param_count))] = v;
}

TEST(Parameters, FirstRunDefinesAndConfirms) {
  struct Case {
    bool english;
    const char* line;
    const char* name;
    // Integer parameters round halves away from zero: 2.5 for na is stored as 3 and -2.5 for ka as
    // -3. The value may be an expression, so 1/4 gives 0.25.
    double value;
    const char* message;
  } cases[] = {
      {true, "para,a,5", "a", 5, "Parametor (Real) a has been set to 5 .    [1] Jtarg=0"},
      {false, "const,a,5", "a", 5, "パラメータ設定　 (実数) a を 5 に設定しました。 【1】個目0 Jtarg=0"},
      {true, "para,na,2.5", "na", 3, "Parametor (Integer) na has been set to 3 .    [1] Jtarg=0"},
      {false, "定数設定,ka,-2.5", "ka", -3, "パラメータ設定　 (整数) ka を -3 に設定しました。 【1】個目0 Jtarg=0"},
      {true, "パラメータ,w,1/4", "w", 0.25, "Parametor (Real) w has been set to 0.25 .    [1] Jtarg=0"},
      {true, "para,c,7,re", "c", 7, "Reset to 7. Parametor (Real) c has been set to 7 .    [1] Jtarg=0"},
  };
  for (const auto& c : cases) {
    // A fresh state for each case keeps the new parameter at number 1, which the message text
    // repeats as [1].
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(param(*st, c.name), c.value) << c.line;
    EXPECT_EQ(messages(*st)[0], c.message) << c.line;
  }
}

TEST(Parameters, RebuildKeepsTheUsersValueUnlessReset) {
  auto st = make_test_state(2000, true);
  run_script(*st, "para,a,5\npara,b,5,reset\nend\n");
  // Both values move away from the script's 5, so the rebuild shows which of them it writes back:
  // a stays at 7, while b, defined with reset, returns to 5.
  set_param(*st, "a", 7);
  set_param(*st, "b", 7);
  rebuild(*st, "para,a,5\npara,b,5,reset");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(param(*st, "a"), 7);
  EXPECT_EQ(param(*st, "b"), 5);
  EXPECT_EQ(messages(*st)[0], "Parametor a 　may set by Keyboard input on main Window. 7");
  EXPECT_EQ(messages(*st)[1], "Parametor (Real) b 　may Reset. 5");
  EXPECT_EQ(st->script.names.param_origin[1].line, 0);
  // Script lines count from 0, so b on the second line gets 1. A reset parameter takes its line
  // from the new run instead of keeping the mark.
  EXPECT_EQ(st->script.names.param_origin[2].line, 1);

  auto ja = make_test_state(2000, false);
  run_script(*ja, "para,a,5\nend\n");
  set_param(*ja, "a", 7);
  rebuild(*ja, "para,a,5");
  EXPECT_EQ(messages(*ja)[0], "パラメータ　a 　は、パラメータ変更　で設定された値を使用します。7 Jtarg=1");

  // A fresh run starts from the script's values again.
  run_script(*st, "para,a,5\nend\n");
  EXPECT_EQ(param(*st, "a"), 5);
}

TEST(Parameters, ValuesFromAParameterFileWin) {
  auto st = make_test_state(2000, true);
  run_script(*st, "para,b,1\nend\n");
  auto& nm = st->script.names;
  // Preset rows are one-based and stand in another order than the script's lines, so a match must
  // go by name. The capital B also has to match the script's b.
  nm.para_preset_names.set(1, "x");
  nm.para_preset_values[1] = 9;
  nm.para_preset_names.set(2, "B");
  nm.para_preset_values[2] = 3;
  nm.para_preset_num = 2;
  // b was defined by the first run and carries reset, x is new: the preset value wins in both
  // situations, with 3 over 1 and 9 over 2.
  rebuild(*st, "para,b,1,reset\npara,x,2");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(param(*st, "b"), 3) << "the file's value, not the script's";
  EXPECT_EQ(param(*st, "x"), 9);
  EXPECT_EQ(messages(*st)[1], "Parametor (Real) x has been set to 9 .    [2] 読込デ-タ値に設定　Rj=1 Njyou=1");
}

TEST(Parameters, ResetBlockRestoresTheScriptsValues) {
  auto st = make_test_state(2000, true);
  run_script(*st, "para,c,1,re\npara,d,2,Re\npara,e,3\nend\n");
  // Two entries for three parameters: re and Re both count as reset, and e has no such item.
  EXPECT_EQ(st->script.names.para_reset_count, 2);
  set_param(*st, "c", 4);
  set_param(*st, "d", 5);
  set_param(*st, "e", 6);
  // Writes the script's values back without running the script again. It walks the reset entries,
  // so the user's 6 for e survives.
  script::jyousuu_shokika_para(*st);
  EXPECT_EQ(param(*st, "c"), 1);
  EXPECT_EQ(param(*st, "d"), 2);
  EXPECT_EQ(param(*st, "e"), 6) << "no reset entry";

  // The block has 20 rows: a 21st entry is refused and nothing is created.
  auto full = make_test_state(2000, true);
  std::string text;
  for (int k = 1; k <= 21; ++k) text += "para,r" + std::to_string(k) + "," + std::to_string(k) + ",re\n";
  run_script(*full, text + "end\n");
  EXPECT_TRUE(full->script_error);
  EXPECT_EQ(full->script.names.para_reset_count, 20);
  // The refusal comes before the parameter itself is added, so r21 leaves neither a reset entry
  // nor a parameter behind.
  EXPECT_EQ(full->script.names.param_count, 20);
  EXPECT_EQ(messages(*full).back(), "Error Error too many parameters with reset. Max=20");
}

TEST(Parameters, RefusedLinesChangeNoTable) {
  struct Case {
    bool english;
    // Decides how a repeated name is treated: with the window shown the second para,q line is an
    // error, with it closed the line is passed over.
    bool window_shown;
    const char* lines;
    const char* error;
  } cases[] = {
      {true, false, "loop1,i=1,i=2\npara,q,1", "Error using at loop is not acceptable."},
      {false, false, "loop1,i=1,i=2\npara,q,1", "エラー 　パラメータを、繰返し文の中で定義することはできません。"},
      {true, true, "temp,z,0\npara,q,1\npara,q,2", "Error q has defined doubly."},
      {false, true, "temp,z,0\npara,q,1\npara,q,2",
       "エラー q 　は、  パラメータで既に定義されています。(ファイル名=test_script) 1 行目でも定義されてます。"},
      {true, true, "para,12,1", "Error please do not set Number."},
      {true, true, "temp,z,0\ntemp,q,1\npara,q,2",
       "ERROR q has already defined as temporary.　Please Check line 1+at file=test_script"},
      {true, true, "define_dimension,q,3\npara,Q,2", "ERROR ERROR Q has already defined as ARRAY. "},
      {true, true, "para,q,2*", "ERROR ERROR q is something wrong."},
      {false, true, "para,q,(2", "エラー　パラメータ設定　(2 に問題があります。"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    st->forms.form1_para.macro_h.checked = c.window_shown;
    st->forms.form2.visible = c.window_shown;
    run_script(*st, std::string(c.lines) + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    // The refusal has to be the last message, since lines before it may have reported their own
    // definitions.
    EXPECT_EQ(messages(*st).back(), c.error) << c.lines;
  }
  // With the script window closed a second line of the same name keeps the first value.
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,z,0\npara,q,1\npara,q,2\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(param(*st, "q"), 1);
}

TEST(Parameters, The781stParameterIsRefused) {
  auto st = make_test_state(2000, true);
  std::string text;
  // Each parameter's value equals its number, so reading 780 from p780 proves that the last row
  // holds its own value and was not overwritten by p781.
  for (int k = 1; k <= 781; ++k) text += "para,p" + std::to_string(k) + "," + std::to_string(k) + "\n";
  run_script(*st, text + "end\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->script.names.param_count, 780);
  EXPECT_EQ(param(*st, "p780"), 780);
  EXPECT_EQ(messages(*st).back(), "Error Error Exceed limitation =780");
}

}  // namespace
