// The handlers of the heat-exchanger module: its commands, the heat-transfer writers and the
// design data flag.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace heatx {

void register_handlers(core::CommandHandlers& h);

}  // namespace heatx
