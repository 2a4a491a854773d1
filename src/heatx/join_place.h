// Placement of the imported exchanger model beside the current one: the integral join when the
// join mode begins with "一体", else the separate placement, which checks heights, flanges, fin
// count and length, then appends the imported model shifted along x with its node numbers
// raised past the current ones.
#pragma once

#include <cstdint>

struct State;

namespace heatx {

// Places the imported model on the right (migi true) or left; i goes to the integral join.
// True when placed; false, the model unchanged, when a check or the capacity refuses it.
bool Buffa_Out(State& st, bool migi, std::int32_t i);

}  // namespace heatx
