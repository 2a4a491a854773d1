// The post-processing panel: one strip of 520 x 63 pixels. Places are the designed ones; where
// only a place is designed, the size fills the room to the next control.
#include "forms/TForm11.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    // Contour range: captions, arrows, automatic range and the three boxes.
    {"Label4", "", 9, 0, 26, 12},
    {"Label1", "", 44, 0, 30, 12},
    {"Label3", "", 78, 0, 40, 12},
    {"BitBtn7", "", 6, 12, 28, 15},
    {"BitBtn10", "", 6, 27, 28, 15},
    {"BitBtn8", "", 36, 12, 26, 15},
    {"BitBtn11", "", 36, 27, 26, 15},
    {"BitBtn16", "", 63, 12, 23, 30},
    {"BitBtn9", "", 86, 12, 28, 15},
    {"BitBtn12", "", 86, 27, 28, 15},
    {"Edit1", "", 6, 42, 28, 20},
    {"Edit2", "", 35, 42, 31, 20},
    {"Edit3", "", 67, 42, 48, 20},
    // Contour box.
    {"Bpanel1", "", 118, 0, 74, 63},
    {"b_button", "Bpanel1", 4, 2, 66, 21},
    {"CheckBox1", "Bpanel1", 3, 27, 14, 14},
    {"Label8", "Bpanel1", 18, 29, 56, 12},
    {"CheckBox2", "Bpanel1", 3, 44, 14, 14},
    {"Label7", "Bpanel1", 18, 46, 56, 12},
    // Item, surface and node/element choices, stacked.
    {"post_koumoku_combo", "", 194, 1, 116, 21},
    {"ura_omo_combo", "", 194, 22, 116, 21},
    {"Node_Elem", "", 194, 43, 116, 20},
    // Labelled extreme.
    {"Bpanel3", "", 313, 0, 43, 63},
    {"Label9", "Bpanel3", 3, 2, 12, 14},
    {"Label10", "Bpanel3", 3, 16, 12, 14},
    {"Label11", "Bpanel3", 3, 30, 12, 14},
    {"Label12", "Bpanel3", 3, 44, 12, 14},
    {"BitBtn1", "Bpanel3", 17, 2, 23, 18},
    {"BitBtn2", "Bpanel3", 17, 20, 23, 18},
    {"Edit4", "Bpanel3", 17, 39, 23, 21},
    // Deformed shape.
    {"Bpanel2", "", 360, 0, 90, 63},
    {"Panel1", "Bpanel2", 3, 2, 50, 20},
    {"Panel2", "Bpanel2", 3, 23, 50, 20},
    {"Label2", "Bpanel2", 2, 46, 51, 12},
    {"heni_e", "Bpanel2", 53, 39, 34, 21},
    {"h_up", "Bpanel2", 53, 2, 34, 18},
    {"h_down", "Bpanel2", 53, 20, 34, 18},
    // Step panel, shown for results with several steps.
    {"BPanel4", "", 454, 0, 60, 63, kNone, kTL, false},
    {"Label5", "BPanel4", 13, 3, 36, 12},
    {"Iter", "BPanel4", 4, 16, 52, 21},
    {"Panel5", "BPanel4", 4, 39, 52, 21},
};

}  // namespace

void layout_TForm11(TForm11& f) {
  f.client_w = 520;
  f.client_h = 63;
  gui::apply_layout(f, kRows, std::size(kRows));
  // The Close item of the window's system menu is greyed: the post-processing panel is shown and
  // hidden by the main window only.
  f.system_close_enabled = false;
  // The step buttons show their arrows; the automatic range button a colour bar.
  for (gui::BitButton* b : {&f.BitBtn7, &f.BitBtn8, &f.BitBtn9, &f.BitBtn1, &f.h_up}) b->glyph = "up";
  for (gui::BitButton* b : {&f.BitBtn10, &f.BitBtn11, &f.BitBtn12, &f.BitBtn2, &f.h_down}) b->glyph = "down";
  f.BitBtn16.glyph = "range";
}

}  // namespace ui
