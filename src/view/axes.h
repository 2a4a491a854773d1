// The axis triads: the global X, Y and Z axes sized from the model and the window, the local
// triad sized from the axis/mark dialog, their placement at an origin with three rotations, the
// axis entries that sort among the faces, and the global triad drawn on the picture.
#pragma once

#include <cstdint>

struct State;

namespace view {

struct Extremes3;

// Sizes the global axes (jiku_triad_tbl rows 1-22, jiku_tbl, jiku_tick_count) and places them
// at the origin without rotation; raises kakudai_scale to at least 1e-10. `nodes`: the extremes
// of the nodes' model points when the caller has them (else they are taken).
void Jiku_shokika_0(State& st, const Extremes3* nodes = nullptr);
// Jiku_shokika_0 and then Kaiten_no_Scale with the current angles, as those leave everything.
void size_axes_and_project(State& st);
// Sizes the local triad (rows 1-10) from kidou_step_tbl and places it at the origin.
void Jiku_shokika(State& st);
// Rebuilds the curved arrow and places it and the 22 triad rows at (x0, y0, z0) turned by the
// three angles (degrees). n has no effect.
void jiku_make(State& st, std::int32_t n, double x0, double y0, double z0, double rotx, double roty, double rotz);
// Appends the 3T + 14 axis entries after row face_count of the face list with their depth keys
// in sort_key (face_count is not changed); false when the list has no room for them.
bool men_make_jiku(State& st);
// Number of axis entries while the axes are shown.
std::int32_t axis_entry_count(const State& st);
// Whether the axes are shown (the filter bar's "座標" panel lowered).
bool axes_shown(const State& st);

// The global triad drawn into the back buffer (nothing while the axes are off).
void Byouga_Jiku_0(State& st);
// The same for mouse drags: shafts in five pieces, filled heads or barbs only.
void Byouga_Jiku_0c(State& st);
// The shown local cylindrical systems (ring band with its arrowhead and a small triad each) into
// the back buffer, unless the axis display is "none" or "global only".
void byouga_jiku_entou(State& st);
// The local-system panel shown while systems exist, then the local systems drawn.
void Byouga_Jiku(State& st);
// The shown range of local systems put in ascending order in its combos, and the larger number
// in edit36 while the current system is cylindrical.
void j_onof(State& st);
// The axis display switch: |j| 1 no axes, 2 global axes, 3 global and cylindrical (2 while no
// local system exists); the menu marks, the panels, the filter flags and the redraw.
void zahyou_set(State& st, std::int32_t j);

}  // namespace view
