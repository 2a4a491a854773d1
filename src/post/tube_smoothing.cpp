#include "post/tube_smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/heatx_tables.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "script/messages.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"

namespace post {

namespace {

constexpr std::int32_t kLevels = 12;
constexpr std::int32_t kUsedGroup = 16;  // a group of fewer triples is left alone

// The fin model numbers, as the fin command and the deck title leave them.
struct FinModel {
  std::int32_t F = 0;   // fin count
  std::int32_t N0 = 0;  // first node number of the fins
  std::int32_t S = 0;   // node-number step from fin to fin
  std::int32_t R = 0;   // pipe rows (tube divisions per fin gap), signed
  std::int64_t B = 0;   // tube count
  std::int32_t W = 0;   // limit number
  std::int32_t P = 0;   // fin profile points
  std::int64_t T = 0;   // tube nodes of one row: 16 per tube
};

std::int32_t nearest(double v) { return std::int32_t(std::clamp(std::nearbyint(v), -2147483647.0, 2147483647.0)); }

FinModel fin_model(const State& st) {
  const auto& t = st.output_plan.title;
  FinModel f;
  f.F = nearest(t.title_field3);
  f.N0 = t.title_node_k;
  f.S = t.title_field2;
  f.R = t.title_f8_a;
  f.B = std::int64_t(t.qui_grp3_n) + t.qui_grp4_n;
  f.W = t.title_k_tai;
  f.P = st.heatx.fin_prof_count();
  f.T = 16 * (f.B < 0 ? -f.B : f.B);
  return f;
}

// The smoothing is on and the fin numbers can describe this model: with two or more tube
// divisions every fin gap holds its tube rows, so a model has at least (F - 2) T nodes. (Numbers
// that do not fit would also make the fin loops run on for billions of turns.)
bool active(const State& st, const FinModel& f) {
  const auto& p = st.forms.form1_coords.smooz;
  const std::int64_t nodes = st.model.node_count;
  return p.visible && p.color == gui::clRed && f.R > 1 && f.B > 1 && f.T <= nodes && std::int64_t(f.F) - 2 <= nodes / f.T;
}

// Index of node number num, 0 when the model has no such node. The fin arithmetic can give
// numbers past the lookup's range, and the lookup may still name the row of a deleted or
// renumbered node, which the shared lookup refuses.
std::int32_t index_of(State& st, std::int64_t num) {
  if (num < 1 || num > std::numeric_limits<std::int32_t>::max()) return 0;
  return core::node_index_of(st, std::int32_t(num));
}

// Node numbers of the fin arithmetic: the last tube section of the gap before fin i, and the
// ring point j of fin i and the first tube section after it.
std::int64_t last_section_before(const FinModel& f, std::int64_t i, std::int64_t j) {
  return (i - 2) * f.S + f.N0 + j + f.P + std::int64_t(f.R - 2) * f.T - 1;
}

// Level mark k of node n is entry n of row k of out_group_member (rows are the table's groups,
// columns its entities); a table too small to hold the twelve rows holds no marks.
bool marks_fit(const State& st) {
  const auto& g = st.model.out_group_member;
  return g.rows() > std::size_t(kLevels) && g.width > std::size_t(st.model.node_count);
}

void clear_marks(State& st) {
  if (!marks_fit(st)) return;
  auto& g = st.model.out_group_member;
  for (std::int32_t k = 1; k <= kLevels; ++k)
    std::fill(g[std::size_t(k)] + 1, g[std::size_t(k)] + 1 + st.model.node_count, 0);
}

bool marked(const State& st, std::int32_t n, std::int32_t level) {
  return st.model.out_group_member[std::size_t(level)][n] != 0;
}

float mean(float a, float b) { return float((double(a) + double(b)) / 2); }

// Midway node := mean of its neighbours, for every group of 16 triples or more.
void smooth_triples(State& st) {
  auto& ps = st.post;
  auto& v = st.model.node_plot_value;
  for (std::size_t g = 1; g <= 4; ++g) {
    if (ps.pipe_mid_flag[g] < kUsedGroup) continue;
    for (const auto& t : ps.pipe_triples[g]) v[std::size_t(t[1])] = mean(v[std::size_t(t[2])], v[std::size_t(t[0])]);
  }
}

void report_too_many(State& st) {
  const auto& f = st.post.pipe_mid_flag;
  const std::int32_t most = *std::max_element(f.begin() + 1, f.end());
  if (std::size_t(most) > PostState::pipe_triples_max)
    script::Write_Message(st, 0, "エラー　パイプ数が恐らく多過ぎます。Form11_npmax=" + std::to_string(most));
}

// The last node (highest index) of `candidates` whose x and y each lie within 0.6 of node r's,
// through a grid of 0.6 cells: only the 3 x 3 cells around r can hold one.
class NearIndex {
 public:
  NearIndex(const State& st, const std::vector<std::int32_t>& nodes) : st_(st) {
    for (const auto n : nodes) cells_[key(cell(x(n)), cell(y(n)))].push_back(n);
  }
  std::int32_t last_near(std::int32_t r) const {
    const double rx = x(r), ry = y(r);
    const std::int64_t cx = cell(rx), cy = cell(ry);
    std::int32_t best = 0;
    for (std::int64_t a = cx - 1; a <= cx + 1; ++a)
      for (std::int64_t b = cy - 1; b <= cy + 1; ++b) {
        const auto it = cells_.find(key(a, b));
        if (it == cells_.end()) continue;
        for (const auto n : it->second)
          if (n > best && std::fabs(x(n) - rx) < 0.6 && std::fabs(y(n) - ry) < 0.6) best = n;
      }
    return best;
  }

 private:
  double x(std::int32_t n) const { return st_.model.node_xyz[std::size_t(n)][1]; }
  double y(std::int32_t n) const { return st_.model.node_xyz[std::size_t(n)][2]; }
  static std::int64_t cell(double v) { return std::int64_t(std::floor(std::clamp(v, -1e15, 1e15) / 0.6)); }
  static std::uint64_t key(std::int64_t a, std::int64_t b) {
    return (std::uint64_t(a) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(b);
  }
  const State& st_;
  std::unordered_map<std::uint64_t, std::vector<std::int32_t>> cells_;
};

}  // namespace

void n_atai_pipe_heikin_mae(State& st) {
  const FinModel f = fin_model(st);
  if (!active(st, f)) return;
  auto& m = st.model;
  auto& ps = st.post;
  // 1.
  clear_marks(st);
  // 2. Tube box: the last tube section before each inner fin.
  double x_min = 1000, x_max = -1000, y_min = 1000, y_max = -1000;
  for (std::int64_t i = 2; i <= f.F - 1; ++i)
    for (std::int64_t j = 1; j <= f.T; ++j) {
      const std::int32_t n = index_of(st, last_section_before(f, i, j));
      if (n == 0) continue;
      const double* p = m.node_xyz[std::size_t(n)];
      x_min = std::min(x_min, p[1]), x_max = std::max(x_max, p[1]);
      y_min = std::min(y_min, p[2]), y_max = std::max(y_max, p[2]);
    }
  // 3. Side levels: the first fin node near the origin corner of fins 1, 2 and of the last two.
  // (The numbers rise with j: past the largest node number none can be a node.)
  const std::int64_t last_number = std::int64_t(m.node_num_to_idx.size()) - 1;
  const auto side_level = [&](std::int64_t fin, double& into) {
    for (std::int64_t j = 1; j <= std::int64_t(f.S) - 1 && (fin - 1) * f.S + f.N0 + j <= last_number; ++j) {
      const std::int32_t n = index_of(st, (fin - 1) * f.S + f.N0 + j);
      if (n == 0) continue;
      const double* p = m.node_xyz[std::size_t(n)];
      if (p[2] < 20 && p[1] > 0 && p[1] < 30) {
        into = p[3];
        return;
      }
    }
  };
  for (std::int64_t k = 1; k <= 2; ++k) {
    side_level(k, ps.zza[std::size_t(k)]);
    side_level(f.F - k + 1, ps.zzb[std::size_t(k)]);
  }
  // 4. Height of the tubes.
  double H = 0;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    if (std::int64_t(m.node_num[std::size_t(n)]) > 2 * std::int64_t(f.W)) continue;
    const double* p = m.node_xyz[std::size_t(n)];
    if (p[1] > x_min && p[1] < x_max && p[2] > y_min && p[2] < y_max) H = std::max(H, p[3]);
  }
  // 5.
  const double R = f.R;
  ps.zza[0] = ps.zza[1] * 0.5;
  ps.zza[2] = ps.zza[1] + (ps.zza[2] - ps.zza[1]) / R;
  ps.zzb[0] = ps.zzb[1] + (H - ps.zzb[1]) / 2;
  ps.zzb[2] = ps.zzb[1] - (ps.zzb[1] - ps.zzb[2]) / R;
  ps.zz1 = {-3, 0, ps.zza[0]};
  ps.zz2 = {H + 2.5, H, ps.zzb[0]};
  // 6. Marks of the nodes inside the widened tube box.
  clear_marks(st);
  if (marks_fit(st)) {
    const std::array<const std::array<double, 3>*, 4> triples{&ps.zza, &ps.zzb, &ps.zz1, &ps.zz2};
    auto& g = m.out_group_member;
    for (std::int32_t n = 1; n <= m.node_count; ++n) {
      const double* p = m.node_xyz[std::size_t(n)];
      if (!(p[1] > x_min - 0.1 && p[1] < x_max + 0.1 && p[2] > y_min - 0.1 && p[2] < y_max + 0.1)) continue;
      for (std::int32_t k = 1; k <= kLevels; ++k) {
        const double level = (*triples[std::size_t(k - 1) / 3])[std::size_t(k - 1) % 3];
        if (std::fabs(p[3] - level) < (k == 7 ? 0.505 : 0.2)) g[std::size_t(k)][n] = 1;
      }
    }
  }
  // 7.
  n_atai_pipe_heikin_mae_2(st);
}

void n_atai_pipe_heikin_mae_2(State& st) {
  auto& ps = st.post;
  if (ps.pipe_mid_flag[1] >= kUsedGroup) return;
  auto& m = st.model;
  auto& f1 = st.forms;
  // 1.
  auto& bar = f1.form1_progress.ProgressBar1;
  bar.visible = true;
  bar.max = 4 * m.node_count + 1;
  bar.position = 0;
  f1.form1_view.Panel26.visible = false;
  // 2. For each group the middle level and its neighbours below and above.
  for (std::int32_t g = 1; g <= 4; ++g) {
    auto& kept = ps.pipe_triples[std::size_t(g)];
    kept.clear();
    std::int32_t found = 0;
    if (marks_fit(st)) {
      const std::int32_t mid = 3 * g - 1;
      std::vector<std::int32_t> lower, upper;
      for (std::int32_t n = 1; n <= m.node_count; ++n) {
        if (marked(st, n, mid - 1)) lower.push_back(n);
        if (marked(st, n, mid + 1)) upper.push_back(n);
      }
      const NearIndex below(st, lower), above(st, upper);
      for (std::int32_t r = 1; r <= m.node_count; ++r) {
        if (r % 100 == 0) bar.position = (g - 1) * m.node_count + r;
        if (!marked(st, r, mid)) continue;
        const std::int32_t a = below.last_near(r), b = above.last_near(r);
        if (a == 0 || b == 0) continue;
        ++found;
        if (kept.size() < PostState::pipe_triples_max) kept.push_back({a, r, b});
      }
    }
    // 3.
    ps.pipe_mid_flag[std::size_t(g)] = found;
  }
  report_too_many(st);
  // 4.
  smooth_triples(st);
  // 5.
  bar.position = 0;
  bar.visible = false;
}

void n_atai_pipe_heikin(State& st) {
  const FinModel f = fin_model(st);
  if (!active(st, f)) return;
  auto& v = st.model.node_plot_value;
  // 1. The fins' tube-row nodes: mean of the tube sections on both sides of the fin.
  for (std::int64_t i = 2; i <= f.F - 1; ++i)
    for (std::int64_t j = 1; j <= f.T; ++j) {
      const std::int32_t to = index_of(st, (i - 1) * f.S + f.N0 + j - 1);
      const std::int32_t a = index_of(st, last_section_before(f, i, j));
      const std::int32_t b = index_of(st, (i - 1) * f.S + f.N0 + j + f.P - 1);
      if (to == 0 || a == 0 || b == 0) continue;
      v[std::size_t(to)] = mean(v[std::size_t(a)], v[std::size_t(b)]);
    }
  // 2.
  smooth_triples(st);
  // 3.
  report_too_many(st);
}

}  // namespace post
