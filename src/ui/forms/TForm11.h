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
  // Buttons and boxes that the busy state disables.
  gui::BitButton& BitBtn1 = add<gui::BitButton>("BitBtn1");
  gui::BitButton& BitBtn2 = add<gui::BitButton>("BitBtn2");
  gui::BitButton& BitBtn7 = add<gui::BitButton>("BitBtn7");
  gui::BitButton& BitBtn8 = add<gui::BitButton>("BitBtn8");
  gui::BitButton& BitBtn9 = add<gui::BitButton>("BitBtn9");
  gui::BitButton& BitBtn10 = add<gui::BitButton>("BitBtn10");
  gui::BitButton& BitBtn11 = add<gui::BitButton>("BitBtn11");
  gui::BitButton& BitBtn12 = add<gui::BitButton>("BitBtn12");
  gui::CheckBox& CheckBox1 = add<gui::CheckBox>("CheckBox1");
  gui::CheckBox& CheckBox2 = add<gui::CheckBox>("CheckBox2");
  gui::Panel& h_up = add<gui::Panel>("h_up");
  gui::Panel& h_down = add<gui::Panel>("h_down");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
};

}  // namespace ui
