// The priority-script monitor: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm16 : gui::Form {
  explicit TForm16(gui::Application& app) : gui::Form(app, "Form16") {}
};

}  // namespace ui
