// The report of a finished run stage in the batch panel: file, result size and run time, and
// whether the stage left a sound result.
#pragma once

#include <string>

struct State;

namespace solver {

// Reports stage one of slot k after its run. True when the stage left its result; false after
// painting the row red and saying why (a missing, stale or cut-off result).
bool ktemp_check(State& st, int k);

// Reports stage two (thermal stress, kind 1 NISA, 11 NEi Nastran, 40 CalculiX) of slot k in the
// slot's thermal-stress row. True when the stage left a sound result (and, in the heat-exchanger
// edition, one of a plausible size); only then is the temperature result deleted when the panel
// asks for it.
bool ktemp_check2(State& st, int k, int kind);

// Why the result file of a stage is not sound ("" when it is): missing, not written by the
// stage (same stamp as before the run), or a CalculiX .frd without its end record.
std::string result_fault(State& st, const std::string& result, std::int64_t stamp_before);

}  // namespace solver
