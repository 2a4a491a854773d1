// Sample start-up scripts that come with the program, the heat-exchanger edition's circuit
// scripts, the count of registered slots and the continuous-run line of a slot.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace ui {

// The program's folder in Windows form with a trailing backslash, empty when unknown.
std::string program_folder(const State& st);

// The sample script of slot i (1..30) in the interface language: the last candidate that exists,
// empty when none is installed.
std::string define_Tvx_kidou(State& st, std::int32_t i);
// Circuit script i (1..4) of the heat-exchanger edition, "*" when none is installed; i = -1
// installs the ANSYS batch template when a source exists and the target does not.
std::string define_QZ_kidou(State& st, std::int32_t i);
// Slots whose script path has at least 10 characters and names an existing file.
int kidou_check(State& st);
// Takes a "_$$_"-joined line into the two continuous-run scripts of slot k.
void set_sub_file(State& st, std::int32_t k, const std::string& line);
// Relative path of variant v (1..3) of slot i's sample in one language's table, nullptr when the
// table lists none.
const char* sample_relative_path(bool english, int i, int v);
// Slots 1..30 for which a sample script is installed (heat-exchanger edition: circuits 1..3).
int installed_samples(State& st);

// Wires the sample routines into the settings reading.
void attach_sample_scripts(State& st);

}  // namespace ui
