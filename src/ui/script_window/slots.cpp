// Registered script slots: registering, unregistering, the file lists, saving and the
// templates of a new script.
#include <string>

#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm10.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm9.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/utf16_units.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "script/script_window_text.h"
#include "ui/prepost_panel.h"
#include "ui/script_window/script_window.h"
#include "ui/startup_slots.h"

namespace ui {

namespace {

// The visible stop button is what the saving and template handlers take as the sign of a run in
// progress.
bool busy(const State& st) { return st.forms.form1_busy.B_teisi.visible; }

void show_load_problem(State& st, const script::ScriptLoad& r) {
  if (!r.ok) st.plat.dialogs.message(st.english_ui ? r.en : r.ja);
}

// Adds each test as 0 or 1; slots run from 1 to 6, so entry 0 is not counted.
int registered_count(const State& st) {
  int n = 0;
  for (int k = 1; k <= 6; ++k) n += !st.script.run.macro_file[std::size_t(k)].empty();
  return n;
}

}  // namespace

// Always asks. Callers test macro_changed first, or go through may_replace_text, which does so.
bool discard_edits_for(State& st, const std::string& chosen) {
  return script::ask_discard_typing(st, "load " + chosen + "?", " " + chosen + " を読み込みます");
}

bool may_replace_text(State& st, const std::string& incoming) {
  return !st.script.run.macro_changed || discard_edits_for(st, incoming);
}

// Registers a file in slot k. Steps 4 to 6 also run after Cancel, a No or a failed read, so they
// must hold for a slot that did not change.
void touroku_macro(State& st, int k) {
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  if (k < 1 || k > 6) return;
  // 1.
  st.forms.form9.visible = false;
  st.forms.form10.visible = false;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f1.form1_coords.Edit1, &f1.form1_coords.Edit2, &f1.form1_coords.Edit3, &f1.form1_coords.Edit4, &f1.form1_coords.Edit5, &f1.form1_coords.Edit6,
                                                              &f1.form1_coords.Edit7, &f1.form1_coords.Edit8, &f1.form1_coords.Edit9, &f1.form1_coords.Edit10, &f1.form1_para.para_combo})
    c->visible = false;
  // 2.
  auto& dlg = f2.OpenDialog1;
  dlg.default_ext = "kzt";
  dlg.filter = "Tolva DATA files (*.kzt)|*.KZT";
  dlg.filter_index = 1;
  // A folder that no longer exists is not handed over; the dialog then keeps the folder it had.
  if (platform::dir_exists(st.plat, rs.macro_path)) dlg.initial_dir = rs.macro_path;
  dlg.file_name = rs.macro_file_now;
  // 3. A chosen file is registered only once it has been read: a file that is not a script
  // leaves the text and the slots as they were.
  // The memo then shows the chosen file: unsaved edits of the shown script are asked about
  // first (as the help window's example run asks), and No loads nothing.
  if (dlg.execute() && (!rs.macro_changed || discard_edits_for(st, dlg.file_name))) {
    // Read_macrof takes no path and works from macro_file_now, so the new name has to be in place
    // before the read and the old one put back if it fails.
    const std::string keep_now = rs.macro_file_now;
    rs.macro_file_now = dlg.file_name;
    const script::ScriptLoad r = script::Read_macrof(st);
    if (!r.ok) {
      rs.macro_file_now = keep_now;
      show_load_problem(st, r);
    } else {
      rs.macro_file[std::size_t(k)] = dlg.file_name;
      f2.SaveBtn.enabled = f2.Save2.enabled = true;
      Edit_max_set(st);
      // One slot is ticked at a time in this menu, so all six are cleared before k is set. The
      // ticks in macro_items are left, as they mark which slots are filled.
      for (int j = 1; j <= 6; ++j) f2.macrok_items[j]->checked = false;
      f2.macro_items[k]->checked = f2.macro_items[k]->enabled = true;
      f2.macrok_items[k]->checked = f2.macrok_items[k]->enabled = true;
      rs.macro_slot = k;
      rs.macro_path = core::define_macro_path(dlg.file_name);
      script::memo_macro_focus(st, 0);
    }
  }
  // 4. A model script in slot 1 lays the main window's status bar out again.
  script::rebuild_file_list(st, k);
  // Reads the slots after the registration above, so a first script counts at once.
  if (k == 1 && registered_count(st) >= 1) script::pane_set(st);
  // Removal is offered from two registered scripts on.
  if (registered_count(st) >= 2) f2.m_saku.enabled = f2.m_sakua.enabled = true;
  // 5.
  f1.form1_build.Button1.visible = f1.form1_build.Button4.visible = f1.form1_build.Button8.visible;
  auto& f17 = st.forms.form17;
  f17.Button1.visible = f17.Button4.visible = f17.Button8.visible = f1.form1_build.Button1.visible;
  // 6.
  f2.Pre.checked = f2.Post.checked = false;
  script::F2_Resize(st, 0);
  if (k == 4 || k == 5) f2.memo_macro.color = gui::clWhite;
}

// Frees slot k and shows the lowest slot still filled: with 1 and 4 left, removing 2 shows slot 1.
// A k outside 1 to 6 skips that and only brings the startup slot's companion files into line with
// the ticks.
void Sakujyo_macro(State& st, int k) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  if (k >= 1 && k <= 6) {
    // A companion script leaving its slot gives its PrePost button back its idle look.
    const std::int32_t n = define_k(rs.macro_file[std::size_t(k)]);
    if (n >= 1 && n <= 15) panel_cansel_k(st, n);
    rs.macro_file[std::size_t(k)].clear();
    f2.macro_items[k]->checked = false;
    f2.macrok_items[k]->enabled = false;
    if (k - 1 < f2.List_file.items.count()) f2.List_file.items.set(std::size_t(k - 1), "");
    int next = 0;
    for (int j = 1; j <= 6 && next == 0; ++j)
      if (!rs.macro_file[std::size_t(j)].empty()) next = j;
    if (next > 0) {
      script::Kirikae_macro(st, next);
    } else {
      auto& memo = f2.memo_macro.lines;
      std::vector<std::string> lines = memo.items();
      for (std::size_t j = 1; j < lines.size(); ++j) lines[j].clear();
      memo.assign(std::move(lines));
    }
  }
  const double slot = st.slots.kidou_step_tbl[0][0];
  // Rounds half away from zero before the cast cuts the fraction: 2.7 becomes 3 and -0.6 becomes
  // -1, which the range test then refuses.
  const int s = int(slot + (slot >= 0 ? 0.5 : -0.5));
  if (s >= 1 && s <= kStartupSlots) {
    // The comma keeps both clears under the one condition: without macro2 neither companion file
    // stays, and without macro3 only the second goes.
    if (!f2.macro2.checked) st.slots.kidou_sub_file[std::size_t(s)][1].clear(), st.slots.kidou_sub_file[std::size_t(s)][2].clear();
    if (!f2.macro3.checked) st.slots.kidou_sub_file[std::size_t(s)][2].clear();
  }
}

// Touches menus, list rows and the continuous buttons; the paths in macro_file and the text shown
// remain.
void Sakujyo_macro_all(State& st) {
  auto& f2 = st.forms.form2;
  for (int k = 1; k <= 6; ++k) {
    f2.macro_items[k]->checked = false;
    f2.macrok_items[k]->enabled = false;
    if (k - 1 < f2.List_file.items.count()) f2.List_file.items.set(std::size_t(k - 1), "");
  }
  f2.ren_RP.enabled = false;
  auto& f1 = st.forms.form1_params;
  auto& f17 = st.forms.form17;
  f1.renzoku.visible = f17.renzoku.visible = false;
  f1.renzoku.bevel_outer = f17.renzoku.bevel_outer = gui::bvRaised;
  f1.renzoku.font.color = gui::clGray;
  f17.renzoku.font.color = f1.renzoku.font.color;
}

void Save2Click(State& st) {
  if (busy(st)) return;
  const std::string name = core::Aname(st.script.run.macro_file_now);
  const std::string q = st.english_ui ? "Write Down  " + name + " OK ?　" : "「 " + name + " 」　に、書き込んでよいですか？。　";
  if (st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes)
    script::Save_macro(st);
}

// Tests run from the hardest refusal to the mildest question: a run in progress, a protected
// folder, a companion script, then an ordinary one, which must have some content before it is
// written.
void Macro_Save_Keikoku(State& st) {
  auto& f1 = st.forms.form1_progress;
  auto& f2 = st.forms.form2;
  const auto& rs = st.script.run;
  if (busy(st) || f1.ProgressBar1.visible) return;
  const std::string& path = rs.macro_file_now;
  // 1.-2.
  const std::string q = st.english_ui ? "Over write to " + path + " ?" : path + "　　に、上書きして　よいですか？。　";
  const std::string low = core::lower_ascii(path);
  // "prepost_" is 8 characters and ".kzt" 4, so one digit puts the name 13 from the end
  // (Prepost_7.kzt) and two digits put it 14 (Prepost_12.kzt). The size test keeps the subtraction
  // from wrapping.
  auto eight_at = [&](std::size_t from_end) {
    return low.size() >= from_end && low.compare(low.size() - from_end, 8, "prepost_") == 0;
  };
  const bool companion = eight_at(13) || eight_at(14);
  // Kept as a function so that the question appears only on the paths that call it.
  auto yes = [&] { return st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes; };
  // 3.
  if (script::progra_check(st, path)) {
    st.plat.dialogs.message("保存できません　スクリプトを　Program Files 以外の場所にコピーして、実施して下さい");
    return;
  }
  // 4.
  if (companion) {
    // A companion script is always asked about and skips the content check below.
    if (yes()) script::Save_macro(st);
    return;
  }
  // 5.
  if (path.empty()) return;
  int written = 0;
  const auto& memo = f2.memo_macro.lines;
  // Characters, as the memo counts them: a line of two Japanese characters is no script line.
  for (int j = 1; j <= 20 && j < memo.count(); ++j)
    if (platform::utf16_units_cp932(memo[std::size_t(j)]) >= 3) ++written;
  if (written == 0) {
    st.plat.dialogs.message(st.english_ui ? "No Script has written" : "スクリプトが、記載されていません");
    return;
  }
  // Changed text is saved without a question; only an unchanged one is asked about, since the
  // saving would merely repeat the file.
  if (rs.macro_changed || yes()) script::Save_macro(st);
}

// The name passes the dialog, the folder check and the overwrite question before anything changes
// in the slots. An ordinary script goes to slot 4 and a companion to slot 6.
void Save1Click(State& st) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  if (busy(st)) return;
  auto& dlg = f2.SaveDialog1;
  // 1.
  dlg.filter = "Kzt|*.kzt";
  dlg.default_ext = "kzt";
  dlg.file_name = rs.macro_file_now;
  dlg.initial_dir = core::Dname_path_ya(rs.macro_file_now);
  // 2.
  int target = 4;
  if (f2.Post.checked || f2.macrok6.checked) {
    const std::string folder = core::Dname_path_ya(rs.macro_file_now);
    // Stands if all fifteen names are taken; the overwrite question below then applies to it.
    std::string proposed = folder + "Prepost_1.kzt";
    for (int n = 1; n <= 15; ++n) {
      const std::string name = folder + "Prepost_" + std::to_string(n) + ".kzt";
      // The first free number is proposed: with 1 and 2 on disk it is Prepost_3.kzt.
      if (!platform::file_exists(st.plat, name)) {
        proposed = name;
        break;
      }
    }
    dlg.file_name = proposed;
    Renzoku_c(st, 6);
    target = 6;
  }
  // 3.
  if (!dlg.execute()) return;
  const std::string chosen = dlg.file_name;
  // 4.
  if (script::progra_check(st, chosen)) {
    st.plat.dialogs.message("保存できません　スクリプトを　Program Files 以外の場所にコピーして、実施して下さい");
    return;
  }
  const char* same_name = "登録済みスクリプトと同一名称のため　 保存できません　　　名前を変え　再度実施して下さい";
  auto yes = [&](const char* q) {
    return st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
  };
  if (platform::file_exists(st.plat, chosen)) {
    // 5.
    if (!f2.SaveBtn.enabled) {
      // SaveBtn is disabled by new_template, so a fresh template cannot be written over a file
      // that already exists.
      st.plat.dialogs.message(same_name);
      return;
    }
    if (!yes("上書きします よろしいですか？　")) return;
  } else if (core::lower_ascii(chosen) == core::lower_ascii(rs.macro_file_now)) {
    // 6.
    if (!f2.SaveBtn.enabled) {
      // Here the file is gone from disk but its name is still that of the current script; a
      // template may not take that name either.
      st.plat.dialogs.message(same_name);
      return;
    }
    if (!yes("同一名称です よろしいですか？　")) return;
  }
  // 7. Registered only when written.
  const std::string keep = rs.macro_file_now;
  // Save_macro takes no path, so the chosen name is set first and put back if the writing fails.
  rs.macro_file_now = chosen;
  if (!script::Save_macro(st)) {
    rs.macro_file_now = keep;
    return;
  }
  if (rs.macro_slot == 6 && chosen.size() >= 15) {
    const std::string low = core::lower_ascii(chosen);
    // The tails compared are 11 characters long, "post_10.kzt" for one; the size test above keeps
    // the subtraction in range.
    const std::string tail = low.substr(low.size() - 11);
    const std::string name = core::Aname(chosen);
    if (tail == "post_10.kzt" || tail == "post_13.kzt" || tail == "post_16.kzt")
      st.plat.dialogs.message(st.english_ui ? "Please push Script button at main window then New " + name + " Button appear."
                                            : "メイン画面の、スクリプト起動ボタンを押すと、" + name + "ボタンが表示されます");
    else
      st.plat.dialogs.message(chosen);
  }
  // 8.
  rs.macro_file[std::size_t(target)] = rs.macro_file_now;
  f2.macro_items[target]->checked = true;
  // Comes after the path is stored, since the switch goes by slot number.
  script::Kirikae_macro(st, target);
}

// Fills the memo with twenty lines, "end" at index 10. In an English window both kinds get the
// same two opening lines; the post kind has a text of its own in the Japanese one.
void new_template(State& st, bool post) {
  auto& f2 = st.forms.form2;
  if (busy(st)) return;
  // The template replaces the text: unsaved typing is asked about first.
  if (!may_replace_text(st, st.english_ui ? "a new template" : "新規テンプレート")) return;
  f2.Pre.checked = !post;
  f2.Post.checked = post;
  std::vector<std::string> lines(20);
  lines[10] = "end";
  if (st.english_ui) {
    lines[0] = "Script version,  1.000";
    lines[1] = "Tolerance,    0.01";
  } else if (!post) {
    lines[0] = "スクリプトバージョン,  1.000";
    lines[1] = "選択許容値,    0.01";
  } else {
    lines[0] = "ボタン名称,\"  ボタン【１】\",";
  }
  f2.memo_macro.lines.assign(std::move(lines));
  script::memo_macro_selset_form2(st);
  auto& memo = f2.memo_macro;
  // The position table counts from 1 and the selection from 0, hence the -1; max keeps a 0 entry
  // from giving a negative start. It is read after memo_macro_selset_form2 has run on the new
  // text.
  memo.sel_start = std::max(0, f2.line_top_pos[1][0] - 1);
  memo.sel_length = std::int32_t(memo.lines[1].size());
  // macro_file_now still names the previous script, so plain saving is disabled; otherwise the
  // template would overwrite that file. Save1Click relies on this too.
  f2.SaveBtn.enabled = f2.Save2.enabled = false;
}

// List row i stands for slot i + 1, and both the row's text and the slot's path must be filled.
// The mode is set before the file is loaded.
void List_fileClick(State& st) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  if (rs.panel_lock != 0 || !f2.memo_macro.visible) return;
  // Slot and line are noted before the switch changes them, so that a reload of the same slot can
  // return to its line.
  const int kept_slot = rs.macro_slot;
  const std::int32_t kept_line = std::atoi(f2.Edit_Num.text().c_str());
  const int i = f2.List_file.item_index;
  if (i >= 0 && i <= 5 && !f2.List_file.items[std::size_t(i)].empty() && !rs.macro_file[std::size_t(i + 1)].empty()) {
    // The slot's file replaces the text (a reload, for the slot shown): unsaved typing is asked
    // about first, and No leaves the text, the slot and the mode as they were.
    if (!may_replace_text(st, rs.macro_file[std::size_t(i + 1)])) {
      script::edit10check(st);
      return;
    }
    if (i == 5) {
      f2.macro6.checked = true;
      Renzoku_c(st, 6);
    } else {
      // May itself load slot 1's file, so the chosen slot is loaded after it and has the last
      // word.
      Renzoku_c(st, -1);
    }
    const std::string& path = rs.macro_file[std::size_t(i + 1)];
    const script::ScriptLoad r = script::Kirikae_macro(st, i + 1);
    f2.Full_path_Panel.visible = true;
    f2.Full_path_Panel.caption =
        (platform::file_exists(st.plat, path) ? std::string() : st.english_ui ? "File not Exist " : "★ ファイルが存在しません ★ ") + path;
    st.forms.form13.Script_Path_E.set_text(path);
    // A missing file is already named in the path panel; the message is for a file that exists but
    // could not be read.
    if (!r.ok && platform::file_exists(st.plat, path)) show_load_problem(st, r);
    if (rs.macro_slot == kept_slot) script::memo_macro_focus(st, kept_line);
  }
  script::edit10check(st);
}

// Shows a script from the used-file list without registering it: macro_file_now changes, the slots
// do not. Row i belongs to Vname[i + 1], so row 0 reads entry 1.
void List_Shori_FileClick(State& st) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  auto& list = f2.List_Shori_File;
  if (rs.panel_lock == 0) {
    const std::string kept_path = rs.macro_file_now;
    const std::int32_t kept_line = std::atoi(f2.Edit_Num.text().c_str());
    const int i = list.item_index;
    if (i >= 0) {
      f2.jjfile = i + 1;
      const auto& vname = st.script.messages.Vname;
      // The list and Vname may differ in length, so both indexes are checked before either is
      // used.
      const bool used = i < list.items.count() && !list.items[std::size_t(i)].empty() && std::size_t(i + 1) < vname.size();
      if (used && !may_replace_text(st, vname[std::size_t(i + 1)])) {
        list.font.color = gui::clBlack;
        script::edit10check(st);
        return;
      }
      if (used) {
        script::num_hyouji(st, false);
        std::vector<std::string> lines;
        list.font.color = gui::clBlue;
        // Reads into a local list, so a file that fails leaves the memo, the current name and the
        // changed mark as they were.
        const script::ScriptLoad r = script::read_script_file(st, vname[std::size_t(i + 1)], lines);
        if (r.ok) {
          rs.macro_file_now = vname[std::size_t(i + 1)];
          f2.SaveDialog1.file_name = rs.macro_file_now;
          list.font.color = gui::clGreen;
          lines.push_back(" ");
          f2.memo_macro.lines.assign(std::move(lines));
          list.font.color = gui::clYellow;
          f2.henkou_keikoku_panel.visible = false;
          // Cleared after the text is assigned, so that the script just loaded counts as
          // unchanged.
          rs.macro_changed = false;
          script::memo_macro_selset_form2(st);
          script::edit10check(st);
          script::edit9_blue(st);
          f2.Full_path_Panel.caption = rs.macro_file_now;
          f2.Full_path_Panel.visible = true;
        } else {
          show_load_problem(st, r);
        }
      }
      list.font.color = gui::clRed;
      if (rs.macro_file_now != kept_path)
        script::memo_macro_focus(st, 0);
      else
        script::memo_macro_focus(st, std::clamp(kept_line, 0, f2.memo_macro.lines.count() - 1));
    }
  }
  // Black is the resting colour, restored on each way out that has coloured the list.
  list.font.color = gui::clBlack;
  script::edit10check(st);
}

}  // namespace ui
