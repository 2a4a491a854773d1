#include "ui/window_dock.h"

#include <array>
#include <utility>

#include "core/state.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/layout.h"
#include "gui/widgets.h"
#include "platform/platform.h"

namespace ui {

namespace {

// A tool window's place on the screen: its model place and the size its window shows (a tool
// window whose size is left to its controls has no model size).
gui::Rect on_screen(gui::Form& f) {
  const gui::Rect c = gui::shown_client(f);
  return {f.left, f.top, c.w, c.h};
}

bool covers(const gui::Rect& t, const gui::Form& main) {
  return t.x < main.left + main.width && main.left < t.x + t.w && t.y < main.top + main.height && main.top < t.y + t.h;
}

// What the rule last looked at: the pump runs it often (once per face while a contour is
// painted), and only a change of these can move the main window.
struct Seen {
  std::array<int, 16> v{};
  bool operator==(const Seen&) const = default;
};

Seen seen(const State& st) {
  const auto& fs = st.forms;
  Seen s;
  int k = 0;
  for (const gui::Form* f : {static_cast<const gui::Form*>(&fs.form1_window), static_cast<const gui::Form*>(&fs.form4),
                             static_cast<const gui::Form*>(&fs.form7), static_cast<const gui::Form*>(&fs.form11)}) {
    // A window greyed (the post panel's sample) counts apart from the same window usable.
    s.v[std::size_t(k++)] = !f->visible ? -1000000 : f->enabled ? f->left : -2000000 - f->left;
    s.v[std::size_t(k++)] = f->top;
    s.v[std::size_t(k++)] = f->width;
    s.v[std::size_t(k++)] = f->height;
  }
  return s;
}

}  // namespace

void keep_main_below_tools(State& st, bool reserve) {
  auto& fs = st.forms;
  gui::Form& main = fs.form1_window;
  gui::Form* tools[] = {&fs.form4, &fs.form7, &fs.form11};
  const gui::Form* post_panel = &fs.form11;
  const int start_top = main.top;
  // The panel under the view window can push the main window below a tool it did not cover
  // before: a few passes settle the strip (three windows, three passes at most).
  for (int pass = 0; pass < 3; ++pass) {
    bool moved = false;
    for (gui::Form* t : tools) {
      if (!t->visible && !(reserve && t != post_panel)) continue;
      // The post panel shown greyed is the colour dialog's sample of its colours: it goes with
      // the dialog and moves nothing (nor does a later change, a font size, make it).
      if (t == post_panel && t->visible && !t->enabled) continue;
      const gui::Rect r = on_screen(*t);
      if (!covers(r, main)) continue;
      main.top = r.y + r.h;
      moved = true;
    }
    if (!moved) break;
  }
  if (main.top == start_top) return;
  // The window keeps its size while it fits below the strip; past the screen's bottom it becomes
  // shorter, as far as its least height allows.
  const int room = st.plat.screen.height - main.top;
  if (room > 0 && main.height > room) main.resize(main.width, room);
}

void attach_window_dock(State& st) {
  // The main window's own rules (its least size for an opened panel) run first.
  st.gui.arrange = [&st, last = Seen{}, own = std::move(st.gui.arrange)]() mutable {
    if (own) own();
    const Seen now = seen(st);
    if (now == last) return;
    keep_main_below_tools(st, false);
    last = seen(st);
  };
}

}  // namespace ui
