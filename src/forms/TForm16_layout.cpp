// The priority-script monitor: 428 x 106 pixels, one lowered panel holding the buttons in a row
// (start, close, show or hide the main window), the running label with its two markers, and the
// progress of the cycle. The stop button lies over the start and close buttons, which the
// monitor hides while it shows the stop button.
#include "forms/TForm16.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    {"Panel1", "", 0, 0, 428, 106, gui::Align::Client},
    {"Panel3", "Panel1", 8, 15, 176, 30},
    {"Panel4", "Panel1", 188, 15, 96, 30},
    {"Panel5", "Panel1", 296, 15, 124, 30},
    {"Panel2", "Panel1", 8, 15, 276, 30, kNone, kTL, false},
    {"Panel6", "Panel1", 8, 53, 96, 20, kNone, kTL, false},
    {"Label1", "Panel1", 116, 56, 196, 14, kNone, kTL, false},
    {"Panel7", "Panel1", 324, 53, 96, 20, kNone, kTL, false},
    {"ProgressBar1", "Panel1", 8, 80, 412, 18},
    // Boxes of the main window's priority panel that only the monitor's scan uses: never shown
    // in this window.
    {"Edit31", "", 0, 0, 0, 0, kNone, kTL, false},
    // Edit33 carries the place it has on the main window's priority panel: its right edge sets
    // that panel's width.
    {"Edit33", "", 452, 2, 46, 21, kNone, kTL, false},
    {"edit32x", "", 0, 0, 0, 0, kNone, kTL, false},
    {"Panel47", "", 0, 0, 0, 0, kNone, kTL, false},
};

}  // namespace

void layout_TForm16(TForm16& f) {
  f.client_w = 428;
  f.client_h = 106;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
