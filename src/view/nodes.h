// Node drawing and marks: the nodes as small dots or as their numbers by display mode, the
// number-range displays, the drag drawing, and the constraint marks at constrained nodes.
#pragma once

#include <cstdint>

struct State;

namespace gui {
class Canvas;
}

namespace view {

// Clears the back buffer and draws axes, nodes by disp_mode and the overlays, then shows it.
void Byouga_nmaru(State& st);
// byouga false: the number-range selection; true: the range displays (modes 1, 2, 6, 7).
void Byouga_nmaru_t(State& st, bool byouga);
// During a mouse drag: projects about the kept centre and draws axes and nodes.
void Byouga_nmaru_c(State& st);
// A dot of radius m at (xi, yi) with the canvas's pen and brush.
void Maru(gui::Canvas& c, std::int32_t xi, std::int32_t yi, std::int32_t m);

// The node numbers at their projected positions on a white picture, then the axes, shown: with
// sel only the nodes the filter bar selects, otherwise every node, the selected ones in red.
void Setten_byougaz(State& st, bool sel);

// The constraint marks (triangles at the constrained nodes) into the back buffer.
void draw_kousoku(State& st, bool f11);
// The constraint-display button on or off; the input-information button off.
void kousoku_on(State& st, bool onk);

}  // namespace view
