// NISA input decks (.nis) and the element-type and real-constant tables of NISA heat-transfer
// output, kept for a thermal-stress deck.
#pragma once

#include <string>

struct State;

namespace importer {

// Reads *ELTYPE, *RCTABLE, *NODES and *ELEMENTS up to the first *MAT, *VEC or *END block. With
// `node_only` it only counts node lines and elements and sets run_node_count.
void Read_nisa_file(State& st, const std::string& path, bool node_only);
// Rebuilds eltype_rc_lines and eltype_rc_count from the tables that a heat-transfer run echoes
// into its printed output `path`.
void Read_real_type_Heat3(State& st, const std::string& path);

}  // namespace importer
