// The end-of-run listing ktdir.out: every run batch ends by listing its result into it with dir;
// its appearance ends the wait for a run and its size line gives the result size.
#pragma once

#include <cstdint>
#include <string>

#include "core/batch_files.h"

struct State;

namespace solver {

// The listing's path and its deletion before a stage starts, shared with the OpenFOAM runs.
using core::ktdir_path;
using core::Delete_KTDir;
// True when the batch line writes the listing to the work drive's TOLVATEMP folder with dir.
bool KTDir_check(const State& st, const std::string& buf);
// "" when some line after the first of the batch file writes the listing; else the refusal text.
std::string KTDir_check_B(State& st, const std::string& batch);
// The loose completion-line test: "dir" before ">" before "ktdir.out".
bool batch_dir_check(const std::string& buf);
// The result size in thousands of bytes that the listing file reports (0 without one).
std::int64_t youryou_ktdir(State& st, const std::string& listing);

}  // namespace solver
