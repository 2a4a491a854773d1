// OpenFOAM runs of the OpenFOAM panel: the mesh, solver and VTK conversion batches of the case
// folder in VTK_E2, written in the work folder, run, and followed until their listing appears.
#pragma once

#include <string>
#include <vector>

struct State;

namespace importer {

// The batch lines; `what` names the batch: the mesh batch (11 lines), the solver batch and the
// VTK conversion batch (10 lines each).
enum class FoamBatch { mesh, solver, vtk };
std::vector<std::string> foam_batch_lines(const State& st, FoamBatch what);

// Writes, starts and follows the mesh batch (the argument is not used).
void Make_BatchFile_start_Blockmesh(State& st, int unused);
// k >= 1: the solver batch; k <= 0: the VTK conversion batch.
void Make_BatchFile_start_Vtk(State& st, int k);

void Foam_mesh_makeBClick(State& st);
void foam_sClick(State& st);

}  // namespace importer
