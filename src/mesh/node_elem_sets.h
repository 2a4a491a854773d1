// Named node and element sets: the set-name lookup shared by every command that names a set,
// and the storing form of the node and element selection commands.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// Number of the set that `buf` names as a whole word (ASCII case ignored; bounded on the left by
// the start, a blank, a comma or "=", on the right by the end, a blank or a comma), the lowest
// such number; -1 when none.
std::int32_t NEset_to_n(const State& st, const std::string& buf);

// Whether a set name is temporary: it ends with "temp" followed by at most two characters.
bool is_temporary_set_name(const std::string& name);

// nodesel / elemsel with item 1 "set", "set_to" or "setto": stores the script selection of nodes
// (ib 1) or elements (ib 2) of line i under the name of item 2.
void Set_NEset_to(State& st, std::int32_t i, std::int32_t ib);

}  // namespace mesh
