#include "view/view_fit.h"

#include <algorithm>

#include "core/model_tables.h"

namespace view {

namespace {

bool takes(const core::ModelTables& m, FitNodes which, std::int32_t i) {
  switch (which) {
    case FitNodes::flagged:
      return m.node_flag[std::size_t(i)][1] != 0;
    case FitNodes::displayed:
      return m.elem_draw_flag[std::size_t(i)][1] != 0;
    case FitNodes::all:
      break;
  }
  return true;
}

double snap(double v, double tolerance) { return std::abs(v) < tolerance ? 0.0 : v; }

}  // namespace

std::optional<FitPoint> fit_centre(const core::ModelTables& m, FitNodes which, bool deformed, double mx,
                                   double my, double tolerance) {
  double x0 = 100000, x1 = -100000, y0 = 100000, y1 = -100000;
  bool any = false;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    if (!takes(m, which, i)) continue;
    const auto r = m.node_xyz[std::size_t(i)];
    double x = r[1], y = r[2];
    if (deformed) {
      x += m.node_vec[std::size_t(i)][1] * mx;
      y += m.node_vec[std::size_t(i)][2] * my;
    }
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
    any = true;
  }
  if (!any) return std::nullopt;
  return FitPoint{snap((x0 + x1) / 2, tolerance), snap((y0 + y1) / 2, tolerance)};
}

FitPoint turned_extents(const core::ModelTables& m, FitNodes which, double start) {
  auto scan = [&m, start](FitNodes w, bool& any) {
    double x0 = start, x1 = -start, y0 = start, y1 = -start;
    any = false;
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      if (!takes(m, w, i)) continue;
      const auto r = m.node_xyz[std::size_t(i)];
      x0 = std::min(x0, r[4]), x1 = std::max(x1, r[4]);
      y0 = std::min(y0, r[5]), y1 = std::max(y1, r[5]);
      any = true;
    }
    return FitPoint{x1 - x0, y1 - y0};
  };
  bool any = false;
  const FitPoint e = scan(which, any);
  if (any || which == FitNodes::all) return e;
  return scan(FitNodes::all, any);
}

double fit_scale(double dx, double dy, int window_width, int window_height) {
  dx = std::max(dx, 1e-10);
  dy = std::max(dy, 1e-10);
  return 0.75 * std::min((window_width - 25) / dx, (window_height - 45) / dy);
}

}  // namespace view
