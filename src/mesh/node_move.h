// The node move command (movenode / 節点移動): every selected node gets new coordinates from
// expressions in which its present coordinates appear as the variables xsel, ysel, zsel (or
// xmot, ymot, zmot), given on the line itself or computed by a block of lines between
// "start" and "end".
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// Line i; returns the last line the command consumed (the block's end line, else i).
std::int32_t set_node_movem(State& st, std::int32_t i);

// The short form: items 1-3 are the new coordinates of each selected node.
void set_node_move_1(State& st, std::int32_t i);

// The block form with the block lines first..last (the last one holds the coordinates).
void set_node_move(State& st, std::int32_t i, std::int32_t first, std::int32_t last);

// Occurrences of `word` in `text` in any case; 0 when a "!" stands before the first one.
std::int32_t num_buf(const std::string& text, const std::string& word);

}  // namespace mesh
