// An NEi Nastran static listing whose long blocks are read by workers in stretches: whatever the
// stretches and wherever their seams fall (inside a two-line shell record, at page headers, at
// CR LF endings, between an element's record and its corner records), the image is the one the
// line-by-line read gives, to the bit; a fault anywhere in a long block is reported with the
// same message and line as line by line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/post_state.h"
#include "core/read_file.h"
#include "post/nei_static_reader.h"
#include "post/result_image.h"
#include "support/sized_state.h"
#include "result_test_support.h"

namespace {

constexpr int kNodes = 6000;
constexpr int kElements = kNodes / 2 - 1;

const std::vector<std::string>& generated() {
  static const std::vector<std::string> lines = generated_listing("nei", kNodes);
  return lines;
}

// The generated listing with what the workers must pass through or over: page headers inside
// every long block, CR LF endings on some lines, grids moved off the plane so that every element
// has axes of its own, after some elements' records the corner records (grid form) that take the
// element's axes, second record lines that look like the first line of a record, and a line
// longer than a stretch, and a grid and an element listed twice.
std::vector<std::string> seamed(const std::vector<std::string>& in) {
  std::vector<std::string> out;
  const std::string page = std::string("1  page header") + std::string(77, ' ') + "NEiNASTRAN VERSION 9.2   PAGE   ";
  bool shells = false, grids = false;
  const std::size_t grid_100 = find_line(in, "G R I D   P O I N T") + 100, element_50 = find_line(in, "ELEMENT CONNECTIVITY") + 50,
                    element_2500 = element_50 + 2450;
  for (std::size_t k = 0; k < in.size(); ++k) {
    std::string l = in[k];
    if (l.find("G R I D   P O I N T") != std::string::npos) grids = true;
    if (l.find("ELEMENT CONNECTIVITY") != std::string::npos) grids = false;
    if (grids && l.size() > 65 && l[21] == '0') {
      const int g = std::atoi(l.substr(0, 9).c_str());
      char z[16];
      std::snprintf(z, sizeof z, "%10.4f", 0.001 * double(g % 17) * double(g % 5));
      l.replace(56, 10, z);
    }
    if (l.find("S T R E S S E S   I N   Q U A D") != std::string::npos) shells = true;
    if (k > 200 && k % 97 == 0 && l.size() > 65 && !shells) out.push_back(page);
    if (k == 3001) {
      std::string longer(70000, ' ');
      longer += "a line longer than a stretch";
      out.push_back(longer);
    }
    // A grid and an element met again further on (before grid 4000 and element 2500): the later
    // line is the one that counts.
    if (grids && l.size() > 65 && l[21] == '0' && std::atoi(l.substr(0, 9).c_str()) == 4000) {
      std::string again = in[grid_100];
      again.replace(43, 10, "   77.0000");
      out.push_back(again);
    }
    if (k == element_2500) out.push_back(in[element_50]);
    if (k % 13 == 0) l += '\r';
    out.push_back(l);
    // An element-form shell record: its first line has the element number in columns 2-9.
    if (shells && l.size() > 65 && l[8] >= '0' && l[8] <= '9' && k + 1 < in.size()) {
      const int e = std::atoi(l.substr(1, 8).c_str());
      std::string second = in[++k];
      if (e % 7 == 0) {
        char num[16];
        std::snprintf(num, sizeof num, " %8d", e + 1);
        second.replace(0, 9, num);
      }
      out.push_back(second);
      if (e % 5 == 0) {
        const int corners[] = {e, e + 1, kNodes / 2 + e + 1};
        for (int g : corners) {
          std::string c = l;
          c.replace(0, 9, std::string(9, ' '));
          char num[16];
          std::snprintf(num, sizeof num, "%8d", g);
          c.replace(13, 8, num);
          out.push_back(c);
          out.push_back(in[k]);
        }
      }
      if (e % 211 == 0) out.push_back(page);
    }
  }
  return out;
}

std::string write_listing(const std::string& name, const std::vector<std::string>& lines) {
  return write_lines("nei_threads", name, lines);
}

post::ListingThreads line_by_line() {
  post::ListingThreads t;
  t.workers = 0;
  return t;
}

// Stretches from a few bytes (seams inside nearly every record) to many lines.
std::vector<post::ListingThreads> plans() {
  std::vector<post::ListingThreads> out;
  const struct {
    std::int32_t workers;
    std::int64_t lead;
    std::size_t first, largest;
  } rows[] = {{1, 0, 1, 1}, {3, 0, 37, 200}, {3, 5, 133, 133}, {2, 1, 500, 20000}, {7, 1024, 4096, 1 << 20}};
  for (const auto& r : rows) {
    post::ListingThreads t;
    t.workers = r.workers;
    t.lead_lines = r.lead;
    t.min_bytes = 0;
    t.first_stretch = r.first;
    t.max_stretch = r.largest;
    out.push_back(t);
  }
  return out;
}

struct Outcome {
  post::ResultImage image;
  std::string error;
  std::unique_ptr<State> st;
};

Outcome read(const std::string& path, const post::ListingThreads& plan) {
  Outcome o;
  o.st = make_sized_state(kNodes + 100);
  try {
    post::read_nei_static_listing(*o.st, path, "seams.out", false, o.image, plan);
    if (o.image.after_store) o.image.after_store(*o.st);
  } catch (const post::ListingError& e) {
    o.error = e.en;
  }
  return o;
}

// The read with the steps that share work out to threads forced onto one thread or onto many,
// whatever the size of the work.
Outcome read_on(core::ReadTuning::Threads threads, const std::string& path, const post::ListingThreads& plan) {
  core::ReadTuning tuning;
  tuning.threads = threads;
  tuning.parallel_parts = 5;
  const core::ScopedReadTuning forced(tuning);
  return read(path, plan);
}

void expect_same(const Outcome& a, const Outcome& b, const std::string& what) {
  ASSERT_EQ(a.error, b.error) << what;
  if (!a.error.empty()) return;
  const auto &x = a.image, &y = b.image;
  EXPECT_EQ(x.node_num, y.node_num) << what;
  ASSERT_EQ(x.node_xyz.size(), y.node_xyz.size()) << what;
  EXPECT_TRUE(same_bytes(x.node_xyz.data(), y.node_xyz.data(), x.node_xyz.size())) << what;
  ASSERT_EQ(x.elements.size(), y.elements.size()) << what;
  for (std::size_t e = 0; e < x.elements.size(); ++e) {
    ASSERT_EQ(x.elements[e].conn, y.elements[e].conn) << what << " element row " << e + 1;
    ASSERT_EQ(x.elements[e].number, y.elements[e].number) << what;
    ASSERT_EQ(x.elements[e].property, y.elements[e].property) << what;
    ASSERT_EQ(x.elements[e].type, y.elements[e].type) << what;
  }
  ASSERT_EQ(x.model_rows, y.model_rows) << what;
  for (std::size_t r = 1; r <= x.model_rows; ++r) {
    ASSERT_TRUE(same_bytes(x.model_node_vec[r], y.model_node_vec[r], 5)) << what << " displacement row " << r;
    ASSERT_TRUE(same_bytes(x.model_result_table[r], y.model_result_table[r], 17)) << what << " stress row " << r;
  }
  EXPECT_EQ(x.node_marks, y.node_marks) << what;
  EXPECT_EQ(x.steps, y.steps) << what;
  EXPECT_EQ(x.ura_omo_ari, y.ura_omo_ari) << what;
  const auto &p = a.st->post, &q = b.st->post;
  EXPECT_EQ(p.data_iter, q.data_iter) << what;
  EXPECT_EQ(p.data_eiter_start, q.data_eiter_start) << what;
  EXPECT_EQ(p.data_eiter_end, q.data_eiter_end) << what;
}

TEST(NeiThreads, StretchesGiveTheLineByLineImage) {
  const auto& lines = generated();
  if (lines.empty()) GTEST_SKIP() << "python3 could not write the listing";
  const std::string path = write_listing("seams.out", seamed(lines));
  const Outcome expected = read(path, line_by_line());
  ASSERT_EQ(expected.error, "");
  // The listing is what the tests mean it to be: every grid and element, and the corner
  // records added to the stress sums (rows of element 5's corners were met twice more).
  ASSERT_EQ(expected.image.elements.size(), std::size_t(kElements + 1));
  // Grid 100's second line (before grid 4000) is row 4000, which takes its displacement; row 100
  // takes none. Grid k (from 4000 on) is row k + 1.
  ASSERT_EQ(expected.image.node_num.size(), std::size_t(kNodes + 1));
  EXPECT_EQ(expected.image.node_num[3999], 100);
  EXPECT_DOUBLE_EQ(expected.image.node_xyz[3999][1], 77.0);
  EXPECT_DOUBLE_EQ(expected.image.model_node_vec[4000][1], 0.1);
  EXPECT_DOUBLE_EQ(expected.image.model_node_vec[100][1], 0.0);
  EXPECT_DOUBLE_EQ(expected.image.model_node_vec[4322][1], 4.321);
  EXPECT_GT(expected.st->post.data_eiter_end[1], expected.st->post.data_eiter_start[1]);
  for (const auto& plan : plans()) {
    const std::string what = "workers " + std::to_string(plan.workers) + ", stretches " + std::to_string(plan.first_stretch) +
                             " to " + std::to_string(plan.max_stretch);
    expect_same(read(path, plan), expected, what);
  }
  // The serial path and the parallel one on the same file.
  const Outcome serial = read_on(core::ReadTuning::Threads::serial, path, line_by_line());
  expect_same(serial, expected, "line by line on one thread");
  for (const auto& plan : plans())
    expect_same(read_on(core::ReadTuning::Threads::parallel, path, plan), serial,
                "workers " + std::to_string(plan.workers) + " on many threads");
  std::remove(path.c_str());
}

TEST(NeiThreads, AFaultInALongBlockIsReportedAsLineByLine) {
  const auto& base = generated();
  if (base.empty()) GTEST_SKIP() << "python3 could not write the listing";
  const std::size_t grids = find_line(base, "G R I D   P O I N T"), elements = find_line(base, "ELEMENT CONNECTIVITY"),
                    displacements = find_line(base, "D I S P L A C E M E N T"), shells = find_line(base, "S T R E S S E S   I N");
  struct Case {
    const char* name;
    std::size_t line;   // 0-based
    std::size_t col;    // 1-based first column replaced
    std::string text;   // the new text there; empty: the file ends before the line
    const char* message;
  };
  const Case cases[] = {
      {"grid_coordinate", grids + 4000, 44, "  1.2.3   ", "not a number in columns 44-53"},
      {"grid_above_the_limit", grids + 3000, 1, "999999999", "Exceed Limitation of Max Number"},
      {"element_of_no_grid", elements + 2000, 26, "    888888", "names grid 888888"},
      {"displacement_of_no_grid", displacements + 5000, 1, "   777777", "grid 777777 is not a node"},
      {"stress_of_no_element", shells + 2 * 1500 + 1, 2, "  666666", "element 666666 is not an element"},
      {"stress_text", shells + 2 * 2500 + 2, 40, "  x.0000E+00", "not a number in columns 40-51"},
      {"file_ends_inside_a_record", shells + 2 * 2700 + 2, 1, "", "the file ends inside a result block"},
  };
  for (const auto& c : cases) {
    auto lines = base;
    if (c.text.empty()) lines.resize(c.line);
    else lines[c.line].replace(c.col - 1, c.text.size(), c.text);
    const std::string path = write_listing(std::string(c.name) + ".out", lines);
    const Outcome expected = read(path, line_by_line());
    EXPECT_NE(expected.error.find(c.message), std::string::npos) << c.name << ": " << expected.error;
    for (const auto& plan : plans()) expect_same(read(path, plan), expected, std::string(c.name) + ", workers " + std::to_string(plan.workers));
    std::remove(path.c_str());
  }
}

}  // namespace
