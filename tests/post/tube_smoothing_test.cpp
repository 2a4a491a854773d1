// Tube smoothing of heat-exchanger models, on a fin model numbered as the fin command numbers it
// and a fin profile put into the design tables as the design data reader fills them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "post/post_panel.h"
#include "post/tube_smoothing.h"
#include "post/result_test_support.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_progress.h"

namespace {

constexpr std::int32_t kFirst = 1001;  // first node number of the fins

struct FinModel {
  int tubes = 2;               // tube count (group 3 and 4 together)
  int divisions = 2;           // tube divisions per fin gap
  int fins = 4;                // fins at z = 0, 10, 20, ...
  int missing_gap1 = 0;        // tube-section nodes of gap 1 left out (the first ones)
  double section_shift = 0;    // added to the z of every tube-section node
  double body_z = std::nan("");  // z of body nodes under the tubes (numbers 1 ..), none when NaN
  bool smoothing_on = true;
};

struct Built {
  std::int32_t P = 0, S = 0, T = 0;
};

// Ring point d (1..16) of tube q (1..): a circle of radius 5 about (40 + 20 (q - 1), 40).
std::array<double, 2> ring_point(int q, int d) {
  const double a = 2 * std::numbers::pi * (d - 1) / 16;
  return {40 + 20.0 * (q - 1) + 5 * std::cos(a), 40 + 5 * std::sin(a)};
}

std::int32_t add_node(State& st, std::int32_t num, double x, double y, double z) {
  auto& m = st.model;
  const std::int32_t i = ++m.node_count;
  m.node_num[std::size_t(i)] = num;
  m.node_num_to_idx[std::size_t(num)] = i;
  m.node_xyz[std::size_t(i)][1] = x, m.node_xyz[std::size_t(i)][2] = y, m.node_xyz[std::size_t(i)][3] = z;
  m.node_plot_value[std::size_t(i)] = float(z * z);
  return i;
}

// The design data (profile points, their count in the header record), the fin command's
// numbers and nodes, and display values z squared.
Built build(State& st, const FinModel& f) {
  Built b;
  b.T = 16 * f.tubes;
  b.P = b.T + 4;
  EXPECT_LT(b.P, 3000);  // the profile table's capacity
  auto& prof = st.heatx.fin_prof_pts;
  for (int q = 1; q <= f.tubes; ++q)
    for (int d = 1; d <= 16; ++d) {
      const auto p = ring_point(q, d);
      prof[std::size_t(16 * (q - 1) + d)].w = {float(p[0]), float(p[1]), 0, 0, 0, 0};
    }
  const double far = 60.0 + 20 * f.tubes;
  const std::array<std::array<float, 2>, 4> extra{{{5, 5}, {25, 5}, {float(far), 5}, {float(far), 80}}};
  for (int e = 0; e < 4; ++e) prof[std::size_t(b.T + 1 + e)].w = {extra[std::size_t(e)][0], extra[std::size_t(e)][1], 0, 0, 0, 0};
  prof[core::HeatxTables::fin_prof_header].w[0] = float(b.P);
  const int block = b.P + (f.divisions - 1) * b.T;
  b.S = (block / 100 + 1) * 100;
  auto& t = st.output_plan.title;
  t.title_node_k = kFirst;
  t.title_field2 = b.S;
  t.title_field3 = f.fins;
  t.title_f8_a = f.divisions;
  t.qui_grp3_n = f.tubes / 2;
  t.qui_grp4_n = f.tubes - f.tubes / 2;
  t.title_k_tai = 100000;
  if (!std::isnan(f.body_z))
    for (int r = 1; r <= b.T; ++r) {
      const auto p = ring_point((r - 1) / 16 + 1, (r - 1) % 16 + 1);
      add_node(st, r, p[0], p[1], f.body_z);
    }
  for (int i = 1; i <= f.fins; ++i) {
    const double z = 10.0 * (i - 1);
    const std::int32_t base = kFirst - 1 + (i - 1) * b.S;
    for (int j = 1; j <= b.P; ++j)
      add_node(st, base + j, prof[std::size_t(j)].w[0], prof[std::size_t(j)].w[1], z);
    if (i == f.fins) break;
    for (int s = 1; s < f.divisions; ++s)
      for (int r = 1; r <= b.T; ++r) {
        if (i == 1 && s == 1 && r <= f.missing_gap1) continue;
        add_node(st, base + b.P + (s - 1) * b.T + r, prof[std::size_t(r)].w[0], prof[std::size_t(r)].w[1],
                 z + 10.0 * s / f.divisions + f.section_shift);
      }
  }
  st.forms.form1_coords.smooz.visible = true;
  st.forms.form1_coords.smooz.color = f.smoothing_on ? gui::clRed : gui::clBtnFace;
  return b;
}

float value_of(const State& st, std::int32_t num) {
  return st.model.node_plot_value[std::size_t(st.model.node_num_to_idx[std::size_t(num)])];
}
// Node number of ring point r of fin i, and of tube section s of the gap after fin i.
std::int32_t fin_node(const Built& b, int i, int r) { return kFirst - 1 + (i - 1) * b.S + r; }
std::int32_t section_node(const Built& b, int i, int s, int r) { return fin_node(b, i, b.P + (s - 1) * b.T + r); }

void reset_values(State& st) {
  auto& m = st.model;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    const double z = m.node_xyz[std::size_t(n)][3];
    m.node_plot_value[std::size_t(n)] = float(z * z);
  }
}

TEST(TubeSmoothing, OffOrWithoutTubeSectionsChangesNothing) {
  struct Case {
    const char* what;
    FinModel f;
  };
  const Case cases[] = {{"switch not red", {.smoothing_on = false}},
                        {"one division per gap", {.divisions = 1}},
                        {"one tube", {.tubes = 1}}};
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    build(*st, c.f);
    post::n_atai_pipe_heikin_mae(*st);
    post::n_atai_pipe_heikin(*st);
    for (std::int32_t n = 1; n <= st->model.node_count; ++n) {
      const double z = st->model.node_xyz[std::size_t(n)][3];
      ASSERT_EQ(st->model.node_plot_value[std::size_t(n)], float(z * z)) << c.what << " node " << n;
      for (int k = 1; k <= 12; ++k) ASSERT_EQ(st->model.out_group_member[std::size_t(k)][n], 0) << c.what;
    }
    EXPECT_EQ(st->post.pipe_mid_flag[1], 0) << c.what;
  }
}

TEST(TubeSmoothing, PanelSetUpFindsTriplesAndMappingSmoothsTubeNodes) {
  auto st = loaded_state();
  const Built b = build(*st, {});
  // The panel's set-up prepares the marks, finds the triples and smooths once.
  post::Pset(*st, 40);
  const auto& ps = st->post;
  EXPECT_EQ(ps.zza, (std::array<double, 3>{0, 0, 5}));
  EXPECT_EQ(ps.zzb, (std::array<double, 3>{30, 30, 25}));
  EXPECT_EQ(ps.zz1, (std::array<double, 3>{-3, 0, 0}));
  EXPECT_EQ(ps.zz2, (std::array<double, 3>{32.5, 30, 30}));
  EXPECT_EQ(ps.pipe_mid_flag, (std::array<std::int32_t, 5>{0, 32, 32, 0, 0}));
  const auto idx = [&](std::int32_t num) { return st->model.node_num_to_idx[std::size_t(num)]; };
  // Group 1: the first fin's ring between itself (levels 1 and 2 are both z = 0) and the first
  // tube section; group 2: the last fin's ring and the last tube section.
  ASSERT_EQ(ps.pipe_triples[1].size(), 32u);
  EXPECT_EQ(ps.pipe_triples[1][0], (std::array<std::int32_t, 3>{idx(fin_node(b, 1, 1)), idx(fin_node(b, 1, 1)),
                                                                 idx(section_node(b, 1, 1, 1))}));
  EXPECT_EQ(ps.pipe_triples[2][5][2], idx(section_node(b, 3, 1, 6)));
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 1, 7)), 12.5f);   // (0 + 25) / 2
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 4, 7)), 762.5f);  // (900 + 625) / 2
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 2, 7)), 100.0f);  // inner fins wait for a mapping
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 1, b.T + 1)), 0.0f);  // not a tube node

  // After a mapping: the inner fins' ring nodes take the mean of the sections on either side.
  reset_values(*st);
  post::n_atai_pipe_heikin(*st);
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 2, 3)), 125.0f);  // (25 + 225) / 2
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 3, 32)), 425.0f);  // (225 + 625) / 2
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 1, 3)), 12.5f);
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 4, 3)), 762.5f);
  EXPECT_FLOAT_EQ(value_of(*st, section_node(b, 2, 1, 3)), 225.0f);
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 2, b.T + 1)), 100.0f);

  // The triples are found once: a second set-up keeps them until a script run clears the counts.
  st->model.node_xyz[std::size_t(idx(section_node(b, 1, 1, 1)))][3] = 50;
  post::n_atai_pipe_heikin_mae(*st);
  EXPECT_EQ(ps.pipe_mid_flag[1], 32);
  run_script(*st, "");
  EXPECT_EQ(st->post.pipe_mid_flag[1], 0);
}

TEST(TubeSmoothing, ARenumberedNodeIsNotTakenForItsOldNumber) {
  // The lookup still names the row of a tube-section node that now bears another number: that
  // row is not the section node, so the fin ring point after it keeps its value.
  auto st = make_test_state(2000, true);
  const Built b = build(*st, {});
  auto& m = st->model;
  const std::int32_t old_number = section_node(b, 1, 1, 3);
  const std::int32_t row = m.node_num_to_idx[std::size_t(old_number)];
  const std::int32_t new_number = fin_node(b, 5, 1);  // beyond the last fin
  ASSERT_LT(std::size_t(new_number), m.node_num_to_idx.size());
  m.node_num[std::size_t(row)] = new_number;
  m.node_num_to_idx[std::size_t(new_number)] = row;
  post::n_atai_pipe_heikin(*st);
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 2, 3)), 100.0f);  // left as it was
  EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 2, 4)), 125.0f);  // (25 + 225) / 2
}

TEST(TubeSmoothing, FinNumbersThatCannotDescribeTheModelEndAtOnce) {
  // A fin count or a number step far beyond the model: the fin loops would turn billions of
  // times. Too many fins for the nodes leave the smoothing off; a huge step finds no fin node.
  struct Case {
    const char* what;
    double fins;
    std::int32_t step;
  };
  const Case cases[] = {{"two billion fins", 2.0e9, 0}, {"a step of two billion", 0, 2000000000}};
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    const Built b = build(*st, {});
    auto& t = st->output_plan.title;
    if (c.fins != 0) t.title_field3 = c.fins;
    if (c.step != 0) t.title_field2 = c.step;
    post::n_atai_pipe_heikin_mae(*st);
    reset_values(*st);
    post::n_atai_pipe_heikin(*st);
    EXPECT_FLOAT_EQ(value_of(*st, fin_node(b, 2, 3)), 100.0f) << c.what;
    EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible) << c.what;
    if (c.fins != 0) {
      EXPECT_EQ(st->post.pipe_mid_flag[1], 0) << c.what;
    }
  }
}

TEST(TubeSmoothing, GroupSizeAndLevelTolerances) {
  struct Case {
    const char* what;
    FinModel f;
    std::array<std::int32_t, 5> counts;
    bool first_fin_smoothed;
  };
  const Case cases[] = {
      {"15 triples are ignored", {.missing_gap1 = 17}, {0, 15, 32, 0, 0}, false},
      {"16 triples are used", {.missing_gap1 = 16}, {0, 16, 32, 0, 0}, true},
      {"sections 0.15 off their level", {.section_shift = 0.15}, {0, 32, 32, 0, 0}, true},
      {"sections 0.25 off their level", {.section_shift = 0.25}, {0, 0, 0, 0, 0}, false},
      {"body 0.4 from level -3", {.body_z = -2.6}, {0, 32, 32, 32, 0}, true},
      {"body 0.6 from level -3", {.body_z = -2.4}, {0, 32, 32, 0, 0}, true},
      {"three divisions", {.divisions = 3}, {0, 32, 32, 0, 0}, true},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    const Built b = build(*st, c.f);
    post::n_atai_pipe_heikin_mae(*st);
    EXPECT_EQ(st->post.pipe_mid_flag, c.counts) << c.what;
    // The last ring point of tube 2 has its section node in every case.
    const float v = value_of(*st, fin_node(b, 1, 32));
    if (c.first_fin_smoothed) {
      EXPECT_GT(v, 0.0f) << c.what;
    } else {
      EXPECT_EQ(v, 0.0f) << c.what;
    }
  }
}

TEST(TubeSmoothing, TooManyTriplesKeepsTheFirstAndSaysSo) {
  auto st = make_test_state(20000, true);
  build(*st, {.body_z = -2.6});
  // A body meshed under the tubes: 4000 nodes at the first fin's level above 4000 nodes near
  // level -3, all inside the tube box.
  std::int32_t num = 5000;
  for (int a = 0; a < 80; ++a)
    for (int b = 0; b < 50; ++b) {
      add_node(*st, ++num, 36 + 0.3 * a, 36 + 0.15 * b, 0);
      add_node(*st, ++num, 36 + 0.3 * a, 36 + 0.15 * b, -2.6);
    }
  st->forms.form1_progress.ProgressBar1.visible = true;
  post::n_atai_pipe_heikin_mae(*st);
  const auto& ps = st->post;
  const std::int32_t found = ps.pipe_mid_flag[3];
  EXPECT_GT(found, 4000);
  EXPECT_EQ(ps.pipe_triples[3].size(), 3840u);
  EXPECT_TRUE(has_message(*st, "エラー　パイプ数が恐らく多過ぎます。Form11_npmax=" + std::to_string(found)));
  EXPECT_TRUE(st->script_error);
  EXPECT_FALSE(st->forms.form1_progress.ProgressBar1.visible);
  // A kept triple away from the tubes is smoothed: (6.76 + 0) / 2; the last body node, whose
  // triple was found beyond the 3840th, is not.
  EXPECT_FLOAT_EQ(value_of(*st, 5001 + 2 * (40 * 50 + 25)), 3.38f);
  EXPECT_FLOAT_EQ(value_of(*st, 5001 + 2 * 3999), 0.0f);
}

}  // namespace
