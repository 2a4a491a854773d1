// The model readers this folder gives the dispatchers and the file-input command.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace importer {

void register_handlers(core::CommandHandlers& h);

}  // namespace importer
