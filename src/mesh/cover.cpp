#include "mesh/cover.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "mesh/cover_core.h"
#include "mesh/element_common.h"
#include "mesh/node_order.h"
#include "mesh/set_upkeep.h"
#include "script/dispatch.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "script/script_state.h"
#include "script/variable_cmd.h"

namespace mesh {

using core::Point3;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

std::string lower_item(State& st, int k) { return script::lower_ascii(line_item(st, k)); }
bool starts_rev(const std::string& lowered) { return lowered.rfind("rev", 0) == 0; }
std::string num(double v) { return core::float_to_str(v); }

// ---- Division settings --------------------------------------------------------------------

// Reads an optional real item: "auto" (any case) and an empty item give 0.
bool read_auto_real(State& st, std::int32_t i, int k, double& v) {
  v = 0.0;
  const std::string& s = line_item(st, k);
  if (s.empty() || script::lower_ascii(s) == "auto") return true;
  const bool before = st.script_error;
  v = script::Buf_To_Float(st, i, s);
  return before || !st.script_error;
}

// ---- Cover generation ---------------------------------------------------------------------

// What a cover changes before it may be refused: restored so that a refused cover leaves the
// model as it was.
struct Mark {
  std::int32_t nodes, elems;
};
Mark mark(const State& st) { return {st.model.node_count, st.model.elem_count}; }
void take_back(State& st, const Mark& k) {
  st.model.node_count = k.nodes;
  st.model.elem_count = k.elems;
  core::node_lookup_rebuild(st);
}

// Angle the ordered arc spans, for the automatic choice of the core.
double arc_span(const std::vector<Point3>& arc, std::int32_t m) {
  double span = 0.0;
  for (std::int32_t j = 1; j < m; ++j) {
    const double a = arc[std::size_t(j)][1], b = arc[std::size_t(j) + 1][1];
    const double step = std::fabs(b - a);
    if (step < 90.0) span += step;
    else if (a >= 180.0 && b >= -180.0 && b <= -120.0 && std::fabs(a - b - 360.0) < 30.0) span += std::fabs(a - b - 360.0);
  }
  return span;
}

// Moves theta by 360 degrees when that brings it closer to `to`.
double closer(double theta, double to) {
  if (std::fabs(to - theta + 360.0) < std::fabs(to - theta)) return theta - 360.0;
  if (std::fabs(to - theta - 360.0) < std::fabs(to - theta)) return theta + 360.0;
  return theta;
}

// The cover generator (make_cover): edge rows, inner rows, the core and the band elements
// between the rows, inside the ordered arc of column 1. False after a refusal was reported.
bool make_cover(CoverWork& w, std::int32_t istart, std::int32_t type, double sr, double the1, bool Rev) {
  State& st = w.st;
  const std::int32_t i = w.i;
  auto& md = st.model;
  auto& bunc = st.mesh.bunc;
  auto& list = st.mesh.line_node_list;
  const std::int32_t m = cover_list_length(st, 1);
  const double K = the1 * kDeg;
  const std::int32_t I = bunc[1], J = bunc[2];
  const double asr = std::fabs(sr);

  std::vector<Point3> arc(std::size_t(m) + 1);
  for (std::int32_t j = 1; j <= m; ++j) {
    arc[std::size_t(j)] = cover_cyl(st, cover_list(st, 1, j));
    w.set_attr(j, arc[std::size_t(j)][0]);
  }
  const double th1 = arc[1][1];
  double thl = arc[std::size_t(m)][1];

  // 1.-3. Row counts and the counters.
  std::int32_t n = std::abs(J) + 1;
  if ((J <= -1 && J >= -4) || type == -90 || type == -91) n = 1;
  std::int32_t e = std::abs(I) + 1;
  std::int64_t number = std::int64_t(istart) - 1;
  const std::int32_t first_index = md.node_count + 1;
  bunc[0] = md.node_count;
  if (asr < 0.000001) {
    if (bunc[6] >= 1) n += cover_item_int(st, i, 4);
    e = 1;
    if (n < 1) {
      script::say(st, i, "ERROR ERROR 4th item at Rcover leaves no inner row  rows=" + txt(n),
                  "エラー　Rカバー4番目の指定で内側の列がなくなります　列数=" + txt(n));
      return false;
    }
  } else {
    // 4. Rounded edge rows, turning from angle K towards the core.
    double thm = closer(arc[std::size_t(m / 2)][1], th1);
    thl = closer(thl, thm);
    if (J == -4 && type == 187) thl = thl > th1 ? th1 + 180.0 : th1 - 180.0;
    for (std::int32_t l = 1; l <= e - 1; ++l)
      for (std::int32_t j = 1; j <= m; ++j) {
        const Point3& c = arc[std::size_t(j)];
        const double f = e > 1 ? double(l - 1) / double(e - 1) : 0.0;
        double r = c[0], z = c[2];
        if (J >= 0) {
          const double a = f * (std::numbers::pi / 2 - K) + K;
          r = (c[0] - asr) + std::fabs(sr / std::cos(K)) * std::cos(a);
          z = c[2] + sr * std::sin(a) - sr * std::sin(K);
        } else if (J >= -2) {
          r = c[0] - f * asr;
        } else {
          r = c[0] - f * (c[0] - asr);
        }
        if (!w.add_node(++number, cover_global(st, {r, c[1], z}))) return false;
      }
    bunc[0] = md.node_count;
  }

  // 5.-6. The core that fills the middle.
  if (type == 187) type = 180;
  const double takasa = arc[1][2];
  bool quarter;
  if ((type >= -93 && type <= -89) || (type >= 89 && type <= 93)) quarter = true;
  else if ((type >= 179 && type <= 183) || type == 2) quarter = false;
  else {
    const double span = arc_span(arc, m);
    if (span > 300.0) {
      script::say(st, i, "ERROR Angle must be less than 300",
                  "エラー、コピー元角度を300度以下に指定するか。円作成の場合、入力5番目を　360として下さい");
      return false;
    }
    quarter = span < 132.0;
  }

  // 7. Inner rows, from the edge towards the core.
  constexpr std::int32_t X = 1;  // end nodes of a flat cover's last inner row stay off the axis
  for (std::int32_t l = 1; l <= n; ++l)
    for (std::int32_t j = 1; j <= m; ++j) {
      const Point3& c = arc[std::size_t(j)];
      const double wt = n == 1 ? 1.0 : double(n - l) / double(n - 1);
      double r = (c[0] - asr) * wt + 0.7 * (c[0] - asr) * (1 - wt), th = c[1], z = c[2];
      if (asr <= 0.000001) {
        if ((j == 1 || j == m) && n + X != 1) r = c[0] * double(n + X - l) / double(n + X - 1);
        if (type < 0) r = c[0];
      }
      if (J >= 0) {
        z = c[2] + sr - sr * std::sin(K);
      } else {
        r = J < -2 ? asr : c[0] - sr;
        if (J == -2 || J == -4) th = (th1 * (m - j) + thl * (j - 1)) / double(m - 1);
      }
      if (!w.add_node(++number, cover_global(st, {r, th, z}))) return false;
      if (l == 1) list[std::size_t(j)][2] = md.node_count;
      if (l == n) list[std::size_t(j)][3] = md.node_count;
    }
  list[MeshState::kLineListCountRow][2] = m;
  list[MeshState::kLineListCountRow][3] = m;
  auto edge_node = [&](std::int32_t l, std::int32_t j) { return first_index + (l - 1) * m + (j - 1); };

  // 8. Equal angles: the edge rows of a ring run straight to the inner edge.
  if (J == -2 || J == -4)
    for (std::int32_t l = 2; l <= e - 1; ++l)
      for (std::int32_t j = 1; j <= m; ++j) {
        const double* p1 = md.node_xyz[std::size_t(edge_node(1, j))];
        const double* p3 = md.node_xyz[std::size_t(cover_list(st, 3, j))];
        double* q = md.node_xyz[std::size_t(edge_node(l, j))];
        for (int a = 1; a <= 3; ++a) q[a] = ((e - l) * p1[a] + (l - 1) * p3[a]) / double(e - 1);
      }

  // 9.-10. The core, or the end of a ring.
  if (J >= 0 || type < 0) {
    const double r1 = arc[1][0], c = std::fabs(sr * std::cos(K));
    bool boko = r1 - c < 0.4 * r1;
    if (r1 - c > 0.1 * r1 && I < 0) boko = false;
    if (boko) {
      // A dome: every row is laid again flat, bunched towards the middle, and lifted later.
      const std::int32_t rows = n + e - 1;
      for (std::int32_t l = 1; l <= rows; ++l)
        for (std::int32_t j = 1; j <= m; ++j) {
          const double wt = rows > 1 ? 1.0 - double(l - 1) / double(rows - 1) : 1.0;
          const double rho = w.attr_work[std::size_t(j)];
          const Point3& a = arc[std::size_t(j)];
          const std::int32_t k = edge_node(l, j);
          const Point3 g = cover_global(st, {rho * wt + 0.6 * rho * (1 - wt), a[1], a[2]});
          for (int x = 0; x < 3; ++x) md.node_xyz[std::size_t(k)][x + 1] = g[std::size_t(x)];
          if (l == 1) list[std::size_t(j)][2] = k;
          if (l == rows) list[std::size_t(j)][3] = k;
        }
    }
    const std::int32_t next = std::int32_t(number + 1);
    const bool ok = quarter ? Cover_make_90(w, next, boko, Rev, sr, takasa, K)
                            : cover_make_180(w, next, boko, Rev, sr, takasa, K);
    if (!ok) return false;
  } else {
    bunc[5] = std::int32_t(number);
  }

  // 11.-12. Band elements between consecutive rows.
  const bool o = sr < 0 ? Rev : !Rev;
  st.script.dispatch.nshift_flag = 0;
  for (std::int32_t l = 1; l <= n + e - 2; ++l)
    for (std::int32_t j = 1; j <= m - 1; ++j) {
      const std::int32_t a = istart + (l - 1) * m + (j - 1);  // N(l, j)
      const bool ok = o ? w.add_quad(a + m + 1, a + m, a, a + 1) : w.add_quad(a + m, a + m + 1, a + 1, a);
      if (!ok) return false;
    }
  return true;
}

// Fills column 1 with the selected nodes in index order. Returns their count; zmin and zmax
// receive the range of their heights in the current system.
std::int32_t collect_arc(State& st, double& zmin, double& zmax) {
  auto& md = st.model;
  auto& list = st.mesh.line_node_list;
  core::node_lookup_refresh(st);
  std::int32_t m = 0;
  zmin = 1e300, zmax = -1e300;
  for (std::int32_t k = 1; k <= md.node_count; ++k) {
    if (md.node_flag[std::size_t(k)][2] == 0) continue;
    const double z = cover_cyl(st, k)[2];
    zmin = std::min(zmin, z), zmax = std::max(zmax, z);
    ++m;
    if (m < MeshState::kLineListCountRow) list[std::size_t(m)][1] = k;
  }
  list[MeshState::kLineListCountRow][1] = std::min(m, MeshState::kLineListCountRow - 1);
  list[MeshState::kLineListCountRow][2] = 0;
  return m;
}

// The checks that both cover commands make on the collected arc; false after the refusal.
bool arc_acceptable(State& st, std::int32_t i, std::int32_t m, std::int32_t least, double zmin, double zmax) {
  if (core::coord_type(st.mesh.coord_sys) != 11) {
    script::say(st, i, "ERROR coordinate must be cylindrical", "エラー　円筒座標系に指定されていません");
    return false;
  }
  if (m <= least) {
    const std::string en = least == 2 ? "ERROR Number of sellected nodes are not sufficient. Num. of Nodes= "
                                      : "ERROR no Nodes sellected  Num. of Nodes= ";
    script::say(st, i, en + txt(m), "エラー　選択節点が不足です。　選択点数= " + txt(m));
    return false;
  }
  if (m >= 10000) {
    script::say(st, i, "ERROR number  sellected points ecdeed limitation", "エラー　節点数が多すぎます。");
    return false;
  }
  if (zmax - zmin >= st.mesh.sel.sel_tolerance) {
    script::say(st, i, "ERROR sellected Nodes must be locate at same z coordinate", "エラー　選択節点が面上にありません。");
    return false;
  }
  return true;
}

// The start of a full circle: the selected node between 0 and 120 degrees nearest to angle 0
// along the arc, then the one of smallest positive angle as the second; 0 after a refusal.
std::int32_t start_near_angle_zero(State& st, std::int32_t i) {
  auto& md = st.model;
  const double tol = st.mesh.sel.sel_tolerance;
  std::int32_t prev = 0, first = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    std::int32_t best = 0;
    double best_d = 0.0, best_th = 0.0;
    for (std::int32_t k = 1; k <= md.node_count; ++k) {
      if (md.node_flag[std::size_t(k)][2] == 0 || k == first) continue;
      const Point3 c = cover_cyl(st, k);
      if (c[1] < 0.0 || c[1] > 120.0) continue;
      double d = std::fabs(c[1]) / 360.0 * 6.283 * c[0];
      if (pass == 2) d = c[1] > 0.0 && c[1] < 180.0 ? c[1] : 360.0;
      d *= d;
      if (best == 0 || d < best_d) best = k, best_d = d, best_th = c[1];
    }
    if (best == 0) {
      script::say(st, i,
                  "ERROR Canot Sellect Nodes Lack Maybe of Sellected Nodes am=118 jj=" + txt(pass) +
                      " th_min[1]=" + num(best_th) + " jun_ban=2",
                  "エラー　(円筒系) 節点が選択できません　選択節点数不足　配列不適切が考えらます。 am=118 jj=" + txt(pass) +
                      " th_min[1]=" + num(best_th) + " jun_ban=2");
      return 0;
    }
    if (pass == 2) {
      const double* a = md.node_xyz[std::size_t(best)];
      const double* b = md.node_xyz[std::size_t(prev)];
      if (std::fabs(a[1] - b[1]) < tol && std::fabs(a[2] - b[2]) < tol && std::fabs(a[3] - b[3]) < tol) {
        const std::string xa = num(cover_cyl(st, best)[1]), xb = num(cover_cyl(st, prev)[1]);
        script::say(st, i,
                    "ERROR 2 Nodes Exists at same Position   Node=" + txt(md.node_num[std::size_t(best)]) + " " + xa +
                        " Node=" + txt(md.node_num[std::size_t(prev)]) + " " + xb,
                    "エラー　(円筒系)同じ座標に点が存在しています 節点=" + txt(md.node_num[std::size_t(best)]) + " " + xa +
                        "   節点=" + txt(md.node_num[std::size_t(prev)]) + " " + xb);
        return 0;
      }
    }
    prev = best;
    if (pass == 1) first = best;
  }
  return md.node_num[std::size_t(first)];
}

// Older nodes (indices 1..n0) whose numbers the new nodes took again are dropped; the others
// from the first affected index on move down, with their flags, data and set memberships.
void replace_renumbered(State& st, std::int32_t n0, std::int32_t S) {
  auto& md = st.model;
  std::int32_t q = n0 + 1;
  for (std::int32_t k = 1; k <= n0; ++k)
    if (md.node_num[std::size_t(k)] >= S) {
      q = k;
      break;
    }
  if (q > n0) return core::node_lookup_rebuild(st);
  std::vector<std::int32_t> fresh(md.node_num.begin() + n0 + 1, md.node_num.begin() + md.node_count + 1);
  std::sort(fresh.begin(), fresh.end());
  std::vector<std::int32_t> old_number(std::size_t(n0) + 1);
  for (std::int32_t k = 1; k <= n0; ++k) old_number[std::size_t(k)] = md.node_num[std::size_t(k)];
  std::int32_t to = q - 1;
  bool dropped = false;
  for (std::int32_t k = q; k <= md.node_count; ++k) {
    if (k <= n0 && std::binary_search(fresh.begin(), fresh.end(), md.node_num[std::size_t(k)])) {
      dropped = true;
      continue;
    }
    if (++to == k) continue;
    const std::size_t a = std::size_t(to), b = std::size_t(k);
    md.node_num[a] = md.node_num[b];
    for (int c = 1; c <= 3; ++c) md.node_xyz[a][c] = md.node_xyz[b][c];
    for (int c = 1; c < core::entity_flag_row; ++c) md.node_flag[a][c] = md.node_flag[b][c];
    if (b < md.node_vec.rows())
      for (int c = 1; c <= 4; ++c) md.node_vec[a][c] = md.node_vec[b][c];
  }
  md.node_count = to;
  core::node_lookup_rebuild(st);
  if (dropped) node_sakujyo_fromset(st, n0, old_number);
}

// Assigns `value` to the script variable named `name` as a variable line would.
void assign_variable(State& st, std::int32_t i, const std::string& name, std::int64_t value) {
  auto& items = st.script.script_items;
  const std::string saved1 = items[1], saved2 = items[2];
  items[1] = name;
  items[2] = txt(value);
  script::Set_hensuu(st, -i);
  items[1] = saved1;
  items[2] = saved2;
}

}  // namespace

void elem_Rev(State& st, std::int32_t nele, std::int32_t kk) {
  if (kk != 4) return;
  std::int32_t* c = st.model.elem_conn[std::size_t(nele)];
  std::swap(c[1], c[2]);
  std::swap(c[3], c[4]);
}

void Set_ec_bunkatu(State& st, std::int32_t i) {
  auto& b = st.mesh.bunc;
  const std::int32_t Ip = b[1], Jp = b[2];
  // 1. Division counts; a faulty item is reported by the evaluator and changes nothing.
  std::int32_t I = 2, J = 2;
  if (!line_item(st, 1).empty() && !read_int_item(st, i, 1, I)) return;
  if (!line_item(st, 2).empty() && !read_int_item(st, i, 2, J)) return;
  b[1] = I, b[2] = J, b[3] = 0, b[4] = 0;
  // 2.-3. Core ratio and angle.
  double v = 0.0;
  if (!read_auto_real(st, i, 3, v)) return;
  if (v != 0 && (v > 2.0 || v < 0.6))
    return script::say(st, i, "ERROR ERROR 3rd item must be set at from 0.6 to 2.0  1.0 is default ",
                       "エラー　0.6～2.0の間に設定願います　デフォルトは1.1程度（ブランク）");
  b[3] = std::int32_t(std::nearbyint(v * 1000000.0));
  double a = 0.0;
  if (!read_auto_real(st, i, 4, a)) return;
  if (a != 0 && (std::fabs(a) > 78.0 || std::fabs(a) < 12.0))
    return script::say(st, i, "ERROR 4th item (angle of core square) must be set at from 12 to 78 (or -78 to -12)  45 is default ",
                       "エラー　12～78 の間に設定願います　デフォルトは45 程度（ブランク）");
  b[4] = std::int32_t(std::nearbyint(a * 10000.0));
  // 4.-5. Arc division count and judging angle.
  std::int32_t v6 = 0, v7 = 0;
  if (!line_item(st, 6).empty() && !read_int_item(st, i, 6, v6)) return;
  b[6] = v6;
  if (v6 > 0) b[2] = v6;
  if (!line_item(st, 7).empty()) {
    if (!read_int_item(st, i, 7, v7)) return;
    if (v7 >= 60) b[7] = v7;
  }
  // 6. Validation.
  I = b[1], J = b[2];
  if (I == 0) return script::say(st, i, "ERROR 、0 is not acceptable", "エラー、分割数は、0は指定できません");
  if (J <= -5)
    return script::say(st, i, "Error Illegular setting of number of the Mesh. ",
                       "エラー、分割数 -5 以下は指定不可です　　-1 と -2 -3 -4 は可能（円でなく、輪を作成します　"
                       "その場合、輪のメッシュ数は１番目にて指定）");
  if (J > 100)
    return script::say(st, i, "Error exceed limitation please set less than 100",
                       "エラー、軸方向分割数が多すぎます。100　以下に設定して下さい。 ");
  if (I > 100)
    return script::say(st, i, "Error exceed limitation please set less than 100",
                       "エラー、周方向分割数が多すぎます。100　以下に設定して下さい。 ");
  // 7. Confirmation.
  const std::string aI = txt(std::abs(I)), aJ = txt(std::abs(J));
  std::string en, ja;
  const std::string ja_tail = " 以前の分割数=(" + txt(Ip) + "," + txt(Jp) + ")　" +
                              (b[3] == 0 ? "中心の田の字　頂点メッシュは自動設定" : "中心の田の字　頂点メッシュは　指定=" + txt(b[3]));
  const std::string en_tail = " Formar (I,J)=(" + txt(Ip) + "," + txt(Jp) + ") " + (b[3] == 0 ? "Core Square is set to Auto" : "");
  if (J >= 1) {
    en = "Number of Mesh set to (I,J)= ( " + aI + ", " + aJ + ") Make Circle Shpere ";
    ja = "分割数　　(I,J)= ( " + aI + ", " + aJ + " ) に設定しました。　Rカバーでは円筒ドームを作成します";
  } else if (J == 0) {
    en = "Number of Mesh set to (I,J)= ( " + aI + ", " + aJ + ") Make Ring ";
    ja = "分割数　　(I,J)= ( " + aI + ", " + aJ + " ) に設定しました。　RカバーではRのみを作成します";
  } else if (J == -1) {
    en = "Number of Mesh set to (I,J)= ( " + aI + ", " + txt(J) + ") Make Ring ";
    ja = "分割数　　(I,J)= ( " + aI + ", " + txt(J) + " ) に設定しました。　Rカバーでは輪形状を作成します";
  }
  const std::string tail = " bunc[6]=" + txt(b[6]);
  script::say(st, i, en + en_tail + tail, ja + ja_tail + tail);
}

namespace {

// The heat-exchanger edition starts the rounded edge at the angle of item 3 (degrees, up to 80);
// 0 elsewhere. A closing "x" asks for the nodes only and is no part of the angle. False when the
// line was refused.
bool edge_start_angle(State& st, std::int32_t i, const std::string& w3, double& the1) {
  the1 = 0.0;
  if (!st.app.Qz_mode || w3.empty() || starts_rev(w3)) return true;
  std::string angle = line_item(st, 3);
  if (!angle.empty() && (angle.back() == 'x' || angle.back() == 'X')) angle.pop_back();
  if (!angle.empty()) {
    const bool clean = st.script_error;
    the1 = script::Buf_To_Float(st, i, angle);
    if (!clean && st.script_error) return false;
  }
  if (the1 <= 80.0) return true;
  script::say(st, i, "Error Error third Item must be widtin 0 from 80",
              "エラー　３番目の項目（角度）は０～８０までの値を指定願います。通常０です。");
  return false;
}

}  // namespace

void Set_R_Cover(State& st, std::int32_t i) {
  auto& md = st.model;
  auto& bunc = st.mesh.bunc;
  const std::int32_t N0 = md.node_count;

  // 1.-4. Start number, SR, start and second node, sector type.
  std::int32_t S = 0;
  if (!read_int_item(st, i, 2, S)) return;
  if (S == 0) S = script::Nodemax(st) + 1;
  const bool before = st.script_error;
  const double SR = script::Buf_To_Float(st, i, line_item(st, 1));
  if (!before && st.script_error) return;
  const std::string w1 = line_item(st, 1), w3 = lower_item(st, 3), w5 = lower_item(st, 5), w7 = lower_item(st, 7);
  std::int32_t s = cover_item_int(st, i, 6);
  const bool arc_rev = w7 == "rev";
  const std::int32_t e = arc_rev ? 0 : cover_item_int(st, i, 7);
  std::int32_t t = cover_item_int(st, i, 5);
  if (!before && st.script_error) return;

  // 5.-6. A full circle starts at the selected node nearest to angle 0.
  if ((t == 360 || t == 362) && s == 0) {
    if (core::coord_type(st.mesh.coord_sys) != 11)
      return script::say(st, i, "ERROR coordinate must be cylindrical", "エラー　円筒座標系に指定されていません");
    s = start_near_angle_zero(st, i);
    if (s == 0) return;
  }
  const bool full_circle_found = (t == 360 || t == 362) && cover_item_int(st, i, 6) == 0;

  // 7. Reversal.
  const bool R = w1 == "-0" || starts_rev(w3) || starts_rev(w5) || (SR == 0 && !w1.empty() && w1[0] == '-');
  // 8.
  double the1 = 0.0;
  if (!edge_start_angle(st, i, w3, the1)) return;

  // 9.-11. The arc and its checks.
  double zmin = 0, zmax = 0;
  const std::int32_t m = collect_arc(st, zmin, zmax);
  const std::int32_t J = bunc[2];
  if (SR == 0 && J == 0 && (t == 0 || t == 90)) t = -91;
  if (!arc_acceptable(st, i, m, 2, zmin, zmax)) return;
  if (std::fabs(SR) > 0 && J == 0)
    return script::say(st, i, "ERROR Both SR greater than 0 and Dvision Input 2nd Item 0 are not acceptable",
                       "エラー　SRに対し　分割数②=0 が不適切です。");

  // 12.-13. Ordering of the arc.
  const core::coord_sys_rec saved = st.mesh.coord_sys;
  const bool error_before = st.script_error;
  if (s < 1) {
    s = search_Node_thmin(st, i);
    if (s == 0) return;
  } else if (full_circle_found) {
    narabi_node_theat(st, i, s, s, false);
  } else if (arc_rev) {
    narabi_node_theat(st, i, s, 0, true);
  } else {
    narabi_node_theat(st, i, s, e, false);
  }
  if (!error_before && st.script_error) return;

  // 14.-15.
  if (J <= -1 && SR == 0)
    return script::say(st, i,
                       "ERROR ERROR SR 0 is not acceptable. Minus setting of 2nd item at Rcover Bunkatu  (" +
                           txt(bunc[1]) + "," + txt(J) + ")",
                       "エラー　SR=0　の指定は不可です。　　Rカバー分割数　  (" + txt(bunc[1]) + "," + txt(J) + ")  ②番目 負に注意");
  if (t >= 360 && m % 2 != 0)
    return script::say(st, i, "ERROR ERROR Nubmer of nodes are not good " + txt(m),
                       "エラー　360度の円を作成する時　輪郭の節点数は、２で割切れる事が必要です 　節点数 = " + txt(m));
  std::vector<std::int32_t> order(std::size_t(m) + 1);
  for (std::int32_t j = 1; j <= m; ++j) order[std::size_t(j)] = md.sort_index[std::size_t(j)];
  auto& list = st.mesh.line_node_list;
  for (std::int32_t j = 1; j <= m; ++j) list[std::size_t(j)][1] = order[std::size_t(j)];

  // 16. Sector types ending in 2 take the middle of the arc's ends as the origin.
  if (t <= 183 && t % 10 == 2) {
    const double* a = md.node_xyz[std::size_t(order[1])];
    const double* b = md.node_xyz[std::size_t(order[std::size_t(m)])];
    for (int c = 1; c <= 3; ++c) st.mesh.coord_sys[std::size_t(c)] = (a[c] + b[c]) / 2;
  }

  // 17.-18. Generation; a refused cover is taken back whole.
  const std::int32_t f = md.elem_count + 1;
  const Mark before_cover = mark(st);
  CoverWork w(st, i);
  bool ok;
  if (t >= 360) {
    list[MeshState::kLineListCountRow][1] = m / 2 + 1;
    ok = make_cover(w, S, 187, SR, the1, R);
    if (ok) {
      for (std::int32_t j = 2; j <= m / 2 + 1; ++j) list[std::size_t(j)][1] = order[std::size_t(m - j + 2)];
      ok = make_cover(w, bunc[5] + 1, 187, SR, the1, !R);
    }
  } else {
    ok = make_cover(w, S, t, SR, the1, R);
  }
  st.mesh.coord_sys = saved;
  if (!ok) return take_back(st, before_cover);

  // 19. Older nodes whose numbers were taken again give way to the new ones.
  replace_renumbered(st, N0, S);

  // 20. Output variables.
  const std::int32_t L = md.node_count >= 1 ? md.node_num[std::size_t(md.node_count)] : 0;
  struct Out {
    const char* en;
    const char* ja;
    std::int64_t value;
  };
  const Out outs[] = {{" start node Num.", " 開始節点番号", S},
                      {" end node Num.", " 終了節点番号", L},
                      {" start elem Num.", " 開始要素番号", f},
                      {" end elem Num.", " 終了要素番号", md.elem_count},
                      {" end_r node Num.", " Ｒ終了節点番号", std::int64_t(S) + m - 1}};
  std::string notes;
  for (int k = 8; k <= 12; ++k) {
    const std::string name = line_item(st, k);
    if (name.empty()) continue;
    if (k == 12 && J == 0) {
      notes += st.english_ui ? " " + name + " cannot set" : " " + name + " 指定不可";
      continue;
    }
    const Out& o = outs[k - 8];
    assign_variable(st, i, name, o.value);
    notes += std::string(st.english_ui ? o.en : o.ja) + " " + name + "=" + txt(o.value);
  }
  if (!notes.empty()) notes = " " + notes;

  // 22.-26. Report; the node-only form removes the new elements.
  std::string en = "Rcover location Z=" + num(zmin) + "has generated " + "  R=" + num(std::fabs(SR)) +
                   " Node Number=" + txt(S) + " to " + txt(L) + (R ? "  Reverse" : "");
  std::string ja = "円筒カバー　 Ｚ座標＝" + num(zmin) + "を作成しました。" + "　Ｒの大きさ＝" + num(std::fabs(SR)) +
                   "　　 節点番号は " + txt(S) + "～" + txt(L) + "　選択部における開始点=" + txt(s) + (R ? "　【反転】" : "");
  if (!w3.empty() && w3.back() == 'x') {
    for (std::int32_t k = f; k <= md.elem_count; ++k)
      for (int c = 1; c <= 10; ++c) md.elem_conn[std::size_t(k)][c] = 0;
    md.elem_count = f - 1;
    en += " Compose Node Only";
    ja += " 要素作成なし";
  }
  if (J == -2 || J == -4) {
    en += " Nodes on the Arc Edge Line are arranged to equal distance";
    ja += " 作成円弧（輪）の端部外周は等間隔となります";
  }
  script::say(st, i, en + notes, ja + notes);
}

void set_kaku_cover(State& st, std::int32_t i) {
  auto& md = st.model;
  const std::int32_t N0 = md.node_count;
  // 1.-2. Start number, start node and second (or end) node.
  std::int32_t S = 0;
  if (!read_int_item(st, i, 3, S)) return;
  if (S == 0) S = script::Nodemax(st) + 1;
  const bool before = st.script_error;
  const std::int32_t s = cover_item_int(st, i, 6);
  const std::int32_t e = cover_item_int(st, i, 7);
  if (!before && st.script_error) return;

  // 3.-4. The outline and its checks.
  double zmin = 0, zmax = 0;
  const std::int32_t m = collect_arc(st, zmin, zmax);
  if (!arc_acceptable(st, i, m, 3, zmin, zmax)) return;

  // 5. Ordering: from the start node by nearest distance, or found by angle. A chain that
  // stops at a given end node is the outline: the nodes past it are not used.
  const bool error_before = st.script_error;
  std::int32_t chained = m;
  if (s <= 0) {
    if (search_Node_thmin(st, i) == 0) return;
  } else {
    chained = std::min(m, narabi_node_kyori(st, i, s, e, 0, 2));
  }
  if (!error_before && st.script_error) return;
  if (chained <= 3) return void(arc_acceptable(st, i, chained, 3, zmin, zmax));
  auto& list = st.mesh.line_node_list;
  for (std::int32_t j = 1; j <= chained; ++j) list[std::size_t(j)][1] = md.sort_index[std::size_t(j)];
  list[MeshState::kLineListCountRow][1] = chained;

  // 6. Generation. The angle cover has no renumbering step: numbers that older nodes bear are
  // refused instead of giving two nodes one number.
  const Mark before_cover = mark(st);
  CoverWork w(st, i);
  if (!make_cover(w, S, -90, 0.0, 0.0, false)) return take_back(st, before_cover);
  std::int32_t lo = 0, hi = -1;
  for (std::int32_t k = N0 + 1; k <= md.node_count; ++k) {
    const std::int32_t n = md.node_num[std::size_t(k)];
    lo = k == N0 + 1 ? n : std::min(lo, n);
    hi = k == N0 + 1 ? n : std::max(hi, n);
  }
  for (std::int32_t k = 1; k <= N0; ++k) {
    const std::int32_t n = md.node_num[std::size_t(k)];
    if (n >= lo && n <= hi) {
      take_back(st, before_cover);
      return script::say(st, i, "ERROR Node Number " + txt(lo) + " to " + txt(hi) + " are already used. Node=" + txt(n),
                         "エラー　節点番号 " + txt(lo) + "～" + txt(hi) + " は既に使用されています。節点=" + txt(n));
    }
  }
  core::node_lookup_rebuild(st);
}

}  // namespace mesh
