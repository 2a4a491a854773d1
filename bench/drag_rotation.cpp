// Speed of a mouse-drag rotation of the 98 x 98 x 98 block (970,299 nodes, 941,192 hexahedra):
// the press, moves and release go through the main window's own mouse handlers (the ones a real
// drag reaches through the window display), first with the node preview, then with the frame
// preview. Goal: >= 20 redraws a second during the drag; prints both preview rates and the time
// of the full redraw at the release.
#include <algorithm>
#include <cstdio>

#include "core/settings_state.h"
#include "forms/TForm1_menus.h"
#include "ui/main_mouse.h"
#include "view/face_list.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view_block.h"

int main() {
  auto st = view_block::build();
  if (!st) return 1;
  using view_block::now_ms;
  auto& f1 = st->forms.form1_menus;
  st->settings.kaiten_step = 1;
  f1.tbyouga.checked = true;
  view::project_current(*st);
  view::men_make_mac(*st, 1);
  view::Byouga_e(*st, 1);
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
    for (int k = 1; k <= kMoves; ++k) ui::FormMouseMove(*st, ms, 400 + 20 * k, 300 + 4 * k);
    const double drag = now_ms() - t0;
    const double t1 = now_ms();
    ui::FormMouseUp(*st, ms);
    const double release = now_ms() - t1;
    std::printf("%s preview: %.1f redraws a second during the drag (goal >= 20); full redraw at the release %.0f ms\n",
                nodes ? "node" : "frame", kMoves / (drag / 1000), release);
  }
  return 0;
}
