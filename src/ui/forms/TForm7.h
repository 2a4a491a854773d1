// The view control window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm7 : gui::Form {
  explicit TForm7(gui::Application& app) : gui::Form(app, "Form7") {}
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
};

}  // namespace ui
