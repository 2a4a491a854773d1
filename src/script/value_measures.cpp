// Value functions that measure: distances and coordinate gaps between two points, arc centres,
// selection extremes and attribute ranges, roots, digits, the node at a length along a chain,
// slopes and angles, and the parameter-change test.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "script/script_state.h"
#include "script/value_families.h"
#include "script/value_functions.h"

namespace script {

namespace {

// The slope of a line parallel to the denominator's axis.
constexpr double kVerticalSlopeValue = 1e20;

// The index is not checked, so k must lie within script_items. The result is a reference into the
// script state, not a copy.
std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string low(State& st, int k) { return lower_ascii(item(st, k)); }
std::string dec(std::int64_t v) { return std::to_string(v); }
std::string plain(double v) { return core::float_to_str(v); }
// The type is stored as a double; rounding it to the nearest integer allows the exact comparisons
// with 0 and 11.
int system_type(const State& st) { return int(std::lround(st.mesh.coord_sys[0])); }

// Axis 1..3 of a last letter x, y, z; 0 otherwise.
int axis_of(char c) { return c == 'x' ? 1 : c == 'y' ? 2 : c == 'z' ? 3 : 0; }

// Evaluates item k as an integer / real; false (the run stops on its message) when it fails.
bool int_item(State& st, std::int32_t i, int k, std::int32_t& out) {
  // A failure shows only in script_error. The out parameter is written either way, so callers must
  // test the returned bool before using it.
  out = Buf_to_Int(st, i, item(st, k));
  return !st.script_error;
}
bool real_item(State& st, std::int32_t i, int k, double& out) {
  out = Buf_To_Float(st, i, item(st, k));
  return !st.script_error;
}

// The list of the two numbers whose node is missing: ",n1,n2,".
std::string missing_list(State& st, std::int32_t p, std::int32_t q) {
  // With p = -5, q = 7 and only node 7 missing, the result is ",7,". If neither number is missing,
  // the single comma remains.
  std::string list = ",";
  for (std::int64_t n : {std::int64_t(p), std::int64_t(q)}) {
    // Signs are dropped because callers use them as switches. Taking the absolute value in 64 bits
    // keeps the lowest 32-bit number valid, and 0 is looked up as 1.
    n = std::max<std::int64_t>(std::llabs(n), 1);
    if (node_row_of(st, n) == 0) list += dec(n) + ",";
  }
  return list;
}

// Distance family, coordinate form: two points of d components.
double coordinate_distance(State& st, std::int32_t i, int d, std::string& expl) {
  double pt[2][3] = {};
  // The first point starts at item 4 and the second at item d + 4, whichever form the first one
  // takes: items 4 and 6 for xy, 4 and 7 for xyz. In xyz, a first point given as "node n"
  // therefore leaves item 6 unread.
  int at = 4;
  for (int which = 0; which < 2; ++which) {
    if (low(st, at) == "node") {
      std::int32_t n = 0;
      if (!int_item(st, i, at + 1, n)) return kUndefined;
      // node_row_of returns 0 both for a number out of range and for an undefined node. Testing
      // the range first lets the two cases have their own messages.
      if (n < 1 || n > st.app.node_num_max) {
        say(st, i, "Error Node " + dec(n) + " Exceed Limitation otherwise not collect",
            "エラー　節点番号 " + dec(n) + " が許容限界を超えてます　又は不適切です");
        return kUndefined;
      }
      const std::int32_t k = node_row_of(st, n);
      if (k == 0) {
        say(st, i, "ERROR Node" + dec(n) + " Does not Eexist", "エラー　節点" + dec(n) + " が存在しません");
        return kUndefined;
      }
      // Coordinate columns start at 1, so component c, counted from 0, is read from column c + 1.
      for (int c = 0; c < d; ++c) pt[which][c] = st.model.node_xyz[std::size_t(k)][c + 1];
    } else {
      for (int c = 0; c < d; ++c)
        if (!real_item(st, i, at + c, pt[which][c])) return kUndefined;
    }
    at = d + 4;
  }
  double sum = 0;
  std::string text = "(";
  for (int c = 0; c < d; ++c) {
    // Only the d requested components count. In the xy form, (0,0) and (3,4) give 9 + 16 = 25 and
    // so a distance of 5, whatever the z values of the nodes are.
    sum += (pt[0][c] - pt[1][c]) * (pt[0][c] - pt[1][c]);
    text += core::henkan_xxx_keta_e2(pt[0][c], 9, 2) + ",";
  }
  text += ") (";
  for (int c = 0; c < d; ++c) text += core::henkan_xxx_keta_e2(pt[1][c], 9, 2) + ",";
  expl = text + (st.english_ui ? ") Distance Between 2 nodes" : ") 　の２点の座標間距離");
  return std::sqrt(sum);
}

// Distance family, node form: two nodes, or the summed distance along a numbered chain.
double node_distance(State& st, std::int32_t i, char last, std::string& expl) {
  // The word "node" in item 3 is optional. When present, it moves the two node numbers and the
  // step one item to the right.
  const int at = low(st, 3) == "node" ? 4 : 3;
  std::int32_t p = 0, q = 0, step = 0;
  if (!int_item(st, i, at, p) || !int_item(st, i, at + 1, q) || !int_item(st, i, at + 2, step)) return kUndefined;
  const int axis = axis_of(last);
  const double value = skyori_get(st, i, p, q, step, axis);
  if (value == kUndefined) {
    const std::string list = missing_list(st, p, q);
    say(st, i, "ERROR Node " + list + " is not exist.   figure set to -123456789",
        "エラー（節点番号 " + list + " が存在しません。値は-123456789　となります。）");
    return value;
  }
  const std::string ps = dec(std::llabs(std::int64_t(p))), qs = dec(std::llabs(std::int64_t(q)));
  // This affects the wording only; the value has already been computed. A step other than 0, or
  // two negative node numbers, is described as a chain, and anything else as two points.
  const bool chain = std::abs(step) >= 1 || (p < 0 && q < 0);
  if (st.english_ui)
    expl = "Distance between node(" + ps + ")  Node(" + qs + ")" + (chain ? "   Step=" + dec(step) : "　(2Points)");
  else
    expl = chain ? " ステップ=" + dec(std::llabs(std::int64_t(step))) + "　で刻んだ　節点 " + ps + " と　" + qs + "　距離総和"
                 : "（節点番号 " + ps + " と　" + qs + "　の２点間距離";
  if (axis != 0) expl += std::string(1, last) + (st.english_ui ? " coordinate " : " 成分 ");
  return value;
}

// Coordinate gap family.
double coordinate_gap(State& st, std::int32_t i, char last, std::string& expl) {
  const int at = low(st, 3) == "node" ? 4 : 3;
  std::int32_t p = 0, q = 0;
  if (!int_item(st, i, at, p) || !int_item(st, i, at + 1, q)) return kUndefined;
  // The signs of p and q are passed on unchanged because skyori_get_2 gives them a meaning. It
  // also issues its own error messages, so the branch below only fills in the explanation.
  const double value = skyori_get_2(st, i, p, q, axis_of(last));
  const std::string ps = dec(std::llabs(std::int64_t(p))), qs = dec(std::llabs(std::int64_t(q)));
  const std::string letter = axis_of(last) != 0 ? std::string(1, last) : std::string();
  if (value == kUndefined) {
    const std::string list = missing_list(st, p, q);
    expl = st.english_ui ? "Node " + list + " is not exist.   figure set to -123456789"
                         : "（節点番号 " + list + " が存在しません。値は-123456789　となります。）";
    return value;
  }
  expl = st.english_ui ? "Gap between node(" + ps + ")  Node(" + qs + ")　(2Points)" + letter + " coordinate "
                       : "（節点番号 " + ps + " と　" + qs + "　の２点の座標の差" + letter + " 成分 ";
  return value;
}

// Root of larger magnitude first, the other from the product of the roots. A negative
// discriminant counts as 0 (the equation then has no real root, and scripts get a number all the
// same); a = b = 0 gives 1.
void quadratic_roots(double a, double b, double c, double& lo, double& hi) {
  // Without a quadratic term there is one root, returned as both lo and hi: 2x - 8 = 0 gives 4
  // twice.
  if (a == 0) {
    lo = hi = b != 0 ? -c / b : 1.0;
    return;
  }
  const double d = std::max(b * b - 4 * c * a, 0.0);
  // The sign of the square root is chosen to match that of -b, so the two terms add up instead of
  // cancelling, which would lose digits. For x*x - 5x + 6, d is 1, x2 = (5 + 1) / 2 = 3, and the
  // product of the roots then gives x1 = 6 / 3 = 2.
  const double x2 = b <= 0 ? (-b + std::sqrt(d)) / (2 * a) : (-b - std::sqrt(d)) / (2 * a);
  // x2 is 0 when b and d are both 0; the guard avoids dividing by it, and the other root is 0 too.
  const double x1 = x2 != 0 ? c / a / x2 : 0.0;
  // The root of larger magnitude is not always the larger root: x*x + 5x + 6 gives x2 = -3 and x1
  // = -2, so the pair has to be ordered here.
  lo = std::min(x1, x2);
  hi = std::max(x1, x2);
}

}  // namespace

// Returns row 0 for a number out of range, and callers treat 0 as "no such node". The parameter is
// 64 bits wide so that absolute values fit, and the range is tested before the number is narrowed.
std::int32_t node_row_of(State& st, std::int64_t n) {
  if (n < 1 || n > st.app.node_num_max) return 0;
  return core::node_index_of(st, std::int32_t(n));
}

// Returns the coordinate of p minus that of q along axis ii (1..3), so swapping the nodes flips
// the sign. The sign of p picks the frame: a negative p asks for the stored coordinates, a
// positive one for local coordinates when the system type is 11. Each failure issues a message and
// returns kUndefined.
double skyori_get_2(State& st, std::int32_t i, std::int32_t p, std::int32_t q, std::int32_t ii) {
  if (ii < 1 || ii > 3) {
    say(st, i, "Error coordinate xyz is acceptable", "エラー　xyz成分　いずれか指定願います");
    return kUndefined;
  }
  if (p == 0 || q == 0) {
    say(st, i, "Error　Node number 0 is not acceptable", "エラー　節点定義が誤りです");
    return kUndefined;
  }
  const std::int64_t ap = std::llabs(std::int64_t(p)), aq = std::llabs(std::int64_t(q));
  const std::int32_t kp = node_row_of(st, ap), kq = node_row_of(st, aq);
  if (kp == 0 || kq == 0) {
    const std::int64_t n = kp == 0 ? ap : aq;
    say(st, i, "Error  Node " + dec(n) + " is not defined", "エラー　節点" + dec(n) + "が定義されていません。");
    return kUndefined;
  }
  const int type = system_type(st);
  // Zero has already been refused, so q < 1 means a negative q. Only p may carry a minus sign, and
  // only system types 0 and 11 are handled.
  if (q < 1 || (type != 0 && type != 11)) {
    say(st, i, "Error　node setting is wrong", "エラー　節点指定が誤りです");
    return kUndefined;
  }
  const double* a = st.model.node_xyz[std::size_t(kp)];
  const double* b = st.model.node_xyz[std::size_t(kq)];
  // Type 0 uses the stored coordinates whatever the sign of p, so the conversion below is reached
  // only for type 11 with a positive p.
  if (p < 1 || type == 0) return a[ii] - b[ii];
  const core::Point3 la = local_point(st, a[1], a[2], a[3]);
  const core::Point3 lb = local_point(st, b[1], b[2], b[3]);
  // Local points are indexed from 0 while ii counts from 1, hence the shift.
  return la[std::size_t(ii - 1)] - lb[std::size_t(ii - 1)];
}

// The keyword is tested before item 3, so a gap keyword wins whatever that item holds. Otherwise
// "xy" or "xyz" in item 3 selects two coordinate points, with the word's length as the dimension,
// and anything else is read as node numbers. The keyword must not be empty, because its last
// letter is taken first.
double two_point_measure(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  const char last = k.back();
  if (k.starts_with("zahy") || k.starts_with("coordina")) return coordinate_gap(st, i, last, expl);
  const std::string form = low(st, 3);
  if (form == "xy" || form == "xyz") return coordinate_distance(st, i, int(form.size()), expl);
  return node_distance(st, i, last, expl);
}

// Returns one coordinate of the centre of a circle of radius r through two points. In kx, the
// magnitude without its 100 selects the first (1) or second (2) coordinate. Adding 100 makes the
// second axis decide between the two possible centres, and the sign picks the one with the larger
// (+) or smaller (-) coordinate on the deciding axis.
double chusin_rxy(State& st, std::int32_t i, std::int32_t kx, double r, double x1, double y1, double x2,
                  double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double h = std::sqrt(dx * dx + dy * dy) / 2;
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const std::int32_t a = std::abs(kx);
  const bool by_second = a >= 100;
  const std::int32_t out = by_second ? a - 100 : a;
  if (out != 1 && out != 2) return kUndefined;
  if (h == 0) {
    say(st, i, "Error The two points of the arc are at the same place", "エラー　円弧の2点が同じ位置です");
    return kUndefined;
  }
  // No circle can pass through both points if r is below half their distance. The test also keeps
  // the square root below from getting a negative argument; r equal to h passes and puts the
  // centre at the midpoint.
  if (r < h) {
    say(st, i, "Error too small R.  R must me greater than " + plain(h),
        "エラー　Rが小さ過ぎます。   " + plain(h) + "　より大きくないといけません");
    return kUndefined;
  }
  double s = std::sqrt(r * r - h * h);
  // theta is the direction of the perpendicular bisector, along which both centres lie at distance
  // s from the midpoint. A chord with almost no dy would divide by about zero, so its bisector is
  // taken as 90 degrees.
  const double theta = std::abs(dy) < 0.001 ? M_PI / 2 : std::atan(-dx / dy);
  const double c = std::cos(theta), sn = std::sin(theta);
  // Turns s so that a positive sign leads to the larger coordinate on the deciding axis. For
  // (0,0), (6,8) and r = 13, h is 5, s is 12, c is 0.8 and sn is -0.6. With kx = 102, s becomes
  // -12 and the result is 4 + 7.2 = 11.2; with kx = 2, s stays 12 and the result is 4 - 7.2 =
  // -3.2.
  if ((!by_second && c < 0) || (by_second && sn < 0)) s = -s;
  const double sign = kx > 0 ? 1.0 : -1.0;
  return out == 1 ? mx + sign * s * c : my + sign * s * sn;
}

double arc_centre(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  // 1, 2. Plane and side words; the side word may stand in either item.
  std::string plane = low(st, 8), side = low(st, 9);
  if (plane == "xm" || plane == "ym" || plane == "zm") std::swap(plane, side);
  // A blank plane word means xy. A letter that names no axis also leaves its default in place.
  char p1 = 'x', p2 = 'y';
  if (plane.size() == 2 || plane.size() == 3) {
    if (axis_of(plane.front())) p1 = plane.front();
    if (axis_of(plane.back())) p2 = plane.back();
  }
  // Without a recognised side word, the centre with the larger first coordinate is taken.
  // Magnitude 1 or 2 tells which plane axis decides, and the sign tells which side.
  std::int32_t code = 1;
  if (side == std::string{p1, 'm'}) code = -1;
  else if (side == std::string{p1, 'p'}) code = 1;
  else if (side == std::string{p2, 'm'}) code = -2;
  else if (side == std::string{p2, 'p'}) code = 2;
  // 3. The plane must hold the keyword's axis.
  const std::string pl{p1, p2};
  if (k == "rx" && pl != "xy" && pl != "xz")
    say(st, i, "Error Please set xy or xz or blunc to 8th input", "エラー　入力⑧を　xy か xz　か　ブランク　として下さい");
  else if (k == "ry" && pl != "xy" && pl != "yz")
    say(st, i, "Error Please set xy or yz or blunc to 8th input", "エラー　入力⑧を　xy か yz　か　ブランク　として下さい");
  else if (k == "rz" && pl != "xz" && pl != "yz")
    say(st, i, "Error Please set xz or yz to 8th input", "エラー　入力⑧を　yz か xz　として下さい");
  // 4. Selector.
  std::int32_t kx = k == "rx" ? 1 : k == "ry" ? (pl == "yz" ? 1 : 2) : 2;
  // The 100 must be added before the sign is applied, so that the minus covers the whole selector.
  // For "ry" with plane yz and side zm, code is -2 and kx goes from 1 to 101 to -101.
  if (code == 2 || code == -2) kx += 100;
  if (code < 0) kx = -kx;
  // 6. Radius and the two points.
  double r = 0;
  if (!real_item(st, i, 3, r)) return kUndefined;
  double pt[2][2] = {};
  // Missing nodes are collected over both points, so a single message can name them both.
  std::string missing;
  for (int which = 0; which < 2; ++which) {
    const int at = 4 + 2 * which;
    if (low(st, at) == "node") {
      std::int32_t n = 0;
      if (!int_item(st, i, at + 1, n)) return kUndefined;
      expl += (which == 0 ? "Node " : " Node ") + dec(n);
      const std::int32_t row = node_row_of(st, n);
      if (row == 0) {
        missing += st.english_ui ? " Node " + dec(n) + " does not exist " : " 節点 " + dec(n) + " が、存在しません ";
        continue;
      }
      // The plane letters double as column numbers, so the arc is computed in the chosen plane and
      // the third coordinate is ignored.
      pt[which][0] = st.model.node_xyz[std::size_t(row)][axis_of(p1)];
      pt[which][1] = st.model.node_xyz[std::size_t(row)][axis_of(p2)];
    } else {
      if (!real_item(st, i, at, pt[which][0]) || !real_item(st, i, at + 1, pt[which][1])) return kUndefined;
      expl += "(" + plain(pt[which][0]) + "," + plain(pt[which][1]) + ")";
    }
  }
  // 8. A missing node leaves the value undefined.
  if (!missing.empty()) {
    say(st, i, "Error " + missing, "エラー " + missing);
    return kUndefined;
  }
  // 7.
  expl += " kx=" + dec(kx) + " ii=" + dec(code);
  return chusin_rxy(st, i, kx, r, pt[0][0], pt[0][1], pt[1][0], pt[1][1]);
}

// The magnitude of j (1..3) is the attribute column, and its sign selects the minimum (negative)
// or maximum (positive) over the selected elements. Selected values 4, 9 and 2 in column 2 give 2
// for j = -2 and 9 for j = 2. A bad column or a model without elements gives kUndefined, unlike an
// empty selection.
double zokuseimax_s(const State& st, std::int32_t j) {
  const auto& m = st.model;
  const std::int32_t col = std::abs(j);
  if (col < 1 || col > 3 || m.elem_count <= 0) return kUndefined;
  // Nothing selected leaves the start value: 1000000 for a minimum, -1000000 for a maximum.
  std::int32_t best = j < 0 ? 1000000 : -1000000;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_flag[std::size_t(e)][2] != 1) continue;
    const std::int32_t v = m.elem_attr[std::size_t(e)][col];
    best = j < 0 ? std::min(best, v) : std::max(best, v);
  }
  return double(best);
}

// Tries the coordinate words first, then the attribute words. claimed becomes false only when
// neither kind matches; a word that is recognised but fails stays claimed and returns kUndefined.
double selection_extreme(State& st, std::int32_t i, std::string_view k, std::string& expl, bool& claimed) {
  const bool en = st.english_ui;
  const std::string c = item(st, 2).substr(0, 1);
  // Coordinate words have exactly six letters: an axis letter followed by mai_s, min_s or max_s. A
  // word of another length keeps axis 0 and goes on to the attribute table.
  const int axis = k.size() == 6 ? axis_of(k[0]) : 0;
  claimed = true;
  if (axis != 0 && k.substr(1) == "mai_s") {
    const double v = xyzmax_min_s(st, i, axis);
    if (st.script_error) return kUndefined;
    // The extent has two nodes: the explanation's node number is left empty.
    expl = en ? "Maximum Node coordinate " + c + " at sllected nodes." : "選択節点の最大-最小中間 " + c + " 座標  節点番号=";
    return v;
  }
  const bool min = k.ends_with("min_s"), max = k.ends_with("max_s");
  if (axis != 0 && (min || max)) {
    const double v = min ? xyzmin_s(st, i, axis) : xyzmax_s(st, i, axis);
    if (st.script_error) return kUndefined;
    // The node number shown comes from xyz_work[4], read only after the extreme has been searched
    // and the error flag tested.
    const std::string node = plain(st.mesh.xyz_work[4]);
    if (min)
      expl = en ? "Node number of Minimum Node coordinate " + c + " at sllected nodes."
                : "選択節点で " + c + " 座標が最小の  節点番号=" + node;
    else
      expl = en ? "Node number of Maximum Node coordinate " + c + " at sllected nodes."
                : "選択節点で " + c + " 座標が最大の  節点番号=" + node;
    return v;
  }
  // An attribute word is known by its length and first three letters (realmin_s: nine
  // letters beginning "rea"), so the letter between them may be any.
  struct Attribute {
    std::size_t size;
    std::string_view head;
    // Signed column for zokuseimax_s. The sign also decides whether the keyword must end in min_s
    // or max_s.
    std::int32_t j;
    const char* en;
    const char* ja;
  };
  static constexpr Attribute kAttributes[] = {
      {9, "rea", -1, "Minimum RealConstunt at sellected element", "選択要素の最小属性値"},
      {8, "mat", -2, "Minimum Material Number at sellected element", "選択要素の最小材料値"},
      {9, "typ", -3, "Minimum Type Number at sellected element", "選択要素の最小TYPE値"},
      {9, "rea", 1, "Maxmum RealConstunt at sellected element", "選択要素の最大属性値"},
      {8, "mat", 2, "Maxmum Material Number at sellected element", "選択要素の最大材料値"},
      {9, "typ", 3, "Maxmum Type Number at sellected element", "選択要素の最大TYPE値"},
  };
  for (const auto& a : kAttributes) {
    // Length, head and ending must all agree. "typemax_s" has nine letters, starts with "typ" and
    // ends in max_s, so it reaches the entry with j = 3.
    if (k.size() != a.size || !k.starts_with(a.head) || (a.j < 0 ? !min : !max)) continue;
    // A model without elements has no attribute to give: the value is undefined.
    const double v = zokuseimax_s(st, a.j);
    expl = en ? a.en : a.ja;
    return v;
  }
  claimed = false;
  return kUndefined;
}

// Returns the smaller root, which for x*x - 5x + 6 is 2. A double root comes back the same from
// here and from Eqa2ap.
double Eqa2am(double a, double b, double c) {
  double lo = 0, hi = 0;
  quadratic_roots(a, b, c, lo, hi);
  return lo;
}

double Eqa2ap(double a, double b, double c) {
  double lo = 0, hi = 0;
  quadratic_roots(a, b, c, lo, hi);
  return hi;
}

double quadratic_root(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  double a = 0, b = 0, c = 0;
  if (!real_item(st, i, 3, a) || !real_item(st, i, 4, b) || !real_item(st, i, 5, c)) return kUndefined;
  // Only "quadm" asks for the smaller root; any other keyword that arrives here gets the larger
  // one.
  const double v = k == "quadm" ? Eqa2am(a, b, c) : Eqa2ap(a, b, c);
  expl = std::string(k == "quadm" ? "（次の方程式の解（小さい方）を変数化します " : "（次の方程式の解（大きい方）を変数化します ") +
         plain(a) + "*x*x　" + plain(b) + "　*x" + plain(c) + "=0";
  return v;
}

// Returns the digit at the position in item 4, counted from the left starting at 1, or the number
// of characters when that position is 0. For 4071, position 2 gives 0, position 4 gives 1 and
// position 0 gives 4.
double digit_of(State& st, std::int32_t i, std::string& expl) {
  const std::string& number = item(st, 3);
  if (number.empty()) {
    say(st, i, "ERROR 3 rd Input must be Integer ", "エラー 入力③　は 整数　でなければなりません");
    expl = st.english_ui ? "ERROR 3 rd Input must be Integer " : "エラー 入力③　は 整数　でなければなりません";
    return kUndefined;
  }
  std::string digits = number;
  // An item made only of digits is kept as text, so leading zeros count ("007" has three digits)
  // and its length is not limited by the integer range. Other items are evaluated first, and the
  // digits of the result are used.
  if (!std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    std::int32_t v = 0;
    if (!int_item(st, i, 3, v)) return kUndefined;
    digits = dec(v);
  }
  const std::int32_t n = std::int32_t(digits.size());
  std::int32_t k = 0;
  if (!int_item(st, i, 4, k)) return kUndefined;
  if (k < 0 || k > n) {
    const std::string en = "ERROR 4th Input must be between 1 to " + dec(n) + " Otherwise 3th input is too small.";
    const std::string ja = "エラー 入力④の値は 0 ～" + dec(n) + "　でなければなりません　又は　③が桁数不足です";
    say(st, i, en, ja);
    expl = st.english_ui ? en : ja;
    return kUndefined;
  }
  expl = digits;
  if (k == 0) return n;
  // Position k is at most the length and at least 1 here, so the index is valid. For a negative
  // result such as -12, position 1 is the minus sign, which the next test refuses.
  const char ch = digits[std::size_t(k - 1)];
  // A sign has no digit value.
  if (ch < '0' || ch > '9') {
    say(st, i, "ERROR Position " + dec(k) + " of " + digits + " holds no digit",
        "エラー　" + digits + " の " + dec(k) + " 桁目は数字ではありません");
    return kUndefined;
  }
  return ch - '0';
}

// Walks the node numbers from n towards last, one at a time, and returns the node closest to
// distance d from the start. The result is negated when the distance is measured in a straight
// line, and is 0 when an input fails or no step of the walk contains d.
std::int32_t set_nsel_nkyori(State& st, std::int32_t i) {
  auto& m = st.model;
  double d = 0;
  std::int32_t n = 0, last = 0;
  if (!real_item(st, i, 3, d) || !int_item(st, i, 4, n) || !int_item(st, i, 5, last)) return 0;
  // The straight-line mode is requested by a negative start number or by "short" in item 7. The
  // sign must be read here, before the next statement drops it.
  const bool straight = n <= -1 || low(st, 7) == "short";
  n = std::abs(n);
  bool up = last >= n;
  if (!item(st, 6).empty()) {
    std::int32_t dir = 0;
    if (!int_item(st, i, 6, dir)) return 0;
    // An explicit item 6 overrides the direction derived from the two numbers: 0 or more counts
    // up, a negative value down. If that direction leads away from last, the loop does not run and
    // the result is 0.
    up = dir > -1;
  }
  const std::string w = low(st, 1);
  // Only these two keywords change the node selection; with others the walk just finds the node.
  const bool select = w == "ndis" || w == "nkyori";
  auto position = [&](std::int64_t number) {
    // The row is not checked here, so callers must first make sure that the node exists. The loop
    // below does so for p and k, and its first p is n.
    const std::int32_t row = node_row_of(st, number);
    const double* p = m.node_xyz[std::size_t(row)];
    return core::Point3{p[1], p[2], p[3]};
  };
  auto dist = [](const core::Point3& a, const core::Point3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  };
  const std::int64_t step = up ? 1 : -1;
  double length = 0;
  std::int64_t found = 0;
  // The walk follows the chain: it ends at the last number or at the first missing node.
  for (std::int64_t k = std::int64_t(n) + step; up ? k <= last : k >= last; k += step) {
    const std::int64_t p = k - step;
    if (node_row_of(st, p) == 0 || node_row_of(st, k) == 0) {
      say(st, i, "ERROR No Node Defined " + dec(p) + " " + dec(k), "エラー節点が存在しません" + dec(p) + " " + dec(k));
      break;
    }
    const double before = length;
    // In straight mode the length is measured afresh from the start node and may shrink from one
    // step to the next; otherwise each segment is added to the running sum.
    length = straight ? dist(position(n), position(k)) : length + dist(position(p), position(k));
    // The first step whose range contains d wins, and the nearer end is taken, with a tie going to
    // k. With nodes 1, 2, 3 spaced 10 apart, d = 14 lies between 10 and 20, and 6 > 4 gives node
    // 2, while d = 15 gives node 3. The upper end is excluded, so d = 20 matches nothing there.
    if (found == 0 && before <= d && d < length) found = (length - d) > (d - before) ? p : k;
  }
  // The old selection is cleared only once a node has been found, so an unsuccessful search leaves
  // it as it was.
  if (found >= 1 && select) {
    for (std::int32_t r = 1; r <= m.node_count; ++r) m.node_flag[std::size_t(r)][2] = 0;
    m.node_flag[std::size_t(node_row_of(st, found))][2] = 1;
  }
  return std::int32_t(straight ? -found : found);
}

// Turns the signed result of set_nsel_nkyori into a plain node number. The minus sign only adds
// the shortcut note to the explanation, and 0 passes through when no node was found.
double chain_node(State& st, std::int32_t i, std::string& expl) {
  const std::int32_t r = set_nsel_nkyori(st, i);
  if (st.script_error) {
    st.script.values.atai_flag = true;
    return kUndefined;
  }
  expl = "（節点において　距離で設定)  " + dec(std::abs(r));
  if (r < 0) expl += " 起点からショートカット距離";
  return std::abs(r);
}

// Computes the slope or angle of the line through two nodes from their gaps along two axes. The
// keyword selects the angle in degrees, the inverse slope, the absolute slope or the plain slope,
// and a leading minus negates the result.
double slope_of(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  if (low(st, 3) != "node") {
    const std::string t = "エラー　node と　2節点を　設定願います　" + std::string(k);
    say(st, i, t, t);
    return kUndefined;
  }
  std::int32_t n = 0, m = 0;
  if (!int_item(st, i, 4, n) || !int_item(st, i, 5, m)) return kUndefined;
  // Node numbers must be positive because the sign of n is used as a switch in the calls below.
  if (n <= 0 || m <= 0) {
    say(st, i, "Error　Node" + item(st, 4) + " or " + item(st, 5) + " does not Exist.",
        "エラー　節点" + item(st, 4) + "　又は　" + item(st, 5) + "が存在しません　又は不適切です。");
    return kUndefined;
  }
  const std::string pair = low(st, 6);
  // A blank item 6 means the xy plane. "xz" gives axes 1 and 3, while the single letter "z"
  // changes only the first axis and leaves the second at y.
  int a = 1, b = 2;
  if (!pair.empty() && axis_of(pair.front())) a = axis_of(pair.front());
  if (pair.size() >= 2 && axis_of(pair.back())) b = axis_of(pair.back());
  // Passing -n makes skyori_get_2 use the stored coordinates, so the slope does not depend on the
  // local frame. Both gaps are n minus m, so their common sign cancels in the quotient: (1,1) and
  // (3,5) give -4 / -2 = 2.
  const double da = skyori_get_2(st, i, -n, m, a);
  // The sentinel comes back unchanged, so an exact comparison is enough. Leaving here also avoids
  // a second message for the same node.
  if (da == kUndefined) return kUndefined;
  const double db = skyori_get_2(st, i, -n, m, b);
  if (db == kUndefined) return kUndefined;
  const bool angle = k == "kaku" || k == "-kaku";
  const bool inverse = k == "btan" || k == "-btan";
  const double sign = k.front() == '-' ? -1.0 : 1.0;
  // The angle comes from the quotient alone, so swapping the nodes does not change it, and before
  // the sign it lies above -90 and up to 90 degrees.
  expl = st.english_ui ? "LINE " + dec(n) + "-" + dec(m) : "直線" + dec(n) + "-" + dec(m);
  // A zero first-axis gap (two nodes at one place included) is the vertical line: 90 degrees.
  if (angle) return sign * (da == 0 ? 90.0 : std::atan(db / da) * 180.0 / M_PI);
  const double den = inverse ? db : da, num = inverse ? da : db;
  // A zero denominator (two nodes at one place included): the slope scripts test for, whatever
  // the form's sign.
  if (den == 0) return kVerticalSlopeValue;
  const double v = num / den;
  // The sign is applied after the absolute value, so a slope of -2 gives 2 for "abstan" and -2 for
  // "-abstan".
  return sign * (k == "abstan" || k == "-abstan" ? std::abs(v) : v);
}

// Returns 1 or 0 for the parameter named in item 2. An index below 1 from jtarget_j means that the
// item names no parameter; claimed is then false and expl is left untouched.
double parameter_change(State& st, std::int32_t i, std::string& expl, bool& claimed) {
  (void)i;
  const std::int32_t j = jtarget_j(st, item(st, 2), 0);
  claimed = j >= 1;
  if (!claimed) return kUndefined;
  const auto& names = st.script.names;
  const std::string name = names.param_names[std::size_t(j)];
  double v = names.para_changed[std::size_t(j)] == 1 ? 1.0 : 0.0;
  expl = "（パラメータ" + name + " 変更検知で決定  変更時=1 それ以外=0)  ";
  const std::string w = low(st, 4);
  // A word starting with "kido" in item 4 makes the startup run count as a change as well. If it
  // has at least seven letters and contains "only", as in "kidoonly", the change flag is dropped
  // and startup alone gives 1.
  if (w.starts_with("kido")) {
    expl = "（パラメータ" + name + " 起動検知　または　初回起動時　は　1 それ以外=0)  ";
    if (w.size() >= 7 && w.find("only") != std::string::npos) {
      v = 0.0;
      expl = "（パラメータ" + name + " 起動検知で決定  初回起動時=1 それ以外=0)  ";
    }
    // This must follow the "only" branch, which resets v to 0; the startup run then sets it to 1
    // in both variants.
    if (st.script.values.startup_run_flag) v = 1.0;
  }
  // Appended last, so that the explanation shows the value after the startup rules have been
  // applied.
  expl += plain(v);
  return v;
}

}  // namespace script
