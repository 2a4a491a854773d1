// The window display's share of every pump of an application: before the queue runs, `input`
// turns the user's real input into queued events; after it, `output` copies the controls into
// the shown widgets. None are set without a display.
#pragma once

#include <functional>

namespace gui {

class Application;

void set_pump_hooks(const Application& app, std::function<void()> input, std::function<void()> output);
void clear_pump_hooks(const Application& app);

}  // namespace gui
