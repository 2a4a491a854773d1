// The variable command: the name rule, keep and replace modes, the name tests with the script
// window shown and hidden, the table limit, the window names and the if-then else-assignment.
#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "core/state.h"
#include "script/names.h"
#include "script/variable_cmd.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_para.h"
#include "gui/widgets.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace {

// The message of the first script line (the list holds one message a line here).
std::string first_message(const State& st) {
  const auto m = messages(st);
  return m.empty() ? "" : m[0];
}

TEST(VariableCommand, NameRuleRoundsIntegerNames) {
  struct Case {
    bool english;
    const char* line;
    const char* name;
    double value;
    const char* message;
  } cases[] = {
      {true, "temp,nx,2.5", "nx", 3, "Temporary (Integer) nx has been set to 3 .    [1]"},
      {true, "temp,Kx,-2.5", "kx", -3, "Temporary (Integer) Kx has been set to -3 .    [1]"},
      {true, "temp,x,2.5", "x", 2.5, "Temporary (Real) x has been set to 2.5000E+00 .    [1]"},
      {false, "temp,nx,2.5", "nx", 3, "変数 (整数) nx を 3 に設定しました。  【1】個目"},
      {false, "変数,length,-12.25", "length", -12.25, "変数 (実数) length を -1.225E+01 に設定しました。  【1】個目"},
      {true, "mx=7/2", "mx", 4, "Temporary (Integer) mx has been set to 4 .    [1]"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(var(*st, c.name), c.value) << c.line;
    EXPECT_EQ(first_message(*st), c.message) << c.line;
  }
}

TEST(VariableCommand, KeepModeAndReplaceMode) {
  struct Case {
    bool english;
    const char* lines;
    const char* name;
    double value;
    const char* last_message;
  } cases[] = {
      {true, "temp,a,1\ntemp,(a),5", "a", 1,
       "Temporary (Real) a has been set to 1.0000E+00 .   Replace to 5 is quitted.  Set to 1.0000E+00  "},
      {false, "temp,a,1\ntemp,(a),5", "a", 1,
       "変数 (実数) a を 1.0000E+00 に設定しました。 値 5 の代入は行いません。 ( 設定値=1.0000E+00 )　変更なし"},
      {true, "temp,na,1\ntemp,(NA),5", "na", 1,
       "Temporary (Integer) NA has been set to 1 .   Replace to 5 is quitted.  Set to 1  "},
      {true, "temp,a,1\ntemp,a,2", "a", 2, "Temporary (Real) a has been set to 2.0000E+00 .   reset  from 1.0000E+00.　"},
      {false, "temp,n,1\ntemp,n,2", "n", 2, "変数 (整数) n を 2 に設定しました。 再設定  ( 以前の値=1 ) "},
      {true, "temp,(b),5", "b", 5, "Temporary (Real) b has been set to 5.0000E+00 .    [1]"},  // keep mode defines a new name
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.lines) + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.lines;
    const auto msgs = messages(*st);
    ASSERT_GE(msgs.size(), 2u);
    EXPECT_EQ(msgs[msgs.size() - 2], c.last_message) << c.lines;
    EXPECT_EQ(var(*st, c.name), c.value) << c.lines;
  }
  // A replacement records the line that set the value.
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,a,1\ntemp,z,0\ntemp,a,2\nend\n");
  EXPECT_EQ(st->script.names.script_var_origin[2].line, 2);
}

// Script variable names that differ only in a second byte in A..Z (ア 83 41, ヂ 83 61) are two
// variables; the ASCII letters after them still ignore case.
TEST(VariableCommand, JapaneseNamesDifferingInASecondByteAreTwoVariables) {
  auto bare = make_test_state(2000, true);
  run_script(*bare, "end\n");  // the run's own variables
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,アx,1\ntemp,ヂx,2\ntemp,アX,3\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(st->script.names.script_var_count, bare->script.names.script_var_count + 2);
  EXPECT_EQ(var(*st, "アx"), 3);
  EXPECT_EQ(var(*st, "ヂx"), 2);
}

TEST(VariableCommand, NameTestsRunOnlyWithTheScriptWindowShown) {
  struct Case {
    const char* lines;
    const char* name;  // the variable the last line would define
    const char* error_start;
  } cases[] = {
      {"temp,a,3+", "a", "ERROR ERROR temporary number3+ is wrong"},
      {"temp,a,(3+4", "a", "ERROR ERROR temporary number(3+4 is wrong"},
      {"temp,a,", "a", "ERROR ERROR 2nd input is wrong."},
      {"temp,12,1", "12", "Error please do not set Number."},
      {"temp,Kais,1", "kais", "Error Kais is not acceptable name (1)"},
      {"temp,a#b,1", "a#b", "Error a#b is not acceptable name (2)"},
      {"temp,a=b,1", "a=b", "Error a=b is not acceptable name (2)"},
      {"temp,z,0\npara,p,1\ntemp,p,2", "p", "ERROR ERROR p has already defined .  See line 1+at file=test_script"},
      {"define_dimension,arr,3\ntemp,ARR,1", "arr", "ERROR ERROR ARR has already defined at　ARRAY.  "},
      {"loop1,i=1,i=2\ntemp,i,5", "i", "ERROR  i has already defined at loop sentence. "},
  };
  for (const auto& c : cases) {
    auto shown = make_test_state(2000, true);
    show_script_window(*shown);
    run_script(*shown, std::string(c.lines) + "\nend\n");
    EXPECT_TRUE(shown->script_error) << c.lines;
    EXPECT_TRUE(has_message(*shown, c.error_start)) << c.lines << " last: " << messages(*shown).back();
    EXPECT_FALSE(defined(*shown, c.name)) << c.lines;

    auto hidden = make_test_state(2000, true);
    run_script(*hidden, std::string(c.lines) + "\nend\n");
    EXPECT_FALSE(has_message(*hidden, c.error_start)) << c.lines;
  }
  // Hidden, the reserved and clashing names are simply defined.
  auto hidden = make_test_state(2000, true);
  run_script(*hidden, "temp,Kais,4\ntemp,z,0\npara,p,1\ntemp,p,2\nend\n");
  EXPECT_FALSE(hidden->script_error) << messages(*hidden).back();
  EXPECT_EQ(var(*hidden, "kais"), 4);
  EXPECT_EQ(var(*hidden, "p"), 2);
}

TEST(VariableCommand, ExchangerEditionLetsAVariableTakeAPredefinedParameterName) {
  // A parameter of no script line (line 0), as the exchanger edition predefines them, and one
  // that a line of this run defined.
  struct Case {
    bool exchanger;
    const char* lines;
    bool refused;
  } cases[] = {
      {true, "temp,heat_s,2", false},
      {false, "temp,heat_s,2", true},
      {true, "temp,z,0\npara,p,1\ntemp,p,2", true},
      {true, "temp,qread,1", true},
      {false, "temp,qread,1", false},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    show_script_window(*st);
    st->app.Qz_mode = c.exchanger ? 1 : 0;
    script::add_param(*st, "HEAT_S", 8.0, script::def_place{0, 0});
    // A rebuild keeps the parameters.
    run_script_raw(*st, std::string(c.lines) + "\nend\n \n");
    EXPECT_EQ(st->script_error, c.refused) << c.exchanger << " " << c.lines << " " << messages(*st).back();
  }
  auto st = make_test_state(2000, true);
  show_script_window(*st);
  st->app.Qz_mode = 1;
  // A fresh run of the exchanger edition predefines the name itself.
  run_script(*st, "temp,heat_s,2\ntemp,qread,1\nend\n");
  EXPECT_EQ(var(*st, "heat_s"), 2);
  EXPECT_TRUE(has_message(*st, "Error qread is not acceptable name (1)qread"));
  EXPECT_FALSE(defined(*st, "qread"));
}

TEST(VariableCommand, The2501stVariableIsRefused) {
  // Variable 1 is the run's "yomikomi"; lines v2..v2500 fill the table.
  for (bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    std::string text;
    for (int k = 2; k <= 2500; ++k) text += "temp,v" + std::to_string(k) + "," + std::to_string(k) + "\n";
    text += "temp,over,1\ntemp,v7,0\nend\n";
    run_script(*st, text);
    EXPECT_TRUE(st->script_error);
    EXPECT_EQ(st->script.names.script_var_count, 2500);
    EXPECT_EQ(var(*st, "v2500"), 2500);
    EXPECT_FALSE(defined(*st, "over"));
    EXPECT_EQ(var(*st, "v7"), 7) << "the run stopped at the refused line";
    EXPECT_EQ(messages(*st).back(), "エラー 変数設定数が多すぎます Max=2500");
  }
}

TEST(VariableCommand, WindowNamesActAtOnce) {
  auto st = make_test_state(2000, true);
  st->forms.form1_window.left = 100;
  st->forms.form1_window.top = 50;
  run_script(*st, "temp,window_x,800.4\ntemp,window_y,600.6\ntemp,window_xp,20\ntemp,window_yp,-10\nend\n");
  EXPECT_EQ(st->forms.form1_window.width, 800);
  EXPECT_EQ(st->forms.form1_window.height, 601);
  EXPECT_EQ(st->forms.form17.left, 120);
  EXPECT_EQ(st->forms.form17.top, 40);
  EXPECT_EQ(st->forms.form13.Edit32.color, gui::rgb(192, 192, 192));
  EXPECT_EQ(messages(*st)[0], "Temporary (Real) window_x has been set to 8.0040E+02 .     [1]");

  struct Case {
    bool window_shown;
    const char* origin_mark;
    const char* line;
    int quit;  // quit_count[1] afterwards, -1 for unchanged
    const char* tail;
  } cases[] = {
      {false, "_", "temp,window_quit,12", 12, "  Setting quit.   [1]"},
      {false, "_", "temp,window_quit,25.1", 25, "  Setting quit.(always)   [1]"},
      {true, "*", "temp,window_quit,25.1", 25, "  Setting quit.(always)   [1]"},
      {true, "*", "temp,window_quit,12", -1, "  [1]"},
      {true, "_", "temp,window_quit,25.1", -1, "  Setting quit.(always)   [1]"},  // the stop number is the user's
  };
  for (const auto& c : cases) {
    auto q = make_test_state(2000, true);
    q->forms.form1_para.macro_h.checked = c.window_shown;
    q->forms.form2.Sakusei_Start.caption = c.origin_mark;
    const int before = q->script.run.quit_count[1];
    run_script(*q, std::string(c.line) + "\nend\n");
    EXPECT_EQ(q->script.run.quit_count[1], c.quit < 0 ? before : c.quit) << c.line;
    EXPECT_TRUE(messages(*q)[0].ends_with(c.tail)) << c.line << ": " << messages(*q)[0];
    if (c.quit >= 0) {
      EXPECT_EQ(q->forms.form2.quit_1kt.text(), std::to_string(c.quit / 10));
      EXPECT_EQ(q->forms.form2.quit_2kt.text(), std::to_string(c.quit % 10));
    }
  }
}

// A window place beyond the 32-bit range is refused before any window changes; a place beside
// the main window stays within that range.
TEST(VariableCommand, WindowNamesRefuseValuesNoWindowCanTake) {
  for (const char* line : {"temp,window_x,1e12", "temp,window_y,-3e9", "temp,window_xp,2.2e9"}) {
    auto st = make_test_state(2000, true);
    st->forms.form1_window.width = 900;
    st->forms.form1_window.height = 700;
    st->forms.form17.left = 30;
    run_script(*st, std::string(line) + "\ntemp,done,1\nend\n");
    EXPECT_TRUE(st->script_error) << line;
    EXPECT_TRUE(messages(*st).back().ends_with("is out of the integer range")) << line << ": " << messages(*st).back();
    EXPECT_EQ(st->forms.form1_window.width, 900) << line;
    EXPECT_EQ(st->forms.form1_window.height, 700) << line;
    EXPECT_EQ(st->forms.form17.left, 30) << line;
    EXPECT_FALSE(defined(*st, "done")) << line;
  }
  auto st = make_test_state(2000, true);
  st->forms.form1_window.left = 2000000000;
  run_script(*st, "temp,window_xp,2e9\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->forms.form17.left, 2147483647);
}

// "window_x" and "window_y" resize the main window as the window system does: the resize runs
// (the layout follows) and the frame around the client area keeps its size, also for the next
// resize by the user.
TEST(VariableCommand, WindowSizeNamesResizeTheWindow) {
  auto st = make_test_state(2000, true);
  auto& win = st->forms.form1_window;
  win.width = 1016, win.client_w = 1000;
  win.height = 760, win.client_h = 700;
  int resizes = 0;
  win.on_resize = [&resizes] { ++resizes; };
  run_script(*st, "temp,window_x,800.4\ntemp,window_y,600.6\nend\n");
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(win.client_w, 800 - 16);
  EXPECT_EQ(win.client_h, 601 - 60);
  win.resize(1000, 700);
  EXPECT_EQ(win.client_w, 1000 - 16);
  EXPECT_EQ(win.client_h, 700 - 60);
}

TEST(VariableCommand, OtherFormsOfTheNameItem) {
  auto st = make_test_state(2000, true);
  run_script(*st,
             "define_dimension,a,4\ntemp,a[2],5\nnode,5,1,1,1\ntemp,xxn(5),3\ntemp,ntab,tid_to_k,3,7\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(st->script.names.script_array_values[1][2], 5.0);
  EXPECT_EQ(st->model.node_xyz[1][1], 3.0);
  EXPECT_EQ(var(*st, "ntab"), 0.0);
  EXPECT_EQ(messages(*st)[4], "Temporary (Integer) ntab has been set to 0 .    [1]");
  // A name with parentheses that is no node-coordinate form.
  run_script(*st, "temp,sin(a),1\nend\n");
  EXPECT_EQ(messages(*st).back(), "ERROR ERROR temporary sin(a) is wrong");
}

TEST(VariableCommand, SilentCallsListNothingButStoreTheValue) {
  auto st = make_test_state(2000, true);
  st->script.script_items[1] = "res";
  st->script.script_items[2] = "42";
  script::Set_hensuu(*st, -3);
  EXPECT_EQ(var(*st, "res"), 42.0);
  EXPECT_EQ(st->script.names.script_var_origin[1].line, 3);
  // A name refused by the letter-and-symbol test writes nothing for a silent call.
  show_script_window(*st);
  st->script.script_items[1] = "a:b";
  script::Set_hensuu(*st, -3);
  EXPECT_TRUE(messages(*st).empty());
  EXPECT_FALSE(defined(*st, "a:b"));
  // The reserved-name messages are listed even then.
  st->script.script_items[1] = "a=b";
  script::Set_hensuu(*st, -3);
  ASSERT_EQ(messages(*st).size(), 1u);
  EXPECT_TRUE(messages(*st)[0].starts_with("Error a=b is not acceptable name (2)")) << messages(*st)[0];
}

TEST(VariableCommand, ElseAssignmentOfTheIfLine) {
  struct Case {
    bool english;
    const char* line;
    double x;
    const char* error;  // empty when none
  } cases[] = {
      {true, "if,1>2,then,x=1,else,x=2", 2, ""},
      {true, "if,1<2,then,x=1,else,x=2", 1, ""},
      {true, "if,1>2,then,x=1,else,y=2", -999, "ERROR ERROR Equation is not correct"},
      {false, "if,1>2,then,x=1,else,y=2", -999, "エラー　エラー　y 等式記述ミスです 変数文字列は x でないと行けません  "},
      {false, "if,1>2,then,x=1,else,xx=2", -999, "エラー　 x　を設定する等式を記述願います "},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_EQ(var(*st, "x"), c.x) << c.line;
    if (*c.error) {
      EXPECT_TRUE(has_message(*st, c.error)) << c.line << ": " << messages(*st)[0];
    } else {
      EXPECT_FALSE(st->script_error) << c.line << ": " << messages(*st)[0];
      EXPECT_TRUE(has_message(*st, "　(当初一時的に x=2 仮設定)")) << c.line << ": " << messages(*st)[0];
    }
  }
}

}  // namespace
