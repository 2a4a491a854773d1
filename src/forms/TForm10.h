// The empty form: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm10 : gui::Form {
  explicit TForm10(gui::Application& app) : gui::Form(app, "Form10") {}
};

}  // namespace ui
