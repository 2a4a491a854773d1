// The colour dialog: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm3 : gui::Form {
  explicit TForm3(gui::Application& app) : gui::Form(app, "Form3") {}
  // Colour targets that the filter bar paints its slots with: "選択ボタンパネル" (p_ve0),
  // "ボタン1" .. "ボタン4" (p_ve1 .. p_ve4) and " 起動パネル" (p_ve6).
  gui::Panel& p_ve0 = add<gui::Panel>("p_ve0");
  gui::Panel& p_ve1 = add<gui::Panel>("p_ve1");
  gui::Panel& p_ve2 = add<gui::Panel>("p_ve2");
  gui::Panel& p_ve3 = add<gui::Panel>("p_ve3");
  gui::Panel& p_ve4 = add<gui::Panel>("p_ve4");
  gui::Panel& p_ve6 = add<gui::Panel>("p_ve6");
};

}  // namespace ui
