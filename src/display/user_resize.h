// A size the user gives a window (the window manager, xdotool, the driver's resize step) reaches
// the form as a posted event, as the toolkit delivers it: the form's resize (its can-resize
// adjustment, then its resize handler) runs at the next pump. The window display then shows the
// window at the size the form took. Header only: the driver uses it without the display too.
#pragma once

#include "gui/widgets.h"

namespace display {

inline void post_user_resize(gui::Form& f, int outer_w, int outer_h) {
  gui::Form* form = &f;
  f.app().post([form, outer_w, outer_h] { form->resize(outer_w, outer_h); });
}

}  // namespace display
