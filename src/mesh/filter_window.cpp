// The filter bar window: its kind and mode lists, creation and first display, the choice lists
// of the attribute and connectivity kinds, the kind change of a slot, the layout, highlighting
// and locking, and the input aid that edits a slot's values on the main window.
#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/parallel.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "mesh/filter_bar.h"
#include "mesh/filter_slots.h"
#include "mesh/selection_passes.h"
#include "mesh/selection_words.h"
#include "mesh/set_buttons.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/view_state.h"
#include "platform/platform.h"
#include "script/item_checks.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_view.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"

namespace mesh {

namespace {

// In the kind list a bare "*" stands for a separator or a kind that is taken out, so the positions
// after it stay put. combo_set_nen swaps it for this text as its last step on the kinds; the mode
// list keeps the bare "*".
constexpr const char* kSeparator = " *";

// The slot kind list: position, Japanese and English caption ("*" a separator).
struct KindRow {
  const char* ja;
  const char* en;
};
// The row order is part of the code: combo_set_nen changes entries by number (0, 19 to 21, 30, 35
// to 37) and Change_combo_f falls back to entry 2. A row inserted in the middle shifts these, so a
// new kind belongs at the end or the numbers must move with it.
constexpr std::array<KindRow, 39> kKinds = {{
    {"節点・要素セット", "Node_Elem_Set"},
    {"*", "*"},
    {"全ての節点要素を選択", "Select ALL"},
    {"*", "*"},
    {"節点番号で選択-2", "Node Number-2"},
    {"節点番号で選択", "Node Number"},
    {"要素番号で選択", "Element Number"},
    {"*", "*"},
    {"要素属性番号で選択", "Real Constant"},
    {"材料番号で選択", "Material Number"},
    {"要素タイプ番号で選択", "Type Number"},
    {"*", "*"},
    {"座標で選択　X", "X coordinate"},
    {"座標で選択　Y", "Y coordinate"},
    {"座標で選択　Z", "Z coordinate"},
    {"*", "*"},
    {"ソリッド選択", "Solid"},
    {"ソリッド選択_三角柱のみ", "Shell"},
    {"ソリッド選択_四面体のみ", "Tetra"},
    {"ソリッド選択_六面体のみ", "Quad"},
    {"シェルを選択", "Hex"},
    {"シェルを選択_三角のみ", "Penta"},
    {"シェルを選択_四辺形のみ", "Triangle"},
    {"BARを選択", "Bar"},
    {"*", "*"},
    {"要素角度　長さ", "Elem. Angle Length"},
    {"ソリッド左回転", "Reversed solid"},
    {"要素節点　共有", "Connectivity"},
    {"*", "*"},
    {"スクリプト実行後", "Script"},
    {"スクリプト実行後-2", "Script-2"},
    {"*", "*"},
    {"座標で選択　X-2", "X coordinate-2"},
    {"座標で選択　Y-2", "Y coordinate-2"},
    {"座標で選択　Z-2", "Z coordinate-2"},
    {"座標で表面選択　X", "X Surface"},
    {"座標で表面選択　Y", "Y Surface"},
    {"座標で表面選択　Z", "Z Surface"},
    {"シェルを選択_四辺形２次要素", "Shell-8node"},
}};

// The first three rows also serve as English start modes: form4_eng_set takes row k % 3, so slots
// 1 to 6 start as Whole, Add, Sel., Whole, Add, Sel.
constexpr std::array<KindRow, 6> kModes = {{
    {"全体", "Whole"}, {"追加", "Add"}, {"抜出し", "Sel."}, {"*", "*"}, {"除外", "Del."}, {"全体除外", "Del. Whole"},
}};

// English start kinds of the six slots: the designed Japanese kinds in English.
constexpr std::array<const char*, 6> kEnglishStartKinds = {"Select ALL", "X coordinate", "Y coordinate",
                                                           "Element Number", "Real Constant", "Material Number"};

// Plain decimal without padding. elf_set looks values up in the choice lists by this text, so a
// typed "007" is read as 7 and then found as "7".
std::string dec(std::int64_t v) { return std::to_string(v); }

// Guards the number conversions, which throw on text they cannot read. An empty text, a sign or a
// decimal point fails, so "-5" and "1.5" are refused; the length limit that prevents an overflow
// is set by the caller.
bool digits(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The last ticked slot-count item from `from` (0-based) to 5, as a count; 0 when none.
std::int32_t ticked_count(const State& st, int from) {
  std::int32_t n = 0;
  // The loop runs on after a hit, so the highest ticked item wins: with the items for 2 and 4
  // slots ticked the result is 4. Callers pass from = 1 to leave out the item for a single slot.
  for (int k = from; k < 6; ++k)
    if (st.forms.form1_filter.slot_count_items[k]->checked) n = k + 1;
  return n;
}

// A slot width from a main-window box: 148..240, rounded down to a multiple of 4.
int width_box(const gui::Edit& e) {
  // At most five digits are converted, so stoi cannot overflow; an empty, longer or non-numeric
  // text gives 152.
  int w = digits(e.text()) && e.text().size() < 6 ? std::stoi(e.text()) : 152;
  w = std::clamp(w, 148, 240);
  // Both limits are multiples of 4, so rounding down cannot leave the range: 155 becomes 152 and
  // 150 becomes 148.
  return w - w % 4;
}

// Slot 5 has a fixed grey; the others follow the colour controls of form3, and a number outside 1
// to 5 takes the colour of slot 6.
gui::Color slot_colour(State& st, std::int32_t k) {
  auto& f3 = st.forms.form3;
  switch (k) {
    case 1: return f3.p_ve1.color;
    case 2: return f3.p_ve2.color;
    case 3: return f3.p_ve3.color;
    case 4: return f3.p_ve4.color;
    case 5: return core::RColor(218, 218, 218);
    default: return f3.p_ve6.color;
  }
}

// Colour of slot k for the input aid from the scheme's targets "ボタン1" .. "ボタン5" and
// " 起動パネル", scaled (1, 1.1 light, 0.8 dark).
gui::Color aid_colour(State& st, std::int32_t k, double f) {
  // Start index in the colour table of three consecutive entries, one per colour component. Slot
  // 2, for example, reads entries 22, 23 and 24. Entry 0 is a filler, since the slot number is
  // clamped to 1..6.
  static constexpr int kEntry[7] = {0, 19, 22, 25, 28, 31, 40};
  const auto& t = st.settings.color_tbl;
  const std::size_t v = std::size_t(kEntry[std::clamp(k, 1, 6)]);
  return core::RColord(t[v] * f, t[v + 1] * f, t[v + 2] * f);
}

// Colours the list and value boxes. The button panel and the buttons on it are left out, so
// callers that highlight a whole slot colour the panel themselves.
void paint_slot(const SlotControls& s, gui::Color c) {
  for (gui::Control* x : std::initializer_list<gui::Control*>{s.kind, s.mode, s.set, s.min, s.max, s.mid, s.elf_min, s.elf_max})
    x->color = c;
}

}  // namespace

SlotControls slot(State& st, std::int32_t m) {
  auto& f = st.forms.form4;
  // The number is clamped, not rejected: 0 gives the controls of slot 1 and 9 those of slot 6. A
  // caller that must ignore a bad number therefore checks it before calling. The result holds
  // pointers to the form's controls, so a change through it reaches the form at once.
  const auto k = std::size_t(std::clamp(m, 1, 6) - 1);
  return {f.slot_kind[k], f.slot_mode[k], f.slot_set[k], f.slot_min[k], f.slot_max[k], f.slot_mid[k],
          f.slot_elf_min[k], f.slot_elf_max[k], f.slot_panel[k], f.slot_nsel_b[k], f.slot_nsel_r[k],
          f.slot_esel_r[k], f.slot_esel_b[k], f.slot_check[k], f.slot_label[k]};
}

// --- Lists -------------------------------------------------------------------------------

void combo_set_nen(State& st, std::int32_t kk) {
  auto& f4 = st.forms.form4;
  // Read before the lists are refilled, so that the end of the function can compare and put the
  // text back.
  const std::string first = f4.ComboBox_1.text();
  std::vector<std::string> items(kKinds.size());
  // Without a set in the model the first position turns into a separator. Its language is chosen
  // here because the English captions below start at position 2.
  items[0] = st.model.neset_count < 1 ? "*" : (st.english_ui ? "Node_Elem_Set" : "節点・要素セット");
  for (std::size_t p = 1; p < kKinds.size(); ++p) items[p] = kKinds[p].ja;
  // The three surface kinds are offered while the main window's face panel is visible; otherwise
  // their places are held by separators.
  if (!st.forms.form1_choices.face_p.visible) items[35] = items[36] = items[37] = "*";
  if (kk == 10 || st.app.Qz_mode != 0) items[30] = "燃焼領域";
  // Variants 2 and 3 hide element-class kinds by position: after a run whose entities all existed
  // before the script, the triangles-only kind (21); after result loading, the hexahedra-only,
  // shells and triangles-only kinds (19 to 21).
  if (kk == 2) items[21] = "*";
  if (kk == 3) items[19] = items[20] = items[21] = "*";
  if (st.english_ui) {
    for (std::size_t p = 2; p < kKinds.size(); ++p) items[p] = kKinds[p].en;
    if (kk == 10) items[27] = "burner erea";
  }
  // Comes after all the edits above, which can thus mark an entry with a plain "*" whatever the
  // language.
  for (auto& t : items)
    if (t == "*") t = kSeparator;
  std::vector<std::string> modes;
  for (const auto& r : kModes) modes.push_back(st.english_ui ? r.en : r.ja);
  for (int k = 0; k < 6; ++k) {
    f4.slot_kind[k]->items.assign(items);
    f4.slot_mode[k]->items.assign(modes);
    // The set names are a copy of the main window's set combo, so they are as current as that
    // combo was at this call; a later change there needs another refill.
    f4.slot_set[k]->items.assign(st.forms.form1_sets.Combo_NE.items.items());
  }
  // Each slot keeps its kind text across the refill (setting the items changes no text).
  if (f4.ComboBox_1.text() != first) f4.ComboBox_1.set_text(first);
}

// Takes slots back from Japanese kinds that do not apply at the moment: the "-2" script kind loses
// its suffix while at most one file has been read, and a surface kind becomes the plain coordinate
// kind while the face panel is hidden and kari_mode is 0. It sets the text and does not itself
// call Change_combo_f.
void combo_set_mac(State& st) {
  auto& f4 = st.forms.form4;
  for (auto* kind : f4.slot_kind) {
    // The texts are Shift-JIS with two bytes per Japanese character, so the surface caption has 17
    // bytes: eight wide characters and the axis letter. Cutting bytes 7 to 10 leaves the 13 bytes
    // of the plain coordinate caption. The size test keeps shorter texts out.
    const std::string K = kind->text();
    if (st.script.run.read_file_count <= 1 && K == "スクリプト実行後-2") kind->set_text("スクリプト実行後");
    // "座標で表面選択　X" -> "座標で選択　X": characters 4 and 5 ("表面") removed.
    if (!st.forms.form1_choices.face_p.visible && st.script.run.kari_mode == 0 && at(K, 7, "表面") && K.size() >= 17)
      kind->set_text(K.substr(0, 6) + K.substr(10));
  }
}

// Brings the bar to its starting look: the kinds are applied to the slots, then the count labels
// are emptied and hidden and the check boxes turned red, with the matching label and check box of
// form18 treated alike.
void First_show(State& st) {
  auto& f4 = st.forms.form4;
  // The post panel shows the undeformed shape.
  core::call(st, st.settings.slots.Henkei_nb, 0);
  E_Check(st, 0);
  // Each kind change lays out the whole bar with its own slot as the wide one. Going down from 6
  // leaves slot 1 wide at the end.
  for (std::int32_t k = 6; k >= 1; --k) Change_combo_f(st, k);
  core::call(st, st.settings.slots.zahyou_marc);
  for (auto& v : st.mesh.sel.junbanx) v = 0;
  for (auto* l : f4.slot_label) {
    l->caption.clear();
    l->visible = false;
  }
  st.forms.form18.label10.caption.clear();
  st.forms.form18.label10.visible = false;
  for (auto* c : f4.slot_check) c->color = gui::clRed;
  st.forms.form18.Checkbox10.color = gui::clRed;
}

// Cuts whatever follows the element number caption, such as an added suffix, back to the bare
// caption. The match is on the Japanese text at the start; other kinds stay as they are.
void form4_cut_elem(State& st) {
  for (auto* kind : st.forms.form4.slot_kind)
    if (begins(kind->text(), "要素番号で選択")) kind->set_text("要素番号で選択");
}

// Decides whether the next element display has to sort the faces. It reads the display mode of the
// previous drawing, so the button handlers call it before they store the new mode 11 or 12; called
// afterwards it would miss that nodes were shown last.
void merge_set(State& st) {
  // Faces already drawn in depth order need no new sort, unless nodes were shown last (their
  // display used the sort arrays) or are drawn with the elements.
  auto& v = st.view;
  const std::int32_t mode = st.mesh.sel.disp_mode;
  v.men_sort_req = v.faces_drawn ? 0 : 1;
  // Modes -2 to 2 are the node displays; the node buttons set 1 and 2. This test comes second
  // because it overrides the answer found from the drawn faces.
  if ((mode >= -2 && mode <= 2) || st.forms.form1_menus.nbyouga.checked) v.men_sort_req = 1;
}

// Turns the designed Japanese bar into the English one. FormCreate_4 calls it after the lists are
// filled and before the choice combos are laid over the value boxes, because the rows move here.
void form4_eng_set(State& st) {
  auto& f4 = st.forms.form4;
  for (int k = 0; k < 6; ++k) {
    f4.slot_set[k]->set_text("Node_elem_Set");
    f4.slot_kind[k]->set_text(kEnglishStartKinds[std::size_t(k)]);
    f4.slot_mode[k]->set_text(kModes[std::size_t(k % 3)].en);
  }
  f4.v_bangou.caption = "Node";
  f4.v_zahyou.caption = "Cord.";
  // The English captions are wider: the toggles and the image copy button widen with them, and
  // the first slot starts 43 pixels in.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f4.v_bangou, &f4.v_zahyou, &f4.BitBtn1}) c->width = 39;
  f4.e_sunpou.caption = "Tolerance";
  f4.e_scale.caption = "Scale";
  // The English geometry: smaller tolerance boxes one below the other, a slightly taller slot
  // of three 21-pixel rows and 22-pixel button panels. Widths and lefts follow from the first
  // slot layout. The tolerance caption keeps its height: the bar's height is taken from it, and
  // a lower one would cut the button panels off.
  int below = f4.e_sunpou.top;
  // Stacks the four controls: each takes the running bottom edge as its top and passes its own
  // bottom on. Heights are read, not set, so the stack follows the heights in effect after the
  // font change.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f4.e_sunpou, &f4.Edit1, &f4.Edit2, &f4.e_scale}) {
    c->font.size = 8;
    c->width = 47;
    c->top = below;
    below = c->top + c->height;
  }
  f4.elf_real_4.font.size = 9;
  // The three toggles take the rows 0 to 20, 20 to 40 and 42 to 65, inside the client height of 67
  // set at the end.
  const int toggle_top[3] = {0, 20, 42}, toggle_height[3] = {20, 20, 23};
  gui::Control* toggles[3] = {&f4.v_bangou, &f4.v_zahyou, &f4.BitBtn1};
  for (int k = 0; k < 3; ++k) {
    toggles[k]->font.size = 9;
    toggles[k]->top = toggle_top[k];
    toggles[k]->height = toggle_height[k];
  }
  for (std::int32_t k = 1; k <= 6; ++k) {
    const SlotControls s = slot(st, k);
    for (gui::Control* c : std::initializer_list<gui::Control*>{s.kind, s.mode, s.min, s.max, s.mid, s.elf_min, s.elf_max}) {
      c->font.size = 9;
      c->height = 21;
      // The kind combo fills pixels 0 to 21; the mode and value boxes start at 22, which leaves
      // one pixel between the rows. The set-name combo is missing here because it gets its top in
      // FormCreate_4 and its height and font in Panel_set_t_jap.
      c->top = c == s.kind ? 0 : 22;
    }
    s.mode->width = 50;
    // The button panel starts right below the value row and ends at 66, one pixel short of the
    // client height. The 18-pixel buttons sit 2 pixels inside it at top and bottom.
    s.panel->top = 44;
    s.panel->height = 22;
    for (gui::Control* b : std::initializer_list<gui::Control*>{s.nsel_b, s.nsel_r, s.esel_r, s.esel_b}) {
      b->top = 2;
      b->height = 18;
    }
    // The check box and the label share the corner beside the button panel: the box begins level
    // with the panel and the label ends at 66 like the panel.
    s.check->top = s.panel->top;
    s.check->height = 9;
    s.label->top = 50;
    s.label->height = 16;
    s.check->width = s.label->width = 14;
  }
  // Rows at 0 and 22 and the panel at 44 with height 22 add up to 66; one pixel more closes the
  // bar.
  f4.client_h = 67;
}

namespace {

// The main window's face page buttons and set panel, in the sizes that go with the bar: six
// 18-pixel page buttons right of the face-number combo and the "all" button after them; the
// set-name combo with its red and blue draw buttons.
void main_window_face_and_set_panels(State& st) {
  auto& f = st.forms;
  auto& label = f.form1_choices.face_label;
  // Running left edge, starting at the right end of the face-number label. Each of the six buttons
  // takes 18 pixels, so they cover 108 pixels without gaps.
  int left = label.left + label.width;
  for (gui::Panel* p : {&f.form1_view.me1, &f.form1_view.me2, &f.form1_view.me3, &f.form1_view.me4, &f.form1_view.me5,
                        &f.form1_view.me6}) {
    p->width = 18;
    p->left = left;
    left += 18;
  }
  auto& all = f.form1_panels.me_all;
  all.width = 27;
  all.left = f.form1_view.me6.left + 18;
  // The label's left offset is added again as the right margin, so the panel has the same border
  // on both sides.
  f.form1_choices.face_p.width = all.left + all.width + label.left;
  auto& sets = f.form1_sets;
  sets.Combo_NE.width = 78;
  sets.NE_set_byouga_but_Red.width = sets.NE_set_byouga_but_blue.width = 28;
  // The positions build on each other from left to right, so the widths have to be set first. With
  // the combo at 0, the red button lands at 80, the blue one at 108, and the panel becomes 139
  // wide.
  sets.NE_set_byouga_but_Red.left = sets.Combo_NE.left + sets.Combo_NE.width + 2;
  sets.NE_set_byouga_but_blue.left = sets.NE_set_byouga_but_Red.left + sets.NE_set_byouga_but_Red.width;
  sets.NodeElem_setp.width = sets.NE_set_byouga_but_blue.left + sets.NE_set_byouga_but_blue.width + 3;
}

}  // namespace

// Builds the bar once: lists, start state, English look, alignment and at last the event handlers.
// The order matters from the lists to the alignment, since each step uses texts or positions the
// one before has set.
void FormCreate_4(State& st) {
  auto& f4 = st.forms.form4;
  st.mesh.sel.check_2 = false;
  // The bar lives as long as the program: its Close item is greyed.
  f4.system_close_enabled = false;
  // Variant 10 is for a nonzero Qz_mode and puts the burning-area kind into the list; otherwise
  // the start list is variant 2.
  combo_set_nen(st, st.app.Qz_mode != 0 ? 10 : 2);
  // The axes show from the start: the pressed button is a state the settings file keeps.
  f4.v_zahyou.bevel_outer = gui::bvLowered;
  f4.v_zahyou.color = gui::clBlue;
  // Has to precede the loop below, which copies the tops of the value boxes; after it the combos
  // would stay on the old rows.
  if (st.english_ui) form4_eng_set(st);
  // The choice combos lie over the value boxes they replace, the set-name combos on the value
  // row.
  for (std::int32_t k = 1; k <= 6; ++k) {
    const SlotControls s = slot(st, k);
    s.elf_min->left = s.min->left;
    s.elf_min->top = s.min->top;
    s.elf_max->left = s.max->left;
    s.elf_max->top = s.max->top;
    s.set->top = s.min->top;
  }
  main_window_face_and_set_panels(st);
  for (int k = 0; k < 6; ++k) {
    const std::int32_t m = k + 1;
    // The handlers capture this pointer and the slot number by value. The loop variables may go,
    // but the State object has to outlive the form's controls.
    State* s = &st;
    // The node buttons store 1 (blue) or 2 (red) as display mode and then run the node pass for
    // this slot; the element buttons below use 11 and 12 in the same way.
    f4.slot_nsel_b[k]->on_click = [s, m] {
      s->mesh.sel.disp_mode = 1;
      byouga_setten(*s, m);
    };
    f4.slot_nsel_r[k]->on_click = [s, m] {
      s->mesh.sel.disp_mode = 2;
      byouga_setten(*s, m);
    };
    // merge_set comes first because it judges by the mode of the previous display, which the next
    // statement overwrites.
    f4.slot_esel_b[k]->on_click = [s, m] {
      merge_set(*s);
      s->mesh.sel.disp_mode = 11;
      byouga_elem(*s, m);
    };
    f4.slot_esel_r[k]->on_click = [s, m] {
      merge_set(*s);
      s->mesh.sel.disp_mode = 12;
      byouga_elem(*s, m);
    };
    f4.slot_kind[k]->on_change = [s, m] { Change_combo_f(*s, m); };
    f4.slot_set[k]->on_click = [s, m] { NE_SET_Click_2m(*s, m); };
    f4.slot_check[k]->on_click = [s, m] { E_Check(*s, m); };
    // The label acts as a larger click area of its check box, but just while that box is visible;
    // a click on the label of a slot without a shown box does nothing.
    f4.slot_label[k]->on_click = [s, m] {
      if (s->forms.form4.slot_check[m - 1]->visible) E_Check(*s, m);
    };
    // The sign tells edit_box_set what to do: a single click passes m and loads the slot into the
    // input aid, while a double click, or a click in the middle box, passes -m and also makes the
    // aid visible.
    f4.slot_min[k]->on_click = [s, m] { edit_box_set(*s, m); };
    f4.slot_max[k]->on_click = [s, m] { edit_box_set(*s, m); };
    f4.slot_min[k]->on_dbl_click = [s, m] { edit_box_set(*s, -m); };
    f4.slot_max[k]->on_dbl_click = [s, m] { edit_box_set(*s, -m); };
    f4.slot_mid[k]->on_click = [s, m] { edit_box_set(*s, -m); };
    f4.slot_elf_min[k]->on_click = [s, m] { edit_box_set(*s, m); };
    f4.slot_elf_max[k]->on_click = [s, m] { edit_box_set(*s, m); };
    // Moving the mouse over a slot's button panel makes that slot the wide one and the others
    // narrow.
    f4.slot_panel[k]->on_mouse_move = [s, m](unsigned, int, int) { Panel_set_t(*s, m); };
  }
  State* s = &st;
  f4.on_mouse_move = [s](unsigned, int x, int) { form_Pick(*s, x); };
  f4.Edit1.on_click = [s] { tolerance_click(*s); };
  // Flips the look of the node number button and redraws. The click is ignored while the panels
  // are locked or B_teisi is visible, so the look cannot change without the redraw that goes with
  // it.
  f4.v_bangou.on_click = [s] {
    if (s->script.run.panel_lock != 0 || s->forms.form1_busy.B_teisi.visible) return;
    auto& b = s->forms.form4.v_bangou;
    b.bevel_outer = b.bevel_outer == gui::bvLowered ? gui::bvRaised : gui::bvLowered;
    core::call(*s, s->settings.slots.zahyou_marc);
    // Takes an element display back to the node display of the same colour: 11 becomes 1, 12
    // becomes 2 and -11 becomes -1. Modes between -4 and 4 stay as they are.
    s->mesh.sel.disp_mode %= 5;  // keeps the sign, as the toolkit's remainder does
    if (s->handlers.Byouga_nmaru != nullptr) s->handlers.Byouga_nmaru(*s);
  };
  // The axes toggle goes through the axis display, whose look it then takes: lowered (axes
  // shown) switches them off, raised switches the global axes on.
  f4.v_zahyou.on_click = [s] {
    if (s->script.run.panel_lock != 0 || s->forms.form1_busy.B_teisi.visible) return;
    auto& f = s->forms;
    // These panels are shown for the duration of the axis call and hidden again after it, so an
    // early return added in between would leave them on screen.
    f.form1_view.kinkyuu_panel_R1.visible = f.form17.kinkyuu_panel_3.visible = true;
    core::call(*s, s->settings.slots.zahyou_set, f.form4.v_zahyou.bevel_outer == gui::bvLowered ? 1 : 2);
    f.form1_view.kinkyuu_panel_R1.visible = f.form1_view.kinkyuu_panel_ST.visible = false;
    f.form17.kinkyuu_panel_3.visible = false;
  };
  // One button for both directions: it closes form8 when that window is open and shows it
  // otherwise.
  f4.BitBtn1.on_click = [s] {
    auto& w = s->forms.form8;
    if (w.visible) w.close(); else w.show();
  };
}

// --- Choice lists --------------------------------------------------------------------------

// Above this attribute number the choice list is not built from one mark per number.
constexpr std::int32_t kDenseAttributes = 1 << 24;

// Fills a choice list with the numbers the elements hold. The sign of kpr picks the target,
// positive for the bar's shared list and otherwise the main window's combo; its size picks the
// attribute column 1 to 3, or 10 for the connectivity list. So 2 lists column 2 for the bar and -2
// lists it for the main window.
void define_elf_Panel(State& st, std::int32_t kpr) {
  auto& m = st.model;
  auto& sel = st.mesh.sel;
  auto& bar_list = st.forms.form4.elf_real_4.items;
  auto& main_list = st.forms.form1_params.elf_real;
  if (kpr >= 1) bar_list.clear(); else main_list.items.clear();
  // Without elements the bar's list gets the single entry "1", so a slot that copies it still has
  // something to show.
  if (m.elem_count <= 0) {
    bar_list.assign({"1"});
    return;
  }
  const std::int32_t a = kpr < 0 ? -kpr : kpr;
  if (a == 10) {
    // The connectivity choices come from check_mesh_1; afterwards the main combo takes over what
    // the bar's list holds and shows its first entry.
    check_mesh_1(st);
    main_list.items.assign(bar_list.items());
    if (!main_list.items.empty()) main_list.set_text(main_list.items[0]);
    return;
  }
  // Other values of kpr end here, with the target list already emptied.
  if (a < 1 || a > 3) return;
  // Both passes over rows apart on several threads for a large model: a largest and a smallest
  // combine to the serial ones, and a value's mark is the same whoever sets it.
  const std::size_t n = std::size_t(m.elem_count);
  // Each range is half open and counts from 0 while the element rows count from 1, hence from + 1
  // up to and including to. The start values mean "nothing found": if no element is drawn, the
  // largest stays negative and the function stops below without a list.
  const auto [smallest, largest] = core::fold_ranges(
      n, 65536, std::array<std::int32_t, 2>{1000000, -1000000},
      [&](std::array<std::int32_t, 2>& r, std::size_t from, std::size_t to) {
        for (std::size_t e = from + 1; e <= to; ++e) {
          if (m.elem_draw_flag[e][2] == 0) continue;
          // The sign of an attribute is ignored, so -3 and 3 count as the same number here and in
          // the passes below.
          const std::int32_t v = std::abs(m.elem_attr[e][a]);
          r[0] = std::min(r[0], v);
          r[1] = std::max(r[1], v);
        }
      },
      [](std::array<std::int32_t, 2>& all, const std::array<std::int32_t, 2>& r) {
        all[0] = std::min(all[0], r[0]), all[1] = std::max(all[1], r[1]);
      });
  sel.attr_combo_range[1] = smallest;
  sel.attr_combo_range[2] = largest;
  if (largest < 0) return;
  std::vector<std::string> list;
  if (largest <= kDenseAttributes) {
    // One byte per possible number including 0, so the value is its own index. The limit above
    // keeps this at about 16 MB at most.
    std::vector<std::uint8_t> present(std::size_t(largest) + 1, 0);
    core::parallel_ranges(n, 65536, [&](std::size_t from, std::size_t to) {
      for (std::size_t e = from + 1; e <= to; ++e) {
        // This pass looks at elements whether drawn or not; the bound is the largest number among
        // the drawn ones, and the test below keeps the index inside the array.
        const std::int32_t v = std::abs(m.elem_attr[e][a]);
        if (v < 0 || v > largest) continue;
        // Read before the store: a model of one attribute stores into one byte, whose cache line
        // would otherwise move from core to core at every element.
        std::atomic_ref<std::uint8_t> mark(present[std::size_t(v)]);
        // Relaxed order is enough: a mark carries no other data, and two threads that both see 0
        // just store the same 1 twice. The marks are read after the parallel pass has finished.
        if (mark.load(std::memory_order_relaxed) == 0) mark.store(1, std::memory_order_relaxed);
      }
    });
    // Starts at 1, so the number 0 is not offered. Elements with 3, -1, 3 and 0 give the list "1",
    // "3", in ascending order and without repeats.
    for (std::int32_t v = 1; v <= largest; ++v)
      if (present[std::size_t(v)]) list.push_back(dec(v));
  } else {
    // Numbers up to two thousand million (a foreign deck's): a mark for each would take that
    // many bytes, so the values the elements hold are sorted instead; the list is the same.
    std::vector<std::int32_t> held;
    held.reserve(n);
    for (std::size_t e = 1; e <= n; ++e)
      if (const std::int32_t v = std::abs(m.elem_attr[e][a]); v >= 1 && v <= largest) held.push_back(v);
    // Sorting first puts equal values side by side, which unique needs to drop the repeats; it
    // also gives the ascending order of the other branch.
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    for (const std::int32_t v : held) list.push_back(dec(v));
  }
  if (kpr > 0) {
    bar_list.assign(std::move(list));
  } else {
    main_list.items.assign(std::move(list));
    if (!main_list.items.empty()) main_list.set_text(main_list.items[0]);
  }
  // Written last, so the stored column number changes only when a list for that column has really
  // been built; the early returns leave the former one.
  sel.attr_combo_range[0] = a;
}

// Puts the shared choice list into the two combos of slot |k| and decides whether their texts
// survive. A negative k keeps them in any case. The list has to be filled beforehand, by
// define_elf_Panel or check_mesh_1.
void elf_set(State& st, std::int32_t k) {
  const std::int32_t sn = std::abs(k);
  if (sn < 1 || sn > 6) return;
  const SlotControls s = slot(st, sn);
  const auto& list = st.forms.form4.elf_real_4.items;
  // Start values that cross: when neither text can be read, hi stays below lo, the range test is
  // skipped and the texts are reset. The limit of nine digits keeps stol in range even where long
  // has 32 bits.
  long lo = 10000, hi = -10000;
  if (digits(s.elf_min->text()) && s.elf_min->text().size() < 10) lo = std::stol(s.elf_min->text());
  if (digits(s.elf_max->text()) && s.elf_max->text().size() < 10) hi = std::stol(s.elf_max->text());
  bool keep = k < 0;
  if (hi >= lo && !list.empty()) {
    long first = 100000, last = -100000;
    if (digits(list[0]) && list[0].size() < 10) first = std::stol(list[0]);
    if (digits(list[list.size() - 1]) && list[list.size() - 1].size() < 10) last = std::stol(list[list.size() - 1]);
    // The old choice stays when both ends lie within the list and are entries of it. With the list
    // 1, 3, 7 a choice of 1 to 7 is kept, but 1 to 5 is not, as 5 is no entry.
    if (first <= lo && lo <= last && first <= hi && hi <= last && list.index_of(dec(lo)) >= 0 &&
        list.index_of(dec(hi)) >= 0)
      keep = true;
  }
  s.elf_min->left = s.min->left;
  s.elf_max->left = s.max->left;
  s.elf_min->items.assign(list.items());
  s.elf_max->items.assign(list.items());
  // A choice that does not fit the list becomes its first entry at both ends, a range of one
  // value; with an empty list both texts are cleared.
  if (!keep) {
    const std::string first = list.empty() ? std::string() : list[0];
    s.elf_min->item_index = s.elf_max->item_index = list.empty() ? -1 : 0;
    s.elf_min->set_text(first);
    s.elf_max->set_text(first);
  }
  // The combos replace the value boxes in a slot that is shown. For a hidden slot they stay
  // hidden, and the lower one is sized over the whole value row.
  s.elf_min->visible = s.panel->visible;
  s.elf_max->visible = s.panel->visible;
  if (s.elf_max->visible) {
    s.elf_max->width = s.max->width;
    s.elf_min->width = s.min->width;
  } else {
    s.elf_min->width = s.min->width + s.max->width + s.mid->width;
  }
}

// Copies the visible choice combos into the value boxes beneath them, so later steps can read the
// limits from the boxes whatever the kind. Hidden combos change nothing.
void elf_to_edit(State& st, std::int32_t m) {
  if (m < 1 || m > 6) return;
  const SlotControls s = slot(st, m);
  if (s.elf_min->visible) s.min->set_text(s.elf_min->text());
  if (s.elf_max->visible) s.max->set_text(s.elf_max->text());
  // With the lower combo alone there is one value, so it serves as both limits: a choice of 5
  // becomes 5 to 5 with "1" in the middle box.
  if (s.elf_min->visible && !s.elf_max->visible) {
    s.max->set_text(s.elf_min->text());
    s.mid->set_text("1");
  }
}

// --- Kind change -------------------------------------------------------------------------

void Change_combo_f(State& st, std::int32_t i) {
  if (i < 1 || i > 6) return;
  // Comes first because the widths below are taken from the kind combo, and this layout call gives
  // this slot its wide size.
  Panel_set_t(st, i);
  const SlotControls s = slot(st, i);
  // Both choice combos start hidden; elf_set shows them again further down when the new kind has a
  // choice list.
  s.elf_min->visible = false;
  s.elf_max->visible = false;
  const std::string K = s.kind->text();
  const std::string L = lower(K);
  const bool shown = s.panel->visible;
  // The boxes start as visible as the slot itself, and the kind tests then mostly take boxes away.
  // Several tests can apply to one text, so their order counts for the set kind, which puts the
  // mode combo back.
  bool vmin = shown, vmax = shown, vmode = shown, vset = false;
  const bool vmid = mid_visible(K);
  // Kinds that name an element class need no limits, so both value boxes go and the mode combo
  // stays. The English captions are compared in lower case and by their first letters, so one test
  // also covers a longer form such as "Shell-8node".
  if (begins(K, "シェル") || begins(K, "ソリッ") || begins(L, "she") || begins(L, "sol")) vmin = vmax = false;
  if (begins(L, "hex") || begins(L, "qua") || begins(L, "bar") || begins(L, "pe") || begins(L, "tri") || begins(L, "tet"))
    vmin = vmax = false;
  if (K == "マクロ実行後" || begins(K, "スクリ") || begins(L, "scr")) vmin = vmax = vmode = false;
  if (begins(K, "要素左") || begins(K, "要素右") || begins(K, "要素回") || begins(L, "rev") || begins(K, "ソリッド左"))
    vmin = vmax = false;
  if (begins(K, "燃焼")) vmin = vmax = false;
  // Selecting everything needs neither limits nor a mode; "se" catches "Select ALL".
  if (begins(K, "全") || begins(L, "se")) vmin = vmax = vmode = false;
  if (K == "節点・要素セット" || L == "node_elem_set") {
    vmin = vmax = false;
    vmode = true;
    vset = st.model.neset_count >= 1;
    // A set kind cannot be used without sets, so the slot changes to the select-all kind. That is
    // entry 2 of the kind list; the literal serves when the list has not been filled that far.
    if (st.model.neset_count <= 0) {
      const auto& items = st.forms.form4.ComboBox_1.items;
      s.kind->set_text(items.size() > 2 ? items[2] : std::string(st.english_ui ? "Select ALL" : "全ての節点要素を選択"));
    }
  }
  // Box widths.
  const int cw = s.kind->width, mw = s.mode->width;
  // The middle box grows by a quarter of the extra width: 20 at a slot width of 152 and 42 at 240.
  // A kind without it still reckons with 10, which then goes to the upper box.
  s.mid->width = vmid ? (cw - 152) / 4 + 20 : 10;
  const int a = (cw - mw - s.mid->width + 1) / 2;
  if (vmid) {
    s.max->width = a;
    // The lower box takes what is left after rounding, so the parts add up to the slot width
    // exactly. With 152 for the slot, 50 for the mode and 20 for the middle box, a is 41 and both
    // value boxes get 41.
    s.min->width = cw - mw - s.mid->width - s.max->width;
  } else {
    // Without a middle box its 10 pixels go to the upper box: 152 with a mode of 50 gives a = 46,
    // an upper box of 56 and a lower box of 46.
    s.max->width = a + s.mid->width;
    s.min->width = cw - mw - s.max->width;
  }
  s.max->left = s.kind->left + s.min->width;
  s.max->visible = vmax;
  s.min->visible = vmin;
  s.mid->visible = vmid;
  s.mode->visible = vmode;
  s.set->visible = vset;
  // Choice lists of the attribute and connectivity kinds.
  if (begins(K, "要素属性") || begins(L, "rea")) {
    // The list is shared by all six slots and rebuilt for the column in question; elf_set then
    // copies it, so this order is required for each of the attribute kinds.
    define_elf_Panel(st, 1);
    elf_set(st, i);
  }
  if (begins(K, "材料番号") || begins(L, "mat")) {
    define_elf_Panel(st, 2);
    elf_set(st, i);
  }
  if (begins(K, "要素タイ") || begins(L, "typ")) {
    define_elf_Panel(st, 3);
    elf_set(st, i);
  }
  if (begins(K, "要素節点") || begins(L, "con")) {
    // The connectivity kind gets its choices from check_mesh_1 instead of an attribute column.
    check_mesh_1(st);
    elf_set(st, i);
  }
  // Runs last because it looks at whether the set combo is visible, which was settled just above.
  but_set(st, i);
}

// Shows the draw buttons that suit the slot. With the set combo visible its font colour tells the
// type: blue leaves the node buttons alone, red the element buttons, and another colour keeps both
// pairs. Without it both pairs are shown.
void but_set(State& st, std::int32_t m) {
  if (m < 1 || m > 6) return;
  const SlotControls s = slot(st, m);
  bool nodes = true, elems = true;
  if (s.set->visible) {
    if (s.set->font.color == gui::clBlue) elems = false;
    if (s.set->font.color == gui::clRed) nodes = false;
  }
  s.nsel_b->visible = s.nsel_r->visible = nodes;
  s.esel_b->visible = s.esel_r->visible = elems;
}

// Gives the element angle kind a slot and loads its limits from script items 1 and 2. A slot in
// use that already has this kind is taken again; otherwise the last slot in use is overwritten.
void set_kcheck_combo(State& st, std::int32_t i) {
  const gui::Color colour = core::RColor(200, 200, 255);
  const std::int32_t n = ticked_count(st, 0);
  std::int32_t target = n;
  // The search does not stop at a hit, so the highest matching slot is used. The caption is
  // compared by its beginning, which lets both spellings of the Japanese text match.
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::string K = slot(st, k).kind->text();
    const std::string head = lower(K.substr(0, 8));
    if (begins(K, "要素角") || head == "elem. an" || head == "elem. le") target = k;
  }
  const std::string text = st.english_ui ? "Elem. Angle Length" : "要素角度-長さ";
  // Slot 1 is left alone: with one slot or none ticked nothing is written, and the call at the end
  // rejects a target of 0.
  if (target >= 2 && target <= 6) {
    const SlotControls s = slot(st, target);
    const auto& items = st.script.script_items;
    s.kind->set_text(text);
    // A script item that is not there empties the box rather than leaving the former limit in it.
    s.min->set_text(items.size() > 1 ? items[1] : std::string());
    s.max->set_text(items.size() > 2 ? items[2] : std::string());
    s.kind->color = s.min->color = s.max->color = colour;
  }
  (void)i;
  Change_combo_f(st, target);
}

// --- Layout --------------------------------------------------------------------------------

bool mid_visible(const std::string& buf) {
  // Tells from the caption whether a kind uses the middle box. Both layout routines ask here, so
  // widths and visibility agree on the answer.
  const std::string l = lower(buf);
  if (begins(buf, "座標") && !buf.empty() && buf.back() == '2') return true;
  // Byte 5 is where the third Japanese character starts, after a two-character word for node,
  // element or material; one test thus covers all kinds of the form "... number".
  if (at(buf, 5, "番号") || at(buf, 5, "属性") || at(buf, 5, "タイ")) return true;
  if (buf == "Real") return true;
  for (const char* p : {"mat", "typ", "rea", "node", "elem"})
    if (begins(l, p)) return true;
  return false;
}

void Panel_set(State& st, std::int32_t m) {
  // The request is coded in m: a plain count lays out the whole bar, 200 + count adds a slot and
  // 100 + count removes one. So 204 grows to four slots and 103 shrinks to three. Zero or less
  // keeps the ticked count.
  auto& f1 = st.forms.form1_filter;
  auto& f4 = st.forms.form4;
  int layout = 0;  // 0 full, 1 shrink, 2 grow
  if (m >= 200) {
    m -= 200;
    layout = 2;
  } else if (m >= 100) {
    m -= 100;
    layout = 1;
  }
  if (m <= 0)
    if (const std::int32_t t = ticked_count(st, 1); t != 0) m = t;
  // The screen limits come after the count is known and before the bounds 2 and 6: a width of 1280
  // allows five slots and 1024 four. With nothing ticked and no count given the result is 2.
  if (st.plat.screen.width < 1300) m = std::min(m, 5);
  if (st.plat.screen.width < 1100) m = std::min(m, 4);
  m = std::max(m, 2);
  m = std::min(m, 6);
  // Leaves exactly one item ticked. It has to happen before hashi_set below, which reads the count
  // back from these items to find the end of the bar.
  for (int k = 0; k < 6; ++k) f1.slot_count_items[k]->checked = k + 1 == m && k != 0;
  // The step of 154 per slot is a width of 152 and a gap of 2. These are first positions from the
  // standard width; hashi_set at the end puts the controls behind the real last slot.
  const int left = st.english_ui ? 156 * m + 43 : 154 * m + 33;
  f4.width = st.english_ui ? 156 * m + 102 : 154 * m + 92;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f4.Edit1, &f4.Edit2, &f4.e_sunpou, &f4.e_scale}) c->left = left;
  for (int k = 1; k < 6; ++k) {
    // The panels must be switched before the kind changes below, which take the visibility of a
    // slot's boxes from its panel.
    f4.slot_panel[k]->visible = k + 1 <= m;
    f4.slot_kind[k]->visible = f4.slot_panel[k]->visible;
  }
  f4.slot_panel[0]->visible = true;
  f4.slot_kind[0]->visible = true;
  if (layout == 0) {
    // At least three slots are worked through even for a count of 2, and slot 1 comes last, so it
    // ends up as the wide one.
    for (std::int32_t k = std::max(m, 3); k >= 1; --k) Change_combo_f(st, k);
  } else if (layout == 2) {
    // Growing sets up the new last slot alone; shrinking needs no kind change, as the loop below
    // hides what is no longer used.
    Change_combo_f(st, m);
  }
  // The boxes of the slots beyond m go with their button panels, in every layout: the bar's
  // client area ends after slot m, and a kind change of a hidden slot may show its middle box.
  for (std::int32_t k = m + 1; k <= 6; ++k) {
    const SlotControls s = slot(st, k);
    for (gui::Control* c : std::initializer_list<gui::Control*>{s.min, s.max, s.mid, s.mode, s.kind, s.elf_min, s.elf_max, s.set})
      c->visible = false;
  }
  // The list starts with one slot at index 0, hence m - 1.
  f1.combo_sentaku_num.item_index = m - 1;
  f1.combo_sentaku_num.set_text(dec(m));
  hashi_set(st);
  // The PrePost panel docks again beside the bar's new end.
  core::call(st, st.settings.slots.form18_idou);
}

void Panel_setmp(State& st, std::int32_t mp) {
  // Slots are added or removed just while both the bar and form7 are on screen.
  if (!st.forms.form4.visible || !st.forms.form7.visible) return;
  const std::int32_t cur = ticked_count(st, 1);
  if (mp == 1 && cur >= 2 && cur <= 5) {
    // Adds a slot: with three in use this passes 204, the code for growing to four.
    Panel_set(st, cur + 201);
    // An element display drawn by attribute is coloured and drawn again.
    if (st.forms.form1_modes.i_Panel_3.bevel_outer == gui::bvLowered && std::abs(st.mesh.sel.disp_mode) >= 11)
      core::call(st, st.settings.slots.ipanel_push);
  }
  // Removes a slot: with four in use this passes 103, the code for shrinking to three. Two slots
  // are the least, so the count has to be at least 3.
  if (mp == -1 && cur >= 3 && cur <= 6) Panel_set(st, cur + 99);
}

// Places all six slots from left to right, with slot m wide and the rest normal; an m outside 1 to
// 6 makes them all normal. Hidden slots are placed too, so they are in position when they are
// shown.
void Panel_set_t_jap(State& st, std::int32_t m) {
  auto& f4 = st.forms.form4;
  const int normal = width_box(st.forms.form1_filter.Edit20);
  // The wide size is never smaller than the normal one, whatever the two boxes say.
  const int wide = std::max(width_box(st.forms.form1_filter.Edit21), normal);
  int left = f4.v_bangou.left + f4.v_bangou.width + 3;
  for (std::int32_t k = 1; k <= 6; ++k) {
    const SlotControls s = slot(st, k);
    const int w = k == m ? wide : normal;
    s.kind->left = left;
    s.kind->width = w;
    s.panel->left = left;
    // The 16 pixels left free beside the panel hold the check box and the label.
    s.panel->width = w - 16;
    // At a width of 152 each button gets 32 pixels, 128 together in a panel of 136. The first
    // button keeps its left edge and the others follow it.
    const int bw = (w - 24) / 4;
    int bl = s.nsel_b->left;
    for (gui::Control* b : std::initializer_list<gui::Control*>{s.nsel_b, s.nsel_r, s.esel_r, s.esel_b}) {
      b->left = bl;
      b->width = bw;
      bl += bw;
    }
    const bool mid = mid_visible(s.kind->text());
    // The same formulas as in Change_combo_f; a change in one has to be made in the other, or a
    // slot would jump when its kind changes.
    s.mid->width = mid ? (w - 152) / 4 + 20 : 10;
    const int h = (w - s.mode->width - s.mid->width + 1) / 2;
    s.max->width = mid ? h : h + s.mid->width;
    s.min->width = w - s.mode->width - s.max->width - (mid ? s.mid->width : 0);
    s.min->left = left;
    s.max->left = left + s.min->width;
    // The mode combo is aligned to the right edge and the middle box to the mode combo, while the
    // value boxes are placed from the left. The widths add up to w, so the two halves meet.
    s.mode->left = left + w - s.mode->width;
    s.mid->left = s.mode->left - s.mid->width;
    s.elf_min->left = s.min->left;
    s.elf_max->left = s.max->left;
    s.label->left = s.check->left = left + w - f4.label1.width;
    // The set-name combo spans the value row up to the mode combo, in place of the value boxes.
    s.set->left = left;
    s.set->width = w - s.mode->width;
    s.set->height = s.mode->height;
    s.set->font.size = s.kind->font.size;
    left += w + 2;
  }
  hashi_set(st);
}

// Lays out the slots and then fits the choice combos to the new widths: a pair takes the widths of
// the two boxes it covers, a lower combo without its partner the whole value row.
void Panel_set_t(State& st, std::int32_t m) {
  Panel_set_t_jap(st, m);
  for (std::int32_t k = 1; k <= 6; ++k) {
    const SlotControls s = slot(st, k);
    if (s.elf_max->visible) {
      s.elf_min->width = s.min->width;
      s.elf_max->width = s.max->width;
    } else {
      s.elf_min->width = s.min->width + s.max->width + s.mid->width;
    }
  }
}

void hashi_set(State& st) {
  auto& f4 = st.forms.form4;
  // The end of the bar depends on the number of slots in use; with nothing ticked slot 1 is taken
  // as the last.
  std::int32_t n = ticked_count(st, 0);
  if (n < 1) n = 1;
  const SlotControls s = slot(st, n);
  // Derived from the real position of the last slot, so this must run after the slots are placed;
  // both layout routines call it last or nearly so.
  f4.e_sunpou.left = s.kind->left + s.kind->width + 2;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f4.e_sunpou, &f4.e_scale, &f4.Edit1, &f4.Edit2}) {
    // The tolerance and scale controls go to the end of the bar and are hidden; the client area
    // stops one pixel after their left edge.
    c->left = f4.e_sunpou.left;
    c->visible = false;
  }
  f4.client_w = f4.e_sunpou.left + 1;
}

void form_Pick(State& st, std::int32_t x) {
  auto& f4 = st.forms.form4;
  auto& f7 = st.forms.form7;
  // form7 docks at the left of the bar and stops at -8 when there is no room for it.
  f7.left = std::max(f4.left - f7.width, -8);
  f7.top = f4.top;
  if (st.forms.form11.visible) {
    st.forms.form11.left = f7.left;
    st.forms.form11.top = f7.top + f7.height;
  }
  core::call(st, st.settings.slots.mouse_set_idou);
  core::call(st, st.settings.slots.form18_idou);
  for (std::int32_t k = 1; k <= 6; ++k) {
    const SlotControls s = slot(st, k);
    // The strip to the right of the button panel, where the label and check box sit, also makes a
    // slot wide. The slot edges are read again at each turn because a widened slot moves those
    // after it.
    const int edge = s.panel->left + s.panel->width;
    if (x >= edge && x <= edge + 20) Panel_set_t(st, k);
  }
  // The main window stays below the bar and on the screen.
  auto& main = st.forms.form1_window;
  if (main.top > f4.top) main.top = std::max(main.top, f4.top + f4.height - 10);
  // Comes after the placement under the bar, so on a low screen the limit of 100 pixels above the
  // bottom wins.
  main.top = std::min(main.top, st.plat.screen.height - 100);
}

// --- Highlighting ---------------------------------------------------------------------------

void all_white_18(State& st) {
  auto& f4 = st.forms.form4;
  for (std::int32_t k = 1; k <= 6; ++k) paint_slot(slot(st, k), gui::clWhite);
  f4.Panel1.color = st.forms.form3.p_ve0.color;
  // The remaining slot panels take the colour given to Panel1, so the row looks uniform again
  // after a highlight.
  for (int k = 1; k < 6; ++k) f4.slot_panel[k]->color = f4.Panel1.color;
  // The main window's processing and page buttons in their idle look.
  core::call(st, st.settings.slots.Pro_button_low, 0);
  core::call(st, st.settings.slots.color_button_bevel, -1);
}

// The full reset before a slot run. The input aid uses all_white_18 instead, which leaves the
// volume panel and the face display mode untouched.
void all_white(State& st) {
  all_white_18(st);
  st.forms.form1_panels.taiseki_1.visible = false;
  st.script.settings.men_disp_mode = -1;
}

// Clears the old highlight and then colours slot k, so one slot at a time is marked. A k outside 1
// to 6 just clears.
void Pcolor_set(State& st, std::int32_t k) {
  all_white(st);
  // A slot run takes the PrePost panel's item choice away and sets the panel up again.
  if (st.forms.form18.visible && k > 0) {
    core::call(st, st.settings.slots.button_ena, 0);
    core::call(st, st.settings.slots.panel_init_temp);
  }
  if (k < 1 || k > 6) return;
  const SlotControls s = slot(st, k);
  paint_slot(s, slot_colour(st, k));
  s.panel->color = core::RColor_P(st.forms.form1_modes.ComboBox4.item_index);  // the scheme's dark accent
}

// Gives a coordinate slot the text colour of j_panel. With a positive m this happens while that
// panel is red or blue; a negative m skips the check, so the slot also takes over the panel's
// ordinary colour.
void set_ent_f(State& st, std::int32_t m) {
  auto& f1 = st.forms;
  const std::int32_t k = std::abs(m);
  if (k < 1 || k > 6) return;
  const bool coloured = f1.form1_view.j_panel.color == gui::clRed || f1.form1_view.j_panel.color == gui::clBlue;
  if (m > 0 && !coloured) return;
  const SlotControls s = slot(st, k);
  if (!begins(s.kind->text(), "座標")) return;
  const gui::Color c = f1.form1_view.j_panel.color;
  st.forms.form4.color = f1.form1_coords.j_Panel_2.color;
  for (gui::Control* x : std::initializer_list<gui::Control*>{s.kind, s.min, s.max, s.mid, s.mode}) x->font.color = c;
  s.panel->color = c;
}

// Passes negative numbers so that coloured coordinate slots return to the present colour of
// j_panel, even when it is neither red nor blue.
void set_ent_f_reset(State& st) {
  for (std::int32_t k = 1; k <= 6; ++k) set_ent_f(st, -k);
}

// Switches the bar and the main window controls that go with it on or off together. Panels and
// labels are greyed by font colour, so both branches also set colours.
void Form4_True(State& st, bool vvv) {
  auto& f4 = st.forms.form4;
  auto& f1 = st.forms;
  for (std::int32_t k = 1; k <= 6; ++k) {
    const SlotControls s = slot(st, k);
    for (gui::Control* c : std::initializer_list<gui::Control*>{s.kind, s.min, s.max, s.mid, s.mode, s.nsel_b, s.nsel_r,
                                                                s.esel_r, s.esel_b, s.elf_min, s.elf_max})
      c->enabled = vvv;
  }
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f4.BitBtn1, &f4.v_bangou, &f4.v_zahyou, &f4.Edit1, &f4.Edit2})
    c->enabled = vvv;
  for (gui::Control* c : std::initializer_list<gui::Control*>{
           &f1.form1_filter.kakudai_combo, &f1.form1_params.idou_combo, &f1.form1_filter.ComboBox8, &f1.form1_filter.BitBtn13, &f1.form1_filter.BitBtn14, &f1.form1_filter.BitBtn15, &f1.form1_filter.BitBtn16,
           &f1.form1_filter.BitBtn21, &f1.form1_filter.BitBtn22, &f1.form1_coords.entou_small, &f1.form1_coords.Entou_Large, &f1.form1_coords.edit36, &f1.form1_filter.zahyou_1_ue, &f1.form1_filter.zahyou_1_ue2,
           &f1.form1_filter.zahyou_2_st, &f1.form1_filter.zahyou_2_st2, &f1.form1_choices.e_zokusei_mat, &f1.form1_modes.ComboBox4, &f1.form1_choices.Combo_OUT, &f1.form1_choices.face_label,
           &f1.form1_filter.solid_check, &f1.form1_params.elf_real})
    c->enabled = vvv;
  auto& co = f1.form1_coords;
  auto& pa = f1.form1_params;
  gui::Control* step_labels[3] = {&co.Kakudai_label, &co.Idou_label, &co.kaiten_label};
  const gui::Color grey = core::RColor(128, 128, 128);
  if (vvv) {
    core::call(st, st.settings.slots.zahyou_marc);
    // Needed in this branch as well as the greying in the other: the last loop copies the colour
    // of Kakudai_label to the parameter and volume texts.
    for (gui::Control* c : step_labels) c->font.color = gui::clBlack;
    pa.sansho_set.font.color = !pa.hikaku_combo.enabled             ? grey
                               : pa.hikaku_combo.color == gui::clWhite ? gui::clBlack
                                                                      : gui::clBlue;
    core::call(st, st.settings.slots.all_font_panel_set);
  } else {
    for (gui::Control* c : std::initializer_list<gui::Control*>{
             &pa.sansho_set, &f1.form1_panels.zent_hyouji, &co.zahyou_suu_panel, step_labels[0], step_labels[1], step_labels[2],
             &f1.form1_modes.i_Panel_3, &f1.form1_modes.mesh_but, &f1.form1_panels.me_all, &f1.form1_sets.NE_set_byouga_but_blue,
             &f1.form1_sets.NE_set_byouga_but_Red, &f1.form1_menus.Out_BT_Red, &f1.form1_menus.out_BT_Blue})
      c->font.color = grey;
  }
  // The parameter, volume and weight texts follow the step labels' colour.
  for (gui::Control* c : std::initializer_list<gui::Control*>{
           &pa.hikaku_combo, &pa.ha01, &pa.ha02, &pa.ha03, &pa.ha04, &pa.ha05, &pa.ha06, &pa.ha07, &pa.ha08, &pa.ha09, &pa.ha10,
           &pa.taiseki_label_1, &pa.Edit_sunpouhi, &pa.edit_Hijyuu, &pa.taiseki_hyouji, &pa.Omosa_hyouji,
           &f1.form1_panels.omosa_panel, &pa.taiseki_panel, &f1.form1_panels.keisan_voL})
    c->font.color = co.Kakudai_label.font.color;
}

// --- Input aid -------------------------------------------------------------------------------

void edit_box_set(State& st, std::int32_t jj) {
  // Loads a slot into the input aid on the main window and colours both alike, so it is visible
  // which slot is edited. A negative number also shows the aid; a positive one updates it and
  // leaves its visibility alone.
  auto& f1 = st.forms;
  if (st.app.Qz_mode != 0 || f1.form1_filter.set_min_max_f4.item_index == 3) return;
  all_white_18(st);
  const std::int32_t k = std::abs(jj);
  if (k < 1 || k > 6) return;
  // Has to precede the copying below: for a kind with choice combos the chosen numbers reach the
  // value boxes here, and the aid reads those boxes.
  elf_to_edit(st, k);
  st.mesh.sel.j_edit_target = k;
  const SlotControls s = slot(st, k);
  f1.form1_filter.Edit_min_D.set_text(s.min->text());
  f1.form1_filter.edit_max_d.set_text(s.max->text());
  f1.form1_filter.Edit_mid_d.set_text(s.mid->text());
  const gui::Color base = aid_colour(st, k, 1.0), light = aid_colour(st, k, 1.1), dark = aid_colour(st, k, 0.8);
  st.mesh.sel.selected_color = light;
  for (gui::Control* c : std::initializer_list<gui::Control*>{s.min, s.max, s.mid, s.elf_min, s.elf_max}) c->color = base;
  f1.form1_filter.Panel75.color = light;
  // The aid shows a middle box just when the slot does; edit_box_set_to later goes by this
  // visibility when it writes the values back.
  f1.form1_filter.Edit_mid_d.visible = s.mid->visible;
  f1.form1_view.Edit_box.color = dark;
  // The caption is also data: Edit_box_del compares it with a slot number to see whose values the
  // aid holds.
  f1.form1_view.Edit_box.caption = dec(k);
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f1.form1_filter.Edit_min_D, &f1.form1_filter.edit_max_d, &f1.form1_filter.Edit_mid_d, &f1.form1_filter.f4_edit_set})
    c->color = light;
  f1.form1_filter.Panel77.font.color = core::RColor(125, 0, 0);
  f1.form1_filter.Panel77.color = light;
  f1.form1_view.nryk_hyojyo.color = base;
  f1.form1_filter.Panel55.color = light;
  // Undoes the pressed look that edit_box_set_to leaves on the button after the values were taken
  // over.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f1.form1_filter.f4_edit_set, &f1.form1_filter.Panel55}) {
    c->font.color = gui::clBlack;
    c->bevel_outer = gui::bvRaised;
  }
  // Geometry: the value boxes and buttons 2 inside the aid, the title strip as high as the aid;
  // the main window then places and sizes it.
  auto& ff = f1.form1_filter;
  auto& box = f1.form1_view.Edit_box;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&ff.f4_edit_set, &ff.Panel55, &ff.Edit_min_D, &ff.edit_max_d, &ff.Edit_mid_d})
    c->top = 2;
  // The tops have to be set before, since they enter the height: a value box of 21 at top 2 gives
  // an aid of 25, and the buttons then get 25 - 4 = 21.
  box.height = ff.Edit_min_D.height + 2 * ff.Edit_min_D.top;
  ff.f4_edit_set.height = box.height - 2 * ff.f4_edit_set.top;
  ff.Panel55.height = ff.f4_edit_set.height;
  f1.form1_view.nryk_hyojyo.height = box.height;
  ff.Panel77.top = 3;
  ff.Panel77.height = f1.form1_view.nryk_hyojyo.height - 6;
  core::call(st, st.settings.slots.edit_box_place_length);
  ff.Panel75.visible = false;
  // Centred after the placing call above, which may change the width of the aid.
  ff.Panel75.left = (box.width - ff.Panel75.width) / 2;
  f1.form1_filter.edit_max_d.font.color = f1.form1_filter.Edit_mid_d.visible ? core::RColor(1, 1, 1) : gui::clBlack;
  if (jj < 0) {
    f1.form1_view.nryk_hyojyo.visible = true;
    f1.form1_view.Edit_box.visible = true;
  }
}

// The way back from the aid to slot j. Value boxes and choice combos receive the same texts, so a
// later elf_to_edit finds matching values in the combos and does not bring old ones back.
void edit_box_set_to(State& st, std::int32_t j) {
  auto& f1 = st.forms.form1_filter;
  if (j >= 1 && j <= 6) {
    const SlotControls s = slot(st, j);
    s.min->set_text(f1.Edit_min_D.text());
    s.max->set_text(f1.edit_max_d.text());
    if (f1.Edit_mid_d.visible) s.mid->set_text(f1.Edit_mid_d.text());
    s.elf_min->set_text(f1.Edit_min_D.text());
    s.elf_max->set_text(f1.edit_max_d.text());
  }
  // The button turns dark and sunken to show that the values were taken over; edit_box_set
  // restores its raised look.
  f1.f4_edit_set.font.color = gui::clWhite;
  f1.f4_edit_set.bevel_outer = gui::bvLowered;
  f1.f4_edit_set.color = core::RColor(0, 0, 55);
}

void Edit_box_del(State& st, std::int32_t m) {
  auto& f1 = st.forms.form1_view;
  // Hides the aid when it belongs to a slot other than m. If it shows slot m itself, or is not
  // visible, nothing changes.
  if (f1.Edit_box.visible && f1.Edit_box.caption != dec(m)) {
    f1.Edit_box.visible = false;
    f1.nryk_hyojyo.visible = false;
  }
}

void tolerance_click(State& st) {
  auto& e = st.forms.form4.Edit1;
  // Text that is not a number is ignored: the tolerance in force stays and the box keeps its
  // colour. The check also has to come before stod, which throws on text it cannot read.
  if (!script::Floatcheck(e.text())) return;
  st.mesh.sel.sel_tolerance = std::stod(e.text());
  // The pale blue shows that the value in the box is the one now in use.
  e.color = core::RColor(225, 245, 255);
}

}  // namespace mesh
