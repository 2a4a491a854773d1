#include "script/run_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/app_state.h"
#include "core/attribute_ranges.h"
#include "core/command_handlers.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/settings_state.h"
#include "core/face_rows.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/clock_text.h"
#include "script/command_picker.h"
#include "script/interpreter.h"
#include "script/load_refresh.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/run_reset.h"
#include "script/script_window_text.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "script/run_summary.h"

namespace script {

namespace {

void hide(std::initializer_list<gui::Control*> controls) {
  for (gui::Control* c : controls) c->visible = false;
}

bool registered(const std::string& file) { return file.size() >= 2; }


// PrePost button number 1..15 of a companion script named like "Prepost_k.kzt", else 0.
int prepost_button_of(const std::string& file) {
  std::string name = lower_ascii(file);
  if (name.size() <= 9 || name.find("prepost") == std::string::npos) return 0;
  for (int k = 1; k <= 15; ++k) {
    std::string tail = "_" + std::to_string(k) + ".kzt";
    if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) return k;
  }
  return 0;
}

void set_yomikomi(State& st, double v) {
  NamesState& nm = st.script.names;
  std::int32_t row = nm.script_var_names.find("yomikomi", nm.script_var_count);
  if (row > 0) nm.script_var_values[std::size_t(row)] = v;
}

bool show_slot_for_run(State& st, int k);

// One slot of a build: shown, then interpreted.
void run_slot(State& st, int k, double yomikomi) {
  if (!show_slot_for_run(st, k)) return;
  set_yomikomi(st, yomikomi);
  st.script.run.script_line_count += Trace_memo(st);
}

// Step 13 of the run, taken on every path.
void end_steps(State& st, int selected_file) {
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  // 1. The coordinate-system panel goes with the axes: hidden when they are off (their button
  // raised, in the colour of the second view bank) or while a result is shown.
  if (st.forms.form4.v_zahyou.color == st.forms.form3.p_ve2.color || st.forms.form11.visible)
    f1.form1_view.j_panel.visible = false;
  // 2. The window is freed, and its stop button hidden, unless a parameter sweep keeps it busy
  // between its runs: a stop button left up would refuse every later batch or script start.
  const bool free = f1.form1_panels.kpanel2.font.color == gui::clBlack;
  if (free) pal_visi(st, 1);
  // 3. End of run.
  Trace_end(st);
  rs.panel_lock = 0;
  // 4.
  f1.form1_para.para_combo.visible = st.script.names.para_change_num >= 1;
  f2.cbutton.visible = false;
  // 5. The list file of a command-line start is closed after a run without error.
  if (!f1.form1_busy.Edit11.visible && !st.script.messages.L_OUT.empty()) close_message_file(st);
  // 6. Outside a sweep the main window is laid out for what the run left shown, and the view and
  // filter windows take their ready look.
  if (free) {
    if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
    if (st.handlers.Form7_True) st.handlers.Form7_True(st, 1);
    if (st.handlers.Form4_True) st.handlers.Form4_True(st, 1);
  }
  // 7.
  int rows = f2.List_Shori_File.items.count();
  f2.List_Shori_File.item_index = std::max(0, std::min(selected_file, rows - 1));
  // 8. Windows enabled again, emergency-stop buttons hidden.
  f1.form1_sets.Set_Whole_Style.enabled = true;
  f1.form1_toprow.Macro_Panel.enabled = true;
  st.forms.form18.enabled = true;
  st.forms.form7.enabled = true;
  st.forms.form4.enabled = true;
  hide({&f1.form1_view.kinkyuu_panel_R1, &f1.form1_view.kinkyuu_panel_ST, &f1.form1_view.kinkyuu_panel_L1, &f2.kinkyuu_panel_4, &f2.kinkyuu_panel_5,
        &st.forms.form17.kinkyuu_panel_3});
  // 9. Line count.
  auto& f13 = st.forms.form13;
  f13.Model_info_LINE.set_text(" ライン総数=" + std::to_string(rs.script_line_count));
  // 10. Function uses.
  if (rs.kansuu < 0.5) {
    f13.edit_kansuu.width = 20;
    f13.edit_kansuu.set_text("");
  } else {
    f13.edit_kansuu.width = 75;
    f13.edit_kansuu.set_text(" 函数利用=" + std::to_string(std::llround(rs.kansuu)));
  }
  f13.Edit21.width = f13.QV_V3.left + f13.QV_V3.width - f13.Edit21.left - f13.edit_kansuu.width;
  f13.edit_kansuu.left = f13.Edit21.left + f13.Edit21.width;
}

}  // namespace

namespace {

// A run of slot k reads its file first; one that cannot be read ends the run with the reason
// (the text shown from before would otherwise run in its place).
bool show_slot_for_run(State& st, int k) {
  const ScriptLoad load = Kirikae_macro(st, k);
  if (load.ok) return true;
  say(st, 0, load.en, load.ja);
  return false;
}

}  // namespace

void set_karix(State& st) {
  auto& f2 = st.forms.form2;
  int t = core::Intcheck_0_9(f2.quit_1kt.text()) ? std::atoi(f2.quit_1kt.text().c_str()) : 0;
  int u = core::Intcheck_0_9(f2.quit_2kt.text()) ? std::atoi(f2.quit_2kt.text().c_str()) : 1;
  st.script.run.quit_count[1] = 10 * t + u;
  if (st.script.run.quit_count[1] == 0) {
    u = 1;
    st.script.run.quit_count[1] = 1;
  }
  f2.quit_1kt.set_text(std::to_string(t));
  f2.quit_2kt.set_text(std::to_string(u));
}

bool run_reads_scripts(const State& st) { return st.script.run.macro_file[1].size() >= 3; }

bool run_may_discard_typing(State& st) {
  if (!st.script.run.macro_changed || st.forms.form2.keikoku_Radio.item_index() != 0) return true;
  return ask_discard_typing(st, "run?", "実行します");
}

bool Henka_keikoku(State& st) {
  auto& f2 = st.forms.form2;
  std::string n = core::Aname(st.script.run.macro_file_now);
  if (f2.visible && f2.keikoku_Radio.item_index() == 0 && f2.henkou_keikoku_panel.visible &&
      st.script.run.macro_changed) {
    st.plat.dialogs.message(st.english_ui ? std::string("Please Push Save Button othewise Reload the Script")
                                          : "保存ボタンを押し、スクリプトを保存して下さい　又は " + n +
                                                "  再読込を行って下さい(右パネル" + n + "押す　又はメイン画面下 起動パネル" +
                                                n + "押す)");
    return true;
  }
  // Out of sight (the window closed) the typing is still there, and the run would read the file
  // over it: it goes only on Yes. Without a main script the run reads nothing and only says so.
  return run_reads_scripts(st) && !run_may_discard_typing(st);
}

bool Sakusei_StartClick(State& st) {
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  // 1. Not while another long operation runs, nor over unsaved changes.
  // The busy tests come first: a question about unsaved typing would otherwise be answered for
  // a build that then does not start.
  if (f1.form1_busy.B_teisi.visible) return false;
  if (f1.form1_progress.ProgressBar1.visible) return false;
  if (Henka_keikoku(st)) return false;
  // 2. Marks runs as coming from this button.
  f2.Sakusei_Start.caption = "_";
  // 3.
  statusbar3_top_set(st);
  f1.form1_busy.Edit11.visible = false;
  // 4.
  st.stop_flag = false;
  rs.hozon_flag[0] = false;
  // 5.
  rs.kari_mode = f2.quit_combo.item_index == 1 ? 1 : 0;
  if (rs.kari_mode == 1) set_karix(st);
  // 6.
  st.forms.form13.Para_Edit_E.color = gui::clWhite;
  st.forms.form13.Para_Panel.color = gui::clWhite;
  // 7.
  Macro_jikkou_0(st);
  // 8. Summary.
  if (st.model.elem_count >= 1) {
    std::string elapsed = Time_Time(st, time_of_day_text(), rs.build_time_text[0]);
    f2.StatusBar1.panels[0].text =
        st.english_ui ? "Model construction has successfully finished.  totai time required=" + elapsed
                      : "　形状作成が完了しました　所要時間=" + elapsed;
  }
  // 9.
  f2.visible = f1.form1_para.macro_h.checked;
  // 10.
  show_info_scrip(st);
  statusbar3_end_set(st);
  return true;
}

void Macro_jikkou_0(State& st) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  // 1.
  if (!f2.visible) f2.memo_macro.visible = false;
  // 2. The boxes of the PrePost button whose script runs.
  if (f2.tandoku_post.checked && f2.Sakusei_Start.caption == "_") {
    int k = prepost_button_of(rs.macro_file_now);
    if (k >= 1 && k <= 15) {
      hide({st.forms.form18.text_item_1[k], st.forms.form18.choice_item_1[k]});
    }
  }
  // 3.
  hide({&f2.Button1, &f2.Edit1, &f2.Edit2, &f2.Edit3, &f2.Edit4, &f2.Edit5, &f2.Edit6, &f2.Edit7, &f2.Edit8, &f2.Edit9,
        &f2.Edit10, &f2.Edit11, &f2.Edit12, &f2.ej3, &f2.ej6, &f2.ej9});
  // 4.
  const bool replace_was_visible = f2.Replace_b.visible;
  f2.memo_macro.read_only = false;
  // 5. Outside post-processing the script defines its parameters afresh.
  if (!f2.tandoku_post.checked) {
    st.script.names.param_count = 0;
    st.script.names.para_preset_num = 0;
    // The exchanger edition hands its load values to the script as parameters of no line, so a
    // script may read them and a variable may still take their names.
    if (st.app.Qz_mode) {
      add_param(st, "sui_atu_qqv", st.output_plan.title.stress_pressure, def_place{0, 0});
      add_param(st, "shoki_ondo_qv", st.output_plan.title.stress_ldcase_value, def_place{0, 0});
      add_param(st, "HEAT_S", st.settings.sui_atu_value, def_place{0, 0});
    }
    st.forms.form13.sver_inf.visible = true;
    st.forms.form13.edit_ver.visible = true;
  }
  // 6.
  Macro_jikkou(st);
  // 7. The model as the run left it, drawn and fitted.
  if (!f2.macrok6.checked) {
    kekka_hyouji(st);
    rs.macro_file[0] = rs.macro_file[1];
    core::call(st, st.settings.slots.form18_idou);
  } else {
    // Without the run's end, the node picture the run owes is drawn as the run would have.
    core::pay_owed_picture(st);
  }
  // 8. The lower boxes of the script window show the items of its current line again.
  if (st.handlers.edit_sita_set) st.handlers.edit_sita_set(st, -f2.jmemo);
  // 9.
  if (replace_was_visible) {
    const std::string& search = f2.kensaku_combo_2.text();
    if (!f2.Edit_Tikan.text().empty() && !search.empty() && search.rfind("置", 0) != 0 &&
        lower_ascii(search).rfind("repl", 0) != 0)
      f2.Replace_b.visible = true;
  }
}

void Macro_jikkou(State& st) {
  // The picture the last run's end owes is drawn from the model that run left.
  core::pay_owed_picture(st);
  auto& f1 = st.forms;
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  auto& model = st.model;
  // 1. The stop buttons look released and the line numbers are off while a run goes on.
  Teisi_Push(st, false);
  num_hyouji(st, false);
  rs.kansuu = 0.0;
  const int L = 3;
  // 2. Lock the windows for the run.
  f1.form1_toprow.Macro_Panel.enabled = false;
  st.forms.form18.enabled = false;
  st.forms.form4.v_bangou.bevel_outer = gui::bvRaised;  // node numbers off
  edit_white(st);
  const int selected_file = f2.List_Shori_File.item_index;
  rs.panel_lock = 1;
  rs.script_line_count = 0;
  // 3. Nothing runs without a main script.
  if (rs.macro_file[1].size() < 3) {
    Write_Message(st, 0, "エラー　1つ目に、スクリプトファイルを登録して下さい。");
    end_steps(st, selected_file);
    return;
  }
  // 4.
  f2.SaveBtn.visible = false;
  f2.Sakusei_Start.visible = false;
  f2.open_btn.visible = false;
  f1.form1_sets.Set_Whole_Style.enabled = false;
  hide({&f1.form1_menus.File1, &f1.form1_read.Output, &f1.form1_menus.settei, &f1.form1_view.hyouji, &f1.form1_read.hyouji_k, &f1.form1_read.Version_info, &f1.form1_coords.Read_Para});
  rs.read_file_count = 0;
  // 5. A sequence needs two registered slots and the continuous mode.
  int count = 0;
  for (int k : {1, 2, 3, 6})
    if (registered(rs.macro_file[std::size_t(k)])) ++count;
  const bool post = f2.tandoku_post.checked;
  const bool sequence = count >= 2 && f2.renzoku.checked && !post;
  // 6.
  const std::string m = rs.macro_file_now;
  // 7.
  if (f2.renzoku.checked || f2.tandoku.checked) Trace_Shokica(st, true);
  // 8.
  st.script.messages.message_count = -1;
  st.script.messages.message_calls = 0;
  f2.List_Shori_File.items.clear();
  f2.ListBox_Process.items.clear();
  pal_visi(st, 2);
  if (!post) {
    st.forms.form13.Edit25.set_text("0");
    f1.form1_status.StatusBar3.panels[0].width = 15;
  }
  // 9. Variable 1 holds the slot being run.
  if (st.script.names.script_var_count == 0) add_script_var(st, "yomikomi", 0.0, def_place{0, 1});

  bool failed = false;
  if (!sequence) {
    // 10. Single run.
    if (post) {
      // The post runner works on the model in memory: no reset before it.
      const ScriptLoad shown = Kirikae_macro(st, 6);
      set_yomikomi(st, 6.0);
      rs.read_file_count = 0;
      if (!shown.ok)
        say_error(st, 0, shown.en, shown.ja);
      else if (st.handlers.Trace_Memo_4 != nullptr)
        st.handlers.Trace_Memo_4(st);
      else
        say(st, 0, "Error: the post-processing run of slot 6 is not available in this build",
            "エラー　登録６の後処理実行はこの版では利用できません");
      f2.tandoku_post.checked = true;
    } else {
      if (!f2.tandoku.checked || show_slot_for_run(st, 1)) {
        set_yomikomi(st, 0.0);
        rs.script_line_count += Trace_memo(st);
        f2.macro1.checked = true;
      }
    }
  } else {
    // 11. Sequence of slots 1..3; slot 6 is counted but never run here.
    for (int k = 1; k <= L; ++k) {
      if (rs.kari_mode == 1 && rs.quit_count[0] >= rs.quit_count[1] - 0.1) break;
      if (!registered(rs.macro_file[std::size_t(k)])) continue;
      run_slot(st, k, double(k));
      if (st.script_error) {
        failed = true;
        break;
      }
    }
  }
  // 12. After a single run or a completed sequence.
  if (!failed) {
    if (!post && model.elem_count >= 1) {
      const std::int32_t nodes = std::min<std::int32_t>(model.node_count, std::int32_t(model.elem_draw_flag.rows()) - 1);
      const std::int32_t elems = std::min<std::int32_t>(model.elem_count, std::int32_t(model.elem_draw_flag.rows()) - 1);
      for (std::int32_t n = 1; n <= nodes; ++n) model.elem_draw_flag[std::size_t(n)][1] = 1;
      for (std::int32_t e = 1; e <= elems; ++e) {
        model.elem_draw_flag[std::size_t(e)][2] = 1;
        model.elem_attr[std::size_t(e)][4] = e;
      }
      // The attribute ranges of the finished model (kept by the element commands).
      core::Define_EPmax(st);
    }
    // The parameter window's item tabs follow the groups of the run's parameter changes.
    if (!st.script_error && !post && st.handlers.koumoku_set) st.handlers.koumoku_set(st);
    if (!st.script_error && !post && rs.macro_file_now != m) {
      // A script switched the shown file: show the former one again.
      rs.macro_file_now = m;
      int slot = 0;
      for (int k = 6; k >= 1; --k)
        if (rs.macro_file[std::size_t(k)] == m) slot = k;
      if (slot > 0) {
        Kirikae_macro(st, slot);
      } else if (!Read_macrof(st).ok) {
        load_script_into_memo(st, m, true);
      }
    }
  }
  end_steps(st, selected_file);
  edit10check(st);
}

}  // namespace script
