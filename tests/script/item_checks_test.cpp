/*
 * Feeds short texts to the two number-form checks and compares each yes or no with a table; the
 * rows are independent and need no State.
 */
#include "script/item_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pins the accepted form, not a value: "-" and "." pass though they hold no digit, while "1e"
// fails and "1.5e-" passes.
TEST(Floatcheck, FormOfAReal) {
  struct Case {
    std::string text;
    bool want;
  } cases[] = {
      {"1.5", true},    {"-1.5e-3", true}, {"1E5", true},   {" 2.0 ", true}, {".", true},
      {"-", true},      {"e5", true},      {"1-.5", true},  {"--5", true},   {"+", true},
      {"1  2", true},   {"1e+5", true},    {"1.5E-03", true}, {"-.5", true}, {"  ", true},
      {"1.2.3", false}, {"1e", false},     {"1E", false},   {"1d5", false},  {"5-3", false},
      {"1 2", false},   {"", false},       {"1,5", false},  {"１", false},   {"1e.5", false},
      {"5+", false},    {"1..", false},    {"a", false},    {"1.5e-", true},
  };
  // The quotes keep blank and empty texts visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(script::Floatcheck(c.text), c.want) << "'" << c.text << "'";
}

// Blanks may surround the number but not split it: " -7 " passes, "- 5" fails. "1.0" and "1e3"
// fail despite their whole values.
TEST(Intcheck, FormOfAWholeNumber) {
  struct Case {
    std::string text;
    bool want;
  } cases[] = {
      {"12", true},  {" -7 ", true}, {"+0", true},   {"007", true},  {"+5", true},
      {"-", false},  {"+", false},   {"5+", false},  {"1 2", false}, {"1.0", false},
      {"1e3", false}, {"   ", false}, {"", false},   {"- 5", false}, {"１", false},
      {"+-5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(script::Intcheck(c.text), c.want) << "'" << c.text << "'";
}

}  // namespace
