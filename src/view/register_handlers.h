// The drawing entries this folder gives the dispatchers and the other folders.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace view {

void register_handlers(core::CommandHandlers& h);

}  // namespace view
