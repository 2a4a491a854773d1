// Fuzz harness: one input is NASTRAN bulk data (.nas), read as the file-input command reads it.
#include "fuzz/reader_harness.h"
#include "import/nastran_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::put_input("deck.nas", data, size);
  auto st = fuzz::reader_state();
  importer::Read_NEi_file(*st, path, false);
  return 0;
}
