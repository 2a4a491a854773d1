// The colour dialog: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm3 : gui::Form {
  explicit TForm3(gui::Application& app) : gui::Form(app, "Form3") {}
};

}  // namespace ui
