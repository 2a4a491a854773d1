#include "mesh/coord_systems.h"

#include <cmath>
#include <string>

#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"

namespace mesh {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

std::string num(double v) { return core::float_to_str(v); }

// Centre and angles of a definition as the messages show them.
struct Shown {
  std::string x, y, z, a, b, c;
  explicit Shown(const coord_sys_rec& r)
      : x(num(r[1])), y(num(r[2])), z(num(r[3])), a(num(r[4])), b(num(r[5])), c(num(r[6])) {}
};

std::string limit_text_en() {
  return "Error Error Exceed Limitation.  Num. of use must be less than " + std::to_string(kLocalSystemMax);
}

// Makes `rec` the current system and keeps it as local system number n of the run: the table
// row, the counters and the main window's indicators (the item lists only for the cylindrical
// commands). The caller has checked that n fits the table.
void commit_local_system(State& st, const coord_sys_rec& rec, std::int32_t n, bool cylindrical) {
  MeshState& m = st.mesh;
  m.coord_sys = rec;
  m.cyl_sys_count[1] = n;
  m.cyl_sys_count[3] = n;
  m.zahyou_table[std::size_t(n)] = rec;
  auto& f1 = st.forms;
  const std::string count = std::to_string(n);
  f1.form1_coords.edit36.set_text(count);
  f1.form1_coords.Entou_Large.set_text(std::to_string(m.cyl_sys_count[3]));
  if (cylindrical) {
    f1.form1_coords.entou_small.items.add(count);
    f1.form1_coords.Entou_Large.items.add(count);
    if (!st.forms.form11.visible) f1.form1_view.j_panel.visible = true;
    // The first local system of the run: the window is laid out again to give its panel a place.
    if (n == 1 && st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
  }
}

// The number the next cylindrical system gets; 0, with the message, when the table is full.
std::int32_t next_cylindrical_number(State& st, std::int32_t i) {
  const std::int32_t n = st.mesh.cyl_sys_count[1] + 1;
  if (n <= kLocalSystemMax) return n;
  script::say(st, i, limit_text_en(), "エラー、円筒系定義数が多すぎです。　最大利用回数=" + std::to_string(kLocalSystemMax));
  return 0;
}

// Evaluates the non-empty items first..first+2 into rec[slot..slot+2]; empty ones keep 0.
void read_given(State& st, std::int32_t i, coord_sys_rec& rec, int first, int slot) {
  for (int k = 0; k < 3; ++k)
    if (!item(st, first + k).empty()) rec[std::size_t(slot + k)] = script::Buf_To_Float(st, i, item(st, first + k));
}

}  // namespace

void Set_Tuujyou(State& st, std::int32_t i) {
  st.mesh.coord_sys[0] = kCoordGlobal;
  script::say(st, i, "set global coordinate", "全体座標に設定しました。");
  auto& f1 = st.forms;
  f1.form1_coords.j_Panel_2.color = f1.form1_coords.KI_panel_2.color;
  f1.form1_view.j_panel.color = f1.form1_toprow.KI_panel_1.color;
}

void Set_Entou_2(State& st, std::int32_t i) {
  MeshState& m = st.mesh;
  coord_sys_rec rec = m.coord_sys;
  // 1. Items 1-3 are (r, theta, z) of the current cylindrical system when item 7 says so.
  const std::string w7 = script::lower_ascii(item(st, 7)).substr(0, 3);
  const int T = (w7 == "ent" || w7 == "cir") ? int(std::lround(m.coord_sys[0])) : 0;
  std::string prefix_ja;
  if (script::lower_ascii(item(st, 1)) != "node") {
    // 2. Centre by coordinates.
    const double x = script::Buf_To_Float(st, i, item(st, 1));
    const double y = script::Buf_To_Float(st, i, item(st, 2));
    const double z = script::Buf_To_Float(st, i, item(st, 3));
    if (T == 11) {
      const core::Point3 g = script::Define_xyz(st, x, y, z);
      rec[1] = g[0], rec[2] = g[1], rec[3] = g[2];
    } else {
      rec[1] = x, rec[2] = y, rec[3] = z;
    }
  } else {
    // 3. Centre on one node or midway between two; otherwise the previous centre stays.
    const std::int32_t a = script::Buf_to_Int(st, i, item(st, 2));
    const std::int32_t b = script::Buf_to_Int(st, i, item(st, 3));
    const auto at = [&](std::int32_t n, int axis) { return st.model.node_xyz[std::size_t(core::node_index_of(st, n))][axis]; };
    if (a >= 1 && b >= 1) {
      prefix_ja = "Average of Node(" + std::to_string(a) + " " + std::to_string(b) + ") ";
      if (core::node_index_of(st, a) > 0 && core::node_index_of(st, b) > 0)
        for (int k = 1; k <= 3; ++k) rec[std::size_t(k)] = (at(a, k) + at(b, k)) * 0.5;
    } else if ((a >= 1 && b == 0) || (b >= 1 && a == 0)) {
      const std::int32_t n = a >= 1 ? a : b;
      if (core::node_index_of(st, n) > 0)
        for (int k = 1; k <= 3; ++k) rec[std::size_t(k)] = at(n, k);
    }
  }
  // 4. The angles are stored negated.
  for (int k = 4; k <= 6; ++k) rec[std::size_t(k)] = -script::Buf_To_Float(st, i, item(st, k));
  rec[0] = kCoordCylindrical;

  // 5.-7. Count, message and table; a 3,201st system changes nothing.
  const std::int32_t n = next_cylindrical_number(st, i);
  if (n == 0) return;
  const Shown s(rec);
  script::say(st, i,
              "Cyrindrical coordinate 　Center=(" + s.x + ", " + s.y + ", " + s.z + ")  Rotation=(" + s.a + "," +
                  s.b + "," + s.c + ")　 Number of Cyrindrical coordinate=" + std::to_string(n),
              prefix_ja + "円筒系　中心= (" + s.x + "," + s.y + "," + s.z + ")　回転＝(" + s.a + "," + s.b + "," +
                  s.c + ")　に設定。円筒座標数=" + std::to_string(n));
  commit_local_system(st, rec, n, true);
  m.cyl_sys_count[2] = n;  // the axis display starts at the newest system
  st.forms.form1_coords.entou_small.set_text(std::to_string(n));
}

void Set_Entou(State& st, std::int32_t i) {
  coord_sys_rec rec{};
  rec[0] = kCoordCylindrical;
  read_given(st, i, rec, 1, 1);
  read_given(st, i, rec, 4, 4);  // angles as written, not negated
  const std::int32_t n = next_cylindrical_number(st, i);
  if (n == 0) return;
  const Shown s(rec);
  script::say(st, i,
              "Cyrindrical coordinate 　Center=(" + s.x + ", " + s.y + ", " + s.z + ")  Rotation=(" + s.a + ", " +
                  s.b + ", " + s.c + ")　 Number of Cyrindrical coordinate=" + std::to_string(n),
              "円筒系　中心= (" + s.x + "," + s.y + "," + s.z + ")　回転=(" + s.a + "," + s.b + "," + s.c +
                  ")　に設定。円筒座標数=" + std::to_string(n) + "　互換レベル=" +
                  std::to_string(st.forms.form1_toprow.gokan_c.item_index));
  commit_local_system(st, rec, n, true);
  auto& f1 = st.forms;
  f1.form1_coords.j_Panel_2.color = core::RColor(210, 230, 255);
  f1.form1_view.j_panel.color = core::RColor(0, 0, 255);
}

void Set_kyuu(State& st, std::int32_t i) {
  coord_sys_rec rec{};
  rec[0] = kCoordSpherical;
  read_given(st, i, rec, 1, 1);
  read_given(st, i, rec, 4, 4);
  const std::int32_t n = st.mesh.cyl_sys_count[1] + 1;
  const Shown s(rec);
  script::say(st, i,
              "Cyrindrical coordinate 　Center=(" + s.x + ", " + s.y + ", " + s.z + ")  Rotation=(" + s.a + ", " +
                  s.b + ", " + s.c + ")　 Number of Cyrindrical coordinate=" + std::to_string(n),
              "球座標 　中心＝ ( " + s.x + ", " + s.y + ", " + s.z + " )　　回転＝( " + s.a + ", " + s.b + ", " + s.c +
                  ")　に設定しました。円筒座標数＝" + std::to_string(n));
  if (n > kLocalSystemMax) {
    script::say(st, i, limit_text_en(), "エラー、円筒座標定義回数が多すぎです。　最大利用回数=" + std::to_string(kLocalSystemMax));
    return;
  }
  commit_local_system(st, rec, n, false);
}

}  // namespace mesh
