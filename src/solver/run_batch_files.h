// The run batch files of a slot: the dispatcher that names them and picks the writer, and the
// built-in writers (NISA, NEi Nastran, Marc, Abaqus, CalculiX). Slot 10 is the current model.
#pragma once

#include <string>
#include <vector>

struct State;

namespace solver {

// Writes the run batch file of slot k (1..8, or 10); rev for the reverse-order pass.
void Make_BatchFile(State& st, int k, bool rev);

void Make_BatchFile_Nisa(State& st, int k, bool rev);
void Make_BatchFile_NEi(State& st, int k, bool rev);
void Make_BatchFile_Marc(State& st, int k, bool rev);
void Make_BatchFile_ABAQ(State& st, int k, bool rev);
// The CalculiX writer; spooles when the slot's code is 40.2.
void Make_BatchFile_CalculiX(State& st, int k, bool spooles, bool rev);

// The NEi Nastran solver line of slot k, static and heat transfer, with a one-character mark
// in front ("*" when a version ini is named, "-" otherwise).
std::string define_buf6f(State& st, int k);
std::string define_buf6t(State& st, int k);
// The version ini of the NEi Nastran install folder mfile, static and heat transfer; empty
// (after the message) when the folder name carries no version.
std::string Define_VSN_Name(State& st, const std::string& mfile);
std::string Define_VSS_Name(State& st, const std::string& mfile);
// The version digits of an NEi Nastran install folder given with its trailing separator
// (C:\NEI_V105\ gives 105); empty when it carries none.
std::string nei_version_digits(const std::string& folder);

// The CalculiX executable or batch to call; marks the chosen row of the settings panel.
std::string define_bexe(State& st, bool spooles);

// Writes the batch lines (CR LF ends) to path; false after saying why. A batch that could not
// be written is removed, so that an older one is never launched in its place.
bool write_batch_lines(State& st, const std::string& path, const std::vector<std::string>& lines);
// The batch file a writer writes for the request: run_bat_rev_file when rev, else run_bat_file.
const std::string& batch_target(const State& st, bool rev);

}  // namespace solver
