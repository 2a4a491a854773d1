#include "app/capacity.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "core/state.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm13.h"
#include "script/busy_state.h"
#include "ui/startup_panel.h"

namespace app {

namespace {

// The controls of one row of the panel.
struct PanelRow {
  gui::RadioButton* radio;
  gui::Edit* ene;
  gui::Edit* enu;
  gui::Edit* end;
  gui::Edit* set;
  gui::Edit* out;
};

std::array<PanelRow, 3> panel_rows(ui::TForm1& f) {
  return {{{&f.NER1, &f.ENE1, &f.ENU1, &f.END1, &f.SET_E1, &f.Out_E1},
           {&f.NER2, &f.ENE2, &f.ENU2, &f.END2, &f.set_e2, &f.Out_E2},
           {&f.NER3, &f.ENE3, &f.ENU3, &f.END3, &f.set_e3, &f.Out_E3}}};
}

// Row colours of Set_123: background and font of the row's edits.
struct RowColour {
  int k;
  gui::Color back;
  gui::Color font;
};
constexpr RowColour kRowColours[] = {
    {1, gui::rgb(235, 200, 255), gui::rgb(20, 0, 155)},   {2, gui::rgb(255, 200, 230), gui::rgb(155, 0, 20)},
    {3, gui::rgb(235, 255, 230), gui::rgb(5, 155, 20)},   {11, gui::rgb(235, 230, 235), gui::rgb(20, 0, 155)},
    {12, gui::rgb(235, 220, 240), gui::rgb(155, 0, 20)},  {13, gui::rgb(235, 255, 220), gui::rgb(5, 155, 20)},
    {-1, gui::rgb(225, 220, 235), gui::rgb(20, 0, 135)},  {-2, gui::rgb(225, 210, 220), gui::rgb(105, 0, 20)},
    {-3, gui::rgb(225, 245, 220), gui::rgb(5, 105, 20)},
};

// The labels of the row's edits, in column order (ENE, ENU, END, set, output) and the preset
// column each shows.
struct EditLabel {
  const char* english;
  const char* japanese;
  int column;
};
constexpr EditLabel kEditLabels[] = {
    {"Nodes Elements=", "節点要素数=", core::capa_node_ele_max},
    {"Node Num.=", "節点番号=", core::capa_node_num_max},
    {"Num. of Data=", "データ数=", core::capa_node_ele_dat},
    {"Set=", "セット数=", core::capa_node_ele_set},
    {"Output=", "出力数=", core::capa_node_ele_out},
};

int visible_rows(ui::TForm1& f) {
  if (f.NER3.visible) return 3;
  if (f.NER2.visible) return 2;
  return 1;
}

// A face factor typed as an optional minus and digits; anything else is no number.
bool parse_face_factor(const std::string& s, long long& value) {
  std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i == s.size() || s.size() - i > 12) return false;
  value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// Radio buttons of the panel behave as one group: checking one unchecks the others.
void check_only(ui::TForm1& f, int row) {
  auto rows = panel_rows(f);
  for (int r = 0; r < 3; ++r)
    if (r != row - 1) rows[r].radio->set_checked(false);
}

}  // namespace

core::capa_record capa_defaults(bool bit64) {
  if (bit64) return {1000000, 3000000, 1000000, 1000000, 200, 200};
  return {500000, 1000000, 500000, 500000, 100, 200};
}

bool bit64_check(const State&) { return true; }

void set_default_capacity(State& st) {
  core::AppState& a = st.app;
  const core::capa_record d = capa_defaults(a.bit64);
  a.node_ele_max = d[core::capa_node_ele_max];
  a.node_num_max = d[core::capa_node_num_max];
  a.node_ele_dat = d[core::capa_node_ele_dat];
  a.elem_men_max = d[core::capa_elem_men_max];
  a.node_ele_set = d[core::capa_node_ele_set];
  a.node_ele_out = d[core::capa_node_ele_out];
  a.men_max = -4 * a.node_ele_max;
  a.capa_preset[1] = d;
}

void copy_default_presets(State& st) {
  for (int r = 2; r <= 5; ++r) st.app.capa_preset[r] = st.app.capa_preset[1];
}

void start_set_A(State& st) {
  auto& f = st.forms.form1;
  core::AppState& a = st.app;
  // 1. The checked row.
  int r = 1;
  if (f.NER2.checked()) r = 2;
  if (f.NER3.checked()) r = 3;
  // 2. Face factor. A text such as "5-3" or "" passes the digits-and-minus test but is no number;
  // it is taken from the selected entry instead of failing the conversion.
  long long n = 0;
  if (!parse_face_factor(f.men_set_combo.text(), n)) n = f.men_set_combo.item_index >= 0 ? f.men_set_combo.item_index + 1 : 1;
  n = std::clamp<long long>(std::llabs(n), 1, 6);
  // 3. Apply; column 3 is kept in the presets only.
  const core::capa_record& p = a.capa_preset[r];
  a.node_ele_max = p[core::capa_node_ele_max];
  a.node_num_max = p[core::capa_node_num_max];
  a.node_ele_dat = p[core::capa_node_ele_dat];
  // The face capacity stays negative: a large preset times the factor that would leave the
  // 32-bit range is held at its largest magnitude.
  a.men_max = std::int32_t(-std::min<long long>(static_cast<long long>(a.node_ele_max) * n, INT32_MAX));
  a.node_ele_set = p[core::capa_node_ele_set];
  a.node_ele_out = p[core::capa_node_ele_out];
  // 4. Mark the applied row.
  f.Capa_set_panel.font.color = gui::clBlack;
  f.Capa_set_panel.color = gui::rgb(205, 225, 235);
  f.capa_set_panel_2.color = gui::rgb(225, 235, 240);
  Set_123(st, -r);
}

void Set_123(State& st, int k) {
  auto& f = st.forms.form1;
  auto rows = panel_rows(f);
  // 1. Reset.
  for (auto& row : rows) {
    row.ene->color = gui::clWhite;
    row.ene->font.color = gui::clBlack;
  }
  // 2. The addressed row.
  for (const RowColour& c : kRowColours) {
    if (c.k != k) continue;
    gui::Edit* ene = rows[std::abs(k) % 10 - 1].ene;
    ene->color = c.back;
    ene->font.color = c.font;
  }
  // 3. The other edits of each row follow its ENE edit.
  for (auto& row : rows)
    for (gui::Edit* e : {row.enu, row.end, row.set, row.out}) {
      e->color = row.ene->color;
      e->font.color = row.ene->font.color;
    }
  // 4. The header takes the row's colours.
  const int r = std::abs(k) % 10;
  if (r >= 1 && r <= 3) {
    f.capa_set_panel_2.color = rows[r - 1].ene->color;
    f.capa_set_panel_2.font.color = rows[r - 1].ene->font.color;
    f.capa_set_panel_3.font.color = f.capa_set_panel_2.font.color;
  }
}

void capa_panel_sizeset(State& st) {
  auto& f = st.forms.form1;
  f.capa_set_panel_2.left = f.ENE1.left;
  f.capa_set_panel_2.width = f.Out_E1.left + f.Out_E1.width - f.ENE1.left;
}

void knn_set(State& st) {
  auto& f = st.forms.form1;
  const bool en = st.english_ui;
  auto rows = panel_rows(f);
  // 1-2. Rows in use.
  const int n = visible_rows(f);
  for (int r = 1; r < 3; ++r)
    for (gui::Control* c : {(gui::Control*)rows[r].ene, (gui::Control*)rows[r].enu, (gui::Control*)rows[r].end,
                            (gui::Control*)rows[r].set, (gui::Control*)rows[r].out})
      c->visible = r < n;

  f.capa_set_panel_2.caption = en ? "Limitation of the Model" : "上 限 設 定";
  f.capa_set_panel_3.caption = en ? "Element faces" : "要素面数";

  // 3. Neighbours on the main window.
  f.Editk.set_text("0.01");
  if (en) {
    f.Panel26.caption = "Set ARRAY";
    f.Panel70.caption = "Tolerance";
    f.Panel70.width = 55;
    f.Editk.width = 27;
    f.editb.set_text("Scale=1.00");
  } else {
    f.Panel26.caption = "配列確保";
    f.editb.set_text("寸法倍率=1.00");
  }
  f.kyoyou_panel.width = f.j_panel.width;
  f.Panel70.top = 1;
  f.Editk.top = f.Panel70.top;
  f.kyoyou_panel.height = 2 * f.Panel70.top + f.Panel70.height;
  f.Editk.left = f.Panel70.left + f.Panel70.width;

  // 4. Texts: the column's label and the preset's value.
  for (int r = 0; r < 3; ++r) {
    const core::capa_record& p = st.app.capa_preset[r + 1];
    gui::Edit* edits[] = {rows[r].ene, rows[r].enu, rows[r].end, rows[r].set, rows[r].out};
    for (int c = 0; c < 5; ++c)
      edits[c]->set_text(std::string(en ? kEditLabels[c].english : kEditLabels[c].japanese) +
                         std::to_string(p[kEditLabels[c].column]));
  }

  // 5. Geometry: rows 22 pixels apart under the header.
  f.Capa_set_panel.top = 31;
  f.Capa_set_panel.left = 7;
  f.capa_set_panel_2.top = 10;
  f.capa_set_panel_2.height = 15;
  const int row1_top = f.capa_set_panel_2.top + f.capa_set_panel_2.height + 1;
  for (int r = 0; r < 3; ++r) {
    const int top = row1_top + 22 * r;
    rows[r].radio->top = top;
    for (gui::Edit* e : {rows[r].ene, rows[r].enu, rows[r].end, rows[r].set, rows[r].out}) e->top = top;
    rows[r].ene->left = rows[0].ene->left;
    rows[r].enu->left = rows[0].enu->left;
    rows[r].end->left = rows[0].end->left;
    rows[r].set->left = rows[0].set->left;
    rows[r].out->left = rows[0].out->left;
  }
  f.Capa_set_panel.height = 22 * n + 15 + 2 * 10 - 2;
  f.Capa_Start.top = 22 * n + f.NER1.top - 24;

  // 6. Header over the columns.
  capa_panel_sizeset(st);

  // 7. The face-factor column right of the header.
  auto& p3 = f.capa_set_panel_3;
  auto& p4 = f.capa_set_panel_4;
  p3.left = f.capa_set_panel_2.left + f.capa_set_panel_2.width;
  p3.width = 70;
  p3.top = f.capa_set_panel_2.top;
  p3.height = f.capa_set_panel_2.height;
  p4.left = p3.left;
  p4.width = p3.width;
  p4.top = f.NER1.top;
  const gui::Edit& last = f.ENE3.visible ? f.ENE3 : f.ENE2;
  p4.height = last.top + last.height - p4.top;
  if (n == 3) {
    f.men_set_combo.top = 14;
    f.Capa_Start.top = 40;
  } else {
    f.men_set_combo.top = 2;
    f.men_set_combo.height = 16;
    f.Capa_Start.top = 23;
    f.Capa_Start.height = 20;
  }
  f.men_set_combo.width = f.Capa_Start.width;
  f.men_set_combo.left = (p3.width - f.men_set_combo.width) / 2;
  f.Capa_Start.left = f.men_set_combo.left;

  // 8-9. Panel width and colours.
  f.Capa_set_panel.width = p3.left + p3.width + 20;
  f.Capa_set_panel.color = gui::rgb(235, 200, 210);
  f.capa_set_panel_2.color = gui::rgb(235, 235, 234);
  p3.color = gui::rgb(245, 225, 230);
  p4.color = gui::rgb(245, 225, 230);

  // 10. Highlight.
  Set_123(st, n);
}

void Capa_StartClick(State& st) {
  auto& f = st.forms.form1;
  // 1. Only a face factor 1..6 starts.
  const std::string& t = f.men_set_combo.text();
  if (t.size() != 1 || t[0] < '1' || t[0] > '6') return;
  // 2. Lock the panel and the menus while the tables are allocated.
  st.forms.form13.hide();
  f.hyouji.visible = false;
  f.File1.visible = false;
  f.settei.visible = false;
  f.Capa_set_panel.enabled = false;
  f.men_set_combo.font.color = gui::clBlue;
  // 3. Apply and start.
  start_set_A(st);
  start_macro(st, false);
  // 4. Menus by the outcome of the allocation.
  if (f.Teisi.font.color == gui::clRed) {
    menu_ok(st, true);
    // The menus of step 2 come back with the tables: without a start-up script whose run's end
    // shows them, no result could be loaded and no setting reached. The display menu keeps the
    // width rule of the window's resize (a start that comes after a resize to a narrow window).
    f.hyouji.visible = script::hyouji_visible(st, true);
    f.File1.visible = true;
    f.settei.visible = true;
  } else {
    menu_ok(st, false);
    f.File1.visible = true;
    f.settei.visible = true;
  }
  // 5.
  ui::macro_panel_hyouji(st, 0);
}

void attach_capacity_panel(State& st) {
  auto& f = st.forms.form1;
  // The rows' columns are the layout table's; the rows' tops and the panel's size are computed.
  auto rows = panel_rows(f);
  for (int r = 0; r < 3; ++r) {
    rows[r].radio->caption = std::to_string(r + 1);
    for (gui::Edit* e : {rows[r].ene, rows[r].enu, rows[r].end, rows[r].set, rows[r].out}) e->read_only = true;
  }
  f.Capa_Start.caption = "Start";
  f.men_set_combo.items.assign({"1", "2", "3", "4", "5", "6"});
  f.men_set_combo.item_index = 3;
  f.men_set_combo.set_text("4");

  // Clicking an edit highlights its row; clicking a radio button checks and highlights it.
  for (int r = 0; r < 3; ++r) {
    for (gui::Edit* e : {rows[r].ene, rows[r].enu, rows[r].end, rows[r].set, rows[r].out})
      e->on_click = [&st, r] { Set_123(st, r + 1); };
    gui::RadioButton* radio = rows[r].radio;
    radio->on_click = [&st, r, radio] {
      if (!radio->checked()) return;
      check_only(st.forms.form1, r + 1);
      Set_123(st, 11 + r);
    };
  }
  f.Capa_Start.on_click = [&st] { Capa_StartClick(st); };
}

}  // namespace app
