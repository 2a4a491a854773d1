/*
 * Expands the handler list into one null test per entry, so empty entries are named in list order.
 */
#include "core/command_handlers.h"

namespace core {

std::vector<std::string_view> missing_handlers(const CommandHandlers& h) {
  std::vector<std::string_view> names;
#define TOLVA_IF_MISSING(type, name) \
  if (h.name == nullptr) names.push_back(#name);
  TOLVA_COMMAND_HANDLERS(TOLVA_IF_MISSING)
#undef TOLVA_IF_MISSING
  return names;
}

}  // namespace core
