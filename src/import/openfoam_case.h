// The OpenFOAM case services of the OpenFOAM panel: where a chosen file lies in its case, the
// presence of the mesh files and the system dictionaries, the mesh tool of the Allrun script,
// the blueCFD installation, and the application and times of controlDict.
#pragma once

#include <string>

struct State;

namespace importer {

// Case-position codes of check_polymesh (a time folder answers its time, 0 or more).
constexpr double kFoamRunScript = -108;
constexpr double kFoamPolyMesh = -100;
constexpr double kFoamConstant = -105;
constexpr double kFoamSystem = -200;

// Where `data` (a file, or a mesh folder ending in a backslash) lies in its case; checks the five
// mesh files and sets the computation, VTK and mesh-read buttons and the VTK combo.
double check_polymesh(State& st, const std::string& data);
// True when the case folder of VTK_E2, its system folder and the three dictionaries exist.
bool check_3files(State& st);
// "blockmesh", "fluentmeshtofoam" or "***": the mesh tool that the Allrun script `data` calls.
std::string check_allrun(State& st, const std::string& data);
// True when E_Blue names an existing blueCFD folder; otherwise says where to install it.
bool blue_check(State& st);
// Reads the application and times of controlDict `data` into dtime and Foa_sol_panel; returns
// the solver code of the application (0 for none).
double Read_controlDict(State& st, const std::string& data);

}  // namespace importer
