// The PrePost panel: the button frame with the fifteen buttons in a grid (their item boxes
// beside them, hidden until an item command defines them) and the script part to its right
// with the companion script's name, the after-run choice and the four redraw buttons. The
// panel's own layout builds the grid of 3, 4 or 5 columns from the size settings.
#include "forms/TForm18.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    {"Panel_B", "", 1, 1, 451, 65},
    {"Panel1", "Panel_B", 1, 2, 88, 20},
    {"Panel2", "Panel_B", 91, 0, 88, 20},
    {"Panel3", "Panel_B", 181, 0, 88, 20},
    {"Panel4", "Panel_B", 271, 0, 88, 20},
    {"Panel5", "Panel_B", 361, 0, 88, 20},
    {"Panel6", "Panel_B", 1, 20, 88, 20},
    {"Panel7", "Panel_B", 91, 20, 88, 20},
    {"Panel8", "Panel_B", 181, 20, 88, 20},
    {"Panel9", "Panel_B", 271, 20, 88, 20},
    {"Panel10", "Panel_B", 361, 20, 88, 20},
    {"Panel11", "Panel_B", 1, 40, 88, 20},
    {"Panel12", "Panel_B", 91, 40, 88, 20},
    {"Panel13", "Panel_B", 181, 40, 88, 20},
    {"Panel14", "Panel_B", 271, 40, 88, 20},
    {"Panel15", "Panel_B", 361, 40, 88, 20},
    {"PA_TX01", "Panel_B", 71, 4, 20, 18, kNone, kTL, false},
    {"PA_IT01", "Panel_B", 55, 4, 36, 18, kNone, kTL, false},
    {"PB_TX01", "Panel_B", 51, 4, 20, 18, kNone, kTL, false},
    {"PC_TX01", "Panel_B", 31, 4, 20, 18, kNone, kTL, false},
    {"PB_IT01", "Panel_B", 19, 4, 36, 18, kNone, kTL, false},
    {"PA_TX02", "Panel_B", 161, 4, 20, 18, kNone, kTL, false},
    {"PA_IT02", "Panel_B", 145, 4, 36, 18, kNone, kTL, false},
    {"PB_TX02", "Panel_B", 141, 4, 20, 18, kNone, kTL, false},
    {"PC_TX02", "Panel_B", 121, 4, 20, 18, kNone, kTL, false},
    {"PB_IT02", "Panel_B", 109, 4, 36, 18, kNone, kTL, false},
    {"PA_TX03", "Panel_B", 251, 4, 20, 18, kNone, kTL, false},
    {"PA_IT03", "Panel_B", 235, 4, 36, 18, kNone, kTL, false},
    {"PB_TX03", "Panel_B", 231, 4, 20, 18, kNone, kTL, false},
    {"PC_TX03", "Panel_B", 211, 4, 20, 18, kNone, kTL, false},
    {"PB_IT03", "Panel_B", 199, 4, 36, 18, kNone, kTL, false},
    {"PA_TX04", "Panel_B", 341, 4, 20, 18, kNone, kTL, false},
    {"PA_IT04", "Panel_B", 325, 4, 36, 18, kNone, kTL, false},
    {"PB_TX04", "Panel_B", 321, 4, 20, 18, kNone, kTL, false},
    {"PC_TX04", "Panel_B", 301, 4, 20, 18, kNone, kTL, false},
    {"PB_IT04", "Panel_B", 289, 4, 36, 18, kNone, kTL, false},
    {"PA_TX05", "Panel_B", 431, 4, 20, 18, kNone, kTL, false},
    {"PA_IT05", "Panel_B", 415, 4, 36, 18, kNone, kTL, false},
    {"PB_TX05", "Panel_B", 411, 4, 20, 18, kNone, kTL, false},
    {"PC_TX05", "Panel_B", 391, 4, 20, 18, kNone, kTL, false},
    {"PB_IT05", "Panel_B", 379, 4, 36, 18, kNone, kTL, false},
    {"PA_TX06", "Panel_B", 71, 24, 20, 18, kNone, kTL, false},
    {"PA_IT06", "Panel_B", 55, 24, 36, 18, kNone, kTL, false},
    {"PB_TX06", "Panel_B", 51, 24, 20, 18, kNone, kTL, false},
    {"PC_TX06", "Panel_B", 31, 24, 20, 18, kNone, kTL, false},
    {"PB_IT06", "Panel_B", 19, 24, 36, 18, kNone, kTL, false},
    {"PA_TX07", "Panel_B", 161, 24, 20, 18, kNone, kTL, false},
    {"PA_IT07", "Panel_B", 145, 24, 36, 18, kNone, kTL, false},
    {"PB_TX07", "Panel_B", 141, 24, 20, 18, kNone, kTL, false},
    {"PC_TX07", "Panel_B", 121, 24, 20, 18, kNone, kTL, false},
    {"PB_IT07", "Panel_B", 109, 24, 36, 18, kNone, kTL, false},
    {"PA_TX08", "Panel_B", 251, 24, 20, 18, kNone, kTL, false},
    {"PA_IT08", "Panel_B", 235, 24, 36, 18, kNone, kTL, false},
    {"PB_TX08", "Panel_B", 231, 24, 20, 18, kNone, kTL, false},
    {"PC_TX08", "Panel_B", 211, 24, 20, 18, kNone, kTL, false},
    {"PB_IT08", "Panel_B", 199, 24, 36, 18, kNone, kTL, false},
    {"PA_TX09", "Panel_B", 341, 24, 20, 18, kNone, kTL, false},
    {"PA_IT09", "Panel_B", 325, 24, 36, 18, kNone, kTL, false},
    {"PB_TX09", "Panel_B", 321, 24, 20, 18, kNone, kTL, false},
    {"PC_TX09", "Panel_B", 301, 24, 20, 18, kNone, kTL, false},
    {"PB_IT09", "Panel_B", 289, 24, 36, 18, kNone, kTL, false},
    {"PA_TX10", "Panel_B", 431, 24, 20, 18, kNone, kTL, false},
    {"PA_IT10", "Panel_B", 415, 24, 36, 18, kNone, kTL, false},
    {"PB_TX10", "Panel_B", 411, 24, 20, 18, kNone, kTL, false},
    {"PC_TX10", "Panel_B", 391, 24, 20, 18, kNone, kTL, false},
    {"PB_IT10", "Panel_B", 379, 24, 36, 18, kNone, kTL, false},
    {"PA_TX11", "Panel_B", 71, 44, 20, 18, kNone, kTL, false},
    {"PA_IT11", "Panel_B", 55, 44, 36, 18, kNone, kTL, false},
    {"PB_TX11", "Panel_B", 51, 44, 20, 18, kNone, kTL, false},
    {"PC_TX11", "Panel_B", 31, 44, 20, 18, kNone, kTL, false},
    {"PB_IT11", "Panel_B", 19, 44, 36, 18, kNone, kTL, false},
    {"PA_TX12", "Panel_B", 161, 44, 20, 18, kNone, kTL, false},
    {"PA_IT12", "Panel_B", 145, 44, 36, 18, kNone, kTL, false},
    {"PB_TX12", "Panel_B", 141, 44, 20, 18, kNone, kTL, false},
    {"PC_TX12", "Panel_B", 121, 44, 20, 18, kNone, kTL, false},
    {"PB_IT12", "Panel_B", 109, 44, 36, 18, kNone, kTL, false},
    {"PA_TX13", "Panel_B", 251, 44, 20, 18, kNone, kTL, false},
    {"PA_IT13", "Panel_B", 235, 44, 36, 18, kNone, kTL, false},
    {"PB_TX13", "Panel_B", 231, 44, 20, 18, kNone, kTL, false},
    {"PC_TX13", "Panel_B", 211, 44, 20, 18, kNone, kTL, false},
    {"PB_IT13", "Panel_B", 199, 44, 36, 18, kNone, kTL, false},
    {"PA_TX14", "Panel_B", 341, 44, 20, 18, kNone, kTL, false},
    {"PA_IT14", "Panel_B", 325, 44, 36, 18, kNone, kTL, false},
    {"PB_TX14", "Panel_B", 321, 44, 20, 18, kNone, kTL, false},
    {"PC_TX14", "Panel_B", 301, 44, 20, 18, kNone, kTL, false},
    {"PB_IT14", "Panel_B", 289, 44, 36, 18, kNone, kTL, false},
    {"PA_TX15", "Panel_B", 431, 44, 20, 18, kNone, kTL, false},
    {"PA_IT15", "Panel_B", 415, 44, 36, 18, kNone, kTL, false},
    {"PB_TX15", "Panel_B", 411, 44, 20, 18, kNone, kTL, false},
    {"PC_TX15", "Panel_B", 391, 44, 20, 18, kNone, kTL, false},
    {"PB_IT15", "Panel_B", 379, 44, 36, 18, kNone, kTL, false},
    {"spanel", "", 453, 1, 115, 65},
    {"Label1", "spanel", 22, 4, 80, 14},
    {"ComboBox1", "spanel", 2, 18, 94, 20},
    {"nsel_b_1", "spanel", 2, 40, 28, 20},
    {"nsel_r_1", "spanel", 30, 40, 28, 20},
    {"esel_r_1", "spanel", 58, 40, 28, 20},
    {"esel_b_1", "spanel", 86, 40, 28, 20},
    {"Checkbox10", "spanel", 98, 2, 15, 17, kNone, kTL, false},
    {"label10", "spanel", 98, 21, 15, 17, kNone, kTL, false},
};

}  // namespace

void layout_TForm18(TForm18& f) {
  f.client_w = 569;
  f.client_h = 67;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
