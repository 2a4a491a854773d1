// Whether a post expression is evaluated node by node: shared by the node selection by a post
// quantity (mesh) and the post panel's expression values (post).
#pragma once

#include <string>

namespace core {

// True when `text` names a per-node quantity, so that it is an expression evaluated node by node.
// The result quantities (nodeux, nodetx, nodehx, ...) count only while the post panel is shown
// (post_panel_shown, as its caller sees the panel).
bool Enzan_set(const std::string& text, bool post_panel_shown);

}  // namespace core
