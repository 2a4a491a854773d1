// Whether a post expression is evaluated node by node: shared by the node selection by a post
// quantity (mesh) and the post panel's expression values (post).
#pragma once

#include <string>

struct State;

namespace core {

// True when `text` names a per-node quantity, so that it is an expression evaluated node by node.
bool Enzan_set(const State& st, const std::string& text);

}  // namespace core
