// Fuzz harness: one input is an Abaqus / CalculiX deck (.inp), read as the file-input command
// reads it, nodes and elements, then nodes only. Any bytes must end in a model or a refusal.
#include "fuzz/reader_harness.h"
#include "import/abaqus_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::put_input("deck.inp", data, size);
  for (bool nodes_only : {false, true}) {
    auto st = fuzz::reader_state();
    importer::Read_aba_file(*st, path, nodes_only);
  }
  return 0;
}
