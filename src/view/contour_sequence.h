// The contour plots of the whole model: the sequence that projects, depth-sorts and paints every
// face in bands or iso-lines of the shown result, then the legend, labels and caption.
#pragma once

struct State;

namespace view {

// Whether the post panel's contour minimum and step make levels (finite, a step above 0).
bool contour_range_usable(const State& st);
// The contour picture of the built face list: bands when "塗潰し" is ticked, else iso-lines.
void Byouga_bunpu(State& st);
// The band plot and the line plot of the sorted faces (called by Byouga_bunpu).
void Bbunpu(State& st);
void LBunpu(State& st);
// The post panel's contour button: projects, builds the face list of the shown elements and
// draws the contour picture.
void contour_button_plot(State& st);
// Whether the picture holds a contour that every view change draws again: one was drawn, nothing
// has put another picture in its place (a slot run, the attribute colours, a new result, a
// display that built a face list of its own: face numbers, mesh views, surface sets) and the
// result view is up.
bool contour_held(const State& st);
// The held contour at the current view, on the contour's face list built again at the current
// projection, bands or lines as the panel asks.
void redraw_held_contour(State& st);

}  // namespace view
