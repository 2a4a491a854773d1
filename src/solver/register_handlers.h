// The solver commands this folder gives the dispatchers.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace solver {

void register_handlers(core::CommandHandlers& h);

}  // namespace solver
