// Reading a script array element written as name[i], name[i][j] or name[i][j][k]: the indices
// are evaluated, checked against the array's declaration, and turned into the element's slot.
#pragma once

#include <cstdint>
#include <string_view>

struct State;

namespace script {

// Value of the element that the reference `buf` names in array jhh (1..script_array_count).
// Each index text is evaluated as a flat expression and rounded, halves to even. A reference
// that does not fit the declaration is reported for line i and gives -123456789.
double Hai_to_Float(State& st, std::int32_t i, std::int32_t jhh, std::string_view buf);

// Slot (1..15100) of that element within array jhh, for storing into it; each index text is a
// full expression (Buf_to_Int). A reference that does not fit is reported and gives -1, and
// the caller stores nothing.
std::int32_t Hai_to_Floatj(State& st, std::int32_t i, std::int32_t jhh, std::string_view buf);

}  // namespace script
