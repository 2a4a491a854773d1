// The exchanger's pipe values that scripts read by name: the bent upper row's pipe positions,
// with the error of a row that cannot be placed written as a message of no script line.
#pragma once

#include <cstdint>
#include <string_view>

struct State;

namespace script {

// Pipe j of the bent row: kx 1 its x, kx 2 the row's height above the straight row.
double upipe_xy_value(State& st, std::int32_t j, std::int32_t kx);
// The evaluator's pipe names (lower case): "dpipe_ge_cho_qv_ovant", "dpipe_ue_cho_qv_ovant" and
// "upipe_xy_qv[j][1]" / "[j][2]" for j = 1 .. the bent row's pipe count; false for any other.
bool pipe_named_value(State& st, std::string_view lowered, double& v);

}  // namespace script
