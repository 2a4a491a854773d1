// Fills the view's entries of the command handler table and its notifications.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace view {

void register_handlers(core::CommandHandlers& h);

}  // namespace view
