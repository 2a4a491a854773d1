// Quoted set-name expressions: plain names, single quoted texts, the quote errors and the joined
// form that only the output-template expander can evaluate.
#include "script/set_names.h"

#include <gtest/gtest.h>

#include <string>

#include "core/command_handlers.h"
#include "core/state.h"
#include "script/names.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

std::string joined_stand_in(State&, std::int32_t, const std::string& text) { return "joined:" + text; }

TEST(SetNames, QuotesPlusSignsAndErrors) {
  struct Case {
    const char* text;
    bool ok;
    const char* name;     // when ok
    const char* message;  // last message when refused (English)
  };
  const Case cases[] = {
      {"nset_1", true, "nset_1", ""},
      {"\"nset_1\"", true, "nset_1", ""},
      {"  \"nset 1\"  ", true, "nset 1", ""},   // text before the first quote dropped, blanks after
      {"x\"abc\"", true, "abc", ""},
      {"\"a}${b\"", true, "a+b", ""},           // the tokenizer's escaped plus inside quotes
      {"a}${b", true, "a+b", ""},
      {"\"\"", true, "", ""},                   // two quotes: the empty name, no error
      {"\"abc", false, "", "ERROR ERRR at Input 1st item"},
      {"\"a\"\"b", false, "", "ERROR ERRR at Input 1st item"},
      {"ab！c", false, "", "ERROR ERRR at Input 1st item"},
      {"\"temp_\"+keta4", false, "", "Error: nodesel is not available in this build"},
      {"\"abc\"x", false, "", "Error: nodesel is not available in this build"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(100, true);
    st->handlers.buf_to_buf = nullptr;  // the joined forms need the expander: first without it
    st->script.script_items[0] = "nodesel";
    std::string name = "unchanged";
    EXPECT_EQ(script::set_buf_to_buf(*st, 1, c.text, name), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(name, c.name) << c.text;
      EXPECT_FALSE(st->script_error) << c.text;
    } else {
      EXPECT_EQ(messages(*st).back(), c.message) << c.text;
      EXPECT_TRUE(st->script_error) << c.text;
    }
  }
  // "！" inside quotes is part of the name; the Japanese quote error shows the quote count.
  auto st = make_test_state(100, false);
  std::string name;
  EXPECT_TRUE(script::set_buf_to_buf(*st, 1, "\"ab！c\"", name));
  EXPECT_EQ(name, "ab！c");
  EXPECT_FALSE(script::set_buf_to_buf(*st, 1, "\"a\"b\"", name));
  EXPECT_EQ(messages(*st).back(), "エラー　ダブルクオテーションが不適切です  または　出力未記載  K0=13");
  // With an output-template expander the joined form goes through it.
  core::CommandHandlers h = build_handlers();
  h.buf_to_buf = &joined_stand_in;
  st->handlers = h;
  EXPECT_TRUE(script::set_buf_to_buf(*st, 1, "\"temp_\"+keta4", name));
  EXPECT_EQ(name, "joined:\"temp_\"+keta4");
}

}  // namespace

namespace {

// Names between quoted pieces take their values before the name is joined, with the widths of
// their digit words.
TEST(SetNames, FrozenNamesKeepTheirDigitWidths) {
  auto st = make_test_state(100, true);
  script::add_script_var(*st, "keta16", 7, {});
  script::add_script_var(*st, "keta0", 10, {});
  script::add_script_var(*st, "keta4a", 5, {});
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"\"s_\"+keta16", "s_0000000000000007"},
      {"\"Nset_\"+keta0", "Nset_10"},
      {"\"temp_\"+keta4a+\"_x\"", "temp_0005_x"},
  };
  for (const auto& c : cases) {
    std::string name;
    EXPECT_TRUE(script::set_buf_to_buf(*st, 1, c.text, name)) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
  }
}

// A frozen name takes the value of an active loop's variable first, and of a parameter before
// a variable of the same name (a run without the script window allows both).
TEST(SetNames, FrozenNamesPreferLoopsThenParameters) {
  auto st = make_test_state(100, true);
  script::add_param(*st, "kp", 5, {});
  script::add_script_var(*st, "KP", 7, {});
  script::add_script_var(*st, "kv", 8, {});
  script::add_script_var(*st, "kl", 9, {});
  auto& run = st->script.run;
  run.loop_var_names[2] = "kl";
  run.loop_active[2] = 1;
  run.loop_state[1] = 3;   // counter of level 2
  run.loop_state[16] = 2;  // step
  run.loop_state[21] = 1;  // start x (1 - step)
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"\"a_\"+kp", "a_5"},
      {"\"a_\"+kv", "a_8"},
      {"\"a_\"+kl", "a_7"},
  };
  for (const auto& c : cases) {
    std::string name;
    EXPECT_TRUE(script::set_buf_to_buf(*st, 1, c.text, name)) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
  }
}

}  // namespace
