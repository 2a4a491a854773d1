// The OpenFOAM polyMesh reader: every point a node, every face a triangle or quadrilateral shell,
// and the internal and boundary faces as two element sets.
#pragma once

#include <string>

struct State;

namespace importer {

// Reads the ASCII mesh in folder `data` (ending in a backslash): points, faces and owner.
void Read_Foam_file(State& st, const std::string& data);

}  // namespace importer
