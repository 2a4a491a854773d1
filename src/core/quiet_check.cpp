/*
 * Moves the click handler aside while the box is unticked, then restores it.
 */
#include "core/quiet_check.h"

#include <utility>

#include "gui/widgets.h"

namespace core {

void untick_quietly(gui::CheckBox& box) {
  auto handler = std::move(box.on_click);
  box.set_checked(false);
  box.on_click = std::move(handler);
}

}  // namespace core
