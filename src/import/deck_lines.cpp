#include "import/deck_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/parallel.h"
#include "core/state.h"
#include "import/deck_file.h"
#include "import/import_session.h"
#include "platform/huge_pages.h"
#include "platform/paths.h"
#include "forms/forms.h"
#include "forms/TForm1_sets.h"

namespace importer {

namespace {

// Splits a line at its commas (a closing comma adds no field).
template <class F>
void for_each_field(std::string_view line, F&& f) {
  if (!line.empty() && line.back() == ',') line.remove_suffix(1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t c = line.find(',', start);
    f(line.substr(start, c == std::string_view::npos ? std::string_view::npos : c - start));
    if (c == std::string_view::npos) return;
    start = c + 1;
  }
}

// Keyword lines are scanned several times a line; the loops below go through pointers, as each
// string call costs more than the byte it looks at in an unoptimised build.
std::string lower(std::string_view s) {
  std::string out(s);
  char* p = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i)
    if (p[i] >= 'A' && p[i] <= 'Z') p[i] = char(p[i] - 'A' + 'a');
  return out;
}

// Whether `text` holds `word` at `at`.
bool holds_at(const char* text, std::size_t size, std::size_t at, const char* word) {
  if (text[at] != word[0]) return false;
  const std::size_t n = std::strlen(word);
  return at + n <= size && std::memcmp(text + at, word, n) == 0;
}

bool equal_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && starts_with_nocase(a, b);
}

// The element type of a keyword line: the text after TYPE= up to the next comma, or the whole
// line when it has no TYPE=.
std::string_view type_text(std::string_view keyword) {
  const std::string k = lower(keyword);
  const std::size_t p = k.find("type=");
  if (p == std::string::npos) return keyword;
  std::string_view rest = keyword.substr(p + 5);
  return rest.substr(0, rest.find(','));
}

std::string element_node_refusal(const State& st, std::int64_t n) {
  const std::string v = std::to_string(n), top = std::to_string(std::int64_t(st.app.node_num_max) - 1);
  return st.english_ui ? "ERROR the element names node " + v + ", outside 1.." + top
                       : "エラー　要素が節点 " + v + " を指定しています（範囲 1.." + top + " 外）";
}

}  // namespace

bool all_digits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

bool parse_deck_int(std::string_view t, std::int64_t& v) { return core::parse_number(t, v); }

bool parse_deck_real(std::string_view t, double& v) {
  // from_chars also takes "nan" and "inf", which no deck means as a value.
  if (core::parse_number(t, v)) return std::isfinite(v);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  // An exponent without its letter: the last sign with a digit or point on both sides.
  for (std::size_t i = t.size() - 1; i >= 1; --i) {
    if (i + 1 >= t.size() || (t[i] != '-' && t[i] != '+')) continue;
    auto num = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    if (!num(t[i - 1]) || !num(t[i + 1])) continue;
    char buf[64];
    if (t.size() + 1 >= sizeof buf) return false;
    std::memcpy(buf, t.data(), i);
    buf[i] = 'e';
    std::memcpy(buf + i + 1, t.data() + i, t.size() - i);
    const std::size_t n = t.size() + 1;
    const auto r = std::from_chars(buf, buf + n, v);
    return r.ec == std::errc() && r.ptr == buf + n;
  }
  return false;
}

NodeLookup::NodeLookup(const State& st)
    : index_(st.model.node_num_to_idx.data()),
      size_(st.model.node_num_to_idx.size()),
      num_(st.model.node_num.data()),
      count_(st.model.node_count) {}

std::int32_t node_index(const State& st, std::int64_t n) { return NodeLookup(st)(n); }

void KnownNodes::update(const State& st) {
  const auto& m = st.model;
  if (m.node_count < rows_) {
    // Fresh memory, not the map emptied: it grows without writing the entries it takes on,
    // which must read 0.
    core::GrowColumn<std::uint8_t>().swap(known_);
    rows_ = 0;
  }
  if (m.node_count == rows_) return;
  const std::int32_t* index = m.node_num_to_idx.data();
  const std::int32_t* num = m.node_num.data();
  const std::size_t size = m.node_num_to_idx.size();
  // Number n is known when the row its lookup entry names holds it: each such row marks its
  // number (one row a number, so the threads write bytes of their own). A row appended only
  // adds a number: the rows before it and their numbers stay.
  // The largest number on several threads too (a largest combines in any order); the map grows
  // to it on zeroed memory, whose entries are not written until a row marks them.
  const std::int32_t from = rows_ + 1;
  const std::int64_t top = core::fold_ranges(
      std::size_t(m.node_count - rows_), 100000, std::int64_t(0),
      [&](std::int64_t& t, std::size_t b, std::size_t e) {
        for (std::int32_t i = from + std::int32_t(b); i < from + std::int32_t(e); ++i)
          if (std::uint64_t(num[i]) < size) t = std::max<std::int64_t>(t, num[i]);
      },
      [](std::int64_t& all, std::int64_t t) { all = std::max(all, t); });
  if (std::size_t(top) >= known_.size()) {
    // A map of a quarter of a huge page or more takes a whole one: one fault where its hundreds
    // of small pages, which the rows mark all over, cost one each (more than the clearing of
    // the huge page).
    const std::size_t n = std::size_t(top) + 1;
    if (known_.capacity() < n && n >= platform::kHugePage / 4) known_.reserve(std::max(n, platform::kHugePage));
    known_.resize(n);
  }
  std::uint8_t* known = known_.data();
  core::parallel_ranges(std::size_t(m.node_count - rows_), 100000, [&](std::size_t b, std::size_t e) {
    for (std::int32_t i = from + std::int32_t(b); i < from + std::int32_t(e); ++i) {
      const std::int32_t n = num[i];
      if (n >= 1 && std::size_t(n) < size && index[n] == i) known[n] = 1;
    }
  });
  rows_ = m.node_count;
}

NumberPlaces::NumberPlaces(const State& st)
    : node_base_(st.model.node_count), elem_base_(st.model.elem_count), node_last_(st.model.node_count) {}

void NumberPlaces::Runs::add_new(std::int64_t key, std::uint32_t file, std::int64_t line) {
  const std::uint32_t l = std::uint32_t(std::clamp<std::int64_t>(line, 0, 0xFFFFFFFF));
  if (!runs_.empty()) {
    Run& r = runs_.back();
    if (r.file == file && key == r.first + r.count && r.count < 0xFFFFFFFF) {
      const std::int64_t step = std::int64_t(l) - std::int64_t(r.line);
      if (r.count == 1 && step > 0 && step <= 0xFFFFFFFF) {
        r.step = std::uint32_t(step);
        r.count = 2;
        return;
      }
      if (r.count >= 2 && step == std::int64_t(r.count) * r.step) {
        ++r.count;
        return;
      }
    }
  }
  runs_.push_back({key, file, l, 1, 0});
}

NumberPlaces::Place NumberPlaces::Runs::find(std::int64_t key) const {
  // The latest run first: a key is added once a read, and a refusal asks for a recent one.
  for (auto r = runs_.rbegin(); r != runs_.rend(); ++r)
    if (key >= r->first && key < r->first + r->count)
      return {r->file, std::uint32_t(r->line + std::uint64_t(key - r->first) * r->step)};
  return {0, 0};
}

NumberPlaces::Place NumberPlaces::place_of(const DeckFile& f, std::int64_t line) {
  if (current_ >= files_.size() || files_[current_] != f.path()) {
    const auto it = std::find(files_.begin(), files_.end(), f.path());
    current_ = std::uint32_t(it - files_.begin());
    if (it == files_.end()) files_.push_back(f.path());
  }
  return {current_, std::uint32_t(std::clamp<std::int64_t>(line, 0, 0xFFFFFFFF))};
}

std::string NumberPlaces::where(const State& st, const Place& p) const {
  const std::string& file = p.file < files_.size() ? files_[p.file] : std::string();
  const std::string n = std::to_string(p.line);
  return st.english_ui ? file + " line " + n : file + " " + n + "行目";
}

std::int32_t NumberPlaces::node_again(const State& st, std::int64_t n, const double xyz[3], std::string& refusal,
                                      std::int64_t system, std::int64_t earlier_system) const {
  const std::int32_t i = node_index(st, n);
  if (i <= node_base_ || i > node_last_) return 0;
  const double* old = st.model.node_xyz[std::size_t(i)] + 1;
  if (old[0] == xyz[0] && old[1] == xyz[1] && old[2] == xyz[2] && system == earlier_system) return i;
  const std::string first = where(st, nodes_.find(i)), v = std::to_string(n);
  refusal = st.english_ui ? "ERROR node " + v + " is given again with other coordinates (first at " + first + ")"
                          : "エラー　節点 " + v + " が別の座標で再び指定されています（最初は " + first + "）";
  return -1;
}

void NumberPlaces::node_read(std::int32_t i, const DeckFile& f) { node_read(i, f, f.line_no()); }

void NumberPlaces::node_read(std::int32_t i, const DeckFile& f, std::int64_t line) {
  const Place p = place_of(f, line);
  node_place(i, p.file, line);
}

std::int32_t& NumberPlaces::grown_slot(const State& st, std::int64_t n) {
  // Element numbers are at most men_max (set_elemx); the table grows no further. Room for the
  // numbers of as many elements as the capacity holds is reserved once (address space only), so
  // a deck numbered from 1 up never has its rows copied; the entries are written only as numbers
  // are stored.
  const std::size_t top = std::size_t(std::abs(std::int64_t(st.app.men_max))) + 1;
  const std::size_t room = std::min(top, std::max(std::size_t(n), std::size_t(std::max(st.app.node_ele_max, 0))) + 1);
  if (element_rows_.capacity() < room) element_rows_.reserve(room);
  element_rows_.resize(std::max(std::size_t(n) + 1, std::min(std::max(element_rows_.size() * 2, room), top)));
  return element_rows_[std::size_t(n)];
}

std::int32_t NumberPlaces::element_read(const State& st, std::int32_t e, const DeckFile& f, std::string& refusal) {
  return element_read(st, e, f, refusal, f.line_no());
}

std::int32_t NumberPlaces::element_read(const State& st, std::int32_t e, const DeckFile& f, std::string& refusal,
                                        std::int64_t line) {
  const auto& m = st.model;
  const std::int64_t n = m.elem_attr[std::size_t(e)][4];
  if (n < 1) return 0;
  std::int32_t& row = element_slot(st, n);
  if (row == 0) {
    row = e;
    element_place(n, place_of(f, line).file, line);
    return 0;
  }
  const std::int32_t d = row;
  const auto* a = m.elem_conn[std::size_t(d)];
  const auto* b = m.elem_conn[std::size_t(e)];
  const auto* aa = m.elem_attr[std::size_t(d)];
  const auto* ba = m.elem_attr[std::size_t(e)];
  // Slot 0 of both rows is not the reader's: nodes and attributes are compared.
  if (std::equal(a + 1, a + core::elem_row, b + 1) && std::equal(aa + 1, aa + 5, ba + 1)) return d;
  const std::string first = where(st, elements_.find(n)), v = std::to_string(n);
  refusal = st.english_ui ? "ERROR element " + v + " is given again with other nodes or attributes (first at " + first + ")"
                          : "エラー　要素 " + v + " が別の節点または属性で再び指定されています（最初は " + first + "）";
  return -1;
}

void NumberPlaces::elements_moved(const State& st) {
  const auto& m = st.model;
  for (std::int32_t e = elem_base_ + 1; e <= m.elem_count; ++e) {
    const std::int64_t n = m.elem_attr[std::size_t(e)][4];
    if (n >= 1 && std::size_t(n) < element_rows_.size() && element_rows_[std::size_t(n)] != 0) element_rows_[std::size_t(n)] = e;
  }
}

RecordVerdict node_verdict(const State& st, std::int64_t label) {
  if (label < 1) return RecordVerdict::number_low;
  if (label >= st.app.node_num_max) return RecordVerdict::number_high;
  if (st.model.node_count >= st.app.node_ele_max) return RecordVerdict::table_full;
  return RecordVerdict::take;
}

std::int32_t claim_node(State& st, std::int64_t label) {
  auto& m = st.model;
  const std::int32_t i = ++m.node_count;
  m.node_num[std::size_t(i)] = std::int32_t(label);
  m.node_num_to_idx[std::size_t(label)] = i;
  return i;
}

void fill_node(State& st, std::int32_t i, const double xyz[3]) { std::copy_n(xyz, 3, st.model.node_xyz[std::size_t(i)] + 1); }

template <class Int>
RecordVerdict element_verdict(const State& st, std::int64_t number, const Int* nodes, std::int32_t count, std::int64_t& bad_node) {
  if (st.model.elem_count >= st.app.node_ele_max) return RecordVerdict::table_full;
  if (number < 1) return RecordVerdict::number_low;
  // An element number the face tables cannot hold is refused before anything is stored.
  if (number > std::abs(std::int64_t(st.app.men_max))) return RecordVerdict::number_high;
  // A number past the lookup would read as another node.
  for (std::int32_t p = 0; p < std::min(count, 10); ++p)
    if (!element_node_ok(nodes[p], st.app.node_num_max)) {
      bad_node = nodes[p];
      return RecordVerdict::node_out_of_range;
    }
  return RecordVerdict::take;
}
template RecordVerdict element_verdict(const State&, std::int64_t, const std::int32_t*, std::int32_t, std::int64_t&);
template RecordVerdict element_verdict(const State&, std::int64_t, const std::int64_t*, std::int32_t, std::int64_t&);

std::string element_refusal(State& st, RecordVerdict v, std::int64_t number, std::int64_t bad_node) {
  st.stop_flag = true;
  const std::int64_t C = st.app.node_ele_max, men = std::abs(std::int64_t(st.app.men_max));
  switch (v) {
    case RecordVerdict::table_full:
      return st.english_ui ? "Number of elements exceed limitation " + std::to_string(C)
                           : "要素総数が　上限 " + std::to_string(C) + " を超えました　　　要素読込中･･･";
    case RecordVerdict::number_low:
      return st.english_ui ? "ERROR the element number " + std::to_string(number) + " is not a positive integer"
                           : "エラー　要素番号 " + std::to_string(number) + " が正の整数ではありません";
    case RecordVerdict::number_high: return "エラー　要素番号が　上限 " + std::to_string(men) + " を超えました";
    case RecordVerdict::node_out_of_range: return element_node_refusal(st, bad_node);
    case RecordVerdict::take: break;
  }
  return {};
}

std::int32_t claim_element(State& st, std::int64_t number) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  m.elem_attr[std::size_t(e)][4] = std::int32_t(number);
  return e;
}

void fill_element(State& st, std::int32_t e, const std::int32_t* nodes, std::int32_t count) {
  std::int32_t* row = st.model.elem_conn[std::size_t(e)];
  const std::int32_t kept = std::min(count, 10);
  std::copy_n(nodes, kept, row + 1);
  std::fill(row + 1 + kept, row + core::elem_row, 0);
  std::int32_t* attr = st.model.elem_attr[std::size_t(e)];
  attr[1] = count == 10 ? -1 : 1;
  attr[2] = 1;
  attr[3] = 1;
}

namespace {

bool store_node_line(State& st, std::string_view line, std::string& refusal, NumberPlaces* places, const DeckFile* file,
                     std::int32_t* row) {
  std::string_view f[5];
  int fields = 0;
  for_each_field(line, [&](std::string_view s) {
    if (fields < 5) f[fields] = s;
    ++fields;
  });
  if (fields < 3) return true;  // fewer than three commas: no node
  std::int64_t label = 0;
  const RecordVerdict verdict = parse_deck_int(f[0], label) ? node_verdict(st, label) : RecordVerdict::number_low;
  if (verdict == RecordVerdict::number_low) {
    refusal = st.english_ui ? "the node number is not a positive integer" : "節点番号が正の整数ではありません";
    return false;
  }
  if (verdict != RecordVerdict::take) {
    const bool count = verdict == RecordVerdict::table_full;
    const std::int64_t N = st.app.node_num_max, C = st.app.node_ele_max;
    std::string buf(line);
    if (buf.back() != ',') buf += ',';
    if (st.english_ui)
      refusal = buf + "Num. of Node Exceed limutation " + std::to_string(count ? C : N);
    else
      refusal = buf + (count ? "節点数が上限超です 　上限= " + std::to_string(C) : "節点番号が上限超です 上限= " + std::to_string(N));
    st.stop_flag = true;
    return false;
  }
  double xyz[3] = {0, 0, 0};
  for (int p = 1; p <= std::min(fields - 1, 3); ++p) {
    if (f[p].empty()) continue;
    if (!parse_deck_real(f[p], xyz[p - 1])) {
      refusal = st.english_ui ? "a coordinate is not a number" : "座標が数値ではありません";
      return false;
    }
  }
  if (places) {
    const std::int32_t again = places->node_again(st, label, xyz, refusal);
    if (again < 0) return false;
    if (again > 0) {
      *row = again;  // the same node again: kept once
      return true;
    }
  }
  const std::int32_t i = claim_node(st, label);
  fill_node(st, i, xyz);
  if (places) {
    places->node_read(i, *file);
    *row = i;
  }
  return true;
}

}  // namespace

bool set_nodex(State& st, std::string_view line, std::string& refusal) {
  return store_node_line(st, line, refusal, nullptr, nullptr, nullptr);
}

bool set_nodex(State& st, std::string_view line, std::string& refusal, NumberPlaces& places, const DeckFile& f,
               std::int32_t& row) {
  row = st.model.node_count;  // a line without a node leaves the last row
  return store_node_line(st, line, refusal, &places, &f, &row);
}

std::int32_t youso_setten_checkx(std::string_view keyword) {
  const std::string s = lower(keyword);
  const std::int32_t len = std::int32_t(s.size());
  if (!s.empty() && s[0] == '!') {
    // FrontISTR type numbers; the last hit wins.
    constexpr struct { const char* type; std::int32_t nodes; } kFront[] = {
        {"641", 2}, {"341", 4}, {"741", 4}, {"761", 3}, {"781", 4}, {"342", 10}, {"361", 8}, {"362", 20}};
    std::int32_t n = 0;
    for (std::int32_t i = 0; i + 3 <= len; ++i)
      for (const auto& r : kFront)
        if (holds_at(s.data(), s.size(), std::size_t(i), r.type)) n = r.nodes;
    return n;
  }
  const std::string t = lower(type_text(s));
  const std::int32_t tl = std::int32_t(t.size());
  // Name pass: every hit overrides the earlier ones.
  constexpr struct { const char* text; std::int32_t nodes; } kNames[] = {
      {"s6", 6}, {"s8", 8}, {"s4", 4}, {"s3", 3}, {"4r", 4}, {"8r", 8}, {"d4r", 4}, {"s4r", 4},
      {"3d4", 4}, {"3d6", 6}, {"3d8", 8}, {"3d10", 10}, {"3d15", 15}, {"3d20", 20}};
  std::int32_t named = 0;
  for (std::int32_t i = 0; i < tl; ++i)
    for (const auto& r : kNames)
      if (holds_at(t.data(), t.size(), std::size_t(i), r.text)) named = r.nodes;
  if (named) return named;
  // Fallback: the digits that end the name, before a letter suffix, count the nodes (T3D2 2,
  // CPS4 4, STRI3 3, M3D9 9); the beams B21, B31 (linear) have 2 nodes, B22, B32 3.
  std::size_t end = t.size();
  while (end > 0 && t[end - 1] >= 'a' && t[end - 1] <= 'z') --end;
  std::size_t begin = end;
  while (begin > 0 && t[begin - 1] >= '0' && t[begin - 1] <= '9') --begin;
  if (begin == end) return 0;
  if (t[0] == 'b' && end - begin == 2) return t[end - 1] == '2' ? 3 : 2;
  const int n = std::stoi(t.substr(begin, std::min<std::size_t>(end - begin, 3)));
  return n >= 2 && n <= 27 ? n : 0;
}

bool solid_check_cal(std::string_view keyword) {
  const std::string t = lower(type_text(keyword));
  for (const char* s : {"3d4", "3d6", "3d8", "3d10", "3d15", "3d20", "3d27"})
    if (t.find(s) != std::string::npos) return true;
  return false;
}

bool solid_check_adv(std::string_view keyword) {
  const std::string t = lower(keyword);
  for (const char* s : {"solid", "341", "342", "361", "362"})
    if (t.find(s) != std::string::npos) return true;
  return false;
}

std::int32_t set_elemx(State& st, std::string_view line, std::string& refusal) {
  std::int64_t v[11] = {};
  std::int32_t fields = 0;
  bool numbers = true;
  for_each_field(line, [&](std::string_view s) {
    if (fields <= 10 && !parse_deck_int(s, v[fields])) numbers = false;
    ++fields;
  });
  const std::int32_t c = fields - 1;
  if (c <= 1) return c;
  if (!numbers) return -1;
  std::int64_t bad_node = 0;
  const RecordVerdict verdict = element_verdict(st, v[0], v + 1, c, bad_node);
  if (verdict != RecordVerdict::take) {
    refusal = element_refusal(st, verdict, v[0], bad_node);
    return -2;
  }
  std::int32_t nodes[10];
  for (std::int32_t p = 0; p < std::min(c, 10); ++p) nodes[p] = std::int32_t(v[p + 1]);
  fill_element(st, claim_element(st, v[0]), nodes, c);
  return c;
}

std::int32_t set_elem2x(State& st, std::string_view line, std::int32_t k) {
  if (!line.empty() && line.front() == ',') line.remove_prefix(1);
  std::int64_t v[28] = {};
  std::int32_t c = 0;
  bool numbers = true;
  for_each_field(line, [&](std::string_view s) {
    if (c < 28 && (!parse_deck_int(s, v[c]) || !element_node_ok(v[c], st.app.node_num_max))) numbers = false;
    ++c;
  });
  if (line.empty()) c = 0;
  if (!numbers) return -1;
  std::int32_t* row = st.model.elem_conn[std::size_t(st.model.elem_count)];
  if (c > 0 && c + k <= 28)
    for (std::int32_t p = 1; p <= c && k + p <= 10; ++p) row[k + p] = std::int32_t(v[p - 1]);
  if (c + k == 10) st.model.elem_attr[std::size_t(st.model.elem_count)][1] = -1;
  return c;
}

void note_missing_nodes(const State& st, std::int32_t e, const DeckFile& file, std::vector<PendingElement>& pending) {
  const std::int32_t* s = st.model.elem_conn[std::size_t(e)];
  for (int p = 1; p <= 10; ++p)
    if (s[p] != 0 && node_index(st, s[p]) == 0) {
      pending.push_back({e, file.place()});
      return;
    }
}

std::string missing_node_error(const State& st, const std::vector<PendingElement>& pending) {
  for (const auto& p : pending) {
    const std::int32_t* s = st.model.elem_conn[std::size_t(p.elem)];
    for (int q = 1; q <= 10; ++q)
      if (s[q] != 0 && node_index(st, s[q]) == 0) {
        const std::string n = std::to_string(s[q]);
        return refusal_text(st.english_ui,
                            st.english_ui ? "the element names node " + n + ", which the deck does not define"
                                          : "要素が、データにない節点 " + n + " を指定しています",
                            p.where);
      }
  }
  return {};
}

void ElemLookup::sync(State& st) {
  auto& m = st.model;
  if (!built_) {
    if (sort_) elem_reorder(st);
    index_.clear();
    built_ = true;
    upto_ = 0;
  }
  // Entries up to the largest number in use, not to the capacity: a model of a few thousand
  // elements takes a few thousand entries whatever its tables could hold (and the address space
  // of a capacity a hundred times larger stays free for the tables). The new entries read 0.
  const std::int64_t limit = std::max<std::int64_t>(st.app.node_ele_max - 1, 1);
  std::int64_t top = 0;
  for (std::int32_t e = upto_ + 1; e <= m.elem_count; ++e) {
    const std::int32_t n = m.elem_attr[std::size_t(e)][4];
    if (n < limit) top = std::max<std::int64_t>(top, n);
  }
  if (top >= std::int64_t(index_.size())) index_.resize(std::size_t(top) + 1);
  for (std::int32_t e = upto_ + 1; e <= m.elem_count; ++e) {
    const std::int32_t n = m.elem_attr[std::size_t(e)][4];
    if (n >= 1 && std::size_t(n) < index_.size()) index_[std::size_t(n)] = e;
  }
  upto_ = m.elem_count;
}

std::int32_t define_nesett_fromb(std::string_view line, std::string& name) {
  const std::string s = lower(line);
  constexpr struct { const char* option; std::int32_t kind; } kOptions[] = {
      {"nset=", 1}, {"elset=", 2}, {"ngrp=", 1}, {"egrp=", 2}, {"ngroup", 1}, {"egroup", 2}};
  std::int32_t kind = 0;
  std::string rest;
  for (std::size_t i = 0; i < s.size(); ++i)
    for (const auto& o : kOptions)
      if (holds_at(s.data(), s.size(), i, o.option)) {
        kind = o.kind;
        rest = s.substr(i + std::strlen(o.option));
      }
  if (!rest.empty() && rest.front() != ',') rest = rest.substr(0, rest.find(','));
  name = rest;
  const bool generate = s.find("generate") != std::string::npos;
  return generate ? -kind : kind;
}

std::int32_t find_set(const State& st, std::string_view name, std::int32_t kind) {
  const auto& m = st.model;
  if (name.empty()) return 0;
  for (std::int32_t s = 1; s <= m.neset_count && std::size_t(s) < m.neset_names.size(); ++s)
    if (m.neset_kind[std::size_t(s)] == kind && equal_nocase(m.neset_names[std::size_t(s)], name)) return s;
  return 0;
}

std::int32_t open_set(State& st, const std::string& name, std::int32_t kind) {
  auto& m = st.model;
  const std::int32_t s = m.neset_count + 1;
  if (s > st.app.node_ele_set || std::size_t(s) >= m.set_member.columns()) return 0;
  m.neset_count = s;
  m.neset_names[std::size_t(s)] = name;
  m.neset_kind[std::size_t(s)] = kind;
  // Rows of an earlier, larger model may still carry marks in this column.
  m.set_member.clear(std::size_t(s), 1, m.set_member.rows());
  st.forms.form1_sets.Combo_NE.items.add(name);
  return s;
}

namespace {

// The numbers of a set data line, a list or a GENERATE range, each handed to `mark`.
template <class F>
void for_each_member(std::string_view line, bool generate, std::int64_t limit, F&& mark) {
  if (!generate) {
    // A list is taken field by field as it is cut (a large set has a line of them for every ten
    // members).
    for_each_field(line, [&](std::string_view s) {
      if (!all_digits(s)) return;
      std::int64_t n = 0;
      if (parse_deck_int(s, n) && n <= limit) mark(n);
    });
    return;
  }
  std::vector<std::string_view> f;
  for_each_field(line, [&](std::string_view s) { f.push_back(s); });
  if (f.size() < 2 || !all_digits(f[0]) || !all_digits(f[1])) return;
  std::int64_t first = 0, last = 0, step = 1;
  if (!parse_deck_int(f[0], first) || !parse_deck_int(f[1], last)) return;
  if (f.size() >= 3 && !(parse_deck_int(f[2], step) && step > 0)) step = 1;
  last = std::min(last, limit);
  for (std::int64_t n = first; n <= last; n += step) mark(n);
}

}  // namespace

void set_nsetx(State& st, std::int32_t set, std::string_view line, bool generate) {
  auto& m = st.model;
  if (set < 1 || std::size_t(set) >= m.set_member.columns()) return;
  for_each_member(line, generate, std::int64_t(st.app.node_num_max) - 2, [&](std::int64_t n) {
    if (const std::int32_t i = node_index(st, n)) m.set_member[std::size_t(i)][set] = 1;
  });
}

void set_esetx(State& st, std::int32_t set, std::string_view line, bool generate, const ElemLookup& lookup) {
  auto& m = st.model;
  if (set < 1 || std::size_t(set) >= m.set_member.columns()) return;
  for_each_member(line, generate, std::int64_t(st.app.node_ele_max) - 2, [&](std::int64_t n) {
    if (const std::int32_t e = lookup(n)) m.set_member[std::size_t(e)][set] = 1;
  });
}

std::int32_t define_faceset_fromb(std::string_view line, std::string& name) {
  std::string work = lower(line);
  const bool generate = work.find("generate") != std::string::npos;
  const std::size_t start_len = work.size();
  std::int32_t hits = 0;
  for (std::size_t i = 0; i < start_len; ++i)
    for (const char* option : {"name=", "sgrp="})
      if (i < work.size() && work.compare(i, 5, option) == 0) {
        work = work.substr(i + 5);
        ++hits;
      }
  name = hits == 1 ? work.substr(0, work.find(',')) : std::string();
  return generate ? -hits : hits;
}

std::int64_t faceset_faces_in_use(const State& st) {
  const auto& faces = st.model.faceset_faces;
  std::int64_t j = 0;
  while (std::size_t(j + 1) < faces.size() && faces[std::size_t(j + 1)] != 0) ++j;
  return j;
}

double define_men_calx_aba(std::string_view text) {
  const std::string t = lower(text);
  int face = 0;
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == 's' && t[i + 1] >= '1' && t[i + 1] <= '6') face = t[i + 1] - '0';
  return face / 100.0;
}

bool set_men_front(const State& st, std::string_view line, const ElemLookup& lookup, std::vector<double>& codes) {
  codes.clear();
  std::vector<std::int64_t> v;
  bool numbers = true;
  if (line.empty()) return true;
  for_each_field(line, [&](std::string_view s) {
    std::int64_t n = 0;
    if (!parse_deck_int(s, n)) numbers = false;
    v.push_back(n);
  });
  if (!numbers) return false;
  const std::int64_t limit = std::int64_t(st.app.node_ele_max) - 2;
  for (std::size_t k = 0; k + 1 < v.size(); k += 2)
    if (v[k] <= limit && v[k + 1] >= 1 && v[k + 1] <= 6)
      if (const std::int32_t e = lookup(v[k])) codes.push_back(e + double(v[k + 1]) / 100.0);
  return true;
}

std::int32_t define_k_ne(const State& st, std::string_view name) {
  const auto& m = st.model;
  if (name.empty()) return -1;
  std::int32_t found = -1;
  for (std::int32_t s = 1; s <= m.neset_count && std::size_t(s) < m.neset_names.size(); ++s)
    if (equal_nocase(m.neset_names[std::size_t(s)], name)) found = m.neset_kind[std::size_t(s)] == 2 ? s : -s;
  return found;
}

std::string Input_file_front_check(std::string_view main_deck, std::string_view raw_line) {
  const std::string d = compressx(raw_line);
  const std::size_t p = d.rfind("input=");
  if (p == std::string::npos) return "*";
  std::string name = d.substr(p + 6);
  name = name.substr(0, name.find_first_of(" ,"));
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  // An absolute name is honoured: a drive path as it is, a Linux path through drive Z.
  if (name.size() >= 2 && name[1] == ':') return name;
  if (!name.empty() && name.front() == '/')
    if (auto w = platform::linux_to_windows_path(name)) return *w;
  std::replace(name.begin(), name.end(), '/', '\\');
  const std::size_t sep = main_deck.find_last_of("\\");
  return std::string(main_deck.substr(0, sep == std::string_view::npos ? 0 : sep + 1)) + name;
}

}  // namespace importer
