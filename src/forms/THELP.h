// The help window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct THELP : gui::Form {
  explicit THELP(gui::Application& app) : gui::Form(app, "HELP") {}
  // Panels the colour scheme paints and the placement button.
  gui::Panel& BP_R = add<gui::Panel>("BP_R");
  gui::Panel& KI_panel_1 = add<gui::Panel>("KI_panel_1");
  gui::Panel& KI_panel_2 = add<gui::Panel>("KI_panel_2");
  gui::Panel& click_setumei = add<gui::Panel>("click_setumei");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& Panel6 = add<gui::Panel>("Panel6");
};

}  // namespace ui
