// The element shape check: every face of every chosen element is tested for corner angles near
// 0 or 180 degrees, for short edges and, for quadrilaterals in a coordinate plane, for a concave
// or crossed outline. The failed elements stay chosen and their faces marked in a rebuilt face
// list; one line reports the counts.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// i: the script line that asked (0 for the filter bar); mm: 2 (failures are errors of the run),
// -2 (report only) or 3 (the filter bar: the work mark into byte 1); k_max the allowed angle in
// degrees, nagasa the shortest allowed edge.
void elem_check_from_eok(State& st, std::int32_t i, std::int32_t mm, double k_max, double nagasa);

}  // namespace mesh
