// The PrePost panel: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

#include <cstdint>
#include <string>

namespace ui {

// Creates the controls of the PrePost panel and sets the state they have before any item command
// runs. Each of the fifteen buttons has three text boxes and two choice lists, and six parallel
// pointer arrays tie these together by button number. The constructor works through those arrays
// to hide the item boxes and give the buttons their raised look. Code that handles button k uses
// the same k in each array, so index 7 gives Panel7, PA_TX07, PA_IT07, PB_TX07, PC_TX07 and
// PB_IT07.
struct TForm18 : gui::Form {
  // The body runs after all the member initialisers further down, so the controls and the pointer
  // arrays are complete when the loops use them. The initialisers themselves run in the order of
  // declaration, whatever the order of use here.
  explicit TForm18(gui::Application& app) : gui::Form(app, "Form18") {
    // Design-time properties: the item boxes are hidden until an item command defines them.
    for (int k = 1; k <= 15; ++k) {
      // The text boxes start with "-1" rather than empty; the second loop does the same for text
      // boxes 2 and 3. The choice lists get no such text.
      text_item_1[k]->set_text("-1");
      text_item_1[k]->visible = false;
      choice_item_1[k]->visible = false;
      text_item_2[k]->visible = false;
      text_item_3[k]->visible = false;
      choice_item_2[k]->visible = false;
      prepost_button[k]->bevel_outer = 2;  // raised: not pressed
    }
    // Only the lists of buttons 1 and 6 receive these three entries, in both choice_item_1 and
    // choice_item_2. The constructor leaves the other 26 of the 30 lists without items, and these
    // four are already hidden by the loop above.
    for (gui::ComboBox* c : {&PA_IT01, &PA_IT06, &PB_IT01, &PB_IT06}) c->items.assign({"a", "b", "c"});
    for (int k = 1; k <= 15; ++k) {
      prepost_button[k]->bevel_width = 2;
      prepost_button[k]->height = 20;
      text_item_2[k]->set_text("-1");
      text_item_3[k]->set_text("-1");
    }
    // Panel_B and spanel are not in prepost_button, so the loops do not reach them and their
    // lowered bevel is set here by name.
    Panel_B.bevel_outer = gui::bvLowered;
    spanel.bevel_outer = gui::bvLowered;
    Label1.caption = "Script";
    ComboBox1.items.assign({"スクリプト実行後", "*"});
    // Same string as the first entry assigned above; a change to one needs the same change to the
    // other, or the box shows a text that its list does not hold.
    ComboBox1.set_text("スクリプト実行後");
    // The user cannot change the choice by hand; the box then serves to display a state that the
    // program sets.
    ComboBox1.enabled = false;
    // The check box and its label are separate controls, so both have to be shown or hidden
    // together.
    Checkbox10.visible = false;
    label10.visible = false;
  }
  // Text box 1 and choice list 1 of PrePost buttons 1 to 15.
  gui::Edit& PA_TX01 = add<gui::Edit>("PA_TX01");
  gui::Edit& PA_TX02 = add<gui::Edit>("PA_TX02");
  gui::Edit& PA_TX03 = add<gui::Edit>("PA_TX03");
  gui::Edit& PA_TX04 = add<gui::Edit>("PA_TX04");
  gui::Edit& PA_TX05 = add<gui::Edit>("PA_TX05");
  gui::Edit& PA_TX06 = add<gui::Edit>("PA_TX06");
  gui::Edit& PA_TX07 = add<gui::Edit>("PA_TX07");
  gui::Edit& PA_TX08 = add<gui::Edit>("PA_TX08");
  gui::Edit& PA_TX09 = add<gui::Edit>("PA_TX09");
  gui::Edit& PA_TX10 = add<gui::Edit>("PA_TX10");
  gui::Edit& PA_TX11 = add<gui::Edit>("PA_TX11");
  gui::Edit& PA_TX12 = add<gui::Edit>("PA_TX12");
  gui::Edit& PA_TX13 = add<gui::Edit>("PA_TX13");
  gui::Edit& PA_TX14 = add<gui::Edit>("PA_TX14");
  gui::Edit& PA_TX15 = add<gui::Edit>("PA_TX15");
  gui::ComboBox& PA_IT01 = add<gui::ComboBox>("PA_IT01");
  gui::ComboBox& PA_IT02 = add<gui::ComboBox>("PA_IT02");
  gui::ComboBox& PA_IT03 = add<gui::ComboBox>("PA_IT03");
  gui::ComboBox& PA_IT04 = add<gui::ComboBox>("PA_IT04");
  gui::ComboBox& PA_IT05 = add<gui::ComboBox>("PA_IT05");
  gui::ComboBox& PA_IT06 = add<gui::ComboBox>("PA_IT06");
  gui::ComboBox& PA_IT07 = add<gui::ComboBox>("PA_IT07");
  gui::ComboBox& PA_IT08 = add<gui::ComboBox>("PA_IT08");
  gui::ComboBox& PA_IT09 = add<gui::ComboBox>("PA_IT09");
  gui::ComboBox& PA_IT10 = add<gui::ComboBox>("PA_IT10");
  gui::ComboBox& PA_IT11 = add<gui::ComboBox>("PA_IT11");
  gui::ComboBox& PA_IT12 = add<gui::ComboBox>("PA_IT12");
  gui::ComboBox& PA_IT13 = add<gui::ComboBox>("PA_IT13");
  gui::ComboBox& PA_IT14 = add<gui::ComboBox>("PA_IT14");
  gui::ComboBox& PA_IT15 = add<gui::ComboBox>("PA_IT15");
  // Element 0 is null so that the index equals the button number; loops have to start at 1. The
  // array must stay below the controls it lists, because members are initialised in declaration
  // order and a reference is not yet bound before its own line. A sixteenth button would need a
  // larger size and a new entry in all six arrays: an entry left out of the list becomes a null
  // pointer, which the constructor loops would dereference.
  gui::Edit* const text_item_1[16] = {nullptr, &PA_TX01, &PA_TX02, &PA_TX03, &PA_TX04, &PA_TX05, &PA_TX06, &PA_TX07, &PA_TX08, &PA_TX09, &PA_TX10, &PA_TX11, &PA_TX12, &PA_TX13, &PA_TX14, &PA_TX15};
  gui::ComboBox* const choice_item_1[16] = {nullptr, &PA_IT01, &PA_IT02, &PA_IT03, &PA_IT04, &PA_IT05, &PA_IT06, &PA_IT07, &PA_IT08, &PA_IT09, &PA_IT10, &PA_IT11, &PA_IT12, &PA_IT13, &PA_IT14, &PA_IT15};
  // Text boxes 2 and 3 and choice list 2 of PrePost buttons 1 to 15, hidden until defined.
  gui::Edit& PB_TX01 = add<gui::Edit>("PB_TX01");
  gui::Edit& PB_TX02 = add<gui::Edit>("PB_TX02");
  gui::Edit& PB_TX03 = add<gui::Edit>("PB_TX03");
  gui::Edit& PB_TX04 = add<gui::Edit>("PB_TX04");
  gui::Edit& PB_TX05 = add<gui::Edit>("PB_TX05");
  gui::Edit& PB_TX06 = add<gui::Edit>("PB_TX06");
  gui::Edit& PB_TX07 = add<gui::Edit>("PB_TX07");
  gui::Edit& PB_TX08 = add<gui::Edit>("PB_TX08");
  gui::Edit& PB_TX09 = add<gui::Edit>("PB_TX09");
  gui::Edit& PB_TX10 = add<gui::Edit>("PB_TX10");
  gui::Edit& PB_TX11 = add<gui::Edit>("PB_TX11");
  gui::Edit& PB_TX12 = add<gui::Edit>("PB_TX12");
  gui::Edit& PB_TX13 = add<gui::Edit>("PB_TX13");
  gui::Edit& PB_TX14 = add<gui::Edit>("PB_TX14");
  gui::Edit& PB_TX15 = add<gui::Edit>("PB_TX15");
  // The PC_ series has text boxes only and fills text_item_3; there is no third choice list per
  // button.
  gui::Edit& PC_TX01 = add<gui::Edit>("PC_TX01");
  gui::Edit& PC_TX02 = add<gui::Edit>("PC_TX02");
  gui::Edit& PC_TX03 = add<gui::Edit>("PC_TX03");
  gui::Edit& PC_TX04 = add<gui::Edit>("PC_TX04");
  gui::Edit& PC_TX05 = add<gui::Edit>("PC_TX05");
  gui::Edit& PC_TX06 = add<gui::Edit>("PC_TX06");
  gui::Edit& PC_TX07 = add<gui::Edit>("PC_TX07");
  gui::Edit& PC_TX08 = add<gui::Edit>("PC_TX08");
  gui::Edit& PC_TX09 = add<gui::Edit>("PC_TX09");
  gui::Edit& PC_TX10 = add<gui::Edit>("PC_TX10");
  gui::Edit& PC_TX11 = add<gui::Edit>("PC_TX11");
  gui::Edit& PC_TX12 = add<gui::Edit>("PC_TX12");
  gui::Edit& PC_TX13 = add<gui::Edit>("PC_TX13");
  gui::Edit& PC_TX14 = add<gui::Edit>("PC_TX14");
  gui::Edit& PC_TX15 = add<gui::Edit>("PC_TX15");
  // The PB_ prefix covers two kinds of control: PB_TX boxes go into text_item_2 and PB_IT lists
  // into choice_item_2.
  gui::ComboBox& PB_IT01 = add<gui::ComboBox>("PB_IT01");
  gui::ComboBox& PB_IT02 = add<gui::ComboBox>("PB_IT02");
  gui::ComboBox& PB_IT03 = add<gui::ComboBox>("PB_IT03");
  gui::ComboBox& PB_IT04 = add<gui::ComboBox>("PB_IT04");
  gui::ComboBox& PB_IT05 = add<gui::ComboBox>("PB_IT05");
  gui::ComboBox& PB_IT06 = add<gui::ComboBox>("PB_IT06");
  gui::ComboBox& PB_IT07 = add<gui::ComboBox>("PB_IT07");
  gui::ComboBox& PB_IT08 = add<gui::ComboBox>("PB_IT08");
  gui::ComboBox& PB_IT09 = add<gui::ComboBox>("PB_IT09");
  gui::ComboBox& PB_IT10 = add<gui::ComboBox>("PB_IT10");
  gui::ComboBox& PB_IT11 = add<gui::ComboBox>("PB_IT11");
  gui::ComboBox& PB_IT12 = add<gui::ComboBox>("PB_IT12");
  gui::ComboBox& PB_IT13 = add<gui::ComboBox>("PB_IT13");
  gui::ComboBox& PB_IT14 = add<gui::ComboBox>("PB_IT14");
  gui::ComboBox& PB_IT15 = add<gui::ComboBox>("PB_IT15");
  // The PrePost buttons themselves and the panel's script box.
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
  gui::Panel& Panel7 = add<gui::Panel>("Panel7");
  gui::Panel& Panel8 = add<gui::Panel>("Panel8");
  gui::Panel& Panel9 = add<gui::Panel>("Panel9");
  gui::Panel& Panel10 = add<gui::Panel>("Panel10");
  gui::Panel& Panel11 = add<gui::Panel>("Panel11");
  gui::Panel& Panel12 = add<gui::Panel>("Panel12");
  gui::Panel& Panel13 = add<gui::Panel>("Panel13");
  gui::Panel& Panel14 = add<gui::Panel>("Panel14");
  gui::Panel& Panel15 = add<gui::Panel>("Panel15");
  gui::Panel& spanel = add<gui::Panel>("spanel");
  // The script part: the loaded companion script's name and the after-run indicator.
  gui::Label& Label1 = add<gui::Label>("Label1");
  gui::ComboBox& ComboBox1 = add<gui::ComboBox>("ComboBox1");
  // The button grid in force: 3, 4 or 5 columns; 0 before the first rebuild.
  std::int32_t post_form_typ = 0;
  // Follows the numbering of text_item_1, with null at 0. The pointers are const, so code can
  // change the controls but cannot make an entry point to another one.
  gui::Edit* const text_item_2[16] = {nullptr, &PB_TX01, &PB_TX02, &PB_TX03, &PB_TX04, &PB_TX05, &PB_TX06, &PB_TX07, &PB_TX08, &PB_TX09, &PB_TX10, &PB_TX11, &PB_TX12, &PB_TX13, &PB_TX14, &PB_TX15};
  gui::Edit* const text_item_3[16] = {nullptr, &PC_TX01, &PC_TX02, &PC_TX03, &PC_TX04, &PC_TX05, &PC_TX06, &PC_TX07, &PC_TX08, &PC_TX09, &PC_TX10, &PC_TX11, &PC_TX12, &PC_TX13, &PC_TX14, &PC_TX15};
  gui::ComboBox* const choice_item_2[16] = {nullptr, &PB_IT01, &PB_IT02, &PB_IT03, &PB_IT04, &PB_IT05, &PB_IT06, &PB_IT07, &PB_IT08, &PB_IT09, &PB_IT10, &PB_IT11, &PB_IT12, &PB_IT13, &PB_IT14, &PB_IT15};
  // Maps button numbers to the panels Panel1 to Panel15. The order of the entries decides which
  // panel answers to a number, so swapping two of them would pair a button with the item boxes of
  // another.
  gui::Panel* const prepost_button[16] = {nullptr, &Panel1, &Panel2, &Panel3, &Panel4, &Panel5, &Panel6, &Panel7, &Panel8, &Panel9, &Panel10, &Panel11, &Panel12, &Panel13, &Panel14, &Panel15};
  // Buttons that redraw the nodes or elements with the filter bar's selection.
  gui::Panel& nsel_b_1 = add<gui::Panel>("nsel_b_1");
  gui::Panel& nsel_r_1 = add<gui::Panel>("nsel_r_1");
  gui::Panel& esel_b_1 = add<gui::Panel>("esel_b_1");
  gui::Panel& esel_r_1 = add<gui::Panel>("esel_r_1");
  gui::CheckBox& Checkbox10 = add<gui::CheckBox>("Checkbox10");
  gui::Label& label10 = add<gui::Label>("label10");
  // Frame panel the colour scheme paints.
  gui::Panel& Panel_B = add<gui::Panel>("Panel_B");
};

}  // namespace ui
