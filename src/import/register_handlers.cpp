#include "import/register_handlers.h"

#include "core/command_handlers.h"

namespace importer {

void register_handlers(core::CommandHandlers& h) {
  (void)h;  // each reader adds its entry here
}

}  // namespace importer
