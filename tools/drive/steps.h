// The step language of tolvanrix-drive: one step a line, run against the headless widget model
// of a started program as a user (or a display backend) would drive it.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

struct State;

namespace display {
class Backend;
}

namespace drive {

// A step that cannot run: unknown step, form, control or property, or a malformed value.
struct StepError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs one line of a steps file (UTF-8). Blank lines and lines starting with # do nothing.
// Output of dump, list and locate goes to `out` in UTF-8. `screen` is the window display when
// the windows are shown (null without). Throws StepError.
void run_step(State& st, const std::string& line, std::ostream& out, display::Backend* screen = nullptr);

}  // namespace drive
