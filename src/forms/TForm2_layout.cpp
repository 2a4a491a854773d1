// The script window: 884 x 541 pixels at design. The tool bar (the strip of the buttons and boxes
// of the top row, in the theme's colour) and the parameter row on top;
// the memo with the item row under it and the message list; the file column at the right (the
// run panel, the registered files, the used scripts and the file name); the status bar at the
// foot. The progress panel, the style dialog and the command picker lie hidden until their step
// shows them. The window's layout places the rows for its size and style.
#include "forms/TForm2.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

// Left and top anchor flags joined in one mask. Rows are filled by position, so one that sets the
// last field must also spell out the alignment and the anchors before it; this constant and the
// next keep such rows short.
constexpr unsigned kTL = gui::akLeft | gui::akTop;
// Holds the alignment place in rows that need a later field but keep their explicit rectangle.
// StatusBar1 and ToolBar1 are the rows that name an edge instead.
constexpr gui::Align kNone = gui::Align::None;

// Each row gives control name, parent name, left, top, width, height, then optionally alignment,
// anchors and visibility. Names are plain strings that must match those TForm2 passes to add, so a
// renamed control needs its row changed too, and the compiler will not notice a mismatch. An empty
// parent means the window itself; otherwise left and top count from the parent's corner: tan_r6 at
// 112 in top_Migi_panel, itself at 710, starts at window x 822. Rows are not sorted by parent: the
// buttons of ToolBar1 come before ToolBar1's own row. Menu items and dialogs have no row.
constexpr gui::LayoutRow kRows[] = {
    {"ListBox_Process", "", 4, 321, 877, 180},
    {"memo_macro", "", 4, 48, 700, 250},
    {"List_Shori_File", "", 710, 153, 171, 124},
    {"Sakusei_Start", "ToolBar1", 160, 2, 40, 22},
    {"SaveBtn", "ToolBar1", 28, 2, 22, 22},
    {"open_btn", "ToolBar1", 4, 2, 22, 22},
    {"quit_combo", "ToolBar1", 54, 2, 100, 22},
    {"quit_1kt", "ToolBar1", 54, 2, 36, 22, kNone, kTL, false},
    {"quit_2kt", "ToolBar1", 91, 2, 36, 22, kNone, kTL, false},
    {"henkou_keikoku_panel", "", 570, 280, 110, 17, kNone, kTL, false},
    {"Full_path_Panel", "", 5, 280, 679, 17, kNone, kTL, false},
    {"Edit_check_sita", "", 0, 0, 20, 21, kNone, kTL, false},
    {"shori_kekka_P", "", 710, 136, 171, 17},
    {"Replace_b", "ToolBar1", 535, 2, 40, 22, kNone, kTL, false},
    {"kinkyuu_panel_4", "ToolBar1", 856, 2, 22, 22, kNone, kTL, false},
    {"kinkyuu_panel_5", "ToolBar1", 5, 2, 22, 22, kNone, kTL, false},
    {"cbutton", "ToolBar1", 300, 2, 60, 22, kNone, kTL, false},
    {"StatusBar1", "", 0, 522, 884, 19, gui::Align::Bottom, kTL},
    {"Edit_Tikan", "ToolBar1", 453, 2, 80, 22, kNone, kTL, false},
    {"kensaku_combo_2", "ToolBar1", 256, 2, 90, 22},
    {"Button1", "ToolBar1", 841, 2, 40, 22, kNone, kTL, false},
    {"Edit1", "", 166, 26, 120, 21},
    {"Edit2", "", 226, 26, 58, 21},
    {"Edit3", "", 286, 26, 58, 21},
    {"Edit4", "", 346, 26, 58, 21},
    {"Edit5", "", 406, 26, 58, 21},
    {"Edit6", "", 466, 26, 58, 21},
    {"Edit7", "", 526, 26, 58, 21},
    {"Edit8", "", 586, 26, 58, 21},
    {"Edit9", "", 646, 26, 58, 21},
    {"Edit10", "", 706, 26, 58, 21},
    {"Edit11", "", 766, 26, 58, 21},
    {"Edit12", "", 826, 26, 58, 21},
    {"ej3", "", 346, 26, 20, 21},
    {"ej6", "", 526, 26, 20, 21},
    {"ej9", "", 706, 26, 20, 21},
    {"ELF_Real_1", "", 166, 26, 50, 21, kNone, kTL, false},
    {"ELF_REAL_2", "", 216, 26, 40, 21, kNone, kTL, false},
    {"ELF_REAL_3", "", 256, 26, 40, 21, kNone, kTL, false},
    {"ken_b1", "ToolBar1", 398, 2, 50, 22},
    {"ken_b2", "ToolBar1", 348, 2, 50, 22},
    {"script_combo", "", 4, 26, 160, 21},
    {"Edit_Num", "ToolBar1", 204, 2, 50, 22},
    {"top_Migi_panel", "", 710, 48, 171, 36},
    {"List_file", "", 710, 85, 171, 50},
    {"edit_bnum", "ToolBar1", 820, 2, 20, 23, kNone, kTL, false},
    {"teisi", "ToolBar1", 200, 2, 40, 22, kNone, kTL, false},
    {"pick_panel", "", 300, 24, 250, 30, kNone, kTL, false},
    {"ToolBar1", "", 0, 0, 884, 24, gui::Align::Top},
    {"Style_MPanel", "", 270, 100, 300, 220, kNone, kTL, false},
    {"Edit_check_NK", "", 0, 0, 20, 21, kNone, kTL, false},
    {"ec0", "", 4, 299, 67, 21},
    {"ec1", "", 71, 299, 67, 21},
    {"ec2", "", 138, 299, 67, 21},
    {"ec3", "", 205, 299, 67, 21},
    {"ec4", "", 272, 299, 67, 21},
    {"ec5", "", 339, 299, 67, 21},
    {"ec6", "", 406, 299, 67, 21},
    {"ec7", "", 473, 299, 67, 21},
    {"ec8", "", 540, 299, 67, 21},
    {"ec9", "", 607, 299, 67, 21},
    {"ec10", "", 674, 299, 67, 21},
    {"ec11", "", 741, 299, 67, 21},
    {"ec12", "", 808, 299, 67, 21},
    {"es2", "", 4, 299, 13, 21, kNone, kTL, false},
    {"es4", "", 84, 299, 13, 21, kNone, kTL, false},
    {"es6", "", 164, 299, 13, 21, kNone, kTL, false},
    {"es8", "", 244, 299, 13, 21, kNone, kTL, false},
    {"es10", "", 324, 299, 13, 21, kNone, kTL, false},
    {"Label1", "", 4, 505, 12, 14, kNone, kTL, false},
    {"Label2", "", 44, 505, 12, 14, kNone, kTL, false},
    {"Label3", "", 84, 505, 12, 14, kNone, kTL, false},
    {"Label4", "", 124, 505, 12, 14, kNone, kTL, false},
    {"Label5", "", 164, 505, 12, 14, kNone, kTL, false},
    {"Label6", "", 204, 505, 12, 14, kNone, kTL, false},
    {"Label7", "", 244, 505, 12, 14, kNone, kTL, false},
    {"Label8", "", 284, 505, 12, 14, kNone, kTL, false},
    {"File_Now", "", 710, 277, 171, 21},
    {"Target_e", "", 846, 277, 34, 21},
    {"PrePost_Panel", "", 5, 280, 160, 17, kNone, kTL, false},
    {"Panel3", "", 10, 60, 490, 24, kNone, kTL, false},
    {"Panel4", "", 800, 26, 60, 21, kNone, kTL, false},
    {"tan_r6", "top_Migi_panel", 112, 18, 56, 17},
    {"pick_panel_Core", "pick_panel", 3, 2, 244, 26},
    {"hihyouji", "top_Migi_panel", 0, 1, 91, 17},
    {"ghyouji", "top_Migi_panel", 91, 1, 77, 17},
    {"tan_rp", "top_Migi_panel", 0, 18, 56, 17},
    {"ren_RP", "top_Migi_panel", 56, 18, 56, 17},
    {"dn1", "top_Migi_panel", 148, 39, 20, 7, kNone, kTL, false},
    {"up1", "top_Migi_panel", 148, 39, 20, 7, kNone, kTL, false},
    {"AutoIndent_Bar", "Panel3", 5, 3, 300, 18},
    {"Edit13", "Panel3", 310, 2, 80, 20},
    {"Edit14", "Panel3", 395, 2, 90, 20},
    {"Style_Panel_2", "Style_MPanel", 5, 5, 290, 175},
    {"Style_Set_M", "Style_MPanel", 150, 188, 65, 24},
    {"CLOSE_STYLE", "Style_MPanel", 222, 188, 65, 24},
    {"ComboBo_1", "pick_panel_Core", 3, 5, 80, 20},
    {"ComboBo_2", "pick_panel_Core", 83, 5, 80, 20},
    {"Pick_button", "pick_panel_Core", 179, 5, 60, 20},
    {"edit_check_ue", "pick_panel_Core", 0, 0, 15, 21, kNone, kTL, false},
    {"Styple_Panel_MIGI", "Style_Panel_2", 135, 5, 150, 165},
    {"Style_HIDA", "Style_Panel_2", 5, 5, 125, 165},
    {"keikoku_Radio", "Style_HIDA", 0, 85, 125, 75},
    {"Style_Radio", "Style_HIDA", 0, 0, 125, 75},
    {"Label_List_haba", "Styple_Panel_MIGI", 5, 3, 140, 16},
    {"Edit15", "Styple_Panel_MIGI", 5, 20, 60, 19},
    {"Label_M_Height", "Styple_Panel_MIGI", 5, 43, 140, 16},
    {"Edit16", "Styple_Panel_MIGI", 5, 60, 60, 19},
    {"label_Font_Size_X", "Styple_Panel_MIGI", 5, 83, 140, 16},
    {"Edit17", "Styple_Panel_MIGI", 5, 100, 60, 19},
    {"Label9", "Styple_Panel_MIGI", 5, 123, 140, 16},
    {"Edit18", "Styple_Panel_MIGI", 5, 140, 60, 19},
};

}  // namespace

// Needs a fully constructed TForm2, because the table refers to controls by name and the glyph
// lines use its references. Several controls share one place, so the false in the last field
// matters: quit_combo covers x 54 to 154, where the hidden quit_1kt and quit_2kt also lie, and the
// three ELF boxes start at x 166 on top of Edit1. The constructor hides Button1 and the ELF boxes
// as well, so a change to their starting visibility has to be made in both places.
void layout_TForm2(TForm2& f) {
  // The table's numbers are worked out for this size. Edit2 to Edit12 step by 60 from x 226, so
  // Edit12 starts at 826 and, 58 wide, ends exactly at 884.
  f.client_w = 884;
  // Height that the rows add up to: StatusBar1 starts at 522 and is 19 high, ending at 541. Above
  // it the memo ends at 298, the item row runs from 299 to 320 and the message list from 321 to
  // 501.
  f.client_h = 541;
  // The row count is taken from the array itself, so adding or removing a row needs no second
  // edit.
  gui::apply_layout(f, kRows, std::size(kRows));
  // Pictures are set by hand because a layout row has no field for them; these three bit buttons
  // sit on ToolBar1.
  f.open_btn.glyph = "open";
  f.SaveBtn.glyph = "save";
  f.Sakusei_Start.glyph = "build";
}

}  // namespace ui
