#include "view/face_list.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "core/bar_tubes.h"
#include "core/command_handlers.h"
#include "core/element_kinds.h"
#include "core/face_rows.h"
#include "core/fingerprint.h"
#include "view/element_print.h"
#include "core/message_box.h"
#include "core/mesh_state.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "core/zeroed_allocator.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "script/load_refresh.h"
#include "script/script_state.h"
#include "view/projection.h"
#include "mesh/element_define.h"
#include "mesh/face_pairing.h"

namespace view {

namespace {

using Row = std::int32_t*;

// Orientation of a face on the screen from its corners 1, 2 and 4.
double z_of(const core::ModelTables& m, const std::int32_t* f) {
  const double* p1 = m.node_xyz[std::size_t(f[1])];
  const double* p2 = m.node_xyz[std::size_t(f[2])];
  const double* p4 = m.node_xyz[std::size_t(f[4])];
  return (p2[4] - p1[4]) * (p4[5] - p1[5]) - (p2[5] - p1[5]) * (p4[4] - p1[4]);
}

// The node index of a node number, 0 for none.
std::int32_t node_index(const core::ModelTables& m, std::int32_t number) {
  const std::int64_t n = std::abs(std::int64_t(number));
  return n >= 1 && std::size_t(n) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(n)] : 0;
}

// The first face of element e (face row `row`) on the corners of the element's surface row
// e + shift, where its own row has a node: a shell result shown on one of its two surfaces. A
// bar keeps its tube.
void surface_corners(core::ModelTables& m, std::int32_t row, std::int32_t e, std::int32_t shift);

// The kind code of an element not yet classified (slot 0 still 0), as the classification
// writes it: from the filled slots, four-node faces for second-order shells and ten-node and
// seven-slot elements.
std::int32_t draw_kind(const std::int32_t* conn, const std::int32_t* attr) {
  const std::int32_t code = core::elem_kind_code(conn);
  if (attr[3] < 0 && (code == 6 || code == 8 || code == 12)) return core::kind_four_slot;
  if (code == core::kind_ten_node || (code == core::kind_seven_slot && attr[1] >= 0)) return core::kind_four_slot;
  return code;
}

// Which attribute column keys the faces: the colouring attribute of the main window (property,
// material, type).
std::int32_t elem_color_key(const State& st) {
  const int k = st.forms.form1_choices.e_zokusei_mat.item_index;
  return k >= 0 && k <= 2 ? k + 1 : 1;
}

// Faces of an element row as the builders take them: its kind (classified when slot 0 is still
// 0), the face table of a solid (null for others) and the rows it adds; a shell adds its first
// face only, a bar a first row that becomes its tube.
struct ElementFaces {
  std::int32_t kind;
  const std::int32_t (*faces)[4];
  int count;
  bool bar;
};

ElementFaces faces_of(const std::int32_t* conn, const std::int32_t* attr) {
  const std::int32_t kind = conn[0] != 0 ? conn[0] : draw_kind(conn, attr);
  const bool shell = (kind == core::kind_four_slot && attr[1] >= 1) || (kind == core::kind_hexahedron && attr[3] <= -1);
  if (shell) return {kind, nullptr, 1, false};
  switch (kind) {
    case core::kind_four_slot: return {kind, kTetraFaces, 4, false};
    case core::kind_pyramid: return {kind, kPyramidFaces, 5, false};
    case core::kind_wedge: return {kind, kWedgeFaces, 5, false};
    case core::kind_hexahedron: return {kind, kHexFaces, 6, false};
    default: return {kind, nullptr, 1, kind == core::kind_bar};
  }
}

// Corners of a face as slots of element row `conn`; a slot without a number repeats the corner
// before it, and leading slots without one (the outside end of a fluid network's inlet element,
// node 0) take the first corner that has one.
void corners(const core::ModelTables& m, std::int32_t* f, const std::int32_t* conn, const std::int32_t* slots, int count) {
  std::int32_t last = 0;
  for (int c = 0; c < 4; ++c) {
    if (c < count && conn[slots[c]] >= 1) last = node_index(m, conn[slots[c]]);
    f[1 + c] = last;
  }
  for (int c = 1; c <= 4 && f[1] == 0; ++c)
    if (f[c] != 0) std::fill(f + 1, f + c, f[c]);
}

// Writes the s.count rows of an element from `row` on: key (or, for a solid, the negated solver
// face numbers `numbers` unless `rekey`), corners (unless `corners_kept`: the rows hold this
// element's corners already) and mark (unless `mark_kept` too: the rows hold it). Rows of
// different elements are apart, so that pieces of elements are written side by side.
void write_faces(core::ModelTables& m, std::int32_t row, const std::int32_t* conn, const ElementFaces& s,
                 std::int32_t key, std::uint8_t mark, const std::int32_t* numbers, bool rekey,
                 bool corners_kept = false, bool mark_kept = false) {
  static constexpr std::int32_t first[4] = {1, 2, 3, 4};
  if (s.faces == nullptr) {
    Row f = m.face_list[std::size_t(row)];
    f[0] = std::abs(key);
    if (!corners_kept) corners(m, f, conn, first, std::clamp(s.kind, 0, 4));
    m.face_flag[std::size_t(row)][1] = mark;
    return;
  }
  const std::int32_t solid_key = -std::abs(key);
  if (corners_kept) {
    for (int k = 0; k < s.count; ++k) {
      m.face_list[std::size_t(row + k)][0] = numbers != nullptr && !rekey ? -std::abs(numbers[k]) : solid_key;
      if (!mark_kept) m.face_flag[std::size_t(row + k)][1] = mark;
    }
    return;
  }
  // The faces of a solid share their corners: each slot's node is looked up once.
  std::int32_t at[9];
  for (int c = 1; c <= 8; ++c) at[c] = conn[c] >= 1 ? node_index(m, conn[c]) : 0;
  for (int k = 0; k < s.count; ++k) {
    Row f = m.face_list[std::size_t(row + k)];
    f[0] = numbers != nullptr && !rekey ? -std::abs(numbers[k]) : solid_key;
    // As corners() takes them: a slot without a number repeats the corner before it.
    std::int32_t last = 0;
    for (int c = 0; c < 4; ++c) {
      const std::int32_t slot = s.faces[k][c];
      if (conn[slot] >= 1) last = at[slot];
      f[1 + c] = last;
    }
    m.face_flag[std::size_t(row + k)][1] = mark;
  }
}

void surface_corners(core::ModelTables& m, std::int32_t row, std::int32_t e, std::int32_t shift) {
  if (e + std::int64_t(shift) >= std::int64_t(m.elem_conn.rows())) return;
  const std::int32_t* own = m.elem_conn[std::size_t(e)];
  const std::int32_t* surface = m.elem_conn[std::size_t(e + shift)];
  const ElementFaces s = faces_of(own, m.elem_attr[std::size_t(e)]);
  if (s.bar) return;
  const int n = s.faces != nullptr ? 4 : std::clamp(s.kind, 0, 4);
  std::int32_t* f = m.face_list[std::size_t(row)];
  for (int c = 0; c < n; ++c) {
    const std::int32_t slot = s.faces != nullptr ? s.faces[0][c] : c + 1;
    if (own[slot] >= 1) f[1 + c] = node_index(m, surface[slot]);
  }
}

// The corners of a face row in ascending order, by which coinciding faces are found; a triangle
// repeats its third corner and is compared by its three corners.
[[gnu::always_inline]] inline std::array<std::int32_t, 4> sorted_corners(const std::int32_t* r) {
  std::int32_t a = r[1], b = r[2], c = r[3], d = r[3] == r[4] ? -1 : r[4];
  // Five compare-exchanges sort four (a library sort of four copies them about in memory).
  auto order = [](std::int32_t& x, std::int32_t& y) {
    const std::int32_t lo = std::min(x, y), hi = std::max(x, y);
    x = lo, y = hi;
  };
  order(a, b), order(c, d), order(a, c), order(b, d), order(b, c);
  return {a, b, c, d};
}

inline bool same_corners(const std::array<std::int32_t, 4>& x, const std::array<std::int32_t, 4>& y) {
  return x[0] == y[0] && x[1] == y[1] && x[2] == y[2] && x[3] == y[3];
}

// Faces of row range [lo, hi) of `order` (rows of one bucket, ascending) whose sorted corners are
// equal are linked two by two in row order: the first unlinked with the next equal one.
void pair_bucket(core::ModelTables& m, const std::int32_t* order, std::int32_t lo, std::int32_t hi,
                 std::vector<std::array<std::int32_t, 4>>& corners) {
  corners.clear();
  for (std::int32_t i = lo; i < hi; ++i) corners.push_back(sorted_corners(m.face_list[std::size_t(order[i])]));
  for (std::int32_t i = lo; i < hi; ++i) {
    const std::int32_t a = order[i];
    if (m.face_list[std::size_t(a)][5] != 0) continue;
    for (std::int32_t j = i + 1; j < hi; ++j) {
      const std::int32_t c = order[j];
      if (m.face_list[std::size_t(c)][5] == 0 && same_corners(corners[std::size_t(j - lo)], corners[std::size_t(i - lo)])) {
        m.face_list[std::size_t(a)][5] = c;
        m.face_list[std::size_t(c)][5] = a;
        break;
      }
    }
  }
}

// Asked to be inlined: taken for every face in two passes of the pairing, where the call cost more
// than the work.
inline std::int32_t lowest_corner(const std::int32_t* r) {
  return std::max(0, std::min(std::min(r[1], r[2]), std::min(r[3], r[4])));
}

using Room = std::vector<std::int32_t, core::ZeroedAllocator<std::int32_t>>;
using ByteRoom = std::vector<std::uint8_t, core::ZeroedAllocator<std::uint8_t>>;

// Faces a piece of the pairing takes at least.
constexpr std::size_t kMinPairPiece = 65536;

// Which piece of the pairing in pieces pairs the faces of each lowest corner: the corners in runs
// of 2^shift up to `bound` (about sixteen runs a piece), the runs dealt out to the pieces in
// order, the last run's piece (the last piece) taking every corner past them too. A piece's
// corners are first(p) .. first(p + 1) - 1, the last piece's from first(p) on.
struct CornerSplit {
  std::size_t parts;
  int shift = 0;
  std::vector<std::uint8_t> piece;  // of each run
  std::vector<std::int32_t> starts;  // parts + 1 entries

  CornerSplit(std::int32_t bound, std::size_t pieces) : parts(pieces) {
    const std::size_t top = std::size_t(std::max(bound, 1));
    while ((top >> shift) + 1 > 16 * parts) ++shift;
    const std::size_t runs = (top >> shift) + 1;
    piece.resize(runs);
    for (std::size_t t = 0; t < runs; ++t) piece[t] = std::uint8_t(((t + 1) * parts - 1) / runs);
    starts.assign(parts + 1, std::int32_t(runs << shift));
    for (std::size_t t = runs; t-- > 0;) starts[piece[t]] = std::int32_t(t << shift);
    // A piece without runs starts where the next one does.
    for (std::size_t p = parts; p-- > 0;) starts[p] = std::min(starts[p], starts[p + 1]);
  }
  std::uint8_t of(std::int32_t corner) const {
    return piece[std::min(std::size_t(corner) >> shift, piece.size() - 1)];
  }
};

// Takes, row by row, the piece of each row's lowest corner into `out` and the largest lowest
// corner (the pairing's buckets), with the split's fields in hand (a byte written may be any
// object to the compiler, which would fetch them again at every row).
struct LowestTaker {
  std::uint8_t* out;
  const std::uint8_t* piece;
  std::size_t last;
  int shift;
  std::int32_t top = 0;
  LowestTaker(std::uint8_t* to, const CornerSplit& s) : out(to), piece(s.piece.data()), last(s.piece.size() - 1), shift(s.shift) {}
  void take(std::int32_t f, const std::int32_t* r) {
    const std::int32_t low = lowest_corner(r);
    top = std::max(top, low);
    out[f] = piece[std::min(std::size_t(low) >> shift, last)];
  }
};

// A face of the pairing in pieces waiting in its bucket for the next face on the same corners:
// its sorted corners, its row and the next waiting face of the bucket (or the next free entry),
// -1 for none.
struct Waiting {
  std::array<std::int32_t, 4> corners;
  std::int32_t row, next;
};

// The pairing's rooms, kept from one pairing to the next (the pairing runs on the thread of the
// windows, one at a time), on huge pages, since on a virtual machine the first touch of fresh
// memory costs more than the pairing's work: the piece of each face's lowest corner, taken in the
// first pass over the list (or by the build that wrote the rows), the first waiting face of each lowest
// corner, and each piece's waiting faces. Beside them the mapping in of a build's rows and of
// these rooms while a result is still being read (destroyed, and its thread joined, before the
// rooms).
struct PairRooms {
  ByteRoom lowest;
  Room heads;
  std::vector<std::vector<Waiting>> waiting;  // a piece's faces not yet paired
  core::BackgroundPrefault prefault;
};

PairRooms& pair_rooms() {
  static PairRooms rooms;
  return rooms;
}
ByteRoom& lowest_room() { return pair_rooms().lowest; }
core::BackgroundPrefault& face_prefault() { return pair_rooms().prefault; }

// Room of at least n entries, kept from one pairing to the next.
template <class R>
void make_room(R& room, std::size_t n) {
  if (room.size() >= n) return;
  // The room goes away: nothing may still be mapping it in.
  face_prefault().stop();
  room.clear();
  room.shrink_to_fit();
  room.resize(n);
}

// The common element loop of the builders.
struct Build {
  State& st;
  core::ModelTables& m;
  std::int32_t cap;
  bool cut = false;           // stopped at the capacity
  bool corners_kept = false;  // in_pieces: the rows hold the corners of the same elements
  bool marks_kept = false;    // and, with corners_kept, their marks (which are left unwritten)
  // in_pieces: where each piece's rows start (pieces + 1 entries) and the element it stops at,
  // as it found them; given beforehand (a build that takes over the rows of one of the same
  // elements) they are not found again.
  std::vector<std::int64_t> piece_start;
  std::int32_t piece_stop = 0;
  bool tube_ready = false;  // a bar was built: its tube points follow the view
  core::TubeTemplate tube{};
  // in_pieces, for the pairing that follows on the same rows: each row's partner field cleared
  // and the pairing's piece of its lowest corner written here (a row is in hand as it is
  // written), the largest lowest corner kept in `top`.
  std::uint8_t* lowest = nullptr;
  std::optional<CornerSplit> split;
  std::int32_t top = 0;
  bool lowest_taken = false;  // the rows were written so

  explicit Build(State& s) : st(s), m(s.model), cap(face_capacity(s)) {}

  // After the element loop: the raw count, and (`say`) the message of a build stopped at the
  // capacity.
  void done(bool say = true);
  // Whether the rows written depend on the elements, their marks and the settings alone (no bar,
  // whose tube follows the view, and the whole list built), so that their reduction may be kept
  // for the next build: in pieces or by the plain loop on one thread alike.
  bool keepable() const { return !tube_ready && !cut; }

  void corners(std::int32_t* f, const std::int32_t* conn, const std::int32_t* slots, int count) {
    view::corners(m, f, conn, slots, count);
  }
  Row add(std::int32_t key, std::uint8_t mark) {
    Row f = m.face_list[std::size_t(++m.face_count)];
    f[0] = key;
    m.face_flag[std::size_t(m.face_count)][1] = mark;
    return f;
  }
  // The faces of element e: key column c (or the solver face numbers `numbers` for solids when
  // given), mark. False when the list is full.
  bool element(std::int32_t e, std::int32_t key, std::uint8_t mark, const std::int32_t* numbers = nullptr,
               bool rekey = false) {
    if (m.face_count >= cap - 400) {
      cut = true;
      return false;
    }
    const std::int32_t* conn = m.elem_conn[std::size_t(e)];
    const ElementFaces s = faces_of(conn, m.elem_attr[std::size_t(e)]);
    const std::int32_t row = m.face_count + 1;
    write_faces(m, row, conn, s, key, mark, numbers, rekey);
    m.face_count += s.count;
    if (s.bar) {
      if (!tube_ready) {
        define_max_min_xyz(st);
        tube = core::Define_Barr_Moto(std::max(st.view.xyz_size_max, 0.0));
        tube_ready = true;
      }
      Row f = m.face_list[std::size_t(row)];
      if (!core::Define_Barr(m, tube, std::abs(conn[1]), std::abs(conn[2]), st.script.settings.kakudai_scale,
                             st.view.barr_point_count))
        f[3] = f[4] = f[2];
    }
    return true;
  }

  // The element loop of the full and face-number builders on several threads, for a large model
  // without bars (whose tube points are numbered in element order): the rows each element adds
  // are counted first, so that every piece writes its own rows, and the element at which the
  // plain loop would stop at the capacity is found between the passes. For every element up to
  // that one `prep(e)`; for each drawn one before it `key(e)`, `mark(e)` and `numbers(e)`; the
  // marked ones are counted in `marked`, `solid_seen` whether a drawn element up to the stop is
  // of kind 3 or above; after each element's rows `rows_done(piece, first row, rows, mark)`. False,
  // with nothing done, when the plain loop is to run.
  template <class Prep, class Key, class Mark, class Numbers, class RowsDone>
  bool in_pieces(Prep prep, Key key, Mark mark, Numbers numbers, std::int32_t& marked, bool& solid_seen,
                 RowsDone rows_done);
};

// A build that does nothing more with an element's rows.
constexpr auto no_rows_done = [](std::size_t, std::int32_t, int, std::uint8_t) {};

// Elements a piece of a build takes at least.
constexpr std::size_t kMinElementPiece = 32768;

// The first element of piece p of `parts` over elements 1..n.
std::int32_t first_element(std::int32_t n, std::size_t parts, std::size_t p) {
  return std::int32_t(1 + std::int64_t(n) * std::int64_t(p) / std::int64_t(parts));
}

// Where each of the `parts` pieces of the element loop starts writing rows (`start`, parts + 1
// entries) and the element the plain loop stops at (`stop`, past the last when none): the first
// drawn one that finds the list at cap - 400 rows or more. False when a drawn element is a bar,
// whose tube points are numbered in element order (the plain loop is to run). With `define`, every
// element's kind is written first, as mesh::define_elem_0 writes it, row by row on the way (one
// pass over the element rows instead of two); `kinds_marked` then tells whether a row marks the
// face-number combo as mesh::define_elem_0 does.
bool find_pieces(core::ModelTables& m, std::int32_t cap, std::size_t parts, std::vector<std::int64_t>& start,
                 std::int32_t& stop, bool define = false, bool* kinds_marked = nullptr) {
  const std::int32_t n = m.elem_count;
  stop = n + 1;
  std::vector<std::int64_t> rows(parts, 0);
  std::vector<char> bars(parts, 0);
  std::vector<char> marks(parts, 0);
  core::run_pieces(parts, [&](std::size_t p) {
    std::int64_t r = 0;
    for (std::int32_t e = first_element(n, parts, p), end = first_element(n, parts, p + 1); e < end; ++e) {
      if (define && mesh::define_elem_0_row(m.elem_conn[std::size_t(e)], m.elem_attr[std::size_t(e)])) marks[p] = 1;
      if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
      const ElementFaces s = faces_of(m.elem_conn[std::size_t(e)], m.elem_attr[std::size_t(e)]);
      if (s.bar) bars[p] = 1;
      r += s.count;
    }
    rows[p] = r;
  });
  if (kinds_marked != nullptr) *kinds_marked = std::find(marks.begin(), marks.end(), 1) != marks.end();
  if (std::find(bars.begin(), bars.end(), 1) != bars.end()) return false;
  const std::int64_t limit = std::int64_t(cap) - 400;
  start.assign(parts + 1, 0);
  for (std::size_t p = 0; p < parts; ++p) {
    start[p + 1] = start[p] + rows[p];
    if (stop <= n || start[p + 1] < limit) continue;
    std::int64_t before = start[p];
    for (std::int32_t e = first_element(n, parts, p), end = first_element(n, parts, p + 1); e < end && stop > n; ++e) {
      if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
      if (before >= limit) stop = e;
      before += faces_of(m.elem_conn[std::size_t(e)], m.elem_attr[std::size_t(e)]).count;
    }
  }
  return true;
}

template <class Prep, class Key, class Mark, class Numbers, class RowsDone>
bool Build::in_pieces(Prep prep, Key key, Mark mark, Numbers numbers, std::int32_t& marked, bool& solid_seen,
                      RowsDone rows_done) {
  const std::int32_t n = m.elem_count;
  const std::size_t parts = core::piece_count(std::size_t(n), kMinElementPiece);
  if (parts < 2 || m.face_count != 0) return false;
  auto first_of = [n, parts](std::size_t p) { return first_element(n, parts, p); };
  std::vector<std::int64_t> start;
  std::int32_t stop = n + 1;
  if (piece_start.size() == parts + 1) {
    start = piece_start;
    stop = piece_stop;
  } else if (!find_pieces(m, cap, parts, start, stop)) {
    return false;
  }
  piece_start = start;
  piece_stop = stop;
  // 3. The rows, piece by piece.
  std::vector<std::int32_t> marks(parts, 0), written(parts, 0), tops(parts, 0);
  std::vector<char> solids(parts, 0);
  core::run_pieces(parts, [&](std::size_t p) {
    std::int32_t row = std::int32_t(start[p] + 1), count = 0;
    std::optional<LowestTaker> taker;
    if (lowest != nullptr) taker.emplace(lowest, *split);
    // Kept here and written once: the pieces' entries share a cache line.
    bool solid = false;
    const std::int32_t end = std::min(first_of(p + 1), stop);
    for (std::int32_t e = first_of(p); e < end; ++e) {
      prep(e);
      if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
      const std::int32_t* conn = m.elem_conn[std::size_t(e)];
      const ElementFaces s = faces_of(conn, m.elem_attr[std::size_t(e)]);
      const std::uint8_t k = mark(e);
      solid = solid || conn[0] >= 3;
      write_faces(m, row, conn, s, key(e), k, numbers(conn[0]), false, corners_kept, marks_kept);
      rows_done(p, row, s.count, k);
      if (taker)
        for (std::int32_t f = row; f < row + s.count; ++f) {
          std::int32_t* r = m.face_list[std::size_t(f)];
          r[5] = 0;
          taker->take(f, r);
        }
      row += s.count;
      count += k;
    }
    solids[p] = solid;
    tops[p] = taker ? taker->top : 0;
    marks[p] = count;
    written[p] = row - std::int32_t(start[p] + 1);
  });
  // The stop element: its marks are written and its kind seen, but it adds no rows.
  if (stop <= n) {
    prep(stop);
    if (m.elem_conn[std::size_t(stop)][0] >= 3) solids[0] = 1;
    cut = true;
  }
  m.face_count = 0;
  for (std::size_t p = 0; p < parts; ++p) {
    marked += marks[p];
    solid_seen = solid_seen || solids[p];
    m.face_count += written[p];
    top = std::max(top, tops[p]);
  }
  lowest_taken = lowest != nullptr;
  return true;
}

// The message of a build stopped at the face capacity (shown at the first and fifth build).
void capacity_message(State& st, std::int32_t build) {
  if (build != 1 && build != 5) return;
  const std::string cap = std::to_string(std::abs(st.app.men_max));
  core::message_box(st, "Num of surface exceed limitation " + cap,
                    "要素面数 " + cap + " 超　" + " 現在値 " + std::to_string(st.model.face_count) + " 要素数 " +
                        std::to_string(st.model.elem_count) + "　初期設定にて　要素面数拡大 が必要です");
}

// Solver face numbers of a solid's faces (entry k for face k + 1), null for other kinds.
const std::int32_t* solver_face_numbers(const State& st, std::int32_t kind) {
  const auto& ms = st.mesh;
  switch (kind) {
    case core::kind_four_slot: return ms.face_no_tetra.data() + 1;
    case core::kind_pyramid: return ms.face_no_pyramid.data() + 1;
    case core::kind_wedge: return ms.face_no_prism.data() + 1;
    case core::kind_hexahedron: return ms.men_no_tbl.data() + 1;
    default: return nullptr;
  }
}

void Build::done(bool say) {
  st.view.face_count_raw = m.face_count;
  if (!cut) return;
  st.view.face_list_cut = true;
  if (say) capacity_message(st, st.view.face_build_count);
}

// The face matching's build (mm = 0) shows its progress in the bar that takes the parameter
// combo's place; the step of its position.
std::int32_t start_progress(State& st) {
  auto& f1 = st.forms;
  auto& bar = f1.form1_progress.ProgressBar1;
  bar.max = std::max(st.model.elem_count, 100);
  bar.position = 1;
  bar.visible = true;
  f1.form1_para.para_combo.visible = false;
  return std::max(st.model.elem_count / 8, 100);
}

void end_progress(State& st) {
  auto& f1 = st.forms;
  f1.form1_progress.ProgressBar1.position = 1;
  f1.form1_progress.ProgressBar1.visible = false;
  f1.form1_para.para_combo.visible = f1.form1_build.Button4.visible;
}

// A pairing put off by count_and_pair: owed, and the number its build took.
struct PairingOwed {
  bool owed = false;
  std::int32_t build = 0;
  // Where the caller's pieces of rows start and the element it stops at (Build::in_pieces), found
  // with the check for bars that the putting off needs.
  std::vector<std::int64_t> start;
  std::int32_t stop = 0;
};

// The number of drawn elements (count_and_pair's count), on several threads for a large model.
std::int32_t drawn_count(const core::ModelTables& m) {
  std::atomic<std::int32_t> n{0};
  core::parallel_ranges(std::size_t(std::max(m.elem_count, 0)), 65536, [&](std::size_t a, std::size_t b) {
    std::int32_t k = 0;
    for (std::size_t e = a + 1; e <= b; ++e)
      if (m.elem_draw_flag[e][2]) ++k;
    n += k;
  });
  return n;
}

// Whether a drawn element is a solid (whose faces carry a negative key): drawn solids offer
// their volume.
bool solids_drawn(const core::ModelTables& m) {
  std::atomic<bool> any{false};
  core::parallel_ranges(std::size_t(std::max(m.elem_count, 0)), 65536, [&](std::size_t a, std::size_t b) {
    for (std::size_t e = a + 1; e <= b && !any.load(std::memory_order_relaxed); ++e)
      if (m.elem_draw_flag[e][2] && m.elem_conn[e][0] >= 3) any = true;
  });
  return any;
}

// The element count of the active part and, when it changed, the pairing of coinciding faces.
// Without `owed` the pairing builds the raw faces of its own (men_make_mac 0) and pairs them.
// With it, for a large model without bars, the caller is about to build the same raw rows (the
// corners of a face depend only on the elements, and no build writes the partner field): the
// pairing's build is only counted, as if it had run (its number, its cut message owed, the
// progress bar), and the caller pairs its own rows before the reduction, through `pay_pairing`.
std::int32_t count_and_pair(State& st, PairingOwed* owed) {
  auto& m = st.model;
  const std::int32_t n = drawn_count(m);
  auto& sel = st.mesh.sel;
  if (n >= 1 && sel.men_elem_count >= 0 && n != sel.men_elem_count) {
    const auto& rs = st.script.settings;
    const std::size_t parts = core::piece_count(std::size_t(m.elem_count), kMinElementPiece);
    // The kinds written by the pass that finds the pieces, when it runs (it passes every element,
    // whatever it finds).
    const bool in_pieces = owed != nullptr && !core::read_tuning().plain_drawing && parts >= 2;
    if (!in_pieces) mesh::define_elem_0(st);
    bool kinds_marked = false;
    const bool pieces_found = in_pieces && find_pieces(m, face_capacity(st), parts, owed->start, owed->stop, true, &kinds_marked);
    if (in_pieces) mesh::mark_face_kinds(st, kinds_marked);
    if (pieces_found) {
      // The turn by a degree that the pairing's own build is drawn at is left out with the build:
      // the turn back below writes every point it would have written.
      // What men_make_mac(st, 0) leaves besides its rows.
      auto& v = st.view;
      v.men_sort_req = 1;
      sel.elem_sel_count = 0;
      m.face_count = 0;
      v.barr_point_count = 0;
      v.face_list_cut = false;
      owed->build = ++v.face_build_count;
      owed->owed = true;
      start_progress(st);
      end_progress(st);
    } else {
      Kaiten_no_Scale(st, rs.kaiten_x + 1, rs.kaiten_y + 1, rs.kaiten_z + 1);
      men_make_mac(st, 0);
      pair_coinciding_faces(st);
    }
    mesh::offer_volume(st, solids_drawn(m));
    Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  }
  return n;
}

// The pieces of each row's lowest corner and the largest lowest corner, when the build took them.
struct CornersTaken {
  const CornerSplit* split;
  std::int32_t top;
};

void pair_faces(core::ModelTables& m, const CornersTaken* taken);

// The pairing put off by count_and_pair, on the rows the caller built (b): the cut message its
// build would have shown, then the pairing itself.
void pay_pairing(State& st, const PairingOwed& owed, const Build& b) {
  if (!owed.owed) return;
  if (b.cut) capacity_message(st, owed.build);
  const CornersTaken taken{b.split ? &*b.split : nullptr, b.top};
  pair_faces(st.model, b.lowest_taken ? &taken : nullptr);
}

// The rows of a build that pays an owed pairing take each row's lowest corner for it.
void take_lowest_corners(Build& b, const PairingOwed& owed) {
  if (!owed.owed || owed.start.empty()) return;
  const std::size_t rows = std::size_t(owed.start.back());
  const std::size_t parts = core::piece_count(rows, kMinPairPiece);
  if (parts < 2) return;
  make_room(lowest_room(), rows + 1);
  b.lowest = lowest_room().data();
  b.split.emplace(b.m.node_count, parts);
}

// The raw rows of a run-end face-number build whose hidden-face reduction is owed: the attribute
// colouring that follows it (men_make_mac 1) builds the same elements' rows again, so that it
// takes the rows over and writes only their keys and marks. The state and the build's number
// name the rows (a build in between makes them another's).
struct KeptRows {
  const State* st = nullptr;
  std::int32_t build = 0;
  // Where the build's pieces of rows started and the element it stopped at (Build::in_pieces).
  std::vector<std::int64_t> start;
  std::int32_t stop = 0;
  bool all_marked = false;  // every row's mark is 1
};

KeptRows& kept_rows() {
  static KeptRows kept;
  return kept;
}

// The owed reduction, as the face-number build would have done it at its end.
void pay_kept_reduction(State& st) {
  kept_rows() = {};
  mele_redu_all(st);
}

// Whether the full build with marks `mm` may take over the rows of the face-number build before
// it: their reduction is what is owed, no build came between and the same elements are drawn
// (so that no pairing is due and every row holds the corners it would be given).
bool takes_over_kept_rows(const State& st, std::int32_t mm) {
  const KeptRows& kept = kept_rows();
  return mm == 1 && st.view.picture_owed == &pay_kept_reduction && kept.st == &st &&
         kept.build == st.view.face_build_count && st.mesh.sel.men_elem_count >= 1 &&
         drawn_count(st.model) == st.mesh.sel.men_elem_count;
}

// The hidden-face reduction of the last full build (marks 1) or face-number build, kept for the
// next build of the same kind: the faces of a solid, a shell or a bar depend only on the elements
// and the marks, and which of them are kept on the elements alone, except that a solid's outer
// face is kept only while it is turned towards the viewer. So a build over the same elements,
// marks and settings (a shape switch, a step made current, the contour button: the projection
// moved, the elements did not) takes the rows the reduction may keep, in row order, and decides
// again only the turn of the solids' faces. It is taken only when the list is the one that build
// left (no build or other writer came between) and what the build reads (the element tables, the
// node numbering, the marks, the settings) has the same fingerprint.
struct KeptReduction {
  struct Candidate {
    std::int32_t at;          // its row in the raw list
    std::int32_t field[5];    // key and corners
    std::int32_t partner;     // |field 5|: the row of the coinciding face, 0 for none
    std::uint8_t mark;        // face_flag byte 1
  };
  const State* st = nullptr;
  int builder = 0;            // 1: men_make_mac(1), 2: men_make_px2f
  std::int32_t build = 0;     // face_build_count after it
  std::uint64_t inputs = 0;   // the fingerprint of what the build read
  std::uint64_t list = 0;     // the fingerprint of the reduced list it left
  std::int32_t raw = 0, count = 0, selected = 0;
  bool edges_grey = false;
  // On memory handed out untouched: the pieces' candidates are copied in side by side, each piece
  // taking the first touch of its own pages.
  std::vector<Candidate, core::ZeroedAllocator<Candidate>> candidates;
};

KeptReduction& kept_reduction() {
  static KeptReduction kept;
  return kept;
}

// The element rows' fingerprint a pass left for this build (taken, so no later build takes it),
// with no owed picture to pay first (paying one may write element marks).
std::optional<std::uint64_t> held_print(const State& st) {
  std::uint64_t print = 0;
  if (!take_element_rows_print(st, print) || st.view.picture_owed != nullptr) return std::nullopt;
  return print;
}

// Whether the display mode is one of the selection displays, in which a solid's face between a
// marked and an unmarked element is dropped (the only way the mode bears on the reduction).
bool selection_display_mode(const State& st) {
  const std::int32_t disp = std::abs(st.mesh.sel.disp_mode);
  return disp == 12 || disp == 52 || disp == 62 || disp == 72;
}

// The fingerprint of what a build of `builder` reads besides the projection. held: the element
// rows' fingerprint that a pass in the same button's run left, when it may stand for them (the
// build wrote no element table since it took it: no owed picture was paid, no pairing ran).
std::uint64_t build_inputs(const State& st, int builder, const std::optional<std::uint64_t>& held) {
  const auto& m = st.model;
  const std::size_t n = std::size_t(std::max(m.elem_count, 0));
  std::uint64_t h = core::fingerprint_value(std::uint64_t(builder), std::uint64_t(n));
  for (const std::uint64_t v : {std::uint64_t(std::uint32_t(m.node_count)), std::uint64_t(std::uint32_t(elem_color_key(st))),
                                std::uint64_t(std::uint32_t(st.mesh.sel_counters[1])),
                                std::uint64_t(std::uint32_t(face_capacity(st))),
                                // The element build reads the mode only through the reduction
                                // (a contour's mode after the load's plain one keeps it); the
                                // marked-surface build reads it itself.
                                builder == 1 ? std::uint64_t(selection_display_mode(st)) + (std::uint64_t(1) << 40)
                                             : std::uint64_t(std::uint32_t(st.mesh.sel.disp_mode)),
                                std::uint64_t(std::uint32_t(st.mesh.sel.men_elem_count)),
                                std::uint64_t(reinterpret_cast<std::uintptr_t>(m.face_list.data.data())),
                                std::uint64_t(reinterpret_cast<std::uintptr_t>(m.face_flag.data.data()))})
    h = core::fingerprint_value(h, v);
  if (n == 0) return h;
  h = core::fingerprint_value(h, held ? *held : element_rows_print(m));
  if (builder == 2) {
    const auto& ms = st.mesh;
    h = core::fingerprint(ms.men_no_tbl.data(), sizeof ms.men_no_tbl, h);
    h = core::fingerprint(ms.face_no_prism.data(), sizeof ms.face_no_prism, h);
    h = core::fingerprint(ms.face_no_pyramid.data(), sizeof ms.face_no_pyramid, h);
    h = core::fingerprint(ms.face_no_tetra.data(), sizeof ms.face_no_tetra, h);
  }
  return h;
}

// The fingerprint of the list: rows 1..face_count and their marks.
std::uint64_t list_fingerprint(const State& st) {
  const auto& m = st.model;
  const std::size_t n = std::size_t(std::max(m.face_count, 0));
  std::uint64_t h = core::fingerprint_value(0, n);
  if (n == 0) return h;
  h = core::fingerprint(m.face_list[1], n * core::face_row * sizeof(std::int32_t), h);
  std::vector<std::uint8_t> marks(n);
  for (std::size_t f = 1; f <= n; ++f) marks[f - 1] = m.face_flag[f][1];
  return core::fingerprint(marks.data(), n, h);
}

// Whether a build of `builder` over inputs of fingerprint `inputs` may take the kept reduction.
bool keeps_reduction(const State& st, int builder, std::uint64_t inputs) {
  const KeptReduction& k = kept_reduction();
  return k.st == &st && k.builder == builder && k.build == st.view.face_build_count && k.inputs == inputs &&
         k.count == st.model.face_count && st.view.picture_owed == nullptr && k.list == list_fingerprint(st);
}

// The same, with the inputs' fingerprint taken (into `inputs`) only when the kept reduction is
// that of the build before of `builder`: a pass over the element tables that a first build
// after a load, whose reduction nothing kept, need not make.
bool keeps_reduction_lazily(const State& st, int builder, std::uint64_t& inputs, bool& taken,
                             const std::optional<std::uint64_t>& held) {
  const KeptReduction& k = kept_reduction();
  if (k.st != &st || k.builder != builder || k.build != st.view.face_build_count) return false;
  inputs = build_inputs(st, builder, held);
  taken = true;
  return keeps_reduction(st, builder, inputs);
}

// Whether a build may keep its reduction for the next: not while a test asks for the plain
// drawing, nor with a picture owed.
bool may_keep_reduction(const State& st) { return !core::read_tuning().plain_drawing && st.view.picture_owed == nullptr; }

// The hidden-face reduction's verdict on the raw rows: row k's removal mark (its partner field
// negated) is decided from row k's own fields and mark and its partner's mark, which no row's
// verdict changes, so that rows apart are decided side by side.
struct Reduction {
  core::ModelTables& m;
  std::int32_t raw;
  bool sel_display;
  bool all_marked = false;  // every raw row's mark is 1 (known to the caller): none is read

  explicit Reduction(State& st)
      : m(st.model), raw(std::min(st.view.face_count_raw, face_capacity(st))), sel_display(selection_display(st)) {}

  static bool selection_display(const State& st) { return selection_display_mode(st); }
  // Partner rows outside the raw list count as no partner.
  std::int32_t partner(std::int32_t k) const {
    const std::int32_t p = std::abs(m.face_list[std::size_t(k)][5]);
    return p <= raw ? p : 0;
  }
  std::uint8_t mark(std::int32_t k) const { return all_marked ? 1 : m.face_flag[std::size_t(k)][1]; }
  // Marks row k; returns whether the row may be kept at some projection (a solid's face only
  // when turned towards the viewer).
  bool mark_removed(std::int32_t k) {
    std::int32_t* f = m.face_list[std::size_t(k)];
    f[5] = std::abs(f[5]);
    bool removed, candidate;
    if (f[0] <= -1) {
      const std::int32_t p = partner(k);
      candidate = p == 0 || (!sel_display && !all_marked && mark(k) == 1 && mark(p) == 0);
      removed = !(candidate && z_of(m, f) > 0);
    } else {
      removed = f[0] == 0;
      candidate = !removed;
    }
    if (removed) f[5] = -f[5];
    return candidate;
  }
  KeptReduction::Candidate candidate_of(std::int32_t k) const {
    const std::int32_t* f = m.face_list[std::size_t(k)];
    return KeptReduction::Candidate{k, {f[0], f[1], f[2], f[3], f[4]}, std::abs(f[5]), mark(k)};
  }
  bool kept(std::int32_t k) const {
    const std::int32_t* f = m.face_list[std::size_t(k)];
    return f[5] >= 0 && (f[0] >= 0 || z_of(m, f) > 0);
  }
  // Rows [from, to) marked, the kept ones noted in `rows`, with `seen` the candidates in it.
  void decide(std::int32_t from, std::int32_t to, std::vector<std::int32_t>& rows,
              std::vector<KeptReduction::Candidate>* seen) {
    for (std::int32_t k = from; k < to; ++k) {
      if (mark_removed(k) && seen != nullptr) seen->push_back(candidate_of(k));
      if (kept(k)) rows.push_back(k);
    }
  }
  // Row k moved up to row j (j <= k: rows are read before they are overwritten).
  void move(std::int32_t k, std::int32_t j) {
    if (j == k) return;
    const std::int32_t* f = m.face_list[std::size_t(k)];
    std::int32_t* t = m.face_list[std::size_t(j)];
    for (int c = 0; c < 5; ++c) t[c] = f[c];
    m.face_flag[std::size_t(j)][1] = m.face_flag[std::size_t(k)][1];
  }
};

// The verdicts of a piece of rows, in row order: the rows it keeps and the candidates it saw
// (each piece's on cache lines of its own, as they grow side by side); `differs`: for the build
// that decides as it writes, a row whose mark is not the one its element gives.
struct alignas(64) PieceVerdicts {
  std::vector<std::int32_t> rows;
  std::vector<KeptReduction::Candidate> seen;
  bool differs = false;
};
using Verdicts = std::vector<PieceVerdicts>;

// The kept rows moved up in order on this thread (a move may overwrite rows another piece
// reads), the candidates noted in `keep` when given (each piece's copied in by a thread).
void move_kept_rows(Reduction& r, Verdicts& v, KeptReduction* keep) {
  if (keep != nullptr) {
    std::vector<std::size_t> at(v.size() + 1, keep->candidates.size());
    for (std::size_t p = 0; p < v.size(); ++p) at[p + 1] = at[p] + v[p].seen.size();
    keep->candidates.resize(at.back());
    core::run_pieces(v.size(), [&](std::size_t p) {
      std::copy(v[p].seen.begin(), v[p].seen.end(), keep->candidates.begin() + std::ptrdiff_t(at[p]));
    });
  }
  std::int32_t j = 0;
  for (const auto& p : v)
    for (const std::int32_t k : p.rows) r.move(k, ++j);
  r.m.face_count = j;
}

// The hidden-face reduction; with `keep`, the rows it may keep are noted there, before any row
// is moved.
void reduce(State& st, KeptReduction* keep) {
  Reduction r(st);
  const std::int32_t raw = r.raw;
  constexpr std::size_t kMinPiece = 65536;
  const std::size_t parts = core::piece_count(std::size_t(std::max(raw, 0)), kMinPiece);
  if (parts >= 2) {
    auto first_of = [raw, parts](std::size_t p) { return std::int32_t(1 + std::int64_t(raw) * std::int64_t(p) / std::int64_t(parts)); };
    Verdicts v(parts);
    core::run_pieces(parts, [&](std::size_t p) {
      r.decide(first_of(p), first_of(p + 1), v[p].rows, keep != nullptr ? &v[p].seen : nullptr);
    });
    return move_kept_rows(r, v, keep);
  }
  for (std::int32_t k = 1; k <= raw; ++k)
    if (r.mark_removed(k) && keep != nullptr) keep->candidates.push_back(r.candidate_of(k));
  std::int32_t j = 0;
  for (std::int32_t k = 1; k <= raw; ++k)
    if (r.kept(k)) r.move(k, ++j);
  r.m.face_count = j;
}

// Candidates a piece of the kept reduction's taking from this many on.
constexpr std::size_t kKeptPiece = 8192;

// The kept reduction made the list again, at the current projection: the rows the reduction
// would keep, their partner fields marked as it marks them, the counts the build would leave.
void take_kept_reduction(State& st) {
  auto& m = st.model;
  auto& v = st.view;
  KeptReduction& k = kept_reduction();
  v.men_sort_req = 1;
  v.barr_point_count = 0;
  v.face_list_cut = false;
  st.mesh.sel.elem_sel_count = k.selected;
  ++v.face_build_count;
  v.face_count_raw = k.raw;
  // Candidates in pieces side by side: each piece decides its solids' turn and counts the rows it
  // keeps, then writes them from the row at which the pieces before it end. A candidate writes
  // field 5 of its own raw row and fields 0-4 and the mark of its own row in the list, bytes no
  // other writes, so the list is the one loop's.
  const auto& cs = k.candidates;
  const std::size_t n = cs.size();
  const std::size_t parts = core::piece_count(n, kKeptPiece);
  const auto first_of = [n, parts](std::size_t p) { return n * p / parts; };
  std::vector<std::uint8_t> keeps(n);
  std::vector<std::int32_t> start(parts + 1, 0);
  core::run_pieces(parts, [&](std::size_t p) {
    std::int32_t count = 0;
    for (std::size_t i = first_of(p), end = first_of(p + 1); i < end; ++i) {
      const auto& c = cs[i];
      bool front = true;
      if (c.field[0] <= -1) {
        front = z_of(m, c.field) > 0;
        m.face_list[std::size_t(c.at)][5] = front ? c.partner : -c.partner;
      }
      keeps[i] = front;
      count += front;
    }
    start[p + 1] = count;
  });
  for (std::size_t p = 0; p < parts; ++p) start[p + 1] += start[p];
  core::run_pieces(parts, [&](std::size_t p) {
    std::int32_t j = start[p];
    for (std::size_t i = first_of(p), end = first_of(p + 1); i < end; ++i) {
      if (!keeps[i]) continue;
      const auto& c = cs[i];
      std::int32_t* t = m.face_list[std::size_t(++j)];
      for (int f = 0; f < 5; ++f) t[f] = c.field[f];
      m.face_flag[std::size_t(j)][1] = c.mark;
    }
  });
  const std::int32_t j = start[parts];
  m.face_count = j;
  k.build = v.face_build_count;
  k.count = j;
  k.list = list_fingerprint(st);
}

// The reduction of a build, kept for the next one of the same builder and inputs; with `decided`
// the build's verdicts on every raw row, made as it wrote them.
void reduce_and_keep(State& st, int builder, std::uint64_t inputs, bool keep,
                     std::pair<Reduction*, Verdicts*> decided = {}) {
  KeptReduction& k = kept_reduction();
  k = {};
  if (!keep) return mele_redu_all(st);
  if (decided.first != nullptr)
    move_kept_rows(*decided.first, *decided.second, &k);
  else
    reduce(st, &k);
  k.st = &st;
  k.builder = builder;
  k.build = st.view.face_build_count;
  k.inputs = inputs;
  k.raw = st.view.face_count_raw;
  k.count = st.model.face_count;
  k.selected = st.mesh.sel.elem_sel_count;
  k.edges_grey = st.view.edges_grey;
  k.list = list_fingerprint(st);
}

}  // namespace

void pay_owed_face_reduction(State& st) {
  if (st.view.picture_owed == &pay_kept_reduction) core::pay_owed_picture(st);
}

std::int32_t define_e_shift(const State& st) {
  const auto& f = st.forms.form11;
  const auto& combo = f.ura_omo_combo;
  if (!f.visible || !combo.visible || combo.font.color != gui::clRed) return 0;
  const std::int32_t ec = st.model.elem_count;
  switch (combo.item_index) {
    case 0: return 2 * ec;
    case 1: return ec;
    case 2: return 0;
    default: break;
  }
  // A typed text: the same rows as the list words, in either language.
  const std::string t = core::lower_ascii(combo.text());
  if (t == "表" || t == "top") return 2 * ec;
  if (t == "裏" || t == "buttom" || t == "bottom") return ec;
  return 0;
}

void men_make_mac(State& st, std::int32_t mm) {
  // A shell result shown on one surface: the first faces take their corners from the surface
  // rows, element by element (nothing is kept of or taken from another build).
  const std::int32_t shift = mm == 1 ? define_e_shift(st) : 0;
  const bool take_over = shift == 0 && takes_over_kept_rows(st, mm);
  std::optional<std::uint64_t> held = held_print(st);
  KeptRows taken;
  if (take_over) {
    st.view.picture_owed = nullptr;
    taken = std::exchange(kept_rows(), {});
  } else {
    core::pay_owed_picture(st);
  }
  auto& m = st.model;
  auto& v = st.view;
  auto& sel = st.mesh.sel;
  PairingOwed owed;
  const std::int32_t count_before = sel.men_elem_count;
  if (mm != 0) sel.men_elem_count = count_and_pair(st, &owed);
  // The same elements, marks and settings as the build before: its reduction is taken again.
  // (A build that pairs the faces first, or takes over the rows of the face-number build before,
  // runs whole; its reduction is kept all the same.)
  const bool keep = mm == 1 && shift == 0 && may_keep_reduction(st);
  if (take_over || sel.men_elem_count != count_before) held.reset();
  const std::uint64_t inputs = keep ? build_inputs(st, 1, held) : 0;
  if (keep && !take_over && !owed.owed && keeps_reduction(st, 1, inputs)) {
    take_kept_reduction(st);
    end_progress(st);
    return;
  }
  v.men_sort_req = 1;
  sel.elem_sel_count = 0;
  m.face_count = 0;
  v.barr_point_count = 0;
  v.face_list_cut = false;
  Build b(st);
  b.corners_kept = take_over;
  // The same elements' rows: the pieces start where the build before found them.
  if (take_over) b.piece_start = std::move(taken.start), b.piece_stop = taken.stop;
  // Those of a pairing put off, found with its check for bars (nothing they depend on changed).
  take_lowest_corners(b, owed);
  if (owed.owed) b.piece_start = std::move(owed.start), b.piece_stop = owed.stop;
  bool pieces = false;  // built piece by piece
  std::optional<Reduction> decide;  // the reduction's verdicts made as the rows are written
  Verdicts verdicts;
  if (m.elem_count >= 1) {
    ++v.face_build_count;
    const std::int32_t progress_step = mm == 0 ? start_progress(st) : 0;
    const std::int32_t column = mm == 0 ? 1 : mm == 1 ? elem_color_key(st) : 4;
    const std::int32_t base = st.mesh.sel_counters[1];
    auto prep = [&m, mm](std::int32_t e) {
      std::uint8_t* flag = m.elem_flag[std::size_t(e)];
      if (mm == 2) flag[1] = flag[2];
      if (mm == 4) flag[1] = flag[4] == 0 ? 1 : 0;
    };
    auto key = [&m, column](std::int32_t e) { return m.elem_attr[std::size_t(e)][std::size_t(column)]; };
    auto mark = [&m, mm, base](std::int32_t e) -> std::uint8_t {
      return e < base ? 0 : mm == 0 ? 1 : m.elem_flag[std::size_t(e)][1] ? 1 : 0;
    };
    // Taking over the whole rows of the face-number build, whose marks are those this build
    // gives (checked row by row), the reduction's verdict on an element's rows is made as their
    // keys are written, while the rows are in hand: the marks of the partners it reads are the
    // list's already, and no piece writes a mark.
    const std::size_t parts = core::piece_count(std::size_t(m.elem_count), kMinElementPiece);
    if (take_over && keep && b.piece_stop > m.elem_count && b.piece_start.size() == parts + 1) {
      decide.emplace(st);
      decide->all_marked = taken.all_marked;
      verdicts.resize(parts);
      b.marks_kept = true;
    }
    auto rows_done = [&](std::size_t p, std::int32_t row, int count, std::uint8_t k) {
      if (!decide) return;
      if (decide->all_marked && k != 1) verdicts[p].differs = true;
      for (std::int32_t f = row; f < row + count && !decide->all_marked; ++f)
        if (m.face_flag[std::size_t(f)][1] != k) verdicts[p].differs = true;
      decide->decide(row, row + count, verdicts[p].rows, &verdicts[p].seen);
    };
    bool solid_seen = false;
    pieces = shift == 0 && b.in_pieces(prep, key, mark, [](std::int32_t) { return nullptr; }, sel.elem_sel_count,
                                       solid_seen, rows_done);
    const bool differs = std::any_of(verdicts.begin(), verdicts.end(), [](const PieceVerdicts& p) { return p.differs; });
    if (pieces && decide && (differs || m.face_count != decide->raw)) {
      // Decided on marks not the build's: the marks written, the reduction made after the build.
      decide.reset();
      b.marks_kept = false;
      sel.elem_sel_count = 0;
      m.face_count = 0;
      pieces = b.in_pieces(prep, key, mark, [](std::int32_t) { return nullptr; }, sel.elem_sel_count, solid_seen,
                           no_rows_done);
    }
    if (!pieces) {
      decide.reset();
      auto& bar = st.forms.form1_progress.ProgressBar1;
      for (std::int32_t e = 1; e <= m.elem_count; ++e) {
        if (progress_step > 0 && e % progress_step == 1) bar.position = std::min(e, bar.max);
        prep(e);
        if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
        const std::uint8_t k = mark(e);
        const std::int32_t row = m.face_count + 1;
        if (!b.element(e, key(e), k)) break;
        if (shift != 0) surface_corners(m, row, e, shift);
        if (k) ++sel.elem_sel_count;
      }
    }
  }
  pay_pairing(st, owed, b);
  b.done();
  if (mm != 0)
    reduce_and_keep(st, 1, inputs, keep && m.elem_count >= 1 && b.keepable(),
                    decide ? std::pair<Reduction*, Verdicts*>{&*decide, &verdicts} : std::pair<Reduction*, Verdicts*>{});
  end_progress(st);
}

void men_make_px2f(State& st) {
  std::optional<std::uint64_t> held = held_print(st);
  core::pay_owed_picture(st);
  auto& m = st.model;
  auto& v = st.view;
  auto& sel = st.mesh.sel;
  PairingOwed owed;
  const std::int32_t count_before = sel.men_elem_count;
  sel.men_elem_count = count_and_pair(st, &owed);
  if (sel.men_elem_count != count_before) held.reset();
  const bool keep = m.elem_count >= 1 && may_keep_reduction(st);
  // The fingerprint of the inputs is taken when it is used: the build writes none of them (a
  // build that keeps its reduction builds no bar), and a run end's build, whose
  // reduction is owed, keeps none.
  std::uint64_t inputs = 0;
  bool inputs_taken = false;
  if (keep && !owed.owed && keeps_reduction_lazily(st, 2, inputs, inputs_taken, held)) {
    v.edges_grey = kept_reduction().edges_grey;
    take_kept_reduction(st);
    return;
  }
  v.men_sort_req = 1;
  v.edges_grey = true;
  m.face_count = 0;
  sel.elem_sel_count = 0;
  v.barr_point_count = 0;
  v.face_list_cut = false;
  if (m.elem_count < 1) return;
  ++v.face_build_count;
  Build b(st);
  take_lowest_corners(b, owed);
  if (owed.owed) b.piece_start = std::move(owed.start), b.piece_stop = owed.stop;
  const std::int32_t column = elem_color_key(st);
  auto key = [&m, column](std::int32_t e) { return m.elem_attr[std::size_t(e)][std::size_t(column)]; };
  auto mark = [&m](std::int32_t e) -> std::uint8_t { return m.elem_flag[std::size_t(e)][1] ? 1 : 0; };
  auto numbers = [&st](std::int32_t kind) { return solver_face_numbers(st, kind); };
  bool solid_seen = false;
  bool in_pieces = false;
  if (b.in_pieces([](std::int32_t) {}, key, mark, numbers, sel.elem_sel_count, solid_seen, no_rows_done)) {
    in_pieces = true;
    if (solid_seen) v.edges_grey = false;
  } else {
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
      const std::int32_t* conn = m.elem_conn[std::size_t(e)];
      const std::uint8_t k = mark(e);
      if (conn[0] >= 3) v.edges_grey = false;
      if (!b.element(e, key(e), k, numbers(conn[0]))) break;
      if (k) ++sel.elem_sel_count;
    }
  }
  pay_pairing(st, owed, b);
  b.done(false);  // the face-number build stops silently
  // At a run's end the attribute colouring builds these elements' rows again and reduces them:
  // the reduction is owed, for that build to take the rows over (or to be done before anything
  // else reads the list).
  if (in_pieces && !core::read_tuning().plain_drawing && script::run_end_face_build(st) &&
      v.picture_owed == nullptr) {
    kept_rows() = {&st, v.face_build_count, std::move(b.piece_start), b.piece_stop,
                   sel.elem_sel_count == sel.men_elem_count};
    v.picture_owed = &pay_kept_reduction;
    kept_reduction() = {};
    return;
  }
  const bool keep_this = keep && b.keepable();
  if (keep_this && !inputs_taken) inputs = build_inputs(st, 2, std::nullopt);
  reduce_and_keep(st, 2, inputs, keep_this);
}

namespace {

// The start of the surface and one-face builds: the element count kept for the face pairing, a
// re-sort asked for, an empty list. False, with the list left as it was, without elements.
bool begin_build(State& st) {
  auto& v = st.view;
  st.mesh.sel.men_elem_count = count_en_2(st);
  v.men_sort_req = 1;
  v.face_list_cut = false;
  if (st.model.elem_count < 1) return false;
  st.model.face_count = 0;
  v.barr_point_count = 0;
  return true;
}

}  // namespace

void Men_make_px3(State& st) {
  core::pay_owed_picture(st);
  auto& m = st.model;
  auto& v = st.view;
  auto& sel = st.mesh.sel;
  if (!begin_build(st)) return;
  ++v.face_build_count;
  Build b(st);
  const std::int32_t column = elem_color_key(st);
  const std::int32_t disp = sel.disp_mode;
  const bool rekey = st.script.settings.men_disp_mode <= -1;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
    const std::int32_t first = m.face_count + 1;
    const std::int32_t* conn = m.elem_conn[std::size_t(e)];
    if (!b.element(e, m.elem_attr[std::size_t(e)][std::size_t(column)], 0, solver_face_numbers(st, conn[0]), rekey))
      break;
    // A bar's rows are its tube's faces, on tube points: the bar is marked by its end nodes, the
    // corners its row had before the tube took it over.
    const bool tube = m.face_count >= first && m.face_list[std::size_t(first)][1] > m.node_count;
    std::uint8_t ends_selected = 1;
    for (int s = 1; s <= 2 && tube; ++s)
      if (conn[s] >= 1 && !m.node_flag[std::size_t(node_index(m, conn[s]))][1]) ends_selected = 0;
    for (std::int32_t f = first; f <= m.face_count; ++f) {
      std::uint8_t mark = 1;
      if (disp >= 61) {
        mark = m.elem_flag[std::size_t(e)][1] ? 1 : 0;
      } else if (tube) {
        mark = ends_selected;
      } else {
        const std::int32_t* row = m.face_list[std::size_t(f)];
        const bool tetra_first = f == first && conn[0] == core::kind_four_slot && m.elem_attr[std::size_t(e)][1] <= 0;
        for (int c = 1; c <= (tetra_first ? 3 : 4); ++c)
          if (!m.node_flag[std::size_t(row[c])][1]) mark = 0;
      }
      m.face_flag[std::size_t(f)][1] = mark;
    }
  }
  b.done(false);  // the surface build stops silently
  if (disp == 11)
    mele_redu_all3(st);
  else
    mele_redu_all(st);
}

void Men_make_px2t(State& st) {
  core::pay_owed_picture(st);
  auto& m = st.model;
  auto& v = st.view;
  auto& sel = st.mesh.sel;
  if (!begin_build(st)) return;
  v.face_count_raw = 0;
  sel.elem_sel_count = 0;
  Build b(st);
  const std::int32_t column = elem_color_key(st);
  const bool top = st.script.settings.men_disp_mode == -3;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
    if (m.face_count >= b.cap - 400) {
      // Said at every such build, in the one language the message has.
      v.face_list_cut = true;
      const std::string text = "（PX2T）要素面数が面数上限=" + std::to_string(std::abs(st.app.men_max)) +
                               " 超えています　初期設定にて拡張 が必要です";
      core::message_box(st, text, text);
      break;
    }
    const std::int32_t* conn = m.elem_conn[std::size_t(e)];
    const std::int32_t* attr = m.elem_attr[std::size_t(e)];
    const std::int32_t kind = conn[0] != 0 ? conn[0] : draw_kind(conn, attr);
    const std::uint8_t mark = m.elem_flag[std::size_t(e)][1] ? 1 : 0;
    if (mark) ++sel.elem_sel_count;
    Row f = b.add(std::abs(attr[std::size_t(column)]), mark);
    static constexpr std::int32_t first[4] = {1, 2, 3, 4}, upper[4] = {8, 7, 6, 5}, tetra[4] = {1, 2, 3, 3};
    b.corners(f, conn, first, std::clamp(kind, 0, 4));
    const bool shell = (kind == core::kind_four_slot && attr[1] >= 1) || (kind == core::kind_hexahedron && attr[3] <= -1);
    if (shell) continue;
    const std::int32_t* numbers = solver_face_numbers(st, kind);
    if (numbers == nullptr) continue;
    f[0] = -std::abs(numbers[0]);
    if (kind == core::kind_hexahedron || kind == core::kind_wedge) {
      if (top) b.corners(f, conn, upper, 4);
    } else if (top) {
      --m.face_count;  // no top face for tetrahedra and pyramids
    } else if (kind == core::kind_four_slot) {
      b.corners(f, conn, tetra, 4);
    }
  }
  v.face_count_raw = m.face_count;
}

std::int32_t count_en_2(State& st) { return count_and_pair(st, nullptr); }

namespace {

// The pairing of a large list on several threads, without a write two threads share: piece p
// takes the faces whose lowest corner lies in its range of corners (CornerSplit), in row order
// (the rows' pieces are read by every piece, the rows by their piece alone). A face is linked
// with the face waiting in its bucket on the same corners, else waits there itself: the faces on
// the same corners are linked two by two in row order, as pair_bucket links them. `taken`: the
// build that wrote the rows took each row's piece and the largest lowest corner and cleared the partner
// fields (the first pass is then left out). False, with nothing done, when the plain pairing is
// to run.
bool pair_in_pieces(core::ModelTables& m, const CornersTaken* taken) {
  const std::int32_t n = m.face_count;
  const CornerSplit* split = taken != nullptr ? taken->split : nullptr;
  const std::size_t parts = split != nullptr ? split->parts : core::piece_count(std::size_t(n), kMinPairPiece);
  if (parts < 2) return false;
  auto first_of = [n, parts](std::size_t p) { return std::int32_t(1 + std::int64_t(n) * std::int64_t(p) / std::int64_t(parts)); };
  auto& lowest = lowest_room();
  std::optional<CornerSplit> own;
  std::int32_t top = 0;
  if (split != nullptr) {
    top = taken->top;
  } else {
    // 1. Partners cleared, the piece of each face's lowest corner, and the largest of them: the one
    // pass over the whole list (the pieces after it read the rows of their own corners alone).
    split = &own.emplace(m.node_count, parts);
    make_room(lowest, std::size_t(n) + 1);
    std::vector<std::int32_t> tops(parts, 0);
    core::run_pieces(parts, [&](std::size_t p) {
      LowestTaker taker(lowest.data(), *split);
      for (std::int32_t f = first_of(p), end = first_of(p + 1); f < end; ++f) {
        std::int32_t* r = m.face_list[std::size_t(f)];
        // Written only when not 0 already (rows of a first build are fresh memory): a row written
        // here and again when it is linked would go out to memory twice.
        if (r[5] != 0) r[5] = 0;
        taker.take(f, r);
      }
      tops[p] = taker.top;
    });
    top = *std::max_element(tops.begin(), tops.end());
  }
  const std::size_t buckets = std::size_t(top) + 1;
  auto& heads = pair_rooms().heads;
  make_room(heads, buckets);
  auto& waiting = pair_rooms().waiting;
  if (waiting.size() < parts) waiting.resize(parts);
  // 2. Each piece its range of lowest corners.
  core::run_pieces(parts, [&](std::size_t p) {
    const std::size_t b0 = std::min(std::size_t(split->starts[p]), buckets);
    const std::size_t b1 = p + 1 < parts ? std::min(std::size_t(split->starts[p + 1]), buckets) : buckets;
    std::fill(heads.begin() + std::ptrdiff_t(b0), heads.begin() + std::ptrdiff_t(b1), -1);
    std::int32_t* head = heads.data() + b0;
    auto& w = waiting[p];
    w.clear();
    std::int32_t free = -1;
    const std::uint8_t* piece = lowest.data();
    const auto mine = std::uint8_t(p);
    // Taken out of the loop: the partner fields it writes might otherwise be the tables' own.
    const std::int32_t count = n;
    std::int32_t* const list = m.face_list[0];
    auto row = [list](std::int32_t f) { return list + std::size_t(f) * core::face_row; };
    for (std::int32_t f = 1; f <= count; ++f) {
      if (piece[f] != mine) {
        // Another piece's run of rows, skipped whole.
        const void* next = std::memchr(piece + f, mine, std::size_t(count + 1 - f));
        if (next == nullptr) break;
        f = std::int32_t(static_cast<const std::uint8_t*>(next) - piece);
      }
      std::int32_t* r = row(f);
      const std::size_t b = std::size_t(lowest_corner(r)) - b0;
      const std::array<std::int32_t, 4> key = sorted_corners(r);
      std::int32_t* link = head + b;
      while (*link >= 0 && !same_corners(w[std::size_t(*link)].corners, key)) link = &w[std::size_t(*link)].next;
      if (*link >= 0) {
        const std::int32_t k = *link;
        Waiting& q = w[std::size_t(k)];
        r[5] = q.row;
        row(q.row)[5] = f;
        *link = q.next;
        q.next = free;
        free = k;
      } else if (free >= 0) {
        const std::int32_t k = free;
        free = w[std::size_t(k)].next;
        w[std::size_t(k)] = {key, f, head[b]};
        head[b] = k;
      } else {
        w.push_back({key, f, head[b]});
        head[b] = std::int32_t(w.size() - 1);
      }
    }
  });
  return true;
}

}  // namespace

void prefault_face_rows(State& st) {
  settle_face_prefault();
  auto& m = st.model;
  const std::int32_t n = m.elem_count;
  const std::size_t parts = core::piece_count(std::size_t(std::max(n, 0)), kMinElementPiece);
  if (parts < 2 || core::read_tuning().plain_drawing) return;
  // About the rows of every element (at a load's end every element is drawn), at most the list's
  // room: the rows of every 16th element, times 16. The count only sizes what is mapped in (rows
  // past it are mapped in by the build that writes them), and a pass over every element would
  // stand in the load's way.
  constexpr std::size_t kEvery = 16;
  const std::size_t samples = (std::size_t(n) + kEvery - 1) / kEvery;
  std::atomic<std::int64_t> sampled{0};
  core::parallel_ranges(samples, 65536 / kEvery, [&](std::size_t a, std::size_t b) {
    std::int64_t r = 0;
    for (std::size_t i = a; i < b; ++i) r += faces_of(m.elem_conn[1 + i * kEvery], m.elem_attr[1 + i * kEvery]).count;
    sampled += r;
  });
  const std::int64_t rows = sampled * std::int64_t(n) / std::int64_t(samples);
  const std::size_t raw = std::size_t(std::min<std::int64_t>(rows, face_capacity(st)));
  if (raw == 0) return;
  std::vector<core::PrefaultBlock> blocks{{m.face_list[1], raw * m.face_list.width * sizeof(std::int32_t)},
                                          {m.face_flag[1], raw * m.face_flag.width}};
  // The pairing's rooms, which it would make at this size, for a pairing in pieces.
  if (core::piece_count(raw, kMinPairPiece) >= 2) {
    const std::size_t corners = std::size_t(std::max(m.node_count, 0)) + 1;
    make_room(lowest_room(), raw + 1);
    make_room(pair_rooms().heads, corners);
    blocks.push_back({lowest_room().data(), raw + 1});
    blocks.push_back({pair_rooms().heads.data(), corners * sizeof(std::int32_t)});
  }
  face_prefault().start(std::move(blocks), parts);
}

void settle_face_prefault() { face_prefault().stop(); }

void pair_coinciding_faces(State& st) { pair_faces(st.model, nullptr); }

namespace {

void pair_faces(core::ModelTables& m, const CornersTaken* taken) {
  const std::int32_t n = m.face_count;
  if (n < 1 || pair_in_pieces(m, taken)) return;
  // Faces are bucketed by their smallest corner (a counting sort over the corner indices) and
  // compared, by their sorted corners, only within the bucket.
  std::int32_t top = 0;
  for (std::int32_t f = 1; f <= n; ++f) {
    std::int32_t* r = m.face_list[std::size_t(f)];
    r[5] = 0;
    top = std::max({top, r[1], r[2], r[3], r[4]});
  }
  auto low = [&m](std::int32_t f) { return std::size_t(lowest_corner(m.face_list[std::size_t(f)])); };
  std::vector<std::int32_t> start(std::size_t(top) + 2, 0);
  for (std::int32_t f = 1; f <= n; ++f) ++start[low(f) + 1];
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  {
    std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
    for (std::int32_t f = 1; f <= n; ++f) order[std::size_t(fill[low(f)]++)] = f;
  }
  std::vector<std::array<std::int32_t, 4>> corners;
  for (std::size_t b = 0; b + 1 < start.size(); ++b)
    if (start[b + 1] - start[b] >= 2) pair_bucket(m, order.data(), start[b], start[b + 1], corners);
}

}  // namespace

void mele_redu_all(State& st) { reduce(st, nullptr); }

void mele_redu_all3(State& st) {
  auto& m = st.model;
  std::int32_t drawn = 0, whole = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (!m.elem_draw_flag[std::size_t(e)][2]) continue;
    ++drawn;
    const std::int32_t* conn = m.elem_conn[std::size_t(e)];
    bool all = true;
    for (int s = 1; s <= std::clamp(conn[0], 0, 10) && all; ++s) {
      const std::int32_t i = node_index(m, conn[s]);
      all = i >= 1 && m.node_flag[std::size_t(i)][1];
    }
    if (all) ++whole;
  }
  if (drawn == whole) return mele_redu_all(st);
  const std::int32_t raw = std::min(st.view.face_count_raw, face_capacity(st));
  for (std::int32_t k = 1; k <= raw; ++k) m.face_list[std::size_t(k)][5] = std::abs(m.face_list[std::size_t(k)][5]);
  for (std::int32_t t = 1; t <= raw; ++t) {
    std::int32_t* f = m.face_list[std::size_t(t)];
    const std::int32_t u = f[5];
    if (f[0] > -1 || u < 1 || u > raw) continue;
    std::int32_t* g = m.face_list[std::size_t(u)];
    if (m.face_flag[std::size_t(t)][1] != 1 || m.face_flag[std::size_t(u)][1] != 1) continue;
    if (z_of(m, f) <= 0) f[5] = -f[5];
    if (z_of(m, g) <= 0 && g[5] > 0) g[5] = -g[5];
  }
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= raw; ++k) {
    const std::int32_t* f = m.face_list[std::size_t(k)];
    const bool keep = (f[0] <= -1 && f[5] >= 0) || f[0] >= 1;
    if (!keep) continue;
    ++n;
    if (n != k) {
      std::int32_t* t = m.face_list[std::size_t(n)];
      for (int c = 0; c < 5; ++c) t[c] = f[c];
      m.face_flag[std::size_t(n)][1] = m.face_flag[std::size_t(k)][1];
    }
  }
  m.face_count = n;
}

std::int32_t mele_redu_all_count(const State& st) {
  const auto& m = st.model;
  const std::int32_t raw = std::min(st.view.face_count_raw, face_capacity(st));
  std::int32_t count = 0;
  for (std::int32_t k = 1; k <= raw; ++k) {
    const std::int32_t* f = m.face_list[std::size_t(k)];
    if (f[0] >= 1) {
      ++count;
    } else if (f[0] <= -1) {
      const std::int32_t p = std::abs(f[5]);
      const bool candidate = p == 0 || (p <= raw && m.face_flag[std::size_t(k)][1] == 1 && m.face_flag[std::size_t(p)][1] == 0);
      if (candidate && z_of(m, f) > 0) ++count;
    }
  }
  return count;
}

}  // namespace view
