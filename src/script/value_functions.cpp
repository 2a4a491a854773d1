#include "script/value_functions.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "platform/files.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/not_available.h"
#include "script/queries.h"
#include "script/value_families.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace script {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

int system_type(const State& st) { return int(std::lround(st.mesh.coord_sys[0])); }

// Node number n (1..node_num_max) to its index, rebuilding the lookup once; 0 when missing.
std::int32_t node_idx(State& st, std::int64_t n) {
  if (n < 1 || n > st.app.node_num_max) return 0;
  return core::node_index_of(st, std::int32_t(n));
}

// Global coordinate `axis` (1..3) of node index k, or the current system's one.
double node_coordinate(State& st, std::int32_t k, std::int32_t axis, bool global) {
  const double* p = st.model.node_xyz[std::size_t(k)];
  if (global) return p[axis];
  return local_point(st, p[1], p[2], p[3])[std::size_t(axis - 1)];
}

// Corner slots of element row e: the element's shape decides which slots are corners.
int element_corners(const State& st, std::int32_t e, std::array<int, 8>& slots) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  const bool negative_type = st.model.elem_attr[std::size_t(e)][3] < 0;
  const bool wedge = c[3] == c[4];
  int n = 0;
  if (c[3] >= 1 && c[4] >= 1) {
    if (c[5] >= 1 && c[8] >= 1) {
      if (wedge)
        slots = {1, 2, 3, 5, 6, 7, 0, 0}, n = 6;
      else
        slots = {1, 2, 3, 4, 5, 6, 7, 8}, n = 8;
      if (negative_type) n = n == 8 ? 4 : 3;  // second-order shells: their corner slots only
    } else {
      slots = {1, 2, 3, 4, 0, 0, 0, 0};
      n = wedge ? 3 : 4;
    }
  } else {
    slots = {1, 2, 0, 0, 0, 0, 0, 0};
    n = 2;
  }
  return n;
}

// Adds the corners of element row e to sum/count. False when a corner node does not exist.
bool add_element_corners(State& st, std::int32_t e, std::int32_t axis, bool global, double& sum,
                         double& count) {
  std::array<int, 8> slots{};
  const int n = element_corners(st, e, slots);
  for (int c = 0; c < n; ++c) {
    const std::int32_t k = node_idx(st, st.model.elem_conn[std::size_t(e)][slots[std::size_t(c)]]);
    if (k == 0) return false;
    sum += node_coordinate(st, k, axis, global);
    count += 1.0;
  }
  return true;
}

double mean_or_undefined(double sum, double count) { return count >= 0.9 ? sum / count : kUndefined; }

// The message for value functions whose family this build does not have; the call counts as
// answered so that the keyword is not evaluated again as an expression.
double not_available(State& st, std::int32_t i, const std::string& keyword) {
  say(st, i, "Error: value function " + keyword + " is not available in this build",
      "エラー　値関数 " + keyword + " はこの版では利用できません");
  st.script.values.atai_flag = true;
  return kUndefined;
}

// File existence: the name as given when it carries a drive, else in the work folder.
double file_exists_value(State& st, std::string& expl) {
  const std::string& name = item(st, 3);
  auto try_path = [&](const std::string& path) {
    return path.size() >= 2 && path[1] == ':' && platform::file_exists(st.plat, path);
  };
  const double value = (try_path(name) || try_path(st.app.work_folder + name)) ? 1.0 : 0.0;
  const std::string v = value > 0 ? "1" : "0";
  expl = st.english_ui ? "if exist then 1 no exist then 0.  Result=" + v : "（ファイル存在で決定されます)" + v;
  return value;
}

// The node and element coordinate statements (nodex, nodey, nodez, nodes, elemx, elemy, elemz).
double coordinate_statement(State& st, std::int32_t i, const std::string& kw, std::string& expl) {
  const bool en = st.english_ui;
  const bool node_form = kw[0] == 'n';
  const bool exists_form = kw == "nodes";
  const std::string c = item(st, 2).substr(4, 1);  // the axis letter as written
  const std::int32_t axis = kw[4] == 'x' ? 1 : kw[4] == 'y' ? 2 : 3;
  const std::string i3 = lower_ascii(item(st, 3));
  const std::string i4 = lower_ascii(item(st, 4));
  const std::string i6 = lower_ascii(item(st, 6));
  auto is_global_word = [](const std::string& w) { return w == "zentai" || w == "global"; };

  // 1. Average over the selection.
  if (i3 == "sall") {
    double value = kUndefined;
    if (exists_form) {
      expl = en ? "Node 0 ( sellected then set to 1 not sellected set to 0 )"
                : " 節点番号 0 が選択されているか否か。【選択=1　非選択=0】";
      return value;
    }
    const std::int32_t kx = i4 == "zentai" ? -axis : axis;
    value = node_form ? zahyou_gets(st, i, kx) : zahyou_getes(st, i, kx);
    if (value == kUndefined) {
      if (en) {
        expl = "Node sall does not exist so set to -123456789";
      } else {
        expl = node_form ? "（節点番号 " : "（要素番号 ";
        expl += "sall が存在しません。値は-123456789";
      }
    } else if (en) {
      expl = " Set by sellected Average " + c + " coordinate";
    } else {
      expl = node_form ? "（選択節点 の " : "（選択要素 の ";
      expl += c + " 座標値を平均算出）";
    }
    return value;
  }

  // 2. Number forms: first number, last number, step.
  const bool error_before = st.script_error;
  auto failed = [&]() { return !error_before && st.script_error; };
  const std::int32_t p = Buf_to_Int(st, i, item(st, 3));
  if (failed()) return kUndefined;
  std::int32_t q = p;
  if (!item(st, 4).empty() && !is_global_word(i4)) {
    q = Buf_to_Int(st, i, item(st, 4));
    if (failed()) return kUndefined;
    if (q == 0) q = p;
  }
  std::int32_t s = 1;
  if (p != q) {
    if (!item(st, 5).empty()) {
      s = Buf_to_Int(st, i, item(st, 5));
      if (failed()) return kUndefined;
    } else {
      s = std::int32_t(std::max<std::int64_t>(std::llabs(std::int64_t(q) - p), 1));
    }
  }
  const std::string ps = std::to_string(p), qs = std::to_string(q), ss = std::to_string(s);

  // 3. Existence of nodes.
  if (exists_form) {
    expl = en ? "Node " + ps + " ( sellected then set to 1 not sellected set to 0 )"
              : " 節点番号 " + ps + " が選択されているか否か。【選択=1　非選択=0】";
    return zahyou_getn(st, i, p, q, s, 4);
  }

  // 4. Coordinates: global when asked, else in the current system.
  const bool global = is_global_word(i4) || is_global_word(i6);
  std::string label;
  if (global)
    label = en ? (node_form ? " Global" : " global") : "　全体系";
  else
    // Only a cylindrical system has coordinates of its own here; the others give global ones.
    label = system_type(st) != 11 ? (en ? " Global" : "　全体系") : (en ? " Local" : "　円筒系");
  const std::int32_t kx = global ? -axis : axis;
  const double value = node_form ? zahyou_getn(st, i, p, q, s, kx) : zahyou_gete(st, i, p, q, s, kx);

  const bool single = p == q;
  if (value == kUndefined) {
    if (node_form)
      expl = en ? " Node " + ps + " Does not Exist  set to -123456789" : "Node " + ps + " does not exist so set to -123456789";
    else if (en)
      expl = " Elem " + ps + " Does not Exist  set to -123456789";
    else
      expl = (single ? "elem " : "Elem ") + ps + " does not exist so set to -123456789";
    // No message: scripts test the value to branch on a missing node or element.
    return value;
  }
  const std::string what_en = node_form ? "Node " : "Elem ";
  const std::string what_ja = node_form ? "（節点番号 " : "（要素番号 ";
  if (single)
    expl = en ? " Set by " + c + " coordinate at " + what_en + ps
              : what_ja + ps + " の " + c + " 座標値から設定" + label + "）";
  else
    expl = en ? " Set by " + c + " coordinate at " + what_en + "from " + ps + " to " + qs + " Step=" + ss + label
              : what_ja + ps + " ～" + qs + " の " + c + " 座標から設定　ステップ=" + ss + label + " )";
  return value;
}

bool is_one_of(std::string_view kw, std::initializer_list<std::string_view> words) {
  for (auto w : words)
    if (kw == w) return true;
  return false;
}

}  // namespace

bool node_exist(State& st, std::int32_t i, std::int32_t nn) {
  if (node_idx(st, std::llabs(std::int64_t(nn))) > 0) return true;
  if (nn <= -2)
    say(st, i, "ERROR ERROR Node" + std::to_string(nn) + " does not exist",
        "エラー 節点 " + std::to_string(nn) + " が存在しません");
  return false;
}

double zahyou_getn(State& st, std::int32_t i, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                   std::int32_t kx) {
  const std::int32_t base = st.mesh.sel_counters[0];
  const std::int32_t axis = kx == 4 ? 1 : std::abs(kx);
  const bool global = kx < 0 || system_type(st) == 0;
  const bool cylindrical = st.mesh.coord_sys[0] == 11.0;
  double sum = 0.0, count = 0.0;
  auto result = [&]() { return kx == 4 ? (count >= 0.9 ? 1.0 : 0.0) : mean_or_undefined(sum, count); };

  if (i1 == i2) {
    const std::int64_t n = std::llabs(std::int64_t(i1));
    const std::int32_t k = node_idx(st, n);
    if (k == 0) {
      node_exist(st, i, i1);
      return kUndefined;
    }
    if (n >= base) {
      sum = node_coordinate(st, k, axis, global);
      count = 1.0;
    }
    return result();
  }

  const std::int64_t lo = std::min(i1, i2);
  const std::int64_t span = std::llabs(std::int64_t(i2) - i1);
  const std::int64_t step = i3 == 0 ? (span == 0 ? 1 : span) : i3;
  const std::int64_t nodes = span / step + 1;
  for (std::int64_t m = 0; m < nodes; ++m) {
    const std::int64_t n = lo + m * std::llabs(step);
    const std::int32_t k = node_idx(st, n);
    if (k == 0) {
      node_exist(st, i, std::int32_t(std::min<std::int64_t>(n, INT32_MAX)));
      return kUndefined;
    }
    if (n < base) {
      count = 0.0;
      break;
    }
    if (global || cylindrical) {
      sum += node_coordinate(st, k, axis, global);
      count += 1.0;
    }
  }
  return result();
}

double zahyou_gete(State& st, std::int32_t i, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                   std::int32_t kx) {
  (void)i;
  const std::int32_t axis = std::min(std::abs(kx), 3);
  // Any system but the cylindrical one gives global coordinates (a spherical system has no
  // coordinates of its own here).
  const bool global = kx < 0 || st.mesh.coord_sys[0] != 11.0;
  const std::int64_t a = std::llabs(std::int64_t(i1)), b = std::llabs(std::int64_t(i2));
  const std::int64_t span = std::llabs(b - a);
  std::int64_t first = a, rows = 1, step = 1;
  if (a != b) {
    step = i3 == 0 ? span : i3;
    rows = span / step + 1;
    first = std::min(a, b);
  }
  double sum = 0.0, count = 0.0;
  for (std::int64_t m = 0; m < rows; ++m) {
    const std::int64_t e = first + m * std::llabs(step);
    if (e < st.mesh.sel_counters[1] || e > st.model.elem_count ||
        !add_element_corners(st, std::int32_t(e), axis, global, sum, count)) {
      count = 0.0;
      break;
    }
  }
  return mean_or_undefined(sum, count);
}

double zahyou_gets(State& st, std::int32_t i, std::int32_t kx) {
  (void)i;
  const std::int32_t axis = std::clamp(std::abs(kx), 1, 3);
  const int type = system_type(st);
  const bool global = type == 0 || kx <= -1;
  if (!global && st.mesh.coord_sys[0] != 11.0) return kUndefined;
  double sum = 0.0, count = 0.0;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) {
    if (st.model.node_flag[std::size_t(k)][2] != 1 || st.model.node_num[std::size_t(k)] < st.mesh.sel_counters[0])
      continue;
    sum += node_coordinate(st, k, axis, global);
    count += 1.0;
  }
  return mean_or_undefined(sum, count);
}

double zahyou_getes(State& st, std::int32_t i, std::int32_t kx) {
  (void)i;
  const std::int32_t axis = std::clamp(std::abs(kx), 1, 3);
  const bool global = kx <= -1 || st.mesh.coord_sys[0] != 11.0;
  double sum = 0.0, count = 0.0;
  for (std::int32_t e = std::max(st.mesh.sel_counters[1], 1); e <= st.model.elem_count; ++e) {
    if (st.model.elem_flag[std::size_t(e)][2] != 1) continue;
    if (!add_element_corners(st, e, axis, global, sum, count)) return kUndefined;
  }
  return mean_or_undefined(sum, count);
}

double define_atai(State& st, std::int32_t i) {
  ValueFunctionState& vf = st.script.values;
  vf.atai_flag = false;
  vf.buf_atai.clear();
  const std::string kw = lower_ascii(item(st, 2));
  const std::string_view k = kw;
  double value = kUndefined;
  std::string expl;

  auto ends = [&](std::string_view tail) { return k.ends_with(tail); };
  const bool error_before = st.script_error;
  bool claimed = true;
  if (is_one_of(k, {"rx", "ry", "rz"})) {
    if (!item(st, 3).empty()) {
      value = arc_centre(st, i, k, expl);
    } else {
      // A variable of that name: the keyword is evaluated as an expression.
      value = Buf_To_Float(st, i, item(st, 2));
      expl = " Atai=" + core::float_to_str(value);
    }
  } else if (k.starts_with("file") && (ends("exist") || ends("exists"))) {
    value = file_exists_value(st, expl);
  } else if (k.starts_with("kyori") || k.starts_with("dist") || k.starts_with("zahy") ||
             k.starts_with("coordina")) {
    value = two_point_measure(st, i, k, expl);
  } else if (is_one_of(k, {"nodex", "nodey", "nodez", "nodes", "elemx", "elemy", "elemz"})) {
    value = coordinate_statement(st, i, kw, expl);
    // An argument that could not be evaluated has been reported; the keyword is not evaluated
    // again as an expression.
    if (expl.empty()) vf.atai_flag = true;
  } else if (is_one_of(k, {"quadm", "quadp"})) {
    value = quadratic_root(st, i, k, expl);
  } else if (k == "digi_n") {
    value = digit_of(st, i, expl);
  } else if (is_one_of(k, {"nkyori", "ndis"})) {
    value = chain_node(st, i, expl);
  } else if (is_one_of(k, {"taiseki", "volume_e", "menseki", "surface_e"})) {
    // The totals belong to the element commands.
    const auto total = st.handlers.volume_or_area;
    if (total == nullptr) return not_available(st, i, kw);
    value = total(st, i, k, expl);
  } else if (k.starts_with("snear") || k.starts_with("near")) {
    // The search and the moves belong to the selection commands.
    const auto near = st.handlers.near_value;
    if (near == nullptr) return not_available(st, i, kw);
    value = near(st, i, k, expl);
  } else if (k.size() >= 6 && (k.substr(1, 5) == "mai_s" || ends("min_s") || ends("max_s"))) {
    value = selection_extreme(st, i, k, expl, claimed);
  } else if (is_one_of(k, {"tan", "-tan", "abstan", "-abstan", "btan", "-btan", "kaku", "-kaku", "tang", "-tang"})) {
    value = slope_of(st, i, k, expl);
  } else {
    claimed = false;
  }
  // The last rows: the parameter-change test and the line geometry; other keywords are handed
  // back unanswered.
  if (!claimed && lower_ascii(item(st, 3)) == "change") value = parameter_change(st, i, expl, claimed);
  if (!claimed) {
    if (k.starts_with("koute") || k.starts_with("kowte") || k.starts_with("sesse") || k.starts_with("sewse"))
      value = line_geometry(st, i, k, expl);
    else
      return kUndefined;
  }
  // A family that stopped the run on its error has answered: the keyword is not evaluated again
  // as an expression, and no undefined or non-finite value passes as a result.
  if (!error_before && st.script_error) vf.atai_flag = true;
  if (!std::isfinite(value)) {
    if (!st.script_error)
      say(st, i, "ERROR The value of " + kw + " cannot be computed", "エラー　" + kw + " の値を計算できません");
    vf.atai_flag = true;
    return kUndefined;
  }

  // Explanation line of an answered keyword.
  if (!expl.empty()) {
    vf.buf_atai = st.english_ui ? "   Temporary " + item(st, 1) + " has been set to " +
                                      core::henkan_xxx_keta_e2(value, 8, 2) + " .  " + expl
                                : "  変数 " + item(st, 1) + " を " + core::henkan_xxx_keta_e2(value, 10, 2) +
                                      " に設定  " + expl;
    vf.atai_flag = true;
  }
  return value;
}

}  // namespace script
