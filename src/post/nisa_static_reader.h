// The NISA static listing reader: the element-type table, nodes, elements, node temperatures,
// and per load step the nodal displacements and the nodal stresses on two shell layers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct State;

namespace post {

struct ResultImage;

// How a listing's long stretches of like lines are found and taken whole. The defaults suit the
// program; tests read line by line (`stretches` off) or cut the file into many small parts and
// take short stretches, to compare.
struct NisaPlan {
  bool stretches = true;
  std::size_t parts = 0;         // parts of the file searched side by side; 0: one a core, at most 8
  std::int64_t min_lines = 256;  // shorter stretches are read line by line
};

// Reads the listing at `linux_path` (named `name` in messages) into `image`. Throws
// ListingError when the listing cannot be read to its end.
void read_nisa_static_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image,
                              const NisaPlan& plan);
void read_nisa_static_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image);

}  // namespace post
