// Windows as data: each form's table of parents and design-time geometry, and the one resolver
// that turns parents, bounds, docking, anchors and visibility into rectangles. Headless: the
// display and the layout tests ask the same resolver, so they cannot disagree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gui/widgets.h"

namespace gui {

// One control's declaration: where it sits and how it behaves when its parent changes size.
struct LayoutRow {
  const char* name;    // the control's name as its form declares it
  const char* parent;  // "" for the form itself; else a Panel, group box, Page, TabControl ...
  int left, top, width, height;  // design time, relative to the parent's client area
  Align align = Align::None;     // docks as the platform does (declaration order; client last)
  unsigned anchors = akLeft | akTop;
  bool visible = true;  // design-time visibility
  bool enabled = true;
};

// Sets parent, bounds, align, anchors, visible and enabled of the named controls; a name or parent
// the form does not declare throws std::logic_error naming form and control. Right and bottom
// anchors keep the distances to the parent's size at this call: a form's rows that anchor to its
// edges want its client size (the design size) set before.
void apply_layout(Form& form, const LayoutRow* rows, std::size_t count);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Placed {
  const Control* control;
  Rect rect;  // absolute, in the form's client area
  Rect clip;  // the intersection of its parents' client areas
  bool shown;    // it and every parent visible
  bool enabled;  // it and every parent enabled
};

// Runs align and anchors (moving controls as the platform does on a resize), then returns every
// control's absolute rectangle in the form's client area, its clip (the intersection of its
// parents' client areas), shown (it and all parents visible) and enabled (it and all parents).
std::vector<Placed> resolve(Form& form);

// The size of a form's client area as a window shows it: its client size, or, where the form
// leaves that to its controls (0), the extent of its shown controls and a margin of 4 (at least
// 100 x 40). `placed` is resolve(form) when the caller has it, else null.
Rect shown_client(Form& form, const std::vector<Placed>* placed = nullptr);

// A caption as buttons, labels and menus show it: "&" marks the next letter (underlined) and goes,
// "&&" is one "&".
std::string shown_caption(std::string_view caption);

}  // namespace gui
