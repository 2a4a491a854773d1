// Handlers of the script text and of the window's layout: caret line, line numbers,
// re-indent, select all, copy and paste, the style dialog, panel dragging and font sizes;
// and the attachment of every handler of the window.
#include <algorithm>
#include <string>

#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_solver.h"
#include "gui/widgets.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "help/register_handlers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/encoding.h"
#include "platform/utf16_units.h"
#include "script/command_picker.h"
#include "script/messages.h"
#include "script/run_driver.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "script/script_window_text.h"
#include "script/tokenizer.h"
#include "ui/param_window.h"
#include "ui/prepost_panel.h"
#include "ui/text_panel.h"
#include "ui/script_window/compose_line.h"
#include "ui/script_window/script_window.h"

namespace ui {

namespace {

// The range test comes before the lookup, so a slot number of 0 or below, or above 6, gives false
// and macro_file is not indexed with it.
bool registered_slot(const State& st, int k) { return k >= 1 && k <= 6 && !st.script.run.macro_file[std::size_t(k)].empty(); }

// What the text shows once slot k (0: every slot) is unregistered: the file of the lowest other
// registered slot, or an empty text.
std::string text_after_removal(const State& st, int k) {
  const auto& rs = st.script.run;
  // With files in slots 2, 4 and 5, removing slot 2 names the file of slot 4, and removing slot 4
  // names that of slot 2. For k = 0 the loop condition fails at once, so the empty text is named.
  for (int j = 1; j <= 6 && k != 0; ++j)
    if (j != k && !rs.macro_file[std::size_t(j)].empty()) return rs.macro_file[std::size_t(j)];
  return st.english_ui ? "an empty text" : "空のテキスト";
}

// Brings the change panel back in line with macro_changed. Handlers that renumber or re-indent the
// text put the flag back first and then call this.
void show_changed(State& st) { st.forms.form2.henkou_keikoku_panel.visible = st.script.run.macro_changed; }

void status(State& st, const std::string& text) { st.forms.form2.StatusBar1.panels[0].text = text; }

}  // namespace

// While panel_lock is set, a click changes neither the current line nor the picker: only the
// closing steps run, and they load the item row from the line in jmemo.
void memo_macroMouseDown(State& st) {
  auto& f2 = st.forms.form2;
  if (st.script.run.panel_lock == 0) {
    // 1.-2.
    f2.ec0.visible = true;
    st.forms.form1_busy.Edit11.read_only = false;
    const std::int32_t j = script::line_of_offset(st, f2.memo_macro.sel_start);
    f2.Edit_Num.set_text(std::to_string(j));
    script::edit9_blue(st);
    f2.jmemo = j;
    // 3.
    f2.ken_b1.font.color = f2.ken_b2.font.color = gui::clBlack;
    // 4.
    edit_sita_set(st, -j);
    // 5. The help window, when it follows the editor, explains the clicked line's command.
    const std::string& word = st.script.script_items[0];
    // The test against the line count matters because edit_sita_set returns early for an index
    // past the end and leaves script_items from an earlier line; without it the help could explain
    // a command that was not clicked.
    if (j < f2.memo_macro.lines.count() && f2.HELP1.checked && !word.empty() && f2.Edit1.color == gui::clWhite && st.handlers.picker_chosen)
      st.handlers.picker_chosen(st, word);
    // 6.-7.
    script::Memo_pick(st, j);
    // 8. A known command in the picker can be written here while saving is allowed.
    if (!f2.memo_macro.read_only && script::Input_Check(f2.script_combo.text())) f2.Button1.visible = f2.macro_save_ok;
  }
  // 9.-10.
  f2.Full_path_Panel.visible = false;
  f2.Edit_check_sita.visible = false;
  edit_sita_set(st, f2.jmemo);
}

void memo_macroChange(State& st) {
  auto& f2 = st.forms.form2;
  if (st.script.run.panel_lock != 0) return;
  const auto& lines = f2.memo_macro.lines;
  // A line counts as written from two UTF-16 units on, so emptying a line or typing a single
  // character on it raises no change mark by itself. The bounds test also lets both callers pass
  // an index that may lie outside the text.
  auto written = [&](std::int32_t j) { return j >= 0 && j < lines.count() && platform::utf16_units_cp932(lines[std::size_t(j)]) >= 2; };
  // The current line is the one last clicked; typing after the caret was moved by the keys (new
  // lines below an empty one, say) is found by the caret's line, so that it is not taken for
  // unchanged and dropped without a question.
  const std::int32_t c = std::atoi(f2.Edit_Num.text().c_str());
  // An empty Edit_Num reads as 0 through atoi, so the first line is tested in that case.
  if (written(c) || written(script::line_of_offset(st, f2.memo_macro.sel_start))) {
    st.script.run.macro_changed = true;
    f2.henkou_keikoku_panel.visible = true;
  }
}

void line_numbers_click(State& st, bool on) {
  if (st.script.run.panel_lock != 0) return;
  // Taken before the renumbering and put back after it, so that switching the numbers on or off
  // neither marks the script as edited nor hides an edit that was already pending.
  const bool changed = st.script.run.macro_changed;
  script::num_hyouji(st, on);
  script::Auto_Num(st, 0);
  auto_num_2(st, st.forms.form1_panels.macro_file_2, on);
  st.script.run.macro_changed = changed;
  show_changed(st);
}

void a_indentClick(State& st) {
  const bool changed = st.script.run.macro_changed;
  // A refused check ends here with the text, the flag and the change panel untouched; only the
  // status bar tells the user.
  if (!script::Auto_Indent_check(st)) {
    status(st, "オートインデント処理を、行いません。");
    return;
  }
  script::Auto_Indent(st);
  if (script::numbers_shown(st)) script::Auto_Num(st, 0);
  status(st, "オートインデント処理を、行いました。");
  // The indent is layout and not an edit, so the flag returns to its state from before Auto_Indent
  // and Auto_Num.
  st.script.run.macro_changed = changed;
  show_changed(st);
}

void sel_allClick(State& st) {
  auto& f2 = st.forms.form2;
  script::memo_macro_selset_form2(st);
  if (!f2.visible) return;
  f2.memo_macro.sel_start = 0;
  // The first value of the last line_top_pos entry serves as the length of the whole text, counted
  // from offset 0. The table must have at least one entry here, since back() reads it.
  f2.memo_macro.sel_length = f2.line_top_pos.back()[0];
}

namespace {

// The memo's own clipboard operations, on its lines in UTF-16 units.
std::string selected_text(const gui::Memo& m) {
  const std::string all = m.text();
  // The selection counts UTF-16 units while the memo's text is CP932 bytes, so the cut is made in
  // UTF-8, where units can be mapped to byte offsets. In "あb" a selection at 1 of length 1 becomes
  // bytes 3 to 4 and gives "b"; used directly as a CP932 offset, 1 would split the first
  // character.
  const std::string u8 = platform::cp932_to_utf8(all);
  const std::size_t a = platform::utf8_offset_of_units(u8, m.sel_start);
  const std::size_t b = platform::utf8_offset_of_units(u8, m.sel_start + m.sel_length);
  return platform::utf8_to_cp932(u8.substr(a, b - a));
}

}  // namespace

// With nothing selected the cut is empty, and the clipboard text is replaced by an empty string.
void copy_click(State& st) { st.plat.clipboard.text = selected_text(st.forms.form2.memo_macro); }

void paste_click(State& st) {
  auto& m = st.forms.form2.memo_macro;
  if (m.read_only) return;
  const std::string u8 = platform::cp932_to_utf8(m.text());
  const std::size_t a = platform::utf8_offset_of_units(u8, m.sel_start);
  const std::size_t b = platform::utf8_offset_of_units(u8, m.sel_start + m.sel_length);
  const std::string ins = platform::cp932_to_utf8(st.plat.clipboard.text);
  // The inserted text takes the place of the selected part. An empty clipboard therefore deletes
  // the selection, and without a selection it leaves the text as it was.
  std::string joined = u8.substr(0, a) + ins + u8.substr(b);
  // The text of the memo ends with its last line's break; the toolkit keeps no empty line after it.
  const std::string before = m.text();
  m.set_text(platform::utf8_to_cp932(joined));
  m.sel_start += platform::utf16_units_utf8(ins) - m.sel_length;
  m.sel_length = 0;
  // A paste is typing: what it brought (lines after a line break, say) is marked changed.
  if (m.text() != before) {
    // Both sides of the comparison are read from the memo itself, so a difference made by the
    // toolkit's own treatment of the last line break is not mistaken for pasted text.
    st.script.run.macro_changed = true;
    st.forms.form2.henkou_keikoku_panel.visible = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Style dialog, dragging and fonts.

void set_style(State& st, bool horizontal) {
  auto& f2 = st.forms.form2;
  // style_t and style_y are kept opposite, and radio item 1 stands for style_y. The mouse handlers
  // and the style dialog read style_y.checked, so it has to be right before the window is laid out
  // again.
  f2.style_t.checked = !horizontal;
  f2.style_y.checked = horizontal;
  f2.Style_Radio.set_item_index(horizontal ? 1 : 0);
  script::F2_Resize(st, 0);
}

void style_pClick(State& st) {
  auto& f2 = st.forms.form2;
  auto& f1 = st.forms.form1_solver;
  f2.Style_Radio.set_item_index(f2.style_y.checked ? 1 : 0);
  f2.Style_MPanel.visible = true;
  f2.CLOSE_STYLE.color = f1.sol_close_panel.color;
  f2.Style_Set_M.color = f1.sol_Set_panel.color;
  f2.Styple_Panel_MIGI.color = gui::rgb(235, 230, 255);
  f2.Style_Panel_2.color = gui::rgb(235, 255, 235);
  // Edit16 feeds jhaba, which Style_Set_MClick takes only when style_y is off; Edit18 feeds
  // ihaba[0], which it takes only for the horizontal style. The box without effect in the current
  // style is greyed out.
  f2.Edit16.enabled = !f2.style_y.checked;
  f2.Edit18.enabled = f2.style_y.checked;
}

void font_size_click(State& st, int size) {
  // The limits match the six size items of the menu, 9 to 14; another size is ignored, not moved
  // to the nearest limit.
  if (size < 9 || size > 14) return;
  // The text size is one setting of all windows, as the main window's own size menu sets it.
  core::call(st, st.settings.slots.font_size_set_b, size);
  script::F2_Resize(st, 0);
}

void Style_Set_MClick(State& st) {
  auto& f2 = st.forms.form2;
  // The limit of six characters keeps the later atoi calls well inside the range of int.
  auto digits = [](const std::string& s) { return !s.empty() && core::Intcheck_s(s) && s.size() <= 6; };
  // 1.
  f2.Style_Set_M.bevel_outer = gui::bvLowered;
  f2.Style_Set_M.color = gui::clBlack;
  f2.Style_Set_M.font.color = gui::clWhite;
  // 2.-3. An empty box keeps its setting.
  if (!f2.style_y.checked && digits(f2.Edit16.text()))
    f2.jhaba = std::max(std::min(std::atoi(f2.Edit16.text().c_str()), f2.client_h - 160), 130);
  if (digits(f2.Edit15.text())) f2.ihaba[1] = std::atoi(f2.Edit15.text().c_str());
  // 4.
  const bool horizontal = f2.Style_Radio.item_index() == 1;
  // The checks move after the Edit16 step, so that step went by the old style, while Edit18 below
  // goes by the newly chosen one. Its value is held between 100 and the room left beside
  // List_file: with client_w 1000 and a list 200 wide the upper limit is 700, so 50 becomes 100
  // and 900 becomes 700.
  f2.style_t.checked = !horizontal;
  f2.style_y.checked = horizontal;
  // 5.
  if (digits(f2.Edit17.text())) {
    const int n = std::atoi(f2.Edit17.text().c_str());
    if (n >= 9 && n <= 14) font_size_click(st, n);
  }
  // 6.
  if (horizontal && digits(f2.Edit18.text()))
    f2.ihaba[0] = std::min(std::max(std::atoi(f2.Edit18.text().c_str()), 100), f2.client_w - f2.List_file.width - 100);
  // 7.
  script::F2_Resize(st, 0);
  // The wait separates the pressed look from the raised one; without it both would be set in one
  // go and the press would hardly show.
  core::WaitTime_2(st, -0.3);
  f2.Style_Set_M.bevel_outer = gui::bvRaised;
  f2.Style_Set_M.color = st.forms.form1_solver.sol_Set_panel.color;
  f2.Style_Set_M.font.color = gui::rgb(0, 0, 200);
}

void CLOSE_STYLEClick(State& st) {
  auto& f2 = st.forms.form2;
  f2.CLOSE_STYLE.bevel_outer = gui::bvLowered;
  // Closing drops what was typed but not set: the radio and these boxes go back to the values in
  // force. It has to happen here, because style_pClick sets the radio but does not refill the
  // number boxes.
  f2.Style_Radio.set_item_index(f2.style_y.checked ? 1 : 0);
  f2.Edit16.set_text(std::to_string(f2.jhaba));
  f2.Edit15.set_text(std::to_string(f2.ihaba[1]));
  f2.Edit17.set_text(std::to_string(f2.memo_macro.font.size));
  core::WaitTime_2(st, -0.3);
  f2.Style_MPanel.visible = false;
  f2.CLOSE_STYLE.bevel_outer = gui::bvRaised;
}

void FormCanResize(State& st, int& width, int& height) {
  auto& f2 = st.forms.form2;
  const int min_w = st.english_ui ? 870 : 680;
  // width and height are references to the proposed size, so raising them here enforces the
  // minimum: a Japanese window pulled to 500 stays at 680.
  if (width <= min_w) width = min_w;
  if (height <= 350) height = 350;
  f2.Panel4.left = f2.client_w - f2.Panel4.width - 25;
  // The order matters, as each position is taken from the one before. With a memo 700 wide and the
  // bar at 100, Panel3 gets min(580, 490) = 490; an Edit14 of width 50 goes to 340, an Edit13 of
  // width 60 to 280, and the bar fills the remaining 180.
  f2.Panel3.width = std::min(f2.memo_macro.width - f2.AutoIndent_Bar.left - 20, 490);
  f2.Edit14.left = f2.Panel3.width - f2.Edit14.width - f2.AutoIndent_Bar.left;
  f2.Edit13.left = f2.Edit14.left - f2.Edit13.width;
  f2.AutoIndent_Bar.width = f2.Edit13.left - f2.AutoIndent_Bar.left;
}

void FormMouseDown(State& st, int x, int y) {
  auto& f2 = st.forms.form2;
  const auto& memo = f2.memo_macro;
  if (!memo.visible) return;
  const int top = memo.top, bottom = memo.top + memo.height - 2;
  const bool horizontal = f2.style_y.checked;
  const int R = horizontal ? f2.ListBox_Process.left + f2.ListBox_Process.width : memo.left + memo.width;
  const bool band = top + 20 < y && y < bottom - 10;
  // The grip is a narrow strip at the right edge R: for R = 600 it takes x from 599 to 611. The
  // band keeps it away from the memo's corners, so it cannot overlap the strip below the memo that
  // starts the height drag.
  if (R - 2 < x && x < R + 12 && band) {
    f2.Move_tate[1] = true;
    f2.move_list = false;
  }
  const int mr = memo.left + memo.width;
  if (horizontal && mr - 2 < x && x < mr + 12 && band) {
    f2.Move_tate[0] = true;
    f2.move_list = false;
  }
  if (bottom <= y && y <= f2.ListBox_Process.top + 2) {
    f2.move_list = true;
    f2.Move_tate = {false, false};
  }
  st.forms.form1_busy.Edit11.read_only = false;
  // The whole caret line is selected.
  const std::int32_t j = script::line_of_offset(st, f2.memo_macro.sel_start);
  if (j >= 0 && j < memo.lines.count()) {
    // The entry's first value less one is the selection start, held at 0 so that it never turns
    // negative. The length is counted in UTF-16 units, as the memo's selection is.
    f2.memo_macro.sel_start = std::max(0, f2.line_top_pos[std::size_t(j)][0] - 1);
    f2.memo_macro.sel_length = platform::utf16_units_cp932(memo.lines[std::size_t(j)]);
  }
}

void FormMouseMove(State& st, int x, int y) {
  auto& f2 = st.forms.form2;
  const auto& memo = f2.memo_macro;
  // The edge follows the pointer only from less than 70 pixels away, so a sudden jump does not
  // throw the layout about. With client_w 1000 and ihaba[1] 300 the edge is at 700: x = 650 makes
  // ihaba[1] 350, while x = 600 is ignored by this branch.
  if (f2.Move_tate[1] && std::abs(f2.client_w - f2.ihaba[1] - x) < 70) {
    f2.ihaba[1] = f2.client_w - x;
  } else if (f2.Move_tate[0] && f2.style_y.checked && std::abs(memo.left + memo.width - x) < 70) {
    f2.ihaba[0] = std::clamp(x - memo.left, 150, 900);
  } else if (f2.move_list) {
    f2.jhaba = y - memo.top;
  } else {
    // Without an accepted drag the layout is left alone, so plain mouse movement does not cause a
    // resize.
    return;
  }
  script::F2_Resize(st, 0);
}

void FormMouseUp(State& st) {
  auto& f2 = st.forms.form2;
  f2.Move_tate = {false, false};
  f2.move_list = false;
}

// ---------------------------------------------------------------------------------------------

void attach_script_window(State& st) {
  auto& f = st.forms.form2;
  // The handlers below hold st by reference, so the State must outlive the form; loop numbers such
  // as k are captured by value, because the loop variable is gone when a click comes.
  FormCreate_2(st);
  picker_create(st);
  f.on_show = [&st] { FormShow_2(st); };
  f.on_close = [&st] { FormClose_2(st); };
  f.on_resize = [&st] { script::F2_Resize(st, 0); };
  f.on_can_resize = [&st](int& w, int& h) { FormCanResize(st, w, h); };
  f.on_mouse_down = [&st](int, unsigned, int x, int y) { FormMouseDown(st, x, y); };
  f.on_mouse_move = [&st](unsigned, int x, int y) { FormMouseMove(st, x, y); };
  f.on_mouse_up = [&st](int, unsigned, int, int) { FormMouseUp(st); };
  // Slots and files.
  f.open_btn.on_click = [&st] {
    if (!st.forms.form1_busy.B_teisi.visible && !st.forms.form1_progress.ProgressBar1.visible) touroku_macro(st, 1);
  };
  for (int k = 1; k <= 6; ++k) {
    f.macro_items[k]->on_click = [&st, k] {
      if (k == 1 && st.forms.form1_busy.B_teisi.visible) return;
      touroku_macro(st, k);
      // The switch to run mode 6 needs a file name of at least ten bytes in the slot; with an
      // empty or shorter one the mode stays.
      if (k == 6 && st.script.run.macro_file[6].size() >= 10) Renzoku_c(st, 6);
    };
    f.macrok_items[k]->on_click = [&st, k] {
      const std::string& file = st.script.run.macro_file[std::size_t(k)];
      // An empty slot skips the question and goes straight to Kirikae_macro, whose result supplies
      // the message if the switch fails.
      if (!file.empty() && !may_replace_text(st, file)) return;
      const script::ScriptLoad r = script::Kirikae_macro(st, k);
      if (!r.ok) st.plat.dialogs.message(st.english_ui ? r.en : r.ja);
    };
  }
  f.m_saku.on_click = [&st] {
    if (registered_slot(st, st.script.run.macro_slot) && !may_replace_text(st, text_after_removal(st, st.script.run.macro_slot)))
      return;
    Sakujyo_macro(st, st.script.run.macro_slot);
    Renzoku_c(st, 1);
  };
  f.m_sakua.on_click = [&st] {
    bool any = false;
    for (int k = 1; k <= 6; ++k) any = any || registered_slot(st, k);
    // One question covers the six slots and comes before the first removal, so a refusal leaves
    // them all registered. With no slot registered there is nothing to ask about.
    if (any && !may_replace_text(st, text_after_removal(st, 0))) return;
    for (int k = 1; k <= 6; ++k) Sakujyo_macro(st, k);
    panel_init_temp(st);
  };
  f.List_file.on_click = [&st] { List_fileClick(st); };
  f.List_Shori_File.on_click = [&st] { List_Shori_FileClick(st); };
  f.Save2.on_click = [&st] { Save2Click(st); };
  f.SaveBtn.on_click = [&st] { Macro_Save_Keikoku(st); };
  f.Save1.on_click = [&st] { Save1Click(st); };
  f.Pre.on_click = [&st] { new_template(st, false); };
  f.Post.on_click = [&st] { new_template(st, true); };
  f.S_shuryou.on_click = [&st] { st.forms.form2.close(); };
  f.shuryou.on_click = [&st] { st.forms.form1_window.close(); };
  // Run modes and controls.
  f.tandoku.on_click = f.tan_rp.on_click = [&st] {
    if (single_mode_may_show_slot_one(st)) Renzoku_c(st, 1);
  };
  f.renzoku.on_click = f.ren_RP.on_click = [&st] { Renzoku_c(st, 3); };
  f.tandoku_post.on_click = f.tan_r6.on_click = [&st] { Renzoku_c(st, 6); };
  f.Trace_draw.on_click = [&st] { Trace_drawClick(st); };
  // A run from this button starts the history of changed parameter values again (a press refused
  // while another operation runs, or over unsaved script changes, leaves it).
  f.Sakusei_Start.on_click = [&st] {
    if (script::Sakusei_StartClick(st)) reset_history(st, false);
  };
  f.teisi.on_click = [&st] { teisiClick(st); };
  f.kinkyuu_panel_4.on_click = f.kinkyuu_panel_5.on_click = [&st] { kinkyuu_panel_4Click(st); };
  f.quit_combo.on_change = [&st] { quit_comboChange(st); };
  f.quit_1kt.on_dbl_click = f.quit_up.on_click = [&st] {
    auto& f2 = st.forms.form2;
    // While quit_1kt is hidden, the first press only picks the second entry of the combo and
    // applies it; stepping up starts with the next press once the box is visible.
    if (!f2.quit_1kt.visible) {
      f2.quit_combo.item_index = 1;
      if (f2.quit_combo.items.count() > 1) f2.quit_combo.set_text(f2.quit_combo.items[1]);
      quit_comboChange(st);
      return;
    }
    script::quit_up_doun(st, 1);
  };
  f.quit_2kt.on_dbl_click = f.quit_down.on_click = [&st] { script::quit_up_doun(st, -1); };
  help::attach_script_items(st);
  f.cbutton.on_click = [&st] {
    auto& f2 = st.forms.form2;
    for (int i = 1; i <= 12; ++i) script::picker_box(f2, i)->set_text("");
    // The items kept beyond box 12 must go with the boxes: compose_line would otherwise still
    // append them to a line whose boxes were just cleared, as long as the command word is the
    // same.
    f2.picker_rest.clear();
  };
  // Text.
  f.memo_macro.on_mouse_down = [&st](int, unsigned, int, int) { memo_macroMouseDown(st); };
  f.memo_macro.on_change = [&st] { memo_macroChange(st); };
  f.ghyouji.on_click = [&st] { line_numbers_click(st, true); };
  f.hihyouji.on_click = [&st] { line_numbers_click(st, false); };
  f.a_indent.on_click = [&st] { a_indentClick(st); };
  f.sel_all.on_click = [&st] { sel_allClick(st); };
  f.Copy1.on_click = [&st] { copy_click(st); };
  f.paste1.on_click = [&st] { paste_click(st); };
  f.ListBox_Process.on_click = [&st] {
    if (st.script.run.panel_lock != 0) return;
    script::list_click(st);
    st.forms.form2.Full_path_Panel.visible = false;
  };
  // Layout.
  f.style_t.on_click = [&st] { set_style(st, false); };
  f.style_y.on_click = [&st] { set_style(st, true); };
  f.style_p.on_click = [&st] { style_pClick(st); };
  // Does the same as set_style except for setting the radio, which already holds the clicked item.
  f.Style_Radio.on_click = [&st] {
    auto& f2 = st.forms.form2;
    const bool horizontal = f2.Style_Radio.item_index() == 1;
    f2.style_t.checked = !horizontal;
    f2.style_y.checked = horizontal;
    script::F2_Resize(st, 0);
  };
  f.Style_Set_M.on_click = [&st] { Style_Set_MClick(st); };
  f.CLOSE_STYLE.on_click = [&st] { CLOSE_STYLEClick(st); };
  for (int k = 0; k < 6; ++k) f.fsize_items[k]->on_click = [&st, k] { font_size_click(st, 9 + k); };
  attach_picker(st);
}

}  // namespace ui
