// The post-processing panel: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm11 : gui::Form {
  explicit TForm11(gui::Application& app) : gui::Form(app, "Form11") {
    // The tool window's font is Tahoma 11 pixels high; the minimum's caption is 12 pixels high.
    for (const auto& c : controls()) c->font.size = 8;
    Label1.font.size = 9;
  }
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
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");      // undeformed-shape button
  gui::Edit& heni_e = add<gui::Edit>("heni_e");         // displacement magnification
  gui::BitButton& h_up = add<gui::BitButton>("h_up");
  gui::BitButton& h_down = add<gui::BitButton>("h_down");
  gui::Label& Label2 = add<gui::Label>("Label2");       // "変位倍率"
  // Contour range boxes: captions and arrow buttons (colour count, minimum, step).
  gui::Label& Label4 = add<gui::Label>("Label4");
  gui::Label& Label1 = add<gui::Label>("Label1");
  gui::Label& Label3 = add<gui::Label>("Label3");
  gui::BitButton& BitBtn7 = add<gui::BitButton>("BitBtn7");
  gui::BitButton& BitBtn10 = add<gui::BitButton>("BitBtn10");
  gui::BitButton& BitBtn8 = add<gui::BitButton>("BitBtn8");
  gui::BitButton& BitBtn11 = add<gui::BitButton>("BitBtn11");
  gui::BitButton& BitBtn9 = add<gui::BitButton>("BitBtn9");
  gui::BitButton& BitBtn12 = add<gui::BitButton>("BitBtn12");
  // Contour box: the button and its two drawing options.
  gui::Panel& Bpanel1 = add<gui::Panel>("Bpanel1");
  gui::CheckBox& CheckBox1 = add<gui::CheckBox>("CheckBox1");  // filled bands (else contour lines)
  gui::CheckBox& CheckBox2 = add<gui::CheckBox>("CheckBox2");  // black band boundaries
  gui::Label& Label8 = add<gui::Label>("Label8");
  gui::Label& Label7 = add<gui::Label>("Label7");
  // Labelled-extreme box: rank up and down.
  gui::Panel& Bpanel3 = add<gui::Panel>("Bpanel3");
  gui::Label& Label9 = add<gui::Label>("Label9");
  gui::Label& Label10 = add<gui::Label>("Label10");
  gui::Label& Label11 = add<gui::Label>("Label11");
  gui::Label& Label12 = add<gui::Label>("Label12");
  gui::BitButton& BitBtn1 = add<gui::BitButton>("BitBtn1");
  gui::BitButton& BitBtn2 = add<gui::BitButton>("BitBtn2");
};

}  // namespace ui
