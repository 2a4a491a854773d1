#include "solver/register_handlers.h"

#include "core/command_handlers.h"
#include "solver/solver_command.h"
#include "solver/solver_panel.h"

namespace solver {

void register_handlers(core::CommandHandlers& h) {
  h.Define_Solver = &Define_Solver;
  h.solver_code = &solver_code;
  h.calculix_version_shown = &show_calculix_version;
}

}  // namespace solver
