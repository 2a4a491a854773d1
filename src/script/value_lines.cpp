// Value functions of line geometry in a working plane: intersections of two lines (optionally
// shifted parallel, giving fillet centres and tangent points), the foot of the perpendicular
// from a centre, and the intersections of a line with a circle.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/script_state.h"
#include "script/value_families.h"
#include "script/value_functions.h"

namespace script {

namespace {

// Slope that stands for a line parallel to the second axis; any slope of 1e20 or more counts.
constexpr double kVerticalSlope = 1.05e20;
constexpr double kVerticalTest = 1e20;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string low(State& st, int k) { return lower_ascii(item(st, k)); }
std::string dec(std::int64_t v) { return std::to_string(v); }
std::string plain(double v) { return core::float_to_str(v); }
std::string e8(double v) { return core::henkan_xxx_keta_e2(v, 8, 2); }
std::string e9(double v) { return core::henkan_xxx_keta_e2(v, 9, 2); }

// The Japanese-only texts of this family are written in either interface language.
void say_ja(State& st, std::int32_t i, const std::string& text) { say(st, i, text, text); }

struct Line {
  double a = 0, b = 0;  // a point (first and second plane coordinate)
  double t = 0;         // slope: change of b per change of a
  bool vertical() const { return std::abs(t) >= kVerticalTest; }
};

struct Plane {
  int a = 1, b = 2;  // global axes of the first and second plane coordinate
  int item = 10;     // the item that fixed the plane (or the last one examined)
};

int axis_of(char c) { return c == 'x' ? 1 : c == 'y' ? 2 : c == 'z' ? 3 : 0; }

// Items 9, 11 and 10 in turn; a pair with z fixes the plane, x-y or y-x only sets it.
Plane working_plane(State& st) {
  Plane p;
  for (int k : {9, 11, 10}) {
    p.item = k;
    const std::string w = low(st, k);
    if (w.size() != 3 || w[1] != '-') continue;
    if (axis_of(w[0])) p.a = axis_of(w[0]);
    if (axis_of(w[2])) p.b = axis_of(w[2]);
    if (w == "z-x" || w == "x-z" || w == "y-z" || w == "z-y") return p;
  }
  return p;
}

// The intersection of two lines that are not parallel: the exact coordinate of a vertical line,
// else the intersection rule with the second coordinate from the flatter line.
void intersect(const Line& l1, const Line& l2, double& xa, double& xb) {
  if (l1.vertical()) {
    xa = l1.a;
    xb = (xa - l2.a) * l2.t + l2.b;
    return;
  }
  if (l2.vertical()) {
    xa = l2.a;
    xb = (xa - l1.a) * l1.t + l1.b;
    return;
  }
  xa = ((l2.b - l1.b) + l1.a * l1.t - l2.a * l2.t) / (l1.t - l2.t);
  xb = std::abs(l2.t) > std::abs(l1.t) ? (xa - l1.a) * l1.t + l1.b : (xa - l2.a) * l2.t + l2.b;
}

// Parallel within the angle that double arithmetic can tell apart (a line through two nodes
// of equal first coordinate has a very large finite slope).
bool parallel(const Line& l1, const Line& l2) {
  if (l1.vertical() && l2.vertical()) return true;
  if (l1.t == l2.t) return true;
  return std::abs(l1.t - l2.t) <= 1e-9 * std::abs(1.0 + l1.t * l2.t);
}

// Slope from an angle in degrees. The angle 0 stands for a line parallel to the second axis;
// any other angle a gives tan(a), so 90 is only a very steep line.
double angle_slope(double degrees) {
  if (degrees == 0) return kVerticalSlope;
  return std::tan(degrees * M_PI / 180.0);
}

enum class Read { Ok, Failed, XEquals, YEquals };

// A line in items f..f+2 in the nk, node or number form. `first` selects the texts of line 1.
Read read_line(State& st, std::int32_t i, const Plane& pl, int f, bool first, bool angles, Line& l,
               std::string& expl) {
  const std::string w = low(st, f);
  const std::int32_t max = st.app.node_num_max;
  auto node_point = [&](std::int32_t row) {
    l.a = st.model.node_xyz[std::size_t(row)][pl.a];
    l.b = st.model.node_xyz[std::size_t(row)][pl.b];
  };
  if (w == "nk") {
    const std::int32_t n = Buf_to_Int(st, i, item(st, f + 1));
    if (st.script_error) return Read::Failed;
    if (n <= 0 || n >= max) {
      say_ja(st, i, first ? "エラー　　節点" + item(st, f + 1) + "が存在しません" : "エラー　節点" + item(st, f + 1) + " が存在しません");
      return Read::Failed;
    }
    const std::int32_t row = node_row_of(st, n);
    if (row == 0) {
      say_ja(st, i, first ? "エラー　　節点" + dec(n) + "が存在しません" : "エラー　　節点" + dec(n) + "が存在しません");
      return Read::Failed;
    }
    node_point(row);
    const double s = Buf_To_Float(st, i, item(st, f + 2));
    if (st.script_error) return Read::Failed;
    l.t = angles ? angle_slope(s) : s;
    expl += "　直線" + dec(n);
    if (angles && first) expl += " 角度で指定";
    return Read::Ok;
  }
  if (w == "node") {
    const std::int32_t n = Buf_to_Int(st, i, item(st, f + 1));
    if (st.script_error) return Read::Failed;
    const std::int32_t m = Buf_to_Int(st, i, item(st, f + 2));
    if (st.script_error) return Read::Failed;
    if (n <= 0 || n >= max || m <= 0 || m >= max) {
      say_ja(st, i, "エラー　節点" + item(st, f + 1) + "　または　" + item(st, f + 2) + "が存在しません");
      return Read::Failed;
    }
    const std::int32_t rn = node_row_of(st, n), rm = node_row_of(st, m);
    if (rn == 0 || rm == 0) {
      std::string t = "エラー　";
      if (rn == 0) t += "　節点" + dec(n) + "が存在しません";
      if (rm == 0) t += "　節点" + dec(m) + "が存在しません";
      say_ja(st, i, t);
      return Read::Failed;
    }
    node_point(rn);
    const double ma = st.model.node_xyz[std::size_t(rm)][pl.a];
    const double mb = st.model.node_xyz[std::size_t(rm)][pl.b];
    // Two nodes of one first coordinate: the point is moved by 2^-32 so that the slope stays finite
    // (two nodes at one place so give a line parallel to the first axis).
    if (ma == l.a) l.a += 0.00000000023283064365386963;
    l.t = (mb - l.b) / (ma - l.a);
    expl += (first ? "直線" : "　直線") + dec(n) + "-" + dec(m);
    return Read::Ok;
  }
  l.a = Buf_To_Float(st, i, item(st, f));
  if (st.script_error) return Read::Failed;
  l.b = Buf_To_Float(st, i, item(st, f + 1));
  if (st.script_error) return Read::Failed;
  const double s = Buf_To_Float(st, i, item(st, f + 2));
  if (st.script_error) return Read::Failed;
  l.t = angles ? angle_slope(s) : s;
  if (angles) expl += "角度で指定";
  return Read::Ok;
}

// Line 1 may also be x=c or y=c for the keywords that end in rx, ry, _x or _y.
Read read_line1(State& st, std::int32_t i, std::string_view k, const Plane& pl, bool angles, Line& l,
                std::string& expl) {
  const std::string w = low(st, 3);
  const std::string_view tail = k.substr(k.size() - 2);
  const bool equals_forms = tail == "rx" || tail == "ry" || tail == "_x" || tail == "_y";
  if (equals_forms && w.size() >= 2 && (w[0] == 'x' || w[0] == 'y') && w[1] == '=') {
    const double c = Buf_To_Float(st, i, item(st, 3).substr(2));
    if (st.script_error) return Read::Failed;
    if (w[0] == 'x') {
      l = Line{c, 0.0, kVerticalSlope};
      expl = " 1つ目 直線- x=" + plain(c);
      return Read::XEquals;
    }
    l = Line{0.0, c, 0.0};
    expl = " 1つ目 直線- y=" + plain(c);
    return Read::YEquals;
  }
  const Read r = read_line(st, i, pl, 3, true, angles, l, expl);
  if (r == Read::Ok) expl += "　 直線Ⅰ(" + e8(l.a) + "," + e8(l.b) + ") 傾=" + e8(l.t) + " ";
  return r;
}

// A centre in items 6 and 7: "node" and a number, or two coordinates. False after a message.
bool read_centre(State& st, std::int32_t i, const Plane& pl, bool tangent, double& xc, double& yc) {
  if (low(st, 6) == "node") {
    const std::int32_t n = Buf_to_Int(st, i, item(st, 7));
    if (st.script_error) return false;
    if (n <= 0 || n >= st.app.node_num_max) {
      say_ja(st, i, "エラー　節点" + item(st, 7) + "　が存在しません");
      return false;
    }
    const std::int32_t row = node_row_of(st, n);
    if (row == 0) {
      say_ja(st, i, (tangent ? "エラー 　節点" : "エラー　節点") + dec(n) + "が存在しません");
      return false;
    }
    xc = st.model.node_xyz[std::size_t(row)][pl.a];
    yc = st.model.node_xyz[std::size_t(row)][pl.b];
    return true;
  }
  xc = Buf_To_Float(st, i, item(st, 6));
  if (st.script_error) return false;
  yc = Buf_To_Float(st, i, item(st, 7));
  return !st.script_error;
}

// Foot of the perpendicular from a centre onto line 1, or its distance.
double tangent_point(State& st, std::int32_t i, std::string_view k, const Plane& pl, const Line& l1,
                     std::string& expl) {
  double xc = 0, yc = 0;
  if (!read_centre(st, i, pl, true, xc, yc)) return kUndefined;
  const double tp = l1.t == 0 ? kVerticalSlope : (l1.vertical() ? 0.0 : -1.0 / l1.t);
  expl += "   円弧中心-(X,Y)=(" + plain(xc) + "," + plain(yc) + ")";
  const double off = l1.vertical() ? xc - l1.a : l1.t * (xc - l1.a) + l1.b - yc;
  if (std::abs(off) < st.mesh.sel.sel_tolerance) {
    say_ja(st, i, "エラー　円弧中心は直線Ⅰの線上にあり　接線を作成できません(円弧径０)");
    return kUndefined;
  }
  double fa = 0, fb = 0;
  intersect(l1, Line{xc, yc, tp}, fa, fb);
  if (l1.t == 0) fa = xc, fb = l1.b;
  if (tp == 0) fa = l1.a, fb = yc;
  const double d = std::sqrt((fa - xc) * (fa - xc) + (fb - yc) * (fb - yc));
  const std::string w = low(st, 8);
  if (w == "kyori" || w == "hankei") {
    expl += "直線との距離(半径)=" + e9(d);
    return d;
  }
  if (k.back() == 'x') {
    expl += " 接線との接点X値=" + e9(fa);
    return fa;
  }
  expl += " 接線との接点Y値=" + e9(fb);
  return fb;
}

// A line x=c or y=c that misses the circle has no intersection to give: the value stays
// undefined, and the explanation (not a message) says why, so that a script can test the value.
double missed_circle(std::string& expl) {
  expl = "エラー　円に交差しません";
  return kUndefined;
}

// Which of two words begins item 10 or item 9 (first three characters): the first word is
// looked for in both items before the second.
int word_in_10_or_9(State& st, const char* first, const char* second) {
  for (const char* word : {first, second})
    for (int k : {10, 9})
      if (low(st, k).substr(0, 3) == word) return word == first ? 1 : 2;
  return 0;
}

// Intersections of line 1 with a circle.
double line_circle(State& st, std::int32_t i, std::string_view k, const Plane& pl, const Line& l1, Read form,
                   std::string& expl) {
  double xc = 0, yc = 0;
  if (!read_centre(st, i, pl, false, xc, yc)) return kUndefined;
  const double r = Buf_To_Float(st, i, item(st, 8));
  if (st.script_error) return kUndefined;
  expl += "  2つ目 円弧-" + plain(xc) + "," + plain(yc) + " 半径=" + plain(r);
  const bool ends_y = k.back() == 'y';
  if (form == Read::XEquals) {
    const double d = r * r - (l1.a - xc) * (l1.a - xc);
    if (d < 0) return missed_circle(expl);
    const int word = ends_y ? word_in_10_or_9(st, "yma", "ymi") : 0;
    if (word == 0) {
      say_ja(st, i, "エラー  ymin ymax 　記述がない可能性があります" + item(st, 2));
      return kUndefined;
    }
    return word == 1 ? yc + std::sqrt(d) : yc - std::sqrt(d);
  }
  if (form == Read::YEquals) {
    const double d = r * r - (l1.b - yc) * (l1.b - yc);
    if (d < 0) return missed_circle(expl);
    if (ends_y) return l1.b;  // both points lie on the line
    const int word = word_in_10_or_9(st, "xma", "xmi");
    if (word == 0) {
      say_ja(st, i, "エラー  xmin xmax 　記述がない可能性があります" + item(st, 2));
      return kUndefined;
    }
    return word == 1 ? xc + std::sqrt(d) : xc - std::sqrt(d);
  }
  // General line: points P + s*u on the circle, u the unit direction of the line.
  const double len = std::sqrt(1.0 + l1.t * l1.t);
  const double ua = l1.vertical() ? 0.0 : 1.0 / len, ub = l1.vertical() ? 1.0 : l1.t / len;
  const double pa = l1.a - xc, pb = l1.b - yc;
  const double half_b = ua * pa + ub * pb;
  // A line that misses the circle counts as touching it: both points are the foot of the
  // perpendicular from the centre, and the run goes on.
  const double disc = std::max(half_b * half_b - (pa * pa + pb * pb - r * r), 0.0);
  const double s1 = -half_b - std::sqrt(disc), s2 = -half_b + std::sqrt(disc);
  double xm = l1.a + s1 * ua, ym = l1.b + s1 * ub, xp = l1.a + s2 * ua, yp = l1.b + s2 * ub;
  if (xp < xm || (xp == xm && yp < ym)) std::swap(xm, xp), std::swap(ym, yp);
  auto choose = [&](double v, const char* prefix) {
    expl = prefix + expl;
    return v;
  };
  const char last = k.back();
  if (last == 'x') {
    for (int it : {9, 10}) {
      const std::string w = low(st, it);
      if (w == "min" || w == "xmin" || w == "xmi") return choose(xm, "交点X値小 ");
      if (w == "max" || w == "xmax" || w == "xma") return choose(xp, "交点X値大 ");
      if (w == "ymin" || w == "ymi") return choose(ym < yp ? xm : xp, "Yが小さい方の　交点X値 ");
      if (w == "ymax" || w == "yma") return choose(yp < ym ? xm : xp, "Yが大きい方の　交点X値 ");
    }
  } else if (last == 'y') {
    for (int it : {9, 10}) {
      const std::string w = low(st, it).substr(0, 3);
      if (w == "xmi") return choose(ym, "Xが小さい方の　交点Y値 ");
      if (w == "xma") return choose(yp, "Xが大きい方の　交点Y値 ");
      if (w == "ymi") return choose(std::min(ym, yp), "Yが小さい方の　交点Y値 ");
      if (w == "yma") return choose(std::max(ym, yp), "Yが大きい方の　交点Y値 ");
    }
  }
  if (k == "kouten_rxm") return choose(xm, "交点X値小 ");
  if (k == "kouten_rxp") return choose(xp, "交点X値大 ");
  if (k == "kouten_rym") return choose(ym, "Xが小さい方の　交点Y値 ");
  if (k == "kouten_ryp") return choose(yp, "Xが大きい方の　交点Y値 ");
  if (k == "kouten_rymm") return choose(std::min(ym, yp), "Yが小さい方の　交点Y値 ");
  if (k == "kouten_rypp") return choose(std::max(ym, yp), "Yが大きい方の　交点Y値 ");
  say_ja(st, i, "エラー  xmin ymin 　記述がない可能性があります" + item(st, 2));
  return kUndefined;
}

template <std::size_t N>
bool is_one_of(std::string_view k, const std::string_view (&words)[N]) {
  return std::find(std::begin(words), std::end(words), k) != std::end(words);
}

constexpr std::string_view kCircleWords[] = {
    "kouten_rx", "kouten_ry", "kowten_rx", "kowten_ry", "kouten_rxm",
    "kouten_rxp", "kouten_rym", "kouten_ryp", "kouten_rymm", "kouten_rypp"};
constexpr std::string_view kTwoLineWords[] = {
    "kouten_x", "koutenx", "kouten_px", "kowten_x", "kowtenx", "kowten_px", "koutem_x", "koutemx",
    "kouten_y", "kouteny", "kouten_py", "kowten_y", "kowteny", "kowten_py", "koutem_y", "koutemy",
    "sessen_rx", "sessen_ry", "sewsen_rx", "sewsen_ry"};

}  // namespace

double line_geometry(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  const bool angles = k.starts_with("koutem") || (k.size() > 2 && k[2] == 'w');
  const bool tangent = k == "sessen_px" || k == "sessen_py";
  const bool circle = is_one_of(k, kCircleWords);
  const bool two_lines = is_one_of(k, kTwoLineWords);
  // 1, 2. Working plane and line 1.
  const Plane pl = working_plane(st);
  Line l1;
  const Read r1 = read_line1(st, i, k, pl, angles, l1, expl);
  if (r1 == Read::Failed) return kUndefined;
  // 3, 4.
  if (tangent && r1 == Read::Ok) return tangent_point(st, i, k, pl, l1, expl);
  if (circle) return line_circle(st, i, k, pl, l1, r1, expl);
  if (!two_lines || tangent) {
    std::string t = "エラー　記述命令 " + item(st, 2) + " が不適切です";
    if (k.starts_with("se")) t += " 　　　sessen_rx sessen_rp　が記述可能です";
    say_ja(st, i, t);
    return kUndefined;
  }
  const bool ends_x = k.back() == 'x';
  const std::string plane_text = item(st, pl.item);
  // 5. Line 2 given as x=c or y=c.
  const std::string w6 = item(st, 6);
  if (w6.size() >= 2 && w6[1] == '=') {
    const double c = Buf_To_Float(st, i, w6.substr(2));
    if (st.script_error) return kUndefined;
    double value = kUndefined;
    if (!ends_x && w6[0] == 'x') {
      expl += "  2つ目の直線-x=" + e8(c);
      // A vertical line 1 has the finite stand-in slope, so this is a (very large) number too.
      value = (c - l1.a) * l1.t + l1.b;
    } else if (ends_x && w6[0] == 'y') {
      expl += "  2つ目の直線-y=" + e8(c);
      if (l1.t == 0) {
        say_ja(st, i, "エラー　傾きが０では計算できません");
        expl = "エラー　傾きが０では計算できません";
        st.script.values.atai_flag = true;
        return kUndefined;
      }
      value = l1.vertical() ? l1.a : (c - l1.b) / l1.t + l1.a;
    }
    // Any other pairing (a line x=c for a first coordinate, y=c for a second) gives no value:
    // the undefined one, and the run goes on.
    expl += " " + plane_text;
    return value;
  }
  // 6. Line 2.
  Line l2;
  if (read_line(st, i, pl, 6, false, angles, l2, expl) != Read::Ok) return kUndefined;
  // 7. The keywords that ask for a second coordinate never meet exactly parallel lines: line 1
  // is turned a little.
  if (!ends_x && l1.t == l2.t) l1.t = l2.t + 1.0;
  // 8.
  expl += " 　直線Ⅱ(" + e8(l2.a) + "," + e8(l2.b) + ") 傾=" + e8(l2.t) + " ";
  // 11. Parallel lines meet nowhere.
  if (parallel(l1, l2)) {
    say_ja(st, i, "エラー　２直線の傾きが同じです");
    return kUndefined;
  }
  // 9. Offsets and sign recognition.
  const std::string i9 = item(st, 9), i10 = item(st, 10), i11 = lower_ascii(item(st, 11));
  auto plane_word = [](const std::string& s) { return s.size() >= 2 && s[1] == '-'; };
  double v = 0, w = 0;
  if (!plane_word(i9)) {
    v = Buf_To_Float(st, i, i9);
    if (st.script_error) return kUndefined;
  }
  const bool centre_word = lower_ascii(i10).starts_with("cen");
  if (i10.empty() || centre_word || (i10.size() == 3 && plane_word(i10))) {
    w = v;
  } else {
    w = Buf_To_Float(st, i, i10);
    if (st.script_error) return kUndefined;
  }
  auto signed_item = [](const std::string& s) { return !s.empty() && (s[0] == '+' || s[0] == '-') && !(s.size() == 3 && s[1] == '-'); };
  const bool sign = signed_item(i9) || signed_item(i10) || v * w < 0 ||
                    (v != 0 && w != 0 && !i11.empty() && i11.back() == 'f') || (v == 0 && w == 0);
  // 10. Each point moved along its line to its offset's distance from the corner.
  double ia = 0, ib = 0;
  intersect(l1, l2, ia, ib);
  auto rebase = [&](Line& l, double off) {
    const double d = std::sqrt((l.a - ia) * (l.a - ia) + (l.b - ib) * (l.b - ib));
    if (d != 0) {
      l.a = ia + off * (l.a - ia) / d;
      l.b = ib + off * (l.b - ib) / d;
    }
  };
  rebase(l1, v);
  rebase(l2, w);
  // A shifted line: a vertical line moves along the first axis, any other along the second by
  // the perpendicular distance.
  auto shifted = [](const Line& l, double off) {
    Line s = l;
    if (l.vertical()) s.a += off;
    else s.b += off * std::sqrt(l.t * l.t + 1);
    return s;
  };
  if (v != 0) expl += " t1=" + plain(v);
  if (w != 0) expl += " t2=" + plain(w);
  expl += sign ? "正負認識あり" : "正負認識なし";
  double ca = 0, cb = 0;
  if (sign) {
    // 12.
    intersect(shifted(l1, v), shifted(l2, w), ca, cb);
    expl += (ends_x ? " 交点X値=" : " 交点Y値=") + e9(ends_x ? ca : cb);
  } else {
    // 13. Of the four corners, the one nearest the middle of the two given points.
    const double ma = (l1.a + l2.a) / 2, mb = (l1.b + l2.b) / 2;
    double best = 0;
    int k1 = 0, k2 = 0;
    for (int c1 = 1; c1 <= 2; ++c1)
      for (int c2 = 1; c2 <= 2; ++c2) {
        double pa = 0, pb = 0;
        intersect(shifted(l1, c1 == 1 ? v : -v), shifted(l2, c2 == 1 ? w : -w), pa, pb);
        const double d = (pa - ma) * (pa - ma) + (pb - mb) * (pb - mb);
        if (k1 == 0 || d < best) best = d, k1 = c1, k2 = c2, ca = pa, cb = pb;
      }
    expl += " k1k2=(" + dec(k1) + "," + dec(k2) + ")";
  }
  double value = ends_x ? ca : cb;
  if (k == "sessen_rx" || k == "sessen_ry") {
    // 14. The fillet centre, or where the fillet touches line 1.
    if (centre_word) {
      expl += (ends_x ? " R中心X値=" : " R中心Y値=") + e9(value);
      return value;
    }
    double fa = 0, fb = 0;
    if (l1.t == 0) {
      fa = ca, fb = l1.b;
    } else {
      intersect(l1, Line{ca, cb, l1.vertical() ? 0.0 : -1.0 / l1.t}, fa, fb);
    }
    value = ends_x ? fa : fb;
  }
  // 16.
  expl += (ends_x ? " 交点X値=" : " 交点Y値=") + e9(value) + " " + plane_text;
  return value;
}

}  // namespace script
