// The script window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm2 : gui::Form {
  explicit TForm2(gui::Application& app) : gui::Form(app, "Form2") {}
  gui::ListBox& ListBox_Process = add<gui::ListBox>("ListBox_Process");
};

}  // namespace ui
