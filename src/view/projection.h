// The view projection: model coordinates into screen x, y and depth (columns 4, 5 and 6 of
// node_xyz), for the nodes and the bar-tube points after them, the global axis table and the
// frame lines. One translation and scaling (pan, scale, displacement of the deformed view) and
// one rotation about the rotation centre, written out by hand; the routines never redraw.
#pragma once

#include <cstdint>

struct State;

namespace view {

enum class FitNodes;
struct Extremes3;

// A real pixel coordinate rounded half away from zero (2.5 -> 3, -2.5 -> -3, -0.4 -> 0).
std::int32_t Roun2(double x);

// Smallest and largest node coordinate per axis (from +-1,000,000) and the largest extent.
void define_max_min_xyz(State& st);
// The same from the extremes of node_xyz columns 1..3 over nodes 1..node_count, as node_extremes
// gives them, that the caller took over the same unchanged nodes.
void define_max_min_xyz(State& st, const Extremes3& model);

// Full projection with the angles xj, yj, zj (degrees): recomputes the rotation centre from
// the nodes the display mode names, shows pan and scale (five characters) and the angles in
// the view control window, and clears the view window's highlight when the stored angles moved
// by more than 0.1 degree since the last projection.
void Kaiten(State& st, double xj, double yj, double zj);
// The extremes of node_xyz columns 1..3 (node_extremes') over nodes 1..node_count: of the nodes a
// fit takes (`which`) and of all nodes.
struct FittedNodes {
  FitNodes which;
  const Extremes3& named;
  const Extremes3& all;
};
// Kaiten for a caller that took those extremes over the same unchanged nodes: where the rotation
// centre follows from them (display mode 1 with the flagged nodes, 2 with the displayed ones, the
// view not deformed), the rows are written in one pass, as Kaiten writes them in two.
void Kaiten_fitted(State& st, double xj, double yj, double zj, const FittedNodes& fitted);
// Kaiten but for the rows of the nodes and tube points, left as they were (the rotation centre is
// found from the same points): for a caller whose next projection of the nodes, at the same view,
// writes every one of those rows (the held contour's redraw). The plain drawing projects them.
void Kaiten_but_nodes(State& st, double xj, double yj, double zj);
// The same about the rotation centre of the last full projection (mouse drags, rotate
// buttons); frame lines get only their screen x and y.
void Kaiten_no_Scale(State& st, double xj, double yj, double zj);
// Kaiten_no_Scale for a caller whose last projection of the nodes was Kaiten_no_Scale and that has
// moved no node, nor written a node's projected columns, since: the node rows (not the bar-tube
// points after them) are left as that one wrote them when the pan, scale, deformation factors,
// angles and rotation centre are the same, as they then would be again.
void Kaiten_no_Scale_again(State& st, double xj, double yj, double zj);
// The extremes node_extremes gives of node_xyz columns 1..3 over nodes 1..node_count, as the last
// Kaiten_no_Scale took them in its pass over the nodes, for a caller that has moved no node since;
// false when the last projection of the nodes was another, or ran with no ModelExtremesWanted open.
bool drag_model_extremes(const State& st, Extremes3& out);
// While one lives, Kaiten_no_Scale takes the extremes for drag_model_extremes; else it skips them.
class ModelExtremesWanted {
 public:
  ModelExtremesWanted();
  ~ModelExtremesWanted();
  ModelExtremesWanted(const ModelExtremesWanted&) = delete;
  ModelExtremesWanted& operator=(const ModelExtremesWanted&) = delete;
};
// Kaiten_no_Scale for the axis table and the frame lines only.
void Kaiten_no_Scale_Fr(State& st, double xj, double yj, double zj);
// Unscaled rotation of the nodes about the centre of the model's box, for the auto-fit.
void Kaiten_2(State& st, double xj, double yj, double zj);
// The same, with the extremes of the turned columns 4 to 6 of the nodes a fit takes (`which`)
// and of all nodes, taken in the same pass (turned_extents of view_fit.h gives the extents).
void Kaiten_2(State& st, double xj, double yj, double zj, FitNodes which, Extremes3& chosen, Extremes3& all);
// Only those extremes, the model's box from `model` (as define_max_min_xyz takes it): for a fit
// whose full projection follows at once and writes every row that Kaiten_2 would.
void Kaiten_2_extremes(State& st, double xj, double yj, double zj, FitNodes which, const Extremes3& model,
                       Extremes3& chosen, Extremes3& all);
// Centres the view on the displayed nodes, then writes each node's depth along the direction of
// the first two angles (unscaled, from the new centre) into sort_key and the identity into
// sort_index, for sorting coincident nodes next to each other. False, with nothing changed, when
// those tables cannot hold every node.
bool Kaiten_Zbuf(State& st, double xj, double yj, double zj);
// Projects the global axis table alone with the current view about the kept rotation centre
// (after the axes were sized anew).
void project_axes(State& st);
// Only the depth column of nodes and tube points, about the stored centre.
void Kaiten_zahyou_6(State& st, double xj, double yj, double zj);

// Screen point of one model point with the current view (no displacement, no depth).
struct ScreenPoint {
  double x = 0.0, y = 0.0;
};
ScreenPoint Kaiten_xyz(const State& st, double x, double y, double z);

// Projects with the current angles of the run settings (what most view changes end in).
void project_current(State& st);

// Resets the view control window's buttons to their colours and re-marks the registered views
// (through its slot; without the window only the standard-view buttons are raised).
void Panel_reset(State& st);

}  // namespace view
