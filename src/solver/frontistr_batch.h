// The FrontISTR run batch files: on copies in the work folder with the results copied back
// beside the deck, or in the deck's own folder (a negative slot code).
#pragma once

struct State;

namespace solver {

// The run batch file of slot k (1..8, or 10) for the codes 55 to 58; rev for the reverse pass.
void Make_BatchFile_Front_Tolvatemp(State& st, int k, bool rev);
// run_front.bat in the deck's folder; the run file names then point at it.
void Make_BatchFile_Front_Nyuuryoku(State& st, int k, bool rev);

}  // namespace solver
