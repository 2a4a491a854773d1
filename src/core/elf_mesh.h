// What the ELF mesh reader and the ELF result reader share: the signed node count of an
// element keyword and the offset that moves the second node group behind the first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

// Node count of an element keyword ("MMB8" 8, "MCO4" -4): the fourth character when the first
// is "M" and the fourth a digit, else 0; negated when the second character is "C" (the element
// refers to the second node group). Exact comparison: callers pass upper case.
std::int32_t elf_elem_type(std::string_view keyword);

// Group marks of node numbers: bit 1 first group, bit 2 second group.
constexpr std::uint8_t kFirstGroup = 1, kSecondGroup = 2;

// Offset for the second node group over the numbers 1..largest: the largest first-group number
// less the smallest second-group number plus 1 when some number carries both marks, else 0.
std::int32_t gap_mgr12(const std::vector<std::uint8_t>& marks, std::int32_t largest);

}  // namespace core
