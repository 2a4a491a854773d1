// The FrontISTR mesh reader (.msh): node and element blocks, node, element and surface groups,
// and section lines; the data of any block may stand in a part file named after INPUT=.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace importer {

// Appends the mesh to the tables. With `node_only` the read ends after the first node block and
// sets run_node_count. A mesh that cannot be read whole (bad line, limit, missing part file) is
// reported with its file and line, and the model is put back as the call found it.
void Read_frontistr_inFile(State& st, const std::string& MshFile, bool node_only);

// Property number of a section line: N for a group named shell_N, -N for solid_N, 0 for
// neither (kx = 1); the material number after mat_ or mat (kx = 2). Up to three digits are
// taken. `ok` turns false when the characters taken are not a whole number.
std::int32_t shell_section(std::string_view buf, int kx, bool& ok);

}  // namespace importer
