// The handlers that the command dispatchers call, in one table per program (`st.handlers`). Each
// command folder fills its own entries when the state is assembled; an empty entry is a handler
// that this build does not have yet, and its commands answer with the not-available message. The
// table is the script layer's way up to the command folders; a command folder calls its own code
// and that of the folders below it directly and tells those above it of a change through the
// notifications, which the table carries so that every layer (and a test's stand-ins, put into
// the state's own table) reaches both alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/notifications.h"

struct State;

namespace core {

using LineHandlerInt = void (*)(State&, std::int32_t, std::int32_t);
using LineHandlerBool = void (*)(State&, std::int32_t, bool);
using LineQuery = std::int32_t (*)(State&, std::int32_t);
using LineText = std::string (*)(State&, std::int32_t);
using TextExpander = std::string (*)(State&, std::int32_t, const std::string&);
using TextHandler = void (*)(State&, std::int32_t, const std::string&);
using MarcHandler = void (*)(State&, std::int32_t, std::int32_t, std::int32_t);
using StateValue = double (*)(const State&);
using NameStatement = bool (*)(State&, std::int32_t, const std::string&);
using NameQuery = std::int32_t (*)(State&, std::int32_t, const std::string&);
using ValueQuery = double (*)(State&, std::int32_t, std::string_view, std::string&);
using FileCheck = bool (*)(State&, const std::string&);
using FileVerdict = std::int32_t (*)(State&, const std::string&, std::int32_t);  // file, lines to look at
using PathValue = double (*)(State&, const std::string&);
using TextTest = bool (*)(const State&, const std::string&);

// Every entry: X(type, name).
#define TOLVA_COMMAND_HANDLERS(X) \
  /* Interpreter: loops and the if statement. */ \
  X(StateHandler, refresh_loop_indexes) \
  X(LineHandler, Loop_end_test) \
  X(LineFlag, Set_If) \
  /* Variables, parameters, arrays and setting commands. */ \
  X(LineHandler, Set_hensuu) \
  X(LineHandler, Set_jyousuu) \
  X(LineHandler, Set_Hairetu_define) \
  X(LineHandler, Set_Hairetu) \
  X(LineHandler, Set_Hairetu_narabi) \
  X(LineHandler, Set_Tikan) \
  X(LineHandlerInt, Set_Combob) \
  X(LineHandler, Set_Combobx) \
  X(LineHandler, Define_param) \
  X(LineHandler, Set_version) \
  X(LineHandler, Define_Kousoku) \
  X(LineHandler, Set_kyoyou) \
  X(LineHandler, Set_Byouga) \
  X(LineHandler, Set_Moji) \
  X(LineHandler, Define_item_text_f18) \
  X(LineHandler, Define_button_f18) \
  X(LineHandler, Npick_wa) \
  /* Node commands. */ \
  X(LineHandler, Set_setten) \
  X(LineHandler, Set_Tuujyou) \
  X(LineHandler, Set_Entou_2) \
  X(LineHandler, Set_Entou) \
  X(LineHandler, Set_kyuu) \
  X(LineHandler, Set_Hokan_Z) \
  X(LineHandler, Define_short) \
  X(LineHandler, input_infile) \
  X(LineHandler, Set_Node_Fill) \
  X(LineHandler, Set_Node_Fill_Rinkaku) \
  X(LineQuery, set_node_movem)  /* returns the line of the block's closing "end" */ \
  X(LineHandler, Set_Node_SymCopy) \
  X(LineHandler, Set_Node_SymCopy_s) \
  X(TextHandler, nsel_to_Hairetu)  /* array[nsel]: the selected nodes into an array */ \
  X(TextHandler, Hairetu_to_nsel)  /* array[-nsel]: array values onto the selected nodes */ \
  X(LineQuery, hairetu_check_A)  /* axis whose increment names an array, 0 for none */ \
  X(LineHandler, Set_Node_Copy) \
  X(LineHandler, Set_Node_Copy_s) \
  X(LineHandler, Set_Node_copy_h) \
  X(LineHandler, Set_Node_copy_sh) \
  X(LineHandlerBool, niji_sakusei) \
  X(NameStatement, xxn_set)  /* false when the name item is no node-coordinate form */ \
  X(NameQuery, period_check_set)  /* 0 when the name item holds no period */ \
  /* Element commands and mesh generation. */ \
  X(LineHandler, Set_Elem) \
  X(LineHandlerInt, Set_Elem_Pro) \
  X(LineHandlerBool, Set_Elem_Copy) \
  X(LineHandlerBool, Set_Elem_Copys) \
  X(LineHandlerBool, Set_Elem_Copy_shell_solid) \
  X(LineHandler, Set_Elem_Copy_solid_solid) \
  X(LineHandler, Set_Elem_Copy_solid_shell) \
  X(LineHandler, Set_Elem_Copy_eshift) \
  X(LineHandler, set_elemcopy_nodeshell) \
  X(LineHandler, Check_kakudo) \
  X(LineHandler, Set_elem_order) \
  X(LineHandler, set_elem_del) \
  X(LineHandler, Set_Elem_Shell_Merge) \
  X(LineHandler, Set_Node_Del) \
  X(LineHandler, set_node_num) \
  X(LineHandler, Set_Ncompress) \
  X(LineHandler, Set_Node_Merge) \
  X(LineHandler, Set_Elem_Copy_shell_shell_2) \
  X(LineHandler, Set_men) \
  X(LineHandler, Set_men_mk) \
  X(LineHandler, Set_R_Cover) \
  X(LineHandler, set_kaku_cover) \
  X(LineHandler, Set_ec_bunkatu) \
  X(LineHandler, set_poason) \
  X(ValueQuery, volume_or_area)  /* value functions taiseki and menseki */ \
  /* Selection and sets. */ \
  X(LineHandler, Set_nsel) \
  X(ValueQuery, near_value)  /* value functions near, nearx, ..., snearz */ \
  X(LineHandler, setten_sel)  /* the filter bar's node pass; argument its mode (4: script selection) */ \
  X(LineHandler, Set_esel_new) \
  X(LineHandlerInt, Set_NEset_to) \
  X(LineHandlerInt, Set_NEset_from) \
  X(LineHandlerInt, Set_NEset_from_2) \
  X(LineText, set_nodecopy_head) \
  X(LineHandler, Set_nsel_Post)  /* nodesel,post: the result quantity per node (post) */ \
  X(LineHandlerInt, Set_waku_form)  /* set,frame: the drawing frame's set (view; 1 nodes, 2 elements) */ \
  /* The view commands: fitting, focus, attribute colours and the picture file. */ \
  X(LineHandler, Auto_Size_m)  /* argument: 1 fit the drawn part, 2 the whole model */ \
  X(LineHandler, Auto_Focus_m)  /* argument as Auto_Size_m */ \
  X(StateHandler, ipanel_push)  /* draws coloured by the chosen attribute */ \
  X(LineQuery, define_kpr)  /* the chosen attribute's key, its value lists kept in step (no argument) */ \
  X(TextExpander, out_chok_jpeg)  /* full picture path, empty when refused */ \
  /* Solver deck output. */ \
  X(TextExpander, buf_to_buf) \
  X(TextExpander, henkan_buf2_card)  /* record-time freezing of a template */ \
  X(TextExpander, shutu_buf_to_buf)  /* an output-name expression to its text */ \
  X(LineHandler, Set_ShutuRyoku) \
  X(LineHandler, Set_ShutuRyoku_Henkou) \
  X(LineHandler, Set_keta) \
  X(LineHandler, Set_Node_card) \
  X(LineHandler, Set_Elem_Card) \
  X(LineHandler, Set_nout) \
  X(LineHandler, Set_eout_Quad4) \
  X(LineHandler, Set_eout_ansys) \
  X(MarcHandler, Set_eout_Marc) \
  X(LineHandler, Set_Dennetu_Out) \
  X(TextHandler, Make_CNT_HEAT)  /* the heat-transfer control of an output record (line, deck) */ \
  X(LineHandler, set_kousoku) \
  /* Solver set-up. */ \
  X(LineHandler, Define_Solver) \
  X(StateValue, solver_code) \
  /* Parameter window. */ \
  X(LineHandler, Set_Combo_zu) \
  X(LineHandler, set_koumoku) \
  /* Heat-exchanger module. */ \
  X(LineHandler, torikomi) \
  X(LineHandler, set_pipe) \
  X(StateHandler, Define_fin_kabe) \
  X(LineHandler, Set_fin) \
  X(FileReader, Read_Qv_data)  /* a design data file that a script slot names (full path) */ \
  /* The post-processing run of script slot 6 over the model in memory (start-up runs). */ \
  X(StateHandler, Trace_Memo_4) \
  /* Files that the file-input command hands on, with the line index and full path. */ \
  X(TextHandler, Read_table) \
  X(TextHandler, read_Temperature) \
  /* Format checks of the read wrappers, the StarCD and ELF readers. */ \
  X(FileCheck, check_Marc) \
  X(FileCheck, check_atlas) \
  X(FileVerdict, adv_check) \
  X(DeckReader, Read_Star_file) \
  X(DeckReader, Read_meg_file) \
  /* OpenFOAM and universal readers (the VTK flag is mesh-only). */ \
  X(DeckReader, Read_Foam_file) \
  X(DeckReader, Read_Vtk_file) \
  X(DeckReader, Read_Univ_file)

struct CommandHandlers : Notifications {
#define TOLVA_HANDLER_FIELD(type, name) type name = nullptr;
  TOLVA_COMMAND_HANDLERS(TOLVA_HANDLER_FIELD)
#undef TOLVA_HANDLER_FIELD
};

// Names of the entries that are still empty.
std::vector<std::string_view> missing_handlers(const CommandHandlers& h);

}  // namespace core
