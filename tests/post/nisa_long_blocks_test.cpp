// A NISA static listing whose value blocks are long enough to be converted in parts on several
// threads: the values, a node met twice (the later line wins, as read line by line), and errors
// (the first one in the file, with its own line number; the earlier model stays).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "post/post_panel.h"
#include "support/sized_state.h"
#include "support/test_state.h"
#include "result_test_support.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"

namespace {

constexpr int kNodes = 70000;

// The generated listing's lines, written once for the tests of this file.
const std::vector<std::string>& big_listing() {
  static const std::vector<std::string> lines = generated_listing("nisa", kNodes);
  return lines;
}

std::string write_listing(const std::string& name, const std::vector<std::string>& lines) {
  return write_lines("nisa_long_blocks", name, lines);
}

std::unique_ptr<State> big_state() {
  auto st = make_sized_state(6 * kNodes + 1);
  st->handlers = build_handlers();
  post::attach_post_panel(*st);
  st->forms.form1_window.client_w = 1000;
  st->forms.form1_toprow.yusen_panel.visible = false;  // hidden at start-up
  return st;
}

// Line (0-based) of node n in the block whose heading holds `heading`.
std::size_t line_of(const std::vector<std::string>& l, const std::string& heading, int n) {
  return find_line(l, heading) + std::size_t(n);
}

std::string field(int width, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d", width, n);
  return buf;
}

TEST(NisaLongBlocks, ValuesAndANodeMetTwice) {
  auto lines = big_listing();
  if (lines.empty()) GTEST_SKIP() << "python3 could not write the listing";
  // Far in the displacement block and in the second stress block (layer slot L1), node 65000's
  // line names node 10: node 10 takes the later values, node 65000 none.
  lines[line_of(lines, "E       UX", 65000)].replace(0, 10, field(10, 10));
  lines[line_of(lines, "E            SX", 65000) + std::size_t(2 * kNodes + 2)].replace(9, 8, field(8, 10));
  auto st = big_state();
  const std::string path = write_listing("twice.out", lines);
  load(*st, path);
  std::remove(path.c_str());
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, kNodes);
  const std::size_t N = kNodes;
  // Displacements of node k: 1e-3 k, -1e-3, 2e-3 (step row and the latest copy).
  EXPECT_DOUBLE_EQ(m.node_vec[N + 30000][1], 30.0);
  EXPECT_DOUBLE_EQ(m.node_vec[30000][3], 2e-3);
  EXPECT_DOUBLE_EQ(m.node_vec[10][1], 65.0);
  EXPECT_DOUBLE_EQ(m.node_vec[N + 10][1], 65.0);
  EXPECT_DOUBLE_EQ(m.node_vec[65000][1], 0.0);
  // Stresses of node k: components k + c, principals k, -k, k/2; layers L0 and L1.
  const std::size_t L0 = std::size_t(m.layer_cur), L1 = std::size_t(m.layer_end);
  EXPECT_DOUBLE_EQ(m.result_cube[3 * N + 40000][3][L0], 40002.0);
  EXPECT_DOUBLE_EQ(m.result_cube[40000][9][L1], 20000.0);
  EXPECT_DOUBLE_EQ(m.result_cube[10][1][L1], 65000.0);
  EXPECT_DOUBLE_EQ(m.result_cube[10][1][L0], 10.0);
  EXPECT_DOUBLE_EQ(m.result_cube[65000][1][L1], 0.0);
  EXPECT_DOUBLE_EQ(m.result_cube[65000][1][L0], 65000.0);
  expect_free(*st);
}

TEST(NisaLongBlocks, TheFirstErrorInTheFileIsReported) {
  const auto& lines = big_listing();
  if (lines.empty()) GTEST_SKIP() << "python3 could not write the listing";
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, std::string>> changes;  // line (0-based), columns 1-10 replaced
    std::size_t first;                                         // the line the message names
    const char* message;
  };
  const std::size_t disp = find_line(lines, "E       UX"), stress = find_line(lines, "E            SX");
  const Case cases[] = {
      {"bad_number.out", {{disp + 60000, ""}, {disp + 20000, ""}}, disp + 20000, "not a number in columns 15-26"},
      {"unknown_node.out", {{stress + 50000, "x"}, {stress + 68000, ""}}, stress + 50000, "節点が存在しません。"},
  };
  for (const auto& c : cases) {
    auto changed = lines;
    for (const auto& [at, how] : c.changes) {
      if (how.empty()) changed[at].replace(14, 12, "   1.O0E+00 ");
      else changed[at].replace(9, 8, field(8, 999999));
    }
    auto st = big_state();
    put_earlier_model(*st);
    const std::string path = write_listing(c.name, changed);
    load(*st, path);
    std::remove(path.c_str());
    EXPECT_TRUE(st->script_error) << c.name;
    const std::string msg = last_message(*st);
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.name << ": " << msg;
    const std::string line = std::to_string(c.first + 1);
    EXPECT_TRUE(msg.find("line " + line + ":") != std::string::npos || msg.find(line + " 行目") != std::string::npos)
        << c.name << ": " << msg;
    expect_earlier_model(*st);
    expect_free(*st);
  }
}

}  // namespace
