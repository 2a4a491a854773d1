// Speed of the shaded view on the 98 x 98 x 98 block (970,299 nodes, 941,192 hexahedra), built by
// a script as the other benchmarks build it, with a face capacity that holds all its faces:
//  - the face list with the hidden-face reduction (the full builder in mode 1, including the
//    pairing of shared faces that a changed element set needs): goal < 1 s; prints the time and
//    the faces before and after the reduction;
//  - a redraw after a rotation (projection, depth sort, painting of the remaining outer faces into
//    a 1600 x 1200 picture): goal >= 20 redraws a second; prints the rate.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <time.h>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "script/interpreter.h"
#include "script/run_reset.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "view/face_list.h"
#include "view/painting.h"
#include "view/projection.h"

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

constexpr int kN = 99;  // nodes along an edge

// Nodes (k * 99 + j) * 99 + i + 1 by node ranges, one brick, and the brick copied along x, y
// and z.
std::string block_script() {
  std::string s;
  s += "loop1,k=0,k=" + std::to_string(kN - 1) + "\nloop2,j=0,j=" + std::to_string(kN - 1) + "\n";
  s += "node,(k*99+j)*99+1,0,j,k,(k*99+j)*99+99,98,j,k\nloopend2\nloopend1\n";
  s += "elem,1,2,101,100,9802,9803,9902,9901\n";
  s += "elemcopy,98,1,1,1\nelemcopy,98,99,1,98\nelemcopy,98,9801,1,9604\n";
  s += "elemsel,all\nend\n \n";
  return s;
}

}  // namespace

int main() {
  auto st = std::make_unique<State>();
  st->english_ui = true;
  st->app.node_ele_max = 1000000;
  st->app.node_num_max = 1000000;
  st->app.node_ele_dat = 1000;
  st->app.elem_men_max = 1000000;
  st->app.node_ele_set = 20;
  st->app.node_ele_out = 20;
  st->app.men_max = -6000000;  // room for the 5,647,152 raw faces
  core::Set_array(*st);
  if (!st->model.allocated) {
    std::fprintf(stderr, "the tables could not be allocated\n");
    return 1;
  }
  const double b0 = now_ms();
  script::Trace_Shokica(*st, false);
  st->forms.form2.memo_macro.set_text(block_script());
  st->script.messages.rapid_mode = true;
  script::Trace_memo(*st);
  script::Trace_end(*st);
  auto& m = st->model;
  if (st->script_error || m.node_count != kN * kN * kN || m.elem_count != 98 * 98 * 98) {
    std::fprintf(stderr, "the block script failed: %d nodes, %d elements\n", m.node_count, m.elem_count);
    return 1;
  }
  for (std::int32_t i = 1; i <= m.node_count; ++i) m.elem_draw_flag[std::size_t(i)][1] = 1;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_draw_flag[std::size_t(e)][2] = 1, m.elem_flag[std::size_t(e)][1] = 1;
  std::printf("block built by script: %d nodes, %d hexahedra (%.1f s)\n", m.node_count, m.elem_count, (now_ms() - b0) / 1000);

  auto& rs = st->script.settings;
  st->forms.form1.set_bounds(0, 0, 1600, 1200);
  st->view.view_para[4] = 800, st->view.view_para[5] = 600;
  rs.kakudai_scale = 8;
  st->view.idou_x = 49, st->view.idou_y = 49;
  rs.kaiten_x = 30, rs.kaiten_y = 40, rs.kaiten_z = 10;
  st->mesh.sel.disp_mode = 11;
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
