// The axis-mark dialog: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm5 : gui::Form {
  explicit TForm5(gui::Application& app) : gui::Form(app, "Form5") {}
};

}  // namespace ui
