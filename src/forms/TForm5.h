// The axis-mark dialog: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm5 : gui::Form {
  explicit TForm5(gui::Application& app) : gui::Form(app, "Form5") {}
  // Mark sizes, arrow style, X-axis colour and the buttons the colour scheme paints.
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  gui::Edit& Edit7 = add<gui::Edit>("Edit7");
  gui::ComboBox& xjiku_combo = add<gui::ComboBox>("xjiku_combo");
  gui::Panel& Xjiku_panel = add<gui::Panel>("Xjiku_panel");
  gui::RadioButton& Radio_yaji_sen = add<gui::RadioButton>("Radio_yaji_sen");
  gui::RadioButton& radio_yaji_ume = add<gui::RadioButton>("radio_yaji_ume");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  gui::Panel& Blue_panel = add<gui::Panel>("Blue_panel");
  gui::Panel& Red_panel = add<gui::Panel>("Red_panel");
};

}  // namespace ui
