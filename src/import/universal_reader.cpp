/*
 * Reads a universal file as a stream of datasets: run() looks for a short header line, and the
 * method for that dataset then consumes lines up to its end, all through one shared file position.
 * Nodes and elements go straight into the model tables. Groups and flag records become sets by
 * looking up labels among the rows present by then, so a member whose element or node comes later
 * in the file is not found. A dataset method returns false only after it has reported a failure,
 * which ends the read.
 */
#include "import/universal_reader.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "import/deck_file.h"
#include "import/reader_tables.h"
#include "platform/platform.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace importer {

namespace {

// Up to `max` blank-separated tokens of `line`; returns how many the line has.
int split(std::string_view line, std::string_view* out, int max) {
  // The count goes on past `max`, so a result above `max` means that tokens were left out. Entries
  // of `out` beyond the tokens found are not touched.
  int n = 0;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) return n;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (n < max) out[n] = line.substr(b, i - b);
    ++n;
  }
}

// The code must stand at the end of the line; a four-digit code may have one more character after
// it, so "  2411" and "  2411 " both match.
bool header_is(std::string_view line, std::string_view code) {
  const std::size_t L = line.size(), k = code.size();
  if (L >= k && line.substr(L - k) == code) return true;
  return k == 4 && L >= 5 && line.substr(L - 5, 4) == code;
}

std::string dec(std::int64_t v) { return std::to_string(v); }

// The last d or D of `text` that is neither its first nor its last character; npos when none.
std::size_t exponent_d(std::string_view text) {
  // The search runs backwards from the last character but one: in "1.5D-3" it starts at 4 and
  // finds 3. Texts under three characters start at 0, which skips the loop and keeps the unsigned
  // size - 2 from wrapping.
  for (std::size_t p = text.size() < 3 ? 0 : text.size() - 2; p >= 1; --p)
    if (text[p] == 'd' || text[p] == 'D') return p;
  return std::string_view::npos;
}

// Blanks inside the text go too: a group named "left wall" becomes "leftwall".
std::string core_blank_free(std::string_view line) {
  std::string out;
  for (char c : line)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

// How the element types of dataset 2412 become element rows: the number of label lines after the
// first record (the second record included), the label positions for slots 1..8 (0 ends, -1 takes
// every label in order), the property sign and whether the type becomes -1.
struct UnvType {
  int code;
  int label_lines;
  bool skip_second;  // the labels start on the line after the second record
  // Positions count from 1. With labels 10 20 30 40 50 60, the slots {1, 3, 5, 5, 2, 4, 6, 6} give
  // the row 10 30 50 50 20 40 60 60: every other label first, then the ones between, the last of
  // each repeated to fill four places.
  int slots[8];
  bool negative_property;
  bool second_order_shell;
};

// Type 41 repeats its third label to fill four places. Types 116 and 118 keep only eight and four
// of their labels and drop the rest. Entries not written out are 0 and so end the slot list.
constexpr UnvType kTypes[] = {
    {11, 1, true, {-1}, false, false},
    {41, 1, false, {1, 2, 3, 3}, false, false},
    {42, 1, false, {1, 3, 5, 5, 2, 4, 6, 6}, false, true},
    {44, 1, false, {-1}, false, false},
    {45, 1, false, {1, 3, 5, 7, 2, 4, 6, 8}, false, true},
    {111, 1, false, {1, 2, 3, 4}, true, false},
    {115, 1, false, {-1}, false, false},
    {116, 3, false, {1, 3, 5, 7, 13, 15, 17, 19}, false, false},
    {118, 2, false, {1, 3, 5, 10}, true, false},
};

// A null result means that the type is not supported; its elements are skipped, not refused.
const UnvType* type_of(std::int64_t code) {
  for (const auto& t : kTypes)
    if (t.code == code) return &t;
  return nullptr;
}

enum class Dataset { none, nodes, elements, groups, flags };

class UnvReader {
 public:
  UnvReader(State& st, DeckFile& f) : st_(st), m_(st.model), f_(f), C_(st.app.node_ele_max) {}
  void run();

 private:
  // A coordinate; a Fortran D exponent anywhere in the file is read as E (Gmsh writes D).
  static bool real(std::string_view tok, double& v) {
    char b[64];
    const std::size_t L = tok.size();
    // Only a token with a D that fits the buffer is copied and changed; everything else goes to
    // the parser as it is, which also decides whether a changed token is a number.
    if (L < 3 || L > sizeof b || tok.find_first_of("dD") == std::string_view::npos) return token_real(tok, v);
    tok.copy(b, L);
    const std::size_t p = exponent_d(tok);
    if (p != std::string_view::npos) b[p] = 'E';
    return token_real(std::string_view(b, L), v);
  }
  bool fail_number(std::string_view tok) {
    // bad_number() already picks the interface language, so the same text serves for both.
    reader_failed(st_, f_.where(bad_number(st_, tok), bad_number(st_, tok)));
    return false;
  }
  bool fail(const std::string& en, const std::string& ja) {
    reader_failed(st_, f_.where(en, ja));
    return false;
  }
  bool fail_file() {
    reader_failed(st_, f_.error());
    return false;
  }
  // The file ends inside the lines of a node or element record: a cut-off file, whose last
  // record would otherwise be dropped without a word.
  bool cut_off(const char* what, std::int64_t label) {
    // The first letter of `what` selects the Japanese word, so callers pass "node" or "element".
    const bool node = what[0] == 'n';
    return fail(std::string("the file ends inside the record of ") + what + " " + dec(label),
                std::string(node ? "節点 " : "要素 ") + dec(label) + " のレコードの途中でファイルが終わっています");
  }
  // A node or element label: a whole number that a table row holds. A larger one is refused,
  // not cut to the label of another node or element.
  bool label_of(std::string_view tok, std::int64_t& v) {
    if (!token_int(tok, v)) return fail_number(tok);
    if (v >= INT32_MIN && v <= INT32_MAX) return true;
    const std::string t(tok);
    return fail("the label " + t + " is larger than a label can be", "番号 " + t + " が大きすぎます");
  }
  bool nodes();
  bool elements();
  bool groups();
  bool flags();
  bool element(std::string_view first, std::string_view second);

  std::string set_capacity_message() const {
    const std::string limit = dec(st_.app.node_ele_set);
    return st_.english_ui ? "Error Exceed limitation od set number. Limit=" + limit
                          : "エラー上限超えており、拡張が必要" + std::string("。 上限=") + limit;
  }

  State& st_;
  core::ModelTables& m_;
  DeckFile& f_;
  const std::int64_t C_;
  // Shared by groups() and flags(), so that full set tables are told once per file and not for
  // each group.
  bool set_message_shown_ = false;
};

void UnvReader::run() {
  std::string_view line;
  while (f_.next(line)) {
    st_.gui.process_messages_in_loop();
    // Header lines are short. The limit keeps a long data line that happens to end in 2411 from
    // opening a dataset.
    if (line.size() > 12) continue;
    bool ok = true;
    if (line.size() >= 3 && line.substr(line.size() - 3) == "791")
      ok = flags();
    else if (header_is(line, "2411"))
      ok = nodes();
    else if (header_is(line, "2412"))
      ok = elements();
    else if (header_is(line, "2467") || header_is(line, "2477"))  // Gmsh writes its groups as 2477
      ok = groups();
    if (!ok) return;
  }
  if (!f_.ok()) reader_failed(st_, f_.error());
}

bool UnvReader::nodes() {
  std::string_view line, tok[3];
  while (f_.next(line)) {
    // A line under 20 characters, such as the closing "-1", ends the dataset and is used up by
    // this test.
    if (line.size() < 20) return true;
    std::int64_t number = 0;
    split(line, tok, 1);
    if (!token_int(tok[0], number)) return fail_number(tok[0]);
    if (number < 1 || number >= st_.app.node_num_max)
      return fail("node number " + dec(number) + " is outside 1 to " + dec(st_.app.node_num_max - 1),
                  "節点番号 " + dec(number) + " が 1～" + dec(st_.app.node_num_max - 1) + " の範囲外です");
    if (m_.node_count >= C_ - 1)
      return fail("Number of Nodes Exceed limitation " + dec(C_), "節点が上限" + dec(C_) + "を超えています");
    if (!f_.next(line)) return f_.ok() ? cut_off("node", number) : fail_file();
    if (split(line, tok, 3) < 3) return fail_number(line);
    // All three coordinates are parsed before the node count goes up, so a bad record adds no row.
    double xyz[3];
    for (int k = 0; k < 3; ++k)
      if (!real(tok[k], xyz[k])) return fail_number(tok[k]);
    const std::int32_t i = ++m_.node_count;
    m_.node_num[i] = std::int32_t(number);
    for (int k = 0; k < 3; ++k) m_.node_xyz[i][k + 1] = xyz[k];
    if (i % 10000 == 0) progress_step(st_);
    // Every 1000 nodes the bar stands at the node count.
    if (auto& bar = st_.forms.form1_progress.ProgressBar1; i % 1000 == 0 && bar.max > 0) bar.position = i % bar.max;
  }
  // Reached when no line is left: a plain end of file closes the dataset normally, a read error
  // fails the read.
  return f_.ok() || (reader_failed(st_, f_.error()), false);
}

// Adds one element from its first two records and fetches further label lines itself. An unknown
// type returns true with nothing added and nothing more read; elements() then passes over its
// lines.
bool UnvReader::element(std::string_view first, std::string_view second) {
  std::string_view tok[2];
  split(first, tok, 2);
  std::int64_t label = 0, code = 0;
  if (!label_of(tok[0], label)) return false;
  if (!token_int(tok[1], code)) return fail_number(tok[1]);
  const UnvType* t = type_of(code);
  if (!t) return true;
  if (m_.elem_count >= C_ - 1)
    return fail("Number of element Exceed limitation " + dec(C_), "要素数が上限" + dec(C_) + "を超えています");
  // The labels over the lines of the element.
  std::int32_t labels[20];
  int count = 0;
  std::string_view line = second;
  // `second` serves as the first label line unless the type skips it. Type 116 uses it and reads
  // two more lines; type 11 passes over it and reads one.
  for (int l = 0; l < t->label_lines + (t->skip_second ? 1 : 0); ++l) {
    if (l > 0 && !f_.next(line)) return f_.ok() ? cut_off("element", label) : fail_file();
    if (l == 0 && t->skip_second) continue;
    std::string_view w[20];
    // At most 20 labels are kept in all, which bounds both arrays; surplus labels on a line are
    // ignored.
    const int n = std::min(split(line, w, 20), 20 - count);
    for (int k = 0; k < n; ++k) {
      std::int64_t v = 0;
      if (!label_of(w[k], v)) return false;
      labels[count++] = std::int32_t(v);
    }
  }
  const std::int32_t e = ++m_.elem_count;
  auto* attr = m_.elem_attr[e];
  // Type 111 is stored as -111, type 116 as 116.
  attr[1] = std::int32_t(t->negative_property ? -code : code);
  attr[2] = 1;
  attr[4] = std::int32_t(label);
  if (t->second_order_shell) attr[3] = -1;
  auto* conn = m_.elem_conn[e];
  if (t->slots[0] == -1) {
    for (int k = 0; k < std::min(count, 8); ++k) conn[k + 1] = labels[k];
  } else {
    for (int k = 0; k < 8 && t->slots[k] > 0; ++k) {
      // The row is already counted here, but a failed read has the earlier model put back. A type
      // 116 element with 18 labels fails at its last slot, which needs label 19.
      if (t->slots[k] > count)
        return fail("element " + dec(label) + " has too few node labels", "要素 " + dec(label) + " の節点番号が足りません");
      conn[k + 1] = labels[t->slots[k] - 1];
    }
  }
  if (e % 10000 == 0) progress_step(st_);
  return true;
}

bool UnvReader::elements() {
  std::string_view first, second;
  if (!f_.next(first)) return f_.ok() || (reader_failed(st_, f_.error()), false);
  // The length of the dataset's first line is the mark of a first record, used below to find the
  // next element after an unknown type.
  const std::size_t record1 = first.size();
  for (;;) {
    if (first.size() < 20) return true;
    std::string_view tok[2];
    split(first, tok, 2);
    // A first record without a second is a cut-off file. Its label is parsed first because the
    // message names it.
    if (!f_.next(second)) {
      std::int64_t label = 0;
      if (!f_.ok()) return fail_file();
      return label_of(tok[0], label) && cut_off("element", label);
    }
    std::int64_t code = 0;
    if (!token_int(tok[1], code)) return fail_number(tok[1]);
    const bool known = type_of(code) != nullptr;
    if (!element(first, second)) return false;
    if (!f_.next(first)) break;
    if (known) continue;
    // An unknown type: its lines pass until the next first record shows by its length.
    for (int k = 0; k < 5 && first.size() >= 20 && first.size() != record1; ++k)
      if (!f_.next(first)) return f_.ok() || (reader_failed(st_, f_.error()), false);
  }
  return f_.ok() || (reader_failed(st_, f_.error()), false);
}

bool UnvReader::groups() {
  // Element numbers to element indices, for the members.
  std::unordered_map<std::int32_t, std::int32_t> index;
  index.reserve(std::size_t(m_.elem_count));
  // emplace() keeps the first row when a label occurs twice. Members name elements by label, and
  // those not in this map are dropped silently.
  for (std::int32_t e = 1; e <= m_.elem_count; ++e) index.emplace(m_.elem_attr[e][4], e);
  std::string_view line, tok[8];
  std::int32_t set = 0;
  std::int64_t entity_lines = 0;
  bool header = true;  // the next line of 40 characters or more is a group's header record
  while (f_.next(line)) {
    // Tested before the line is taken as a header or member line. The name line is read separately
    // below, so a group may be named "-1" without ending the dataset.
    if (line.size() <= 20 && core_blank_free(line) == "-1") return true;
    if (header) {
      // The header record names the entity count; the group name follows it, whatever its length.
      const int n = split(line, tok, 8);
      std::int64_t entities = 0;
      if (n < 8 || !token_int(tok[7], entities) || entities < 0) return fail_number(line);
      // Two entities share a line, so 5 entities take 3 lines.
      entity_lines = (entities + 1) / 2;
      if (!f_.next(line)) break;
      const std::string name = core_blank_free(line);
      set = add_reader_set(st_, name, 2);
      // With full tables `set` is 0. The member lines are still read and checked, to stay in step
      // with the file, but nothing is stored.
      if (!set && !set_message_shown_) {
        set_message_shown_ = true;
        st_.plat.dialogs.message(set_capacity_message());
      }
      // A group without entities has no member lines, so the next line is already a header.
      header = entity_lines == 0;
      continue;
    }
    const int n = split(line, tok, 8);
    // Each entity takes four tokens, type and label first, so the second one starts at token 4. A
    // line with a single entity ends the loop after one round.
    for (int pair = 0; pair + 1 < n && pair < 8; pair += 4) {
      std::int64_t type = 0, tag = 0;
      if (!token_int(tok[pair], type)) return fail_number(tok[pair]);
      if (!label_of(tok[pair + 1], tag)) return false;
      // Only entries of type 8 are looked up as elements, though the labels of the others must
      // still be valid.
      if (type != 8 || !set) continue;
      const auto it = index.find(std::int32_t(tag));
      if (it != index.end()) m_.set_member[it->second][set] = 1;
    }
    header = --entity_lines <= 0;
  }
  return f_.ok() || (reader_failed(st_, f_.error()), false);
}

bool UnvReader::flags() {
  std::string_view line;
  // The first line of the dataset is passed over; the second is the base name of its sets.
  if (!f_.next(line) || !f_.next(line)) return f_.ok() || (reader_failed(st_, f_.error()), false);
  const std::string base(line);
  // Up to eight sets may follow. Stopping nine short of the limit leaves room for them all, so
  // add_reader_set() cannot return 0 below.
  if (m_.neset_count >= st_.app.node_ele_set - 9) {
    if (!set_message_shown_) {
      set_message_shown_ = true;
      st_.plat.dialogs.message(set_capacity_message());
    }
    return true;  // the dataset's lines pass as lines outside any dataset
  }
  std::unordered_map<std::int32_t, std::int32_t> index;
  index.reserve(std::size_t(m_.node_count));
  for (std::int32_t i = 1; i <= m_.node_count; ++i) {
    index.emplace(m_.node_num[i], i);
    // A negative number turns into a huge index and fails the bound, so it writes nothing.
    if (std::size_t(m_.node_num[i]) < m_.node_num_to_idx.size()) m_.node_num_to_idx[m_.node_num[i]] = i;
  }
  static constexpr const char* kEndings[8] = {"", "_111", "_110", "_011", "_101", "_100", "_010", "_001"};
  std::vector<std::int32_t> members[8];
  std::string_view tok[5];
  while (f_.next(line)) {
    if (line.size() < 20) break;
    const int n = split(line, tok, 5);
    std::int64_t number = 0;
    if (!label_of(tok[0], number)) return false;
    const auto it = index.find(std::int32_t(number));
    if (it != index.end()) {
      members[0].push_back(it->second);
      if (n >= 5) {
        // Flags 1, 1 and 0 join to "110" and put the node in the set ending "_110". Flags 0, 0, 0
        // match no ending, which leaves the node in the base set only.
        const std::string digits = std::string(tok[2]) + std::string(tok[3]) + std::string(tok[4]);
        for (int c = 1; c < 8; ++c)
          if (digits == kEndings[c] + 1) members[c].push_back(it->second);
      }
    }
    // A node record has four lines, of which only the first is used. The break leaves just this
    // loop; the outer next() then ends the dataset.
    for (int k = 0; k < 3; ++k)
      if (!f_.next(line)) break;
  }
  // Checked before any set is made, so a read error adds none.
  if (!f_.ok()) return reader_failed(st_, f_.error()), false;
  for (int c = 0; c < 8; ++c) {
    if (members[c].empty()) continue;
    const std::int32_t s = add_reader_set(st_, base + kEndings[c], 1);
    // Clears the set's column over the nodes, so that only the members marked next belong to it.
    m_.set_member.clear(std::size_t(s), 1, std::size_t(m_.node_count));
    for (std::int32_t i : members[c]) m_.set_member[i][s] = 1;
  }
  return true;
}

}  // namespace

// Changes the letter without testing for a number: "1.5D-3" becomes "1.5E-3", but "node" becomes
// "noEe".
std::string buf_to_bufed(const std::string& text) {
  std::string out = text;
  const std::size_t p = exponent_d(text);
  if (p != std::string::npos) out[p] = 'E';
  return out;
}

// Returns nothing: the outcome is in the model tables and, after a failure, in the read_failed
// flag.
void Read_Univ_file(State& st, const std::string& data) {
  progress_start(st);
  DeckFile f(st, data);
  if (!f.ok()) return reader_failed(st, f.error());
  UnvReader(st, f).run();
}

}  // namespace importer
