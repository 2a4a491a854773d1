// The drawing interval of runs is the largest ticked item of the main window's interval menu:
// the run redraws the nodes (and counts the redraws in the information window) every N lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "forms/TForm13.h"

TEST(DrawingInterval, RunsRedrawEveryNLinesOfTheLargestTickedItem) {
  // A node on the first line, then 40 lines: the cycle heads after line 1 see lines_read
  // 1 .. 41, and every N-th from 1 redraws.
  std::string script = "node, 1, 0, 0, 0\n";
  for (int k = 0; k < 40; ++k) script += "temp, a, " + std::to_string(k) + "\n";
  script += "end\n";
  struct Case {
    std::initializer_list<const char*> ticked;
    const char* redraws;
  };
  const Case cases[] = {
      {{}, "9"},                 // none ticked: every 5 lines (1, 6, ..., 41)
      {{"K5"}, "9"},
      {{"K10"}, "5"},            // 1, 11, 21, 31, 41
      {{"K20"}, "3"},            // 1, 21, 41
      {{"K10", "K2000"}, "1"},   // the largest ticked wins: only line 1
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    for (const char* name : c.ticked) st->forms.form1_window.control<gui::MenuItem>(name).checked = true;
    st->forms.form13.Edit25.set_text("0");
    run_script(*st, script);
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    EXPECT_EQ(st->forms.form13.Edit25.text(), c.redraws) << c.ticked.size() << " items ticked";
  }
}
