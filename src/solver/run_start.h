// Starting a run stage of a batch slot and waiting for its end, pumping window messages so that
// the stop button stays alive.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace solver {

// Starts stage one of slot k from the run batch file (run_bat_rev_file when rev) and waits for
// its end: the batch has ended and written the listing. How it ended is in runs.last_outcome.
void keisan(State& st, int k, bool rev);

// Starts stage two (thermal stress) of slot k from the work folder's tolva_bat2.bat, which the
// thermal-stress stage writes, and waits for its end; k10 is the stage-two solver code (1 NISA,
// 11 or 12 NEi Nastran, 40 CalculiX). How it ended is in runs.last_outcome.
void keisan_2(State& st, int k, int k10);

// The solver word of the slot label by rounded code (" CalculiX"); empty for other codes.
std::string run_solver_word(int code);

// The attention signal of the batch panel, about 15 seconds: the stop button and the file-name
// caption count "** 1 **" to "** 6 **", then show their own captions again, a step each 1.5 s
// with window messages processed.
void wait_signal(State& st);

}  // namespace solver
