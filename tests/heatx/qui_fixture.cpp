/*
 * Turns a stored design file into input that tests can alter. Its bytes are split into lines,
 * single columns may be overwritten, and the result is written to a test folder and handed to the
 * reader under a Windows path. Binary streams keep line ends exactly as given.
 */
#include "qui_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/post_state.h"
#include "core/state.h"
#include "heatx/design_reader.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "support/source_dir.h"
#include "support/test_state.h"

namespace heatx_test {

std::vector<std::string> small_lines() {
  std::ifstream in(std::string(tolva_source_dir()) + "/tests/fixtures/heatx/small.qui", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string all = ss.str();
  std::vector<std::string> lines;
  std::size_t p = 0;
  while (p < all.size()) {
    const std::size_t e = all.find("\r\n", p);
    lines.push_back(all.substr(p, e - p));
    // Stepping over both line-end bytes means a final CR LF adds no empty last line.
    p = e + 2;
  }
  EXPECT_EQ(lines.size(), 199u) << "the fixture small.qui";
  return lines;
}

std::string write_qui(const std::string& dir, const std::string& name, const std::vector<std::string>& lines, bool crlf) {
  const std::string path = dir + "/" + name;
  std::ofstream out(path, std::ios::binary);
  for (const auto& l : lines) out << l << (crlf ? "\r\n" : "\n");
  // The stream closes on return, so the file is complete before a caller opens it.
  return *platform::linux_to_windows_path(path);
}

void put(std::string& s, std::size_t c, std::size_t w, const std::string& text) {
  // Padding keeps the replaced range inside the string: c=5, w=4 on "abc" grows it to 8, then "12"
  // fills columns 5-8 as "  12".
  if (s.size() < c - 1 + w) s.resize(c - 1 + w, ' ');
  s.replace(c - 1, w, std::string(w > text.size() ? w - text.size() : 0, ' ') + text);
}

std::unique_ptr<State> fresh_state(int capacity) { return make_test_state(capacity, false); }

bool read_small(State& st, const std::string& dir) {
  const std::string path = write_qui(dir, "small.qui", small_lines());
  heatx::Read_Qv_data(st, path, false);
  return st.post.Qv_data_on;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string golden(const std::string& name) { return slurp(std::string(tolva_source_dir()) + "/tests/fixtures/heatx/golden/" + name); }

std::size_t ast_index(const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].rfind("AST", 0) == 0) return k;
  // Also the result when no line starts with AST.
  return 0;
}

}  // namespace heatx_test
