// The parameter files written beside every saved data set and read back to rebuild it: the full
// file (base name + "_Pam.txt") and the ending file (base name + the script's ending).
#pragma once

#include <string>

struct State;

namespace ui {

// The text of one parameter file as it is written (CP932, CR LF). full: arrays, constraints and
// sets are written (the name ends with "_Pam.txt"); mmm: the version is written positive. The
// item values of the entries are evaluated and kept in para_item_value on the way.
std::string para_file_text(State& st, const std::string& tfile, bool mmm);
// Writes one file beside its name and renames it over; false when it could not be written (the
// old file stays as it was). A name of two characters or fewer writes nothing and succeeds.
bool Write_combo_jyousuu_M(State& st, const std::string& tfile, bool mmm);
// Writes both parameter files of output file k; a failure is reported with the file's name and
// answers false (the second file is not written then).
bool Write_combo_jyousuu(State& st, int k);

// After the decks of a save: the current data name, and both parameter files of every output
// file saved (not while the Read menu item is ticked, nor for a sweep that only lists its names,
// nor after a stop). False when one could not be written.
bool write_parameter_files(State& st);

// Reads a parameter file into the parameters, entries, tables and windows (Qv_change: also the
// design-data file it names). The file is checked whole first: a file that cannot be read as a
// parameter file changes nothing and is reported with its line. False when it was refused.
bool Read_para_File(State& st, const std::string& Pfile, bool Qv_change);

// The data name of a parameter file: its name without folder, less the length of the ending.
std::string define_param_name(const State& st, const std::string& buf);

}  // namespace ui
