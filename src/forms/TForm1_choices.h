// The main window's choices that the run reset clears or hides: attribute, output and face choices
// and their panels.
// A part of TForm1 for code that uses only these controls: its header does not change when
// other controls of the window do. ui::Forms gives it as `form1_choices`; the controls
// themselves are made by TForm1, in its order.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1;

struct TForm1_choices {
  explicit TForm1_choices(TForm1& f);
  // Panels and boxes the run reset clears or hides.
  gui::CheckBox& CheckBox1;  // import panel: keep node vectors
  gui::ComboBox& Combo_OUT;  // output list
  gui::Panel& out_panel;
  gui::Panel& men_setp;
  gui::ComboBox& Combo_men;  // element-surface sets
  gui::ComboBox& combo_me;  // faces or elements of the set
  gui::ComboBox& e_zokusei_mat;  // colouring attribute
  gui::ComboBox& face_label;  // face number
  gui::Panel& face_p;
};

}  // namespace ui
