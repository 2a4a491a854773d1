// Node coordinate output: the command that records a node layout with a snapshot of the selected
// nodes, and the writer that puts one line per recorded node into the deck at save time.
#pragma once

#include <cstdint>
#include <string>

struct State;
namespace platform {
class LineWriter;
}

namespace output {

// output...node / 節点出力: records the layout of description d and the node snapshot.
void Set_nout(State& st, std::int32_t i);
// ELF node check: false when a script-selected node belongs to an element of another class than
// the one demanded (ii = 1 solids, 2 shells).
bool mgr_check(const State& st, std::int32_t ii);
// Writes the nodes of the current description (out_plan_counts[0]) into the deck. False when a
// stop request ended it early.
bool Save_Node(State& st, platform::LineWriter& deck);
// The five-character ELF name of a non-negative number.
std::string Int_to_Elf(std::int32_t i, std::int32_t Real);

// Makes the per-description tables hold descriptions 1..node_ele_out.
void size_description_tables(State& st);

}  // namespace output
