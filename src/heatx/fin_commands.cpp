/*
 * Turns one fin command and the design data into nodes and elements of the model, and hands the
 * side-wall points of the fin profile to the script. Set_fin first reads the items into a FinPlan,
 * then checks the whole plan, and only then appends nodes and elements, so a refusal adds nothing
 * to the model. The node numbers follow one layout, FinLayout, which the checks, the node maker
 * and the element maker share; a change to it must reach all three. Define_fin_kabe is independent
 * of this and works on the profile table alone.
 */
#include "heatx/fin_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/element_kinds.h"
#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "heatx/design_values.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/script_state.h"

namespace heatx {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// Strips spaces only, not tabs; an item of nothing but spaces comes back empty and counts as not
// given.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The numbers of the fin model of one command.
struct FinLayout {
  std::int64_t B = 0;     // number base: first node number - 1
  std::int64_t step = 0;  // node-number step from fin to fin
  std::int64_t P = 0;     // profile points
  std::int64_t R = 0;     // ring points of one section (16 a tube)
  std::int32_t D = 1;     // tube divisions per fin gap
  // First ring number of tube q (1..) in section a (0..D) of gap i (1..).
  std::int64_t S(std::int32_t i, std::int32_t q, std::int32_t a, std::int32_t d) const {
    const std::int64_t s0 = B + (i - 1) * step + 16 * (q - 1);
    if (a == 0) return s0;
    if (a == d) return s0 + step;
    return s0 + P + (a - 1) * R;
  }
};

// Appends without a capacity test, so fin_plan_fits must have passed. The array counts from 1 and
// its place 0 is ignored; unused corners are 0.
void element(State& st, const std::array<std::int64_t, 9>& nodes, std::int32_t pro, std::int32_t mat, std::int32_t type) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  std::int32_t* c = m.elem_conn[std::size_t(e)];
  for (int s = 1; s <= 10; ++s) c[s] = s <= 8 ? std::int32_t(nodes[std::size_t(s)]) : 0;
  std::int32_t* a = m.elem_attr[std::size_t(e)];
  a[1] = pro, a[2] = mat, a[3] = type;
  // The kind code is worked out from the corners, so they have to be filled before this line.
  a[0] = c[0] = core::elem_kind_code(c);
  for (int b = 0; b < core::entity_flag_row; ++b) m.elem_flag[std::size_t(e)][b] = 0;
}

void error(State& st, std::int32_t i, const std::string& en, const std::string& ja) { script::say(st, i, en, ja); }

// What one fin command makes, from its items and the design data.
struct FinPlan {
  std::int32_t f8a = 1;  // item 9: tube divisions, negative for one joint brick a gap
  // D is the division count of the tube walls and Db that of the joint bricks; T counts tubes, n
  // fins, E the shells of one fin and cols the joint-brick columns.
  std::int32_t D = 1, Db = 1, T = 0, n = 0, first = 0, E = 0, cols = 0;
  std::int64_t R = 0, block = 0;
  // z5 and z6 are positions of the first two fins measured from 0; z7 and z8 are distances of the
  // last but one and the last fin measured back from L.
  double L = 0, z5 = 0, z6 = 0, z7 = 0, z8 = 0;
  FinLayout f;
  std::vector<std::array<std::int32_t, 2>> pairs;  // the two tubes of each joint-brick column
};

// Steps 1 to 5: the items, the fin count and the numbers; false after a refusal's message.
bool read_fin_items(State& st, std::int32_t i, FinPlan& p) {
  auto& t = st.heatx;
  // 1. Tube divisions.
  if (!trimmed(item(st, 9)).empty()) {
    // Only an error raised by this item refuses the command; a flag that was already set before
    // does not.
    const bool before = st.script_error;
    p.f8a = script::Buf_to_Int(st, i, item(st, 9));
    if (!before && st.script_error) return false;
    if (p.f8a == 0) {
      error(st, i, "ERROR Item 9 (tube divisions per fin gap) must not be 0", "エラー　９番目（フィン間のパイプ分割数）に0は設定できません");
      return false;
    }
    // Larger counts are cut without a message: 7 becomes 4 and -9 becomes -4.
    if (p.f8a >= 1) p.f8a = std::min(p.f8a, 4);
    if (p.f8a <= -1) p.f8a = std::max(p.f8a, -4);
  }
  p.D = std::abs(p.f8a);
  // 2. Ring points of a section.
  p.T = qui_grp_n(st, 3) + qui_grp_n(st, 4);
  p.R = 16 * std::int64_t(p.T);
  // 3. Fins.
  p.n = std::max(nint(qv(st, 289)), 0);
  if (p.n >= 200) {
    script::Write_Message(st, i, "エラー　フィン枚数が多過ぎます。２００枚以下設定して下さい。");
    return false;
  }
  if (p.n < 2) {
    error(st, i, "ERROR The design data give fewer than 2 fins (" + std::to_string(p.n) + "): no fins are made",
          "エラー　フィン枚数が２枚未満です（" + std::to_string(p.n) + "）。フィンを作成しません");
    return false;
  }
  // 4.-5. Numbers.
  const bool before = st.script_error;
  p.first = script::Buf_to_Int(st, i, item(st, 2));
  p.L = script::Buf_To_Float(st, i, item(st, 4));
  p.z5 = script::Buf_To_Float(st, i, item(st, 5));
  p.z6 = script::Buf_To_Float(st, i, item(st, 6));
  p.z7 = script::Buf_To_Float(st, i, item(st, 7));
  p.z8 = script::Buf_To_Float(st, i, item(st, 8));
  if (!before && st.script_error) return false;
  p.f.B = std::int64_t(p.first) - 1;
  p.f.P = t.fin_prof_count();
  p.f.R = p.R;
  p.f.D = p.D;
  p.block = p.f.P + (p.D - 1) * p.R;
  // Rounds up to the next hundred above the block, so two fins never share a number: P 250, R 160
  // and D 3 give a block of 570 and a step of 600, and a block of exactly 600 gives 700.
  p.f.step = (p.block / 100 + 1) * 100;
  // The tail of the mesh index table holds single numbers: the element count here, the first fin
  // element in 11997 and the first tube element in 11992.
  p.E = t.fin_elem_idx[11999];
  // A negative item 9 still divides the tube walls but lets one brick span the whole gap.
  p.Db = p.f8a < 0 ? 1 : p.D;
  return true;
}

// Refusals before anything is made: the numbers, the profile, the joint-brick tubes, the
// tables' room and clashes with existing node numbers.
bool fin_plan_fits(State& st, std::int32_t i, FinPlan& p) {
  auto& t = st.heatx;
  auto& m = st.model;
  const FinLayout& f = p.f;
  if (p.first < 1) {
    error(st, i, "ERROR Item 2 (first node number of the fins) must be 1 or more", "エラー　２番目（フィンの開始節点番号）は１以上を設定します");
    return false;
  }
  // The profile must hold at least the ring points. The limit 2998 keeps the corner indices at
  // 11991 or below, clear of the numbers stored from 11992 on.
  if (f.P < p.R || f.P > 2999 || p.E < 0 || p.E > 2998) {
    error(st, i, "ERROR The fin profile (" + std::to_string(f.P) + " points) does not hold the rings of " + std::to_string(p.T) + " tubes",
          "エラー　フィン形状（" + std::to_string(f.P) + "点）に " + std::to_string(p.T) + " 本のパイプのリングがありません");
    return false;
  }
  for (std::int32_t k = 0; k < 4 * p.E; ++k)
    if (t.fin_elem_idx[std::size_t(k)] < 1 || t.fin_elem_idx[std::size_t(k)] > f.P) {
      error(st, i, "ERROR Fin mesh element " + std::to_string(k / 4 + 1) + " names a point outside the fin profile",
            "エラー　フィンメッシュ要素 " + std::to_string(k / 4 + 1) + " がフィン形状外の点を指しています");
      return false;
    }
  // Joint-brick columns and their tubes.
  p.cols = t.qv_tube_counts[9];
  const std::int32_t first_cols = t.qv_line_counts[18];
  const std::int32_t U = nint(qv(st, 12) + qv(st, 24) + qv(st, 468));
  const std::int32_t N = nint(qv(st, 12));
  const std::int32_t h = t.qv_header[49] == 1 && qv(st, 588) <= -1 ? nint(qv(st, 12) + qv(st, 588)) : 0;
  const std::int32_t T = p.T;
  for (std::int32_t c = 1; c <= p.cols; ++c) {
    // The first columns join tube c, shifted by h, to tube U + c; the later ones join tubes
    // counted from U and from N. With N 8, U 15, h 0 and 7 first columns, column 2 joins tubes 2
    // and 17, column 9 tubes 17 and 10.
    std::array<std::int32_t, 2> q = c <= first_cols ? std::array<std::int32_t, 2>{c + h, U + c}
                                                    : std::array<std::int32_t, 2>{U + c - first_cols, N + c - first_cols};
    if (q[0] < 1 || q[0] > T || q[1] < 1 || q[1] > T) {
      error(st, i, "ERROR Joint-brick column " + std::to_string(c) + " names tube " + std::to_string(q[0] < 1 || q[0] > T ? q[0] : q[1]) +
                       ", which the design data do not have (" + std::to_string(T) + " tubes)",
            "エラー　継手ブロック列 " + std::to_string(c) + " のパイプ " + std::to_string(q[0] < 1 || q[0] > T ? q[0] : q[1]) +
                "　が設計データにありません（パイプ " + std::to_string(T) + " 本）");
      return false;
    }
    p.pairs.push_back(q);
  }
  const std::int32_t n = p.n;
  // With 3 fins, 250 points, 160 ring points and 3 divisions this is 750 + 640 = 1390 nodes; only
  // the n - 1 gaps have sections.
  const std::int64_t new_nodes = n * f.P + std::int64_t(n - 1) * (p.D - 1) * p.R;
  const std::int64_t new_elems = std::int64_t(n) * p.E + std::int64_t(T) * 16 * (n - 1) * p.D + std::int64_t(p.cols) * (n - 1) * p.Db;
  // Counts a full block for the last fin although no sections follow it, so the test is slightly
  // stricter than the numbers used. It comes before the clash loop, which indexes the lookup table
  // by these numbers.
  const std::int64_t last_number = f.B + std::int64_t(n - 1) * f.step + p.block;
  if (last_number >= st.app.node_num_max) {
    error(st, i, "ERROR The fin nodes would reach number " + std::to_string(last_number) + ", beyond the largest node number " +
                     std::to_string(st.app.node_num_max - 1),
          "エラー　フィン節点番号が " + std::to_string(last_number) + " になり、最大節点番号 " + std::to_string(st.app.node_num_max - 1) + " を超えます");
    return false;
  }
  if (m.node_count + new_nodes > std::int64_t(st.app.node_ele_max) - 1 || m.elem_count + new_elems > std::int64_t(st.app.node_ele_max) - 1) {
    error(st, i, "ERROR The fins need " + std::to_string(new_nodes) + " nodes and " + std::to_string(new_elems) + " elements: the model capacity is exceeded",
          "エラー　フィンには節点 " + std::to_string(new_nodes) + " 個、要素 " + std::to_string(new_elems) + " 個が必要です。モデル容量を超えます");
    return false;
  }
  // The clash test reads the number lookup, which therefore has to match the present nodes first.
  core::node_lookup_rebuild(st);
  for (std::int32_t fin = 1; fin <= n; ++fin)
    for (std::int64_t k = 1; k <= p.block; ++k) {
      if (fin == n && k > f.P) break;
      const std::int64_t num = f.B + k + (fin - 1) * f.step;
      if (m.node_num_to_idx[std::size_t(num)] != 0) {
        error(st, i, "ERROR Node number " + std::to_string(num) + " of the fins is already in use: no fins are made",
              "エラー　フィンの節点番号 " + std::to_string(num) + " は既に使われています。フィンを作成しません");
        return false;
      }
    }
  return true;
}

// Step 6: z of each fin (index 1..n).
std::vector<double> fin_z(const FinPlan& p) {
  const std::int32_t n = p.n;
  std::vector<double> z(std::size_t(n + 1));
  const double g = n > 3 ? (p.L - p.z6 - p.z7) / (n - 3) : 0;
  for (std::int32_t k = 1; k <= n; ++k) z[std::size_t(k)] = p.z6 + g * (k - 2);
  z[1] = p.z5;
  z[2] = p.z6;
  z[std::size_t(n)] = p.L - p.z8;
  if (n - 1 >= 2) z[std::size_t(n - 1)] = p.L - p.z7;  // with two fins, fin 1 stays at item 5
  // This loop has the last word on every fin between the first and the last. With three fins, fin
  // 2 is both second and last but one; tt is 0 there, so item 6 wins over item 7.
  for (std::int32_t k = 2; k <= n - 1; ++k) {
    const double tt = double(k - 2) / std::max(n - 3, 1);
    z[std::size_t(k)] = (1 - tt) * p.z6 + tt * (p.L - p.z7);
  }
  return z;
}

// Step 7: the profile points of every fin and the intermediate tube sections of every gap.
void make_fin_nodes(State& st, const FinPlan& p, const std::vector<double>& z) {
  auto& m = st.model;
  const auto& t = st.heatx;
  const FinLayout& f = p.f;
  const std::int32_t n = p.n;
  const double g = n > 3 ? (p.L - p.z6 - p.z7) / (n - 3) : 0;
  auto add_node = [&](std::int64_t num, double x, double y, double zz) {
    const std::int32_t k = ++m.node_count;
    m.node_num[std::size_t(k)] = std::int32_t(num);
    m.node_num_to_idx[std::size_t(num)] = k;
    m.node_xyz[std::size_t(k)][1] = x, m.node_xyz[std::size_t(k)][2] = y, m.node_xyz[std::size_t(k)][3] = zz;
    for (int b = 0; b < core::entity_flag_row; ++b) m.node_flag[std::size_t(k)][b] = 0;
    return k;
  };
  for (std::int32_t fin = 1; fin <= n; ++fin) {
    // Taken before the profile nodes are appended, so base + r is the r-th ring point of this fin
    // when the sections are made.
    const std::int32_t base = m.node_count;
    for (std::int64_t j = 1; j <= f.P; ++j) {
      const auto& w = t.fin_prof_pts[std::size_t(j)].w;
      add_node(f.B + j + (fin - 1) * f.step, w[0], w[1], double(w[2]) + z[std::size_t(fin)]);
    }
    if (fin > n - 1) continue;
    // For 5 fins with L 100, z5 and z8 1, z6 and z7 5, the gap lengths are 4, 45, 45 and 4.
    double s = g;
    if (fin == 1) s = p.z6 - p.z5;
    if (fin == n - 1) s = p.z7 - p.z8;
    for (std::int32_t sec = 1; sec <= p.D - 1; ++sec)
      for (std::int64_t r = 1; r <= p.R; ++r) {
        const auto* src = m.node_xyz[std::size_t(base + r)];
        // A section repeats the fin's ring in x and y and moves only z, by sec / D of the gap. Its
        // numbers go straight after the profile, where S looks for them.
        add_node(f.B + (fin - 1) * f.step + f.P + (sec - 1) * p.R + r, src[1], src[2], src[3] + s * sec / p.D);
      }
  }
  m.node_generation++;
}

// Steps 8 and 9: the fin shells, the tube walls (material 10 + order or 40 + order) and the
// joint bricks (property 1005, the last tube's material).
void make_fin_elements(State& st, const FinPlan& p) {
  auto& t = st.heatx;
  auto& m = st.model;
  const FinLayout& f = p.f;
  const std::int32_t n = p.n, D = p.D, Db = p.Db;
  // 8. Fin elements.
  t.fin_elem_idx[11997] = m.elem_count + 1;
  for (std::int32_t fin = 1; fin <= n; ++fin)
    for (std::int32_t k = 1; k <= p.E; ++k) {
      std::array<std::int64_t, 9> c{};
      // The table counts from 0 with four corners per element: element 1 reads places 0 to 3,
      // element 2 places 4 to 7.
      for (int s = 1; s <= 4; ++s) c[std::size_t(s)] = t.fin_elem_idx[std::size_t(4 * k - 5 + s)] + f.B + std::int64_t(fin - 1) * f.step;
      element(st, c, 1, 1, 1);
    }
  // 9. Tube walls.
  t.fin_elem_idx[11992] = m.elem_count + 1;
  // Inverts the pipe order: record j names a tube c in field 1, and tube c receives j in field 3.
  // If record 1 of row 3 names tube 5, that tube gets order 1 and material 11. Names outside the
  // row are skipped and leave field 3 of the tubes they would mean unchanged.
  for (std::int32_t r = 3; r <= 4; ++r)
    for (std::int32_t j = 1; j <= qui_grp_n(st, r); ++j) {
      const std::int32_t c = t.pipe_lay_rec(r, j)[1];
      if (c >= 1 && c <= qui_grp_n(st, r)) t.pipe_lay_rec(r, c)[3] = j;
    }
  std::int32_t last_mat = 1;
  // Counts on from row 3 into row 4, in step with the ring order that S assumes.
  std::int32_t q = 0;
  for (std::int32_t r = 3; r <= 4; ++r)
    for (std::int32_t j = 1; j <= qui_grp_n(st, r); ++j) {
      ++q;
      const std::int32_t pm = (r == 3 ? 10 : 40) + t.pipe_lay_rec(r, j)[3];
      last_mat = pm;
      // Fifteen strips join ring points d and d + 1; the separate loop after them closes the ring
      // from 16 back to 1 with the same corner order, which makes the 16 facets counted in
      // fin_plan_fits.
      for (std::int32_t d = 1; d <= 15; ++d)
        for (std::int32_t gap = 1; gap <= n - 1; ++gap)
          for (std::int32_t a = 1; a <= D; ++a)
            element(st, {0, f.S(gap, q, a - 1, D) + d + 1, f.S(gap, q, a, D) + d + 1, f.S(gap, q, a, D) + d, f.S(gap, q, a - 1, D) + d, 0, 0, 0, 0},
                    pm, pm, 1);
      for (std::int32_t gap = 1; gap <= n - 1; ++gap)
        for (std::int32_t a = 1; a <= D; ++a)
          element(st, {0, f.S(gap, q, a - 1, D) + 1, f.S(gap, q, a, D) + 1, f.S(gap, q, a, D) + 16, f.S(gap, q, a - 1, D) + 16, 0, 0, 0, 0},
                  pm, pm, 1);
    }
  // Joint bricks.
  if (p.cols < 1) return;
  const double temae = script_value(st, "temae");
  // A value that is not whole becomes -1 and trims nothing. A script without temae reads as 0,
  // which trims both ends.
  const std::int32_t te = std::fabs(temae - std::nearbyint(temae)) < 1e-12 ? std::int32_t(std::nearbyint(temae)) : -1;
  for (const auto& pr : p.pairs)
    for (std::int32_t gap = 1; gap <= n - 1; ++gap) {
      // With Db 3, n 4 and te 0, the first gap keeps only division 3, the middle gap all three and
      // the last gap only division 1. With a single division the trimming changes nothing. The
      // capacity check counts untrimmed columns, so it stays an upper bound.
      std::int32_t a1 = 1, a2 = Db;
      if (gap == 1 && (te == 0 || te == 2)) a1 = Db;
      if (gap == n - 1 && (te == 0 || te == 1)) a2 = 1;
      for (std::int32_t a = a1; a <= a2; ++a)
        element(st,
                {0, f.S(gap, pr[0], a - 1, Db) + 9, f.S(gap, pr[0], a, Db) + 9, f.S(gap, pr[0], a, Db) + 8, f.S(gap, pr[0], a - 1, Db) + 8,
                 f.S(gap, pr[1], a - 1, Db) + 16, f.S(gap, pr[1], a, Db) + 16, f.S(gap, pr[1], a, Db) + 1, f.S(gap, pr[1], a - 1, Db) + 1},
                1005, last_mat, 2);
    }
}

}  // namespace

void Set_fin(State& st, std::int32_t i) {
  if (!Qv_data_on(st)) return;
  FinPlan p;
  if (!read_fin_items(st, i, p) || !fin_plan_fits(st, i, p)) return;
  // The fin command's numbers, kept for the writers and the deck title.
  auto& title = st.output_plan.title;
  // Set only after every check has passed, so a refused command leaves the numbers of the last
  // successful one for the writers.
  title.title_f8_a = p.f8a;
  title.title_node_k = p.first;
  title.title_field2 = std::int32_t(p.f.step);
  make_fin_nodes(st, p, fin_z(p));
  make_fin_elements(st, p);
  // 10.
  const auto& t = st.heatx;
  script::Write_Message(st, i,
                        "１　フィン開始要素=" + std::to_string(t.fin_elem_idx[11997]) + "  パイプ開始要素=" + std::to_string(t.fin_elem_idx[11992]) +
                            "  フィンメッシュ数＝" + std::to_string(p.E) + "  フィン(節点)増分=" + std::to_string(p.f.step) +
                            "  フィン(節点)開始番号=" + std::to_string(p.first) + "ソルバー=" + std::to_string(nint(st.solver.solver_code())));
}

void Define_fin_kabe(State& st) {
  if (!Qv_data_on(st)) return;
  auto& t = st.heatx;
  const double y_lo = qv(st, 36);
  const double y_hi = qv(st, 49) <= 0.001 ? qv(st, 50) : qv(st, 37);
  const std::int32_t P = std::min(t.fin_prof_count(), 2999);
  double x_min = 100, x_max = -100;
  for (std::int32_t j = 1; j <= P; ++j) {
    const auto& w = t.fin_prof_pts[std::size_t(j)].w;
    // The extremes come from points below the upper edge only. The second pass also admits points
    // on that edge, but takes them only within 0.1 of those extremes.
    if (t.fin_prof_flag[std::size_t(j)] != 0 || w[1] < y_lo - 0.01 || w[1] > y_hi - 0.01) continue;
    x_min = std::min(x_min, double(w[0]));
    x_max = std::max(x_max, double(w[0]));
  }
  std::vector<std::array<double, 2>> left, right;
  for (std::int32_t j = 1; j <= P; ++j) {
    const auto& w = t.fin_prof_pts[std::size_t(j)].w;
    if (t.fin_prof_flag[std::size_t(j)] != 0 || w[1] < y_lo - 0.01 || w[1] > y_hi + 0.01) continue;
    if (std::fabs(w[0] - x_min) < 0.1) left.push_back({w[0], w[1]});
    if (std::fabs(w[0] - x_max) < 0.1) right.push_back({w[0], w[1]});
  }
  // The lists hold 49 points and their count.
  if (left.size() > 49 || right.size() > 49) {
    script::say(st, 0, "ERROR More than 49 profile points lie on one side wall: the wall lists are not set",
                "エラー　片側の壁上のフィン形状点が49点を超えます。壁リストを設定しません");
    return;
  }
  // When the list starts with the upper-edge point, its y moves to the end while each x stays in
  // place: y 50, 10, 20 becomes 10, 20, 50. Points of equal y keep their order in the sort.
  for (auto* list : {&left, &right}) {
    auto& l = *list;
    if (!l.empty() && std::fabs(l[0][1] - y_hi) < 0.01) {
      for (std::size_t k = 0; k + 1 < l.size(); ++k) l[k][1] = l[k + 1][1];
      l.back()[1] = y_hi;
    }
    std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
  }
  for (std::size_t k = 0; k < left.size(); ++k) t.kabe_x1_list[k + 1] = left[k][0], t.kabe_y1_list[k + 1] = left[k][1];
  for (std::size_t k = 0; k < right.size(); ++k) t.kabe_x2_list[k + 1] = right[k][0], t.kabe_y2_list[k + 1] = right[k][1];
  // Entries beyond the count keep older values, so readers have to stop at the count in place 50.
  t.kabe_y1_list[50] = double(left.size());
  t.kabe_y2_list[50] = double(right.size());
  auto& names = st.script.names;
  const std::pair<const char*, const std::array<double, 51>*> targets[] = {
      {"kabe_x1", &t.kabe_x1_list}, {"kabe_x2", &t.kabe_x2_list}, {"kabe_y1", &t.kabe_y1_list}, {"kabe_y2", &t.kabe_y2_list}};
  for (std::int32_t k = 1; k <= names.script_array_count; ++k) {
    const std::string low = core::lower_ascii(names.script_array_names[k]);
    for (const auto& [name, list] : targets) {
      if (low != name) continue;
      auto& values = names.script_array_values[std::size_t(k)];
      // A script array shorter than 51 places receives only what fits, and then not the count in
      // place 50.
      for (std::size_t e = 1; e <= 50 && e < values.size(); ++e) values[e] = (*list)[e];
    }
  }
}

}  // namespace heatx
