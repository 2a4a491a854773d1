/*
 * Formats times for the run reports, taking the duration units from the interface language and a
 * main window combo box.
 */
#include "script/clock_text.h"

#include <cstdio>
#include <ctime>

#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_modes.h"
#include "forms/forms.h"
#include "gui/widgets.h"

namespace script {

std::string time_of_day_text() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Room for "09:05:07" and its terminating zero, 9 bytes in all.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::string duration_text(const State& st, std::int32_t ms) {
  return core::Time_Time_S100(ms, st.english_ui, st.forms.form1_modes.ComboBox4.text());
}

}  // namespace script
