// The busy state of the main window and its companion windows: long operations pump window
// messages while they work, so at their start they hide the menus and buttons that would start
// a second operation, and free them again at their end. The stop button always frees them.
#pragma once

struct State;

namespace script {

// k = 1 free, 2 busy with the stop button shown, 3 busy without it.
void pal_visi(State& st, int k);
// k = 1 free, 2 busy (menus, batch panel, post-processing panel, filter bar, view control).
void bpal_visi(State& st, int k);
// True when the display menu may be shown: vis and a client width of at least 780 pixels.
bool hyouji_visible(const State& st, bool vis);
// A busy switch holds the window (its close button greyed).
bool window_held(const State& st);
// A parameter sweep is running (the sweep progress panel's caption is blue).
bool sweep_running(const State& st);
// A parameter file is in force: the information window's parameter box is coloured and names
// a .txt or .csv file (any case).
bool param_1_check(const State& st);
// The post-processing panel is shown and the filter bar's scale label is not red.
bool result_view(const State& st);

// Remember the build controls' visibility, then hide them (Button_shoukyo_x).
void Button_shoukyo(State& st);
void Button_shoukyo_x(State& st);
// Restore the build controls as Button_shoukyo remembered them.
void Button_Draw(State& st);
// Remove the model-building controls after a result has been read.
void all_button_del(State& st);

// Normal (true) or greyed (false) captions of the 30 start-script slot buttons.
void bpanel_bw(State& st, bool bw);
// Greyed slot captions.
void bpanel_gray(State& st);

// The third status bar around a build or script run: shown at the start unless its menu says
// never, hidden again at the end when its menu says only while running or never (not while a
// parameter sweep runs its builds).
void statusbar3_top_set(State& st);
void statusbar3_end_set(State& st);

// Hides the emergency-stop buttons of the main, script and parameter windows.
void hide_emergency_buttons(State& st);

// The stop button: stops the running operation and frees the window (nothing on a model of at
// most 100 nodes while the provisional-build button is shown).
void TeisiClick(State& st);
// The emergency buttons: stop as the stop button, or free a small model's window left busy.
void kinkyuu_panel_R1Click(State& st);

}  // namespace script
