// StarCD version 3 models: vertex (.vrt), cell (.cel) and boundary (.bnd) files of one base name.
#pragma once

#include <string>

struct State;

namespace importer {

// `path` is the cell file; cells of four and eight vertices become elements, boundary faces
// four-node shells in one element set per run of equal boundary names.
void Read_Star_file(State& st, const std::string& path, bool node_only);

}  // namespace importer
