// Data files that the file-input command hands to the script: table data files (blocks of x, y
// pairs tagged by two identifiers, stored in the arrays table_x and table_y) and nodal
// temperature files (one temperature per node into the temperature column of node_vec).
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// Reads the blocks of table data file `data` into table_x / table_y behind those already stored.
void Read_table(State& st, std::int32_t i, const std::string& data);

// First block whose identifiers equal id1 and id2 exactly; 0 when none (or no table was read).
std::int32_t tid12_to_k(State& st, std::int32_t i, double id1, double id2);

// Reads nodal temperatures of file `Tname` into node_vec column 4; one line per node opens the
// post-processing panel.
void read_Temperature(State& st, std::int32_t i, const std::string& Tname);

}  // namespace script
