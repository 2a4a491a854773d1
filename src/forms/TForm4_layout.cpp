// The selection filter bar: 1393 x 66 pixels at design, cut after the last visible slot. At the
// left the node-number and axes toggles and the image copy button; then six slots side by side,
// each with its kind on top, the value boxes and mode below it (the choice combos and the
// set-name combo lie over the value boxes and replace them), the button panel with its four
// buttons at the foot and the check box and order label at its right end. The tolerance and
// scale boxes after the last slot stay hidden.
#include "forms/TForm4.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    {"v_bangou", "", 1, 0, 29, 20},
    {"v_zahyou", "", 1, 20, 29, 20},
    {"BitBtn1", "", 1, 41, 29, 25},
    // Slot 1.
    {"ComboBox_1", "", 33, 0, 152, 20},
    {"Edit_min_1", "", 33, 20, 41, 20},
    {"Edit_max_1", "", 74, 20, 42, 20},
    {"Edit_mid_1", "", 116, 20, 20, 20},
    {"smode_1", "", 136, 20, 49, 20},
    {"ELF_min_1", "", 33, 20, 41, 20, kNone, kTL, false},
    {"ELF_max_1", "", 74, 20, 42, 20, kNone, kTL, false},
    {"Combo_NE_1", "", 33, 20, 103, 20, kNone, kTL, false},
    {"Panel1", "", 33, 41, 136, 25},
    {"nsel_b_1", "Panel1", 4, 1, 32, 23},
    {"nsel_r_1", "Panel1", 36, 1, 32, 23},
    {"esel_r_1", "Panel1", 68, 1, 32, 23},
    {"esel_b_1", "Panel1", 100, 1, 32, 23},
    {"Checkbox1", "", 171, 41, 14, 9, kNone, kTL, false},
    {"label1", "", 171, 50, 14, 16, kNone, kTL, false},
    // Slot 2.
    {"ComboBox_2", "", 187, 0, 152, 20},
    {"Edit_min_2", "", 187, 20, 41, 20},
    {"Edit_max_2", "", 228, 20, 42, 20},
    {"Edit_mid_2", "", 270, 20, 20, 20},
    {"smode_2", "", 290, 20, 49, 20},
    {"ELF_min_2", "", 187, 20, 41, 20, kNone, kTL, false},
    {"ELF_max_2", "", 228, 20, 42, 20, kNone, kTL, false},
    {"combo_NE_2", "", 187, 20, 103, 20, kNone, kTL, false},
    {"Panel2", "", 187, 41, 136, 25},
    {"nsel_b_2", "Panel2", 4, 1, 32, 23},
    {"nsel_r_2", "Panel2", 36, 1, 32, 23},
    {"esel_r_2", "Panel2", 68, 1, 32, 23},
    {"esel_b_2", "Panel2", 100, 1, 32, 23},
    {"Checkbox2", "", 325, 41, 14, 9, kNone, kTL, false},
    {"label2", "", 325, 50, 14, 16, kNone, kTL, false},
    // Slot 3.
    {"ComboBox_3", "", 341, 0, 152, 20},
    {"edit_min_3", "", 341, 20, 41, 20},
    {"edit_max_3", "", 382, 20, 42, 20},
    {"Edit_mid_3", "", 424, 20, 20, 20},
    {"smode_3", "", 444, 20, 49, 20},
    {"ELF_min_3", "", 341, 20, 41, 20, kNone, kTL, false},
    {"ELF_max_3", "", 382, 20, 42, 20, kNone, kTL, false},
    {"Combo_NE_3", "", 341, 20, 103, 20, kNone, kTL, false},
    {"Panel3", "", 341, 41, 136, 25},
    {"nsel_b_3", "Panel3", 4, 1, 32, 23},
    {"nsel_r_3", "Panel3", 36, 1, 32, 23},
    {"esel_r_3", "Panel3", 68, 1, 32, 23},
    {"esel_b_3", "Panel3", 100, 1, 32, 23},
    {"Checkbox3", "", 479, 41, 14, 9, kNone, kTL, false},
    {"label3", "", 479, 50, 14, 16, kNone, kTL, false},
    // Slot 4.
    {"ComboBox_4", "", 495, 0, 152, 20},
    {"Edit_min_4", "", 495, 20, 41, 20},
    {"Edit_max_4", "", 536, 20, 42, 20},
    {"Edit_mid_4", "", 578, 20, 20, 20},
    {"smode_4", "", 598, 20, 49, 20},
    {"ELF_min_4", "", 495, 20, 41, 20, kNone, kTL, false},
    {"ELF_max_4", "", 536, 20, 42, 20, kNone, kTL, false},
    {"Combo_NE_4", "", 495, 20, 103, 20, kNone, kTL, false},
    {"Panel4", "", 495, 41, 136, 25},
    {"nsel_b_4", "Panel4", 4, 1, 32, 23},
    {"nsel_r_4", "Panel4", 36, 1, 32, 23},
    {"esel_r_4", "Panel4", 68, 1, 32, 23},
    {"esel_b_4", "Panel4", 100, 1, 32, 23},
    {"Checkbox4", "", 633, 41, 14, 9, kNone, kTL, false},
    {"label4", "", 633, 50, 14, 16, kNone, kTL, false},
    // Slot 5.
    {"ComboBox_5", "", 649, 0, 152, 20},
    {"Edit_min_5", "", 649, 20, 41, 20},
    {"Edit_max_5", "", 690, 20, 42, 20},
    {"edit_mid_5", "", 732, 20, 20, 20},
    {"smode_5", "", 752, 20, 49, 20},
    {"ELF_min_5", "", 649, 20, 41, 20, kNone, kTL, false},
    {"ELF_max_5", "", 690, 20, 42, 20, kNone, kTL, false},
    {"Combo_NE_5", "", 649, 20, 103, 20, kNone, kTL, false},
    {"Panel5", "", 649, 41, 136, 25},
    {"nsel_b_5", "Panel5", 4, 1, 32, 23},
    {"nsel_r_5", "Panel5", 36, 1, 32, 23},
    {"esel_r_5", "Panel5", 68, 1, 32, 23},
    {"esel_b_5", "Panel5", 100, 1, 32, 23},
    {"Checkbox5", "", 787, 41, 14, 9, kNone, kTL, false},
    {"label5", "", 787, 50, 14, 16, kNone, kTL, false},
    // Slot 6.
    {"ComboBox_6", "", 803, 0, 152, 20},
    {"edit_min_6", "", 803, 20, 41, 20},
    {"Edit_max_6", "", 844, 20, 42, 20},
    {"edit_mid_6", "", 886, 20, 20, 20},
    {"smode_6", "", 906, 20, 49, 20},
    {"ELF_min_6", "", 803, 20, 41, 20, kNone, kTL, false},
    {"ELF_max_6", "", 844, 20, 42, 20, kNone, kTL, false},
    {"Combo_NE_6", "", 803, 20, 103, 20, kNone, kTL, false},
    {"Panel6", "", 803, 41, 136, 25},
    {"nsel_b_6", "Panel6", 4, 1, 32, 23},
    {"nsel_r_6", "Panel6", 36, 1, 32, 23},
    {"esel_r_6", "Panel6", 68, 1, 32, 23},
    {"esel_b_6", "Panel6", 100, 1, 32, 23},
    {"checkbox6", "", 941, 41, 14, 9, kNone, kTL, false},
    {"label6", "", 941, 50, 14, 16, kNone, kTL, false},
    // After the last slot, hidden.
    {"e_sunpou", "", 957, 0, 60, 17, kNone, kTL, false},
    {"Edit1", "", 957, 17, 60, 16, kNone, kTL, false},
    {"e_scale", "", 957, 33, 60, 17, kNone, kTL, false},
    {"Edit2", "", 957, 50, 60, 16, kNone, kTL, false},
    {"elf_real_4", "", 957, 0, 60, 20, kNone, kTL, false},
};

}  // namespace

void layout_TForm4(TForm4& f) {
  f.client_w = 1393;
  f.client_h = 66;
  gui::apply_layout(f, kRows, std::size(kRows));
  // The Close item of the window's system menu is greyed: the filter bar stays beside the view
  // control window for the whole run.
  f.system_close_enabled = false;
  // The image copy button and the slot buttons carry pictures, one for the node buttons and
  // another for the element ones.
  f.BitBtn1.glyph = "picture";
  for (int k = 0; k < 6; ++k) {
    f.slot_nsel_b[k]->glyph = f.slot_nsel_r[k]->glyph = "nodes";
    f.slot_esel_b[k]->glyph = f.slot_esel_r[k]->glyph = "elements";
  }
}

}  // namespace ui
