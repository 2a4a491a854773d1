#include "view/contour_colors.h"

#include <algorithm>
#include <cmath>

#include "core/post_state.h"
#include "core/state.h"
#include "forms/TForm11.h"
#include "forms/forms.h"

namespace view {

namespace {

// A component rounded to the nearest integer, halves to even.
std::uint32_t comp(double w) { return std::uint32_t(std::nearbyint(w)) & 0xFF; }

gui::Color rgb(double r, double g, double b) { return comp(r) | (comp(g) << 8) | (comp(b) << 16); }

}  // namespace

gui::Color Color_x(double v, double lo, double hi) {
  const double step = (hi - lo) / 3;
  const double t1 = (2 * lo + hi) / 3;
  const double t2 = (2 * hi + lo) / 3;
  // Not above zero, and NaN ranges too: all blue.
  if (!(step > 0)) return rgb(0, 0, 255);
  // NaN values fall to the blue end, as every comparison with them fails.
  auto w_of = [step](double d) { return std::clamp(d * 255 / step, 0.0, 255.0); };
  if (v > t2) return rgb(255, 255 - w_of(v - t2), 0);
  if (v > t1) {
    const double w = w_of(v - t1);
    return rgb(w, 255, 255 - w);
  }
  const double w = std::isnan(v) ? 0.0 : w_of(v - lo);
  return rgb(0, w, 255);
}

gui::Color BColor_f(const State& st, double atai) {
  return Color_x(atai, st.post.conter_para[4], st.post.conter_para[6]);
}

void BColor_p(const State& st, gui::Canvas& c, double atai) {
  const gui::Color col = BColor_f(st, atai);
  c.brush.color = col;
  c.brush.style = gui::BrushStyle::solid;
  c.pen.color = col;
}

void BColor_pb(const State& st, gui::Canvas& c, double atai) {
  c.pen.color = st.forms.form11.CheckBox2.checked() ? gui::kBlack : BColor_f(st, atai);
}

}  // namespace view
