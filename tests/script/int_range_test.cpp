// Integer values beyond the 32-bit range (integer variables, parameters and array elements,
// loop bounds and steps, node numbers, array indexes) are refused with an error that stops the
// run, and nothing is stored; values at the ends of the range are taken.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace {

constexpr const char* kRefusedEn = "is out of the integer range";

TEST(IntRange, ValuesBeyondTheRangeAreRefused) {
  struct Case {
    const char* lines;
    const char* shown;  // what the message names
    const char* name;   // a variable that must keep its value
    double value;       // -999 for a name never defined
  } cases[] = {
      {"temp,k,1e10", "k=", "k", -999},
      {"temp,k,1\ntemp,k,-3e9", "k=", "k", 1},
      {"temp,k,1\nif,1>0,then,k=1e10", "k=", "k", 1},
      {"temp,c,0\nloop,i=1,i=3e9\ntemp,c,c+1\nloopend", "3e9", "c", 0},
      {"temp,c,0\nloop,i=-5e9,i=1\ntemp,c,c+1\nloopend", "-5e9", "c", 0},
      {"temp,c,0\nloop,i=1,i=10,1e10\ntemp,c,c+1\nloopend", "1e10", "c", 0},
      {"temp,big,4e9\ntemp,c,0\nloop,i=1,i=big\ntemp,c,c+1\nloopend", "big", "c", 0},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    run_script(*st, std::string(c.lines) + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_TRUE(has_message(*st, std::string("Error    ") + c.shown)) << c.lines << "\n" << messages(*st).back();
    EXPECT_TRUE(has_message(*st, kRefusedEn)) << c.lines;
    EXPECT_EQ(var(*st, c.name), c.value) << c.lines;
    EXPECT_FALSE(st->script.run.any_loop_active()) << c.lines;
  }
}

TEST(IntRange, TablesStayAsTheyWere) {
  auto param = make_test_state(2000, true);
  run_script(*param, "para,n,5e9\nend\n");
  EXPECT_TRUE(has_message(*param, kRefusedEn));
  EXPECT_EQ(::param(*param, "n"), -999.0);

  auto array = make_test_state(2000, true);
  run_script(*array, "define_dimension,ka,4\ntemp,ka[2],1e10\nend\n");
  EXPECT_TRUE(has_message(*array, kRefusedEn));
  EXPECT_EQ(array->script.names.script_array_values[1][2], 0.0);

  auto index = make_test_state(2000, true);
  run_script(*index, "define_dimension,a,4\ntemp,a[1e10],5\nend\n");
  EXPECT_TRUE(index->script_error);
  for (double v : index->script.names.script_array_values[1]) EXPECT_NE(v, 5.0);

  auto node = make_test_state(2000, true);
  run_script(*node, "node,3e9,1,2,3\nend\n");
  EXPECT_TRUE(has_message(*node, kRefusedEn));
  EXPECT_EQ(node->model.node_count, 0);
}

TEST(IntRange, EndsOfTheRangeAndRealNamesAreTaken) {
  auto st = make_test_state(2000, true);
  run_script(*st, "temp,k,2147483647\ntemp,m,-2147483648\ntemp,x,1e10\nloop,i=2147483646,i=2147483647\nloopend\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_EQ(var(*st, "k"), 2147483647.0);
  EXPECT_EQ(var(*st, "m"), -2147483648.0);
  EXPECT_EQ(var(*st, "x"), 1e10);
}

TEST(IntRange, JapaneseText) {
  auto st = make_test_state(2000, false);
  run_script(*st, "temp,k,1e10\nend\n");
  EXPECT_TRUE(has_message(*st, "エラー   k="));
  EXPECT_TRUE(has_message(*st, " は、整数の範囲外です"));
}

}  // namespace
