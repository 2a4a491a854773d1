// The ELF magnetic-field result reader: the result file (.mag) repeats the mesh and adds one
// field vector per result node; the run log (.mao) beside it gives the run time and the input
// file (.meg) the length scale.
#pragma once

#include <functional>
#include <string>

struct State;

namespace post {

// Reads the result file (Windows path) into the node and element tables and node_vec. A file
// that cannot be read, a field that is not a number, or a file without any node line is
// reported (file and line) with the run's error set and leaves the model as it was.
// before_store runs once the file has been read whole, just before the tables change.
void read_elf_mag(State& st, const std::string& file, const std::function<void()>& before_store = {});
// The run time of a run log into the information window.
void read_elf_mao(State& st, const std::string& file);

}  // namespace post
