// The view control window: 314 pixels wide and as high as the filter bar beside it. On the left
// the rotation arrows over the angle boxes and the centre and scale boxes; the standard views and
// the registered views in rows on the right, the bank row under them.
#include "forms/TForm7.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr gui::LayoutRow kRows[] = {
    {"Label3", "", 2, 0, 100, 12},
    {"BitBtn1", "", 4, 12, 32, 16},
    {"BitBtn4", "", 4, 28, 32, 16},
    {"Edit1", "", 4, 44, 32, 20},
    {"BitBtn2", "", 36, 12, 32, 16},
    {"BitBtn5", "", 36, 28, 32, 16},
    {"Edit2", "", 36, 44, 32, 20},
    {"BitBtn3", "", 68, 12, 32, 16},
    {"BitBtn6", "", 68, 28, 32, 16},
    {"Edit3", "", 68, 44, 32, 20},
    {"Label2", "", 102, 0, 72, 12},
    {"Edit4", "", 102, 12, 36, 20},
    {"Edit5", "", 138, 12, 36, 20},
    {"Edit6", "", 138, 32, 36, 16},
    {"Panel16", "", 102, 45, 36, 20},
    {"Panel09", "", 176, 0, 30, 16},
    {"Panel10", "", 206, 0, 30, 16},
    {"Panel1", "", 238, 0, 38, 16},
    {"Panel2", "", 276, 0, 38, 16},
    {"Panel11", "", 176, 16, 30, 16},
    {"Panel12", "", 206, 16, 30, 16},
    {"Panel3", "", 238, 16, 38, 16},
    {"Panel4", "", 276, 16, 38, 16},
    {"Panel13", "", 176, 32, 30, 16},
    {"Panel14", "", 206, 32, 30, 16},
    {"Panel5", "", 238, 32, 38, 16},
    {"Panel6", "", 276, 32, 38, 16},
    {"sp1", "", 238, 48, 12, 18},
    {"sp2", "", 250, 48, 12, 18},
    {"sp3", "", 262, 48, 12, 18},
    {"sp4", "", 274, 48, 12, 18},
    {"sp5", "", 286, 48, 12, 18},
    {"Panel15", "", 176, 48, 60, 18},
    {"Label1", "", 138, 48, 38, 12},
};

}  // namespace

void layout_TForm7(TForm7& f) {
  f.client_w = 314;
  f.client_h = 66;
  gui::apply_layout(f, kRows, std::size(kRows));
  // The rotation buttons: a step up about their axis over a step down.
  for (gui::BitButton* b : {&f.BitBtn1, &f.BitBtn2, &f.BitBtn3}) b->glyph = "up";
  for (gui::BitButton* b : {&f.BitBtn4, &f.BitBtn5, &f.BitBtn6}) b->glyph = "down";
}

}  // namespace ui
