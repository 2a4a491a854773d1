// The batch files of the second, thermal-stress stage (tolva_bat2.bat in the work folder) for
// CalculiX and FrontISTR after a FrontISTR heat run, and for NISA and NEi Nastran; the ELF run
// batch; and the element temperature side file that a CalculiX thermal-stress result reads back.
#pragma once

#include <string>

struct State;

namespace solver {

// CalculiX on slot k's entry 3; sets entry 4 to its .frd. False when nothing was written, or when
// the matrix solver does not suit the program (then the settings panel shows and stop_flag is
// set; the file is written in full all the same).
bool Make_batchfile2_cal_front(State& st, int k);
// FrontISTR on entry 1 less its extension + "_f.msh" / "_f.cnt"; sets entries 3, 4 and 5.
bool Make_batchfile2_front(State& st, int k);
// NISA and NEi Nastran static runs of entry 3; set entry 4. Nothing is written when entry 1 has
// three characters or fewer.
bool Make_BatchFile2_NIS(State& st, int k);
bool Make_BatchFile2_Nei(State& st, int k);
// The ELF run of slot k (code 25); sets entry 2 to its .mag for k <= 8.
void Make_BatchFile_Elf(State& st, int k, bool rev);

// The side file's name for heat result D (see Output_elem_temp).
std::string elem_temp_name(State& st, const std::string& D);
// Writes the element temperatures of the model beside heat result D, with text T on its first
// line; script_error is set when a node of an element has no row. False when the file failed.
bool Output_elem_temp(State& st, const std::string& D, const std::string& T);

}  // namespace solver
