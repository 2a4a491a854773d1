/*
 * Pins down how an item text of a script line becomes a number. wrapped_text first puts brackets
 * around the operands of ^, / and *, then Buf_To_Float reduces the groups and takes what is left
 * from left to right, so the brackets alone carry the precedence. A failure shows in script_error,
 * stop_flag and the message list of the State, and the tests compare these along with the value.
 * Tables of failing items build a state per row, so that one refusal cannot colour the next row. A
 * literal version of the wrapping rule serves as reference for the real one on random texts.
 */
#include "script/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/state.h"
#include "script/names.h"
#include "support/run_script.h"
#include "support/probes.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "core/model_tables.h"

namespace {

using script::Buf_To_Float;

// A state with the variables a = 2, b = 3, c = 4.
std::unique_ptr<State> state_abc(bool english = true) {
  auto st = make_test_state(100, english);
  // The order of the three calls matters: a is added first and so takes row 1, which
  // RepeatedItemsFollowTheirNames overwrites directly.
  script::add_script_var(*st, "a", 2, {});
  script::add_script_var(*st, "b", 3, {});
  script::add_script_var(*st, "c", 4, {});
  return st;
}

// Inside one bracket level the terms are taken strictly from left to right. "(1+2)*(3+4)" is
// wrapped to "(1+(2)*(3+4))" and still gives 21: 1+2 = 3, then 3*7. The operators > and < pick the
// larger and the smaller side, so "7>3+1" is 7, then 7+1 = 8.
TEST(Expression, PrecedenceComesFromWrappingAndGroupsAreWrittenBackWith15Digits) {
  struct Case {
    const char* item;
    const char* wrapped;  // nullptr: not checked
    double value;
  };
  const Case cases[] = {
      {"2+3*4", "2+(3*4)", 14},
      {"(1+2)*(3+4)", "(1+(2)*(3+4))", 21},
      {"2^3^2", "(2^(3)^2)", 64},
      {"-2^2", "0-(2^2)", -4},
      {"a/b*c", "(a/(b)*c)", 2.66666666666667},
      {"a*b/c", nullptr, 1.5},
      {"2*sin(30)", "(2*(sin(30)))", 1},
      {"sin(a+b)^2", "(sin(a+(b))^2)", 0.00759612349389597},
      {"sin((a)+b)^2", nullptr, 0.00759612349389597},
      {"2*(3+4)^2", "(2*(3+(4)^2))", 98},
      {"10\\3", "10\\3", 1},
      {"7>3+1", "7>3+1", 8},
      {"2+3>4", nullptr, 5},
      {"7<3", "7<3", 3},
      {"2>3>1", "2>3>1", 3},
      {"-(2+3)", "0-(2+3)", -5},
      {"+5", "0+5", 5},
      {"5-(0-3)", "5-(0-3)", 8},
      {"2*(-3)", nullptr, -6},
      {"abs(0-5)+1", "(abs(0-5))+1", 6},
      {"1/3*3", nullptr, 1},                // (1/(3)*3): 0.333333333333333 * 3
      {"(1/3)*3", nullptr, 0.999999999999999},  // the group is written back first
      {"1.5E-3+1", nullptr, 1.0015},
      {"1e-5*2", "(1e-5*2)", 0.00002},   // the exponent's sign stays with its number
      {"2*1E-5", "(2*1E-5)", 0.00002},
      {"A+B", nullptr, 5},
  };
  for (const auto& c : cases) {
    auto st = state_abc();
    if (c.wrapped) {
      EXPECT_EQ(script::wrapped_text(c.item), c.wrapped) << c.item;
    }
    // An exact comparison works because results pass through 15 digits: a/b*c equals the literal
    // 2.66666666666667, not the double nearest to 8/3.
    EXPECT_EQ(Buf_To_Float(*st, 1, c.item), c.value) << c.item;
    EXPECT_FALSE(st->script_error) << c.item;
    EXPECT_EQ(listed(*st).count(), 0) << c.item;
  }
}

TEST(Expression, ScriptLinesGetTheDocumentedValues) {
  auto st = make_test_state();
  // Each line uses the values stored by the lines before it: c is 21/64*3 = 0.984375, which a
  // double holds exactly.
  run_script(*st, "a = (1+2)*(3+4)\nb = 2^3^2\nc = a/b*3\nk = 7>3+1\nend\n");
  EXPECT_FALSE(st->script_error);
  const auto& names = st->script.names;
  const struct {
    const char* name;
    double value;
  } expected[] = {{"a", 21}, {"b", 64}, {"c", 0.984375}, {"k", 8}};
  for (const auto& e : expected) {
    const std::int32_t row = script::jtarget_j(*st, e.name, 3);
    // Rows count from 1, so 0 or less means the name was not found; stopping here keeps the index
    // below valid.
    ASSERT_GT(row, 0) << e.name;
    EXPECT_EQ(names.script_var_values[std::size_t(row)], e.value) << e.name;
  }
}

// Items are remembered in their wrapped form; the values still come from the names as they are
// now, and items that share a slot never take each other's form.
TEST(Expression, RepeatedItemsFollowTheirNames) {
  auto st = state_abc();
  EXPECT_EQ(Buf_To_Float(*st, 1, "(a+1)*b"), 9);
  // Writes the table behind the evaluator's back. The remembered form of the item must still read
  // a anew: (5+1)*3 = 18 instead of 9.
  st->script.names.script_var_values[1] = 5;  // a
  EXPECT_EQ(Buf_To_Float(*st, 1, "(a+1)*b"), 18);
  // The second round asks again for items whose slots other items have taken over in the meantime,
  // so a form handed out for the wrong item would show as a wrong value.
  for (int round = 0; round < 2; ++round) {
    for (int n = 0; n < 300; ++n) {  // far more items than are remembered
      const std::string item = "(b+" + std::to_string(n) + ")*2-c/2";
      ASSERT_EQ(Buf_To_Float(*st, 1, item), (3.0 + n) * 2 - 2) << item;
    }
  }
  EXPECT_FALSE(st->script_error);
}

TEST(Expression, EmptyTermAfterAnOperatorIsRefused) {
  auto st = state_abc();
  // The minus ends the right operand of * before it has a single byte, so the closing bracket
  // lands directly behind the star and leaves an empty term. Writing 2*(-3) avoids this.
  EXPECT_EQ(script::wrapped_text("2*-3"), "(2*)-3");
  EXPECT_EQ(Buf_To_Float(*st, 1, "2*-3"), kUndefined);
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(st->stop_flag);
  ASSERT_EQ(listed(*st).count(), 1);
  // rfind with position 0 tests the start of the message only, leaving its tail open.
  EXPECT_EQ(listed(*st)[0].rfind("Error Error   Parametor or Temporary ", 0), 0u) << listed(*st)[0];
}

// A leading star makes the whole item count as zero, whatever follows: even "*1+", with its
// missing last term, is not evaluated and raises nothing.
TEST(Expression, EmptyAndStarredItemsAreZeroWithoutMessage) {
  for (const char* item : {"", "*", "*abc", "*1+"}) {
    auto st = state_abc();
    EXPECT_EQ(Buf_To_Float(*st, 1, item), 0.0) << item;
    EXPECT_FALSE(st->script_error) << item;
    EXPECT_EQ(listed(*st).count(), 0) << item;
  }
}

// Bracket faults are told apart from other errors by their value: they give 0.0 and not
// kUndefined, although script_error is set just the same. Callers therefore cannot detect them
// from the value.
TEST(Expression, UnbalancedBracketsGiveZeroAndTheMessageOfTheLanguage) {
  struct Case {
    const char* item;
    bool english;
    const char* message;
  };
  const Case cases[] = {
      {"(1+2", true, "ERROR  (1+2  Usage of () is wrong"},
      {"a[1", true, "ERROR  a[1  Usage of () is wrong"},
      {"1+2)", false, "エラー   1+2)　の、括弧に不整合があります。"},
      // Counts agree but a ")" comes before any "(".
      {")1+2(", true, "ERROR  )1+2(  Usage of () is wrong"},
  };
  for (const auto& c : cases) {
    auto st = state_abc(c.english);
    EXPECT_EQ(Buf_To_Float(*st, 2, c.item), 0.0) << c.item;
    ASSERT_EQ(listed(*st).count(), 1) << c.item;
    EXPECT_EQ(listed(*st)[0], c.message);
    EXPECT_TRUE(st->script_error);
  }
}

// Angles are in degrees both ways: sin(30) is 0.5 and asi(1) is 90. sgn(0) counts as positive, and
// flx drops the sign, so -1.25 gives 0.25. The exact match of ffn(2.3) with 0.3 relies on
// rounding, since 2.3 - 2 in doubles is slightly below 0.3.
TEST(Expression, Functions) {
  struct Case {
    const char* item;
    double value;
  };
  const Case cases[] = {
      {"inx(-2.5)", -3}, {"inz(2.1)", 3},   {"flx(-1.25)", 0.25}, {"ffn(2.3)", 0.3},
      {"flx(7)", 0},     {"sgn(0)", 1},     {"sgn(0-2)", -1},     {"asi(1)", 90},
      {"aco(0)", 90},    {"ata(1)", 45},    {"cos(60)", 0.5},     {"abs(0-2.5)", 2.5},
      {"cot(45)", 1},    {"tan(45)", 1},    {"SIN(30)", 0.5},     {"2*SIN(30)", 1},
      {"sin(cos(0)*90)", 1},
  };
  for (const auto& c : cases) {
    auto st = state_abc();
    EXPECT_EQ(Buf_To_Float(*st, 1, c.item), c.value) << c.item;
    EXPECT_FALSE(st->script_error) << c.item;
  }
  // Close to the pole but outside the refused band.
  auto st = state_abc();
  // 0.01 degrees from the pole is still computed, while 0.004 degrees (270.004 and 89.996 in the
  // next test) is refused; the edge of the band lies between the two.
  EXPECT_NEAR(Buf_To_Float(*st, 1, "tan(89.99)"), 5729.57789, 1e-4);
  EXPECT_FALSE(st->script_error);
}

// The argument is evaluated before the range test, so "tan(0-90)" is reported as tan(-90). cot
// close to 90 is reported under tan, and cot(180), where the tangent is zero, has a message of its
// own. inx refuses 1E10 because it exceeds 2147483647.
TEST(Expression, FunctionRefusalsStopWithTheirMessage) {
  struct Case {
    const char* item;
    const char* message;
  };
  const Case cases[] = {
      {"tan(90)", "Error    tan(90)is not accetable"},
      {"tan(0-90)", "Error    tan(-90)is not accetable"},
      {"tan(450)", "Error    tan(450)is not accetable"},
      {"tan(270.004)", "Error    tan(270.004)is not accetable"},
      {"cot(89.996)", "Error    tan(89.996)is not accetable"},
      {"cot(180)", "Error    cot(180)is not acceptable"},
      {"asi(1.0001)", "Error Less than -1 or greater than 1 is not acceptable"},
      {"aco(0-2)", "Error Less than -1 or greater than 1 is not acceptable"},
      {"inx(1E10)", "Error    inx(10000000000)is out of the integer range"},
  };
  for (const auto& c : cases) {
    auto st = state_abc();
    EXPECT_EQ(Buf_To_Float(*st, 1, c.item), kUndefined) << c.item;
    ASSERT_EQ(listed(*st).count(), 1) << c.item;
    EXPECT_EQ(listed(*st)[0], c.message);
    EXPECT_TRUE(st->script_error && st->stop_flag);
  }
  // The value is not looked at here; this run is about the Japanese wording alone.
  auto ja = state_abc(false);
  Buf_To_Float(*ja, 1, "tan(90)");
  ASSERT_EQ(listed(*ja).count(), 1);
  EXPECT_EQ(listed(*ja)[0], "エラー   tan(90)は、範囲外で算出できません");
}

TEST(Expression, ErrorInsideAGroupStopsTheReduction) {
  auto st = state_abc();
  EXPECT_EQ(Buf_To_Float(*st, 1, "(1/0)+5"), kUndefined);
  // Exactly one message shows that the reduction stops at the failed group: the remaining "+5" is
  // not tried with an undefined left side, which could report a second time.
  ASSERT_EQ(listed(*st).count(), 1);
  EXPECT_EQ(listed(*st)[0], "ERROR ERROR divide by 0   /0.");
  // The flat form reports the same and gives the undefined value too.
  auto flat = state_abc();
  EXPECT_EQ(Buf_To_Float(*flat, 1, "5+1/0"), kUndefined);
  EXPECT_TRUE(flat->script_error);
}

TEST(Expression, IndexTextsAreEvaluatedBeforeAnythingElse) {
  auto st = state_abc();
  script::add_script_var(*st, "i", 4, {});
  script::add_script_var(*st, "j", 3, {});
  const std::int32_t ab = script::add_script_array(*st, "ab");
  st->script.names.script_array_dims[std::size_t(ab)] = {5, 6, 0, 2};
  // Element [p][q] sits at q + p*6, the stride being the second dimension. With i = 4 and j = 3,
  // ab[i+1][2*j] is element [5][6], slot 6 + 5*6 = 36.
  st->script.names.script_array_values[std::size_t(ab)][6 + 5 * 6] = 42;
  st->script.names.script_array_values[std::size_t(ab)][1 + 2 * 6] = 7;
  EXPECT_EQ(Buf_To_Float(*st, 1, "ab[i+1][2*j]"), 42);
  EXPECT_EQ(Buf_To_Float(*st, 1, "(ab[i+1][2*j]+1)*2"), 86);
  // The index becomes (0-1)+3 = 2, so this reads the same element as the plain ab[2][1] below.
  EXPECT_EQ(Buf_To_Float(*st, 1, "ab[(-1)+3][1]"), 7);  // "(-" inside an index becomes "(0-"
  EXPECT_EQ(Buf_To_Float(*st, 1, "ab[2][1]"), 7);
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(listed(*st).count(), 0);
}

TEST(Expression, NodeAndElementCoordinateFunctions) {
  auto st = state_abc();
  auto& m = st->model;
  const double xyz[][3] = {{1, 2, 3}, {5, 6, 7}};
  // Node numbers and table rows differ on purpose: node 10 sits in row 1 and node 20 in row 2.
  // Both directions of the mapping are filled, so that a mix-up of number and row gives a wrong
  // coordinate or a failed lookup.
  for (int k = 1; k <= 2; ++k) {
    m.node_num[std::size_t(k)] = 10 * k;
    m.node_num_to_idx[std::size_t(10 * k)] = k;
    // Axes count from 1 in node_xyz but from 0 in the local table, hence d + 1.
    for (int d = 0; d < 3; ++d) m.node_xyz[std::size_t(k)][d + 1] = xyz[k - 1][d];
  }
  m.node_count = 2;
  // Connectivity holds node numbers, not rows. The element functions give the midpoint of the bar:
  // xxe(1) = (1+5)/2 = 3 and zze(1) = (3+7)/2 = 5.
  m.elem_conn[1][1] = 10;  // a bar between the two nodes
  m.elem_conn[1][2] = 20;
  m.elem_count = 1;
  struct Case {
    const char* item;
    double value;
  };
  const Case cases[] = {
      {"xxn(10)", 1},   {"yyn(20)", 6},      {"zzj(a*10)", 7},  {"xxn(20.5)", 5},
      {"xxe(1)", 3},    {"zze(1)+1", 6},     {"yyj(10)+xxn(20)*2", 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Buf_To_Float(*st, 1, c.item), c.value) << c.item;
    EXPECT_FALSE(st->script_error) << c.item;
  }
  // A missing node is reported by the node lookup, and the item is undefined.
  EXPECT_EQ(Buf_To_Float(*st, 1, "xxn(99)+1"), kUndefined);
  // The missing node comes last because this state is shared by all cases above, which require a
  // clear error flag.
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(listed(*st).count(), 1);
}

// Two rules live side by side: Buf_to_Int sends a half to the even neighbour (2.5 to 2, 3.5 to 4),
// Roundoff sends it away from zero (2.5 to 3). Swapping one for the other changes results at
// halves. Both clamp values that are too large for 32 bits.
TEST(Expression, RoundingRules) {
  struct Case {
    const char* item;
    std::int32_t to_int;
  };
  const Case cases[] = {{"2.5", 2},   {"3.5", 4},   {"0-2.5", -2}, {"0-3.5", -4},
                        {"0-0.5", 0}, {"2.4", 2},   {"1E12", 2147483647}};
  for (const auto& c : cases) {
    auto st = state_abc();
    EXPECT_EQ(script::Buf_to_Int(*st, 1, c.item), c.to_int) << c.item;
  }
  EXPECT_EQ(script::Roundoff(2.5), 3);
  EXPECT_EQ(script::Roundoff(-2.5), -3);
  EXPECT_EQ(script::Roundoff(2.4), 2);
  EXPECT_EQ(script::Roundoff(-2.4), -2);
  EXPECT_EQ(script::Roundoff(1e300), 2147483647);
  // The smallest 32-bit value is written as a difference because 2147483648 on its own does not
  // fit an int.
  EXPECT_EQ(script::Roundoff(-1e300), -2147483647 - 1);
  // Not-a-number has no integer counterpart and converting it directly is undefined in C++, so the
  // result is fixed at 0.
  EXPECT_EQ(script::Roundoff(std::nan("")), 0);
}

// A nested call stays bare because the outer wrap already encloses it. A name is also found inside
// a longer word, as xsin(12) shows, and a call without its closing bracket is left as it was.
TEST(Expression, FunctionWrappingIsLowerCaseOnlyAndSkipsNestedCalls) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"sin(30)+1", "(sin(30))+1"},
      {"sin(cos(x))", "(sin(cos(x)))"},
      {"SIN(30)", "SIN(30)"},
      {"sin(1)+cos(2)", "(sin(1))+(cos(2))"},
      {"sin(1)cos(2)", "(sin(1))(cos(2))"},
      {"sgn(1)+flx(2)", "sgn(1)+flx(2)"},
      {"sin(1", "sin(1"},
      {"sin()", "sin()"},  // too short to be looked at
      {"xsin(12)", "x(sin(12))"},
  };
  for (const auto& c : cases) EXPECT_EQ(script::Buf_To_Buf_Sin(0, c.in), c.out) << c.in;
}

// The wrapping of one operator exactly as the rule reads: each occurrence shifts the text.
std::string literal_operator_wrap(std::string t, char op) {
  // Tells whether byte k separates operands. In "1e-5" the minus follows an e with a digit before
  // it, so it belongs to the number; in "2*e-5" the e is a name and the minus counts as an
  // operator.
  auto is_op_at = [&t](std::size_t k) {
    if (std::string_view("+-\\*/^><").find(t[k]) == std::string_view::npos) return false;
    // The sign of an exponent (1e-5) is part of its number.
    if (t[k] != '-' || k == 0 || (t[k - 1] != 'e' && t[k - 1] != 'E')) return true;
    const char before = k >= 2 ? t[k - 2] : t[k - 1];
    return !(before >= '0' && before <= '9');
  };
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = t.find(op, from);
    if (p == std::string::npos) break;
    // Without a later operator or closing bracket the operand runs to the end of the text. For an
    // operator in last place this is the operator itself, so "2*" becomes "(2*)".
    std::size_t e = t.size() - 1;  // last byte of the right operand
    int depth = 0;
    // A bracketed operand is skipped as a whole, operators included, up to its partner bracket. e
    // stops one byte before that partner; putting the new bracket before or after it gives the
    // same text.
    if (p + 1 < t.size() && t[p + 1] == '(') {
      for (std::size_t k = p + 2; k < t.size(); ++k) {
        if (t[k] == '(') ++depth;
        // depth drops only at a closing bracket, as && tests the right side after the left; at
        // depth 0 the bracket is the partner of the one at p + 1.
        if (t[k] == ')' && depth-- == 0) {
          e = k - 1;
          break;
        }
      }
    } else {
      for (std::size_t k = p + 1; k < t.size(); ++k) {
        // Tested before any bracket counting, so an operator ends the operand even inside a call
        // such as SIN(a+b).
        if (is_op_at(k)) {
          e = k - 1;
          break;
        }
        if (t[k] == '(') ++depth;
        if (t[k] == ')' && depth-- == 0) {
          e = k - 1;
          break;
        }
      }
    }
    std::size_t s = 0;
    // Going left, brackets are not looked at: the operand starts right after the nearest operator.
    // That is how the 2 of "(1+2)*(3+4)" gets a bracket of its own. Without an operator s stays 0.
    for (std::size_t k = p; k-- > 0;)
      if (is_op_at(k)) {
        s = k + 1;
        break;
      }
    // The closing bracket goes in first; inserting at s first would move the right end by one
    // byte.
    t.insert(e + 1, ")");
    t.insert(s, "(");
    // The opening bracket has pushed the operator to p + 1, so the search resumes just behind it.
    // A smaller step would find the same operator again and not end.
    from = p + 2;
  }
  return t;
}

std::string literal_wrap(const std::string& item) {
  // Function calls must be wrapped before the operators, so that an operand begins with a bracket.
  // Otherwise "2*sin(a+b)" would be cut at the plus, giving "(2*sin(a)+b)".
  std::string t = script::Buf_To_Buf_Sin(0, item);
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.insert(0, "0");
  // One full pass per operator, in this order: "a/b*c" turns into "(a/b)*c" and then into
  // "(a/(b)*c)".
  for (char op : {'^', '/', '*'}) t = literal_operator_wrap(t, op);
  return t;
}

TEST(Expression, OneSweepWrappingMatchesTheShiftingRuleOnRandomTexts) {
  // A fixed seed gives the same texts in every run, so a failing item can be reproduced.
  std::mt19937 rng(12345);
  const std::string pieces[] = {"1", "2", "a", "b", "+", "-", "*", "/", "^", "\\", ">", "<",
                                "(", ")", "((", "))", "sin(", "abs(", "e", ".", "1e-", "E"};
  for (int n = 0; n < 40000; ++n) {
    std::string item;
    const int len = 1 + int(rng() % 16);
    for (int k = 0; k < len; ++k) item += pieces[rng() % std::size(pieces)];
    // Many of these texts are unbalanced or senseless; wrapping must match byte for byte all the
    // same, and no value is computed.
    ASSERT_EQ(script::wrapped_text(item), literal_wrap(item)) << item;
  }
}

TEST(Expression, HostileItemsEndWithAResultOrAMessage) {
  struct Case {
    std::string item;
    bool error;
  };
  // Both deep nestings are valid items and must give a value, so the depth of brackets may not
  // exhaust the call stack.
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  std::string chain, sins, products;
  for (int k = 0; k < 10000; ++k) chain += "1+";
  chain += "1";
  for (int k = 0; k < 20000; ++k) sins += "sin(";
  sins += "1" + std::string(20000, ')');
  for (int k = 0; k < 100000; ++k) products += "2*";
  products += "2";
  std::string mixed;
  for (int k = 0; k < 200000; ++k) mixed += "a^(b/";
  const Case cases[] = {
      {deep, false},
      {sins, false},
      {std::string(1 << 20, '7'), true},  // a 1 MB number is no number
      {chain, true},                      // more terms than one flat text holds
      {products, true},
      {mixed, true},
      {std::string(500000, ')') + std::string(500000, '('), true},
      {std::string(10000, '-'), true},
      {"\x83", true},
      {"1+\x83", true},
      {std::string(3000, '[') + std::string(3000, ']'), true},
      {"a[" + std::string(5000, '1') + "]", true},
  };
  for (const auto& c : cases) {
    auto st = state_abc();
    const double v = Buf_To_Float(*st, 1, c.item);
    // The printed item is cut to 40 bytes, as some of these texts are a megabyte long.
    EXPECT_EQ(st->script_error, c.error) << c.item.substr(0, 40);
    if (c.error) {
      EXPECT_EQ(listed(*st).count(), 1) << c.item.substr(0, 40);
    } else {
      EXPECT_TRUE(std::isfinite(v)) << c.item.substr(0, 40);
    }
  }
}

// Line -1 suppresses the message but not the failure: the unknown name q still sets both flags, so
// a caller that evaluates silently must look at script_error.
TEST(Expression, SilentLineStillFailsTheRun) {
  auto st = state_abc();
  EXPECT_EQ(Buf_To_Float(*st, -1, "(q+1)*2"), kUndefined);
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(st->stop_flag);
  EXPECT_EQ(listed(*st).count(), 0);
}

}  // namespace
