// Loop statements: passes, values, refusals, nesting and the loop variable as a script variable.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "script/loops.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "script/script_state.h"

namespace {

// Each case sums the loop variable into s and counts the passes in c, which fixes both the values
// taken and how many there are. Both bounds belong to the range and a missing step counts as 1: 1
// to 9 by 2 gives 1, 3, 5, 7, 9, so five passes and the sum 25.
TEST(Loops, PassesAndValues) {
  struct Case {
    const char* statement;
    const char* loopend;
    double passes, sum;
  } cases[] = {
      {"loop,i=10,i=1,-3", "loopend", 4, 10 + 7 + 4 + 1},
      {"loop,i=5,i=5", "loopend", 1, 5},
      {"loop2, k=1, k=10, 3", "loopend2", 4, 1 + 4 + 7 + 10},
      {"loop1,i=1,i=9,2", "loopend1", 5, 1 + 3 + 5 + 7 + 9},
      {"LOOP5,Q=0,Q=4", "LoopEnd5", 5, 10},
      {"loop,i=1,i=10,-1", "loopend", 0, 0},  // empty range: the body is passed over
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    // The body has to add the variable that the statement declares, so its name is picked out of
    // the statement. Q is read back as q, which works because script names ignore case.
    std::string name = std::string(c.statement).find("k=") != std::string::npos ? "k"
                       : std::string(c.statement).find("Q=") != std::string::npos ? "q" : "i";
    // s and c are set to 0 ahead of the loop, because with an empty range the body is skipped and
    // the two expected zeros can come from nowhere else.
    run_script(*st, std::string("temp,s,0\ntemp,c,0\n") + c.statement + "\ntemp,s,s+" + name +
                        "\ntemp,c,c+1\n" + c.loopend + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.statement;
    EXPECT_EQ(var(*st, "c"), c.passes) << c.statement;
    EXPECT_EQ(var(*st, "s"), c.sum) << c.statement;
    EXPECT_FALSE(st->script.run.any_loop_active()) << c.statement;
  }
}

// A loop lists one message when it is set up, with its number, variable, bounds and step, and
// another when it has finished. For j=2,j=4 the step shows as 1, the value used when the statement
// gives none.
TEST(Loops, MessagesOfALoop) {
  auto st = make_test_state(2000, true);
  run_script(*st, "loop1,i=1,i=9,2\nloopend1\nend\n");
  EXPECT_TRUE(has_message(*st, "** Iteration process loop= [1]    [i]    Parameter  [1] --> [9]   Step= [2]"));
  EXPECT_TRUE(has_message(*st, "** iteration loop= 1 has finished"));

  auto ja = make_test_state(2000, false);
  run_script(*ja, "loop3,j=2,j=4\nloopend3\nend\n");
  EXPECT_TRUE(has_message(*ja, "●　繰返し処理　ループ= 【3】　　変数　【j】    【2～4】 ステップ=　【1】"));
  EXPECT_TRUE(has_message(*ja, "●　繰返し処理  繰り返しループ= 3　の終了"));

  auto empty = make_test_state(2000, false);
  // A step of -1 cannot lead from 1 to 10, so the body is skipped and the skipped line is quoted
  // behind the notice. The variable a then reads as -999.0, the value var gives for a name that
  // was not set.
  run_script(*empty, "loop,i=1,i=10,-1\ntemp,a,1\nloopend\nend\n");
  EXPECT_TRUE(has_message(*empty, "Do 文の関係で、処理を飛ばします。temp,a,1"));
  EXPECT_EQ(var(*empty, "a"), -999.0);
}

// The range must be a whole number of steps: 1 to 10 spans 9, which 2 does not divide, so the loop
// is refused and not cut short at 9. Step 0 has its own message, and both bounds must name the
// same variable.
TEST(Loops, RefusedStatements) {
  struct Case {
    const char* statement;
    const char* message;
  } cases[] = {
      {"loop1,i=1,i=10,2", "Error  Loop Parameter  cannot be divided by step number.1-->10   Step=2"},
      {"loop1,i=1,i=10,0", "Error  Loop Parameter  wrong step number.1-->10   Step=0"},
      {"loop2,i=1,j=3", "Error　wrong loop sentense!   Parameter is not correct"},
      {"loop2,i=1,3", "Error　wrong loop sentense!   Parameter is not correct"},
      {"loop7,i=1,i=3", "Error  loop number must be 1 to 5 : loop7"},
  };
  // The interpreter's own refusals, on the memo as it stands: a run started from the script
  // window reports faulty loop words already when it reads the file (its loop check).
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script_raw(*st, std::string(c.statement) + "\ntemp,a,1\nloopend\nend\n");
    EXPECT_TRUE(st->script_error) << c.statement;
    // Comparing the last message also shows that nothing is listed after the refusal.
    EXPECT_EQ(messages(*st).back(), c.message) << c.statement;
    EXPECT_EQ(var(*st, "a"), -999.0) << "the run stops after the statement: " << c.statement;
    EXPECT_FALSE(st->script.run.any_loop_active()) << "closed at the end of the run";
  }
}

TEST(Loops, VariableOfAnotherActiveLoopIsRefused) {
  auto clash = make_test_state(2000, true);
  run_script(*clash, "loop1,I=1,I=2\nloop2, i=1, i=3\nloopend2\nloopend1\nend\n");
  EXPECT_TRUE(has_message(*clash, "Error　wrong loop sentense!   Parameter i is already in use!"));

  auto ok = make_test_state(2000, true);
  // With two different variables the loops nest freely: 2 outer passes times 3 inner passes give c
  // = 6.
  run_script(*ok, "temp,c,0\nloop1,j=1,j=2\nloop2, i=1, i=3\ntemp,c,c+1\nloopend2\nloopend1\nend\n");
  EXPECT_FALSE(ok->script_error);
  EXPECT_EQ(var(*ok, "c"), 6.0);

  auto ja = make_test_state(2000, false);
  run_script(*ja, "loop1,a=1,a=2\nloop3,A=1,A=2\nloopend3\nloopend1\nend\n");
  // The text ends with the numbers of the two loops that share the variable, here 1 and 3.
  EXPECT_TRUE(has_message(*ja, "エラー　Loop文に、問題があります。既に用いられているループ変数 a が使用されています。 1  3"));
}

TEST(Loops, ParameterNameIsRefused) {
  auto st = make_test_state(2000, false);
  run_script(*st, "para,nn,3\nloop,nn=1,nn=2\nloopend\nend\n");
  EXPECT_TRUE(st->script_error);
  // The message names the file (without folder and extension) and line of the definition.
  EXPECT_EQ(messages(*st).back(),
            "エラー nn 　は、  パラメータ　で既に定義されています。(ファイル名=test_script) 0 行目でも定義されてます。");
}

TEST(Loops, SameLoopNumberAlreadyActive) {
  auto st = make_test_state(2000, true);
  run_script(*st, "loop3,i=1,i=3\nloop3,j=1,j=3\nloopend3\nend\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "Error  loop3has already in use"));
  // The statement is set up again all the same.
  EXPECT_EQ(st->script.run.loop_var_names[3], "j");
}

// The bounds of the inner loop are evaluated anew each time it is entered. With j running to i,
// the passes are 1, 2 and 3, so c ends at 6, and the last setup message shows the range 1 to 3.
TEST(Loops, InnerBoundsFollowTheOuterVariable) {
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,c,0\nloop1,i=1,i=3\nloop2,j=1,j=i\ntemp,c,c+1\nloopend2\nloopend1\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "c"), 1 + 2 + 3);
  EXPECT_TRUE(has_message(*st, "  Loop= [2]  Parametor[j]   [1-->3]   Step=[1]"));
}

TEST(Loops, ScriptVariableFollowsItsLoop) {
  auto st = make_test_state(2000, true);
  // The variable i exists before the loop, so the loop writes its counter into it: s = 2 + 4 + 6 =
  // 12. Afterwards i keeps 6, the value of the last pass, and not 8, the first value beyond the
  // range.
  run_script(*st, "temp,i,0\ntemp,s,0\nloop,i=2,i=6,2\ntemp,s,s+i\nloopend\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(var(*st, "s"), 12.0);
  EXPECT_EQ(var(*st, "i"), 6.0);
  // The mark is kept under the loop number, 1 for a loop without a number, and is still set after
  // the run. It stays 0 below, where no script variable k was defined.
  EXPECT_EQ(st->script.run.loop_var_is_hensuu[1], 1);

  auto none = make_test_state(2000, true);
  run_script(*none, "loop,k=1,k=2\nloopend\nend\n");
  EXPECT_EQ(none->script.run.loop_var_is_hensuu[1], 0);
}

TEST(Loops, MissingLoopendAndSecondLoopend) {
  auto missing = make_test_state(2000, true);
  run_script(*missing, "loop,i=1,i=3\ntemp,a,i\nend\n");
  EXPECT_TRUE(missing->script_error);
  EXPECT_TRUE(has_message(*missing, "Error Require Loopend but has not used."));

  // On the memo as it stands (the window's loop check refuses the second loopend when it reads
  // the file).
  auto twice = make_test_state(2000, true);
  // The second loopend finds no open loop; it lists the finished message once more and raises no
  // error.
  run_script_raw(*twice, "loop,i=1,i=2\nloopend\nloopend\nend\n");
  EXPECT_FALSE(twice->script_error);
  int finished = 0;
  for (const auto& m : messages(*twice)) finished += m == "** iteration loop= 1 has finished";
  EXPECT_EQ(finished, 2);
}

// A loopend written behind an if's then ends its loop under either interface language (without
// its end test the loop would only stop at the message capacity).
TEST(Loops, LoopendAfterAnIfEndsItsLoop) {
  for (bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    // The condition i>0 holds for i = 1, 2 and 3, so loopend2 is reached on each pass and the body
    // runs three times.
    run_script(*st, "temp,a,0\nloop2,i=1,i=3\ntemp,a,a+1\nif,i>0,then,loopend2\nend\n");
    EXPECT_FALSE(st->script_error) << english;
    EXPECT_EQ(var(*st, "a"), 3.0) << english;
    EXPECT_FALSE(st->script.run.any_loop_active()) << english;
  }
}

TEST(Loops, ErrorInsideALoopLeavesNoLoopOpen) {
  auto st = make_test_state(2000, true);
  // The err statement stops the run while loops 1 and 2 are both open, so neither loopend is
  // reached and the end of the run has to close them.
  run_script(*st, "loop1,i=1,i=3\nloop2,j=1,j=3\nerr,\"war stop here\"\nloopend2\nloopend1\nend\n");
  EXPECT_TRUE(st->script_error);
  for (int n = 0; n <= 10; ++n) EXPECT_EQ(st->script.run.loop_active[std::size_t(n)], 0);
}

// The third argument is the length of the keyword, 4 for loop and 7 for loopend, and the number is
// what follows it. Nothing there means loop 1, a single digit from 1 to 5 is taken as it is, and
// anything else gives 0, as the two digits of loopend12 do.
TEST(Loops, LoopNumberOfWords) {
  struct Case {
    const char* word;
    std::size_t base;
    int n;
  } cases[] = {{"loop", 4, 1}, {"loop5", 4, 5}, {"loop0", 4, 0}, {"loopx", 4, 0},
               {"loopend", 7, 1}, {"loopend3", 7, 3}, {"loopend9", 7, 0}, {"loopend12", 7, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(script::loop_number_of(c.word, std::string(c.word).size(), c.base), c.n) << c.word;
}

}  // namespace
