#include "view/view_fit.h"

#include <algorithm>
#include <cmath>

#include "core/model_tables.h"
#include "core/mesh_state.h"
#include "core/parallel.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "view/back_buffer.h"
#include "view/frames.h"
#include "view/node_extremes.h"
#include "view/projection.h"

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

// The x and y of node i that the centring takes: on the deformed shape when asked.
struct CentringPoint {
  double x, y;
};
inline CentringPoint centring_point(const core::ModelTables& m, std::size_t i, bool deformed, double mx, double my) {
  const double* r = m.node_xyz[i];
  if (!deformed) return {r[1], r[2]};
  return {r[1] + m.node_vec[i][1] * mx, r[2] + m.node_vec[i][2] * my};
}

// The centring follows the deformed shape while a result is shown with displacement.
bool centres_deformed(const State& st) { return st.forms.form11.visible && !st.forms.form1_view.Displacement_OF.checked; }

}  // namespace

std::optional<FitPoint> fit_centre(const core::ModelTables& m, FitNodes which, bool deformed, double mx,
                                   double my, double tolerance) {
  // One loop in row order keeps, of equal values, the first (std::min, std::max); the pieces of a
  // large model are taken side by side from the same start and combined in row order.
  struct Found {
    double x0 = 100000, x1 = -100000, y0 = 100000, y1 = -100000;
    bool any = false;
    void take(double x, double y) {
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  };
  const Found all = core::fold_ranges(
      std::size_t(std::max(m.node_count, 0)), 65536, Found{},
      [&](Found& f, std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i <= to; ++i) {
          if (!takes(m, which, std::int32_t(i))) continue;
          const CentringPoint c = centring_point(m, i, deformed, mx, my);
          f.take(c.x, c.y);
          f.any = true;
        }
      },
      [](Found& all, const Found& f) {
        all.x0 = std::min(all.x0, f.x0), all.x1 = std::max(all.x1, f.x1);
        all.y0 = std::min(all.y0, f.y0), all.y1 = std::max(all.y1, f.y1);
        all.any = all.any || f.any;
      });
  if (!all.any) return std::nullopt;
  return FitPoint{snap((all.x0 + all.x1) / 2, tolerance), snap((all.y0 + all.y1) / 2, tolerance)};
}

FitPoint turned_extents(const core::ModelTables& m, FitNodes which, double start) {
  const ChosenAndAll found = core::fold_ranges(
      std::size_t(std::max(m.node_count, 0)), 65536, ChosenAndAll{},
      [&](ChosenAndAll& f, std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i <= to; ++i) {
          const double* p = m.node_xyz[i] + 4;
          if (which != FitNodes::all && takes(m, which, std::int32_t(i))) f.chosen.take(p);
          f.all.take(p);
        }
      },
      [](ChosenAndAll& f, const ChosenAndAll& later) { f.join(later); });
  return turned_extents(which == FitNodes::all ? found.all : found.chosen, found.all, which, start);
}

FitPoint turned_extents(const Extremes3& chosen, const Extremes3& all, FitNodes which, double start) {
  auto extent = [start](const Extremes3& found) {
    double lo[3] = {start, start, start}, hi[3] = {-start, -start, -start};
    found.onto(lo, hi);
    return FitPoint{hi[0] - lo[0], hi[1] - lo[1]};
  };
  if (chosen.any || which == FitNodes::all) return extent(chosen);
  return extent(all);
}

double fit_scale(double dx, double dy, int window_width, int window_height) {
  dx = std::max(dx, 1e-10);
  dy = std::max(dy, 1e-10);
  // A window smaller than the margins (no size rule applies before the start's caption) still
  // gives a positive scale.
  return 0.75 * std::min(std::max(window_width - 25, 1) / dx, std::max(window_height - 45, 1) / dy);
}

namespace {

// Centre of the chosen nodes, on the deformed shape while a result is shown with displacement.
std::optional<FitPoint> centre_of(const State& st, FitNodes which) {
  const auto& vp = st.view.view_para;
  return fit_centre(st.model, which, centres_deformed(st), vp[1], vp[2], st.mesh.sel.sel_tolerance);
}

void set_centre(State& st, FitPoint c) {
  st.view.idou_x = c.x;
  st.view.idou_y = c.y;
}

// The model turned without pan or scale, so that columns 4 and 5 hold screen directions; the
// extremes of the turned nodes `which` names and of all nodes are taken in the same pass.
struct Turned {
  Extremes3 chosen, all;
  FitNodes which;
  FitPoint extents(double start) const { return turned_extents(chosen, all, which, start); }
  FitPoint extents_of_all(double start) const { return turned_extents(all, all, FitNodes::all, start); }
};
// With `model` (the extremes of all nodes' model points, taken by the caller over the same
// nodes) only the extremes are taken: the caller's full projection follows and writes the rows.
Turned turn_unscaled(State& st, FitNodes which, const Extremes3* model = nullptr) {
  const auto& rs = st.script.settings;
  Turned t{{}, {}, which};
  if (model)
    Kaiten_2_extremes(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z, which, *model, t.chosen, t.all);
  else
    Kaiten_2(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z, which, t.chosen, t.all);
  return t;
}

// After a fit the next projection counts as a view change. With `fitted`, the extremes of the
// model points the fit took, which the projection may take for its own.
void project_fitted(State& st, const FittedNodes* fitted = nullptr) {
  st.view.kaiten_x_prev = -10000000.0;
  const auto& rs = st.script.settings;
  if (fitted != nullptr) return Kaiten_fitted(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z, *fitted);
  Kaiten(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
}

}  // namespace

void Auto_Focus_a(State& st) {
  if (st.model.node_count <= 0) return;
  set_centre(st, centre_of(st, FitNodes::displayed).value_or(FitPoint{}));
}

void Auto_Focus_s(State& st) {
  if (st.model.node_count <= 0) return;
  const auto c = centre_of(st, FitNodes::flagged);
  if (!c) return Auto_Focus_a(st);
  set_centre(st, *c);
}

namespace {

void size_s(State& st, const Extremes3* model) {
  if (st.model.node_count <= 0) return;
  const Turned turned = turn_unscaled(st, FitNodes::flagged, model);
  double& scale = st.script.settings.kakudai_scale;
  if (st.view.run_fit_scale_owed) {
    // The scale the run's left-out node picture would have fitted (Auto_Focus_size_traceend), from
    // the same turn of the same model: kept below where this fit finds no extent.
    st.view.run_fit_scale_owed = false;
    const FitPoint owed = turned.extents_of_all(100000);
    if (owed.x != 0 && owed.y != 0) scale = fit_scale(owed.x, owed.y, window_width(st), window_height(st));
  }
  const FitPoint e = turned.extents(1e8);
  if (e.x != 0 && e.y != 0) scale = fit_scale(e.x, e.y, window_width(st), window_height(st));
  scale = std::min(scale, 100000.0);
}

void size_a(State& st, const Extremes3* model) {
  if (st.model.node_count <= 0) return;
  const FitPoint e = turn_unscaled(st, FitNodes::displayed, model).extents(1e8);
  if (e.x == 0 || e.y == 0) return;
  st.script.settings.kakudai_scale = fit_scale(e.x, e.y, window_width(st), window_height(st));
}

// What the fit to a newly shown model reads of its nodes, taken in one pass: the model points
// of the nodes from the selection base (the main frame's box), the centring points of the nodes
// the centring takes (x and y, deformed as centre_of deforms them), their model points (the
// projection's centre) and the model points of all nodes (the box the size fit turns about).
struct FitPass {
  Extremes3 numbered, chosen, named, all;
  void join(const FitPass& later) {
    numbered.join(later.numbered);
    chosen.join(later.chosen);
    named.join(later.named);
    all.join(later.all);
  }
};

FitPass fit_pass(const State& st, FitNodes which) {
  const auto& m = st.model;
  const bool deformed = centres_deformed(st);
  const double mx = st.view.view_para[1], my = st.view.view_para[2];
  const std::int32_t base = st.mesh.sel_counters[0];
  return core::fold_ranges(
      std::size_t(std::max(m.node_count, 0)), 65536, FitPass{},
      [&](FitPass& f, std::size_t from, std::size_t to) {
        FitPass local = f;  // in registers, which the table rows cannot alias
        for (std::size_t i = from + 1; i <= to; ++i) {
          const double* r = m.node_xyz[i];
          local.all.take(r + 1);
          if (m.node_num[i] >= base) local.numbered.take(r + 1);
          if (!takes(m, which, std::int32_t(i))) continue;
          local.named.take(r + 1);
          const CentringPoint c = centring_point(m, i, deformed, mx, my);
          local.chosen.take(c.x, c.y, 0.0);
        }
        f = local;
      },
      [](FitPass& f, const FitPass& later) { f.join(later); });
}

// fit_centre's centre from the extremes of the centring points.
std::optional<FitPoint> centre_from(const Extremes3& found, double tolerance) {
  if (!found.any) return std::nullopt;
  double lo[3] = {100000, 100000, 100000}, hi[3] = {-100000, -100000, -100000};
  found.onto(lo, hi);
  return FitPoint{snap((lo[0] + hi[0]) / 2, tolerance), snap((lo[1] + hi[1]) / 2, tolerance)};
}

}  // namespace

void Auto_Size_s(State& st) { size_s(st, nullptr); }

void Auto_Size_a(State& st) { size_a(st, nullptr); }

void fit_turning(State& st) {
  if (st.model.node_count <= 0) return;
  const std::int32_t disp = std::abs(st.mesh.sel.disp_mode);
  const FitNodes which = disp % 5 == 1 ? FitNodes::flagged : FitNodes::displayed;
  const FitPass pass = fit_pass(st, which);
  make_main_frame(st, pass.numbered);
  const auto centre = centre_from(pass.chosen, st.mesh.sel.sel_tolerance);
  if (which == FitNodes::flagged && !centre)
    Auto_Focus_a(st);
  else
    set_centre(st, centre.value_or(FitPoint{}));
  if (disp % 10 == 1)
    size_s(st, &pass.all);
  else
    size_a(st, &pass.all);
  const FittedNodes fitted{which, pass.named, pass.all};
  project_fitted(st, &fitted);
}

void Auto_Focus_m(State& st, std::int32_t m) {
  if (m == 1) Auto_Focus_s(st);
  if (m == 2) Auto_Focus_a(st);
  project_fitted(st);
}

void Auto_Size_m(State& st, std::int32_t m) {
  if (m == 1) Auto_Size_s(st);
  if (m == 2) Auto_Size_a(st);
  project_fitted(st);
}

void Auto_Focus(State& st) { Auto_Focus_m(st, std::abs(st.mesh.sel.disp_mode) % 5); }
void Auto_Size(State& st) { Auto_Size_m(st, std::abs(st.mesh.sel.disp_mode) % 10); }

void Auto_Focus_size_traceend(State& st) {
  auto& v = st.view;
  double& scale = st.script.settings.kakudai_scale;
  if (st.model.node_count <= 0) {
    v.idou_x = v.idou_y = 0;
    scale = 10;
    return;
  }
  set_centre(st, fit_centre(st.model, FitNodes::all, false, 0, 0, st.mesh.sel.sel_tolerance).value_or(FitPoint{}));
  const FitPoint e = turn_unscaled(st, FitNodes::all).extents(100000);
  if (e.x == 0 || e.y == 0) return;
  scale = fit_scale(e.x, e.y, window_width(st), window_height(st));
}

}  // namespace view
