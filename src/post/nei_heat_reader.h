// The NEi Nastran heat-transfer listing reader: the mesh from the tables echoed in the listing
// (only the grid points that elements use), the property table for a thermal-stress deck, and
// the grid temperatures.
#pragma once

#include <string>

struct State;

namespace post {

struct ResultImage;

// Reads the listing at `linux_path` (named `name` in messages) into `image`. Throws
// ListingError when the listing cannot be read to its end.
void read_nei_heat_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image);

}  // namespace post
