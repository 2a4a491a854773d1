// Speed of the universal and legacy VTK readers on a large mesh file.
//   bench_read_unv_vtk unv|vtk FILE   reads FILE three times into a fresh model and prints the
//                                     best time and the counts read
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "import/universal_reader.h"
#include "import/vtk_reader.h"
#include "platform/paths.h"
#include "support/sized_state.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s unv|vtk FILE\n", argv[0]);
    return 2;
  }
  const bool unv = std::strcmp(argv[1], "unv") == 0;
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    auto st = make_sized_state(1200000);
    const std::string path = *platform::linux_to_windows_path(argv[2]);
    auto now = [] {
      timespec ts{};
      clock_gettime(CLOCK_MONOTONIC, &ts);
      return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
    };
    const double t0 = now();
    if (unv)
      importer::Read_Univ_file(*st, path);
    else
      importer::Read_Vtk_file(*st, path, true);
    const double t = now() - t0;
    if (st->import_state.read_failed || st->model.node_count < 1) {
      std::fprintf(stderr, "FAILED: the file was not read\n");
      return 1;
    }
    best = std::min(best, t);
    if (run == 0) std::printf("nodes=%d elements=%d\n", st->model.node_count, st->model.elem_count);
  }
  std::printf("seconds=%.3f\n", best);
  return 0;
}
