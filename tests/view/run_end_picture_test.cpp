// The drawing at the end of a script run, as the run's steps leave it when they are put together
// and spread over threads (the face pairing done on the rows of the face-number build instead of
// a build of its own, the centring's projection that the size fit overwrites left out, the
// pairing, the hidden-face reduction and the projections in pieces), against the same run with
// every step taken as asked on one thread: the face list with its partners, the marks, counts,
// projection, picture, messages and status text come out the same, bit for bit. The model mixes
// solid kinds, shells and a doubled element (three faces on the same corners), whole and cut at
// the face capacity.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm13.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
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

Outcome take(const State& st) {
  Outcome o;
  const auto& m = st.model;
  const auto& v = st.view;
  for (std::int32_t f = 1; f <= v.face_count_raw; ++f) {
    for (int c = 0; c < 6; ++c) o.rows.push_back(m.face_list[std::size_t(f)][c]);
    o.marks.push_back(m.face_flag[std::size_t(f)][1]);
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) o.marks.push_back(m.elem_flag[std::size_t(e)][1]);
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
  const auto& c = v.BakBMP;
  o.picture.assign(c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height()));
  for (const auto& d : st.plat.dialogs.shown) o.texts.push_back(d.text);
  const auto& f7 = st.forms.form7;
  for (const auto* e : {&f7.Edit1, &f7.Edit2, &f7.Edit3, &f7.Edit4, &f7.Edit5, &f7.Edit6}) o.texts.push_back(e->text());
  o.texts.push_back(st.forms.form13.Model_info_NE.text());
  return o;
}

// The block run, then its kinds mixed and the run's end taken again: both ends compared.
Outcome run_end(bool plain, std::int32_t capacity) {
  auto st = make_work_folder_state(std::string("run_end_picture_") + (plain ? "p" : "f") + std::to_string(capacity), true,
                                   4000);
  st->app.men_max = -capacity;
  core::ReadTuning t;
  t.threads = plain ? core::ReadTuning::Threads::serial : core::ReadTuning::Threads::parallel;
  t.parallel_parts = 5;
  t.plain_drawing = plain;
  core::ScopedReadTuning tuning(t);
  run_script(*st, kBlock);
  auto& m = st->model;
  EXPECT_EQ(m.elem_count, 481);
  EXPECT_NE(st->view.picture_serial, 0u);
  view_fixture::mix_kinds(m, 480);
  Outcome first = take(*st);
  script::kekka_hyouji(*st);
  Outcome second = take(*st);
  first.rows.insert(first.rows.end(), second.rows.begin(), second.rows.end());
  first.marks.insert(first.marks.end(), second.marks.begin(), second.marks.end());
  first.counts.insert(first.counts.end(), second.counts.begin(), second.counts.end());
  first.reals.insert(first.reals.end(), second.reals.begin(), second.reals.end());
  first.picture.insert(first.picture.end(), second.picture.begin(), second.picture.end());
  first.texts.insert(first.texts.end(), second.texts.begin(), second.texts.end());
  return first;
}

TEST(RunEndPicture, PutTogetherAndOnThreadsItDrawsWhatThePlainStepsDraw) {
  for (std::int32_t capacity : {16000, 1500}) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    const Outcome plain = run_end(true, capacity), fast = run_end(false, capacity);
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
    // The cut list says so (at the first and fifth build); the whole one says nothing.
    bool said = false;
    for (const auto& text : plain.texts) said = said || text.find("Num of surface exceed limitation") == 0;
    EXPECT_EQ(said, capacity < 16000);
  }
}

}  // namespace run_end_picture_test
