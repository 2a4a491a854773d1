// The FrontISTR AVS UCD result reader: the mesh file beside the result (or, without one, the
// result file's own nodes and cells) becomes the model, and the displacements and temperatures
// of the file's step go to node_vec.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace post {

// Step number of a result name: the text between its last two periods ("0005" gives 5); 0 when
// the name has fewer than two periods, -1 when that text is not a whole number.
std::int32_t define_iter_front(std::string_view buf);
// Layout code of a first line (100 for the five-number header of a single-step file, the step
// count of a multi-step file, else 0), or, for a text beginning "nn" / "ee", the first / second
// number of the count line that follows the prefix.
std::int32_t define_hiteijyou(std::string_view buf);

// Reads one AVS UCD result file (Windows path). neyomi: the file's nodes and cells become the
// model. False, reported in a message box with the run's error set, when the file cannot be
// read; the model and node_vec are then left as they were.
bool Read_Front_Datafile(State& st, const std::string& data, bool neyomi);
// The entry: false when the name carries no ".vis" (or the read failed).
bool Read_Front_Datafile_a(State& st, std::int32_t line, const std::string& data);

}  // namespace post
