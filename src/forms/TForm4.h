// The selection filter bar: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

// Builds the bar that holds six side-by-side filter slots, with the number, axes, image copy,
// tolerance and scale controls around them. Each control is created by an add call under a string
// name and kept as a reference member; the slot_ arrays then regroup the slot controls so that
// they can be reached by index. The constructor writes the starting texts through those arrays.
// layout_TForm4 takes the finished form, places the controls by their string names, hides the
// alternates and sets the button pictures through the same arrays.
struct TForm4 : gui::Form {
  // The member initialisers below run before this body, in declaration order, so the controls and
  // the slot_ arrays already exist when the texts are written.
  explicit TForm4(gui::Application& app) : gui::Form(app, "Form4") {
    // Designed starting values of the six slots.
    const char* const kinds[6] = {"全ての節点要素を選択", "座標で選択　X", "座標で選択　Y", "要素番号で選択", "要素属性番号で選択", "材料番号で選択"};
    // k = 0 is slot 1 with ComboBox_1, and k = 5 is slot 6. A further slot would need the kinds
    // list, this bound and the slot_ arrays extended together.
    for (int k = 0; k < 6; ++k) {
      slot_kind[k]->set_text(kinds[k]);
      slot_min[k]->set_text("0");
      // Slots 2 and 3 (k = 1 and 2) start as the X and Y coordinate filters, so their range opens
      // as 0 to 1000; the other four open with 0 in both boxes.
      slot_max[k]->set_text(k == 1 || k == 2 ? "1000" : "0");
      slot_mid[k]->set_text("1");
      slot_mode[k]->set_text("全体");
      // The set-name box gets its text here but is hidden only by its layout row. It spans the
      // min, max and mid boxes exactly: 41 + 42 + 20 = 103 pixels, the width of Combo_NE_1.
      slot_set[k]->set_text("節点・要素セット");
      // These combos share the rectangles of the min and max boxes (ELF_min_1 and Edit_min_1 both
      // sit at 33, 20 and measure 41 x 20), so one of each pair has to be hidden; at the start the
      // edits are the ones shown.
      slot_elf_min[k]->visible = false;
      slot_elf_max[k]->visible = false;
      slot_check[k]->visible = false;
      slot_label[k]->visible = false;
    }
    caption = "Form4";
    client_w = 1393;
    // This height holds until layout_TForm4 sets 66, which is where the button panels end: 41 + 25
    // = 66.
    client_h = 65;
    v_bangou.caption = "番号";
    v_zahyou.caption = "座標";
    // In spite of its name, e_sunpou carries the word for tolerance, and the layout puts it
    // directly above Edit1. The caption for the dimension scale is e_scale, above Edit2.
    e_sunpou.caption = "許容値";
    e_scale.caption = "寸法倍率";
    Edit2.set_text("1.00");
    Edit2.read_only = true;
    elf_real_4.visible = false;
  }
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
  // Value boxes, choice combos, button panels, run buttons, check boxes and order labels.
  gui::Edit& Edit_min_1 = add<gui::Edit>("Edit_min_1");
  gui::Edit& Edit_min_2 = add<gui::Edit>("Edit_min_2");
  // The layout table uses the same lower-case spelling, as it does for edit_max_3, edit_mid_5,
  // edit_min_6, edit_mid_6 and checkbox6; a rename has to change both places.
  gui::Edit& edit_min_3 = add<gui::Edit>("edit_min_3");
  gui::Edit& Edit_min_4 = add<gui::Edit>("Edit_min_4");
  gui::Edit& Edit_min_5 = add<gui::Edit>("Edit_min_5");
  gui::Edit& edit_min_6 = add<gui::Edit>("edit_min_6");
  gui::Edit& Edit_max_1 = add<gui::Edit>("Edit_max_1");
  gui::Edit& Edit_max_2 = add<gui::Edit>("Edit_max_2");
  gui::Edit& edit_max_3 = add<gui::Edit>("edit_max_3");
  gui::Edit& Edit_max_4 = add<gui::Edit>("Edit_max_4");
  gui::Edit& Edit_max_5 = add<gui::Edit>("Edit_max_5");
  gui::Edit& Edit_max_6 = add<gui::Edit>("Edit_max_6");
  gui::Edit& Edit_mid_1 = add<gui::Edit>("Edit_mid_1");
  gui::Edit& Edit_mid_2 = add<gui::Edit>("Edit_mid_2");
  gui::Edit& Edit_mid_3 = add<gui::Edit>("Edit_mid_3");
  gui::Edit& Edit_mid_4 = add<gui::Edit>("Edit_mid_4");
  gui::Edit& edit_mid_5 = add<gui::Edit>("edit_mid_5");
  gui::Edit& edit_mid_6 = add<gui::Edit>("edit_mid_6");
  gui::ComboBox& ELF_min_1 = add<gui::ComboBox>("ELF_min_1");
  gui::ComboBox& ELF_min_2 = add<gui::ComboBox>("ELF_min_2");
  gui::ComboBox& ELF_min_3 = add<gui::ComboBox>("ELF_min_3");
  gui::ComboBox& ELF_min_4 = add<gui::ComboBox>("ELF_min_4");
  gui::ComboBox& ELF_min_5 = add<gui::ComboBox>("ELF_min_5");
  gui::ComboBox& ELF_min_6 = add<gui::ComboBox>("ELF_min_6");
  gui::ComboBox& ELF_max_1 = add<gui::ComboBox>("ELF_max_1");
  gui::ComboBox& ELF_max_2 = add<gui::ComboBox>("ELF_max_2");
  gui::ComboBox& ELF_max_3 = add<gui::ComboBox>("ELF_max_3");
  gui::ComboBox& ELF_max_4 = add<gui::ComboBox>("ELF_max_4");
  gui::ComboBox& ELF_max_5 = add<gui::ComboBox>("ELF_max_5");
  gui::ComboBox& ELF_max_6 = add<gui::ComboBox>("ELF_max_6");
  // The layout makes this panel the parent of the slot 1 buttons, so their positions count from
  // its corner: 4, 36, 68 and 100, each 32 wide, ending at 132 of its 136 pixels.
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
  // The four button groups are declared in the order in which they stand on a panel, left to
  // right: nsel_b, nsel_r, esel_r, esel_b. The element pair is therefore a mirror image of the
  // node pair.
  gui::BitButton& nsel_b_1 = add<gui::BitButton>("nsel_b_1");
  gui::BitButton& nsel_b_2 = add<gui::BitButton>("nsel_b_2");
  gui::BitButton& nsel_b_3 = add<gui::BitButton>("nsel_b_3");
  gui::BitButton& nsel_b_4 = add<gui::BitButton>("nsel_b_4");
  gui::BitButton& nsel_b_5 = add<gui::BitButton>("nsel_b_5");
  gui::BitButton& nsel_b_6 = add<gui::BitButton>("nsel_b_6");
  gui::BitButton& nsel_r_1 = add<gui::BitButton>("nsel_r_1");
  gui::BitButton& nsel_r_2 = add<gui::BitButton>("nsel_r_2");
  gui::BitButton& nsel_r_3 = add<gui::BitButton>("nsel_r_3");
  gui::BitButton& nsel_r_4 = add<gui::BitButton>("nsel_r_4");
  gui::BitButton& nsel_r_5 = add<gui::BitButton>("nsel_r_5");
  gui::BitButton& nsel_r_6 = add<gui::BitButton>("nsel_r_6");
  gui::BitButton& esel_r_1 = add<gui::BitButton>("esel_r_1");
  gui::BitButton& esel_r_2 = add<gui::BitButton>("esel_r_2");
  gui::BitButton& esel_r_3 = add<gui::BitButton>("esel_r_3");
  gui::BitButton& esel_r_4 = add<gui::BitButton>("esel_r_4");
  gui::BitButton& esel_r_5 = add<gui::BitButton>("esel_r_5");
  gui::BitButton& esel_r_6 = add<gui::BitButton>("esel_r_6");
  gui::BitButton& esel_b_1 = add<gui::BitButton>("esel_b_1");
  gui::BitButton& esel_b_2 = add<gui::BitButton>("esel_b_2");
  gui::BitButton& esel_b_3 = add<gui::BitButton>("esel_b_3");
  gui::BitButton& esel_b_4 = add<gui::BitButton>("esel_b_4");
  gui::BitButton& esel_b_5 = add<gui::BitButton>("esel_b_5");
  gui::BitButton& esel_b_6 = add<gui::BitButton>("esel_b_6");
  gui::CheckBox& Checkbox1 = add<gui::CheckBox>("Checkbox1");
  gui::CheckBox& Checkbox2 = add<gui::CheckBox>("Checkbox2");
  gui::CheckBox& Checkbox3 = add<gui::CheckBox>("Checkbox3");
  gui::CheckBox& Checkbox4 = add<gui::CheckBox>("Checkbox4");
  gui::CheckBox& Checkbox5 = add<gui::CheckBox>("Checkbox5");
  gui::CheckBox& checkbox6 = add<gui::CheckBox>("checkbox6");
  // The order labels are panels, not gui::Label, so slot_label has to hold gui::Panel pointers.
  gui::Panel& label1 = add<gui::Panel>("label1");
  gui::Panel& label2 = add<gui::Panel>("label2");
  gui::Panel& label3 = add<gui::Panel>("label3");
  gui::Panel& label4 = add<gui::Panel>("label4");
  gui::Panel& label5 = add<gui::Panel>("label5");
  gui::Panel& label6 = add<gui::Panel>("label6");
  gui::Panel& v_bangou = add<gui::Panel>("v_bangou");  // node-number toggle
  gui::Panel& v_zahyou = add<gui::Panel>("v_zahyou");  // coordinate-axes toggle
  gui::BitButton& BitBtn1 = add<gui::BitButton>("BitBtn1");  // image copy window
  // The controls of slot k at index k - 1.
  gui::ComboBox* const slot_kind[6] = {&ComboBox_1, &ComboBox_2, &ComboBox_3, &ComboBox_4, &ComboBox_5, &ComboBox_6};
  // The entries are addresses taken through the reference members above, so these arrays must stay
  // below those declarations; placed earlier, they would use references that are not bound yet.
  gui::ComboBox* const slot_mode[6] = {&smode_1, &smode_2, &smode_3, &smode_4, &smode_5, &smode_6};
  gui::ComboBox* const slot_set[6] = {&Combo_NE_1, &combo_NE_2, &Combo_NE_3, &Combo_NE_4, &Combo_NE_5, &Combo_NE_6};
  gui::Edit* const slot_min[6] = {&Edit_min_1, &Edit_min_2, &edit_min_3, &Edit_min_4, &Edit_min_5, &edit_min_6};
  gui::Edit* const slot_max[6] = {&Edit_max_1, &Edit_max_2, &edit_max_3, &Edit_max_4, &Edit_max_5, &Edit_max_6};
  gui::Edit* const slot_mid[6] = {&Edit_mid_1, &Edit_mid_2, &Edit_mid_3, &Edit_mid_4, &edit_mid_5, &edit_mid_6};
  gui::ComboBox* const slot_elf_min[6] = {&ELF_min_1, &ELF_min_2, &ELF_min_3, &ELF_min_4, &ELF_min_5, &ELF_min_6};
  gui::ComboBox* const slot_elf_max[6] = {&ELF_max_1, &ELF_max_2, &ELF_max_3, &ELF_max_4, &ELF_max_5, &ELF_max_6};
  gui::Panel* const slot_panel[6] = {&Panel1, &Panel2, &Panel3, &Panel4, &Panel5, &Panel6};
  // layout_TForm4 goes through this array and the three after it to set the pictures: "nodes" for
  // both nsel groups, "elements" for both esel groups.
  gui::BitButton* const slot_nsel_b[6] = {&nsel_b_1, &nsel_b_2, &nsel_b_3, &nsel_b_4, &nsel_b_5, &nsel_b_6};
  gui::BitButton* const slot_nsel_r[6] = {&nsel_r_1, &nsel_r_2, &nsel_r_3, &nsel_r_4, &nsel_r_5, &nsel_r_6};
  gui::BitButton* const slot_esel_r[6] = {&esel_r_1, &esel_r_2, &esel_r_3, &esel_r_4, &esel_r_5, &esel_r_6};
  gui::BitButton* const slot_esel_b[6] = {&esel_b_1, &esel_b_2, &esel_b_3, &esel_b_4, &esel_b_5, &esel_b_6};
  gui::CheckBox* const slot_check[6] = {&Checkbox1, &Checkbox2, &Checkbox3, &Checkbox4, &Checkbox5, &checkbox6};
  gui::Panel* const slot_label[6] = {&label1, &label2, &label3, &label4, &label5, &label6};
};

}  // namespace ui
