// The hand-made design data file of the small exchanger (tests/fixtures/heatx/small.qui) as
// lines that a test can change, and the state it is read into.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct State;

namespace heatx_test {

// The fixture's lines (CP932 bytes, no line ends).
std::vector<std::string> small_lines();
// Writes the lines with CR LF (or LF only) into the test folder `dir` as `name`; the Windows
// path of the file.
std::string write_qui(const std::string& dir, const std::string& name, const std::vector<std::string>& lines, bool crlf = true);
// Columns c..c+w-1 (1-based) of line s replaced by text right-justified in w columns.
void put(std::string& s, std::size_t c, std::size_t w, const std::string& text);
// A state with a 20000-row capacity, Japanese interface.
std::unique_ptr<State> fresh_state(int capacity = 20000);
// The small fixture read into st (full pass); false when the read did not load the data.
bool read_small(State& st, const std::string& dir);
// The bytes of a file, and of a golden of tests/fixtures/heatx/golden.
std::string slurp(const std::string& path);
std::string golden(const std::string& name);
// Index of the fixture's AST line (0-based).
std::size_t ast_index(const std::vector<std::string>& lines);

}  // namespace heatx_test
