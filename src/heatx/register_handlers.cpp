/*
 * Enters the addresses of eight functions of this module in the command handler table, so that
 * whoever holds the table reaches them through its pointers; other entries are left as they were.
 */
#include "heatx/register_handlers.h"

#include "core/command_handlers.h"
#include "heatx/exchanger_panels.h"
#include "heatx/exchanger_place.h"
#include "heatx/frontistr_heat.h"
#include "heatx/fin_commands.h"
#include "heatx/join_store.h"
#include "heatx/pipe_command.h"

namespace heatx {

void register_handlers(core::CommandHandlers& h) {
  h.Set_fin = &Set_fin;
  h.Define_fin_kabe = &Define_fin_kabe;
  h.set_pipe = &set_pipe;
  h.torikomi = &torikomi;
  h.Make_CNT_HEAT = &Make_CNT_HEAT;
  h.Para_tp_QZ_panel = &Para_tp_QZ_panel;
  h.migi_hida_color = &migi_hida_color;
  h.qv_panel_top_set = &qv_panel_top_set;
}

}  // namespace heatx
