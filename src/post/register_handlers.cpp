#include "post/register_handlers.h"

#include "core/command_handlers.h"

namespace post {

// Post fills no entry of the table itself: what other folders call of it (the FrontISTR result
// reading, the result dialog, the expression values) the program's wiring hands them.
void register_handlers(core::CommandHandlers&) {}

}  // namespace post
