#include "solver/register_handlers.h"

#include "core/command_handlers.h"
#include "solver/openfoam_run.h"
#include "solver/solver_command.h"

namespace solver {

void register_handlers(core::CommandHandlers& h) {
  h.Define_Solver = &Define_Solver;
  h.solver_code = &solver_code;
  // The OpenFOAM panel (owned by the import side) starts its runs through these.
  h.Make_BatchFile_start_Vtk = [](State& st, std::int32_t k) { Make_BatchFile_start_Vtk(st, k); };
  h.foam_sClick = &foam_sClick;
  h.Foam_mesh_makeBClick = &Foam_mesh_makeBClick;
}

}  // namespace solver
