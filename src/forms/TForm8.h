// The image copy window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm8 : gui::Form {
  explicit TForm8(gui::Application& app) : gui::Form(app, "Form8") {
    caption = "画像コピー・保存";
    for (gui::Edit* e : {&Edit5, &Edit6}) e->font.color = gui::clRed;
    // The corners take typing; the width and height follow them.
    for (gui::Edit* e : {&Edit5, &Edit6}) e->read_only = true;
    BMP1.short_cut = "Ctrl+B";
    Jpeg2.short_cut = "Ctrl+J";
    N2.short_cut = "Ctrl+C";
    // The arrows say which way the corner moves (a step up lowers y).
    y_Plus.caption = Ttaka_plus.caption = "↑";
    y_minus.caption = Ttaka_minus.caption = "↓";
    x_minus.caption = THaba_Minus.caption = "←";
    x_plus.caption = Thaba_plus.caption = "→";
    // The menu's separators.
    N3.caption = N4.caption = "-";
  }
  // The crop rectangle: x1, y1, x2, y2, width, height.
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  // Arrow buttons of the first corner and of the second.
  gui::Button& y_Plus = add<gui::Button>("y_Plus");
  gui::Button& y_minus = add<gui::Button>("y_minus");
  gui::Button& x_minus = add<gui::Button>("x_minus");
  gui::Button& x_plus = add<gui::Button>("x_plus");
  gui::Button& Ttaka_plus = add<gui::Button>("Ttaka_plus");
  gui::Button& Ttaka_minus = add<gui::Button>("Ttaka_minus");
  gui::Button& THaba_Minus = add<gui::Button>("THaba_Minus");
  gui::Button& Thaba_plus = add<gui::Button>("Thaba_plus");
  gui::MenuItem& Close1 = add<gui::MenuItem>("Close1");
  gui::MenuItem& BMP1 = add<gui::MenuItem>("BMP1");
  gui::MenuItem& Jpeg2 = add<gui::MenuItem>("Jpeg2");
  gui::MenuItem& N2 = add<gui::MenuItem>("N2");
  gui::MenuItem& N1 = add<gui::MenuItem>("N1");
  gui::MenuItem& N3 = add<gui::MenuItem>("N3");
  gui::MenuItem& N4 = add<gui::MenuItem>("N4");
};

}  // namespace ui
