#include "heatx/register_handlers.h"

#include "core/command_handlers.h"
#include "heatx/deck_heat.h"
#include "heatx/design_values.h"
#include "heatx/exchanger_panels.h"
#include "heatx/frontistr_heat.h"
#include "heatx/fin_commands.h"
#include "heatx/join_store.h"
#include "heatx/pipe_command.h"

namespace heatx {

void register_handlers(core::CommandHandlers& h) {
  h.Qv_data_on = &Qv_data_on;
  h.Set_fin = &Set_fin;
  h.Define_fin_kabe = &Define_fin_kabe;
  h.set_pipe = &set_pipe;
  h.torikomi = &torikomi;
  h.Make_CNT_HEAT = &Make_CNT_HEAT;
  h.save_dennetu_ansys = &save_dennetu_ansys;
  h.Save_Dennetu_NEi = &Save_Dennetu_NEi;
  h.Save_Dennetu_Nisa = &Save_Dennetu_Nisa;
  h.Make_HECMW_Ktemp_CTRL = &Make_HECMW_Ktemp_CTRL;
  h.Make_HECMW_NYUUR_CTRL = &Make_HECMW_NYUUR_CTRL;
  h.Para_tp_QZ_panel = &Para_tp_QZ_panel;
  h.GT_para_hozon = &GT_para_hozon;
  h.migi_hida_color = &migi_hida_color;
  h.elem_node_info = &elem_node_info;
}

}  // namespace heatx
