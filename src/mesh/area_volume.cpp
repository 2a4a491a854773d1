#include "mesh/area_volume.h"

#include <string>
#include <string_view>
#include "platform/platform.h"
#include "script/script_state.h"
#include "script/names.h"
#include "script/expression.h"

#include <cmath>
#include <string>

#include "core/state.h"
#include "mesh/element_checks.h"
#include "script/messages.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"

namespace mesh {

namespace {

// Kind of an element as the totals see it; a hexahedron with a negative type is a
// second-order shell.
int total_kind(const State& st, std::int32_t e, bool negative_property_tetra) {
  const auto& m = st.model;
  const std::int32_t* attr = m.elem_attr[std::size_t(e)];
  int kind = measure_kind(m.elem_conn[std::size_t(e)], attr, m.elem_node_slots, negative_property_tetra);
  if (kind == 8 && attr[3] < 0) kind = 4;
  return kind;
}

bool is_solid(int kind) { return kind == 5 || kind == 6 || kind == 8 || kind == 10 || kind == -4; }

// The face k of the routine's own table whose solver number is f (the last such k), or 0.
template <std::size_t N>
int own_face(const std::array<std::int32_t, N>& table, int faces, std::int32_t f) {
  int k = 0;
  for (int j = 1; j <= faces; ++j)
    if (table[std::size_t(j)] == f) k = j;
  return k;
}

void say_mixture(State& st, std::int32_t i) {
  script::Write_Message(st, i, "エラー　要素不適切です　ソリッド体積計算  　シェル面積計算　混在はできません");
  st.forms.form1_params.taiseki_hyouji.set_text("混在シェルソリッド");
}

}  // namespace

double solid_shell_menseki_all(State& st, std::int32_t i, std::int32_t m, std::int32_t f, double s) {
  const NodePositions nodes = node_positions(st);
  const auto& mesh = st.mesh;
  const double s2 = s * s;
  double solid_sum = 0.0, shell_sum = 0.0;
  bool solids = false, shells = false;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) {
    if (st.model.elem_flag[std::size_t(e)][std::size_t(m)] == 0) continue;
    const int kind = total_kind(st, e, false);
    const std::int32_t* conn = st.model.elem_conn[std::size_t(e)];
    if (is_solid(kind)) {
      if (f <= 0) continue;
      solids = true;
      // Every solid converts the user's face number to its own the same way round: the face
      // whose entry in the solver table is f.
      double twice = 0.0;
      if (kind == 8 && f <= 6) {
        twice = face_twice_area(nodes, conn, FaceShape::Hexahedron, own_face(mesh.men_no_tbl, 6, f));
      } else if (kind == 6 && f < 6) {
        twice = face_twice_area(nodes, conn, FaceShape::Wedge, own_face(mesh.face_no_prism, 5, f));
      } else if (kind == 5 && f < 6) {
        twice = face_twice_area(nodes, conn, FaceShape::Pyramid, own_face(mesh.face_no_pyramid, 5, f));
      } else if ((kind == -4 || kind == 10) && f < 5) {
        twice = face_twice_area(nodes, conn, FaceShape::Tetrahedron, own_face(mesh.face_no_tetra, 4, f));
      }
      solid_sum += s2 * twice;
    } else if (kind == 4) {
      shell_sum += s2 * face_twice_area(nodes, conn, FaceShape::Hexahedron, 1);
      shells = true;
      if (f != 1) {
        script::Write_Message(st, i, "エラー　シェル要素は　面番号１に設定願います");
        st.forms.form1_params.taiseki_hyouji.set_text("面番号不適切");
        return -1.0;
      }
    }
  }
  double result = (solid_sum + shell_sum) / 2.0;
  if (solids && shells) {
    say_mixture(st, i);
    result = -1.0;
  }
  if (i > 0) st.forms.form1_params.taiseki_panel.set_text("面積");
  st.forms.form1_params.Omosa_hyouji.visible = false;
  return result;
}

double solid_taiseki_all(State& st, std::int32_t i, std::int32_t m, double s) {
  const NodePositions nodes = node_positions(st);
  auto& f1 = st.forms.form1_params;
  const double s2 = s * s, s3 = std::pow(s, 3.0);
  double hexa_sum = 0.0, tetra_sum = 0.0, shell_sum = 0.0;
  bool solids = false, shells = false;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) {
    if (st.model.elem_flag[std::size_t(e)][std::size_t(m)] == 0) continue;
    const int kind = total_kind(st, e, true);
    const std::int32_t* conn = st.model.elem_conn[std::size_t(e)];
    if (is_solid(kind)) {
      solids = true;
      const double v = (kind == -4 || kind == 10) ? tetra_six_volume(nodes, conn)
                       : kind == 5              ? pyramid_twice_volume(nodes, conn)
                                                : hexa_twice_volume(nodes, conn);
      if (v < 0.0) {
        const std::string text = "左回転のソリッド要素が存在します";
        if (i <= 0)
          st.plat.dialogs.message(text);
        else
          script::Write_Message(st, i, text);
        return -1.0;
      }
      (kind == -4 || kind == 10 ? tetra_sum : hexa_sum) += s3 * v;
    } else if (kind == 4) {
      shells = true;
      shell_sum += s2 * face_twice_area(nodes, conn, FaceShape::Hexahedron, 1);
    }
  }
  double result = hexa_sum / 2.0 + tetra_sum / 6.0 + shell_sum / 2.0;
  if (solids && shells) {
    say_mixture(st, i);
    result = -1.0;
  } else if (solids) {
    if (s3 < 0.0) {
      script::Write_Message(st, i, "エラー　要素不適切です　選択域にソリッドが存在します");
      f1.taiseki_hyouji.set_text("不適切要素");
      result = -1.0;
    }
    f1.Omosa_hyouji.visible = true;
  } else if (shells) {
    if (s3 > 0.0) {
      script::Write_Message(st, i, "エラー　要素不適切です　選択域にシェルが存在します");
      f1.taiseki_hyouji.set_text("不適切要素");
      result = -1.0;
    }
    f1.Omosa_hyouji.visible = false;
  }
  if (i > 0) f1.taiseki_panel.set_text("体積");
  return result;
}

std::int32_t shell_only_check(const State& st, std::int32_t mm) {
  const auto& m = st.model;
  bool bar = false, shell = false, solid = false;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_flag[std::size_t(e)][std::size_t(mm)] == 0) continue;
    const ElementClass kind = classify_element(m.elem_conn[std::size_t(e)], m.elem_attr[std::size_t(e)]);
    (kind == ElementClass::Bar ? bar : kind == ElementClass::Shell ? shell : solid) = true;
  }
  if (solid) return (shell || bar) ? 3 : 2;
  return shell ? 1 : 0;
}

namespace {

double measure(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  const std::int32_t kind = shell_only_check(st, 2);
  double value = kUndefined;
  if (k == "taiseki" || k == "volume_e") {
    // Whatever is selected: no solid gives 0, shells the total's own complaint.
    value = solid_taiseki_all(st, i, 2, 1.0);
    expl = st.english_ui ? "set solid volume" : "体積を設定";
  } else if (kind == 1) {
    value = solid_shell_menseki_all(st, i, 2, 1, 1.0);
    expl = st.english_ui ? "set shell surface" : "面積を設定";
  } else if (kind == 2) {
    const std::int32_t face = script::Buf_to_Int(st, i, st.script.script_items[3]);
    if (st.script_error) return kUndefined;
    value = solid_shell_menseki_all(st, i, 2, face, 1.0);
    expl = st.english_ui ? "set Solid surface" : "ソリッド　面積を設定";
  }
  // Nothing to measure, or solids mixed with shells or bars: no value and no explanation, so the
  // keyword goes back to the caller unanswered.
  return value;
}

}  // namespace

// Total volume of the script-selected solids, or total area of the selected shells or of one
// face of the selected solids; `expl` gets the explanation (empty when no area applies).
double volume_or_area(State& st, std::int32_t i, std::string_view k, std::string& expl) {
  // The selection should be named by the word sall; without it the value is computed all the
  // same and only the explanation complains (no message, the run goes on).
  const bool named = script::lower_ascii(st.script.script_items[3]) == "sall" || script::lower_ascii(st.script.script_items[4]) == "sall";
  const double value = measure(st, i, k, expl);
  if (!named) expl = st.english_ui ? "ERROR 3rd item must be sall" : "エラー　　3番目を　又は　4番目　を　sall　として下さい";
  return value;
}


}  // namespace mesh
