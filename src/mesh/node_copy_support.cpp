/*
 * Gathers the selected nodes into an ordered list, scales them in place, reads keywords and array
 * names from script items, and appends four-node elements between copied rows. The ordering step
 * leaves its list in the sort arrays of st.model, and the list-based element builder later reads
 * it there, so nothing may sort again in between. Element builders append without a limit check of
 * their own: work out the count first, pass it to the room check, and append only if that
 * succeeds. Lists and tables are used from entry 1, and elements store node numbers rather than
 * table indices.
 */
#include "mesh/node_copy_support.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/sort_helpers.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "script/script_state.h"

namespace mesh {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// k is a table index, not a node number; column 2 of the flag row holds the selection.
bool selected(const State& st, std::int32_t k) { return st.model.node_flag[std::size_t(k)][2] != 0; }

// Coordinate a (1..3) of node index k: global, or r, theta, z of the current cylindrical system
// when iw is 11, theta within the tolerance of 180 counted as -180 so that a ring has one seam.
double ordering_coordinate(State& st, std::int32_t k, std::int32_t iw, std::int32_t a) {
  const double* p = st.model.node_xyz[std::size_t(k)];
  if (iw != 11) return p[a];
  // The node row counts its coordinates from 1 while the returned point counts from 0, hence a -
  // 1.
  double v = script::local_point(st, p[1], p[2], p[3])[std::size_t(a - 1)];
  if (a == 2 && std::fabs(v - 180.0) < st.mesh.sel.sel_tolerance) v = -180.0;
  return v;
}

// Keyword flags of a copy expression text.
struct Keywords {
  bool x = false, y = false, z = false, sel = false, mot = false, kais = false;
};

// Slides a four-character window over the lowercased text. Axis and kind are recorded separately,
// so "xsel+ymot" sets x, y, sel and mot without keeping which axis went with which kind. A bare
// "sel" with no axis letter before it sets nothing.
Keywords scan_keywords(const std::string& buf) {
  Keywords w;
  if (buf.size() <= 3) return w;
  const std::string low = script::lower_ascii(buf);
  for (std::size_t p = 0; p + 4 <= low.size(); ++p) {
    const std::string_view win(low.data() + p, 4);
    const bool s = win.substr(1) == "sel", m = win.substr(1) == "mot";
    if ((s || m) && (win[0] == 'x' || win[0] == 'y' || win[0] == 'z')) {
      (win[0] == 'x' ? w.x : win[0] == 'y' ? w.y : w.z) = true;
      (s ? w.sel : w.mot) = true;
    } else if (win == "kais") {
      w.kais = true;
    }
  }
  return w;
}

// Element corners of code n12 for a row pair (a, b) and the next row (a2, b2).
std::array<std::int32_t, 4> corners(std::int32_t n12, std::int32_t a, std::int32_t b, std::int32_t a2,
                                    std::int32_t b2) {
  // All codes go round the same quad. Codes 1 and 4 run in one direction, 2 and 3 in the opposite
  // one, and within each pair only the starting corner differs. The callers let only 1 to 4
  // through, so default means 4.
  switch (n12) {
    case 1: return {a, b, b2, a2};
    case 2: return {b, a, a2, b2};
    case 3: return {a, a2, b2, b};
    default: return {a2, a, b, b2};
  }
}

void append_quad(State& st, const std::array<std::int32_t, 4>& c) {
  auto& m = st.model;
  // The count is raised first because rows start at 1: the new count is also the new row. Room
  // must have been checked beforehand.
  const std::int32_t e = ++m.elem_count;
  std::int32_t* row = m.elem_conn[std::size_t(e)];
  for (int s = 1; s <= 4; ++s) row[s] = c[std::size_t(s - 1)];
  // Clears the columns past the four corners, so nothing left in a reused row is taken for further
  // nodes.
  for (int s = 5; s < int(core::elem_row); ++s) row[s] = 0;
  std::int32_t* attr = m.elem_attr[std::size_t(e)];
  for (int s = 1; s <= 3; ++s) attr[s] = st.mesh.elem_pro_current[std::size_t(s)];
}

}  // namespace

std::int32_t num_nsel(const State& st, std::int32_t i) {
  (void)i;
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k)
    if (selected(st, k)) ++n;
  return n;
}

// Fills sort_index with the table indices of the selected nodes and sort_key with their keys, from
// entry 1, and returns how many there are. |kx| of 1 to 3 sorts by that coordinate, a larger value
// by node number, and 0 keeps table order. The result 0 means either an empty selection or one too
// large for the arrays.
std::int32_t line_get_all(State& st, std::int32_t i, std::int32_t iw, std::int32_t kx, bool check) {
  auto& m = st.model;
  // Negating the keys makes the same sort deliver the reverse order, so kx = -1 lists x the other
  // way round from kx = 1.
  const double sign = kx >= 1 ? 1.0 : -1.0;
  const std::int32_t a = std::abs(kx);
  // The list needs n + 1 entries of the sort arrays and n of their merge buffers.
  const std::int64_t room = std::int64_t(std::min({m.sort_key.size(), m.sort_index.size(), m.sort_work.size(),
                                                   m.sort_key_buf.size()})) - 1;
  if (num_nsel(st, i) > room) {
    script::say(st, i, "Error Error too many selected nodes to order",
                "エラー　選択節点が多すぎて並べられません");
    return 0;
  }
  std::int32_t n = 0;
  for (std::int32_t j = 1; j <= m.node_count; ++j) {
    if (!selected(st, j)) continue;
    ++n;
    m.sort_index[std::size_t(n)] = j;
    m.sort_key[std::size_t(n)] =
        sign * (a >= 1 && a <= 3 ? ordering_coordinate(st, j, iw, a) : double(m.node_num[std::size_t(j)]));
  }
  if (a >= 1) core::MergeSort_Perfect(st, 1, n);
  if (check) line_get_all_check(st, i, a, iw, n);
  return n;
}

// Reports neighbours in the list whose keys differ by less than the tolerance. It compares
// adjacent entries only, so the list must already be sorted; three nodes at one coordinate give
// two messages. Nothing is removed and jsm comes back unchanged. Note that kx comes before iw
// here, the reverse of line_get_all.
std::int32_t line_get_all_check(State& st, std::int32_t i, std::int32_t kx, std::int32_t iw, std::int32_t jsm) {
  const auto& m = st.model;
  static constexpr const char* kAxis[] = {"", " X ", " Y ", " Z "};
  const std::string en_tail = iw == 11 ? " if 5th input is j node order at global cordinate" : iw == 0 ? "Global" : "";
  const std::string ja_tail = iw == 11 ? " 入力⑤が j の時、並び順は、全体座標系で決定します " : iw == 0 ? " 全体系" : "";
  for (std::int32_t k = 1; k < jsm; ++k) {
    if (std::fabs(m.sort_key[std::size_t(k)] - m.sort_key[std::size_t(k + 1)]) >= st.mesh.sel.sel_tolerance) continue;
    const std::string A = std::to_string(m.node_num[std::size_t(m.sort_index[std::size_t(k)])]);
    const std::string B = std::to_string(m.node_num[std::size_t(m.sort_index[std::size_t(k + 1)])]);
    const std::string axis = kx >= 1 && kx <= 3 ? kAxis[kx] : "";
    script::say(st, i, "ERROR Node" + A + " and Node" + B + " exists on same coordinate." + en_tail,
                "エラー、同一" + axis + "座標上に  節点 " + A + " 節点 " + B + " が存在します。 KX=" + std::to_string(kx) +
                    ja_tail);
  }
  return jsm;
}

// Returns the number of the selected node with the lowest coordinate for positive kx, or the
// highest for negative kx. It returns 0 when |kx| is not 1 to 3 or nothing is selected.
std::int32_t define_ntarget(State& st, std::int32_t i, std::int32_t iw, std::int32_t kx) {
  (void)i;
  const std::int32_t a = std::abs(kx);
  if (a < 1 || a > 3) return 0;
  double lo = 1e20, hi = -1e20;
  std::int32_t klo = 0, khi = 0;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) {
    if (!selected(st, k)) continue;
    const double v = ordering_coordinate(st, k, iw, a);
    // The strict comparison keeps the node with the lowest table index when several share the
    // extreme value.
    if (v < lo) lo = v, klo = k;
    if (v > hi) hi = v, khi = k;
  }
  const std::int32_t k = kx >= 1 ? klo : khi;
  return k == 0 ? 0 : st.model.node_num[std::size_t(k)];
}

// Multiplies the coordinates of the selected nodes by the factors in items 6 to 8. With iw = 11
// the factors act on r, theta and z, and the result is converted back to global. Any other nonzero
// iw changes no node and only writes the message.
void set_node_copy_scale(State& st, std::int32_t i, std::int32_t iw) {
  static constexpr const char* kHold[] = {"", " X 座標は元の値 ", " Y 座標は元の値 ", " Z 座標は元の値 "};
  static constexpr const char* kFactor[] = {"", "X座標拡大率", "Y座標拡大率", "Z座標拡大率"};
  const bool error_before = st.script_error;
  std::array<double, 4> f{1, 1, 1, 1};
  std::string text;
  for (int k = 1; k <= 3; ++k) {
    const std::string& t = item(st, k + 5);
    bool hold = script::lower_ascii(t) == "m";
    if (!hold && !t.empty()) {
      f[std::size_t(k)] = script::Buf_To_Float(st, i, t);
      // A factor of zero is treated like "m": the coordinate keeps its value instead of collapsing
      // to 0.
      if (f[std::size_t(k)] == 0.0) hold = true, f[std::size_t(k)] = 1.0;
    }
    // Only an error raised while reading these items stops the command; one that was already set
    // does not. All three items are read before the first node moves, so a bad factor leaves the
    // mesh untouched.
    if (!error_before && st.script_error) return;
    text += hold ? std::string(kHold[k]) : kFactor[k] + core::henkan_xxx_keta_e2(f[std::size_t(k)], 10, 2) + "  ";
  }
  auto& m = st.model;
  if (iw == 0 || iw == 11) {
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      if (!selected(st, k)) continue;
      double* p = m.node_xyz[std::size_t(k)];
      if (iw == 0) {
        for (int a = 1; a <= 3; ++a) p[a] *= f[std::size_t(a)];
      } else {
        const core::Point3 w = script::local_point(st, p[1], p[2], p[3]);
        const core::Point3 g = script::Define_xyz(st, w[0] * f[1], w[1] * f[2], w[2] * f[3]);
        for (int a = 1; a <= 3; ++a) p[a] = g[std::size_t(a - 1)];
      }
    }
    text = (iw == 0 ? "全体系 " : "円筒系 ") + text;
  }
  script::Write_Message(st, i, text);
}

// Packs the keywords into one number: thousands are 1 for sel, 2 for mot, 3 for both; hundreds,
// tens and units mark z, y and x. "xsel+zmot" gives 3000 + 100 + 1 = 3101, and adding "kais" makes
// it -3101. "kais" alone gives -1000, which cannot clash because sel or mot always brings an axis
// digit.
std::int32_t spell_check_i(const std::string& buf) {
  const Keywords w = scan_keywords(buf);
  const int kind = w.sel && w.mot ? 3 : w.sel ? 1 : w.mot ? 2 : 0;
  if (kind == 0) return w.kais ? -1000 : 0;
  const std::int32_t code = kind * 1000 + (w.z ? 100 : 0) + (w.y ? 10 : 0) + (w.x ? 1 : 0);
  return w.kais ? -code : code;
}

bool spell_check(const std::string& buf) { return scan_keywords(buf).sel; }

bool spell_check2(const std::string& buf) { return scan_keywords(buf).mot; }

// Counts the places where buf occurs in bufm, ignoring case and including overlaps. A '!' ahead of
// the first occurrence makes the result 0: "abc+abc" holds "abc" twice, "!abc" not at all.
std::int32_t num_buf(State& st, std::int32_t i, const std::string& bufm, const std::string& buf) {
  (void)st;
  (void)i;
  const std::int64_t Lm = std::int64_t(bufm.size()), Lb = std::int64_t(buf.size());
  if (Lb == 0 || Lm < Lb) return 0;
  const std::string low_m = script::lower_ascii(bufm), low_b = script::lower_ascii(buf);
  std::int32_t count = 0;
  std::int64_t first_hit = -1, first_bang = -1;
  // Scanning backwards leaves the leftmost hit and the leftmost '!' in the two variables. Stopping
  // at Lm - Lb loses nothing, since a later '!' cannot precede a hit.
  for (std::int64_t p = Lm - Lb; p >= 0; --p) {
    if (low_m.compare(std::size_t(p), std::size_t(Lb), low_b) == 0) ++count, first_hit = p;
    if (bufm[std::size_t(p)] == '!') first_bang = p;
  }
  if (first_bang >= 0 && (first_hit < 0 || first_bang < first_hit)) return 0;
  return count;
}

// Looks up item j as a one-dimensional script array written "name[]". Returns 0 when the item does
// not have that form, -1 when no one-dimensional array of that name exists, and otherwise the
// index in the array table.
std::int32_t hairetu_check_k(State& st, std::int32_t i, std::int32_t j) {
  const std::string s = script::lower_ascii(item(st, j));
  if (s.size() < 3 || !s.ends_with("[]")) return 0;
  std::string name = s.substr(0, s.size() - 2);
  // A leading sign is dropped for the lookup, so "-dx[]" finds dx; the result does not carry the
  // sign.
  if (!name.empty() && (name[0] == '+' || name[0] == '-')) name.erase(0, 1);
  const auto& nm = st.script.names;
  std::int32_t result = -1, d = -1;
  for (std::int32_t k = 1; k <= nm.script_array_count; ++k) {
    if (script::lower_ascii(nm.script_array_names[k]) != name) continue;
    d = nm.script_array_dims[std::size_t(k)][3];
    if (d == 1) result = k;
  }
  if (result == -1 || d >= 2)
    script::Write_Message(st, i, "エラー　配列設定 " + s + " に誤りがあります" + std::to_string(result) +
                                     " dimension=" + std::to_string(d));
  return result;
}

// Returns which of the three increments (1 to 3) is the array, provided the other two items are
// the same word out of m, mm, k and kk. Returns 0 if there is no usable array, or after a message
// if the other two do not fit.
std::int32_t hairetu_check_A(State& st, std::int32_t i) {
  std::array<std::int32_t, 4> r{};
  for (int a = 1; a <= 3; ++a) r[std::size_t(a)] = hairetu_check_k(st, i, a + 5);
  if (r[1] <= 0 && r[2] <= 0 && r[3] <= 0) return 0;
  for (int a = 1; a <= 3; ++a) {
    if (r[std::size_t(a)] <= 0) continue;
    // The remainders pick the other two items in turn: a = 1 reads items 7 and 8, a = 2 reads 8
    // and 6, a = 3 reads 6 and 7.
    const std::string o1 = script::lower_ascii(item(st, 6 + a % 3)), o2 = script::lower_ascii(item(st, 6 + (a + 1) % 3));
    if (o1 == o2 && (o1 == "m" || o1 == "mm" || o1 == "k" || o1 == "kk")) return a;
  }
  say_array_direction(st, i);
  return 0;
}

void say_array_direction(State& st, std::int32_t i) {
  script::say(st, i, "ERROR ERROR array should be set at 1-direction",
              "エラー　配列設定に誤りがあります x増分 y増分 z増分　ひとつだけ配列設定して　残りは m mm または k kk として下さい");
}

// Gaps between rows times segments along a row. With ngen = 4, n1 = 1, n2 = 11 and nstep = 2 there
// are 3 gaps and 10 / 2 = 5 segments, so 15 elements. A remainder of the division is dropped, and
// an invalid code or a zero step gives 0.
std::int64_t elem_copy_count(std::int32_t ngen, std::int32_t n1, std::int32_t n2, std::int32_t nstep,
                             std::int32_t n12) {
  if (n12 < 1 || n12 > 4 || nstep == 0) return 0;
  // Widening to 64 bits before subtracting keeps the difference and its absolute value from
  // overflowing.
  const std::int64_t s = std::llabs(std::int64_t(n2) - n1) / std::llabs(std::int64_t(nstep));
  return std::max<std::int64_t>(std::llabs(std::int64_t(ngen)) - 1, 0) * s;
}

bool elem_room(State& st, std::int32_t i, std::int64_t count) {
  if (count <= 0) return true;
  // Row node_ele_max - 1 is the last usable one.
  const std::int64_t limit = std::min<std::int64_t>(std::int64_t(st.app.node_ele_max) - 1,
                                                    std::int64_t(st.model.elem_conn.rows()) - 1);
  // With a limit of 1000, row 999 is the last: 990 elements leave room for 9 more but not for 10.
  if (std::int64_t(st.model.elem_count) + count <= limit) return true;
  const std::string cap = std::to_string(st.app.node_ele_max);
  script::say(st, i, "Error Error Number of elements exceed limitation " + cap,
              "エラー　要素数が上限 " + cap + " を超えます");
  return false;
}

// Joins rows whose node numbers follow a pattern: nstep apart along the row, zoub apart between
// rows. The segment count uses magnitudes only, so the sign of nstep must lead from n1 towards n2.
void elem_set_node_copy(State& st, std::int32_t i, std::int32_t ngen, std::int32_t zoub, std::int32_t n1,
                        std::int32_t n2, std::int32_t nstep, std::int32_t n12) {
  (void)i;
  const std::int64_t total = elem_copy_count(ngen, n1, n2, nstep, n12);
  if (total == 0) return;
  const std::int64_t s = std::llabs(std::int64_t(n2) - n1) / std::llabs(std::int64_t(nstep));
  // A positive ngen starts at the row n1 itself, any other one row further on. With zoub = 100, n1
  // = 1, nstep = 1 and code 1, ngen = 3 begins with 1, 2, 102, 101, while ngen = -3 begins with
  // 101, 102, 202, 201.
  const std::int64_t pos = ngen >= 1 ? 1 : 0;
  for (std::int64_t q = 1; q <= std::llabs(std::int64_t(ngen)) - 1; ++q)
    for (std::int64_t r = 0; r < s; ++r) {
      const std::int32_t a = std::int32_t(n1 + nstep * r + std::int64_t(zoub) * (q - pos));
      const std::int32_t b = a + nstep;
      append_quad(st, corners(n12, a, b, a + zoub, b + zoub));
    }
}

// Does the same for a row given by the sorted list instead of a fixed step; |jsm| is its length.
// The list must still be in sort_index when this is called.
void elem_set_node_copy_s(State& st, std::int32_t i, std::int32_t ngen, std::int32_t zoub, std::int32_t n12,
                          std::int32_t jsm) {
  (void)i;
  if (n12 < 1 || n12 > 4) return;
  const auto& m = st.model;
  const std::int32_t N = std::abs(jsm);
  // Turns a list position into a node number by way of the table index.
  auto L = [&](std::int32_t k) { return m.node_num[std::size_t(m.sort_index[std::size_t(k)])]; };
  // A negative jsm adds one strip joining the node numbers in sort_work to the listed row. The
  // sort uses that array as a merge buffer, so it has to be filled after the last sort.
  if (jsm < 0)
    for (std::int32_t k = 1; k < N; ++k)
      append_quad(st, corners(n12, m.sort_work[std::size_t(k)], m.sort_work[std::size_t(k + 1)], L(k), L(k + 1)));
  for (std::int64_t q = 1; q <= std::llabs(std::int64_t(ngen)) - 1; ++q)
    for (std::int32_t k = 1; k < N; ++k) {
      const std::int32_t a = std::int32_t(L(k) + (q - 1) * zoub), b = std::int32_t(L(k + 1) + (q - 1) * zoub);
      append_quad(st, corners(n12, a, b, a + zoub, b + zoub));
    }
}

// Counts neighbouring pairs of present positions, times the N - 1 gaps between rows. Positions 1,
// 2, 3 and 5 make 2 pairs, so N = 4 gives 6 elements. Entry 0 is not looked at.
std::int64_t masked_elem_count(const std::vector<char>& present, std::int32_t N, std::int32_t code) {
  if (code < 1 || code > 4 || N < 2) return 0;
  std::int64_t segments = 0;
  for (std::size_t r = 1; r + 1 < present.size(); ++r)
    if (present[r] && present[r + 1]) ++segments;
  return segments * (N - 1);
}

// Builds the elements for a row with holes, where position r carries the number first + step * (r
// - 1). With first = 10, step = 5 and positions 1, 2, 3 and 5 present, the run 1 to 3 becomes the
// range 10 to 20.
void masked_elements(State& st, std::int32_t i, const std::vector<char>& present, std::int32_t N, std::int32_t inc,
                     std::int32_t first, std::int32_t step, std::int32_t code) {
  if (masked_elem_count(present, N, code) == 0) return;
  // Runs of consecutive present positions are ranges of their own.
  std::size_t r = 1;
  while (r < present.size()) {
    if (!present[r]) {
      ++r;
      continue;
    }
    std::size_t e = r;
    while (e + 1 < present.size() && present[e + 1]) ++e;
    // A position standing alone has no neighbour to form a segment with, so it yields no element.
    if (e > r)
      elem_set_node_copy(st, i, N, inc, std::int32_t(first + std::int64_t(step) * std::int64_t(r - 1)),
                         std::int32_t(first + std::int64_t(step) * std::int64_t(e - 1)), step, code);
    r = e + 1;
  }
}

}  // namespace mesh
