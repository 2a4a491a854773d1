// The entity list window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm6 : gui::Form {
  explicit TForm6(gui::Application& app) : gui::Form(app, "Form6") {}
  gui::ComboBox& Combo_nxyz = add<gui::ComboBox>("Combo_nxyz");  // value order
};

}  // namespace ui
