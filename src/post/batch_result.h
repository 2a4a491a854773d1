// Loading the result of a batch slot by a double click on its row: the first-stage result or
// the thermal-stress result, when the row shows it ready.
#pragma once

#include <cstdint>

struct State;

namespace post {

// Loads batch slot k's result: j = 2 the first-stage row, j = 4 the thermal-stress row. True
// when the row was loaded; the caller then gives the row's text the colour of a loaded result.
bool Dread_k(State& st, std::int32_t k, std::int32_t j);

}  // namespace post
