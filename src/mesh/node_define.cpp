/*
 * Carries out one node command line: it turns the script items into a node number and a position,
 * stores the node and reports where it lies. Lines with a second node number leave early for the
 * range command. Otherwise the position comes from another node, from two intersecting lines or
 * from typed values. Each form fills xyz[1..3], and T tells the later steps whether those values
 * are still cylindrical or already global. node_store receives global values only, so the
 * conversion has to come before it.
 */
#include "mesh/node_define.h"

#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/node_table.h"
#include "core/state.h"
#include "mesh/node_ranges.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "script/value_functions.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "script/script_state.h"
#include "core/model_tables.h"

namespace mesh {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

std::string num(double v) { return core::float_to_str(v); }

}  // namespace

void say_node_number_refused(State& st, std::int32_t i) {
  const std::string nmax = std::to_string(st.app.node_num_max);
  script::say(st, i, "Error Error Node Number must be greater than 0.　　amd must be less than " + nmax,
              "エラー   節点番号は、正の整数でないといけません。 上限値を超えても行けません" + nmax);
}

void say_node_table_full(State& st, std::int32_t i) {
  script::say(st, i, "Error Error Total number of nodes exceed limitation ",
              "エラー　節点数が　" + std::to_string(st.app.node_ele_max) + "　を超えています。");
}

void Set_setten(State& st, std::int32_t i) {
  auto& m = st.model;
  // Read before item 5 is tested, because the kouten form keeps a node of its second line in item
  // 5 and would otherwise be taken for a range.
  const std::string w2 = script::lower_ascii(item(st, 2));
  // 1. A second node number in item 5 makes it the range form.
  if (w2 != "kouten" && script::Buf_to_Int(st, i, item(st, 5)) >= 2) {
    if (item(st, 6).empty() && item(st, 7).empty() && item(st, 8).empty())
      script::say(st, i, "Error noe setting defined.", "エラー　設定されていません");
    else
      ranges::Set_setten(st, i);
    return;
  }

  // 2. Node number.
  int T = int(std::lround(st.mesh.coord_sys[0]));
  // Compared with the flag after the evaluation, so that only an error raised by this item ends
  // the line, not one already pending.
  const bool error_at_start = st.script_error;
  const std::int32_t n = script::Buf_to_Int(st, i, item(st, 1));
  if (!error_at_start && st.script_error) return;  // beyond the integer range: refused
  // The upper bound is exclusive: with node_num_max 1000, the last number accepted is 999.
  if (n < 1 || n >= st.app.node_num_max) return say_node_number_refused(st, i);

  // 3. The item's text names the node.
  set_node_string(st, i, n, 1, item(st, 1));

  // 4. Coordinates by form.
  std::array<double, 4> xyz{};
  // Marks the axes given as m or mm, whose present value the node keeps; index 0 is unused, as in
  // xyz.
  std::array<bool, 4> retained{};
  const bool error_before = st.script_error;
  if (w2 == "node") {
    const std::string ref = item(st, 3);
    const std::int32_t src = script::Buf_to_Int(st, i, ref);
    if (!error_before && st.script_error) return;
    const std::int32_t k = core::node_index_of(st, src);
    if (k == 0) {
      script::say(st, i, "Error " + ref + " not acceptable.", "エラー " + ref + " 未設定の可能性が高いです.");
      return;
    }
    for (int a = 1; a <= 3; ++a) xyz[std::size_t(a)] = m.node_xyz[std::size_t(k)][a];
    T = 0;  // the global place of the other node, in any current system
  } else if (w2 == "kouten") {
    // Two lines, each through two nodes, for the intersection value functions.
    auto& it = st.script.script_items;
    // Copied first because the new layout overlaps the old one: items 3 to 6 holding 1, 2, 3, 4
    // become node, 1, 2, node, 3, 4 in items 3 to 8.
    const std::string p1 = it[3], p2 = it[4], p3 = it[5], p4 = it[6], e = it[7], f = it[8];
    it[3] = "node", it[4] = p1, it[5] = p2, it[6] = "node", it[7] = p3, it[8] = p4, it[9] = e, it[10] = f;
    it[2] = "kouten_x";
    xyz[1] = script::define_atai(st, i);
    it[2] = "kouten_y";
    xyz[2] = script::define_atai(st, i);
    // Item 2 still reads kouten_y, so in the x-z plane the second coordinate returned is z.
    it[9].clear(), it[10].clear(), it[11] = "x-z";
    xyz[3] = script::define_atai(st, i);
    if (!error_before && st.script_error) return;
    // The value functions give global coordinates computed from the nodes; they are stored
    // as such in any current system rather than read again as cylindrical values.
    if (T == 11) T = 0;
  } else {
    // Axis a is read from item a + 1. An empty item leaves 0, so the items "5", "" and "m" give x
    // = 5, y = 0 and a kept z.
    for (int a = 1; a <= 3; ++a) {
      const std::string& t = item(st, a + 1);
      const std::string w = script::lower_ascii(t);
      if (w == "m" || w == "mm") {
        retained[std::size_t(a)] = true;
      } else if (!t.empty()) {
        xyz[std::size_t(a)] = script::Buf_To_Float(st, i, t);
        if (xyz[std::size_t(a)] == kUndefined) {
          script::say(st, i, "Error Error  figure is not correct  at x y or z.", "エラー   座標に、ミスがあります");
          return;
        }
      }
    }
  }

  // 5. No spherical coordinates.
  if (T == 12) {
    script::Write_Message(st, i, "エラーエラー　球座標系は　サポートされておりません。");
    return;
  }

  // 6.-8. Store; in a cylindrical system the retained coordinates come from the node's present
  // place in that system and all three are stored as global values.
  const bool any_retained = retained[1] || retained[2] || retained[3];
  const std::int32_t existing = core::node_index_of(st, n);
  // A number not yet in use has no present place from which m could take a value.
  if (existing == 0 && any_retained) {
    script::say(st, i, "ERROR ERROR Using m is not acceptable", "エラー　m　は利用できません");
    return;
  }
  if (T == 11) {
    if (any_retained) {
      const double* p = m.node_xyz[std::size_t(existing)];
      const core::Point3 w = script::local_point(st, p[1], p[2], p[3]);
      for (int a = 1; a <= 3; ++a)
        if (retained[std::size_t(a)]) xyz[std::size_t(a)] = w[std::size_t(a - 1)];
      // Cleared because xyz is about to become global. Keeping r = 2 while the angle goes from 0
      // to 90 changes both x and y, so no global axis may be held back.
      retained = {};
    }
    const core::Point3 g = script::Define_xyz(st, xyz[1], xyz[2], xyz[3]);
    for (int a = 1; a <= 3; ++a) xyz[std::size_t(a)] = g[std::size_t(a - 1)];
  }
  const core::NodeStoreResult r = core::node_store(st, n, xyz, retained);
  if (r.index == 0) return say_node_table_full(st, i);
  // Read back from the table, since in the global case xyz still holds 0 for a retained axis.
  const double* p = m.node_xyz[std::size_t(r.index)];
  const std::string x = num(p[1]), y = num(p[2]), z = num(p[3]);
  const std::string pre_en = r.existed ? "Re" : "", pre_ja = r.existed ? "再" : "";
  const std::string count = std::to_string(m.node_count);
  const std::string ns = std::to_string(n);
  // Only typed cylindrical values get here with 11; the node and kouten forms have set T to 0 and
  // report global coordinates alone.
  if (T == 11) {
    const core::Point3 w = script::local_point(st, p[1], p[2], p[3]);
    const std::string rr = num(w[0]), th = num(w[1]), zc = num(w[2]);
    script::say(st, i,
                "Node " + ns + " has been " + pre_en + "set at (" + x + ", " + y + ", " + z +
                    ")    Cylindrical coordinate(r,th,z) =  (" + rr + ", " + th + ", " + zc + ")",
                "節点 " + ns + " を  (" + x + ", " + y + ", " + z + ") に" + pre_ja + "設定しました。  円筒座標系は（" + rr +
                    ", " + th + ", " + zc + ")　です");
  } else {
    script::say(st, i,
                "Node " + ns + " has been " + pre_en + "set at (" + x + ", " + y + ", " + z + ")　Number of nodes=" + count,
                "節点 " + ns + " を (" + x + ", " + y + ", " + z + ")に" + pre_ja + "設定しました。　節点数=" + count);
  }
}

}  // namespace mesh
