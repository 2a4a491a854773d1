// The PrePost panel: the button frame with the fifteen buttons in a grid (their item boxes
// beside them, hidden until an item command defines them) and the script part to its right
// with the companion script's name, the after-run choice and the four redraw buttons. The
// panel's own layout builds the grid of 3, 4 or 5 columns from the size settings; the design
// grid has the widest columns and its rows at 0, 20 and 40, as every relayout leaves them.
#include "forms/TForm18.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

// Holds the starting geometry of the panel as a constant table and applies it to a form in one
// call. Each row names a control and its parent, then gives left, top, width and height, with
// coordinates counted inside that parent. Two rows with an empty parent name form the top level,
// Panel_B on the left and spanel on the right, and the other rows sit in one of these.
// layout_TForm18 sets the client size that encloses both frames and then hands over the whole
// table. The code keeps no state of its own between calls.
constexpr unsigned kTL = gui::akLeft | gui::akTop;
// Rows are filled by position, so a row that sets its last field to false must also spell out the
// alignment and the anchors before it. kNone and kTL stand in those two places. The rows that stop
// after the height leave all three fields at their defaults.
constexpr gui::Align kNone = gui::Align::None;

// A parent's row stands before the rows of its children. Button n has column (n-1) % 5 and row
// (n-1) / 5, with left 1 + 95 * column and top 20 * row: Panel8 gives column 2, row 1, so 191 and
// 20. Its boxes start 4 below the button's top and are packed leftwards from its right edge, 286.
// The 20-wide ones stand at 266, 246 and 226, the 36-wide ones at 250 and 214. The two sets cover
// the same area, so showing both for one button makes them overlap. A changed column width has to
// be carried into the box rows too.
constexpr gui::LayoutRow kRows[] = {
    {"Panel_B", "", 1, 1, 476, 61},
    {"Panel1", "Panel_B", 1, 0, 95, 20},
    {"Panel2", "Panel_B", 96, 0, 95, 20},
    {"Panel3", "Panel_B", 191, 0, 95, 20},
    {"Panel4", "Panel_B", 286, 0, 95, 20},
    {"Panel5", "Panel_B", 381, 0, 95, 20},
    {"Panel6", "Panel_B", 1, 20, 95, 20},
    {"Panel7", "Panel_B", 96, 20, 95, 20},
    {"Panel8", "Panel_B", 191, 20, 95, 20},
    {"Panel9", "Panel_B", 286, 20, 95, 20},
    {"Panel10", "Panel_B", 381, 20, 95, 20},
    {"Panel11", "Panel_B", 1, 40, 95, 20},
    {"Panel12", "Panel_B", 96, 40, 95, 20},
    {"Panel13", "Panel_B", 191, 40, 95, 20},
    {"Panel14", "Panel_B", 286, 40, 95, 20},
    {"Panel15", "Panel_B", 381, 40, 95, 20},
    {"PA_TX01", "Panel_B", 76, 4, 20, 18, kNone, kTL, false},
    {"PA_IT01", "Panel_B", 60, 4, 36, 18, kNone, kTL, false},
    {"PB_TX01", "Panel_B", 56, 4, 20, 18, kNone, kTL, false},
    {"PC_TX01", "Panel_B", 36, 4, 20, 18, kNone, kTL, false},
    {"PB_IT01", "Panel_B", 24, 4, 36, 18, kNone, kTL, false},
    {"PA_TX02", "Panel_B", 171, 4, 20, 18, kNone, kTL, false},
    {"PA_IT02", "Panel_B", 155, 4, 36, 18, kNone, kTL, false},
    {"PB_TX02", "Panel_B", 151, 4, 20, 18, kNone, kTL, false},
    {"PC_TX02", "Panel_B", 131, 4, 20, 18, kNone, kTL, false},
    {"PB_IT02", "Panel_B", 119, 4, 36, 18, kNone, kTL, false},
    {"PA_TX03", "Panel_B", 266, 4, 20, 18, kNone, kTL, false},
    {"PA_IT03", "Panel_B", 250, 4, 36, 18, kNone, kTL, false},
    {"PB_TX03", "Panel_B", 246, 4, 20, 18, kNone, kTL, false},
    {"PC_TX03", "Panel_B", 226, 4, 20, 18, kNone, kTL, false},
    {"PB_IT03", "Panel_B", 214, 4, 36, 18, kNone, kTL, false},
    {"PA_TX04", "Panel_B", 361, 4, 20, 18, kNone, kTL, false},
    {"PA_IT04", "Panel_B", 345, 4, 36, 18, kNone, kTL, false},
    {"PB_TX04", "Panel_B", 341, 4, 20, 18, kNone, kTL, false},
    {"PC_TX04", "Panel_B", 321, 4, 20, 18, kNone, kTL, false},
    {"PB_IT04", "Panel_B", 309, 4, 36, 18, kNone, kTL, false},
    {"PA_TX05", "Panel_B", 456, 4, 20, 18, kNone, kTL, false},
    {"PA_IT05", "Panel_B", 440, 4, 36, 18, kNone, kTL, false},
    {"PB_TX05", "Panel_B", 436, 4, 20, 18, kNone, kTL, false},
    {"PC_TX05", "Panel_B", 416, 4, 20, 18, kNone, kTL, false},
    {"PB_IT05", "Panel_B", 404, 4, 36, 18, kNone, kTL, false},
    {"PA_TX06", "Panel_B", 76, 24, 20, 18, kNone, kTL, false},
    {"PA_IT06", "Panel_B", 60, 24, 36, 18, kNone, kTL, false},
    {"PB_TX06", "Panel_B", 56, 24, 20, 18, kNone, kTL, false},
    {"PC_TX06", "Panel_B", 36, 24, 20, 18, kNone, kTL, false},
    {"PB_IT06", "Panel_B", 24, 24, 36, 18, kNone, kTL, false},
    {"PA_TX07", "Panel_B", 171, 24, 20, 18, kNone, kTL, false},
    {"PA_IT07", "Panel_B", 155, 24, 36, 18, kNone, kTL, false},
    {"PB_TX07", "Panel_B", 151, 24, 20, 18, kNone, kTL, false},
    {"PC_TX07", "Panel_B", 131, 24, 20, 18, kNone, kTL, false},
    {"PB_IT07", "Panel_B", 119, 24, 36, 18, kNone, kTL, false},
    {"PA_TX08", "Panel_B", 266, 24, 20, 18, kNone, kTL, false},
    {"PA_IT08", "Panel_B", 250, 24, 36, 18, kNone, kTL, false},
    {"PB_TX08", "Panel_B", 246, 24, 20, 18, kNone, kTL, false},
    {"PC_TX08", "Panel_B", 226, 24, 20, 18, kNone, kTL, false},
    {"PB_IT08", "Panel_B", 214, 24, 36, 18, kNone, kTL, false},
    {"PA_TX09", "Panel_B", 361, 24, 20, 18, kNone, kTL, false},
    {"PA_IT09", "Panel_B", 345, 24, 36, 18, kNone, kTL, false},
    {"PB_TX09", "Panel_B", 341, 24, 20, 18, kNone, kTL, false},
    {"PC_TX09", "Panel_B", 321, 24, 20, 18, kNone, kTL, false},
    {"PB_IT09", "Panel_B", 309, 24, 36, 18, kNone, kTL, false},
    {"PA_TX10", "Panel_B", 456, 24, 20, 18, kNone, kTL, false},
    {"PA_IT10", "Panel_B", 440, 24, 36, 18, kNone, kTL, false},
    {"PB_TX10", "Panel_B", 436, 24, 20, 18, kNone, kTL, false},
    {"PC_TX10", "Panel_B", 416, 24, 20, 18, kNone, kTL, false},
    {"PB_IT10", "Panel_B", 404, 24, 36, 18, kNone, kTL, false},
    {"PA_TX11", "Panel_B", 76, 44, 20, 18, kNone, kTL, false},
    {"PA_IT11", "Panel_B", 60, 44, 36, 18, kNone, kTL, false},
    {"PB_TX11", "Panel_B", 56, 44, 20, 18, kNone, kTL, false},
    {"PC_TX11", "Panel_B", 36, 44, 20, 18, kNone, kTL, false},
    {"PB_IT11", "Panel_B", 24, 44, 36, 18, kNone, kTL, false},
    {"PA_TX12", "Panel_B", 171, 44, 20, 18, kNone, kTL, false},
    {"PA_IT12", "Panel_B", 155, 44, 36, 18, kNone, kTL, false},
    {"PB_TX12", "Panel_B", 151, 44, 20, 18, kNone, kTL, false},
    {"PC_TX12", "Panel_B", 131, 44, 20, 18, kNone, kTL, false},
    {"PB_IT12", "Panel_B", 119, 44, 36, 18, kNone, kTL, false},
    {"PA_TX13", "Panel_B", 266, 44, 20, 18, kNone, kTL, false},
    {"PA_IT13", "Panel_B", 250, 44, 36, 18, kNone, kTL, false},
    {"PB_TX13", "Panel_B", 246, 44, 20, 18, kNone, kTL, false},
    {"PC_TX13", "Panel_B", 226, 44, 20, 18, kNone, kTL, false},
    {"PB_IT13", "Panel_B", 214, 44, 36, 18, kNone, kTL, false},
    {"PA_TX14", "Panel_B", 361, 44, 20, 18, kNone, kTL, false},
    {"PA_IT14", "Panel_B", 345, 44, 36, 18, kNone, kTL, false},
    {"PB_TX14", "Panel_B", 341, 44, 20, 18, kNone, kTL, false},
    {"PC_TX14", "Panel_B", 321, 44, 20, 18, kNone, kTL, false},
    {"PB_IT14", "Panel_B", 309, 44, 36, 18, kNone, kTL, false},
    {"PA_TX15", "Panel_B", 456, 44, 20, 18, kNone, kTL, false},
    {"PA_IT15", "Panel_B", 440, 44, 36, 18, kNone, kTL, false},
    {"PB_TX15", "Panel_B", 436, 44, 20, 18, kNone, kTL, false},
    {"PC_TX15", "Panel_B", 416, 44, 20, 18, kNone, kTL, false},
    {"PB_IT15", "Panel_B", 404, 44, 36, 18, kNone, kTL, false},
    {"spanel", "", 478, 1, 119, 61},
    {"Label1", "spanel", 23, 4, 80, 14},
    {"ComboBox1", "spanel", 2, 18, 98, 20},
    {"nsel_b_1", "spanel", 2, 40, 29, 20},
    {"nsel_r_1", "spanel", 31, 40, 29, 20},
    {"esel_r_1", "spanel", 60, 40, 29, 20},
    {"esel_b_1", "spanel", 89, 40, 29, 20},
    {"Checkbox10", "spanel", 102, 2, 15, 17, kNone, kTL, false},
    {"label10", "spanel", 102, 21, 15, 17, kNone, kTL, false},
};

}  // namespace

// Sets the form to its design state by overwriting the client size and passing the same fixed rows
// each time, so nothing here depends on the size settings or on what the form showed before. The
// names in the table have to match the controls of the form.
void layout_TForm18(TForm18& f) {
  // The width follows from the right-hand frame: spanel starts at 478 and is 119 wide, so it ends
  // at 597, and one pixel remains as the margin. Panel_B ends at 1 + 476 = 477, which leaves a
  // one-pixel gap before spanel. Widening either frame means changing this number as well.
  f.client_w = 598;
  // Both frames start at 1 and are 61 high, so they end at 62 and one pixel is left below. The 61
  // itself is three button rows of 20 and one more pixel.
  f.client_h = 63;
  // The count is taken from the array itself, so rows can be added or removed without a number to
  // keep in step.
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
