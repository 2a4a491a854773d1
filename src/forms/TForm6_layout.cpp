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
    // The frames of the halves and of the list heads: they carry colours only, never shown.
    {"Panel5", "", 0, 0, 0, 0, kNone, kTL, false},
    {"Panel6", "", 0, 0, 0, 0, kNone, kTL, false},
    {"Panel7", "", 0, 0, 0, 0, kNone, kTL, false},
    {"Panel11", "", 0, 0, 0, 0, kNone, kTL, false},
    // Node settings.
    {"label2", "", 2, 2, 148, 20},
    {"Label4", "", 4, 27, 96, 14},
    {"Edit_n", "", 102, 24, 46, 20},
    {"Label14", "", 4, 49, 62, 14},
    {"Label15", "", 68, 49, 32, 14},
    {"Edit5", "", 102, 46, 46, 20},
    {"Label9", "", 4, 71, 144, 14},
    {"Label10", "", 4, 93, 36, 14},
    {"Edit3", "", 40, 90, 24, 20},
    {"Label8", "", 66, 93, 34, 14},
    {"Edit2", "", 102, 90, 46, 20},
    {"Label7", "", 4, 115, 50, 14},
    {"Edit7", "", 56, 112, 92, 20},
    {"Label13", "", 4, 137, 82, 14},
    {"Edit8", "", 88, 134, 60, 20},
    {"Panel10", "", 2, 157, 148, 22},
    {"zahyou_p", "", 2, 181, 148, 20},
    // Node list and its foot.
    {"ListBox_NXYZ", "", 154, 2, 818, 176},
    {"Memo_NList", "", 563, 2, 409, 176, kNone, kTL, false},
    {"Panel16", "", 154, 180, 60, 21},
    {"Panel17", "", 214, 180, 64, 21},
    {"Panel18", "", 278, 180, 64, 21},
    {"Panel19", "", 342, 180, 64, 21},
    {"Panel20", "", 406, 180, 64, 21},
    {"pnode", "", 154, 202, 60, 21},
    {"px", "", 214, 202, 64, 21},
    {"py", "", 278, 202, 64, 21},
    {"pz", "", 342, 202, 64, 21},
    {"pk", "", 406, 202, 64, 21},
    {"Panel_jn", "", 472, 180, 140, 21, kNone, kTL, false},
    {"Pnarabi", "", 614, 180, 50, 21},
    {"Combo_nxyz", "", 666, 180, 94, 21},
    {"post_koumoku_combo", "", 762, 180, 210, 21},
    {"pcopy_n", "", 472, 202, 54, 21},
    {"pcopy_ncsv", "", 528, 202, 42, 21},
    {"teisi", "", 572, 202, 40, 21, kNone, kTL, false},
    {"Panel_jn2", "", 614, 202, 54, 21, kNone, kTL, false},
    {"sentaku_sitei", "", 670, 202, 130, 21, kNone, kTL, false},
    {"Panel13", "sentaku_sitei", 0, 0, 130, 21},
    {"panel_keikokun", "", 802, 202, 170, 21, kNone, kTL, false},
    // Element settings.
    {"label1", "", 2, 228, 148, 20},
    {"Label16", "", 4, 253, 96, 14},
    {"Edit_e", "", 102, 250, 46, 20},
    {"Label11", "", 4, 275, 62, 14},
    {"Label12", "", 68, 275, 32, 14},
    {"Edit4", "", 102, 272, 46, 20},
    // Element list and its foot.
    {"ListBox_Elem", "", 154, 228, 818, 176},
    {"Memo_Elist", "", 563, 228, 409, 176, kNone, kTL, false},
    {"Panel21", "", 154, 406, 60, 21},
    {"Panel22", "", 214, 406, 64, 21},
    {"Panel23", "", 278, 406, 64, 21},
    {"Panel24", "", 342, 406, 64, 21},
    {"Panel25", "", 406, 406, 64, 21},
    {"pe", "", 154, 428, 60, 21},
    {"pr", "", 214, 428, 64, 21},
    {"pm", "", 278, 428, 64, 21},
    {"pt", "", 342, 428, 64, 21},
    {"pne", "", 406, 428, 64, 21},
    {"Panel_JE", "", 472, 406, 140, 21, kNone, kTL, false},
    {"pcopy_e", "", 472, 428, 54, 21},
    {"Panel_je2", "", 614, 428, 54, 21, kNone, kTL, false},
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
