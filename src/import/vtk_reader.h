// The legacy VTK reader: an ASCII unstructured grid as OpenFOAM's VTK conversion and Gmsh write
// it, with the velocity and pressure arrays of its data sections unless the mesh alone is asked.
#pragma once

#include <string>

struct State;

namespace importer {

void Read_Vtk_file(State& st, const std::string& data, bool mesh_only);

}  // namespace importer
