/*
 * Shared helpers for the deck readers: strict field parsing, failure reporting, limit checks made
 * before a row is added, and a lookup from element number to table row. A failed check reports
 * through fail_read, which marks the deck file and the import state as failed, and returns false
 * so that the caller can stop. The element lookup is a sorted copy of the table, so build() has to
 * run before find() and again after elements change.
 */
#include "import/reader_support.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "import/deck_file.h"
#include "script/messages.h"

namespace importer {

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string lower_ascii(std::string_view s) { return core::lower_ascii(std::string(s)); }

// The whole trimmed field must be an optional sign and digits: "+12" gives 12, while "-", "1.5"
// and "3x" fail. On failure v keeps its old value.
bool parse_int(std::string_view s, std::int32_t& v) {
  s = trim_blanks(s);
  if (s.empty()) return false;
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) return false;
  std::int64_t n = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    n = n * 10 + (s[i] - '0');
    // Tested after each digit, so the 64-bit n cannot overflow however long the field is. The
    // limit is on the magnitude, so -2147483648 is refused too.
    if (n > 2147483647) return false;
  }
  v = std::int32_t(neg ? -n : n);
  return true;
}

bool parse_real(std::string_view s, double& v) {
  s = trim_blanks(s);
  // The length limit leaves room in buf for the terminating zero.
  if (s.empty() || s.size() > 64) return false;
  char buf[72];
  std::size_t n = 0;
  for (char c : s) {
    if (c == 'd' || c == 'D') c = 'e';  // Fortran exponent
    // Only the characters of a decimal number: strtod would also take "inf", "nan" and hex.
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return false;
    buf[n++] = c;
  }
  buf[n] = 0;
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(buf, &end);
  // strtod must use up the whole text, which refuses "1.5e" or "1-2"; "1e999" overflows to
  // infinity and is refused as well.
  if (end != buf + n || !std::isfinite(d)) return false;
  v = d;
  return true;
}

void report(State& st, std::string_view en, std::string_view ja) {
  script::say_error(st, 0, std::string(en), std::string(ja));
}

void fail_read(State& st, DeckFile& f, std::string_view en, std::string_view ja) {
  // Comes first because the message reported next is read back from f.error().
  f.fail(en, ja);
  script::say_error(st, 0, f.error(), f.error());
  st.import_state.read_failed = true;
}

void fail_number(State& st, DeckFile& f, std::string_view field) {
  const std::string q = "\"" + std::string(trim_blanks(field)) + "\"";
  fail_read(st, f, q + " is not a number", q + " は数値ではありません");
}

void fail_open(State& st, const DeckFile& f) {
  script::say_error(st, 0, f.error(), f.error());
  st.import_state.read_failed = true;
}

bool node_fits(State& st, DeckFile& f, std::int64_t number) {
  const std::int64_t C = st.app.node_ele_max;
  // With C = 100 the last node accepted is number 99 in count: at 98 stored, 99 < 100 passes; at
  // 99, 100 >= 100 fails.
  if (st.model.node_count + 1 >= C) {
    const std::string c = std::to_string(C);
    fail_read(st, f, "Number of nodes exceeds the limitation " + c, "節点数が上限 " + c + " を超えています");
    return false;
  }
  // Node numbers index this table directly and start at 1, so a size of 1001 allows 1..1000.
  const std::int64_t N = std::int64_t(st.model.node_num_to_idx.size()) - 1;
  if (number < 1 || number > N) {
    const std::string n = std::to_string(number), top = std::to_string(N);
    fail_read(st, f, "Node number " + n + " is outside 1.." + top, "節点番号 " + n + " は 1.." + top + " の範囲外です");
    return false;
  }
  return true;
}

bool element_label_fits(State& st, DeckFile& f, std::int64_t label) {
  // Checks only that the label survives narrowing to 32 bits; zero, negative and undefined node
  // numbers pass here.
  if (label >= INT32_MIN && label <= INT32_MAX) return true;
  const std::string n = std::to_string(label);
  fail_read(st, f, "the element names node " + n + ", which no node number can be", "要素が節点番号になりえない節点 " + n + " を指定しています");
  return false;
}

bool element_fits(State& st, DeckFile& f) {
  const std::int64_t C = st.app.node_ele_max;
  if (st.model.elem_count + 1 >= C) {
    const std::string c = std::to_string(C);
    fail_read(st, f, "Number of elements exceeds the limitation " + c, "要素数が上限 " + c + " を超えています");
    return false;
  }
  return true;
}

bool set_fits(State& st, DeckFile& f) {
  const std::int32_t S = st.app.node_ele_set;
  if (st.model.neset_count >= S || std::size_t(st.model.neset_count) + 1 >= st.model.set_member.columns()) {
    const std::string s = std::to_string(S);
    fail_read(st, f, "Number of sets exceeds the limitation " + s, "セット数が上限 " + s + " を超えています");
    return false;
  }
  return true;
}

void ElemNumberIndex::build(const State& st) {
  const auto& m = st.model;
  rows_.clear();
  rows_.reserve(std::size_t(std::max(m.elem_count, 0)));
  for (std::int32_t e = 1; e <= m.elem_count; ++e) rows_.emplace_back(m.elem_attr[e][4], e);
  // The last element of a number wins, as when a table row is written in order.
  std::stable_sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  built_ = true;
}

std::int32_t ElemNumberIndex::find(std::int64_t number) const {
  // upper_bound lands just past the last entry of the number, so the one before it is the latest
  // row. With (5,1), (7,2), (7,4), finding 7 gives 4; finding 6 steps back to 5 and gives 0, which
  // is no element's row since rows start at 1.
  auto it = std::upper_bound(rows_.begin(), rows_.end(), number,
                             [](std::int64_t n, const auto& r) { return n < r.first; });
  if (it == rows_.begin() || std::prev(it)->first != number) return 0;
  return std::prev(it)->second;
}

}  // namespace importer
