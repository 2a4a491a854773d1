#include "post/register_handlers.h"

#include "core/command_handlers.h"
#include "post/result_load.h"

namespace post {

// Post fills its own entry for the result loading that the file-input command asks of it; what
// else other folders call of it (the FrontISTR result reading, the result dialog, the expression
// values) the program's wiring hands them.
void register_handlers(core::CommandHandlers& h) { h.Read_Result = &Read_Result; }

}  // namespace post
