#include "post/register_handlers.h"

#include "core/command_handlers.h"
#include "post/expression_values.h"
#include "post/frontistr_result.h"
#include "post/result_open.h"

namespace post {

void register_handlers(core::CommandHandlers& h) {
  h.Read_Front_Datafile_a = &Read_Front_Datafile_a;
  h.Dread_click_1 = &Dread_click_1;
  h.Enzan_atai_set = &Enzan_atai_set;
}

}  // namespace post
