// The 30 start-up script slots of the main window: registration, the slot run that brings the
// windows to a known state and runs the slot's script, and the run after start.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct State;

namespace gui {
class Panel;
}

namespace ui {

constexpr int kStartupSlots = 30;

struct StartupSlots {
  // Script of each slot 1..30 (entry 0 unused); empty or missing files count as unregistered.
  std::array<std::string, kStartupSlots + 1> kidou_file;
  // The two continuous-run scripts of each slot: [k][1] script-window slot 2, [k][2] slot 3.
  std::array<std::array<std::string, 3>, kStartupSlots + 1> kidou_sub_file;
  // [0..5][0..30]: column 0 the values in use, columns 1..30 one copy per slot; [0][0] the
  // current start-up slot; row 0 move steps, rows 1..5 mark and cylinder scale values.
  std::array<std::array<double, kStartupSlots + 1>, 6> kidou_step_tbl{};
  bool setting_changed = false;  // a value kept in the settings file changed
  StartupSlots() {
    kidou_step_tbl[0][0] = 1.0;
    for (int k = 1; k <= kStartupSlots; ++k) kidou_step_tbl[0][k] = 4.0;
  }
};

// The button of slot n (1..30).
gui::Panel& slot_button(State& st, int n);
// True when the slot's script names an existing file.
bool slot_registered(const State& st, int n);
// The pressed slot: the highest slot whose button is lowered, 1 when none is.
int pressed_slot(State& st);

// Registers a script file to slot j through the open dialog.
void kidou_touroku(State& st, int j);
// Unregisters slot k after a question.
void k_sakujyo(State& st, int k);
// The slot run.
void kidou_jikkou_j(State& st, int j);
// The run after start: runs the pressed slot, then saves and closes after a command-line run.
void kidou_jikkou(State& st);
// Compatibility level from the script's file name.
void gokan_ren_set(State& st, const std::string& buf);
// Slot button captions and the unregister menu items.
void Tvx_pane_text_set(State& st);
// Attaches the slot buttons and menu items.
void attach_startup_slots(State& st);

}  // namespace ui
