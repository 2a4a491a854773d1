#include "mesh/node_copy_common.h"

#include "app/number_format.h"
#include "app/state.h"
#include "mesh/node_define.h"
#include "mesh/node_ranges.h"
#include "script/queries.h"
#include "script/variable_cmd.h"

namespace mesh::copy {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

std::int32_t existing(const State& st, std::int64_t n) {
  const auto& m = st.model;
  if (n < 1 || n >= std::int64_t(m.node_num_to_idx.size())) return 0;
  const std::int32_t k = m.node_num_to_idx[std::size_t(n)];
  return k >= 1 && k <= m.node_count && m.node_num[std::size_t(k)] == n ? k : 0;
}

Planner::~Planner() {
  for (std::int32_t n : marked_) st_.model.node_num_to_idx[std::size_t(n)] = 0;
}

Planner::Result Planner::add(std::int64_t number) {
  if (number >= st_.app.node_num_max || number >= std::int64_t(st_.model.node_num_to_idx.size())) return TooLarge;
  if (number <= 0) return NotPositive;
  if (!exists(number)) {
    // A mark that no node index can be: the entry is restored when planning ends.
    st_.model.node_num_to_idx[std::size_t(number)] = -1;
    marked_.push_back(std::int32_t(number));
  }
  return Ok;
}

bool Planner::exists(std::int64_t n) const {
  if (existing(st_, n) != 0) return true;
  return n >= 1 && n < std::int64_t(st_.model.node_num_to_idx.size()) && st_.model.node_num_to_idx[std::size_t(n)] == -1;
}

bool rows_fit(const State& st, std::int64_t fresh, std::int64_t last_row) {
  const std::int64_t table_last = std::int64_t(st.model.node_xyz.rows()) - 1;
  return std::int64_t(st.model.node_count) + fresh <= std::min(last_row, table_last);
}

Written write_copy(State& st, std::int32_t number, const Triple& xyz, std::int32_t src, bool with_data) {
  const bool had = existing(st, number) != 0;
  const NodeStoreResult r = node_store(st, number, xyz);
  Written w{r.index, !had && r.index != 0};
  if (w.index != 0 && with_data && src >= 1) {
    auto& v = st.model.node_vec;
    for (int c = 1; c <= 4; ++c) v[std::size_t(w.index)][c] = v[std::size_t(src)][c];
  }
  return w;
}

void define_result(State& st, std::int32_t i, const std::string& name, std::int64_t n, bool name_node) {
  auto& items = st.script.script_items;
  const std::string saved1 = items[1], saved2 = items[2];
  items[1] = name;
  items[2] = std::to_string(n);
  script::Set_hensuu(st, -i);
  items[1] = saved1;
  items[2] = saved2;
  if (name_node) set_node_string(st, i, std::int32_t(n), 5, name);
}

Triple working(State& st, std::int32_t k, bool cylindrical) {
  const double* p = st.model.node_xyz[std::size_t(k)];
  if (!cylindrical) return {0, p[1], p[2], p[3]};
  script::Define_r_the(st, p[1], p[2], p[3]);
  const auto& w = st.mesh.xyz_work;
  return {0, w[1], w[2], w[3]};
}

Triple to_global(State& st, const Triple& w, bool cylindrical) {
  if (!cylindrical) return w;
  script::Define_xyz(st, w[1], w[2], w[3]);
  const auto& g = st.mesh.xyz_work;
  return {0, g[1], g[2], g[3]};
}

double rule_value(Rule r, double s, double v, std::int64_t c, std::int64_t N) {
  const double frac = N > 1 ? double(c - 1) / double(N - 1) : 0.0;
  switch (r) {
    case Rule::M: return (1 - frac) * s + frac * v;
    case Rule::K: return s + frac * v;
    case Rule::I: return (1 - frac) * s + frac * (2 * v - s);
    case Rule::Plain: break;
  }
  return s + double(c - 1) * v;
}

double rule_target(Rule r, double s, double v) { return r == Rule::M ? v : r == Rule::K ? s + v : 2 * v - s; }

std::string vtext(double v) { return app::henkan_xxx_keta_e2(v, 10, 2); }

std::string axis_text(bool english, Rule r, int axis, bool kept, double v, const std::string& s, bool add_lower) {
  const std::string X(1, char('X' + axis - 1));
  if (kept) return english ? X + " Original " : X + "座標は元の値 ";
  const std::string val = vtext(v) + s;
  switch (r) {
    case Rule::M: return english ? X + " " + val : X + "座標は" + val;
    case Rule::I: return english ? X + " Mirror at " + val : X + "座標対称値は" + val;
    case Rule::K: return english ? X + (add_lower ? " add " : " Add ") + val : "最終" + X + "座標増分 " + val;
    case Rule::Plain: break;
  }
  return vtext(v) + ",";
}

}  // namespace mesh::copy
