/*
 * Turns script names such as xxn(10) or 10.xy into reads and writes of node coordinates. Both
 * setters split the name, evaluate the node number, find or create the node, collect values by
 * axis slot and finish in set_slots, which turns them into the global coordinates held in
 * node_xyz. The getter runs the other way and never creates a node. The current coordinate system
 * in st.mesh steers all of this except the j forms, which are global. henkan_from_xmot_z is
 * separate: it writes a node's stored coordinates into expression text.
 */
#include "mesh/node_coord_stmt.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_ranges.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace mesh {

namespace {

using Triple = std::array<double, 4>;  // slots 1..3

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

enum class System { Global, Cylindrical, Other };

// Cylindrical needs exactly 11.0, while Global accepts what rounds to 0: a stored 0.4 is Global,
// 11.2 is Other.
System current_system(const State& st) {
  if (st.mesh.coord_sys[0] == 11.0) return System::Cylindrical;
  return std::lround(st.mesh.coord_sys[0]) == 0 ? System::Global : System::Other;
}

// Index of node n, creating it at the global origin when it does not exist. 0 when the number
// is outside 1..node_num_max-1 or the table is full (a message is written).
std::int32_t node_or_new(State& st, std::int32_t i, std::int32_t n, bool& created) {
  created = false;
  // The limit is tested for an existing node too, so one numbered node_num_max or higher falls
  // through to the refusal.
  if (std::int32_t k = core::node_index_of(st, n); k > 0 && n < st.app.node_num_max) return k;
  if (n < 1 || n >= st.app.node_num_max) {
    mesh::say_node_number_refused(st, i);
    return 0;
  }
  const core::NodeStoreResult r = core::node_store(st, n, {});
  if (r.index == 0) {
    mesh::say_node_table_full(st, i);
    return 0;
  }
  created = true;
  return r.index;
}

// Sets the given slots of node k: global values directly, or r, theta, z of the current
// cylindrical system through the conversions.
void set_slots(State& st, std::int32_t k, const Triple& values, const std::array<bool, 4>& given, bool global) {
  double* p = st.model.node_xyz[std::size_t(k)];
  if (global) {
    for (int a = 1; a <= 3; ++a)
      if (given[std::size_t(a)]) p[a] = values[std::size_t(a)];
    return;
  }
  // The node's present position is read in local terms first, so a slot that is not given keeps
  // its local value: with only r given as 8, a node at (5, t, z) goes to (8, t, z). Changing r
  // alone can move both global x and y, hence all three are written back.
  const core::Point3 l = script::local_point(st, p[1], p[2], p[3]);
  Triple local{0, l[0], l[1], l[2]};
  for (int a = 1; a <= 3; ++a)
    if (given[std::size_t(a)]) local[std::size_t(a)] = values[std::size_t(a)];
  const core::Point3 g = script::Define_xyz(st, local[1], local[2], local[3]);
  for (int a = 1; a <= 3; ++a) p[a] = g[std::size_t(a - 1)];
}

// Node reference text and suffix of a period reference (split at the last period).
struct PeriodRef {
  std::size_t periods = 0;
  std::string node, suffix;
};
// "10.x" gives one period, node "10" and suffix "x"; "a.b.x" gives two periods, node "a.b" and
// suffix "x". Without a period both texts stay empty, so callers test the count first.
PeriodRef split_period(const std::string& text) {
  PeriodRef r;
  const std::string low = script::lower_ascii(text);
  for (char c : low) r.periods += c == '.';
  const std::size_t at = low.rfind('.');
  if (at != std::string::npos) {
    r.node = low.substr(0, at);
    r.suffix = low.substr(at + 1);
  }
  return r;
}

// Text of a coordinate put into an expression in place of xmot, ymot or zmot.
std::string coordinate_word(double v) {
  if (std::fabs(v) < 0.001) return v < 0 ? "-0.0" : "0.0";
  char buf[64];
  // Rounding to six digits comes before the fixed format: 123456.789 becomes 1.23457e+05 and is
  // written as 123457.0000.
  std::snprintf(buf, sizeof buf, "%.5e", v);  // six significant digits
  const double six = std::strtod(buf, nullptr);
  // The rounded value decides, so 999999.7, which rounds to 1.00000e+06, already takes this
  // branch.
  if (std::fabs(six) >= 1e6) return core::float_to_str(six);
  std::snprintf(buf, sizeof buf, "%.4f", six);
  return buf;
}

}  // namespace

// True means the statement was recognised, even when it ended in an error message; the caller must
// not report it a second time.
bool xxn_set(State& st, std::int32_t i, const std::string& name) {
  // 1. The form.
  const std::string low = script::lower_ascii(name);
  // The bracket stands at index 3 in the one-axis forms and at index 4 in the three-axis ones:
  // "xyzn(10)" has head "xyzn" and mid "yzn(".
  const std::string head = low.substr(0, 4);
  const std::string mid = low.size() >= 5 ? low.substr(1, 4) : "";
  int slot = 0;  // 1..3 one coordinate, 0 all three
  bool always_global = false;
  if (head == "xxn(" || head == "yyn(" || head == "zzn(" || head == "xxj(" || head == "yyj(" || head == "zzj(") {
    slot = head[0] == 'x' ? 1 : head[0] == 'y' ? 2 : 3;
    always_global = head[2] == 'j';
  } else if (mid == "yzn(" || mid == "yzj(") {
    always_global = mid[2] == 'j';
  } else {
    return false;
  }
  const bool triple = slot == 0;

  // 2. Node number: the text between "(" and the last character.
  const std::size_t open = triple ? 4 : 3;
  // For "xxn(10)" the length is 7 - 3 - 2 = 2, giving "10". The size test keeps the unsigned
  // subtraction from wrapping on a bare "xxn(", which yields an empty text.
  const std::string number_text = name.size() > open + 1 ? name.substr(open + 1, name.size() - open - 2) : "";
  // Only an error raised by this evaluation ends the statement; a flag that was set beforehand
  // does not.
  const bool error_before = st.script_error;
  const std::int32_t n = script::Buf_to_Int(st, i, number_text);
  if (!error_before && st.script_error) return true;

  // A current-system statement in a spherical system changes nothing.
  const System sys = current_system(st);
  if (!always_global && sys == System::Other) {
    script::Write_Message(st, i, "エラー　球座標など　利用できません");
    return true;
  }

  // 3.-5. The node: created by every form except xyzn(.
  std::int32_t k = n >= 1 ? core::node_index_of(st, n) : 0;
  std::string text;
  const std::string ns = std::to_string(n);
  if (triple && !always_global) {
    if (k == 0) {
      script::say(st, i, "Error Error " + number_text + " has not defined yet", "エラー　節点" + number_text + "が未定義です");
      return true;
    }
  } else {
    bool created = false;
    k = node_or_new(st, i, n, created);
    if (k == 0) return true;
    text = "節点" + ns + "　" + name.substr(0, 3) + (created ? "　座標を新規で設定します " : "　座標を修正します");
    mesh::set_node_string(st, i, n, 1, name);
  }

  // 6. Store.
  Triple values{};
  std::array<bool, 4> given{};
  if (triple) {
    // Slot a reads item a + 1, so x, y and z come from items 2, 3 and 4.
    for (int a = 1; a <= 3; ++a) values[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, a + 1)), given[std::size_t(a)] = true;
  } else {
    // A one-axis form has its value in item 2 whichever axis it names; the other two slots stay
    // not given.
    values[std::size_t(slot)] = script::Buf_To_Float(st, i, item(st, 2));
    given[std::size_t(slot)] = true;
  }
  if (triple && !always_global)
    text = "節点" + ns + "　" + name.substr(0, 1) + "　座標設定を " + core::henkan_xxx_keta_e2(values[1], 9, 2) + " 修正します";
  // Other was turned away above for the forms that use the current system, so false here means
  // cylindrical.
  set_slots(st, k, values, given, always_global || sys == System::Global);

  // 7. Report.
  const double* p = st.model.node_xyz[std::size_t(k)];
  // The coordinates reported are the stored global ones, also after r, theta and z were entered.
  script::Write_Message(st, i,
                text + "節点番号=" + ns + "　節点数=" + std::to_string(st.model.node_count) + "  座標 (" +
                    core::henkan_xxx_keta_e2(p[1], 8, 2) + ", " + core::henkan_xxx_keta_e2(p[2], 8, 2) + ", " +
                    core::henkan_xxx_keta_e2(p[3], 8, 2) + ")");
  return true;
}

// A nonzero result covers refused references as well: "1.5.x" returns 2 after its message.
std::int32_t period_check_set(State& st, std::int32_t i, const std::string& name) {
  const PeriodRef ref = split_period(name);
  if (ref.periods == 0) return 0;
  auto illegal = [&]() { script::say(st, i, "Error Error illegal usage of period", "エラー　ピリオドは一度しか利用できません"); };
  if (ref.periods > 1) {
    illegal();
    return std::int32_t(ref.periods);
  }
  // The suffix names the slots and their value items.
  std::array<int, 4> item_of{};  // slot -> value item, 0 when not set
  if (ref.suffix == "x")
    item_of = {0, 2, 0, 0};
  else if (ref.suffix == "xy")
    item_of = {0, 2, 3, 0};
  else if (ref.suffix == "xz")
    item_of = {0, 2, 0, 3};
  else if (ref.suffix == "xyz")
    item_of = {0, 2, 3, 4};
  const System sys = current_system(st);
  // Refused before anything is made, so a refused reference creates no node.
  if (item_of[1] == 0 || sys == System::Other) {
    illegal();
    return 1;
  }
  const bool error_before = st.script_error;
  const std::int32_t n = script::Buf_to_Int(st, i, ref.node);
  if (!error_before && st.script_error) return 1;
  bool created = false;
  const std::int32_t k = node_or_new(st, i, n, created);
  if (k == 0) return 1;
  Triple values{};
  std::array<bool, 4> given{};
  for (int a = 1; a <= 3; ++a) {
    if (item_of[std::size_t(a)] == 0) continue;
    values[std::size_t(a)] = script::Buf_To_Float(st, i, item(st, item_of[std::size_t(a)]));
    given[std::size_t(a)] = true;
  }
  set_slots(st, k, values, given, sys == System::Global);
  return 1;
}

double period_check_get(State& st, std::int32_t i, const std::string& text) {
  const PeriodRef ref = split_period(text);
  if (ref.periods == 0) return kUndefined;
  if (ref.periods > 1) {
    script::say(st, i, "Error Error illegal usage of period", "エラー　ピリオドは一度しか利用できません");
    return kUndefined;
  }
  const std::int32_t n = script::Buf_to_Int(st, i, ref.node);
  const std::int32_t k = core::node_index_of(st, n);
  if (k == 0) {
    script::say(st, i, "Error Error " + ref.node + " has not defined yet", "エラー　節点" + ref.node + "が未定義です");
    return kUndefined;
  }
  // Reading takes a single axis; a suffix such as "xy", valid when setting, is refused here.
  const int axis = ref.suffix == "x" ? 1 : ref.suffix == "y" ? 2 : ref.suffix == "z" ? 3 : 0;
  if (axis == 0) {
    script::say(st, i, "Error Error illegal usage of period", "エラー　不適切な利用です");
    return kUndefined;
  }
  const double* p = st.model.node_xyz[std::size_t(k)];
  switch (current_system(st)) {
    case System::Global: return p[axis];
    // In a cylindrical system the suffixes x, y and z read r, theta and z; the point counts from
    // 0, the axis from 1.
    case System::Cylindrical: return script::local_point(st, p[1], p[2], p[3])[std::size_t(axis - 1)];
    default: return kUndefined;
  }
}

std::string henkan_from_xmot_z(const State& st, std::int32_t k, const std::string& text) {
  std::string s = script::lower_ascii(text);
  static constexpr std::array<const char*, 3> words{"xmot", "ymot", "zmot"};
  // Row k is used without a check, so the caller must pass the index of an existing node.
  const double* p = st.model.node_xyz[std::size_t(k)];
  std::size_t from = 0;
  for (;;) {
    std::size_t best = std::string::npos;
    int which = 0;
    for (int w = 0; w < 3; ++w) {
      const std::size_t at = s.find(words[std::size_t(w)], from);
      // npos is the largest size_t, so a missing word never wins and the leftmost hit of the three
      // is replaced first. With x = 1.5 and y = 0, "xmot+2*ymot" becomes "1.5000+2*0.0".
      if (at < best) best = at, which = w;
    }
    if (best == std::string::npos) return s;
    const std::string value = coordinate_word(p[which + 1]);
    s.replace(best, 4, value);
    from = best + value.size();  // a coordinate text holds none of the words
  }
}

}  // namespace mesh
