// Reads one model deck through the program's deck reader, as the file-input command does, and
// prints the counts and the time of the read; with `nodes`, the nodes only, as a batch run's
// check read takes the deck it ran; with `plain`, every line by the line-by-line path (the
// readers without their fast path, for a comparison and a profile). Used by
// bench/read_vs_meshio.sh.
//   bench_deck_read FILE [capacity [nodes|all [plain]]]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "import/abaqus_reader.h"
#include "import/nastran_reader.h"
#include "platform/paths.h"
#include "support/sized_state.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [capacity]\n", argv[0]);
    return 2;
  }
  const int capacity = argc > 2 ? std::atoi(argv[2]) : 1000000;
  auto st = make_sized_state(capacity, true);
  const auto path = platform::linux_to_windows_path(argv[1]);
  if (!path) return 2;
  const std::string name = *path;
  const auto ext = name.substr(name.size() >= 4 ? name.size() - 4 : 0);
  const core::DeckReader reader = (ext == ".bdf" || ext == ".nas") ? &importer::Read_NEi_file : &importer::Read_aba_file;
  // <chrono> cannot be compiled to CP932 (its micro sign); the monotonic clock serves.
  timespec t0{}, t1{};
  core::ReadTuning tuning;
  tuning.plain_lines = argc > 4 && std::string(argv[4]) == "plain";
  const core::ScopedReadTuning tuned(tuning);
  clock_gettime(CLOCK_MONOTONIC, &t0);
  reader(*st, name, argc > 3 && std::string(argv[3]) == "nodes");
  clock_gettime(CLOCK_MONOTONIC, &t1);
  const double s = double(t1.tv_sec - t0.tv_sec) + 1e-9 * double(t1.tv_nsec - t0.tv_nsec);
  std::printf("nodes %d elements %d seconds %.3f\n", st->model.node_count, st->model.elem_count, s);
  return st->script_error ? 1 : 0;
}
