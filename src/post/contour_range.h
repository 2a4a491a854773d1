// The contour range of the post-processing panel (colour count, minimum, step), the extremes
// of the display values it derives from, and the number texts of its boxes and of the legend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct State;

namespace post {

// Number to text rounded to k decimals (halves to the even neighbour); a value that rounds
// to zero at k decimals keeps four significant digits instead of showing only zeros.
std::string Sishago(double x1, std::int32_t k);
// The same with the integer part zero-padded to m digits.
std::string Sishagoxx(double x1, std::int32_t k, std::int32_t m);
// Number to text truncated to k decimals (k < 0: whole tens, hundreds ...).
std::string Kirisute(double x1, std::int32_t k);

// The slot of conter_para (unused by the range itself) that says whether the range is still to
// be set for the loaded result: 1 from a result load until the automatic range runs or a box of
// the range is changed, so that the first contour of a new result takes the automatic range.
constexpr int kRangePending = 2;
// A result was loaded: its first contour takes the automatic range unless the boxes are set first.
void range_after_load(State& st);
// The user (or a button) changed a box of the range: the range is set.
void range_set_by_box(State& st);

// The surface kind of an element by its connectivity row c and attribute row a: 0 neither (a
// bar), 1 shell, 2 solid. Eight slots: a negative type marks the second-order shell. Fewer: a
// negative property marks the tetrahedron. Ten slots are always a solid.
inline int surface_kind(const std::int32_t* c, const std::int32_t* a) {
  if (c[3] < 1 || c[4] < 1) return 0;
  if (c[9] >= 1 && c[10] >= 1) return 2;
  return (c[5] >= 1 && c[8] >= 1 ? a[3] < 0 : a[1] >= 0) ? 1 : 2;
}
// The first shell and the first solid among the selected elements (none: SIZE_MAX).
struct SelectedKinds {
  std::size_t shell = SIZE_MAX, solid = SIZE_MAX;
};

// Extremes over the nodes selected in the filter bar (node display) or over the nodes of the
// selected elements (element display), with the rank list of the counted nodes. The element
// display's walk also finds, when its rows are the elements' own (no shell surface shift), the
// selected elements' kinds into `kinds` and says so, sparing shell_check a second walk.
void Define_Max_Min_nn(State& st);
bool Define_Max_Min_ee(State& st, SelectedKinds* kinds = nullptr);
// Automatic range: minimum = data minimum, step = data range / colour count, into the boxes.
void Define_Auto_Conter(State& st);
// Reads the typed minimum and step and derives the maximum.
void define_color_step(State& st);
// Repairs an unusable colour count or range before drawing.
void Check_BScale(State& st);
// The contour request: validates the boxes, recomputes values and range. False when refused.
bool Bunpu_button(State& st);

// Arrow buttons: colour count up and down, minimum up and down, step up and down; automatic
// range; labelled extreme up and down.
void BitBtn7Click(State& st);
void BitBtn10Click(State& st);
void BitBtn8Click(State& st);
void BitBtn11Click(State& st);
void BitBtn9Click(State& st);
void BitBtn12Click(State& st);
void BitBtn16Click(State& st);
void BitBtn1Click(State& st);
void BitBtn2Click(State& st);

}  // namespace post
