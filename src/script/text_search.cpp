/*
 * Searches CP932 text by walking it character by character, so a match never starts on the second
 * byte of a double-byte character. The search text is lowered once beforehand, and the matcher
 * then lowers bytes of the line only as it compares them, without building a copy. A slower
 * matcher reaches its answer through UTF-16 and shares only the character splitting and the ASCII
 * lowering.
 */
#include "script/text_search.h"

#include <cstring>
#include <vector>

#include "platform/encoding.h"

namespace script {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool lead(char c) { return platform::is_sjis_lead(static_cast<unsigned char>(c)); }

// Bytes of the character at p.
std::size_t char_size(std::string_view t, std::size_t p) { return lead(t[p]) && p + 1 < t.size() ? 2 : 1; }

}  // namespace

SearchText search_text(std::string_view s) {
  SearchText r;
  r.lowered.reserve(s.size());
  for (std::size_t p = 0; p < s.size();) {
    const std::size_t n = char_size(s, p);
    // Only single bytes are lowered: a trail byte can have the value of an ASCII capital, and
    // changing it would turn the character into another one.
    if (n == 1) r.lowered += lower(s[p]);
    else r.lowered.append(s.data() + p, 2);
    p += n;
    ++r.chars;
  }
  return r;
}

std::int32_t cp932_chars(std::string_view t) {
  std::int32_t n = 0;
  for (std::size_t p = 0; p < t.size(); p += char_size(t, p)) ++n;
  return n;
}

// With "あBc" and the search text "bC", あ fills bytes 0 and 1 as column 1, so the match is column 2
// and byte_at gets 2.
std::int32_t match_column(std::string_view t, const SearchText& s, std::int32_t c0, std::size_t* byte_at) {
  const std::string& k = s.lowered;
  if (k.empty()) return 0;
  const std::size_t kn = k.size();
  const char first = k[0];
  const bool first_single = !lead(first);
  std::int32_t col = 1;
  for (std::size_t p = 0; p < t.size(); p += char_size(t, p), ++col) {
    // Lowering keeps the byte length, so a shorter rest cannot match; this also keeps t[p + q]
    // inside the line below.
    if (t.size() - p < kn) return 0;
    // Earlier columns are still walked, because character widths decide where c0 begins.
    if (col < c0) continue;
    const char c = first_single ? lower(t[p]) : t[p];
    if (c != first) continue;
    // Walk the search text's characters; the line's bytes follow the same structure while they
    // are equal, so the trail bytes of both stay unlowered.
    std::size_t q = 0;
    bool same = true;
    while (q < kn) {
      if (lead(k[q]) && q + 1 < kn) {
        if (t[p + q] != k[q] || t[p + q + 1] != k[q + 1]) {
          same = false;
          break;
        }
        q += 2;
      } else {
        if (lead(t[p + q]) || lower(t[p + q]) != k[q]) {
          same = false;
          break;
        }
        ++q;
      }
    }
    if (same) {
      // Left untouched when nothing is found.
      if (byte_at) *byte_at = p;
      return col;
    }
  }
  return 0;
}

std::int32_t match_column_plain(std::string_view t, std::string_view s, std::int32_t c0) {
  // Each character as its own text, lowered when it is one ASCII letter, in UTF-16 units.
  auto units = [](std::string_view x) {
    std::vector<std::u16string> out;
    for (std::size_t p = 0; p < x.size();) {
      const std::size_t n = char_size(x, p);
      std::string one(x.substr(p, n));
      if (n == 1) one[0] = lower(one[0]);
      const std::string u8 = platform::cp932_to_utf8(one);
      std::u16string u;
      for (std::size_t i = 0; i < u8.size();) {
        unsigned char c = static_cast<unsigned char>(u8[i]);
        char32_t cp;
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t j = 1; j < len && i + j < u8.size(); ++j) cp = (cp << 6) | (u8[i + j] & 0x3F);
        u += char16_t(cp);
        i += len;
      }
      out.push_back(u);
      p += n;
    }
    return out;
  };
  const auto tu = units(t), su = units(s);
  const std::int32_t L = std::int32_t(tu.size()), h = std::int32_t(su.size());
  if (h == 0) return 0;
  // c0 must be at least 1, as j - 1 is the index; a search text longer than the line skips the
  // loop.
  for (std::int32_t j = c0; j <= L - h + 1; ++j) {
    bool same = true;
    for (std::int32_t k = 0; k < h && same; ++k) same = tu[std::size_t(j - 1 + k)] == su[std::size_t(k)];
    if (same) return j;
  }
  return 0;
}

}  // namespace script
