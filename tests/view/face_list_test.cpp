// The element face list: faces per element kind in the landed row layout (key, four corners,
// partner), marks and keys by build mode, and the hidden-face reduction of a two-hex cube.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/selection_state.h"
#include "forms/TForm11.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/face_list.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view_fixture.h"

namespace {

using view_fixture::elem;
using view_fixture::node;

std::vector<std::array<std::int32_t, 5>> rows(const State& st) {
  std::vector<std::array<std::int32_t, 5>> r;
  for (std::int32_t f = 1; f <= st.model.face_count; ++f) {
    const std::int32_t* p = st.model.face_list[std::size_t(f)];
    r.push_back({p[0], p[1], p[2], p[3], p[4]});
  }
  return r;
}

TEST(FaceList, FacesOfEachKindInTheirOrderWithTheirKeys) {
  auto st = make_test_state();
  for (int n = 1; n <= 8; ++n) node(*st, n, n, n * n, 0);
  elem(*st, {1, 2, 3, 4, 5, 6, 7, 8}, 3);  // hexahedron
  elem(*st, {1, 2, 3, 3}, 2);              // triangular shell
  elem(*st, {4, 3, 2, 1}, 5);              // quadrilateral shell
  elem(*st, {1, 2, 3, 4}, -3);             // tetrahedron: four slots, negative property
  core::node_lookup_rebuild(*st);
  view::men_make_mac(*st, 0);
  using R = std::array<std::int32_t, 5>;
  const std::vector<R> expected = {
      {-3, 1, 2, 3, 4}, {-3, 5, 6, 2, 1}, {-3, 6, 7, 3, 2}, {-3, 7, 8, 4, 3}, {-3, 8, 5, 1, 4}, {-3, 8, 7, 6, 5},
      {2, 1, 2, 3, 3},  {5, 4, 3, 2, 1},  {-3, 1, 2, 3, 3}, {-3, 2, 1, 4, 4}, {-3, 3, 2, 4, 4}, {-3, 1, 3, 4, 4},
  };
  EXPECT_EQ(rows(*st), expected);
  EXPECT_EQ(st->view.face_count_raw, 12);
  for (std::int32_t f = 1; f <= 12; ++f) EXPECT_EQ(st->model.face_flag[std::size_t(f)][1], 1) << f;
}

// The matching build (mode 0) runs its progress bar over the elements, at least 100, in the
// parameter combo's place, and puts it away at its end.
TEST(FaceList, MatchingBuildRunsTheProgressBarOverTheElements) {
  for (const std::int32_t count : {3, 150}) {
    auto st = make_test_state();
    for (std::int32_t e = 0; e < count; ++e) {
      for (int k = 0; k < 4; ++k) node(*st, 4 * e + k + 1, e + (k == 1 || k == 2), k >= 2, 0);
      elem(*st, {4 * e + 1, 4 * e + 2, 4 * e + 3, 4 * e + 4});
    }
    core::node_lookup_rebuild(*st);
    auto& bar = st->forms.form1_progress.ProgressBar1;
    bar.max = 7;
    st->forms.form1_build.Button4.visible = true;
    st->forms.form1_para.para_combo.visible = false;
    view::men_make_mac(*st, 0);
    EXPECT_EQ(bar.max, std::max(count, 100)) << count;
    EXPECT_FALSE(bar.visible);
    EXPECT_EQ(bar.position, 1);
    EXPECT_TRUE(st->forms.form1_para.para_combo.visible);
  }
}

TEST(FaceList, BarRowBecomesItsFirstTubeFace) {
  auto st = make_test_state();
  node(*st, 1, 0, 0, 0);
  node(*st, 2, 10, 0, 0);
  elem(*st, {1, 2}, 4);
  core::node_lookup_rebuild(*st);
  st->script.settings.kakudai_scale = 10;
  view::men_make_mac(*st, 1);
  ASSERT_EQ(st->model.face_count, 8);
  for (std::int32_t f = 1; f <= 8; ++f) {
    EXPECT_EQ(st->model.face_list[std::size_t(f)][0], 4);
    EXPECT_GT(st->model.face_list[std::size_t(f)][1], st->model.node_count) << f;
  }
  EXPECT_EQ(st->view.barr_point_count, 18);
}

// The surface build marks a face when the filter bar selects its corners: a bar's tube takes the
// mark of its two end nodes, not of the tube's own points (rows past the nodes, whose flags are
// whatever an earlier, larger model left there).
TEST(FaceList, SurfaceBuildMarksABarTubeByItsEndNodes) {
  struct Case {
    bool first_end, second_end, stale_beyond;
    std::uint8_t mark;
  };
  for (const Case k : {Case{true, true, false, 1}, Case{true, false, true, 0}, Case{false, false, true, 0}}) {
    auto st = make_test_state();
    node(*st, 1, 0, 0, 0);
    node(*st, 2, 10, 0, 0);
    for (int n = 3; n <= 6; ++n) node(*st, n, 20 + (n == 4 || n == 5), n >= 5, 0);
    elem(*st, {1, 2}, 4);
    elem(*st, {3, 4, 5, 6}, 2);
    core::node_lookup_rebuild(*st);
    st->script.settings.kakudai_scale = 10;
    st->mesh.sel.disp_mode = 12;
    auto& m = st->model;
    for (std::int32_t i = 1; i <= 6; ++i) m.node_flag[std::size_t(i)][1] = 0;
    m.node_flag[1][1] = k.first_end, m.node_flag[2][1] = k.second_end;
    for (std::size_t i = 7; i < m.node_flag.rows() && i <= 40; ++i) m.node_flag[i][1] = k.stale_beyond;
    view::Men_make_px3(*st);
    ASSERT_EQ(m.face_count, 9);
    for (std::int32_t f = 1; f <= 8; ++f) {
      ASSERT_GT(m.face_list[std::size_t(f)][1], m.node_count) << f;
      EXPECT_EQ(m.face_flag[std::size_t(f)][1], k.mark) << f << " " << k.first_end << k.second_end;
    }
    EXPECT_EQ(m.face_flag[9][1], 0);  // the shell's corners are not selected
  }
}

// The inlet and outlet elements of a fluid network name node 0 for the outside: an inlet's
// first slot is then no node, so its bar has no tube and its face row names only its real node
// (never row 0, which would draw a line to the origin); the outlet's bar (its end node and
// middle node) and the plain bar keep their tubes.
TEST(FaceList, NetworkEndOfNodeZeroIsNoCorner) {
  auto st = make_test_state();
  node(*st, 1, 0, 0, 0);
  node(*st, 2, 10, 0, 0);
  node(*st, 3, 20, 0, 0);
  elem(*st, {0, 1, 2}, 4);  // inlet: outside, middle node, end node
  elem(*st, {2, 3, 0}, 4);  // outlet
  elem(*st, {1, 2}, 4);
  core::node_lookup_rebuild(*st);
  st->script.settings.kakudai_scale = 10;
  view::men_make_mac(*st, 1);
  ASSERT_EQ(st->model.face_count, 1 + 8 + 8);
  using R = std::array<std::int32_t, 5>;
  EXPECT_EQ(rows(*st)[0], (R{4, 1, 1, 1, 1}));
  for (std::int32_t f = 1; f <= st->model.face_count; ++f)
    for (int c = 1; c <= 4; ++c) EXPECT_GE(st->model.face_list[std::size_t(f)][c], 1) << f << " " << c;
  EXPECT_EQ(st->view.barr_point_count, 36);
}

TEST(FaceList, ModesSetMarksAndKeys) {
  auto st = make_test_state();
  for (int n = 1; n <= 4; ++n) node(*st, n, n, 2 * n, 0);
  elem(*st, {1, 2, 3, 4}, 7);
  elem(*st, {2, 3, 4, 1}, 8);
  core::node_lookup_rebuild(*st);
  auto& m = st->model;
  m.elem_attr[1][4] = 71, m.elem_attr[2][4] = 72;
  m.elem_flag[1][2] = 0, m.elem_flag[2][2] = 1;  // script selection
  m.elem_flag[1][4] = 1, m.elem_flag[2][4] = 0;  // element 1 existed before this script file
  view::men_make_mac(*st, 2);
  EXPECT_EQ(m.face_list[1][0], 71);
  EXPECT_EQ(m.face_flag[1][1], 0);
  EXPECT_EQ(m.face_flag[2][1], 1);
  EXPECT_EQ(st->mesh.sel.elem_sel_count, 1);
  m.elem_flag[2][2] = 0;
  view::men_make_mac(*st, 4);
  EXPECT_EQ(m.face_flag[1][1], 0);
  EXPECT_EQ(m.face_flag[2][1], 1);
  // Below the element selection base no element is marked.
  st->mesh.sel_counters[1] = 3;
  view::men_make_mac(*st, 4);
  EXPECT_EQ(m.face_flag[2][1], 0);
  EXPECT_EQ(st->mesh.sel.elem_sel_count, 0);
}

// The two-hex cube under a slanted view: its expected faces computed here.
struct Cube {
  std::unique_ptr<State> st = make_test_state();
  Cube() {
    view_fixture::two_hex_cube(*st);
    auto& rs = st->script.settings;
    rs.kakudai_scale = 50, rs.kaiten_x = 30, rs.kaiten_y = 40, rs.kaiten_z = 10;
    view::project_current(*st);
  }
  double z_of(const std::array<std::int32_t, 4>& c) const {
    auto p = [this](std::int32_t i) {
      const double* q = st->model.node_xyz[std::size_t(i)];
      return view_fixture::P3{q[4], q[5], q[6]};
    };
    return view_fixture::orientation(p(c[0]), p(c[1]), p(c[3]));
  }
  // The raw faces of both elements in build order.
  std::vector<std::array<std::int32_t, 4>> raw() const {
    std::vector<std::array<std::int32_t, 4>> r;
    for (int e = 0; e < 2; ++e)
      for (const auto& f : view::kHexFaces) r.push_back({f[0] + 4 * e, f[1] + 4 * e, f[2] + 4 * e, f[3] + 4 * e});
    return r;
  }
};

TEST(HiddenFaces, TwoHexCubeLosesItsSharedPairAndTheFacesTurnedAway) {
  Cube c;
  view::men_make_mac(*c.st, 1);
  EXPECT_EQ(c.st->view.face_count_raw, 12);
  std::vector<std::array<std::int32_t, 5>> expected;
  const auto raw = c.raw();
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (k == 5 || k == 6) continue;  // the shared pair: top of the lower, bottom of the upper
    if (c.z_of(raw[k]) > 0) expected.push_back({-1, raw[k][0], raw[k][1], raw[k][2], raw[k][3]});
  }
  EXPECT_GE(expected.size(), 3u);
  EXPECT_LE(expected.size(), 5u);
  EXPECT_EQ(rows(*c.st), expected);
  // The partners of the raw build: the shared pair names each other.
  view::men_make_mac(*c.st, 0);
  view::pair_coinciding_faces(*c.st);
  EXPECT_EQ(c.st->model.face_list[6][5], 7);
  EXPECT_EQ(c.st->model.face_list[7][5], 6);
  EXPECT_EQ(c.st->model.face_list[1][5], 0);
}

TEST(HiddenFaces, OneMarkedSideOfAPairStaysOutsideTheSelectionDisplay) {
  for (std::int32_t disp : {11, 12}) {
    Cube c;
    c.st->mesh.sel.disp_mode = disp;
    c.st->model.elem_flag[2][1] = 0;
    view::men_make_mac(*c.st, 1);
    const auto raw = c.raw();
    bool lower_top_kept = false;
    for (const auto& r : rows(*c.st))
      if (r[1] == raw[5][0] && r[2] == raw[5][1] && r[3] == raw[5][2]) lower_top_kept = true;
    EXPECT_EQ(lower_top_kept, disp == 11 && c.z_of(raw[5]) > 0) << disp;
  }
}

TEST(HiddenFaces, PairOnlyPathKeepsUnsharedBackFaces) {
  Cube c;
  c.st->mesh.sel.disp_mode = 11;
  for (std::int32_t i = 1; i <= 8; ++i) c.st->model.node_flag[std::size_t(i)][1] = 1;  // cut by the node selection
  view::Men_make_px3(*c.st);
  // Ten unshared faces stay whichever way they face; of the pair the one facing the viewer.
  EXPECT_EQ(c.st->model.face_count, 11);
  EXPECT_EQ(c.st->view.face_count_raw, 12);
}

TEST(HiddenFaces, EmptyListAndNoCapacity) {
  auto st = make_test_state();
  view::men_make_mac(*st, 1);
  EXPECT_EQ(st->model.face_count, 0);
  view_fixture::two_hex_cube(*st);
  st->app.men_max = 0;  // no room at all: nothing built, no crash
  view::men_make_mac(*st, 1);
  EXPECT_EQ(st->model.face_count, 0);
  EXPECT_TRUE(st->view.face_list_cut);
}

// The one-face builder: the first face of each drawn element, solids keyed by the first entry of
// their face-number table, the top face of hexahedra and wedges with men_disp_mode -3 (none for
// tetrahedra and pyramids), no reduction, and the capacity message at every build.
TEST(OneFace, BottomAndTopFacesByKind) {
  auto build = [](std::int32_t men_disp_mode) {
    auto st = make_test_state();
    for (int n = 1; n <= 8; ++n) node(*st, n, n, n * n, n % 3);
    elem(*st, {1, 2, 3, 4, 5, 6, 7, 8}, 3);  // hexahedron
    elem(*st, {1, 2, 3, 3, 5, 6, 7, 7}, 3);  // wedge
    elem(*st, {1, 2, 3, 4}, -3);             // tetrahedron
    elem(*st, {1, 2, 3, 4, 5}, 3);           // pyramid
    elem(*st, {4, 3, 2, 1}, 6);              // quadrilateral shell
    elem(*st, {1, 2, 3, 4, 5, 6, 7, 8}, 9);  // hexahedron not drawn
    core::node_lookup_rebuild(*st);
    auto& m = st->model;
    m.elem_draw_flag[6][2] = 0;
    m.elem_flag[2][1] = 0;
    auto& ms = st->mesh;
    ms.men_no_tbl[1] = 11, ms.face_no_prism[1] = 12, ms.face_no_tetra[1] = 13, ms.face_no_pyramid[1] = 14;
    st->script.settings.men_disp_mode = men_disp_mode;
    m.face_count = 99;
    view::Men_make_px2t(*st);
    return st;
  };
  using R = std::array<std::int32_t, 5>;
  auto bottom = build(-2);
  EXPECT_EQ(rows(*bottom), (std::vector<R>{{-11, 1, 2, 3, 4}, {-12, 1, 2, 3, 3}, {-13, 1, 2, 3, 3}, {-14, 1, 2, 3, 4}, {6, 4, 3, 2, 1}}));
  EXPECT_EQ(bottom->view.face_count_raw, 5);  // no hidden-face reduction
  EXPECT_EQ(bottom->mesh.sel.elem_sel_count, 4);
  EXPECT_EQ(bottom->model.face_flag[2][1], 0);  // the wedge is not marked
  EXPECT_EQ(bottom->model.face_flag[1][1], 1);
  EXPECT_EQ(bottom->view.men_sort_req, 1);
  auto top = build(-3);
  EXPECT_EQ(rows(*top), (std::vector<R>{{-11, 8, 7, 6, 5}, {-12, 7, 7, 6, 5}, {6, 4, 3, 2, 1}}));
  EXPECT_EQ(top->view.face_count_raw, 3);
  // No elements: the list is left as it was.
  auto none = make_test_state();
  none->model.face_count = 7;
  view::Men_make_px2t(*none);
  EXPECT_EQ(none->model.face_count, 7);
}

TEST(OneFace, FullListSaysSoEveryTime) {
  auto st = make_test_state(2000, true);
  view_fixture::two_hex_cube(*st);
  st->app.men_max = 401;  // room for one face beside the axis entries
  for (int build = 1; build <= 2; ++build) {
    view::Men_make_px2t(*st);
    EXPECT_EQ(st->model.face_count, 1) << build;
    EXPECT_TRUE(st->view.face_list_cut);
    int said = 0;  // the first build's face pairing may say the full builder's own message too
    for (const auto& d : st->plat.dialogs.shown)
      said += d.text == "（PX2T）要素面数が面数上限=401 超えています　初期設定にて拡張 が必要です";
    EXPECT_EQ(said, build);
  }
}

// A shell result shown on its top or bottom surface: the full build with marks 1 takes the first
// face of each element from the element's surface row (e + 2 x elem_count for the top,
// e + elem_count for the bottom), where the element's own row has a node; the mid-plane, a
// hidden or black surface choice and the other marks keep the element's own corners; a text
// typed with no position chosen names its surface.
TEST(FaceList, AShellSurfaceShownTakesItsFirstFacesFromTheSurfaceRows) {
  struct Case {
    int item;               // the surface chosen: 0 top, 1 bottom, 2 mid-plane
    const char* text;       // a text typed into the combo, or null
    bool visible, red;      // the panel's surface choice shown, in red
    std::int32_t mm;
    std::array<std::int32_t, 4> shell;  // the shell's face corners (node indices)
    std::int32_t offset;                // the surface rows' offset, in element counts
  } cases[] = {{0, nullptr, true, true, 1, {9, 10, 11, 11}, 2}, {1, nullptr, true, true, 1, {5, 6, 7, 7}, 1},
               {2, nullptr, true, true, 1, {1, 2, 3, 3}, 0},    {0, nullptr, false, true, 1, {1, 2, 3, 3}, 0},
               {0, nullptr, true, false, 1, {1, 2, 3, 3}, 0},   {0, nullptr, true, true, 2, {1, 2, 3, 3}, 2},
               {-1, "middle", true, true, 1, {1, 2, 3, 3}, 0},  {-1, "bottom", true, true, 1, {5, 6, 7, 7}, 1},
               {-1, "表", true, true, 1, {9, 10, 11, 11}, 2}};
  for (const Case& c : cases) {
    auto st = make_test_state();
    for (int n = 1; n <= 12; ++n) node(*st, n, n, n % 4, n / 4);
    elem(*st, {1, 2, 3, 3}, 5);  // a triangular shell (its third corner repeated)
    auto& m = st->model;
    const std::int32_t ec = m.elem_count;
    // The surface rows a result reader writes: the bottom on nodes 5.., the top on nodes 9...
    for (int k = 0; k <= 10; ++k) m.elem_conn[std::size_t(1 + ec)][k] = m.elem_conn[std::size_t(1 + 2 * ec)][k] = 0;
    const std::int32_t bottom[4] = {5, 6, 7, 7}, top[4] = {9, 10, 11, 11};
    for (int k = 0; k < 4; ++k) {
      m.elem_conn[std::size_t(1 + ec)][k + 1] = bottom[k];
      m.elem_conn[std::size_t(1 + 2 * ec)][k + 1] = top[k];
    }
    core::node_lookup_rebuild(*st);
    auto& f11 = st->forms.form11;
    f11.visible = true;
    f11.ura_omo_combo.visible = c.visible;
    f11.ura_omo_combo.font.color = c.red ? gui::clRed : gui::clBlack;
    auto& combo = f11.ura_omo_combo;
    combo.item_index = c.item;
    if (c.text != nullptr) combo.set_text(c.text);
    m.elem_flag[1][1] = m.elem_flag[1][2] = 1;
    view::men_make_mac(*st, c.mm);
    ASSERT_EQ(m.face_count, 1) << c.item << c.visible << c.red << c.mm;
    const std::int32_t* f = m.face_list[1];
    EXPECT_EQ((std::array<std::int32_t, 4>{f[1], f[2], f[3], f[4]}), c.shell) << c.item << c.visible << c.red << c.mm;
    EXPECT_EQ(view::define_e_shift(*st), c.offset * ec) << c.item << c.visible << c.red << c.mm;
  }
}

// A full list stops every builder at the element that does not fit; only the full builder says
// so, at its first build (and its fifth), while the surface and face-number builders stop
// silently at every build.
TEST(FaceList, OnlyTheFullBuildSaysTheListIsFull) {
  struct Case {
    const char* name;
    void (*build)(State&);
    int said_first;  // messages after the first build
  } cases[] = {{"full", [](State& s) { view::men_make_mac(s, 1); }, 1},
               {"surface", [](State& s) { view::Men_make_px3(s); }, 0},
               {"face numbers", [](State& s) { view::men_make_px2f(s); }, 0}};
  for (const Case& c : cases) {
    auto st = make_test_state(2000, true);
    view_fixture::two_hex_cube(*st);
    st->app.men_max = 401;  // room for one element's faces beside the axis entries
    st->mesh.sel.men_elem_count = -1;  // no face pairing, whose own full build would speak
    for (int build = 1; build <= 5; ++build) {
      c.build(*st);
      EXPECT_TRUE(st->view.face_list_cut) << c.name << build;
      EXPECT_LE(st->view.face_count_raw, 6) << c.name << build;
      int said = 0;
      for (const auto& d : st->plat.dialogs.shown) said += d.text == "Num of surface exceed limitation 401";
      EXPECT_EQ(said, build < 5 ? c.said_first : 2 * c.said_first) << c.name << build;
      EXPECT_EQ(int(st->plat.dialogs.shown.size()), said) << c.name << build;
    }
  }
}

// The redraw's front flag: from the screen orientation z = (x2 - x1)(y3 - y1) - (y2 - y1)(x3 - x1)
// of corners 1, 2, 3, a shell face is in front when z <= 0; a solid face (a tetrahedron here, its
// property negative) is not, except in the mesh displays, where z < 0 puts it in front. Two
// shells over the same corners in opposite order face opposite ways.
TEST(FaceList, RedrawSetsTheFrontFlagFromTheOrientationOfCorners123) {
  auto st = make_test_state();
  run_script(*st,
             "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\n"
             "node,5,3,0,0\nnode,6,4,0,0\nnode,7,3,1,0\nnode,8,3,0,1\n"
             "elem,1,2,3,4\nelem,4,3,2,1\nelem,1,2,3,3\nreal,-1\nelem,5,6,7,8\n"
             "elemsel,all\ndraw,angle,20,30,10\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  view::men_make_mac(*st, 0);
  view::project_current(*st);
  const auto& m = st->model;
  ASSERT_EQ(m.face_count, 7);  // three shells and the tetrahedron's four faces
  auto orientation = [&m](std::int32_t f) {
    const std::int32_t* r = m.face_list[std::size_t(f)];
    const double* p1 = m.node_xyz[std::size_t(r[1])];
    const double* p2 = m.node_xyz[std::size_t(r[2])];
    const double* p3 = m.node_xyz[std::size_t(r[3])];
    return (p2[4] - p1[4]) * (p3[5] - p1[5]) - (p2[5] - p1[5]) * (p3[4] - p1[4]);
  };
  for (std::int32_t mode : {-1, 0, -2, -3}) {
    st->script.settings.men_disp_mode = mode;
    view::Byouga_e(*st, 0);
    int solids = 0, solids_in_front = 0;
    for (std::int32_t f = 1; f <= m.face_count; ++f) {
      const double z = orientation(f);
      ASSERT_NE(z, 0) << "face " << f << " seen edge on";
      const bool solid = m.face_list[std::size_t(f)][0] <= -1;
      const int want = solid ? (mode <= -2 && z < 0) : z <= 0;
      EXPECT_EQ(m.face_flag[std::size_t(f)][0], want) << "mode " << mode << " face " << f;
      solids += solid;
      solids_in_front += solid && z < 0;
    }
    EXPECT_EQ(solids, 4);
    // A closed solid seen from anywhere shows some faces and hides others.
    EXPECT_GT(solids_in_front, 0);
    EXPECT_LT(solids_in_front, 4);
    EXPECT_NE(m.face_flag[1][0], m.face_flag[2][0]) << "mode " << mode;
  }
}

}  // namespace
