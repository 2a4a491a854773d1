/*
 * Takes the signed node count from single characters of an element keyword, and finds the second
 * group's offset in one pass over the node marks.
 */
#include "core/elf_mesh.h"

#include <algorithm>

namespace core {

std::int32_t elf_elem_type(std::string_view keyword) {
  if (keyword.size() < 4 || keyword[0] != 'M' || keyword[3] < '0' || keyword[3] > '9') return 0;
  const std::int32_t n = keyword[3] - '0';
  return keyword[1] == 'C' ? -n : n;
}

std::int32_t gap_mgr12(const std::vector<std::uint8_t>& marks, std::int32_t largest) {
  std::int32_t a = 0, b = 0;
  bool shared = false;
  const std::int32_t top = std::min<std::int32_t>(largest, std::int32_t(marks.size()) - 1);
  for (std::int32_t k = 1; k <= top; ++k) {
    const auto m = marks[std::size_t(k)];
    if (m & kFirstGroup) a = k;
    if ((m & kSecondGroup) && b == 0) b = k;
    if ((m & kFirstGroup) && (m & kSecondGroup)) shared = true;
  }
  // First-group numbers 1..8 and second-group numbers 5..12 give 8 - 5 + 1 = 4, which moves 5 to
  // 9.
  return shared ? a - b + 1 : 0;
}

}  // namespace core
