#include "view/back_buffer.h"

#include "core/state.h"
#include "core/view_state.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "gui/canvas.h"

namespace view {

int picture_width(const State& st) {
  const auto& f1 = st.forms.form1_window;
  return f1.client_width() >= 1 && f1.client_height() >= 1 ? f1.client_width() : core::kDefaultPictureWidth;
}

int picture_height(const State& st) {
  const auto& f1 = st.forms.form1_window;
  return f1.client_width() >= 1 && f1.client_height() >= 1 ? f1.client_height() : core::kDefaultPictureHeight;
}

gui::Canvas& back_buffer(State& st) {
  gui::Canvas& c = st.view.BakBMP;
  const int w = picture_width(st), h = picture_height(st);
  if (c.width() != w || c.height() != h) c.set_size(w, h);
  return c;
}

void show_picture(State& st) { ++st.view.picture_serial; }

}  // namespace view
