// The image copy window: the corners' boxes on top (x1, y1 and x2, y2), each corner's four arrow
// buttons in a cross below its boxes, and the width and height (red) at the foot.
#include "forms/TForm8.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr gui::LayoutRow kRows[] = {
    {"Edit1", "", 8, 6, 52, 21},
    {"Edit2", "", 64, 6, 52, 21},
    {"Edit3", "", 136, 6, 52, 21},
    {"Edit4", "", 192, 6, 52, 21},
    // First corner: up, left, right, down.
    {"y_Plus", "", 48, 32, 28, 22},
    {"x_minus", "", 18, 56, 28, 22},
    {"x_plus", "", 78, 56, 28, 22},
    {"y_minus", "", 48, 80, 28, 22},
    // Second corner.
    {"Ttaka_plus", "", 176, 32, 28, 22},
    {"THaba_Minus", "", 146, 56, 28, 22},
    {"Thaba_plus", "", 206, 56, 28, 22},
    {"Ttaka_minus", "", 176, 80, 28, 22},
    {"Edit5", "", 8, 108, 108, 21},
    {"Edit6", "", 136, 108, 108, 21},
};

}  // namespace

void layout_TForm8(TForm8& f) {
  f.client_w = 252;
  f.client_h = 136;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
