/*
 * Paints the contour legend, the label of a ranked node and the data-file caption as three boxes
 * whose positions and sizes live in st.picture. The public drawing functions mostly pass on to
 * legend, max_min and caption, with one flag for drawing on the window and one for the drag
 * colours. Each box is first held within the window and, on the window surface, then snapped to
 * its neighbours, so it reads positions the others left behind. The legend's level texts come from
 * a separate function that must step through the levels exactly as the drawing does.
 */
#include "view/contour_legend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/model_tables.h"
#include "core/panel_numbers.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "view/contour_colors.h"
#include "view/picture_state.h"

namespace view {

namespace {

constexpr gui::Color kDragFill = 0x64FFFF;  // RColor(255, 255, 100), light yellow

int round_even(double v) { return gui::pixel_round_even(v); }

// The main window's font size, within the sizes the font setting offers.
int font_size(const State& st) { return std::clamp(st.forms.form1_window.font.size, 9, 14); }

// The face comes from the macro memo of form2, while the size follows the main window; the box
// sizes below are scaled by that same size.
void set_font(const State& st, gui::Canvas& c) {
  c.font.name = st.forms.form2.memo_macro.font.name;
  c.font.size = font_size(st);
}

// The main window's size; a window not laid out yet (a start without a display) has the
// picture's.
struct Size {
  int w, h;
};
Size window_size(const State& st, const gui::Canvas& c) {
  const auto& f1 = st.forms.form1_window;
  return f1.width > 0 && f1.height > 0 ? Size{f1.width, f1.height} : Size{c.width(), c.height()};
}

bool shell_surface_shown(const State& st) {
  // A white combo counts as not in use even while it is visible, and the surface name is then left
  // out of the texts.
  const auto& u = st.forms.form11.ura_omo_combo;
  return u.visible && u.color != gui::clWhite;
}

// a := b when they lie less than tol apart (64-bit: positions from the settings file are raw).
void snap(std::int32_t& a, std::int32_t b, std::int64_t tol) {
  // The comparison is strict: with tolerance 8, positions 107 and 100 join, 108 and 100 stay
  // apart.
  if (std::llabs(std::int64_t(a) - b) < tol) a = b;
}

// The snaps of a dragged box at (x, y) of height h, tolerance 8, in this order: its top to
// the other box's top (when other_y is given), its left edge to the other box's and to the
// legend's, its top to the legend's top and its bottom to the legend's bottom.
void snap_box(const PictureState& ps, std::int32_t& x, std::int32_t& y, std::int32_t h, const std::int32_t* other_y,
              std::int32_t other_x) {
  // Each snap works on the value the one before it left, so the order decides which neighbour wins
  // when several are near.
  if (other_y != nullptr) snap(y, *other_y, 8);
  snap(x, other_x, 8);
  snap(x, ps.legend_box_x, 8);
  snap(y, ps.legend_box_y, 8);
  const std::int64_t bottom = std::int64_t(ps.legend_box_y) + ps.legend_box_h;
  // Aligns the lower edges: with the legend's bottom at 300, a box 20 high at y = 275 ends at 295,
  // 5 away, and moves to y = 280.
  if (std::llabs(std::int64_t(y) + h - bottom) < 8) y = std::int32_t(bottom - h);
}

// The upper bound is applied last and wins when the bounds cross, as in a very narrow window;
// std::clamp would be undefined there. The callers apply their lower limit beforehand and pass
// INT32_MIN here.
std::int32_t clamp_box(std::int32_t v, std::int32_t lo, std::int32_t hi) { return std::min(std::max(v, lo), hi); }

// The node of rank r among the ranked nodes, 0 when the rank lies outside them.
std::int32_t ranked_node(State& st, std::int64_t r) {
  const std::int64_t n = st.post.counted_nodes;
  // Negative ranks count from the end: with n = 50, rank -1 gives 50, -50 gives 1, and -51 gives
  // 0, which is refused. idx serves only this range test; the table is read with the signed rank
  // itself.
  const std::int64_t idx = r >= 1 ? r : n + r + 1;
  if (r == 0 || idx < 1 || idx > n) return 0;
  const std::int32_t node = st.post.kept_extremes.ranked.at(r);
  return node >= 1 && node <= st.model.node_count ? node : 0;
}

// Fixes the box position, derives its size from the digit places, the colour count and the font,
// then writes the rows from the bottom upwards. Position and size stay in st.picture, where the
// snaps of the other boxes read them.
void legend(State& st, gui::Canvas& c, bool window, bool drag) {
  auto& ps = st.picture;
  const auto& f11 = st.forms.form11;
  const auto& cp = st.post.conter_para;
  const int F = font_size(st);
  const int p = F + 3;
  set_font(st, c);
  const std::int32_t D = legend_digits(cp[4], cp[6]);
  const auto [W, H] = window_size(st, c);
  ps.legend_box_x = std::min(std::max(ps.legend_box_x, 2), W - 80);
  ps.legend_box_y = std::min(std::max(ps.legend_box_y, 30), H - 200);
  if (window) snap(ps.legend_box_x, ps.label_box_x, 10);
  const gui::Color fill = window ? kDragFill : gui::kWhite;
  const gui::Color ink = drag ? gui::clGreen : gui::kBlack;
  c.brush = gui::Brush{fill};
  c.pen = gui::Pen{ink};
  c.font.color = ink;
  const bool band = f11.CheckBox1.checked();
  // In a band plot the swatches are 10 pixels high instead of 4, and the texts sit 5 pixels lower,
  // towards the lower edge of their swatch.
  const int hh = band ? 5 : 2, t = band ? 5 : 0;
  const double nd = legend_colours(st);
  const std::int64_t rows = std::int64_t(std::nearbyint(nd));
  // With D = 3 and font size 9 the width is (12 + 82) * 9 / 9 = 94; ten colours give a height of
  // 10 * 1.07 * 11 + 65 = 182.7, rounded to 183.
  ps.legend_box_w = round_even((4.0 * D + 82) * F / 9);
  ps.legend_box_h = round_even(nd * 1.07 * (p - 1) + 65);
  const std::int32_t x = ps.legend_box_x, y0 = ps.legend_box_y;
  c.rectangle(x, y0, x + ps.legend_box_w, y0 + ps.legend_box_h);
  c.pen.color = gui::kBlack;
  const int xb = x + round_even((4.0 * D + 30) * F / 9) + 20;
  const int xt = x + 10;
  const int lift = round_even(F / 2.0);
  // The loop subtracts p before it draws, so the first row lands 20 pixels above the bottom edge
  // of the box.
  int y = y0 + ps.legend_box_h + p - 20;
  const double s = cp[5];
  const std::vector<std::string> texts = legend_level_texts(st);
  // A reference into the shared picture state, so the drawing leaves its last level there. It
  // starts one step below the minimum because each row adds the step first: minimum 0 and step 10
  // give -10, then 0, 10, 20.
  double& level = ps.band_level[0];
  level = cp[4] - s;
  for (std::int64_t i = 1; i <= rows; ++i) {
    y -= p;
    level += s;
    c.brush.color = BColor_f(st, level);
    c.rectangle(xb, y + 2 - hh, xb + 20, y + 2 + hh);
    c.brush.color = fill;
    c.text_out(xt, y + t - lift, texts[std::size_t(i - 1)]);
  }
  // The closing level of a band plot has a text but no swatch. texts is not empty here even with
  // no colours, as legend_level_texts adds this entry for every band plot.
  if (band) {
    y -= p;
    level += s;
    c.text_out(xt, y + t - lift, texts.back());
  }
  // This row is stepped over even when neither text below is drawn, so the item name keeps its
  // place above the levels.
  y -= p + 4;
  const std::string ne = f11.Node_Elem.text();
  if (shell_surface_shown(st))
    c.text_out(xt - 2, y + t - lift, f11.ura_omo_combo.text() + " [" + ne + "]");
  else if (f11.Node_Elem.visible)
    c.text_out(xt, y + t - lift, "[" + ne + "]");
  y -= p + 2;
  c.text_out(xt, y + t - lift, f11.post_koumoku_combo.text());
}

// The label of the ranked node; `window` adds the snaps of a drag.
void max_min(State& st, gui::Canvas& c, bool window, bool drag) {
  auto& ps = st.picture;
  const int F = font_size(st);
  const double phi = width_factor(F);
  set_font(st, c);
  const std::int32_t r = st.post.maxmin_rank;
  if (r == 0) return;
  const std::int32_t node = ranked_node(st, r);
  if (node == 0) return;  // a rank beyond the ranked nodes has no label
  const auto [W, H] = window_size(st, c);
  ps.maxmin_box_x = clamp_box(std::max(ps.maxmin_box_x, 2), INT32_MIN, W - 80);
  ps.maxmin_box_y = clamp_box(std::max(ps.maxmin_box_y, 30), INT32_MIN, H - 110);
  if (window) snap_box(ps, ps.maxmin_box_x, ps.maxmin_box_y, ps.maxmin_line_h, &ps.label_box_y, ps.label_box_x);
  const double value = st.model.node_plot_value[std::size_t(node)];
  const std::string text = maxmin_text(st, r, value, st.model.node_num[std::size_t(node)]);
  // size() counts bytes, so a Japanese character weighs more than a Latin one. The stored width is
  // unscaled; the drawn one adds font scaling and a margin: 50 bytes at size 9 give 300 stored and
  // 324 drawn.
  ps.maxmin_box_w = std::int32_t(6 * text.size());
  const int wp = round_even(ps.maxmin_box_w * phi * F / 9 + 24);
  const int h = ps.maxmin_line_h;
  const int x = ps.maxmin_box_x, y = ps.maxmin_box_y;
  const int cx = x + wp / 2, cy = y + h / 2;
  const gui::Color ink = drag ? gui::clGreen : gui::clRed;
  c.pen = gui::Pen{ink};
  c.font.color = ink;
  const auto xyz = st.model.node_xyz[std::size_t(node)];
  // Drawn before the rectangle, whose fill then covers the end of the leader that runs to the box
  // centre.
  c.line({round_even(xyz[4]), round_even(xyz[5])}, {cx, cy});
  c.brush = gui::Brush{window && drag ? kDragFill : gui::kWhite};
  c.rectangle(x, y, x + wp, y + h);
  c.text_out(x + 8, round_even(y + h * 0.5 - F * 0.7 + 1), text);
  c.pen.color = gui::kBlack;
  c.font.color = gui::kBlack;
}

void caption(State& st, gui::Canvas& c, bool window, bool drag) {
  auto& ps = st.picture;
  const std::string& file = st.post.data_file;
  // Without a data file the back buffer gets no caption, but the window surface still shows the
  // box with its bare prefix.
  if (!window && file.empty()) return;
  const int F = font_size(st);
  const double phi = width_factor(F);
  set_font(st, c);
  c.brush = gui::Brush{window ? kDragFill : gui::kWhite};
  const std::string text = (st.english_ui ? "Data " : "デ-タ ") + (file.empty() ? std::string() : core::Aname_A(file));
  // Twenty bytes at font size 9 give (20 + 6) * 5.5 = 143 pixels.
  ps.label_box_w = round_even((double(text.size()) + 6) * 5.5 * F / 9 * phi);
  const auto [W, H] = window_size(st, c);
  ps.label_box_x = clamp_box(std::max(ps.label_box_x, 2), INT32_MIN, W - 80);
  ps.label_box_y = clamp_box(std::max(ps.label_box_y, 30), INT32_MIN, H - 128);
  if (window) snap_box(ps, ps.label_box_x, ps.label_box_y, ps.label_box_h, &ps.maxmin_box_y, ps.maxmin_box_x);
  const gui::Color ink = drag ? gui::clGreen : gui::clBlue;
  c.pen = gui::Pen{ink};
  c.font.color = ink;
  const int x = ps.label_box_x, y = ps.label_box_y, h = ps.label_box_h;
  c.rectangle(x, y, x + ps.label_box_w, y + h);
  c.text_out(x + 8, round_even(y + h * 0.5 - F * 0.7 + 1), text);
}

}  // namespace

// A count that is not finite gives 0 and one above the limit is cut, so 300 becomes 256. The value
// may still be fractional: callers round it for rows, while the box height uses it as it is.
double legend_colours(const State& st) {
  const double n = st.post.conter_para[0];
  return std::isfinite(n) ? std::clamp(n, 0.0, double(kMaxContourColours)) : 0.0;
}

// Rounds the colour count and steps the levels just as legend does, which indexes the result by
// row; a change to one needs the same change in the other.
std::vector<std::string> legend_level_texts(const State& st) {
  const auto& cp = st.post.conter_para;
  const bool band = st.forms.form11.CheckBox1.checked();
  const std::int32_t D = legend_digits(cp[4], cp[6]);
  const double s = cp[5];
  const std::int64_t rows = std::int64_t(std::nearbyint(legend_colours(st)));
  std::vector<std::string> texts;
  double level = cp[4] - s;
  for (std::int64_t i = 1; i <= rows; ++i) {
    level += s;
    // The arrow says that values below the contour minimum are painted in its colour; a minimum
    // of (nearly) 0 never shows it.
    const bool arrow = i == 1 && std::fabs(level) > 1e-10 && band && level > cp[1] + s / 1000;
    texts.push_back(arrow ? std::string("　↓　") : Sishagoxx(level, 3, D));
  }
  if (band) {
    level += s;
    // The number is shown while cp[3] stays below the top level plus a thousandth of a step, which
    // absorbs rounding. With top 100 and step 10, 100.005 still gives the number and 100.02 the
    // arrow.
    texts.push_back(cp[3] < level + s / 1000 ? Sishagoxx(level, 3, D) : std::string("　↑　"));
  }
  return texts;
}

std::string Sishagoxx(double x, std::int32_t k, std::int32_t m) { return core::panel::Sishagoxx(x, k, m); }

// A maximum of 250 needs 2 + 1 = 3 places; a minimum of -1500 needs 3 + 2 = 5, one more than a
// positive number of that size, and the larger count wins. Without a positive maximum the count
// starts from 3.
std::int32_t legend_digits(double m0, double m1) {
  // Digits of a magnitude, bounded so that absurd ranges cannot make absurd widths.
  auto digits = [](double v) { return std::int32_t(std::clamp(std::trunc(std::log10(v)), -20.0, 40.0)); };
  std::int32_t d = 3;
  if (m1 > 0) d = digits(m1) + 1;
  if (m0 < 0) d = std::max(d, digits(std::fabs(m0)) + 2);
  return d;
}

double width_factor(int F) {
  switch (F) {
    case 10:
    case 13:
      return 1.04;
    case 11:
      return 1.08;
    case 14:
      return 1.05;
    default:
      return 1.0;
  }
}

// The sign of the rank picks the maximum or minimum title, and the rank is printed with its sign.
// Rank 0 would read as a minimum, but max_min returns before asking for it.
std::string maxmin_text(const State& st, std::int32_t r, double value, std::int32_t node_number) {
  const auto& f11 = st.forms.form11;
  const bool en = st.english_ui;
  const std::string title = en ? (r >= 1 ? "Max." : "Min.") : (r >= 1 ? "最大値 " : "最小値 ");
  const std::string v = core::panel::Sishago(value, 3);
  std::string text = title + "（" + std::to_string(r) + "）（" + f11.post_koumoku_combo.text() + "）";
  if (shell_surface_shown(st))
    text += "（" + f11.ura_omo_combo.text() + "） " + v;
  else
    text += "  " + v;
  return text + (en ? "  Node " : "  節点 ") + std::to_string(node_number);
}

void Draw_conter_Scale(State& st, gui::Canvas& back, bool drag) {
  // With this bevel width only the caption is painted. Otherwise the caption comes last and lies
  // on top where boxes overlap; drag recolours the legend alone.
  if (st.forms.form11.b_button.bevel_width == 2) return draw_Fname(st, back, false);
  legend(st, back, false, drag);
  Draw_max_min(st, back, false);
  draw_Fname(st, back, false);
}

void Draw_conter_Scale_M(State& st, gui::Canvas& window, bool drag) { legend(st, window, true, drag); }

void Draw_max_min(State& st, gui::Canvas& back, bool drag) { max_min(st, back, false, drag); }

void Draw_max_min_m(State& st, gui::Canvas& window, bool drag) { max_min(st, window, true, drag); }

void Draw_max_min_white_m(State& st, gui::Canvas& window) {
  auto& ps = st.picture;
  const auto& f11 = st.forms.form11;
  if (f11.Edit4.font.color == gui::clGray || f11.Edit4.color == gui::clGray) return;
  // Text that does not start with a number reads as 0, for which ranked_node finds no node.
  const std::int64_t r = std::atoll(f11.Edit4.text().c_str());
  const std::int32_t node = ranked_node(st, r);
  std::string text;
  if (node != 0) {
    const std::string v = core::panel::Sishago(st.model.node_plot_value[std::size_t(node)], 3);
    const std::string head = "最大値 （" + std::to_string(r) + "） （" + f11.post_koumoku_combo.text() + "）";
    text = shell_surface_shown(st) ? head + " （" + f11.ura_omo_combo.text() + "）  " + v : head + "   " + v;
  }
  // The text is not drawn here; only its length is used, to set the box width.
  ps.maxmin_box_w = std::int32_t(6 * text.size());
  snap_box(ps, ps.maxmin_box_x, ps.maxmin_box_y, ps.maxmin_line_h, nullptr, ps.label_box_x);
  const int w = ps.maxmin_box_w, h = ps.maxmin_line_h, x = ps.maxmin_box_x, y = ps.maxmin_box_y;
  if (r == 0) {
    window.brush = gui::Brush{gui::kWhite};
    window.rectangle(x, y, x + w, y + h);
  } else if (node != 0) {
    window.pen.color = gui::kWhite;
    const auto xyz = st.model.node_xyz[std::size_t(node)];
    window.line({round_even(xyz[4]), round_even(xyz[5])}, {x + w / 2, y + h / 2});
  }
}

void draw_Fname(State& st, gui::Canvas& back, bool drag) { caption(st, back, false, drag); }

void draw_Fname_M(State& st, gui::Canvas& window, bool drag) { caption(st, window, true, drag); }

}  // namespace view
