// The PrePost panel: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm18 : gui::Form {
  explicit TForm18(gui::Application& app) : gui::Form(app, "Form18") {}
};

}  // namespace ui
