// Small helpers the element commands share: items of the current line, integer items whose
// evaluation may fail, number texts and the node checks of rows built from node numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "script/expression.h"
#include "script/script_state.h"

namespace mesh {

inline std::string& line_item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

inline std::string txt(std::int64_t v) { return std::to_string(v); }

// Item k of line i as an integer; false when its evaluation reported an error (the command
// then ends without a message of its own, leaving the model as it was).
inline bool read_int_item(State& st, std::int32_t i, int k, std::int32_t& out) {
  const bool before = st.script_error;
  out = script::Buf_to_Int(st, i, line_item(st, k));
  return before || !st.script_error;
}

// Index of node number n when a node bears it, else 0 (numbers outside 1..node_num_max, also
// sums that left the 32-bit range, name no node).
std::int32_t defined_node_index(State& st, std::int64_t n);

// Element indices first..last, in that direction.
std::vector<std::int32_t> index_run(std::int32_t first, std::int32_t last);

// The refusal of an element table without room for what a command would add.
void say_elem_capacity(State& st, std::int32_t i);

// The refusal of a source range reaching element e past the element count.
void say_source_past_count(State& st, std::int32_t i, std::int32_t e);

}  // namespace mesh
