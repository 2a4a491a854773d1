// The filter slot runs on nodes and on elements, the checked slot and the active part, and the
// order labels that number a chain of slot runs.
#include <cmath>
#include <string>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/output_plan.h"
#include "core/view_state.h"
#include "core/state.h"
#include "mesh/elem_second_order.h"
#include "mesh/element_checks.h"
#include "mesh/entity_list.h"
#include "mesh/filter_bar.h"
#include "mesh/filter_slots.h"
#include "mesh/selection_model.h"
#include "mesh/selection_passes.h"
#include "mesh/selection_words.h"
#include "mesh/set_buttons.h"
#include "script/busy_state.h"
#include "script/expression.h"
#include "script/not_available.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "mesh/shape_check.h"

namespace mesh {

namespace {

// Slot kind codes of the element run; the node run shares most of them (the run signature tells
// the kinds apart) but not those of the surfaces, which the draw button reads as "element surfaces
// shown" (27 to 29), nor those of tetrahedra, quadrilaterals and connectivity.
enum Code : std::int32_t {
  kAll = 0, kNodeNum = 1, kNodeNum2 = 2, kProperty = 3, kMaterial = 4, kType = 5, kElemNum = 6,
  kCoordX = 7, kCoord2X = 10, kBars = 13, kShells = 14, kSolids = 15, kQuads = 16, kScript = 16,
  kTetra = 17, kWedges = 18, kHexa = 19, kTriangles = 20, kShell8 = 21, kReversed = 25, kSurfaceX = 27,
  kAngle = 14, kAngleSel = 89, kConnectivity = 90, kBurner = 8, kSetNodes = 1, kSetElems = 6,
};
enum NodeCode : std::int32_t { kNodeSurfaceX = 17, kNodeTetra = 19, kNodeQuads = 21, kNodeConnectivity = 20 };

// The node run's code of a shape kind of the element run.
std::int32_t node_shape_code(std::int32_t code) {
  return code == kTetra ? kNodeTetra : code == kQuads ? kNodeQuads : code;
}

std::string dec(std::int64_t v) { return std::to_string(v); }

void call(State& st, core::StateHandler h) {
  if (h != nullptr) h(st);
}
void call(State& st, core::LineHandler h, std::int32_t arg) {
  if (h != nullptr) h(st, arg);
}

// The main window's mesh, face, output and surface buttons of a run that shows a selection:
// all raised, the element-surface display off; slot m takes the run's highlight between them.
void run_buttons_up(State& st, std::int32_t m) {
  const auto& sl = st.settings.slots;
  st.forms.form1_modes.mesh_but.bevel_outer = gui::bvRaised;
  core::call(st, sl.color_button_bevel, st.mesh.men_no_tbl[7]);
  Pcolor_set(st, m);
  core::call(st, sl.rireki_up);
  core::call(st, sl.push_surface, 0);
}

// The set and mass buttons of the main window raised; the constraint button shown while the
// model has constraint rows.
void set_buttons_up(State& st) {
  core::call(st, st.settings.slots.mesh_set_up);
  st.forms.form1_toprow.Panel40.visible = st.output_plan.kousoku_num != 0;
}

// The end of a run: the area panel and the contour button raised, the step panel reset while
// it offers a step choice.
void post_buttons_up(State& st, bool area) {
  const auto& sl = st.settings.slots;
  if (area) core::call(st, sl.taiseki_on, 0);
  core::call(st, sl.bunpu_on, 0);
  const auto& f11 = st.forms.form11;
  if (f11.BPanel4.visible && f11.Panel5.bevel_outer == gui::bvRaised) core::call(st, sl.Iterb_reset);
}

bool refused(const State& st) { return st.script.run.panel_lock != 0 || st.forms.form1_busy.B_teisi.visible; }

void emergency_panels(State& st, bool show) {
  st.forms.form1_view.kinkyuu_panel_R1.visible = show;
  st.forms.form2.kinkyuu_panel_4.visible = show;
  st.forms.form17.kinkyuu_panel_3.visible = show;
  if (!show) st.forms.form1_view.kinkyuu_panel_ST.visible = false;
}

void hide_check_boxes(State& st) {
  for (auto* c : st.forms.form4.slot_check) c->visible = false;
  st.forms.form18.Checkbox10.visible = false;
}

void whole_model_active(State& st) {
  auto& m = st.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i) m.elem_draw_flag[std::size_t(i)][1] = 1;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_draw_flag[std::size_t(e)][2] = 1;
}

std::int32_t count_flagged_elements(const State& st) {
  std::int32_t k = 0;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) k += st.model.elem_flag[std::size_t(e)][1] != 0;
  return k;
}

std::int32_t count_flagged_nodes(const State& st) {
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= st.model.node_count; ++i) k += st.model.node_flag[std::size_t(i)][1] != 0;
  return k;
}

std::int32_t count_drawn_elements(const State& st) {
  std::int32_t k = 0;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) k += st.model.elem_draw_flag[std::size_t(e)][2] != 0;
  return k;
}

// The coordinate system of the coordinate passes from the main window's cylinder button.
void coord_system_from_button(State& st) {
  auto& f1 = st.forms;
  const bool cyl = f1.form1_filter.ent_hyouji.bevel_outer == gui::bvLowered;
  st.mesh.coord_sys[0] = cyl ? 11.0 : 0.0;
  f1.form1_view.j_panel.color = cyl ? gui::clBlue : f1.form1_toprow.KI_panel_1.color;
}

// A minimum or maximum box that is empty or begins with a blank reads "0".
void fix_boxes(const SlotControls& s) {
  for (gui::Edit* e : {s.min, s.max})
    if (e->text().empty() || e->text()[0] == ' ') e->set_text("0");
}

// Whether every value box of slot m that the kind reads holds a value: empty, "all", "*" or an
// expression the evaluator takes without complaint. Otherwise the status bar says which box
// holds what, and the run changes nothing.
bool slot_values_ok(State& st, std::int32_t m) {
  const SlotControls s = slot(st, m);
  auto& msgs = st.script.messages;
  for (gui::Edit* e : {s.min, s.max, s.mid}) {
    const std::string t = e->text();
    if (t.empty() || t[0] == '*' || lower(t) == "all" || (e == s.mid && !e->visible)) continue;
    const auto calls = msgs.message_calls;
    const bool stop = st.stop_flag, err = st.script_error;
    st.script_error = false;
    const double v = script::Buf_To_Float(st, -1, t);
    // An error sets script_error; an undefined name gives the undefined value.
    const bool bad = st.script_error || msgs.message_calls != calls || v == kUndefined || !std::isfinite(v);
    msgs.message_calls = calls;
    st.stop_flag = stop;
    st.script_error = err;
    if (bad) {
      sel_info(st, st.english_ui ? "Slot " + dec(m) + ": \"" + t + "\" is not a number; nothing selected"
                                 : "スロット" + dec(m) + ": \"" + t + "\" は数値ではありません。選択しません");
      return false;
    }
  }
  return true;
}

bool empty_model_refused(State& st, bool elements) {
  const bool empty = elements ? st.model.elem_count <= 0 : st.model.node_count <= 0;
  if (empty)
    sel_info(st, elements ? (st.english_ui ? "No elements in the model" : "要素がありません")
                          : (st.english_ui ? "No nodes in the model" : "節点がありません"));
  return empty;
}

// The run signature and the order counter of a finished run.
void record_run(State& st, std::int32_t m, double min, double max, std::int32_t step, std::int32_t sig3,
                std::int32_t sig4, std::int32_t code) {
  auto& j = st.mesh.sel.junbanx;
  const std::int32_t mode = st.mesh.sel.sel_mode;
  if (sig3 == 0 && std::fabs(min) < 9999999) sig3 = std::int32_t(std::lround(min * 10));
  if (sig4 == 0 && std::fabs(max) < 9999999) sig4 = std::int32_t(std::lround(max * 10));
  if (mode == kSelNew || mode == kSelRemoveAll) {
    j[0] = 1;
    Label_junban_0(st);
  } else if (j[1] != m || j[2] != mode || j[3] != sig3 || j[4] != sig4 || j[5] != step || j[6] != code) {
    j[0] += 1;
  }
  j[1] = m;
  j[2] = mode;
  j[3] = sig3;
  j[4] = sig4;
  j[5] = step;
  j[6] = code;
  j[7] = code;
}

// The check box offer and the order label at the end of a run: `node_run` selects the display
// modes 1 (node run) or 11 (element run).
void offer_check_box(State& st, std::int32_t m, std::int32_t shown_mode) {
  auto& sel = st.mesh.sel;
  auto& f4 = st.forms.form4;
  std::int32_t k = 0;
  if (sel.disp_mode % 10 == 1) {
    whole_model_active(st);
    k = count_flagged_elements(st);
    sel.men_elem_count = count_drawn_elements(st);
  }
  if (sel.disp_mode == shown_mode && k >= 1 && k <= st.model.elem_count - 1) {
    f4.slot_check[m - 1]->visible = true;
    for (auto* l : f4.slot_label) l->color = gui::clBtnFace;
  }
  if (sel.junbanx[0] >= 1) {
    f4.slot_label[m - 1]->caption = dec(sel.junbanx[0]);
    f4.slot_label[m - 1]->visible = true;
  }
}

// The axis letter of a kind text: x, y or z at the last byte, else at the first.
std::int32_t axis_letter(const std::string& L, bool last_first) {
  auto of = [](char c) { return c == 'x' ? 1 : c == 'y' ? 2 : c == 'z' ? 3 : 0; };
  if (L.empty()) return 0;
  const std::int32_t a = last_first ? of(L.back()) : of(L.front());
  return a != 0 ? a : (last_first ? of(L.front()) : of(L.back()));
}

// Flags byte 1 of the elements from another byte (2: the script's selection) or from byte 4
// (made by the current script file), as the face-list builder's modes 2 and 4 do.
void elements_from_script(State& st, bool made_by_file) {
  auto& m = st.model;
  std::int32_t n = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    auto* f = m.elem_flag[std::size_t(e)];
    f[1] = made_by_file ? (f[4] == 0 ? 1 : 0) : f[2];
    n += f[1];
  }
  st.mesh.sel.elem_sel_count = n;
}

// Shape class and kind code of an English shape caption by its first letters; the eight-node
// shell form ("Shell-8node") only where the run shows second-order shells.
struct ShapeKind {
  std::int32_t stype, code;
  bool second;
};
ShapeKind english_shape(const std::string& L, bool eight_node_form) {
  struct Row {
    const char* prefix;
    std::int32_t stype, code;
  };
  static constexpr Row rows[] = {{"tri", 3, kTriangles}, {"bar", 2, kBars},  {"sol", 11, kSolids},
                                 {"qua", 4, kQuads},     {"tet", 10, kTetra}, {"pen", 12, kWedges},
                                 {"hex", 13, kHexa}};
  for (const Row& r : rows)
    if (begins(L, r.prefix)) return {r.stype, r.code, false};
  if (begins(L, "she") && eight_node_form && has(L, "node")) return {4, kShell8, true};
  if (begins(L, "she")) return {1, kShells, false};
  return {0, kKindNoPass, false};
}

struct Bar {
  State& st;
  int right = 0;  // pixels the bar was moved right (a pass selected nothing)
  int up = 0;     // pixels moved up (Japanese surface form)
  void move_right() {
    if (right == 0) {
      right = 10;
      st.forms.form4.left += 10;
    }
  }
  void move_up() {
    if (up == 0) {
      up = 10;
      st.forms.form4.top -= 10;
    }
  }
  void restore() {
    st.forms.form4.left -= right;
    st.forms.form4.top += up;
    right = up = 0;
  }
};

}  // namespace

std::int32_t mode_from_text(const std::string& text, std::int32_t mode) {
  if (text == "除外") mode = kSelRemove;
  if (text == "全体除外") mode = kSelRemoveAll;
  if (text == "全体") mode = kSelNew;
  if (text == "追加") mode = kSelAdd;
  if (text == "抜出し") mode = kSelReselect;
  const std::string l = lower(text);
  if (l == "del.") mode = kSelRemove;
  if (l == "del. all" || l == "del. whole") mode = kSelRemoveAll;
  if (l == "all" || l == "whole") mode = kSelNew;
  if (l == "add") mode = kSelAdd;
  if (l == "sel.") mode = kSelReselect;
  return mode;
}

void Label_junban_0(State& st) {
  for (auto* l : st.forms.form4.slot_label) {
    l->caption.clear();
    l->visible = false;
  }
  st.forms.form18.label10.caption.clear();
  st.forms.form18.label10.visible = false;
}

void E_Check(State& st, std::int32_t k) {
  auto& f4 = st.forms.form4;
  auto& m = st.model;
  auto& sel = st.mesh.sel;
  hide_check_boxes(st);
  for (auto* l : f4.slot_label) l->color = gui::clBtnFace;
  st.forms.form18.label10.color = gui::clBtnFace;
  const bool checked = (k >= 1 && k <= 6) || k == 10;
  if (k >= 1 && k <= 6) f4.slot_label[k - 1]->color = gui::clRed;
  if (k == 10) st.forms.form18.label10.color = gui::clRed;
  if (checked && sel.disp_mode % 10 == 1) {
    for (std::int32_t i = 1; i <= m.node_count; ++i) m.elem_draw_flag[std::size_t(i)][1] = m.node_flag[std::size_t(i)][1];
    for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_draw_flag[std::size_t(e)][2] = m.elem_flag[std::size_t(e)][1];
  } else {
    whole_model_active(st);
  }
  sel.men_elem_count = count_drawn_elements(st);
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= m.node_count; ++i) n += m.elem_draw_flag[std::size_t(i)][1] != 0;
  sel.active_node_count = n;
}

namespace {

// What a slot run's kind leaves for the run signature.
struct RunResult {
  double min = 0.0, max = 0.0;
  std::int32_t step = 0, sig3 = 0, sig4 = 0, code = kKindNoPass;
};

// 14. The node kinds by their captions (K, and L lower-cased).
void select_nodes_by_kind(State& st, std::int32_t m, const std::string& K, const std::string& L, RunResult& r) {
  auto& sel = st.mesh.sel;
  auto by_attribute = [&](std::int32_t kpr, std::int32_t c) {
    nmax_ep(st, m, kpr);
    elem_sel_p(st, kpr);
    setten_sel_seall(st, 0, 1, 0);
    r.code = c;
    r.min = sel.sel_num_range.attr_first;
    r.max = sel.sel_num_range.attr_last;
    r.step = sel.sel_num_range.num_step;
  };
  auto by_coordinate = [&](std::int32_t axis, std::int32_t c) {
    Max_Min_Set(st, m, axis);
    setten_sel(st, axis);
    r.code = c + axis - 1;
    r.min = sel.range_min;
    r.max = sel.range_max;
  };
  auto by_class = [&](std::int32_t stype, std::int32_t c) {
    elem_sellec_solid(st, stype);
    r.code = c;
    if (sel.elem_sel_count == 0) sel.last_sel_count = 0;
    sel_info(st, K);
  };
  const bool reversed = begins(K, "要素左") || begins(K, "要素右") || begins(K, "要素回") || begins(K, "ソリッド左") ||
                        begins(L, "rever");
  if (reversed) {
    // The right-turning captions select the solids of the other hand.
    const bool left = begins(K, "要素左") || begins(K, "ソリッド左") || begins(L, "rever");
    solid_uraomo_Select(st, left ? -1 : 1);
    setten_sel_seall(st, 0, 1, 0);
    r.code = kReversed;
    r.min = r.max = 1.0;
  } else if (begins(K, "属性") || at(K, 5, "属性") || begins(L, "rea")) {
    by_attribute(1, kProperty);
  } else if (begins(K, "材料") || begins(L, "mat")) {
    by_attribute(2, kMaterial);
  } else if (begins(K, "要素タイ") || begins(L, "typ")) {
    by_attribute(3, kType);
  } else if (begins(K, "要素番号") || begins(L, "element n")) {
    by_attribute(4, kElemNum);
  } else if (begins(K, "座標で選択")) {
    if (const std::int32_t a = axis_letter(L, true); a != 0 && !ends(L, "-2") && !ends(L, "-3"))
      by_coordinate(a, kCoordX);
    else if (ends(L, "x-2") || ends(L, "y-2") || ends(L, "z-2"))
      by_coordinate(axis_letter(L.substr(0, L.size() - 2), true), kCoord2X);
    else if (ends(L, "x-3") || ends(L, "y-3") || ends(L, "z-3"))
      by_coordinate(axis_letter(L.substr(0, L.size() - 2), true), kNodeSurfaceX);
  } else if (begins(K, "座標で表面") || begins(K, "表面") || has(L, "surface")) {
    if (const std::int32_t a = axis_letter(L, true); a != 0) by_coordinate(a, kNodeSurfaceX);
  } else if ((begins(L, "x") || begins(L, "y") || begins(L, "z")) &&
             (ends(L, "ordinate") || ends(L, "ordinate-2") || ends(L, "ordinate-3"))) {
    const std::int32_t a = axis_letter(L, false);
    by_coordinate(a, ends(L, "ordinate") ? kCoordX : ends(L, "ordinate-2") ? kCoord2X : kNodeSurfaceX);
  } else if (K == "スクリプト実行後-2" || L == "script-2" || L == "macro-2") {
    setten_sel(st, -4);
    r.code = kScript;
    sel_info(st, K);
  } else if (begins(K, "マクロ") || begins(K, "スクリ") || begins(L, "scrip") || begins(L, "macro")) {
    setten_sel(st, 4);
    r.code = kScript;
    sel_info(st, K);
  } else if (begins(K, "シェル") || begins(K, "ソリッ")) {
    const bool solid = begins(K, "ソリッ");
    if (solid && ends(K, "三角柱のみ")) by_class(12, kWedges);
    else if (solid && ends(K, "四面体のみ")) by_class(10, kNodeTetra);
    else if (solid && ends(K, "六面体のみ")) by_class(13, kHexa);
    else if (!solid && ends(K, "三角のみ")) by_class(3, kTriangles);
    else if (!solid && (ends(K, "四辺形のみ") || ends(K, "四辺形２次"))) by_class(4, kNodeQuads);
    else by_class(solid ? 11 : 1, solid ? kSolids : kShells);
  } else if (const ShapeKind k = english_shape(L, false); k.code != kKindNoPass) {
    by_class(k.stype, node_shape_code(k.code));
  } else if (begins(K, "節点番号で") || begins(L, "node num")) {
    nmax12(st, m);
    setten_sel(st, 0);
    r.code = kNodeNum;
    r.min = sel.sel_num_range.num_first;
    r.max = sel.sel_num_range.num_last;
    r.step = sel.sel_num_range.num_step;
  }
}

// 9.-14. Every kind but "select all": prepares the display and selects. False when the run
// ends here (a set kind that did not run); `connectivity` tells the connectivity kind.
bool select_nodes(State& st, std::int32_t m, std::string& K, const std::string& L, RunResult& r, bool& connectivity) {
  auto& sel = st.mesh.sel;
  auto& model = st.model;
  auto& f1 = st.forms;
  // 9. Prepare the display.
  Form6_reset(st);
  st.mesh.men_no_tbl[7] = -1;
  st.mesh.men_no_tbl[8] = -1;
  if (f1.form1_status.StatusBar3.panels.size() > 1) f1.form1_status.StatusBar3.panels[1].text.clear();
  run_buttons_up(st, m);
  coord_system_from_button(st);
  set_ent_f(st, m);
  // 10. Set kind.
  if (K == "節点・要素セット" || L == "node_elem_set") {
    const std::int32_t set = sel.disp_mode == 1 ? ne_set_click_n(st, m, 1) : sel.disp_mode == 2 ? ne_set_click_n(st, m, 2) : 0;
    if (set != 1) return false;
    r.code = kSetNodes;
    r.sig4 = sel.last_sel_count;
    r.step = sel.elem_sel_count;
    sel_info(st, K);
    return true;
  }
  // 11.
  hide_check_boxes(st);
  if (st.english_ui) K = lower(K);
  if (sel.disp_mode == 2 && (sel.sel_mode == kSelAdd || sel.sel_mode == kSelRemoveAll || sel.sel_mode == kSelNew))
    E_Check(st, 0);
  // 12. Connectivity (either language): the node use counts are shown by the drawing.
  if (begins(K, "要素節点") || begins(L, "con")) {
    connectivity = true;
    nmax12(st, m);
    r.code = kNodeConnectivity;
    r.min = sel.sel_num_range.num_first;
    r.max = sel.sel_num_range.num_last;
    r.step = sel.sel_num_range.num_step;
    return true;
  }
  // 13. Modes new and remove-from-whole start from the whole model.
  if (sel.sel_mode == kSelNew || sel.sel_mode == kSelRemoveAll) {
    for (std::int32_t i = 1; i <= model.node_count; ++i) model.node_flag[std::size_t(i)][1] = 1;
    for (std::int32_t e = 1; e <= model.elem_count; ++e) model.elem_flag[std::size_t(e)][1] = 1;
  }
  select_nodes_by_kind(st, m, K, L, r);
  return true;
}

}  // namespace

void byouga_setten(State& st, std::int32_t m) {
  if (m < 1 || m > 6) return;
  auto& sel = st.mesh.sel;
  auto& model = st.model;
  auto& f1 = st.forms;
  const auto& h = st.handlers;
  Bar bar{st};
  [&] {
    // 1. Refusal while a script or solver run is in progress.
    if (refused(st)) return;
    // 2. Start.
    emergency_panels(st, true);
    st.forms.form11.b_button.bevel_width = 2;
    st.post.bunpu_drawn = 0;
    Edit_box_del(st, m);
    set_buttons_up(st);
    f1.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
    st.script_error = false;
    elf_to_edit(st, m);
    // 3. Read the slot.
    const SlotControls s = slot(st, m);
    fix_boxes(s);
    std::string K = s.kind->text();
    const std::string mode_text = s.mode->text();
    // 4. Separators run nothing.
    if (at(K, 1, "*") || at(K, 2, "*")) return;
    if (empty_model_refused(st, false) || !slot_values_ok(st, m)) return;
    // 5. Mode.
    RunResult r;
    sel.sel_mode = mode_from_text(mode_text, sel.sel_mode);
    const std::string L = lower(K);
    // 7. The whole model becomes active unless the run reselects.
    if (sel.sel_mode != kSelReselect) whole_model_active(st);
    const bool select_all = begins(K, "全") || begins(L, "sel");
    bool connectivity = false;
    if (select_all) {
      // 8. Select all.
      r.code = kAll;
      sel.sel_mode = kSelNew;
      sel.last_sel_count = model.node_count;
      sel_info(st, K);
      for (std::int32_t i = 1; i <= model.node_count; ++i) model.node_flag[std::size_t(i)][1] = 1;
    } else if (!select_nodes(st, m, K, L, r, connectivity)) {
      return;
    }
    // 16. Run tail: a run that selected no node moves the bar until the end.
    if (!select_all && !connectivity && sel.last_sel_count == 0) bar.move_right();
    record_run(st, m, r.min, r.max, r.step, r.sig3, r.sig4, r.code);
    // 17. Drawing and the list window. The connectivity kind ranks the node use counts, selects
    // the elements and nodes whose counts lie in the slot's range and reports them (in the
    // count display mode), then draws those nodes.
    if (connectivity) {
      sel.disp_mode += 5;
      define_max_min_e(st, 10);
      sel.draw_range_lo = sel.sel_num_range.num_first;
      sel.draw_range_hi = sel.sel_num_range.num_last;
      number_range_select(st);
      sel.disp_mode -= 5;
      sel.last_sel_count = count_flagged_nodes(st);
      call(st, h.Byouga_nmaru_t, 1);
    } else {
      call(st, h.Byouga_nmaru);
    }
    jyouhou_list(st);
    // 18. Active part and check box.
    offer_check_box(st, m, 1);
    post_buttons_up(st, true);
  }();
  // 19. End.
  f1.form1_view.kyoyou_panel.color = f1.form1_view.j_panel.color;
  emergency_panels(st, false);
  bar.restore();
}

namespace {

// 3. The start of an element run: the display and the boxes of slot m.
void start_elem_run(State& st, std::int32_t m) {
  auto& model = st.model;
  auto& f1 = st.forms;
  st.forms.form11.b_button.bevel_width = 2;
  st.post.bunpu_drawn = 0;
  emergency_panels(st, true);
  Edit_box_del(st, m);
  set_buttons_up(st);
  coord_system_from_button(st);
  Form6_reset(st);
  f1.form1_busy.Edit11.visible = false;
  elf_to_edit(st, m);
  f1.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
  if (model.out_group_member.rows() > 1)
    for (std::int32_t i = 1; i <= model.node_count; ++i) model.out_group_member[1][std::size_t(i)] = 1;
  st.view.men_sort_req = 1;
  if (f1.form1_status.StatusBar3.panels.size() > 1) f1.form1_status.StatusBar3.panels[1].text.clear();
  st.mesh.men_no_tbl[7] = -1;
  st.mesh.men_no_tbl[8] = -1;
  run_buttons_up(st, m);
  coord_system_from_button(st);
  set_ent_f(st, m);
}

// An element run of slot m while its kind selects: the signature it leaves, whether it draws,
// and whether the kind was a script kind.
struct ElemRun {
  State& st;
  std::int32_t m;
  Bar& bar;
  RunResult r;
  bool draw = true;
  bool script_kind = false;

  // A kind that selected no element moves the bar until the end of the run.
  void none_moves_bar() {
    if (st.mesh.sel.elem_sel_count == 0) bar.move_right();
  }
  void coordinate(std::int32_t axis, bool at_least, std::int32_t level) {
    auto& sel = st.mesh.sel;
    Max_Min_Set(st, m, axis);
    setten_sel(st, axis);
    elem_sellec_zah(st, axis, at_least ? level : 0, axis >= 1 && axis <= 3);
    none_moves_bar();
    call(st, st.handlers.men_make_mac, 1);
    r.code = (at_least ? kCoord2X : kCoordX) + axis - 1;
    r.min = sel.range_min;
    r.max = sel.range_max;
  }
  void surface(std::int32_t axis, bool japanese) {
    auto& sel = st.mesh.sel;
    Max_Min_Set(st, m, axis);
    setten_sel(st, axis);
    // The face list of the surface, hidden solid faces removed; the selection is the elements
    // with a node in the range.
    core::call(st, st.settings.slots.Men_make_px3);
    elem_sellec_n2(st, 1);
    r.code = kSurfaceX + axis - 1;
    r.min = sel.range_min;
    r.max = sel.range_max;
    if (japanese) bar.move_up();
  }
};

// The element angle and length kind.
void elem_angle_kind(ElemRun& run) {
  State& st = run.st;
  auto& sel = st.mesh.sel;
  auto& model = st.model;
  run.r.code = kAngle;
  if (sel.sel_mode != kSelNew && sel.sel_mode != kSelReselect) {
    chushutu_set(st, run.m);
    sel.sel_mode = kSelReselect;
    run.r.code = kAngleSel;
  }
  if (sel.sel_mode == kSelNew)
    for (std::int32_t e = 1; e <= model.elem_count; ++e) model.elem_flag[std::size_t(e)][3] = 1;
  Kmax_set(st, run.m);
  run.r.max = sel.elem_check_limits[1];
  run.r.step = 1;
  elem_check_from_eok(st, 0, 3, sel.elem_check_limits[1], sel.elem_check_limits[2]);
  st.forms.form1_busy.Edit11.read_only = true;
  call(st, st.handlers.men_make_mac, 1);
}

// The connectivity kind: the node use counts.
void elem_connectivity_kind(ElemRun& run) {
  State& st = run.st;
  auto& sel = st.mesh.sel;
  auto& model = st.model;
  if (sel.sel_mode == kSelNew) {
    for (std::int32_t e = 1; e <= model.elem_count; ++e) model.elem_flag[std::size_t(e)][1] = 1;
    for (std::int32_t i = 1; i <= model.node_count; ++i) model.node_flag[std::size_t(i)][1] = 1;
  }
  nmax12(st, run.m);
  check_mesh_1(st);
  sel.elem_sel_count = count_flagged_elements(st);
  node_elem_sel_info(st, count_flagged_nodes(st), sel.elem_sel_count);
  call(st, st.handlers.men_make_mac, 1);
  run.r.code = kConnectivity;
  run.r.min = sel.sel_num_range.num_first;
  run.r.max = sel.sel_num_range.num_last;
  run.r.step = sel.sel_num_range.num_step;
}

// The attribute kinds: property, material, type and element number.
void elem_attribute_kind(ElemRun& run, const std::string& K) {
  State& st = run.st;
  auto& sel = st.mesh.sel;
  std::int32_t c = 0;
  if (begins(K, "要素属性") || K == "real constant") c = kProperty;
  if (begins(K, "材料番号") || K == "material number") c = kMaterial;
  if (begins(K, "要素タイ") || K == "type number") c = kType;
  if (begins(K, "要素番号") || K == "element number") c = kElemNum;
  nmax_ep(st, run.m, c - 2);
  elem_sel_p(st, c - 2);
  run.none_moves_bar();
  setten_sel_seall(st, 0, 1, 0);
  call(st, st.handlers.men_make_mac, 1);
  run.r.code = c;
  run.r.min = sel.sel_num_range.attr_first;
  run.r.max = sel.sel_num_range.attr_last;
  run.r.step = sel.sel_num_range.num_step;
}

// The shape kinds by their captions.
void elem_shape_kind(ElemRun& run, const std::string& K, const std::string& L) {
  State& st = run.st;
  auto& sel = st.mesh.sel;
  ShapeKind found{0, kKindNoPass, false};
  const bool solid = begins(K, "ソリッ"), shell = begins(K, "シェル");
  if (solid && ends(K, "四面体のみ")) found = {10, kTetra, false};
  if (solid && ends(K, "三角柱のみ")) found = {12, kWedges, false};
  if (solid && ends(K, "六面体のみ")) found = {13, kHexa, false};
  if (shell && ends(K, "三角のみ")) found = {3, kTriangles, false};
  if (shell && ends(K, "四辺形のみ")) found = {4, kQuads, false};
  if (shell && (ends(K, "四辺形２次") || ends(K, "次要素"))) found = {4, kShell8, true};
  if (found.code == kKindNoPass) {
    if (solid) found = {11, kSolids, false};
    else if (shell) found = {1, kShells, false};
    else found = english_shape(L, true);
  }
  if (found.code == kKindNoPass) return;
  elem_sellec_solid(st, found.stype);
  run.r.code = found.code;
  sel.check_2 = found.second;
  run.none_moves_bar();
  if (sel.check_2) shell_shell_change(st, 1);
  call(st, st.handlers.men_make_mac, 1);
  sel_info(st, K);
  setten_sel_seall(st, 0, 1, 0);
}

// 9. The element kinds by their captions (K, and L lower-cased); step_text is the slot's middle box.
void select_elements_by_kind(ElemRun& run, const std::string& K, const std::string& L, const std::string& step_text) {
  State& st = run.st;
  auto& sel = st.mesh.sel;
  const std::int32_t m = run.m;
  const auto& h = st.handlers;
  auto& r = run.r;
  if (K == "節点・要素セット" || L == "node_elem_set") {
    const std::int32_t set = sel.disp_mode == 11 ? ne_set_click_e(st, m, 1) : sel.disp_mode == 12 ? ne_set_click_e(st, m, 2) : 0;
    sel_info(st, K);
    r.code = kSetElems;
    r.sig4 = sel.last_sel_count;
    r.step = sel.elem_sel_count;
    run.draw = set == 2;
  } else if (begins(K, "要素角度") || begins(L, "elem. le") || begins(L, "elem. an")) {
    elem_angle_kind(run);
  } else if (begins(K, "要素節点") || begins(L, "con")) {
    elem_connectivity_kind(run);
  } else if (begins(K, "節点番号で") || begins(L, "node num")) {
    nmax12(st, m);
    setten_sel(st, 0);
    const bool any = !K.empty() && K.back() == '2';
    elem_sellec_n2(st, any ? 1 : 0);
    r.code = any ? kNodeNum2 : kNodeNum;
    run.none_moves_bar();
    call(st, h.men_make_mac, 1);
    r.min = sel.sel_num_range.num_first;
    r.max = sel.sel_num_range.num_last;
    r.step = sel.sel_num_range.num_step;
  } else if (begins(K, "要素属性") || K == "real constant" || begins(K, "材料番号") || K == "material number" ||
             begins(K, "要素タイ") || K == "type number" || begins(K, "要素番号") || K == "element number") {
    elem_attribute_kind(run, K);
  } else if (begins(K, "ソリッド左") || begins(L, "rever") || begins(K, "要素左") || begins(K, "要素右") || begins(K, "要素回")) {
    const bool left = begins(K, "ソリッド左") || begins(K, "要素左") || begins(L, "rever");
    solid_uraomo_Select(st, left ? -1 : 1);
    run.none_moves_bar();
    call(st, h.men_make_mac, 1);
    sel_info(st, K);
    setten_sel_seall(st, 0, 1, 0);
    r.code = kReversed;
    r.min = r.max = 1.0;
  } else if (K == "燃焼領域" || K == "burner erea") {
    // After a value set (the script has not run since) the zone's initial values stand.
    const bool value_set = st.script.run.atai_set_mode != 0;
    sel.range_min = script::Buf_To_Float(st, 0, value_set ? "dd_z1_shoki" : "dd_z1");
    sel.range_max = script::Buf_To_Float(st, 0, value_set ? "dnaga1-dd_z2_shoki" : "dnaga1-dd_z2");
    setten_sel(st, 3);
    elem_sellec_n2(st, 0);
    call(st, h.men_make_mac, 1);
    r.code = kBurner;
    r.min = sel.range_min;
    r.max = sel.range_max;
  } else if (begins(K, "座標で表面") || begins(K, "表面") || ends(K, "-3")) {
    std::int32_t a = axis_letter(L, true);
    if (ends(L, "x-3") || ends(L, "y-3") || ends(L, "z-3")) a = axis_letter(L.substr(0, L.size() - 2), true);
    if (a != 0) run.surface(a, true);
  } else if (at(K, 1, "座標") || at(K, 2, "座標") || at(K, 3, "座標") || at(L, 3, "coor") || at(L, 3, "cord")) {
    if (ends(K, "-2")) {
      std::int32_t level = 1;
      if (!step_text.empty()) level = std::max(script::Buf_to_Int(st, -1, step_text), 1);
      const std::int32_t a = axis_letter(L.substr(0, L.size() - 2), true);
      if (a != 0) run.coordinate(a, true, level);
    } else if (const std::int32_t a = axis_letter(L, false); a != 0) {
      run.coordinate(a, false, 0);
    }
    if (r.code == kKindNoPass && (begins(L, "x") || begins(L, "y") || begins(L, "z")) && has(L, "surface"))
      run.surface(axis_letter(L, false), false);
  } else if ((begins(L, "x") || begins(L, "y") || begins(L, "z")) && has(L, "surface")) {
    run.surface(axis_letter(L, false), false);
  } else if (K == "スクリプト実行後-2" || L == "script-2" || L == "macro-2" || begins(K, "マクロ") || begins(K, "スクリ") ||
             begins(L, "scrip") || begins(L, "macro")) {
    const bool by_file = K == "スクリプト実行後-2" || L == "script-2" || L == "macro-2";
    sel.sel_mode = kSelNew;
    elements_from_script(st, by_file);
    call(st, h.men_make_mac, 1);
    sel_info(st, K);
    r.code = kScript;
    run.script_kind = true;
  } else {
    elem_shape_kind(run, K, L);
  }
}

// 10.-15. The end of an element run that got through its kind: drawing, signature, list
// window, check box, counts and the work mark.
void finish_elem_run(State& st, std::int32_t m, const ElemRun& run) {
  auto& sel = st.mesh.sel;
  auto& model = st.model;
  auto& f1 = st.forms;
  const auto& h = st.handlers;
  const RunResult& r = run.r;
  // 10. Drawing.
  if (run.draw) call(st, h.Byouga_e, 1);
  // 11. Signature and order label.
  record_run(st, m, r.min, r.max, r.step, r.sig3, r.sig4, r.code);
  // 12. The area panel, the list window, the bar's colour and the build controls back.
  core::call(st, st.settings.slots.taiseki_on, 0);
  jyouhou_list(st);
  st.forms.form4.color = (f1.form1_choices.face_p.visible && r.code >= 27 && r.code <= 29) ? core::RColor(200, 200, 200)
                                                                             : st.forms.form7.color;
  script::Button_Draw(st);
  // 13. Active part and check box.
  offer_check_box(st, m, 11);
  // 14. Counts.
  std::int32_t nodes = 0, active = 0;
  for (std::int32_t i = 1; i <= model.node_count; ++i) {
    nodes += model.node_flag[std::size_t(i)][1] != 0;
    active += model.elem_draw_flag[std::size_t(i)][1] != 0;
  }
  sel.last_sel_count = nodes;
  sel.active_node_count = active;
  post_buttons_up(st, false);
  // 15. The work mark follows the selection (except after the angle kind, which uses it).
  if (r.code != kAngle)
    for (std::int32_t e = 1; e <= model.elem_count; ++e) model.elem_flag[std::size_t(e)][3] = model.elem_flag[std::size_t(e)][1];
  f1.form1_busy.Edit11.visible = false;
  if (slot(st, m).kind->text().starts_with("要素節点")) panel_set_youso_setten(st);
  if (st.forms.form6.visible) call(st, h.kakudai_Idou_e);
}

}  // namespace

void byouga_elem(State& st, std::int32_t m) {
  if (m < 1 || m > 6) return;
  auto& sel = st.mesh.sel;
  auto& f1 = st.forms;
  const auto& h = st.handlers;
  Bar bar{st};
  // 1.
  st.script_error = false;
  sel.check_2 = false;
  bool script_kind = false;
  [&] {
    // 2. Refusal.
    if (refused(st)) return;
    // 3. Start.
    start_elem_run(st, m);
    // 4. Read the slot.
    const SlotControls s = slot(st, m);
    fix_boxes(s);
    std::string K = s.kind->text();
    std::string mode_text = s.mode->text();
    const std::string step_text = s.mid->text();
    const std::string L = lower(K);
    if (st.english_ui) mode_text = lower(mode_text);
    // 5. Separators run nothing.
    if (at(K, 1, "*") || at(K, 2, "*")) return;
    if (empty_model_refused(st, true) || !slot_values_ok(st, m)) return;
    // 6.
    hide_check_boxes(st);
    sel.sel_mode = mode_from_text(mode_text, sel.sel_mode);
    if (sel.sel_mode != kSelReselect) whole_model_active(st);
    if (st.english_ui) K = lower(K);
    ElemRun run{st, m, bar, {}, true, false};
    const bool select_all = begins(K, "全") || K == "select all";
    if (select_all) {
      // 7. Select all.
      sel.sel_mode = kSelNew;
      setten_sel(st, 5);
      elem_sellec_n2(st, 0);
      call(st, h.men_make_mac, 1);
      run.r.code = kAll;
      sel_info(st, K);
    }
    // 8. The parameter boxes and the build button stay hidden until the drawing is done.
    if (sel.disp_mode == 12 && (sel.sel_mode == kSelAdd || sel.sel_mode == kSelRemoveAll || sel.sel_mode == kSelNew))
      E_Check(st, 0);
    script::Button_shoukyo(st);
    // 9. Dispatch.
    if (!select_all) select_elements_by_kind(run, K, L, step_text);
    script_kind = run.script_kind;
    finish_elem_run(st, m, run);
  }();
  // 16. End.
  f1.form1_view.kyoyou_panel.color = f1.form1_view.j_panel.color;
  emergency_panels(st, false);
  bar.restore();
  if (script_kind && f1.form1_status.StatusBar3.panels.size() > 1)
    f1.form1_status.StatusBar3.panels[1].text = "　スクリプト実行後の選択要素を描画　 選択要素数= " + dec(sel.elem_sel_count);
  if (sel.check_2) {
    shell_shell_change(st, 2);
    sel.check_2 = false;
  }
}


}  // namespace mesh
