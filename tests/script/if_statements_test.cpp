// If statements: blocks, goto, assignment, command and file-read forms, and their refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/state.h"
#include "script/array_values.h"
#include "script/if_statements.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "script/script_state.h"

namespace {

// Gives -999.0 for a name without a row, which the tests read as "this assignment did not run". No
// script here may store that number itself.
double var(State& st, const std::string& name) {
  auto& nm = st.script.names;
  std::int32_t row = nm.script_var_names.find(name, nm.script_var_count);
  return row > 0 ? nm.script_var_values[std::size_t(row)] : -999.0;
}

TEST(IfStatements, BlockRunsOrSkipsItsLines) {
  auto st = make_test_state(2000, true);
  // The first block contains an end line of its own. As the block fails, that line is cut like the
  // others and the run goes on to the second block.
  run_script(*st, "temp,a,1\ntemp,b,2\nif,a>b,then,begin\ntemp,x,1\nend\nendif\nif,a<b,then,begin\ntemp,y,1\nendif\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "x"), -999.0);
  EXPECT_EQ(var(*st, "y"), 1.0);
  // The trace shows the left side as written and the right side by its value: b appears as 2.
  EXPECT_TRUE(has_message(*st, "** IF a > 2 Now  a is 1  So omit processing script until endif  (1) **"));
  EXPECT_TRUE(has_message(*st, "** IF a < 2 Now  a is 1  So processing script until endif  (1) **"));
  int cut = 0;
  // Adds one for each matching message, since a true comparison counts as 1.
  for (const auto& m : messages(*st)) cut += m == "Processing this line has cut.";
  EXPECT_EQ(cut, 2) << "both lines of the failed block, the end line included";
  EXPECT_TRUE(has_message(*st, "** If process was finished  *(1)*"));
  EXPECT_EQ(st->script.run.if_depth, 0);

  auto ja = make_test_state(2000, false);
  run_script(*ja, "temp,a,1\nif,a=1,and,a<>2,then,begin\nendif\nend\n");
  EXPECT_TRUE(has_message(*ja, "★ IF a = 1 and a <> 2  現在  a は 1です a は 1です 　　Begin～EndIf までの処理を行います。   【1】　★"));
  EXPECT_TRUE(has_message(*ja, "★ ＩＦ文の処理区間は、終了です。     　【1】　　★"));
}

// No tolerance is applied: 1 and 1.0000000001 are unequal. Both sides may be expressions, as x*2<3
// compares 2 with 3.
TEST(IfStatements, ConditionsCompareExactly) {
  struct Case {
    const char* condition;
    bool holds;
  } cases[] = {
      {"x=1.0000000001", false}, {"x=1", true},          {"-123456789<0", true},
      {"x>=1", true},            {"x<=0.5", false},      {"x<>1", false},
      {"x*2<3", true},           {"x=>1", false},  // operator "=", right text ">1"
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    // r is set to 0 beforehand, so a skipped block reads 0.0 and cannot be mistaken for the -999.0
    // of an unknown name.
    run_script(*st, std::string("temp,x,1\ntemp,r,0\nif,") + c.condition + ",then,begin\ntemp,r,1\nendif\nend\n");
    EXPECT_EQ(var(*st, "r"), c.holds ? 1.0 : 0.0) << c.condition;
  }
}

// Chains of up to four conditions are joined by a single kind of word. The long cases put the
// deciding condition last, so a chain that stops reading early gives the wrong answer.
TEST(IfStatements, AndOrJoining) {
  struct Case {
    const char* conditions;
    bool holds;
  } cases[] = {
      {"1>0,and,2>1", true}, {"1>0,and,2<1", false}, {"1<0,or,2>1", true},
      {"1<0,or,2<1,or,3<1", false}, {"1>0,and,1>0,and,1>0,and,1<0", false}, {"1<0,or,1<0,or,1<0,or,1>0", true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string("temp,r,0\nif,") + c.conditions + ",then,begin\ntemp,r,1\nendif\nend\n");
    EXPECT_FALSE(st->script_error) << c.conditions;
    EXPECT_EQ(var(*st, "r"), c.holds ? 1.0 : 0.0) << c.conditions;
  }
}

// Messages are compared as they stand: mixing and with or is reported in Japanese in the English
// setting too, while the other refusals follow the language flag.
TEST(IfStatements, RefusedLines) {
  struct Case {
    bool english;
    const char* line;
    const char* message;
  } cases[] = {
      {true, "if,a>1,and,b>1,or,c>1,then,begin", "エラー and 　または　or　による記述のみ　可能です　（混在利用は不可）"},
      {true, "if,a>1,or,b>1,then,begin", nullptr},
      {true, "if,a>1,and,c,then,begin", "ERROR ERROR. Wrong if sentence line."},
      {false, "if,a>1,and,c,then,begin", "エラー　ＩＦ文の記述が、不適切です。"},
      {true, "if,a>b,c>d,then,begin", "ERROR ERROR  then is necessary"},
      {true, "if,a>b,and,c>d", "ERROR ERROR  begin goto otherwise equation is necessary"},
      {false, "if,a>b,and,c>d", "エラー　3番目には、begin goto または　等式　を入力して下さい。★"},
      {true, "if,a>b,then,temp,x,1,then,y", "ERROR ERROR Duplicate use of then "},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    // All four names get values first, so a refusal comes from the form of the if line and not
    // from an unknown name.
    run_script(*st, std::string("temp,a,2\ntemp,b,1\ntemp,c,1\ntemp,d,0\n") + c.line + "\nendif\nend\n");
    // A row without a message has only to come back from its run; its flags and texts are not
    // compared.
    if (!c.message) continue;
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_TRUE(has_message(*st, c.message)) << c.line;
  }
}

// Thirty open blocks are the limit. The first script fills it exactly and still reaches its
// innermost line; the second opens one more and is refused at that if line.
TEST(IfStatements, ThirtyNestedBlocksAndTheThirtyFirst) {
  std::string thirty, closing;
  for (int k = 0; k < 30; ++k) {
    thirty += "if,1>0,then,begin\n";
    closing += "endif\n";
  }
  auto st = make_test_state(2000, true);
  run_script(*st, thirty + "temp,deep,1\n" + closing + "end\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "deep"), 1.0);

  auto over = make_test_state(2000, true);
  run_script(*over, thirty + "if,1>0,then,begin\ntemp,deep,1\nendif\n" + closing + "end\n");
  EXPECT_TRUE(over->script_error);
  EXPECT_EQ(messages(*over).back(), "ERROR ERROR Tooo mutch use of If process");
  // The line behind the refused if did not run, so the name has no row at all.
  EXPECT_EQ(var(*over, "deep"), -999.0);
  // The end of the run closes every block again.
  for (int d = 1; d <= 30; ++d) {
    // Levels count from 1. After the run no level may be left open, and if_run rests at 1, so a
    // later run on the same state starts from neutral marks.
    EXPECT_EQ(over->script.run.if_open[std::size_t(d)], 0);
    EXPECT_EQ(over->script.run.if_run[std::size_t(d)], 1);
  }
}

TEST(IfStatements, EndifFaults) {
  auto lone = make_test_state(2000, false);
  run_script(*lone, "endif\nend\n");
  EXPECT_EQ(messages(*lone).back(), "エラー、設定ミスです。　If　または　Endif　設定に問題があります。");

  auto unclosed = make_test_state(2000, true);
  // The condition is false, so the closing end line is cut along with the rest of the block, and
  // the script runs out with the block still open.
  run_script(*unclosed, "temp,a,1\nif,a>2,then,begin\ntemp,b,1\nend\n");
  EXPECT_TRUE(unclosed->script_error);
  EXPECT_TRUE(has_message(*unclosed, "エラー　if文にミスがあります。endifで閉じていない可能性が高いです。"));
  // The message is tied to the block's if line (line 1).
  const auto& ms = unclosed->script.messages;
  EXPECT_EQ(ms.memo_to_vlist(1, 1), ms.message_count);
}

// The label line carries a leading exclamation mark, the goto names it without. With n = 3 the
// first jump is taken and skips the line that sets a; the second condition fails, so b is set in
// the normal flow.
TEST(IfStatements, GotoForm) {
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,n,3\nif,n>=3,and,n<>0,then,goto,L5\ntemp,a,1\n!L5\nif,n<0,then,goto,L6\ntemp,b,1\n!L6\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "a"), -999.0);
  EXPECT_EQ(var(*st, "b"), 1.0);
  EXPECT_TRUE(has_message(*st, "** IF IF n >= 3 and n <> 0 Now n is 3n is 3   　Skip processing macro and goto =L5"));
  EXPECT_TRUE(has_message(*st, "** IF IF n < 0 Now n is 3   Doing goto L6  has omitted"));
}

TEST(IfStatements, GotoOutOfAnOpenBlock) {
  auto st = make_test_state(2000, false);
  run_script(*st, "if,1>0,then,begin\nif,1>0,then,goto,out\ntemp,a,1\nendif\n!out\ntemp,b,1\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "a"), -999.0);
  EXPECT_EQ(var(*st, "b"), 1.0);
  // The endif lies between the goto and its label. It is passed over as a line, yet reported with
  // level 0, so the jump does not leave the outer block counted as open.
  EXPECT_TRUE(has_message(*st, "goto文 実行のため、ENDIF　文 実行処理を飛ばします。  【0】　endif"));
  EXPECT_EQ(st->script.run.if_depth, 0);
}

// Rows with error set still fix the stored value: with else,d=0 the then part gives c its 2
// although the line is refused. nk is rounded to the even neighbour (2.5 to 2, 3.5 to 4), while xv
// keeps 2.5. In the s row the else part stores -1 before the test, so s>0 then fails and -1 stays.
// A value whose condition fails is not evaluated: c=1/0 raises nothing.
TEST(IfStatements, AssignmentForm) {
  struct Case {
    const char* setup;
    const char* line;
    const char* name;
    double value;
    bool error;
  } cases[] = {
      {"temp,a,2\ntemp,b,1\ntemp,c,0", "if,a>b,then,c=a", "c", 2, false},
      {"temp,a,2\ntemp,b,1", "if,a>b,then,c=a,else,c=0", "c", 2, false},
      {"temp,a,0\ntemp,b,1", "if,a>b,then,c=a,else,c=0", "c", 0, false},
      {"temp,s,5", "if,s>0,then,s=1,else,s=-1", "s", -1, false},  // the else value is stored first
      {"temp,nk,0", "if,1>0,then,nk=2.5", "nk", 2, false},
      {"temp,nk,0", "if,1>0,then,nk=3.5", "nk", 4, false},
      {"temp,xv,0", "if,1>0,then,xv=2.5", "xv", 2.5, false},
      {"temp,c,7", "if,0>1,then,c=1/0", "c", 7, false},
      {"temp,x,3", "if,1>0,and,1<0,then,x=1", "x", 3, false},
      {"temp,x,3", "if,1<0,or,1>0,then,x=1", "x", 1, false},
      {"temp,a,2\ntemp,b,1\ntemp,c,5", "if,a>b,then,c=a,else,d=0", "c", 2, true},
      {"temp,a,2", "if,a>1,then,c=a", "c", -999, true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.setup) + "\n" + c.line + "\nend\n");
    EXPECT_EQ(var(*st, c.name), c.value) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
  }
}

TEST(IfStatements, AssignmentTraceAndRefusals) {
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,c,7\nif,0>1,then,c=1/0\nend\n");
  // A failed condition still writes a trace, showing the value the name keeps, here 7.
  EXPECT_TRUE(has_message(*st, "** If IF 0 > 1 Now 0 is 0  so c is set to7   "));

  auto undefined = make_test_state(2000, true);
  // An assignment behind then does not create its name; it must exist already. The same holds for
  // the array w below.
  run_script(*undefined, "if,1>0,then,c=1\nend\n");
  EXPECT_EQ(messages(*undefined).back(), "ERROR ERROR  c is not defined");

  auto dims = make_test_state(2000, false);
  // Four indexes are refused for their number, before it matters that t does not exist.
  run_script(*dims, "if,1>0,then,t[1][2][3][4]=0\nend\n");
  EXPECT_EQ(messages(*dims).back(), "エラー  配列の次元は３までです。");

  auto no_array = make_test_state(2000, true);
  run_script(*no_array, "if,1>0,then,w[1]=5\nend\n");
  EXPECT_EQ(messages(*no_array).back(), "ERROR ERROR  Dimension  w[1] is not defined");

  auto else_name = make_test_state(2000, true);
  // The else part has to assign to the same name as the then part; c and d together are refused.
  run_script(*else_name, "temp,c,0\nif,1>0,then,c=1,else,d=0\nend\n");
  EXPECT_TRUE(has_message(*else_name, "ERROR ERROR Equation is not correct"));
}

TEST(IfStatements, AssignmentToAnArrayElement) {
  auto st = make_test_state(2000, true);
  run_script(*st, "define_dimension,v,3,3\ntemp,n,2\ntemp,m,3\nif,n<10,and,m>0,then,v[n][m]=n*m\nend\n");
  // n = 2 and m = 3 give 6 in v[2][3]. Reading v[3][2] as 0 as well proves that the two indexes
  // are not swapped.
  EXPECT_EQ(script::Hai_to_Float(*st, 0, 1, "v[2][3]"), 6.0);
  EXPECT_EQ(script::Hai_to_Float(*st, 0, 1, "v[3][2]"), 0.0);
  EXPECT_TRUE(has_message(*st, "** If IF n < 10 and m > 0  Now  n is 2m is 3    So v[ 2 ][ 3 ] is set to6 Changed "));
}

TEST(IfStatements, AssignmentToAnElementOutsideTheArrayStoresNothing) {
  auto st = make_test_state(2000, true);
  run_script(*st, "define_dimension,v,3,3\nv[1][1]=7\nif,1>0,then,v[9][9]=5\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(script::Hai_to_Float(*st, -1, 1, "v[1][1]"), 7.0);
  // Searches the whole storage of the first array, row 1, since an unchecked index could put the 5
  // into some other slot without touching v[1][1].
  for (double v : st->script.names.script_array_values[1]) EXPECT_NE(v, 5.0);
}

// The part behind then is a complete script command. When the condition fails, x keeps 1 without
// an else part and takes the value of the else command otherwise, 9 in the last row.
TEST(IfStatements, CommandForm) {
  struct Case {
    const char* line;
    double x;
    const char* report;
  } cases[] = {
      {"if,3>2,then,temp,x,5", 5, "3 is 3Doing Macro     ,temp ,x ,5 , , , , , , , , , , , , , ,"},
      {"if,2>3,then,temp,x,5", 1, "2 is 2Doing Macro has omitted   ,temp ,x ,5 , ,"},
      {"if,2>3,then,temp,x,5,else,temp,x,9", 9, "2 is 2After else    ,temp ,x ,5 ,temp ,x ,9 , , , , , , , , , , ,"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string("temp,x,1\n") + c.line + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(var(*st, "x"), c.x) << c.line;
    EXPECT_TRUE(has_message(*st, c.report)) << c.line;
  }
  auto refused = make_test_state(2000, true);
  // Behind else a command is expected when the then part is a command; the equation x=1 is refused
  // there.
  run_script(*refused, "temp,x,1\nif,2>3,then,temp,x,5,else,x=1\nend\n");
  EXPECT_EQ(messages(*refused).back(), "Error Error Use of else and equation is not acceptable ");
  auto begin = make_test_state(2000, false);
  run_script(*begin, "if,1>0,then,temp,x,begin\nend\n");
  EXPECT_EQ(messages(*begin).back(), "エラ　begin　は、利用できません");
}

TEST(IfStatements, CommandFormMovesItemsInPlace) {
  auto st = make_test_state(2000, false);
  auto& it = st->script.script_items;
  it = {"if", "1>0", "then", "node", "10", "0", "0", "0"};
  // The command is shifted to the front: item 3 moves to 0, item 4 to 1 and item 7 to 4. True
  // tells the caller to run the items as an ordinary line.
  EXPECT_TRUE(script::set_if_sonota(*st, 1, 1, 1));
  EXPECT_EQ(it[0], "node");
  EXPECT_EQ(it[1], "10");
  EXPECT_EQ(it[4], "0");
  // The places the command has left must be emptied; old items 5 to 7 would otherwise be read as
  // further arguments of node.
  for (int k = 5; k <= 20; ++k) EXPECT_EQ(it[std::size_t(k)], "") << k;
  EXPECT_TRUE(has_message(*st, " を実施　 入力項目最大 18"));

  // The first call has rewritten the items, so the line is set up anew. Assigning the short list
  // also clears the remaining places.
  it = {"if", "0>1", "then", "node", "10", "0", "0", "0"};
  EXPECT_FALSE(script::set_if_sonota(*st, 1, 1, 1));
  EXPECT_EQ(it[0], "if") << "nothing moved without an else part";
}

// The result tells which form a line has: 0 for a plain file input, 1 for an if with one file, 2
// for an if with a second file behind else, -1 for anything else. A surplus item behind the file
// name gives -1 too. The place of then is not fixed, since further conditions move it.
TEST(IfStatements, FileInputLineCheck) {
  auto st = make_test_state(2000, true);
  auto& it = st->script.script_items;
  struct Case {
    std::array<std::string, 21> items;
    std::int32_t result;
  } cases[] = {
      {{"inputfile", "part"}, 0},
      {{"ファイル入力", "part", "x"}, -1},
      {{"if", "a>1", "then", "input_file", "p"}, 1},
      {{"if", "a>1", "and", "b>1", "then", "ファイル入力", "p", "else", "ファイル入力", "q"}, 2},
      {{"if", "a>1", "then", "input_file", "p", "x"}, -1},
      {{"node", "1"}, -1},
  };
  for (const auto& c : cases) {
    // Replaces all 21 items, so nothing of the previous case remains.
    it = c.items;
    EXPECT_EQ(script::file_input_line_check(*st, 1), c.result) << c.items[0];
  }
  it = {"if", "a>1", "then", "inputfile", "p", "else", "inputfile", "q", "z"};
  EXPECT_EQ(script::file_input_line_check(*st, 1), -1);
  EXPECT_TRUE(has_message(*st, "ERROR ERROR File name not accepable z"));
}

TEST(IfStatements, ConditionalFileInput) {
  auto st = make_test_state(2000, true);
  // Runs once before the folder is asked for, because pa and pb have to lie where the later runs
  // look for them.
  run_script(*st, "end\n");
  const std::string folder = script_folder(*st);
  std::ofstream(folder + "/pa.kzt") << "temp,r,1\nend\n";
  std::ofstream(folder + "/pb.kzt") << "temp,r,2\nend\n";
  struct Case {
    const char* line;
    double r;
  } cases[] = {
      {"if,x>0,then,inputfile,pa,else,inputfile,pb", 1},
      {"if,x<0,then,inputfile,pa,else,ファイル入力,pb", 2},
      {"if,x<0,then,inputfile,pa", 0},
  };
  for (const auto& c : cases) {
    // x and r are set again in every script, as the state is shared by the runs. r stays 0 in the
    // last case, which shows that neither file was read.
    run_script(*st, std::string("temp,x,1\ntemp,r,0\n") + c.line + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.line;
    EXPECT_EQ(var(*st, "r"), c.r) << c.line;
  }
  run_script(*st, "temp,x,1\nif,x>0,and,x>0,or,x>0,then,inputfile,pa\nend\n");
  EXPECT_TRUE(has_message(*st, "ERROR ERROR Usage of and or or are not good"));
}

// The values 1 to 10 in steps of 1 span ten numbers, so the next increment must be at least 10: 10
// passes and 9 is refused.
TEST(IfStatements, AddHanteiAndKname) {
  auto st = make_test_state(2000, true);
  EXPECT_TRUE(script::add_hantei(*st, 1, 1, 10, 1, 2, 10, 0, 0));
  EXPECT_FALSE(script::add_hantei(*st, 1, 1, 10, 1, 2, 9, 0, 0));
  EXPECT_TRUE(has_message(*st, "Error 　8th Item muset be greter than 10"));
  EXPECT_TRUE(script::add_hantei(*st, 1, 1, 10, 2, 2, 1, 0, 0)) << "step 2 is not tested";
  auto outer = make_test_state(2000, false);
  // The outer increment has to clear the inner repeats as well: 2 times 10 makes 20, and 19 falls
  // one short.
  EXPECT_FALSE(script::add_hantei(*outer, 1, 1, 10, 1, 2, 10, 2, 19));
  EXPECT_EQ(messages(*outer).back(), "エラー　増分値が小さく不適切です　入力⑨　増分値は 20　以上の値が必要です");
  // The folder goes, and the name is cut at its last double underscore; an earlier one stays.
  // Without a double underscore just the extension is dropped.
  EXPECT_EQ(script::Kname("C:\\data\\model__v2__a.kzt"), "model__v2");
  EXPECT_EQ(script::Kname("C:\\data\\model.kzt"), "model");
}

}  // namespace
