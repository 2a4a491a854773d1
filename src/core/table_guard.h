// The model tables before a completed allocation (the capacity panel still waiting, memory run
// out, or the allocation stopped by the user): every entry that would write them refuses with
// one message instead.
#pragma once

#include <string>

struct State;

namespace core {

struct ModelTables;

// True until an allocation has run to its end: the tables are empty or cut short and nothing
// may write them.
bool tables_unusable(const ModelTables& m);

// The refusal of an entry that would write the tables, in English or Japanese; it begins with
// the error word and says why (memory, stop, or not yet allocated) and what to do.
std::string tables_refusal_text(const ModelTables& m, bool english);

// The menu entries' guard: false when the tables are usable; otherwise shows the refusal in a
// message box, marks the run's verdict as failed and returns true (the caller writes nothing).
bool refuse_without_tables(State& st);

}  // namespace core
