// Fuzz harness: one input is NASTRAN bulk data (.nas), read as the file-input command reads it.
#include "reader_harness.h"
#include "import/nastran_reader.h"

namespace {

std::unique_ptr<State> make() { return fuzz::reader_state(); }

void run(State& st, const std::uint8_t* data, std::size_t size) {
  importer::Read_NEi_file(st, fuzz::put_input("deck.nas", data, size), false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::test_one_input({make, run}, data, size);
}
