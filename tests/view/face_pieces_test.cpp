// The full and face-number builders write the rows of a large model piece by piece on several
// threads; forced onto one thread (the plain element loop) the same model gives the same list,
// marks and counts bit for bit, solids of every kind, shells, undrawn elements and a build cut
// at the capacity included.
//
// A full or face-number build over the same elements, marks and settings as the build before
// takes that build's hidden-face reduction again and decides only the turn of the solids' faces
// anew: at another projection it leaves the list, the partner marks and the counts bit for bit as
// a build forced to run whole (the plain drawing). A change of the elements, their marks, keys,
// corners or the display mode after it, or another build between, makes the next build run whole.
// On one thread (the plain element loop) the reduction is kept alike, unless a bar is drawn,
// whose tube follows the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/element_kinds.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "gui/widgets.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/face_list.h"
#include "view/projection.h"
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

// Element 60 made a drawn bar (its tube sized by the scale).
void draw_bar(State& st) {
  std::int32_t* conn = st.model.elem_conn[60];
  conn[0] = core::kind_bar;
  std::fill(conn + 3, conn + core::elem_row, 0);
  st.model.elem_draw_flag[60][2] = 1;
  st.script.settings.kakudai_scale = 10;
}

// Everything a builder writes: the list, and, through the pairing before it, the kind of every
// element (drawn or not) and the font of the face-number combo that the kinds colour.
struct Built {
  std::int32_t count, raw, selected;
  bool cut, grey;
  std::vector<std::int32_t> rows;
  std::vector<std::uint8_t> marks;
  std::vector<std::int32_t> kinds;
  gui::Color face_font;
};

// With `bar`, one element early on (before the cut of a small capacity) is a bar: its tube points are numbered in element
// order, so that every build, and the pairing of a changed element set before it, runs whole.
// With `again`, what a second build leaves, after a mark changed and another element drawn in
// place of one (the same count: no pairing, whose partner fields, now stale, name other rows).
Built build(bool pieces, int mode, std::int32_t capacity, bool bar = false, bool again = false) {
  auto st = mixed_block(std::string("face_pieces_") + (pieces ? "p" : "s") + std::to_string(mode) + (bar ? "b" : "") +
                        (again ? "a" : ""));
  st->app.men_max = -capacity;
  if (bar) draw_bar(*st);
  core::ReadTuning t;
  t.threads = pieces ? core::ReadTuning::Threads::parallel : core::ReadTuning::Threads::serial;
  t.parallel_parts = 5;
  core::ScopedReadTuning tuning(t);
  st->mesh.sel.men_elem_count = 0;  // a changed element set: the pairing runs first
  auto run = [&] {
    if (mode < 0)
      view::men_make_px2f(*st);
    else
      view::men_make_mac(*st, mode);
  };
  run();
  if (again) {
    auto& m = st->model;
    m.elem_flag[7][1] ^= 1;
    m.elem_draw_flag[33][2] = 1;  // undrawn before (a multiple of 11)
    m.elem_draw_flag[2][2] = 0;
    run();
  }
  const auto& m = st->model;
  Built b{m.face_count, st->view.face_count_raw, st->mesh.sel.elem_sel_count, st->view.face_list_cut,
          st->view.edges_grey, {}, {}, {}, st->forms.form1_choices.face_label.font.color};
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    for (const std::int32_t k : {m.elem_conn[std::size_t(e)][0], m.elem_attr[std::size_t(e)][0], m.elem_attr[std::size_t(e)][1]})
      b.kinds.push_back(k);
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
    for (std::int32_t capacity : {16000, 1500})
      for (bool bar : {false, true})
        for (bool again : {false, true}) {
          const Built plain = build(false, mode, capacity, bar, again), pieces = build(true, mode, capacity, bar, again);
          SCOPED_TRACE("mode " + std::to_string(mode) + ", capacity " + std::to_string(capacity) + (bar ? ", a bar" : "") +
                       (again ? ", built again" : ""));
          EXPECT_GT(plain.raw, 0);
          EXPECT_EQ(plain.cut, capacity < 16000);
          EXPECT_EQ(pieces.count, plain.count);
          EXPECT_EQ(pieces.raw, plain.raw);
          EXPECT_EQ(pieces.selected, plain.selected);
          EXPECT_EQ(pieces.cut, plain.cut);
          EXPECT_EQ(pieces.grey, plain.grey);
          EXPECT_TRUE(pieces.rows == plain.rows);
          EXPECT_TRUE(pieces.marks == plain.marks);
          EXPECT_TRUE(pieces.kinds == plain.kinds);
          if (mode != 0) EXPECT_EQ(plain.face_font, gui::clBlue);  // the pairing derived the kinds: wedges, tetrahedra
          EXPECT_EQ(pieces.face_font, plain.face_font);
          // The bar's tube: corners past the block's 702 nodes.
          bool tube = false;
          for (std::size_t f = 0; f < plain.rows.size(); f += 6)
            for (std::size_t c = 1; c <= 4; ++c) tube = tube || plain.rows[f + c] > 702;
          EXPECT_EQ(tube, bar);
        }
}

// A build that pays an owed pairing on the rows its pieces wrote links what the plain pairing
// after the plain loop links: with faces on the same corners in pieces far apart (elements
// repeated: faces in twos, threes and fours), and with the elements dealt out over the block
// (the faces of a piece's elements on corners all over the list).
TEST(FacePieces, AnOwedPairingOnThePiecesRowsLinksWhatThePlainPairingLinks) {
  const std::vector<std::pair<const char*, std::function<void(State&)>>> shapes = {
      {"block", [](State&) {}},
      {"repeated elements",
       [](State& st) {
         auto& m = st.model;
         for (const auto& [to, from] : std::vector<std::pair<int, int>>{{470, 5}, {240, 5}, {130, 6}, {360, 130}, {479, 250}, {20, 250}})
           for (int c = 0; c < core::elem_row; ++c) m.elem_conn[std::size_t(to)][c] = m.elem_conn[std::size_t(from)][c];
         m.elem_draw_flag[470][2] = m.elem_draw_flag[240][2] = m.elem_draw_flag[360][2] = m.elem_draw_flag[20][2] = 1;
       }},
      {"elements dealt out",
       [](State& st) {
         auto& m = st.model;
         std::mt19937 rng(7);
         for (std::int32_t e = m.elem_count; e > 1; --e) {
           const std::int32_t o = 1 + std::int32_t(rng() % std::uint32_t(e));
           for (int c = 0; c < core::elem_row; ++c) std::swap(m.elem_conn[std::size_t(e)][c], m.elem_conn[std::size_t(o)][c]);
         }
       }},
  };
  for (const auto& [name, shape] : shapes)
    for (int mode : {-1, 1}) {
      SCOPED_TRACE(std::string(name) + ", mode " + std::to_string(mode));
      auto rows = [&](bool pieces) {
        auto st = mixed_block(std::string("face_link_") + (pieces ? "p" : "s") + std::to_string(mode) + name);
        shape(*st);
        core::ReadTuning t;
        t.threads = pieces ? core::ReadTuning::Threads::parallel : core::ReadTuning::Threads::serial;
        t.parallel_parts = 5;
        const core::ScopedReadTuning tuning(t);
        st->mesh.sel.men_elem_count = 0;  // a changed element set: the pairing is owed
        if (mode < 0)
          view::men_make_px2f(*st);
        else
          view::men_make_mac(*st, mode);
        std::vector<std::int32_t> out;
        for (std::int32_t f = 1; f <= st->view.face_count_raw; ++f)
          for (int c = 0; c < 6; ++c) out.push_back(st->model.face_list[std::size_t(f)][c]);
        return out;
      };
      const auto plain = rows(false), pieces = rows(true);
      EXPECT_GT(plain.size(), 6000u);
      EXPECT_TRUE(pieces == plain);
      std::size_t linked = 0;
      for (std::size_t f = 5; f < plain.size(); f += 6) linked += plain[f] != 0;
      EXPECT_GT(linked, plain.size() / 12);
    }
}

// What a build leaves: the list, its marks, the partner fields of every raw row, the counts.
struct Kept {
  std::int32_t count, raw, selected, builds;
  bool cut, grey;
  std::vector<std::int32_t> rows, partners;
  std::vector<std::uint8_t> marks;
  bool operator==(const Kept&) const = default;
};

Kept built(const State& st) {
  const auto& m = st.model;
  Kept b{m.face_count, st.view.face_count_raw, st.mesh.sel.elem_sel_count, st.view.face_build_count,
          st.view.face_list_cut, st.view.edges_grey, {}, {}, {}};
  for (std::int32_t f = 1; f <= m.face_count; ++f) {
    for (int c = 0; c < 5; ++c) b.rows.push_back(m.face_list[std::size_t(f)][c]);
    b.marks.push_back(m.face_flag[std::size_t(f)][1]);
  }
  for (std::int32_t f = 1; f <= b.raw; ++f) b.partners.push_back(m.face_list[std::size_t(f)][5]);
  return b;
}

void run_build(State& st, int builder) {
  if (builder == 2)
    view::men_make_px2f(st);
  else
    view::men_make_mac(st, 1);
}

// A row past the list that a whole build writes again (the last raw row): a whole build puts its
// corners back, a kept reduction leaves it as it was.
constexpr std::int32_t kStamp = -77;
void stamp(State& st) { st.model.face_list[std::size_t(st.view.face_count_raw)][1] = kStamp; }
bool stamped(const State& st) { return st.model.face_list[std::size_t(st.view.face_count_raw)][1] == kStamp; }

// Builds on the block at a first view, applies `change`, turns the view and builds again, the
// second build kept or forced whole; returns what the second build left and whether it was kept.
// With `serial` both builds run on one thread.
std::pair<Kept, bool> second_build(int builder, bool plain, const std::function<void(State&)>& change, const std::string& name,
                                   bool serial = false) {
  auto st = mixed_block("face_keep_" + name + (plain ? "_p" : "_k") + std::to_string(builder) + (serial ? "s" : ""));
  core::ReadTuning t;
  t.threads = serial ? core::ReadTuning::Threads::serial : core::ReadTuning::Threads::parallel;
  t.parallel_parts = 5;
  const core::ScopedReadTuning tuning(t);
  st->mesh.sel.men_elem_count = 0;  // a changed element set: the pairing runs first
  view::Kaiten_no_Scale(*st, 20, 30, 0);
  run_build(*st, builder);
  stamp(*st);
  change(*st);
  view::Kaiten_no_Scale(*st, 200, 150, 40);  // the back of the block turned to the viewer
  core::ReadTuning second = t;
  second.plain_drawing = plain;
  const core::ScopedReadTuning forced(second);
  run_build(*st, builder);
  return {built(*st), stamped(*st)};
}

struct Change {
  const char* name;
  bool kept;  // whether the second build may take the reduction of the first
  std::function<void(State&)> apply;
  int also_kept_by = 0;  // a builder that may take it all the same
};

TEST(FaceKeep, KeptReductionLeavesWhatAWholeBuildLeaves) {
  const std::vector<Change> changes = {
      {"nothing", true, [](State&) {}},
      {"mark", false, [](State& st) { st.model.elem_flag[7][1] ^= 1; }},
      {"key", false, [](State& st) { st.model.elem_attr[7][1] += 3; }},
      {"corner", false, [](State& st) { std::swap(st.model.elem_conn[9][1], st.model.elem_conn[9][2]); }},
      {"drawn", false, [](State& st) { st.model.elem_draw_flag[13][2] ^= 1; }},
      {"display mode", false, [](State& st) { st.mesh.sel.disp_mode = st.mesh.sel.disp_mode == 12 ? 11 : 12; }},
      // The contour's mode after the plain one: the element build reads no more of the mode than
      // whether it is a selection display; the marked-surface build reads it itself.
      {"display mode, no selection display", false, [](State& st) { st.mesh.sel.disp_mode = st.mesh.sel.disp_mode == 1 ? 11 : 1; }, 1},
      {"node numbering", false, [](State& st) { std::swap(st.model.node_num_to_idx[2], st.model.node_num_to_idx[15]); }},
      {"other build between", false, [](State& st) { view::Men_make_px2t(st); }},
      {"list written", false, [](State& st) { st.model.face_list[1][0] += 1; }},
  };
  for (bool serial : {false, true})
  for (int builder : {1, 2})
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.name) + ", builder " + std::to_string(builder) + (serial ? ", one thread" : ""));
      const auto [plain, plain_stamped] = second_build(builder, true, c.apply, c.name, serial);
      const auto [fast, fast_stamped] = second_build(builder, false, c.apply, c.name, serial);
      EXPECT_FALSE(plain_stamped);
      EXPECT_EQ(fast_stamped, c.kept || builder == c.also_kept_by) << "the reduction was " << (fast_stamped ? "" : "not ") << "taken again";
      EXPECT_GT(plain.count, 0);
      EXPECT_TRUE(fast == plain);
      EXPECT_EQ(fast.count, plain.count);
      EXPECT_EQ(fast.selected, plain.selected);
      EXPECT_EQ(fast.builds, plain.builds);
    }
}

// A drawn bar's tube is built anew at each view, on one thread as on several: its points follow the
// view, so that no build over it takes the reduction of the one before, which leaves the rows and
// the tube's points a whole build leaves.
TEST(FaceKeep, ABarDrawnIsBuiltWholeAtEachView) {
  for (bool serial : {false, true})
    for (int builder : {1, 2}) {
      SCOPED_TRACE(std::string(serial ? "one thread" : "threads") + ", builder " + std::to_string(builder));
      auto run = [&](bool plain) {
        auto st = mixed_block(std::string("face_keep_bar") + (plain ? "_p" : "_k") + std::to_string(builder) + (serial ? "s" : ""));
        draw_bar(*st);
        core::ReadTuning t;
        t.threads = serial ? core::ReadTuning::Threads::serial : core::ReadTuning::Threads::parallel;
        t.parallel_parts = 5;
        const core::ScopedReadTuning tuning(t);
        st->mesh.sel.men_elem_count = 0;
        view::Kaiten_no_Scale(*st, 20, 30, 0);
        run_build(*st, builder);
        stamp(*st);
        st->script.settings.kakudai_scale = 25;  // the tube's size follows the scale
        view::Kaiten_no_Scale(*st, 200, 150, 40);
        core::ReadTuning second = t;
        second.plain_drawing = plain;
        const core::ScopedReadTuning forced(second);
        run_build(*st, builder);
        std::vector<double> tube;
        const auto& m = st->model;
        for (std::int32_t i = m.node_count + 1; i <= m.node_count + st->view.barr_point_count; ++i)
          for (int c = 1; c <= 6; ++c) tube.push_back(m.node_xyz[std::size_t(i)][c]);
        return std::make_tuple(built(*st), stamped(*st), st->view.barr_point_count, tube);
      };
      const auto [plain, plain_stamped, plain_points, plain_tube] = run(true);
      const auto [fast, fast_stamped, fast_points, fast_tube] = run(false);
      EXPECT_FALSE(plain_stamped);
      EXPECT_FALSE(fast_stamped);
      EXPECT_GT(plain_points, 0);
      EXPECT_EQ(fast_points, plain_points);
      EXPECT_TRUE(fast_tube == plain_tube);
      EXPECT_TRUE(fast == plain);
    }
}

// The turn is decided again at every view: the faces kept at the back of the block are others
// than those at the front, and a kept reduction after several turns is still a whole build's.
TEST(FaceKeep, TheTurnOfTheSolidsFacesIsDecidedAgainAtEachView) {
  auto st = mixed_block("face_keep_turn");
  core::ReadTuning t;
  t.threads = core::ReadTuning::Threads::parallel;
  t.parallel_parts = 5;
  const core::ScopedReadTuning tuning(t);
  st->mesh.sel.men_elem_count = 0;
  view::Kaiten_no_Scale(*st, 20, 30, 0);
  view::men_make_mac(*st, 1);
  const Kept front = built(*st);
  stamp(*st);
  for (const double turn : {200.0, 90.0, 20.0}) {
    view::Kaiten_no_Scale(*st, turn, 150, 40);
    view::men_make_mac(*st, 1);
    EXPECT_TRUE(stamped(*st)) << turn;
  }
  Kept kept = built(*st);
  EXPECT_NE(kept.rows, front.rows);
  core::ReadTuning plain = t;
  plain.plain_drawing = true;
  const core::ScopedReadTuning forced(plain);
  view::men_make_mac(*st, 1);
  EXPECT_FALSE(stamped(*st));
  Kept whole = built(*st);
  kept.builds = whole.builds;
  EXPECT_TRUE(kept == whole);
}

// Rows on few corners, so that faces coincide in twos, threes and fours, in every corner order;
// triangles (the third corner repeated) beside quadrilaterals on the same three corners and
// beside rows that repeat a corner elsewhere; rows on corner 0; stale partner fields. The pairing
// on several threads links the rows that the pairing on one thread links, field for field, with
// the corners spread over the threads by the node count, and with a node count below them.
TEST(FacePairingPieces, ThreadsLinkTheRowsOneThreadLinks) {
  constexpr std::int32_t kRows = 3000;
  std::mt19937 rng(86);
  std::vector<std::array<std::int32_t, 4>> shapes;
  for (int k = 0; k < 400; ++k) {
    std::array<std::int32_t, 4> c{};
    for (auto& x : c) x = std::int32_t(rng() % 90);
    if (k % 4 == 0) c[3] = c[2];  // a triangle
    if (k % 9 == 0) c[0] = 0;
    shapes.push_back(c);
  }
  std::vector<std::array<std::int32_t, 6>> table;
  for (std::int32_t f = 0; f < kRows; ++f) {
    std::array<std::int32_t, 4> c = shapes[rng() % shapes.size()];
    // Any order but a triangle's last two, which stay its repeat most of the time.
    if (rng() % 5 != 0) {
      std::shuffle(c.begin(), c.begin() + 3, rng);
    } else {
      std::shuffle(c.begin(), c.end(), rng);
    }
    table.push_back({-1, c[0], c[1], c[2], c[3], std::int32_t(rng() % 50) - 10});
  }
  auto pair = [&](bool threads, std::int32_t nodes) {
    auto st = make_work_folder_state(std::string("face_pairing_") + (threads ? "p" : "s") + std::to_string(nodes), true, 4000);
    auto& m = st->model;
    m.node_count = nodes;
    EXPECT_GT(m.face_list.rows(), std::size_t(kRows));
    for (std::int32_t f = 1; f <= kRows; ++f)
      for (int c = 0; c < 6; ++c) m.face_list[std::size_t(f)][c] = table[std::size_t(f - 1)][std::size_t(c)];
    m.face_count = kRows;
    core::ReadTuning t;
    t.threads = threads ? core::ReadTuning::Threads::parallel : core::ReadTuning::Threads::serial;
    t.parallel_parts = 5;
    const core::ScopedReadTuning tuning(t);
    view::pair_coinciding_faces(*st);
    std::vector<std::array<std::int32_t, 6>> out;
    for (std::int32_t f = 1; f <= kRows; ++f) {
      const std::int32_t* r = m.face_list[std::size_t(f)];
      out.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
    }
    return out;
  };
  const auto plain = pair(false, 89);
  // The faces on the same corners (a triangle by its three), in row order, linked two by two.
  std::map<std::array<std::int32_t, 4>, std::vector<std::int32_t>> same;
  for (std::int32_t f = 1; f <= kRows; ++f) {
    const auto& r = table[std::size_t(f - 1)];
    std::array<std::int32_t, 4> key{r[1], r[2], r[3], r[3] == r[4] ? -1 : r[4]};
    std::sort(key.begin(), key.end());
    same[key].push_back(f);
  }
  int odd_groups = 0, large_groups = 0;
  for (const auto& [key, faces] : same) {
    odd_groups += faces.size() % 2;
    large_groups += faces.size() >= 3;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      const std::int32_t expected = i % 2 == 1 ? faces[i - 1] : i + 1 < faces.size() ? faces[i + 1] : 0;
      EXPECT_EQ(plain[std::size_t(faces[i] - 1)][5], expected) << "row " << faces[i];
    }
  }
  EXPECT_GT(odd_groups, 10);
  EXPECT_GT(large_groups, 10);
  for (const std::int32_t nodes : {89, 0}) EXPECT_TRUE(pair(true, nodes) == plain) << nodes << " nodes";
}

}  // namespace face_pieces_test
