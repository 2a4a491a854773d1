// The number texts of the post-processing panel's boxes and of the contour legend.
#pragma once

#include <cstdint>
#include <string>

namespace core::panel {

// Number to text rounded to k decimals (halves to the even neighbour); a fraction whose digit
// count reaches the decimals shows as zero.
std::string Sishago(double x1, std::int32_t k);
// The same with the integer part zero-padded to m digits (a minus sign taking the first place).
std::string Sishagoxx(double x1, std::int32_t k, std::int32_t m);

// Number to text truncated to k decimals.
std::string Kirisute(double x1, std::int32_t k);

}  // namespace core::panel
