#include "import/nastran_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "core/attribute_ranges.h"
#include "core/app_state.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/read_memory.h"
#include "core/state.h"
#include "platform/files.h"
#include "gui/widgets.h"
#include "core/text_helpers.h"
#include "import/deck_file.h"
#include "import/deck_lines.h"
#include "import/import_session.h"
#include "import/plain_lines.h"
#include "import/read_frame.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "import/reader_tables.h"
#include "platform/platform.h"

namespace importer {

namespace {

std::string_view trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Columns [from, from + width) of a line, trimmed.
std::string_view columns(std::string_view line, std::size_t from, std::size_t width) {
  if (from >= line.size()) return {};
  return trim(line.substr(from, width));
}

// A fixed-form line holds at most one word in each of its 8-column fields.
bool fixed_form(std::string_view line, std::size_t width) {
  if (columns(line, 0, 8).find_first_of(" \t") != std::string_view::npos) return false;
  for (std::size_t c = 8; c < std::min<std::size_t>(line.size(), 72); c += width)
    if (columns(line, c, width).find_first_of(" \t") != std::string_view::npos) return false;
  return true;
}

void split_words(std::string_view line, std::vector<std::string_view>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t a = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > a) out.push_back(line.substr(a, i - a));
  }
}

void split_commas(std::string_view line, std::vector<std::string_view>& out) {
  std::size_t a = 0;
  for (;;) {
    const std::size_t c = line.find(',', a);
    out.push_back(trim(line.substr(a, c == std::string_view::npos ? std::string_view::npos : c - a)));
    if (c == std::string_view::npos) return;
    a = c + 1;
  }
}

// The data fields of one line of a card: the name (first line) or the continuation mark (later
// lines) first, then the fields, at most eight (four in large-field form).
void line_fields(std::string_view line, bool first, std::vector<std::string_view>& out) {
  out.clear();
  if (line.find(',') != std::string_view::npos) {
    split_commas(line, out);
    if (out.size() > 9) out.resize(9);  // a trailing continuation mark
    return;
  }
  const std::string_view name = columns(line, 0, 8);
  const bool large = (first && !name.empty() && name.back() == '*') || (!first && !line.empty() && line[0] == '*');
  const std::size_t width = large ? 16 : 8;
  if (fixed_form(line, width)) {
    out.push_back(name);
    for (std::size_t c = 8; c < 72; c += width) out.push_back(columns(line, c, width));
    while (out.size() > 1 && out.back().empty()) out.pop_back();
    return;
  }
  split_words(line, out);
  // A continuation line without its mark ("+" or, for large fields, "*") gets an empty one.
  if (!first && (out.empty() || (out[0].front() != '+' && out[0].front() != '*'))) out.insert(out.begin(), std::string_view());
  if (out.size() > 9) out.resize(9);
}

// A GRID or element card whose name a writer indented by a few blanks (GRID up to column 5,
// RBAR, CROD and CBAR up to column 4, the other element cards up to column 3): a card of its
// own, not the continuation of the card before it.
bool indented_card(std::string_view line) {
  static constexpr struct {
    const char* name;
    std::size_t blanks;
  } kIndented[] = {{"grid", 4},   {"rbar", 3},   {"crod", 3},   {"cbar", 3},    {"ctria3", 2}, {"ctriar", 2}, {"cbeam", 2},
                   {"cquad4", 2}, {"cquadr", 2}, {"ctriax6", 2}, {"ctria6", 2}, {"cpenta", 2}, {"chexa", 2},  {"ctetra", 2}};
  const std::size_t blanks = line.find_first_not_of(' ');
  if (blanks == 0 || blanks == std::string_view::npos || blanks > 4) return false;
  for (const auto& c : kIndented) {
    const std::size_t n = std::strlen(c.name);
    if (blanks > c.blanks || line.size() < blanks + n || lower(line.substr(blanks, n)) != c.name) continue;
    const char after = line.size() > blanks + n ? line[blanks + n] : ' ';
    if (after == ' ' || after == '\t' || after == ',' || after == '*' || after == '\r') return true;
  }
  return false;
}

bool is_continuation(std::string_view line) {
  if (line.empty()) return false;
  const char c = line[0];
  if (c == '+' || c == '*' || c == ',') return true;
  return (c == ' ' || c == '\t') && !trim(line).empty() && !indented_card(line);
}

}  // namespace

std::vector<std::string> card_fields(std::string_view first, const std::vector<std::string_view>& continuations) {
  std::vector<std::string> fields;
  std::vector<std::string_view> f;
  line_fields(first, true, f);
  // A large-field card holds four fields a line, in fixed and in free form alike.
  const bool large = !f.empty() && !f[0].empty() && f[0].back() == '*';
  const std::size_t per_line = large ? 4 : 8;
  std::string name = lower(f.empty() ? std::string_view() : f[0]);
  if (!name.empty() && name.back() == '*') name.pop_back();
  fields.push_back(name);
  auto take = [&](std::size_t from) {
    for (std::size_t k = from; k < from + per_line; ++k) fields.emplace_back(k < f.size() ? f[k] : std::string_view());
  };
  take(1);
  for (auto c : continuations) {
    line_fields(c, false, f);
    take(1);
  }
  while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  return fields;
}

bool read_you_poa_bou(State& st, std::string_view buf, int kx) {
  auto& t = st.import_state.you_poa_bou;
  if (buf.size() <= 20) {
    for (auto& row : t)
      for (double& v : row) v = 0;
    return true;
  }
  std::size_t a = 1;
  for (int j = 1; j <= 4; ++j) {
    const std::size_t h = buf.find('#', a);
    if (h == std::string_view::npos) break;
    double v = 0;
    if (j >= 2 && parse_deck_real(trim(buf.substr(a, h - a)), v)) t[j - 1][kx] = v;
    a = h + 1;
  }
  return t[3][kx] != 0;
}

namespace {

// Element cards: name, node fields on the card, the slot order they are stored in (1-based
// node positions; 0 leaves the slot empty), and whether the element is a tetrahedron.
struct ElementCard {
  const char* name;
  bool has_property;
  int nodes;        // node fields read; for CTETRA the count given decides 4 or 10
  int order[10];    // slot s takes node order[s - 1]
  bool tetrahedron;
};

constexpr ElementCard kElements[] = {
    {"ctria3", true, 3, {1, 2, 3, 3}, false},
    {"ctriar", true, 3, {1, 2, 3, 3}, false},
    {"rbar", false, 2, {1, 2}, false},
    {"crod", true, 2, {1, 2}, false},
    {"cbar", true, 2, {1, 2}, false},
    {"cbeam", true, 2, {1, 2}, false},
    {"cquad4", true, 4, {1, 2, 3, 4}, false},
    {"cquadr", true, 4, {1, 2, 3, 4}, false},
    {"ctriax6", true, 6, {1, 3, 5, 5, 2, 4, 6}, false},
    {"ctria6", true, 6, {1, 2, 3, 3, 4, 5, 6}, false},
    {"cpenta", true, 6, {1, 2, 3, 3, 4, 5, 6, 6}, false},
    {"chexa", true, 8, {1, 2, 3, 4, 5, 6, 7, 8}, false},
    {"ctetra", true, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
};
// The card of the fast path's elements.
constexpr std::size_t kChexa = 11;
static_assert(kElements[kChexa].name[1] == 'h' && kElements[kChexa].nodes == 8);

// A small-field card line in its plain form: printable text without commas, tabs or "=", of at
// most 80 columns, each 8-column field up to column 72 one word or blank (the fixed form the
// line reading takes). Returns the line's end (before CR LF) and sets `next` to the line after
// it; nullptr when the line is not so.
const char* plain_card_line(const char* p, const char* chunk_end, const char*& next) {
  const char* e = p;
  while (e < chunk_end && *e != '\n') {
    const unsigned char c = static_cast<unsigned char>(*e);
    if (c < 0x20 || c > 0x7E || c == ',' || c == '=') {
      if (c == '\r' && e + 1 < chunk_end && e[1] == '\n') break;
      return nullptr;
    }
    ++e;
  }
  next = e < chunk_end ? e + (*e == '\r' ? 2 : 1) : e;
  if (e - p > 80) return nullptr;
  for (const char* f = p; f < p + 72 && f < e; f += 8) {
    const char* a = f;
    const char* b = std::min(f + 8, e);
    while (a < b && *a == ' ') ++a;
    while (b > a && b[-1] == ' ') --b;
    if (std::find(a, b, ' ') != b) return nullptr;
  }
  return e;
}

// Field k (1-based after the name) of a small-field line [p, e): its word, empty when blank.
void field_of(const char* p, const char* e, int k, const char*& a, const char*& b) {
  a = std::min(p + 8 * k, e);
  b = std::min(p + 8 * k + 8, e);
  while (a < b && *a == ' ') ++a;
  while (b > a && b[-1] == ' ') --b;
}

// A whole field that is a whole number (an empty one is `empty_ok`, read as 0).
bool whole_field(const char* p, const char* e, int k, std::int64_t& v, bool empty_ok) {
  const char *a, *b;
  field_of(p, e, k, a, b);
  if (a == b) {
    v = 0;
    return empty_ok;
  }
  return whole_word(a, b, v) && a == b;
}

// The GRID and CHEXA cards as Gmsh and most writers put them: small fields, the GRID on one
// line in the basic system, the CHEXA on its line and one continuation line.
struct PlainCard {
  bool hexa;
  bool nodes_known;  // a CHEXA's nodes are in the model already (looked up on the parsing thread)
  std::int64_t id, second;  // the node or element number; the system or the property
  double xyz[3];
  // The nodes as the table keeps them (a staged record is fresh memory a chunk fills): a number
  // beyond 32 bits, which no node has, makes the card not plain.
  std::int32_t g[8];
};

bool node_field(const char* p, const char* e, int k, std::int32_t& v) {
  std::int64_t n = 0;
  if (!whole_field(p, e, k, n, false) || n < INT32_MIN || n > INT32_MAX) return false;
  v = std::int32_t(n);
  return true;
}

bool continuation_line(const char* p, const char* e) {
  if (p >= e) return false;
  const char c = *p;
  if (c == '+' || c == '*' || c == ',') return true;
  if (c != ' ' && c != '\t') return false;
  const char* q = p;
  while (q < e && *q != '\n' && *q != '\r' && (*q == ' ' || *q == '\t')) ++q;
  if (q == e || *q == '\n' || *q == '\r') return false;
  const char* end = q;
  while (end < e && *end != '\n') ++end;
  return !indented_card(std::string_view(p, std::size_t(end - p)));
}

bool card_start(const char* p, const char* e) { return !continuation_line(p, e); }

const char* parse_plain_card(const char* p, const char*, const char* chunk_end, PlainCard& r) {
  if (chunk_end - p < 8) return nullptr;
  const bool grid = std::memcmp(p, "GRID    ", 8) == 0;
  r.hexa = !grid && std::memcmp(p, "CHEXA   ", 8) == 0;
  if (!grid && !r.hexa) return nullptr;
  const char* next = nullptr;
  const char* e = plain_card_line(p, chunk_end, next);
  if (!e || !whole_field(p, e, 1, r.id, false)) return nullptr;
  if (grid) {
    if (!whole_field(p, e, 2, r.second, true)) return nullptr;
    for (int k = 0; k < 3; ++k) {
      const char *a, *b;
      field_of(p, e, 3 + k, a, b);
      r.xyz[k] = 0;
      if (a != b && (!real_word(a, b, r.xyz[k]) || a != b)) return nullptr;
    }
    return next;
  }
  if (!whole_field(p, e, 2, r.second, false)) return nullptr;
  for (int k = 0; k < 6; ++k)
    if (!node_field(p, e, 3 + k, r.g[k])) return nullptr;
  // The continuation line: its mark, then the last two nodes.
  const char* c = next;
  if (c >= chunk_end || *c != '+') return nullptr;
  const char* after = nullptr;
  const char* ce = plain_card_line(c, chunk_end, after);
  if (!ce || !node_field(c, ce, 1, r.g[6]) || !node_field(c, ce, 2, r.g[7])) return nullptr;
  // A second continuation line goes the line-by-line way.
  if (continuation_line(after, chunk_end)) return nullptr;
  return after;
}

struct Cord2c {
  double a[3], b[3], c[3];
  bool has_c;
};

struct NastranRead {
  State& st;
  core::ModelTables& m;
  bool node_only;
  DeckFile file;
  std::string error;
  bool done = false;
  std::map<std::int64_t, Cord2c> systems;
  std::map<std::int64_t, std::int64_t> prop_mat_table;
  // Nodes given in a cylindrical system, converted once every CORD2C card is known.
  struct CylNode {
    std::int32_t index;
    std::int64_t cp;
    std::int64_t line;
  };
  std::vector<CylNode> cylindrical;
  // Set members by label, marked once every node and element is known.
  struct SetList {
    const char* name;
    int kind;
    std::vector<std::int64_t> labels;
    bool used = false;
  };
  SetList spc{"SPC", 1, {}}, force{"Force", 1, {}}, pload2{"PLOAD2", 2, {}}, pload4e{"PLOAD4E", 2, {}}, pload4n{"PLOAD4N", 1, {}};
  // The sets in the order the deck first names them: their numbers follow it.
  std::vector<SetList*> set_order;
  std::vector<std::string_view> conts;
  bool title_seen = false;
  std::string_view card_line;  // the first line of the card being stored, as read

  NastranRead(State& s, const std::string& path, bool nodes) : st(s), m(s.model), node_only(nodes), file(s, path), places(s) {}
  // A stop asked while the deck is read (not one left from before it) ends the read.
  const bool stop_before = st.stop_flag;
  bool stop_asked() const { return st.stop_flag && !stop_before; }
  NumberPlaces places;

  // The coordinate system a node row of this read was given in (0: the basic one).
  std::int64_t system_of(std::int32_t i) const {
    const auto it = std::lower_bound(cylindrical.begin(), cylindrical.end(), i,
                                     [](const CylNode& c, std::int32_t v) { return c.index < v; });
    return it != cylindrical.end() && it->index == i ? it->cp : 0;
  }

  void refuse(std::string_view en, std::string_view ja) {
    if (error.empty()) {
      file.fail(en, ja);
      error = file.error();
    }
    done = true;
  }

  bool integer(const std::string& f, std::int64_t& v) { return parse_deck_int(f, v); }

  void grid(const std::vector<std::string>& f) {
    // A stop click while the deck is read ends it at the next GRID card, with what was read.
    if (stop_asked()) {
      done = true;
      return;
    }
    std::int64_t id = 0, cp = 0;
    double x[3] = {0, 0, 0};
    if (f.size() < 2 || !integer(f[1], id) || id < 1) return refuse("the GRID card has no valid node number", "GRID カードの節点番号が正しくありません");
    if (f.size() > 2 && !f[2].empty() && !integer(f[2], cp)) return refuse("the GRID card's coordinate system is not an integer", "GRID カードの座標系番号が整数ではありません");
    for (int k = 0; k < 3; ++k)
      if (f.size() > std::size_t(3 + k) && !f[3 + k].empty() && !parse_deck_real(f[3 + k], x[k]))
        return refuse("a coordinate of the GRID card is not a number", "GRID カードの座標が数値ではありません");
    if (const RecordVerdict v = grid_verdict(id); v != RecordVerdict::take) return refuse_grid(v);
    std::string refusal;
    const std::int32_t earlier = node_index(st, id);
    const std::int32_t again = places.node_again(st, id, x, refusal, cp, earlier ? system_of(earlier) : 0);
    if (again < 0) return refuse(refusal, refusal);
    if (again > 0) return;  // the same node again: kept once
    const std::int32_t i = claim_grid(id);
    fill_node(st, i, x);
    if (cp > 0) cylindrical.push_back({i, cp, file.line_no()});
    places.node_read(i, file);
  }

  // The one store of a GRID card, for the card by card path and the fast path alike.
  RecordVerdict grid_verdict(std::int64_t id) const {
    if (id < 1) return RecordVerdict::number_low;
    if (id >= st.app.node_num_max) return RecordVerdict::number_high;
    if (m.node_count >= st.app.node_ele_max - 1) return RecordVerdict::table_full;
    return RecordVerdict::take;
  }
  void refuse_grid(RecordVerdict v) {
    const std::int64_t N = st.app.node_num_max, C = st.app.node_ele_max;
    if (v == RecordVerdict::number_high) return refuse("エラー　節点番号上限 " + std::to_string(N) + " を超えました", "エラー　節点番号上限 " + std::to_string(N) + " を超えました");
    if (v == RecordVerdict::table_full)
      return refuse("エラー　節点番号総数が　上限 " + std::to_string(C) + " を超えました", "エラー　節点番号総数が　上限 " + std::to_string(C) + " を超えました");
    refuse("the GRID card has no valid node number", "GRID カードの節点番号が正しくありません");
  }
  std::int32_t claim_grid(std::int64_t id) {
    const std::int32_t i = claim_node(st, id);
    st.import_state.run_node_count = m.node_count;
    return i;
  }

  // The one store of an element card: whether its number can be taken, then its row (nodes
  // in the card's slot order, `given` of them, the property and the tetrahedron mark).
  bool element_number_ok(std::int64_t eid) const {
    return m.elem_count + 1 < st.app.node_ele_max - 1 && eid >= 1 && eid <= std::abs(std::int64_t(st.app.men_max));
  }
  template <class Int>
  void fill_card_row(const ElementCard& card, std::int32_t e, const Int* g, int given, std::int64_t pid) {
    std::int32_t* row = m.elem_conn[std::size_t(e)];
    std::fill(row + 1, row + core::elem_row, 0);
    for (int s = 0; s < 10 && s < (card.tetrahedron ? given : 10); ++s)
      if (card.order[s]) row[s + 1] = std::int32_t(g[card.order[s] - 1]);
    std::int32_t* a = m.elem_attr[std::size_t(e)];
    a[1] = card.has_property ? std::int32_t(card.tetrahedron ? -std::abs(pid) : pid) : 0;
    a[2] = 1;
    a[3] = 1;
  }

  void cord2c(const std::vector<std::string>& f) {
    std::int64_t cid = 0;
    if (f.size() < 2 || !integer(f[1], cid) || cid < 1) return refuse("the CORD2C card has no valid system number", "CORD2C カードの座標系番号が正しくありません");
    Cord2c c{};
    double v[9] = {};
    int given = 0;
    for (int k = 0; k < 9; ++k) {
      const std::size_t p = std::size_t(3 + k);
      if (p < f.size() && !f[p].empty()) {
        if (!parse_deck_real(f[p], v[k])) return refuse("a value of the CORD2C card is not a number", "CORD2C カードの値が数値ではありません");
        given = k + 1;
      }
    }
    std::copy_n(v, 3, c.a);
    std::copy_n(v + 3, 3, c.b);
    std::copy_n(v + 6, 3, c.c);
    c.has_c = given > 6;
    systems[cid] = c;
  }

  // Cylindrical (r, theta in degrees, z) of a CORD2C system to basic coordinates: the z axis
  // from A towards B, the x axis towards C in the plane of A, B and C.
  bool to_basic(const Cord2c& s, double* x) {
    double ez[3] = {s.b[0] - s.a[0], s.b[1] - s.a[1], s.b[2] - s.a[2]};
    const double lz = std::sqrt(ez[0] * ez[0] + ez[1] * ez[1] + ez[2] * ez[2]);
    if (lz == 0) return false;
    for (double& e : ez) e /= lz;
    double ref[3] = {1, 0, 0};
    if (s.has_c) {
      for (int k = 0; k < 3; ++k) ref[k] = s.c[k] - s.a[k];
    } else if (std::fabs(ez[0]) > 0.9) {
      ref[0] = 0, ref[1] = 1;
    }
    const double d = ref[0] * ez[0] + ref[1] * ez[1] + ref[2] * ez[2];
    double ex[3] = {ref[0] - d * ez[0], ref[1] - d * ez[1], ref[2] - d * ez[2]};
    const double lx = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
    if (lx == 0) return false;
    for (double& e : ex) e /= lx;
    const double ey[3] = {ez[1] * ex[2] - ez[2] * ex[1], ez[2] * ex[0] - ez[0] * ex[2], ez[0] * ex[1] - ez[1] * ex[0]};
    const double r = x[0], t = x[1] * M_PI / 180.0, z = x[2];
    const double lx_ = r * std::cos(t), ly = r * std::sin(t);
    for (int k = 0; k < 3; ++k) x[k] = s.a[k] + lx_ * ex[k] + ly * ey[k] + z * ez[k];
    return true;
  }

  void convert_cylindrical() {
    for (const auto& n : cylindrical) {
      const auto it = systems.find(n.cp);
      double* x = m.node_xyz[std::size_t(n.index)] + 1;
      if (it == systems.end() || !to_basic(it->second, x)) {
        const std::string cp = std::to_string(n.cp);
        const std::string line = std::to_string(n.line);
        error = refusal_text(st.english_ui,
                             st.english_ui ? "the GRID card names coordinate system " + cp + ", which no usable CORD2C card defines"
                                           : "GRID カードの座標系 " + cp + " を定義する CORD2C カードがありません",
                             st.english_ui ? file.path() + " line " + line : file.path() + " " + line + "行目");
        return;
      }
    }
  }

  void element(const ElementCard& card, const std::vector<std::string>& f) {
    if (node_only) {
      done = true;
      return;
    }
    const std::int64_t C = st.app.node_ele_max;
    if (m.elem_count + 1 >= C - 1)
      return refuse("エラー　要素数が　上限 " + std::to_string(C) + " を超えました", "エラー　要素数が　上限 " + std::to_string(C) + " を超えました");
    const std::size_t first_node = card.has_property ? 3 : 2;
    std::int64_t eid = 0, pid = 0;
    std::int64_t g[10] = {};
    int given = 0;
    bool ok = f.size() > 1 && integer(f[1], eid) && element_number_ok(eid);
    // A property past 32 bits would be stored cut to another one. A blank property field is the
    // element's own number, as NASTRAN takes it (mesh writers leave it blank).
    if (ok && card.has_property) {
      if (f.size() > 2 && trim(f[2]).empty()) pid = eid;
      else ok = f.size() > 2 && integer(f[2], pid);
      ok = ok && pid >= INT32_MIN && pid <= INT32_MAX;
    }
    for (int k = 0; ok && k < card.nodes; ++k) {
      const std::size_t p = first_node + std::size_t(k);
      if (p >= f.size() || f[p].empty()) break;
      ok = integer(f[p], g[k]) && g[k] >= 1;
      given = k + 1;
      // Cut to 32 bits it would name another node: no GRID card can define it.
      if (ok && g[k] > INT32_MAX) {
        const std::string text = element_refusal(st, RecordVerdict::node_out_of_range, eid, g[k]);
        return refuse(text, text);
      }
    }
    const int needed = card.tetrahedron ? (given >= 10 ? 10 : 4) : card.nodes;
    if (!ok || given < needed) {
      // The node fields the card gave, then the card's line in lower case; a hexahedron or
      // tetrahedron says the line alone.
      const std::string line = core::lower_ascii(std::string(card_line));
      const std::string text = f[0] == "chexa" || f[0] == "ctetra" ? "データ形式に問題があります" + line
                                                                  : "データ形式に問題があります fixi=" + std::to_string(given) + " " + line;
      return refuse(text, text);
    }
    const std::int32_t e = claim_element(st, eid);
    fill_card_row(card, e, g, needed, pid);
    std::string refusal;
    const std::int32_t again = places.element_read(st, e, file, refusal);
    if (again < 0) return refuse(refusal, refusal);
    if (again > 0) {
      --m.elem_count;  // the same element again: kept once
      return;
    }
    note_missing_nodes(st, e, file, pending);
  }
  std::vector<PendingElement> pending;  // elements read before their nodes

  void property(const std::vector<std::string>& f) {
    std::int64_t pid = 0, mid = 0;
    if (f.size() < 3 || !integer(f[1], pid) || !integer(f[2], mid)) return;
    if (pid >= st.app.node_ele_max) {
      if (!st.app.command_line())
        st.plat.dialogs.message(st.english_ui ? "Exceed Limitation of Realconstunt" : "属性番号定義総数が、制限を越えています");
      return;
    }
    prop_mat_table[pid] = mid;
  }

  // Labels of a list that may hold "THRU" ranges.
  void add_labels(SetList& set, const std::vector<std::string>& f, std::size_t from, std::size_t to) {
    if (!set.used) set_order.push_back(&set);
    set.used = true;
    for (std::size_t k = from; k < std::min(to, f.size()); ++k) {
      std::int64_t v = 0;
      if (lower(f[k]) == "thru" && k >= 1 && k + 1 < f.size()) {
        std::int64_t a = 0, b = 0;
        if (integer(f[k - 1], a) && integer(f[k + 1], b))
          for (std::int64_t n = a + 1; n < b && n - a <= st.app.node_ele_max; ++n) set.labels.push_back(n);
        continue;
      }
      if (integer(f[k], v) && v >= 1) set.labels.push_back(v);
    }
  }

  void mark_sets() {
    ElemLookup lookup(false);
    for (SetList* s : set_order) {
      std::int32_t k = find_set(st, s->name, s->kind);
      if (k == 0) k = open_set(st, s->name, s->kind);
      if (k == 0) k = m.neset_count;  // at the limit the last set number is reused
      if (k == 0) continue;
      if (s->kind == 2) lookup.sync(st);
      for (std::int64_t n : s->labels) {
        const std::int32_t r = s->kind == 1 ? node_index(st, n) : lookup(n);
        if (r) m.set_member[std::size_t(r)][k] = 1;
      }
    }
  }

  void card(const std::vector<std::string>& f) {
    const std::string& name = f[0];
    if (name == "grid") return grid(f);
    if (name == "cord2c") return cord2c(f);
    // PBARL and the other cards of these names and more letters carry PID and MID alike.
    if (name.starts_with("pshell") || name.starts_with("psolid") || name.starts_with("pbar")) return property(f);
    // SPCD names its grid points where SPC does.
    if (name == "spc" || name == "spcd") {
      add_labels(spc, f, 2, 3);
      return add_labels(spc, f, 5, 6);
    }
    if (name == "spc1") return add_labels(spc, f, 3, f.size());
    if (name == "force" || name == "force1" || name == "force2") return add_labels(force, f, 2, 3);
    if (name == "pload2") return add_labels(pload2, f, 3, 9);
    if (name == "pload4") {
      add_labels(pload4e, f, 2, 3);
      // The node set only for a card that reaches its grid-point fields.
      if (f.size() > 7) add_labels(pload4n, f, 7, 9);
      return;
    }
    for (const ElementCard& c : kElements)
      if (name == c.name) return element(c, f);
  }

  // The bar: it moves to the line number (modulo its maximum) at every line that is 1 modulo an
  // eighth of the maximum, also when the fast path took that line with others.
  std::int64_t bar_max = 64000, bar_seen = 0;
  void progress_to(std::int64_t line) {
    const std::int64_t step = std::max<std::int64_t>(bar_max / 8, 1);
    const std::int64_t last = line - ((line - 1) % step + step) % step;
    if (last > bar_seen) st.forms.form1_progress.ProgressBar1.position = int(last % bar_max);
    bar_seen = std::max(bar_seen, line);
  }

  void run() {
    std::string_view line;
    std::vector<std::string> continuation_copies;
    PlainLines plain;
    for (;;) {
      if (done) break;
      // Window messages run once a line (a stop click sets stop_flag).
      st.gui.process_messages_in_loop();
      plain_cards(plain);
      progress_to(file.line_no());
      if (!file.next(line)) break;
      progress_to(file.line_no());
      if (Exceed_limitation(st)) return refuse("容量オーバーです", "容量オーバーです");
      if (line.empty() || line[0] == '$') {
        if (line.size() >= 10 && lower(line.substr(1, 9)) == "youpoaexp") material_block(line);
        continue;
      }
      // The heat-exchanger edition takes its model values from the deck's first title line.
      if (st.app.Qz_mode && !title_seen && line.size() >= 10 && lower(line.substr(7, 3)) == "tv,") {
        title_seen = true;
        importer::read_title_line(st, std::string(line));
      }
      if (line.find('=') != std::string_view::npos || is_continuation(line)) continue;
      // The continuation lines of the card.
      const std::string first(line);
      continuation_copies.clear();
      while (file.next(line)) {
        // A comment between a card and its continuation lines is passed over, as NASTRAN does;
        // the material block is no comment.
        const bool material = line.size() >= 10 && lower(line.substr(1, 9)) == "youpoaexp";
        if (!line.empty() && line[0] == '$' && !material) continue;
        if (!is_continuation(line)) {
          file.unread();
          break;
        }
        continuation_copies.emplace_back(line);
      }
      if (!file.ok()) break;
      conts.assign(continuation_copies.begin(), continuation_copies.end());
      const auto f = card_fields(first, conts);
      card_line = first;
      if (!f[0].empty()) card(f);
    }
    if (!file.ok() && error.empty()) error = file.error();
    if (!error.empty()) return;
    convert_cylindrical();
    if (!error.empty()) return;
    error = missing_node_error(st, pending);
    if (!error.empty()) return;
    mark_sets();
    for (std::int32_t e = 1; e <= m.elem_count && !prop_mat_table.empty(); ++e) {
      const auto it = prop_mat_table.find(std::abs(m.elem_attr[std::size_t(e)][1]));
      if (it != prop_mat_table.end() && it->second >= 1) m.elem_attr[std::size_t(e)][2] = std::int32_t(it->second);
    }
  }

  StageBuffers stage;

  // The plain GRID and CHEXA cards from the reading position, stored as grid() and element()
  // store them.
  void plain_cards(PlainLines& plain) {
    const std::int64_t C = st.app.node_ele_max;
    const ElementCard& hexa = kElements[kChexa];
    const auto prepare = [&](std::size_t count, const std::vector<StagedPiece<PlainCard>>& pieces, core::RowsBeside& mapping) {
      std::size_t grids = 0, hexas = 0;
      for (const auto& piece : pieces)
        for (std::size_t k = 0; k < piece.size && grids + hexas < count; ++k) ++(piece.data[k].rec.hexa ? hexas : grids);
      const std::size_t n = std::size_t(m.node_count) + 1, e = std::size_t(m.elem_count) + 1;
      grids = std::min<std::size_t>(grids, std::size_t(std::max<std::int64_t>(C - 1 - m.node_count, 0)));
      // A read of the nodes alone stores no element: their rows are not mapped in.
      hexas = node_only ? 0 : std::min<std::size_t>(hexas, std::size_t(std::max<std::int64_t>(C - 1 - m.elem_count, 0)));
      mapping.start({{grids ? &m.node_num[n] : nullptr, grids, sizeof(m.node_num[0])},
                     {grids ? m.node_xyz[n] : nullptr, grids, m.node_xyz.width * sizeof(double)},
                     {hexas ? m.elem_conn[e] : nullptr, hexas, m.elem_conn.width * sizeof(std::int32_t)},
                     {hexas ? m.elem_attr[e] : nullptr, hexas, m.elem_attr.width * sizeof(std::int32_t)}});
    };
    // A CHEXA's nodes are looked up on the parsing threads (no node is stored while they parse);
    // those of GRID cards in the same chunk are looked up as it is stored.
    const NodeLookup node_of(st);
    const auto parse = [&](const char* p, const char* piece_end, const char* chunk_end, PlainCard& r) {
      const char* next = parse_plain_card(p, piece_end, chunk_end, r);
      r.nodes_known = next != nullptr && r.hexa;
      for (int k = 0; k < 8 && r.nodes_known; ++k) r.nodes_known = r.g[k] >= 1 && node_of(r.g[k]) != 0;
      return next;
    };
    const std::uint32_t file_index = places.file_of(file);
    take_plain_lines<PlainCard>(
        file, plain, stage, card_start, parse, prepare,
        [&](const PlainCard& r, std::int64_t line) -> std::int32_t {
          if (at_limitation(st) || stop_asked()) return 0;  // taken line by line, which stops
          if (!r.hexa) {
            if (r.second != 0 || grid_verdict(r.id) != RecordVerdict::take) return 0;
            // A number this read gave before goes the line-by-line way (kept once or refused).
            if (node_index(st, r.id) > places.node_base()) return 0;
            const std::int32_t i = claim_grid(r.id);
            places.node_place(i, file_index, line);
            return i;
          }
          if (node_only || !element_number_ok(r.id) || places.element_seen(r.id)) return 0;
          for (int k = 0; k < 8 && !r.nodes_known; ++k)
            if (r.g[k] < 1 || node_index(st, r.g[k]) == 0) return 0;
          const std::int32_t e = claim_element(st, r.id);
          places.element_new(st, r.id, e, file_index, line);
          return e;
        },
        [&](const PlainCard& r, std::int32_t row, std::int64_t) {
          if (r.hexa) fill_card_row(hexa, row, r.g, 8, r.second);
          else fill_node(st, row, r.xyz);
        });
  }

  void material_block(std::string_view first) {
    if (!read_you_poa_bou(st, first, 1)) st.plat.dialogs.message("線膨張係数０は設定できません");
    std::string_view line;
    for (int kx = 2; kx <= 4; ++kx) {
      if (!file.next(line)) {
        if (file.ok()) refuse("the material block ends before its four lines", "材料ブロックが4行そろわないまま終わりました");
        return;
      }
      if (!read_you_poa_bou(st, line, kx)) st.plat.dialogs.message("線膨張係数０は設定できません");
    }
  }
};

}  // namespace

void Read_NEi_file(State& st, const std::string& path, bool node_only) {
  auto& f1 = st.forms.form1_progress;
  const ReadFrame frame(st);
  tables_to_fill_for_read(st);
  auto r = std::make_unique<NastranRead>(st, path, node_only);
  if (!r->file.ok()) r->error = r->file.error();
  st.import_state.run_node_count = 0;
  auto& title = st.output_plan.title;
  title.title_f8_a = title.title_f8_b = 0;
  if (st.app.Qz_mode)
    for (auto& row : st.import_state.you_poa_bou)
      for (double& v : row) v = 0;
  // An eighth of the bar for every 8000 lines of each 10 MB of the deck.
  const double megabytes10 = double(platform::file_size(st.plat, path).value_or(0)) / 1e7;
  r->bar_max = std::max<std::int64_t>(std::int64_t(std::nearbyint(megabytes10)), 1) * 64000;
  f1.ProgressBar1.max = int(r->bar_max);
  f1.ProgressBar1.visible = true;
  f1.ProgressBar1.position = 1;
  if (r->error.empty()) r->run();
  f1.ProgressBar1.visible = false;
  // The deck's systems served its own nodes; the script goes on in the global system.
  st.mesh.coord_sys[0] = 0;
  if (!r->error.empty()) {
    frame.refuse(st, r->error);
    return;
  }
  core::Define_EPmax(st);
}

}  // namespace importer
