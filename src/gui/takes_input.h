// Whether a user's input can reach a control.
#pragma once

namespace gui {

class Control;

// False when the control or a panel it sits in is disabled or hidden: the window shows no part
// of it, or shows it greyed, so a click, a key or a pick cannot reach it.
bool takes_input(const Control& c);

}  // namespace gui
