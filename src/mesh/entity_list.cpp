// The selected-entity list window: its node and element lists, the counts and cut marks, the
// order box, the button looks and the result item.
#include "mesh/entity_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/coord_convert.h"
#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/sort_helpers.h"
#include "core/state.h"
#include "core/mesh_state.h"
#include "core/settings_state.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "gui/widgets.h"
#include "mesh/entity_list_rows.h"
#include "mesh/node_order.h"
#include "mesh/selection_words.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_status.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"

namespace mesh {

namespace {

const gui::Color kCutList = core::RColor(210, 210, 210);

// Nine characters at most, so the largest accepted text, 999999999, still fits the int that
// std::stoi returns. Empty text, a sign, a blank or a decimal point gives false.
bool digits(const std::string& t) {
  return !t.empty() && t.size() < 10 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// Text that is no plain number falls back to the default instead of making std::stoi throw. A
// typed 0 counts as a number and is returned as 0.
std::int32_t box_or(const gui::Edit& e, std::int32_t dflt) { return digits(e.text()) ? std::stoi(e.text()) : dflt; }

void raise(gui::Panel& p, gui::Color face, gui::Color text) {
  p.bevel_outer = gui::bvRaised;
  p.color = face;
  p.font.color = text;
}
void lower_look(gui::Panel& p, gui::Color face, gui::Color text) {
  p.bevel_outer = gui::bvLowered;
  p.color = face;
  p.font.color = text;
}

// The count of a list and, when the list was cut at its limit, the cut mark, the light count
// box, the caption note and the grey list; the memo takes the list's colour and the main
// window's status bar the count.
struct CountControls {
  gui::Edit& count;
  gui::Panel& mark;
  gui::ListBox& list;
  gui::Memo& memo;
  gui::Color cut_colour;
  const char* caption_note;
};
// `total` is the size of the whole selection, not the rows shown. The test is strict: 1000
// selected at a limit of 1000 is uncut, 1001 is cut. The uncut branch neither hides the mark nor
// whitens the list, so a caller has to hide the one and whiten the other before calling.
void show_count(State& st, const CountControls& c, std::int32_t total, std::int32_t limit) {
  c.count.set_text(std::to_string(total));
  if (total > limit) {
    c.mark.visible = true;
    c.count.color = c.cut_colour;
    st.forms.form6.caption += c.caption_note;
    c.list.color = kCutList;
  } else {
    c.count.color = gui::clWhite;
  }
  // Read after the branch, so the memo follows the list's final colour: grey when cut, otherwise
  // what the caller set.
  c.memo.color = c.list.color;
  // Both lists write this same status panel, so the count of the later call is the one that stays.
  st.forms.form1_status.StatusBar1.panels[0].text = "  " + std::to_string(total);
}

}  // namespace

// Each setting comes from its edit box when that holds a plain number, otherwise from the output
// plan, or from 1000 for the list limit. Each refresh calls this again, so an edited box takes
// effect at the next refresh.
ListSettings list_settings(State& st) {
  const auto& f6 = st.forms.form6;
  const auto& c = st.output_plan.out_plan_counts;
  ListSettings s;
  s.D = box_or(f6.Edit2, c[5]);
  // The cap covers the default as well as the box: a typed 3 gives 2.
  s.E = std::min(box_or(f6.Edit3, c[6]), 2);
  s.Wn = box_or(f6.Edit5, c[7]);
  s.We = box_or(f6.Edit4, c[7]);
  s.L = box_or(f6.Edit8, 1000);
  s.sep = set_tab(st);
  // The scale is used as a divisor in coord_text, so an unset scale of 0 is replaced by 1.
  s.ds = st.output_plan.dim_scale == 0.0 ? 1.0 : st.output_plan.dim_scale;
  s.type = core::coord_type(st.mesh.coord_sys);
  return s;
}

// The stored coordinates are indexed 1..3 like `axis`, while the converted point is indexed from
// 0, hence the axis - 1. Only type 11 is converted; other types, 12 included, are written from the
// stored values.
std::string coord_text(const State& st, const ListSettings& s, std::int32_t j, std::int32_t axis) {
  const double* p = st.model.node_xyz[std::size_t(j)];
  double v = p[axis];
  if (s.type == 11) {
    const core::Point3 c = core::global_to_local(st.mesh.coord_sys, p[1], p[2], p[3]);
    v = c[std::size_t(axis - 1)];
    // Axis 2 is the angle of a cylindrical system and has no length to scale. With a scale of
    // 1000, an R of 500 becomes 0.5 while an angle of 30 stays 30.
    if (axis != 2) v /= s.ds;
  } else {
    v /= s.ds;
  }
  return core::henkan_xxx_keta_e2(v, s.D, s.E);
}

std::string value_text(const State& st, const ListSettings& s, std::int32_t j) {
  return core::henkan_xxx_keta_e2(double(st.model.node_plot_value[std::size_t(j)]), s.D, s.E);
}

// `slots` must have room for ten entries, whatever count is returned. The entries are slot numbers
// starting at 1, to be used directly as the second index of elem_conn.
std::int32_t elem_node_slots_listed(const State& st, std::int32_t j, bool all_ten, std::int32_t* slots) {
  // The node-count code as the kind derivation gives it from the filled slots, so that an
  // element made since the last derivation lists its nodes too.
  const std::int32_t n = core::elem_kind_code(st.model.elem_conn[std::size_t(j)]);
  // Tested before the wedge case, so with `all_ten` a wedge lists slot 4 and the slots after 7
  // too.
  if (all_ten) {
    for (int k = 0; k < 10; ++k) slots[k] = k + 1;
    return 10;
  }
  if (n == 6) {
    const std::int32_t w[6] = {1, 2, 3, 5, 6, 7};
    std::copy(w, w + 6, slots);
    return 6;
  }
  // Bounds the loop by the ten entries of the buffer; a code of 0 or less lists no nodes.
  const std::int32_t c = std::clamp(n, 0, 10);
  for (int k = 0; k < c; ++k) slots[k] = k + 1;
  return c;
}

std::int32_t collect_elements(State& st, std::int32_t limit, std::int32_t& total) {
  auto& m = st.model;
  // Rows start at 1 and entry 0 is not used, so a key array of 1001 entries holds 1000 rows.
  const auto cap = std::int32_t(m.sort_key.size()) - 1;
  limit = std::min(limit, cap);
  total = 0;
  std::int32_t rows = 0;
  // The loop runs on past the limit because `total` has to count the whole selection; only the
  // storing of rows stops.
  for (std::int32_t j = 1; j <= m.elem_count; ++j) {
    if (m.elem_flag[std::size_t(j)][1] == 0) continue;
    ++total;
    if (total <= limit) {
      rows = total;
      m.sort_index[std::size_t(rows)] = j;
      m.sort_key[std::size_t(rows)] = m.elem_attr[std::size_t(j)][4];
    }
  }
  // The cut comes before the sort, so the rows are not the lowest numbers of the selection. With a
  // limit of 2 and selected elements numbered 30, 10 and 5 in model order, the result is 10, 30,
  // and 5 is left out.
  if (rows > 0) core::MergeSort_Perfect(st, 1, rows);
  return rows;
}

// "tab" in either case gives a tab character, and a text containing "mma", such as "Comma", gives
// a comma. Other text is used as typed, with its case kept, so an empty box joins the fields
// without a separator.
std::string set_tab(const State& st) {
  const std::string t = st.forms.form6.Edit7.text();
  const std::string l = lower(t);
  if (l == "tab") return "\t";
  if (l.find("mma") != std::string::npos) return ",";
  return t;
}

// Reads the order from the first two characters of the box. A key letter in first place sorts
// ascending, one in second place descending: "X" gives 1 and "-X" gives -1. The result is negative
// only for the keys 1..5.
std::int32_t nxyz_set(State& st) {
  auto& box = st.forms.form6.Combo_nxyz;
  // Ordering by result value needs the post window. While that is hidden, a "data" choice is put
  // back to the first item before the text is read, so the box shows the order really used.
  if (!st.forms.form11.visible && lower(box.text()).find("data") != std::string::npos) {
    box.item_index = 0;
    box.set_text(box.items.empty() ? std::string("Node") : box.items[0]);
  }
  const std::string t = box.text();
  std::int32_t code = 0, pos = 0;
  // A hit overwrites the one before it, so the second character wins over the first: "XY" gives
  // code 2 at place 2, which becomes -2. Places beyond the end of the text are ignored.
  auto test = [&](std::size_t p, std::int32_t at) {
    if (p >= t.size()) return;
    const char c = char(std::tolower(static_cast<unsigned char>(t[p])));
    const std::string two = t.substr(p, 2);
    std::int32_t v = 0;
    if (c == 'x') v = 1;
    if (c == 'y') v = 2;
    if (c == 'z') v = 3;
    if (c == 'n' || two == "節") v = 4;
    if (c == 'd' || two == "解") v = 5;
    if (v != 0) {
      code = v;
      pos = at;
    }
  };
  // Character 1 and character 2 (a double-byte first character takes two bytes).
  test(0, 1);
  const bool wide = !t.empty() && (static_cast<unsigned char>(t[0]) >= 0x81);
  test(wide ? 2 : 1, 2);
  if (pos == 2) code = -code;
  // Without a key letter, what follows the first four bytes is read as a number: "1st:25" gives
  // 25, taken by the node refresh as a chain start. If nothing or no plain number follows, the
  // code is 0 and model order is kept.
  if (pos == 0) code = t.size() > 4 && digits(t.substr(4)) ? std::stoi(t.substr(4)) : 0;
  return code;
}

void num_max_set(State& st) {
  auto& f6 = st.forms.form6;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f6.Pmin_max, &f6.Plocation, &f6.combo_location,
                                                               &f6.combo_kosuu, &f6.edit_Min, &f6.Edit_max,
                                                               &f6.Edit_Kizami, &f6.Edit_kijun})
    c->visible = false;
}

// The five headers act as a radio group: all are raised first, then at most one is lowered. A `k`
// outside 1..5, such as the 0 passed by the refresh, leaves them all raised.
void Push_on_n(State& st, std::int32_t k) {
  auto& f6 = st.forms.form6;
  for (int c = 0; c < 5; ++c) raise(*f6.node_header[c], f6.Panel13.color, gui::clBlack);
  if (!st.forms.form11.visible) f6.Panel20.font.color = core::RColor(128, 128, 128);
  if (k >= 1 && k <= 5) lower_look(*f6.node_header[k - 1], core::RColor(0, 0, 115), gui::clWhite);
}

void Push_on_e(State& st, std::int32_t k) {
  auto& f6 = st.forms.form6;
  for (int c = 0; c < 5; ++c) raise(*f6.elem_header[c], f6.Panel26.color, gui::clBlack);
  if (k >= 1 && k <= 5) lower_look(*f6.elem_header[k - 1], core::RColor(0, 95, 0), gui::clWhite);
}

namespace {

// The bevel itself holds the on/off state, so raising a panel from elsewhere also switches it off.
void toggle(gui::Panel& p, gui::Color lowered_face, gui::Color raised_face) {
  if (p.bevel_outer == gui::bvLowered) raise(p, raised_face, gui::clBlack);
  else lower_look(p, lowered_face, gui::clWhite);
}

}  // namespace

// The copy buttons are raised on each call, so lowering the CSV one for 7 has to come last. 0
// clears the five toggles, while 1..5 flips one and leaves the other four as they are.
void Push_on_n2(State& st, std::int32_t k) {
  auto& f6 = st.forms.form6;
  for (gui::Panel* p : {&f6.pcopy_n, &f6.pcopy_ncsv}) raise(*p, f6.color, gui::clBlack);
  f6.sentaku_sitei.visible = false;
  if (k == 0)
    for (auto* p : f6.node_toggle) raise(*p, f6.Panel13.color, gui::clBlack);
  if (k >= 1 && k <= 5) toggle(*f6.node_toggle[k - 1], core::RColor(0, 0, 115), f6.Panel13.color);
  if (k == 7) lower_look(f6.pcopy_ncsv, core::RColor(0, 0, 115), core::RColor(0, 255, 255));
}

// Works as Push_on_n2 does for the nodes, but with a single copy button and no code for a CSV
// export.
void Push_on_e2(State& st, std::int32_t k) {
  auto& f6 = st.forms.form6;
  raise(f6.pcopy_e, f6.color, gui::clBlack);
  f6.sentaku_sitei.visible = false;
  if (k == 0)
    for (auto* p : f6.elem_toggle) raise(*p, f6.Panel26.color, gui::clBlack);
  if (k >= 1 && k <= 5) toggle(*f6.elem_toggle[k - 1], core::RColor(0, 95, 0), f6.Panel26.color);
}

void Push_on(State& st, std::int32_t k) {
  auto& f6 = st.forms.form6;
  for (gui::Panel* p : {&f6.pcopy_n, &f6.pcopy_ncsv, &f6.pcopy_e}) raise(*p, f6.color, gui::clBlack);
  f6.sentaku_sitei.visible = false;
  if (k == 1) {
    lower_look(f6.pcopy_n, core::RColor(50, 0, 0), gui::clWhite);
    Push_on_n(st, 0);
    // Narrows the list so that it ends where the memo begins: with the list at 8 and the memo at
    // 300 it becomes 292 wide. The lower bound of 0 avoids a negative width when the memo lies
    // further left. Form6_reset_n widens it again.
    f6.ListBox_NXYZ.width = std::max(f6.Memo_NList.left - f6.ListBox_NXYZ.left, 0);
  }
  if (k == 2) {
    lower_look(f6.pcopy_e, core::RColor(50, 0, 0), gui::clWhite);
    Push_on_e(st, 0);
    f6.ListBox_Elem.width = std::max(f6.Memo_Elist.left - f6.ListBox_Elem.left, 0);
  }
}

// Undoes the node half of Push_on: the memo goes, the list returns at full width and the copy
// buttons are raised.
void Form6_reset_n(State& st) {
  auto& f6 = st.forms.form6;
  f6.Memo_NList.visible = false;
  f6.ListBox_NXYZ.visible = true;
  f6.ListBox_NXYZ.width = f6.client_w - f6.ListBox_NXYZ.left - 2;
  for (gui::Panel* p : {&f6.pcopy_n, &f6.pcopy_ncsv}) raise(*p, f6.color, gui::clBlack);
}

// Takes its width from the node list, so Form6_reset_n has to run first, as it does in
// Form6_reset; otherwise a narrowed node list would pass its width on.
void Form6_reset_e(State& st) {
  auto& f6 = st.forms.form6;
  f6.Memo_Elist.visible = false;
  f6.ListBox_Elem.visible = true;
  f6.ListBox_Elem.width = f6.ListBox_NXYZ.width;
  raise(f6.pcopy_e, f6.color, gui::clBlack);
}

void Form6_reset(State& st) {
  Form6_reset_n(st);
  Form6_reset_e(st);
}

// Passing 0 clears headers and toggles before the lists are rebuilt. Call jyouhou_list_2 instead
// to rebuild them with the button states kept.
void jyouhou_list(State& st) {
  if (!st.forms.form6.visible) return;
  Push_on_n(st, 0);
  Push_on_e(st, 0);
  Push_on_n2(st, 0);
  Push_on_e2(st, 0);
  jyouhou_list_2(st);
}

// Nodes go first: their refresh assigns the window caption anew, and the element refresh may
// append its cut note to it. Both fill the same sort arrays, so the first has to finish its lines
// before the second starts.
void jyouhou_list_2(State& st) {
  if (!st.forms.form6.visible) return;
  jyouhou_list_2n(st);
  jyouhou_list_2e(st);
}

// Selected nodes are gathered as index and key pairs in sort_index and sort_key, sorted or
// chained, and then turned into lines in row order. The headings, caption and counts follow from
// the same settings.
void jyouhou_list_2n(State& st) {
  auto& f6 = st.forms.form6;
  if (!f6.visible) return;
  auto& m = st.model;
  const bool en = st.english_ui;
  // 1. Prepare.
  f6.ListBox_NXYZ.color = gui::clWhite;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f6.sentaku_sitei, &f6.Panel_jn, &f6.post_koumoku_combo,
                                                               &f6.teisi, &f6.Memo_NList})
    c->visible = false;
  f6.ListBox_NXYZ.width = f6.client_w - f6.ListBox_NXYZ.left - 2;
  f6.ListBox_Elem.width = f6.ListBox_NXYZ.width;
  // 2. Settings, system, separator and order.
  const ListSettings s = list_settings(st);
  // Writes the capped value back, so the box shows the exponent digits really used.
  f6.Edit3.set_text(std::to_string(s.E));
  const std::int32_t code = nxyz_set(st);
  // One ascending sort serves both directions: a descending order negates the keys, so x values 1
  // and 5 become -1 and -5, and 5 comes first.
  const double sign = code < 0 ? -1.0 : 1.0;
  const std::int32_t key = code < 0 ? -code : code;
  // Row 0 is unused here too, so the arrays hold one row less than their size.
  const std::int32_t limit = std::min(s.L, std::int32_t(m.sort_key.size()) - 1);
  // 3. Collect the first L selected nodes in model order.
  std::int32_t total = 0, rows = 0;
  for (std::int32_t j = 1; j <= m.node_count; ++j) {
    if (m.node_flag[std::size_t(j)][1] == 0) continue;
    ++total;
    // A chain order still needs the loop for `total`, but its rows are supplied by
    // narabi_node_kyori further down.
    if (total > limit || key >= 6) continue;
    rows = total;
    double v = j;  // no key: model order
    if (key == 4) v = m.node_num[std::size_t(j)];
    if (key >= 1 && key <= 3) {
      const double* p = m.node_xyz[std::size_t(j)];
      // `key` counts from 1, as the stored coordinates do; the converted point counts from 0. In a
      // cylindrical system the order therefore follows R, theta or Z, matching the columns shown.
      v = s.type == 11 ? core::global_to_local(st.mesh.coord_sys, p[1], p[2], p[3])[std::size_t(key - 1)] : p[key];
    }
    if (key == 5) v = m.node_plot_value[std::size_t(j)];
    m.sort_index[std::size_t(rows)] = j;
    m.sort_key[std::size_t(rows)] = sign * v;
  }
  // A chain start node: the chain of the selected nodes by nearest distance, cut at the limit.
  if (key >= 6) rows = std::min(narabi_node_kyori(st, 0, key, 0, 0, 1), limit);
  // 4. Sort.
  if (rows > 0 && key < 6) core::MergeSort_Perfect(st, 1, rows);
  // 5, 6. Lines.
  const bool cyl = s.type == 11;
  const bool post = st.forms.form11.visible;
  // Values are listed once a result item is set: before that (after a build or a load) the
  // values held belong to no item of this model.
  const std::string& item = st.forms.form6.pk.caption;
  const bool values = post && item != "解" && lower(item) != "result";
  std::vector<std::string> lines;
  lines.reserve(std::size_t(rows));
  for (std::int32_t r = 1; r <= rows; ++r) {
    const std::int32_t j = m.sort_index[std::size_t(r)];
    std::string line = core::Num_keta(m.node_num[std::size_t(j)], s.Wn);
    for (std::int32_t a = 1; a <= 3; ++a) line += s.sep + coord_text(st, s, j, a);
    if (values) line += ", " + value_text(st, s, j);
    lines.push_back(std::move(line));
  }
  f6.ListBox_NXYZ.items.assign(std::move(lines));
  // With no rows the coordinate headings stay as they were, and the face list is not asked to sort
  // again.
  if (rows > 0) {
    if (cyl) {
      f6.zahyou_p.caption = en ? "Cylind." : "円筒系";
      f6.zahyou_p.font.color = gui::clRed;
      f6.px.caption = "R";
      f6.py.caption = en ? "Th" : "θ";
      f6.pz.caption = "Z";
    } else {
      // A spherical current system is listed in global coordinates and says so.
      f6.zahyou_p.caption = s.type == 12 ? (en ? "Global (not spherical)" : "全体系（球座標系は未対応）")
                                         : (en ? "Global" : "全体系");
      f6.zahyou_p.font.color = gui::clBlue;
      f6.px.caption = "X";
      f6.py.caption = "Y";
      f6.pz.caption = "Z";
    }
    // 7.
    f6.Panel17.caption = f6.px.caption;
    f6.Panel18.caption = f6.py.caption;
    f6.Panel19.caption = f6.pz.caption;
    // The rows used the sort arrays of the face list.
    st.view.men_sort_req = 1;
  }
  // 8. Result column and caption.
  f6.pk.visible = post;
  f6.panel_keikokun.visible = false;
  // Assigned afresh, not appended to, so notes from the previous refresh disappear before the item
  // names and cut note are added.
  f6.caption = en ? "Node and Element Data List " : "要素・節点選択  リスト表示 ";
  if (!st.forms.form3.visible && post) {
    f6.post_koumoku_combo.visible = true;
    if (f6.pk.caption == "解" || lower(f6.pk.caption) == "result") {
      f6.panel_keikokun.visible = true;
      f6.Panel20.font.color = core::RColor(128, 128, 128);
      f6.caption += en ? "-Not Set" : "-未設定";
    } else {
      auto& f11 = st.forms.form11;
      f6.caption += "-" + f11.post_koumoku_combo.text() + "-" + f11.ura_omo_combo.text() + "-" + f11.Node_Elem.text();
    }
  }
  // 9. Counts and the cut mark.
  show_count(st, {f6.Edit_n, f6.Panel_jn, f6.ListBox_NXYZ, f6.Memo_NList, core::RColor(255, 225, 225),
                   en ? " Part of Node Data" : " 一部節点のみ"},
             total, s.L);
  // Has to follow show_count, which decides whether the mark is visible.
  f6.Panel_jn2.visible = !en && f6.Panel_jn.visible;
}

// Collects and sorts through collect_elements, then writes one line per row. The caption is only
// ever appended to here, through show_count.
void jyouhou_list_2e(State& st) {
  auto& f6 = st.forms.form6;
  if (!f6.visible) return;
  auto& m = st.model;
  const bool en = st.english_ui;
  // 1.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f6.sentaku_sitei, &f6.Panel_JE, &f6.teisi, &f6.Memo_Elist})
    c->visible = false;
  f6.ListBox_Elem.color = gui::clWhite;
  f6.ListBox_Elem.items.clear();
  const ListSettings s = list_settings(st);
  // 2-4. The first L selected elements in model order, by element number.
  std::int32_t total = 0;
  const std::int32_t rows = collect_elements(st, s.L, total);
  // An empty selection leaves before show_count, so the status bar is not written and keeps its
  // previous count.
  if (rows == 0) {
    f6.Edit_e.set_text("0");
    f6.Panel_JE.visible = false;
    f6.Panel_je2.visible = false;
    return;
  }
  // 5. Lines, each field followed by the separator.
  const bool all_ten = st.forms.form2.visible;
  std::vector<std::string> lines;
  lines.reserve(std::size_t(rows));
  std::int32_t slots[10];
  for (std::int32_t r = 1; r <= rows; ++r) {
    const std::int32_t j = m.sort_index[std::size_t(r)];
    const std::int32_t* a = m.elem_attr[std::size_t(j)];
    std::string line;
    // Attribute 4 leads the line because it is the element number the rows are sorted by.
    for (int c : {4, 1, 2, 3}) line += core::Num_keta(a[c], s.We) + s.sep;
    const std::int32_t n = elem_node_slots_listed(st, j, all_ten, slots);
    for (std::int32_t k = 0; k < n; ++k) line += core::Num_keta(m.elem_conn[std::size_t(j)][slots[k]], s.We) + s.sep;
    lines.push_back(std::move(line));
  }
  f6.ListBox_Elem.items.assign(std::move(lines));
  // 6. Counts and the cut mark.
  show_count(st, {f6.Edit_e, f6.Panel_JE, f6.ListBox_Elem, f6.Memo_Elist, core::RColor(225, 255, 255),
                   en ? " Part of Elem. Data" : " 一部要素のみ"},
             total, s.L);
  f6.Panel_je2.visible = f6.Panel_JE.visible;
}

// The text must reach the post window before the slots run, as the values are computed for the
// item chosen there. Putting it in pk.caption also lets the node refresh list values, since that
// refresh checks the caption for the unset words. panel_lock stays 1 for the whole exchange.
void post_koumoku_comboClick(State& st) {
  auto& f6 = st.forms.form6;
  st.script.run.panel_lock = 1;
  const std::string t = f6.post_koumoku_combo.text();
  st.forms.form11.post_koumoku_combo.set_text(t);
  f6.pk.caption = t;
  f6.Panel20.caption = t;
  // The post panel computes the item's display values and shows its contour button raised.
  core::call(st, st.settings.slots.n_atai_set, 6);
  core::call(st, st.settings.slots.bunpu_on, 0);
  f6.panel_keikokun.visible = false;
  st.script.run.panel_lock = 0;
}

void redisplay_busy(State& st) {
  lower_look(st.forms.form6.Panel10, core::RColor(105, 50, 50), gui::clWhite);
  // Pauses long enough for the working look to be seen, the second one counting down.
  st.gui.process_messages();
  core::WaitTime_2(st, -0.1);
  st.gui.process_messages();
  core::WaitTime_2(st, 0.2);
}

void redisplay_idle(State& st) { raise(st.forms.form6.Panel10, core::RColor(255, 220, 220), gui::clBlack); }

// The reset comes first so that both paths start with the memos hidden and the lists at full
// width. The idle look is restored last, after the refresh, to mark its end.
void Panel10Click(State& st) {
  redisplay_busy(st);
  Form6_reset(st);
  // While the element-surface display is on, the surface set is drawn again (which refreshes
  // the lists).
  const auto& p = st.forms.form1_panels;
  if (p.surface_blue.bevel_outer == gui::bvLowered || p.surface_red.bevel_outer == gui::bvLowered)
    core::call(st, st.settings.slots.push_surface, 100);
  else
    jyouhou_list(st);
  redisplay_idle(st);
}

void FormClose_6(State& st) { st.forms.form1_params.jyouhou_h.checked = false; }

}  // namespace mesh
