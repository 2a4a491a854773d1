// The standard .tvx file: the model in the system's own solver-neutral text (header, node rows,
// two lines per element) and, when asked, the current result values of the nodes; and the
// output menu's two items that ask for its name and write it.
#pragma once

#include <string>

#include "output/deck_save.h"

struct State;

namespace output {

// Writes the standard file data (a Windows path), replacing an existing one only when it is
// complete. With Dread the nodes' current values (displacement x, y, z and temperature) follow
// as the result block of one iteration.
SaveResult output_hyoujyun(State& st, const std::string& data, bool Dread);

// The output menu's items: the save dialog, the overwrite question, the writer (model only,
// or with the results).
void out_tvx_1Click(State& st);
void out_tvx_2Click(State& st);

}  // namespace output
