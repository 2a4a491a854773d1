// State of the script interpreter: items of the current line, messages, names and values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "script/dispatch.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "script/tokenizer.h"

#include "script/card_watch.h"
#include "script/param_window.h"
#include "script/prepost_items.h"
#include "script/run_settings.h"
#include "script/run_state.h"
#include "script/value_functions.h"

namespace script {

struct ScriptState {
  std::array<std::string, 21> script_items;  // item 0 the command word, 1..20 its items
  std::array<std::int32_t, 21> len_buf{};    // [0] byte length of item 0
  bool use_p = false;  // a + in quoted text was replaced by the plus marker
  TokenizerState tokenizer;
  MessageState messages;
  NamesState names;
  QueryState queries;  // node found by number, ordered node list of the band search
  RunState run;  // script slots, run driver marks, goto, if-block and loop tables
  DispatchState dispatch;  // reverse flag and element copy option of the dispatchers
  ExprState expr;  // nesting of the expression evaluator
  PrePostState prepost;  // what the PrePost commands keep for one PrePost run
  RunSettings settings;  // tolerance, scale and view state of the setting commands
  ValueFunctionState values;  // atai_flag and buf_atai of the last value-function call
  CardWatchState card_watch;  // variables read by recorded card templates
  ParamWindowState param_window;  // parameter-file endings, change entries, warnings
};

}  // namespace script
