// Frame lines: the box of the model's nodes and boxes of selections, drawn with the axes as the
// quick frame picture.
#pragma once

#include <cstdint>

struct State;

namespace gui {
class Canvas;
}

namespace view {

// Rows the frame-line table holds: the main frame and 99 more boxes.
inline constexpr std::int32_t kWakuRows = 1200;

// The box of the nodes from the selection base (m = 0), or of the script-selected ones added
// after the existing lines (m = 1; -1 also hides the main frame). False, with the message on
// line i, when no node qualifies or the table has no room.
bool make_waku(State& st, std::int32_t i, std::int32_t m);
// make_waku(st, 0, 0) from the extremes of node_xyz columns 1..3 over the nodes from the
// selection base (Extremes3 of node_extremes.h), taken by the caller over the same nodes.
struct Extremes3;
bool make_main_frame(State& st, const Extremes3& numbered);
// The same over the nodes of the elements.
bool make_waku_e(State& st, std::int32_t i, std::int32_t m);
// The set command's frame form: cancel hides the frame; else a box of the selected nodes
// (ib 1) or elements (ib 2).
void Set_waku_form(State& st, std::int32_t i, std::int32_t ib);
// Draws the frame lines in black from their projected ends, in four pieces each.
void draw_waku_lines(const State& st, gui::Canvas& c);
// The quick frame picture: white, the global triad, the frame lines and, while the axes are
// shown, the local systems; then shown.
void Byouga_Frame(State& st);

}  // namespace view
