// The main window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm1 : gui::Form {
  explicit TForm1(gui::Application& app) : gui::Form(app, "Form1") {}
  gui::Panel& Panel26 = add<gui::Panel>("Panel26");
  gui::ProgressBar& ProgressBar1 = add<gui::ProgressBar>("ProgressBar1");
  gui::Panel& Teisi = add<gui::Panel>("Teisi");
  gui::Edit& Edit11 = add<gui::Edit>("Edit11");
  gui::StatusBar& StatusBar3 = add<gui::StatusBar>("StatusBar3", 4);
};

}  // namespace ui
