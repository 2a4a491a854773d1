/*
 * Draws nodes as dots or numbers from the projected coordinates kept in node_xyz, and adds
 * triangles at constrained nodes. Full pictures clear the back buffer, paint nodes and overlays in
 * an order where later items cover earlier ones, and end by showing the buffer. The drag drawing
 * projects first, while the other passes rely on a projection made before them. Display mode and
 * the selection flags decide which nodes appear and in what colour. draw_kousoku paints into the
 * current buffer and leaves showing it to its caller.
 */
#include "view/nodes.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/command_handlers.h"
#include "core/constraint_codes.h"
#include "core/mesh_state.h"
#include "core/wait.h"
#include "platform/platform.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm11.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "mesh/selection_passes.h"
#include "script/script_state.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/contour_legend.h"
#include "view/painting.h"
#include "view/projection.h"

namespace view {

namespace {

// Colours hold red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr gui::Color kRed = 0x0000FF;

// The button's pressed look is itself the setting read here.
bool numbers_shown(const State& st) { return st.forms.form4.v_bangou.bevel_outer == gui::bvLowered; }

// Reads the projected columns 4 and 5, so they must match the current view. The flag picks between
// two roundings, which may place the same node on different pixels.
gui::Point at(const State& st, std::int32_t i, bool even) {
  const double* p = st.model.node_xyz[std::size_t(i)];
  if (even) return {gui::pixel_round_even(p[4]), gui::pixel_round_even(p[5])};
  return {Roun2(p[4]), Roun2(p[5])};
}

void dot(gui::Canvas& c, gui::Point p, gui::Color col) {
  c.brush.color = col, c.pen.color = col;
  Maru(c, p.x, p.y, 2);
}

// Prints the number from node_num, not the row i, and leaves the brush white and the font in the
// given colour.
void number(State& st, gui::Canvas& c, std::int32_t i, gui::Point p, gui::Color font) {
  c.brush.color = gui::kWhite;
  c.font.color = font;
  c.text_out(p.x, p.y, std::to_string(st.model.node_num[std::size_t(i)]));
}


}  // namespace

void Maru(gui::Canvas& c, std::int32_t xi, std::int32_t yi, std::int32_t m) {
  // Corners far beyond the canvas are refused by the canvas itself.
  const std::int64_t lim = gui::kCoordinateLimit;
  // Widened to 64 bits because the absolute value of the lowest 32-bit number does not fit in 32
  // bits.
  if (std::llabs(std::int64_t(xi)) > lim || std::llabs(std::int64_t(yi)) > lim) return;
  c.ellipse(xi - m, yi - m, xi + m, yi + m);
}

void Byouga_nmaru(State& st) {
  const std::uint32_t t0 = st.plat.clock->now_ms();
  auto& m = st.model;
  const bool nums = numbers_shown(st);
  gui::Canvas& c = fresh_back_buffer(st);
  c.clear(gui::kWhite);
  Byouga_Jiku_0(st);
  c.pen.width = 1;
  // Negative modes draw like their positive ones, so -2 is treated as 2.
  const std::int32_t mode = std::abs(st.mesh.sel.disp_mode);
  // Marks nobody sees are owed, not drawn: everything else of the picture is painted as always.
  const bool marks = node_marks_seen(st);
  if (mode == 11) {
    for (std::int32_t i = 1; i <= m.node_count && marks; ++i)
      if (m.node_flag[std::size_t(i)][1]) dot(c, at(st, i, true), gui::kBlack);
  } else if (mode == 12) {
    for (std::int32_t i = 1; i <= m.node_count && marks; ++i)
      dot(c, at(st, i, true), m.node_flag[std::size_t(i)][1] ? kRed : gui::kBlack);
    if (marks) c.pen.color = gui::kBlack;
  } else {
    if (!marks) {
    } else if (mode % 2 == 1) {
      for (std::int32_t i = 1; i <= m.node_count; ++i) {
        if (!m.node_flag[std::size_t(i)][1]) continue;
        if (nums)
          number(st, c, i, at(st, i, false), gui::kBlack);
        else
          dot(c, at(st, i, false), gui::kBlack);
      }
    } else {
      // Two passes put the selected nodes on top: pass 0 paints the unselected ones, pass 1 the
      // selected ones in red.
      for (int pass = 0; pass < 2; ++pass)
        for (std::int32_t i = 1; i <= m.node_count; ++i) {
          // The second column of elem_draw_flag is read by node row here and decides whether the
          // node appears at all.
          if (m.elem_draw_flag[std::size_t(i)][1] != 1) continue;
          const bool selected = m.node_flag[std::size_t(i)][1] != 0;
          if (selected != (pass == 1)) continue;
          if (nums)
            number(st, c, i, at(st, i, false), selected ? kRed : gui::kBlack);
          else
            dot(c, at(st, i, false), selected ? kRed : gui::kBlack);
        }
    }
    // Modes 11 and 12 do not reach these overlays. They are painted after the nodes and so lie
    // over them.
    const auto& h = st.handlers;
    if (st.post.bunpu_drawn) Draw_conter_Scale(st, back_buffer(st), false);
    if (axes_shown(st)) Byouga_Jiku(st);
    draw_kousoku(st, false);
    if (h.Para_out != nullptr) h.Para_out(st);
  }
  // Owed only when there were marks to draw.
  st.view.node_marks_owed = !marks && m.node_count >= 1;
  show_picture(st);
  st.view.draw_time_nodes += core::Time_Time_sum(st.plat.clock->now_ms(), t0);
}

void Byouga_nmaru_t(State& st, bool byouga) {
  auto& m = st.model;
  // Without drawing, the call just runs the selection pass and leaves the picture alone.
  if (!byouga) {
    // The selection passes belong to the filter bar's folder.
    mesh::number_range_select(st);
    return;
  }
  gui::Canvas& c = back_buffer(st);
  c.clear(gui::kWhite);
  Byouga_Jiku_0(st);
  const std::int32_t d = st.mesh.sel.disp_mode;
  const auto& sel = st.mesh.sel;
  // Both ends of the range count as inside. A row beyond the count table has count 0, so it passes
  // when the low end is 0 or less.
  auto in_range = [&](std::int32_t i) {
    const std::int32_t k = node_use_count_of(st, i);
    return m.node_flag[std::size_t(i)][1] == 1 && k >= sel.draw_range_lo && k <= sel.draw_range_hi;
  };
  // Modes 2 and 7 lay down every node in black first, so the in-range dots that follow cover
  // theirs: with a range of 2 to 4, a selected node of count 3 ends red in mode 2.
  if (d == 2 || d == 7)
    for (std::int32_t i = 1; i <= m.node_count; ++i) dot(c, at(st, i, true), gui::kBlack);
  if (d == 6 || d == 7)
    for (std::int32_t i = 1; i <= m.node_count; ++i)
      if (in_range(i)) dot(c, at(st, i, true), BColor_Pro(st, node_use_count_of(st, i)));
  if (d == 1 || d == 2)
    for (std::int32_t i = 1; i <= m.node_count; ++i)
      if (in_range(i)) dot(c, at(st, i, true), d == 1 ? gui::kBlack : kRed);
  show_picture(st);
}

void Byouga_nmaru_c(State& st) {
  auto& m = st.model;
  const bool nums = numbers_shown(st);
  const auto& rs = st.script.settings;
  // The projection must come before the loop, which reads its results through at().
  Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  Byouga_Jiku_0c(st);
  gui::Canvas& c = back_buffer(st);
  const bool odd = std::abs(st.mesh.sel.disp_mode) % 2 == 1;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const bool selected = m.node_flag[std::size_t(i)][1] != 0;
    // Odd modes keep the selected nodes, even ones those marked in elem_draw_flag. This is one
    // pass in row order, so a later unselected node can cover a selected one.
    if (odd ? !selected : m.elem_draw_flag[std::size_t(i)][1] != 1) continue;
    const gui::Color col = odd ? gui::kBlack : selected ? kRed : gui::kBlack;
    const gui::Point p = at(st, i, false);
    if (nums) {
      c.brush.color = odd ? gui::kWhite : col;
      c.text_out(p.x, p.y, std::to_string(m.node_num[std::size_t(i)]));
    } else {
      dot(c, p, col);
    }
  }
  show_picture(st);
}

void Setten_byougaz(State& st, bool sel) {
  auto& m = st.model;
  gui::Canvas& c = fresh_back_buffer(st);
  c.clear(gui::kWhite);
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const bool selected = m.node_flag[std::size_t(i)][1] != 0;
    if (sel && !selected) continue;
    // Red is used just when all nodes are shown; with sel set every number drawn is a selected one
    // and stays black.
    number(st, c, i, at(st, i, false), !sel && selected ? kRed : gui::kBlack);
  }
  Byouga_Jiku(st);
  show_picture(st);
}

void draw_kousoku(State& st, bool) {
  auto& v = st.view;
  if (st.script.run.panel_lock) return;
  const auto& m = st.model;
  const std::int32_t rows = st.output_plan.kousoku_num;
  auto& button = st.forms.form1_toprow.Panel40;
  if (rows <= 0) {
    v.kousoku_button_visible = button.visible = false;
    return;
  }
  // With the display off the button's visibility is left as it is.
  if (!v.kousoku_on) return;
  v.kousoku_button_visible = button.visible = true;
  const double scale = st.script.settings.kakudai_scale;
  // Written as a negated test so that a scale that is not a number is refused along with zero and
  // negative ones before the division.
  if (!(scale > 0)) return;
  // Dividing by the scale turns the mark size into model units, which keeps the mark's drawn size
  // steady under zoom: size 20 at scale 2 gives a half base h of 5.
  const double h = v.kousoku_mark_size / scale / 2.0;
  // w is the triangle's height for the given apex angle: at 90 degrees the tangent is 1 and w
  // equals h, at 60 degrees w is about 1.73 times h.
  const double w = h * std::tan((180.0 - v.kousoku_mark_angle) / 2.0 * std::acos(-1.0) / 180.0);
  gui::Canvas& c = back_buffer(st);
  c.pen.width = 1;
  const bool panel = st.forms.form11.visible;
  for (std::int32_t r = 1; r <= rows; ++r) {
    double nn, code;
    // Both sources hold the node number in column 1 and the constraint code in column 2. While
    // form11 is visible the rows are read from behind the elements in elem_attr, otherwise from
    // node_vec.
    if (panel) {
      if (std::size_t(m.elem_count + r) >= m.elem_attr.rows()) break;
      nn = m.elem_attr[std::size_t(m.elem_count + r)][1], code = m.elem_attr[std::size_t(m.elem_count + r)][2];
    } else {
      if (std::size_t(r) >= m.node_vec.rows()) break;
      nn = m.node_vec[std::size_t(r)][1], code = m.node_vec[std::size_t(r)][2];
    }
    const std::int64_t num = std::llround(nn);
    const std::int32_t i = num >= 1 && std::size_t(num) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(num)] : 0;
    // Unknown node numbers map to 0 and are skipped, as are nodes outside the selection.
    if (i < 1 || !m.node_flag[std::size_t(i)][1]) continue;
    const auto dir = core::define_ux(std::int32_t(std::llround(code)));
    const double* p = m.node_xyz[std::size_t(i)];
    const auto& vp = v.view_para;
    const double* u = m.node_vec[std::size_t(i)];
    const double x = p[1] + u[1] * vp[1], y = p[2] + u[2] * vp[2], z = p[3] + u[3] * vp[3];
    // The apex uses the stored projection, while the base corners are projected afresh by scr, so
    // both must belong to the same view.
    const gui::Point p0{gui::pixel_round_even(p[4]), gui::pixel_round_even(p[5])};
    auto scr = [&st](double a, double b, double cz) {
      const ScreenPoint q = Kaiten_xyz(st, a, b, cz);
      return gui::Point{gui::pixel_round_even(q.x), gui::pixel_round_even(q.y)};
    };
    auto mark = [&](gui::Color col, gui::Point a, gui::Point b) {
      c.brush.color = col, c.pen.color = col;
      const gui::Point tri[3] = {p0, a, b};
      c.polygon(tri);
    };
    // One node can get up to three triangles, all sharing the apex p0: blue with its base along x,
    // green along y, red along z.
    if (dir[0]) mark(0xFF0000, scr(x - h, y - w, z), scr(x + h, y - w, z));
    if (dir[1]) mark(0x008000, scr(x - w, y + h, z), scr(x - w, y - h, z));
    if (dir[2]) mark(0x0000FF, scr(x, y - w, z - h), scr(x, y - w, z + h));
  }
  c.pen.color = gui::kBlack;
}

void kousoku_on(State& st, bool onk) {
  auto& f = st.forms;
  f.form1_toprow.Panel40.bevel_outer = onk ? gui::bvLowered : gui::bvRaised;
  f.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
  // The flags are set before the two slots are called, so their handlers find the new state;
  // turning this display on or off ends the input-information one.
  st.view.kousoku_on = onk;
  st.view.nyuryoku_on = false;
  const auto& sl = st.settings.slots;
  core::call(st, sl.kousoku_color);
  core::call(st, sl.nyuryoku_color);
}

}  // namespace view
