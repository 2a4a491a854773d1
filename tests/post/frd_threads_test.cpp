// The .frd reader with its blocks read by one thread and by several: the model and the results
// are the same to the bit, whatever layout each block has (the layout ccx writes, read straight
// from the file; values out of node order; a block read line by line). And the result readers
// refuse a file that gets shorter while it is read, keeping the earlier model, where a mapping
// of the file would have ended the program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/state.h"
#include "forms/TForm11.h"
#include "forms/TForm6.h"
#include "platform/paths.h"
#include "post/frd_reader.h"
#include "post/step_select.h"
#include "result_test_support.h"
#include "support/source_dir.h"
#include "support/test_state.h"

namespace {

constexpr int kCells = 6;  // elements a side: 343 nodes, 216 elements
constexpr int kPoints = kCells + 1, kNodes = kPoints * kPoints * kPoints, kElements = kCells * kCells * kCells;

std::string field(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%12.5E", v);
  return b;
}

std::string node_head(int n) {
  char b[32];
  std::snprintf(b, sizeof b, " -1%10d", n);
  return b;
}

// A value block of `count` components over every node (`nodes` of them), in node order or
// reversed, each line ending in `eol`.
std::string values(int count, int salt, bool reversed, const char* eol, int nodes = kNodes) {
  std::string s;
  for (int k = 1; k <= nodes; ++k) {
    const int x = reversed ? nodes + 1 - k : k;
    s += node_head(x);
    for (int c = 0; c < count; ++c) s += field(1e-3 * double((x * (c + 3) + salt) % 1000) - 0.4);
    s += eol;
  }
  return s + " -3\n";
}

std::string step(int number, const char* kind_lines, const std::string& block, int nodes = kNodes) {
  char b[160];
  std::snprintf(b, sizeof b, "    1PSTEP%25d%12d%12d\n  100CL  101 1.000000000%12d%22d%5d%12d\n", number, 1, 1, nodes, 0,
                number, 1);
  return b + std::string(kind_lines) + block;
}

// A block of eight-node solids as ccx writes it, with steps whose blocks take every path of the
// reader: in node order, out of node order, and with CR LF ends (line by line). As ccx alone
// writes them (`ccx_only`), every block is in node order, and a later step's block of a kind
// writes over the earlier one's. A block of `cells` elements a side.
std::string frd_text(bool ccx_only = false, int cells = kCells) {
  const int points = cells + 1, nodes = points * points * points, elements = cells * cells * cells;
  // The header records as ccx writes them: the node block comes after line 7.
  std::string s = "    1C\n    1UTolvanrix\n";
  for (const char* k : {"USER", "DATE", "TIME", "HOST", "PGM", "VERSION", "DIR", "DBN"}) s += "    1U" + std::string(k) + "\n";
  char b[160];
  std::snprintf(b, sizeof b, "    2C%30d%38d\n", nodes, 1);
  s += b;
  const auto id = [points](int i, int j, int k) { return 1 + i + points * (j + points * k); };
  for (int k = 0; k < points; ++k)
    for (int j = 0; j < points; ++j)
      for (int i = 0; i < points; ++i)
        s += node_head(id(i, j, k)) + field(i * 0.7) + field(j / 3.0) + field(k * 1.25e-3) + "\n";
  s += " -3\n";
  std::snprintf(b, sizeof b, "    3C%30d%38d\n", elements, 1);
  s += b;
  int e = 0;
  for (int k = 0; k < cells; ++k)
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        std::snprintf(b, sizeof b, " -1%10d%5d%5d%5d\n", ++e, 1, 0, 1);
        s += b;
        std::snprintf(b, sizeof b, " -2%10d%10d%10d%10d%10d%10d%10d%10d\n", id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k),
                      id(i, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1));
        s += b;
      }
  s += " -3\n";
  const char* disp = " -4  DISP        4    1\n -5  D1          1    2    1    0\n -5  D2          1    2    2    0\n"
                     " -5  D3          1    2    3    0\n -5  ALL         1    2    0    0    1ALL\n";
  const char* stress = " -4  STRESS      6    1\n -5  SXX         1    4    1    1\n -5  SYY         1    4    2    2\n"
                       " -5  SZZ         1    4    3    3\n -5  SXY         1    4    1    2\n"
                       " -5  SYZ         1    4    2    3\n -5  SZX         1    4    3    1\n";
  const char* temp = " -4  NDTEMP      1    1\n -5  T           1    1    0    0\n";
  s += step(1, disp, values(3, 1, false, "\n", nodes), nodes);
  s += step(1, stress, values(6, 2, false, "\n", nodes), nodes);
  s += step(2, disp, values(3, 5, !ccx_only, "\n", nodes), nodes);
  s += step(2, stress, values(6, 7, false, ccx_only ? "\n" : "\r\n", nodes), nodes);
  s += step(2, temp, values(1, 9, false, "\n", nodes), nodes);
  return s + " 9999\n";
}

// The fixtures, written once for the test program.
const std::string& frd_file(bool ccx_only = false) {
  static const std::string dir = test_temp_dir("frd_threads");
  static const std::string path[2] = {dir + "/block.frd", dir + "/ccx.frd"};
  static const bool written = [] {
    for (const bool ccx : {false, true}) std::ofstream(path[ccx ? 1 : 0], std::ios::binary) << frd_text(ccx);
    return true;
  }();
  (void)written;
  return path[ccx_only ? 1 : 0];
}

std::unique_ptr<State> read(const std::string& path, const core::ReadTuning& tuning, std::int32_t elements = kElements) {
  const core::ScopedReadTuning forced(tuning);
  auto st = make_test_state(2000, true);
  st->model.elem_count = elements;  // as the job's deck gives it
  st->post.data_file = *platform::linux_to_windows_path(path);
  post::Read_Result_CalculiX_frd(*st, -1);
  return st;
}

template <class Table>
bool same_rows(const Table& a, const Table& b, std::size_t rows) {
  return std::memcmp(a.data(), b.data(), rows * sizeof(*a.data())) == 0;
}

// The tables and step bookkeeping of two reads of the same file, to the bit.
void expect_same(const State& a, const State& b, const std::string& what) {
  const auto &m = a.model, &o = b.model;
  const std::size_t n = std::size_t(m.node_count) + 1, e = std::size_t(m.elem_count) + 1;
  ASSERT_EQ(o.node_count, m.node_count) << what;
  ASSERT_EQ(o.elem_count, m.elem_count) << what;
  EXPECT_TRUE(same_rows(o.node_num, m.node_num, n)) << what;
  EXPECT_TRUE(same_rows(o.node_num_to_idx, m.node_num_to_idx, n)) << what;
  EXPECT_TRUE(same_rows(o.node_xyz.data, m.node_xyz.data, n * core::node_row)) << what;
  EXPECT_TRUE(same_rows(o.elem_conn.data, m.elem_conn.data, e * core::elem_row)) << what;
  EXPECT_TRUE(same_rows(o.elem_attr.data, m.elem_attr.data, e * core::elem_attr_row)) << what;
  EXPECT_TRUE(same_rows(o.node_vec.data, m.node_vec.data, n * 5)) << what;
  EXPECT_TRUE(same_rows(o.result_cube.data, m.result_cube.data, m.result_cube.data.size())) << what;
  EXPECT_EQ(b.post.data_iter, a.post.data_iter) << what;
  EXPECT_EQ(b.post.step_offset, a.post.step_offset) << what;
}

TEST(FrdThreads, SerialAndParallelReadsGiveTheSameModelAndResults) {
  core::ReadTuning serial;
  serial.threads = core::ReadTuning::Threads::serial;
  const auto one = read(frd_file(), serial);
  ASSERT_FALSE(one->script_error) << last_message(*one);
  const auto& m = one->model;
  ASSERT_EQ(m.node_count, kNodes);
  // The file's values, to check the serial read itself: node 343's displacement is the second
  // step's, its stress and temperature too.
  EXPECT_EQ(m.node_xyz[std::size_t(kNodes)][1], std::stod(field(6 * 0.7)));
  EXPECT_EQ(m.node_vec[std::size_t(kNodes)][1], std::stod(field(1e-3 * double((kNodes * 3 + 5) % 1000) - 0.4)));
  EXPECT_EQ(m.node_vec[std::size_t(kNodes)][4], std::stod(field(1e-3 * double((kNodes * 3 + 9) % 1000) - 0.4)));
  EXPECT_EQ(m.result_cube[std::size_t(kNodes)][6][1], std::stod(field(1e-3 * double((kNodes * 8 + 7) % 1000) - 0.4)));
  EXPECT_EQ(m.elem_conn[std::size_t(kElements)][8], 1 + 5 + kPoints * (6 + kPoints * 6));
  for (const std::size_t parts : {2u, 3u, 8u, 13u}) {
    core::ReadTuning many;
    many.threads = core::ReadTuning::Threads::parallel;
    many.parallel_parts = parts;
    const auto other = read(frd_file(), many);
    ASSERT_FALSE(other->script_error) << parts << ": " << last_message(*other);
    expect_same(*one, *other, std::to_string(parts) + " parts");
  }
}

// The fast paths (blocks of the layout ccx writes, read once into the read's own rows on
// several threads) against the line-by-line reading of every block, on the same files: the
// same tables to the bit, the blocks in node order, out of it and with CR LF ends alike, and a
// later step's block writing over an earlier one's.
TEST(FrdThreads, LineByLineReadGivesWhatTheFastPathsGive) {
  for (const bool ccx_only : {false, true}) {
    core::ReadTuning plain;
    plain.threads = core::ReadTuning::Threads::serial;
    plain.plain_lines = true;
    const auto slow = read(frd_file(ccx_only), plain);
    ASSERT_FALSE(slow->script_error) << last_message(*slow);
    ASSERT_EQ(slow->model.node_count, kNodes);
    ASSERT_EQ(slow->model.elem_count, kElements);
    // The second step's values are the ones kept.
    const auto& m = slow->model;
    const int disp = kNodes * 3 + 5, stress = kNodes * 8 + 7;
    EXPECT_EQ(m.node_vec[std::size_t(kNodes)][1], std::stod(field(1e-3 * double(disp % 1000) - 0.4))) << ccx_only;
    EXPECT_EQ(m.result_cube[std::size_t(kNodes)][6][1], std::stod(field(1e-3 * double(stress % 1000) - 0.4))) << ccx_only;
    for (const std::size_t parts : {0u, 3u}) {
      core::ReadTuning fast;
      fast.threads = parts ? core::ReadTuning::Threads::parallel : core::ReadTuning::Threads::serial;
      fast.parallel_parts = parts;
      const auto quick = read(frd_file(ccx_only), fast);
      ASSERT_FALSE(quick->script_error) << last_message(*quick);
      expect_same(*slow, *quick, (ccx_only ? "ccx layout, " : "mixed layouts, ") + std::to_string(parts) + " parts");
    }
  }
}

// The work of a read on one thread (0 parts) or cut into `parts` on several.
core::ReadTuning in_parts(std::size_t parts) {
  core::ReadTuning t;
  t.threads = parts ? core::ReadTuning::Threads::parallel : core::ReadTuning::Threads::serial;
  t.parallel_parts = parts;
  return t;
}

// The file of the layout ccx writes with one value field replaced: `field_text` for value
// `column` (0 the first) of node `node` in the `nth` value block (0 the first).
std::string with_field(const std::string& text, int nth, int node, int column, const std::string& field_text) {
  std::size_t at = 0;
  for (int k = 0; k <= nth; ++k) at = text.find(" -4  ", at + 1);
  at = text.find("\n" + node_head(node), at) + 1;
  return text.substr(0, at + 13 + 12 * std::size_t(column)) + field_text + text.substr(at + 25 + 12 * std::size_t(column));
}

const std::string& written(const std::string& name, const std::string& text) {
  static const std::string dir = test_temp_dir("frd_direct");
  static std::map<std::string, std::string> paths;
  auto& p = paths[name];
  if (p.empty()) {
    p = dir + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
  }
  return p;
}

// Node numbers that do not rise from row to row: two rows swapped, and a number given twice (the
// later row keeps it). The number lookup is that of the line-by-line reading.
TEST(FrdThreads, NodeNumbersOutOfOrderOrTwiceKeepTheLaterRow) {
  const auto line_of = [](const std::string& text, int node) {
    const std::size_t at = text.find("\n" + node_head(node)) + 1;
    return std::make_pair(at, text.find('\n', at) + 1 - at);
  };
  std::string swapped = frd_text(true);
  const auto [at3, len3] = line_of(swapped, 3);
  const auto [at4, len4] = line_of(swapped, 4);
  ASSERT_EQ(at3 + len3, at4);
  swapped = swapped.substr(0, at3) + swapped.substr(at4, len4) + swapped.substr(at3, len3) + swapped.substr(at4 + len4);
  std::string twice = frd_text(true);
  const auto [at6, len6] = line_of(twice, 6);
  twice.replace(at6, node_head(6).size(), node_head(5));
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"swapped.frd", swapped}, {"twice.frd", twice}}) {
    core::ReadTuning plain;
    plain.threads = core::ReadTuning::Threads::serial;
    plain.plain_lines = true;
    const auto slow = read(written(name, text), plain);
    ASSERT_FALSE(slow->script_error) << name << ": " << last_message(*slow);
    const auto quick = read(written(name, text), in_parts(3));
    ASSERT_FALSE(quick->script_error) << name << ": " << last_message(*quick);
    expect_same(*slow, *quick, name);
    const auto& m = quick->model;
    if (name == "swapped.frd") {
      EXPECT_EQ(m.node_num_to_idx[3], 4);
      EXPECT_EQ(m.node_num_to_idx[4], 3);
    } else {
      EXPECT_EQ(m.node_num_to_idx[5], 6);
    }
  }
}

// A first read writes the first block of a kind in node order straight into the result
// arrays. A NaN in such a block sends it to the other reads (the arrays get back what they held
// before it, the NaN's node stores zeros): the tables are those of the line-by-line reading.
TEST(FrdThreads, BlockWithANaNIsReadAsTheLineByLineReadingReadsIt) {
  // A NaN in the first displacement block, and one in the last field of the first stress
  // block (which the markers of the first three fields do not see).
  const std::string text = with_field(with_field(frd_text(true), 0, 5, 0, "         NaN"), 1, 7, 5, "         NaN");
  // The same in the second step's blocks, which go into the arrays over the first step's until
  // the NaN is met, and are then read line by line.
  const std::string later = with_field(with_field(frd_text(true), 2, 300, 1, "         NaN"), 3, 200, 5, "         NaN");
  for (const auto& [name, content] : {std::pair{"nan.frd", text}, std::pair{"nan_later.frd", later}}) {
    const std::string& path = written(name, content);
    core::ReadTuning plain;
    plain.plain_lines = true;
    const auto slow = read(path, plain);
    ASSERT_FALSE(slow->script_error) << last_message(*slow);
    for (const std::size_t parts : {0u, 3u}) {
      const auto quick = read(path, in_parts(parts));
      ASSERT_FALSE(quick->script_error) << last_message(*quick);
      expect_same(*slow, *quick, std::string(name) + ", " + std::to_string(parts) + " parts");
    }
  }
}

// A file of many steps, far longer than the pieces in which the line cursor reads (the headers
// between the blocks read apart from it, or every line of it): the tables of the fast paths
// are those of the line-by-line reading.
TEST(FrdThreads, FileLongerThanTheCursorsPiecesReadsAlike) {
  std::string text = frd_text(true);
  text.resize(text.rfind(" 9999\n"));
  const std::size_t steps_from = text.find("    1PSTEP");
  const std::string steps = text.substr(steps_from);
  for (int k = 0; k < 8; ++k) text += steps;
  text += " 9999\n";
  ASSERT_GT(text.size(), std::size_t(3) * (256 << 10));  // several pieces of the cursor
  const std::string& path = written("long.frd", text);
  core::ReadTuning plain;
  plain.plain_lines = true;
  const auto slow = read(path, plain);
  ASSERT_FALSE(slow->script_error) << last_message(*slow);
  const auto quick = read(path, in_parts(3));
  ASSERT_FALSE(quick->script_error) << last_message(*quick);
  expect_same(*slow, *quick, "long file");
}

// A record that the one rule of its kind refuses (a node number over the limit of the build, a
// coordinate or a node number that does not read, a value that does not read, a value line cut
// short) is refused by the fast paths with the line path's message, naming its line: each path
// asks the same rule and stores through the same routine.
TEST(FrdThreads, ARefusedRecordGivesTheLinePathsMessageOnEveryPath) {
  const auto replaced = [](std::string text, std::size_t at, const std::string& by) { return text.replace(at, by.size(), by); };
  const std::string ccx = frd_text(true);
  const std::size_t node9 = ccx.find("\n" + node_head(9)) + 1;
  const std::size_t disp_block = ccx.find(" -4  DISP"), value20 = ccx.find("\n" + node_head(20), disp_block) + 1;
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"node number over the limit", replaced(ccx, node9 + 3, "   9999999"), "Exceed limitation of node Number"},
      {"node number not a number", replaced(ccx, node9 + 3, "      12x4"), "line 20: not a number"},
      {"coordinate not a number", replaced(ccx, node9 + 25, "  1.0000E+0x"), "line 20: not a number"},
      {"value node not a number", replaced(ccx, value20 + 3, "        2x"), "not a number"},
      {"value not a number", with_field(ccx, 0, 20, 2, " 1.0000XE+00"), "not a number"},
      {"value line cut short", ccx.substr(0, value20 + 30) + ccx.substr(ccx.find('\n', value20)), "the value record is not complete"},
  };
  for (const Case& c : cases) {
    const std::string& path = written(std::string("refused_") + std::to_string(&c - cases) + ".frd", c.text);
    core::ReadTuning plain;
    plain.plain_lines = true;
    const auto slow = read(path, plain);
    ASSERT_TRUE(slow->script_error) << c.name;
    const std::string message = last_message(*slow);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    for (const std::size_t parts : {0u, 3u}) {
      const auto quick = read(path, in_parts(parts));
      EXPECT_TRUE(quick->script_error) << c.name;
      EXPECT_EQ(last_message(*quick), message) << c.name << ", " << parts << " parts";
      EXPECT_EQ(quick->model.node_count, slow->model.node_count) << c.name;
    }
  }
}

// A first read that fails after blocks went straight into the result arrays (a value that does
// not read in the last block; a file whose elements are not the deck's) leaves the arrays as it
// found them to the bit: earlier values put back, never written rows zero as before.
TEST(FrdThreads, FailedFirstReadLeavesTheResultArraysAsTheyWere) {
  const std::string& bad = written("bad_value.frd", with_field(frd_text(true), 4, 100, 0, " 1.0000XE+00"));
  struct Case {
    const char* name;
    const std::string& path;
    std::int32_t elements;
    bool earlier;
  };
  const Case cases[] = {
      {"bad value, earlier values", bad, kElements, true},
      {"bad value, arrays never written", bad, kElements, false},
      {"other elements, earlier values", frd_file(true), kElements + 1, true},
      {"other elements, arrays never written", frd_file(true), kElements + 1, false},
  };
  for (const auto& c : cases) {
    for (const std::size_t parts : {0u, 3u}) {
      const core::ScopedReadTuning forced(in_parts(parts));
      auto st = make_test_state(2000, true);
      auto& m = st->model;
      if (c.earlier)
        for (std::size_t i = 1; i <= std::size_t(kNodes) + 10; ++i) {
          for (std::size_t k = 1; k <= 4; ++k) m.node_vec[i][k] = double(i) + 0.25 * double(k);
          for (std::size_t k = 1; k <= 6; ++k) m.result_cube[i][k][1] = -double(i) - 0.125 * double(k);
        }
      const auto vec = std::vector<double>(m.node_vec.data.data(), m.node_vec.data.data() + m.node_vec.data.size());
      const auto cube = std::vector<double>(m.result_cube.data.data(), m.result_cube.data.data() + m.result_cube.data.size());
      m.elem_count = c.elements;
      st->post.data_file = *platform::linux_to_windows_path(c.path);
      EXPECT_FALSE(post::Read_Result_CalculiX_frd(*st, -1)) << c.name;
      EXPECT_TRUE(st->script_error) << c.name;
      EXPECT_EQ(std::memcmp(vec.data(), m.node_vec.data.data(), vec.size() * sizeof(double)), 0) << c.name << ", " << parts;
      EXPECT_EQ(std::memcmp(cube.data(), m.result_cube.data.data(), cube.size() * sizeof(double)), 0) << c.name << ", " << parts;
    }
  }
}

// The item list after a load takes the largest values over rows cut into parts on threads: the
// one positive displacement in the last row, the one stress in the first (a NaN beside it) and
// temperatures that are never above zero give the same list whatever the parts.
TEST(FrdThreads, ItemListTakesTheLargestValuesOfEveryPart) {
  for (const std::size_t parts : {0u, 2u, 13u}) {
    const core::ScopedReadTuning forced(in_parts(parts));
    auto st = make_test_state(2000, true);
    auto& m = st->model;
    m.node_count = 1000;
    for (std::size_t i = 1; i <= 1000; ++i) {
      for (std::size_t c = 1; c <= 3; ++c) m.node_vec[i][c] = -1.0 - double(i);
      m.node_vec[i][std::size_t(st->post.t4p)] = -0.5;
    }
    m.node_vec[1000][2] = 1e-9;
    m.result_cube[1][3][1] = std::nan("");
    m.result_cube[1][4][1] = -2.5;
    st->post.iter_before = 0;
    post::data_set_Iter_CalculiX(*st, 0);
    EXPECT_EQ(st->forms.form11.post_koumoku_combo.items.items(),
              (std::vector<std::string>{"SXX 1", "SYY 2", "SZZ 3", "SXY 4", "SYZ 5", "SZX 6", "MISES", "Principal-1", "Principal-2",
                                        "Principal-3", "UX", "UY", "UZ"}))
        << parts << " parts";
  }
}

// The item list stops looking at a part's displacements and stresses once it has found both:
// a temperature above zero in a later row of the part (or only in the last one), a stress or a
// displacement only in the last row, values that are NaN or never above zero give the list,
// its text and the panels of the one loop, whatever the parts.
TEST(FrdThreads, ItemListOfEachValueWhereverItLies) {
  struct Case {
    const char* name;
    void (*put)(core::ModelTables& m, std::size_t t4p);
  } cases[] = {
      {"temperature in the last row only", [](core::ModelTables& m, std::size_t t4p) {
         m.node_vec[1][1] = 2, m.result_cube[1][1][1] = 3, m.node_vec[1000][t4p] = 0.5;
       }},
      {"temperature in a middle row", [](core::ModelTables& m, std::size_t t4p) {
         m.node_vec[3][3] = 1, m.result_cube[2][6][1] = -1, m.node_vec[517][t4p] = 7;
       }},
      {"stress in the last row only", [](core::ModelTables& m, std::size_t) {
         m.node_vec[1][2] = 1, m.result_cube[1000][5][1] = -4;
       }},
      {"displacement in the last row only", [](core::ModelTables& m, std::size_t) {
         m.result_cube[1][1][1] = 1, m.node_vec[1000][1] = 1e-300;
       }},
      {"displacements alone", [](core::ModelTables& m, std::size_t) { m.node_vec[400][2] = 3; }},
      {"nothing above zero", [](core::ModelTables& m, std::size_t t4p) {
         for (std::size_t i = 1; i <= 1000; ++i) {
           m.node_vec[i][1] = -1, m.node_vec[i][t4p] = std::nan("");
           m.result_cube[i][2][1] = std::nan("");
         }
       }},
  };
  struct Shown {
    std::vector<std::string> items, form6;
    std::string text;
    bool enabled, panel2;
  };
  for (const auto& c : cases) {
    std::vector<Shown> shown;
    for (const std::size_t parts : {0u, 2u, 13u}) {
      const core::ScopedReadTuning forced(in_parts(parts));
      auto st = make_test_state(2000, true);
      auto& m = st->model;
      m.node_count = 1000;
      c.put(m, std::size_t(st->post.t4p));
      st->post.iter_before = 0;
      post::data_set_Iter_CalculiX(*st, 0);
      const auto& f = st->forms.form11;
      shown.push_back({f.post_koumoku_combo.items.items(), st->forms.form6.post_koumoku_combo.items.items(),
                       f.post_koumoku_combo.text(), f.post_koumoku_combo.enabled, f.Bpanel2.visible});
    }
    const Shown& one = shown[0];
    for (std::size_t k = 1; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k].items, one.items) << c.name << ", case " << k;
      EXPECT_EQ(shown[k].form6, one.form6) << c.name << ", case " << k;
      EXPECT_EQ(shown[k].text, one.text) << c.name << ", case " << k;
      EXPECT_EQ(shown[k].enabled, one.enabled) << c.name << ", case " << k;
      EXPECT_EQ(shown[k].panel2, one.panel2) << c.name << ", case " << k;
    }
    // What each case must show (the serial loop's list).
    const std::string name = c.name;
    const bool stress = name.find("stress") != std::string::npos || name.find("temperature") != std::string::npos ||
                        name.find("displacement in") != std::string::npos;
    const bool temperature = name.find("temperature") != std::string::npos;
    const bool displacement = name != "nothing above zero";
    EXPECT_EQ(one.items.size(), (stress ? 10u : 0u) + (temperature ? 1u : 0u) + (displacement ? 3u : 0u)) << c.name;
    EXPECT_EQ(one.panel2, displacement) << c.name;
    if (temperature) EXPECT_EQ(one.items[10], "Temperature") << c.name;
    if (!displacement) EXPECT_EQ(one.text, "Items") << c.name;
  }
}

// Every result value the fixture leaves in the result cube, compared bit for bit with the values
// the reader stored when the cube kept each row's slots and layers together (the file
// tests/data/frd_block_cube.txt, one "row slot layer value" line for each entry that is not zero):
// the column layout gives back every value at its own row, slot and layer, and zeros elsewhere.
TEST(FrdThreads, ResultCubeGivesTheValuesOfTheRowLayout) {
  core::ReadTuning serial;
  serial.threads = core::ReadTuning::Threads::serial;
  const auto st = read(frd_file(), serial);
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& c = st->model.result_cube;
  const std::string golden = std::string(tolva_source_dir()) + "/tests/data/frd_block_cube.txt";
  std::map<std::array<std::size_t, 3>, double> want;
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::size_t r, s, l;
    std::string v;
    ASSERT_TRUE(f >> r >> s >> l >> v) << line;
    want[{r, s, l}] = std::strtod(v.c_str(), nullptr);
  }
  ASSERT_GT(want.size(), std::size_t(5 * kNodes));  // six stresses a node, a few of them zero
  std::size_t differ = 0;
  for (std::size_t r = 0; r < c.rows(); ++r)
    for (std::size_t s = 0; s < c.slots; ++s)
      for (std::size_t l = 0; l < c.layers; ++l) {
        const auto it = want.find({r, s, l});
        const double w = it == want.end() ? 0.0 : it->second, v = c[r][s][l];
        if (std::memcmp(&w, &v, sizeof w) != 0 && ++differ <= 5)
          ADD_FAILURE() << "row " << r << " slot " << s << " layer " << l << ": " << v << ", wanted " << w;
      }
  EXPECT_EQ(differ, 0u);
}

// Shrinks the file being read to half its size each time a reader has taken its size, as
// another program writing it anew would.
core::ReadTuning shrinking(const std::string& path) {
  core::ReadTuning t;
  t.after_size = [path] {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    ASSERT_EQ(::truncate(path.c_str(), off_t(in.tellg()) / 2), 0);
  };
  return t;
}

TEST(ShrinkingResultFile, IsRefusedAsChangedAndTheEarlierModelStays) {
  struct Case {
    const char* name;
    std::string bytes;
    bool line_path = false;  // the .frd reader's blocks read line by line
  };
  auto bytes = [](const char* name) {
    std::ifstream in(listing(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The Marc .t19 and NEi heat readers take their files the same way as the .dat reader.
  const Case cases[] = {
      {"shrinking.frd", frd_text()},
      {"shrinking.frd", frd_text(), true},
      {"shrinking.dat", bytes("abaqus_solids.dat")},
      {"shrinking.t19", bytes("job.t19")},
      {"shrinking_neih.out", bytes("plate_neih.out")},
  };
  for (const auto& c : cases) {
    const std::string path = test_temp_dir("frd_shrinking") + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    auto st = loaded_state();
    put_earlier_model(*st);
    {
      core::ReadTuning t = shrinking(path);
      t.plain_lines = c.line_path;
      const core::ScopedReadTuning forced(t);
      if (std::string(c.name).ends_with(".frd")) {
        st->post.data_file = win(path);
        post::Read_Result_CalculiX_frd(*st, -1);
      } else {
        load(*st, path);
      }
    }
    EXPECT_TRUE(st->script_error) << c.name;
    const std::string msg = last_message(*st);
    EXPECT_NE(msg.find("Error: result file "), std::string::npos) << c.name << ": " << msg;
    EXPECT_NE(msg.find(std::string(c.name) + " changed while it was read"), std::string::npos) << c.name << ": " << msg;
    expect_earlier_model(*st);
  }
}

// A result file of a few kilobytes followed by a gigabyte of NUL bytes (space reserved on the
// disk and never written): the run of bytes that no record starts is refused on its line, on
// either path, within the memory its records take, and the earlier model stays.
TEST(SparseResultFile, ARunOfNulBytesIsRefusedOnItsLineWithinTheRecordsMemory) {
  const std::string text = frd_text(true);
  const std::int64_t lines = std::count(text.begin(), text.end(), '\n');
  const std::string path = test_temp_dir("frd_sparse") + "/sparse.frd";
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(::truncate(path.c_str(), off_t(text.size()) + (off_t(1) << 30)), 0);
  for (const bool line_path : {false, true}) {
    core::ReadTuning t;
    t.plain_lines = line_path;
    const core::ScopedReadTuning forced(t);
    auto st = loaded_state();
    put_earlier_model(*st);
    st->post.data_file = win(path);
    EXPECT_FALSE(post::Read_Result_CalculiX_frd(*st, -1)) << line_path;
    EXPECT_TRUE(st->script_error) << line_path;
    EXPECT_EQ(last_message(*st), "Error: result file " + win(path) + " line " + std::to_string(lines + 1) +
                                     ": binary data where text is expected")
        << line_path;
    expect_earlier_model(*st);
  }
  // The whole test process, a read's records and all, stays far below the file's size (a read that
  // held the run of NUL bytes took four times it).
  struct rusage use{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &use), 0);
  EXPECT_LT(use.ru_maxrss, 512L << 10) << "kB at the peak";
}

}  // namespace

namespace {

// The tables of the model and the result arrays in the rows of its nodes and elements, as bytes.
std::vector<std::string> loaded_rows(const State& st) {
  const auto& m = st.model;
  const std::size_t n = std::size_t(m.node_count) + 1, e = std::size_t(m.elem_count) + 1;
  const auto bytes = [](const auto* p, std::size_t count) {
    return std::string(reinterpret_cast<const char*>(p), count * sizeof(*p));
  };
  std::vector<std::string> rows = {bytes(m.node_num.data(), n),          bytes(m.node_num_to_idx.data(), n),
                                   bytes(m.node_xyz.data.data(), n * core::node_row), bytes(m.elem_conn.data.data(), e * core::elem_row),
                                   bytes(m.elem_attr.data.data(), e * core::elem_attr_row), bytes(m.node_vec.data.data(), n * 5)};
  for (std::size_t c = 1; c <= 6; ++c) rows.push_back(bytes(m.result_cube.column(c, 1), n));
  return rows;
}

}  // namespace

namespace {

// The files of the reads one after another: the ccx block, a small one and the block broken.
struct FilesInTurn {
  const std::string &large, &small, &bad;
};
FilesInTurn files_in_turn() {
  return {frd_file(true), written("kept_small.frd", frd_text(true, 2)),
          written("kept_bad.frd", with_field(frd_text(true), 4, 100, 0, " 1.0000XE+00"))};
}

}  // namespace

// A load after others fills the lists they kept: its tables are those of a load into a fresh
// program, to the bit, whatever the sizes of the files in turn (larger, smaller, of another
// layout); a file refused after a load leaves the tables and the result arrays as they were; and
// what is kept follows the last file (a small file after a large one keeps little, and loads of
// the same file keep the same).
TEST(FrdThreads, LoadsOneAfterAnotherGiveWhatAFirstLoadGives) {
  const auto& [large, small, bad] = files_in_turn();
  struct Load {
    const std::string& path;
    std::int32_t elements;
    bool good;
  };
  const Load loads[] = {{large, kElements, true}, {small, 8, true},  {frd_file(false), kElements, true},
                        {bad, kElements, false},  {large, kElements, true}, {large, kElements, true}};
  for (const std::size_t parts : {0u, 3u}) {
    const core::ScopedReadTuning forced(in_parts(parts));
    auto st = make_test_state(2000, true);
    std::vector<std::size_t> kept;
    for (const Load& l : loads) {
      const std::string what = l.path + ", " + std::to_string(parts) + " parts";
      st->model.elem_count = l.elements;
      st->post.data_file = *platform::linux_to_windows_path(l.path);
      if (!l.good) {
        const auto before = loaded_rows(*st);
        const std::int32_t nodes = st->model.node_count;
        EXPECT_FALSE(post::Read_Result_CalculiX_frd(*st, -1)) << what;
        EXPECT_EQ(last_message(*st).rfind("Error", 0), 0u) << last_message(*st);
        EXPECT_EQ(st->model.node_count, nodes) << what;
        EXPECT_TRUE(loaded_rows(*st) == before) << what;
        st->script_error = false;
        kept.push_back(post::frd_kept_bytes(*st));
        continue;
      }
      ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, -1)) << what << ": " << last_message(*st);
      const auto fresh = read(l.path, in_parts(parts), l.elements);
      ASSERT_FALSE(fresh->script_error) << what;
      EXPECT_TRUE(loaded_rows(*st) == loaded_rows(*fresh)) << what;
      EXPECT_EQ(st->post.data_iter, fresh->post.data_iter) << what;
      EXPECT_EQ(st->post.step_offset, fresh->post.step_offset) << what;
      kept.push_back(post::frd_kept_bytes(*st));
    }
    EXPECT_GT(kept[0], 0u);
    EXPECT_LT(4 * kept[1], kept[0]) << "the small file kept the large one's memory";
    EXPECT_EQ(kept[4], kept[5]) << "loads of the same file kept more and more";
  }
}

// A load over a model whose nodes bear the file's numbers in the file's order (a job's deck read
// before its result) leaves the number lookup as the line-by-line reading leaves it: when its
// entries name the rows (with an entry of a number no row holds beside them), and when an entry
// is stale or the rows' numbers differ.
TEST(FrdThreads, ALoadOverTheFilesNumbersLeavesTheLookupOfTheLineByLineReading) {
  struct Case {
    const char* name;
    void (*before)(core::ModelTables&);
  };
  const Case cases[] = {
      {"entries naming the rows", [](core::ModelTables& m) { m.node_num_to_idx[std::size_t(kNodes + 50)] = 3; }},
      {"a stale entry", [](core::ModelTables& m) { m.node_num_to_idx[std::size_t(m.node_num[kNodes / 2])] = 7; }},
      {"a row of another number", [](core::ModelTables& m) { m.node_num[kNodes - 1] = kNodes + 40; }},
  };
  const auto load = [](const core::ReadTuning& tuning, const Case& c) {
    const core::ScopedReadTuning forced(tuning);
    auto st = make_test_state(2000, true);
    st->model.elem_count = kElements;
    st->post.data_file = *platform::linux_to_windows_path(frd_file(true));
    EXPECT_TRUE(post::Read_Result_CalculiX_frd(*st, -1)) << last_message(*st);
    c.before(st->model);
    EXPECT_TRUE(post::Read_Result_CalculiX_frd(*st, -1)) << last_message(*st);
    auto rows = loaded_rows(*st);
    const auto& lookup = st->model.node_num_to_idx;
    rows.emplace_back(reinterpret_cast<const char*>(lookup.data()), lookup.size() * sizeof(std::int32_t));
    return rows;
  };
  core::ReadTuning plain = in_parts(0);
  plain.plain_lines = true;
  for (const Case& c : cases) {
    const auto slow = load(plain, c);
    for (const std::size_t parts : {0u, 3u}) EXPECT_TRUE(load(in_parts(parts), c) == slow) << c.name << ", " << parts << " parts";
  }
}

namespace {

// Writes `text` over the file at `path` (of the same size) and gives it back the time it had, as
// if it had not been touched since it was read.
void rewrite_keeping_time(const std::string& path, const std::string& text) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

// A step chosen after a load reads only that step's blocks again: on several threads into lists
// kept from one read to the next (the first step read on the node coordinates' list, which a
// step read does not fill), the same tables to the bit as the line-by-line reading; what is kept
// stays the same from one step read to the next and a load after them is a fresh load's. A step
// block broken after the load (the file's size and time unchanged) is refused with the line
// path's message and leaves the tables as they were; the step reads after it are as before.
TEST(FrdThreads, StepReadsGiveWhatTheLineByLineReadingGives) {
  const std::string text = frd_text(true);
  const std::string& path = written("step_reads.frd", text);
  const std::string broken = with_field(text, 0, 100, 1, " 1.0000XE+00");  // step 1's displacements
  ASSERT_EQ(broken.size(), text.size());
  core::ReadTuning plain = in_parts(0);
  plain.plain_lines = true;
  std::vector<std::vector<std::string>> want;  // the line path's tables after each step read
  for (const auto& [name, tuning] : {std::pair{"line by line", plain}, {"0 parts", in_parts(0)}, {"3 parts", in_parts(3)}}) {
    const core::ScopedReadTuning forced(tuning);
    auto st = make_test_state(2000, true);
    st->model.elem_count = kElements;
    st->post.data_file = *platform::linux_to_windows_path(path);
    ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, -1)) << name << ": " << last_message(*st);
    std::vector<std::vector<std::string>> got;
    const std::size_t kept_by_load = post::frd_kept_bytes(*st);
    std::vector<std::size_t> kept;
    for (const std::int32_t step : {1, 2, 1}) {
      ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, step)) << name << ", step " << step << ": " << last_message(*st);
      got.push_back(loaded_rows(*st));
      kept.push_back(post::frd_kept_bytes(*st));
    }
    // Step 1's own values, not the last write of the load.
    EXPECT_EQ(st->model.node_vec[std::size_t(kNodes)][1], std::stod(field(1e-3 * double((kNodes * 3 + 1) % 1000) - 0.4))) << name;
    EXPECT_EQ(kept[1], kept[2]) << name << ": step reads kept more and more";
    EXPECT_LE(kept[0], kept_by_load + 6 * std::size_t(kNodes) * sizeof(double)) << name << ": the displacements took a list of their own";
    if (want.empty()) want = got;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(got[k] == want[k]) << name << ", step read " << k;

    rewrite_keeping_time(path, broken);
    const auto before = loaded_rows(*st);
    ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, 2)) << name << ": " << last_message(*st);  // step 2 is untouched
    st->script_error = false;
    const auto at_two = loaded_rows(*st);
    EXPECT_FALSE(post::Read_Result_CalculiX_frd(*st, 1)) << name;
    EXPECT_TRUE(st->script_error) << name;
    EXPECT_EQ(last_message(*st).rfind("Error: result file " + st->post.data_file + " line ", 0), 0u) << last_message(*st);
    EXPECT_NE(last_message(*st).find("not a number"), std::string::npos) << last_message(*st);
    EXPECT_TRUE(loaded_rows(*st) == at_two) << name << ": the broken step left rows written";
    EXPECT_FALSE(before == at_two) << name;
    st->script_error = false;
    rewrite_keeping_time(path, text);
    ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, 1)) << name << ": " << last_message(*st);
    EXPECT_TRUE(loaded_rows(*st) == want[0]) << name;
    // The stresses' list, not taken by the refused read, went with it; the read after it staged
    // the stresses in the element records' list (which the load made with room for them)
    // instead of a list of its own.
    const std::size_t dropped = tuning.plain_lines ? 0 : 6 * std::size_t(kNodes) * sizeof(double);
    EXPECT_EQ(post::frd_kept_bytes(*st), kept[2] - dropped) << name;

    ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, -1)) << name << ": " << last_message(*st);
    const auto fresh = read(path, tuning);
    EXPECT_TRUE(loaded_rows(*st) == loaded_rows(*fresh)) << name;
  }
}

// The lists a step read stages its values in are those a load filled (the element records' list
// among them) and are filled again by the loads and step reads after it: none of what they held
// reaches the tables. Loads and step reads in turn of a large file, smaller ones (shorter blocks
// on longer lists), a broken one (refused, leaving the tables as they were) and the large one
// again give, each, the tables of the same read in a fresh program, to the bit.
TEST(FrdThreads, StepReadsOnKeptListsGiveWhatAFreshProgramGives) {
  const auto& [large, small, bad] = files_in_turn();
  struct Read {
    const std::string& path;
    std::int32_t elements, step;  // step -1: a load
    bool good;
  };
  // The smaller file's lists are a little shorter: they are kept, their ends left as they were.
  const std::string& smaller = written("lent_smaller.frd", frd_text(true, kCells - 1));
  constexpr std::int32_t kFewer = (kCells - 1) * (kCells - 1) * (kCells - 1);
  const Read reads[] = {{large, kElements, -1, true}, {large, kElements, 1, true},   {large, kElements, 2, true},
                        {large, kElements, -1, true}, {large, kElements, 2, true},   {smaller, kFewer, -1, true},
                        {smaller, kFewer, 1, true},   {small, 8, -1, true},          {small, 8, 1, true},
                        {bad, kElements, -1, false},  {small, 8, 2, true},           {large, kElements, -1, true},
                        {large, kElements, 1, true}};
  for (const std::size_t parts : {0u, 3u}) {
    const core::ScopedReadTuning forced(in_parts(parts));
    auto st = make_test_state(2000, true);
    std::string loaded;  // the file the model is of
    for (const Read& r : reads) {
      const std::string what = r.path + ", step " + std::to_string(r.step) + ", " + std::to_string(parts) + " parts";
      st->model.elem_count = r.step == -1 ? r.elements : st->model.elem_count;
      st->post.data_file = *platform::linux_to_windows_path(r.path);
      if (!r.good) {
        const auto before = loaded_rows(*st);
        EXPECT_FALSE(post::Read_Result_CalculiX_frd(*st, r.step)) << what;
        EXPECT_TRUE(loaded_rows(*st) == before) << what;
        st->script_error = false;
        st->model.elem_count = 8;  // the small file's model stays
        continue;
      }
      ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, r.step)) << what << ": " << last_message(*st);
      auto fresh = read(r.path, in_parts(parts), r.elements);
      ASSERT_FALSE(fresh->script_error) << what;
      if (r.step >= 1) {
        ASSERT_TRUE(post::Read_Result_CalculiX_frd(*fresh, r.step)) << what << ": " << last_message(*fresh);
      }
      EXPECT_TRUE(loaded_rows(*st) == loaded_rows(*fresh)) << what;
    }
  }
}

// A step read of blocks in node order whose node number fields are not all the right-aligned
// digits of one number after another, with the file changed after the load (its size and time
// kept): the fields the line path reads as the same numbers (leading zeros, left-aligned, a
// sign) read so, rows out of order and a number that does not read go the line path's way,
// and each path gives the line-by-line reading's tables to the bit, or its refusal and message.
// The fixture's block parts of 3 and 7 threads cut the number runs at many places, over the
// carries from 9 to 10 and 99 to 100.
TEST(FrdThreads, StepReadsOfOddNodeNumberFieldsGiveWhatTheLineByLineReadingGives) {
  const std::string text = frd_text(true);
  // The line of `node` in the `nth` value block.
  const auto line_at = [&text](int nth, int node) {
    std::size_t at = 0;
    for (int k = 0; k <= nth; ++k) at = text.find(" -4  ", at + 1);
    return text.find("\n" + node_head(node), at) + 1;
  };
  const auto number = [&](int nth, int node, const std::string& by) {
    std::string t = text;
    return t.replace(line_at(nth, node) + 3, 10, by);
  };
  const auto swapped = [&](int nth, int node) {
    const std::size_t a = line_at(nth, node), b = line_at(nth, node + 1), c = text.find('\n', b) + 1;
    return text.substr(0, a) + text.substr(b, c - b) + text.substr(a, b - a) + text.substr(c);
  };
  struct Case {
    const char* name;
    std::string text;
    std::int32_t step;
    bool refused;
  };
  const Case cases[] = {
      {"leading zeros", number(0, 100, "   0000100"), 1, false},
      {"left-aligned", number(0, 10, "   10     "), 1, false},
      {"signed", number(3, 99, "       +99"), 2, false},
      {"rows out of order", swapped(0, 99), 1, false},
      {"rows out of order at the end", swapped(3, kNodes - 1), 2, false},
      {"a number given twice", number(3, 200, "       199"), 2, false},
      {"a number not in the model", number(0, 50, "      9000"), 1, false},
      {"a number a digit more", number(0, 100, "   1000100"), 1, false},
      {"a digit apart before the next number", number(0, 100, "   1   100"), 1, true},
      {"a broken number", number(0, 101, "       1x1"), 1, true},
      {"a broken number in the last step", number(3, 9, "         ?"), 2, true},
  };
  const std::string& path = written("odd_numbers.frd", text);
  core::ReadTuning plain = in_parts(0);
  plain.plain_lines = true;
  for (const Case& c : cases) {
    ASSERT_EQ(c.text.size(), text.size()) << c.name;
    ASSERT_NE(c.text, text) << c.name;
    std::vector<std::string> want;
    std::string want_message;
    for (const auto& [name, tuning] :
         {std::pair{"line by line", plain}, {"0 parts", in_parts(0)}, {"3 parts", in_parts(3)}, {"7 parts", in_parts(7)}}) {
      const std::string what = std::string(c.name) + ", " + name;
      const core::ScopedReadTuning forced(tuning);
      auto st = make_test_state(2000, true);
      st->model.elem_count = kElements;
      st->post.data_file = *platform::linux_to_windows_path(path);
      ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, -1)) << what << ": " << last_message(*st);
      ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, 3 - c.step)) << what << ": " << last_message(*st);
      const auto before = loaded_rows(*st);
      rewrite_keeping_time(path, c.text);
      const bool read = post::Read_Result_CalculiX_frd(*st, c.step);
      rewrite_keeping_time(path, text);
      EXPECT_EQ(read, !c.refused) << what << ": " << last_message(*st);
      EXPECT_EQ(st->script_error, c.refused) << what;
      const auto got = loaded_rows(*st);
      if (c.refused) {
        EXPECT_NE(last_message(*st).find("not a number"), std::string::npos) << what << ": " << last_message(*st);
        EXPECT_TRUE(got == before) << what << ": the refused step left rows written";
      } else {
        EXPECT_FALSE(got == before) << what;
      }
      if (want.empty()) {
        want = got;
        want_message = last_message(*st);
      }
      EXPECT_TRUE(got == want) << what;
      EXPECT_EQ(last_message(*st), want_message) << what;
    }
  }
}

// A value field of another form than the E12.5 the fast paths read at once (an exponent past
// their range, a sign, a short number, a small e, a NaN or its mark, a broken field, a stray
// byte, a blank field) in a block of a step read or of the first read: every path reads the file
// as the line-by-line reading does (values to the bit, the same refusal and message).
TEST(FrdThreads, OddValueFieldsReadAsTheLineByLineReadingReadsThem) {
  const std::string text = frd_text(true);
  struct Case {
    const char* name;
    int block, node, column;
    const char* field;
    bool refused;
  };
  // Blocks 0 and 1: step 1's displacements and stresses; 2 and 3: step 2's.
  const Case cases[] = {
      {"an exponent past the fast range", 1, 10, 0, " 1.23456E+30", false},
      {"a small exponent past the fast range", 3, 33, 4, "-9.87654E-25", false},
      {"the largest exponent of the fast range", 0, 11, 2, " 9.99999E+27", false},
      {"a plus sign", 0, 7, 2, "+1.50000E+00", false},
      {"a short number", 2, 100, 1, "         1.5", false},
      {"a small e", 1, 12, 5, " 1.00000e+01", false},
      {"a NaN mark", 0, 50, 1, "         NaN", false},
      {"a NaN in the last stress", 3, 60, 5, "         NaN", false},
      {"a broken field", 1, 20, 3, " 1.0000XE+00", true},
      {"a stray byte", 2, 21, 2, " 1.00000E+0\x01", true},
      {"a blank field", 3, kNodes, 5, "            ", true},
  };
  const std::string& path = written("odd_values.frd", text);
  core::ReadTuning plain = in_parts(0);
  plain.plain_lines = true;
  for (const Case& c : cases) {
    const std::string changed = with_field(text, c.block, c.node, c.column, std::string(c.field, 12));
    ASSERT_EQ(changed.size(), text.size()) << c.name;
    ASSERT_NE(changed, text) << c.name;
    const std::int32_t step = c.block < 2 ? 1 : 2;
    std::vector<std::string> want_step, want_load;
    std::string want_message, want_load_message;
    for (const auto& [name, tuning] :
         {std::pair{"line by line", plain}, {"0 parts", in_parts(0)}, {"3 parts", in_parts(3)}, {"7 parts", in_parts(7)}}) {
      const std::string what = std::string(c.name) + ", " + name;
      const core::ScopedReadTuning forced(tuning);
      // A step read of the changed file after a load of the whole one and a read of the other
      // step; then a first read of the changed file.
      const auto fresh = [&path] {
        auto st = make_test_state(2000, true);
        st->model.elem_count = kElements;
        st->post.data_file = *platform::linux_to_windows_path(path);
        return st;
      };
      const auto st = fresh();
      for (const std::int32_t before : {-1, 3 - step}) ASSERT_TRUE(post::Read_Result_CalculiX_frd(*st, before)) << what << ": " << last_message(*st);
      rewrite_keeping_time(path, changed);
      EXPECT_EQ(post::Read_Result_CalculiX_frd(*st, step), !c.refused) << what << ": " << last_message(*st);
      const auto got = loaded_rows(*st);
      const auto whole = fresh();
      EXPECT_EQ(post::Read_Result_CalculiX_frd(*whole, -1), !c.refused) << what << ": " << last_message(*whole);
      const auto loaded = loaded_rows(*whole);
      rewrite_keeping_time(path, text);
      if (want_step.empty()) {
        want_step = got, want_load = loaded;
        want_message = last_message(*st), want_load_message = last_message(*whole);
        if (c.refused) { EXPECT_NE(want_message.find("not a number"), std::string::npos) << what << ": " << want_message; }
      }
      EXPECT_TRUE(got == want_step) << what << ": the step read";
      EXPECT_TRUE(loaded == want_load) << what << ": the first read";
      EXPECT_EQ(last_message(*st), want_message) << what;
      EXPECT_EQ(last_message(*whole), want_load_message) << what;
    }
  }
}

namespace {

// The node field j (0 the first) of element `e`'s node line: the seven characters the readers
// read, at `at` of the text.
std::size_t element_field(const std::string& text, int e, int j) {
  char head[32];
  std::snprintf(head, sizeof head, "\n -1%10d", e);
  const std::size_t record = text.find(head, text.find("\n    3C"));
  return text.find('\n', record + 1) + 1 + 6 + 10 * std::size_t(j);
}

}  // namespace

// Element records of eight nodes of other forms than the one the fast path reads four fields at
// once (blanks after the digits, a sign, leading zeros, seven digits, a node 0, slots 3 and 4 the
// same node, digits in the columns between the fields, a record of kind 10), and fields that do
// not read: every path stores the tables of the line-by-line reading, or refuses with its message.
TEST(FrdThreads, OddElementRecordsReadAsTheLineByLineReadingReadsThem) {
  const std::string text = frd_text(true);
  struct Change {
    int e, j;
    const char* field;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    bool refused;
  };
  const Case cases[] = {
      {"odd forms that read",
       {{1, 0, "  12   "}, {2, 7, "    -12"}, {3, 3, "    +12"}, {4, 5, "0000012"}, {5, 1, "1234567"}, {6, 6, "      0"},
        {8, 4, "      1"}, {9, 0, "1      "}},
       false},
      {"a blank field", {{20, 2, "       "}}, true},
      {"a blank inside", {{30, 1, " 12 345"}}, true},
      {"a tab", {{40, 4, "\t    12"}}, true},
      {"a letter", {{kElements, 7, "   12x4"}}, true},
  };
  core::ReadTuning plain = in_parts(0);
  plain.plain_lines = true;
  for (const Case& c : cases) {
    std::string changed = text;
    for (const Change& x : c.changes) changed.replace(element_field(changed, x.e, x.j), 7, x.field, 7);
    if (!c.refused) {
      // Slots 3 and 4 (fields 2 and 3) the same node; digits between fields 4 and 5; kind 10.
      const std::size_t seventh = element_field(changed, 7, 2);
      changed.replace(seventh + 10, 7, changed, seventh, 7);
      changed.replace(element_field(changed, 10, 5) - 3, 3, "987");
      changed.replace(element_field(changed, 11, 0) - 6 - 29 + 16, 2, "10");
    }
    ASSERT_EQ(changed.size(), text.size()) << c.name;
    const std::string& path = written(std::string("odd_elements_") + std::to_string(&c - cases) + ".frd", changed);
    const auto slow = read(path, plain);
    ASSERT_EQ(slow->script_error, c.refused) << c.name << ": " << last_message(*slow);
    if (c.refused) {
      EXPECT_NE(last_message(*slow).find("not a number"), std::string::npos) << c.name << ": " << last_message(*slow);
    }
    for (const std::size_t parts : {0u, 3u}) {
      const auto quick = read(path, in_parts(parts));
      const std::string what = std::string(c.name) + ", " + std::to_string(parts) + " parts";
      EXPECT_EQ(quick->script_error, c.refused) << what;
      EXPECT_EQ(last_message(*quick), last_message(*slow)) << what;
      if (!c.refused) {
        expect_same(*slow, *quick, what);
      }
    }
  }
}
