// The selection filter bar: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm4 : gui::Form {
  explicit TForm4(gui::Application& app) : gui::Form(app, "Form4") {}
  gui::Edit& e_sunpou = add<gui::Edit>("e_sunpou");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
};

}  // namespace ui
