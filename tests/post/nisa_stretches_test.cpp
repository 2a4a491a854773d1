// A NISA static listing whose long stretches of node, element and value lines are taken whole:
// wherever the file's parts are cut and however short the stretches taken, the image is the one
// the line-by-line read gives, to the bit, and a fault or limit inside a stretch is reported with
// the same message as line by line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/read_file.h"
#include "post/nisa_static_reader.h"
#include "post/result_image.h"
#include "support/sized_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "result_test_support.h"

namespace {

constexpr int kNodes = 3000;

const std::vector<std::string>& generated() {
  static const std::vector<std::string> lines = generated_listing("nisa", kNodes);
  return lines;
}

// The generated listing with what breaks stretches up or must not be taken with them: CR LF
// endings on some lines, blank lines inside every block, a node listed twice, elements of other
// lengths (a triangle, a ten-node element with its continuation line), shell types whose
// property turns negative, and principal lines past the block's components.
std::vector<std::string> seamed(const std::vector<std::string>& in) {
  std::vector<std::string> out;
  const std::size_t types_end = find_line(in, "END OF ELEMENT TYPES"), nodes = find_line(in, "NO.    SYS."),
                    elements = find_line(in, "  -----");
  // The second stress block's principal lines (layer slot L1, which no later block overwrites).
  std::size_t principal = find_line(in, "PRINCIPAL STRESSES") + 1;
  while (principal < in.size() && in[principal].find("PRINCIPAL STRESSES") == std::string::npos) ++principal;
  for (std::size_t k = 0; k < in.size(); ++k) {
    std::string l = in[k];
    if (k + 1 == types_end) {
      // Entry 1 is a shell of family 4, order 20: its elements' properties are negative.
      l = std::string(60, ' ');
      l.replace(9, 3, "  1");
      l.replace(21, 3, "  4");
      l.replace(33, 3, " 20");
    }
    if (k > nodes + 1 && k % 101 == 0) out.push_back("");
    if (k == nodes + 2000) {
      std::string again = in[nodes + 100];
      again.replace(25, 12, " 7.70000E+01");
      out.push_back(again);
    }
    if (k == elements + 300) {
      // A triangle, then a ten-node element and its continuation line.
      out.push_back(in[k].substr(0, 56) + "      1      2      3");
      std::string ten = in[k].substr(0, 56);
      for (int f = 1; f <= 10; ++f) {
        char field[16];
        std::snprintf(field, sizeof field, "%7d", 10 + f);
        ten += field;
      }
      out.push_back(ten);
      std::string cont(54, ' ');
      for (int f = 1; f <= 10; ++f) {
        char field[16];
        std::snprintf(field, sizeof field, "%7d", 100 + f);
        cont += field;
      }
      out.push_back(cont);
    }
    if (k % 13 == 0) l += '\r';
    out.push_back(l);
    if (k == principal + kNodes)
      for (int extra = 1; extra <= 40; ++extra) {
        // Lines that read would give nodes 501.. other principal stresses.
        std::string past = in[principal + std::size_t(extra)];
        char number[16];
        std::snprintf(number, sizeof number, "%12d", 500 + extra);
        past.replace(0, 12, number);
        out.push_back(past);
      }
  }
  return out;
}

std::string write_listing(const std::string& name, const std::vector<std::string>& lines) {
  return write_lines("nisa_stretches", name, lines);
}

struct Outcome {
  post::ResultImage image;
  std::string error;
  std::int32_t bar = 0;
  std::string status;  // the main window's first status panel
};

Outcome read(const std::string& path, const post::NisaPlan& plan, int capacity = 6 * kNodes + 100) {
  Outcome o;
  auto st = make_sized_state(capacity);
  try {
    post::read_nisa_static_listing(*st, path, "seams.out", o.image, plan);
  } catch (const post::ListingError& e) {
    o.error = e.en;
  }
  o.bar = st->forms.form1_progress.ProgressBar1.position;
  o.status = st->forms.form1_status.StatusBar1.panels[0].text;
  return o;
}

// The read with the steps that share work out to threads forced onto one thread or onto many,
// whatever the size of the work.
Outcome read_on(core::ReadTuning::Threads threads, const std::string& path, const post::NisaPlan& plan) {
  core::ReadTuning tuning;
  tuning.threads = threads;
  tuning.parallel_parts = 5;
  const core::ScopedReadTuning forced(tuning);
  return read(path, plan);
}

post::NisaPlan line_by_line() {
  post::NisaPlan p;
  p.stretches = false;
  return p;
}

// From one part and stretches of a single line to many parts cut inside every block.
std::vector<post::NisaPlan> plans() {
  std::vector<post::NisaPlan> out;
  const struct {
    std::size_t parts;
    std::int64_t min_lines;
  } rows[] = {{1, 1}, {7, 1}, {64, 2}, {3, 256}, {0, 256}};
  for (const auto& r : rows) {
    post::NisaPlan p;
    p.parts = r.parts;
    p.min_lines = r.min_lines;
    out.push_back(p);
  }
  return out;
}

void expect_same(const Outcome& a, const Outcome& b, const std::string& what) {
  ASSERT_EQ(a.error, b.error) << what;
  EXPECT_EQ(a.bar, b.bar) << what << ": the progress bar";
  EXPECT_EQ(a.status, b.status) << what << ": the status text";
  if (!a.error.empty()) return;
  const auto &x = a.image, &y = b.image;
  EXPECT_EQ(x.node_num, y.node_num) << what;
  ASSERT_EQ(x.node_xyz.size(), y.node_xyz.size()) << what;
  EXPECT_TRUE(same_bytes(x.node_xyz.data(), y.node_xyz.data(), x.node_xyz.size())) << what;
  ASSERT_EQ(x.elements.size(), y.elements.size()) << what;
  for (std::size_t e = 0; e < x.elements.size(); ++e) {
    ASSERT_EQ(x.elements[e].conn, y.elements[e].conn) << what << " element row " << e + 1;
    ASSERT_EQ(x.elements[e].property, y.elements[e].property) << what << " element row " << e + 1;
    ASSERT_EQ(x.elements[e].type, y.elements[e].type) << what;
    ASSERT_EQ(x.elements[e].material, y.elements[e].material) << what;
  }
  ASSERT_EQ(x.node_vec.size(), y.node_vec.size()) << what;
  EXPECT_TRUE(same_bytes(x.node_vec.data(), y.node_vec.data(), x.node_vec.size())) << what;
  ASSERT_EQ(x.cube_steps.size(), y.cube_steps.size()) << what;
  for (std::size_t s = 0; s < x.cube_steps.size(); ++s) {
    const auto &p = x.cube_steps[s], &q = y.cube_steps[s];
    EXPECT_EQ(p.first_row, q.first_row) << what;
    ASSERT_EQ(p.rows.size(), q.rows.size()) << what;
    EXPECT_TRUE(same_bytes(p.rows.data(), q.rows.data(), p.rows.size())) << what << " stress step " << s + 1;
    EXPECT_TRUE(same_bytes(p.written.data(), q.written.data(), p.written.size())) << what;
  }
  EXPECT_EQ(x.principal_read, y.principal_read) << what;
  EXPECT_EQ(x.steps, y.steps) << what;
}

std::string plan_name(const post::NisaPlan& p) {
  return "parts " + std::to_string(p.parts) + ", stretches from " + std::to_string(p.min_lines) + " lines";
}

TEST(NisaStretches, TakenWholeTheyGiveTheLineByLineImage) {
  const auto& lines = generated();
  if (lines.empty()) GTEST_SKIP() << "python3 could not write the listing";
  const std::string path = write_listing("seams.out", seamed(lines));
  const Outcome expected = read(path, line_by_line());
  ASSERT_EQ(expected.error, "");
  // The listing is what the test means it to be: node 100's second line (before node 2000) is
  // row 2000 and takes x = 77; the extra elements are there, their properties negative.
  const auto& img = expected.image;
  ASSERT_EQ(img.node_num.size(), std::size_t(kNodes + 1));
  EXPECT_EQ(img.node_num[1999], 100);
  EXPECT_DOUBLE_EQ(img.node_xyz[1999][0], 77.0);
  ASSERT_EQ(img.elements.size(), std::size_t(kNodes / 4 - 1 + 2));
  EXPECT_EQ(img.elements[299].conn[3], 3);
  EXPECT_EQ(img.elements[299].conn[4], 3);
  EXPECT_EQ(img.elements[300].conn[2], 13);
  EXPECT_EQ(img.elements[300].conn[6], 105);
  EXPECT_LT(img.elements[0].property, 0);
  ASSERT_EQ(img.cube_steps.size(), 1u);
  EXPECT_TRUE(img.principal_read);
  for (const auto& plan : plans()) expect_same(read(path, plan), expected, plan_name(plan));
  // The serial path and the parallel one on the same file.
  const Outcome serial = read_on(core::ReadTuning::Threads::serial, path, line_by_line());
  expect_same(serial, expected, "line by line on one thread");
  for (const auto& plan : plans())
    expect_same(read_on(core::ReadTuning::Threads::parallel, path, plan), serial, plan_name(plan) + " on many threads");
  std::remove(path.c_str());
}

TEST(NisaStretches, AFaultOrLimitInsideAStretchIsReportedAsLineByLine) {
  const auto& lines = generated();
  if (lines.empty()) GTEST_SKIP() << "python3 could not write the listing";
  const std::size_t nodes = find_line(lines, "NO.    SYS."), elements = find_line(lines, "  -----");
  struct Case {
    const char* name;
    std::size_t line;
    std::size_t column, width;  // columns replaced (from 0)
    const char* text;
    int capacity;
    const char* message;
  };
  const Case cases[] = {
      {"coordinate", nodes + 1700, 43, 12, " 1.O0000E+00", 6 * kNodes + 100, "not a number in columns 44-55"},
      {"node_zero", nodes + 2500, 0, 8, "       0", 6 * kNodes + 100, "node number 0 is outside"},
      {"element_field", elements + 500, 63, 7, "     x7", 6 * kNodes + 100, "not a whole number in columns 64-70"},
      {"too_many_nodes", nodes + 1, 0, 0, "", kNodes - 100, "more nodes than the limit"},
      // Room for the displacements but not the stresses: the read stops just after the
      // displacement block, where the progress bar stands as that block left it.
      {"no_room_for_stresses", nodes + 1, 0, 0, "", 3 * kNodes, "容量オーバーです"},
  };
  for (const auto& c : cases) {
    auto changed = lines;
    changed[c.line].replace(c.column, c.width, c.text);
    const std::string path = write_listing(c.name, changed);
    const Outcome expected = read(path, line_by_line(), c.capacity);
    EXPECT_NE(expected.error.find(c.message), std::string::npos) << c.name << ": " << expected.error;
    for (const auto& plan : plans()) expect_same(read(path, plan, c.capacity), expected, c.name + (", " + plan_name(plan)));
    std::remove(path.c_str());
  }
}

}  // namespace

namespace {

// Counts that reach a multiple of the progress modulus (the node count, from the element section
// on) show in the first status panel, and component lines move the bar by their own count: at
// the end of a listing whose stress blocks list every node the panel shows the last block's
// count, as it does when the blocks are taken whole.
TEST(NisaStretches, ACountAtTheModulusShowsInTheStatusBar) {
  const auto& lines = generated();
  if (lines.empty()) GTEST_SKIP() << "python3 could not write the listing";
  const std::string path = write_listing("counts.out", lines);
  const Outcome expected = read(path, line_by_line());
  ASSERT_EQ(expected.error, "");
  EXPECT_EQ(expected.status, " 応力データ　読み込み中　　節点数＝" + std::to_string(kNodes));
  for (const auto& plan : plans()) expect_same(read(path, plan), expected, plan_name(plan));
  // Without the stress steps the last count shown is the displacement block's.
  std::vector<std::string> cut(lines.begin(), lines.begin() + std::ptrdiff_t(find_line(lines, "E            SX")));
  const std::string cut_path = write_listing("counts_cut.out", cut);
  const Outcome displacements = read(cut_path, line_by_line());
  ASSERT_EQ(displacements.error, "");
  EXPECT_EQ(displacements.status, " 変位データ　読み込み中　　節点数＝" + std::to_string(kNodes));
  for (const auto& plan : plans()) expect_same(read(cut_path, plan), displacements, plan_name(plan));
  std::remove(path.c_str());
  std::remove(cut_path.c_str());
}

}  // namespace
