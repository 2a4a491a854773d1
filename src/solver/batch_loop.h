// The batch run of the batch panel: every ticked slot in turn, started, waited for and reported.
#pragma once

struct State;

namespace solver {

// The start button: one pass over the ticked slots, and a reverse pass when "2 Task" is ticked.
void B_StartClick(State& st);
// False, after telling the user, while the stop button is visible (a job may still run).
bool teisi_kenti(State& st);
// One pass over the slots; rev runs slots 8 down to 1 with the reversed batch.
void batch_Start(State& st, bool rev);

}  // namespace solver
