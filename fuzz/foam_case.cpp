// Fuzz harness for the OpenFOAM readers: the first byte picks the polyMesh (the rest split at NUL
// bytes into its points, faces and owner files; a part left out is a file that does not exist)
// or the case's controlDict (the rest is the file).
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "reader_harness.h"
#include "import/openfoam_case.h"
#include "import/openfoam_mesh.h"

namespace {

constexpr const char* kMeshFiles[] = {"points", "faces", "owner"};

std::unique_ptr<State> make() {
  for (const char* dir : {"/C/TOLVATEMP/cas", "/C/TOLVATEMP/cas/constant", "/C/TOLVATEMP/cas/constant/polyMesh",
                          "/C/TOLVATEMP/cas/system"})
    ::mkdir((fuzz::drive_root() + dir).c_str(), 0755);
  return fuzz::reader_state();
}

void run(State& st, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::uint8_t* p = data + 1;
  const std::uint8_t* end = data + size;
  if (data[0] % 2 == 1) {
    importer::Read_controlDict(st, fuzz::put_input("cas/system/controlDict", p, std::size_t(end - p)));
    return;
  }
  for (const char* name : kMeshFiles) {
    const std::string file = std::string("cas/constant/polyMesh/") + name;
    if (p > end) {
      ::unlink((fuzz::drive_root() + "/C/TOLVATEMP/" + file).c_str());
      continue;
    }
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(p, 0, std::size_t(end - p)));
    const std::uint8_t* stop = nul ? nul : end;
    fuzz::put_input(file, p, std::size_t(stop - p));
    p = stop + 1;
  }
  importer::Read_Foam_file(st, "C:\\TOLVATEMP\\cas\\constant\\polyMesh\\");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::test_one_input({make, run}, data, size);
}
