// The PrePost panel: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm18 : gui::Form {
  explicit TForm18(gui::Application& app) : gui::Form(app, "Form18") {}
  // Buttons that redraw the nodes or elements with the filter bar's selection.
  gui::Panel& nsel_b_1 = add<gui::Panel>("nsel_b_1");
  gui::Panel& nsel_r_1 = add<gui::Panel>("nsel_r_1");
  gui::Panel& esel_b_1 = add<gui::Panel>("esel_b_1");
  gui::Panel& esel_r_1 = add<gui::Panel>("esel_r_1");
  gui::CheckBox& Checkbox10 = add<gui::CheckBox>("Checkbox10");
  gui::Label& label10 = add<gui::Label>("label10");
};

}  // namespace ui
