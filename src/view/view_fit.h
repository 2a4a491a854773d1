// View fitting: the pan that centres the shown part of the model and the scale at which it fills
// three quarters of the picture.
#pragma once

#include <cstdint>
#include <optional>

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

// 0.75 of the smaller of (W - 25) / dx and (H - 45) / dy, extents floored at 1e-10.
double fit_scale(double dx, double dy, int window_width, int window_height);

}  // namespace view
