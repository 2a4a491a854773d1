// The line match of the script searches: a text found in a line from a start column on, ASCII
// letters compared without case, columns counted in characters (a double-byte character is one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace script {

// The search text prepared once: its bytes with ASCII letters lowered (double-byte characters
// kept), and its length in characters.
struct SearchText {
  std::string lowered;
  std::int32_t chars = 0;
};
SearchText search_text(std::string_view s);

// Number of characters of a CP932 text.
std::int32_t cp932_chars(std::string_view t);

// The first column (1-based, in characters) at or after c0 where s stands in t, 0 when none.
// `byte_at` receives the byte offset of that column.
std::int32_t match_column(std::string_view t, const SearchText& s, std::int32_t c0, std::size_t* byte_at = nullptr);

// The same match done one character at a time through the full conversion (lowering each
// character's text and comparing UTF-16 units), for tests of the fast path.
std::int32_t match_column_plain(std::string_view t, std::string_view s, std::int32_t c0);

}  // namespace script
