/*
 * Connects the output commands to the core handler table by storing function addresses, so that a
 * holder of the table can call them through its pointers.
 */
#include "output/register_handlers.h"

#include "core/command_handlers.h"
#include "output/card_sets.h"
#include "output/element_output.h"
#include "output/heat_output.h"
#include "output/line_template.h"
#include "output/node_output.h"
#include "output/plan_commands.h"

namespace output {

// Runs no command; slots of h not assigned here keep their earlier values.
void register_handlers(core::CommandHandlers& h) {
  h.buf_to_buf = &buf_to_buf;
  h.henkan_buf2_card = &henkan_buf2_card;
  h.shutu_buf_to_buf = &shutu_buf_to_buf;
  h.Set_ShutuRyoku = &Set_ShutuRyoku;
  h.Set_ShutuRyoku_Henkou = &Set_ShutuRyoku_Henkou;
  h.Set_keta = &Set_keta;
  h.Set_nout = &Set_nout;
  h.set_kousoku = &set_kousoku;
  h.Set_eout_Quad4 = &Set_eout_Quad4;
  h.Set_Node_card = &Set_Node_card;
  h.Set_Elem_Card = &Set_Elem_Card;
  h.Set_eout_ansys = &Set_eout_ansys;
  h.Set_eout_Marc = &Set_eout_Marc;
  h.Set_Dennetu_Out = &Set_Dennetu_Out;
}

}  // namespace output
