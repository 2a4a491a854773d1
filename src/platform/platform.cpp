#include "platform/platform.h"

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::uint32_t SystemClock::now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::uint32_t(std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u);
}

void SystemClock::sleep_ms(std::uint32_t ms) {
  // <chrono> cannot be compiled with the CP932 execution character set, so plain POSIX.
  timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

Environment environment_from_process() {
  Environment e;
  const char* root = std::getenv("TOLVANRIX_ROOT");
  if (root && *root) {
    e.root = root;
    // A relative root would move with the working folder of the programs we start.
    if (e.root[0] != '/') {
      char cwd[4096];
      if (getcwd(cwd, sizeof cwd)) e.root = std::string(cwd) + "/" + e.root;
    }
  } else {
    // Never a shared folder: without HOME the user database names the home; without either the
    // root stays empty and the program refuses to start.
    const char* home = std::getenv("HOME");
    if (home && *home == '/') {
      e.root = std::string(home) + "/.tolvanrix";
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/') {
      e.root = std::string(pw->pw_dir) + "/.tolvanrix";
    }
  }
  const char* user = std::getenv("USER");
  if (!user || !*user) user = std::getenv("LOGNAME");
  if (user && *user) {
    e.user_name = user;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) {
    e.user_name = pw->pw_name;
  } else if (const char* l = getlogin()) {
    e.user_name = l;
  } else {
    e.user_name = "user";
  }
  const char* disp = std::getenv("DISPLAY");
  e.has_display = disp && *disp;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') e.runtime_dir = runtime;
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) e.exe_path.assign(buf, std::size_t(n));
  return e;
}

}  // namespace platform
