// Lengths in UTF-16 code units, the unit in which the script editor's selections and line
// offsets are counted whatever the display toolkit counts in.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// UTF-16 units of CP932 text: one per character (every CP932 character lies in the basic
// plane); a lead byte without its trail byte counts as one character, as it shows as one '?'.
inline std::int32_t utf16_units_cp932(std::string_view cp932) {
  std::int32_t n = 0;
  for (std::size_t k = 0; k < cp932.size(); ++n) {
    const auto c = static_cast<unsigned char>(cp932[k]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    k += lead && k + 1 < cp932.size() ? 2 : 1;
  }
  return n;
}

// UTF-16 units of UTF-8 text: two for a character outside the basic plane (a four-byte
// sequence), one for every other character.
inline std::int32_t utf16_units_utf8(std::string_view utf8) {
  std::int32_t n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// Byte offset in UTF-8 text of the position `units` UTF-16 units from its start (clamped to
// the text's end; a position inside a surrogate pair goes to the pair's start).
inline std::size_t utf8_offset_of_units(std::string_view utf8, std::int32_t units) {
  std::size_t k = 0;
  while (k < utf8.size() && units > 0) {
    const auto c = static_cast<unsigned char>(utf8[k]);
    const int width = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    const int cost = c >= 0xF0 ? 2 : 1;
    if (cost > units) break;
    units -= cost;
    k += std::size_t(width);
  }
  return k > utf8.size() ? utf8.size() : k;
}

}  // namespace platform
