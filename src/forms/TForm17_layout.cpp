// The parameter window: the top strip (the grid style), the row of value edits under it, the
// button row, and the grid panel GPanel over the page of the item-group tabs, whose tabs stand at
// the left. The repeat panel and the pattern choice (top 1) stand at the right of the top rows in
// repeat mode. The toggles sit in the blank foot of the grids, the narrow selector strip over the
// right edge of the name grid; the naming row under the grids is shown in repeat mode. Widths and
// horizontal places follow the main window's size settings.
#include "forms/TForm17.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    {"Panel5", "", -2, 0, 523, 22},
    {"pStyle", "Panel5", 6, 1, 72, 20},
    // The stop buttons a run shows stand on the form, not in the 22 high strip: the window puts
    // the stop at the button row and the emergency stop at the right end of the value row.
    {"Teisi", "", 235, 44, 40, 20, kNone, kTL, false},
    {"kinkyuu_panel_3", "", 493, 24, 20, 20, kNone, kTL, false},
    // The selected entry: its key text and its values.
    {"Edit0", "", 24, 22, 293, 20},
    {"Edit1", "", 317, 22, 40, 20},
    {"Edit2", "", 357, 22, 40, 20},
    {"Edit3", "", 397, 22, 40, 20},
    {"Edit4", "", 437, 22, 40, 20},
    {"Edit5", "", 477, 22, 40, 20},
    {"Edit6", "", 517, 22, 40, 20, kNone, kTL, false},
    {"Edit7", "", 517, 22, 40, 20, kNone, kTL, false},
    {"Edit8", "", 517, 22, 40, 20, kNone, kTL, false},
    {"Edit9", "", 517, 22, 40, 20, kNone, kTL, false},
    {"Edit10", "", 517, 22, 40, 20, kNone, kTL, false},
    // Buttons.
    {"save", "", 23, 44, 78, 22},
    {"uwagaki", "", 101, 44, 52, 22},
    {"Panel1", "", 153, 44, 90, 22, kNone, kTL, false},
    {"Para_Read", "", 444, 44, 73, 22, kNone, kTL, false},
    {"Panel3", "", 243, 44, 150, 22, kNone, kTL, false},
    {"cancel_2", "", 157, 44, 30, 22},
    {"cancel_1", "", 187, 44, 30, 22},
    {"Button8", "", 232, 44, 60, 22},
    {"Button4", "", 292, 44, 60, 22},
    {"Button1", "", 352, 44, 60, 22},
    {"renzoku", "", 422, 46, 60, 18, kNone, kTL, false},
    // Repeat panel and pattern choice, repeat mode only.
    {"Panel8", "", 276, 1, 240, 64, kNone, kTL, false},
    {"Label1", "Panel8", 4, 3, 232, 14},
    {"Edit8Z", "Panel8", 4, 20, 40, 20},
    {"ComboBox1", "Panel8", 46, 20, 70, 20},
    {"Edit9Z", "Panel8", 118, 20, 70, 20},
    {"Edit10Z", "Panel8", 190, 20, 40, 20},
    {"Panel10", "Panel8", 4, 42, 60, 20},
    {"Panel9", "", 458, 1, 58, 64, kNone, kTL, false},
    {"Label2", "Panel9", 4, 3, 50, 14},
    {"ComboBox2", "Panel9", 4, 20, 50, 20},
    {"hozon_suu_pt", "Panel9", 4, 44, 50, 14},
    // Row layout switch, kept hidden.
    {"Panel2", "", 0, 0, 24, 40, kNone, kTL, false},
    {"Label3", "Panel2", 4, 4, 16, 14},
    {"Label4", "Panel2", 4, 20, 16, 14},
    // The item-group tabs and the grid panel on their page.
    {"koumoku", "", 0, 68, 517, 50},
    {"GPanel", "", 24, 68, 493, 48},
    {"StringGrid1", "GPanel", 4, 4, 275, 40},
    {"StringGridc", "GPanel", 269, 4, 10, 40},
    {"StringGrid2", "GPanel", 279, 4, 209, 40},
    {"StringGridk", "GPanel", 488, 4, 199, 40, kNone, kTL, false},
    {"StringGrid3", "GPanel", 687, 4, 79, 40, kNone, kTL, false},
    {"StringGrid4", "GPanel", 766, 4, 199, 40, kNone, kTL, false},
    {"StringGrid5", "GPanel", 965, 4, 79, 40, kNone, kTL, false},
    // Toggles in the foot of the grids.
    {"Repeat_set", "GPanel", 6, 23, 66, 18},
    {"edit16", "GPanel", 66, 23, 70, 18, kNone, kTL, false},
    {"Edit17", "GPanel", 141, 23, 100, 18, kNone, kTL, false},
    {"Edit11", "GPanel", 247, 23, 0, 18},
    {"Panel6", "GPanel", 115, 23, 152, 18},
    {"Panel4", "GPanel", 283, 23, 66, 18},
    {"Panel7", "GPanel", 446, 23, 40, 18},
    // Naming row of a sweep, repeat mode only.
    {"BitBtn2", "GPanel", 10, 44, 24, 20, kNone, kTL, false},
    {"BitBtn3", "GPanel", 40, 44, 24, 20, kNone, kTL, false},
    {"Edit14", "GPanel", 70, 44, 80, 20, kNone, kTL, false},
    {"Edit12", "GPanel", 150, 44, 100, 20, kNone, kTL, false},
    {"Edit15", "GPanel", 250, 44, 40, 20, kNone, kTL, false},
    {"Edit13", "GPanel", 290, 44, 300, 20, kNone, kTL, false},
    {"hozon_suu", "GPanel", 590, 44, 40, 20, kNone, kTL, false},
    {"ComboBox3", "GPanel", 630, 44, 40, 20, kNone, kTL, false},
    {"ComboBox4", "GPanel", 670, 44, 40, 20, kNone, kTL, false},
};

}  // namespace

void layout_TForm17(TForm17& f) {
  f.client_w = 519;
  f.client_h = 119;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
