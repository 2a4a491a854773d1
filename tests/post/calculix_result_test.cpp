// Loading CalculiX results written by the real solver: decks in tests/data/ccx are run with ccx
// in a temporary folder and the .frd it writes is loaded as the result menu loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/state.h"
#include "core/view_state.h"
#include "script/load_refresh.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/calculix_load.h"
#include "post/contour_range.h"
#include "post/frd_reader.h"
#include "post/post_panel.h"
#include "post/principal.h"
#include "post/step_select.h"
#include "post/value_dispatch.h"
#include "post/deformed_shape.h"
#include "gui/canvas.h"
#include "view/back_buffer.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "support/source_dir.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"

namespace {

namespace fs = std::filesystem;

// A job of tests/data/ccx run by ccx in a fresh folder; empty paths when ccx did not run.
struct Job {
  std::string dir, frd, win_frd;
};

// ccx solves each deck once a test program; every case gets a copy of the solved folder, so a
// case that changes its files leaves the others' alone.
Job run_ccx(const std::string& deck, const std::string& folder) {
  static std::map<std::string, std::string> solved;  // deck -> the folder ccx ran in
  auto it = solved.find(deck);
  if (it == solved.end()) {
    const std::string dir = test_temp_dir("ccx_solved_" + deck);
    fs::copy_file(fs::path(tolva_source_dir()) / "tests/data/ccx" / (deck + ".inp"), fs::path(dir) / (deck + ".inp"));
    const std::string cmd = "cd '" + dir + "' && ccx " + deck + " > ccx.log 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    it = solved.emplace(deck, dir).first;
  }
  Job j;
  j.dir = test_temp_dir(folder);
  fs::copy(it->second, j.dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  j.frd = j.dir + "/" + deck + ".frd";
  j.win_frd = *platform::linux_to_windows_path(j.frd);
  return j;
}

std::vector<std::string> file_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Independent reading of the file's last block of a kind: node number -> values, by the
// fixed 12-character fields after the 13-character record head.
std::map<int, std::vector<double>> last_block(const std::string& path, const std::string& name, int step = 0) {
  std::map<int, std::vector<double>> out;
  const auto lines = file_lines(path);
  int current_step = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].size() > 7 && lines[k].substr(5, 2) == "CL") current_step = std::stoi(lines[k].substr(58, 5));
    if (!(lines[k].rfind(" -4  " + name, 0) == 0)) continue;
    if (step != 0 && current_step != step) continue;
    out.clear();
    std::size_t r = k + 1;
    while (r < lines.size() && lines[r].rfind(" -5", 0) == 0) ++r;
    for (; r < lines.size() && lines[r].rfind(" -1", 0) == 0; ++r) {
      const std::string& l = lines[r];
      std::vector<double> v;
      for (std::size_t at = 13; at + 12 <= l.size(); at += 12) v.push_back(std::stod(l.substr(at, 12)));
      out[std::stoi(l.substr(3, 10))] = v;
    }
  }
  return out;
}

// Eigenvalues of the symmetric stress tensor by Jacobi rotations (not the cubic of the code).
std::array<double, 3> jacobi_eigen(const std::vector<double>& s) {
  double a[3][3] = {{s[0], s[3], s[5]}, {s[3], s[1], s[4]}, {s[5], s[4], s[2]}};
  for (int sweep = 0; sweep < 100; ++sweep) {
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (std::fabs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1), sn = t * c;
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - sn * akq;
          a[k][q] = sn * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - sn * aqk;
          a[q][k] = sn * apk + c * aqk;
        }
      }
  }
  return {a[0][0], a[1][1], a[2][2]};
}

struct Loaded {
  std::unique_ptr<State> st;
  Job job;
};

// The lines of a job's .frd, changed before the load.
using FileEdit = std::function<void(std::vector<std::string>&)>;

Loaded load(const std::string& deck, bool english = true, const FileEdit& edit = {}) {
  Loaded l;
  l.job = run_ccx(deck, "ccx_" + deck + (english ? "_en" : "_ja"));
  if (edit && !l.job.frd.empty()) {
    auto lines = file_lines(l.job.frd);
    edit(lines);
    std::ofstream out(l.job.frd, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) out << line << '\n';
  }
  l.st = make_test_state(2000, english);
  post::attach_post_panel(*l.st);
  l.st->forms.form11.visible = true;
  if (!l.job.frd.empty()) post::load_calculix_result(*l.st, l.job.win_frd);
  return l;
}

double plot(const State& st, int node_number) {
  return st.model.node_plot_value[std::size_t(st.model.node_num_to_idx[std::size_t(node_number)])];
}

void show_item(State& st, const std::string& item) {
  st.forms.form11.Node_Elem.set_text(st.english_ui ? "Node" : "節点");
  st.forms.form11.post_koumoku_combo.set_text(item);
  post::n_atai_set(st, 11);
}

TEST(CalculixLoad, C3d8BeamLoadsMeshStepsAndValuesOfTheFile) {
  auto l = load("c3d8_beam");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  ASSERT_FALSE(st.script_error) << (st.plat.dialogs.shown.empty() ? "" : st.plat.dialogs.shown.back().text);
  EXPECT_EQ(st.model.node_count, 20);
  EXPECT_EQ(st.model.elem_count, 4);
  EXPECT_EQ(st.model.node_xyz[std::size_t(st.model.node_num_to_idx[15])][1], 4.0);
  EXPECT_EQ(st.model.elem_conn[2][1], 2);
  EXPECT_EQ(st.model.elem_conn[2][0], 8);
  EXPECT_EQ(st.forms.form11.Iter.items.items(), std::vector<std::string>{"1"});
  EXPECT_EQ(st.forms.form13.Data_Type.text(), "CalculiX");
  // Displacements and stresses are those of the file.
  const auto disp = last_block(l.job.frd, "DISP");
  const auto stress = last_block(l.job.frd, "STRESS");
  ASSERT_EQ(disp.size(), 20u);
  for (const auto& [n, v] : disp)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(st.model.node_vec[std::size_t(st.model.node_num_to_idx[std::size_t(n)])][c + 1], v[std::size_t(c)]);
  // The item list of a stress result, in the interface language.
  const auto& items = st.forms.form11.post_koumoku_combo.items.items();
  EXPECT_EQ(items, (std::vector<std::string>{"SXX 1", "SYY 2", "SZZ 3", "SXY 4", "SYZ 5", "SZX 6", "MISES",
                                              "Principal-1", "Principal-2", "Principal-3", "UX", "UY", "UZ"}));
  // Von Mises and principal stresses against an independent computation.
  for (const char* item : {"MISES", "Principal-1", "Principal-3", "SXY 4", "UZ"}) {
    show_item(st, item);
    for (const auto& [n, s] : stress) {
      double want = 0;
      auto p = jacobi_eigen(s);
      std::sort(p.begin(), p.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
      const std::string it = item;
      if (it == "MISES")
        want = std::sqrt(0.5 * ((p[0] - p[1]) * (p[0] - p[1]) + (p[1] - p[2]) * (p[1] - p[2]) + (p[2] - p[0]) * (p[2] - p[0])));
      if (it == "Principal-1") want = p[2];
      if (it == "Principal-3") want = p[0];
      if (it == "SXY 4") want = s[3];
      if (it == "UZ") want = disp.at(n)[2];
      EXPECT_NEAR(plot(st, n), want, 1e-3 * (1 + std::fabs(want))) << item << " node " << n;
    }
  }
  // The automatic contour range: von Mises starts at 0, the step spans the largest value.
  show_item(st, "MISES");
  st.forms.form11.BitBtn16.click();
  double top = 0;
  for (std::int32_t i = 1; i <= st.model.node_count; ++i) top = std::max(top, double(st.model.node_plot_value[std::size_t(i)]));
  EXPECT_EQ(st.forms.form11.Edit2.text(), "0.00000");
  EXPECT_EQ(st.forms.form11.Edit3.text(), post::Sishago(top / 16, 6));
  EXPECT_EQ(st.post.conter_para[3], top);
}

// The first contour of a newly loaded result, whose range boxes no one has set, takes the
// automatic range (the boxes' starting step 0 would paint one colour labelled 0 throughout); a
// step typed before that first contour is the user's and holds, and so does a range kept from
// an earlier contour of the same result.
// The result file's element block sets every property and material to 1; the deck's group
// names (SOLID_2, MAT_3) then give them their numbers, as a deck read alone would.
TEST(CalculixLoad, DeckGroupNamesGiveThePropertyAndMaterialNumbers) {
  auto l = load("group_names");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  const auto& m = l.st->model;
  ASSERT_FALSE(l.st->script_error);
  ASSERT_EQ(m.elem_count, 4);
  const int property[] = {2, 2, 1, 1}, material[] = {1, 1, 3, 3};
  for (int e = 1; e <= 4; ++e) {
    EXPECT_EQ(m.elem_attr[std::size_t(e)][1], property[e - 1]) << e;
    EXPECT_EQ(m.elem_attr[std::size_t(e)][2], material[e - 1]) << e;
  }
}

TEST(CalculixContour, FirstContourOfALoadTakesTheAutomaticRangeUnlessTheBoxesWereSet) {
  for (const bool typed : {false, true}) {
    auto l = load("c3d8_beam");
    ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
    State& st = *l.st;
    script::kekka_hyouji(st);
    show_item(st, "MISES");
    auto& f11 = st.forms.form11;
    ASSERT_EQ(f11.Edit3.text(), "0");
    if (typed) f11.Edit3.set_text("25");
    f11.b_button.click();
    ASSERT_EQ(st.forms.form1_status.StatusBar1.panels[0].text, " MISES　分布図描画");
    double top = 0;
    for (std::int32_t i = 1; i <= st.model.node_count; ++i) top = std::max(top, double(st.model.node_plot_value[std::size_t(i)]));
    const auto& cp = st.post.conter_para;
    if (typed) {
      EXPECT_EQ(f11.Edit3.text(), "25");
      EXPECT_EQ(cp[5], 25.0);
    } else {
      EXPECT_EQ(f11.Edit2.text(), "0.00000");
      EXPECT_EQ(f11.Edit3.text(), post::Sishago(top / 16, 6));
      EXPECT_NEAR(cp[5], top / 16, 1e-6 * top);
    }
    // The next contour keeps what the boxes hold.
    f11.Edit3.set_text("40");
    f11.b_button.click();
    EXPECT_EQ(cp[5], 40.0) << (typed ? "typed" : "automatic");
  }
}

// A side file of element temperatures beside the result (a batch's heat-transfer stage): its
// temperatures are read before the item list is made, so the list offers them, and its title
// is shown in the information window.
TEST(CalculixLoad, SideFileTemperaturesAreOfferedAsAnItem) {
  const Job job = run_ccx("c3d8_beam", "ccx_side_file");
  ASSERT_FALSE(job.frd.empty()) << "ccx did not run";
  {
    std::ofstream side(job.dir + "/c3d8_beam.tmp");
    side << "heat,Stage one,\n4,\n";
    for (int e = 1; e <= 4; ++e) {
      // Element number in columns 1-7, temperature k in the 9 columns from 10k - 1; 88 columns.
      char line[96];
      int at = std::snprintf(line, sizeof line, "%7d", e);
      for (int k = 1; k <= 8; ++k) at += std::snprintf(line + at, sizeof line - std::size_t(at), " %9.2f", 100.0 + 10 * e + k);
      side << line << " \n";
    }
  }
  auto st = make_test_state(2000, true);
  post::attach_post_panel(*st);
  st->forms.form11.visible = true;
  post::load_calculix_result(*st, job.win_frd);
  ASSERT_FALSE(st->script_error) << (st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text);
  const auto& m = st->model;
  ASSERT_EQ(m.elem_count, 4);
  // The last element naming a node gives its temperature.
  for (std::size_t k = 1; k <= 8; ++k)
    EXPECT_EQ(m.node_vec[std::size_t(m.node_num_to_idx[std::size_t(m.elem_conn[4][k])])][4], 140.0 + double(k)) << k;
  const auto& items = st->forms.form11.post_koumoku_combo.items.items();
  EXPECT_NE(std::find(items.begin(), items.end(), "Temperature"), items.end());
  EXPECT_EQ(items.back(), "UZ");  // the displacements still follow
  EXPECT_EQ(st->forms.form13.Edit17.text(), "Stage one");
}

TEST(CalculixLoad, TwoStepJobOffersBothStepsAndRereadsTheChosenOne) {
  auto l = load("two_step");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  ASSERT_FALSE(st.script_error);
  EXPECT_EQ(st.forms.form11.Iter.items.items(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(st.forms.form11.Iter.text(), "2");
  // Each step is remembered at the line of its first value header, counted through the blocks.
  {
    std::vector<std::int64_t> want{0};
    const auto lines = file_lines(l.job.frd);
    std::string previous;
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k].size() > 63 && lines[k].substr(5, 2) == "CL" && lines[k].substr(59, 4) != previous) {
        previous = lines[k].substr(59, 4);
        want.push_back(std::int64_t(k) + 1);
      }
    EXPECT_EQ(st.post.data_iter, want);
  }
  const auto step1 = last_block(l.job.frd, "DISP", 1);
  const auto step2 = last_block(l.job.frd, "DISP", 2);
  ASSERT_FALSE(step1.empty());
  const auto at = [&](int n) { return st.model.node_vec[std::size_t(st.model.node_num_to_idx[std::size_t(n)])][3]; };
  EXPECT_EQ(at(20), step2.at(20)[2]);
  st.forms.form11.Iter.set_text("1");
  // While the step is read again the panel is greyed; afterwards its boxes are black again.
  auto& step_box = st.forms.form11.Edit3;
  step_box.font.color = gui::clRed;
  gui::Color during = gui::clRed;
  st.gui.post([&] { during = step_box.font.color; });
  post::Panel5Click(st);
  EXPECT_FALSE(st.script_error);
  EXPECT_EQ(at(20), step1.at(20)[2]);
  EXPECT_EQ(st.post.iter_before, 1);
  EXPECT_EQ(during, core::RColor(155, 155, 155));
  EXPECT_EQ(step_box.font.color, gui::clBlack);
  // The same step again reads nothing and greys nothing.
  step_box.font.color = gui::clRed;
  post::Panel5Click(st);
  EXPECT_EQ(step_box.font.color, gui::clRed);
  // A file changed since it was loaded is refused, never read from its old offsets.
  {
    std::ofstream out(l.job.frd, std::ios::app);
    out << "    9999\n";
  }
  st.forms.form11.Iter.set_text("2");
  post::Panel5Click(st);
  EXPECT_TRUE(st.script_error);
  EXPECT_NE(st.plat.dialogs.shown.back().text.find("has changed since it was read"), std::string::npos);
  EXPECT_EQ(at(20), step1.at(20)[2]);
  // Step 1 is still the one loaded, and the list shows it.
  EXPECT_EQ(st.post.iter_before, 1);
  EXPECT_EQ(st.forms.form11.Iter.text(), "1");
  // A typed step that is no number is refused.
  st.script_error = false;
  st.forms.form11.Iter.set_text("x");
  post::Panel5Click(st);
  EXPECT_EQ(st.plat.dialogs.shown.back().text, "Please choose a step number");
}

// What the step panel's set button leaves: the result rows, the panel, the status, the picture,
// the messages.
struct StepShown {
  std::vector<double> rows;
  std::string iter, item, status;
  std::vector<std::string> items, dialogs;
  bool bar_visible = false, error = false;
  int bar_position = 0;
  std::int32_t step = 0;
  std::vector<std::uint32_t> picture;
  // The rows to the bit (a NaN equals itself).
  bool operator==(const StepShown& o) const {
    const auto bits = [](const std::vector<double>& v) {
      std::vector<std::uint64_t> b;
      for (const double x : v) b.push_back(std::bit_cast<std::uint64_t>(x));
      return b;
    };
    return bits(rows) == bits(o.rows) && iter == o.iter && item == o.item && status == o.status && items == o.items &&
           dialogs == o.dialogs && bar_visible == o.bar_visible && error == o.error && bar_position == o.bar_position &&
           step == o.step && picture == o.picture;
  }
};

StepShown step_shown(State& st) {
  StepShown s;
  const auto& m = st.model;
  for (std::size_t i = 1; i <= std::size_t(m.node_count); ++i) {
    for (std::size_t c = 1; c <= 4; ++c) s.rows.push_back(m.node_vec[i][c]);
    for (std::size_t c = 1; c <= 6; ++c) s.rows.push_back(m.result_cube[i][c][1]);
  }
  const auto& f = st.forms.form11;
  s.iter = f.Iter.text(), s.item = f.post_koumoku_combo.text(), s.items = f.post_koumoku_combo.items.items();
  s.status = st.forms.form1_status.StatusBar1.panels[1].text;
  for (const auto& d : st.plat.dialogs.shown) s.dialogs.push_back(d.text);
  const auto& bar = st.forms.form1_progress.ProgressBar1;
  s.bar_visible = bar.visible, s.bar_position = bar.position, s.error = st.script_error, s.step = st.post.iter_before;
  gui::Canvas& c = view::back_buffer(st);
  s.picture.assign(c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height()));
  return s;
}

// The file of a job with a digit of step 1's first displacement changed (to a letter when
// `broken`), of the same size and time: another file (another inode) that the checks of a step
// read cannot tell from the first.
std::string other_step_one(const Job& job, bool broken = false) {
  auto lines = file_lines(job.frd);
  std::size_t k = 0;
  while (k < lines.size() && lines[k].rfind(" -4  DISP", 0) != 0) ++k;
  while (k < lines.size() && lines[k].rfind(" -1", 0) != 0) ++k;
  EXPECT_LT(k, lines.size());
  char& d = lines[k][16];
  d = broken ? 'x' : d == '9' ? '1' : char(d + 1);
  const std::string other = job.dir + "/other.frd";
  {
    std::ofstream out(other, std::ios::binary);
    for (const auto& l : lines) out << l << '\n';
  }
  fs::last_write_time(other, fs::last_write_time(job.frd));
  EXPECT_EQ(fs::file_size(other), fs::file_size(job.frd));
  return other;
}

// A temperature block of one value a node (10 times the node's number; NaN at node `nan` when
// not 0) after the displacements of step `step`.
FileEdit step_temperatures(int step, int nan = 0) {
  return [step, nan](std::vector<std::string>& lines) {
    int seen = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].rfind(" -4  DISP", 0) != 0 || ++seen != step) continue;
      const std::string cl = lines[k - 1];
      std::size_t end = k;
      while (lines[end].rfind(" -3", 0) != 0) ++end;
      std::vector<std::string> block{"    1PSTEP                         9           1           " + std::to_string(step), cl,
                                     " -4  NDTEMP      1    1", " -5  T           1    1    0    0"};
      for (int n = 1; n <= 20; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, " -1%10d%12.5E", n, 10.0 * n);
        block.push_back(n == nan ? std::string(line).substr(0, 13) + "         NaN" : std::string(line));
      }
      block.push_back(" -3");
      lines.insert(lines.begin() + std::ptrdiff_t(end) + 1, block.begin(), block.end());
      return;
    }
    ADD_FAILURE() << "no displacements of step " << step;
  };
}

// The job as a heat result: each step's displacement block a block of temperatures (the first
// component), its other blocks gone.
void heat_result(std::vector<std::string>& lines) {
  std::vector<std::string> out;
  bool temperatures = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(" -3", 0) == 0) temperatures = false;
    if (lines[k].rfind(" -4  ", 0) == 0 && lines[k].rfind(" -4  DISP", 0) != 0) {
      // The block's step and value headers are already out: they go, and the block with them.
      out.resize(out.size() - 2);
      while (lines[k].rfind(" -3", 0) != 0) ++k;
      continue;
    }
    if (lines[k].rfind(" -4  DISP", 0) == 0) {
      out.push_back(" -4  NDTEMP      1    1");
      out.push_back(" -5  T           1    1    0    0");
      while (lines[k + 1].rfind(" -5", 0) == 0) ++k;
      temperatures = true;
      continue;
    }
    out.push_back(temperatures && lines[k].size() > 25 ? lines[k].substr(0, 25) : lines[k]);
  }
  lines = out;
}

// Step 1 made current after a contour (of `item`) of step 2: the tuning's threads around the set
// button, the file changed by `edit` before the load, `before` run before the button, `during`
// (when given: else no event runs in the wait) by the first pump of its wait; `ahead` says whether the step's file was opened once, before that
// pump (the step parsed during the wait is the one stored).
StepShown set_step_one(core::ReadTuning::Threads threads, const std::function<void(Loaded&)>& before_click,
                       const std::function<void(Loaded&)>& during, bool& ahead, const FileEdit& edit = {},
                       const std::string& item = "MISES") {
  auto l = load("two_step", true, edit);
  EXPECT_FALSE(l.job.frd.empty()) << "ccx did not run";
  if (l.job.frd.empty()) return {};
  State& st = *l.st;
  EXPECT_FALSE(st.script_error) << (st.plat.dialogs.shown.empty() ? "" : st.plat.dialogs.shown.back().text);
  before_click(l);
  show_item(st, item);
  EXPECT_TRUE(post::Bunpu_button(st));
  st.forms.form11.Iter.set_text("1");
  if (during) st.gui.post([&] { during(l); });
  const long long before = st.gui.pumps;
  long long opened_at = -1;
  int opens = 0;
  core::ReadTuning t;
  t.threads = threads;
  t.after_size = [&] {
    if (opens++ == 0) opened_at = st.gui.pumps;
  };
  {
    const core::ScopedReadTuning tuned(t);
    st.forms.form11.Panel5.click();
  }
  ahead = opens == 1 && opened_at == before;
  return step_shown(st);
}

// The temperature column of the node with number n.
double& temperature_of(Loaded& l, int n) {
  auto& m = l.st->model;
  return m.node_vec[std::size_t(m.node_num_to_idx[std::size_t(n)])][4];
}

// The step chosen on the step panel is parsed during the panel's wait, on threads: the rows, the
// panel, the status and the picture are those of the read after the wait (one thread), to the
// bit, and so is a step that cannot be read again (its refusal, the step before kept). An event
// of the wait that changes what it was read from (the file replaced, a capacity) has the step
// read after the wait, as on one thread, refusals included. What is looked at beside the wait
// (the temperatures the read leaves, the element rows) is looked at again after an event that
// changed it: the item list and the picture are those of the tables after the wait.
TEST(CalculixStep, StepParsedDuringTheWaitIsTheStepReadAfterIt) {
  using Threads = core::ReadTuning::Threads;
  const auto nothing = [](Loaded&) {};
  const std::function<void(Loaded&)> no_event;
  const auto warm = [](Loaded& l) { temperature_of(l, 7) = 7.5; };
  // No temperature above zero before the step is read (the load gave those of the file).
  const auto cool = [](Loaded& l) {
    for (int n = 1; n <= 20; ++n) temperature_of(l, n) = -2;
  };
  // The faces painted (the shape the load shows, large in the picture).
  const auto shown = [](Loaded& l) {
    script::kekka_hyouji(*l.st);
    l.st->forms.form1_menus.tbyouga.checked = true;
    l.st->script.settings.kakudai_scale = 100;
  };
  StepShown plain_shown;
  struct Case {
    const char* name;
    std::function<void(Loaded&)> before, during;
    bool ahead;  // the read during the wait is the one stored
    FileEdit edit = {};
    std::string item = "MISES";
    int temperature = -1;  // 1: the items list the temperature, 0: they do not (-1: not checked)
  };
  const Case cases[] = {
      {"nothing", nothing, no_event, true, {}, "MISES", 0},
      {"broken", [](Loaded& l) { fs::rename(other_step_one(l.job, true), l.job.frd); }, no_event, true},
      {"replaced", nothing, [](Loaded& l) { fs::rename(other_step_one(l.job), l.job.frd); }, false},
      {"capacity", nothing, [](Loaded& l) { l.st->app.node_ele_dat = 10; }, false},
      {"renumbered", nothing, [](Loaded& l) { std::swap(l.st->model.node_num_to_idx[1], l.st->model.node_num_to_idx[2]); }, false},
      {"temperature before", warm, no_event, true, {}, "MISES", 1},
      {"temperature during", nothing, warm, true, {}, "MISES", 1},
      {"temperature cooled during", warm, [](Loaded& l) { temperature_of(l, 7) = -1; }, true, {}, "MISES", 0},
      {"NaN temperatures",
       [](Loaded& l) {
         for (int n = 1; n <= 20; ++n) temperature_of(l, n) = std::nan("");
       },
       no_event, true, {}, "MISES", 0},
      {"solver 42", [](Loaded& l) { l.st->post.solver_code = 42, temperature_of(l, 7) = 7.5; }, no_event, true, {}, "MISES", 1},
      {"element changed during", shown, [](Loaded& l) {
         // The first element moved onto the last.
         for (int k = 1; k <= 8; ++k) l.st->model.elem_conn[1][k] = l.st->model.elem_conn[4][k];
       }, true},
      {"shown", shown, no_event, true},
      {"shown with an event", shown, nothing, true},
      {"step temperatures", cool, no_event, true, step_temperatures(1), "MISES", 1},
      {"step NaN temperature", cool, no_event, true, step_temperatures(1, 3), "MISES", 1},
      {"heat", nothing, no_event, true, heat_result, "Temperature", 1},
  };
  StepShown plain_nothing;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool plain_first = true, threads_first = false;
    const StepShown plain = set_step_one(Threads::serial, c.before, c.during, plain_first, c.edit, c.item);
    const StepShown threads = set_step_one(Threads::parallel, c.before, c.during, threads_first, c.edit, c.item);
    EXPECT_FALSE(plain_first);
    EXPECT_EQ(threads_first, c.ahead);
    EXPECT_TRUE(plain == threads);
    if (c.name != std::string("NaN temperatures")) EXPECT_EQ(plain.rows, threads.rows);
    EXPECT_EQ(plain.items, threads.items);
    EXPECT_EQ(plain.dialogs, threads.dialogs);
    if (c.temperature >= 0)
      EXPECT_EQ(std::find(threads.items.begin(), threads.items.end(), "Temperature") != threads.items.end(), c.temperature == 1);
    if (std::string(c.name) == "nothing") {
      plain_nothing = plain;
      EXPECT_EQ(plain.step, 1);
      EXPECT_FALSE(plain.error);
    } else if (std::string(c.name) == "broken") {
      EXPECT_TRUE(plain.error);
      EXPECT_EQ(plain.step, 2);
      ASSERT_FALSE(plain.dialogs.empty());
      EXPECT_NE(plain.dialogs.back().find("not a number"), std::string::npos) << plain.dialogs.back();
    } else if (std::string(c.name) == "replaced" || std::string(c.name) == "capacity" || std::string(c.name) == "renumbered") {
      EXPECT_NE(plain.rows, plain_nothing.rows) << "the step read after the wait is of the changed inputs";
    } else if (std::string(c.name) == "element changed during") {
      plain_shown = plain;
    } else if (std::string(c.name) == "shown") {
      EXPECT_LT(std::count(plain.picture.begin(), plain.picture.end(), 0xffffffu), std::ptrdiff_t(plain.picture.size()) * 19 / 20);
      EXPECT_NE(plain.picture, plain_shown.picture) << "the picture is of the elements after the wait";
    } else if (std::string(c.name) == "solver 42" || std::string(c.name) == "heat") {
      EXPECT_EQ(plain.items, std::vector<std::string>{"Temperature"});
    } else if (std::string(c.name) == "step NaN temperature") {
      // Rows of 10 values a node, in the node table's order (node numbers 1..20 as rows 1..20).
      EXPECT_EQ(plain.rows[3 * 10 + 3], 40.0);
    }
  }
}

// A step with stresses puts the item combo back at the panel's top edge, where a heat layout had
// moved it down, with the surface and node/element combos below it; the exchanger edition keeps
// the step it has loaded: a chosen step is neither read again nor copied.
TEST(CalculixLoad, StressStepStacksTheCombosAndTheExchangerEditionKeepsItsStep) {
  auto l = load("two_step");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  auto& f = st.forms.form11;
  const auto step1 = last_block(l.job.frd, "DISP", 1);
  const auto step2 = last_block(l.job.frd, "DISP", 2);
  ASSERT_FALSE(step1.empty());
  ASSERT_NE(step1.at(20)[2], step2.at(20)[2]);
  const auto at = [&](int n) { return st.model.node_vec[std::size_t(st.model.node_num_to_idx[std::size_t(n)])][3]; };
  f.post_koumoku_combo.top = 4;
  f.ura_omo_combo.top = f.Node_Elem.top = 40;
  f.Iter.set_text("1");
  post::Panel5Click(st);
  ASSERT_EQ(at(20), step1.at(20)[2]);
  EXPECT_EQ(f.post_koumoku_combo.top, 0);
  EXPECT_EQ(f.ura_omo_combo.top, f.post_koumoku_combo.height);
  EXPECT_EQ(f.Node_Elem.top, f.ura_omo_combo.top + f.ura_omo_combo.height);
  EXPECT_EQ(f.ura_omo_combo.left, f.post_koumoku_combo.left);
  st.app.Qz_mode = 1;
  f.Iter.set_text("2");
  post::Panel5Click(st);
  EXPECT_FALSE(st.script_error);
  EXPECT_EQ(at(20), step1.at(20)[2]);
  EXPECT_EQ(f.post_koumoku_combo.text(), "SXX 1");
  // Out of the exchanger edition the same choice reads step 2.
  st.app.Qz_mode = 0;
  f.Iter.set_text("1");
  post::Panel5Click(st);
  f.Iter.set_text("2");
  post::Panel5Click(st);
  EXPECT_EQ(at(20), step2.at(20)[2]);
}

// A step made current after a contour shows the new step's undeformed shape: the contour of the
// step before goes with its legend, the picture is the one the undeformed-shape button draws.
TEST(CalculixLoad, StepSetAfterAContourShowsThePlainUndeformedShape) {
  auto l = load("two_step");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  auto& f = st.forms.form11;
  auto picture = [&st] {
    gui::Canvas& c = view::back_buffer(st);
    return std::vector<std::uint32_t>(c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height()));
  };
  f.Panel5.click();
  const auto plain = picture();
  show_item(st, "MISES");
  ASSERT_TRUE(post::Bunpu_button(st));
  ASSERT_EQ(st.post.bunpu_drawn, 1);
  ASSERT_NE(picture(), plain);
  f.Iter.set_text("1");
  f.Panel5.click();
  ASSERT_FALSE(st.script_error);
  EXPECT_EQ(st.post.bunpu_drawn, 0);
  EXPECT_EQ(f.Panel2.bevel_outer, gui::bvLowered);
  const auto set = picture();
  f.Panel2.click();
  EXPECT_EQ(picture(), set) << "the step set draws what the undeformed-shape button draws";
}

// The von Mises and principal stresses of a contour are derived once for the current step and
// taken again by the next contour; a step change or a load derives them again from the new rows.
// On one thread or several they are, to the bit, the plain formulas' values of each node.
TEST(CalculixContour, PrincipalValuesFollowTheStepAndTheLoad) {
  auto l = load("two_step");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  const auto expect_plain = [&](const char* item, std::int32_t kx, const std::string& when) {
    auto& m = st.model;
    for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel}) {
      core::ReadTuning t;
      t.threads = threads;
      t.parallel_parts = 3;
      const core::ScopedReadTuning forced(t);
      ++st.post.result_serial;  // derived anew on these threads
      show_item(st, item);
      for (std::int32_t i = 1; i <= m.node_count; ++i) {
        const auto c = m.result_cube[std::size_t(i)];
        const auto p = post::principal_stresses({c[1][1], c[2][1], c[3][1], c[4][1], c[5][1], c[6][1]});
        const float want = float(kx == 0 ? post::mises_from_principal(p) : post::principal_by_magnitude(p, kx));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(m.node_plot_value[std::size_t(i)]), std::bit_cast<std::uint32_t>(want))
            << item << " node " << i << " " << when;
      }
    }
  };
  // The load reserved their room and derived the first nodes' values beside its drawing, as far
  // as idle cores took them (any number of whole pieces, or all), for the rows it loaded.
  const auto& pv = st.post.principal;
  ASSERT_GE(pv.size, std::size_t(st.model.node_count) + 1);
  EXPECT_EQ(pv.result_serial, st.post.result_serial);
  EXPECT_LE(pv.derived, std::size_t(st.model.node_count));
  {
    const float unset = -7.5f;
    std::fill(st.model.node_plot_value.begin(), st.model.node_plot_value.end(), unset);
    post::Mises_calculix(st, 0);
    for (std::int32_t i = 1; i <= st.model.node_count; ++i) {
      const auto c = st.model.result_cube[std::size_t(i)];
      const float want = post::principal_row({c[1][1], c[2][1], c[3][1], c[4][1], c[5][1], c[6][1]})[0];
      ASSERT_EQ(std::bit_cast<std::uint32_t>(st.model.node_plot_value[std::size_t(i)]), std::bit_cast<std::uint32_t>(want))
          << "node " << i << " after the load derived " << pv.derived;
    }
  }
  expect_plain("MISES", 0, "step 2");
  expect_plain("Principal-2", 2, "step 2");
  const std::int32_t node = st.model.node_num_to_idx[20];
  const float step2 = st.model.node_plot_value[std::size_t(node)];
  // Kept: a contour again takes the values derived before, not the rows (changed here behind
  // the panel's back, as no user can).
  const double row = std::exchange(st.model.result_cube[std::size_t(node)][1][1], 1e9);
  show_item(st, "Principal-2");
  EXPECT_EQ(st.model.node_plot_value[std::size_t(node)], step2);
  // The set button on the step shown reads no row: the values stay.
  st.forms.form11.Iter.set_text(std::to_string(st.post.iter_before));
  post::Panel5Click(st);
  ASSERT_FALSE(st.script_error);
  show_item(st, "Principal-2");
  EXPECT_EQ(st.model.node_plot_value[std::size_t(node)], step2);
  st.model.result_cube[std::size_t(node)][1][1] = row;
  // A step change.
  st.forms.form11.Iter.set_text("1");
  post::Panel5Click(st);
  ASSERT_FALSE(st.script_error);
  show_item(st, "Principal-2");
  EXPECT_NE(st.model.node_plot_value[std::size_t(node)], step2);
  expect_plain("Principal-2", 2, "step 1");
  // A load of another result.
  const Job beam = run_ccx("c3d8_beam", "ccx_c3d8_beam_en");
  post::load_calculix_result(st, beam.win_frd);
  ASSERT_FALSE(st.script_error);
  EXPECT_EQ(st.model.node_count, 20);
  show_item(st, "MISES");
  expect_plain("MISES", 0, "another load");
}

// Blocks of one kind in node order and in another order, in either sequence: the later block
// wins for every node it lists, and a node it leaves out keeps the earlier block's value.
TEST(CalculixLoad, StepsInAndOutOfNodeOrderKeepTheLastWriteOfEachNode) {
  const Job good = run_ccx("two_step", "ccx_mixed_order_source");
  ASSERT_FALSE(good.frd.empty()) << "ccx did not run";
  const auto lines = file_lines(good.frd);
  // The value lines of each DISP block: [first, end).
  std::vector<std::pair<std::size_t, std::size_t>> blocks;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(" -4  DISP", 0) != 0) continue;
    std::size_t r = k + 1;
    while (lines[r].rfind(" -5", 0) == 0) ++r;
    std::size_t e = r;
    while (lines[e].rfind(" -1", 0) == 0) ++e;
    blocks.emplace_back(r, e);
  }
  ASSERT_EQ(blocks.size(), 2u);
  const auto step1 = last_block(good.frd, "DISP", 1);
  const auto step2 = last_block(good.frd, "DISP", 2);
  ASSERT_NE(step1.at(20)[2], step2.at(20)[2]);
  for (const int reordered : {0, 1}) {
    auto changed = lines;
    const auto [from, to] = blocks[std::size_t(reordered)];
    std::reverse(changed.begin() + std::ptrdiff_t(from), changed.begin() + std::ptrdiff_t(to));
    // The second block, out of order, also leaves node 20 out.
    if (reordered == 1) changed.erase(changed.begin() + std::ptrdiff_t(from));
    const std::string dir = test_temp_dir("ccx_mixed_order_" + std::to_string(reordered));
    fs::copy_file(fs::path(tolva_source_dir()) / "tests/data/ccx/two_step.inp", fs::path(dir) / "job.inp",
                  fs::copy_options::overwrite_existing);
    {
      std::ofstream out(dir + "/job.frd", std::ios::binary);
      for (const auto& l : changed) out << l << "\n";
    }
    auto st = make_test_state(2000, true);
    post::FormCreate(*st);
    post::load_calculix_result(*st, *platform::linux_to_windows_path(dir + "/job.frd"));
    ASSERT_FALSE(st->script_error) << reordered;
    const auto& m = st->model;
    for (const auto& [n, v] : step2) {
      const auto& want = reordered == 1 && n == 20 ? step1.at(20) : v;
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(m.node_vec[std::size_t(m.node_num_to_idx[std::size_t(n)])][c + 1], want[std::size_t(c)])
            << reordered << " node " << n;
    }
  }
}

TEST(CalculixLoad, ExpandedShellsGetSurfaceRowsOnTheirMidSurface) {
  auto l = load("shell_plate");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  ASSERT_FALSE(st.script_error) << (st.plat.dialogs.shown.empty() ? "" : st.plat.dialogs.shown.back().text);
  auto& m = st.model;
  const std::int32_t ec = m.elem_count;
  ASSERT_EQ(ec, 12);
  EXPECT_EQ(st.post.ura_omo_ari, 1);
  EXPECT_EQ(st.forms.form11.ura_omo_combo.font.color, gui::clRed);
  // Record nodes 13-16 in the shell's own row, 1-4 and 5-8 in the two surface rows.
  EXPECT_EQ(m.elem_conn[1][1], 53);
  EXPECT_EQ(m.elem_conn[1][4], 62);
  EXPECT_EQ(m.elem_conn[std::size_t(1 + ec)][1], 52);
  EXPECT_EQ(m.elem_conn[std::size_t(1 + 2 * ec)][1], 54);
  // After the loading the node coordinates are the file's again (the reload after the pass).
  const auto lines = file_lines(l.job.frd);
  for (const auto& line : lines) {
    if (line.rfind(" -1        52", 0) != 0) continue;
    EXPECT_EQ(m.node_xyz[std::size_t(m.node_num_to_idx[52])][3], std::stod(line.substr(37, 12)));
    break;  // the node block comes first
  }
}

// Fewer than ten elements: no surface rows are stored, but the read is still marked as one
// with shell surfaces, so the panel shows the surface choice in red.
TEST(CalculixLoad, C3d20RecordsOfFewerThanTenElementsKeepOnlyMidRows) {
  auto l = load("c3d20_beam");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  ASSERT_FALSE(st.script_error);
  EXPECT_EQ(st.model.elem_count, 2);
  EXPECT_EQ(st.post.ura_omo_ari, 1);
  EXPECT_EQ(st.forms.form11.ura_omo_combo.font.color, gui::clRed);
  EXPECT_TRUE(st.forms.form11.ura_omo_combo.visible);
  for (std::size_t row = 3; row <= 6; ++row)
    for (std::size_t k = 1; k <= 10; ++k) EXPECT_EQ(st.model.elem_conn[row][k], 0) << row << " " << k;  // no surface row stored
  EXPECT_EQ(st.model.elem_conn[1][1], 17);  // record node 13
}

// A C3D20 solid whose element lines go over three lines: its rows keep record nodes 13-16, yet
// the automatic range of a displacement reaches the file's extremes, which lie at corner nodes
// (45 and 47 of the tip) that no row holds; the model is the deck's, read over its three lines.
TEST(CalculixContour, C3d20RangeReachesTheCornerNodesOfTheFile) {
  auto l = load("c3d20_corner", false);
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  ASSERT_FALSE(st.script_error) << (st.plat.dialogs.shown.empty() ? "" : st.plat.dialogs.shown.back().text);
  ASSERT_EQ(st.model.elem_count, 4);
  ASSERT_EQ(st.model.node_count, 56);
  script::kekka_hyouji(st);
  const auto disp = last_block(l.job.frd, "DISP");
  for (std::size_t c = 0; c < 3; ++c) {
    double top = -1e30, bottom = 1e30;
    int top_node = 0;
    for (const auto& [n, v] : disp) {
      if (v[c] > top) top = v[c], top_node = n;
      bottom = std::min(bottom, v[c]);
    }
    const char* item = c == 0 ? "UX" : c == 1 ? "UY" : "UZ";
    st.forms.form11.post_koumoku_combo.set_text(item);
    st.forms.form11.BitBtn16.click();
    EXPECT_EQ(st.post.conter_para[3], double(float(top))) << item;
    EXPECT_EQ(st.post.conter_para[1], double(float(bottom))) << item;
    if (c == 1) { EXPECT_EQ(top_node, 45); }  // a corner of the tip, in no element row
  }
}

// Bad result files: a message naming the file (and line), the run's error set, the model left.
// Value blocks are stored by node number whatever the order of their lines: the displacement
// block reversed and a stress line repeated with other values (the later line wins).
TEST(CalculixLoad, ValueLinesInAnyOrderAndRepeatedLines) {
  const Job good = run_ccx("c3d8_beam", "ccx_order_source");
  ASSERT_FALSE(good.frd.empty()) << "ccx did not run";
  auto lines = file_lines(good.frd);
  ASSERT_EQ(lines[51].substr(0, 13), " -1         1");
  ASSERT_EQ(lines[101].substr(0, 3), " -3");
  std::reverse(lines.begin() + 51, lines.begin() + 71);
  // The stress line of node 3 again in place of node 4's, with SXX 7.5.
  lines[84] = lines[83].substr(0, 13) + " 7.50000E+00" + lines[83].substr(25);
  const std::string dir = test_temp_dir("ccx_value_order");
  fs::copy_file(fs::path(tolva_source_dir()) / "tests/data/ccx/c3d8_beam.inp", fs::path(dir) / "job.inp",
                fs::copy_options::overwrite_existing);
  {
    std::ofstream out(dir + "/job.frd", std::ios::binary);
    for (const auto& l : lines) out << l << "\n";
  }
  auto st = make_test_state(2000, true);
  post::FormCreate(*st);
  post::load_calculix_result(*st, *platform::linux_to_windows_path(dir + "/job.frd"));
  ASSERT_FALSE(st->script_error) << (st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text);
  const auto disp = last_block(good.frd, "DISP");
  const auto stress = last_block(good.frd, "STRESS");
  const auto& m = st->model;
  auto row = [&](int n) { return std::size_t(m.node_num_to_idx[std::size_t(n)]); };
  for (const auto& [n, v] : disp)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m.node_vec[row(n)][c + 1], v[std::size_t(c)]) << n;
  EXPECT_EQ(m.result_cube[row(3)][1][1], 7.5);
  EXPECT_EQ(m.result_cube[row(4)][1][1], 0.0);  // no line of node 4: the slot keeps what it had
  EXPECT_EQ(m.result_cube[row(5)][1][1], stress.at(5)[0]);
}

TEST(CalculixLoad, BadResultFilesAreRefusedAndLeaveTheModel) {
  const Job good = run_ccx("c3d8_beam", "ccx_bad_source");
  ASSERT_FALSE(good.frd.empty()) << "ccx did not run";
  const auto lines = file_lines(good.frd);
  auto joined = [&](std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t k = from; k < to && k < lines.size(); ++k) s += lines[k] + "\n";
    return s;
  };
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  };
  std::string cut_value = joined(0, 53);
  cut_value += lines[53].substr(0, 20) + "\n";
  std::string garbage(3000, '\0');
  for (std::size_t k = 0; k < garbage.size(); ++k) garbage[k] = char((k * 7919) % 251);
  std::string extra_elem = joined(0, 43) + " -1         5    1    0    1\n" + lines[42] + "\n" + joined(43, lines.size());
  // A displacement that does not read, in a block in node order (read in parallel) and in one
  // in reversed order (read apart): both name the line.
  std::vector<std::string> bad = lines;
  bad[53][20] = 'x';
  std::string bad_value;
  for (const auto& l : bad) bad_value += l + "\n";
  std::reverse(bad.begin() + 51, bad.begin() + 71);
  bad[53] = bad[53].substr(0, 20) + 'x' + bad[53].substr(21);
  std::string bad_reversed;
  for (const auto& l : bad) bad_reversed += l + "\n";
  const std::vector<Case> cases = {
      {"bad_value", bad_value, "line 54: not a number"},
      {"bad_value_reversed", bad_reversed, "line 54: not a number"},
      {"truncated_nodes", joined(0, 20), "the file ends too early"},
      {"truncated_values", cut_value, "the value record is not complete"},
      // Said of the file as a whole, without a line that would be at fault.
      {"garbage", garbage, "job.frd has no node block"},
      {"empty", "", "job.frd has no node block"},
      {"more_elements", extra_elem, "has 5 elements, the input data 4"},
      {"missing", "", "cannot be opened"},
  };
  for (const auto& c : cases) {
    const std::string dir = test_temp_dir(std::string("ccx_bad_") + c.name);
    fs::copy_file(fs::path(tolva_source_dir()) / "tests/data/ccx/c3d8_beam.inp", fs::path(dir) / "job.inp");
    if (std::string(c.name) != "missing") std::ofstream(dir + "/job.frd", std::ios::binary) << c.content;
    auto st = make_test_state(2000, true);
    post::FormCreate(*st);
    // An earlier model that must survive.
    st->model.node_count = 3;
    st->model.node_num[1] = 7;
    st->model.node_num_to_idx[7] = 1;
    st->model.node_vec[1][1] = 0.5;
    post::load_calculix_result(*st, *platform::linux_to_windows_path(dir + "/job.frd"));
    EXPECT_TRUE(st->script_error) << c.name;
    ASSERT_FALSE(st->plat.dialogs.shown.empty()) << c.name;
    const std::string& text = st->plat.dialogs.shown.back().text;
    EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find("job.frd"), std::string::npos) << c.name << ": " << text;
    if (std::string(c.name) != "more_elements") {
      EXPECT_EQ(st->model.node_count, 3) << c.name;
      EXPECT_EQ(st->model.node_vec[1][1], 0.5) << c.name;
    } else {
      EXPECT_EQ(st->model.elem_count, 0) << c.name;  // never a model of one file's nodes and another's elements
    }
  }
}

TEST(CalculixLoad, CapacityStopsAreErrorsAndKeepTheModel) {
  const Job job = run_ccx("c3d8_beam", "ccx_capacity");
  ASSERT_FALSE(job.frd.empty()) << "ccx did not run";
  struct Case {
    int node_ele_max, node_num_max, node_ele_dat;
    const char* message;
  };
  const Case cases[] = {{21, 1000, 1000, "Exceed limitation of number of the nodes 21"},
                        {1000, 20, 1000, "Exceed limitation of node Number 20"},
                        {1000, 1000, 15, "許容データ数を15超えています"}};
  for (const auto& c : cases) {
    auto st = make_test_state(2000, true);
    st->app.node_ele_max = c.node_ele_max;
    st->app.node_num_max = c.node_num_max;
    st->app.node_ele_dat = c.node_ele_dat;
    st->model.node_count = 2;
    st->post.data_file = job.win_frd;
    EXPECT_FALSE(post::Read_Result_CalculiX_frd(*st, -1)) << c.message;
    EXPECT_TRUE(st->script_error);
    EXPECT_NE(st->plat.dialogs.shown.back().text.find(c.message), std::string::npos) << st->plat.dialogs.shown.back().text;
    EXPECT_EQ(st->model.node_count, 2);
  }
}

TEST(CalculixLoad, MissingDeckIsNamedOnlyToAPerson) {
  const std::string dir = test_temp_dir("ccx_no_deck");
  std::ofstream(dir + "/alone.FRD") << "x\n";
  for (bool command_line : {false, true}) {
    auto st = make_test_state(2000, true);
    if (command_line) st->app.args[2] = "run.kzt";
    st->model.node_count = 4;
    post::load_calculix_result(*st, *platform::linux_to_windows_path(dir + "/alone.FRD"));
    EXPECT_EQ(st->plat.dialogs.shown.size(), command_line ? 0u : 1u);
    if (!command_line) {
      EXPECT_EQ(st->plat.dialogs.shown[0].text,
                "Input Data File " + *platform::linux_to_windows_path(dir + "/alone.inp") + " Does Not Exist.");
    }
    EXPECT_EQ(st->model.node_count, 4);
  }
}

TEST(CalculixStep, StepHeadersAndCountersThatAreMultiplesOfAThousand) {
  struct Case {
    std::string line;
    std::int32_t want;
  };
  const Case cases[] = {
      {"    1PSTEP                         1           1           1", 1},
      {"    1PSTEP                      1000           1           1", 1000},
      {"    1PMODE                        12           1           1", 12},
      {"    1PSTEX                         1           1           1", 0},
      {"    1PSTEP                         0           1           1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(post::define_step_cal(c.line), c.want) << c.line;
}

// The contour scale from m0 to hi: thirds of the range, components rounded halves to even.
std::uint32_t scale_colour(double v, double m0, double hi) {
  auto N = [](double x) { return std::uint32_t(std::nearbyint(x)); };
  const double step = (hi - m0) / 3, t1 = (2 * m0 + hi) / 3, t2 = (2 * hi + m0) / 3;
  auto w = [step](double d) { return std::fmin(std::fmax(d * 255 / step, 0.0), 255.0); };
  if (v > t2) return 255u | (N(255 - w(v - t2)) << 8);
  if (v > t1) return N(w(v - t1)) | (255u << 8) | (N(255 - w(v - t1)) << 16);
  return (N(w(v - m0)) << 8) | (255u << 16);
}

// Independent reading of the file's node block (number -> x, y, z) and element block (number ->
// the record's node numbers in file order).
std::map<int, std::array<double, 3>> frd_nodes(const std::string& path) {
  std::map<int, std::array<double, 3>> out;
  bool in = false;
  for (const auto& l : file_lines(path)) {
    if (l.rfind("    2C", 0) == 0) in = true;
    else if (l.rfind(" -3", 0) == 0) in = false;
    else if (in && l.rfind(" -1", 0) == 0)
      out[std::stoi(l.substr(3, 10))] = {std::stod(l.substr(13, 12)), std::stod(l.substr(25, 12)), std::stod(l.substr(37, 12))};
  }
  return out;
}

std::map<int, std::vector<int>> frd_elements(const std::string& path) {
  std::map<int, std::vector<int>> out;
  bool in = false;
  int current = 0;
  for (const auto& l : file_lines(path)) {
    if (l.rfind("    3C", 0) == 0) in = true;
    else if (l.rfind(" -3", 0) == 0) in = false;
    else if (in && l.rfind(" -1", 0) == 0) current = std::stoi(l.substr(3, 10));
    else if (in && l.rfind(" -2", 0) == 0) {
      std::istringstream words(l.substr(3));
      for (int n; words >> n;) out[current].push_back(n);
    }
  }
  return out;
}

double von_mises(const std::vector<double>& s) {
  auto p = jacobi_eigen(s);
  return std::sqrt(0.5 * ((p[0] - p[1]) * (p[0] - p[1]) + (p[1] - p[2]) * (p[1] - p[2]) + (p[2] - p[0]) * (p[2] - p[0])));
}

// The contour button on the solved cantilever, seen straight along z at scale 100: each face of
// the planes z = 0 and z = 1 whose corners (on both planes, so whichever plane is in front) all
// lie inside one band is painted, at its projected centre, in the colour of the band's upper
// level. Values from the file's stresses, colours and screen points computed here.
TEST(CalculixContour, BandPlotOfVonMisesPaintsFacesInTheirBandColour) {
  auto l = load("c3d8_beam");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  script::kekka_hyouji(st);  // the model shown after the load: every element active and selected
  const auto stress = last_block(l.job.frd, "STRESS");
  auto mises = [&stress](int n) { return von_mises(stress.at(n)); };
  double largest = 0;
  for (const auto& [n, v] : stress) largest = std::max(largest, mises(n));
  // Three colours from 0, wide enough that faces fall inside one band.
  show_item(st, "MISES");
  auto& f11 = st.forms.form11;
  f11.Edit1.set_text("3");
  f11.Edit2.set_text("0");
  f11.Edit3.set_text(std::to_string(largest / 2.5));
  f11.CheckBox1.set_checked(true);
  auto& rs = st.script.settings;
  rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
  rs.kakudai_scale = 100;  // the beam 400 pixels long about the view centre
  st.view.idou_x = 2, st.view.idou_y = 0.5;
  f11.b_button.click();
  ASSERT_EQ(st.forms.form1_status.StatusBar1.panels[0].text, " MISES　分布図描画");
  const auto& cp = st.post.conter_para;
  const double m0 = cp[4], s = cp[5], n = cp[0], hi = m0 + n * s;
  auto colour = [m0, hi](double v) { return scale_colour(v, m0, hi); };
  // Nodes of the deck: x = 0..4 along the beam, y and z 0 or 1; node (i, y, z) = 1 + i + 5y + 10z.
  auto node = [](int i, int y, int z) { return 1 + i + 5 * y + 10 * z; };
  const double scale = rs.kakudai_scale;
  const auto& v = st.view;
  int checked = 0;
  for (int i = 0; i < 4; ++i) {
    std::vector<double> w;
    for (int z = 0; z <= 1; ++z)
      for (int dx = 0; dx <= 1; ++dx)
        for (int y = 0; y <= 1; ++y) w.push_back(mises(node(i + dx, y, z)));
    const double lo = *std::min_element(w.begin(), w.end()), top = *std::max_element(w.begin(), w.end());
    const double k = std::ceil((top - m0) / s);  // the band (L - s, L] of the largest value
    const double L = m0 + k * s, margin = 1e-3 * s;
    if (!(lo > L - s + margin && top < L - margin)) continue;
    // The face centre (x = i + 0.5, y = 0.5) on the screen: pan, scale, no turn.
    const int px = int(std::lround(v.view_para[4] + (v.idou_x - (i + 0.5)) * scale));
    const int py = int(std::lround(v.view_para[5] + (v.idou_y - 0.5) * scale));
    EXPECT_EQ(st.view.BakBMP.pixel(px, py), colour(L)) << "face " << i << " band up to " << L;
    ++checked;
  }
  EXPECT_GE(checked, 1) << "no face lies inside one band";
}

// The same on the S8R plate, which ccx solves as expanded bricks: each shell is drawn on the
// mid-surface corners of its brick (record nodes 13-16 of the file's element record) with their
// von Mises values. Two plots: three colours over the whole range (the lowest band), and eight
// colours whose step puts the face with the narrowest spread into its third band.
TEST(CalculixContour, BandPlotOfTheShellPlatePaintsMidSurfaceFaces) {
  auto l = load("shell_plate");
  ASSERT_FALSE(l.job.frd.empty()) << "ccx did not run";
  State& st = *l.st;
  script::kekka_hyouji(st);
  const auto stress = last_block(l.job.frd, "STRESS");
  const auto nodes = frd_nodes(l.job.frd);
  struct Face {
    double lo, top, x, y;
  };
  std::vector<Face> faces;
  double largest = 0;
  for (const auto& [e, rec] : frd_elements(l.job.frd)) {
    ASSERT_EQ(rec.size(), 20u) << e;
    Face f{1e30, -1e30, 0, 0};
    for (int k = 12; k < 16; ++k) {
      const double v = von_mises(stress.at(rec[std::size_t(k)]));
      f.lo = std::min(f.lo, v), f.top = std::max(f.top, v);
      f.x += nodes.at(rec[std::size_t(k)])[0] / 4, f.y += nodes.at(rec[std::size_t(k)])[1] / 4;
    }
    largest = std::max(largest, f.top);
    faces.push_back(f);
  }
  ASSERT_EQ(faces.size(), 12u);
  const Face narrow = *std::min_element(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.top / a.lo < b.top / b.lo; });
  ASSERT_LT(narrow.top, 1.5 * narrow.lo) << "no face narrow enough for a band of its own";
  st.forms.form11.ura_omo_combo.select(2);  // the mid-plane (the first position is the top surface)
  show_item(st, "MISES");
  struct Plot {
    int colours;
    double step;
  };
  for (const Plot& p : {Plot{3, largest / 2.5}, Plot{8, (narrow.top / 3 + narrow.lo / 2) / 2}}) {
    auto& f11 = st.forms.form11;
    f11.Edit1.set_text(std::to_string(p.colours));
    f11.Edit2.set_text("0");
    f11.Edit3.set_text(std::to_string(p.step));
    f11.CheckBox1.set_checked(true);
    auto& rs = st.script.settings;
    rs.kaiten_x = rs.kaiten_y = rs.kaiten_z = 0;
    rs.kakudai_scale = 100;  // the plate 400 x 300 pixels about the view centre
    st.view.idou_x = 2, st.view.idou_y = 1.5;
    f11.b_button.click();
    ASSERT_EQ(st.forms.form1_status.StatusBar1.panels[0].text, " MISES　分布図描画");
    const auto& cp = st.post.conter_para;
    const double m0 = cp[4], s = cp[5], hi = m0 + cp[0] * s;
    int checked = 0;
    for (const Face& f : faces) {
      const double k = std::ceil((f.top - m0) / s), L = m0 + k * s, margin = 1e-3 * s;
      if (!(f.lo > L - s + margin && f.top < L - margin)) continue;
      const auto& v = st.view;
      const int px = int(std::lround(v.view_para[4] + (v.idou_x - f.x) * 100));
      const int py = int(std::lround(v.view_para[5] + (v.idou_y - f.y) * 100));
      EXPECT_EQ(v.BakBMP.pixel(px, py), scale_colour(L, m0, hi)) << p.colours << " colours, face at " << f.x << "," << f.y;
      ++checked;
    }
    EXPECT_GE(checked, 1) << p.colours << " colours: no face lies inside one band";
  }
}

}  // namespace

namespace {

// Everything a CalculiX result load leaves that its two ways (the result file parsed beside the
// deck read, or first) could disagree on, as bytes and texts.
struct LoadOutcome {
  std::vector<std::string> texts;
  std::vector<char> tables;
  bool operator==(const LoadOutcome&) const = default;
};

template <class T>
void add_bytes(std::vector<char>& out, const T* p, std::size_t n) {
  const char* c = reinterpret_cast<const char*>(p);
  out.insert(out.end(), c, c + n * sizeof(T));
}

// `before`: an earlier model of three nodes in two sets, which a refused result file must leave.
LoadOutcome load_way(const std::string& frd, bool serial, bool before) {
  core::ReadTuning t;
  if (serial) t.threads = core::ReadTuning::Threads::serial;
  const core::ScopedReadTuning forced(t);
  auto st = make_test_state(2000, true);
  post::attach_post_panel(*st);
  st->forms.form11.visible = true;
  auto& m = st->model;
  if (before) {
    m.node_count = 3;
    for (int x = 1; x <= 3; ++x) {
      m.node_num[std::size_t(x)] = 10 * x;
      m.node_num_to_idx[std::size_t(10 * x)] = x;
      m.node_xyz[std::size_t(x)][2] = 0.25 * x;
      m.node_vec[std::size_t(x)][1] = 0.5 * x;
    }
    m.neset_count = 2;
    m.neset_names[1] = "kept", m.neset_kind[1] = 1, m.set_member[2][1] = 1;
    m.neset_names[2] = "also", m.neset_kind[2] = 1, m.set_member[3][2] = 1;
  }
  post::load_calculix_result(*st, frd);
  LoadOutcome o;
  o.texts.push_back(st->script_error ? "error" : "no error");
  for (const auto& d : st->plat.dialogs.shown) o.texts.push_back("box " + d.text);
  for (const auto* bar : {&st->forms.form1_status.StatusBar1, &st->forms.form1_status.StatusBar3})
    for (const auto& p : bar->panels) o.texts.push_back("status " + p.text);
  const auto& progress = st->forms.form1_progress.ProgressBar1;
  o.texts.push_back("progress " + std::to_string(progress.position) + " " + std::to_string(progress.max) + " " + std::to_string(progress.visible));
  for (const auto& i : st->forms.form11.Iter.items.items()) o.texts.push_back("step " + i);
  for (std::int32_t s = 0; s <= m.neset_count + 1; ++s)
    o.texts.push_back("set " + m.neset_names[std::size_t(s)] + " " + std::to_string(m.neset_kind[std::size_t(s)]));
  for (std::int32_t s = 0; s <= m.faceset_count + 1; ++s)
    o.texts.push_back("surface " + m.faceset_names[std::size_t(s)] + " " + std::to_string(m.faceset_nface[std::size_t(s)]));
  const std::int32_t counts[] = {m.node_count, m.elem_count, m.neset_count, m.faceset_count, st->post.ura_omo_ari};
  add_bytes(o.tables, counts, std::size(counts));
  const std::size_t rows = std::size_t(std::max(m.node_count, 0)) + 1, erows = 3 * std::size_t(std::max(m.elem_count, 0)) + 1;
  add_bytes(o.tables, m.node_num.data(), rows);
  add_bytes(o.tables, m.node_xyz.data.data(), rows * m.node_xyz.width);
  add_bytes(o.tables, m.node_vec.data.data(), rows * m.node_vec.width);
  for (std::size_t x = 1; x < rows; ++x) o.tables.push_back(char(m.node_num_to_idx[std::size_t(m.node_num[x])] == std::int32_t(x)));
  add_bytes(o.tables, m.elem_conn.data.data(), erows * m.elem_conn.width);
  add_bytes(o.tables, m.elem_attr.data.data(), erows * m.elem_attr.width);
  for (std::int32_t s = 0; s <= m.neset_count; ++s) add_bytes(o.tables, m.set_member.column(std::size_t(s)), std::max(rows, erows));
  add_bytes(o.tables, m.faceset_faces.data(), std::min<std::size_t>(m.faceset_faces.size(), 200));
  add_bytes(o.tables, st->post.data_iter.data(), st->post.data_iter.size());
  add_bytes(o.tables, st->post.step_offset.data(), st->post.step_offset.size());
  return o;
}

}  // namespace

// The result file is parsed on a thread of its own while the deck is read: the load is the one
// of the file parsed first, for good jobs and for refused files and decks, with the refusal of
// the result file the only one when both are bad and the earlier model kept when it is refused.
TEST(CalculixLoad, ParsedBesideTheDeckOrFirstLoadsTheSame) {
  for (const char* deck : {"c3d8_beam", "shell_plate", "two_step"}) {
    const Job job = run_ccx(deck, std::string("ccx_beside_") + deck);
    ASSERT_FALSE(job.frd.empty()) << "ccx did not run";
    const LoadOutcome first = load_way(job.win_frd, true, false);
    EXPECT_EQ(first.texts[0], "no error") << deck << ": " << (first.texts.size() > 1 ? first.texts[1] : "");
    EXPECT_TRUE(load_way(job.win_frd, false, false) == first) << deck;
  }
  const Job job = run_ccx("c3d8_beam", "ccx_beside_bad");
  ASSERT_FALSE(job.frd.empty()) << "ccx did not run";
  const std::string inp = job.dir + "/c3d8_beam.inp";
  const auto frd_lines = file_lines(job.frd), inp_lines = file_lines(inp);
  auto write = [](const std::string& path, std::vector<std::string> lines, std::size_t at, const std::string& line) {
    if (at < lines.size()) lines[at] = line;
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines) out << l << "\n";
  };
  std::size_t node_line = 0;
  while (node_line < inp_lines.size() && inp_lines[node_line].rfind("*NODE", 0) != 0) ++node_line;
  struct Case {
    const char* name;
    bool bad_frd, bad_deck;
    const char* message;
  } cases[] = {{"bad result file", true, false, "line 54: not a number"},
               {"bad deck", false, true, "c3d8_beam.inp line"},
               {"both bad", true, true, "line 54: not a number"}};
  for (const auto& c : cases) {
    auto frd_bad = frd_lines;
    frd_bad[53][20] = 'x';
    write(job.frd, c.bad_frd ? frd_bad : frd_lines, std::size_t(-1), "");
    write(inp, inp_lines, c.bad_deck ? node_line + 2 : std::size_t(-1), "3, 0.0, zero, 0.0");
    for (bool before : {false, true}) {
      const LoadOutcome first = load_way(job.win_frd, true, before);
      ASSERT_GT(first.texts.size(), 2u);
      EXPECT_EQ(first.texts[0], "error") << c.name;
      ASSERT_EQ(first.texts[1].rfind("box ", 0), 0u) << c.name << ": no box";
      EXPECT_NE(first.texts[1].find(c.message), std::string::npos) << c.name << ": " << first.texts[1];
      EXPECT_EQ(first.texts[2].rfind("box ", 0), std::string::npos) << c.name << ": a second box " << first.texts[2];
      const LoadOutcome beside = load_way(job.win_frd, false, before);
      EXPECT_EQ(beside.texts, first.texts) << c.name << (before ? " over a model" : "");
      EXPECT_TRUE(beside.tables == first.tables) << c.name << (before ? " over a model" : "");
    }
  }
}
