// The parameter window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

// Declares the controls of one window as reference members, with no behaviour of its own. Each
// member is bound by add when the form is constructed, after the gui::Form base and in declaration
// order; a reference cannot be rebound, so a member names the same control for the form's
// lifetime.
struct TForm17 : gui::Form {
  explicit TForm17(gui::Application& app) : gui::Form(app, "Form17") {}
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  gui::Edit& Edit7 = add<gui::Edit>("Edit7");
  gui::Edit& Edit8 = add<gui::Edit>("Edit8");
  gui::Panel& renzoku = add<gui::Panel>("renzoku");
  gui::Panel& cancel_1 = add<gui::Panel>("cancel_1");
  gui::Panel& cancel_2 = add<gui::Panel>("cancel_2");
  gui::Edit& Edit11 = add<gui::Edit>("Edit11");
  gui::Edit& Edit12 = add<gui::Edit>("Edit12");
  gui::Edit& Edit13 = add<gui::Edit>("Edit13");
  gui::StringGrid& StringGridk = add<gui::StringGrid>("StringGridk");
};

}  // namespace ui
