// Handlers of the command picker row, the search and replace controls and the English
// conversion of the script window.
#include "core/state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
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

void translate_engClick(State& st) {
  auto& f = st.forms.form2;
  const std::string q = st.english_ui ? "Translate to English ?" : "英語に変換します　良いですか？";
  if (st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes) return;
  if (script::numbers_shown(st)) {
    script::num_hyouji(st, false);
    script::Auto_Num(st, 0);
  }
  script::Combo_replace(st);
  script::translate_english(st);
  st.script.run.macro_changed = false;
  f.henkou_keikoku_panel.visible = false;
}

void transporttoEnglish1Click(State& st) {
  if (script::numbers_shown(st)) {
    script::num_hyouji(st, false);
    script::Auto_Num(st, 0);
  }
  script::henkan_text(st);
}

void picker_create(State& st) {
  auto& f = st.forms.form2;
  f.script_combo.items.assign(script::japanese_command_list());
  f.script_combo.set_text("スクリプトバージョン");
  script::Combo_refine(st);
  script::Text_Set(st, 111111111111.0, "");
  for (int k = 0; k < 6; ++k) script::Text_Box_set(st);
  if (st.english_ui) script::Combo_replace(st);
}

void attach_picker(State& st) {
  auto& f = st.forms.form2;
  f.script_combo.on_change = [&st] { script::script_comboChange(st); };
  f.script_combo.on_click = [&st] { script::script_comboClick(st); };
  for (int i = 1; i <= 12; ++i)
    script::picker_box(f, i)->on_click = [&st, i] {
      if (i <= 6) script::Panel_set_only(st, st.forms.form2.script_combo.text());
      script::Check_write(st, i);
    };
  for (int i = 1; i <= 12; ++i) f.ec[i]->on_click = [&st, i] { script::e_check_c(st, i); };
  f.Edit1.on_dbl_click = [&st] { Edit1DblClick(st); };
  f.Button1.on_click = [&st] { Form2_Button1Click(st); };
  f.Edit_Num.on_click = [&st] { Edit_NumClick(st); };
  f.memo_macro.on_dbl_click = [&st] { memo_to_textbox(st); };
  f.ken_b2.on_click = [&st] { ken_b2Click(st); };
  f.ken_b1.on_click = [&st] { ken_b1Click(st); };
  f.Edit_Tikan.on_change = f.Edit_Tikan.on_click = [&st] { tikan_visible(st); };
  f.Replace_b.on_click = [&st] { Replace_bClick(st); };
  f.translate_eng.on_click = [&st] { translate_engClick(st); };
}

}  // namespace ui
