/*
 * Shared steps for commands that copy nodes by number: reading the items, checking the target
 * numbers, working out positions, storing rows and reporting problems. Planning and storing are
 * separate stages, because planning puts temporary marks in the number-to-index table that storing
 * relies on. For one source node, positions are computed in a working system, turned back to
 * global coordinates and stored copy by copy, with a callback told of each result. Triples use
 * elements 1 to 3 for the axes. Script evaluation reports failure through the shared error flag,
 * so code here compares it with its earlier state.
 */
#include "mesh/node_copy_common.h"

#include <cmath>
#include <cstdlib>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_copy_support.h"
#include "mesh/node_define.h"
#include "mesh/node_ranges.h"
#include "script/command_vars.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/queries.h"
#include "script/variable_cmd.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"

namespace mesh::copy {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// Returns the row of node n, or 0. The lookup must agree in both directions, so a stale entry or a
// planning mark of -1 counts as no node.
std::int32_t existing(const core::ModelTables& m, std::int64_t n) {
  if (n < 1 || n >= std::int64_t(m.node_num_to_idx.size())) return 0;
  const std::int32_t k = m.node_num_to_idx[std::size_t(n)];
  return k >= 1 && k <= m.node_count && m.node_num[std::size_t(k)] == n ? k : 0;
}

// Resets every marked entry to 0 unconditionally. A planner must therefore end before its numbers
// are stored, or the lookup entries of the new nodes would be wiped.
Planner::~Planner() {
  for (std::int32_t n : marked_) m_.node_num_to_idx[std::size_t(n)] = 0;
}

Planner::Result Planner::add(std::int64_t number) {
  if (number >= node_num_max_ || number >= std::int64_t(m_.node_num_to_idx.size())) return TooLarge;
  if (number <= 0) return NotPositive;
  // An existing node or a number planned earlier is still Ok, but is not marked again, so marked_
  // holds each new number once.
  if (!exists(number)) {
    // A mark that no node index can be: the entry is restored when planning ends.
    m_.node_num_to_idx[std::size_t(number)] = -1;
    marked_.push_back(std::int32_t(number));
  }
  return Ok;
}

bool Planner::exists(std::int64_t n) const {
  if (existing(m_, n) != 0) return true;
  return n >= 1 && n < std::int64_t(m_.node_num_to_idx.size()) && m_.node_num_to_idx[std::size_t(n)] == -1;
}

// Row 0 is not used, so a table of 101 rows ends at row 100: with 90 nodes, 10 fresh ones fit and
// 11 do not. The sum is 64-bit so that a huge request cannot wrap.
bool rows_fit(const core::ModelTables& m, std::int64_t fresh, std::int64_t last_row) {
  const std::int64_t table_last = std::int64_t(m.node_xyz.rows()) - 1;
  return std::int64_t(m.node_count) + fresh <= std::min(last_row, table_last);
}

Written write_copy(State& st, std::int32_t number, const Triple& xyz, std::int32_t src, bool with_data) {
  // Must be asked before the store, which itself makes the number exist. Index 0 from the store
  // means there is no row to copy data into.
  const bool had = existing(st.model, number) != 0;
  const core::NodeStoreResult r = core::node_store(st, number, xyz);
  Written w{r.index, !had && r.index != 0};
  if (w.index != 0 && with_data && src >= 1) {
    auto& v = st.model.node_vec;
    for (int c = 1; c <= 4; ++c) v[std::size_t(w.index)][c] = v[std::size_t(src)][c];
  }
  return w;
}

// Passes name and number to the variable command through items 1 and 2, then puts the old texts
// back. They are saved by value because items refers to the live script state.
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
  const core::Point3 w = script::local_point(st, p[1], p[2], p[3]);
  return {0, w[0], w[1], w[2]};
}

Triple to_global(State& st, const Triple& w, bool cylindrical) {
  if (!cylindrical) return w;
  const core::Point3 g = script::Define_xyz(st, w[1], w[2], w[3]);
  return {0, g[0], g[1], g[2]};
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

std::string vtext(double v) { return core::henkan_xxx_keta_e2(v, 10, 2); }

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

// Splits the code found in items 6 to 8 into flags: the sign, the thousands and the last three
// digits. For example, -3111 sets by_copy, by_source, sel, mot and all_names, while 1111 sets
// by_source, sel and all_names.
Keys read_keys(const State& st) {
  Keys k;
  k.code = spell_check_i(item(st, 6) + item(st, 7) + item(st, 8));
  const std::int32_t a = std::abs(k.code);
  k.by_source = a >= 1001;
  k.sel = k.by_source && (a / 1000 == 1 || a / 1000 == 3);
  k.mot = k.by_source && a / 1000 >= 2;
  k.by_copy = k.code < 0;
  k.all_names = k.by_source && a % 1000 == 111;
  return k;
}

// Makes copies c_first to N of the source in row k. False means a new script error or a source at
// the sphere centre; copies stored before an error in the loop stay stored.
bool copy_rows(State& st, std::int32_t i, Placement& pl, std::int32_t k, std::int64_t c_first,
               const std::function<std::int64_t(std::int64_t)>& number,
               const std::function<void(std::int64_t, const Written&)>& written) {
  const bool error_before = st.script_error;
  const bool cylindrical = pl.type == 11, sphere = pl.type == 12;
  // Fills pl.v for the axes not kept, an empty item giving 0. An error flag already set on entry
  // does not stop the copy, only one raised here.
  auto evaluate_free_axes = [&]() -> bool {
    for (int a = 1; a <= 3; ++a) {
      if (pl.kept[std::size_t(a)]) continue;
      pl.v[std::size_t(a)] = item(st, a + 5).empty() ? 0.0 : script::Buf_To_Float(st, i, item(st, a + 5));
      if (!error_before && st.script_error) return false;
    }
    return true;
  };
  Triple p = working(st, k, cylindrical);
  if (pl.keys.by_source && !sphere) {
    if (pl.keys.sel) script::Set_hensuu_zah1(st, i, k);
    else script::Set_hensuu_zah2(st, i, k);
    // Without the copy index, the expressions depend on the source alone, so one evaluation serves
    // all its copies.
    if (!pl.keys.by_copy && !evaluate_free_axes()) return false;
  }
  // Spherical: the ray from the origin through the source.
  const auto& O = st.mesh.coord_sys;
  double R0 = 1.0;
  if (sphere) {
    R0 = std::sqrt(std::pow(p[1] - O[1], 2) + std::pow(p[2] - O[2], 2) + std::pow(p[3] - O[3], 2));
    // The ray has no direction here, and later steps divide by R0.
    if (R0 == 0.0) {
      const std::string t = "エラー　節点座標が、球座標中心と一致するので、処理できません。";
      script::say(st, i, t, t);
      return false;
    }
  }
  if (pl.graded)
    for (int a = 1; a <= 3; ++a) {
      const double s = p[std::size_t(a)];
      if (sphere)
        Fill_Node_Fill_KX(st, a, std::int32_t(pl.N - 2), s, O[std::size_t(a)] + (s - O[std::size_t(a)]) * pl.v[1] / R0, pl.ratio);
      else if (!pl.kept[std::size_t(a)])
        Fill_Node_Fill_KX(st, a, std::int32_t(pl.N - 2), s, rule_target(pl.rule, s, pl.v[std::size_t(a)]), pl.ratio);
    }
  for (std::int64_t c = c_first; c <= pl.N; ++c) {
    // A copy may land on the source's own number and move it; type 0 then continues from the moved
    // position, while other types keep the one read at the start.
    if (pl.type == 0) p = working(st, k, false);  // the source as it stands now
    Triple q{};
    if (pl.keys.by_copy && !sphere) {
      // The copy index must be set before the expressions that may use it are evaluated.
      script::Set_hensuu_kai(st, i, std::int32_t(c));
      if (!evaluate_free_axes()) return false;
      const double w = pl.rule == Rule::M || pl.rule == Rule::I ? 0.0 : 1.0;
      for (int a = 1; a <= 3; ++a)
        q[std::size_t(a)] = pl.kept[std::size_t(a)] ? p[std::size_t(a)] : w * p[std::size_t(a)] + pl.v[std::size_t(a)];
    } else {
      for (int a = 1; a <= 3; ++a) {
        const double s = p[std::size_t(a)];
        if (!sphere && pl.kept[std::size_t(a)]) {
          q[std::size_t(a)] = s;
        } else if (pl.graded) {
          // Columns 4 to 6 of node_xyz serve as work space for the graded positions, with copy c
          // at row c - 1.
          q[std::size_t(a)] = c == 1 ? s : st.model.node_xyz[std::size_t(c - 1)][a + 3];
        } else if (sphere) {
          const double t = double(c - 1) / double(pl.N - 1);
          // Moves the radius evenly from R0 to v[1] along the ray. With R0 = 2, v[1] = 6, N = 3,
          // copy 2 has t = 0.5 and radius 4, twice the source's distance. N must be at least 2.
          q[std::size_t(a)] = O[std::size_t(a)] + (s - O[std::size_t(a)]) * ((1 - t) * R0 + t * pl.v[1]) / R0;
        } else {
          q[std::size_t(a)] = rule_value(pl.rule, s, pl.v[std::size_t(a)], c, pl.N);
        }
      }
    }
    written(c, write_copy(st, std::int32_t(number(c)), to_global(st, q, cylindrical), k, pl.with_data));
  }
  return true;
}

// Takes back rows appended after old_count. Nodes that already existed and were overwritten keep
// their new values.
void drop_appended(State& st, std::int32_t old_count) {
  auto& m = st.model;
  for (std::int32_t k = old_count + 1; k <= m.node_count; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    // Clears the entry only if it still points at this row, so a number held by another row stays
    // findable.
    if (n >= 1 && std::size_t(n) < m.node_num_to_idx.size() && m.node_num_to_idx[std::size_t(n)] == k)
      m.node_num_to_idx[std::size_t(n)] = 0;
  }
  m.node_count = std::min(m.node_count, old_count);
  st.mesh.lookup_synced_count = -1;
}

void say_one_copy(State& st, std::int32_t i) {
  script::say(st, i, "Omit Copy process because copy number eq. to 1", "コピー数１です　コピーは実施しません");
}

void say_system_type(State& st, std::int32_t i, int type) {
  script::say(st, i, "Error Error something is wrong at node copy. coordinate=" + std::to_string(type),
              "エラー　設定に問題があります　座標系=" + std::to_string(type));
}

void say_cylindrical_mirror(State& st, std::int32_t i) {
  script::say(st, i, "ERROR ERROR Symmetry copy is not acceptable", "エラー　対称性の利用は円筒径はYとZのみ可能です");
}

void say_number_not_positive(State& st, std::int32_t i) {
  script::say(st, i, "Error error node number must be greater than zer0", "エラー　節点番号は正の整数でなくてはなりません。");
}

// True means the number was refused and the caller should stop. The given texts are used only for
// TooLarge.
bool say_refused(State& st, std::int32_t i, Planner::Result r, const std::string& en, const std::string& ja) {
  if (r == Planner::TooLarge) script::say(st, i, en, ja);
  if (r == Planner::NotPositive) say_number_not_positive(st, i);
  return r != Planner::Ok;
}

// Stops at the first new script error, leaving later fields unset. With item 3 = 5 and items 4 and
// 5 empty, the range is 5 to 5, step 1.
bool read_count_range(State& st, std::int32_t i, CountRange& r) {
  const bool error_before = st.script_error;
  auto failed = [&] { return !error_before && st.script_error; };
  r.N = script::Buf_to_Int(st, i, item(st, 1));
  if (failed()) return false;
  r.nA = script::Buf_to_Int(st, i, item(st, 3));
  if (failed()) return false;
  r.nB = item(st, 4).empty() ? r.nA : script::Buf_to_Int(st, i, item(st, 4));
  if (failed()) return false;
  r.step = item(st, 5).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 5));
  if (failed()) return false;
  // A zero step would never advance through the range; a negative one is passed on as it is.
  if (r.step == 0) r.step = 1;
  return true;
}

double distance(const Triple& a, const Triple& b) {
  const double dx = a[1] - b[1], dy = a[2] - b[2], dz = a[3] - b[3];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace mesh::copy
