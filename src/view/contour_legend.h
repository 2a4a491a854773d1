// The contour legend, the extreme-value label and the data-file caption: movable boxes on the
// main picture, drawn into the back buffer after a contour plot and straight onto the window
// while the mouse drags them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace gui {
class Canvas;
}

namespace view {

// A level of the legend: rounded to k decimals, its integer part zero-padded to m places.
std::string Sishagoxx(double x, std::int32_t k, std::int32_t m);
// The digit places of the legend's level texts for the contour minimum and maximum.
std::int32_t legend_digits(double m0, double m1);
// The number of colours the legend shows (the post panel's, within the legend's room).
double legend_colours(const State& st);
// The level texts of the legend from the bottom row up: n rows, and in a band plot the contour
// maximum on top; arrows where values lie beyond the ends.
std::vector<std::string> legend_level_texts(const State& st);
// Width factor of the label boxes by the main window's font size.
double width_factor(int font_size);
// The label text of rank r for a value at a node.
std::string maxmin_text(const State& st, std::int32_t r, double value, std::int32_t node_number);

// The legend into the back buffer, then the extreme-value label and the caption.
void Draw_conter_Scale(State& st, gui::Canvas& back, bool drag);
// The legend on the window surface (drag colours when drag), snapping to the caption's left edge.
void Draw_conter_Scale_M(State& st, gui::Canvas& window, bool drag);
// The extreme-value label into the back buffer, and on the window with the snaps of a drag.
void Draw_max_min(State& st, gui::Canvas& back, bool drag);
void Draw_max_min_m(State& st, gui::Canvas& window, bool drag);
// Erases the leader line of the label of the rank shown in the post panel's Edit4.
void Draw_max_min_white_m(State& st, gui::Canvas& window);
// The data-file caption into the back buffer (nothing without a data file), and on the window.
void draw_Fname(State& st, gui::Canvas& back, bool drag);
void draw_Fname_M(State& st, gui::Canvas& window, bool drag);

}  // namespace view
