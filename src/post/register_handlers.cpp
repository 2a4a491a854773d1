#include "post/register_handlers.h"

#include "core/command_handlers.h"
#include "post/frontistr_result.h"

namespace post {

void register_handlers(core::CommandHandlers& h) { h.Read_Front_Datafile_a = &Read_Front_Datafile_a; }

}  // namespace post
