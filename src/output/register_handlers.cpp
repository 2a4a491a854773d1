#include "output/register_handlers.h"

#include "core/command_handlers.h"
#include "output/line_template.h"
#include "output/node_output.h"
#include "output/plan_commands.h"

namespace output {

void register_handlers(core::CommandHandlers& h) {
  h.buf_to_buf = &buf_to_buf;
  h.Set_ShutuRyoku = &Set_ShutuRyoku;
  h.Set_ShutuRyoku_Henkou = &Set_ShutuRyoku_Henkou;
  h.Set_keta = &Set_keta;
  h.Set_nout = &Set_nout;
  h.set_kousoku = &set_kousoku;
}

}  // namespace output
