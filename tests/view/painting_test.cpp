// Face painting: brightness and colours by the formulas, depth keys and their order, and
// pictures of scripts whose pixels are checked against colours computed here.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>
#include <utility>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/view_state.h"
#include "core/app_state.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/picture_file.h"
#include "mesh/selection_passes.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/axes.h"
#include "view/face_list.h"
#include "view/nodes.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view_fixture.h"

namespace {

using view_fixture::P3;

// One face on indices 1..4 whose projected corners are given directly.
std::unique_ptr<State> face(std::int32_t key, P3 a, P3 b, P3 c, P3 d) {
  auto st = make_test_state();
  auto& m = st->model;
  const P3 p[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    double* r = m.node_xyz[std::size_t(i + 1)];
    r[4] = p[i].x, r[5] = p[i].y, r[6] = p[i].z;
  }
  m.node_count = 4;
  m.face_count = 1;
  std::int32_t* f = m.face_list[1];
  f[0] = key, f[1] = 1, f[2] = 2, f[3] = 3, f[4] = 4;
  return st;
}

TEST(Brightness, ContrastFiftyFloorsAndBacks) {
  // Shell facing the viewer squarely (normal along -depth): 0.15 + 1.3, capped at 1.
  auto st = face(3, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  EXPECT_DOUBLE_EQ(view::function_akarusa_z(*st, -1), 1.0);
  // The same seen from behind: the back brightness, whatever the contrast.
  auto back = face(3, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  back->view.shell_ura_akarusa = 0.55;
  back->view.con_bar = 90;
  EXPECT_DOUBLE_EQ(view::function_akarusa_z(*back, -1), 0.55);
  // A solid face turned away in z falls to the floor 0.15; in x to 0.1.
  EXPECT_DOUBLE_EQ(view::function_akarusa_z(*st, 1), 0.15);
  auto side = face(-3, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1});  // normal along +x
  EXPECT_DOUBLE_EQ(view::function_akarusa_x(*side, 1), 0.1);
  EXPECT_NEAR(view::function_akarusa_y(*side, 1), 1.0, 1e-12);  // base 1.4075 capped
  // A tilted shell in the x variant: 1.4075 - 1.5925 * 0.6.
  auto tilt = face(3, {0, 0, 0}, {0, 1, 0}, {0.8, 1, 0.6}, {0.8, 0, 0.6});
  EXPECT_NEAR(view::function_akarusa_x(*tilt, -1), 1.4075 - 1.5925 * 0.6, 1e-12);
  // Front side never below 0.24.
  auto dark = face(3, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1});
  EXPECT_DOUBLE_EQ(view::function_akarusa_x(*dark, -1), 0.24);
  // Zero projected area: the normal length floor, the base.
  auto flat = face(3, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
  EXPECT_DOUBLE_EQ(view::function_akarusa_z(*flat, 1), 0.15);
}

TEST(Colours, ComponentsRoundHalvesToEvenAndRanksStayInTheirTable) {
  EXPECT_EQ(view::scaled(255, 253, 1, 0.5), 0x00007E80u);  // 127.5 -> 128, 126.5 -> 126, 0.5 -> 0
  auto st = make_test_state();
  auto& sel = st->mesh.sel;
  // No ranking yet: blue.
  st->view.akarusa = 1.0;
  EXPECT_EQ(view::BColor_Pro(*st, 5), 0xFF0000u);
  sel.attr_color_key.assign(100000, 0.0f);
  sel.attr_combo_range[1] = 1, sel.attr_combo_range[2] = 3;
  for (int v = 1; v <= 3; ++v) sel.attr_color_key[std::size_t(v + 9999)] = float(v);
  EXPECT_EQ(view::BColor_Pro(*st, 1), 0xFF0000u);  // lowest rank: blue
  EXPECT_EQ(view::BColor_Pro(*st, 3), 0x0000FFu);  // highest: red
  // Keys outside the table (element numbers above 90,000, below -9,999) take the ends.
  EXPECT_EQ(view::BColor_Pro(*st, 95000), 0x0000FFu);
  EXPECT_EQ(view::BColor_Pro(*st, -20000), 0xFF0000u);
  EXPECT_EQ(view::BColor_Pro(*st, std::nan("")), 0xFF0000u);
}

// The depth order sorted in pieces side by side and merged is the one sort's, bit for bit: keys
// with many ties (zeros of both signs among them), keys that are no number and the list in an
// order of its own beforehand, at sizes below and above a piece.
TEST(DepthOrder, TheOrderSortedInPiecesIsTheOneSortsOrder) {
  for (const std::int32_t n : {3, 1000, 20001, 70000}) {
    auto st = make_test_state(80000);
    auto& m = st->model;
    ASSERT_GT(m.sort_key.size(), std::size_t(n));
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t r = (i * 7919) % 613;
      m.sort_key[std::size_t(i)] = r % 97 == 0 ? std::nan("") : r % 89 == 0 ? -0.0 : r % 83 == 0 ? 0.0 : double(r % 50) - 25;
    }
    const auto sorted = [&](bool plain, std::size_t parts) {
      for (std::int32_t i = 1; i <= n; ++i) m.sort_index[std::size_t(i)] = (i * 31) % n + 1;
      core::ReadTuning t = view_fixture::drawing_tuning(plain);
      t.parallel_parts = parts;
      const core::ScopedReadTuning forced(t);
      view::stable_depth_sort(*st, n);
      return std::vector<std::int32_t>(&m.sort_index[1], &m.sort_index[1] + n);
    };
    const std::vector<std::int32_t> plain = sorted(true, 1);
    for (std::size_t i = 1; i < plain.size(); ++i) {
      const double a = m.sort_key[std::size_t(plain[i - 1])], b = m.sort_key[std::size_t(plain[i])];
      ASSERT_FALSE((std::isnan(a) ? HUGE_VAL : a) > (std::isnan(b) ? HUGE_VAL : b)) << "sorted at " << i;
    }
    for (const std::size_t parts : {2, 3, 5, 8}) EXPECT_EQ(sorted(false, parts), plain) << n << " in " << parts;
  }
}

TEST(DepthOrder, TrianglesScaleSolidsBiasAndEqualKeysKeepTheirOrder) {
  auto st = make_test_state();
  auto& m = st->model;
  const double depth[6] = {0, 1, 2, 3, 4, 5};
  for (int i = 1; i <= 5; ++i) {
    double* r = m.node_xyz[std::size_t(i)];
    r[4] = 10 * i, r[5] = 10 * (i % 2), r[6] = depth[i];
  }
  m.node_count = 5;
  m.elem_count = 1;
  const std::int32_t faces[4][5] = {{1, 1, 2, 3, 3}, {-1, 1, 2, 3, 4}, {1, 1, 2, 3, 4}, {1, 4, 3, 2, 1}};
  for (int f = 0; f < 4; ++f)
    for (int k = 0; k < 5; ++k) m.face_list[std::size_t(f + 1)][k] = faces[f][k];
  m.face_count = 4;
  st->view.men_sort_req = 1;
  view::Byouga_e(*st, 1);
  const double bias = (5.0 - 1.0) / 1000;
  EXPECT_DOUBLE_EQ(m.sort_key[1], -(1 + 2 + 3) * 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(m.sort_key[2], -(1 + 2 + 3 + 4) - bias);
  EXPECT_DOUBLE_EQ(m.sort_key[3], -10.0);
  // Deepest first; the solid before the shell at equal depth; faces 3 and 4 in list order.
  EXPECT_EQ(m.sort_index[1], 2);
  EXPECT_EQ(m.sort_index[2], 3);
  EXPECT_EQ(m.sort_index[3], 4);
  EXPECT_EQ(m.sort_index[4], 1);
  // No sort request: the order stays.
  m.sort_index[1] = 4, m.sort_index[3] = 2;
  st->view.men_sort_req = 0;
  view::Byouga_e(*st, 1);
  EXPECT_EQ(m.sort_index[1], 4);
}

// The two-hex cube drawn by a script: each visible face's centre has the solid colour times the
// brightness of that face, as computed here; the status bar counts the faces.
TEST(Picture, ScriptDrawsTheShadedCubeWithItsFaceCounts) {
  for (bool english : {true, false}) {
    auto st = make_test_state(2000, english);
    st->forms.form1_toprow.yusen_panel.visible = false;  // no priority-panel copies of the picture
    // The picture as the draw command leaves it: run without the end steps, whose refresh
    // draws the model again, fitted and in its attribute colours.
    run_script_raw(*st,
               "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\n"
               "node,5,0,0,1\nnode,6,1,0,1\nnode,7,1,1,1\nnode,8,0,1,1\n"
               "node,9,0,0,2\nnode,10,1,0,2\nnode,11,1,1,2\nnode,12,0,1,2\n"
               "elem,1,2,3,4,5,6,7,8\nelem,5,6,7,8,9,10,11,12\n"
               "elemsel,all\n"
               "draw,scale,100\ndraw,angle,30,40,10\ndraw,3\nend\n ");
    ASSERT_FALSE(st->script_error) << (messages(*st).empty() ? "" : messages(*st).back());
    const gui::Canvas& c = st->view.BakBMP;
    ASSERT_FALSE(c.empty());
    // Expected: the projection about the centre of the projected box, computed here.
    const auto& m = st->model;
    P3 t[13];
    double lo[3] = {1e10, 1e10, 1e10}, hi[3] = {-1e10, -1e10, -1e10};
    for (int i = 1; i <= 12; ++i) {
      const double* q = m.node_xyz[std::size_t(i)];
      t[i] = view_fixture::project(*st, q[1], q[2], q[3], {0, 0, 0}, 0, 0, 0);
      const double v[3] = {t[i].x, t[i].y, t[i].z};
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    }
    const P3 centre{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    for (int i = 1; i <= 12; ++i) {
      const double* q = m.node_xyz[std::size_t(i)];
      t[i] = view_fixture::project(*st, q[1], q[2], q[3], centre, 30, 40, 10);
    }
    int checked = 0;
    for (int e = 0; e < 2; ++e)
      for (int k = 0; k < 6; ++k) {
        if ((e == 0 && k == 5) || (e == 1 && k == 0)) continue;  // the shared pair
        const std::int32_t* s = view::kHexFaces[k];
        const P3 p1 = t[s[0] + 4 * e], p2 = t[s[1] + 4 * e], p3 = t[s[2] + 4 * e], p4 = t[s[3] + 4 * e];
        if (view_fixture::orientation(p1, p2, p4) <= 0) continue;
        // Brightness of the z variant at contrast 50: 0.15 + 1.3 nz / |n|, floor 0.15.
        const double dx2 = p2.x - p1.x, dy2 = p2.y - p1.y, dz2 = p2.z - p1.z;
        const double dx4 = p4.x - p1.x, dy4 = p4.y - p1.y, dz4 = p4.z - p1.z;
        const double nx = dy2 * dz4 - dy4 * dz2, ny = dz2 * dx4 - dz4 * dx2, nz = dx2 * dy4 - dy2 * dx4;
        const double b = std::min(std::max(0.15 + 1.3 * nz / std::sqrt(nx * nx + ny * ny + nz * nz), 0.15), 1.0);
        const auto comp = [b](int v) { return std::uint32_t(std::nearbyint(v * b)) & 0xFF; };
        const std::uint32_t expected = comp(255) | comp(255) << 8 | comp(50) << 16;
        const int cx = int(std::lround((p1.x + p2.x + p3.x + p4.x) / 4)), cy = int(std::lround((p1.y + p2.y + p3.y + p4.y) / 4));
        EXPECT_EQ(c.pixel(cx, cy), expected) << "element " << e + 1 << " face " << k + 1;
        ++checked;
      }
    EXPECT_GE(checked, 3);
    const std::string& status = st->forms.form1_status.StatusBar1.panels[0].text;
    const std::string drawn = std::to_string(st->model.face_count);
    EXPECT_EQ(status, english ? " Num. of elements face= 12   Num. of elements selected= 2"
                              : " 要素面=12 描画要素面=" + drawn + " 選択要素数=2");
  }
}

// The picture written as BMP and read by ImageMagick agrees with the back buffer.
std::optional<std::string> run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// The end of every run draws the model: whatever view the script left (here a scale that puts
// the model far off the picture), the view is fitted to the whole model and its faces painted,
// the model's centre at the view centre; a model of nodes only shows its nodes. The block is
// 40 x 20 x 10, seen straight along z.
TEST(Picture, TheRunsEndDrawsTheWholeModelFitted) {
  auto st = make_test_state(2000, true);
  app::attach_main_window(*st);  // the attribute combo that colours the faces
  // The window has the size it has on the screen: the run's end lays it out by that size.
  st->forms.form1_window.resize(1025, 645);
  st->forms.form1_toprow.yusen_panel.visible = false;
  run_script(*st,
             "node,1,0,0,0\nnode,2,40,0,0\nnode,3,40,20,0\nnode,4,0,20,0\n"
             "node,5,0,0,10\nnode,6,40,0,10\nnode,7,40,20,10\nnode,8,0,20,10\nelem,1,2,3,4,5,6,7,8\n"
             "draw,scale,1000\ndraw,angle,0,0,0\nend\n");
  ASSERT_FALSE(st->script_error) << (messages(*st).empty() ? "" : messages(*st).back());
  const gui::Canvas& c = st->view.BakBMP;
  const double scale = st->script.settings.kakudai_scale;
  EXPECT_LT(scale, 1000) << "the view was not fitted";
  // The block's outline (the test state's faces are white) at its projected ends and its top
  // and bottom edges, about the view centre at the fitted scale; nothing beyond it.
  const int cx = int(st->view.view_para[7]), cy = int(st->view.view_para[8]);
  const int hx = int(std::lround(20 * scale)), hy = int(std::lround(10 * scale));
  auto line_near = [&c](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (c.pixel(x + dx, y + dy) != 0xFFFFFFu) return true;
    return false;
  };
  EXPECT_TRUE(line_near(cx - hx, cy - hy / 2)) << "left end";
  EXPECT_TRUE(line_near(cx + hx, cy - hy / 2)) << "right end";
  EXPECT_TRUE(line_near(cx - hx / 2, cy - hy)) << "top edge";
  EXPECT_TRUE(line_near(cx - hx / 2, cy + hy)) << "bottom edge";
  EXPECT_FALSE(line_near(cx - hx - 8, cy - hy / 2)) << "beyond the left end";
  // Nodes only: the refresh draws the nodes (dots), nothing is left of the block.
  run_script(*st, "node,1,0,0,0\nnode,2,40,0,0\nnode,3,40,20,0\nnode,4,0,20,0\nend\n");
  ASSERT_FALSE(st->script_error);
  EXPECT_EQ(st->mesh.sel.disp_mode, 1);
  EXPECT_EQ(c.pixel(cx, cy), 0xFFFFFFu);
  int marked = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) marked += c.pixel(x, y) != 0xFFFFFFu;
  EXPECT_GT(marked, 4) << "no node drawn";
}

// The flat painter's highlight of display mode 12 and its node-count variant 52: a highlighted
// tube face is filled red under its red pen (the shaded painter keeps its grey), and the variant
// paints its corner quadrants only on faces still red after the highlight; a solid face that a
// face group recolours is filled as one polygon in the group's colour.
TEST(FlatPainter, HighlightFillsRedAndTheVariantTakesTheRedFaces) {
  const struct {
    std::int32_t disp;
    std::int32_t key;      // > 0 a tube face (first corner beyond the nodes), < 0 a solid face
    std::int32_t group;    // men_disp_mode
    bool shaded;
    gui::Color centre;
  } cases[] = {
      {12, 1, -1, false, 0x0000FF},       // flat: tube red
      {12, 1, -1, true, 0x282828},        // shaded: tube grey (40, 40, 40)
      {52, -1, 0, false, 0xD75000},       // group 1's colour, one polygon
      {52, -1, -1, false, 0xFF0000},      // quadrants of the use-count colour (one value: blue)
  };
  for (const auto& c : cases) {
    auto st = face(c.key, {100, 100, 0}, {200, 100, 0}, {200, 200, 0}, {100, 200, 0});
    auto& m = st->model;
    m.elem_count = 1;
    if (c.key > 0) m.node_count = 0;  // corners beyond the nodes: a tube face
    m.sort_index[1] = 1;
    m.face_flag[1][0] = 1, m.face_flag[1][1] = 1;
    st->view.jiku_face_count = 0;
    st->mesh.sel.disp_mode = c.disp;
    st->script.settings.men_disp_mode = c.group;
    st->script.settings.men_disp_group = -1;
    if (c.shaded)
      view::Byouga_em_z(*st, false);
    else
      view::Byouga_em(*st, false);
    EXPECT_EQ(st->view.BakBMP.pixel(150, 130), c.centre) << c.disp << " " << c.key << " " << c.group;
  }
}

// The use-count displays colour by the number of element corners at each node, as the use-count
// pass counts them: two quadrilaterals side by side give the nodes of their shared edge 2 and the
// others 1. The node display 6 colours and ranges its dots by them; the face display 51 refreshes
// them and paints each corner's quadrant in the colour of its count.
TEST(UseCountDisplays, NodesAndQuadrantsTakeTheCornerCounts) {
  auto st = make_test_state();
  using view_fixture::node;
  for (std::int32_t k = 0; k < 3; ++k) node(*st, 1 + k, k, 0, 0);
  for (std::int32_t k = 0; k < 3; ++k) node(*st, 4 + k, k, 1, 0);
  view_fixture::elem(*st, {1, 2, 5, 4});
  view_fixture::elem(*st, {2, 3, 6, 5});
  core::node_lookup_rebuild(*st);
  auto& m = st->model;
  for (std::int32_t i = 1; i <= 6; ++i) {
    m.node_xyz[std::size_t(i)][4] = 100 + 100 * ((i - 1) % 3);
    m.node_xyz[std::size_t(i)][5] = i <= 3 ? 300 : 200;
    m.node_flag[std::size_t(i)][1] = 1;
    m.sort_work[std::size_t(i)] = 999;  // another pass's scratch, no count
  }
  mesh::define_max_min_e(*st, 10);
  const gui::Color one = view::BColor_Pro(*st, 1), two = view::BColor_Pro(*st, 2);
  ASSERT_NE(one, two);
  auto& sel = st->mesh.sel;
  sel.disp_mode = 6;
  sel.draw_range_lo = 1, sel.draw_range_hi = 2;
  view::Byouga_nmaru_t(*st, true);
  EXPECT_EQ(st->view.BakBMP.pixel(100, 300), one);
  EXPECT_EQ(st->view.BakBMP.pixel(200, 300), two);
  sel.draw_range_lo = 2;
  view::Byouga_nmaru_t(*st, true);
  EXPECT_EQ(st->view.BakBMP.pixel(100, 300), 0xFFFFFFu);  // outside the range
  EXPECT_EQ(st->view.BakBMP.pixel(200, 300), two);
  // The face of element 1 on nodes 1, 2, 5, 4 in display 51, with counts left stale.
  std::fill(sel.node_use_count.begin(), sel.node_use_count.end(), 1);
  m.face_count = 1;
  std::int32_t* f = m.face_list[1];
  f[0] = 1, f[1] = 1, f[2] = 2, f[3] = 5, f[4] = 4;
  m.sort_index[1] = 1;
  m.face_flag[1][0] = 1, m.face_flag[1][1] = 1;
  st->view.jiku_face_count = 0;
  sel.disp_mode = 51;
  view::Byouga_em(*st, false);
  EXPECT_EQ(st->view.BakBMP.pixel(120, 280), one);  // by corner 1
  EXPECT_EQ(st->view.BakBMP.pixel(180, 280), two);  // by corner 2
  EXPECT_EQ(st->view.BakBMP.pixel(180, 220), two);  // by corner 5
  EXPECT_EQ(st->view.BakBMP.pixel(120, 220), one);  // by corner 4
}

TEST(Picture, MarkedShellIsRedAndTheBmpReadsBackTheSame) {
  auto st = make_work_folder_state("view_picture_bmp", true);
  st->forms.form1_toprow.yusen_panel.visible = false;
  // The picture as the draw command leaves it (the end steps' refresh would draw it again).
  run_script_raw(*st,
             "node,1,0,0,0\nnode,2,2,0,0\nnode,3,2,2,0\nnode,4,0,2,0\nelem,1,2,3,4\nelemsel,all\n"
             "draw,scale,50\ndraw,angle,0,180,0\ndraw,4\nend\n ");
  ASSERT_FALSE(st->script_error) << (messages(*st).empty() ? "" : messages(*st).back());
  const gui::Canvas& c = st->view.BakBMP;
  // The plate faces the viewer: the run's fit put the centre of the plate at the centre of the
  // 800 x 600 view; red at brightness 1.
  const int cx = int(st->view.view_para[7]), cy = int(st->view.view_para[8]);
  EXPECT_EQ(cx, 400);
  EXPECT_EQ(cy, 300);
  EXPECT_EQ(c.pixel(cx, cy), 0x0000FFu);
  EXPECT_EQ(c.pixel(5, 5), 0xFFFFFFu);
  ASSERT_TRUE(gui::write_bmp(st->plat, "C:\\view.bmp", c));
  auto rgb = run("convert '" + st->plat.env.root + "/C/view.bmp' -depth 8 rgb:-");
  ASSERT_TRUE(rgb) << "ImageMagick's convert could not read the BMP";
  ASSERT_EQ(rgb->size(), std::size_t(c.width()) * std::size_t(c.height()) * 3);
  for (const auto& [x, y] : {std::pair{cx, cy}, std::pair{5, 5}, std::pair{cx + 3, cy - 7}}) {
    const std::size_t at = (std::size_t(y) * std::size_t(c.width()) + std::size_t(x)) * 3;
    const gui::Color p = c.pixel(x, y);
    EXPECT_EQ(std::uint8_t((*rgb)[at]), p & 0xFF);
    EXPECT_EQ(std::uint8_t((*rgb)[at + 1]), (p >> 8) & 0xFF);
    EXPECT_EQ(std::uint8_t((*rgb)[at + 2]), (p >> 16) & 0xFF);
  }
}

}  // namespace

namespace {

TEST(BadInput, OddModelsArePaintedOrRefusedWithoutFault) {
  for (double scale : {0.0, -3.0, 1e300}) {
    auto st = make_test_state();
    view_fixture::node(*st, 1, 0, 0, 0);
    view_fixture::node(*st, 2, std::nan(""), 1, 0);
    view_fixture::node(*st, 3, 1e300, -1e300, 5);
    view_fixture::node(*st, 4, 1, 1, 1);
    view_fixture::elem(*st, {1, 2, 3, 4});
    view_fixture::elem(*st, {1, 4, 777, 3});            // a corner whose node does not exist
    view_fixture::elem(*st, {1, 2, 3, 4, 1, 2, 3, 4});  // a hexahedron of zero volume
    st->model.elem_conn[3][0] = 99;                      // an unknown kind code
    core::node_lookup_rebuild(*st);
    st->script.settings.kakudai_scale = scale;
    st->forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
    st->mesh.sel.disp_mode = 12;
    view::project_current(*st);
    view::men_make_mac(*st, 1);
    view::Byouga_e(*st, 1);
    view::Byouga_nmaru(*st);
    EXPECT_EQ(st->view.BakBMP.width(), 800) << scale;
  }
}

TEST(BadInput, FacesBeyondTheCapacityAreSaidAndTheOldPictureIsNotLeft) {
  auto st = make_test_state(2000, true);
  view_fixture::two_hex_cube(*st);
  st->script.settings.kakudai_scale = 100;
  view::project_current(*st);
  view::men_make_mac(*st, 1);
  view::Byouga_e(*st, 1);
  gui::Canvas& c = st->view.BakBMP;
  c.set_pixel(3, 3, 0x123456);  // a mark of the old picture
  // The axis entries do not fit any more.
  st->forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
  st->app.men_max = -(st->model.face_count + 100);
  const auto serial = st->view.picture_serial;
  view::Byouga_e(*st, 1);
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, "ERROR  Num of surface exceed limitation " + std::to_string(st->model.face_count + 100));
  EXPECT_EQ(c.pixel(3, 3), gui::kWhite);
  EXPECT_GT(st->view.picture_serial, serial);
}

// From 100,000 faces on the picture locks the window while it is painted (the filter bar is
// disabled meanwhile) and frees it afterwards; a smaller picture, or one drawn while a run holds
// the window (its build button hidden), leaves the window as it is.
bool g_filter_bar_enabled_while_painted = true;
TEST(Picture, ALargePictureLocksTheWindowWhileItIsPainted) {
  struct Case {
    std::int32_t faces;
    bool build_button, locked;
  } cases[] = {{100000, true, true}, {99999, true, false}, {100000, false, false}};
  for (const Case& c : cases) {
    auto st = make_test_state(30000);
    view_fixture::node(*st, 1, 0, 0, 0), view_fixture::node(*st, 2, 1, 0, 0), view_fixture::node(*st, 3, 1, 1, 0);
    view_fixture::elem(*st, {1, 2, 3});
    st->mesh.sel.disp_mode = 12;
    st->script.settings.kakudai_scale = 50;
    view::project_current(*st);
    view::men_make_mac(*st, 1);
    auto& m = st->model;
    ASSERT_GE(m.face_count, 1);
    for (std::int32_t f = 2; f <= c.faces; ++f) {
      for (int k = 0; k < 6; ++k) m.face_list[std::size_t(f)][k] = m.face_list[1][k];
      m.face_flag[std::size_t(f)][1] = m.face_flag[1][1];
    }
    m.face_count = c.faces;
    st->forms.form1_build.Button1.visible = c.build_button;
    st->forms.form4.enabled = true;
    st->handlers.Para_out = [](State& s) { g_filter_bar_enabled_while_painted = s.forms.form4.enabled; };
    g_filter_bar_enabled_while_painted = true;
    view::Byouga_e(*st, 1);
    EXPECT_EQ(g_filter_bar_enabled_while_painted, !c.locked) << c.faces << c.build_button;
    EXPECT_TRUE(st->forms.form4.enabled) << c.faces << c.build_button;
  }
}

// The axes of an element picture take this picture's size and projection: sized first with a
// lone node at the origin (no length), then the plate added and projected; the X axis reaches
// past the plate.
TEST(Picture, AxesAreSizedAndProjectedForThePictureDrawn) {
  auto st = make_test_state();
  st->forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
  view_fixture::node(*st, 1, 0, 0, 0);
  auto& rs = st->script.settings;
  rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
  rs.kakudai_scale = 50;
  view::Jiku_shokika_0(*st);
  view_fixture::node(*st, 2, 2, 0, 0), view_fixture::node(*st, 3, 2, 2, 0), view_fixture::node(*st, 4, 0, 2, 0);
  view_fixture::elem(*st, {1, 2, 3, 4});
  core::node_lookup_rebuild(*st);
  st->mesh.sel.disp_mode = 12;
  view::project_current(*st);
  view::men_make_mac(*st, 1);
  view::Byouga_e(*st, 1);
  const auto& v = st->view;
  const P3 c{v.view_para[7], v.view_para[8], v.view_para[9]};
  // 1.4 x 2 long: a point at x = 2.5 lies on the shaft or the head, beyond the plate.
  const P3 p = view_fixture::project(*st, 2.5, 0, 0, c, 0, 0, 0);
  EXPECT_EQ(v.BakBMP.pixel(int(std::lround(p.x)), int(std::lround(p.y))), v.axis_color[0]);
}

}  // namespace

namespace {

// A block of 14 x 12 x 2 hexahedra, its nodes jittered so that faces lean and cross one another
// on the picture, with a plate of shells beside it on nodes of its own, a node off the picture and
// a shell above the block, and when asked a node at no number (its faces sort last and their
// brightness is no number); some elements not selected.
std::unique_ptr<State> jittered_block(bool at_no_number) {
  auto st = make_test_state(6000, false);
  State& s = *st;
  constexpr int nx = 14, ny = 12, nz = 2;
  auto id = [](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i)
        view_fixture::node(s, id(i, j, k), i + 0.3 * std::sin(i * 1.7 + j * 0.9 + k), j + 0.35 * std::cos(i * 0.8 - j * 1.3),
                           k * 1.5 + 0.2 * std::sin(i + j));
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const std::int32_t e = view_fixture::elem(s, {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k),
                                                      id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1),
                                                      id(i, j + 1, k + 1)},
                                                  1 + (i + j) % 3);
        if ((i * 7 + j * 3 + k) % 11 == 0) s.model.elem_flag[std::size_t(e)][1] = 0;
      }
  const std::int32_t n = id(nx, ny, nz);
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) view_fixture::node(s, n + 1 + i + 5 * j, -6 + i + 0.2 * j, j * 1.1, 0.7 * i);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const std::int32_t a = n + 1 + i + 5 * j;
      view_fixture::elem(s, {a, a + 1, a + 6, a + 5}, 4);
    }
  // A shell above the block, its back to a straight view: the last face of that view, it sets
  // the brush but not the brightness.
  view_fixture::node(s, n + 30, 8, 8, 9), view_fixture::node(s, n + 31, 9, 8, 9);
  view_fixture::node(s, n + 32, 9, 9, 9), view_fixture::node(s, n + 33, 8, 9, 9);
  view_fixture::elem(s, {n + 30, n + 31, n + 32, n + 33}, 4);
  view_fixture::node(s, n + 40, 40, 3, 0);
  view_fixture::elem(s, {id(3, 3, 0), n + 40, id(4, 4, 0)}, 2);
  if (at_no_number) {
    view_fixture::node(s, n + 41, std::nan(""), 2, 0);
    view_fixture::elem(s, {id(0, 0, 0), n + 41, id(1, 1, 0)}, 2);
  }
  core::node_lookup_rebuild(s);
  return st;
}

// Everything a picture of the faces leaves: pixels, the depth order and keys, the faces' marks,
// the axes' tables, the node rows, the brightness, pen and brush, and the status text.
struct FacePicture {
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint64_t> reals;  // bit patterns
  std::vector<std::int64_t> ints;
  std::string status;
};

FacePicture face_picture(State& s) {
  FacePicture p;
  const gui::Canvas& c = s.view.BakBMP;
  p.pixels.assign(c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height()));
  const auto& m = s.model;
  const std::int32_t total = m.face_count + s.view.jiku_face_count;
  for (std::int32_t i = 1; i <= total; ++i) {
    p.ints.push_back(m.sort_index[std::size_t(i)]);
    p.reals.push_back(std::bit_cast<std::uint64_t>(m.sort_key[std::size_t(i)]));
    p.ints.push_back(m.face_flag[std::size_t(i)][0]);
  }
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    for (int col = 4; col <= 6; ++col) p.reals.push_back(std::bit_cast<std::uint64_t>(m.node_xyz[std::size_t(i)][col]));
  for (const auto& row : s.view.jiku_tbl)
    for (double x : row) p.reals.push_back(std::bit_cast<std::uint64_t>(x));
  for (const auto& row : s.view.jiku_triad_tbl)
    for (double x : row) p.reals.push_back(std::bit_cast<std::uint64_t>(x));
  p.reals.push_back(std::bit_cast<std::uint64_t>(s.view.akarusa));
  p.reals.push_back(std::bit_cast<std::uint64_t>(s.script.settings.kakudai_scale));
  p.ints.insert(p.ints.end(), {c.pen.color, c.pen.width, c.brush.color, c.pen_position().x, c.pen_position().y,
                               s.view.jiku_face_count, std::int64_t(s.view.picture_serial)});
  p.status = s.forms.form1_status.StatusBar1.panels[0].text;
  return p;
}

// The picture of the faces as the attribute panel's push draws it (the axes sized and the nodes
// projected, the face list built, the faces painted), on the fast paths and on the plain one, bit
// for bit: in every painter (shaded along each axis, unshaded, the quadrant and outline variants,
// marks only), on a turned and a deformed view, with and without the axes, and at a scale of 0
// that the axes' set-up raises before the projection reads it.
TEST(Picture, TheFastFacePictureIsThePlainOneBitForBit) {
  struct Case {
    const char* name;
    std::int32_t disp;
    int shade;  // the shading axis, 3 none chosen
    double turn, scale;
    bool axes, deformed;
    std::size_t colours;  // at least, in a picture worth comparing
    bool at_no_number = false;
  };
  const Case cases[] = {
      {"shaded z, axes", -12, 2, 27.5, 30, true, false, 40}, {"shaded x", 12, 0, -40, 30, false, false, 100},
      {"shaded y, deformed", 12, 1, 15, 30, true, true, 25}, {"selected only", 11, 3, 60, 30, true, false, 100},
      {"unshaded", 51, 2, 33, 30, false, false, 3},          {"quadrants", 52, 2, -21, 30, true, false, 6},
      {"outlines", 61, 2, 10, 30, false, false, 2},          {"outlines marked", 72, 2, 80, 30, true, false, 6},
      {"marks", 31, 2, 5, 30, false, false, 5},              {"scale 0", 12, 2, 12, 0, true, false, 4},
      {"straight", 12, 0, 0, 30, false, false, 3},          {"a node at no number", 12, 0, 20, 30, true, false, 10, true},
  };
  const auto draw = [](const Case& k, bool plain) {
    auto st = jittered_block(k.at_no_number);
    State& s = *st;
    auto& rs = s.script.settings;
    rs.kaiten_x = k.turn, rs.kaiten_y = k.turn / 2, rs.kaiten_z = -k.turn / 3;
    rs.kakudai_scale = k.scale;
    s.view.idou_x = 5, s.view.idou_y = 6;
    s.view.shade_xyz = k.shade;
    // The axes with filled heads: an axis entry may be the last place that sets the brush.
    if (k.axes) s.forms.form4.v_zahyou.bevel_outer = gui::bvLowered, s.view.arrowheads_filled = true;
    if (k.deformed) view_fixture::deformed_view(s);
    for (std::int32_t n = 1; n <= s.model.node_count; ++n) s.model.sort_work[std::size_t(n)] = n % 5;
    const core::ScopedReadTuning forced(view_fixture::drawing_tuning(plain));
    s.mesh.sel.disp_mode = 12;
    view::project_current(s);
    s.mesh.sel.disp_mode = k.disp;
    view::size_axes_and_project(s);
    view::men_make_mac(s, 1);
    view::Byouga_e(s, 1);
    return face_picture(s);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const FacePicture plain = draw(k, true), fast = draw(k, false);
    EXPECT_GE(std::set<std::uint32_t>(plain.pixels.begin(), plain.pixels.end()).size(), k.colours) << "a picture worth comparing";
    ASSERT_EQ(fast.pixels.size(), plain.pixels.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) differ += fast.pixels[i] != plain.pixels[i];
    EXPECT_EQ(differ, 0u);
    EXPECT_EQ(fast.reals, plain.reals);
    EXPECT_EQ(fast.ints, plain.ints);
    EXPECT_EQ(fast.status, plain.status);
  }
}

}  // namespace
