// Unticking a check box from code without running its click handler, for handlers and loaders
// that untick a box and then go on as with the box unticked themselves.
#pragma once

namespace gui {
class CheckBox;
}

namespace core {

void untick_quietly(gui::CheckBox& box);

}  // namespace core
