// The deck readers' fast path (plain lines parsed side by side in chunks) builds, bit for bit,
// the tables and messages of the line-by-line path, whatever the deck holds among its plain
// lines and however the chunks are cut into pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/number_parse.h"
#include "core/read_file.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/forms.h"
#include "import/abaqus_reader.h"
#include "import/nastran_reader.h"
#include "import/reader_fixture.h"
#include "platform/platform.h"
#include "support/test_state.h"

namespace plain_lines_test {

constexpr int kEdge = 20;  // elements along an edge of the block (the NASTRAN deck over one chunk)
constexpr int kNodes = (kEdge + 1) * (kEdge + 1) * (kEdge + 1);

int nid(int i, int j, int k) { return 1 + i + (kEdge + 1) * (j + (kEdge + 1) * k); }

// The block's nodes (coordinates in several plain forms) and hexahedra as an Abaqus deck.
std::vector<std::string> abaqus_lines() {
  std::vector<std::string> l{"*HEADING", "block", "*NODE, NSET=NALL"};
  const char* forms[] = {"%d, %.17g, %.6f, %g", "%d,%.3e,%.1f,%.0f.", "  %d ,\t%.9E , %+.4f,%g,", "%d, %.2f, %.20f, %g"};
  for (int k = 0; k <= kEdge; ++k)
    for (int j = 0; j <= kEdge; ++j)
      for (int i = 0; i <= kEdge; ++i) {
        char b[200];
        const int n = nid(i, j, k);
        std::snprintf(b, sizeof b, n % 97 == 0 ? forms[3] : forms[n % 3], n, i * 0.1 + j * 1e-7, j / 3.0, k * 1.5);
        l.push_back(b);
      }
  l.push_back("*ELEMENT, TYPE=C3D8, ELSET=EALL");
  int e = 0;
  for (int k = 0; k < kEdge; ++k)
    for (int j = 0; j < kEdge; ++j)
      for (int i = 0; i < kEdge; ++i) {
        char b[200];
        std::snprintf(b, sizeof b, "%d, %d, %d, %d, %d, %d, %d, %d, %d", ++e, nid(i, j, k), nid(i + 1, j, k), nid(i + 1, j + 1, k),
                      nid(i, j + 1, k), nid(i, j, k + 1), nid(i + 1, j, k + 1), nid(i + 1, j + 1, k + 1), nid(i, j + 1, k + 1));
        l.push_back(b);
      }
  l.push_back("*ELSET, ELSET=SOME");
  l.push_back("3, 5, 7");
  return l;
}

// The same block as NASTRAN bulk data in Gmsh's layout (GRID on a line, CHEXA on two).
std::vector<std::string> nastran_lines() {
  std::vector<std::string> l{"$ Created by Gmsh", "BEGIN BULK"};
  for (int k = 0; k <= kEdge; ++k)
    for (int j = 0; j <= kEdge; ++j)
      for (int i = 0; i <= kEdge; ++i) {
        char b[200];
        std::snprintf(b, sizeof b, "GRID    %-8d0       %-8.6f%-8.2E%-8.4f", nid(i, j, k), i / 7.0, j * 1e-3, k * 0.5);
        l.push_back(b);
      }
  int e = 0;
  for (int k = 0; k < kEdge; ++k)
    for (int j = 0; j < kEdge; ++j)
      for (int i = 0; i < kEdge; ++i) {
        char b[200];
        ++e;
        std::snprintf(b, sizeof b, "CHEXA   %-8d%-8d%-8d%-8d%-8d%-8d%-8d%-8d+E%-6d", e, 1 + e % 3, nid(i, j, k), nid(i + 1, j, k),
                      nid(i + 1, j + 1, k), nid(i, j + 1, k), nid(i, j, k + 1), nid(i + 1, j, k + 1), e);
        l.push_back(b);
        std::snprintf(b, sizeof b, "+E%-6d%-8d%-8d", e, nid(i + 1, j + 1, k + 1), nid(i, j + 1, k + 1));
        l.push_back(b);
      }
  l.push_back("PSOLID  1       7");
  l.push_back("ENDDATA");
  return l;
}

std::string join(const std::vector<std::string>& lines, const char* end, bool last_end = true) {
  std::string s;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    s += lines[k];
    if (last_end || k + 1 < lines.size()) s += end;
  }
  return s;
}

// Everything a read leaves that the two paths could disagree on.
struct Outcome {
  std::int32_t nodes, elements, sets;
  bool failed, error;
  std::string message, box;
  int progress;
  std::vector<char> tables;
};

template <class T>
void bytes_of(std::vector<char>& out, const T* p, std::size_t n) {
  const char* c = reinterpret_cast<const char*>(p);
  out.insert(out.end(), c, c + n * sizeof(T));
}

Outcome read(const std::string& deck, bool nastran, bool nodes_only, int tuning, const char* folder, int capacity = 12000) {
  core::ReadTuning t;
  if (tuning == 1) t.plain_lines = true;
  if (tuning == 2) t.threads = core::ReadTuning::Threads::parallel, t.parallel_parts = 7;
  if (tuning == 3) t.threads = core::ReadTuning::Threads::serial;
  const core::ScopedReadTuning forced(t);
  auto st = make_work_folder_state(folder, true, capacity);
  const std::string path = put_deck(*st, nastran ? "b.nas" : "b.inp", deck);
  if (nastran)
    importer::Read_NEi_file(*st, path, nodes_only);
  else
    importer::Read_aba_file(*st, path, nodes_only);
  const auto& m = st->model;
  Outcome o{m.node_count, m.elem_count, m.neset_count, st->import_state.read_failed, st->script_error,
            st->forms.form1_busy.Edit11.text(), st->plat.dialogs.shown.empty() ? "" : st->plat.dialogs.shown.back().text,
            st->forms.form1_progress.ProgressBar1.position, {}};
  const std::size_t rows = std::size_t(m.node_count) + 1, erows = std::size_t(m.elem_count) + 1;
  bytes_of(o.tables, m.node_num.data(), rows);
  bytes_of(o.tables, m.node_xyz.data.data(), rows * m.node_xyz.width);
  bytes_of(o.tables, m.node_num_to_idx.data(), std::min<std::size_t>(m.node_num_to_idx.size(), 5000));
  bytes_of(o.tables, m.elem_conn.data.data(), erows * m.elem_conn.width);
  bytes_of(o.tables, m.elem_attr.data.data(), erows * m.elem_attr.width);
  for (std::size_t s = 0; s < m.set_member.columns(); ++s) bytes_of(o.tables, m.set_member.column(s), std::max(rows, erows));
  return o;
}

void expect_same(const Outcome& a, const Outcome& b, const std::string& what) {
  EXPECT_EQ(a.nodes, b.nodes) << what;
  EXPECT_EQ(a.elements, b.elements) << what;
  EXPECT_EQ(a.sets, b.sets) << what;
  EXPECT_EQ(a.failed, b.failed) << what;
  EXPECT_EQ(a.error, b.error) << what;
  EXPECT_EQ(a.message, b.message) << what;
  EXPECT_EQ(a.box, b.box) << what;
  EXPECT_EQ(a.progress, b.progress) << what;
  EXPECT_TRUE(a.tables == b.tables) << what;
}

struct Variant {
  const char* name;
  int at;              // the line to change, counted from the first data line of the block
  const char* line;    // its new text (a text with "\n" is several lines)
  bool fails;          // the read is refused
  bool insert = false;  // put before that line instead
};

// Applies one change to a deck's lines at line `first + at`.
std::string changed(std::vector<std::string> lines, std::size_t first, const Variant& v, const char* end) {
  if (v.line && v.insert) lines.insert(lines.begin() + std::ptrdiff_t(first + std::size_t(v.at)), v.line);
  else if (v.line) lines[first + std::size_t(v.at)] = v.line;
  return join(lines, end);
}

void compare_paths(const std::vector<std::string>& lines, std::size_t first, const Variant* variants, std::size_t count,
                   bool nastran) {
  for (std::size_t k = 0; k < count; ++k) {
    const Variant& v = variants[k];
    for (const char* end : {"\n", "\r\n"}) {
      const std::string deck = changed(lines, first, v, end);
      const std::string what = std::string(v.name) + (end[1] ? " (CR LF)" : "");
      for (bool nodes_only : {false, true}) {
        const Outcome plain = read(deck, nastran, nodes_only, 1, "plain_lines_plain");
        if (!nodes_only) {
          EXPECT_EQ(plain.failed, v.fails) << what << ": " << plain.box << plain.message;
          if (!v.fails) {
            EXPECT_EQ(plain.nodes, kNodes) << what;
          }
        }
        for (int tuning : {0, 2, 3}) {
          const Outcome fast = read(deck, nastran, nodes_only, tuning, "plain_lines_fast");
          expect_same(plain, fast, what + " tuning " + std::to_string(tuning) + (nodes_only ? " nodes only" : ""));
        }
      }
    }
  }
  // The last line without its line end.
  const std::string cut = join(lines, "\n", false);
  expect_same(read(cut, nastran, false, 1, "plain_lines_plain"), read(cut, nastran, false, 2, "plain_lines_fast"), "no last line end");
}

TEST(PlainLines, AbaqusBlocksReadAsLineByLine) {
  const auto lines = abaqus_lines();
  const std::size_t first = 3;  // the first node line
  const std::size_t elems = first + kNodes + 1;
  const int e0 = int(elems - first);
  const Variant variants[] = {
      {"plain", 0, nullptr, false},
      {"a comment among the nodes", 900, "** a comment", false, true},
      {"a blank line among the nodes", 1200, "", false, true},
      {"a node of two coordinates", 40, "41, 4.0, 0.0", false},
      {"an exponent without its letter", 2000, "2001, 1.5-3, 0, 0", false},
      {"a long mantissa", 1500, "1501, 0.123456789012345678901234, 1e-30, 1.7976931348623157e308", false},
      {"a coordinate past the doubles", 1700, "1701, 1e400, 0, 0", true},
      {"the same node again", 2100, "1, 0, 0, 0", false, true},
      {"a node again with other coordinates", 2150, "3, 9, 9, 9", true},
      {"a node number past the limit", 300, "99999999, 0, 0, 0", true},
      {"a node number that is no number", 310, "x12, 0, 0, 0", true},
      {"a coordinate that is no number", 320, "321, 0, 0, 1.2.3", true},
      {"an element of a node not read", e0 + 100, "101, 1, 2, 3, 4, 5, 6, 7, 9999", true},
      {"an element on two lines", e0 + 200, "201, 1, 2, 3, 4,\n5, 6, 7, 8", false},
      {"an element on three lines", e0 + 300, "301, 1, 2,\n3, 4, 5,\n6, 7, 8", false},
      {"an element of node 0 (a network's outside end)", e0 + 100, "101, 0, 2, 23, 22, 442, 443, 464, 463", false},
      {"an element of a negative node", e0 + 110, "111, -1, 2, 23, 22, 442, 443, 464, 463", true},
      {"the same element again", e0 + 2000, "1, 1, 2, 23, 22, 442, 443, 464, 463", false, true},
      {"an element again with other nodes", e0 + 2001, "2, 1, 2, 3, 4, 5, 6, 7, 8", true},
      {"an element line with a word", e0 + 50, "51, 1, 2, a, 4, 5, 6, 7, 8", true},
      {"an element number of zero", e0 + 60, "0, 1, 2, 3, 4, 5, 6, 7, 8", true},
      {"an element number past 32 bits", e0 + 70, "4294967367, 1, 2, 23, 22, 442, 443, 464, 463", true},
      {"a node number past 32 bits in an element", e0 + 80, "81, 4294967297, 2, 23, 22, 442, 443, 464, 463", true},
      {"a negative node number past 32 bits", e0 + 90, "91, -4294967297, 2, 23, 22, 442, 443, 464, 463", true},
      {"a keyword among the elements", e0 + 1000, "*ELEMENT, TYPE=C3D6, ELSET=W", false},
  };
  compare_paths(lines, first, variants, std::size(variants), false);
}

// The block as the mesh writers write it (short coordinates and numbers, ", " between them),
// the form the element and node lines are read in a load a number.
std::vector<std::string> mesh_writer_lines() {
  std::vector<std::string> l = abaqus_lines();
  const char* forms[] = {"%d, %g, %g, %g", "%d, %.1f, %.3f, %.1f", "%d, %g, %g, %g,"};
  for (int k = 0; k <= kEdge; ++k)
    for (int j = 0; j <= kEdge; ++j)
      for (int i = 0; i <= kEdge; ++i) {
        char b[200];
        const int n = nid(i, j, k);
        std::snprintf(b, sizeof b, forms[n % 3], n, i * 0.5, -j * 0.125, k * 2.0);
        l[std::size_t(2 + n)] = b;
      }
  return l;
}

// A line of the block changed: `what` applied to the fields (split at ", ") of line `at`.
std::string reworded(const std::vector<std::string>& lines, std::size_t at, const std::string& how) {
  std::vector<std::string> f;
  const std::string& line = lines[at];
  for (std::size_t a = 0, c;; a = c + 2) {
    c = line.find(", ", a);
    f.push_back(line.substr(a, c == std::string::npos ? c : c - a));
    if (c == std::string::npos) break;
  }
  std::string sep = ", ", head, tail;
  if (how == "no blanks") sep = ",";
  if (how == "tabs") sep = ",\t";
  if (how == "two blanks") sep = ",  ";
  if (how == "blanks before the commas") sep = " , ";
  if (how == "a closing comma") tail = ",";
  if (how == "a closing comma and a blank") tail = ", ";
  if (how == "a blank at the end") tail = " ";
  if (how == "a blank at the start") head = " ";
  if (how == "seven digits") f[0] = std::string(7 - f[0].size(), '0') + f[0];
  if (how == "ten digits") f[0] = std::string(10 - f[0].size(), '0') + f[0];
  if (how == "a second field of ten digits" && f[1][0] != '-') f[1] = std::string(10 - f[1].size(), '0') + f[1];
  if (how == "a plus sign") f[1] = "+" + f[1];
  if (how == "a minus zero") f[1] = "-0";
  if (how == "an exponent") f[1] += "e0";
  if (how == "a long field") f[1] += "0000001";
  if (how == "sixteen fields") f.resize(16, "0");
  if (how == "eleven fields") f.resize(11, "0");
  if (how == "twelve fields") f.resize(12, "0");
  if (how == "two fields") f.resize(2);
  std::string out = head;
  for (std::size_t k = 0; k < f.size(); ++k) {
    if (how == "a continuation line" && k == 4) out += ",\n";
    else if (k) out += sep;
    out += f[k];
  }
  return out + tail;
}

// Node and element lines in the mesh writers' form and in each form near it (blanks, closing
// commas, long numbers, signs, more fields than a line of the fast form holds, a record over two
// lines) build what the line-by-line path builds.
TEST(PlainLines, MeshWritersFormsReadAsLineByLine) {
  const auto lines = mesh_writer_lines();
  const std::size_t first = 3;
  const int e0 = kNodes + 1;
  struct Form {
    const char* how;
    bool node_fails, element_fails;
  };
  const Form forms[] = {
      {"as written", false, false},
      {"no blanks", false, false},
      {"tabs", false, false},
      {"two blanks", false, false},
      {"blanks before the commas", false, false},
      {"a closing comma", false, false},
      {"a closing comma and a blank", false, false},
      {"a blank at the end", false, false},
      {"a blank at the start", false, false},
      {"seven digits", false, false},
      {"ten digits", false, false},
      {"a second field of ten digits", false, false},
      {"a plus sign", false, false},
      {"a minus zero", false, false},
      {"an exponent", false, true},
      {"a long field", false, true},
      {"sixteen fields", false, false},
      {"eleven fields", false, false},
      {"twelve fields", false, false},
      {"two fields", true, false},  // a node line of one coordinate is no node
      {"a continuation line", false, false},
  };
  // Each form on node lines of the three forms the block is written in, and on two element lines,
  // in a deck of their own (a refused node line would hide the element lines).
  for (const Form& f : forms)
    for (bool element : {false, true}) {
      std::vector<std::string> changed = lines;
      for (std::size_t at : element ? std::vector<std::size_t>{e0 + 100, e0 + 4001} : std::vector<std::size_t>{40, 2999, 3000})
        changed[first + at] = reworded(lines, first + at, f.how);
      for (const char* end : {"\n", "\r\n"}) {
        const std::string deck = join(changed, end);
        const std::string what = std::string(element ? "element lines: " : "node lines: ") + f.how + (end[1] ? " (CR LF)" : "");
        for (bool nodes_only : {false, true}) {
          const Outcome plain = read(deck, false, nodes_only, 1, "plain_lines_plain");
          if (!nodes_only) {
            EXPECT_EQ(plain.failed, element ? f.element_fails : f.node_fails) << what << ": " << plain.box << plain.message;
          }
          for (int tuning : {0, 2, 3})
            expect_same(plain, read(deck, false, nodes_only, tuning, "plain_lines_fast"),
                        what + " tuning " + std::to_string(tuning) + (nodes_only ? " nodes only" : ""));
        }
      }
    }
}

TEST(PlainLines, NastranCardsReadAsLineByLine) {
  const auto lines = nastran_lines();
  const std::size_t first = 2;  // the first GRID line
  const int e0 = kNodes;        // the first CHEXA line
  const Variant variants[] = {
      {"plain", 0, nullptr, false},
      {"a comment among the cards", 700, "$ comment", false, true},
      {"a free-field GRID", 800, "GRID,801,0,1.0,2.0,3.0", false},
      {"a large-field GRID", 810, "GRID*   811                             1.0             2.0", false},
      {"a GRID with an exponent without its letter", 820, "GRID    821     0       1.5-3   0.0     0.0", false},
      {"a lower-case GRID", 830, "grid    831     0       1.0     2.0     3.0", false},
      {"a GRID in another system", 840, "GRID    841     5       1.0     2.0     3.0", true},
      {"the same GRID again", 850, "GRID    1       0       0.000000 0.00E+000.0000", false, true},
      {"a GRID again elsewhere", 860, "GRID    2       0       9.0     9.0     9.0", true},
      {"a GRID with a bad coordinate", 870, "GRID    871     0       1.0x    0.0     0.0", true},
      {"a GRID with a tab", 880, "GRID\t881\t0\t1.0\t2.0\t3.0", false},
      {"a CHEXA of six nodes", e0 + 201, "$ its continuation line gone", true},
      {"a CHEXA of a node not read", e0 + 300, "CHEXA   151     1       1       2       17      16      226     99999   +E151", true},
      {"a continuation line of its own", e0 + 401, "+E201   242     241", false},
      {"a CHEXA number twice", e0 + 500, "CHEXA   1       2       1       2       17      16      226     227     +E251", true},
      {"a CHEXA with its continuation split", e0 + 601, "+E301   242\n+       241", true},
  };
  compare_paths(lines, first, variants, std::size(variants), true);
}

// A number given again far into a block that the fast path took names the line it was first
// given on, counted through a comment line, as the line-by-line path names it.
TEST(PlainLines, AgainNamesTheFirstLine) {
  for (int what = 0; what < 2; ++what) {
    auto lines = abaqus_lines();
    const std::size_t first = 3;
    lines.insert(lines.begin() + first + 900, "** a comment");
    // The line of the number given again, counted from 0: node 5000 after the comment; element
    // 4000 searched for in the element block.
    std::size_t at = what == 0 ? first + 4999 + 1 : 0;
    for (std::size_t k = first + kNodes + 2; k < lines.size() && at == 0; ++k)
      if (lines[k].rfind("4000,", 0) == 0) at = k;
    ASSERT_NE(at, 0u);
    if (what == 0)
      lines.insert(lines.begin() + first + kNodes + 1, "5000, 9, 9, 9");
    else
      lines.insert(lines.end() - 2, "4000, 1, 2, 3, 4, 5, 6, 7, 8");
    const std::string deck = join(lines, "\n");
    const std::string want = (what == 0 ? "ERROR node 5000 is given again with other coordinates (first at "
                                        : "ERROR element 4000 is given again with other nodes or attributes (first at ");
    const std::string line = " line " + std::to_string(at + 1) + ")";
    for (int tuning : {1, 0, 2}) {
      const Outcome o = read(deck, false, false, tuning, "plain_lines_again");
      EXPECT_TRUE(o.failed) << what << " tuning " << tuning;
      EXPECT_NE(o.message.find(want), std::string::npos) << o.message;
      EXPECT_NE(o.message.find(line), std::string::npos) << o.message << " wants" << line;
    }
  }
  // A CHEXA card takes two lines: its place is its continuation line.
  auto lines = nastran_lines();
  lines.insert(lines.end() - 2, "CHEXA   3000    1       1       2       17      16      226     227     +X");
  lines.insert(lines.end() - 2, "+X      242     241");
  const std::string deck = join(lines, "\n");
  const std::string line = " line " + std::to_string(kNodes + 2 * 3000 + 2) + ")";
  for (int tuning : {1, 0, 2}) {
    const Outcome o = read(deck, true, false, tuning, "plain_lines_again");
    EXPECT_TRUE(o.failed) << "CHEXA tuning " << tuning;
    EXPECT_NE(o.message.find("ERROR element 3000 is given again with other nodes or attributes (first at "), std::string::npos)
        << o.message;
    EXPECT_NE(o.message.find(line), std::string::npos) << o.message << " wants" << line;
  }
}

// A chain of nodes numbered `step` apart and two-node elements numbered so too, `elements` of
// them (going along the chain again when there are more elements than links).
std::vector<std::string> chain_lines(int nodes, int elements, int step) {
  std::vector<std::string> l{"*NODE, NSET=NALL"};
  char b[100];
  for (int i = 1; i <= nodes; ++i) {
    std::snprintf(b, sizeof b, "%d, %d.5, 0, %d", i * step, i, i % 7);
    l.push_back(b);
  }
  l.push_back("*ELEMENT, TYPE=T3D2, ELSET=EALL");
  for (int e = 1; e <= elements; ++e) {
    const int a = (e - 1) % (nodes - 1) + 1;
    std::snprintf(b, sizeof b, "%d, %d, %d", e * step, a * step, (a + 1) * step);
    l.push_back(b);
  }
  return l;
}

// The lines (from 0) that start the pieces of a chunk cut in `parts` (as the parallel tuning
// cuts it) from line 1 of `text` to its end, past the first.
std::vector<std::size_t> piece_start_lines(const std::string& text, std::size_t parts) {
  std::vector<std::size_t> out;
  const std::size_t begin = text.find('\n') + 1, bytes = text.size() - begin;
  for (std::size_t k = 1; k < parts; ++k) {
    const std::size_t nl = text.find('\n', begin + bytes / parts * k);
    if (nl == std::string::npos) break;
    out.push_back(std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(nl) + 1, '\n')));
  }
  return out;
}

// Node line b of a chain (node b, the nodes numbered one after another) made the node of line
// b - 2 again, as long as before, and the two elements of node b made to name node b - 1
// instead: every byte stays where it was, so the pieces are cut where they were.
void again_at(std::vector<std::string>& lines, std::size_t b, int chain) {
  std::string again = lines[b - 2];
  if (again.size() > lines[b].size() || std::to_string(b).size() != std::to_string(b - 1).size()) return;
  again.resize(lines[b].size(), ' ');
  lines[b] = again;
  for (std::size_t e = std::size_t(chain) + 2; e < lines.size(); ++e) {
    int number = 0, a = 0, z = 0;
    if (std::sscanf(lines[e].c_str(), "%d, %d, %d", &number, &a, &z) != 3) continue;
    const int g = int(b);  // the node of line b
    if (a != g && z != g) continue;
    lines[e] = std::to_string(number) + ", " + std::to_string(a == g ? g - 1 : a) + ", " + std::to_string(z == g ? g - 1 : z);
  }
}

// The fast path stores the ordinary records at the start of a chunk side by side and the rest
// one by one: wherever the ordinary run ends (a number given twice, a number lower than one
// before, a node not read yet, the table full, in a piece or at its start), the tables, places
// and messages are those of the line-by-line path.
TEST(PlainLines, OrdinaryRunEndsAsLineByLine) {
  constexpr int kChain = 6000;
  struct Edit {
    int at;  // the line (from 0: the node keyword line) to put the text before
    std::string text;
  };
  const int e0 = kChain + 1;  // the element keyword line
  struct Case {
    const char* name;
    int step, elements, capacity;
    bool fails;
    std::vector<Edit> edits;
  };
  std::vector<Edit> low_nodes, low_elements;
  for (int k = 0; k < 12; ++k) {
    // New numbers lower than the one before them, one in every few hundred lines.
    low_nodes.push_back({1 + 450 * k + 37 * (k % 3), std::to_string(3 * (300 * k + 5) + 1) + ", 1, 2, 3"});
    low_elements.push_back({e0 + 1 + 450 * k + 37 * (k % 3), std::to_string(3 * (300 * k + 5) + 2) + ", 3, 6"});
  }
  const Case cases[] = {
      {"numbers one after another", 1, kChain - 1, 12000, false, {}},
      {"numbers with gaps", 3, kChain - 1, 60000, false, {}},
      {"a node number lower than one before", 3, kChain - 1, 60000, false, {{4000, "3001, 1, 1, 1"}}},
      {"node numbers lower than one before all through", 3, kChain - 1, 60000, false, low_nodes},
      {"element numbers lower than one before all through", 3, kChain - 1, 60000, false, low_elements},
      {"the same node again", 1, kChain - 1, 12000, false, {{3000, "100, 100.5, 0, 2"}}},
      {"a node again with other coordinates", 3, kChain - 1, 60000, true, {{5500, "7500, 1, 1, 1"}}},
      {"the same element again", 1, kChain - 1, 12000, false, {{e0 + 3000, "40, 40, 41"}}},
      {"an element again with other nodes", 3, kChain - 1, 60000, true, {{e0 + 5000, "6000, 3, 6"}}},
      {"an element of a node a later block gives", 1, kChain - 1, 12000, false,
       {{e0 + 2500, "7000, 1, 6001"}, {e0 + kChain, "*NODE\n6001, 1, 2, 3"}}},
      {"an element of a node never given", 1, kChain - 1, 12000, true, {{e0 + 2500, "7000, 1, 6001"}}},
      {"the node table full", 1, kChain - 1, 4321, true, {}},
      {"the element table full", 1, 2 * kChain, kChain + 777, true, {}},
  };
  // Node numbers given again where the pieces of the node block start, and where a chunk starts
  // after a comment line (the fast path waits some lines after a line that is not plain).
  for (const char* end : {"\n", "\r\n"}) {
    std::vector<std::string> lines = chain_lines(kChain, kChain - 1, 1);
    const std::vector<std::size_t> starts = piece_start_lines(join(lines, end), 7);
    ASSERT_EQ(starts.size(), 6u);
    for (std::size_t b : starts)
      if (b > 3 && b < std::size_t(kChain)) again_at(lines, b, kChain);
    std::string deck = join(lines, end);
    EXPECT_EQ(piece_start_lines(deck, 7), starts) << "the pieces are cut as before";
    std::vector<std::string> more = lines;
    more.insert(more.begin() + 5000, "** a comment");
    for (int k = 1; k <= 40; ++k) more.insert(more.begin() + 5001, lines[std::size_t(k)]);
    for (const std::string& d : {deck, join(more, end)}) {
      const Outcome plain = read(d, false, false, 1, "plain_lines_plain");
      EXPECT_FALSE(plain.failed) << plain.box << plain.message;
      EXPECT_EQ(plain.nodes, kChain - 3) << "three nodes given again at piece starts";
      for (int tuning : {0, 2, 3})
        expect_same(plain, read(d, false, false, tuning, "plain_lines_fast"), "again where a piece or chunk starts, tuning " + std::to_string(tuning));
    }
  }
  for (const Case& c : cases) {
    std::vector<std::string> lines = chain_lines(kChain, c.elements, c.step);
    // From the last edit back, so that each one's line is counted in the chain as written.
    for (auto e = c.edits.rbegin(); e != c.edits.rend(); ++e) lines.insert(lines.begin() + e->at, e->text);
    for (const char* end : {"\n", "\r\n"}) {
      const std::string deck = join(lines, end);
      const std::string what = std::string(c.name) + (end[1] ? " (CR LF)" : "");
      const Outcome plain = read(deck, false, false, 1, "plain_lines_plain", c.capacity);
      EXPECT_EQ(plain.failed, c.fails) << what << ": " << plain.box << plain.message;
      if (!c.fails) {
        EXPECT_GE(plain.nodes, kChain) << what;
      }
      for (int tuning : {0, 2, 3}) {
        const Outcome fast = read(deck, false, false, tuning, "plain_lines_fast", c.capacity);
        expect_same(plain, fast, what + " tuning " + std::to_string(tuning));
      }
    }
  }
}

// The in-place real of the fast paths gives from_chars's double, to the bit, or refuses.
TEST(PlainLines, RealWordsAsFromChars) {
  const char* words[] = {"0",        "-0",       "+0.5",      "1.",        ".5",         "1e5",       "1E+05",     "-2.5e-3",
                         "0.00E+00", "1.000000", "123456789012345678", "0.1234567890123456789", "9007199254740993",
                         "1e22",     "1e23",     "1e-22",     "1e-23",     "4.9e-324",  "1.7976931348623157e308",
                         "1e309",    "nan",      "inf",       "1.5-3",     "1e",        "e5",        "+-1",       "1..2",
                         "12345678901234567890123", "1e0001", "1e12345"};
  for (const char* w : words) {
    const char* p = w;
    const char* e = w + std::strlen(w);
    double fast = 0, slow = 0;
    const bool ok = core::real_word(p, e, fast);
    const char* s = *w == '+' ? w + 1 : w;
    const auto r = std::from_chars(s, e, slow);
    const bool whole = r.ec == std::errc() && r.ptr == e && slow - slow == 0;
    if (ok && p == e) {
      EXPECT_TRUE(whole) << w;
      EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << w;
    } else {
      EXPECT_FALSE(ok && p == e) << w;
    }
  }
}

std::vector<std::string> numbers_of_every_length();

// The short forms of a real and a whole number read from one load give what the general readings
// give (value to the bit, end, refusal) for every short word and whatever follows it, and take
// the coordinates the mesh writers write.
TEST(PlainLines, ShortRealsAsTheGeneralReading) {
  std::vector<std::string> words;
  for (const char* sign : {"", "-", "+"})
    for (int whole = 0; whole <= 8; ++whole)
      for (int fraction = -1; fraction <= 8; ++fraction) {
        std::string w = sign + std::string("9081726354").substr(0, std::size_t(whole));
        if (fraction >= 0) w += "." + std::string("5060718293").substr(0, std::size_t(fraction));
        words.push_back(w);
      }
  for (const char* w : {"0.", "-0.", "0.0", "-0.000", "1..2", "1.5.", "--1", "+-1", "", "."}) words.push_back(w);
  int taken = 0;
  for (const std::string& w : words)
    for (const char* tail : {",", ", ", " ", "\n", "\r\n", "e5", "E+1", ".", "5", "*", "\t,"}) {
      const std::string text = w + tail + "         ";
      const char* const e = text.data() + text.size();
      const char *fast = text.data(), *slow = text.data();
      double a = -7, b = -7;
      if (!core::short_real(fast, e, a)) {
        EXPECT_EQ(fast, text.data()) << text;
        EXPECT_EQ(a, -7) << text;
        continue;
      }
      ++taken;
      ASSERT_TRUE(core::real_word_other(slow, e, b)) << text;
      EXPECT_EQ(fast, slow) << text;
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
    }
  EXPECT_GT(taken, 300);
  for (const char* w : {"58., ", "-0.125, ", "1234.5\n", "7,", "-.5 "}) {
    const std::string text = std::string(w) + "        ";
    const char* p = text.data();
    double v = 0;
    EXPECT_TRUE(core::short_real(p, text.data() + text.size(), v)) << w;
  }
  // The short whole number likewise against whole_word.
  taken = 0;
  for (const std::string& w : numbers_of_every_length())
    for (const char* tail : {",", ", ", "\n", "\r\n", ".5", "x"}) {
      const std::string text = w + tail + "        ";
      const char* p = text.data();
      std::uint32_t fast = 77;
      std::int64_t slow = 0;
      const unsigned n = core::short_whole(p, text.data() + text.size(), fast);
      if (n == 0) {
        EXPECT_EQ(fast, 77u) << text;
        continue;
      }
      ++taken;
      ASSERT_TRUE(core::whole_word(p, text.data() + text.size(), slow)) << text;
      EXPECT_EQ(std::int64_t(fast), slow) << text;
      EXPECT_EQ(p, text.data() + n) << text;
      // With the two bytes after the digits, from the same load.
      std::uint32_t at = 77;
      unsigned after = 0;
      EXPECT_EQ(core::short_whole_at(text.data(), at, after), n) << text;
      EXPECT_EQ(at, fast) << text;
      EXPECT_EQ(after, core::byte_pair(text[n], text[n + 1])) << text;
    }
  EXPECT_GT(taken, 50);
}

// The numbers as the mesh writers give them, of every length from one digit to past the limits
// (18 digits for a whole number, 19 for a mantissa), signed and not, with and without a point.
std::vector<std::string> numbers_of_every_length() {
  std::vector<std::string> out;
  const std::string digits = "9081726354637281900918273645";
  for (std::size_t n = 1; n <= 22; ++n) {
    const std::string d = digits.substr(0, n), z = std::string(n - 1, '0') + "7";
    for (const std::string sign : {"", "-", "+"}) {
      out.push_back(sign + d);
      out.push_back(sign + z);
      out.push_back(sign + d + ".");
      out.push_back(sign + d.substr(0, n / 2) + "." + d.substr(n / 2));
      out.push_back(sign + "." + d);
      out.push_back(sign + d + "e-3");
    }
  }
  for (const char* w : {"", "-", "+", "+-1", "1-", "12a", "0x1F", "1:", "1/", "00000000000000000001", "999999999999999999",
                        "1000000000000000000", "-999999999999999999"})
    out.push_back(w);
  return out;
}

// The in-place whole number reads eight bytes at a time where the text goes on: whatever follows
// the word, it gives what from_chars gives for its sign and first 18 digits, and refuses a word of
// no digit or of more than 18.
TEST(PlainLines, WholeWordsAsFromChars) {
  for (const std::string& w : numbers_of_every_length())
    for (const char* tail : {"", ",", ", 12345678, 9\n", " \t", "\r\n", "*NODE"}) {
      const std::string text = w + tail;
      const char* p = text.data();
      const char* const e = text.data() + text.size();
      std::int64_t fast = -77;
      const bool ok = core::whole_word(p, e, fast);
      // The reference: the sign, the run of digits, from_chars over them.
      const char* s = text.data();
      const bool neg = s < e && *s == '-';
      if (s < e && (*s == '-' || *s == '+')) ++s;
      const char* d = s;
      while (d < e && *d >= '0' && *d <= '9') ++d;
      std::int64_t slow = 0;
      const bool plain = d > s && d - s <= 18 && std::from_chars(s, d, slow).ec == std::errc();
      EXPECT_EQ(ok, plain) << text;
      if (ok && plain) {
        EXPECT_EQ(fast, neg ? -slow : slow) << text;
        EXPECT_EQ(p, d) << text;
      } else {
        EXPECT_EQ(p, text.data()) << text;
        EXPECT_EQ(fast, -77) << text;
      }
    }
}

// The in-place real gives the same where the text goes on as for the word alone (checked against
// from_chars above): a following separator changes neither its value nor its end.
TEST(PlainLines, RealWordsInLongerText) {
  std::vector<std::string> words = numbers_of_every_length();
  for (const char* w : {"0.00E+00", "1.000000", "0.1234567890123456789", "9007199254740993", "1e22", "1e23", "4.9e-324",
                        "1.7976931348623157e308", "1e309", "nan", "1e", "1..2", "1e0001", "-5.99681E-02", "12.5"})
    words.push_back(w);
  for (const std::string& w : words) {
    const char* a = w.data();
    const char* const ae = w.data() + w.size();
    double alone = 0;
    const bool whole = core::real_word(a, ae, alone) && a == ae;
    // The word alone, checked against from_chars: its value to the bit, or no whole word.
    double slow = 0;
    const char* s = !w.empty() && w[0] == '+' ? w.data() + 1 : w.data();
    const auto r = std::from_chars(s, ae, slow);
    if (whole) {
      EXPECT_TRUE(r.ec == std::errc() && r.ptr == ae) << w;
      EXPECT_EQ(std::memcmp(&alone, &slow, sizeof slow), 0) << w;
    }
    for (const char* tail : {",", ", 12345678.5, 9.\n", " \t", "\r\n", "*NODE"}) {
      const std::string text = w + tail;
      const char* p = text.data();
      double fast = 0;
      const bool ok = core::real_word(p, text.data() + text.size(), fast) && p == text.data() + w.size();
      EXPECT_EQ(ok, whole) << text;
      if (ok && whole) {
        EXPECT_EQ(std::memcmp(&fast, &alone, sizeof fast), 0) << text;
      }
    }
  }
}

}  // namespace plain_lines_test
