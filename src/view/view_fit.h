// View fitting: the pan that centres the shown part of the model and the scale at which it fills
// three quarters of the picture.
#pragma once

#include <cstdint>
#include <optional>

struct State;
namespace core {
struct ModelTables;
}

namespace view {

// Which nodes a fit takes: the filter bar's (node_flag byte 1), the displayed elements'
// (elem_draw_flag byte 1 of the node index) or all.
enum class FitNodes { flagged, displayed, all };

struct FitPoint {
  double x = 0, y = 0;
};

// Centre of the chosen nodes' x and y (deformed by mx, my times node_vec when `deformed`),
// extremes starting at -+100,000; coordinates below `tolerance` in size snap to 0. Empty when
// no node qualifies.
std::optional<FitPoint> fit_centre(const core::ModelTables& m, FitNodes which, bool deformed, double mx,
                                   double my, double tolerance);

// Extents of columns 4 and 5 of the chosen nodes (all nodes when none qualifies), extremes
// starting at -+`start`; the caller has turned the model without pan or scale.
FitPoint turned_extents(const core::ModelTables& m, FitNodes which, double start);
// The same from the extremes the turn took (Kaiten_2 with `which`): of the chosen nodes and of all.
struct Extremes3;
FitPoint turned_extents(const Extremes3& chosen, const Extremes3& all, FitNodes which, double start);

// 0.75 of the smaller of (W - 25) / dx and (H - 45) / dy, extents floored at 1e-10.
double fit_scale(double dx, double dy, int window_width, int window_height);

// The fits on the model: mode 1 the filter bar's nodes (Auto_Focus_s falls back to the
// displayed elements'), mode 2 the displayed elements' nodes, other modes only project again.
// The _m forms project with the current angles afterwards and count it as a view change.
void Auto_Focus_s(State& st);
void Auto_Focus_a(State& st);
void Auto_Size_s(State& st);
void Auto_Size_a(State& st);
void Auto_Focus_m(State& st, std::int32_t m);
void Auto_Size_m(State& st, std::int32_t m);
// By display mode: the centre by |mode| mod 5, the scale by |mode| mod 10.
void Auto_Focus(State& st);
void Auto_Size(State& st);
// The fit to a newly shown model in display mode 1 or 2 of the units (|mode| mod 10), whose size
// fit turns the model: the main frame (make_waku(st, 0, 0)), Auto_Focus_s or Auto_Focus_a and
// Auto_Size_m with the mode, as those leave everything, with one pass over the nodes for the
// frame, the centre and the model's box, and without the size fit's turned columns, which the
// projection at the end writes anew.
void fit_turning(State& st);
// Centre and scale from all nodes, undeformed, for the run's periodic node redraw (no projection).
void Auto_Focus_size_traceend(State& st);

}  // namespace view
