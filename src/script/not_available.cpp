#include "script/not_available.h"

#include "app/state.h"
#include "mesh/coord_systems.h"
#include "mesh/elem_select.h"
#include "mesh/node_define.h"
#include "mesh/node_elem_sets.h"
#include "mesh/node_select.h"
#include "mesh/set_recall.h"
#include "script/arrays.h"
#include "script/if_statements.h"
#include "script/loops.h"
#include "script/messages.h"
#include "script/parameters.h"
#include "script/variable_cmd.h"

namespace script {

namespace {

// Every handler the dispatchers call, with its function in this build or nullptr while the
// subsystem that owns it is not built. Wiring a handler: replace its nullptr (and include the
// owner's header above).
#define TOLVA_COMMAND_HANDLERS(X) \
  X(refresh_loop_indexes, &script::refresh_loop_indexes) \
  X(Loop_end_test, &script::Loop_end_test) \
  X(Set_If, &script::Set_If) \
  X(Set_hensuu, &script::Set_hensuu) \
  X(Set_jyousuu, &script::Set_jyousuu) \
  X(Set_Hairetu_define, &script::Set_Hairetu_define) \
  X(Set_Hairetu, &script::Set_Hairetu) \
  X(Set_Hairetu_narabi, &script::Set_Hairetu_narabi) \
  X(Set_Tikan, nullptr) \
  X(Set_Combob, nullptr) \
  X(Set_Combobx, nullptr) \
  X(Define_param, nullptr) \
  X(Set_version, nullptr) \
  X(Define_Kousoku, nullptr) \
  X(Set_kyoyou, nullptr) \
  X(Set_Byouga, nullptr) \
  X(Set_Moji, nullptr) \
  X(Define_item_text_f18, nullptr) \
  X(Define_button_f18, nullptr) \
  X(Npick_wa, nullptr) \
  X(Set_setten, &mesh::Set_setten) \
  X(Set_Tuujyou, &mesh::Set_Tuujyou) \
  X(Set_Entou_2, &mesh::Set_Entou_2) \
  X(Set_Entou, &mesh::Set_Entou) \
  X(Set_kyuu, &mesh::Set_kyuu) \
  X(Set_Hokan_Z, nullptr) \
  X(Define_short, nullptr) \
  X(input_infile, nullptr) \
  X(Set_Node_Fill, nullptr) \
  X(Set_Node_Fill_Rinkaku, nullptr) \
  X(set_node_movem, nullptr) \
  X(Set_Node_SymCopy, nullptr) \
  X(Set_Node_SymCopy_s, nullptr) \
  X(hairetu_check_A, nullptr) \
  X(Set_Node_Copy, nullptr) \
  X(Set_Node_Copy_s, nullptr) \
  X(Set_Node_copy_h, nullptr) \
  X(Set_Node_copy_sh, nullptr) \
  X(niji_sakusei, nullptr) \
  X(Set_Elem, nullptr) \
  X(Set_Elem_Pro, nullptr) \
  X(Set_Elem_Copy, nullptr) \
  X(Set_Elem_Copys, nullptr) \
  X(Set_Elem_Copy_shell_solid, nullptr) \
  X(Set_Elem_Copy_solid_solid, nullptr) \
  X(Set_Elem_Copy_solid_shell, nullptr) \
  X(Set_Elem_Copy_eshift, nullptr) \
  X(set_elemcopy_nodeshell, nullptr) \
  X(Check_kakudo, nullptr) \
  X(Set_elem_order, nullptr) \
  X(set_elem_del, nullptr) \
  X(Set_Elem_Shell_Merge, nullptr) \
  X(Set_Node_Del, nullptr) \
  X(set_node_num, nullptr) \
  X(Set_Ncompress, nullptr) \
  X(Set_Node_Merge, nullptr) \
  X(Set_men, nullptr) \
  X(Set_men_mk, nullptr) \
  X(Set_R_Cover, nullptr) \
  X(set_kaku_cover, nullptr) \
  X(Set_ec_bunkatu, nullptr) \
  X(set_poason, nullptr) \
  X(Set_nsel, &mesh::Set_nsel) \
  X(Set_esel_new, &mesh::Set_esel_new) \
  X(Set_NEset_to, &mesh::Set_NEset_to) \
  X(Set_NEset_from, &mesh::Set_NEset_from) \
  X(Set_NEset_from_2, &mesh::Set_NEset_from_2) \
  X(set_nodecopy_head, nullptr) \
  X(buf_to_buf, nullptr) \
  X(Set_ShutuRyoku, nullptr) \
  X(Set_ShutuRyoku_Henkou, nullptr) \
  X(Set_keta, nullptr) \
  X(Set_Node_card, nullptr) \
  X(Set_Elem_Card, nullptr) \
  X(Set_nout, nullptr) \
  X(Set_eout_Quad4, nullptr) \
  X(Set_eout_ansys, nullptr) \
  X(Set_eout_Marc, nullptr) \
  X(Set_Dennetu_Out, nullptr) \
  X(set_kousoku, nullptr) \
  X(Define_Solver, nullptr) \
  X(solver_code, nullptr) \
  X(Set_Combo_zu, nullptr) \
  X(set_koumoku, nullptr) \
  X(torikomi, nullptr) \
  X(set_pipe, nullptr) \
  X(Define_fin_kabe, nullptr) \
  X(Set_fin, nullptr) \
  X(Make_CNT_HEAT, nullptr) \
  X(Qv_data_on, nullptr)

#define TOLVA_AS_INIT(name, fn) .name = fn,
constexpr CommandHandlers kHandlers = {TOLVA_COMMAND_HANDLERS(TOLVA_AS_INIT)};
#undef TOLVA_AS_INIT

}  // namespace

const CommandHandlers& command_handlers() { return kHandlers; }

const CommandHandlers& handlers(const State& st) {
  const CommandHandlers* stand_ins = st.script.dispatch.handlers;
  return stand_ins != nullptr ? *stand_ins : kHandlers;
}

void say_not_available(State& st, std::int32_t i) {
  const std::string& word = st.script.script_items[0];
  say(st, i, "Error: " + word + " is not available in this build",
      "エラー　" + word + " はこの版では利用できません");
}

std::vector<std::string_view> missing_handlers() {
  std::vector<std::string_view> names;
#define TOLVA_IF_MISSING(name, fn) \
  if (kHandlers.name == nullptr) names.push_back(#name);
  TOLVA_COMMAND_HANDLERS(TOLVA_IF_MISSING)
#undef TOLVA_IF_MISSING
  return names;
}

#undef TOLVA_COMMAND_HANDLERS

}  // namespace script
