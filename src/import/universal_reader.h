// The universal file reader: nodes (dataset 2411), elements (2412), element groups (2467) as
// element sets and node flag records (791) as node sets.
#pragma once

#include <string>

struct State;

namespace importer {

void Read_Univ_file(State& st, const std::string& data);
// The text with its Fortran exponent letter D (the last one that is neither the first nor the
// last character) turned into E.
std::string buf_to_bufed(const std::string& text);

}  // namespace importer
