// The NISA static listing reader: the element-type table, nodes, elements, node temperatures,
// and per load step the nodal displacements and the nodal stresses on two shell layers.
#pragma once

#include <string>

struct State;

namespace post {

struct ResultImage;

// Reads the listing at `linux_path` (named `name` in messages) into `image`. Throws
// ListingError when the listing cannot be read to its end.
void read_nisa_static_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image);

}  // namespace post
