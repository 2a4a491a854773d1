// The entity list window: 974 x 472 pixels. The node row on top and the element row below it;
// in each a narrow settings column at the left edge, the list (its memo, shown for a copy, to the
// right of it) and at its foot two strips: column headers with the marks of a cut list, the
// order box and the result item; copy toggles with the copy buttons and the prompts. The status
// bar closes the window.
#include "forms/TForm6.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    // Node settings.
    {"label2", "", 2, 2, 114, 20},
    {"Label4", "", 4, 27, 64, 14},
    {"Edit_n", "", 70, 24, 46, 20},
    {"Label14", "", 4, 49, 56, 14},
    {"Label15", "", 60, 49, 26, 14},
    {"Edit5", "", 86, 46, 30, 20},
    {"Label9", "", 4, 71, 110, 14},
    {"Label10", "", 4, 93, 34, 14},
    {"Edit3", "", 38, 90, 20, 20},
    {"Label8", "", 60, 93, 26, 14},
    {"Edit2", "", 86, 90, 30, 20},
    {"Label7", "", 4, 115, 42, 14},
    {"Edit7", "", 48, 112, 68, 20},
    {"Label13", "", 4, 137, 62, 14},
    {"Edit8", "", 68, 134, 48, 20},
    {"Panel10", "", 2, 157, 114, 22},
    {"zahyou_p", "", 2, 181, 114, 20},
    // Node list and its foot.
    {"ListBox_NXYZ", "", 120, 2, 852, 176},
    {"Memo_NList", "", 546, 2, 426, 176, kNone, kTL, false},
    {"Panel16", "", 120, 180, 70, 21},
    {"Panel17", "", 190, 180, 80, 21},
    {"Panel18", "", 270, 180, 80, 21},
    {"Panel19", "", 350, 180, 80, 21},
    {"Panel20", "", 430, 180, 80, 21},
    {"Panel_jn", "", 512, 180, 140, 21, kNone, kTL, false},
    {"Pnarabi", "", 654, 180, 50, 21},
    {"Combo_nxyz", "", 706, 180, 94, 21},
    {"post_koumoku_combo", "", 802, 180, 170, 21},
    {"pnode", "", 120, 202, 70, 21},
    {"px", "", 190, 202, 80, 21},
    {"py", "", 270, 202, 80, 21},
    {"pz", "", 350, 202, 80, 21},
    {"pk", "", 430, 202, 80, 21},
    {"pcopy_n", "", 512, 202, 54, 21},
    {"pcopy_ncsv", "", 568, 202, 42, 21},
    {"teisi", "", 612, 202, 40, 21, kNone, kTL, false},
    {"Panel_jn2", "", 654, 202, 54, 21, kNone, kTL, false},
    {"sentaku_sitei", "", 710, 202, 126, 21, kNone, kTL, false},
    {"Panel13", "sentaku_sitei", 0, 0, 126, 21},
    {"panel_keikokun", "", 838, 202, 134, 21, kNone, kTL, false},
    // Element settings.
    {"label1", "", 2, 228, 114, 20},
    {"Label16", "", 4, 253, 64, 14},
    {"Edit_e", "", 70, 250, 46, 20},
    {"Label11", "", 4, 275, 56, 14},
    {"Label12", "", 60, 275, 26, 14},
    {"Edit4", "", 86, 272, 30, 20},
    // Element list and its foot.
    {"ListBox_Elem", "", 120, 228, 852, 176},
    {"Memo_Elist", "", 546, 228, 426, 176, kNone, kTL, false},
    {"Panel21", "", 120, 406, 70, 21},
    {"Panel22", "", 190, 406, 80, 21},
    {"Panel23", "", 270, 406, 80, 21},
    {"Panel24", "", 350, 406, 80, 21},
    {"Panel25", "", 430, 406, 80, 21},
    {"Panel_JE", "", 512, 406, 140, 21, kNone, kTL, false},
    {"pe", "", 120, 428, 70, 21},
    {"pr", "", 190, 428, 80, 21},
    {"pm", "", 270, 428, 80, 21},
    {"pt", "", 350, 428, 80, 21},
    {"pne", "", 430, 428, 80, 21},
    {"pcopy_e", "", 512, 428, 54, 21},
    {"Panel_je2", "", 654, 428, 54, 21, kNone, kTL, false},
    {"StatusBar1", "", 0, 453, 974, 19, gui::Align::Bottom},
    // Kept hidden at all times (the colour of Panel26 is the element buttons' base colour).
    {"Pmin_max", "", 0, 0, 60, 20, kNone, kTL, false},
    {"Plocation", "", 0, 0, 60, 20, kNone, kTL, false},
    {"combo_location", "", 0, 0, 60, 20, kNone, kTL, false},
    {"combo_kosuu", "", 0, 0, 60, 20, kNone, kTL, false},
    {"edit_Min", "", 0, 0, 60, 20, kNone, kTL, false},
    {"Edit_max", "", 0, 0, 60, 20, kNone, kTL, false},
    {"Edit_Kizami", "", 0, 0, 60, 20, kNone, kTL, false},
    {"Edit_kijun", "", 0, 0, 60, 20, kNone, kTL, false},
    {"Panel26", "", 0, 0, 60, 20, kNone, kTL, false},
};

}  // namespace

void layout_TForm6(TForm6& f) {
  f.client_w = 974;
  f.client_h = 472;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
