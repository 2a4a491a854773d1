// The colour dialog: the theme list on the left; the RGB group (edits, bars, brightness) and the
// shading group under it; the fifteen colour targets in two columns and the five buttons in a
// row on the right, the design and X-axis rows under them; reset and close at the foot.
#include "forms/TForm3.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    {"Thema_panel", "", 3, 3, 140, 336},
    {"RGB", "Thema_panel", 4, 2, 132, 18},
    {"color_ListBox", "Thema_panel", 2, 22, 136, 312},
    {"Panel3", "", 147, 3, 200, 150},
    {"Edit1", "Panel3", 4, 6, 40, 22},
    {"RGBBar1", "Panel3", 48, 8, 146, 18},
    {"Edit2", "Panel3", 4, 34, 40, 22},
    {"RGBBar2", "Panel3", 48, 36, 146, 18},
    {"Edit3", "Panel3", 4, 62, 40, 22},
    {"RGBBar3", "Panel3", 48, 64, 146, 18},
    {"aka2", "Panel3", 4, 96, 42, 18},
    {"akarusa_bar", "Panel3", 48, 96, 146, 18},
    {"aka", "", 147, 189, 200, 150},
    {"Label1", "aka", 4, 6, 80, 18},
    {"con_bar", "aka", 86, 6, 108, 18},
    {"shade_xyz", "aka", 4, 32, 70, 22},
    {"Label5", "aka", 80, 34, 116, 18},
    {"Edit4", "aka", 4, 62, 80, 22},
    {"shell_uColor_combo", "aka", 88, 62, 108, 22},
    {"Label6", "aka", 4, 92, 192, 18},
    {"Edit5", "aka", 4, 114, 60, 22},
    {"p_omo", "", 353, 3, 108, 24},
    {"p_sol", "", 461, 3, 108, 24},
    {"p_pa2", "", 353, 27, 108, 24},
    {"p_ura", "", 461, 27, 108, 24},
    {"p_bat", "", 353, 58, 108, 24},
    {"p_ve0", "", 461, 58, 108, 24},
    {"p_ve6", "", 353, 82, 108, 24},
    {"p_pa1", "", 461, 82, 108, 24},
    {"P_tei", "", 353, 106, 108, 24},
    {"p_box", "", 461, 106, 108, 24},
    {"p_ve1", "", 353, 137, 43, 24},
    {"p_ve2", "", 396, 137, 43, 24},
    {"p_ve3", "", 439, 137, 43, 24},
    {"p_ve4", "", 482, 137, 43, 24},
    {"p_ve5", "", 525, 137, 44, 24},
    {"Design_panel", "", 353, 165, 216, 24},
    {"design_combo", "", 353, 191, 108, 24},
    {"design_color", "", 461, 191, 108, 24},
    {"Xjiku_panel", "", 353, 217, 108, 24},
    {"xjiku_combo", "", 461, 217, 108, 24},
    {"shut", "", 504, 311, 70, 28},
    {"Panel2", "", 360, 311, 140, 28},
    {"Panel5", "", 286, 311, 70, 28},
    {"d_panel", "", 353, 245, 108, 24, kNone, kTL, false},
};

}  // namespace

void layout_TForm3(TForm3& f) {
  f.client_w = 580;
  f.client_h = 341;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
