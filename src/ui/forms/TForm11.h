// The post-processing panel: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm11 : gui::Form {
  explicit TForm11(gui::Application& app) : gui::Form(app, "Form11") {}
  gui::ComboBox& ura_omo_combo = add<gui::ComboBox>("ura_omo_combo");  // front or back of shells
  gui::ComboBox& Iter = add<gui::ComboBox>("Iter");  // result step
  gui::Label& Label5 = add<gui::Label>("Label5");
  // Name of the shown result quantity; its list holds the quantities a result file offers.
  gui::ComboBox& post_koumoku_combo = add<gui::ComboBox>("post_koumoku_combo");
};

}  // namespace ui
