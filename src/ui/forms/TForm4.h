// The selection filter bar: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm4 : gui::Form {
  explicit TForm4(gui::Application& app) : gui::Form(app, "Form4") {}
  gui::Edit& e_sunpou = add<gui::Edit>("e_sunpou");
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");  // selection tolerance
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");  // dimension scale
  gui::Panel& e_scale = add<gui::Panel>("e_scale");  // red caption: temporary node-data mode
  // Set-name boxes of the six filter slots (slot 2's name is spelt in lower case).
  gui::ComboBox& Combo_NE_1 = add<gui::ComboBox>("Combo_NE_1");
  gui::ComboBox& combo_NE_2 = add<gui::ComboBox>("combo_NE_2");
  gui::ComboBox& Combo_NE_3 = add<gui::ComboBox>("Combo_NE_3");
  gui::ComboBox& Combo_NE_4 = add<gui::ComboBox>("Combo_NE_4");
  gui::ComboBox& Combo_NE_5 = add<gui::ComboBox>("Combo_NE_5");
  gui::ComboBox& Combo_NE_6 = add<gui::ComboBox>("Combo_NE_6");
  // Kind and mode boxes of the six filter slots.
  gui::ComboBox& ComboBox_1 = add<gui::ComboBox>("ComboBox_1");
  gui::ComboBox& ComboBox_2 = add<gui::ComboBox>("ComboBox_2");
  gui::ComboBox& ComboBox_3 = add<gui::ComboBox>("ComboBox_3");
  gui::ComboBox& ComboBox_4 = add<gui::ComboBox>("ComboBox_4");
  gui::ComboBox& ComboBox_5 = add<gui::ComboBox>("ComboBox_5");
  gui::ComboBox& ComboBox_6 = add<gui::ComboBox>("ComboBox_6");
  gui::ComboBox& smode_1 = add<gui::ComboBox>("smode_1");
  gui::ComboBox& smode_2 = add<gui::ComboBox>("smode_2");
  gui::ComboBox& smode_3 = add<gui::ComboBox>("smode_3");
  gui::ComboBox& smode_4 = add<gui::ComboBox>("smode_4");
  gui::ComboBox& smode_5 = add<gui::ComboBox>("smode_5");
  gui::ComboBox& smode_6 = add<gui::ComboBox>("smode_6");
  gui::ComboBox& elf_real_4 = add<gui::ComboBox>("elf_real_4");  // hidden value list
  // Upper bounds of the first three filter slots' number ranges.
  gui::Edit& Edit_max_1 = add<gui::Edit>("Edit_max_1");
  gui::Edit& Edit_max_2 = add<gui::Edit>("Edit_max_2");
  gui::Edit& edit_max_3 = add<gui::Edit>("edit_max_3");
};

}  // namespace ui
