// The handlers of other subsystems that the command dispatchers call, in one table. An empty
// entry is a handler that this build does not have yet: its commands answer with the
// not-available message, which is an error and stops the run. Wiring a handler is one line of
// not_available.cpp, so the set of empty entries only shrinks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct State;

namespace script {

using LineHandler = void (*)(State&, std::int32_t);
using LineHandlerInt = void (*)(State&, std::int32_t, std::int32_t);
using LineHandlerBool = void (*)(State&, std::int32_t, bool);
using LineQuery = std::int32_t (*)(State&, std::int32_t);
using LineText = std::string (*)(State&, std::int32_t);
using TextExpander = std::string (*)(State&, std::int32_t, const std::string&);
using TextHandler = void (*)(State&, std::int32_t, const std::string&);
using MarcHandler = void (*)(State&, std::int32_t, std::int32_t, std::int32_t);
using StateHandler = void (*)(State&);
using StateValue = double (*)(const State&);
using StateFlag = bool (*)(const State&);

struct CommandHandlers {
  // Interpreter: loops and the if statement.
  StateHandler refresh_loop_indexes;
  LineHandler Loop_end_test;
  bool (*Set_If)(State&, std::int32_t);

  // Variables, parameters, arrays and setting commands.
  LineHandler Set_hensuu;
  LineHandler Set_jyousuu;
  LineHandler Set_Hairetu_define;
  LineHandler Set_Hairetu;
  LineHandler Set_Hairetu_narabi;
  LineHandler Set_Tikan;
  LineHandlerInt Set_Combob;
  LineHandler Set_Combobx;
  LineHandler Define_param;
  LineHandler Set_version;
  LineHandler Define_Kousoku;
  LineHandler Set_kyoyou;
  LineHandler Set_Byouga;
  LineHandler Set_Moji;
  LineHandler Define_item_text_f18;
  LineHandler Define_button_f18;
  LineHandler Npick_wa;

  // Node commands.
  LineHandler Set_setten;
  LineHandler Set_Tuujyou;
  LineHandler Set_Entou_2;
  LineHandler Set_Entou;
  LineHandler Set_kyuu;
  LineHandler Set_Hokan_Z;
  LineHandler Define_short;
  LineHandler input_infile;
  LineHandler Set_Node_Fill;
  LineHandler Set_Node_Fill_Rinkaku;
  LineQuery set_node_movem;  // returns the line of the block's closing "end"
  LineHandler Set_Node_SymCopy;
  LineHandler Set_Node_SymCopy_s;
  LineQuery hairetu_check_A;  // axis whose increment names an array, 0 for none
  LineHandler Set_Node_Copy;
  LineHandler Set_Node_Copy_s;
  LineHandler Set_Node_copy_h;
  LineHandler Set_Node_copy_sh;
  LineHandlerBool niji_sakusei;

  // Element commands and mesh generation.
  LineHandler Set_Elem;
  LineHandlerInt Set_Elem_Pro;
  LineHandlerBool Set_Elem_Copy;
  LineHandlerBool Set_Elem_Copys;
  LineHandlerBool Set_Elem_Copy_shell_solid;
  LineHandler Set_Elem_Copy_solid_solid;
  LineHandler Set_Elem_Copy_solid_shell;
  LineHandler Set_Elem_Copy_eshift;
  LineHandler set_elemcopy_nodeshell;
  LineHandler Check_kakudo;
  LineHandler Set_elem_order;
  LineHandler set_elem_del;
  LineHandler Set_Elem_Shell_Merge;
  LineHandler Set_Node_Del;
  LineHandler set_node_num;
  LineHandler Set_Ncompress;
  LineHandler Set_Node_Merge;
  LineHandler Set_men;
  LineHandler Set_men_mk;
  LineHandler Set_R_Cover;
  LineHandler set_kaku_cover;
  LineHandler Set_ec_bunkatu;
  LineHandler set_poason;

  // Selection and sets.
  LineHandler Set_nsel;
  LineHandler Set_esel_new;
  LineHandlerInt Set_NEset_to;
  LineHandlerInt Set_NEset_from;
  LineHandlerInt Set_NEset_from_2;
  LineText set_nodecopy_head;

  // Solver deck output.
  TextExpander buf_to_buf;
  LineHandler Set_ShutuRyoku;
  LineHandler Set_ShutuRyoku_Henkou;
  LineHandler Set_keta;
  LineHandler Set_Node_card;
  LineHandler Set_Elem_Card;
  LineHandler Set_nout;
  LineHandler Set_eout_Quad4;
  LineHandler Set_eout_ansys;
  MarcHandler Set_eout_Marc;
  LineHandler Set_Dennetu_Out;
  LineHandler set_kousoku;

  // Solver set-up.
  LineHandler Define_Solver;
  StateValue solver_code;

  // Parameter window.
  LineHandler Set_Combo_zu;
  LineHandler set_koumoku;

  // Heat-exchanger module.
  LineHandler torikomi;
  LineHandler set_pipe;
  StateHandler Define_fin_kabe;
  LineHandler Set_fin;
  TextHandler Make_CNT_HEAT;
  StateFlag Qv_data_on;
};

// The handlers of this build.
const CommandHandlers& command_handlers();
// The handlers a dispatch uses: the stand-ins of the state when it has them, else the build's.
const CommandHandlers& handlers(const State& st);

// Writes the not-available message for line i, naming its command word (item 0).
void say_not_available(State& st, std::int32_t i);

// Names of the handlers this build does not have (for the information of tools and tests).
std::vector<std::string_view> missing_handlers();

}  // namespace script
