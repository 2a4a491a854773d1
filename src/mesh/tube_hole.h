// The tube-hole outline command (管の...): on a tube sheet of quadrilateral shells, the shells
// around each hole get a property number of their own and every hole edge a tube stub.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// Element kind of this command from the connection slots: 2, 4, 5, 7 or 8; only 4 takes part.
std::int32_t deine_nm(const State& st, std::int32_t e);

void Npick_wa(State& st, std::int32_t i);

}  // namespace mesh
