// The axis-mark dialog: a frame holding the heading and the display-mode combo, the arrow group
// (length, angle, arrow style with its pictures, X-axis colour, Set and Close) and the
// constraint-mark group under it. The dialog's creation places the controls in their groups.
#include "forms/TForm5.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    {"Panel1", "", 3, 0, 260, 243},
    {"Label4", "Panel1", 5, 4, 150, 14},
    {"Zen_PrePo_combo", "Panel1", 157, 1, 100, 20},
    {"Panel2", "Panel1", 3, 22, 254, 132},
    {"Label2", "Panel2", 6, 6, 92, 14},
    {"Edit1", "Panel2", 6, 20, 60, 20},
    {"Label9", "Panel2", 6, 44, 92, 14},
    {"Edit5", "Panel2", 6, 58, 60, 20},
    {"Xjiku_panel", "Panel2", 6, 104, 70, 22},
    {"Label7", "Panel2", 100, 6, 100, 14},
    {"radio_yaji_ume", "Panel2", 90, 22, 20, 18},
    {"Radio_yaji_sen", "Panel2", 140, 22, 20, 18},
    {"Blue_panel", "Panel2", 82, 60, 100, 42},
    {"Blue_YUme", "Blue_panel", 4, 1, 40, 40},
    {"Blue_YFrame", "Blue_panel", 54, 1, 40, 40},
    {"Red_panel", "Panel2", 82, 60, 100, 42, kNone, kTL, false},
    {"Red_YUME", "Red_panel", 4, 1, 40, 40},
    {"Red_YFrame", "Red_panel", 54, 1, 40, 40},
    {"xjiku_combo", "Panel2", 78, 104, 104, 22},
    {"Panel5", "Panel2", 190, 38, 58, 30},
    {"Panel4", "Panel2", 190, 102, 58, 30},
    {"Label5", "Panel1", 5, 157, 220, 14},
    {"Panel7", "Panel1", 3, 172, 254, 66},
    {"Label3", "Panel7", 6, 4, 244, 14},
    {"Edit6", "Panel7", 6, 20, 60, 20},
    {"Edit7", "Panel7", 134, 20, 60, 20},
    {"Label6", "Panel7", 6, 44, 240, 14},
};

}  // namespace

void layout_TForm5(TForm5& f) {
  f.client_w = 269;
  f.client_h = 249;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
