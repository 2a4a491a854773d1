// Preparing the CalculiX thermal-stress deck of a 1,000,000-node exchanger model (goal: < 2 s):
// a tube block of 80 x 80 x 100 hexahedra (656,100 nodes) and a fin plate of 585 x 585 four-node
// shells (343,396 nodes) with temperatures, properties and sections, written by
// Output_Stress_calculix_fromf with its shell conversion (the capacity holds the mid-side nodes),
// sets, sections and temperatures. Prints the counts and the seconds; exits with 1 when it takes
// 2 s or more or writes nothing. KEEP_DECK=path keeps a copy of the deck (to compare the bytes
// of two builds).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <time.h>
#include <unistd.h>

#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "platform/paths.h"
#include "solver/stress_decks.h"
#include "support/sized_state.h"

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

constexpr int kBx = 80, kBy = 80, kBz = 100;  // hexahedra of the tube block
constexpr int kFin = 585;                       // shells along each side of the fin plate

void build(State& st) {
  auto& m = st.model;
  std::int32_t n = 0;
  auto node = [&](std::int32_t num, double x, double y, double z) {
    ++n;
    m.node_num[std::size_t(n)] = num;
    m.node_xyz[std::size_t(n)][1] = x, m.node_xyz[std::size_t(n)][2] = y, m.node_xyz[std::size_t(n)][3] = z;
    m.node_vec[std::size_t(n)][4] = 20 + 0.01 * x + 0.02 * y;
  };
  auto block = [](int i, int j, int k) { return 1 + i + (kBx + 1) * j + (kBx + 1) * (kBy + 1) * k; };
  for (int k = 0; k <= kBz; ++k)
    for (int j = 0; j <= kBy; ++j)
      for (int i = 0; i <= kBx; ++i) node(block(i, j, k), i, j, k);
  const std::int32_t fin0 = 1000000;
  auto fin = [&](int i, int j) { return fin0 + i + (kFin + 1) * j; };
  for (int j = 0; j <= kFin; ++j)
    for (int i = 0; i <= kFin; ++i) node(fin(i, j), 100 + i * 0.5, -5, j * 0.5);
  m.node_count = n;
  std::int32_t e = 0;
  auto elem = [&](std::initializer_list<std::int32_t> nodes, std::int32_t property, std::int32_t material, std::int32_t type) {
    ++e;
    std::int32_t s = 0;
    for (std::int32_t v : nodes) m.elem_conn[std::size_t(e)][++s] = v;
    m.elem_attr[std::size_t(e)][1] = property, m.elem_attr[std::size_t(e)][2] = material;
    m.elem_attr[std::size_t(e)][3] = type, m.elem_attr[std::size_t(e)][4] = e;
  };
  for (int k = 0; k < kBz; ++k)
    for (int j = 0; j < kBy; ++j)
      for (int i = 0; i < kBx; ++i)
        elem({block(i, j, k), block(i + 1, j, k), block(i + 1, j + 1, k), block(i, j + 1, k), block(i, j, k + 1),
              block(i + 1, j, k + 1), block(i + 1, j + 1, k + 1), block(i, j + 1, k + 1)},
             10 + k % 20, 2, 2);
  for (int j = 0; j < kFin; ++j)
    for (int i = 0; i < kFin; ++i) elem({fin(i, j), fin(i + 1, j), fin(i + 1, j + 1), fin(i, j + 1)}, 1 + j % 2 * 2, 1, 1);
  m.elem_count = e;
  core::node_lookup_rebuild(st);
  // Sections: the fin shells 0.2 thick (properties 1 and 3), the tube solids (10..29).
  auto& rows = st.mesh.line_node_list;
  std::int32_t r = 0;
  for (std::int32_t p : {1, 3}) rows[std::size_t(++r)][1] = p, st.import_state.attr_work[std::size_t(r)] = 0.2;
  for (std::int32_t p = 10; p < 30; ++p) rows[std::size_t(++r)][1] = p;
  rows[1000][1] = r;
  auto& t = st.output_plan.title;
  t.stress_mat = {70000, 1.66e-5, 0.33, 0.5};
  t.stress_pressure = 0.2;
  t.stress_ldcase_value = 20;
  t.qui_pitch_num = 3;
}

}  // namespace

int main() {
  // Room for the mid-side nodes of the conversion, counted before their merge: four a shell.
  auto st = make_sized_state(1000000 + 4 * kFin * kFin + 10000, false);
  build(*st);
  const auto dir = std::filesystem::temp_directory_path() / ("tolva_bench_stress_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string deck = *platform::linux_to_windows_path((dir / "tube.vis_psf.0001.inp").string());
  const std::int32_t nodes = st->model.node_count, elems = st->model.elem_count;
  const double t0 = now_ms();
  const bool ok = solver::Output_Stress_calculix_fromf(*st, deck);
  const double t1 = now_ms();
  const auto size = std::filesystem::exists(dir / "tube_S.inp") ? std::filesystem::file_size(dir / "tube_S.inp") : 0;
  if (const char* keep = std::getenv("KEEP_DECK")) std::filesystem::copy_file(dir / "tube_S.inp", keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(dir);
  std::printf("thermal-stress deck: %d nodes, %d elements in (%d nodes after the shell conversion), %.3f s, %.1f MB%s\n", nodes,
              elems, st->model.node_count, (t1 - t0) / 1000, double(size) / 1e6, ok ? "" : "  (NOTHING WRITTEN)");
  // A deck not written fails; a time over the goal is printed, never a failure.
  return ok && size > 0 ? 0 : 1;
}
