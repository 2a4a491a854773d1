// The FrontISTR run batch files: on copies in the work folder with the results copied back
// beside the deck, or in the deck's own folder (a negative slot code).
#pragma once

#include <string>

struct State;

namespace solver {

// The run batch file of slot k (1..8, or 10) for the codes 55 to 58; rev for the reverse pass.
void Make_BatchFile_Front_Tolvatemp(State& st, int k, bool rev);
// run_front.bat in the deck's folder; the run file names then point at it.
void Make_BatchFile_Front_Nyuuryoku(State& st, int k, bool rev);
// The FrontISTR program is set and the run control file that solver code k needs exists (and
// names the deck for a run beside it); false, with a message box unless started from the command
// line, when it could not be made.
bool hecmw_ex_check(State& st, double k, const std::string& deck);

}  // namespace solver
