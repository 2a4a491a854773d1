// The main window's join panel of a second exchanger model: the import check box, the right and
// left placement buttons, the restore button, the join mode and the pipe smoothing option.
#pragma once

struct State;

namespace ui {

// Takes or drops the imported model (click on CheckBox1).
void CheckBox1Click(State& st);
// Places the imported model on the right, or removes it when it stands there already.
void migiClick(State& st);
// The same on the left.
void hidaClick(State& st);
// Restores the current model alone.
void nakaClick(State& st);
// Shows the pipe distance unless the join mode is "分離".
void ComboBox10Click(State& st);
// Toggles the pipe smoothing option (red: on).
void smoozClick(State& st);

// Design texts of the panel and the handlers of its controls, once at window creation.
void attach_join_panel(State& st);

}  // namespace ui
