// The attribute-range step after a model was built or read: the node-number lookup rebuilt, the
// ranges of the property, material and type numbers and of the element numbers, and consecutive
// element numbers when the numbers the elements hold cannot serve.
#pragma once

struct State;

namespace core {

void Define_EPmax(State& st);

}  // namespace core
