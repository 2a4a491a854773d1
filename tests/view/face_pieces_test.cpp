// The full and face-number builders write the rows of a large model piece by piece on several
// threads; forced onto one thread (the plain element loop) the same model gives the same list,
// marks and counts bit for bit, solids of every kind, shells, undrawn elements and a build cut
// at the capacity included.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/face_list.h"
#include "view_fixture.h"

namespace face_pieces_test {

// A block of 12 x 8 x 5 hexahedra (480 elements, 702 nodes).
const char* kBlock =
    "loop1,k=0,k=5\nloop2,j=0,j=8\nnode,(k*9+j)*13+1,0,j,k,(k*9+j)*13+13,12,j,k\nloopend2\nloopend1\n"
    "elem,1,2,15,14,118,119,132,131\nelemcopy,12,1,1,1\nelemcopy,8,13,1,12\nelemcopy,5,117,1,96\nend\n";

// The block with a mix of kinds and marks written into its tables: wedges, tetrahedra,
// pyramids, hexahedral shells, unclassified rows, undrawn and unmarked elements.
std::unique_ptr<State> mixed_block(const std::string& folder) {
  auto st = make_work_folder_state(folder, true, 4000);
  run_script(*st, kBlock);
  auto& m = st->model;
  EXPECT_EQ(m.elem_count, 480);
  view_fixture::mix_kinds(m, m.elem_count);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    m.elem_draw_flag[std::size_t(e)][2] = e % 11 != 0;
    m.elem_flag[std::size_t(e)][1] = e % 5 != 0;
    m.elem_flag[std::size_t(e)][2] = e % 3 != 0;
    m.elem_flag[std::size_t(e)][4] = e % 2;
  }
  return st;
}

// Everything a builder writes.
struct Built {
  std::int32_t count, raw, selected;
  bool cut, grey;
  std::vector<std::int32_t> rows;
  std::vector<std::uint8_t> marks;
};

Built build(bool pieces, int mode, std::int32_t capacity) {
  auto st = mixed_block(std::string("face_pieces_") + (pieces ? "p" : "s") + std::to_string(mode));
  st->app.men_max = -capacity;
  core::ReadTuning t;
  t.threads = pieces ? core::ReadTuning::Threads::parallel : core::ReadTuning::Threads::serial;
  t.parallel_parts = 5;
  core::ScopedReadTuning tuning(t);
  st->mesh.sel.men_elem_count = 0;  // a changed element set: the pairing runs first
  if (mode < 0)
    view::men_make_px2f(*st);
  else
    view::men_make_mac(*st, mode);
  const auto& m = st->model;
  Built b{m.face_count, st->view.face_count_raw, st->mesh.sel.elem_sel_count, st->view.face_list_cut,
          st->view.edges_grey, {}, {}};
  for (std::int32_t f = 1; f <= b.raw; ++f) {
    for (int c = 0; c < 6; ++c) b.rows.push_back(m.face_list[std::size_t(f)][c]);
    b.marks.push_back(m.face_flag[std::size_t(f)][1]);
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) b.marks.push_back(m.elem_flag[std::size_t(e)][1]);
  return b;
}

TEST(FacePieces, PiecesBuildWhatThePlainLoopBuilds) {
  // Builder modes (-1 the face-number builder) and capacities (whole, and cut midway).
  for (int mode : {-1, 0, 1, 2, 4})
    for (std::int32_t capacity : {16000, 1500}) {
      const Built plain = build(false, mode, capacity), pieces = build(true, mode, capacity);
      SCOPED_TRACE("mode " + std::to_string(mode) + ", capacity " + std::to_string(capacity));
      EXPECT_GT(plain.raw, 0);
      EXPECT_EQ(plain.cut, capacity < 16000);
      EXPECT_EQ(pieces.count, plain.count);
      EXPECT_EQ(pieces.raw, plain.raw);
      EXPECT_EQ(pieces.selected, plain.selected);
      EXPECT_EQ(pieces.cut, plain.cut);
      EXPECT_EQ(pieces.grey, plain.grey);
      EXPECT_TRUE(pieces.rows == plain.rows);
      EXPECT_TRUE(pieces.marks == plain.marks);
    }
}

}  // namespace face_pieces_test
