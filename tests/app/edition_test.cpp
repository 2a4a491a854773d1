// The heat-exchanger edition: a line of the start-up settings file, overridden for a start by
// TOLVANRIX_EDITION=QZ in the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings_file.h"

namespace {

TEST(Edition, SettingsLineAndEnvironment) {
  struct Case {
    std::vector<std::string> lines;
    int expected;
  } cases[] = {{{"qz_mode=1"}, 1}, {{"QZ_MODE = 1 ! the edition"}, 1}, {{"qz_mode=0"}, 0}, {{"eng"}, -1}, {{"end", "qz_mode=1"}, -1}};
  for (const auto& c : cases) EXPECT_EQ(app::parse_startup_settings(c.lines, true, true).qz_mode, c.expected) << c.lines[0];
  unsetenv("TOLVANRIX_EDITION");
  EXPECT_EQ(app::edition_from_environment(), -1);
  setenv("TOLVANRIX_EDITION", "qz", 1);
  EXPECT_EQ(app::edition_from_environment(), 1);
  setenv("TOLVANRIX_EDITION", "STD", 1);
  EXPECT_EQ(app::edition_from_environment(), -1);
  unsetenv("TOLVANRIX_EDITION");
}

}  // namespace
