// Upkeep of the named sets around the rest of the model: membership carried over a renumbering
// of elements, the export texts of the sets marked for later reference and their reading back,
// the kind summary of flagged elements and the removal of nodes that no element uses.
#pragma once

#include "mesh/area_volume.h"

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace mesh {

// Carries every element set over a renumbering: new_index[k] is the new index of old element k
// (0 when it is gone) for k = 1..nelemb. Appends the report to buf_atai.
void elem_sakujyo_fromset(State& st, std::int32_t nelemb, const std::vector<std::int32_t>& new_index);

// After a node renumbering: new_number[k] is the new number of old node index k (its sign is
// ignored; the node is gone when the number has no node now) for k = 1..nodesb. Carries every
// node set over and leaves the report in buf_atai. After the node delete of line i (i >= 0), a
// node set that lost a member fails the run, unless item 3 of the line is 2 or a node set's name
// begins or ends with "temp".
void node_sakujyo_fromset(State& st, std::int32_t nodesb, const std::vector<std::int32_t>& new_number,
                          std::int32_t i = -1);

// The kinds (1 node, 2 element) of the sets marked for later reference, as one digit each.
std::string NEset_to_NE(const State& st);
// Membership of row k in the marked sets, one "1" or "0" each.
std::string E_OK_buf(const State& st, std::int32_t k);
// Applies a membership text to row k: position j (from 1) is set j + jb; element rows go through
// elem_index (number-to-index of the reader; entry k).
void Set_NE_OKS(State& st, std::int32_t k, std::int32_t jb, const std::string& buf,
                const std::vector<std::int32_t>& elem_index);
// The same with the set offset taken from the kind entry of set 0.
void Set_NE_OKS2(State& st, std::int32_t k, const std::string& buf, const std::vector<std::int32_t>& elem_index);


// Removes every node that no element uses; the kept nodes move down with all their per-node data.
void node_from_elem(State& st);

}  // namespace mesh
