// The thermal-stress decks of a heat exchanger, written from a FrontISTR heat result read into
// the model (temperatures in node_vec column 4, title values restored): the CalculiX deck
// (_S.inp) and the FrontISTR control file (_f.cnt).
#pragma once

#include <string>

struct State;

namespace solver {

// The deck name for a heat result or a deck name: a name whose 17 characters before its end
// begin with ".vis_psf." (any case) loses them and takes "_S.inp" (empty when nothing is left
// before them); any other name is kept.
std::string stress_deck_name(const std::string& name);

// Writes the CalculiX thermal-stress deck. Turns the 4-node shells into 8-node shells first;
// false, with the reason in the message list and the status bar, when nothing was written (the
// conversion refused, a temperature that is no number, a file error).
bool Output_Stress_calculix_fromf(State& st, const std::string& name);

// Writes NAME less ".vis_psf.0000.inp" / ".vis_psf.0001.inp" + "_f.cnt"; false when the name
// has neither ending (a message box when started without arguments) or the file failed.
bool Output_Stress_FrontFile(State& st, const std::string& name);

}  // namespace solver
