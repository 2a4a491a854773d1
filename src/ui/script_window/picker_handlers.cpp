// Handlers of the command picker row, the search and replace controls and the English
// conversion of the script window.
#include <algorithm>

#include "core/command_handlers.h"
#include "core/state.h"
#include "forms/TForm1_params.h"
#include "forms/TForm2.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "help/help_window.h"
#include "help/register_handlers.h"
#include "platform/platform.h"
#include "script/command_picker.h"
#include "script/english_words.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "ui/script_window/compose_line.h"
#include "ui/script_window/script_window.h"
#include "ui/script_window/search_replace.h"

namespace ui {

namespace {

// The size test comes first because the subtraction is unsigned: with a shorter s it would wrap
// and compare would throw.
bool ends_with(const std::string& s, const std::string& t) {
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

// The status bar is served first, since help_window_lines takes panel 0's text as it stands after
// Panel_set_only. An empty word, a non-zero panel_lock or an unticked HELP1 ends the call there
// and leaves the help window alone.
void Panel_set(State& st, const std::string& Buf) {
  script::Panel_set_only(st, Buf);
  if (Buf.empty() || st.script.run.panel_lock != 0 || !st.forms.form2.HELP1.checked) return;
  help::List_top_shokika(st);
  const std::vector<std::string> text =
      script::help_window_lines(Buf, st.forms.form2.StatusBar1.panels[0].text);
  auto& lines = st.forms.help.list_top.lines;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Rows are overwritten in place and added past the end, never removed: 12 lines over 10 rows
    // set rows 0 to 9 and add two, while 8 lines leave rows 8 and 9 as List_top_shokika left them.
    if (k < std::size_t(lines.count())) lines.set(k, text[k]);
    else lines.add(text[k]);
  }
}

// Boxes up to 6 also refresh the status-bar help of the command in the picker. Panel_set_only is
// used, not Panel_set, so the help window's text is not rewritten here.
void picker_box_click(State& st, int i) {
  auto& f = st.forms.form2;
  if (i <= 6) {
    script::Panel_set_only(st, f.script_combo.text());
    if (st.forms.help.visible && f.Edit1.color == gui::clWhite) help::parameter_box_clicked(st);
  }
  script::Check_write(st, i);
}

void memo_macroDblClick(State& st) {
  auto& f = st.forms.form2;
  const auto& f1 = st.forms.form1_params;
  // Must come first: the tests below read script_items and the picker as this call leaves them.
  memo_to_textbox(st);
  const std::string& word = st.script.script_items[0];
  // picker_chosen may be unset, so it is tested before the call.
  if (f.script_combo.color != gui::clWhite && f.HELP1.checked && !word.empty() && st.handlers.picker_chosen)
    st.handlers.picker_chosen(st, word);
  // An Edit1 that already has text is kept; the main window's parameter fills an empty one only.
  if (f.Edit1.text().empty() && f1.para_Panel.visible && f.visible && ends_with(f.script_combo.text(), "図示"))
    f.Edit1.set_text(f1.para_edit.text());
  script::edit_white(st);
}

void translate_engClick(State& st) {
  auto& f = st.forms.form2;
  const std::string q = st.english_ui ? "Translate to English ?" : "英語に変換します　良いですか？";
  if (st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes) return;
  if (script::numbers_shown(st)) {
    script::num_hyouji(st, false);
    script::Auto_Num(st, 0);
  }
  // The converted text is not yet in its file: it counts as changed (as typing before it does),
  // so that a load or a run asks before it goes.
  const bool typed = st.script.run.macro_changed;
  // Taken after the line numbers are gone, so that hiding them does not count as a change. The
  // flag is then set from typed and this comparison, whatever the calls in between did to it.
  const std::vector<std::string> before = f.memo_macro.lines.items();
  script::Combo_replace(st);
  script::translate_english(st);
  st.script.run.macro_changed = typed || f.memo_macro.lines.items() != before;
  f.henkou_keikoku_panel.visible = st.script.run.macro_changed;
}

void transporttoEnglish1Click(State& st) {
  if (script::numbers_shown(st)) {
    script::num_hyouji(st, false);
    script::Auto_Num(st, 0);
  }
  script::henkan_text(st);
}

// The Japanese list is loaded whatever the language; for an English window Combo_replace runs
// last, over the list already pruned and the boxes already set.
void picker_create(State& st) {
  auto& f = st.forms.form2;
  f.script_combo.items.assign(script::japanese_command_list());
  f.script_combo.set_text("スクリプトバージョン");
  script::Combo_refine(st);
  script::Text_Set(st, 111111111111.0, "");
  for (int k = 0; k < 6; ++k) script::Text_Box_set(st);
  if (st.english_ui) script::Combo_replace(st);
}

// The handlers hold st by reference, so the state must outlive them; the box number i is captured
// by value, so each box keeps its own.
void attach_picker(State& st) {
  auto& f = st.forms.form2;
  f.script_combo.on_change = [&st] { script::script_comboChange(st); };
  f.script_combo.on_click = [&st] { script::script_comboClick(st); };
  for (int i = 1; i <= 12; ++i) script::picker_box(f, i)->on_click = [&st, i] { picker_box_click(st, i); };
  for (int i = 1; i <= 12; ++i) f.ec[i]->on_click = [&st, i] { script::e_check_c(st, i); };
  f.Edit1.on_dbl_click = [&st] { Edit1DblClick(st); };
  f.Button1.on_click = [&st] { Form2_Button1Click(st); };
  f.Edit_Num.on_click = [&st] { Edit_NumClick(st); };
  f.memo_macro.on_dbl_click = [&st] { memo_macroDblClick(st); };
  f.ken_b2.on_click = [&st] { ken_b2Click(st); };
  f.ken_b1.on_click = [&st] { ken_b1Click(st); };
  f.Edit_Tikan.on_change = f.Edit_Tikan.on_click = [&st] { tikan_visible(st); };
  f.Replace_b.on_click = [&st] { Replace_bClick(st); };
  f.translate_eng.on_click = [&st] { translate_engClick(st); };
}

}  // namespace ui
