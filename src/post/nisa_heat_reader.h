// The NISA heat-transfer readers: the listing of a heat-transfer analysis and the listing of a
// HEAT3 run. Both rebuild nodes and elements from the listing and keep one temperature per node
// (the last temperature table of the file).
#pragma once

#include <string>

struct State;

namespace post {

struct ResultImage;

// The heat-transfer listing at `linux_path` (named `name` in messages) into `image`. Throws
// ListingError when the listing cannot be read to its end.
void read_nisa_heat_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image);
// The same for the HEAT3 listing.
void read_nisa_heat3_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image);

}  // namespace post
