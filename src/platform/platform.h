// What the operating system gives the program, behind interfaces that tests control:
// the clock and sleep, modal message boxes and questions, the clipboard, the screen size
// and the process environment (drive root, user name, display).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/instances.h"

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system's multimedia timer.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t now_ms() = 0;
  virtual void sleep_ms(std::uint32_t ms) = 0;
};

class SystemClock : public Clock {
 public:
  std::uint32_t now_ms() override;
  void sleep_ms(std::uint32_t ms) override;
};

// A clock that only moves when told to or when slept on: tests of waits run instantly.
class ManualClock : public Clock {
 public:
  std::uint32_t now = 0;
  std::uint64_t slept_ms = 0;
  int sleeps = 0;
  std::uint32_t now_ms() override { return now; }
  void sleep_ms(std::uint32_t ms) override {
    now += ms;
    slept_ms += ms;
    ++sleeps;
  }
};

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { None, Ok, Cancel, Yes, No };

// Modal message boxes and questions. Tests and command-line starts queue the answers; a
// question with no queued answer takes the default the caller names (a run without a display
// never blocks). Every box shown is recorded.
class Dialogs {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    Buttons buttons;
    Answer answer;
  };
  std::deque<Answer> queued;
  std::vector<Shown> shown;
  // Set by the window display only: a box with no queued answer is shown to the user, who
  // answers it.
  std::function<Answer(const std::string& text, const std::string& caption, Buttons buttons,
                       Answer default_answer)>
      show_box;

  Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
             Answer default_answer) {
    Answer a = default_answer;
    if (!queued.empty()) {
      a = queued.front();
      queued.pop_front();
    } else if (show_box) {
      a = show_box(text, caption, buttons, default_answer);
    }
    shown.push_back({text, caption, buttons, a});
    return a;
  }
  void message(const std::string& text, const std::string& caption = "") {
    ask(text, caption, Buttons::Ok, Answer::Ok);
  }
};

struct Clipboard {
  std::string text;
  std::vector<std::uint8_t> picture_bmp;  // a copied picture as BMP bytes
};

struct Screen {
  int width = 1920;
  int height = 1080;
};

struct Environment {
  std::string root;       // folder holding the drive folders (TOLVANRIX_ROOT, default ~/.tolvanrix)
  std::string user_name;  // the login name, as the system gives it (UTF-8)
  bool has_display = false;
  std::string exe_path;   // the program file, for files kept beside it
  std::string runtime_dir;  // per-user runtime folder (XDG_RUNTIME_DIR), home of instance locks
};

struct Platform {
  std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  Dialogs dialogs;
  Clipboard clipboard;
  Screen screen;
  Environment env;
  std::string current_folder = "C:\\";  // Windows current folder, for relative paths
  InstanceRegistry instances;           // the caption this process holds
};

// Reads TOLVANRIX_ROOT, HOME, the login name, DISPLAY and XDG_RUNTIME_DIR from the process
// environment.
Environment environment_from_process();

}  // namespace platform
