// Recognition of a solver input deck: the solver code from the file's extension and keywords in
// its first 60 lines.
#pragma once

#include <string>

struct State;

namespace core {

// The solver code of the deck ibFile (0 when it cannot tell). Sets the include mark; in an
// interactive start it says when it cannot tell, or when a NEi Nastran deck lacks GPSTRESS.
double Input_type(State& st, const std::string& ibFile);

}  // namespace core
