// Marc input decks (.dat): recognition and the reader of nodes, elements, sets and materials.
#pragma once

#include <string>

struct State;

namespace importer {

// Reads the deck into the current model, appending; an error names file and line and marks the
// read as failed. `node_only` is not used by this format.
void Read_Marc_file(State& st, const std::string& path, bool node_only);
// True when at least four of the first 25 lines begin with alloc, sizin, eleme or solve.
bool check_Marc(State& st, const std::string& path);

}  // namespace importer
