// The parameter window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm17 : gui::Form {
  explicit TForm17(gui::Application& app) : gui::Form(app, "Form17") {}
};

}  // namespace ui
