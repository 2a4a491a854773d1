// The script's heat-condition output (伝熱条件出力, フィン伝熱条件出力): records what the
// heat-transfer writers of the save read (the node snapshot of the output group).
#pragma once

#include <cstdint>

struct State;

namespace output {

void Set_Dennetu_Out(State& st, std::int32_t i);

}  // namespace output
