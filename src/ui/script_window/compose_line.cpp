#include "ui/script_window/compose_line.h"

#include <cstdlib>

#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/command_picker.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "script/tokenizer.h"
#include "ui/text_panel.h"

namespace ui {

namespace {

gui::Edit* box(TForm2& f, int i) { return script::picker_box(f, i); }

bool elf_shown(const TForm2& f) { return f.ELF_Real_1.visible; }

// The caret line of the memo, -1 when the memo has no line.
std::int32_t caret_line(State& st) {
  const auto& memo = st.forms.form2.memo_macro;
  if (memo.lines.count() == 0) return -1;
  return script::line_of_offset(st, memo.sel_start);
}

// The line without its line-number prefix.
std::string bare(const std::string& line) { return line.substr(script::prefix_length(line)); }

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The number in Edit_Num ("00" and the like read as their value; anything else -1).
std::int32_t edit_num(const TForm2& f) {
  const std::string& t = f.Edit_Num.text();
  return all_digits(t) && t.size() < 10 ? std::atoi(t.c_str()) : -1;
}

}  // namespace

std::string compose_line(State& st) {
  auto& f = st.forms.form2;
  const std::string W = f.script_combo.text();
  const std::string w = core::lower_ascii(W);
  // 4.
  if (W == "出力" || w == "output") {
    const std::string& b1 = f.Edit1.text();
    if (!(b1.size() >= 1 && (b1.front() == '"' || b1.back() == '"'))) f.Edit1.set_text("\"" + b1 + "\"");
  }
  // 5.-6.
  std::string line = W;
  for (int i = 1; i <= 12; ++i) line += "," + (box(f, i)->visible ? box(f, i)->text() : std::string());
  std::size_t commas = 0;
  while (commas < line.size() && line[line.size() - 1 - commas] == ',') ++commas;
  // The items kept beyond box 12 follow the twelfth item: nothing is cut before them.
  if (!f.picker_rest.empty() && f.picker_rest_word == W) return line + f.picker_rest;
  if (commas >= 2) line.erase(line.size() - commas);
  return line;
}

void Add_Memo(State& st) {
  auto& f = st.forms.form2;
  // 1.
  if (!script::Input_Check(f.script_combo.text())) return;
  // 2.
  const bool elf = elf_shown(f);
  if (elf) {
    std::string code = f.ELF_Real_1.text() + f.ELF_REAL_2.text();
    const std::string third = core::lower_ascii(f.ELF_REAL_3.text());
    if (third == "r" || third == "k" || third == "t") code += f.ELF_REAL_3.text();
    f.Edit1.set_text(code);
    f.Edit1.visible = true;
  }
  // 3.
  const std::int32_t L = caret_line(st);
  if (L >= 0) {
    const std::string line = compose_line(st);
    // 7.
    if (elf) f.Edit1.visible = false;
    // 8.
    std::string q = st.english_ui ? "Write down " + line + " to script.  OK ?" : line + "　を、書込んでよいですか？。　";
    // The line goes in place of the caret line: a line that holds a command (a loop's end, say)
    // is named, so that a Yes never drops it unseen.
    std::string replaced = bare(f.memo_macro.lines[std::size_t(L)]);
    replaced.erase(0, std::min(replaced.size(), replaced.find_first_not_of(" \t")));
    replaced.erase(std::min(replaced.size(), replaced.find_last_not_of(" \t\r") + 1));
    if (!replaced.empty() && replaced != line)
      q += st.english_ui ? "\n(It replaces line " + std::to_string(L + 1) + ": " + replaced + ")"
                         : "\n（" + std::to_string(L + 1) + "行目の " + replaced + " を置き換えます）";
    if (st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes) return;
    // 9.
    if (script::Line_check(st, 0, line)) {
      f.memo_macro.lines.set(std::size_t(L), line);
      st.script.run.macro_changed = true;
      f.henkou_keikoku_panel.visible = true;
    } else {
      st.plat.dialogs.message(st.english_ui ? line + " doed not correct" : "記述ミスがあります");
    }
  }
  // 10.
  if (script::numbers_shown(st)) {
    script::Auto_Num(st, 0);
    auto_num_2(st, st.forms.form1_panels.macro_file_2, true);
  } else {
    const std::int32_t n = edit_num(f);
    if (f.memo_macro.visible && n >= 0) script::memo_macro_focus(st, n);
  }
}

void Form2_Button1Click(State& st) {
  auto& f = st.forms.form2;
  if (st.script.run.panel_lock != 0 || f.teisi.visible || !f.macro_save_ok) return;
  Add_Memo(st);
  script::edit_white(st);
}

void memo_to_textbox(State& st) {
  auto& f = st.forms.form2;
  f.cbutton.visible = false;
  const std::int32_t L = caret_line(st);
  if (L < 0) return;
  f.jmemo = L;
  script::Define_buf2x(st, L, bare(f.memo_macro.lines[std::size_t(L)]));
  const auto& it = st.script.script_items;
  // The items beyond box 12 are kept for the write, so that a long line loses none.
  std::size_t last = 12;
  for (std::size_t k = 13; k < it.size(); ++k)
    if (!it[k].empty()) last = k;
  f.picker_rest.clear();
  for (std::size_t k = 13; k <= last; ++k) f.picker_rest += "," + it[k];
  f.picker_rest_word = it[0];
  std::string items[13];
  for (int k = 0; k <= 12; ++k) items[k] = it[std::size_t(k)];
  // The word is set as the toolkit sets a combo's text, without its change: a loaded word is
  // neither expanded as typed text nor taken as a pick (the help follows a double click only as
  // the double click says).
  auto change = std::move(f.script_combo.on_change);
  f.script_combo.on_change = nullptr;
  f.script_combo.set_text(items[0]);
  f.script_combo.on_change = std::move(change);
  for (int i = 1; i <= 12; ++i) box(f, i)->set_text(items[i]);
  for (int k = 0; k < 6; ++k) {
    script::Text_Box_set(st);
    if (f.script_combo.height == f.ej3.height) break;
  }
}

void edit_sita_set(State& st, std::int32_t j) {
  auto& f = st.forms.form2;
  const std::int32_t n = edit_num(f);
  const std::int32_t a = std::abs(j);
  if (j != n || j <= 0) {
    if (a >= f.memo_macro.lines.count()) return;
    script::Define_buf2x(st, a, bare(f.memo_macro.lines[std::size_t(a)]));
  }
  const auto& it = st.script.script_items;
  for (int k = 0; k <= 12; ++k) f.ec[k]->set_text(it[std::size_t(k)]);
  f.ec10.color = f.Edit10.color;
  f.ec11.color = f.Edit11.color;
  f.ec10.font.color = f.Edit10.font.color;
  f.ec11.font.color = f.Edit11.font.color;
  script::text_resize(st, 0);
  f.edit_bnum.visible = false;
  f.ec0.color = script::Input_Check(it[0]) ? f.es2.color : f.ec1.color;
}

void Edit_NumClick(State& st) {
  auto& f = st.forms.form2;
  const std::int32_t n = edit_num(f);
  if (n < 0 || n > f.memo_macro.lines.count()) return;
  script::memo_macro_selset_form2(st);
  script::Memo_pick(st, n);
  script::memo_macro_focus(st, n);
}

}  // namespace ui

namespace ui {

namespace {

// Folder (lower case, with its trailing separator) and name without extension of a Windows path.
std::string folder_of(const std::string& p) { return core::lower_ascii(core::Dname_path_ya(p)); }
std::string stem_of(const std::string& p) {
  const std::size_t s = core::Dname_path_ya(p).size();
  std::string name = p.substr(s);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void Edit1DblClick(State& st) {
  auto& f = st.forms.form2;
  f.Button1.visible = false;
  if (f.script_combo.text() != "ファイル入力") return script::Text_Box_set(st);
  auto& d = f.OpenDialog1;
  d.default_ext = "kzt";
  d.filter = "Tolva DATA files (*.kzt)|*.KZT";
  d.filter_index = 1;
  if (platform::dir_exists(st.plat, st.script.run.macro_path)) d.initial_dir = st.script.run.macro_path;
  d.file_name = st.script.run.macro_file_now;
  if (!d.execute()) return;
  const std::string chosen = d.file_name;
  const std::string slot1 = st.script.run.macro_file[1];
  if (folder_of(slot1) == folder_of(chosen) && core::lower_ascii(stem_of(slot1)) != core::lower_ascii(stem_of(chosen))) {
    f.Edit1.set_text(stem_of(chosen));
    return;
  }
  st.plat.dialogs.message(st.english_ui ? "Sellected file is not acceptable  (1)=" + folder_of(slot1) + " " + slot1 + "   (2)=" +
                                              folder_of(chosen) + " " + chosen
                                        : "フォルダー　または　ファイル　が不適切です (1)=" + slot1 + "   (2)=" + chosen);
}

}  // namespace ui
