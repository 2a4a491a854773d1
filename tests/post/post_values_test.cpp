// Display values, stress derivations, number texts and result-kind lookups of the post panel,
// on values put into the result arrays by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "mesh/filter_bar.h"
#include "mesh/filter_slots.h"
#include "mesh/selection_fixture.h"
#include "post/contour_range.h"
#include "post/post_panel.h"
#include "post/principal.h"
#include "post/result_kind.h"
#include "post/value_dispatch.h"
#include "mesh/entity_list.h"
#include "script/script_state.h"
#include "core/settings_state.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"

namespace {

TEST(Principal, EdgeCasesOfTheCubicSolution) {
  // All components 0: the guard against r = 0 leaves tiny values, not exact zeros.
  const auto zero = post::principal_stresses({0, 0, 0, 0, 0, 0});
  EXPECT_NEAR(zero[0], 4.31e-7, 1e-9);
  EXPECT_NEAR(zero[1], -2.15e-7, 1e-9);
  EXPECT_NEAR(post::mises_from_principal(zero), 6.5e-7, 1e-8);
  // Uniaxial and pure shear.
  const auto uni = post::principal_stresses({100, 0, 0, 0, 0, 0});
  EXPECT_NEAR(post::principal_by_magnitude(uni, 1), 100, 1e-9);
  EXPECT_NEAR(post::principal_by_magnitude(uni, 3), 0, 1e-5);
  EXPECT_NEAR(post::mises_from_principal(uni), 100, 1e-9);
  const auto shear = post::principal_stresses({0, 0, 0, 50, 0, 0});
  EXPECT_NEAR(shear[0], -50, 1e-9);
  EXPECT_NEAR(shear[2], 50, 1e-9);
  EXPECT_NEAR(post::mises_from_principal(shear), 86.6025403784, 1e-6);
  // Component and principal formulas agree on a general state.
  const post::StressComponents s{12, -7, 30, 4, -9, 2.5};
  EXPECT_NEAR(post::mises_from_components(s), post::mises_from_principal(post::principal_stresses(s)), 1e-9);
  // Ties of the magnitude choice and the middle value.
  EXPECT_EQ(post::principal_by_magnitude({5, -5, 1}, 1), -5);
  EXPECT_EQ(post::principal_by_magnitude({5, -2, 1}, 2), -2);
  EXPECT_EQ(post::extreme_by_magnitude(3, -4, 1), -4);
  EXPECT_EQ(post::largest_magnitude(3, -4), 4);
}

// Edge cases of the principal stresses (zeros, r of the guard's size and of either sign, equal
// principal stresses, huge, tiny and non-finite components) and many random states.
std::vector<post::StressComponents> principal_cases() {
  std::vector<post::StressComponents> cases = {
      {0, 0, 0, 0, 0, 0},       {100, 0, 0, 0, 0, 0},      {0, 0, 0, 50, 0, 0},     {-3, -3, -3, 0, 0, 0},
      {5, 5, 5, 0, 0, 0},       {1e-21, 0, 0, 0, 0, 0},    {-1e-21, 0, 0, 0, 0, 0}, {1e300, -1e300, 2, 1e299, 0, 0},
      {1e-300, 0, 0, 0, 1e-300, 0}, {12, -7, 30, 4, -9, 2.5}, {HUGE_VAL, 0, 0, 0, 0, 0}, {NAN, 1, 2, 3, 4, 5},
      {-0.0, 0.0, -0.0, 0, -0.0, 0}, {2, 2, 8, 0, 0, 0},      {0, 0, 0, 1, 1, 1},      {-0.4, 0.2, -0.1, 0.3, 0.0, -0.2},
      {-NAN, 0, 0, 0, 0, 0},    {0, 0, 0, 0, 0, NAN},      {HUGE_VAL, -HUGE_VAL, 0, 0, 0, 0}, {0, 0, 0, -HUGE_VAL, 0, 0},
      {1e200, 1e200, 1e200, 1e200, 1e200, 1e200},
      // Principal stresses of equal magnitude and either sign: each tie of the selections.
      {-4, -4, 2, -2, -1, 1},   {-4, -4, 4, 0, -2, -2},    {-4, -4, 4, 0, 0, 0},    {-4, -1, 0, -2, 0, 0},
      {-3, 3, 4, 0, 0, 0},      {-4, 4, -4, 0, 0, 0}};
  std::uint64_t x = 88172645463325252ull;
  const auto next = [&x] {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return double(std::int64_t(x % 2000001) - 1000000) * 1e-3;
  };
  for (int i = 0; i < 3000; ++i) {
    post::StressComponents c;
    const double scale = std::pow(10.0, double(i % 9) - 4);
    for (double& v : c) v = next() * scale;
    if (i % 5 == 0) c[3] = c[4] = c[5] = 0;  // principal axes along the coordinates
    if (i % 7 == 0) c[1] = c[0];              // two equal normal stresses
    cases.push_back(c);
  }
  return cases;
}

// The derivation in blocks of nodes against the one-node path, bit for bit, on the edge cases and
// the random states, over a count that leaves a part block and rows that start inside a block.
TEST(Principal, RowsInBlocksAreTheOneNodeValuesBitForBit) {
  const std::vector<post::StressComponents> cases = principal_cases();
  const std::size_t begin = 3, end = begin + cases.size();
  std::vector<double> columns[6];
  for (std::size_t j = 0; j < 6; ++j) {
    columns[j].assign(end + 1, 7.0);  // rows outside [begin, end) must be left unread and unwritten
    for (std::size_t i = 0; i < cases.size(); ++i) columns[j][begin + i] = cases[i][j];
  }
  const double* column[6];
  for (std::size_t j = 0; j < 6; ++j) column[j] = columns[j].data();
  const std::array<float, 4> unset{-1, -1, -1, -1};
  std::vector<std::array<float, 4>> out(end + 1, unset);
  post::principal_rows(column, begin, end, out.data());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::array<float, 4> want = post::principal_row(cases[i]);
    ASSERT_EQ(std::memcmp(&want, &out[begin + i], sizeof want), 0) << "case " << i;
  }
  EXPECT_EQ(std::memcmp(&out[begin - 1], &unset, sizeof unset), 0);
  EXPECT_EQ(std::memcmp(&out[end], &unset, sizeof unset), 0);
}

// Each selector's values, derived anew for the step (stored as they are derived) and taken again
// from the values kept for it, are the one-node values to the bit, over several threads' ranges
// and over one range of many nodes; a selector beyond 3 stores nothing.
TEST(Principal, EachSelectorDerivedAnewOrTakenAgainIsTheOneNodeValue) {
  struct Case {
    core::ReadTuning::Threads threads;
    std::size_t nodes;
  };
  for (const Case& run : {Case{core::ReadTuning::Threads::parallel, 1500}, Case{core::ReadTuning::Threads::serial, 5000}}) {
    core::ReadTuning tuning;
    tuning.threads = run.threads;
    tuning.parallel_parts = 3;
    const core::ScopedReadTuning forced(tuning);
    const std::size_t n = run.nodes;
    auto st = make_test_state(int(n + 500), true);
    auto& m = st->model;
    m.node_count = std::int32_t(n);
    for (std::size_t i = 1; i <= n; ++i)
      for (std::size_t c = 1; c <= 6; ++c) m.result_cube[i][c][1] = double((i * 53 + c * 29) % 97) - 40.0 + 0.125 * double(c);
    const float unset = -7.5f;
    for (std::int32_t kx = 0; kx <= 4; ++kx) {
      for (const bool anew : {true, false}) {
        if (anew) ++st->post.result_serial;
        std::fill(m.node_plot_value.begin(), m.node_plot_value.end(), unset);
        post::Mises_calculix(*st, kx);
        for (std::size_t i = 1; i <= n; ++i) {
          const auto c = m.result_cube[i];
          const auto row = post::principal_row({c[1][1], c[2][1], c[3][1], c[4][1], c[5][1], c[6][1]});
          const float want = kx <= 3 ? row[std::size_t(kx)] : unset;
          ASSERT_EQ(std::memcmp(&m.node_plot_value[i], &want, sizeof want), 0)
              << "selector " << kx << (anew ? " derived anew" : " taken again") << " node " << i << " of " << n;
        }
        EXPECT_EQ(m.node_plot_value[n + 1], unset) << kx;
        EXPECT_EQ(m.node_plot_value[0], unset) << kx;
      }
    }
  }
}

// The derivation for the step writes each selector's plane and the plot values straight from the
// blocks: on the edge cases (a NaN among them, derived as one node) and the random states, over
// counts that end inside a block and inside a pair, each selector's plot values and every plane
// (taken again) are the one-node values to the bit.
TEST(Principal, PlanesOfEdgeCasesAreTheOneNodeValuesBitForBit) {
  const std::vector<post::StressComponents> all = principal_cases();
  core::ReadTuning tuning;
  tuning.threads = core::ReadTuning::Threads::parallel;
  tuning.parallel_parts = 3;
  const core::ScopedReadTuning forced(tuning);
  for (const std::size_t n : {all.size(), all.size() - 1, std::size_t(63), std::size_t(5)}) {
    auto st = make_test_state(int(all.size() + 500), true);
    auto& m = st->model;
    m.node_count = std::int32_t(n);
    for (std::size_t i = 1; i <= n; ++i)
      for (std::size_t c = 1; c <= 6; ++c) m.result_cube[i][c][1] = all[i - 1][c - 1];
    for (std::int32_t kx = 0; kx <= 3; ++kx) {
      ++st->post.result_serial;
      for (std::int32_t taken = kx; taken <= 3; ++taken) {
        std::fill(m.node_plot_value.begin(), m.node_plot_value.end(), -7.5f);
        post::Mises_calculix(*st, taken);  // derived anew for kx, then taken from the planes
        for (std::size_t i = 1; i <= n; ++i) {
          const float want = post::principal_row(all[i - 1])[std::size_t(taken)];
          ASSERT_EQ(std::memcmp(&m.node_plot_value[i], &want, sizeof want), 0)
              << "selector " << taken << " after deriving " << kx << ", node " << i << " of " << n;
        }
        EXPECT_EQ(m.node_plot_value[n + 1], -7.5f);
      }
    }
  }
}

// The first nodes' values derived beside a load, stopped after any number of pieces (none, some,
// all), and the rest derived when the item is asked for, are each selector's one-node values to
// the bit at every node, the pieces' edges among them; on the forced one-thread path nothing is
// derived beside.
TEST(Principal, ValuesDerivedBesideALoadUpToAnyPieceAreTheOneNodeValues) {
  constexpr std::size_t kPiece = 1024;  // the nodes of a piece derived beside
  const std::size_t n = 64 * kPiece + 77;
  auto st = make_test_state(int(n + 500), true);
  auto& m = st->model;
  m.node_count = std::int32_t(n);
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t c = 1; c <= 6; ++c) m.result_cube[i][c][1] = double((i * 53 + c * 29) % 97) - 40.0 + 0.125 * double(c);
  std::vector<std::array<float, 4>> want(n + 1);
  for (std::size_t i = 1; i <= n; ++i) {
    const auto c = m.result_cube[i];
    want[i] = post::principal_row({c[1][1], c[2][1], c[3][1], c[4][1], c[5][1], c[6][1]});
  }
  const auto& pv = st->post.principal;
  for (const auto threads : {core::ReadTuning::Threads::automatic, core::ReadTuning::Threads::serial}) {
    core::ReadTuning tuning;
    tuning.threads = threads;
    const core::ScopedReadTuning forced(tuning);
    for (const int wait_us : {0, 300, 3000, 200000}) {
      ++st->post.result_serial;  // a load's new rows
      post::reserve_principal_room(*st);
      ::usleep(useconds_t(wait_us));
      post::settle_principal_room();
      if (threads == core::ReadTuning::Threads::serial) {
        EXPECT_NE(pv.result_serial, st->post.result_serial) << "nothing derived beside";
      } else {
        ASSERT_EQ(pv.result_serial, st->post.result_serial);
        ASSERT_TRUE(pv.derived == n || (pv.derived % kPiece == 0 && pv.derived < n)) << pv.derived;
      }
      const std::size_t beside = pv.derived;
      for (std::int32_t kx = 0; kx <= 3; ++kx) {
        std::fill(m.node_plot_value.begin(), m.node_plot_value.end(), -7.5f);
        post::Mises_calculix(*st, kx);
        for (std::size_t i = 1; i <= n; ++i)
          ASSERT_EQ(std::memcmp(&m.node_plot_value[i], &want[i][std::size_t(kx)], sizeof(float)), 0)
              << "selector " << kx << " node " << i << " after " << beside << " derived beside, waited " << wait_us;
        EXPECT_EQ(m.node_plot_value[n + 1], -7.5f);
        EXPECT_EQ(pv.derived, n);
      }
    }
  }
}

// The values kept for the step are taken again only while nothing they were derived from can have
// moved: a row changed behind the panel's back is seen after each of the changes that may change
// the rows (a step or load, a command that moves nodes, another node count, rows elsewhere), and
// not without one.
TEST(Principal, KeptValuesAreDerivedAgainAfterEachChangeOfTheirRows) {
  struct Case {
    const char* name;
    bool again;
    std::function<void(State&)> change;
  };
  const Case cases[] = {
      {"nothing", false, [](State&) {}},
      {"a step or a load", true, [](State& s) { ++s.post.result_serial; }},
      {"a command that moves nodes", true, [](State& s) { ++s.model.node_generation; }},
      {"another node count", true, [](State& s) { s.model.node_count -= 1; }},
      {"the rows elsewhere", true,
       [](State& s) {
         // A copy of the rows at another address (the old block stays taken until the end).
         static core::Column<double> before;
         before = s.model.result_cube.data;
         s.model.result_cube.data.swap(before);
       }},
  };
  for (const Case& c : cases) {
    auto st = make_test_state(400, true);
    auto& m = st->model;
    m.node_count = 300;
    for (std::size_t i = 1; i <= 300; ++i)
      for (std::size_t k = 1; k <= 6; ++k) m.result_cube[i][k][1] = double((i * 31 + k * 17) % 89) - 30.0;
    ++st->post.result_serial;
    post::Mises_calculix(*st, 0);
    const float kept = m.node_plot_value[5];
    c.change(*st);
    m.result_cube[5][1][1] += 100;
    post::Mises_calculix(*st, 0);
    const auto r = m.result_cube[5];
    const float now = post::principal_row({r[1][1], r[2][1], r[3][1], r[4][1], r[5][1], r[6][1]})[0];
    ASSERT_NE(now, kept) << c.name;
    EXPECT_EQ(m.node_plot_value[5], c.again ? now : kept) << c.name;
  }
}

TEST(NumberText, RoundingTruncationAndPadding) {
  struct Case {
    double x;
    int k;
    const char* want;
  };
  const Case sishago[] = {{0, 0, "0."},     {16, 0, "16"},      {15.96, 0, "16"},   {15.94, 0, "15"},
                          {2.5, 0, "2"},    {1.25, 1, "1.2"},   {1.75, 1, "1.8"},   {12.5, 3, "12.500"},
                          {12, 3, "12.000"}, {-12.5, 3, "-12.500"}, {0.96, 1, "0.0"}, {0.5, 1, "0.0"},
                          {-0.05, 2, "0.00"}, {0.00001, 3, "0.000"}, {1.23456e-5, 3, "0.000"},
                          {-1.37e-8, 5, "0.00000"}, {0.05, 5, "0.05000"}, {-0.5, 3, "-0.500"},
                          {0, 6, "0.000000"}, {1e20, 2, "1E20"}};
  for (const auto& c : sishago) EXPECT_EQ(post::Sishago(c.x, c.k), c.want) << c.x << " " << c.k;
  const Case kirisute[] = {{3.14159, 2, "3.14"}, {0.000123, 3, "0.000"}, {1234.5, -1, "1230"},
                           {-0.5, 2, "-0.50"},   {0.00001234, 8, "1.234E-5"}};
  for (const auto& c : kirisute) EXPECT_EQ(post::Kirisute(c.x, c.k), c.want) << c.x << " " << c.k;
  EXPECT_EQ(post::Sishagoxx(5.678, 2, 3), "005.68");
  EXPECT_EQ(post::Sishagoxx(-5.678, 2, 3), "-05.68");
}

// `n` blanks followed by `text`, as a header line of a printed-output table.
std::string blanks_then(std::size_t n, const char* text) {
  std::string s(text);
  s.insert(s.begin(), n, ' ');
  return s;
}

TEST(ResultKind, FileNamesAndHeaderColumns) {
  auto st = make_test_state(200, true);
  auto& f1 = st->forms;
  struct Case {
    const char* name;
    bool nisa;
    gui::Color front;
    int want;
  };
  const Case cases[] = {{"C:\\w\\model.OUT", true, gui::clBlack, 1}, {"C:\\w\\model.out", false, gui::clBlack, 11},
                        {"C:\\w\\model_S.out", true, gui::clBlack, 11}, {"C:\\w\\jobNISA.out", false, gui::clBlack, 1},
                        {"C:\\w\\jobNEIH.out", true, gui::clBlack, 12}, {"C:\\w\\case.inp", false, gui::clBlack, 55},
                        {"C:\\w\\case.inp", false, gui::clBlue, 57},    {"C:\\w\\case.inp", false, gui::clRed, 58},
                        {"C:\\w\\case.inp", false, gui::clGreen, 56},   {"C:\\w\\job.FRD", false, gui::clBlack, 40},
                        {"C:\\w\\a.mag", false, gui::clBlack, 25},      {"C:\\w\\a.t19", false, gui::clBlack, 20},
                        {"C:\\w\\a.dat", false, gui::clBlack, 30},      {"C:\\w\\a.txt", false, gui::clBlack, 0}};
  for (const auto& c : cases) {
    f1.form1_view.Rsol_Nis.set_checked(c.nisa);
    f1.form1_solver.E_Front.font.color = c.front;
    EXPECT_EQ(post::define_k10_f(*st, c.name), c.want) << c.name;
  }
  const std::string s11_28 = blanks_then(28, "S11         S22         S33         S12         S13         S23");
  EXPECT_EQ(post::define_e11("s11", s11_28), 1);
  EXPECT_EQ(post::define_e11("s11", blanks_then(25, "S11 ")), 1);
  EXPECT_EQ(post::define_e11("s11", blanks_then(30, "S11 ")), 0);
  EXPECT_EQ(post::define_e11n("s11", blanks_then(28, "S11         S22         S33         S12         S13         S23 ")), 6);
  EXPECT_EQ(post::define_e11n("sp1", blanks_then(28, "SP1         SP2         SP3 ")), 3);
  EXPECT_EQ(post::define_e11("mises", s11_28), 0);
  EXPECT_EQ(post::define_u1("u1", blanks_then(20, "U1 ")), 1);
  EXPECT_EQ(post::define_u1("u1", "   no such"), 0);
}

// A small model of four nodes whose result arrays the test fills.
std::unique_ptr<State> result_state(double code) {
  auto st = make_test_state(200, true);
  auto& m = st->model;
  m.node_count = 4;
  for (int i = 1; i <= 4; ++i) {
    m.node_num[std::size_t(i)] = i;
    m.node_num_to_idx[std::size_t(i)] = i;
  }
  st->post.solver_code = code;
  post::FormCreate(*st);
  st->forms.form11.visible = true;
  return st;
}

float value(const State& st, int i) { return st.model.node_plot_value[std::size_t(i)]; }

TEST(ValueDispatch, SimpleSettersAndUnknownItemsClearThePicture) {
  struct Case {
    double code;
    const char* item;
    double want;  // value of node 1 (node_vec 3, 4, 12, temperature 7)
  };
  const Case cases[] = {{25, "TZ", 12},       {25, "合算T", 13},     {25, "空間磁場ベクトル", 13},
                        {70, "P", 7},         {70, "Velocity-vector", 13}, {70, "velocity1", 4},
                        {2, "anything", 7},   {57, "温度", 7},       {25, "unknown", 0},
                        {-1.4, "UX", 3}};
  for (const auto& c : cases) {
    auto st = result_state(c.code);
    st->model.node_vec[1][1] = 3, st->model.node_vec[1][2] = 4, st->model.node_vec[1][3] = 12;
    st->model.node_vec[1][4] = 7;
    st->model.node_plot_value[1] = 99;
    st->forms.form11.post_koumoku_combo.set_text(c.item);
    post::n_atai_set(*st, 11);
    EXPECT_FLOAT_EQ(value(*st, 1), float(c.want)) << c.code << " " << c.item;
    EXPECT_EQ(st->forms.form6.StatusBar1.panels[0].text, std::string("All the drawing datas are set to ") + c.item);
  }
}

// An item picked in the entity list window reaches the panel's item box while the list holds the
// panels: the panel's own change does nothing, the values are the list's (its selection, no
// contour range recomputed, the rank box greyed).
TEST(ValueDispatch, AnItemPickedInTheListWindowLeavesThePanelsRange) {
  auto st = result_state(2);
  post::attach_post_panel(*st);  // the panel's item box fires its change
  st->settings.slots.n_atai_set = [](State& s, std::int32_t jj) { post::n_atai_set(s, jj); };
  for (int i = 1; i <= 4; ++i) st->model.node_vec[std::size_t(i)][4] = 10.0 * i;
  auto& cp = st->post.conter_para;
  cp[1] = -5, cp[3] = 5;
  st->forms.form11.Edit4.color = gui::clWhite;
  st->forms.form6.post_koumoku_combo.set_text("温度");
  mesh::post_koumoku_comboClick(*st);
  EXPECT_EQ(st->forms.form11.post_koumoku_combo.text(), "温度");
  EXPECT_FLOAT_EQ(value(*st, 3), 30.0f);
  EXPECT_EQ(cp[1], -5);
  EXPECT_EQ(cp[3], 5);
  EXPECT_EQ(st->forms.form11.Edit4.color, gui::clGray);
  EXPECT_EQ(st->script.run.panel_lock, 0);
  // Chosen in the panel itself, the same item takes its range from the values.
  st->forms.form11.post_koumoku_combo.set_text("温度 ");
  EXPECT_EQ(cp[3], 40);
  EXPECT_EQ(st->forms.form11.Edit4.color, gui::clWhite);
}

// A typed expression item overwrites the values of the selected nodes (the filter bar's
// selection for the panel, the script's for the list window) once the panel offers its full
// item list; the list window's column buttons are released either way.
TEST(ValueDispatch, AnExpressionItemOverwritesTheSelectedNodes) {
  struct Case {
    std::int32_t jj;
    int items;
    const char* item;
    float want[5];  // values of nodes 1..4 (index 0 unused)
  };
  // Temperatures 10 i; displacements x i; filter-bar selection nodes 1-3, script selection node 4.
  const Case cases[] = {
      {11, 12, "nodeux*2", {0, 2, 4, 6, 40}},
      {6, 12, "nodeux*2", {0, 10, 20, 30, 8}},
      {11, 11, "nodeux*2", {0, 10, 20, 30, 40}},
      {11, 12, "n_tmp+1", {0, 11, 21, 31, 40}},
  };
  for (const auto& c : cases) {
    auto st = result_state(2);
    auto& m = st->model;
    for (int i = 1; i <= 4; ++i) {
      m.node_vec[std::size_t(i)][1] = i;
      m.node_vec[std::size_t(i)][4] = 10 * i;
      m.node_flag[std::size_t(i)][1] = i <= 3;
      m.node_flag[std::size_t(i)][2] = i == 4;
    }
    auto& f11 = st->forms.form11;
    std::vector<std::string> items(std::size_t(c.items), "x");
    f11.post_koumoku_combo.items.assign(items);
    f11.post_koumoku_combo.set_text(c.item);
    auto& header = *st->forms.form6.node_header[0];
    header.bevel_outer = gui::bvLowered;
    post::n_atai_set(*st, c.jj);
    const std::string what = std::string(c.item) + " " + std::to_string(c.jj) + " " + std::to_string(c.items);
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(value(*st, i), c.want[i]) << what << " node " << i;
    const bool evaluated = c.items >= 12;
    const std::string count = c.jj == 11 ? "3" : "1";
    EXPECT_EQ(st->forms.form6.StatusBar1.panels[0].text,
              evaluated ? count + " datas are set to " + c.item : std::string("All the drawing datas are set to ") + c.item)
        << what;
    EXPECT_EQ(header.bevel_outer, gui::bvRaised) << what;
  }
}

TEST(ValueDispatch, StaticMappingsBySurfaceAndFlags) {
  // Abaqus: node 1 shell, node 2 solid, node 3 both, node 4 no result.
  auto st = result_state(30);
  auto& m = st->model;
  m.out_group_member.allocate(201, 30);
  // Rows are the flag columns, entries the node indices (as the output commands use the table).
  m.out_group_member[21][1] = 1;
  m.out_group_member[26][2] = 1;
  m.out_group_member[21][3] = 1, m.out_group_member[26][3] = 1;
  for (int i = 1; i <= 4; ++i)
    for (int c = 1; c <= 16; ++c) m.result_table[std::size_t(i)][c] = 10 * i + c;
  m.result_table[1][7] = -50;  // a top principal stress of large magnitude
  m.result_table[1][9] = 80;   // the bottom's first principal stress, never mixed in
  st->forms.form11.Node_Elem.set_text("要素");
  struct Case {
    const char* surface;
    const char* item;
    float want[4];
  };
  const Case cases[] = {{"表", "SX", {11, 21, 31, 0}},
                        {"裏", "SX", {14, 21, 31, 0}},
                        {"中立面", "ミーゼス", {21.5, 31, 41, 0}},
                        {"表", "最大主応力絶対値", {-50, 29, 39, 0}},
                        {"表", "最大主応力", {18, 29, 39, 0}},
                        // The English list's words name the same surfaces.
                        {"Buttom", "SX", {14, 21, 31, 0}},
                        {"Top", "最大主応力", {18, 29, 39, 0}}};
  for (const auto& c : cases) {
    st->forms.form11.ura_omo_combo.set_text(c.surface);
    st->forms.form11.post_koumoku_combo.set_text(c.item);
    post::n_atai_set(*st, 11);
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(value(*st, i), c.want[i - 1]) << c.surface << c.item << " node " << i;
  }
  // Node mode is not offered for Abaqus results.
  st->forms.form11.Node_Elem.set_text("節点");
  post::n_atai_set(*st, 11);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "現在サポートしておりません");
}

// NEi Nastran node values of the exchanger edition: with a Poisson's ratio of 0.1 or more in
// the title, SX is 0, SZ takes the normal-x stress and SY on a surface the normal-y stress of
// every node; otherwise (or in the other edition) shells and solids keep their own values.
TEST(ValueDispatch, NeiNodeStressesOfTheExchangerEdition) {
  struct Case {
    bool qz;
    double poisson;
    const char* surface;
    const char* item;
    float want[3];  // nodes 1 (shell), 2 (solid), 3 (no result)
  };
  const Case cases[] = {
      {false, 0.3, "表", "SX", {111, 210, 0}},   {true, 0.05, "表", "SX", {111, 210, 0}},
      {true, 0.3, "表", "SX", {0, 0, 0}},        {true, 0.3, "表", "SZ", {111, 211, 311}},
      {false, 0.3, "表", "SZ", {0, 230, 0}},     {true, 0.3, "表", "SY", {121, 221, 321}},
      {true, 0.3, "中立面", "SZ", {110.5, 210.5, 310.5}}, {true, 0.3, "中立面", "SY", {120.5, 220, 0}},
      {true, 0.3, "Top", "SY", {121, 221, 321}},    {false, 0.3, "Buttom", "SX", {110, 210, 0}},
  };
  for (const auto& c : cases) {
    auto st = result_state(11);
    auto& m = st->model;
    m.node_count = 3;
    m.layer_cur = 0, m.layer_end = 1;
    m.out_group_member.allocate(201, 30);
    m.out_group_member[11][1] = 1;
    m.out_group_member[16][2] = 1;
    for (int i = 1; i <= 3; ++i)
      for (int slot = 1; slot <= 6; ++slot)
        for (int l = 0; l <= 1; ++l) m.result_cube[std::size_t(i)][std::size_t(slot)][std::size_t(l)] = 100 * i + 10 * slot + l;
    st->app.Qz_mode = c.qz;
    st->output_plan.title.stress_mat[2] = c.poisson;
    st->forms.form11.Node_Elem.set_text("節点");
    st->forms.form11.ura_omo_combo.set_text(c.surface);
    st->forms.form11.post_koumoku_combo.set_text(c.item);
    post::n_atai_set(*st, 11);
    for (int i = 1; i <= 3; ++i)
      EXPECT_FLOAT_EQ(value(*st, i), c.want[i - 1]) << c.qz << " " << c.poisson << " " << c.surface << c.item << " node " << i;
  }
}

TEST(ValueDispatch, CalculixItemsAndNisaSurfaces) {
  auto st = result_state(40);
  auto& m = st->model;
  st->forms.form11.Node_Elem.set_text("節点");
  for (int i = 1; i <= 4; ++i) {
    auto c = m.result_cube[std::size_t(i)];
    c[1][1] = 100 * i, c[4][1] = 7;
  }
  const post::StressComponents s1{100, 0, 0, 7, 0, 0};
  struct Case {
    const char* item;
    double want;
  };
  const Case cases[] = {{"SXY 4", 7},
                        {"MISES", post::mises_from_principal(post::principal_stresses(s1))},
                        {"mix", post::mises_from_components(s1)},
                        {"主応力 3", post::principal_by_magnitude(post::principal_stresses(s1), 3)},
                        {"UX", 0}};
  for (const auto& c : cases) {
    st->forms.form11.post_koumoku_combo.set_text(c.item);
    post::n_atai_set(*st, 11);
    EXPECT_NEAR(value(*st, 1), c.want, 1e-3) << c.item;
  }
  // NISA: top is layer_cur (0), bottom layer_end (1); the mid-plane von Mises is the mean.
  auto n = result_state(1);
  auto c = n->model.result_cube[1];
  c[1][0] = 100, c[1][1] = 40;
  n->forms.form11.post_koumoku_combo.set_text("ミーゼス");
  n->forms.form11.ura_omo_combo.set_text("top");
  post::n_atai_set(*n, 11);
  EXPECT_FLOAT_EQ(value(*n, 1), 100);
  n->forms.form11.ura_omo_combo.set_text("中立面");
  post::n_atai_set(*n, 11);
  EXPECT_FLOAT_EQ(value(*n, 1), 70);
}

// Each value request of the panel colours the surface combo by the kinds of the elements
// selected on the filter bar: white without a shell, light red for a shell, light green when a
// solid comes before the first shell. A node display walks the elements for it alone; a
// CalculiX element display finds the kinds in the walk that marks the selected elements' nodes
// (its own rows), or alone when a shell surface shifts the rows that walk reads; each the same.
TEST(ValueDispatch, SurfaceComboColouredByTheSelectedElements) {
  struct Element {
    std::int32_t slots;  // filled node slots
    std::int32_t property, type;
  };
  const Element kinds[] = {
      {2, 1, 1},    // 1 bar: neither
      {4, 1, 1},    // 2 four-node shell
      {4, -1, 1},   // 3 tetrahedron
      {8, 1, 1},    // 4 hexahedron
      {8, 1, -1},   // 5 eight-node shell
      {10, -1, 1},  // 6 ten-node tetrahedron
      {4, 1, 1},    // 7 four-node shell
  };
  struct Case {
    std::vector<int> selected;
    std::uint32_t want;
  };
  const std::uint32_t white = gui::clWhite, red = core::RColor(255, 210, 210), green = core::RColor(210, 255, 210);
  // The walk goes by element index and stops at the first shell.
  const Case cases[] = {{{}, white},     {{1}, white},      {{2}, red},        {{1, 2}, red},  {{2, 3}, red},
                        {{3, 5}, green}, {{4}, white},      {{4, 5}, green},   {{2, 4}, red},  {{3, 4, 6}, white},
                        {{6, 7}, green}, {{1, 3, 7}, green}};
  enum Path { kNodes, kElements, kShiftedRows };
  for (const auto& c : cases)
    for (const Path path : {kNodes, kElements, kShiftedRows}) {
      auto st = result_state(path == kNodes ? 70 : 40);
      auto& m = st->model;
      auto& f = st->forms.form11;
      m.elem_count = 7;
      for (std::size_t e = 1; e <= 7; ++e) {
        const auto& k = kinds[e - 1];
        m.elem_conn[e][0] = k.slots;
        for (std::int32_t j = 1; j <= k.slots; ++j) m.elem_conn[e][std::size_t(j)] = 1 + (j - 1) % 4;
        m.elem_attr[e][1] = k.property, m.elem_attr[e][3] = k.type;
      }
      for (int e : c.selected) m.elem_flag[std::size_t(e)][1] = 1;
      f.Node_Elem.set_text("節点");
      if (path == kShiftedRows) f.ura_omo_combo.visible = true, f.ura_omo_combo.font.color = gui::clRed, f.ura_omo_combo.item_index = 1;
      auto& combo = f.ura_omo_combo;
      combo.color = gui::clGray;
      f.post_koumoku_combo.set_text("P");
      post::n_atai_set(*st, 11);
      const std::string what = "path " + std::to_string(int(path)) + ", selection of " + std::to_string(c.selected.size()) +
                               " from " + std::to_string(c.selected.empty() ? 0 : c.selected[0]);
      EXPECT_EQ(combo.color, c.want) << what;
      if (path == kElements) {
        // The same walk marked the nodes of the selected elements (their slots 1..4 cycle).
        std::array<std::uint8_t, 5> want_marks{};
        for (int e : c.selected)
          for (std::int32_t j = 1; j <= kinds[e - 1].slots; ++j) want_marks[std::size_t(1 + (j - 1) % 4)] = 1;
        for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(m.node_flag[i][1], want_marks[i]) << what << ", node " << i;
      }
      EXPECT_EQ(post::shell_check(*st), c.want != white) << what;
      EXPECT_EQ(combo.color, c.want) << what;
    }
}

TEST(ContourRange, ExtremesAutomaticRangeAndRequests) {
  auto st = result_state(70);
  auto& m = st->model;
  st->mesh.sel.active_node_count = 4;
  for (int i = 1; i <= 4; ++i) m.node_vec[std::size_t(i)][4] = 10 * i;  // pressure 10..40
  st->forms.form11.post_koumoku_combo.set_text("P");
  post::BitBtn16Click(*st);
  EXPECT_EQ(st->forms.form11.Edit1.text(), "16");
  EXPECT_EQ(st->forms.form11.Edit2.text(), "10.00000");
  EXPECT_EQ(st->forms.form11.Edit3.text(), "1.875000");
  // Counted nodes: the two selected ones give the range and the rank list.
  m.node_flag[2][1] = 1, m.node_flag[4][1] = 1;
  post::Define_Max_Min_nn(*st);
  EXPECT_EQ(st->post.conter_para[1], 20);
  EXPECT_EQ(st->post.conter_para[3], 40);
  EXPECT_EQ(st->post.counted_nodes, 2);
  EXPECT_EQ(st->post.kept_extremes.ranked.at(1), 4);
  EXPECT_EQ(st->post.kept_extremes.ranked.at(-1), 2);
  // No node counted and no node active: never an inverted range.
  m.node_flag[2][1] = m.node_flag[4][1] = 0;
  st->mesh.sel.active_node_count = 0;
  post::Define_Max_Min_nn(*st);
  EXPECT_LE(st->post.conter_para[1], st->post.conter_para[3]);
  // Box checks of the contour request, in order.
  struct Case {
    const char* e1;
    const char* e2;
    const char* e3;
    const char* message;
  };
  const Case cases[] = {{"-3", "0", "1", "色数に、値を入力して下さい。"},
                        {"16", "x", "1", "最小値に、値を入力して下さい。"},
                        {"16", "0", "", "増分値に、値を入力して下さい。"},
                        {"16", "0", "1", "領域が選択されていません。"}};
  for (const auto& c : cases) {
    st->forms.form11.Edit1.set_text(c.e1);
    st->forms.form11.Edit2.set_text(c.e2);
    st->forms.form11.Edit3.set_text(c.e3);
    EXPECT_FALSE(post::Bunpu_button(*st));
    EXPECT_EQ(st->plat.dialogs.shown.back().text, c.message);
  }
  st->mesh.sel.active_node_count = 4;
  st->forms.form11.Edit3.set_text("0");
  EXPECT_TRUE(post::Bunpu_button(*st));
  EXPECT_EQ(st->post.conter_para[5], 1e-20);
  EXPECT_EQ(st->post.bunpu_drawn, 1);
}

// The contour request puts the main picture's one display mode into the element family, so that
// a highlighted display (12: unmarked faces white, marked outlines red) is plotted and redrawn as
// such; a refused request leaves the mode alone.
TEST(ContourRange, ARequestPutsTheMainPictureIntoTheElementFamily) {
  struct Case {
    std::int32_t before, after;
  };
  const Case cases[] = {{1, 11}, {2, 12}, {-12, 12}, {12, 12}, {-1, 11}, {51, 11}, {0, 10}, {17, 17}};
  for (const Case& c : cases) {
    for (const bool drawn : {false, true}) {
      auto st = result_state(70);
      for (int i = 1; i <= 4; ++i) st->model.node_vec[std::size_t(i)][4] = 10 * i;
      st->forms.form11.post_koumoku_combo.set_text("P");
      auto& f = st->forms.form11;
      f.Edit1.set_text("16"), f.Edit2.set_text("0"), f.Edit3.set_text(drawn ? "1" : "x");
      st->mesh.sel.active_node_count = 4;
      st->mesh.sel.disp_mode = c.before;
      EXPECT_EQ(post::Bunpu_button(*st), drawn);
      EXPECT_EQ(st->mesh.sel.disp_mode, drawn ? c.after : c.before) << c.before << " " << drawn;
    }
  }
}

// The part that the filter bar's check box makes active is the part whose values the contour
// range takes in, also where no node of it is counted; the whole model active again gives the
// model's range.
TEST(ContourRange, TheFilterBarsActivePartBoundsTheRange) {
  auto st = selection_test::empty_model(false);
  selection_test::hex_block(*st, 4, 1, 1);
  auto& m = st->model;
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    m.node_plot_value[std::size_t(i)] = float(10 * m.node_xyz[std::size_t(i)][1]);  // 10 x: 0..40
  mesh::FormCreate_4(*st);
  for (auto* p : st->forms.form4.slot_panel) p->visible = true;
  st->forms.form1_busy.B_teisi.visible = false;
  st->forms.form11.post_koumoku_combo.set_text("UZ");
  auto s = mesh::slot(*st, 2);
  s.kind->set_text("座標で選択　X");
  s.min->set_text("0");
  s.max->set_text("1");
  s.mode->set_text("全体");
  s.nsel_b->click();
  st->mesh.sel.disp_mode = 1;
  st->forms.form4.Checkbox2.visible = true;
  st->forms.form4.Checkbox2.set_checked(true);
  ASSERT_EQ(st->mesh.sel.active_node_count, 8) << "the nodes at x 0 and 1";
  const auto& cp = st->post.conter_para;
  struct Case {
    bool whole;
    double lo, hi;
  };
  for (const Case& c : {Case{false, 0, 10}, Case{true, 0, 40}}) {
    if (c.whole) mesh::E_Check(*st, 0);
    for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_flag[std::size_t(i)][1] = 0;  // none counted
    post::Define_Max_Min_nn(*st);
    EXPECT_EQ(cp[1], c.lo) << c.whole;
    EXPECT_EQ(cp[3], c.hi) << c.whole;
    EXPECT_EQ(cp[7], 0);
    EXPECT_EQ(cp[9], 40);
  }
}

// A contour request turns an element colouring by another attribute back to property numbers
// (the colour key follows), and, after a start that did not complete, keeps the menus it barred,
// whether the request is refused or drawn.
TEST(ContourRange, ARequestFallsBackToPropertyColoursAndKeepsAnUnfinishedStartBarred) {
  for (const bool started : {true, false}) {
    for (const bool drawn : {false, true}) {
      auto st = result_state(2);
      st->handlers = build_handlers();
      st->english_ui = false;  // the attribute list as the form holds it
      st->app.startup_ok = started ? 1 : 0;
      auto& attr = st->forms.form1_choices.e_zokusei_mat;
      attr.item_index = 4;
      attr.tag = 3;
      auto& zoom = st->forms.form1_toprow.BitBtn1;
      zoom.visible = true;
      st->mesh.sel.active_node_count = drawn ? 4 : 0;
      auto& f = st->forms.form11;
      f.Edit1.set_text("16"), f.Edit2.set_text("0"), f.Edit3.set_text("1");
      EXPECT_EQ(post::Bunpu_button(*st), drawn);
      EXPECT_EQ(attr.item_index, 0);
      EXPECT_EQ(attr.tag, 1) << "the colour key of property numbers";
      EXPECT_EQ(zoom.visible, started) << started << " " << drawn;
    }
  }
}

}  // namespace
