/*
 * Connects the mesh commands to the dispatcher table by storing one function per entry. Callers
 * then reach a command through core::CommandHandlers without including its header. The assignments
 * do not depend on one another, so their order carries no meaning.
 */
#include "mesh/register_handlers.h"
#include "mesh/tube_hole.h"

#include "core/command_handlers.h"
#include "mesh/area_volume.h"
#include "mesh/array_nodes.h"
#include "mesh/coord_systems.h"
#include "mesh/elem_second_order.h"
#include "mesh/cover.h"
#include "mesh/elem_select.h"
#include "mesh/filter_bar.h"
#include "mesh/element_checks.h"
#include "mesh/element_copy.h"
#include "mesh/element_define.h"
#include "mesh/element_delete.h"
#include "mesh/element_order.h"
#include "mesh/element_rebuild.h"
#include "mesh/node_coord_stmt.h"
#include "mesh/node_copy.h"
#include "mesh/node_copy_selected.h"
#include "mesh/node_copy_support.h"
#include "mesh/node_define.h"
#include "mesh/node_elem_sets.h"
#include "mesh/node_merge.h"
#include "mesh/node_fill.h"
#include "mesh/node_mirror.h"
#include "mesh/node_move.h"
#include "mesh/node_row_fill.h"
#include "mesh/nearest_value.h"
#include "mesh/node_select.h"
#include "mesh/entity_list.h"
#include "mesh/second_order.h"
#include "mesh/selection_model.h"
#include "mesh/selection_passes.h"
#include "mesh/set_recall.h"
#include "mesh/shell_solid.h"
#include "mesh/smoothing.h"
#include "mesh/surface_elements.h"

namespace mesh {

// Only fills entries and runs no command, so it needs no State. Whatever an entry held before is
// overwritten. The last entry goes through a small lambda that fixes the call at the state and the
// line number and passes the result back.
void register_handlers(core::CommandHandlers& h) {
  h.Set_setten = &Set_setten;
  h.Set_Tuujyou = &Set_Tuujyou;
  h.Set_Entou_2 = &Set_Entou_2;
  h.Set_Entou = &Set_Entou;
  h.Set_kyuu = &Set_kyuu;
  h.xxn_set = &xxn_set;
  h.period_check_set = &period_check_set;
  h.Set_Hokan_Z = &Set_Hokan_Z;
  h.Define_short = &Define_short;
  h.Set_Node_Fill = &Set_Node_Fill;
  // Only the script-line form of the row fill gets an entry; Set_Node_Fill_Nsou takes its end
  // nodes and ratio as arguments and is not put in the table.
  h.Set_Node_Fill_Rinkaku = &Set_Node_Fill_Rinkaku;
  h.set_node_movem = &set_node_movem;
  h.Set_Node_SymCopy = &Set_Node_SymCopy;
  h.Set_Node_SymCopy_s = &Set_Node_SymCopy_s;
  h.nsel_to_Hairetu = &nsel_to_Hairetu;
  h.Hairetu_to_nsel = &Hairetu_to_nsel;
  h.hairetu_check_A = &hairetu_check_A;
  h.Set_Node_Copy = &Set_Node_Copy;
  h.Set_Node_Copy_s = &Set_Node_Copy_s;
  h.Set_Node_copy_h = &Set_Node_copy_h;
  h.Set_Node_copy_sh = &Set_Node_copy_sh;
  h.Set_Elem = &Set_Elem;
  h.Set_Elem_Pro = &Set_Elem_Pro;
  h.Set_Elem_Copy = &Set_Elem_Copy;
  h.Set_Elem_Copys = &Set_Elem_Copys;
  h.Set_Elem_Copy_solid_solid = &Set_Elem_Copy_solid_solid;
  h.Set_Elem_Copy_eshift = &Set_Elem_Copy_eshift;
  h.Npick_wa = &Npick_wa;
  h.Set_Elem_Copy_shell_solid = &Set_Elem_Copy_shell_solid;
  h.Set_Elem_Copy_solid_shell = &Set_Elem_Copy_solid_shell;
  h.set_elemcopy_nodeshell = &set_elemcopy_nodeshell;
  h.Check_kakudo = &Check_kakudo;
  h.set_poason = &set_poason;
  h.volume_or_area = &volume_or_area;
  // Takes a third argument, show, which callers have to supply: with false, the command returns at
  // once while its panel is hidden.
  h.niji_sakusei = &niji_sakusei;
  h.set_elem_del = &set_elem_del;
  h.Set_Node_Del = &Set_Node_Del;
  h.Set_elem_order = &Set_elem_order;
  h.set_node_num = &set_node_num;
  h.Set_Ncompress = &Set_Ncompress;
  // Also used from inside the mesh code: niji_sakusei fetches Set_Node_Merge from st.handlers and
  // refuses its line when that entry is null, so second-order conversion depends on it being
  // filled.
  h.Set_Node_Merge = &Set_Node_Merge;
  h.Set_Elem_Shell_Merge = &Set_Elem_Shell_Merge;
  h.Set_Elem_Copy_shell_shell_2 = &Set_Elem_Copy_shell_shell_2;
  h.Set_men = &Set_men;
  h.Set_men_mk = &Set_men_mk;
  h.Set_nsel = &Set_nsel;
  h.near_value = &near_value;
  h.setten_sel = &setten_sel;
  h.Set_esel_new = &Set_esel_new;
  h.Set_NEset_to = &Set_NEset_to;
  h.Set_NEset_from = &Set_NEset_from;
  h.Set_NEset_from_2 = &Set_NEset_from_2;
  h.Set_ec_bunkatu = &Set_ec_bunkatu;
  h.Set_R_Cover = &Set_R_Cover;
  h.set_kaku_cover = &set_kaku_cover;
  // The list window's copy-head command.
  h.set_nodecopy_head = [](State& st, std::int32_t i) { return set_nodecopy_head(st, i); };
}

}  // namespace mesh
