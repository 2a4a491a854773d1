// Speed of the shaded view on the 98 x 98 x 98 block (970,299 nodes, 941,192 hexahedra), built by
// a script as the other benchmarks build it, with a face capacity that holds all its faces:
//  - the face list with the hidden-face reduction (the full builder in mode 1, including the
//    pairing of shared faces that a changed element set needs): goal < 1 s; prints the time and
//    the faces before and after the reduction;
//  - a redraw after a rotation (projection, depth sort, painting of the remaining outer faces into
//    a 1600 x 1200 picture): goal >= 20 redraws a second; prints the rate.
#include <algorithm>
#include <cstdio>

#include "core/selection_state.h"
#include "view/face_list.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view_block.h"

int main() {
  auto st = view_block::build();
  if (!st) return 1;
  auto& m = st->model;
  using view_block::now_ms;
  auto& rs = st->script.settings;
  view::project_current(*st);

  double best = 1e9;
  for (int r = 0; r < 3; ++r) {
    st->mesh.sel.men_elem_count = 0;  // a changed element set: the pairing runs again
    const double t0 = now_ms();
    view::men_make_mac(*st, 1);
    best = std::min(best, now_ms() - t0);
  }
  std::printf("face list with hidden-face reduction: %.0f ms (goal < 1000 ms); faces before %d, after %d\n", best,
              st->view.face_count_raw, m.face_count);

  const int redraws = 20;
  const double t0 = now_ms();
  for (int r = 0; r < redraws; ++r) {
    rs.kaiten_y += 2;
    view::project_current(*st);
    st->view.men_sort_req = 1;
    view::Byouga_e(*st, 1);
  }
  const double rate = redraws / ((now_ms() - t0) / 1000);
  std::printf("redraw after a rotation into %d x %d: %.1f redraws a second (goal >= 20)\n", st->view.BakBMP.width(),
              st->view.BakBMP.height(), rate);
  return 0;
}
