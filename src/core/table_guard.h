// The model tables after a start whose allocation did not complete (memory ran out, or the user
// stopped it): every entry that would write them refuses with one message instead.
#pragma once

#include <string>

struct State;

namespace core {

struct ModelTables;

// True after an allocation that ran out of memory or was stopped: the tables are empty or cut
// short and nothing may write them. A state whose tables were never sized is not such a state.
bool tables_unusable(const ModelTables& m);

// The refusal of an entry that would write the tables, in English or Japanese; it begins with
// the error word and says why (memory or stop) and what to do.
std::string tables_refusal_text(const ModelTables& m, bool english);

// The menu entries' guard: false when the tables are usable; otherwise shows the refusal in a
// message box, marks the run's verdict as failed and returns true (the caller writes nothing).
bool refuse_without_tables(State& st);

}  // namespace core
