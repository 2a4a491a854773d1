// Element temperatures from the side file that a batch writes after its heat-transfer stage:
// they become the node temperatures of a loaded thermal-stress result.
#pragma once

#include <string>

struct State;

namespace post {

// The side file of a data file (or, for a name ending in "*", the work folder's side file).
std::string element_temperature_file(const State& st, const std::string& data);

// Reads the side file of `data` onto node_vec column 4. A file that does not fit the model
// (element count, numbers, kinds or nodes) is refused whole with a message and the run's error.
void Read_elem_temperature(State& st, const std::string& data);

}  // namespace post
