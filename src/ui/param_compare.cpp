/*
 * Compares the values of the parameter-change entries with a chosen reference, either a snapshot
 * of the current values or a parameter file, and lays out the panel that shows the result. An item
 * has two reference words: word 0 keeps the snapshot and word 1 is what gets compared, so a new
 * choice has to fill word 1 before para_henka_check tints the edits and stars the entries. The
 * colour of hikaku_combo carries the state: white until set_hikaku starts a comparison, white
 * again after sansho_clear. itarget holds the list index of the chosen reference, -1 for none.
 */
#include "ui/param_compare.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "ui/param_file.h"
#include "ui/param_state.h"

namespace ui {

namespace {

constexpr int kListLimit = ParamState::kRefs;

// Capped at the rows of the reference tables, since the loops below index them with 1..count.
std::int32_t entry_count(const State& st) {
  return std::min(st.script.names.para_change_num, ParamState::kEntries);
}

// A reference read from a file holds what the file's number form keeps (seven significant
// digits, six when negative); the current value is compared at that precision.
bool differs(double current, double ref, std::uint8_t digits) {
  // The digit mark is only tested for zero: zero means a reference held at full precision, so the
  // comparison is exact.
  if (digits == 0) return current != ref;
  return core::henkan_xxx_k(current, 12) != core::henkan_xxx_k(ref, 12);
}

// Red when the caption of hikaku_panel equals the name chosen in the list, blue and black
// otherwise; the button takes the same background.
void item_name_colours(State& st) {
  auto& f1 = st.forms.form1_params;
  const bool same = f1.hikaku_panel.caption == f1.hikaku_combo.text();
  f1.hikaku_panel.color = same ? core::RColor(255, 225, 225) : core::RColor(225, 225, 255);
  f1.hikaku_panel.font.color = same ? core::RColor(255, 0, 0) : gui::clBlack;
  f1.hikaku_panel.bevel_width = 1;
  f1.sansho_set.color = f1.hikaku_panel.color;
}

// Reads the reference values of a file into word 1 (comparison mode of the reader).
bool read_reference(State& st, const std::string& file) {
  // The blue font lasts for the read only and goes back to black whether or not the read succeeds.
  auto& combo = st.forms.form1_params.hikaku_combo;
  combo.font.color = core::RColor(0, 0, 255);
  const bool ok = Read_para_File(st, file, false);
  combo.font.color = gui::clBlack;
  return ok;
}

}  // namespace

// Slot 0 is null so that the index equals the item number; loops over the result have to start at
// 1.
std::array<gui::Edit*, 11> reference_edits(State& st) {
  auto& f = st.forms.form1_params;
  return {nullptr, &f.ha01, &f.ha02, &f.ha03, &f.ha04, &f.ha05, &f.ha06, &f.ha07, &f.ha08, &f.ha09, &f.ha10};
}

// Compares with whatever word 1 holds. jy names the entry whose reference values go into the
// edits, 0 the one shown in para_combo; Combo_set2 passes its entry because it calls this before
// it moves the item index. An entry outside 1..kEntries skips only that step, and the stars are
// renewed for all entries. Returns 1 when a named item of some entry differs.
int para_henka_check(State& st, int jm, int jy) {
  (void)jm;
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  auto& ps = st.param;
  const auto& pw = st.script.param_window;
  const auto& nm = st.script.names;
  // 1.
  const int n = std::min(std::max(f17.StringGridk.col_count(), 9) + 1, 10);
  // 2.
  if (jy == 0) jy = std::max(0, f1.form1_para.para_combo.item_index);
  // 3. The entry shown: its reference values, tinted where they differ.
  const auto refs = reference_edits(st);
  if (jy >= 1 && jy <= ParamState::kEntries) {
    for (int c = 1; c <= 10; ++c) {
      const auto& ref = ps.para_item_ref[std::size_t(jy)][std::size_t(c)];
      refs[std::size_t(c)]->set_text(core::float_to_str(ref[1]));
      refs[std::size_t(c)]->color = gui::clWhite;
      // The current side is the stored item value, not the text in the edit, so typing shows up
      // only after it has been applied.
      if (differs(pw.para_item_value[std::size_t(jy)][std::size_t(c)], ref[1], ps.para_ref_digits[std::size_t(jy)][std::size_t(c)]))
        refs[std::size_t(c)]->color = core::RColor(255, 200, 200);
    }
  }
  // 4. Every entry.
  bool any = false;
  const int entries = entry_count(st);
  // Grows the grid when it is too short and never shrinks it here. Entry r is row r - 1, and
  // Combo_set2 reads the same cell to tint the grid.
  if (f17.StringGridc.row_count() < entries) f17.StringGridc.set_size(std::max(1, f17.StringGridc.col_count()), entries);
  for (int r = 1; r <= entries; ++r) {
    bool d = false;
    for (int c = 1; c <= n; ++c) {
      // An item without a name has no parameter, so leftover values in its slot must not star the
      // entry.
      if (nm.para_item_text[std::size_t(r)][std::size_t(c)].empty()) continue;
      d = d || differs(pw.para_item_value[std::size_t(r)][std::size_t(c)], ps.para_item_ref[std::size_t(r)][std::size_t(c)][1],
                       ps.para_ref_digits[std::size_t(r)][std::size_t(c)]);
    }
    f17.StringGridc.set_cell(0, r - 1, d ? "*" : "");
    any = any || d;
  }
  // 5. Layout.
  f1.form1_params.hikaku_panel.height = 14;
  // Before a comparison the name panel comes straight under the list and the edits 25 below it.
  // The height set further down then ends at 17 below the list, short of the edits. Once the list
  // is coloured, the edits move up and the name panel goes under them.
  const bool white = f1.form1_params.hikaku_combo.color == gui::clWhite;
  const int below_list = f1.form1_params.hikaku_combo.top + f1.form1_params.hikaku_combo.height;
  if (white) {
    f1.form1_params.ha01.top = below_list + 25;
    f1.form1_params.hikaku_panel.top = below_list + 1;
  } else {
    f1.form1_params.ha01.top = below_list + 1;
    f1.form1_params.hikaku_panel.top = f1.form1_params.ha01.top + f1.form1_params.ha01.height + 1;
    f17.StringGridc.visible = any;
  }
  for (int c = 2; c <= 10; ++c) refs[std::size_t(c)]->top = f1.form1_params.ha01.top;
  f1.form1_para.sansho_para_panel.height = f1.form1_params.hikaku_panel.top + f1.form1_params.hikaku_panel.height + 2;
  // 6.
  item_name_colours(st);
  // 7, 8.
  if (f1.form1_params.hikaku_combo.items.count() > 0) {
    // The width has to be settled before the positions below, which are counted back from the
    // panel's right edge.
    f1.form1_params.sansho_set.width = 30;
    if (st.english_ui) f1.form1_params.sansho_set.caption = "Read";
  }
  // With a panel 184 wide, a margin of 2 and a button of 30, the button starts at 152, the list is
  // 148 wide and the name panel 180.
  f1.form1_params.sansho_set.left = f1.form1_para.sansho_para_panel.width - f1.form1_params.sansho_set.width - f1.form1_params.ha01.left;
  f1.form1_params.hikaku_combo.width = std::max(0, f1.form1_params.sansho_set.left - 2 - f1.form1_params.hikaku_combo.left);
  f1.form1_params.hikaku_panel.width = std::max(0, f1.form1_params.sansho_set.left + f1.form1_params.sansho_set.width - f1.form1_params.hikaku_panel.left);
  return any ? 1 : 0;
}

// Finds the name in the list, case ignored, or adds it, and makes it the target. Choosing the same
// reference again therefore reuses its index, which is also its slot in ref_file_name.
int para_set_hikaku(State& st, const std::string& buf) {
  auto& combo = st.forms.form1_params.hikaku_combo;
  int k = -1;
  for (int i = 0; i < combo.items.count(); ++i)
    if (core::lower_ascii(combo.items[std::size_t(i)]) == core::lower_ascii(buf)) k = i;
  if (k < 0) k = combo.items.add(buf);
  st.param.itarget = k;
  combo.item_index = k;
  return k;
}

// Starts or changes the comparison. "*" takes a new snapshot of the current values, after a
// question if no comparison is active; a longer text beginning with "*" goes back to the snapshot
// already held; other text is the path of a parameter file.
void set_hikaku(State& st, const std::string& buf) {
  auto& f1 = st.forms.form1_params;
  auto& ps = st.param;
  auto& combo = f1.hikaku_combo;
  const bool current = !buf.empty() && buf[0] == '*';
  // 1.
  if (buf == "*" && combo.color == gui::clWhite &&
      st.plat.dialogs.ask(st.english_ui ? "Vivarudu Parameters ?" : "現在の設定を基準とします、ＯＫですか？", "", platform::Buttons::YesNo,
                          platform::Answer::Yes) != platform::Answer::Yes)
    return;
  // 2.
  combo.font.color = core::RColor(0, 0, 255);
  const std::int32_t entries = entry_count(st);
  if (!current) {
    // 3.
    combo.set_text(define_param_name(st, buf));
    const int k = para_set_hikaku(st, combo.text());
    // Cleared before the read, because a mark left from an earlier file would make differs round
    // an item that needs the exact comparison.
    for (auto& row : ps.para_ref_digits) row.fill(0);
    combo.font.color = core::RColor(0, 0, 255);
    Read_para_File(st, buf, false);
    if (k >= 0 && k <= kListLimit) ps.ref_file_name[std::size_t(k)] = buf;
  } else {
    // 4.
    const std::string label = st.english_ui ? "* Parametor Check *" : "* パラメータ比較 *";
    combo.set_text(label);
    para_set_hikaku(st, label);
    ps.ref_file_name[0] = label;
    for (auto& row : ps.para_ref_digits) row.fill(0);
    for (std::int32_t r = 1; r <= entries; ++r)
      for (int c = 1; c <= 10; ++c) {
        auto& ref = ps.para_item_ref[std::size_t(r)][std::size_t(c)];
        // Only the bare "*" overwrites word 0; the other starred form just copies it into word 1.
        if (buf == "*") ref[0] = st.script.param_window.para_item_value[std::size_t(r)][std::size_t(c)];
        ref[1] = ref[0];
      }
  }
  // 5.
  f1.sansho_set.font.color = core::RColor(0, 0, 255);
  // Has to come before the check, which chooses its layout by this colour.
  combo.color = core::RColor(255, 230, 255);
  const int any = para_henka_check(st, combo.item_index, 0);
  combo.font.color = gui::clBlack;
  st.forms.form17.StringGridc.visible = any != 0;
}

// Back to the state before a comparison. The reference values themselves stay in their tables;
// itarget -1 is what keeps Combo_to_jyousuu and Combo_set2 from comparing with them.
void sansho_clear(State& st) {
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  f1.form1_para.sansho_para_panel.visible = false;
  st.forms.form17.StringGridc.visible = false;
  f1.form1_params.hikaku_combo.items.clear();
  f1.form1_params.sansho_set.font.color = gui::clBlack;
  f1.form1_params.hikaku_combo.color = gui::clWhite;
  f13.Edit29.set_text("");
  f13.Edit29.visible = false;
  // Para_Edit_E is stretched to the right edge of Data_Scrip_Model now that Edit29 is hidden.
  f13.Para_Edit_E.width = std::max(0, f13.Data_Scrip_Model.left + f13.Data_Scrip_Model.width - f13.Para_Edit_E.left);
  f1.form1_params.hikaku_combo.set_text(st.english_ui ? "Copmare the Parameters" : "パラメータ比較");
  f1.form1_params.hikaku_panel.caption = st.english_ui ? "Data save has not completed" : "ファイル保存　未実施";
  f1.form1_params.sansho_set.caption = st.english_ui ? "Compare" : "比較読込";
  f1.form1_params.sansho_set.width = 55;
  st.param.itarget = -1;
}

void sansho_setClick(State& st) {
  auto& f1 = st.forms.form1_params;
  auto& f13 = st.forms.form13;
  auto& pw = st.script.param_window;
  // 1.
  const std::size_t n = pw.para_file_ext[0].size();
  // Without a usable extension, this click only takes one over from Para_Edit_E; the dialog opens
  // at the next click.
  if (n <= 2 && f13.Para_Edit_E.color != gui::clWhite) {
    pw.para_file_ext[0] = f13.Para_Edit_E.text();
    return;
  }
  // 2.
  f1.sansho_set.bevel_outer = gui::bvLowered;
  auto& dlg = f1.OpenDialog1;
  const std::string remembered = dlg.file_name;
  if (f1.hikaku_combo.items.count() < kListLimit) {
    // 3.
    const std::string& e0 = pw.para_file_ext[0];
    const std::string& e1 = pw.para_file_ext[1];
    // Both extensions must have the same length, because tail_is cuts n characters, the length of
    // the first, for either of them.
    const bool two = e0.size() > 7 && e1.size() == e0.size();
    dlg.filter = two ? "Parameter-1 files (*" + e0 + ")|*" + e0 + "| Parameter-2 (*" + e1 + ")|*" + e1
                     : std::string(st.app.Qz_mode ? "QZ-Ovant" : "Tolvanrix") + " Parameter files (*" + e0 + ")|*" + e0;
    if (platform::dir_exists(st.plat, st.param.Dname_last)) dlg.initial_dir = st.param.Dname_last;
    if (dlg.execute()) {
      const std::string& file = dlg.file_name;
      auto tail_is = [&](const std::string& e) {
        // The size test comes first, as a name shorter than n would make the start of the cut wrap
        // around.
        return !e.empty() && file.size() >= n && core::lower_ascii(file.substr(file.size() - n)) == core::lower_ascii(e);
      };
      if (n > 0 && (tail_is(e0) || (two && tail_is(e1)))) set_hikaku(st, file);
    }
    // Restored only after set_hikaku, since file refers to this very member; it is done after a
    // cancel too.
    dlg.file_name = remembered;
  } else {
    // 4.
    st.plat.dialogs.message(st.english_ui ? "Exceed Limitation of Max. Num."
                                          : "参照可能な登録データ数(" + std::to_string(10) + ")をオーバーしています");
  }
  // 5.
  f1.sansho_set.bevel_outer = gui::bvRaised;
}

// In the white state a click starts the comparison with the current values. Later clicks switch to
// the selected reference: the snapshot is copied from word 0, while a file is read again from
// disk, so changes to it are picked up.
void hikaku_comboClick(State& st) {
  auto& f1 = st.forms.form1_params;
  auto& ps = st.param;
  auto& combo = f1.hikaku_combo;
  if (combo.items.empty()) return;
  if (combo.color == gui::clWhite) {
    set_hikaku(st, "*");
    return;
  }
  const int k = combo.item_index;
  if (k < 0 || k > kListLimit) return;
  ps.itarget = k;
  const std::string& ref = ps.ref_file_name[std::size_t(k)];
  if (!ref.empty() && ref[0] == '*' && ref.size() > 4) {
    // Snapshot values were never rounded by a file, so they are compared exactly.
    for (auto& row : ps.para_ref_digits) row.fill(0);
    for (std::int32_t r = 1; r <= entry_count(st); ++r)
      for (int c = 1; c <= 10; ++c) ps.para_item_ref[std::size_t(r)][std::size_t(c)][1] = ps.para_item_ref[std::size_t(r)][std::size_t(c)][0];
  } else if (!ref.empty() && platform::file_exists(st.plat, ref)) {
    read_reference(st, ref);
  }
  para_henka_check(st, 1, 0);
}

// Takes the box width from edit_hika, 30 if the text is unusable, and writes the width in effect
// back: "120" becomes 40 and "7" becomes 25. The length limit keeps std::stoi within range.
void para_style_x(State& st) {
  auto& f1 = st.forms;
  if (!f1.form1_para.sansho_para_panel.visible) return;
  int w = 30;
  const std::string& t = f1.form1_panels.edit_hika.text();
  if (!t.empty() && core::Intcheck_s(t) && t.size() < 6) w = std::stoi(t);
  w = std::clamp(w, 25, 40);
  f1.form1_panels.edit_hika.set_text(std::to_string(w));
  para_style(st, w);
}

// Lays out the whole panel for boxes of width i. The order matters: the boxes give the panel
// width, the rows its height, and the position needs both.
void para_style(State& st, int i) {
  auto& f1 = st.forms;
  const auto refs = reference_edits(st);
  // 1.
  for (int c = 1; c <= 10; ++c) refs[std::size_t(c)]->width = i;
  f1.form1_params.ha01.left = 2;
  for (int c = 2; c <= 10; ++c) {
    const gui::Edit& prev = *refs[std::size_t(c - 1)];
    // A hidden box still moves the next one on, by 22 instead of its width.
    refs[std::size_t(c)]->left = prev.visible ? prev.left + prev.width : prev.left + 22;
  }
  // 2.
  const int n = f1.form1_params.ha10.visible ? 10 : f1.form1_params.ha09.visible ? 9 : f1.form1_params.ha08.visible ? 8 : f1.form1_params.ha07.visible ? 7 : 6;
  // 3.
  f1.form1_params.sansho_set.top = f1.form1_params.hikaku_combo.top = 2;
  f1.form1_params.sansho_set.height = f1.form1_params.hikaku_combo.height;
  f1.form1_params.hikaku_combo.left = f1.form1_params.hikaku_panel.left = f1.form1_params.ha01.left;
  // At least six boxes wide: with i = 30 and n = 6 it is 184, and the sixth box ends at 182, which
  // leaves the same margin of 2 as on the left.
  f1.form1_para.sansho_para_panel.width = i * n + 2 * f1.form1_params.ha01.left;
  f1.form1_params.hikaku_panel.height = 12;
  // 4.
  const int below_list = f1.form1_params.hikaku_combo.top + f1.form1_params.hikaku_combo.height;
  if (f1.form1_params.hikaku_combo.color == gui::clWhite) {
    f1.form1_params.ha01.top = below_list + 25;
    f1.form1_params.hikaku_panel.top = below_list + 1;
  } else {
    f1.form1_params.ha01.top = below_list + 1;
    f1.form1_params.hikaku_panel.top = f1.form1_params.ha01.top + f1.form1_params.ha01.height + 1;
  }
  for (int c = 2; c <= 10; ++c) refs[std::size_t(c)]->top = f1.form1_params.ha01.top;
  f1.form1_para.sansho_para_panel.height = f1.form1_params.hikaku_panel.top + f1.form1_params.hikaku_panel.height + 2;
  // 5.
  f1.form1_para.sansho_para_panel.left = f1.form1_window.client_width() - f1.form1_para.sansho_para_panel.width - 2;
  const int h = f1.form1_window.client_height();
  int floor_top = 180;
  // A low window lets the panel start higher: a height of 460 gives 180 - 16 = 164, and from 445
  // down it stays at 158.
  if (h <= 500) floor_top = int(std::nearbyint(180 - std::min((500 - h) * 0.4, 22.0)));
  // Below the arrow buttons, and clear of the exchanger panel when that is shown.
  const gui::Control& arrow = f1.form1_coords.BitBtn_sita;
  int top = std::max(arrow.top + arrow.height + 3, floor_top);
  const gui::Control& qv = f1.form1_view.Qv_panel_B;
  // Applied last, so clearing the exchanger panel wins over staying below the arrow buttons.
  if (qv.visible) top = std::min(top, qv.top - f1.form1_para.sansho_para_panel.height - 1);
  f1.form1_para.sansho_para_panel.top = top;
  // 6.
  f1.form1_params.sansho_set.left = f1.form1_para.sansho_para_panel.width - f1.form1_params.sansho_set.width - f1.form1_params.ha01.left;
  f1.form1_params.hikaku_combo.width = std::max(0, f1.form1_params.sansho_set.left - 2 - f1.form1_params.hikaku_combo.left);
  f1.form1_params.hikaku_panel.width = std::max(0, f1.form1_params.sansho_set.left + f1.form1_params.sansho_set.width - f1.form1_params.hikaku_panel.left);
}

// The handlers keep a reference to st, so it has to outlive the controls.
void attach_param_compare(State& st) {
  auto& f1 = st.forms.form1_params;
  f1.sansho_set.on_click = [&st] { sansho_setClick(st); };
  f1.hikaku_combo.on_click = [&st] { hikaku_comboClick(st); };
  // Limited to the white state, so a double click during a comparison does not replace the
  // snapshot.
  f1.hikaku_combo.on_dbl_click = [&st] {
    if (st.forms.form1_params.hikaku_combo.color == gui::clWhite) set_hikaku(st, "*");
  };
  f1.hikaku_panel.on_dbl_click = [&st] {
    if (st.forms.form1_params.hikaku_combo.color == gui::clWhite) set_hikaku(st, "*");
    else para_henka_check(st, st.param.itarget, 0);
  };
}

}  // namespace ui
