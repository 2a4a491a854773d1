// The PrePost panel: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

// Creates a panel of fifteen numbered pairs of a text box and a choice list, plus a few selection
// buttons, a check box and a label. The named references are bound first, then the two pointer
// tables that give access by number, and the constructor body runs last and uses those tables to
// set the starting state. Slot 0 of both tables is null, so the index equals the number in the
// control's name and loops must start at 1.
struct TForm18 : gui::Form {
  explicit TForm18(gui::Application& app) : gui::Form(app, "Form18") {
    // Design-time properties: the item boxes are hidden until an item command defines them.
    for (int k = 1; k <= 15; ++k) {
      // The body runs after the member initialisers, so the tables are already filled: k = 3
      // reaches PA_TX03 here and PA_IT03 two lines down.
      text_item_1[k]->set_text("-1");
      text_item_1[k]->visible = false;
      choice_item_1[k]->visible = false;
    }
    // Of the fifteen lists, 1 and 6 get entries here; they are filled while still hidden.
    for (gui::ComboBox* c : {&PA_IT01, &PA_IT06}) c->items.assign({"a", "b", "c"});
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
  // Must stay declared after the references it points to, since members are initialised in
  // declaration order and an address taken earlier would read an unbound reference.
  gui::Edit* const text_item_1[16] = {nullptr, &PA_TX01, &PA_TX02, &PA_TX03, &PA_TX04, &PA_TX05, &PA_TX06, &PA_TX07, &PA_TX08, &PA_TX09, &PA_TX10, &PA_TX11, &PA_TX12, &PA_TX13, &PA_TX14, &PA_TX15};
  gui::ComboBox* const choice_item_1[16] = {nullptr, &PA_IT01, &PA_IT02, &PA_IT03, &PA_IT04, &PA_IT05, &PA_IT06, &PA_IT07, &PA_IT08, &PA_IT09, &PA_IT10, &PA_IT11, &PA_IT12, &PA_IT13, &PA_IT14, &PA_IT15};
  // Buttons that redraw the nodes or elements with the filter bar's selection.
  gui::Panel& nsel_b_1 = add<gui::Panel>("nsel_b_1");
  gui::Panel& nsel_r_1 = add<gui::Panel>("nsel_r_1");
  gui::Panel& esel_b_1 = add<gui::Panel>("esel_b_1");
  gui::Panel& esel_r_1 = add<gui::Panel>("esel_r_1");
  gui::CheckBox& Checkbox10 = add<gui::CheckBox>("Checkbox10");
  gui::Label& label10 = add<gui::Label>("label10");
};

}  // namespace ui
