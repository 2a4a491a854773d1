// ADVENTURE mesh files (.msh) and the sniff that tells them from FrontISTR and Abaqus-style
// meshes of the same extension.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace importer {

// 2 for a line beginning "!node" (FrontISTR), 3 for "*node" (Abaqus-style), 1 for a count line
// of 1 to 12 digits (ADVENTURE), 0 otherwise.
std::int32_t adv_Line_check(std::string_view bline);
// The verdict of the first of the first `jj` lines whose verdict is not 0, else 0.
std::int32_t adv_check(State& st, const std::string& path, std::int32_t jj);
// Reads the element count, the tetrahedra (0-based node indices), the node count and the nodes.
void Read_Adventure_inFile(State& st, const std::string& path, bool node_only);

}  // namespace importer
