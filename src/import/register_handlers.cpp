/*
 * Fills the reader slots of a command-handler table with this folder's model readers, so that
 * whoever holds the table starts a read through a slot. Where a reader takes fewer parameters than
 * its slot passes, a lambda bridges the two.
 */
#include "import/register_handlers.h"

#include "core/command_handlers.h"
#include "import/adventure_reader.h"
#include "import/atlas_reader.h"
#include "import/elf_reader.h"
#include "import/frontistr_reader.h"
#include "import/marc_reader.h"
#include "import/nisa_reader.h"
#include "import/starcd_reader.h"
#include "import/abaqus_reader.h"
#include "import/nastran_reader.h"
#include "import/openfoam_case.h"
#include "import/openfoam_mesh.h"
#include "import/openfoam_panel.h"
#include "import/universal_reader.h"
#include "import/vtk_reader.h"

namespace importer {

void register_handlers(core::CommandHandlers& h) {
  // Marc, NISA, ADVENTURE (with the .msh sniff), StarCD, Atlas and ELF readers.
  h.check_Marc = check_Marc;
  h.adv_check = adv_check;
  h.Read_Star_file = Read_Star_file;
  h.check_atlas = check_atlas;
  h.Read_meg_file = Read_meg_file;
  // The slot passes a third argument, a bool, that this reader has no parameter for; the lambda
  // drops it.
  h.Read_Foam_file = [](State& st, const std::string& f, bool) { Read_Foam_file(st, f); };
  h.Read_Vtk_file = &Read_Vtk_file;
  h.Read_Univ_file = [](State& st, const std::string& f, bool) { Read_Univ_file(st, f); };
}

}  // namespace importer
