/*
 * Checks how an expression text becomes a number: terms are combined from left to right, names are
 * looked up in running loops, variables, parameters and the model, and number texts are read and
 * written back. Most tests put variables, nodes or script items straight into a State, call
 * Buf_To_Float_2x with a line index and the text, and judge the returned value together with the
 * error flags and the messages from listed(). Errors stay in the State, so a text meant to fail
 * gets a State of its own. The closing tests need no State and compare the number shortcuts with
 * the general formatter.
 */
#include "script/terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/number_format.h"
#include "core/state.h"
#include "script/names.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace {

using script::Buf_To_Float_2x;

// There is no operator precedence: 2+3*4 is (2+3)*4 = 20. The > and < operators yield the larger
// and the smaller operand, so 2>5<3 goes to 5 and then to 3. The backslash is a remainder whose
// operands are first rounded, halves away from zero: 7.5\2 becomes 8 mod 2 = 0, and 2.5\2 becomes
// 3 mod 2 = 1. The result keeps the sign of the left operand, as in -7\3 = -1.
TEST(Terms, FlatTextIsCombinedStrictlyLeftToRight) {
  struct Case {
    const char* text;
    double value;
  };
  // A sign right after an operator belongs to the next number, so 3--2 is 5, and the minus in
  // 1.5e-3 belongs to the exponent.
  const Case cases[] = {
      {"2+3*4", 20},       {"7-2-1", 4},        {"2>5<3", 3},     {"10\\4", 2},
      {"-7\\2", -1},       {"-7\\3", -1},       {"7.5\\2", 0},    {"10\\3", 1},
      {"1.5e-3+1", 1.0015}, {"3*-2", -6},       {"3--2", 5},
      {"0^0", 1},          {"0^2", 0},          {"-2^3", -8},     {"2^-2", 0.25},
      {"2^10", 1024},      {" 2.0 ", 2},        {"1e5", 100000},  {"4/2/2", 1},
      {"5>5", 5},          {"2.5\\2", 1},       {"-2.5\\2", -1},  {"3<3", 3},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(100, true);
    EXPECT_EQ(Buf_To_Float_2x(*st, 1, c.text), c.value) << c.text;
    EXPECT_FALSE(st->script_error) << c.text;
    EXPECT_EQ(listed(*st).count(), 0) << c.text;
  }
  auto st = make_test_state(100, true);
  EXPECT_NEAR(Buf_To_Float_2x(*st, 1, "2^0.5"), 1.41421356, 1e-8);
}

// Lookup ignores case. A running loop's counter and a built-in name come before a variable, and a
// variable before a parameter: width is therefore 5 and not 8, and elemmax is the element count 12
// and not 99.
TEST(Terms, NamesResolveInTheirOrder) {
  auto st = make_test_state(100, true);
  script::add_script_var(*st, "e", 10, {});
  script::add_script_var(*st, "Width", 5, {});
  script::add_script_var(*st, "elemmax", 99, {});  // a built-in name hides it
  script::add_script_var(*st, "k", 7, {});
  script::add_script_var(*st, "dup", 1, {});
  script::add_script_var(*st, "dup", 2, {});       // the first definition wins
  script::add_param(*st, "width", 8, {});          // a variable hides a parameter
  script::add_param(*st, "depth", 3, {});
  st->model.elem_count = 12;
  // Loop 2 counts k: index 3, step 2, offset -1 -> 5; it hides the variable k.
  auto& run = st->script.run;
  run.loop_active[2] = 1;
  run.loop_var_names[2] = "k";
  run.loop_index(2) = 3;
  run.loop_step(2) = 2;
  run.loop_offset(2) = -1;
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"e-3", 7},       // e is a name here: split into e and 3
      {"WIDTH*2", 10},  {"depth+1", 4},  {"ELEMMAX", 12},  {"elemmax", 12},
      {"k", 5},         {"K+1", 6},      {"dup", 1},       {"e_version", 1.43063},
  };
  for (const auto& c : cases) EXPECT_EQ(Buf_To_Float_2x(*st, 1, c.text), c.value) << c.text;
  // The name stays in the loop's slot, but an inactive loop no longer matches, so k is the
  // variable 7 again.
  run.loop_active[2] = 0;
  EXPECT_EQ(Buf_To_Float_2x(*st, 1, "k"), 7);
  EXPECT_FALSE(st->script_error);
}

// Three nodes numbered 10, 20, 30 at x = 5, 3, 1 (y = 2x, z = 0), the first two selected.
std::unique_ptr<State> state_with_nodes() {
  // Rows count from 1, and a node needs both directions of the numbering: node_num gives the
  // number of a row, node_num_to_idx the row of a number. The x values fall while the node numbers
  // rise, so mixing up the two orders shows in the results.
  auto st = make_test_state(100, true);
  auto& m = st->model;
  const double xs[] = {5, 3, 1};
  for (int k = 1; k <= 3; ++k) {
    m.node_num[std::size_t(k)] = 10 * k;
    m.node_num_to_idx[std::size_t(10 * k)] = k;
    m.node_xyz[std::size_t(k)][1] = xs[k - 1];
    m.node_xyz[std::size_t(k)][2] = 2 * xs[k - 1];
    m.node_flag[std::size_t(k)][2] = k <= 2 ? 1 : 0;
  }
  m.node_count = 3;
  return st;
}

// The _s names look at the selected nodes 10 and 20: nodemax_s is 20 although nodemax is 30, and
// ymin_s is 6 because y = 2 belongs to the unselected node 30. xmaxmin_s is the span 5 - 3 = 2,
// and yminmax_h is the middle (6 + 10) / 2 = 8.
TEST(Terms, BuiltInNamesReadTheModel) {
  auto st = state_with_nodes();
  st->script.dispatch.script_version = 2.5;
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"nsel", 2},       {"NODEMAX", 30},    {"nodemin", 10},    {"nodemax_s", 20},
      {"nodemin_s", 10}, {"nmaxmin_s", 10},  {"xmax_s", 5},      {"ymin_s", 6},
      {"xmaxmin_s", 2},  {"xmai_s", 2},      {"yminmax_h", 8},   {"esel", 0},
      {"elemmax", 0},    {"e_scriptv", 2.5}, {"nsel*10+nodemax", 50}, {"n_tempj+N_MPJ", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(Buf_To_Float_2x(*st, 1, c.text), c.value) << c.text;
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(listed(*st).count(), 0);
}

// The rank query reads item 3 of a variable line as an expression; an item 3 that asks the
// same query again would never end.
TEST(Terms, QueryAskingForItselfEndsWithAMessage) {
  auto st = state_with_nodes();
  auto& items = st->script.script_items;
  items[0] = "temp";
  items[1] = "q";
  items[2] = "xmax_s";
  items[3] = "(xmax_s)";
  Buf_To_Float_2x(*st, 1, "xmax_s");
  EXPECT_TRUE(st->script_error);
  // One message covers the whole chain: the outer levels add none of their own when the innermost
  // gives up.
  ASSERT_EQ(listed(*st).count(), 1);
  EXPECT_EQ(listed(*st)[0].rfind("ERROR  Expression refers to itself too deeply", 0), 0u)
      << listed(*st)[0];
  // The depth must return to 0 on the failing path too, or later expressions would start with part
  // of the limit used up.
  EXPECT_EQ(st->script.expr.depth, 0);
  // A plain rank works: the second largest x of the selected nodes.
  auto ok = state_with_nodes();
  ok->script.script_items[0] = "temp";
  ok->script.script_items[3] = "1+1";
  EXPECT_EQ(Buf_To_Float_2x(*ok, 1, "xmax_s"), 3);
  EXPECT_FALSE(ok->script_error);
}

// Since a is defined, the message has to single out the second term. It names it in lower case
// (zz) but repeats the items and the text as written (a+Zz).
TEST(Terms, UndefinedNameIsReportedWithTheLineItems) {
  auto st = make_test_state(100, true);
  script::add_script_var(*st, "a", 1, {});
  auto& items = st->script.script_items;
  items[0] = "temp";
  items[1] = "x";
  items[2] = "a+Zz";
  EXPECT_EQ(Buf_To_Float_2x(*st, 4, "a+Zz"), kUndefined);
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(st->stop_flag);
  ASSERT_EQ(listed(*st).count(), 1);
  EXPECT_EQ(listed(*st)[0],
            "Error Error   Parametor or Temporary zz　is not defined. ,temp,x,a+Zz,,,,,, a+Zz");

  auto ja = make_test_state(100, false);
  ja->script.script_items[0] = "変数";
  EXPECT_EQ(Buf_To_Float_2x(*ja, 4, "1+2+q"), kUndefined);
  ASSERT_EQ(listed(*ja).count(), 1);
  EXPECT_EQ(listed(*ja)[0],
            "エラー   パラメータ　または　変数 q　が未定義です。,変数,,,,,,,, 1+2+q  3  ,変数,,,,,,,, 3 3");
}

// A negative line index silences the list, not the failure: the value and both flags are the same
// as on a numbered line.
TEST(Terms, UndefinedOnASilentLineSetsTheFlagsWithoutMessage) {
  auto st = make_test_state(100, true);
  EXPECT_EQ(Buf_To_Float_2x(*st, -1, "nothing"), kUndefined);
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_EQ(listed(*st).count(), 0);
}

// 1e999 cannot be read as a number and is reported like an unknown name, while 1e308*10 has
// readable terms and fails on its result. 4\0.4 divides by zero because 0.4 is rounded to 0 first.
TEST(Terms, RefusedTexts) {
  struct Case {
    const char* text;
    const char* message;  // beginning of the message
  };
  const Case cases[] = {
      {"2+", "Error Error   Parametor or Temporary "},      // trailing operator: empty term
      {"2**3", "Error Error   Parametor or Temporary "},    // two operators
      {"a[1]", "Error Error   Parametor or Temporary a[1]"},  // one-letter array name
      {"4/0", "ERROR ERROR divide by 0   /0."},
      {"4/0.0", "ERROR ERROR divide by 0   /0."},
      {"4\\0.4", "ERROR ERROR divide by 0   \\0."},
      {"1+2+3+4+5+6+7+8+9+10+11+12+13", "ERROR  Too many terms in one expression (12 at most)"},
      {"e_item_x1", "ERROR Script file name should be from Prepost_1 to Prepost_15.  Now name qz Script="},
      {"1e999", "Error Error   Parametor or Temporary 1e999"},
      {"-8^1.5", "Error Error.  -8is not integer."},
      {"1e308*10", "ERROR  Value out of range  1e308*10"},
      {"10^400", "ERROR  Value out of range  10^400"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(100, true);
    EXPECT_EQ(Buf_To_Float_2x(*st, 1, c.text), kUndefined) << c.text;
    EXPECT_TRUE(st->script_error && st->stop_flag) << c.text;
    ASSERT_EQ(listed(*st).count(), 1) << c.text;
    // With position 0, rfind can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(listed(*st)[0].rfind(c.message, 0), 0u) << c.text << ": " << listed(*st)[0];
  }
  // Twelve terms still fit.
  auto st = make_test_state(100, true);
  // The sum 12 * 13 / 2 = 78 shows that the twelfth term is added and not dropped.
  EXPECT_EQ(Buf_To_Float_2x(*st, 1, "1+2+3+4+5+6+7+8+9+10+11+12"), 78);
  EXPECT_FALSE(st->script_error);
}

// Unlike -8^1.5, which gives kUndefined, this exponent still yields a number, the root of 8 or
// about 2.828. A caller that looks at the value alone would miss the error.
TEST(Terms, NegativeBaseBelowOneIsReportedAndComputedWithItsMagnitude) {
  auto st = make_test_state(100, true);
  EXPECT_NEAR(Buf_To_Float_2x(*st, 1, "-8^0.5"), std::sqrt(8.0), 1e-12);
  EXPECT_TRUE(st->script_error);
  ASSERT_EQ(listed(*st).count(), 1);
  EXPECT_EQ(listed(*st)[0], "Error Error.  -8is not integer.");
  auto ja = make_test_state(100, false);
  Buf_To_Float_2x(*ja, 1, "-8^0.5");
  ASSERT_EQ(listed(*ja).count(), 1);
  EXPECT_EQ(listed(*ja)[0], "エラー   -8が正数でありません");
}

// Stricter than strtod, which takes inf, nan and 0x10. Blanks may surround the number but not
// divide it. A number too small for a double becomes 0 (1e-400), one too large is refused (1e999).
TEST(Terms, ReadReal) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5},  {"-1.5e-3", true, -0.0015}, {"1E5", true, 1e5}, {" 2.0 ", true, 2},
      {"+.5", true, 0.5},  {"5.", true, 5},            {"1e-400", true, 0}, {".", false, 0},
      {"-", false, 0},     {"e5", false, 0},           {"1e", false, 0},   {"1 2", false, 0},
      {"--5", false, 0},   {"inf", false, 0},          {"nan", false, 0},  {"1e999", false, 0},
      {"0x10", false, 0},  {"", false, 0},             {"1-.5", false, 0},
  };
  for (const auto& c : cases) {
    // No accepted case expects -1, so success reported without a stored value is caught. After a
    // refusal v is not checked.
    double v = -1;
    EXPECT_EQ(script::read_real(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace

namespace {

// Written-back numbers take a shortcut past the general formatter; it must give its very text.
TEST(Terms, ShortNumberTextIsTheGeneralFormat) {
  std::mt19937_64 rng(7);
  // Several of these sit at the limits of plain notation, such as 0.0001 and a value just below
  // it, or need more than 15 digits.
  std::vector<double> values = {0.5,    2.5,   -3,    0.0001, 1e-4 * 0.999, 99999999999999.9,
                                1e14,   1e15,  0.1,   1.0 / 3, 2.0 / 3,    123456789012345.0,
                                1e15 - 1, 100000000000000.5, 0.30000000000000004, -1234.5678};
  std::uniform_real_distribution<double> unit(0, 1);
  for (int k = 0; k < 200000; ++k) {
    const int exponent = int(rng() % 40) - 20;
    double v = unit(rng) * std::pow(10.0, exponent);
    if (k % 3 == 0) v = std::round(v * 1000) / 1000;  // few decimals, as scripts write them
    if (k % 5 == 0) v = -v;
    values.push_back(v);
  }
  int shortcut = 0;
  for (double v : values) {
    char buf[40];
    // A length of 0 means that the shortcut declines and the general formatter has to do the work.
    // The text is taken by its length, so no terminating zero is relied on.
    const std::size_t n = script::short_general_text(v, buf);
    if (n == 0) continue;
    ++shortcut;
    ASSERT_EQ(std::string(buf, n), core::float_to_str(v)) << v;
  }
  EXPECT_GT(shortcut, 1000);  // the shortcut is taken for ordinary values
}

// Group texts already in the general format are kept as written instead of read and rewritten.
TEST(Terms, GeneralTextIsRecognisedExactly) {
  // The general form has at most 15 significant digits and no exponent. Leading zeros do not
  // count, so 0.000123456789012345 has exactly 15.
  const char* general[] = {"0", "2.5", "-30", "0.0001", "-0.5", "999999999999999",
                           "123456789.012345", "0.000123456789012345", "10"};
  const char* other[] = {"-0", "00", "01", "2.50", "2.", ".5", "1e5", "0.00001", "1E-5",
                         "1000000000000000", "1234567890.123456", "+5", "", "-", "1-2", "2.5a"};
  for (const char* t : general) EXPECT_TRUE(script::is_general_text(t)) << t;
  for (const char* t : other) EXPECT_FALSE(script::is_general_text(t)) << t;
  // Whatever it accepts is written back unchanged.
  std::mt19937_64 rng(11);
  int accepted = 0;
  for (int k = 0; k < 100000; ++k) {
    std::string t = (rng() % 4 == 0) ? "-" : "";
    const int whole = int(rng() % 17), decimals = int(rng() % 18);
    for (int d = 0; d < whole; ++d) t += char('0' + rng() % 10);
    if (whole == 0) t += '0';
    if (decimals > 0) t += '.';
    for (int d = 0; d < decimals; ++d) t += char('0' + rng() % 10);
    // A refusal only costs the slower path; a wrong acceptance would keep a text that the
    // formatter writes differently.
    if (!script::is_general_text(t)) continue;
    ++accepted;
    double v = 0;
    ASSERT_TRUE(script::read_real(t, v)) << t;
    ASSERT_EQ(core::float_to_str(v), t);
  }
  // Guards against an empty pass: if nearly every text were refused, the loop would prove nothing.
  EXPECT_GT(accepted, 1000);
}

}  // namespace
