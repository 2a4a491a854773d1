// The check buttons of the solver settings panel, which confirm a row's program and make its
// solver the chosen one, and the program pickers that double-clicks on the path boxes open.
#pragma once

struct State;

namespace solver {

void P_NEiClick(State& st);
void P_NisClick(State& st);
void P_MarcClick(State& st);
void P_ABAQClick(State& st);
void p_frontClick(State& st);
void p_calClick(State& st);
void P_spoolesClick(State& st);
void P_ELFClick(State& st);
void P_blueClick(State& st);

// Double-clicks on the path boxes (and the NEi Nastran and CalculiX row 1 mode combos).
void e_NEiDblClick(State& st);
void E_FrontDblClick(State& st);
void E_SpoolesDblClick(State& st);
void E_CALDblClick(State& st);
void c_calDblClick(State& st);
void E_ELFDblClick(State& st);
void E_BlueDblClick(State& st);

// Pickers: run the main window's open dialog and take a file of the row's kind.
void set_Nei(State& st);
void set_Frontistr(State& st);
void set_CalculiX_spooles(State& st);
void set_CalculiX(State& st);
void set_Elf1430(State& st);
void set_Blue2016(State& st);

// Attaches the checks and pickers to the settings panel's controls.
void attach_solver_checks(State& st);

}  // namespace solver
