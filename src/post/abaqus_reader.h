// The Abaqus printed output reader (.dat of a static run): node and element definitions,
// nodal displacements and the nodal averages of element stresses of the last increment, for
// eight-node solids and three- and four-node shells.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct State;

namespace post {

struct ResultImage;

// Reads the listing at `linux_path` into `image` (shown in messages as `name`). Throws
// ListingError when the listing cannot be read to its end.
void read_abaqus_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image);

// Face axes at corner j (1..4) of a shell with corner coordinates xyz[0..3]: e1 along the
// edge to the next corner, e2 in the face plane perpendicular to it, both of unit length.
void define_f1_f9_aba(const std::array<std::array<double, 3>, 4>& xyz, int j, std::array<double, 3>& shell_axis_1,
                      std::array<double, 3>& shell_axis_2);

}  // namespace post
