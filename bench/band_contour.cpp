// Speed of the band contour plot on the 98 x 98 x 98 block with a generated von Mises field: the
// face list built (full builder with the hidden-face reduction), then the contour picture of its
// outer faces in the post panel's default 16 colours into a 1600 x 1200 picture (projection,
// depth sort, bands, legend), on the threads the machine gives and on the one-thread path; then
// the same for a saw-tooth field whose faces cross all the levels. Goal
// < 0.3 s; prints the times, the processor time they took and the faces painted.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "forms/TForm11.h"
#include "gui/canvas.h"
#include "view/contour_sequence.h"
#include "view/face_list.h"
#include "view/projection.h"
#include "view_block.h"

namespace {

// The contour picture of a node field: best of five on the threads, then on one thread, the two
// compared pixel for pixel. 0 when they agree.
template <class Field>
int plot(State& st, const char* name, const Field& field) {
  auto& m = st.model;
  using view_block::now_ms;
  float lo = 1e30f, hi = -1e30f;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const float v = field(i);
    m.node_plot_value[std::size_t(i)] = v;
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  auto& cp = st.post.conter_para;
  cp[0] = 16, cp[4] = lo, cp[5] = (hi - lo) / 16, cp[6] = hi, cp[7] = lo, cp[9] = hi;
  st.mesh.sel.disp_mode = 11;
  st.forms.form11.CheckBox1.set_checked(true);

  // Best of five: wall time and the processor time of all threads.
  const auto cpu_ms = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
  };
  const auto best = [&](double& cpu) {
    double wall = 1e9;
    cpu = 1e9;
    for (int r = 0; r < 5; ++r) {
      const double t0 = now_ms(), c0 = cpu_ms();
      view::Byouga_bunpu(st);
      wall = std::min(wall, now_ms() - t0), cpu = std::min(cpu, cpu_ms() - c0);
    }
    return wall;
  };
  double cpu = 0, plain_cpu = 0;
  const double wall = best(cpu);
  const gui::Canvas threaded = st.view.BakBMP;
  core::ReadTuning serial;
  serial.threads = core::ReadTuning::Threads::serial;
  const double plain = [&] {
    const core::ScopedReadTuning forced(serial);
    return best(plain_cpu);
  }();
  // The two paths paint the same picture, bit for bit.
  const gui::Canvas& one = st.view.BakBMP;
  const std::size_t pixels = std::size_t(one.width()) * std::size_t(one.height());
  if (threaded.width() != one.width() || threaded.height() != one.height() ||
      !std::equal(one.pixels(), one.pixels() + pixels, threaded.pixels())) {
    std::printf("FAILED: the threaded contour picture differs from the one-thread one\n");
    return 1;
  }
  // The painting alone (the faces' bands over the picture just made), best of ten, on one
  // thread and on the threads: the part of the plot that grows with the faces' levels.
  const auto paint_only = [&] {
    double t = 1e9;
    for (int r = 0; r < 10; ++r) {
      const double t0 = now_ms();
      view::Bbunpu(st);
      t = std::min(t, now_ms() - t0);
    }
    return t;
  };
  const double paint_threads = paint_only();
  const double paint_one = [&] {
    const core::ScopedReadTuning forced(serial);
    return paint_only();
  }();
  std::int32_t painted = 0;
  for (std::int32_t f = 1; f <= m.face_count; ++f) painted += m.face_flag[std::size_t(f)][1] == 1;
  std::printf("band contour of %s, 16 colours, %d x %d: %.0f ms, processor %.0f ms (goal < 300 ms); "
              "one thread %.0f ms, processor %.0f ms; faces painted %d; their painting %.1f ms, one thread %.1f ms\n",
              name, st.view.BakBMP.width(), st.view.BakBMP.height(), wall, cpu, plain, plain_cpu, painted, paint_threads,
              paint_one);
  return 0;
}

}  // namespace

int main() {
  auto st = view_block::build();
  if (!st) return 1;
  auto& m = st->model;
  view::project_current(*st);
  view::men_make_mac(*st, 1);

  // A beam clamped at x = 0 under an end load: bending stress along x, shear across, as von Mises.
  const auto beam = [&m](std::int32_t i) {
    const double* p = m.node_xyz[std::size_t(i)];
    const double bending = (98 - p[1]) * (p[3] - 49) * 0.02;
    const double shear = 1 - ((p[3] - 49) / 49) * ((p[3] - 49) / 49) + 0.01 * p[2];
    return float(std::sqrt(bending * bending + 3 * shear * shear));
  };
  // A saw-tooth by node number, as the generated result of the post actions' benchmark gives:
  // nearly every face crosses all the levels.
  const auto saw = [](std::int32_t i) { return float(1e-3 * double((std::int64_t(i) * 7) % 1000)); };
  return plot(*st, "von Mises", beam) + plot(*st, "saw-tooth", saw);
}
