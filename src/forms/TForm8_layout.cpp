// The image copy window: the corners' boxes on top (x1, y1 and x2, y2), each corner's four arrow
// buttons in a cross below its boxes, and the width and height (red) at the foot; wide enough
// for the captions of its menu bar.
#include "forms/TForm8.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr gui::LayoutRow kRows[] = {
    {"Edit1", "", 32, 6, 52, 21},
    {"Edit2", "", 88, 6, 52, 21},
    {"Edit3", "", 160, 6, 52, 21},
    {"Edit4", "", 216, 6, 52, 21},
    // First corner: up, left, right, down.
    {"y_Plus", "", 72, 32, 28, 22},
    {"x_minus", "", 42, 56, 28, 22},
    {"x_plus", "", 102, 56, 28, 22},
    {"y_minus", "", 72, 80, 28, 22},
    // Second corner.
    {"Ttaka_plus", "", 200, 32, 28, 22},
    {"THaba_Minus", "", 170, 56, 28, 22},
    {"Thaba_plus", "", 230, 56, 28, 22},
    {"Ttaka_minus", "", 200, 80, 28, 22},
    {"Edit5", "", 32, 108, 108, 21},
    {"Edit6", "", 160, 108, 108, 21},
};

}  // namespace

void layout_TForm8(TForm8& f) {
  f.client_w = 300;
  f.client_h = 136;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
