// The drawing at the end of a script run, as the run's steps leave it when they are put together
// and spread over threads (the face pairing done on the rows of the face-number build instead of
// a build of its own, the centring's projection that the size fit overwrites left out, the
// pairing, the hidden-face reduction and the projections in pieces), against the same run with
// every step taken as asked on one thread: the face list with its partners, the marks, counts,
// projection, picture, messages and status text come out the same, bit for bit. The model mixes
// solid kinds, shells and a doubled element (three faces on the same corners), whole and cut at
// the face capacity. A CalculiX result loaded through the result menu's read ends in the same
// drawing: loaded both ways, it leaves the same too, and so do the step set and the shape switches
// after it (whose face list the fast way takes again from the build before).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm13.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "platform/paths.h"
#include "post/deformed_shape.h"
#include "post/result_load.h"
#include "post/step_select.h"
#include "script/load_refresh.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view_fixture.h"

namespace run_end_picture_test {

// A block of 12 x 8 x 5 hexahedra (480 elements, 702 nodes) and element 481 on the corners of
// element 1.
const char* kBlock =
    "loop1,k=0,k=5\nloop2,j=0,j=8\nnode,(k*9+j)*13+1,0,j,k,(k*9+j)*13+13,12,j,k\nloopend2\nloopend1\n"
    "elem,1,2,15,14,118,119,132,131\nelemcopy,12,1,1,1\nelemcopy,8,13,1,12\nelemcopy,5,117,1,96\n"
    "elem,481,2,15,14,118,119,132,131\nend\n";

// Everything the run's end leaves that a later step or the user sees.
struct Outcome {
  std::vector<std::int32_t> rows;
  std::vector<std::uint8_t> marks;
  std::vector<std::int64_t> counts;
  std::vector<std::uint64_t> reals;  // bit patterns
  std::vector<std::uint32_t> picture;
  std::vector<std::string> texts;
};

void take_real(Outcome& o, double v) { o.reals.push_back(std::bit_cast<std::uint64_t>(v)); }

// With `list_only`, of the raw rows past the list only their partner fields (a build that takes
// the reduction of the build before again leaves the rest of them as scratch).
Outcome take(const State& st, bool list_only = false) {
  Outcome o;
  const auto& m = st.model;
  const auto& v = st.view;
  for (std::int32_t f = 1; f <= v.face_count_raw; ++f) {
    const bool listed = f <= m.face_count || !list_only;
    for (int c = listed ? 0 : 5; c < 6; ++c) o.rows.push_back(m.face_list[std::size_t(f)][c]);
    if (listed) o.marks.push_back(m.face_flag[std::size_t(f)][1]);
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) o.marks.push_back(m.elem_flag[std::size_t(e)][1]);
  // The display's other marks, which the marking passes write beside byte 1.
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    for (int c : {3, 4}) o.marks.push_back(m.elem_flag[std::size_t(e)][c]);
  for (std::int32_t r = 1; r <= std::max(m.node_count, m.elem_count); ++r)
    for (int c : {1, 2}) o.marks.push_back(m.elem_draw_flag[std::size_t(r)][c]);
  for (std::int32_t i = 1; i <= m.node_count; ++i) o.marks.push_back(m.node_flag[std::size_t(i)][1]);
  const auto& sel = st.mesh.sel;
  o.counts = {m.face_count,         v.face_count_raw, sel.elem_sel_count, sel.men_elem_count, v.face_build_count,
              v.face_list_cut,      v.edges_grey,     v.barr_point_count, v.men_sort_req,     sel.disp_mode,
              v.picture_serial != 0};
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    for (int c = 4; c <= 6; ++c) take_real(o, m.node_xyz[std::size_t(i)][c]);
  for (double p : v.view_para) take_real(o, p);
  take_real(o, v.idou_x);
  take_real(o, v.idou_y);
  take_real(o, st.script.settings.kakudai_scale);
  // The frame lines and the model's box, which the fit's pass over the nodes takes together.
  o.counts.push_back(v.waku_line_count);
  for (std::int32_t r = 1; r <= std::abs(v.waku_line_count) && std::size_t(r) < v.waku_lines.size(); ++r)
    for (double x : v.waku_lines[std::size_t(r)]) take_real(o, x);
  for (int k = 1; k <= 3; ++k) take_real(o, v.xyz_min[std::size_t(k)]), take_real(o, v.xyz_max[std::size_t(k)]);
  take_real(o, v.xyz_size_max);
  const auto& c = v.BakBMP;
  o.picture.assign(c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height()));
  for (const auto& d : st.plat.dialogs.shown) o.texts.push_back(d.text);
  const auto& f7 = st.forms.form7;
  for (const auto* e : {&f7.Edit1, &f7.Edit2, &f7.Edit3, &f7.Edit4, &f7.Edit5, &f7.Edit6}) o.texts.push_back(e->text());
  o.texts.push_back(st.forms.form13.Model_info_NE.text());
  return o;
}

// What a later step left, after what the steps before it left.
void append(Outcome& o, const Outcome& later) {
  o.rows.insert(o.rows.end(), later.rows.begin(), later.rows.end());
  o.marks.insert(o.marks.end(), later.marks.begin(), later.marks.end());
  o.counts.insert(o.counts.end(), later.counts.begin(), later.counts.end());
  o.reals.insert(o.reals.end(), later.reals.begin(), later.reals.end());
  o.picture.insert(o.picture.end(), later.picture.begin(), later.picture.end());
  o.texts.insert(o.texts.end(), later.texts.begin(), later.texts.end());
}

// Every step as asked on one thread, or put together and on five.
core::ReadTuning steps(bool plain) { return view_fixture::drawing_tuning(plain); }

// The block run, then its kinds mixed and the run's end taken again: both ends compared. With a
// `base` above 1 the elements before it are left unmarked by the full builder, so that it marks
// rows otherwise than the face-number build whose rows it takes over. With `check_failed` the
// shape check failed, so that the run's end keeps the selection (every third element unmarked)
// and shows the selection.
Outcome run_end(bool plain, std::int32_t capacity, std::int32_t base = 0, bool check_failed = false) {
  auto st = make_work_folder_state(std::string("run_end_picture_") + (plain ? "p" : "f") + std::to_string(capacity) + "_" +
                                       std::to_string(base) + (check_failed ? "c" : ""),
                                   true, 4000);
  st->app.men_max = -capacity;
  core::ScopedReadTuning tuning(steps(plain));
  run_script(*st, kBlock);
  auto& m = st->model;
  EXPECT_EQ(m.elem_count, 481);
  EXPECT_NE(st->view.picture_serial, 0u);
  view_fixture::mix_kinds(m, 480);
  st->mesh.sel_counters[1] = base;
  if (check_failed) {
    st->view.elem_check_ng = 1;
    for (std::int32_t e = 3; e <= m.elem_count; e += 3) m.elem_flag[std::size_t(e)][1] = 0;
  }
  Outcome first = take(*st);
  script::kekka_hyouji(*st);
  append(first, take(*st));
  return first;
}

// A picture was drawn, and both ways left the same.
void expect_same(const Outcome& plain, const Outcome& fast) {
  EXPECT_FALSE(plain.rows.empty());
  std::size_t painted = 0;
  for (std::uint32_t p : plain.picture) painted += p != plain.picture.front();
  EXPECT_GT(painted, 1000u);
  EXPECT_EQ(fast.counts, plain.counts);
  EXPECT_TRUE(fast.rows == plain.rows);
  EXPECT_TRUE(fast.marks == plain.marks);
  EXPECT_TRUE(fast.reals == plain.reals);
  EXPECT_TRUE(fast.picture == plain.picture);
  EXPECT_EQ(fast.texts, plain.texts);
}

TEST(RunEndPicture, PutTogetherAndOnThreadsItDrawsWhatThePlainStepsDraw) {
  for (std::int32_t capacity : {16000, 1500}) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    const Outcome plain = run_end(true, capacity), fast = run_end(false, capacity);
    expect_same(plain, fast);
    SCOPED_TRACE("elements before 200 unmarked by the full builder");
    expect_same(run_end(true, capacity, 200), run_end(false, capacity, 200));
    SCOPED_TRACE("a failed shape check: some elements unmarked");
    expect_same(run_end(true, capacity, 0, true), run_end(false, capacity, 0, true));
    // The cut list says so (at the first and fifth build); the whole one says nothing.
    bool said = false;
    for (const auto& text : plain.texts) said = said || text.find("Num of surface exceed limitation") == 0;
    EXPECT_EQ(said, capacity < 16000);
  }
}

// A block of 9 x 7 x 4 eight-node solids as a CalculiX job leaves it: the deck and the .frd
// beside it (the mesh again and one displacement step).
std::string write_job() {
  constexpr int nx = 9, ny = 7, nz = 4;
  const auto id = [](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  constexpr int nodes = (nx + 1) * (ny + 1) * (nz + 1), elements = nx * ny * nz;
  const std::string dir = test_temp_dir("run_end_picture_frd");
  std::ofstream deck(dir + "/block.inp"), frd(dir + "/block.frd", std::ios::binary);
  char b[200];
  deck << "*NODE, NSET=NALL\n";
  frd << "    1C\n    1UTolvanrix\n";
  for (const char* k : {"USER", "DATE", "TIME", "HOST", "PGM", "VERSION", "DIR", "DBN"}) frd << "    1U" << k << "\n";
  std::snprintf(b, sizeof b, "    2C%30d%38d\n", nodes, 1);
  frd << b;
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        deck << id(i, j, k) << ", " << i << ".0, " << j * 0.5 << ", " << k * 1.25 << "\n";
        std::snprintf(b, sizeof b, " -1%10d%12.5E%12.5E%12.5E\n", id(i, j, k), double(i), j * 0.5, k * 1.25);
        frd << b;
      }
  frd << " -3\n";
  std::snprintf(b, sizeof b, "    3C%30d%38d\n", elements, 1);
  frd << b;
  deck << "*ELEMENT, TYPE=C3D8, ELSET=EALL\n";
  int e = 0;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int c[8] = {id(i, j, k),         id(i + 1, j, k),         id(i + 1, j + 1, k),     id(i, j + 1, k),
                          id(i, j, k + 1),     id(i + 1, j, k + 1),     id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)};
        deck << ++e;
        for (int n : c) deck << ", " << n;
        deck << "\n";
        std::snprintf(b, sizeof b, " -1%10d%5d%5d%5d\n -2%10d%10d%10d%10d%10d%10d%10d%10d\n", e, 1, 0, 1, c[0], c[1], c[2],
                      c[3], c[4], c[5], c[6], c[7]);
        frd << b;
      }
  frd << " -3\n";
  std::snprintf(b, sizeof b, "    1PSTEP%25d%12d%12d\n  100CL  101 1.000000000%12d%22d%5d%12d\n", 1, 1, 1, nodes, 0, 1, 1);
  frd << b << " -4  DISP        4    1\n -5  D1          1    2    1    0\n -5  D2          1    2    2    0\n"
              " -5  D3          1    2    3    0\n -5  ALL         1    2    0    0    1ALL\n";
  for (int n = 1; n <= nodes; ++n) {
    std::snprintf(b, sizeof b, " -1%10d%12.5E%12.5E%12.5E\n", n, 1e-3 * (n % 17), -2e-3 * (n % 5), 1e-4 * n);
    frd << b;
  }
  frd << " -3\n 9999\n";
  return dir + "/block.frd";
}

// The job's result read by the result menu into a started window, the faces' drawing put together
// and on threads or plain.
Outcome result_load(bool plain, std::int32_t capacity) {
  static const std::string frd = write_job();
  auto st = make_work_folder_state(std::string("run_end_picture_load_") + (plain ? "p" : "f") + std::to_string(capacity),
                                   true, 4000);
  st->app.men_max = -capacity;
  core::ScopedReadTuning tuning(steps(plain));
  st->post.data_file = *platform::linux_to_windows_path(frd);
  post::Read_Result(*st);
  EXPECT_FALSE(st->script_error) << (st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text);
  EXPECT_EQ(st->model.elem_count, 252);
  EXPECT_NE(st->view.picture_serial, 0u);
  Outcome o = take(*st);
  // The step set, the deformed shape and the undeformed one after it (the face list of the
  // load's drawing taken again on the fast path, built whole on the plain one), with the whole
  // object drawn (the drawing option a started window has).
  st->forms.form1_menus.tbyouga.checked = true;
  // A row past the list that a whole build writes again: on the fast path the step set takes the
  // load's reduction again, so that what the load's build took of the element tables must be
  // what the step set's build finds.
  const std::int32_t last = st->view.face_count_raw;
  st->model.face_list[std::size_t(last)][1] = -77;
  post::Panel5Click(*st);
  EXPECT_EQ(st->model.face_list[std::size_t(last)][1] == -77, !plain && capacity == 16000);
  append(o, take(*st, true));
  post::Panel1Click(*st);
  append(o, take(*st, true));
  post::Panel2Click(*st);
  append(o, take(*st, true));
  return o;
}

TEST(RunEndPicture, AResultLoadedOnThreadsDrawsWhatThePlainStepsDraw) {
  for (std::int32_t capacity : {16000, 1000}) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    const Outcome plain = result_load(true, capacity), fast = result_load(false, capacity);
    expect_same(plain, fast);
  }
}

}  // namespace run_end_picture_test
