/*
 * Replaces the whole picture by line arrows: the back buffer is wiped white, the axes are drawn,
 * then each flagged element that proves to be a hexahedron gets a blue shaft and a red head, and
 * the buffer is shown. Positions come from the projected columns 4 and 5 of the node table, so the
 * projection must be up to date beforehand.
 */
#include "view/arrows.h"

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "gui/canvas.h"
#include "view/axes.h"
#include "view/back_buffer.h"

namespace view {

namespace {

gui::Point px(double x, double y) { return {gui::pixel_round_even(x), gui::pixel_round_even(y)}; }

}  // namespace

void byouga_men_vec(State& st) {
  const auto& m = st.model;
  gui::Canvas& c = back_buffer(st);
  c.brush.color = gui::kWhite;
  c.fill_rect(0, 0, c.width(), c.height());
  Byouga_Jiku_0(st);
  if (axes_shown(st)) Byouga_Jiku(st);
  c.pen.width = 1;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (!m.elem_flag[std::size_t(e)][1]) continue;
    const std::int32_t* s = m.elem_conn[std::size_t(e)];
    // Equal third and fourth nodes, or slots 9 and 10 both filled, rule an element out; the loop
    // below also drops one whose node number has no row.
    bool hexa = s[3] != s[4] && (s[9] < 1 || s[10] < 1);
    std::int32_t idx[9] = {};
    for (int k = 1; k <= 8 && hexa; ++k) {
      hexa = s[k] >= 1 && std::size_t(s[k]) < m.node_num_to_idx.size() && m.node_num_to_idx[std::size_t(s[k])] >= 1;
      if (hexa) idx[k] = m.node_num_to_idx[std::size_t(s[k])];
    }
    if (!hexa) continue;
    double bx = 0, by = 0, tx = 0, ty = 0;
    double b[6][2];
    for (int k = 1; k <= 4; ++k) {
      const double* p = m.node_xyz[std::size_t(idx[k])];
      const double* q = m.node_xyz[std::size_t(idx[k + 4])];
      b[k][0] = p[4], b[k][1] = p[5];
      bx += p[4] / 4, by += p[5] / 4, tx += q[4] / 4, ty += q[5] / 4;
    }
    b[5][0] = b[1][0], b[5][1] = b[1][1];
    c.pen.color = 0xFF0000;  // blue
    c.line(px(bx, by), px(tx, ty));
    c.pen.color = 0x0000FF;  // red
    for (int j = 1; j <= 4; ++j) {
      // A fifth of the way from tip to bottom corner: tip x 100 and corner x 50 give 90.
      const gui::Point hj = px(0.8 * tx + 0.2 * b[j][0], 0.8 * ty + 0.2 * b[j][1]);
      const gui::Point hn = px(0.8 * tx + 0.2 * b[j + 1][0], 0.8 * ty + 0.2 * b[j + 1][1]);
      c.line(px(tx, ty), hj);
      c.line(hj, hn);
    }
  }
  if (st.handlers.Para_out != nullptr) st.handlers.Para_out(st);
  show_picture(st);
}

}  // namespace view
