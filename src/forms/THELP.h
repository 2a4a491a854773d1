// The help window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct THELP : gui::Form {
  explicit THELP(gui::Application& app) : gui::Form(app, "HELP") {}
};

}  // namespace ui
