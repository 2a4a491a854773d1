#include "import/register_handlers.h"

#include "core/command_handlers.h"
#include "import/openfoam_case.h"
#include "import/openfoam_mesh.h"
#include "import/universal_reader.h"
#include "import/vtk_reader.h"

namespace importer {

void register_handlers(core::CommandHandlers& h) {
  // each reader adds its entry here
  h.Read_Foam_file = [](State& st, const std::string& f, bool) { Read_Foam_file(st, f); };
  h.Read_Vtk_file = &Read_Vtk_file;
  h.Read_Univ_file = [](State& st, const std::string& f, bool) { Read_Univ_file(st, f); };
  h.check_polymesh = &check_polymesh;
  h.Read_controlDict = &Read_controlDict;
}

}  // namespace importer
