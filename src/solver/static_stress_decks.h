// The NEi Nastran and NISA thermal-stress decks of a heat exchanger, written from a heat result
// read into the model with its temperatures as the plotted values (node_plot_value).
#pragma once

#include <string>

struct State;

namespace solver {

// The NEi Nastran deck for heat result (or deck name) tdata1: base + "NEiH"/"Heat" + extension
// gives base + "NEiS.nas", base + ".vis_psf.NNNN.inp" gives base + "_S.nas", a name ending in
// "_S.nas" stays; empty when none applies.
std::string nei_stress_deck_name(const std::string& tdata1);
// Writes that deck; false, with a message, when the name fits no rule, a temperature is no
// number, or the file failed (nothing is then left half written).
bool Output_Stress_NEiFile(State& st, const std::string& tdata1);
// Writes D less "Heat.out" (8 characters) + "Nisa.nis" for a NISA or NEi Nastran heat result D
// (its name ends in "heat" or "neih"); false, with a message, otherwise.
bool Output_Stress_nisaFile(State& st, const std::string& D);

}  // namespace solver
