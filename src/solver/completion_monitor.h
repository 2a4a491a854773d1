// The report of a finished run stage in the batch panel: file, result size and run time, and
// whether the stage left a sound result.
#pragma once

#include <string>

struct State;

namespace solver {

// Reports stage one of slot k after its run. True when the stage left its result; false after
// painting the row red and saying why (a missing, stale or cut-off result).
bool ktemp_check(State& st, int k);

// Why the result file of a stage is not sound ("" when it is): missing, not written by the
// stage (same stamp as before the run), or a CalculiX .frd without its end record.
std::string result_fault(State& st, const std::string& result, std::int64_t stamp_before);

}  // namespace solver
