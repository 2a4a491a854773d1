// The solver settings panel of the main window: opening, saving and closing it, moving it by its
// handle, the choice combos and their automatic searches, the static-solver method box and the
// auto mode that holds the solver choice while a row's check runs.
#pragma once

#include <cstdint>

struct State;

namespace solver {

// The menu item y_solve: lays the rows out and shows the panel.
void y_solveClick(State& st);
// Writes the settings file (the windows' settings save, which lies above this folder); false
// when it did not write.
using SettingsSave = bool (*)(State&);
// "設定(保存)": keeps the own-program paths, applies the choices, writes the settings file
// through save (a message says that nothing is kept when there is none).
void sol_Set_panelClick(State& st, SettingsSave save);
// "閉じる": keeps the NEi Nastran and NISA own paths and hides the panel; nothing is written.
void sol_close_panelClick(State& st);

// The drag handle a_panelM; x and y are the mouse position within it.
void a_panelMMouseDown(State& st, int x, int y);
void a_panelMMouseMove(State& st, int x, int y);
void a_panelMMouseUp(State& st);

// Choice combos.
void c_NEiClick(State& st);
void C_NISClick(State& st);
void C_ABAQClick(State& st);
void c_calClick(State& st);  // c_cal and d_cal
void C_SpoolesClick(State& st);
void c_elfClick(State& st);
void C_BlueClick(State& st);
// Rsol_Nis, Rsol_other and E_ELF: the row colours follow the radio buttons.
void Rsol_NisClick(State& st);
void Rsol_otherClick(State& st);
void E_ELFClick(State& st);
// The result-solver buttons: each chooses its solver for the result dialog and the batch slots
// (deck and result extensions, row colours, read captions); the CalculiX one not in the
// heat-exchanger edition. rsol_elfClick serves Rsol_Blue as well, by the button clicked.
void rsol_neiClick(State& st);
void Rsol_FrontClick(State& st);
void Rsol_MarcClick(State& st);
void Rsol_ABAQClick(State& st);
void rsol_calClick(State& st);
void rsol_elfClick(State& st, bool blue);
// Shows in Combo_static the CalculiX method carried by the tenths of the solver code.
void Combo_staticClick(State& st);

// The version box of CalculiX row `row` (1 VE_cal, 2 VE_cal2) after its version code was read
// (core::calc_2_8_check): " 2.80" in the row's colours from 2.1 on, "**" greyed below; a code
// from a bConverged start-up file of 2.8 on turns VE_cal light cyan.
void show_calculix_version(State& st, std::int32_t row, double v, bool from_startup);

// Auto mode on (a row's check starts) or off (it ended).
void auto_mode(State& st, bool on);

// Captions of the panel in the interface language.
void solver_panel_captions(State& st);
// Captions, and the panel's events attached to its controls; the Set button saves the settings
// through save.
void attach_solver_panel(State& st, SettingsSave save);

}  // namespace solver
