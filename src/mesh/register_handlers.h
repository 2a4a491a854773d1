// The node, element and selection commands this folder gives the dispatchers.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace mesh {

void register_handlers(core::CommandHandlers& h);

}  // namespace mesh
