// The QV-Ovant design data file (.qui): its reader, in the full pass that fills the design
// tables and shows them on the main window, and in the length-only pass of the model check.
#pragma once

#include <string>

struct State;

namespace heatx {

// Reads the design data file pname. Full pass (dnaga_nomi false): the design tables, the main
// window's design data controls and, on success, Qv_data_on; returns 0. Length-only pass: the
// file's exchanger length, its zone bounds in xyz_work[1] and [2]. A file that cannot be read as
// a design data file (a field that is no number, a count beyond a table, a truncated or binary
// file) leaves the tables as they were and shows a message naming the file, line and column.
double Read_Qv_data(State& st, const std::string& pname, bool dnaga_nomi);

// Clears the header counts and values, the fin counts and the pipe codes before a full read.
void para_init(State& st);

}  // namespace heatx
