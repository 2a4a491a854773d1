#include "script/clock_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "forms/TForm1_modes.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "support/test_state.h"

namespace {

// The run reports' durations take their units from the interface language and the colour
// scheme that the main window shows.
TEST(DurationText, UnitsFollowTheLanguageAndTheShownScheme) {
  struct Case {
    bool english;
    std::string scheme;
    std::string want;
  } cases[] = {
      {false, "", "01 分 23 秒 46"},
      {false, "パステル", "01min 23sec 46"},
      {true, "パステル", "01min 23sec  46"},
      {true, "", "01min 23sec  46"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(100, c.english);
    st->forms.form1_modes.ComboBox4.set_text(c.scheme);
    EXPECT_EQ(script::duration_text(*st, 83456), c.want) << c.scheme;
  }
}

}  // namespace
