// Pictures of results: the whole 1600 x 1200 picture saved as the draw command saves it (a
// contour-like picture of colour bands and lines). Target: < 0.1 s; prints the file size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "core/state.h"
#include "gui/canvas.h"
#include "platform/platform.h"
#include "support/sized_state.h"
#include "view/contour_colors.h"
#include "view/picture_save.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1200;

// Bands of the contour scale across the picture with black iso-lines between them.
void paint_bands(gui::Canvas& c) {
  for (int x = 0; x < kWidth; ++x) {
    const gui::Color col = view::Color_x(double(x + (x * 7919) % 13), 0, kWidth);
    for (int y = 0; y < kHeight; ++y) c.set_pixel(x, y, (x % 100) == 0 ? gui::kBlack : col);
  }
}

void BM_SavePicture1600x1200(benchmark::State& state) {
  auto st = make_sized_state(100);
  const auto root = std::filesystem::temp_directory_path() / "tolva_bench_contour_picture";
  std::filesystem::create_directories(root / "C");
  st->plat.env.root = root.string();
  gui::Canvas back(kWidth, kHeight);
  paint_bands(back);
  for (auto _ : state)
    if (!view::jpeg_Save_all(*st, back, "C:\\result.jpg")) state.SkipWithError("the JPEG could not be written");
  const auto size = std::filesystem::file_size(root / "C" / "result.jpg");
  state.counters["file_bytes"] = double(size);
  std::printf("1600 x 1200 JPEG: %ju bytes\n", std::uintmax_t(size));
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_SavePicture1600x1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
