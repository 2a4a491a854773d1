// A script run of 10,000 hexahedra (a 40 x 25 x 10 block) from the script window's build button,
// as a user starts it: the script file registered in slot 1, the run, and the refresh that ends
// every run (the view fitted, the face list built and the model painted in its attribute
// colours). Goal: the model drawn within 0.2 s of the run's end. Prints the median and the
// slowest of several builds: the whole click, the run alone and the drawing after it.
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

// Nodes (k * 26 + j) * 41 + i + 1 by node ranges, one brick, copied along x, y and z (the copy
// count is the number of elements of the row it makes).
std::string block_script() {
  std::string s = "loop1,k=0,k=10\r\nloop2,j=0,j=25\r\n";
  s += "node,(k*26+j)*41+1,0,j,k,(k*26+j)*41+41,40,j,k\r\nloopend2\r\nloopend1\r\n";
  s += "elem,1,2,43,42,1067,1068,1109,1108\r\n";
  s += "elemcopy,40,1,1,1\r\nelemcopy,25,41,1,40\r\nelemcopy,10,1066,1,1000\r\nend\r\n";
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

int main() {
  char templ[] = "/tmp/tolva_run_picture_XXXXXX";
  if (!mkdtemp(templ)) return 1;
  const std::string root = templ;
  auto st = bench::allocated_state(true, 100000);
  if (!st) return 1;
  st->plat.clock = std::make_unique<platform::SystemClock>();
  st->plat.env.root = root;
  std::filesystem::create_directories(root + "/C/TOLVATEMP");
  std::filesystem::create_directories(root + "/C/data");
  std::ofstream(root + "/C/data/block.kzt", std::ios::binary) << block_script();
  st->app.work_folder = "C:\\TOLVATEMP\\";
  st->forms.form1_window.set_bounds(0, 0, 1600, 1200);
  auto& rs = st->script.run;
  rs.macro_file[1] = rs.macro_file_now = "C:\\data\\block.kzt";
  st->forms.form2.tandoku.checked = true;

  std::vector<double> click, run, draw;
  long faces = 0;
  for (int k = 0; k < 7; ++k) {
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
  if (st->script_error || st->model.elem_count != 10000) {
    std::fprintf(stderr, "the script failed: %d elements\n", st->model.elem_count);
    return 1;
  }
  std::printf("10,000 hexahedra: build button to drawn picture %.0f ms (slowest %.0f); the run %.0f ms; "
              "drawn %.0f ms after the run's end (slowest %.0f, goal <= 200); %ld face pixels painted\n",
              median(click), *std::max_element(click.begin(), click.end()), median(run), median(draw),
              *std::max_element(draw.begin(), draw.end()), faces);
  return faces > 0 ? 0 : 1;
}
