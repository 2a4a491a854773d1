#include "import/register_handlers.h"

#include "core/command_handlers.h"
#include "import/abaqus_reader.h"
#include "import/nastran_reader.h"

namespace importer {

void register_handlers(core::CommandHandlers& h) {
  h.Read_aba_file = Read_aba_file;
  h.Read_NEi_file = Read_NEi_file;
}

}  // namespace importer
