// Fuzz harness for the other model readers: the first byte of an input picks the reader (Marc,
// NISA, ADVENTURE, atlas, StarCD, ELF, VTK, universal, FrontISTR), the rest is the file.
#include <string>

#include "fuzz/reader_harness.h"
#include "import/adventure_reader.h"
#include "import/atlas_reader.h"
#include "import/elf_reader.h"
#include "import/frontistr_reader.h"
#include "import/marc_reader.h"
#include "import/nisa_reader.h"
#include "import/starcd_reader.h"
#include "import/universal_reader.h"
#include "import/vtk_reader.h"

namespace {

struct Reader {
  const char* file;
  void (*read)(State&, const std::string&);
};

constexpr Reader kReaders[] = {
    {"deck.dat", [](State& st, const std::string& p) { importer::Read_Marc_file(st, p, false); }},
    {"deck.nis", [](State& st, const std::string& p) { importer::Read_nisa_file(st, p, false); }},
    {"mesh.msh", [](State& st, const std::string& p) { importer::Read_Adventure_inFile(st, p, false); }},
    {"deck.atl", [](State& st, const std::string& p) { importer::Read_atlas_file(st, p, false); }},
    {"deck.inp", [](State& st, const std::string& p) { importer::Read_Star_file(st, p, false); }},
    {"mesh.meg", [](State& st, const std::string& p) { importer::Read_meg_file(st, p, false); }},
    {"mesh.vtk", [](State& st, const std::string& p) { importer::Read_Vtk_file(st, p, false); }},
    {"mesh.unv", [](State& st, const std::string& p) { importer::Read_Univ_file(st, p); }},
    {"mesh.msh", [](State& st, const std::string& p) { importer::Read_frontistr_inFile(st, p, false); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Reader& r = kReaders[data[0] % (sizeof kReaders / sizeof kReaders[0])];
  const std::string path = fuzz::put_input(r.file, data + 1, size - 1);
  auto st = fuzz::reader_state();
  r.read(*st, path);
  return 0;
}
