#include "app/shutdown.h"

#include <string>

#include "core/state.h"
#include "core/wait.h"
#include "mesh/filter_bar.h"
#include "platform/batch.h"
#include "platform/files.h"
#include "core/app_state.h"
#include "core/settings_state.h"
#include "ui/settings_positional.h"
#include "ui/text_panel.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_toprow.h"
#include "gui/widgets.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "script/script_window_text.h"

namespace app {

namespace {

constexpr const char* kWorkFolderFiles[] = {"Test_sample.kzt", "tolva_bat.bat", "tolva_bas.bat", "tolva_bat2.bat",
                                            "tolva_bas2.bat"};
constexpr const char* kTempFolderFiles[] = {
    "ktemp54.dat", "ktemp.out", "ktemp.nis", "ktdir.out",   "ktemp.nas",     "ktemp.inp", "ktemp.dat",
    "ktemp.NDP",   "ktemp.LOG", "ktemp.FNO", "ktemp.RSF",   "ktemp.msg",     "ktemp.prt", "ktemp.com",
    "ktemp.odb",   "ktemp.meg", "ktemp.mag", "ktemp.mai",   "ktemp.mao",     "ktemp.mas", "ktemp.mat",
    "ktemp.mac",   "ktemp.maz", "ktemp.res.0.1", "ktemp.cnt", "ktemp.msh",   "0.log",     "FSTR.msg",
    "FSTR.sta",    "FSTR.sta.0", "FSTR.dbg.0", "hecmw_ctrl.dat", "rireki.txt"};

bool second_task(const State& st) { return st.app.task_num_max == -2; }

// A user batch file runs only when it is there and private to the user (a file others can
// change would run their commands under this user's name); a start that fails is not reported.
bool user_batch_allowed(State& st, const std::string& path) {
  return !path.empty() && platform::file_exists(st.plat, path) && platform::owned_by_user_only(st.plat, path);
}

void end_batch_unless_second(State& st) {
  if (!second_task(st)) Execute_Batch_end(st);
}

bool has_star(const std::string& s) { return s.find('*') != std::string::npos; }

// Unsaved typing in the script window is the user's work: a close that would drop it asks first,
// as the load of another script does. True when the close may go on.
bool discard_script_edits(State& st) {
  if (st.script.run.macro_changed && !script::ask_discard_typing(st, "exit?", "終了します")) return false;
  // The second editor's typing is the user's work as well.
  return ui::may_drop_text_2(st, "exit?", "終了します");
}

// Closing waits let the last state show; without a display there is nothing to show.
void close_wait(State& st, double seconds) {
  if (st.plat.env.has_display) core::WaitTime(st, seconds);
}

}  // namespace

bool mihozon_x(State& st) {
  auto& fs = st.forms;
  if (!fs.form1_para.para_combo.text().empty() && fs.form1_para.para_combo.text()[0] == '*') return true;
  std::string view, main, param;
  for (gui::Edit* e : {&fs.form7.Edit1, &fs.form7.Edit2, &fs.form7.Edit3, &fs.form7.Edit4, &fs.form7.Edit5,
                       &fs.form7.Edit6})
    view += e->text();
  for (gui::Edit* e : {&fs.form1_coords.Edit1, &fs.form1_coords.Edit2, &fs.form1_coords.Edit3, &fs.form1_coords.Edit4, &fs.form1_coords.Edit5,
                       &fs.form1_coords.Edit6, &fs.form1_coords.Edit7, &fs.form1_coords.Edit8})
    main += e->text();
  for (gui::Edit* e : {&fs.form17.Edit1, &fs.form17.Edit2, &fs.form17.Edit3, &fs.form17.Edit4, &fs.form17.Edit5,
                       &fs.form17.Edit6, &fs.form17.Edit7, &fs.form17.Edit8})
    param += e->text();
  return has_star(view) || has_star(main) || has_star(param);
}

void Execute_Batch_top(State& st) {
  if (second_task(st)) return;
  const std::string& path = st.forms.form13.edit27.text();
  if (!user_batch_allowed(st, path)) return;
  // Started and not waited for; it is ended with the program (stop_user_batch).
  stop_user_batch(st);
  platform::BatchRun run;
  run.path = path;
  st.app.user_batch_group = platform::start_batch_group(st.plat, run);
}

void Execute_Batch_end(State& st) {
  const std::string& path = st.forms.form13.edit28.text();
  if (!user_batch_allowed(st, path)) return;
  // Waited for: nothing of the program may run after it ended.
  platform::BatchRun run;
  run.path = path;
  platform::run_batch(st.plat, run);
}

void stop_user_batch(State& st) {
  platform::stop_batch_group(st.app.user_batch_group);
  st.app.user_batch_group = 0;
}

std::vector<std::string> temp_file_list(const State& st) {
  const std::string& w = st.app.work_folder;
  const std::string temp = w.substr(0, 2) + "\\TOLVATEMP\\";
  std::vector<std::string> files;
  for (const char* n : kWorkFolderFiles) files.push_back(w + n);
  for (const char* n : kTempFolderFiles) files.push_back(temp + n);
  for (int i = 1; i <= 8; ++i) {
    files.push_back(w + "rireki_" + std::to_string(i) + ".txt");
    files.push_back(w + "rireki_F" + std::to_string(i) + ".txt");
  }
  return files;
}

void Delete_temp(State& st) {
  for (const std::string& f : temp_file_list(st)) platform::delete_file(st.plat, f);
}

void FormClose(State& st, bool& can_close) {
  auto& fs = st.forms;
  auto& f1 = fs;
  can_close = true;
  // 1.
  const bool no_save = mihozon_x(st);
  // 2. Closed by the priority-script monitor.
  if (f1.form1_toprow.yusen_panel.visible) {
    close_wait(st, 5);
    end_batch_unless_second(st);
    return;
  }
  // 3. A command-line start closes without a question.
  bool command_line = false;
  for (int i = 1; i <= 3; ++i) command_line = command_line || !st.app.args[i].empty();
  if (command_line) {
    close_wait(st, 1);
    end_batch_unless_second(st);
    return;
  }
  // A person closes: unsaved script typing is asked about before anything else happens.
  if (!discard_script_edits(st)) {
    can_close = false;
    return;
  }
  // 4. The windows were never fully up: close at once.
  if (!fs.form4.visible || !fs.form7.visible || !f1.form1_coords.BitBtn_hida.visible || f1.form1_busy.Edit11.visible) return;
  // 5. Settings marked not to be saved.
  if (no_save) {
    Delete_temp(st);
    core::WaitTime(st, 0.6);
    st.plat.dialogs.message(st.english_ui ? "You want Exit Tolvanrix Without Settting" : "設定を変更せず　終了します。");
    return;
  }
  // 6. The element-number kinds of the filter bar trimmed as the settings keep them (even when
  // the close is refused), then ask.
  mesh::form4_cut_elem(st);
  if (st.app.startup_ok != 1) {
    end_batch_unless_second(st);
    return;
  }
  const auto answer = st.plat.dialogs.ask(st.english_ui ? "You want Exit Tolvanrix ?" : "終了します。よいですか ?", "",
                                          platform::Buttons::YesNo, platform::Answer::Yes);
  if (answer != platform::Answer::Yes) {
    can_close = false;
    return;
  }
  f1.form1_window.caption = "Finish Tolvanrix";
  f1.form1_coords.HELP_EX.checked = false;
  fs.form2.HELP1.checked = false;
  core::call(st, st.settings.slots.kcolor_set);
  if (st.app.start_panel_mode >= 1) ui::Wsetfile_F2(st);
  Delete_temp(st);
  core::WaitTime(st, 0.9);
  end_batch_unless_second(st);
}

}  // namespace app
