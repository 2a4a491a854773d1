// Marking the start-script slot of a loaded result: the slot whose script the result's
// parameter file names gets the pressed look.
#pragma once

#include <string>

struct State;

namespace ui {

// Raises the 30 slot buttons when the slot panel has no caption.
void Emac_reset(State& st);
// Marks slot |j| (1..30); j < 0 also greys the captions.
void kidou_set_j(State& st, int j);
// Marks the slot whose script file is `name` (a leading "*" greys the captions). Of two slots
// with the same script the later wins, unless the current slot matched first.
void kidou_set(State& st, const std::string& name);

}  // namespace ui
