// The exchanger's design values on the main window's panel, and the copies of a joined model's
// parameter files to the name of its thermal-stress deck.
#pragma once

#include <string>

struct State;

namespace heatx {

// Fills the value boxes of qv_panel from the design values; fint_st turns light green and shows
// the script's fint when that differs in magnitude from the design fin thickness.
void Para_tp_QZ_panel(State& st);
// Copies the parameter files (the script's suffix, then "_pam.txt") of the current model, or
// else of the joined one, to the stress deck's name (post.data_file_2 less "_NEiS.nas").
void GT_para_hozon(State& st);
// Copies a text file line by line with CR LF line ends. A source that cannot be read or a target
// that cannot be written is reported (false); the target then stays as it was.
bool copyfile(State& st, const std::string& from, const std::string& to);

}  // namespace heatx
