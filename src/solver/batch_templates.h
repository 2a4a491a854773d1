// Batch-editing templates: the user's description of a run batch file, with placeholder words
// for the solver program, the data file and its folder; the template writer, the expansion of
// the placeholder words, and the template path and work folder shown on the settings panel.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace solver {

// Line with its placeholder words expanded for key k (1..8 a batch slot, 10 the current run,
// 21..24 output file 1 and 31..34 output file 2 with a reduced set). Messages go to script
// line ii. A line whose expansion would not end, or that holds an unknown placeholder word,
// is reported as an error and comes back as far as it was expanded.
std::string henkan_marc_line(State& st, const std::string& line, std::int32_t ii, std::int32_t k);

// Writes the run batch file of slot k (1..8 or 10) from its template batch_make_slot_file[k];
// rev writes the reverse-order twin.
void hozon_batch(State& st, std::int32_t ii, std::int32_t k, bool rev);

// The template path for the solver command's item 3 or the chosen solver row; reports a
// template named by the script that is missing.
std::string Define_Batch_Make_file(State& st, std::int32_t i);

// The run batch file name the next run takes, shown in the settings panel's batch file box.
void set_bat_file_name(State& st, const std::string& name);

// Shows on the settings panel the work folder and the batch file name that the template
// batch_make_m gives; returns the folder shown.
std::string Define_Work_Folda(State& st, const std::string& batch_make_m);

}  // namespace solver
