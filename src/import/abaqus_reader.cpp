#include "import/abaqus_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/read_memory.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "import/deck_file.h"
#include "import/deck_lines.h"
#include "import/import_session.h"
#include "import/plain_lines.h"
#include "import/read_frame.h"
#include "platform/files.h"
#include "platform/memory_pages.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/status_counts.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_status.h"

namespace importer {

namespace {

// What a keyword line starts, by the leading characters of its normal form; the first row that
// matches handles the line.
enum class Keyword { Include, Surface, LoadSet, Dload, Set, ElementTypes, RealConstants, Node, Element, Orientation, Section, EndStep, Other };

constexpr struct {
  const char* head;
  Keyword kind;
} kKeywords[] = {
    {"*include", Keyword::Include}, {"*surface", Keyword::Surface}, {"*cload", Keyword::LoadSet},
    {"*bound", Keyword::LoadSet},   {"*dload", Keyword::Dload},     {"*elset", Keyword::Set},
    {"*nset", Keyword::Set},        {"*elty", Keyword::ElementTypes}, {"*rcta", Keyword::RealConstants},
    {"*node", Keyword::Node},       {"*element", Keyword::Element}, {"*ori", Keyword::Orientation},
    {"*mat", Keyword::Section},     {"*sol", Keyword::Section},     {"*endstep", Keyword::EndStep},
};

// Compared by the bytes themselves: every keyword line meets each head in turn, and the string
// calls of starts_with cost more than the compare in an unoptimised build.
Keyword keyword_of(const std::string& line) {
  const char* d = line.data();
  const std::size_t n = line.size();
  for (const auto& k : kKeywords) {
    const std::size_t h = std::strlen(k.head);
    if (n < h || std::memcmp(d, k.head, h) != 0) continue;
    if (k.kind == Keyword::Node && n >= 7 && d[5] == 'p' && d[6] == 'r') continue;  // NODE PRINT
    return k.kind;
  }
  return Keyword::Other;
}

bool is_comment(std::string_view raw) { return raw.size() >= 2 && raw[0] == '*' && raw[1] == '*'; }

bool starts_keyword(std::string_view raw) {
  const std::size_t p = raw.find_first_not_of(" \t");
  return p != std::string_view::npos && raw[p] == '*';
}

// The end of a plain line at p (after blanks): its line end, or the end of the chunk, which is
// the end of the file there. The start of the next line, or nullptr when the line goes on.
const char* line_end(const char* p, const char* chunk_end) {
  skip_blanks(p, chunk_end);
  if (p == chunk_end) return p;
  if (*p == '\n') return p + 1;
  if (*p == '\r' && p + 1 < chunk_end && p[1] == '\n') return p + 2;
  return nullptr;
}

// A plain line is short: a longer one goes to the line reading, which refuses it.
bool short_line(const char* start, const char* end) { return std::size_t(end - start) <= kMaxDeckLine + 2; }

// A plain node line: "label, x, y, z" (a closing comma allowed).
struct NodeLine {
  static constexpr bool kOneLine = true;
  std::int64_t label;
  double xyz[3];
};
[[gnu::noinline]] const char* parse_node_line(const char* p, const char*, const char* chunk_end, NodeLine& r) {
  const char* const start = p;
  skip_blanks(p, chunk_end);
  std::uint32_t u = 0;
  if (const unsigned digits = core::short_whole(p, chunk_end, u)) {
    r.label = u;
    p += digits;
  } else if (!whole_word(p, chunk_end, r.label)) {
    return nullptr;
  }
  for (double& x : r.xyz) {
    skip_blanks(p, chunk_end);
    if (p == chunk_end || *p != ',') return nullptr;
    ++p;
    skip_blanks(p, chunk_end);
    if (!real_word(p, chunk_end, x)) return nullptr;
  }
  skip_blanks(p, chunk_end);
  if (p < chunk_end && *p == ',') ++p;
  const char* next = line_end(p, chunk_end);
  return next && short_line(start, next) ? next : nullptr;
}

using core::byte_pair;

// The line end after the last number of a mesh writer's line, from the two bytes after the
// number at p: "\n", "\r\n" or a closing comma and "\n"; the start of the next line, or nullptr.
const char* mesh_line_end(const char* p, unsigned after) {
  if ((after & 0xFFu) == '\n') return p + 1;
  return after == byte_pair('\r', '\n') || after == byte_pair(',', '\n') ? p + 2 : nullptr;
}

// A node line as the mesh writers write it, "n, x, y, z" and its line end, the number of 1 to 6
// digits and the coordinates in short_real's form, each with its ", " read at once: the record
// and end parse_node_line gives. Nullptr for any other line, which parse_node_line then reads.
const char* mesh_node_line(const char* p, const char* chunk_end, NodeLine& r) {
  // Such a line and the loads past its words lie within the chunk: no bound checked per word.
  if (chunk_end - p < 64) return nullptr;
  std::uint32_t u = 0;
  unsigned after = 0;
  const unsigned digits = core::short_whole_at(p, u, after);
  if (digits == 0 || after != byte_pair(',', ' ')) return nullptr;
  r.label = u;
  p += digits + 2;
  for (int k = 0;; ++k) {
    if (!core::short_real(p, chunk_end, r.xyz[k])) return nullptr;
    after = byte_pair(p[0], p[1]);
    if (k == 2) return mesh_line_end(p, after);
    if (after != byte_pair(',', ' ')) return nullptr;
    p += 2;
  }
}

const char* read_node_line(const char* p, const char* piece_end, const char* chunk_end, NodeLine& r) {
  if (const char* next = mesh_node_line(p, chunk_end, r)) return next;
  return parse_node_line(p, piece_end, chunk_end, r);
}

// A plain element line: the number and 2 to 10 node numbers on one line. The numbers are kept
// as the tables keep them (a staged record is fresh memory a chunk fills): one beyond 32 bits,
// which no table row takes, makes the line not plain.
struct ElementLine {
  static constexpr bool kOneLine = true;
  std::int8_t nodes;  // the node fields, -1 to 10 (a staged record fills a cache line)
  bool nodes_known;   // every node is in the model already (looked up on the parsing thread)
  std::int32_t v[11];
};
[[gnu::noinline]] const char* parse_element_line(const char* p, const char*, const char* chunk_end, ElementLine& r) {
  const char* const start = p;
  r.nodes = -1;
  for (;;) {
    skip_blanks(p, chunk_end);
    if (r.nodes == 10) return nullptr;
    std::uint32_t u = 0;
    if (const unsigned digits = core::short_whole(p, chunk_end, u)) {
      // The mesh writers' form, a short number and ", ", read at once.
      r.v[++r.nodes] = std::int32_t(u);
      p += digits;
      if (p[0] == ',' && p[1] == ' ') {
        p += 2;
        skip_blanks(p, chunk_end);
        if (p == chunk_end || *p == '\n' || *p == '\r') break;  // a closing comma
        continue;
      }
    } else {
      std::int64_t v = 0;
      if (!whole_word(p, chunk_end, v) || v < INT32_MIN || v > INT32_MAX) return nullptr;
      r.v[++r.nodes] = std::int32_t(v);
    }
    skip_blanks(p, chunk_end);
    if (p == chunk_end || *p != ',') break;
    ++p;
    skip_blanks(p, chunk_end);
    if (p == chunk_end || *p == '\n' || *p == '\r') break;  // a closing comma
  }
  if (r.nodes < 2) return nullptr;
  const char* next = line_end(p, chunk_end);
  return next && short_line(start, next) ? next : nullptr;
}

// An element line as the mesh writers write it, "n, n, ..., n" and its line end, 3 to 11 numbers
// of 1 to 6 digits, each with its ", " from one load: the record and end parse_element_line
// gives. Nullptr for any other line, which parse_element_line then reads.
const char* mesh_element_line(const char* p, const char* chunk_end, ElementLine& r) {
  // The longest such line and the load after its last number lie within the chunk.
  if (chunk_end - p < 11 * 8 + 8) return nullptr;
  for (int k = 0; k <= 10; ++k) {
    std::uint32_t u = 0;
    unsigned after = 0;
    const unsigned digits = core::short_whole_at(p, u, after);
    if (digits == 0) return nullptr;
    r.v[k] = std::int32_t(u);
    p += digits;
    if (after == byte_pair(',', ' ')) {
      p += 2;
      continue;
    }
    if (k < 2) return nullptr;
    r.nodes = std::int8_t(k);
    return mesh_line_end(p, after);
  }
  return nullptr;
}

struct AbaqusRead {
  AbaqusRead(State& s, bool nodes, std::string path)
      : st(s), m(s.model), nodes_only(nodes), main_path(std::move(path)), places(s) {}
  State& st;
  core::ModelTables& m;
  bool nodes_only;
  std::string main_path;
  std::vector<std::unique_ptr<DeckFile>> files;  // the main deck, then the open includes
  std::string error;                             // first refusal, with file and line
  bool include_used = false;
  bool done = false;
  std::int32_t cload_count = 0, bound_count = 0, dload_count = 0;
  ElemLookup lookup;
  NumberPlaces places;
  std::int64_t j1 = -1;  // last used entry of faceset_faces, -1 until found
  std::vector<PendingElement> pending;  // elements read before their nodes
  std::int64_t progress = 0;

  DeckFile& file() { return *files.back(); }

  // The element lookup brought up to date; its first call sorts the elements by number.
  void sync_lookup() {
    const bool sorts = !lookup.built();
    lookup.sync(st);
    if (sorts) places.elements_moved(st);
  }

  void refuse(std::string_view en, std::string_view ja) {
    if (error.empty()) {
      file().fail(en, ja);
      error = file().error();
    }
    done = true;
  }

  // The next line of the current file; false at its end (or on a refusal, then done is set).
  bool next(std::string_view& raw) {
    if (done) return false;
    if (file().next(raw)) {
      if (++progress % 20000 == 10) st.forms.form1_progress.ProgressBar1.position = int(std::min<std::int64_t>(progress % 200000, 200000));
      return true;
    }
    if (!file().ok()) {
      error = file().error();
      done = true;
    }
    return false;
  }

  // Data lines of a block: comments skipped, a keyword line put back for the line loop.
  bool next_data(std::string_view& raw) {
    while (next(raw)) {
      if (is_comment(raw)) continue;
      if (starts_keyword(raw)) {
        file().unread();
        return false;
      }
      return true;
    }
    return false;
  }

  // A message of the current line that lets the read go on, with file and line.
  void message(const std::string& en, const std::string& ja) {
    const std::string text = file().where(en, ja);
    script::Write_Message(st, 0, text);
    st.forms.form1_busy.Edit11.set_text(text);
    st.forms.form1_busy.Edit11.visible = true;
  }

  std::int64_t find_j1() {
    if (j1 < 0) j1 = faceset_faces_in_use(st);
    return j1;
  }

  // Room for `count` more faces and the closing 0 within faceset_faces; otherwise the read is
  // refused with the surface-capacity message.
  bool face_room(std::int64_t count) {
    const std::int64_t C = st.app.node_ele_max;
    if (find_j1() < C - 10 && j1 + count + 1 <= std::int64_t(m.faceset_faces.size()) - 1) return true;
    const std::string n = std::to_string(C);
    refuse("ERROR EXCEED LIMITATION LIMITATION of Surface Set   Max total Num. =" + n,
           "エラー　要素表面セットが　上限を超えています  上限総数=" + n + "  J2=" + std::to_string(count));
    return false;
  }

  void store_faces(const std::vector<double>& codes) {
    if (codes.empty() || !face_room(std::int64_t(codes.size()))) return;
    for (double c : codes) m.faceset_faces[std::size_t(++j1)] = c;
    m.faceset_faces[std::size_t(j1 + 1)] = 0;
    if (std::size_t(j1 + 2) < m.faceset_faces.size()) m.faceset_faces[std::size_t(j1 + 2)] = 0;
    m.faceset_nface[std::size_t(m.faceset_count)] += std::int32_t(codes.size());
  }

  // One face code per member element of the named element set.
  void faces_of_set(std::string_view name, double face, std::vector<double>& codes) {
    const std::int32_t k = define_k_ne(st, name);
    if (k < 1) return;
    for (std::int32_t e = 1; e <= m.elem_count; ++e)
      if (m.set_member[std::size_t(e)][k]) codes.push_back(e + face);
  }

  bool open_faceset(const std::string& name) {
    const std::int32_t S = st.app.node_ele_set;
    if (m.faceset_count >= S + 1) {
      message("ERROR EXCEED LIMITATION LIMITATION=" + std::to_string(S),
              "エラー　要素面セット　要素総数が　上限を超えています  上限=" + std::to_string(S));
      return false;
    }
    const std::int32_t k = ++m.faceset_count;
    m.faceset_names[std::size_t(k)] = name;
    m.faceset_nface[std::size_t(k)] = 0;
    st.forms.form1_choices.Combo_men.items.add(name);
    sync_lookup();
    find_j1();
    return true;
  }

  void surface_block(const std::string& d) {
    std::string name;
    const std::int32_t k = define_faceset_fromb(d, name);
    const bool open = k == 1 && open_faceset(name);
    std::string_view raw;
    while (next_data(raw)) {
      if (!open) continue;
      const std::string line = compressx(raw);
      std::vector<std::string_view> f;
      std::size_t a = 0;
      for (std::size_t c; (c = line.find(',', a)) != std::string::npos; a = c + 1) f.push_back(std::string_view(line).substr(a, c - a));
      if (a < line.size()) f.push_back(std::string_view(line).substr(a));
      if (f.size() < 2) continue;
      const double face = define_men_calx_aba(f[1]);
      if (face < 0.008) continue;
      std::vector<double> codes;
      if (all_digits(f[0])) {
        std::int64_t n = 0;
        parse_deck_int(f[0], n);
        if (n <= st.app.node_ele_max - 2)
          if (const std::int32_t e = lookup(n)) codes.push_back(e + face);
      } else {
        faces_of_set(f[0], face, codes);
      }
      store_faces(codes);
      if (done) return;
    }
  }

  void load_set(const std::string& d) {
    const bool cload = d.starts_with("*cload");
    const std::string name = cload ? "*CLOAD_" + std::to_string(++cload_count) : "*BOUND_" + std::to_string(++bound_count);
    const std::int32_t S = st.app.node_ele_set;
    std::int32_t set = 0;
    if (m.neset_count >= S) {
      message("ERROR EXCEED LIMITATION LIMITATION=" + std::to_string(S),
              "エラー　節点・要素セットが　上限を超えています。  上限=" + std::to_string(S));
    } else {
      set = open_set(st, name, 1);
    }
    std::string_view raw;
    while (next_data(raw)) {
      if (!set) continue;
      const std::string line = compressx(raw);
      const std::size_t c = line.find(',');
      if (c == std::string::npos || line[0] < '0' || line[0] > '9') continue;
      std::int64_t n = 0;
      if (parse_deck_int(std::string_view(line).substr(0, c), n))
        if (const std::int32_t i = node_index(st, n)) m.set_member[std::size_t(i)][set] = 1;
    }
  }

  void dload_set() {
    const std::string name = "*DLOAD_" + std::to_string(++dload_count);
    const bool open = open_faceset(name);
    std::string_view raw;
    while (next_data(raw)) {
      if (!open) continue;
      const std::string line = compressx(raw);
      if (line.size() < 3) continue;
      const std::size_t c1 = line.find(',');
      const std::size_t c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
      if (c2 == std::string::npos) continue;
      const std::string_view f1 = std::string_view(line).substr(0, c1);
      const std::string_view f2 = std::string_view(line).substr(c1 + 1, c2 - c1 - 1);
      double face = -1;
      if (f2 == "p") face = 0;
      else if (f2.size() == 2 && f2[0] == 'p' && f2[1] >= '1' && f2[1] <= '6') face = (f2[1] - '0') / 100.0;
      else if (f2.starts_with("grav")) {
        face = 0;
        const std::string grav = name + "_GRAV";
        m.faceset_names[std::size_t(m.faceset_count)] = grav;
        auto& items = st.forms.form1_choices.Combo_men.items;
        if (!items.empty()) items.set(items.size() - 1, grav);
      }
      if (face < 0) continue;
      std::vector<double> codes;
      if (all_digits(f1)) {
        std::int64_t n = 0;
        parse_deck_int(f1, n);
        if (n <= st.app.node_ele_max - 2)
          if (const std::int32_t e = lookup(n)) codes.push_back(e + face);
      } else {
        faces_of_set(f1, face, codes);
      }
      store_faces(codes);
      if (done) return;
    }
  }

  void set_block(const std::string& d) {
    std::string name;
    const std::int32_t k = define_nesett_fromb(d, name);
    if (std::abs(k) == 2) sync_lookup();
    std::int32_t set = 0;
    if (k != 0) {
      set = find_set(st, name, std::abs(k));
      if (set == 0) {
        const std::int32_t S = st.app.node_ele_set;
        if (m.neset_count + 1 >= S) {
          refuse("ERROR EXCEED LIMITATION LIMITATIO=" + std::to_string(S),
                 "エラー　節点・要素セットが　上限を超えています。  上限=" + std::to_string(S));
          return;
        }
        set = open_set(st, name, std::abs(k));
      }
    }
    std::string_view raw;
    std::string line;
    while (next_data(raw)) {
      if (!set) continue;
      compressx(raw, line);
      if (std::abs(k) == 1) set_nsetx(st, set, line, k < 0);
      else set_esetx(st, set, line, k < 0, lookup);
    }
  }

  // The set a NODE or ELEMENT keyword line names with NSET= or ELSET=: found or opened; 0 when
  // it names none or the table is full.
  std::int32_t block_set(const std::string& d, std::int32_t kind) {
    std::string name;
    if (define_nesett_fromb(d, name) != kind) return 0;
    if (const std::int32_t s = find_set(st, name, kind)) return s;
    return open_set(st, name, kind);
  }

  void node_block(std::string d) {
    if (Exceed_limitation(st)) return refuse(limit_text(), limit_text());
    if (d.back() != ',') d += ',';
    const std::int32_t set = block_set(d, 1);
    if (d.size() < 6 || d[5] != ',') return;  // NODE FILE, NODE OUTPUT
    st.forms.form1_status.StatusBar3.panels[1].text = "　節点データ　読み込み中";
    std::string_view raw;
    std::string line, refusal;
    std::int32_t row = 0;
    PlainLines plain;
    for (;;) {
      plain_nodes(plain, set);
      if (!next_data(raw)) break;
      compressx(raw, line);
      if (!set_nodex(st, line, refusal, places, file(), row)) return refuse(refusal, refusal);
      if (set) m.set_member[std::size_t(row)][set] = 1;
    }
    if (done) return;
    st.import_state.run_node_count = m.node_count;
    if (nodes_only) done = true;
  }

  StageBuffers stage;
  KnownNodes known_nodes;  // the nodes of the model, for the element lines' fast path

  // Lines the fast path took count for the progress bar as next() counts them.
  void count_lines(std::int64_t n) {
    const std::int64_t step = last_progress_step(progress, n);
    if (step >= 0) st.forms.form1_progress.ProgressBar1.position = int(std::min<std::int64_t>(step % 200000, 200000));
    progress += n;
  }

  // The largest node number of this read's rows up to node_top_rows (those after it were
  // stored line by line since): the rows of a read are only ever appended.
  std::int64_t node_top = 0;
  std::int32_t node_top_rows = -1;
  std::int64_t node_number_top() {
    if (node_top_rows < places.node_base()) node_top_rows = places.node_base();
    while (node_top_rows < m.node_count) node_top = std::max<std::int64_t>(node_top, m.node_num[std::size_t(++node_top_rows)]);
    return node_top;
  }

  // The node records that the store takes as a matter of course, stored side by side
  // (plain_lines.h): numbers within the limit and new to this read, room in the table.
  struct OrdinaryNodes {
    AbaqusRead& r;
    std::uint32_t file;
    bool ordinary(const NodeLine& n) const { return n.label >= 1 && n.label < r.st.app.node_num_max; }
    static std::int64_t number(const NodeLine& n) { return n.label; }
    std::int64_t top() { return r.node_number_top(); }
    std::size_t room() const { return std::size_t(std::max<std::int64_t>(std::int64_t(r.st.app.node_ele_max) - r.m.node_count, 0)); }
    std::int32_t claim(const OrdinaryRun& run) {
      const std::int32_t first = r.m.node_count + 1;
      r.m.node_count += std::int32_t(run.count);
      r.node_top = run.last;
      r.node_top_rows = r.m.node_count;
      if (run.even()) r.places.node_places(first, std::int32_t(run.count), file, run.line);
      return first;
    }
    void place(const NodeLine&, std::int32_t i, std::int64_t line) { r.places.node_place(i, file, line); }
    // claim_node's lookups.
    void write(const NodeLine& n, std::int32_t i) const {
      r.m.node_num[std::size_t(i)] = std::int32_t(n.label);
      r.m.node_num_to_idx[std::size_t(n.label)] = i;
    }
  };

  // The plain node lines from the reading position, stored as set_nodex stores them.
  void plain_nodes(PlainLines& plain, std::int32_t set) {
    const std::int64_t C = st.app.node_ele_max;
    const auto prepare = [&](std::size_t count, const auto& records, core::RowsBeside& mapping) {
      const std::size_t from = std::size_t(m.node_count) + 1, rows = std::min<std::size_t>(count, std::size_t(std::max<std::int64_t>(C - m.node_count, 0)));
      if (rows == 0) return;
      // The lookup entries of the chunk's numbers, which the store writes.
      const NumberSpan numbers = dense_numbers(nth_record(records, 0)->label, nth_record(records, rows - 1)->label, rows,
                                               m.node_num_to_idx.size());
      mapping.start({{&m.node_num[from], rows, sizeof(m.node_num[0])},
                     {m.node_xyz[from], rows, m.node_xyz.width * sizeof(double)},
                     {set ? m.set_member.column(std::size_t(set)) + from : nullptr, rows, 1},
                     {numbers.entries ? &m.node_num_to_idx[numbers.first] : nullptr, numbers.entries, sizeof(std::int32_t)}});
    };
    const std::uint32_t f = places.file_of(file());
    const std::int64_t n = take_plain_lines<NodeLine>(
        file(), plain, stage, nullptr, read_node_line, prepare,
        [&](const NodeLine& r, std::int64_t line) -> std::int32_t {
          if (node_verdict(st, r.label) != RecordVerdict::take) return 0;
          // A number this read gave before goes the line-by-line way (kept once or refused).
          // node_index written out: the row of this read that holds the number already.
          const std::int32_t held = std::size_t(r.label) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(r.label)] : 0;
          if (held > places.node_base() && held <= m.node_count && m.node_num[std::size_t(held)] == r.label) return 0;
          const std::int32_t i = claim_node(st, r.label);
          places.node_place(i, f, line);
          return i;
        },
        [&](const NodeLine& r, std::int32_t i, std::int64_t) {
          fill_node(st, i, r.xyz);
          if (set) m.set_member[std::size_t(i)][set] = 1;
        },
        OrdinaryNodes{*this, f});
    count_lines(n);
  }

  // The element records that the store takes as a matter of course, stored side by side
  // (plain_lines.h): every node known and within the limit, as many nodes as the type has on the
  // line, numbers within the limit and new to this read, room in the table.
  struct OrdinaryElements {
    AbaqusRead& r;
    std::uint32_t file;
    std::int32_t type_nodes;
    std::int32_t* slots = nullptr;  // the read's rows by element number, from number 0
    bool ordinary(const ElementLine& e) const {
      if (!e.nodes_known || e.nodes <= type_nodes - 1 || e.v[0] < 1 || e.v[0] > std::abs(std::int64_t(r.st.app.men_max))) return false;
      for (std::int32_t k = 1; k <= std::min<std::int32_t>(e.nodes, 10); ++k)
        if (!element_node_ok(e.v[k], r.st.app.node_num_max)) return false;
      return true;
    }
    static std::int64_t number(const ElementLine& e) { return e.v[0]; }
    std::int64_t top() const { return r.places.element_top(); }
    std::size_t room() const { return std::size_t(std::max<std::int64_t>(std::int64_t(r.st.app.node_ele_max) - r.m.elem_count, 0)); }
    std::int32_t claim(const OrdinaryRun& run) {
      const std::int32_t first = r.m.elem_count + 1;
      r.m.elem_count += std::int32_t(run.count);
      slots = r.places.element_slots(r.st, run.first, run.last) - run.first;
      if (run.even()) r.places.element_places(run.first, run.count, file, run.line);
      return first;
    }
    void place(const ElementLine& e, std::int32_t, std::int64_t line) { r.places.element_place(e.v[0], file, line); }
    // claim_element's number and element_new's row by number.
    void write(const ElementLine& e, std::int32_t row) const {
      r.m.elem_attr[std::size_t(row)][4] = e.v[0];
      slots[e.v[0]] = row;
    }
  };

  // The plain element lines (no continuation line) from the reading position, stored as
  // set_elemx and the element loop store them.
  void plain_elements(PlainLines& plain, std::int32_t set, std::int32_t n, bool solid) {
    const std::int64_t C = st.app.node_ele_max, men = std::abs(std::int64_t(st.app.men_max));
    const auto prepare = [&](std::size_t count, const auto& records, core::RowsBeside& mapping) {
      const std::size_t from = std::size_t(m.elem_count) + 1, rows = std::min<std::size_t>(count, std::size_t(std::max<std::int64_t>(C - m.elem_count, 0)));
      if (rows == 0) return;
      // The read's rows by element number of the chunk's numbers, which the store writes.
      const std::int64_t first = nth_record(records, 0)->v[0], last = nth_record(records, rows - 1)->v[0];
      const NumberSpan numbers = dense_numbers(first, last, rows, std::size_t(men) + 1);
      // The slots are mapped in here: a number past `last` in the chunk grows their table, which
      // must not move while it is mapped in beside the store.
      std::int32_t* slots = numbers.entries ? places.element_slots(st, first, last) : nullptr;
      core::rows_to_write({{slots, numbers.entries, sizeof(std::int32_t)}});
      mapping.start({{m.elem_conn[from], rows, m.elem_conn.width * sizeof(std::int32_t)},
                     {m.elem_attr[from], rows, m.elem_attr.width * sizeof(std::int32_t)},
                     {set ? m.set_member.column(std::size_t(set)) + from : nullptr, rows, 1}});
    };
    // The nodes are looked up on the parsing threads: no node is stored while they parse.
    known_nodes.update(st);
    const KnownNodes& known = known_nodes;
    const auto parse = [&](const char* p, const char* piece_end, const char* chunk_end, ElementLine& r) {
      const char* next = mesh_element_line(p, chunk_end, r);
      if (next == nullptr) next = parse_element_line(p, piece_end, chunk_end, r);
      // Kept in a register while the nodes are looked at (a store to the record could be one to
      // the map, as the compiler sees it, which would then be read again for each node).
      bool nodes_known = next != nullptr;
      for (std::int32_t k = 1; k <= r.nodes && nodes_known; ++k) nodes_known = r.v[k] == 0 || known(r.v[k]);
      r.nodes_known = nodes_known;
      return next;
    };
    const std::uint32_t f = places.file_of(file());
    const std::int64_t taken = take_plain_lines<ElementLine>(
        file(), plain, stage, nullptr, parse, prepare,
        [&](const ElementLine& r, std::int64_t line) -> std::int32_t {
          std::int64_t bad_node = 0;
          if (!r.nodes_known || r.nodes <= n - 1 || places.element_seen(r.v[0]) ||
              element_verdict(st, r.v[0], r.v + 1, r.nodes, bad_node) != RecordVerdict::take)
            return 0;
          const std::int32_t e = claim_element(st, r.v[0]);
          places.element_new(st, r.v[0], e, f, line);
          return e;
        },
        [&](const ElementLine& r, std::int32_t e, std::int64_t) {
          fill_element(st, e, r.v + 1, r.nodes);
          if (set) m.set_member[std::size_t(e)][set] = 1;
          fix_up(e, n, solid);
        },
        OrdinaryElements{*this, f, n});
    count_lines(taken);
  }

  std::string limit_text() const { return st.english_ui ? "the model has reached a limit of this build" : "モデルがこの版の上限に達しました"; }

  void element_block(const std::string& d) {
    if (Exceed_limitation(st)) return refuse(limit_text(), limit_text());
    std::string_view raw;
    if (d.starts_with("*elementoutput")) {
      // Output requests name variables, not elements.
      while (next_data(raw)) {
      }
      return;
    }
    const std::int32_t set = block_set(d, 2);
    const std::int32_t n = youso_setten_checkx(d);
    const bool solid = solid_check_cal(d);
    std::string line, refusal;
    PlainLines plain;
    for (;;) {
      plain_elements(plain, set, n, solid);
      if (!next_data(raw)) break;
      compressx(raw, line);
      std::int32_t c = set_elemx(st, line, refusal);
      if (c == -2) return refuse(refusal, refusal);
      if (c == -1) return refuse("ERROR the element line holds a field that is not a whole number", "エラー　要素行に整数でない項目があります");
      if (c <= 1) continue;
      const std::int32_t e = m.elem_count;
      if (set) m.set_member[std::size_t(e)][set] = 1;
      // An element of more nodes than a line holds goes on over as many lines as it needs (a
      // C3D20 written as 7 + 8 + 5 node numbers).
      while (c <= n - 1) {
        if (!next(raw)) {
          if (!done)
            refuse("the element's continuation line is missing at the end of the file",
                   "要素の継続行がないままファイルが終わりました");
          return;
        }
        const std::int32_t more = set_elem2x(st, compressx(raw), c);
        if (more < 0) return refuse("the continuation line holds a field that is not a node number", "継続行に節点番号でない項目があります");
        c += more;
      }
      fix_up(e, n, solid);
      const std::int32_t again = places.element_read(st, e, file(), refusal);
      if (again < 0) return refuse(refusal, refusal);
      if (again > 0) {
        // The same element again: kept once, in every set it is named in.
        if (set) m.set_member[std::size_t(again)][set] = 1;
        if (set) m.set_member[std::size_t(e)][set] = 0;
        --m.elem_count;
        continue;
      }
      note_missing_nodes(st, e, file(), pending);
    }
    st.forms.form1_status.StatusBar3.panels[1].text = "　要素データ　読み込み中";
  }

  // Wedges and six-node triangles as degenerate hexahedra and quadrilaterals, the tetrahedron and
  // second-order shell marks.
  void fix_up(std::int32_t e, std::int32_t n, bool solid) {
    std::int32_t* s = m.elem_conn[std::size_t(e)];
    std::int32_t* a = m.elem_attr[std::size_t(e)];
    auto wedge = [&] {
      s[8] = s[6];
      s[7] = s[6];
      s[6] = s[5];
      s[5] = s[4];
      s[4] = s[3];
    };
    if (n == 6) wedge();
    if (solid && (n == 4 || n == 10)) a[1] = -std::abs(a[1]);
    if (solid && n == 15) wedge();
    if (solid && (n == 20 || n == 27)) s[9] = s[10] = 0;  // stored as an eight-node hexahedron
    if (!solid && n == 3) s[4] = s[3];
    if (!solid && (n == 8 || n == 6)) a[3] = -std::abs(a[3]);
  }

  void include(std::string_view raw) {
    const std::string path = Input_file_front_check(main_path, raw);
    if (files.size() >= 16)
      return refuse("includes are nested too deeply", "インクルードの入れ子が深すぎます");
    if (!platform::file_exists(st.plat, path))
      return refuse("the included file " + path + " does not exist", "インクルードファイル " + path + " が存在しません");
    auto f = std::make_unique<DeckFile>(st, path);
    if (!f->ok()) {
      error = f->error();
      done = true;
      return;
    }
    files.push_back(std::move(f));
    include_used = true;
  }

  // A line of a NISA-style element-type or real-constant block, kept for a thermal-stress deck:
  // a real-constant line as it is, an element-type line as the current script line's first
  // item, the type the stress deck takes for the line's type, and 1.
  std::size_t kept = 0;
  std::int32_t kept_type = 0;
  void keep_line(const std::string& d, bool element_type) {
    auto& lines = st.import_state.eltype_rc_lines;
    if (lines.size() <= ++kept) lines.resize(kept + 1);
    if (!element_type) {
      lines[kept] = d;
      return;
    }
    const std::size_t a = d.find(','), b = a == std::string::npos ? a : d.find(',', a + 1);
    std::int64_t type = 0;
    if (b != std::string::npos && parse_deck_int(d.substr(a + 1, b - a - 1), type)) {
      if (type == 4 || type == 120) kept_type = 20;
      if (type == 20 || type == 104) kept_type = 4;
    }
    lines[kept] = st.script.script_items[1] + "," + std::to_string(kept_type) + ",1,";
  }

  void run() {
    bool element_types = false, real_constants = false;
    std::string_view raw;
    while (!done) {
      if (!next(raw)) {
        if (done) break;
        // End of an included file: back to the file that included it.
        files.pop_back();
        if (files.empty()) break;
        continue;
      }
      if (is_comment(raw)) continue;
      const std::string d = compressx(raw);
      switch (keyword_of(d)) {
        case Keyword::Include: include(raw); break;
        case Keyword::Surface: surface_block(d); break;
        case Keyword::LoadSet: load_set(d); break;
        case Keyword::Dload: dload_set(); break;
        case Keyword::Set: set_block(d); break;
        case Keyword::ElementTypes: element_types = true; break;
        case Keyword::RealConstants: real_constants = true, element_types = false; break;
        case Keyword::Node: node_block(d); break;
        case Keyword::Element: element_block(d); break;
        case Keyword::Orientation:
          while (next_data(raw)) {
          }
          break;
        case Keyword::Section: element_types = real_constants = false; break;
        case Keyword::EndStep: done = true; break;
        case Keyword::Other:
          if (real_constants || element_types) keep_line(d, element_types);
          break;
      }
      if (st.stop_flag && error.empty()) refuse(limit_text(), limit_text());
    }
    if (error.empty()) error = missing_node_error(st, pending);
  }
};

std::string file_part(const std::string& path) {
  const std::size_t p = path.find_last_of('\\');
  return p == std::string::npos ? path : path.substr(p + 1);
}

}  // namespace

void read_aba_deck(State& st, const std::string& path, bool nodes_only, const std::function<bool()>& report_refusal) {
  auto& f1 = st.forms;
  const ReadFrame frame(st);

  tables_to_fill_for_read(st);
  AbaqusRead r(st, nodes_only, path);
  r.files.push_back(std::make_unique<DeckFile>(st, path));
  if (!r.files.back()->ok()) r.error = r.files.back()->error();
  f1.form1_status.StatusBar1.panels[2].text = "ABAQUS入力ファイル 　" + file_part(path);
  f1.form1_progress.ProgressBar1.visible = true;
  f1.form1_progress.ProgressBar1.position = 1;
  f1.form1_progress.ProgressBar1.max = 200000;
  if (r.error.empty()) r.run();
  f1.form1_progress.ProgressBar1.visible = false;

  if (!r.error.empty()) {
    // A deck read in part is no model: the tables go back to what the call found.
    if (report_refusal && !report_refusal()) frame.restore(st);
    else frame.refuse(st, r.error);
    return;
  }
  script::show_en(st);
  if (r.include_used && !st.app.command_line() && f1.form1_params.Batch_Panel.visible && core::cal_copy(f1.form1_read.bch_wait.text()))
    st.plat.dialogs.message(st.english_ui
                                ? "Using both include & copy is not aceptable.  Please Set CalculiX copy_time to no_copy_method at batch calculation"
                                : "include 使用のため、ワ-クにコピ-する設定では計算不可。　設定/スクリプ登録⇒ソルバ設定⇒待時間(Copyしない) 設定変更必要。");
}

void Read_aba_file(State& st, const std::string& path, bool nodes_only) { read_aba_deck(st, path, nodes_only, nullptr); }

void qz_group_to_real_msh(State& st) {
  auto& m = st.model;
  if (m.elem_count == 0 || m.neset_count == 0) return;
  constexpr struct {
    const char* prefix;
    int column;  // 1 property, 2 material
  } kPatterns[] = {{"pshell_", 1}, {"psolid_", 1}, {"shell_", 1}, {"solid_", 1}, {"material_", 2}, {"mat_", 2}};
  for (std::int32_t s = 1; s <= m.neset_count; ++s) {
    if (m.neset_kind[std::size_t(s)] != 2) continue;
    std::string name = m.neset_names[std::size_t(s)];
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (const auto& p : kPatterns) {
      const std::string_view prefix = p.prefix;
      if (name.size() <= prefix.size() || !name.starts_with(prefix)) continue;
      std::int64_t n = 0;
      const std::string_view digits = std::string_view(name).substr(prefix.size());
      if (!all_digits(digits) || !parse_deck_int(digits, n) || n > 2000000000) continue;
      // Only the pages of the set's column that a mark was written to are read: a read of the
      // others would map them in, megabytes for a large model's small set.
      const std::uint8_t* members = m.set_member.column(std::size_t(s));
      platform::for_written_rows(members, 1, 1, std::int64_t(m.elem_count), [&](std::int64_t r0, std::int64_t r1) {
        for (std::int64_t e = r0; e <= r1; ++e) {
          if (!members[e]) continue;
          std::int32_t& v = m.elem_attr[std::size_t(e)][p.column];
          if (v > 0) v = std::int32_t(n);
          else if (v < 0) v = -std::int32_t(n);
        }
      });
    }
  }
}

}  // namespace importer
