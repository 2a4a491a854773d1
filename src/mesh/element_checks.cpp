/*
 * Classifies elements by which connectivity slots are filled and by the signs of property and
 * type, and builds on that the measures, the turning and selection of inverted solids, and the
 * checks of the element check command. Check_kakudo chooses by its first word between the
 * inversion check, the kind check and the angle and length check. The first two work on the
 * selection flags in elem_flag, where byte 2 is the script selection and byte 1 that of the filter
 * bar. The inversion path hands its result over through the shared sel_mode and elem_sel_count, so
 * sel_mode must be set before solid_uraomo_Select runs.
 */
#include "mesh/element_checks.h"

#include <string>

#include "core/state.h"
#include "core/command_handlers.h"
#include "core/number_format.h"
#include "mesh/element_define.h"
#include "mesh/filter_bar.h"
#include "forms/TForm11.h"
#include "mesh/node_define.h"
#include "mesh/selection_passes.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/not_available.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_status.h"
#include "core/node_table.h"
#include "core/selection_state.h"
#include "mesh/shape_check.h"

namespace mesh {

namespace {

const std::int32_t* conn_of(const State& st, std::int32_t e) { return st.model.elem_conn[std::size_t(e)]; }

std::string txt(std::int64_t n) { return std::to_string(n); }

// Slots 9 and 10 count only when the rows of the model have that many; the width is tested first
// so that a narrower row is not read past its end.
bool ten_node_row(const std::int32_t* c, std::int32_t node_slots) {
  return node_slots >= 10 && c[9] > 0 && c[10] > 0;
}

// Node count of an element as the drawing counts it: 2, 4, 6, 8 or 10 (a slot is filled when
// it holds 1 or more).
int drawn_node_count(const std::int32_t* c) {
  // Triangles, quadrilaterals and tetrahedra all give 4 here, so a mixture of them is no change of
  // node count to shell_solid_check.
  if (c[3] < 1 || c[4] < 1) return 2;
  if (c[5] < 1 || c[8] < 1) return 4;
  if (c[9] >= 1 && c[10] >= 1) return 10;
  return c[3] == c[4] ? 6 : 8;
}

// What the kind checks find in a selection: bars, shells and solids, node counts and orders,
// each extreme with the first element that has it.
struct KindSurvey {
  // The minimum starts above and the maximum below any real value, so the first flagged element
  // sets both. With no element they stay 100 and 0, which is why the users of these fields also
  // test count.
  bool bar = false, shell = false, solid = false;
  int n_min = 100, n_max = 0, order_min = 100, order_max = 0;
  std::int32_t e_n_min = 0, e_n_max = 0, e_order_min = 0, e_order_max = 0;
  std::int32_t count = 0;
  // Number of different classes found, from 0 for an empty selection to 3.
  int kinds() const { return int(bar) + int(shell) + int(solid); }
};

KindSurvey survey_kinds(const State& st, int byte) {
  KindSurvey s;
  const auto& m = st.model;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_flag[std::size_t(e)][byte] == 0) continue;
    ++s.count;
    const std::int32_t* c = conn_of(st, e);
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    const int n = drawn_node_count(c);
    const ElementClass kind = classify_element(c, a);
    (kind == ElementClass::Bar ? s.bar : kind == ElementClass::Shell ? s.shell : s.solid) = true;
    // Second order: ten-node solids and eight- or six-node shells.
    const int order = (n == 10 || ((n == 6 || n == 8) && kind == ElementClass::Shell)) ? 2 : 1;
    // The strict comparisons keep the first element that reaches an extreme, and its number goes
    // into the error text.
    if (n < s.n_min) s.n_min = n, s.e_n_min = e;
    if (n > s.n_max) s.n_max = n, s.e_n_max = e;
    if (order < s.order_min) s.order_min = order, s.e_order_min = e;
    if (order > s.order_max) s.order_max = order, s.e_order_max = e;
  }
  return s;
}

// The last two characters of a text, lowered.
std::string last_two(const std::string& t) {
  // Takes the allowance digits off a word, so Solid68 gives 68. A shorter text comes back whole.
  return script::lower_ascii(t.size() >= 2 ? t.substr(t.size() - 2) : t);
}

// The kind asked for, by |k|: 1 bars, 2 shells, 3 solids, any other one kind.
constexpr const char* kKindLabels[4] = {" (Bar)", " (Shell)", " (Solid)", " (All_Type)"};

const char* kind_label(std::int32_t k) {
  const std::int32_t a = k < 0 ? -k : k;
  return a >= 1 && a <= 3 ? kKindLabels[a - 1] : kKindLabels[3];
}

}  // namespace

// The result points into the model tables and holds no copy, so it must be taken again after nodes
// are added or renumbered. The refresh comes first because the pointers and sizes are read from
// the lookup it updates.
NodePositions node_positions(State& st) {
  core::node_lookup_refresh(st);
  const auto& m = st.model;
  NodePositions p;
  p.xyz = m.node_xyz.data.data();
  p.stride = core::node_row;
  p.num_to_idx = m.node_num_to_idx.data();
  // The table is indexed by node number itself, so the largest number it can answer for is one
  // less than its size.
  p.num_max = std::int32_t(m.node_num_to_idx.size()) - 1;
  p.node_count = m.node_count;
  return p;
}

int measure_kind(const std::int32_t* c, const std::int32_t* attr, std::int32_t node_slots,
                 bool negative_property_tetra) {
  // The tests run from the simplest shape to the fullest, and each later match replaces the
  // earlier kind.
  int kind = 2;
  if (c[3] > 0 && c[4] > 0) {
    kind = attr[1] < 0 ? -4 : 4;
    if (c[5] > 0 && c[6] == 0) kind = 5;
    // The wedge is recognised by the repeated node of its top face, in slots 7 and 8.
    if (c[5] > 0 && c[8] > 0) kind = c[8] == c[7] ? 6 : 8;
    if (ten_node_row(c, node_slots)) kind = 10;
  }
  // This comes last so that it overrides every shape: an eight-slot row with property -3 is 8
  // without the option and -4 with it.
  if (negative_property_tetra && attr[1] < 0) kind = -4;
  return kind;
}

// Takes e directly as the row index, so it must be positive, whereas the other measures below also
// accept a negated element number.
double HEX_shell_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f) {
  return face_twice_area(nodes, conn_of(st, e), FaceShape::Hexahedron, f);
}
double Tri_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f) {
  return face_twice_area(nodes, conn_of(st, e < 0 ? -e : e), FaceShape::Wedge, f);
}
double Pira_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f) {
  return face_twice_area(nodes, conn_of(st, e < 0 ? -e : e), FaceShape::Pyramid, f);
}
double Tetra_menseki(const NodePositions& nodes, const State& st, std::int32_t e, int f) {
  return face_twice_area(nodes, conn_of(st, e < 0 ? -e : e), FaceShape::Tetrahedron, f);
}
double tetra_taiseki(const NodePositions& nodes, const State& st, std::int32_t e) {
  return tetra_six_volume(nodes, conn_of(st, e < 0 ? -e : e));
}
// The scale differs from the overload without node positions, which gives the plain volume. The
// two agree in sign but their values must not be mixed.
double Hexa_taiseki(const NodePositions& nodes, const State& st, std::int32_t e) {
  return hexa_twice_volume(nodes, conn_of(st, e < 0 ? -e : e));
}
double Pira_taiseki(const NodePositions& nodes, const State& st, std::int32_t e) {
  return pyramid_twice_volume(nodes, conn_of(st, e < 0 ? -e : e));
}

void solid_kaiten_rev(State& st, std::int32_t e) {
  auto& m = st.model;
  const std::int32_t k = e >= 1 ? e : -e;
  // This also turns away e = 0, which the sign rule would otherwise read as element 0.
  if (k < 1 || k > m.elem_count) return;
  std::int32_t* c = m.elem_conn[std::size_t(k)];
  // Hexahedra and wedges only: eight filled slots, not a ten-node row.
  for (int s = 1; s <= 8; ++s)
    if (c[s] < 1) return;
  if (ten_node_row(c, m.elem_node_slots)) return;
  // The new row is a rearrangement of the old one, so the old slots are copied before the first is
  // overwritten.
  std::int32_t old[9];
  for (int s = 1; s <= 8; ++s) old[s] = c[s];
  // Each table names, for a new slot, the old slot it is filled from; entry 0 is unused. Applying
  // the same table twice brings the row back.
  static constexpr int kSwap[9] = {0, 5, 6, 7, 8, 1, 2, 3, 4};
  static constexpr int kHexTurn[9] = {0, 4, 3, 2, 1, 8, 7, 6, 5};
  static constexpr int kWedgeTurn[9] = {0, 3, 2, 1, 1, 7, 6, 5, 5};
  // A wedge needs its own table to keep the repeated node in slots 3 and 4 and in 7 and 8, where
  // the shape tests look for it. The row 1 2 3 3 5 6 7 7 becomes 3 2 1 1 7 6 5 5, while the
  // hexahedron table would move the repeat to slots 1 and 2.
  const int* from = e >= 1 ? kSwap : (old[3] == old[4] ? kWedgeTurn : kHexTurn);
  for (int s = 1; s <= 8; ++s) c[s] = old[from[s]];
}

void solid_uraomo_Select(State& st, std::int32_t c) {
  auto& m = st.model;
  const int byte = c < 0 ? -c : c;
  // Byte 1 is the filter bar selection and byte 2 that of the script; other values change nothing.
  if (byte < 1 || byte > 2) return;
  const NodePositions nodes = node_positions(st);
  const std::int32_t mode = st.mesh.sel.sel_mode;
  std::int32_t count = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* row = conn_of(st, e);
    const std::int32_t* attr = m.elem_attr[std::size_t(e)];
    const int kind = measure_kind(row, attr, m.elem_node_slots, true);
    double v = 0.0;
    // Eight-slot rows with a negative type are shells of second order, so their volume stays 0.
    if (attr[3] >= 0) {
      if (kind == 5) v = pyramid_twice_volume(nodes, row);
      else if (kind == 6 || kind == 8) v = hexa_twice_volume(nodes, row);
      else if (kind == 10 || kind == -4) v = tetra_six_volume(nodes, row);
    }
    // Right-turning selection takes the solids with a positive volume; elements without a
    // volume (bars, shells) are in neither.
    const bool solid = kind == 5 || kind == 6 || kind == 8 || kind == 10 || kind == -4;
    // For c < 0 the sign is enough, since v differs from 0 only for solids. A solid of volume
    // exactly 0 is selected in neither direction.
    const bool hit = c < 0 ? v < 0.0 : (solid && attr[3] >= 0 && v > 0.0);
    std::uint8_t& flag = m.elem_flag[std::size_t(e)][byte];
    const bool old = flag != 0;
    bool now = hit;
    // Mode 1 narrows the old selection, 2 adds to it, -1 removes from it and -2 takes all but the
    // hits, bars and shells included. Any other mode replaces it.
    switch (mode) {
      case 1: now = hit && old; break;
      case 2: now = hit || old; break;
      case -1: now = old && !hit; break;
      case -2: now = !hit; break;
      default: break;
    }
    flag = now ? 1 : 0;
    if (now) ++count;
  }
  st.mesh.sel.elem_sel_count = count;
  auto& bar = st.forms.form1_status.StatusBar3;
  if (!bar.panels.empty()) {
    // A first panel narrower than 100 is too small for the text, so the second one is used if
    // there is one.
    const std::size_t p = (bar.panels[0].width < 100 && bar.panels.size() > 1) ? 1 : 0;
    bar.panels[p].text = c < 0 ? " 左回転を抽出" : " 右回転を抽出";
    // Then the count of the selected elements, beside or in place of that text.
    if (bar.panels.size() > 1) node_elem_sel_info(st, -1, count);
  }
}

int shell_solid_check(State& st, std::int32_t i, std::int32_t k) {
  if (k == -100) return 1;
  // 0 asks for one kind in the script selection. Without this change the sign test below would
  // read the filter bar flags for it.
  if (k == 0) k = 100;
  const KindSurvey s = survey_kinds(st, k > 0 ? 2 : 1);
  const std::int32_t a = k < 0 ? -k : k;
  bool pass = false;
  // An empty selection passes for bars, shells or solids, because no other class is present, but
  // fails the one-kind test, which needs exactly one.
  switch (a) {
    case 1: pass = !s.shell && !s.solid; break;
    case 2: pass = !s.bar && !s.solid; break;
    case 3: pass = !s.bar && !s.shell; break;
    default: pass = s.kinds() == 1; break;
  }
  const std::string allowance = last_two(st.script.script_items[5]);
  std::string en_notes, ja_notes;
  if (s.n_min != s.n_max && s.count > 0) {
    const bool wedge_hex = s.n_min == 6 && s.n_max == 8;
    // Once the node counts differ, the allowance decides: 6 to 8 nodes pass with 68 in item 5, and
    // any other spread fails at this point.
    pass = wedge_hex && allowance == "68";
    const std::string code = wedge_hex ? "Solid68" : "";
    const std::string range = txt(s.n_min) + "-要素番号" + txt(s.e_n_min) + "-" + txt(s.n_max) + "-要素番号" + txt(s.e_n_max);
    ja_notes += " 構成節点数変動　最小-最大=" + range + " ⑤を " + code + " -100(未処理) で回避可能";
    en_notes += " Node count of the elements varies, min-max=" + txt(s.n_min) + "-element " + txt(s.e_n_min) + "-" +
                txt(s.n_max) + "-element " + txt(s.e_n_max) + "; item 5 set to " + (wedge_hex ? "solid68" : "") +
                " -100(no check) allows it";
  }
  if (s.order_min != s.order_max && s.count > 0) {
    // This must follow the node count test. Mixed orders mostly differ in node count as well, as
    // with four- and eight-node shells, and were refused there; the allowance 12 lets them pass
    // here.
    pass = s.order_min == 1 && s.order_max == 2 && allowance == "12";
    const std::string code = s.solid ? "Solid12" : (s.shell ? "shell12" : "");
    ja_notes += " 次数変動　最小-最大=" + txt(s.order_min) + "-" + txt(s.e_order_min) + "-" + txt(s.order_max) + "-" +
                txt(s.e_order_max) + " ⑤を " + code + " -100(未処理) で回避可能";
    en_notes += " Order of the elements varies, min-max=" + txt(s.order_min) + "-element " + txt(s.e_order_min) + "-" +
                txt(s.order_max) + "-element " + txt(s.e_order_max) + "; item 5 set to " +
                script::lower_ascii(code) + " -100(no check) allows it";
  }
  if (pass) return 1;
  std::string en_kinds, ja_kinds;
  if (s.bar) en_kinds += "(Bar)", ja_kinds += "(バー)";
  if (s.shell) en_kinds += "(Shell)", ja_kinds += "(シェル)";
  if (s.solid) en_kinds += "(Solid)", ja_kinds += "(ソリッド)";
  if (s.kinds() > 1) {
    en_kinds = " Mixing of " + en_kinds;
    ja_kinds = " " + ja_kinds + " 混在";
  }
  const std::string label = kind_label(k);
  script::say(st, i, "ERROR Elements has checked and operation has stopped due to error. " + label + en_notes + en_kinds,
              "エラー 要素タイプ混在 " + label + ja_notes + ja_kinds);
  return 0;
}

ElementClass classify_element(const std::int32_t* c, const std::int32_t* a) {
  // The order of the tests matters: ten filled slots make a solid before the type is looked at,
  // and the property sign decides only for rows that are not filled up to slot 8.
  if (c[3] < 1 || c[4] < 1) return ElementClass::Bar;
  if (c[9] > 0 && c[10] > 0) return ElementClass::Solid;
  if (c[5] > 0 && c[8] > 0) return a[3] < 0 ? ElementClass::Shell : ElementClass::Solid;
  return a[1] < 0 ? ElementClass::Solid : ElementClass::Shell;
}

// Looks at the whole model and not at a selection. Bars are ignored, and both answers are false
// when solids and shells are mixed or neither occurs.
SolidShellOnly solid_only_check(const State& st) {
  const auto& m = st.model;
  bool solid = false, shell = false;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const ElementClass kind = classify_element(conn_of(st, e), m.elem_attr[std::size_t(e)]);
    if (kind == ElementClass::Solid) solid = true;
    if (kind == ElementClass::Shell) shell = true;
  }
  return {solid && !shell, shell && !solid};
}

void Check_kakudo(State& st, std::int32_t i) {
  const auto& items = st.script.script_items;
  const std::string w1 = script::lower_ascii(items[1]);
  // Remembers an error from before this line, so that only one raised by converting its own items
  // ends the command early.
  const bool error_before = st.script_error;

  if (w1.rfind("hida", 0) == 0 || w1.rfind("left", 0) == 0) {
    // Inversion check: the script selection keeps only its inverted solids.
    const std::int32_t keep_going = script::Buf_to_Int(st, i, items[3]);
    if (!error_before && st.script_error) return;
    // Mode 1 together with -2 keeps the inverted solids among those already selected in byte 2;
    // the old selection is lost and sel_mode stays 1.
    st.mesh.sel.sel_mode = 1;
    solid_uraomo_Select(st, -2);
    const std::int32_t n = st.mesh.sel.elem_sel_count;
    // A 3 in item 3 reports the count without the error prefix.
    const bool fail = n > 0 && keep_going != 3;
    script::say(st, i, std::string(fail ? "Error  Error " : "") + "Rotation of element is not collect.   Num. of illegurar Elements =" + txt(n),
                std::string(fail ? "エラー " : "") + "左回転要素があります　該当個数＝" + txt(n));
    return;
  }

  // These words must match exactly. Any other first item falls through to the last form, where it
  // is read as a number.
  const std::int32_t kind = w1 == "bar" ? 1 : w1 == "shell" ? 2 : w1 == "solid" ? 3 : 0;
  if (kind != 0) {
    if (shell_solid_check(st, i, kind) == 1) {
      std::int32_t n = 0;
      for (std::int32_t e = 1; e <= st.model.elem_count; ++e)
        if (st.model.elem_flag[std::size_t(e)][2] != 0) ++n;
      script::say(st, i, std::string("Elements has checked ") + kind_label(kind) + " Number of the element =" + txt(n),
                  std::string("要素タイプ確認完了") + kind_label(kind) + "　要素数=" + txt(n));
    } else {
      script::Write_Message(st, i, kind_label(kind));
    }
    return;
  }

  // The angle and length check over the script-selected elements.
  const auto& h = st.handlers;
  const double k_max = script::Buf_To_Float(st, i, items[1]);
  const double nagasa = script::Buf_To_Float(st, i, items[2]);
  // Stops before the selection mode, ranges and draw flags are changed, so limits that cannot be
  // read leave them as they were.
  if (!error_before && st.script_error) return;
  auto& m = st.model;
  define_elem_0(st);
  auto& range = st.mesh.sel.sel_num_range;
  range.num_step = 1;
  range.elem_step = 1;
  range.attr_first = m.elem_count;
  st.mesh.sel.sel_mode = 0;
  core::node_lookup_rebuild(st);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_draw_flag[std::size_t(e)][2] = 1;
  // Compared as text, so only a plain 3 asks for the report alone, which also leaves the display
  // mode as it is.
  const bool report_only = items[3] == "3";
  if (!report_only) {
    // The failed elements are shown in the element display, fitted to the drawn elements.
    st.mesh.sel.disp_mode = 12;
    if (h.fit_display_mode != nullptr) h.fit_display_mode(st);
  }
  elem_check_from_eok(st, i, report_only ? -2 : 2, k_max, nagasa);
  // After a failed check the filter bar offers the same limits, to show the failed elements.
  if (st.forms.form1_busy.Edit11.visible) {
    // The drawing handlers are called only where they are set, so the check also works without
    // them.
    if (h.Kaiten != nullptr) h.Kaiten(st);
    if (h.Byouga_e != nullptr) h.Byouga_e(st, 1);
    set_kcheck_combo(st, i);
  }
}

bool shell_check(State& st) {
  auto& combo = st.forms.form11.ura_omo_combo;
  combo.color = gui::clWhite;
  const auto& m = st.model;
  bool solid_before = false;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (!m.elem_flag[std::size_t(e)][1]) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    // Bars are passed over before solid_before is set, so a bar ahead of the first shell does not
    // turn the colour green.
    if (c[3] < 1 || c[4] < 1) continue;
    if (classify_element(c, a) == ElementClass::Shell) {
      // The search ends at the first shell. With elements in the order solid, shell the colour is
      // light green; with shell, solid it is light red, as the later solid is not reached.
      combo.color = solid_before ? core::RColor(210, 255, 210) : core::RColor(255, 210, 210);
      return true;
    }
    solid_before = true;
  }
  return false;
}

}  // namespace mesh
