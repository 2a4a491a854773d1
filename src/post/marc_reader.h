// The Marc result reader (.t19): nodes, elements, and per increment the nodal displacements and
// the element stresses averaged to the nodes. A full read records where each increment starts,
// so that one increment can be read again later.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace post {

struct ResultImage;

// Full read of the result at `linux_path` (named `name` in messages) into `image`. Throws
// ListingError when the file cannot be read to its end.
void read_marc_result(State& st, const std::string& linux_path, const std::string& name, ResultImage& image);

// One increment k (from 1) of the loaded Marc result read again into rows 1..N; false with a
// message when it cannot be read (the tables stay as they were).
bool Read_Result_Marc(State& st, std::int32_t iter_target);

// The step list's choice j of a Marc result: read again, or copied from the rows of all steps.
void data_set_Iter_Marc(State& st, std::int32_t j);

}  // namespace post
