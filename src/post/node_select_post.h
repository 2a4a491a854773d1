// The "post" form of the node selection command: chooses the result quantity that the contour
// plot and the list window show per node, and the two word tests it shares with the post panel.
#pragma once

#include <cstdint>
#include <string>

#include "core/node_expression.h"

struct State;

namespace post {

// nodesel, post, quantity [, order [, set]]: line i.
void Set_nsel_Post(State& st, std::int32_t i);

// True when `text` is not empty and equals (exactly or ignoring case) an entry of the post
// panel's item list.
bool ux_set(const State& st, const std::string& text);

// Whether `text` names a per-node quantity; post's expression values ask the same.
using core::Enzan_set;

}  // namespace post
