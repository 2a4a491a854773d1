// The image copy window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm8 : gui::Form {
  explicit TForm8(gui::Application& app) : gui::Form(app, "Form8") {}
};

}  // namespace ui
