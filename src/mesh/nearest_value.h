// The nearest-point value functions (near, nearx, ..., snearz): the number or one coordinate of
// the node nearest to a point, optionally moving it onto the point, or with the option e the
// element whose centre is nearest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace mesh {

// Value function of line i whose lower-cased keyword k begins with near or snear; `expl` gets
// the explanation (empty for the forms that end without one; atai_flag is then set where the
// form counts as answered).
double near_value(State& st, std::int32_t i, std::string_view k, std::string& expl);

}  // namespace mesh
