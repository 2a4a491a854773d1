// The result readers this folder gives the dispatchers.
#pragma once

namespace core {
struct CommandHandlers;
}

namespace post {

void register_handlers(core::CommandHandlers& h);

}  // namespace post
