// The ELF magnetic-field result reader: the result file (.mag) repeats the mesh and adds one
// field vector per result node; the run log (.mao) beside it gives the run time and the input
// file (.meg) the length scale.
#pragma once

#include <string>

struct State;

namespace post {

// Reads the result file (Windows path) into the node and element tables and node_vec. A file
// that cannot be read, or a field that is not a number, is reported (file and line) with the
// run's error set and leaves the model as it was.
void read_elf_mag(State& st, const std::string& file);
// The run time of a run log into the information window.
void read_elf_mao(State& st, const std::string& file);

}  // namespace post
