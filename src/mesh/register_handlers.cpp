#include "mesh/register_handlers.h"

#include "core/command_handlers.h"
#include "mesh/coord_systems.h"
#include "mesh/node_coord_stmt.h"
#include "mesh/node_define.h"

namespace mesh {

void register_handlers(core::CommandHandlers& h) {
  h.Set_setten = &Set_setten;
  h.Set_Tuujyou = &Set_Tuujyou;
  h.Set_Entou_2 = &Set_Entou_2;
  h.Set_Entou = &Set_Entou;
  h.Set_kyuu = &Set_kyuu;
  h.xxn_set = &xxn_set;
  h.period_check_set = &period_check_set;
}

}  // namespace mesh
