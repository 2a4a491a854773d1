#include "import/vtk_reader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <type_traits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/number_parse.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "import/deck_file.h"
#include "import/reader_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"

namespace importer {

namespace {

// VTK cell types whose slots the element rows arrange their own way.
constexpr int kVtkTetra = 10;
constexpr int kVtkWedge = 13;

// Blank-separated tokens over the lines of the file; a section's count ends on a line boundary.
class Tokens {
 public:
  explicit Tokens(DeckFile& f) : f_(f) {}
  bool next(std::string_view& tok) {
    for (;;) {
      while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
      if (pos_ < line_.size()) {
        const std::size_t b = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t') ++pos_;
        tok = line_.substr(b, pos_ - b);
        return true;
      }
      if (!f_.next(line_)) return false;
      pos_ = 0;
    }
  }
  // The rest of the current line is dropped.
  void end_line() { line_ = {}, pos_ = 0; }
  // Whether the current line has more words.
  bool rest_filled() const { return line_.find_first_not_of(" \t\r", pos_) != std::string_view::npos; }

 private:
  DeckFile& f_;
  std::string_view line_;
  std::size_t pos_ = 0;
};

std::string_view word(std::string_view line, int k) {
  std::size_t i = 0;
  for (int n = 0;; ++n) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (n == k || b == i) return line.substr(b, i - b);
  }
}

std::string_view last_word(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  const std::size_t b = line.find_last_of(" \t");
  return b == std::string_view::npos ? line : line.substr(b + 1);
}

std::string lower_word(std::string_view line, int k) { return core::lower_ascii(std::string(word(line, k))); }

// The next line that is not blank.
bool next_filled(DeckFile& f, std::string_view& line) {
  while (f.next(line))
    if (line.find_first_not_of(" \t") != std::string_view::npos) return true;
  return false;
}

std::string dec(std::int64_t v) { return std::to_string(v); }

// Large blocks of points, cells and cell types are read by several threads at once when they are
// laid out plainly (the word count the header gives, one cell a line): each thread counts its
// piece's words, then reads its piece again writing each value to its row. Anything else goes
// the word-by-word way below, which reports the fault as before.
constexpr std::size_t kMinPiece = 64 * 1024;

// A word as token_real and token_int take it whole: one leading '+' allowed.
template <class T>
bool number_word(const char*& p, const char* e, T& v) {
  const char* q = p;
  if (!core::number_word(q, e, v)) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) return false;  // "nan" and "inf" are no coordinates
  }
  p = q;
  return true;
}

// An index word: up to 17 plain digits are summed here, anything else goes to number_word.
bool index_word(const char*& p, const char* e, std::int64_t& v) {
  const char* s = p < e && *p == '+' ? p + 1 : p;
  const char* q = s;
  std::int64_t x = 0;
  while (q < e && q - s < 17 && unsigned(*q - '0') < 10u) x = x * 10 + (*q++ - '0');
  if (q == s || (q < e && unsigned(*q - '0') < 10u)) return number_word(p, e, v);
  v = x;
  p = q;
  return true;
}

// Scans every piece of `b` side by side with scan(k, piece); true when all were plain and
// the words add up to `words`.
template <class Scan>
bool scan_block(NumberBlock& b, std::int64_t words, Scan&& scan) {
  if (!b.usable || b.pieces.empty()) return false;
  std::atomic<bool> good{true};
  run_pieces(b.pieces.size(), [&](std::size_t k) {
    if (!scan(k, b.pieces[k])) good.store(false);
  });
  std::int64_t total = 0;
  for (const auto& piece : b.pieces) total += piece.words;
  return good && total == words;
}

// One progress step for each row from `from` + 1 to `to` whose number ends in 0001, as the
// word-by-word reading takes them.
void progress_over(State& st, std::int64_t from, std::int64_t to) {
  std::int64_t i = from + 1 + ((1 - (from + 1)) % 10000 + 10000) % 10000;
  for (; i <= to; i += 10000) progress_step(st);
}

// Where each piece's values start: piece k's first word is words_before[k] of the block.
std::vector<std::int64_t> words_before(const NumberBlock& b) {
  std::vector<std::int64_t> first(b.pieces.size(), 0);
  for (std::size_t k = 1; k < first.size(); ++k) first[k] = first[k - 1] + b.pieces[k - 1].words;
  return first;
}

// True when the word read ends at a blank or line end, as scan_words checks only after the
// value is stored: a value cut from a longer word is not stored.
bool word_ends(const char* p, const char* e) { return p == e || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'; }

// A word passed over unread (the counting pass); the reading pass checks it.
bool skip_word(const char*& p, const char* e, bool) {
  while (p < e && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
  return true;
}

// The n points (three values each) from the reading position straight into the node rows after
// `node_base`; false, with the position and the counts unmoved, when the block is not plain.
// A first pass counts each piece's words, so the second writes each value to its row at once.
bool points_in_parallel(core::ModelTables& m, DeckFile& f, std::int32_t node_base, std::int64_t n) {
  if (n < 1) return false;
  NumberBlock b = f.number_block(kMinPiece);
  if (!scan_block(b, 3 * n, [](std::size_t, BlockPiece& piece) { return scan_words(piece, skip_word); })) return false;
  const std::vector<std::int64_t> first = words_before(b);
  std::atomic<bool> good{true};
  run_pieces(b.pieces.size(), [&](std::size_t k) {
    BlockPiece piece{b.pieces[k].begin, b.pieces[k].end};
    std::int32_t i = node_base + std::int32_t(first[k] / 3) + 1;
    int c = int(first[k] % 3) + 1;
    const bool ok = scan_words(piece, [&](const char*& p, const char* e, bool) {
      double x = 0;
      if (!number_word(p, e, x) || !word_ends(p, e)) return false;
      if (c == 1) m.node_num[i] = i;
      m.node_xyz[i][c] = x;
      if (++c == 4) c = 1, ++i;
      return true;
    });
    if (!ok) good.store(false);
  });
  if (!good) return false;
  m.node_count = node_base + std::int32_t(n);
  f.skip_block(b);
  return true;
}

// The cells, one a line, into the element rows after `elem_base` (point indices below `points`
// after `node_base`) and their node counts into `counts`; false when the block is not plain.
bool cells_in_parallel(core::ModelTables& m, DeckFile& f, std::int32_t elem_base, std::int32_t node_base,
                       std::int64_t cells, std::int64_t size, std::int64_t points, std::vector<std::uint8_t>& counts) {
  if (size < 1) return false;
  NumberBlock b = f.number_block(kMinPiece);
  // First pass: each piece's cells (the first words of its lines), so the second knows their rows.
  std::vector<std::int64_t> piece_cells(b.pieces.size(), 0);
  // (Counted on the thread's own, as neighbouring pieces' counts share a cache line.)
  const bool counted = scan_block(b, size, [&](std::size_t k, BlockPiece& piece) {
    std::int64_t lines = 0;
    const bool ok = scan_words(piece, [&](const char*& p, const char* e, bool first_on_line) {
      lines += first_on_line;
      return skip_word(p, e, first_on_line);
    });
    piece_cells[k] = lines;
    return ok;
  });
  std::int64_t total = 0;
  for (const std::int64_t c : piece_cells) total += c;
  if (!counted || total > cells) return false;
  counts.assign(std::size_t(total), 0);
  std::vector<std::int64_t> first(b.pieces.size(), 0);
  for (std::size_t k = 1; k < first.size(); ++k) first[k] = first[k - 1] + piece_cells[k - 1];
  std::atomic<bool> good{true};
  run_pieces(b.pieces.size(), [&](std::size_t k) {
    BlockPiece piece{b.pieces[k].begin, b.pieces[k].end};
    std::int64_t c = first[k] - 1, left = 0;
    std::int32_t* slots = nullptr;
    int q = 0;
    const bool words_ok = scan_words(piece, [&](const char*& p, const char* e, bool first_on_line) {
      std::int64_t x = 0;
      if (!index_word(p, e, x) || !word_ends(p, e)) return false;
      if (first_on_line) {
        if (left != 0 || x < 1 || x > 10) return false;
        left = x;
        counts[std::size_t(++c)] = std::uint8_t(x);
        slots = m.elem_conn[std::size_t(elem_base + c + 1)];
        q = 0;
      } else {
        if (left == 0 || x < 0 || x >= points) return false;
        --left;
        slots[++q] = std::int32_t(x + node_base + 1);
      }
      return true;
    });
    if (!words_ok || left != 0) good.store(false);
  });
  if (!good) {
    counts.clear();
    return false;
  }
  m.elem_count = elem_base + std::int32_t(total);
  f.skip_block(b);
  return true;
}

// `count` cell types into `types`; false when the block is not plain.
bool types_in_parallel(DeckFile& f, std::int64_t count, std::vector<std::int32_t>& types) {
  if (count < 1) return false;
  NumberBlock b = f.number_block(kMinPiece);
  std::vector<std::vector<std::int32_t>> values(b.pieces.size());
  const bool plain = scan_block(b, count, [&](std::size_t k, BlockPiece& piece) {
    return scan_words(piece, [&](const char*& p, const char* e, bool) {
      std::int64_t t = 0;
      // A type past 32 bits is left to the word-by-word way, which refuses it.
      if (!index_word(p, e, t) || t < INT32_MIN || t > INT32_MAX) return false;
      values[k].push_back(std::int32_t(t));
      return true;
    });
  });
  if (!plain) return false;
  types.clear();
  types.reserve(std::size_t(count));
  for (const auto& v : values) types.insert(types.end(), v.begin(), v.end());
  f.skip_block(b);
  return true;
}

enum class Target { none, cell_id, cell_u, cell_p, point_u, point_p };

Target target_of(bool cell, const std::string& name) {
  const bool p = name == "p" || (name.size() > 1 && name[0] == 'p' && name.find("mean") != std::string::npos);
  if (cell && name == "cellid") return Target::cell_id;
  if (name == "u") return cell ? Target::cell_u : Target::point_u;
  if (p) return cell ? Target::cell_p : Target::point_p;
  return Target::none;
}

// One read of a legacy VTK file: its steps share the file, the token stream and the bases of
// the rows it adds. Each step returns false after reporting the failure.
struct VtkRead {
  State& st;
  core::ModelTables& m;
  DeckFile& f;
  Tokens tokens;
  std::int64_t C = 0;
  std::int32_t node_base = 0, elem_base = 0;
  std::int64_t points = 0;
  std::vector<std::uint8_t> counts;

  bool fail(const std::string& what_en, const std::string& what_ja) {
    reader_failed(st, f.where(what_en, what_ja));
    return false;
  }
  bool bad(std::string_view tok) { return fail(bad_number(st, tok), bad_number(st, tok)); }
  bool file_error() {
    reader_failed(st, f.error());
    return false;
  }
  bool header(std::int64_t& n);
  bool read_points(std::int64_t n);
  bool read_cells();
  bool read_offset_cells(std::int64_t offset_count, std::int64_t size);
  bool read_offsets(std::int64_t count, std::int64_t size, std::vector<std::int64_t>& offsets);
  bool read_connectivity(const std::vector<std::int64_t>& offsets);
  bool ends_early(std::string_view tok, std::int64_t v, std::int64_t n, const char* list, const char* list_ja, const char* of_en,
                  const char* of_ja);
  bool values_follow();
  bool skip_metadata();
  void metadata_block();
  bool cell_types();
  bool field_arrays(bool& point_values);
};

bool VtkRead::header(std::int64_t& n) {
  // 2. Header: the POINTS line within the first six lines; a binary file has no ASCII line.
  std::string_view line, tok;
  bool ascii = false, binary = false, found = false;
  for (int k = 0; k < 6 && f.next(line); ++k) {
    // The dataset's own field data (the time value that newer OpenFOAM writes before the points)
    // is passed over and does not count as a header line.
    if (starts_with_nocase(line, "field")) {
      std::int64_t arrays = 0;
      if (!token_int(last_word(line), arrays)) return bad(last_word(line));
      for (std::int64_t a = 0; a < arrays && f.next(line); ++a) {
        std::int64_t comps = 0, tuples = 0;
        if (!token_int(word(line, 1), comps) || !token_int(word(line, 2), tuples)) return bad(line);
        for (std::int64_t v = 0; v < comps * tuples && tokens.next(tok); ++v) {
        }
        tokens.end_line();
      }
      --k;
      continue;
    }
    if (lower_word(line, 0) == "metadata") {
      metadata_block();
      --k;
      continue;
    }
    if (starts_with_nocase(line, "ascii")) ascii = true;
    if (starts_with_nocase(line, "binary")) binary = true;
    if (starts_with_nocase(line, "point")) {
      found = true;
      break;
    }
  }
  if (!f.ok()) return file_error();
  if (binary && !ascii)
    return fail("binary VTK files cannot be read; write the file as ASCII", "バイナリーの VTK ファイルは読めません。Ascii で出力してください");
  if (!found) return fail("no POINTS line in the first six lines", "先頭6行に POINTS 行がありません");
  if (!token_int(word(line, 1), n) || n < 0) return bad(word(line, 1));
  node_base = m.node_count;
  elem_base = m.elem_count;
  if (node_base + n > C - 1)
    return fail("Number of Nodes Exceed limitation " + dec(C), "節点が上限" + dec(C) + "を超えています");

  return true;
}

bool VtkRead::read_points(std::int64_t n) {
  std::string_view tok;
  // 3. Points: three values a node, any number a line.
  const bool points_taken = points_in_parallel(m, f, node_base, n);
  if (points_taken) progress_over(st, node_base, node_base + n);
  std::int64_t v = points_taken ? 3 * n : 0;
  for (; v < 3 * n; ++v) {
    if (!tokens.next(tok)) break;
    double x = 0;
    if (!token_real(tok, x)) return bad(tok);
    const int c = int(v % 3) + 1;
    if (c == 1) {
      const std::int32_t i = ++m.node_count;
      m.node_num[i] = i;
      if (i % 10000 == 1) progress_step(st);
    }
    m.node_xyz[m.node_count][c] = x;
  }
  tokens.end_line();
  if (!f.ok()) return file_error();
  // A cut-off file would leave its last point without all its coordinates and cells without it.
  if (v < 3 * n)
    return fail("the file ends after " + dec(v) + " of the " + dec(3 * n) + " coordinates of the " + dec(n) + " points",
                "点 " + dec(n) + " 個の座標 " + dec(3 * n) + " 個のうち " + dec(v) + " 個でファイルが終わっています");
  points = m.node_count - node_base;
  const std::size_t lookup_rows = m.node_num_to_idx.size();
  // The rows before the file's keep their order (a later row wins a shared number); the file's
  // rows carry their own distinct numbers, which win over those, so they go side by side.
  for (std::int32_t i = 1; i <= node_base; ++i)
    if (std::size_t(m.node_num[i]) < lookup_rows) m.node_num_to_idx[m.node_num[i]] = i;
  const std::int64_t parts = std::clamp<std::int64_t>(points / 65536, 1, 8);
  run_pieces(std::size_t(parts), [&](std::size_t k) {
    const std::int32_t from = node_base + std::int32_t(points * std::int64_t(k) / parts) + 1;
    const std::int32_t to = node_base + std::int32_t(points * std::int64_t(k + 1) / parts);
    for (std::int32_t i = from; i <= to; ++i)
      if (std::size_t(m.node_num[i]) < lookup_rows) m.node_num_to_idx[m.node_num[i]] = i;
  });

  return true;
}

bool VtkRead::read_cells() {
  std::string_view line, tok;
  // 4. Cells: the node count of each cell, then its point indices (Gmsh puts a blank line before).
  if (!skip_metadata()) return file_error();
  if (!next_filled(f, line)) return f.ok() ? fail("no CELLS line", "CELLS 行がありません") : file_error();
  std::int64_t cells = 0, size = 0;
  if (!token_int(word(line, 1), cells)) return bad(word(line, 1));
  if (!token_int(word(line, 2), size)) return bad(word(line, 2));
  // Newer writers (VTK 9, meshio) give the cells as an offset list and a connectivity list; the
  // header's counts are then those of the two lists.
  const bool more = next_filled(f, line);
  if (!f.ok()) return file_error();
  if (more && lower_word(line, 0) == "offsets") return read_offset_cells(cells, size);
  if (more) f.unread();
  if (elem_base + cells > C - 1)
    return fail("Number of element Exceed limitation " + dec(C), "要素数が上限" + dec(C) + "を超えています");
  const bool cells_taken = cells_in_parallel(m, f, elem_base, node_base, cells, size, points, counts);
  if (cells_taken)
    progress_over(st, elem_base, m.elem_count);
  else
    counts.reserve(std::size_t(std::max<std::int64_t>(cells, 0)));
  std::int64_t k = 0, have = 0;
  std::int64_t v = cells_taken ? size : 0;
  for (; v < size; ++v) {
    if (!tokens.next(tok)) break;
    std::int64_t x = 0;
    if (!token_int(tok, x)) return bad(tok);
    if (have == k) {
      // A new cell; the element row has ten node slots.
      if (std::int64_t(counts.size()) >= cells || x < 1 || x > 10)
        return fail("a cell of " + dec(x) + " nodes cannot be stored (1 to 10 nodes, " + dec(cells) + " cells)",
                    dec(x) + " 節点のセルは読めません (1～10節点, セル数 " + dec(cells) + ")");
      k = x;
      have = 0;
      counts.push_back(std::uint8_t(k));
      if (++m.elem_count % 10000 == 1) progress_step(st);
      continue;
    }
    if (x < 0 || x >= points)
      return fail("point index " + dec(x) + " is not among the " + dec(points) + " points",
                  "点番号 " + dec(x) + " は点数 " + dec(points) + " の範囲外です");
    m.elem_conn[m.elem_count][++have] = node_base + std::int32_t(x) + 1;
  }
  tokens.end_line();
  if (!f.ok()) return file_error();
  // A cut-off file would leave its last cell without some of its nodes.
  if (v < size)
    return fail("the file ends after " + dec(v) + " of the " + dec(size) + " numbers of the cell list",
                "セルリストの数値 " + dec(size) + " 個のうち " + dec(v) + " 個でファイルが終わっています");
  if (have < k)
    return fail("the cell list of " + dec(size) + " numbers ends inside a cell of " + dec(k) + " nodes",
                "数値 " + dec(size) + " 個のセルリストが " + dec(k) + " 節点のセルの途中で終わっています");

  return true;
}

// A value list that stops short of its count: at the end of the file, or at the next section's
// keyword, which would otherwise be refused as a bad number.
bool VtkRead::ends_early(std::string_view tok, std::int64_t v, std::int64_t n, const char* list, const char* list_ja,
                         const char* of_en, const char* of_ja) {
  if (tok.empty())
    return fail("the file ends after " + dec(v) + " of the " + dec(n) + " " + of_en,
                std::string(of_ja) + " " + dec(n) + " 個のうち " + dec(v) + " 個でファイルが終わっています");
  return fail("the " + std::string(list) + " list of " + dec(n) + " " + of_en + " ends after " + dec(v) + " of them, at " + std::string(tok),
              std::string(list_ja) + "の" + of_ja + " " + dec(n) + " 個が " + dec(v) + " 個で終わり " + std::string(tok) + " が続いています");
}

// Whether a number follows the list just read, on its line or the next filled one: a list longer
// than its header says, whose tail would be lost.
bool VtkRead::values_follow() {
  if (tokens.rest_filled()) return true;
  tokens.end_line();
  std::string_view line;
  if (!next_filled(f, line)) return false;
  f.unread();
  const char c = line[line.find_first_not_of(" \t")];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// VTK 9 follows an array with its metadata (the information keys of a range it computed, the
// names of its components), a block that a blank line ends; nothing in it is read.
void VtkRead::metadata_block() {
  std::string_view line;
  while (f.next(line) && line.find_first_not_of(" \t\r") != std::string_view::npos) {
  }
}

// Passes over a metadata block when one comes next; false on a file error.
bool VtkRead::skip_metadata() {
  std::string_view line;
  if (!next_filled(f, line)) return f.ok();
  if (lower_word(line, 0) == "metadata")
    metadata_block();
  else
    f.unread();
  return f.ok();
}

bool is_section_word(std::string_view tok) {
  const std::string w = core::lower_ascii(std::string(tok));
  return w == "offsets" || w == "connectivity" || w == "cell_types" || w == "cell_data" || w == "point_data" || w == "field" ||
         w == "metadata";
}

bool VtkRead::read_offset_cells(std::int64_t offset_count, std::int64_t size) {
  if (offset_count < 0) return bad(dec(offset_count));
  if (size < 0) return bad(dec(size));
  const std::int64_t cells = std::max<std::int64_t>(offset_count - 1, 0);
  if (elem_base + cells > C - 1)
    return fail("Number of element Exceed limitation " + dec(C), "要素数が上限" + dec(C) + "を超えています");
  std::vector<std::int64_t> offsets;
  if (!read_offsets(offset_count, size, offsets)) return false;
  std::string_view line;
  if (!skip_metadata()) return file_error();
  if (!next_filled(f, line) || lower_word(line, 0) != "connectivity")
    return f.ok() ? fail("no CONNECTIVITY line after the offsets", "オフセットの後に CONNECTIVITY 行がありません") : file_error();
  return read_connectivity(offsets);
}

// The offsets, each checked as it comes: from 0, rising by 1 to 10 nodes a cell, ending at the
// connectivity's size.
bool VtkRead::read_offsets(std::int64_t count, std::int64_t size, std::vector<std::int64_t>& offsets) {
  std::string_view tok;
  offsets.reserve(std::size_t(std::min<std::int64_t>(count, C)));
  for (std::int64_t v = 0; v < count; ++v) {
    if (!tokens.next(tok)) return f.ok() ? ends_early({}, v, count, "OFFSETS", "OFFSETS ", "offsets", "オフセット") : file_error();
    std::int64_t x = 0;
    if (!token_int(tok, x))
      return is_section_word(tok) ? ends_early(tok, v, count, "OFFSETS", "OFFSETS ", "offsets", "オフセット") : bad(tok);
    if (v == 0 && x != 0) return fail("the first offset is " + dec(x) + ", not 0", "最初のオフセットが 0 でなく " + dec(x) + " です");
    if (v > 0 && x <= offsets.back())
      return fail("the offsets do not increase: " + dec(x) + " follows " + dec(offsets.back()),
                  "オフセットが増えていません: " + dec(offsets.back()) + " の次が " + dec(x) + " です");
    if (x > size)
      return fail("the offset " + dec(x) + " runs past the " + dec(size) + " point indices of the connectivity",
                  "オフセット " + dec(x) + " が接続リストの点番号 " + dec(size) + " 個を超えています");
    // The element row has ten node slots.
    if (v > 0 && x - offsets.back() > 10)
      return fail("a cell of " + dec(x - offsets.back()) + " nodes cannot be stored (1 to 10 nodes, " + dec(count - 1) + " cells)",
                  dec(x - offsets.back()) + " 節点のセルは読めません (1～10節点, セル数 " + dec(count - 1) + ")");
    offsets.push_back(x);
  }
  if (values_follow())
    return fail("more offsets follow than the " + dec(count) + " of the CELLS line", "CELLS 行のオフセット数 " + dec(count) + " より多くの値が続いています");
  if (!f.ok()) return file_error();
  const std::int64_t last = offsets.empty() ? 0 : offsets.back();
  if (last != size)
    return fail("the offsets end at " + dec(last) + ", yet the connectivity has " + dec(size) + " point indices",
                "オフセットの終わり " + dec(last) + " が接続リストの点番号の数 " + dec(size) + " と合いません");
  return true;
}

// The point indices, cell by cell as the offsets cut them.
bool VtkRead::read_connectivity(const std::vector<std::int64_t>& offsets) {
  std::string_view tok;
  const std::int64_t size = offsets.empty() ? 0 : offsets.back();
  std::size_t c = 0;
  counts.reserve(offsets.size());
  for (std::int64_t v = 0; v < size; ++v) {
    if (!tokens.next(tok))
      return f.ok() ? ends_early({}, v, size, "CONNECTIVITY", "CONNECTIVITY ", "point indices", "点番号") : file_error();
    std::int64_t x = 0;
    if (!token_int(tok, x))
      return is_section_word(tok) ? ends_early(tok, v, size, "CONNECTIVITY", "CONNECTIVITY ", "point indices", "点番号") : bad(tok);
    if (x < 0 || x >= points)
      return fail("point index " + dec(x) + " is not among the " + dec(points) + " points",
                  "点番号 " + dec(x) + " は点数 " + dec(points) + " の範囲外です");
    if (v == offsets[c]) {
      // The first index of the next cell.
      counts.push_back(std::uint8_t(offsets[c + 1] - offsets[c]));
      if (++m.elem_count % 10000 == 1) progress_step(st);
      ++c;
    }
    m.elem_conn[m.elem_count][v - offsets[c - 1] + 1] = node_base + std::int32_t(x) + 1;
  }
  if (values_follow())
    return fail("more point indices follow than the " + dec(size) + " of the CELLS line",
                "CELLS 行の点番号数 " + dec(size) + " より多くの値が続いています");
  if (!f.ok()) return file_error();
  return true;
}

bool VtkRead::cell_types() {
  std::string_view line, tok;
  // 5. The cell types decide the kinds; without them the node counts do.
  std::vector<std::int32_t> types;
  const std::int64_t cells_read_hint = std::int64_t(counts.size());
  if (!skip_metadata()) return file_error();
  if (next_filled(f, line)) {
    if (lower_word(line, 0) == "cell_types") {
      std::int64_t count = 0;
      if (!token_int(word(line, 1), count)) return bad(word(line, 1));
      const bool types_taken = types_in_parallel(f, count, types);
      if (!types_taken) types.reserve(std::size_t(std::clamp<std::int64_t>(count, 0, cells_read_hint)));
      for (std::int64_t v = 0; !types_taken && v < count && tokens.next(tok); ++v) {
        std::int64_t t = 0;
        // Cut to 32 bits, 4294967306 would read as a tetrahedron (10).
        if (!token_int(tok, t) || t < INT32_MIN || t > INT32_MAX) return bad(tok);
        types.push_back(std::int32_t(t));
      }
      tokens.end_line();
      if (!f.ok()) return file_error();
    } else {
      f.unread();
    }
  }
  for (std::size_t c = 0; c < counts.size(); ++c) {
    const std::int32_t e = elem_base + std::int32_t(c) + 1;
    const bool typed = c < types.size();
    if (typed ? types[c] == kVtkTetra : counts[c] == 4) m.elem_attr[e][1] = -std::abs(m.elem_attr[e][1]);
    if (typed ? types[c] == kVtkWedge && counts[c] == 6 : counts[c] == 6) {
      auto* s = m.elem_conn[e];
      const std::int32_t a = s[1], b = s[2], cc = s[3], d = s[4], ee = s[5], ff = s[6];
      const std::int32_t spread[9] = {0, a, b, cc, cc, d, ee, ff, ff};
      for (int q = 1; q <= 8; ++q) s[q] = spread[q];
    }
  }

  return true;
}

bool VtkRead::field_arrays(bool& point_values) {
  std::string_view line, tok;
  // 6. Velocity and pressure of the FIELD arrays.
  const std::int64_t cells_read = std::int64_t(counts.size());
  while (f.next(line)) {
    const std::string head = core::buf_short(lower_word(line, 0));
    if (head != "cell_data" && head != "point_data") continue;
    const bool cell = head == "cell_data";
    if (!f.next(line)) break;
    // OpenFOAM 4 writes "FIELD attributes N", newer versions "FIELD FieldData N".
    if (!core::bufcheck_buf(core::lower_ascii(std::string(line)), "attribute") && !starts_with_nocase(line, "field")) {
      f.unread();
      continue;
    }
    // The array count is the whole last word of the FIELD line.
    const std::string_view last = last_word(line);
    std::int64_t arrays = 0;
    if (!token_int(last, arrays)) return bad(last);
    for (std::int64_t a = 0; a < arrays; ++a) {
      if (!skip_metadata()) return file_error();
      if (!f.next(line)) break;
      if (line.find_first_not_of(" \t") == std::string_view::npos && !f.next(line)) break;
      const std::string name = core::buf_short(lower_word(line, 0));
      std::int64_t comps = 0, tuples = 0;
      if (!token_int(word(line, 1), comps) || comps < 1) return bad(word(line, 1));
      if (!token_int(word(line, 2), tuples) || tuples < 0) return bad(word(line, 2));
      const Target target = target_of(cell, name);
      const std::int64_t rows = cell ? cells_read : points;
      const std::int64_t table_rows = cell ? std::int64_t(m.result_table.rows()) - 1 : std::int64_t(m.node_vec.rows()) - 1;
      if (target != Target::none && (tuples > rows || (cell ? elem_base : node_base) + tuples > table_rows))
        return fail("the array " + name + " has " + dec(tuples) + " values for " + dec(rows) + (cell ? " cells" : " points"),
                    "配列 " + name + " の値の数 " + dec(tuples) + " が" + (cell ? "セル数 " : "点数 ") + dec(rows) + " を超えています");
      point_values = point_values || target == Target::point_u || target == Target::point_p;
      const std::int64_t total = comps * tuples;
      std::int64_t r = cell ? elem_base : node_base;
      for (std::int64_t v = 1; v <= total && tokens.next(tok); ++v) {
        const std::int64_t c = (v - 1) % comps + 1;
        if (c == 1) ++r;
        if (v % 10000 == 1) progress_step(st);
        if (target == Target::none) continue;
        double x = 0;
        if (!token_real(tok, x)) return bad(tok);
        switch (target) {
          case Target::cell_id:
            // A cell index becomes the element number after it: one beyond the numbers an
            // element row holds is no cell index.
            if (c == 1 && !(x > -1 && x < 2147483646.0))
              return fail("the cellID " + std::string(tok) + " is not a cell index", "cellID " + std::string(tok) + " はセル番号ではありません");
            if (c == 1) m.elem_attr[r][4] = std::int32_t(x) + 1;
            break;
          case Target::cell_u:
            if (c <= 3) m.result_table[r][c] = x;
            break;
          case Target::cell_p:
            if (c == 1) m.result_table[r][4] = x;
            break;
          case Target::point_u:
            if (c <= 3) m.node_vec[r][c] = x;
            break;
          case Target::point_p:
            if (c == 1) m.node_vec[r][4] = x;
            break;
          case Target::none:
            break;
        }
      }
      tokens.end_line();
    }
  }
  if (!f.ok()) return file_error();

  return true;
}

}  // namespace

void Read_Vtk_file(State& st, const std::string& data, bool mesh_only) {
  auto& f1 = st.forms;
  progress_start(st);
  tables_to_fill_for_read(st);
  DeckFile f(st, data);
  if (!f.ok()) return reader_failed(st, f.error());
  VtkRead r{st, st.model, f, Tokens(f), st.app.node_ele_max, 0, 0, 0, {}};
  std::int64_t n = 0;
  bool point_values = false;
  if (!r.header(n) || !r.read_points(n) || !r.read_cells() || !r.cell_types()) return;
  if (!mesh_only && !r.field_arrays(point_values)) return;
  if (!f.ok()) return reader_failed(st, f.error());

  // 7.
  if (point_values && st.handlers.data_set_Iter_vtk) st.handlers.data_set_Iter_vtk(st, 0);
  if (f1.form1_read.Read_VTKG.checked) {
    f1.form1_solver.Rsol_Blue.set_checked(true);
    if (st.handlers.solve_color_set) st.handlers.solve_color_set(st);
  }
}

}  // namespace importer
