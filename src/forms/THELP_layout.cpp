// The help window: the button strip across the top, the frame of the six lists on the left with
// the notes of three tabs, the text area and the picture panel beside it; the pictures and
// illustrations lie hidden on the picture panel until a topic shows them. Places on the
// picture panel are the designed ones; the window's own layout sizes the rest for its size.
#include "forms/THELP.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

// Places the help window's controls from one constant table: layout_THELP sets the client area and
// hands the rows to gui::apply_layout. A row ties a control to its place by name, as a string, so
// it has to spell the name exactly as THELP registered it with add or in kPictureNames; the
// compiler does not notice a mismatch. The second string names the parent, and an empty one stands
// for the form itself. Much of the table overlaps on purpose, with the alternatives starting
// hidden, so the code that shows a topic decides what is seen.
constexpr unsigned kTL = gui::akLeft | gui::akTop;
// kNone and kTL fill the two places before a row's last value. A row that starts hidden has to
// spell them out to reach its closing false, while a row that ends after its height leaves all
// three at the defaults of LayoutRow.
constexpr gui::Align kNone = gui::Align::None;

// The four numbers are left, top, width and height, counted from the parent's corner. Panel3, for
// example, is 140 by 50 at 5, 5 inside the 150 by 60 click_setumei, which leaves a margin of 5 on
// each side. A parent's row stands before the rows of its children. The six lists share one
// rectangle and only ListBox1 starts visible. Controls inside a hidden panel carry no false of
// their own; the flag sits on the panel's row. Panel10 and Panel16 have the form as parent, so
// their 640, 300 and 190, 300 are form coordinates that fall over the picture panel.
constexpr gui::LayoutRow kRows[] = {
    // The button strip: six tab buttons and the link button.
    {"top_bpanel", "", 0, 0, 833, 20},
    {"BP_1", "top_bpanel", 0, 0, 80, 20},
    {"BP_2", "top_bpanel", 81, 0, 80, 20},
    {"BP_3", "top_bpanel", 162, 0, 80, 20},
    {"BP_4", "top_bpanel", 243, 0, 80, 20},
    {"BP_5", "top_bpanel", 324, 0, 80, 20},
    {"BP_6", "top_bpanel", 405, 0, 80, 20},
    {"BP_R", "top_bpanel", 742, 0, 90, 20},
    // The frame of the lists, with the notes of the examples, batch and PrePost tabs.
    {"TabControl1", "", 0, 20, 833, 629},
    {"ListBox1", "TabControl1", 3, 3, 170, 623},
    {"ListBox2", "TabControl1", 3, 3, 170, 623, kNone, kTL, false},
    {"ListBox3", "TabControl1", 3, 3, 170, 623, kNone, kTL, false},
    {"ListBox4", "TabControl1", 3, 3, 170, 623, kNone, kTL, false},
    {"ListBox5", "TabControl1", 3, 3, 170, 623, kNone, kTL, false},
    {"ListBox6", "TabControl1", 3, 3, 170, 623, kNone, kTL, false},
    {"click_setumei", "TabControl1", 10, 360, 150, 60, kNone, kTL, false},
    {"Panel3", "click_setumei", 5, 5, 140, 50},
    {"Panel7", "TabControl1", 10, 250, 150, 150, kNone, kTL, false},
    {"Panel8", "Panel7", 5, 5, 140, 48},
    {"Panel9", "Panel7", 5, 55, 140, 34},
    {"Panel15", "Panel7", 5, 96, 140, 48},
    {"Panel12", "TabControl1", 10, 250, 150, 110, kNone, kTL, false},
    {"Panel13", "Panel12", 5, 5, 140, 48},
    {"Panel14", "Panel12", 5, 56, 140, 48},
    // The text area, the picture panel and the notes shown by main-operation topics.
    {"list_top", "", 176, 23, 653, 200},
    {"Panel1", "", 176, 226, 653, 421},
    {"Panel10", "", 640, 300, 170, 74, kNone, kTL, false},
    {"Panel11", "Panel10", 5, 5, 160, 64},
    {"Panel16", "", 190, 300, 170, 74, kNone, kTL, false},
    {"Panel17", "Panel16", 5, 5, 160, 64},
    {"Panel5", "", 0, 0, 40, 20, kNone, kTL, false},
    {"Panel6", "", 0, 0, 40, 20, kNone, kTL, false},
    // The pictures and illustrations of the picture panel, shown by the topics.
    {"setten_sel_1", "Panel1", 5, 5, 750, 190, kNone, kTL, false},
    {"Image_setten_1", "Panel1", 1, 1, 750, 345, kNone, kTL, false},
    {"Image_start", "Panel1", 1, 1, 700, 190, kNone, kTL, false},
    {"Image_click_e", "Panel1", 10, 10, 880, 280, kNone, kTL, false},
    {"Image_click_e2", "Panel1", 10, 10, 880, 280, kNone, kTL, false},
    {"Image_dclick_e", "Panel1", 10, 10, 880, 280, kNone, kTL, false},
    {"Image3", "Panel1", 10, 5, 600, 200, kNone, kTL, false},
    {"Image_touroku", "Panel1", 5, 5, 428, 450, kNone, kTL, false},
    {"Image_touroku_mis", "Panel1", 440, 5, 330, 150, kNone, kTL, false},
    {"Main_Top", "Panel1", 10, 5, 708, 410, kNone, kTL, false},
    {"Image7", "Panel1", 10, 5, 708, 370, kNone, kTL, false},
    {"Image8", "Panel1", 10, 5, 708, 200, kNone, kTL, false},
    {"Rcover", "Panel1", 1, 15, 320, 300, kNone, kTL, false},
    {"Rcover_Rkaku", "Panel1", 320, 20, 500, 340, kNone, kTL, false},
    {"Rcover_iRA", "Panel1", 1, 35, 270, 300, kNone, kTL, false},
    {"Rcover_H", "Panel1", 730, 18, 305, 350, kNone, kTL, false},
    {"Image_elem", "Panel1", 0, 1, 716, 411, kNone, kTL, false},
    {"Image_nodecopy", "Panel1", 2, 2, 1000, 430, kNone, kTL, false},
    {"Image_NodeSEL_Image", "Panel1", 2, 1, 1000, 290, kNone, kTL, false},
    {"Image_shortcut", "Panel1", 13, 2, 900, 430, kNone, kTL, false},
    {"image_nodefill", "Panel1", 2, 1, 1000, 360, kNone, kTL, false},
    {"double_click", "Panel1", 5, 10, 680, 162, kNone, kTL, false},
    {"yomikomi", "Panel1", 25, 30, 441, 100, kNone, kTL, false},
    {"yomikomi_2", "Panel1", 25, 125, 441, 120, kNone, kTL, false},
    {"sansho_para_panel", "Panel1", 25, 70, 570, 200, kNone, kTL, false},
    {"auto_indent", "Panel1", 5, 5, 672, 231, kNone, kTL, false},
    {"mesh_kyoukai_setten", "Panel1", 1, 3, 850, 169, kNone, kTL, false},
    {"mesh_kyoukai_batu", "Panel1", 20, 3, 750, 420, kNone, kTL, false},
    {"copy_paste", "Panel1", 5, 5, 750, 400, kNone, kTL, false},
    {"solver_j", "Panel1", 5, 5, 750, 400, kNone, kTL, false},
    {"debag_1", "Panel1", 5, 5, 750, 400, kNone, kTL, false},
    {"touroku_3", "Panel1", 5, 5, 750, 350, kNone, kTL, false},
    {"scripw_1", "Panel1", 5, 1, 750, 447, kNone, kTL, false},
    {"Image_Debug_3", "Panel1", 5, 5, 300, 400, kNone, kTL, false},
    {"Image_Debug_2", "Panel1", 310, 5, 280, 200, kNone, kTL, false},
    {"zahyou_jiku", "Panel1", 345, 215, 220, 250, kNone, kTL, false},
    {"Image_hyoujikanren_1", "Panel1", 5, 5, 330, 120, kNone, kTL, false},
    {"zokusei_1", "Panel1", 5, 205, 370, 150, kNone, kTL, false},
    {"teikei_1", "Panel1", 5, 3, 415, 101, kNone, kTL, false},
    {"teikei_2", "Panel1", 5, 3, 415, 256, kNone, kTL, false},
    {"Dos", "Panel1", 2, 5, 673, 115, kNone, kTL, false},
    {"kakudai", "Panel1", 10, 15, 546, 101, kNone, kTL, false},
    {"zahyou_menu", "Panel1", 192, 88, 340, 68, kNone, kTL, false},
    {"Rcover_kakuL", "Panel1", 350, 2, 460, 24, kNone, kTL, false},
    {"zokusei_2", "Panel1", 381, 343, 300, 14, kNone, kTL, false},
    {"image_touroku_mis2", "Panel1", 440, 130, 330, 24, kNone, kTL, false},
    {"Panel18", "Panel1", 10, 120, 602, 198, kNone, kTL, false},
    {"Edit20", "Panel18", 10, 10, 60, 20},
    {"Edit21", "Panel18", 80, 10, 60, 20},
    {"Edit46", "Panel18", 150, 10, 60, 20},
    {"Edit_box", "Panel1", 10, 166, 499, 23, kNone, kTL, false},
    {"Edit_min_D", "Edit_box", 2, 1, 160, 20},
    {"edit_max_d", "Edit_box", 164, 1, 160, 20},
    {"Edit_mid_d", "Edit_box", 328, 1, 160, 20},
    {"image_idou", "Panel1", 410, 220, 350, 112, kNone, kTL, false},
    {"Label36", "image_idou", 4, 0, 160, 14},
    {"Label32", "image_idou", 4, 20, 40, 14},
    {"ComboBox6", "image_idou", 46, 18, 60, 20},
    {"BitBtn13", "image_idou", 110, 18, 20, 20},
    {"BitBtn14", "image_idou", 132, 18, 20, 20},
    {"Label34", "image_idou", 4, 42, 40, 14},
    {"ComboBox7", "image_idou", 46, 40, 60, 20},
    {"BitBtn15", "image_idou", 110, 40, 20, 20},
    {"BitBtn16", "image_idou", 132, 40, 20, 20},
    {"Label35", "image_idou", 4, 64, 40, 14},
    {"ComboBox8", "image_idou", 46, 62, 60, 20},
    {"BitBtn21", "image_idou", 110, 62, 20, 20},
    {"BitBtn22", "image_idou", 132, 62, 20, 20},
    {"BitBtn1", "image_idou", 156, 18, 20, 20},
    {"BitBtn2", "image_idou", 156, 40, 20, 20},
    {"KI_panel_1", "image_idou", 186, 17, 160, 44},
    {"KI_panel_2", "image_idou", 186, 63, 160, 44},
};

}  // namespace

// Needs a fully built THELP, since the rows refer to controls that its member initialisers and
// constructor create. A control added there gets a designed place only through a row in the table
// above.
void layout_THELP(THELP& f) {
  // One pixel more than the 833 of the button strip and of the list frame. The text area and the
  // picture panel end at 176 + 653 = 829, inside that frame.
  f.client_w = 834;
  // The strip takes 20 and the frame below it 629, so the frame ends at 649 and two pixels remain.
  // The picture panel ends at 226 + 421 = 647. A change of height therefore touches the frame, the
  // lists and the picture panel together.
  f.client_h = 651;
  // std::size takes the row count from the array itself, so rows can be added or removed without a
  // number to keep in step.
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
