// Fuzz harness: one input is an Abaqus / CalculiX deck (.inp), read as the file-input command
// reads it, nodes and elements, then nodes only. Any bytes must end in a model or a refusal.
#include "reader_harness.h"
#include "import/abaqus_reader.h"

namespace {

std::unique_ptr<State> make() { return fuzz::reader_state(); }

void run(State& st, const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::put_input("deck.inp", data, size);
  importer::Read_aba_file(st, path, false);
  // The node-only read starts from an emptied model as the batch runner's does.
  fuzz::reset_for_input(st);
  importer::Read_aba_file(st, path, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::test_one_input({make, run}, data, size);
}
