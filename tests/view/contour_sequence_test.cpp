// The contour pictures of a whole model through the post panel's contour button, and the view
// fits: pixels, texts and view values computed here from the formulas, not with the painters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/selection_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/post_state.h"
#include "core/mesh_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/forms.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/back_buffer.h"
#include "view/picture_state.h"
#include "view_fixture.h"
#include "view/contour_sequence.h"
#include "view/node_extremes.h"
#include "view/projection.h"

namespace {

using view_fixture::elem;
using view_fixture::node;

// The contour scale between lo and hi, written out here: thirds of the range, halves to even.
gui::Color scale_colour(double v, double lo, double hi) {
  auto N = [](double x) { return std::uint32_t(std::nearbyint(x)); };
  auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); };
  const double step = (hi - lo) / 3, t1 = (2 * lo + hi) / 3, t2 = (2 * hi + lo) / 3;
  if (step <= 0) return rgb(0, 0, 255);
  auto w_of = [step](double d) { return std::fmin(std::fmax(d * 255 / step, 0.0), 255.0); };
  if (v > t2) return rgb(255, N(255 - w_of(v - t2)), 0);
  if (v > t1) return rgb(N(w_of(v - t1)), 255, N(255 - w_of(v - t1)));
  return rgb(0, N(w_of(v - lo)), 255);
}

constexpr gui::Color kRed = 0x0000FF;

// Shell quads of side 10 in the z = 0 plane, side by side along x, seen straight on at scale 20
// with the view centre at (5, 5): quad q covers screen x 300 - 200q .. 500 - 200q (x mirrored by
// the projection's turn-free formula), y 200..400. Values per node, n colours from m0 by s.
struct ContourModel {
  std::unique_ptr<State> st = make_test_state(2000, false);
  explicit ContourModel(int quads = 1) {
    State& s = *st;
    for (int q = 0; q <= quads; ++q) {
      node(s, 1 + 2 * q, 10.0 * q, 0, 0);
      node(s, 2 + 2 * q, 10.0 * q, 10, 0);
    }
    for (int q = 0; q < quads; ++q) elem(s, {1 + 2 * q, 3 + 2 * q, 4 + 2 * q, 2 + 2 * q});
    core::node_lookup_rebuild(s);
    auto& rs = s.script.settings;
    rs.kakudai_scale = 20;
    rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
    s.view.idou_x = 5, s.view.idou_y = 5;
    s.mesh.sel.disp_mode = 11;
    s.forms.form11.CheckBox1.set_checked(true);
    s.forms.form11.post_koumoku_combo.set_text("ミーゼス");
  }
  void values(std::initializer_list<float> v) {
    std::int32_t k = 1;
    for (float x : v) st->model.node_plot_value[std::size_t(k++)] = x;
  }
  void range(double n, double m0, double s, double vmin, double vmax) {
    auto& cp = st->post.conter_para;
    cp[0] = n, cp[4] = m0, cp[5] = s, cp[6] = m0 + n * s, cp[7] = vmin, cp[9] = vmax;
  }
  void plot() { view::contour_button_plot(*st); }
  gui::Color at(int x, int y) { return view::back_buffer(*st).pixel(x, y); }
  // The screen point of a model point with the fixture's own projection (no turn).
  gui::Point screen(double x, double y) {
    const auto p = view_fixture::project(*st, x, y, 0, {0, 0, 0}, 0, 0, 0);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
  }
};

TEST(ContourPicture, BandPlotOfTheModelPaintsFacesInTheirBandColour) {
  ContourModel m;
  m.values({12, 13, 14, 15});  // nodes 1, 2 at x 0; 3, 4 at x 10
  m.range(3, 0, 10, 12, 15);
  const auto serial = m.st->view.picture_serial;
  m.plot();
  const gui::Point c = m.screen(5, 5), e = m.screen(5, 0);
  EXPECT_EQ(c.x, 400);
  EXPECT_EQ(m.at(c.x, c.y), scale_colour(20, 0, 30));
  EXPECT_EQ(m.at(c.x, c.y), gui::Color(0x00FFFF));  // yellow at two thirds of the range
  EXPECT_EQ(m.at(e.x, e.y), gui::kBlack);           // the outline in display mode 11
  EXPECT_EQ(m.at(c.x, 150), gui::kWhite);           // beside the face
  EXPECT_GT(m.st->view.picture_serial, serial);
  EXPECT_EQ(m.st->forms.form1_status.StatusBar1.panels[0].text, " ミーゼス　分布図描画");
  EXPECT_EQ(m.st->forms.form11.b_button.bevel_width, 1);
  EXPECT_EQ(m.st->forms.form6.pk.caption, "ミーゼス");
  EXPECT_EQ(m.st->forms.form6.Panel20.caption, "ミーゼス");
  EXPECT_FALSE(m.st->forms.form1_progress.ProgressBar1.visible);
}

TEST(ContourPicture, ValuesAcrossLevelsSplitTheFaceAndEndsTakeEndColours) {
  ContourModel m;
  m.values({-5, -5, 45, 45});  // below the minimum at x 0, above the maximum at x 10
  m.range(3, 0, 10, -5, 45);
  m.plot();
  const gui::Point lo = m.screen(0.5, 5), hi = m.screen(9.5, 5), mid = m.screen(4.5, 5);
  // -2.5, below the minimum on a face that crosses it: still the minimum's colour.
  EXPECT_EQ(m.at(lo.x, lo.y), scale_colour(0, 0, 30));
  EXPECT_EQ(m.at(lo.x, lo.y), gui::Color(0xFF0000));
  EXPECT_EQ(m.at(hi.x, hi.y), scale_colour(30, 0, 30));  // the contour maximum's colour
  // Value 0.45 of the way from -5 to 45: 17.5, in band (10, 20].
  EXPECT_EQ(m.at(mid.x, mid.y), scale_colour(20, 0, 30));
}

TEST(ContourPicture, LinePlotDrawsTheLevelsInTheirColours) {
  ContourModel m;
  m.values({0, 0, 20, 20});
  m.range(3, 0, 10, 0, 20);
  m.st->forms.form11.CheckBox1.set_checked(false);
  m.plot();
  const gui::Point l10 = m.screen(5, 5), beside = m.screen(7, 5);
  EXPECT_EQ(m.at(l10.x, l10.y), scale_colour(10, 0, 30));  // level 10 half way
  EXPECT_EQ(m.at(l10.x, l10.y), gui::Color(0xFFFF00));
  EXPECT_EQ(m.at(beside.x, beside.y), gui::kWhite);
  m.st->forms.form11.CheckBox2.set_checked(true);  // black boundaries
  m.plot();
  EXPECT_EQ(m.at(l10.x, l10.y), gui::kBlack);
}

TEST(ContourPicture, DisplayTwelveShowsUnselectedFacesWhiteAndSelectedOutlinesRed) {
  for (const std::int32_t disp : {12, -12}) {
    ContourModel m(2);
    m.st->model.elem_flag[2][1] = 0;  // the second quad (x 10..20) is not selected
    m.values({12, 12, 13, 13, 14, 14});
    m.range(3, 0, 10, 12, 14);
    m.st->mesh.sel.disp_mode = disp;
    m.plot();
    const gui::Point sel = m.screen(5, 5), unsel = m.screen(15, 5), sel_edge = m.screen(5, 0),
                     unsel_edge = m.screen(15, 0);
    EXPECT_EQ(m.at(sel.x, sel.y), scale_colour(20, 0, 30)) << disp;
    EXPECT_EQ(m.at(unsel.x, unsel.y), gui::kWhite) << disp;
    EXPECT_EQ(m.at(unsel_edge.x, unsel_edge.y), gui::kBlack) << disp;
    EXPECT_EQ(m.at(sel_edge.x, sel_edge.y), disp == 12 ? kRed : gui::kBlack) << disp;
  }
  ContourModel eleven(2);  // display 11 leaves the unselected face out
  eleven.st->model.elem_flag[2][1] = 0;
  eleven.values({12, 12, 13, 13, 14, 14});
  eleven.range(3, 0, 10, 12, 14);
  eleven.plot();
  const gui::Point unsel_edge = eleven.screen(15, 0);
  EXPECT_EQ(eleven.at(unsel_edge.x, unsel_edge.y), gui::kWhite);
}

TEST(ContourPicture, AStopLeavesAPartialPictureWithTheLegend) {
  ContourModel m;
  m.values({12, 13, 14, 15});
  m.range(3, 0, 10, 12, 15);
  m.st->forms.form1_status.StatusBar1.panels[0].text = "before";
  State* s = m.st.get();
  m.st->gui.post([s] { s->stop_flag = true; });  // the stop panel's click, waiting in the queue
  m.plot();
  const gui::Point c = m.screen(5, 5);
  EXPECT_EQ(m.at(c.x, c.y), gui::kWhite);  // the face was not reached
  EXPECT_FALSE(m.st->stop_flag);
  EXPECT_EQ(m.st->forms.form1_status.StatusBar1.panels[0].text, "before");
  // The legend's colour rows are on the picture: the lowest one, a swatch of about 20 x 10.
  const auto& ps = m.st->picture;
  int coloured = 0;
  for (int y = ps.legend_box_y; y < ps.legend_box_y + ps.legend_box_h; ++y)
    for (int x = ps.legend_box_x; x < ps.legend_box_x + ps.legend_box_w; ++x)
      coloured += m.at(x, y) == scale_colour(0, 0, 30);
  EXPECT_GT(coloured, 100);
}

TEST(ContourPicture, NothingToPlotOrNoUsableRangeKeepsThePicture) {
  ContourModel none(0);
  none.range(3, 0, 10, 0, 0);
  view::back_buffer(*none.st).clear(kRed);
  none.st->forms.form1_toprow.Panel40.visible = true;
  none.plot();
  EXPECT_EQ(none.at(10, 10), kRed);
  EXPECT_FALSE(none.st->forms.form1_toprow.Panel40.visible);

  ContourModel bad;
  bad.values({1, 2, 3, 4});
  for (const double step : {0.0, -1.0, std::nan("")}) {
    bad.range(3, 0, step, 1, 4);
    view::back_buffer(*bad.st).clear(kRed);
    bad.plot();
    EXPECT_EQ(bad.at(400, 300), kRed) << step;
    EXPECT_EQ(bad.st->forms.form1_status.StatusBar1.panels[0].text.rfind("エラー", 0), 0u) << step;
  }
  ContourModel nan_values;  // values that are no numbers paint nothing wrong and do not stop the plot
  nan_values.values({std::nanf(""), 1, INFINITY, 2});
  nan_values.range(3, 0, 1, 1, 2);
  nan_values.plot();
  EXPECT_EQ(nan_values.st->forms.form1_status.StatusBar1.panels[0].text, " ミーゼス　分布図描画");
}

// A grid of shell quads, jittered so that faces lean and cross every band of rows the picture is
// painted in, with faces fallen to a point and to a line, a triangle, a face with a node far off
// the picture and values that are no numbers; some elements not selected.
struct GridModel {
  std::unique_ptr<State> st = make_test_state(4000, false);
  static constexpr int kCells = 24;
  GridModel() {
    State& s = *st;
    auto id = [](int i, int j) { return 1 + i + (kCells + 1) * j; };
    for (int j = 0; j <= kCells; ++j)
      for (int i = 0; i <= kCells; ++i)
        node(s, id(i, j), i + 0.37 * std::sin(i * 1.7 + j * 0.9), j + 0.41 * std::cos(i * 0.8 - j * 1.3), 0);
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i) {
        const std::int32_t e = elem(s, {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
        if ((i * 7 + j * 3) % 11 == 0) s.model.elem_flag[std::size_t(e)][1] = 0;
      }
    const std::int32_t n = id(kCells, kCells);
    node(s, n + 1, 3, 3, 0), node(s, n + 2, 3, 3, 0), node(s, n + 3, 3, 3, 0), node(s, n + 4, 3, 3, 0);
    elem(s, {n + 1, n + 2, n + 3, n + 4});  // a point
    node(s, n + 5, 5, 8, 0), node(s, n + 6, 9, 8, 0), node(s, n + 7, 13, 8, 0), node(s, n + 8, 17, 8, 0);
    elem(s, {n + 5, n + 6, n + 7, n + 8});  // a line across the picture
    node(s, n + 9, 10, 15, 0), node(s, n + 10, 16, 21, 0), node(s, n + 11, 7, 23, 0);
    elem(s, {n + 9, n + 10, n + 11});  // a triangle
    node(s, n + 12, 1e9, 12, 0);
    elem(s, {id(2, 2), n + 12, id(3, 3)});  // reaches far beyond the picture
    core::node_lookup_rebuild(s);
    for (std::int32_t k = 1; k <= s.model.node_count; ++k) {
      const double* p = s.model.node_xyz[std::size_t(k)];
      s.model.node_plot_value[std::size_t(k)] = float(p[1] * p[1] * 0.3 - p[2] * 4 + 10 * std::sin(p[1] + p[2]));
    }
    s.model.node_plot_value[std::size_t(id(5, 5))] = std::nanf("");
    auto& rs = s.script.settings;
    rs.kakudai_scale = 22;
    rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
    s.view.idou_x = kCells / 2.0, s.view.idou_y = kCells / 2.0;
    s.mesh.sel.disp_mode = 11;
    s.forms.form11.CheckBox1.set_checked(true);
    s.forms.form11.post_koumoku_combo.set_text("ミーゼス");
  }
};

struct Painted {
  std::vector<std::uint32_t> pixels;
  gui::Pen pen;
  gui::Brush brush;
  view::ContourScratch scratch;
  std::string status;
};

// The band plot painted with the readers' tuning (serial: the one-thread loop; parallel: that
// many bands of rows side by side).
Painted band_plot(const core::ReadTuning& tuning, int colours, bool black, std::int32_t disp, int pen_width,
                  bool axes, int stop_after = 0) {
  GridModel g;
  State& s = *g.st;
  auto& cp = s.post.conter_para;
  cp[0] = colours, cp[4] = -60, cp[5] = 180.0 / colours, cp[6] = 120, cp[7] = -70, cp[9] = 190;
  s.forms.form11.CheckBox2.set_checked(black);
  s.mesh.sel.disp_mode = disp;
  if (axes) s.forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
  view::back_buffer(s).pen.width = pen_width;
  // A stop asked at the stop_after-th look at the window's messages (the stop panel's click).
  auto asks = std::make_shared<int>(0);
  std::function<void()> ask = [&s, asks, stop_after, &ask] {
    if (++*asks >= stop_after) {
      s.stop_flag = true;
      return;
    }
    s.gui.post(ask);
  };
  if (stop_after > 0) s.gui.post(ask);
  const core::ScopedReadTuning forced(tuning);
  view::contour_button_plot(s);
  const gui::Canvas& c = view::back_buffer(s);
  Painted p{{c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height())}, c.pen, c.brush, s.picture,
            s.forms.form1_status.StatusBar1.panels[0].text};
  return p;
}

TEST(ContourPicture, BandsOfRowsOnThreadsPaintTheOneThreadPictureBitForBit) {
  struct Case {
    int colours;
    bool black;
    std::int32_t disp;
    int pen_width;
    bool axes;
    int stop_after;
  };
  const Case cases[] = {
      {1, false, 11, 1, false, 0},   {16, false, 11, 1, false, 0}, {16, true, 11, 1, true, 0},
      {100, true, 12, 1, false, 0},  {7, false, -12, 4, true, 0},  {16, true, 11, 1, false, 150},
      // Pens of an even and an odd width: their squares reach a row further down than up.
      {16, true, 11, 2, false, 0},   {16, true, 12, 3, false, 0},
  };
  core::ReadTuning serial;
  serial.threads = core::ReadTuning::Threads::serial;
  for (const Case& k : cases) {
    const Painted plain = band_plot(serial, k.colours, k.black, k.disp, k.pen_width, k.axes, k.stop_after);
    std::set<std::uint32_t> colours(plain.pixels.begin(), plain.pixels.end());
    EXPECT_GE(colours.size(), std::size_t(std::min(k.colours, 10))) << "a picture worth comparing";
    for (const std::size_t parts : {2, 3, 8, 61}) {
      SCOPED_TRACE(std::to_string(k.colours) + " colours, black " + std::to_string(k.black) + ", display " +
                   std::to_string(k.disp) + ", pen " + std::to_string(k.pen_width) + ", stop " +
                   std::to_string(k.stop_after) + ", " + std::to_string(parts) + " bands");
      core::ReadTuning banded;
      banded.threads = core::ReadTuning::Threads::parallel;
      banded.parallel_parts = parts;
      const Painted fast = band_plot(banded, k.colours, k.black, k.disp, k.pen_width, k.axes, k.stop_after);
      ASSERT_EQ(fast.pixels.size(), plain.pixels.size());
      std::size_t differ = 0;
      for (std::size_t i = 0; i < plain.pixels.size(); ++i) differ += fast.pixels[i] != plain.pixels[i];
      EXPECT_EQ(differ, 0u);
      EXPECT_EQ(fast.pen.color, plain.pen.color);
      EXPECT_EQ(fast.brush.color, plain.brush.color);
      EXPECT_EQ(fast.scratch.band_level, plain.scratch.band_level);
      EXPECT_EQ(fast.scratch.band_pt_count, plain.scratch.band_pt_count);
      EXPECT_EQ(fast.status, plain.status);
    }
  }
}

// The contour button projects the nodes before it builds the face list and again before it
// paints; the second keeps the node rows of the first when nothing they depend on changed. Against
// the plain drawing (both projections whole), bit for bit: every projected column of every row,
// the axes' tables (sized from the nodes' extremes, which the first projection takes on its way)
// and every pixel, on a turned view, a deformed one, and a scale of 0 that the axes' set-up
// raises between the two (which the second must then take).
TEST(ContourPicture, TheSecondProjectionOfTheContourButtonLeavesWhatAWholeOneWrites) {
  struct Case {
    const char* name;
    double turn, scale;
    bool deformed, axes;
  };
  const Case cases[] = {{"straight", 0, 22, false, false}, {"turned", 27.5, 22, false, true},
                        {"deformed", 12, 22, true, true},  {"scale 0", 0, 0, false, false},
                        {"scale 0, axes", 0, 0, false, true}};
  struct Drawn {
    std::vector<double> rows;
    std::vector<std::uint32_t> pixels;
  };
  const auto draw = [](const Case& k, bool plain) {
    GridModel g;
    State& s = *g.st;
    auto& cp = s.post.conter_para;
    cp[0] = 12, cp[4] = -60, cp[5] = 15, cp[6] = 120, cp[7] = -70, cp[9] = 190;
    auto& rs = s.script.settings;
    rs.kaiten_x = k.turn, rs.kaiten_y = k.turn / 2, rs.kaiten_z = -k.turn / 3;
    rs.kakudai_scale = k.scale;
    // The axes, sized from the nodes' extremes, among the faces.
    if (k.axes) s.forms.form4.v_zahyou.bevel_outer = gui::bvLowered;
    if (k.deformed) view_fixture::deformed_view(s);
    core::ReadTuning tuning;
    tuning.plain_drawing = plain;
    const core::ScopedReadTuning forced(tuning);
    Drawn d;
    // Twice: the first projection of the second plot follows a whole plot.
    for (int plot = 0; plot < 2; ++plot) {
      view::contour_button_plot(s);
      for (std::int32_t i = 1; i <= s.model.node_count; ++i)
        for (const int col : {4, 5, core::depth_col}) d.rows.push_back(s.model.node_xyz[std::size_t(i)][col]);
      for (const auto& row : s.view.jiku_tbl) d.rows.insert(d.rows.end(), row.begin(), row.end());
      for (const auto& row : s.view.jiku_triad_tbl) d.rows.insert(d.rows.end(), std::begin(row), std::end(row));
      const gui::Canvas& c = view::back_buffer(s);
      d.pixels.insert(d.pixels.end(), c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height()));
    }
    return d;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Drawn plain = draw(k, true), fast = draw(k, false);
    ASSERT_EQ(plain.rows.size(), fast.rows.size());
    EXPECT_EQ(std::memcmp(plain.rows.data(), fast.rows.data(), plain.rows.size() * sizeof(double)), 0);
    EXPECT_EQ(plain.pixels, fast.pixels);
    EXPECT_GT(std::set<std::uint32_t>(plain.pixels.begin(), plain.pixels.end()).size(), 5u) << "a picture worth comparing";
  }
}

// The extremes the axes' set-up takes from a projection are those of the nodes' model points, and
// only a projection made while they are wanted offers them: one made after it, which takes none,
// leaves none of the earlier one's.
TEST(ContourPicture, OnlyAProjectionThatWantsTheExtremesOffersThem) {
  GridModel g;
  State& s = *g.st;
  const auto& rs = s.script.settings;
  s.model.node_xyz[7][2] = -40.25, s.model.node_xyz[9][3] = 6.5;  // extremes inside the rows
  view::Extremes3 whole;
  for (std::int32_t i = 1; i <= s.model.node_count; ++i) whole.take(s.model.node_xyz[std::size_t(i)] + 1);
  view::Extremes3 got;
  view::Kaiten_no_Scale(s, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  EXPECT_FALSE(view::drag_model_extremes(s, got));
  {
    const view::ModelExtremesWanted wanted;
    view::Kaiten_no_Scale(s, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  }
  ASSERT_TRUE(view::drag_model_extremes(s, got));
  EXPECT_TRUE(got.any);
  EXPECT_EQ(std::memcmp(got.lo, whole.lo, sizeof whole.lo), 0);
  EXPECT_EQ(std::memcmp(got.hi, whole.hi, sizeof whole.hi), 0);
  EXPECT_EQ(got.lo[1], -40.25);
  EXPECT_EQ(got.hi[2], 6.5);
  view::Kaiten_no_Scale(s, rs.kaiten_x + 5, rs.kaiten_y, rs.kaiten_z);
  EXPECT_FALSE(view::drag_model_extremes(s, got));
}

// A view change keeps the order of the picture before when it still holds, and sorts again when
// it does not: either way the order is that of a fresh stable sort of the faces by depth.
TEST(ContourPicture, TheDepthOrderAfterAZoomATurnAndAnotherOrderIsTheSortedOne) {
  GridModel g;
  State& s = *g.st;
  auto& cp = s.post.conter_para;
  cp[0] = 8, cp[4] = -60, cp[5] = 20, cp[6] = 100, cp[7] = -70, cp[9] = 190;
  auto& m = s.model;
  const auto expect_sorted = [&m](const char* what) {
    const std::int32_t n = m.face_count;
    std::vector<std::int32_t> fresh(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) fresh[std::size_t(i)] = i + 1;
    const auto key = [&m](std::int32_t f) {
      const double k = m.sort_key[std::size_t(f)];
      return std::isnan(k) ? HUGE_VAL : k;
    };
    std::stable_sort(fresh.begin(), fresh.end(), [&](std::int32_t a, std::int32_t b) { return key(a) < key(b); });
    for (std::int32_t i = 1; i <= n; ++i) ASSERT_EQ(m.sort_index[std::size_t(i)], fresh[std::size_t(i - 1)]) << what << " " << i;
  };
  auto& rs = s.script.settings;
  rs.kaiten_x = 30, rs.kaiten_y = 20;
  view::contour_button_plot(s);
  expect_sorted("first");
  rs.kakudai_scale = 35;  // zoom: the same order
  view::redraw_held_contour(s);
  expect_sorted("zoomed");
  rs.kaiten_y = -40;  // turned: another order
  view::redraw_held_contour(s);
  expect_sorted("turned");
  std::swap(m.sort_index[3], m.sort_index[7]);  // an order another picture left
  m.sort_index[9] = m.sort_index[10];
  view::redraw_held_contour(s);
  expect_sorted("after another order");
}

// The fits: a model 1000 wide and 10 high in a 1025 x 645 window fills three quarters of it.
TEST(ViewFit, ScaleAndCentreOnTheModel) {
  auto st = make_test_state(2000, true);
  node(*st, 1, 0, 0, 0);
  node(*st, 2, 1000, 10, 0);
  core::node_lookup_rebuild(*st);
  st->forms.form1_window.width = 1025, st->forms.form1_window.height = 645;
  auto& rs = st->script.settings;
  rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
  rs.kakudai_scale = 3;
  st->handlers.Auto_Size_m(*st, 1);  // no node flagged: all of them
  EXPECT_DOUBLE_EQ(rs.kakudai_scale, 0.75);
  st->handlers.Auto_Focus_m(*st, 1);  // no node flagged: the displayed elements' (none)
  EXPECT_DOUBLE_EQ(st->view.idou_x, 0);
  EXPECT_DOUBLE_EQ(st->view.idou_y, 0);
  st->model.node_flag[1][1] = st->model.node_flag[2][1] = 1;
  st->handlers.Auto_Focus_m(*st, 1);
  EXPECT_DOUBLE_EQ(st->view.idou_x, 500);
  EXPECT_DOUBLE_EQ(st->view.idou_y, 5);

  // A centre within the tolerance of an axis snaps onto it.
  auto snap = make_test_state(2000, true);
  node(*snap, 1, -0.992, 0, 0);
  node(*snap, 2, 1, 10, 0);
  core::node_lookup_rebuild(*snap);
  snap->model.node_flag[1][1] = snap->model.node_flag[2][1] = 1;
  snap->handlers.Auto_Focus_m(*snap, 1);
  EXPECT_DOUBLE_EQ(snap->view.idou_x, 0);  // 0.004 below the tolerance 0.01
  EXPECT_DOUBLE_EQ(snap->view.idou_y, 5);

  // A single node: no extent, so the scale stays, but fit mode 1 caps it at 100,000.
  auto one = make_test_state(2000, true);
  node(*one, 1, 3, 4, 0);
  core::node_lookup_rebuild(*one);
  one->model.node_flag[1][1] = 1;
  one->script.settings.kakudai_scale = 5e6;
  one->handlers.Auto_Size_m(*one, 2);
  EXPECT_EQ(one->script.settings.kakudai_scale, 5e6);
  one->handlers.Auto_Size_m(*one, 1);
  EXPECT_EQ(one->script.settings.kakudai_scale, 100000);
  one->handlers.Auto_Focus_m(*one, 1);
  EXPECT_DOUBLE_EQ(one->view.idou_x, 3);
  EXPECT_DOUBLE_EQ(one->view.idou_y, 4);

  // The run's fit of all nodes: an empty model resets the view.
  auto empty = make_test_state(2000, true);
  empty->view.idou_x = 7;
  empty->handlers.Auto_Focus_size_traceend(*empty);
  EXPECT_EQ(empty->view.idou_x, 0);
  EXPECT_EQ(empty->script.settings.kakudai_scale, 10);
}

TEST(ViewFit, TheDrawCommandsAutomaticFormsFit) {
  auto st = make_test_state(2000, true);
  st->forms.form1_window.width = 1025, st->forms.form1_window.height = 645;
  run_script(*st, "node,1,0,0,0\nnode,2,1000,10,0\ndraw,angle,0,0,0\ndraw,scale,auto\ndraw,focus,auto\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_TRUE(has_message(*st, "Scale has set to by Atuo 0.75"));
  EXPECT_TRUE(has_message(*st, "Focus has set to by Atuo"));
  EXPECT_FALSE(has_message(*st, "not available"));
}

// The run's intermediate node picture: each redraw records the view it projects with, so the
// fit must have run before it (no script line here fits or moves the view).
struct RedrawSeen {
  int fits = 0, redraws = 0;
  double idou_x = 0, idou_y = 0, scale = 0;
};
RedrawSeen redraw_seen;
void (*real_fit)(State&) = nullptr;
void counting_fit(State& st) {
  ++redraw_seen.fits;
  real_fit(st);
}
void recording_nmaru(State& st) {
  ++redraw_seen.redraws;
  redraw_seen.idou_x = st.view.idou_x, redraw_seen.idou_y = st.view.idou_y;
  redraw_seen.scale = st.script.settings.kakudai_scale;
}

TEST(ViewFit, TheRunsPeriodicNodeRedrawFitsTheViewFirst) {
  auto st = make_test_state(2000, true);
  st->forms.form1_window.width = 1025, st->forms.form1_window.height = 645;
  real_fit = st->handlers.Auto_Focus_size_traceend;
  ASSERT_NE(real_fit, nullptr);
  st->handlers.Auto_Focus_size_traceend = &counting_fit;
  st->handlers.Byouga_nmaru = &recording_nmaru;
  redraw_seen = {};
  std::string text = "draw,angle,0,0,0\ndraw,scale,7\nnode,1,0,0,0\nnode,2,1000,10,0\n";
  for (int k = 0; k < 12; ++k) text += "! filler\n";
  run_script_raw(*st, text + "end\n ");  // the run's own redraws, without the end steps' refresh
  EXPECT_FALSE(st->script_error) << messages(*st).back();
  ASSERT_GE(redraw_seen.redraws, 1) << "no periodic redraw in a run of 17 lines";
  EXPECT_GE(redraw_seen.fits, redraw_seen.redraws);
  // The two nodes span 1000 x 10 about (500, 5); in a 1025 x 645 window that is scale 0.75,
  // as the draw command's automatic scale gives it.
  EXPECT_DOUBLE_EQ(redraw_seen.idou_x, 500);
  EXPECT_DOUBLE_EQ(redraw_seen.idou_y, 5);
  EXPECT_NEAR(redraw_seen.scale, 0.75, 1e-9);
}

}  // namespace
