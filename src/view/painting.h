// Face painting and the redraw of the main picture: the brightness of a face from its projected
// normal and the contrast, the face colours, the four face painters, the element redraw with
// its depth sort and status text, and the redraw dispatch by display mode.
#pragma once

#include <array>
#include <cstdint>

#include "gui/canvas.h"

struct State;

namespace view {

// Brightness 0.1..1 of face |ii| lit along screen x, screen y or the viewing axis; a negative
// ii asks for a shell face (back sides take shell_ura_akarusa).
double function_akarusa_x(const State& st, std::int32_t ii);
double function_akarusa_y(const State& st, std::int32_t ii);
double function_akarusa_z(const State& st, std::int32_t ii);

// A colour with each component times the brightness, rounded halves to even, low eight bits.
gui::Color scaled(std::int32_t r, std::int32_t g, std::int32_t b, double akarusa);
gui::Color Color_Solid(const State& st);
gui::Color Color_Shell(const State& st);
gui::Color Color_Red(const State& st);
gui::Color Color_Men(const State& st, std::int32_t i);
// Colour of an attribute value on the blue-cyan-yellow-red rank scale, times the brightness.
// A value outside the rank table takes the colour of the nearest end of the scale.
gui::Color BColor_Pro(const State& st, double atai);
// The number of element corners at node index i as the use-count pass left it (0 past it): the
// value the use-count displays colour and range by.
std::int32_t node_use_count_of(const State& st, std::int32_t i);

// The colour dialog's settings the painters use, taken at every drawing: contrast, shading axis
// and "no shading" label, shell and solid colours (color_tbl), the colour panels, the back
// brightness and the same-colour choice. A state without the dialog keeps the view's defaults.
void take_colour_settings(State& st);

// The painters (doushoku: shell backs like fronts).
void Byouga_em_x(State& st, bool doushoku);
void Byouga_em_y(State& st, bool doushoku);
void Byouga_em_z(State& st, bool doushoku);
void Byouga_em(State& st, bool doushoku);

// The drawing order: positions 1..n of sort_index by ascending sort_key (deepest first), equal
// keys in their list order.
void stable_depth_sort(State& st, std::int32_t n);
// An axis entry of the face list (position f > face_count) in the pens of axes 1..3; `last` the
// letter Z's diagonal, `filled` the arrowheads.
void paint_axis_entry(const State& st, gui::Canvas& c, std::int32_t f, bool last, bool filled,
                      const std::array<gui::Color, 3>& pens);

// Redraw of the element faces (the argument is not used).
void Byouga_e(State& st, std::int32_t yaji);
// No element was drawn: the selected-entity list and the status bar say so.
void say_no_elements_drawn(State& st);
// Redraw by display mode.
void byouga_all(State& st);
// The main redraw by the zoom/move drawing option.
void byouga_x(State& st);
// Whether byouga_x now draws the held contour again (which projects the nodes itself, at the
// view as it then is, before it reads them).
bool redraws_held_contour(const State& st);
// Kaiten_no_Scale at the current angles for a view change that byouga_x draws next, but for the
// held contour's redraw, whose own projection writes the same rows (the plain drawing makes both).
void Kaiten_no_Scale_before_redraw(State& st);

}  // namespace view
