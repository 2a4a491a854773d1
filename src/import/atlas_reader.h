// Atlas grid files: a "grid" node section and a "conc" element section, each closed by -1.
#pragma once

#include <string>

struct State;

namespace importer {

// True when the "grid"/"conc" lines among the first ten lines hold one "(" and one ")".
bool check_atlas(State& st, const std::string& path);
// Reads nodes and elements, appending to the model.
void Read_atlas_file(State& st, const std::string& path, bool node_only);

}  // namespace importer
