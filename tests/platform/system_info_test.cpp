#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/platform.h"
#include "platform/system_info.h"
#include "platform_fixture.h"

using platform_test::u8s;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentOverride {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvironmentOverride() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Environment, RootComesFromTheVariableOrTheHomeFolder) {
  EnvironmentOverride env;
  env.set("TOLVANRIX_ROOT", "/srv/tolva");
  EXPECT_EQ(platform::environment_from_process().root, "/srv/tolva");
  // A relative root is fixed to where the program started, so later starts of programs in
  // other folders still find the drives.
  env.set("TOLVANRIX_ROOT", "rel/root");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(platform::environment_from_process().root, std::string(cwd) + "/rel/root");
  env.set("TOLVANRIX_ROOT", nullptr);
  env.set("HOME", "/home/someone");
  EXPECT_EQ(platform::environment_from_process().root, "/home/someone/.tolvanrix");
}

TEST(Environment, LoginNameAndRuntimeFolder) {
  EnvironmentOverride env;
  env.set("USER", nullptr);
  env.set("LOGNAME", nullptr);
  env.set("XDG_RUNTIME_DIR", "/run/user/77");
  platform::Environment e = platform::environment_from_process();
  EXPECT_FALSE(e.user_name.empty());  // from the user database without the variables
  EXPECT_EQ(e.runtime_dir, "/run/user/77");
  env.set("XDG_RUNTIME_DIR", "relative");  // not a usable runtime folder
  EXPECT_EQ(platform::environment_from_process().runtime_dir, "");
}

TEST(SystemInfo, UserNameIsCp932) {
  platform::Environment e;
  e.user_name = u8s(u8"山田 太郎");
  EXPECT_EQ(platform::user_name(e), "山田 太郎");
  e.user_name = "designer";
  EXPECT_EQ(platform::user_name(e), "designer");
}

}  // namespace
