// The node command (single node by coordinates, at another node, or at the intersection of two
// lines through nodes), and the refusals shared by the commands that store nodes.
#pragma once

#include <array>
#include <cstdint>

struct State;

namespace mesh {

// The refusals that every command storing nodes shares: a node number outside
// 1..node_num_max-1, and a node table without room (the capacity message of the dispatcher).
void say_node_number_refused(State& st, std::int32_t i);
void say_node_table_full(State& st, std::int32_t i);

// node / 節点: line i. A line whose item 5 names a second node goes to the range command.
void Set_setten(State& st, std::int32_t i);

}  // namespace mesh
