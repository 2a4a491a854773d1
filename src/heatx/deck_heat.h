// The heat-transfer blocks that go into an open solver deck when the output plan replays the
// script's heat-condition output: ANSYS surface loads, NEi Nastran surface elements with their
// convection cards, NISA convection cards. Each returns false (with a message box) when it
// refused to write, so the save stops rather than write a deck that would mislead.
#pragma once

#include <cstdint>

struct State;
namespace platform {
class LineWriter;
}

namespace heatx {

bool save_dennetu_ansys(State& st, platform::LineWriter& w);
bool Save_Dennetu_Nisa(State& st, platform::LineWriter& w);
bool Save_Dennetu_NEi(State& st, platform::LineWriter& w);

}  // namespace heatx
