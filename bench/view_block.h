// The view benchmarks' model: the 98 x 98 x 98 block of hexahedra (970,299 nodes, 941,192
// elements), built by a script as the other benchmarks build it, every element active and
// selected, in a face capacity that holds all its faces, seen in a 1600 x 1200 picture.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "app/table_allocation.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/widgets.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "script/interpreter.h"
#include "script/run_driver.h"
#include "script/run_reset.h"
#include "script/script_state.h"
#include "block_model.h"

namespace view_block {

using bench_model::now_ms;

constexpr int kN = 99;  // nodes along an edge

// Nodes (k * 99 + j) * 99 + i + 1 by node ranges, one brick, and the brick copied along x, y
// and z.
inline std::string block_script() {
  std::string s;
  s += "loop1,k=0,k=" + std::to_string(kN - 1) + "\nloop2,j=0,j=" + std::to_string(kN - 1) + "\n";
  s += "node,(k*99+j)*99+1,0,j,k,(k*99+j)*99+99,98,j,k\nloopend2\nloopend1\n";
  s += "elem,1,2,101,100,9802,9803,9902,9901\n";
  s += "elemcopy,98,1,1,1\nelemcopy,98,99,1,98\nelemcopy,98,9801,1,9604\n";
  s += "elemsel,all\nend\n \n";
  return s;
}

// The state with the block built and the view set (scale 8, angles 30, 40, 10); null, with the
// reason printed, when the tables or the script failed.
inline std::unique_ptr<State> build() {
  auto st = std::make_unique<State>();
  st->english_ui = true;
  st->app.node_ele_max = 1000000;
  st->app.node_num_max = 1000000;
  st->app.node_ele_dat = 1000;
  st->app.elem_men_max = 1000000;
  st->app.node_ele_set = 20;
  st->app.node_ele_out = 20;
  st->app.men_max = -6000000;  // room for the 5,647,152 raw faces
  app::Set_array(*st);
  if (!st->model.allocated) {
    std::fprintf(stderr, "the tables could not be allocated\n");
    return nullptr;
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
    return nullptr;
  }
  for (std::int32_t i = 1; i <= m.node_count; ++i) m.elem_draw_flag[std::size_t(i)][1] = 1;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_draw_flag[std::size_t(e)][2] = 1, m.elem_flag[std::size_t(e)][1] = 1;
  std::printf("block built by script: %d nodes, %d hexahedra (%.1f s)\n", m.node_count, m.elem_count, (now_ms() - b0) / 1000);

  auto& rs = st->script.settings;
  st->forms.form1_window.set_bounds(0, 0, 1600, 1200);
  st->view.view_para[4] = 800, st->view.view_para[5] = 600;
  rs.kakudai_scale = 8;
  st->view.idou_x = 49, st->view.idou_y = 49;
  rs.kaiten_x = 30, rs.kaiten_y = 40, rs.kaiten_z = 10;
  st->mesh.sel.disp_mode = 11;
  return st;
}

}  // namespace view_block
