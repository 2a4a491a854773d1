// Text encoding between the program's CP932 (Shift-JIS) bytes and the UTF-8 of the
// file system, the environment and the display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True for a byte that starts a two-byte Shift-JIS character (0x81-0x9F, 0xE0-0xFC).
constexpr bool is_sjis_lead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Converts CP932 bytes to UTF-8. A byte sequence that is not CP932 (a bad pair, a lead
// byte cut off at the end) becomes '?' and the conversion goes on with the next byte.
std::string cp932_to_utf8(std::string_view cp932);

// Converts UTF-8 to CP932. Invalid UTF-8 and characters that CP932 lacks become '?'.
std::string utf8_to_cp932(std::string_view utf8);

// The same conversions without replacement: no value when any part cannot be converted.
// Used where a '?' would name a different file.
std::optional<std::string> cp932_to_utf8_exact(std::string_view cp932);
std::optional<std::string> utf8_to_cp932_exact(std::string_view utf8);

}  // namespace platform
