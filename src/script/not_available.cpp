/*
 * Connects the script commands to the handler table and answers for commands that have no handler.
 * register_handlers only stores function addresses; nothing runs until a caller goes through the
 * table, and a caller that finds a null entry can refuse its line with say_not_available.
 */
#include "script/not_available.h"
#include "script/table_file.h"

#include "core/state.h"
#include "script/arrays.h"
#include "script/if_statements.h"
#include "script/loops.h"
#include "script/messages.h"
#include "script/param_window.h"
#include "script/parameters.h"
#include "script/prepost_items.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "script/variable_cmd.h"
#include "core/command_handlers.h"

namespace script {

// Entries not assigned here keep the value they already had.
void register_handlers(CommandHandlers& h) {
  h.refresh_loop_indexes = &refresh_loop_indexes;
  h.Loop_end_test = &Loop_end_test;
  h.Set_If = &Set_If;
  h.Set_hensuu = &Set_hensuu;
  h.Set_jyousuu = &Set_jyousuu;
  h.Set_Hairetu_define = &Set_Hairetu_define;
  h.Set_Hairetu = &Set_Hairetu;
  h.Set_Hairetu_narabi = &Set_Hairetu_narabi;
  h.Read_table = &Read_table;
  h.read_Temperature = &read_Temperature;
  h.Set_version = &Set_version;
  h.Define_Kousoku = &Define_Kousoku;
  h.Set_kyoyou = &Set_kyoyou;
  h.Set_Byouga = &Set_Byouga;
  h.Set_Moji = &Set_Moji;
  h.Define_button_f18 = &Define_button_f18;
  h.Define_item_text_f18 = &Define_item_text_f18;
  h.Define_param = &Define_param;
  h.Set_Combob = &Set_Combob;
  h.Set_Combobx = &Set_Combobx;
  h.Set_Tikan = &Set_Tikan;
}

// The word comes from the items of the current line, so call this before another line replaces
// them.
void say_not_available(State& st, std::int32_t i) {
  const std::string& word = st.script.script_items[0];
  say(st, i, "Error: " + word + " is not available in this build",
      "エラー　" + word + " はこの版では利用できません");
}

}  // namespace script
