#include "solver/run_history.h"

#include "core/app_state.h"
#include "core/batch_files.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "solver/run_batch_files.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"

namespace solver {

namespace {

// The Rireki_group items: 0 keeps the history, 1 does not.
constexpr int kKeep = 0;
constexpr int kDoNotKeep = 1;

void tell_where_history_goes(State& st) {
  const std::string& w = st.app.work_folder;
  st.plat.dialogs.message(st.english_ui ? "Write down process to the file" + w + "Rireki.txt."
                                        : w + "Rireki_1～8.txt に、計算履歴記述");
}

}  // namespace

void rireki_set_noClick(State& st) {
  auto& f1 = st.forms.form1_read;
  f1.rireki_set_no.checked = true;
  f1.rireki_set_yes.checked = false;
  f1.Rireki_group.set_item_index(kDoNotKeep);
}

void rireki_set_yesClick(State& st) {
  auto& f1 = st.forms;
  // Without PowerShell the choice stays as it was.
  if (!rireki_enable(st)) return;
  f1.form1_read.rireki_set_no.checked = false;
  f1.form1_read.rireki_set_yes.checked = true;
  f1.form1_read.Rireki_group.set_item_index(kKeep);
  if (!f1.form1_sets.Set_Whole_Style.visible) tell_where_history_goes(st);
  f1.form1_read.Rireki_group.font.color = gui::clBlue;
}

void Rireki_groupClick(State& st) {
  auto& f1 = st.forms;
  if (f1.form1_read.Rireki_group.item_index() == kKeep) {
    f1.form1_read.rireki_set_no.checked = false;
    f1.form1_read.rireki_set_yes.checked = true;
    if (f1.form1_sets.Set_Whole_Style.visible) tell_where_history_goes(st);
    f1.form1_read.Rireki_group.font.color = gui::clBlue;
  } else if (f1.form1_read.Rireki_group.item_index() == kDoNotKeep) {
    f1.form1_read.rireki_set_no.checked = true;
    f1.form1_read.rireki_set_yes.checked = false;
  }
}

bool run_history_on(const State& st) { return st.forms.form1_read.rireki_set_yes.checked; }

void attach_run_history(State& st) {
  auto& f1 = st.forms.form1_read;
  f1.rireki_set_no.on_click = [&st] { rireki_set_noClick(st); };
  f1.rireki_set_yes.on_click = [&st] { rireki_set_yesClick(st); };
  f1.Rireki_group.on_click = [&st] { Rireki_groupClick(st); };
}

bool write_history_wrapper(State& st, const std::string& wrapper, const std::string& command,
                           const std::string& history) {
  platform::delete_file(st.plat, wrapper);
  return write_batch_lines(st, wrapper, core::history_wrapper_lines(command, history));
}

namespace {

// What differs between the stages: the wrapper's ending in place of the batch's last characters,
// the batch the wrapper names, the history file's prefix, the drive model and the last drive.
struct StageHistory {
  std::size_t cut;
  const char* wrapper_end;
  const char* command;
  const char* history;
  const char* model;
  char last_drive;
};
constexpr StageHistory kStages[] = {
    {5, "s.bat", "tolva_bat", "Rireki_", "c:\\tolvatemp\\tolva_bat.bat", 'h'},
    {6, "s2.bat", "tolva_bat2", "Rireki_F", "c:\\tolvatemp\\tolva_bat2.bat", 'g'},
};

std::string stage_history(State& st, const std::string& batch, int k, const StageHistory& s) {
  if (!run_history_on(st) || batch.size() < s.cut) return "";
  const std::string& w = st.app.work_folder;
  const std::string wrapper = batch.substr(0, batch.size() - s.cut) + s.wrapper_end;
  const std::string history = w + s.history + std::to_string(k) + ".txt";
  if (!write_history_wrapper(st, wrapper, w + s.command, history)) return "";
  // PowerShell is never there to run the wrapper: the runner copies the console output itself.
  return run_drive(batch, s.model, s.last_drive) != 0 ? history : "";
}

}  // namespace

std::string stage_one_history(State& st, const std::string& batch, int k) { return stage_history(st, batch, k, kStages[0]); }
std::string stage_two_history(State& st, const std::string& batch, int k) { return stage_history(st, batch, k, kStages[1]); }

}  // namespace solver
