// The view control window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm7 : gui::Form {
  explicit TForm7(gui::Application& app) : gui::Form(app, "Form7") {}
};

}  // namespace ui
