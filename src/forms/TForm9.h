// The empty form: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm9 : gui::Form {
  explicit TForm9(gui::Application& app) : gui::Form(app, "Form9") {}
};

}  // namespace ui
