// The Abaqus and CalculiX input deck reader: nodes, elements, node and element sets, surface
// sets, the sets of the first step's loads and supports, and include files.
#pragma once

#include <functional>
#include <string>

struct State;

namespace importer {

// Appends the deck's model to the tables. With `nodes_only` it reads up to the end of the first
// node block and sets run_node_count. A deck that cannot be read whole (bad line, limit, missing
// include) is reported with its file and line, and the model is put back as the call found it.
void Read_aba_file(State& st, const std::string& path, bool nodes_only);
// Read_aba_file, asking `report_refusal` before a refusal is reported: false puts the model back
// and reports nothing (for a caller with an earlier failure to report instead).
void read_aba_deck(State& st, const std::string& path, bool nodes_only, const std::function<bool()>& report_refusal);

// Element sets named pshell_N, psolid_N, shell_N, solid_N give their elements property N;
// material_N and mat_N material N. Signs of the tetrahedron and second-order marks stay.
void qz_group_to_real_msh(State& st);

}  // namespace importer
