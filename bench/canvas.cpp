// The canvas: 1,000,000 small outlined faces painted into a 1600 x 1200 picture (the view of a
// large mesh), and that picture written as a JPEG file (quality 90). Targets: faces < 0.5 s,
// JPEG < 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "gui/canvas.h"
#include "gui/picture_file.h"
#include "platform/platform.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1200;
constexpr std::size_t kFaces = 1000000;

// Quadrilaterals 3 to 9 pixels across, slightly skewed, anywhere on the picture, each with its
// own fill colour: the faces of a mesh of a million elements seen whole.
struct Face {
  gui::Point corners[4];
  gui::Color color;
};

const std::vector<Face>& faces() {
  static const std::vector<Face> all = [] {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> x(0, kWidth - 10), y(0, kHeight - 10), side(3, 9), skew(-2, 2);
    std::vector<Face> v(kFaces);
    for (Face& f : v) {
      const int x0 = x(rng), y0 = y(rng), w = side(rng), h = side(rng);
      f.corners[0] = {x0 + skew(rng), y0};
      f.corners[1] = {x0 + w, y0 + skew(rng)};
      f.corners[2] = {x0 + w + skew(rng), y0 + h};
      f.corners[3] = {x0, y0 + h + skew(rng)};
      f.color = rng() & 0xFFFFFF;
    }
    return v;
  }();
  return all;
}

void paint(gui::Canvas& canvas) {
  canvas.pen.color = gui::kBlack;
  for (const Face& f : faces()) {
    canvas.brush.color = f.color;
    canvas.polygon(f.corners);
  }
}

void BM_MillionOutlinedFaces(benchmark::State& state) {
  gui::Canvas canvas(kWidth, kHeight);
  faces();
  for (auto _ : state) {
    paint(canvas);
    benchmark::DoNotOptimize(canvas.pixels());
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kFaces));
}
BENCHMARK(BM_MillionOutlinedFaces)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_JpegWrite1600x1200(benchmark::State& state) {
  gui::Canvas canvas(kWidth, kHeight);
  paint(canvas);
  const auto root = std::filesystem::temp_directory_path() / "tolva_bench_canvas";
  std::filesystem::create_directories(root / "C");
  platform::Platform p;
  p.env.root = root.string();
  for (auto _ : state) {
    if (!gui::write_jpeg(p, "C:\\view.jpg", canvas, 90)) state.SkipWithError("the JPEG could not be written");
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_JpegWrite1600x1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
