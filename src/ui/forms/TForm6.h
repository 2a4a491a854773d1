// The entity list window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm6 : gui::Form {
  explicit TForm6(gui::Application& app) : gui::Form(app, "Form6") {}
  gui::ComboBox& Combo_nxyz = add<gui::ComboBox>("Combo_nxyz");  // value order
  gui::Label& pk = add<gui::Label>("pk");  // caption of the listed result quantity
  gui::Panel& Panel20 = add<gui::Panel>("Panel20");
  gui::ComboBox& post_koumoku_combo = add<gui::ComboBox>("post_koumoku_combo");
  gui::StatusBar& StatusBar1 = add<gui::StatusBar>("StatusBar1", 2);
};

}  // namespace ui
