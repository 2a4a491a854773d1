// The output-plan commands this folder gives the dispatchers.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace output {

void register_handlers(core::CommandHandlers& h);

}  // namespace output
