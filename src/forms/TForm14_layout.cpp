// The parameter picture window: 502 x 271 pixels, the picture at its top left corner; the
// window takes the size of each picture it shows.
#include "forms/TForm14.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr gui::LayoutRow kRows[] = {
    {"Image1", "", 0, 0, 502, 271},
};

}  // namespace

void layout_TForm14(TForm14& f) {
  f.client_w = 502;
  f.client_h = 271;
  gui::apply_layout(f, kRows, std::size(kRows));
  // The Close item of the window's system menu is greyed: the parameter picture is shown and
  // hidden by the main window's parameter button.
  f.system_close_enabled = false;
}

}  // namespace ui
