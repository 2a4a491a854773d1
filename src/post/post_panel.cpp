/*
 * Sets up and drives the post-processing panel. attach_post_panel fills the controls and connects
 * their handlers; Pset then rearranges item list, widths and visible boxes for the kind of result.
 * Changing the item, surface or node/element choice raises the contour button again, and pressing
 * it passes the guards before a contour or vector plot is drawn. The controls themselves hold much
 * of the state: button bevels and font colours are read back as flags, so a change of look can
 * change behaviour.
 */
#include "post/post_panel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "platform/platform.h"
#include "post/contour_range.h"
#include "post/deformed_shape.h"
#include "post/vector_arrows.h"
#include "post/step_select.h"
#include "post/tube_smoothing.h"
#include "post/value_dispatch.h"
#include "script/item_checks.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"
#include "forms/TForm7.h"
#include "mesh/entity_list.h"
#include "view/element_print.h"

namespace post {

namespace {

// More than a look: iter_ok_start reads this colour on Panel5's font as "not set", and iter_ok
// compares Panel1's font with black to see whether a refusal is new.
constexpr gui::Color kGrey = gui::clGray;

int right_edge(const gui::Control& c) { return c.left + c.width; }

// Item lists of the stress kinds: the texts by position, the text taken when the current one is
// not among positions 0 to 6, the position of the temperature rule and the caption.
struct StressLayout {
  std::int32_t kind;
  std::vector<std::pair<int, const char*>> items;
  const char* default_text;
  int temperature_position;
  const char* caption;
};

// Built at the first call and kept for the program's life, so the returned reference stays valid.
const StressLayout& nei_layout() {
  static const StressLayout l{11,
                              {{0, "主応力１"}, {1, "主応力２"}, {2, "主応力３"}, {3, "最大主応力"}, {4, "最小主応力"},
                               {5, "最大主応力絶対値"}, {6, "SX"}, {7, "SY"}, {8, "SZ"}, {9, "ミーゼス"}, {10, "*"},
                               {11, "UX"}, {12, "UY"}, {13, "UZ"}, {14, "*"}, {15, "SX(局所)"}, {16, "SY(局所)"}},
                              "主応力１", 11, "ポスト処理　 NEiNastran     - 応力 - 変位 -"};
  return l;
}

// Entries 7 and 11 are "*" fillers. stress_list overwrites 11 with the temperature item when the
// first nodes carry one.
const StressLayout& abaqus_layout() {
  static const StressLayout l{30,
                              {{0, "主応力１"}, {1, "主応力２"}, {2, "主応力３"}, {3, "SX"}, {4, "SY"}, {5, "SZ"},
                               {6, "ミーゼス"}, {7, "*"}, {8, "UX"}, {9, "UY"}, {10, "UZ"}, {11, "*"},
                               {12, "SX(局所)"}, {13, "SY(局所)"}},
                              "主応力１", 11, "ポスト処理  　 ABAQUS   - 応力 - 変位 -"};
  return l;
}

// Writes position i of the item list, keeping the list's length.
void put_item(gui::ComboBox& c, int i, const std::string& text) {
  while (c.items.count() <= i) c.items.add("");
  c.items.set(std::size_t(i), text);
}

// A sample, not a search: at most the first five nodes are read, and one nonzero value is enough.
// A model whose first five temperatures are all 0, or one without nodes, counts as having none.
bool temperature_in_first_nodes(const State& st) {
  const auto& m = st.model;
  for (std::int32_t i = 1; i <= std::min(5, m.node_count); ++i)
    if (m.node_vec[std::size_t(i)][std::size_t(st.post.t4p)] != 0) return true;
  return false;
}

void stress_list(State& st, const StressLayout& l) {
  auto& f = st.forms.form11;
  auto& c = f.post_koumoku_combo;
  // Copied before the list is rewritten, to be looked up in the new list afterwards.
  const std::string before = c.text();
  for (const auto& [pos, text] : l.items) put_item(c, pos, text);
  // Must follow the loop above, which would otherwise write the layout's own text over the
  // temperature item.
  if (temperature_in_first_nodes(st)) put_item(c, l.temperature_position, "温度");
  bool kept = false;
  // A choice survives a new result only if it stands in positions 0 to 6. With the ABAQUS list
  // "SX" at 3 is kept, but "UX" at 8 is not and the default "主応力１" is taken.
  for (int p = 0; p <= 6 && p < c.items.count(); ++p)
    if (c.items[std::size_t(p)] == before) kept = true;
  c.set_text(kept ? before : std::string(l.default_text));
  // A heat layout may have moved the item combo down to 4 and disabled it; this call and the
  // enabling below undo both.
  stack_item_combos(st);
  f.ura_omo_combo.visible = true;
  c.enabled = true;
  f.caption = l.caption;
}

void heat_list(State& st, const char* caption) {
  auto& f = st.forms.form11;
  auto& c = f.post_koumoku_combo;
  c.set_text("温度");
  put_item(c, 0, "温度");
  // Blanks positions 1 to 6 without lengthening the list: with 18 entries all six are cleared,
  // with 4 entries only 1 to 3. Entries from 7 on keep their texts, but the combo is disabled
  // below.
  for (int p = 1; p <= std::min(c.items.count() - 1, 6); ++p) put_item(c, p, " ");
  c.top = 4;
  c.enabled = false;
  f.caption = caption;
}

void nisa_list(State& st, bool principal) {
  auto& f = st.forms.form11;
  auto& c = f.post_koumoku_combo;
  const bool en = st.english_ui;
  const std::string before = c.text();
  put_item(c, 0, "SX");
  put_item(c, 1, "SY");
  put_item(c, 2, "SZ");
  put_item(c, 3, en ? "Mieses" : "ミーゼス");
  // Fillers first: with principal values the block below overwrites 5, 6 and 7, and without them
  // the "*" entries stay.
  for (int p : {5, 6, 7}) put_item(c, p, "*");
  if (principal) {
    put_item(c, 4, en ? "Principal-1" : "主応力１");
    put_item(c, 5, en ? "Principal-2" : "主応力２");
    put_item(c, 6, en ? "Principal-3" : "主応力３");
    put_item(c, 7, en ? "*" : "主応力１（旧）");
    put_item(c, 8, "UX");
    put_item(c, 9, "UY");
    put_item(c, 10, "UZ");
  } else {
    put_item(c, 4, en ? "*" : "主応力１（旧）");
  }
  if (temperature_in_first_nodes(st)) put_item(c, 10, "温度");
  bool kept = false;
  for (int p = 0; p <= 6 && p < c.items.count(); ++p)
    if (c.items[std::size_t(p)] == before) kept = true;
  // Without principal values there is no default to fall back on, so the combo keeps its text even
  // when the first seven entries do not contain it.
  if (!kept && principal) c.set_text(en ? "Principal-1" : "主応力１");
  stack_item_combos(st);
  f.ura_omo_combo.visible = true;
  c.enabled = true;
  f.caption = en ? "Post Process　 NISA2     - Stress and Dsiplacement -" : "ポスト処理　 NISA2     - 応力 - 変位 -";
}

}  // namespace

void stack_item_combos(State& st) {
  auto& f = st.forms.form11;
  f.post_koumoku_combo.top = 0;
  f.ura_omo_combo.left = f.Node_Elem.left = f.post_koumoku_combo.left;
  // Each top is derived from the control above, so the order of these lines matters. With combos
  // 20 high the tops become 0, 20 and 40.
  f.ura_omo_combo.top = f.post_koumoku_combo.top + f.post_koumoku_combo.height;
  f.Node_Elem.top = f.ura_omo_combo.top + f.ura_omo_combo.height;
}

void offer_item_combo(State& st) {
  stack_item_combos(st);
  st.forms.form11.post_koumoku_combo.enabled = true;
}

void FormCreate(State& st) {
  auto& f = st.forms.form11;
  auto& ps = st.post;
  const bool en = st.english_ui;
  ps.iter_before = -1;
  // The column of node_vec that temperature_in_first_nodes samples; the script's "n_tmp" copies
  // the same column.
  ps.t4p = 4;
  f.caption = "ポスト処理パネル";
  f.client_w = 520;
  f.client_h = 63;
  f.Edit1.set_text("16");
  f.Edit2.set_text("0");
  f.Edit3.set_text("0");
  f.Edit4.set_text("1");
  f.b_button.caption = en ? "Conter" : "分布描画";
  f.b_button.left = 3;
  f.b_button.top = 2;
  f.b_button.bevel_outer = gui::bvRaised;
  f.Panel5.bevel_outer = gui::bvRaised;
  f.Panel1.bevel_outer = gui::bvRaised;
  f.BPanel4.visible = false;
  f.BPanel4.bevel_outer = gui::bvLowered;
  f.Label5.caption = "回　数";
  f.Panel5.caption = "設定";
  f.Panel5.left = 4;
  f.Panel5.top = 38;
  f.Panel1.caption = en ? "Displace" : "変形図";
  auto& items = f.post_koumoku_combo;
  items.items.clear();
  for (const char* t : {"主応力１", "主応力２", "主応力３", "SX", "SY", "SZ", "ミーゼス", "温度"}) items.items.add(t);
  // Eight named items and ten blanks make positions 0 to 17, enough for the longest layout here,
  // which ends at 16. put_item would lengthen a shorter list.
  for (int k = 0; k < 10; ++k) items.items.add("");
  // This text is a heading and not an entry of the list, so the first stress layout finds no match
  // and shows its default item.
  items.set_text(en ? "Items" : "表示項目");
  items.left = 194;
  stack_item_combos(st);
  auto& surface = f.ura_omo_combo;
  surface.items.clear();
  struct Dress {
    const char *ja, *en;
  };
  static constexpr Dress kSurface[] = {{"表", "Top"}, {"裏", "Buttom"}, {"中立面", "Middle"}};
  for (const Dress& d : kSurface) surface.items.add(en ? d.en : d.ja);
  surface.item_index = 0;
  surface.set_text(en ? "middle" : "表");
  auto& ne = f.Node_Elem;
  ne.items.clear();
  ne.items.add(en ? "Node" : "節点");
  ne.items.add(en ? "Elem." : "要素");
  ne.set_text(en ? "Elem." : "節点");
  f.Iter.set_text("Iter");
  // The contour range captions and arrows, the contour box, the extremes box and the shape box.
  f.Label4.caption = en ? "Num" : "色数";
  f.Label1.caption = en ? "Min" : "最小";
  f.Label3.caption = en ? "Step" : "増分値";
  f.Bpanel1.bevel_outer = gui::bvLowered;
  f.CheckBox1.set_checked(true);
  f.CheckBox2.set_checked(true);
  f.Label8.caption = en ? "Colored" : "塗潰し";
  f.Label7.caption = en ? "Lines at Black" : "境界を黒く";
  f.Label8.left = f.Label7.left = en ? 20 : 18;
  f.Label8.width = f.Label7.width = en ? 54 : 56;  // to the contour box's right edge
  f.Bpanel3.bevel_outer = gui::bvLowered;
  static constexpr Dress kMax[] = {{"最", "M"}, {"大", "A"}, {"箇", "X"}, {"所", ""}};
  // Four one-character labels together form one word: 最大箇所, or MAX with the fourth label left
  // empty.
  gui::Label* max_labels[] = {&f.Label9, &f.Label10, &f.Label11, &f.Label12};
  for (int k = 0; k < 4; ++k) max_labels[k]->caption = en ? kMax[k].en : kMax[k].ja;
  f.Bpanel2.bevel_outer = gui::bvLowered;
  f.Panel2.caption = en ? "Original" : "元の図";
  f.Panel2.bevel_outer = gui::bvLowered;
  f.Label2.caption = en ? " Dis. Scale" : "変位倍率";
  f.heni_e.set_text("10");
}

void FormShow(State& st) {
  auto& f = st.forms.form11;
  // Replaces the "10" from FormCreate with the scale in use, so the box agrees with the stored
  // value at each showing.
  f.heni_e.set_text(core::float_to_str(st.post.heni_bai));
  // A typed rank may be negative (the k-th smallest value); one beyond the integers is the end
  // of their range, taken without a message.
  if (script::Intcheck(f.Edit4.text())) {
    // strtoll stops at the ends of its own range for longer digit strings, so the clamp below
    // still gets the right sign: "3000000000" gives 2147483647 and "-2" stays -2. Text that
    // Intcheck refuses leaves the earlier rank in force.
    const long long typed = std::strtoll(f.Edit4.text().c_str(), nullptr, 10);
    st.post.maxmin_rank = std::int32_t(std::clamp<long long>(typed, INT32_MIN, INT32_MAX));
  }
  auto& f1 = st.forms;
  f1.form1_coords.p_param.enabled = true;
  f1.form1_coords.p_param.checked = true;
  f1.form1_choices.CheckBox1.enabled = true;
  // With the step panel showing, the width set by Pset has to stay, because that panel was placed
  // from it.
  if (!f.BPanel4.visible) f.client_w = (f.Bpanel2.visible ? right_edge(f.Bpanel2) : right_edge(f.Bpanel3)) + 2;
}

void FormClose(State& st) {
  auto& f1 = st.forms.form1_coords;
  st.forms.form1_menus.jiku_h.enabled = true;
  f1.smooz.visible = false;
  f1.p_param.enabled = false;
  f1.p_param.checked = false;
}

void attach_post_panel(State& st) {
  auto& f = st.forms.form11;
  // Comes before the handlers are connected, so at first creation the texts written there cannot
  // start range_set_by_box or the combo handlers. The handlers below hold st by reference, so it
  // must outlive the form.
  FormCreate(st);
  // A mouse over the panel docks it under the view control window.
  f.on_mouse_move = [&st](unsigned, int, int) {
    auto& f11 = st.forms.form11;
    const auto& f7 = st.forms.form7;
    f11.left = f7.left;
    f11.top = f7.top + f7.height;
  };
  f.b_button.on_click = [&st] { b_buttonClick(st); };
  for (gui::Edit* box : {&f.Edit1, &f.Edit2, &f.Edit3}) box->on_change = [&st] { range_set_by_box(st); };
  f.BitBtn16.on_click = [&st] { BitBtn16Click(st); };
  f.Panel5.on_click = [&st] { Panel5Click(st); };
  f.Iter.on_click = [&st] { IterClick(st); };
  f.post_koumoku_combo.on_change = [&st] { post_koumoku_comboChange(st); };
  f.ura_omo_combo.on_change = [&st] {
    // Another surface means other values, so they are set anew before the button is raised. The
    // node/element choice below only raises the button.
    n_atai_set(st, 11);
    bunpu_on(st, false);
  };
  f.Node_Elem.on_change = [&st] { bunpu_on(st, false); };
  f.BitBtn7.on_click = [&st] { BitBtn7Click(st); };
  f.BitBtn10.on_click = [&st] { BitBtn10Click(st); };
  f.BitBtn8.on_click = [&st] { BitBtn8Click(st); };
  f.BitBtn11.on_click = [&st] { BitBtn11Click(st); };
  f.BitBtn9.on_click = [&st] { BitBtn9Click(st); };
  f.BitBtn12.on_click = [&st] { BitBtn12Click(st); };
  f.BitBtn1.on_click = [&st] { BitBtn1Click(st); };
  f.BitBtn2.on_click = [&st] { BitBtn2Click(st); };
  f.Panel1.on_click = [&st] { Panel1Click(st); };
  f.Panel2.on_click = [&st] { Panel2Click(st); };
  f.h_up.on_click = [&st] { h_upClick(st); };
  f.h_down.on_click = [&st] { h_downClick(st); };
  f.on_show = [&st] { FormShow(st); };
  f.on_close = [&st] { FormClose(st); };
}

void Pset(State& st, std::int32_t i) {
  auto& f = st.forms.form11;
  auto& ps = st.post;
  // Extra width for the step panel, and at the same time the flag for it: 0 when Iter reads "1",
  // otherwise the panel's width plus 6. The initial text "Iter" therefore counts as having steps
  // until it is replaced.
  ps.tuika = f.Iter.text() == "1" ? 0 : f.BPanel4.width + 6;
  const int w1 = right_edge(f.Bpanel2) + ps.tuika + 6;
  const int w0 = 313 + 43 + 6;  // right edge of the extremes box + 6
  f.b_button.color = gui::clBtnFace;
  // A starting value only: the stress kinds and kind 40 turn the combo on below, and ura_omo_ari
  // has the last word after the switch.
  f.ura_omo_combo.visible = f.ura_omo_combo.font.color == gui::clRed;
  switch (i) {
    case 1:
      nisa_list(st, st.post.principal_read);
      f.Bpanel2.visible = true, f.client_w = w1;
      break;
    case 11:
      stress_list(st, nei_layout());
      f.Bpanel2.visible = true, f.client_w = w1;
      break;
    case 30:
      stress_list(st, abaqus_layout());
      f.Bpanel2.visible = true, f.client_w = w1;
      break;
    case 20:
      // Kinds 20 and 40 leave the item list as it stands and change just the boxes and the width.
      f.Bpanel2.visible = true, f.client_w = w1;
      break;
    case 40:
      f.Bpanel2.visible = true, f.ura_omo_combo.visible = true, f.client_w = w1;
      break;
    case 25: {
      auto& c = f.post_koumoku_combo;
      // These texts are matched elsewhere by their parts: "ベクトル" sends the contour button to the
      // vector drawing, and the endings TX, TY, TZ and T select columns 1 to 3 or the length in
      // the script command.
      static constexpr const char* kElf[] = {"空間磁場TX", "空間磁場TY", "空間磁場TZ", "空間磁場T", "*", "空間磁場ベクトル"};
      for (int p = 0; p < 6; ++p) put_item(c, p, kElf[p]);
      // Clears what a longer layout may have left behind in these positions, such as the
      // displacements of a stress result.
      for (int p = 6; p <= 11; ++p) put_item(c, p, "*");
      c.item_index = 3;
      c.set_text(kElf[3]);
      // The field's components and vector are to be chosen, after a heat result's layout too.
      offer_item_combo(st);
      f.client_w = w1;
      break;
    }
    case 2:
    case 12:
      heat_list(st, "ポスト処理　  HEAT    - 温度 -");
      f.Bpanel2.visible = false, f.client_w = w0;
      break;
    case 3:
      heat_list(st, "ポスト処理    HEAT3    - 温度 -");
      f.Bpanel2.visible = false, f.client_w = w0;
      break;
    case 41:
      heat_list(st, "ポスト処理　  Calculix    - 温度 -");
      f.Bpanel2.visible = false, f.client_w = w0;
      break;
    case 56:
    case 57:
      heat_list(st, "ポスト処理　  HEAT FrontISTR  - 温度 -");
      f.Bpanel2.visible = false, f.client_w = w0;
      break;
    default: break;
  }
  // tuika is either 0 or a panel width plus 6, so 10 merely separates the two; iter_ok_start uses
  // the same limit and must agree with this one.
  if (ps.tuika < 10) {
    f.BPanel4.visible = false;
  } else {
    // Depends on client_w, so it has to come after the switch that sets the width.
    f.BPanel4.left = f.client_w - f.BPanel4.width - 15;
    f.BPanel4.visible = true;
  }
  // Without surface data the combo is hidden whatever the kind asked for.
  if (ps.ura_omo_ari == 0) f.ura_omo_combo.visible = false;
  n_atai_pipe_heikin_mae(st);
}

bool iter_ok_start(State& st) {
  auto& f = st.forms.form11;
  if (st.post.tuika < 10) return true;
  // Pressed means both: the bevel is no longer raised and the caption is not grey. A lowered
  // button with a grey caption still fails.
  if (f.Panel5.bevel_outer != gui::bvRaised && f.Panel5.font.color != kGrey) return true;
  // A refusal also changes the panel: the drawing buttons go grey, which iter_ok later reads as
  // "already refused".
  f.Panel1.font.color = kGrey;
  f.Panel2.font.color = kGrey;
  f.b_button.font.color = kGrey;
  f.Panel5.color = gui::clBtnFace;
  f.Iter.color = core::RColor(220, 220, 220);
  return false;
}

bool iter_ok(State& st) {
  auto& f = st.forms.form11;
  // Has to be read before the guard runs, since a refusal turns this font grey.
  const auto before = f.Panel1.font.color;
  const bool ok = iter_ok_start(st);
  // The message comes when the buttons were still black or the set button is raised. A repeated
  // refusal with the set button lowered but grey stays silent.
  if (!ok && (before == gui::clBlack || f.Panel5.bevel_outer == gui::bvRaised))
    st.plat.dialogs.message(st.english_ui ? "Please Click Set Button at Right Side" : "右端　『設定』 ボタンを押して下さい");
  return ok;
}

bool real34_Fine(State& st) {
  auto& f = st.forms.form11;
  if (!st.app.Qz_mode || !f.ura_omo_combo.visible) return true;
  // The shell body (property 3 or 4) shows its stresses on a surface: the middle surface is
  // asked about when one of its elements is chosen in the filter bar.
  const auto& m = st.model;
  bool body = false;
  // Stops at the first element that is both of property 3 or 4 and chosen; one is enough to ask.
  for (std::int32_t e = 1; e <= m.elem_count && !body; ++e) {
    const std::int32_t p = m.elem_attr[std::size_t(e)][1];
    body = (p == 3 || p == 4) && m.elem_flag[std::size_t(e)][1] == 1;
  }
  // Position or text may give the middle surface away: index 2 also covers the English list, while
  // the text test catches a Japanese text set without moving the index.
  if (!body || !(f.ura_omo_combo.item_index == 2 || f.ura_omo_combo.text().starts_with("中"))) return true;
  // Only a plain No stops the drawing; other answers let it go on.
  return st.plat.dialogs.ask("胴部応力参照時、　裏・表　に設定願います　　現在中立ですが　表示しますか？", "", platform::Buttons::YesNo,
                             platform::Answer::Yes) != platform::Answer::No;
}

void bunpu_on(State& st, bool b_on) {
  auto& b = st.forms.form11.b_button;
  b.bevel_outer = b_on ? gui::bvLowered : gui::bvRaised;
  b.font.color = b_on ? gui::clWhite : gui::clBlack;
  // Pressed: the dark accent of the colour scheme chosen in the main window.
  b.color = b_on ? gui::Color(core::RColor_P(st.forms.form1_modes.ComboBox4.item_index)) : gui::clBtnFace;
}

void men_del(State& st) {
  auto& f = st.forms.form11;
  const std::string& item = f.post_koumoku_combo.text();
  // The first letter U covers UX, UY and UZ. Such items and the temperature do not depend on a
  // surface or on node against element, so both combos go.
  const bool hide = item.starts_with("温度") || (!item.empty() && item[0] == 'U');
  f.ura_omo_combo.visible = !hide;
  f.Node_Elem.visible = !hide;
  // Repeated after the item's rule, so that a stress item cannot bring back the surface combo for
  // a result without surfaces.
  if (st.post.ura_omo_ari == 0) f.ura_omo_combo.visible = false;
}

void b_buttonClick(State& st) {
  auto& f = st.forms.form11;
  const std::string ne = core::lower_ascii(f.Node_Elem.text());
  const std::string item = core::lower_ascii(f.post_koumoku_combo.text());
  // Local stresses are element values only.
  // The entity list window keeps its own node selection: the element range below overwrites
  // byte 1, so it is saved in byte 4 and put back afterwards.
  auto& m = st.model;
  // Read once, so that saving and restoring always go together even if the window opens or closes
  // while drawing.
  const bool list_shown = st.forms.form6.visible;
  if (list_shown)
    for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_flag[std::size_t(i)][4] = m.node_flag[std::size_t(i)][1];
  // The early returns from here to the step guard need no restoring: up to there byte 1 has only
  // been copied.
  if (st.app.Qz_mode == 1 && !real34_Fine(st)) return;
  // Both languages are tested: "節点" with "SX(局所)" is refused, while "要素" with the same item goes
  // on to the drawing.
  if ((f.Node_Elem.text() == "節点" || ne == "node") &&
      (item.find("局所") != std::string::npos || item.find("local") != std::string::npos)) {
    // Local stresses are element values only: the contour box flashes red.
    const gui::Color before = f.Bpanel1.color;
    f.Bpanel1.color = core::RColor(100, 0, 0);
    core::WaitTime_2(st, 0.5);
    f.Bpanel1.color = before;
    return;
  }
  if (!iter_ok(st)) return;
  f.post_koumoku_combo.color = gui::clWhite;
  // The vector item needs arrows instead of coloured areas; everything else goes to the contour.
  if (item.find("vect") != std::string::npos || f.post_koumoku_combo.text().find("ベクトル") != std::string::npos)
    draw_velocity_vect(st);
  else
    Bunpu_button(st);
  if (list_shown) {
    // The selection is put back before the list is rebuilt, since the rebuilt list should show the
    // window's own nodes and not those of the drawing.
    for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_flag[std::size_t(i)][1] = m.node_flag[std::size_t(i)][4];
    mesh::jyouhou_list(st);
  }
}

void post_koumoku_comboChange(State& st) {
  // The entity list window writes the item while it holds the panels: it sets the values itself.
  if (st.script.run.panel_lock != 0) return;
  auto& f = st.forms.form11;
  auto& f6 = st.forms.form6;
  // Item name and captions are copied to the list window first, so both windows name the same
  // quantity when the values are set.
  f6.post_koumoku_combo.set_text(f.post_koumoku_combo.text());
  f6.pk.caption = f.post_koumoku_combo.text();
  f6.Panel20.caption = f.post_koumoku_combo.text();
  {
    // The value setting reads the element tables only: its walk over the elements keeps its
    // marks, and the range and contour buttons after it put them back instead of walking again.
    const view::ElementRowsHeld rows_held(st);
    n_atai_set(st, 11);
  }
  men_del(st);
  // The picture on screen still belongs to the earlier item; the raised button shows that a new
  // contour has to be asked for.
  bunpu_on(st, false);
}

}  // namespace post
