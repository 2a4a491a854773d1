// The handler table's types as the dispatchers name them (the table is the state's, reached as
// `st.handlers`; a test puts its stand-ins into it), and the answer of a command whose handler
// this build does not have yet.
#pragma once

#include <cstdint>

#include "core/command_handlers.h"

struct State;

namespace script {

using core::CommandHandlers;
using core::LineHandler;
using core::LineHandlerBool;
using core::LineHandlerInt;
using core::LineQuery;
using core::LineText;
using core::MarcHandler;
using core::StateFlag;
using core::StateHandler;
using core::StateValue;
using core::TextExpander;
using core::TextHandler;

// Writes the not-available message for line i, naming its command word (item 0).
void say_not_available(State& st, std::int32_t i);

// Fills the entries of the interpreter, the variable, parameter and array commands.
void register_handlers(CommandHandlers& h);

}  // namespace script
