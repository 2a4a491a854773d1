// Rapid mode lists only errors and warnings; the reports it does not list are not composed at
// all. A run must store the same values, count the same message calls and stop at the same
// errors as a run that lists everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "script/interpreter.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/run_reset.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_status.h"
#include "forms/TForm2.h"

namespace {

// Runs the text as run_script_raw does, in rapid mode when asked (as after the rapid command).
void run(State& st, const std::string& text, bool rapid) {
  script::Trace_Shokica(st, true);
  st.forms.form2.memo_macro.set_text(text);
  st.script.messages.rapid_mode = rapid;
  script::Trace_memo(st);
  script::Trace_end(st);
}

struct Variables {
  std::vector<std::string> names;
  std::vector<double> values;
  std::vector<std::int32_t> lines;
};

Variables variables(const State& st) {
  const auto& nm = st.script.names;
  Variables v;
  for (std::int32_t r = 1; r <= nm.script_var_count; ++r) {
    v.names.push_back(nm.script_var_names[std::size_t(r)]);
    v.values.push_back(nm.script_var_values[std::size_t(r)]);
    v.lines.push_back(nm.script_var_origin[std::size_t(r)].line);
  }
  return v;
}

TEST(RapidMode, StoresWhatAFullRunStoresAndListsOnlyErrors) {
  struct Case {
    const char* script;
    bool fails;
  };
  const Case cases[] = {
      // New, replaced, kept, integer-rounded and loop-driven variables.
      {"temp,a,1\ntemp,a,a+1\ntemp,(a),7\ntemp,(b),3\ntemp,n_i,2.6\n"
       "loop1,i1=1,i1=3\ntemp,a,a*2\ntemp,c,i1+a\nloopend1\nx=a/4\nend\n",
       false},
      // An error after some variables: listed in rapid mode too, and the run stops there.
      {"temp,a,5\ntemp,b,a+1\ngoto,nowhere\ntemp,c,1\nend\n", true},
  };
  for (const Case& c : cases) {
    auto full = make_test_state(2000, true);
    auto rapid = make_test_state(2000, true);
    run(*full, c.script, false);
    run(*rapid, c.script, true);
    const Variables vf = variables(*full), vr = variables(*rapid);
    EXPECT_FALSE(vf.names.empty()) << c.script;
    EXPECT_EQ(vr.names, vf.names) << c.script;
    EXPECT_EQ(vr.values, vf.values) << c.script;
    EXPECT_EQ(vr.lines, vf.lines) << c.script;
    EXPECT_EQ(rapid->script.messages.message_calls, full->script.messages.message_calls) << c.script;
    EXPECT_EQ(rapid->script_error, c.fails) << c.script;
    EXPECT_EQ(full->script_error, c.fails) << c.script;
    // Rapid mode lists exactly the errors of the full list.
    std::vector<std::string> errors;
    for (const auto& m : messages(*full))
      if (script::is_error_text(m)) errors.push_back(m);
    EXPECT_EQ(messages(*rapid), errors) << c.script;
    EXPECT_FALSE(messages(*full).empty()) << c.script;
  }
}

// Whenever a plain text would not be listed, writing an empty text in its place must leave the
// message list, the counters and the error box exactly as the text would have left them.
TEST(RapidMode, AnEmptyTextStandsForAPlainTextThatIsNotListed) {
  struct Case {
    bool rapid;
    std::int32_t line;
    bool failed_before;  // an earlier error failed the run
    bool box_shown;      // and its box is shown
  };
  const Case cases[] = {
      {true, 3, false, false}, {true, 0, false, false}, {false, -3, false, false},
      {true, -3, false, false}, {true, 3, true, false}, {true, 3, true, true},
      {false, 3, false, false}, {false, 5, true, false},
  };
  for (const Case& c : cases) {
    const std::string where = "rapid " + std::to_string(c.rapid) + " line " + std::to_string(c.line) +
                              " failed " + std::to_string(c.failed_before) + " box " + std::to_string(c.box_shown);
    auto with_text = make_test_state(100, true);
    auto with_empty = make_test_state(100, true);
    for (State* st : {with_text.get(), with_empty.get()}) {
      script::reset_messages(*st);
      if (c.failed_before) {
        script::Write_Message(*st, 1, "ERROR first");
        st->forms.form1_busy.Edit11.visible = c.box_shown;
      }
      st->script.messages.rapid_mode = c.rapid;
    }
    const bool listed = script::lists_plain_message(*with_text, c.line);
    EXPECT_EQ(listed, !c.rapid && c.line >= 0) << where;
    if (listed) continue;
    script::Write_Message(*with_text, c.line, "Temporary (Real) a has been set to 1 .");
    script::Write_Message(*with_empty, c.line, {});
    const auto& mt = with_text->script.messages;
    const auto& me = with_empty->script.messages;
    EXPECT_EQ(me.message_calls, mt.message_calls) << where;
    EXPECT_EQ(me.message_count, mt.message_count) << where;
    EXPECT_EQ(messages(*with_empty), messages(*with_text)) << where;
    EXPECT_EQ(with_empty->forms.form1_busy.Edit11.visible, with_text->forms.form1_busy.Edit11.visible) << where;
    EXPECT_EQ(with_empty->forms.form1_busy.Edit11.text(), with_text->forms.form1_busy.Edit11.text()) << where;
    EXPECT_EQ(with_empty->script_error, with_text->script_error) << where;
    EXPECT_EQ(with_empty->forms.form1_status.StatusBar3.panels[1].text, with_text->forms.form1_status.StatusBar3.panels[1].text)
        << where;
  }
}

}  // namespace
