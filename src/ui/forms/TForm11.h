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
  gui::ComboBox& Node_Elem = add<gui::ComboBox>("Node_Elem");  // node or element values
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");  // number of colours
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");  // contour minimum
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");  // contour step
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");  // rank of the labelled extreme
  gui::Panel& b_button = add<gui::Panel>("b_button");  // contour button
  gui::BitButton& BitBtn16 = add<gui::BitButton>("BitBtn16");  // automatic contour range
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");      // deformed-shape button
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");      // step set button
  gui::Panel& BPanel4 = add<gui::Panel>("BPanel4");    // step panel
  gui::Panel& Bpanel2 = add<gui::Panel>("Bpanel2");    // deformed-shape box
};

}  // namespace ui
