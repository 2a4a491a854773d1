#include "ui/save_commands.h"
#include "ui/script_window/script_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/batch_run_state.h"
#include "core/message_box.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "output/deck_save.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/run_summary.h"
#include "script/busy_state.h"
#include "script/load_refresh.h"
#include "script/script_state.h"
#include "solver/batch_slots.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "heatx/join_store.h"
#include "heatx/zones.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "ui/param_apply.h"
#include "ui/param_file.h"
#include "view/zoom.h"

namespace ui {

namespace {

constexpr int kBatchSlots = 8;
// The parameter file that every save writes beside the deck.
constexpr const char* kFullParamEnding = "_Pam.txt";

bool ends_with_ci(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && core::lower_ascii(s.substr(s.size() - tail.size())) == core::lower_ascii(tail);
}

std::string last_chars(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

std::string without_last(const std::string& s, std::size_t n) { return s.size() <= n ? std::string() : s.substr(0, s.size() - n); }

bool yes(State& st, const std::string& text) {
  return st.plat.dialogs.ask(text, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

// hozon_flag[0]: the run state's copy is what the commands of a rebuild read, the plan's what
// the solver command's summary reads.
void set_hozon_flag(State& st, bool on) {
  st.script.run.hozon_flag[0] = on;
  st.output_plan.hozon_flag = on ? 1 : 0;
}

void relayout(State& st) {
  if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
}

long rounded_code(const State& st) { return std::lround(std::fabs(st.solver.solver_code())); }

// Saves every output file; a failed save says why and leaves the windows usable.
bool save_files(State& st) {
  const output::SaveResult r = output::hozon(st);
  if (!r.ok) core::message_box(st, r.en, r.ja);
  for (const std::string& note : st.output_plan.save_notes) st.plat.dialogs.message(note);
  return r.ok && write_parameter_files(st);
}

// Marks file k's slot as not to be run when the solver command greyed its number box, and
// names the slot in the information window.
void finish_slot(State& st, int k, int slot) {
  auto& f13 = st.forms.form13;
  const gui::Panel& number_box = k == 1 ? f13.panel6 : f13.panel7;
  if (number_box.font.color == core::RColor(128, 128, 128)) st.forms.form1_solver.slot_ticks[slot]->set_checked(false);
  (k == 1 ? f13.Edit16 : f13.Edit17).set_text("バッチ" + std::to_string(slot));
}

// The end of every save under a new name that reached the rebuild.
void rename_end(State& st) {
  script::show_info_scrip(st);
  st.output_plan.out_file_range[1] = st.output_plan.out_file_range[0];
  solver::batch_panel2_visible(st);
  set_hozon_flag(st, false);
}

// Registers output file i of a save under a new name in the next batch slot (or the last one
// when it already holds that file).
void register_new_file(State& st, int i) {
  auto& s = st.solver;
  auto& f1 = st.forms.form1_solver;
  const std::string& name = st.app.save_file_name[std::size_t(i)];
  if (!solver::bcheck(st, name)) {
    if (s.batch_slot_count >= kBatchSlots) {
      core::message_box(st, "All 8 batch slots are in use: " + name + " is saved but not registered",
                        "バッチ登録が８件すべて使用中です。" + name + " は保存しましたが登録していません");
      return;
    }
    ++s.batch_slot_count;
  }
  const int slot = std::max(1, s.batch_slot_count);
  std::string registered = name;
  const std::string& replace = st.output_plan.replace;
  if (replace.size() >= 2 && replace[1] == ':') {
    registered = replace;
    if (ends_with_ci(replace, ".meg")) f1.slot_time_boxes[slot]->set_text("ELF");
  }
  s.runs.batch_slot_files[std::size_t(slot)][1] = registered;
  solver::touroku_bfile_a(st, slot);
  s.batch_solver_code[std::size_t(slot)] = s.solver_code();
  finish_slot(st, i, slot);
}

// Step 5 of the save under a new name for a name from the dialog: questions about a file that
// another script or no script made; false when the user declined.
bool other_script_questions(State& st, const std::string& name) {
  const std::string base = without_last(name, 4);
  // The parameter-file ending of the last run's script.
  const std::string& ending = st.script.param_window.para_file_ext[0];
  if (ends_with_ci(ending, ".txt")) return true;
  const bool pam = platform::file_exists(st.plat, base + kFullParamEnding);
  // A script that names no ending of its own leaves only the full parameter file beside its decks.
  const bool own = ending.empty() ? pam : platform::file_exists(st.plat, base + ending);
  if (pam && !own &&
      !yes(st, "■■■　" + core::Aname_A(name) + "は、別のスクリプトで作られたファイルです。 上書しますか？　■■■"))
    return false;
  if (platform::file_exists(st.plat, name) && !pam && !own &&
      !yes(st, "■■■　" + core::Aname_A(name) + "は、本スクリプトによる生成ファイルでない可能性が高いです。 上書しますか？　■■■"))
    return false;
  return true;
}

// Step 4: the dialog's settings and proposed name.
void prepare_dialog(State& st) {
  auto& d = st.forms.form1_menus.SaveDialog1;
  const std::string& ext = st.solver.data_ext;
  if (!st.app.data_path.empty() && platform::dir_exists(st.plat, st.app.data_path)) d.initial_dir = st.app.data_path;
  d.default_ext = ext;
  d.filter = (ext.size() > 1 ? ext.substr(1, 3) : std::string()) + "|*" + ext;
  std::string proposed = st.forms.form13.Edit_Save.text();
  if (proposed.empty()) proposed = st.app.save_file_name[1];
  // The heat-exchanger edition proposes the name of the design data.
  const std::string& design = st.heatx.Qv_data_file;
  if (st.app.Qz_mode && design.size() > 4) proposed = without_last(design, 4) + ext;
  if (proposed.size() > 3 && ext.size() == 4) {
    const std::string tail = last_chars(proposed, 4);
    if (tail[0] == '.' && core::lower_ascii(tail) != core::lower_ascii(ext)) proposed = without_last(proposed, 4) + ext;
  }
  d.file_name = proposed;
}

// The first step of both saves: in the heat-exchanger edition, with design data loaded and a
// long first file, combustion-zone bounds that differ from the design data's are asked about;
// false when the user declined.
bool zone_warning_accepted(State& st) {
  const auto& range = st.output_plan.out_file_range;
  if (range[3] - range[2] < 80 || !st.app.Qz_mode || !st.post.Qv_data_on) return true;
  const std::string warning = heatx::keikoku_nenshou_ryouiki(st);
  return warning.empty() || yes(st, warning);
}

// Steps 2-3 of the save under a new name: the heat-exchanger edition saves computed design data
// only.
bool design_data_ready(State& st) {
  if (!st.app.Qz_mode) return true;
  if (!st.post.Qv_data_on && st.forms.form1_coords.RfOvant.visible) return false;
  if (st.forms.form1_params.qv_time.font.color == gui::rgb(0, 128, 0)) {
    st.plat.dialogs.message("QV-Ovantにて計算実行されておりません。(計算回数０回) 　データ保存＆計算はできません。");
    return false;
  }
  return true;
}

// Step 9: decks built from design data go into the folder that holds them.
bool beside_design_data(State& st, const std::string& name) {
  const std::string& design = st.heatx.Qv_data_file;
  if (design.size() <= 4 || platform::file_exists(st.plat, core::Dname_path_ya(name) + core::Aname_A(design))) return true;
  std::string folder = core::Dname_path_ya(design);
  st.plat.dialogs.message("保存フォルダが不適切です。　　保存フォルダは、" + folder + "　でないといけません。");
  st.plat.dialogs.message("保存フォルダが不適切です。　Qvovantのデータがあるフォルダ内に保存願います。");
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  st.app.data_path = folder;
  return false;
}

// After a save under a new name: an import set for reverse combustion with no placement chosen
// is analysed for heat transfer only.
void heat_click(State& st) {
  auto& f = st.forms;
  if (!st.app.Qz_mode || !f.form1_params.torikomi.visible || !f.form1_params.torikomi_2.visible) return;
  const auto& reverse = f.form1_choices.CheckBox1;
  if (!reverse.enabled || !reverse.checked()) return;
  if (f.form1_menus.hida.bevel_outer == gui::bvLowered || f.form1_menus.migi.bevel_outer == gui::bvLowered) return;
  f.form1_solver.Radio_netu_nomi.set_checked(true);
}

}  // namespace

void save_rename(State& st, bool uwagaki) {
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  auto& s = st.solver;
  auto& plan = st.output_plan;
  const std::string& ext = s.data_ext;
  // 1.
  if (!zone_warning_accepted(st)) return;
  s.batch_slot_cur = s.batch_slot_count;
  if (uwagaki) st.app.save_file_name[1].clear();
  // 2-3.
  if (!design_data_ready(st)) return;
  // 4-5. The name.
  const bool after_stress = st.post.stress_from_heat != 0;
  std::string name;
  if (after_stress) {
    name = st.app.save_file_name[1];
  } else {
    prepare_dialog(st);
    if (!f1.form1_menus.SaveDialog1.execute()) return;
    name = f1.form1_menus.SaveDialog1.file_name;
    if (!other_script_questions(st, name)) return;
    if (!core::location_check(st, name)) return;
  }
  // 6.
  if (!output::kakuchousi_check(st, name) || core::Dame_File_name_A(st, name, f1.form1_read.bch_wait.text())) return;
  // The save itself refuses these names too; refused now, the user is told before the rebuild.
  if (const output::SaveResult r = output::check_data_target(st, name); !r.ok) {
    core::message_box(st, r.en, r.ja);
    return;
  }
  // 7.
  if (!after_stress) {
    if (platform::file_exists(st.plat, name)) {
      if (!yes(st, st.english_ui ? "Over write File to " + name + " ." : name + "に書込みます　▼▲上書保存▲▼")) return;
    } else if (plan.out_file_range[2] > 0) {
      if (!yes(st, st.english_ui ? "Write New file to " + name + " ." : name + "に書込みます　★新規作成★")) return;
    }
  }
  // 8.
  st.app.save_file_name[1] = name;
  // 9.
  if (!beside_design_data(st, name)) return;
  // 10.
  if (!after_stress && core::lower_ascii(last_chars(name, 4)) != core::lower_ascii(last_chars(ext, 4))) {
    st.plat.dialogs.message(core::Aname_A(name) + " は計算用ファイルでありません。計算用入力ファイルを指定してください。");
    return;
  }
  // 11.
  if (platform::file_exists(st.plat, name)) {
    std::string folder = core::Dname_path_ya(name);
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    st.app.data_path = folder;
    st.output_plan.data_name = core::Aname(name);
  }
  // 12. Rebuild.
  set_hozon_flag(st, true);
  st.script.run.kari_mode = 0;
  Set_Click(st);  // the rebuild with the parameter values of the main window
  if (heatx::joined_model_mismatch(st)) {
    rename_end(st);
    return;
  }
  // 13.
  if (rounded_code(st) <= 55) f1.form1_menus.fname_genzai.caption = core::Aname(name);
  // 14.
  if (!st.stop_flag) {
    if (plan.out_entry_count == 0) {
      st.plat.dialogs.message("節点　要素　もしくは　　実行命令語　　などの出力がなされていません。　処理を停止します。　");
      set_hozon_flag(st, false);
      view::kakudai_Idou(st);
      rename_end(st);
      return;
    }
    // 14.1
    script::pal_visi(st, 2);
    f1.form1_view.Panel26.visible = false;
    if (s.batch_slot_count >= kBatchSlots) solver::t_sakujyo(st);
    // 14.2-14.3
    output::further_file_names(st);
    const bool saved = save_files(st);
    // 14.4
    if (saved) {
      f1.form1_coords.Output_1.enabled = true;
      if (!st.english_ui) {
        std::string shown = core::Aname(name);
        if (shown.size() >= 30) {
          shown.resize(30);
          shown.append("…");
        }
        f1.form1_coords.Output_1.caption = shown + "& 前回のバッチ計算デ－タに上書";
      }
    }
    plan.saved_once = 0;
    // 14.5
    if (saved && !st.script_error && !st.stop_flag && st.script.run.hozon_flag[0]) {
      f13.Edit_Save.set_text(name);
      f13.edit_kaku.set_text(ext);
      f13.Edit_Save.top = f13.edit_kaku.top = f13.Panel1.top + f13.Panel1.height;
      f13.client_h = f13.Edit_Save.top + f13.Edit_Save.height + 1;
      for (int i = 1; i <= plan.out_file_range[0] && i <= 2; ++i) register_new_file(st, i);
    }
    // 14.6
    script::pal_visi(st, 1);
    set_hozon_flag(st, false);
    script::kekka_hyouji(st);
    relayout(st);
    if (rounded_code(st) <= 55) f1.form1_menus.fname_genzai.caption = core::Aname(name);
  }
  // 15.
  rename_end(st);
}

void save_rewrite(State& st) {
  auto& f1 = st.forms;
  auto& s = st.solver;
  auto& plan = st.output_plan;
  const std::int32_t saved_count = plan.out_file_range[1];
  // 1.
  if (!zone_warning_accepted(st)) return;
  // 2.
  if (!output::kakuchousi_check(st, st.app.save_file_name[1])) return;
  // 3.
  std::string names;
  for (std::int32_t i = 1; i <= saved_count && i <= 2; ++i) names += core::Aname_A(st.app.save_file_name[std::size_t(i)]) + "  ";
  if (!yes(st, st.english_ui ? "Overwrite Data to the File" + names + " OK ?" : "データを " + names + " に上書します。よろしいですか？")) {
    script::show_info_scrip(st);
    solver::batch_panel2_visible(st);
    return;
  }
  // 4.
  f1.form1_params.Batch_Panel.visible = false;
  f1.form1_params.Batch_Panel2.visible = false;
  relayout(st);
  set_hozon_flag(st, true);
  st.script.run.kari_mode = 0;
  // 5. The slot being overwritten; the solver command reads it as negative.
  const int n = s.batch_slot_count;
  if (n >= 1 && n <= kBatchSlots) f1.form1_solver.slot_ticks[n]->set_checked(false);
  s.batch_slot_count = -s.batch_slot_count;
  // 6.
  Set_Click(st);  // the rebuild with the parameter values of the main window
  // 7. A joined model that no longer fits the rebuilt one is not saved (the slot is given back).
  const bool mismatch = heatx::joined_model_mismatch(st);
  // 8.
  s.batch_slot_count = std::abs(s.batch_slot_count);
  auto give_up = [&] {
    plan.saved_once = 0;
    set_hozon_flag(st, false);
    relayout(st);
    script::kekka_hyouji(st);
  };
  if (mismatch || st.stop_flag) {
    give_up();
    return;
  }
  // 9. The rebuilt plan must write as many files as the save it overwrites.
  if (plan.out_file_range[0] != saved_count) {
    st.plat.dialogs.message("エラー、ファイル保存に不整合があり、上書できません。　今回の保存数=" + std::to_string(plan.out_file_range[0]) +
                            "　　前回の保存数=" + std::to_string(saved_count));
    give_up();
    return;
  }
  // 10. Names must still end as the solver command requires.
  for (std::int32_t k = 1; k <= plan.out_file_range[0] && k <= 2; ++k) {
    const std::string& tail = plan.out_name_tail[std::size_t(k)];
    if (tail.empty()) continue;
    const std::string without_ext = without_last(st.app.save_file_name[std::size_t(k)], s.data_ext.size());
    if (!ends_with_ci(without_ext, tail)) {
      st.plat.dialogs.message("エラー、ファイル名に不整合があり、上書できません。ファイル名は最後は　" + tail + s.data_ext +
                              "　でなければなりません");
      give_up();
      return;
    }
  }
  // 11.
  script::pal_visi(st, 2);
  f1.form1_view.Panel26.visible = false;
  const bool saved = save_files(st);
  // 12. Each file back into its slot.
  if (saved) {
    for (std::int32_t k = 1; k <= plan.out_file_range[0] && k <= 2; ++k) {
      int slot = s.batch_slot_count + k - plan.out_file_range[0];
      if (slot <= 0) slot = k;
      if (slot > kBatchSlots) continue;
      s.runs.batch_slot_files[std::size_t(slot)][1] = st.app.save_file_name[std::size_t(k)];
      solver::touroku_bfile_a(st, slot);
      if (s.batch_solver_code[std::size_t(slot)] == 0) s.batch_solver_code[std::size_t(slot)] = s.solver_code();
      finish_slot(st, k, slot);
    }
  }
  // 13.
  script::pal_visi(st, 1);
  set_hozon_flag(st, false);
  script::kekka_hyouji(st);
  plan.saved_once = 0;
  relayout(st);
  script::show_info_scrip(st);
  solver::batch_panel2_visible(st);
}

void Output_2Click(State& st) {
  // 1. A script must be in the script window.
  if (!keikoku_jikkou_read_para(st)) return;
  // 2.
  st.forms.form1_menus.Read.checked = false;
  save_rename(st, false);
  heat_click(st);
}

void Output_1Click(State& st) {
  // 1. A model read from a heat-transfer result is not the script's: there is nothing to rebuild.
  if (st.post.stress_from_heat != 0) {
    core::message_box(st, "Over write cannot be acceptable at thermal stress Analysis",
                      "伝熱結果を元に計算する場合は　上書きは利用できません");
    return;
  }
  // 2. The overwrite rebuilds the model, so a script must be in the window and built.
  if (st.forms.form2.memo_macro.lines.size() > 3 && st.forms.form1_build.Button1.visible) {
    st.forms.form1_menus.Read.checked = false;
    save_rewrite(st);
    return;
  }
  // 3.
  core::message_box(st, "Push Button and Generate Model", "ボタンを押して　スクリプトを起動してください");
}

void Unix1Click(State& st) {
  st.forms.form1_menus.Unix1.checked = true;
  st.forms.form1_menus.Unix2.checked = false;
}

void Unix2Click(State& st) {
  st.forms.form1_menus.Unix1.checked = false;
  st.forms.form1_menus.Unix2.checked = true;
}

void attach_save_commands(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  f1.form1_menus.Unix1.caption = "Pc";
  f1.form1_menus.Unix2.caption = "Unix";
  f1.form1_menus.Unix1.checked = true;
  f1.form1_read.Output_2.on_click = [&st] { Output_2Click(st); };
  f1.form1_coords.Output_1.on_click = [&st] { Output_1Click(st); };
  f1.form1_menus.Unix1.on_click = [&st] { Unix1Click(st); };
  f1.form1_menus.Unix2.on_click = [&st] { Unix2Click(st); };
  f17.save.on_click = [&st] { save_rename(st, false); };
  f17.uwagaki.on_click = [&st] { save_rewrite(st); };
}

}  // namespace ui
