// The information window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm13 : gui::Form {
  explicit TForm13(gui::Application& app) : gui::Form(app, "Form13") {}
};

}  // namespace ui
