// Speed of a mouse-drag rotation of the 98 x 98 x 98 block (970,299 nodes, 941,192 hexahedra):
// the press, moves and release go through the main window's own mouse handlers (the ones a real
// drag reaches through the window display), with the node preview and with the frame preview.
// Run on an X server (xvfb-run -a -s "-screen 0 1920x1200x24" build/bench_drag_rotation) the
// main window is shown and every preview and the release's picture are put on the screen by the
// window display (the picture copied into the window and flushed to the X server), as a user
// sees them; without one the drag is timed headless. Goal: >= 20 redraws a second during the
// drag and the full redraw at the release under 0.3 s; prints both preview rates and the time of
// the full redraw at the release.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/settings_state.h"
#include "forms/TForm1.h"
#include "forms/TForm1_menus.h"
#include "ui/main_mouse.h"
#include "view/face_list.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view_block.h"
#ifdef TOLVA_WITH_DISPLAY
#include "display/display.h"
#endif

int main() {
  auto st = view_block::build();
  if (!st) return 1;
  using view_block::now_ms;
  // The window display when there is a screen: each step of the drag is then shown as it would be.
  std::function<void()> show = [] {};
  const char* where = "headless";
#ifdef TOLVA_WITH_DISPLAY
  std::unique_ptr<display::Backend> screen;
  if (std::getenv("DISPLAY")) {
    std::string why;
    screen = display::Backend::open(st->gui, st->forms.form1, st->plat, false, why);
    if (!screen) {
      std::fprintf(stderr, "no window display: %s\n", why.c_str());
      return 1;
    }
    screen->show_picture(st->forms.form1, st->view.BakBMP, st->view.picture_serial);
    st->forms.form1_window.visible = true;
    show = [&screen] { screen->sync(); };
    where = "in the window";
  }
#endif
  auto& f1 = st->forms.form1_menus;
  st->settings.kaiten_step = 1;
  f1.tbyouga.checked = true;
  view::project_current(*st);
  view::men_make_mac(*st, 1);
  view::Byouga_e(*st, 1);
  show();
  constexpr int kMoves = 40;
  for (const bool nodes : {true, false}) {
    f1.nbyougam.checked = nodes;
    f1.fbyougam.checked = !nodes;
    ui::MouseState ms;
    ui::FormMouseDown(*st, ms, 400, 300);
    if (ms.drag_on != 1) {
      std::fprintf(stderr, "the press did not start a rotation\n");
      return 1;
    }
    // 20 pixels a move: one degree each, every move a new preview.
    const double t0 = now_ms();
    for (int k = 1; k <= kMoves; ++k) {
      ui::FormMouseMove(*st, ms, 400 + 20 * k, 300 + 4 * k);
      show();
    }
    const double rate = kMoves / ((now_ms() - t0) / 1000);
    const double t1 = now_ms();
    ui::FormMouseUp(*st, ms);
    show();
    const double release = now_ms() - t1;
    // The goals are printed, not judged: a loaded machine (a CI runner) misses a time without a
    // fault; the return code fails only on a drag that does not rotate.
    const bool met = rate >= 20 && release < 300;
    std::printf("%s preview %s: %.1f redraws a second during the drag (goal >= 20); full redraw at the "
                "release %.0f ms (goal < 300): %s\n",
                nodes ? "node" : "frame", where, rate, release, met ? "goals met" : "goals missed");
  }
  return 0;
}
