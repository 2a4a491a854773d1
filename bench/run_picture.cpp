// A script run of a block of hexahedra from the script window's build button, as a user starts
// it: the script file registered in slot 1, the run, and the refresh that ends every run (the
// view fitted, the face list built and the model painted in its attribute colours). Goal: the
// model drawn within 0.2 s of the run's end. Prints the median and the slowest of several
// builds: the whole click, the run alone and the drawing after it.
//   bench_run_picture [EDGE]   without EDGE a 40 x 25 x 10 block (10,000 hexahedra); with it the
//                              EDGE^3 block (98: 941,192 hexahedra) in a face capacity that holds
//                              all its faces, three builds
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "platform/platform.h"
#include "script/load_refresh.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "bench_support.h"

namespace {

using bench::now_ms;

// Nodes (k * (ny + 1) + j) * (nx + 1) + i + 1 by node ranges, one brick, copied along x, y and
// z (the copy count is the number of elements of the row it makes).
std::string block_script(int nx, int ny, int nz) {
  const std::string X = std::to_string(nx), Y = std::to_string(ny), Z = std::to_string(nz);
  const long row = nx + 1, layer = long(nx + 1) * (ny + 1);
  auto n = [](long v) { return std::to_string(v); };
  std::string s = "loop1,k=0,k=" + Z + "\r\nloop2,j=0,j=" + Y + "\r\n";
  s += "node,(k*" + n(ny + 1) + "+j)*" + n(row) + "+1,0,j,k,(k*" + n(ny + 1) + "+j)*" + n(row) + "+" + n(row) + "," + X +
       ",j,k\r\nloopend2\r\nloopend1\r\n";
  s += "elem,1,2," + n(row + 2) + "," + n(row + 1) + "," + n(layer + 1) + "," + n(layer + 2) + "," + n(layer + row + 2) +
       "," + n(layer + row + 1) + "\r\n";
  s += "elemcopy," + X + ",1,1,1\r\nelemcopy," + Y + "," + n(row) + ",1," + X + "\r\nelemcopy," + Z + "," + n(layer) +
       ",1," + n(long(nx) * ny) + "\r\nend\r\n";
  return s;
}

// Pixels of the picture that are neither the white background nor black lines: the faces.
long face_pixels(const gui::Canvas& c) {
  long n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const gui::Color p = c.pixel(x, y);
      n += p != gui::kWhite && p != gui::kBlack;
    }
  return n;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int edge = argc > 1 ? std::atoi(argv[1]) : 0;
  if (argc > 1 && (edge < 1 || edge > 99)) {
    std::fprintf(stderr, "usage: bench_run_picture [EDGE of 1..99]\n");
    return 2;
  }
  const int nx = edge > 0 ? edge : 40, ny = edge > 0 ? edge : 25, nz = edge > 0 ? edge : 10;
  const long elements = long(nx) * ny * nz;
  char templ[] = "/tmp/tolva_run_picture_XXXXXX";
  if (!mkdtemp(templ)) return 1;
  const std::string root = templ;
  const long nodes = long(nx + 1) * (ny + 1) * (nz + 1);
  const std::int32_t rows = std::int32_t(std::max(100000L, nodes + nodes / 10 + 1000));
  auto st = bench::allocated_state(true, rows, std::int32_t(6 * elements + 1000));
  if (!st) return 1;
  st->plat.clock = std::make_unique<platform::SystemClock>();
  st->plat.env.root = root;
  std::filesystem::create_directories(root + "/C/TOLVATEMP");
  std::filesystem::create_directories(root + "/C/data");
  std::ofstream(root + "/C/data/block.kzt", std::ios::binary) << block_script(nx, ny, nz);
  st->app.work_folder = "C:\\TOLVATEMP\\";
  st->forms.form1_window.set_bounds(0, 0, 1600, 1200);
  auto& rs = st->script.run;
  rs.macro_file[1] = rs.macro_file_now = "C:\\data\\block.kzt";
  st->forms.form2.tandoku.checked = true;

  std::vector<double> click, run, draw;
  long faces = 0;
  for (int k = 0; k < (edge > 0 ? 3 : 7); ++k) {
    // The click as a whole: run and refresh.
    double t0 = now_ms();
    script::Sakusei_StartClick(*st);
    click.push_back(now_ms() - t0);
    // The same two parts timed apart: the run, then the drawing that ends it.
    t0 = now_ms();
    script::Macro_jikkou(*st);
    const double t1 = now_ms();
    script::kekka_hyouji(*st);
    run.push_back(t1 - t0);
    draw.push_back(now_ms() - t1);
    faces = face_pixels(st->view.BakBMP);
  }
  std::filesystem::remove_all(root);
  if (st->script_error || st->model.elem_count != elements) {
    const auto& said = st->forms.form2.ListBox_Process.items;
    std::fprintf(stderr, "the script failed: %d elements; %s\n", st->model.elem_count,
                 said.count() > 0 ? said[said.count() - 1].c_str() : "");
    return 1;
  }
  std::printf("%ld hexahedra: build button to drawn picture %.0f ms (slowest %.0f); the run %.0f ms; "
              "drawn %.0f ms after the run's end (slowest %.0f, goal <= 200); %ld face pixels painted\n",
              elements, median(click), *std::max_element(click.begin(), click.end()), median(run), median(draw),
              *std::max_element(draw.begin(), draw.end()), faces);
  return faces > 0 ? 0 : 1;
}
