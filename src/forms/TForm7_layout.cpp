// The view control window: 314 pixels wide and as high as the filter bar beside it. On the left
// the rotation arrows over the angle boxes and the centre and scale boxes; the standard views and
// the registered views in rows on the right, the bank row under them.
#include "forms/TForm7.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr gui::LayoutRow kRows[] = {
    {"Label3", "", 4, 0, 96, 12},
    {"BitBtn1", "", 4, 12, 32, 16},
    {"BitBtn4", "", 4, 28, 32, 16},
    {"Edit1", "", 4, 44, 32, 20},
    {"BitBtn2", "", 36, 12, 32, 16},
    {"BitBtn5", "", 36, 28, 32, 16},
    {"Edit2", "", 36, 44, 32, 20},
    {"BitBtn3", "", 68, 12, 32, 16},
    {"BitBtn6", "", 68, 28, 32, 16},
    {"Edit3", "", 68, 44, 32, 20},
    {"Label2", "", 102, 0, 88, 12},
    {"Edit4", "", 102, 12, 44, 20},
    {"Edit5", "", 146, 12, 44, 20},
    {"Edit6", "", 146, 32, 44, 16},
    {"Panel16", "", 102, 45, 44, 20},
    {"Panel09", "", 192, 0, 30, 16},
    {"Panel10", "", 222, 0, 30, 16},
    {"Panel1", "", 254, 0, 30, 16},
    {"Panel2", "", 284, 0, 30, 16},
    {"Panel11", "", 192, 16, 30, 16},
    {"Panel12", "", 222, 16, 30, 16},
    {"Panel3", "", 254, 16, 30, 16},
    {"Panel4", "", 284, 16, 30, 16},
    {"Panel13", "", 192, 32, 30, 16},
    {"Panel14", "", 222, 32, 30, 16},
    {"Panel5", "", 254, 32, 30, 16},
    {"Panel6", "", 284, 32, 30, 16},
    {"sp1", "", 254, 48, 12, 18},
    {"sp2", "", 266, 48, 12, 18},
    {"sp3", "", 278, 48, 12, 18},
    {"sp4", "", 290, 48, 12, 18},
    {"sp5", "", 302, 48, 12, 18},
    {"Panel15", "", 192, 48, 60, 18},
    {"Label1", "", 148, 48, 40, 12},
};

}  // namespace

void layout_TForm7(TForm7& f) {
  f.client_w = 314;
  f.client_h = 66;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
