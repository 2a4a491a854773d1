/*
 * Decides by substring tests on the lowered text whether it counts as per-node; text containing
 * "node" is settled before "n_tmp" is looked for.
 */
#include "core/node_expression.h"

#include <string_view>

#include "core/text_helpers.h"

namespace core {

bool Enzan_set(const std::string& text, bool post_panel_shown) {
  const std::string l = lower_ascii(text);
  if (l.find("node") != std::string::npos) {
    for (std::string_view q : {"nodex", "nodey", "nodez"})
      if (l.find(q) != std::string::npos) return true;
    if (!post_panel_shown) return false;
    for (std::string_view q : {"nodeux", "nodeuy", "nodeuz", "nodetx", "nodety", "nodetz", "nodett", "nodehx", "nodehy", "nodehz"})
      if (l.find(q) != std::string::npos) return true;
    // So "node1+n_tmp" gives false, though "n_tmp" alone gives true.
    return false;
  }
  return l.find("n_tmp") != std::string::npos;
}

}  // namespace core
