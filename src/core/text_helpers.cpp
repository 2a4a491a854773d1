/*
 * Searches and tests texts byte by byte and keeps no state between calls. The case-sensitive
 * searches share one comparison and check the lengths before subtracting them, since the unsigned
 * difference would wrap for a bufs longer than buf. The number checks apply one test to every
 * character or accept a single character from a list; only the check that allows blanks and a sign
 * depends on position.
 */
#include "core/text_helpers.h"

#include <algorithm>

#include "platform/encoding.h"

namespace core {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether bufs matches buf at the 0-based byte position p (p + bufs length within buf).
bool matches_at(const std::string& buf, const std::string& bufs, std::size_t p) {
  return buf.compare(p, bufs.size(), bufs) == 0;
}

// 1-based start of the last occurrence of bufs in buf, 0 for none.
std::int32_t last_occurrence(const std::string& buf, const std::string& bufs) {
  if (bufs.size() > buf.size()) return 0;
  // p is 1-based so that the loop can end at 0 without the unsigned counter wrapping. For "bc" in
  // "abcabc" it starts at 6 - 2 + 1 = 5 and matches there. An empty bufs matches at buf.size() +
  // 1.
  for (std::size_t p = buf.size() - bufs.size() + 1; p >= 1; --p)
    if (matches_at(buf, bufs, p - 1)) return static_cast<std::int32_t>(p);
  return 0;
}

bool all_of(const std::string& s, bool (*accept)(char)) { return std::all_of(s.begin(), s.end(), accept); }

bool single_char_of(const std::string& s, const char* accepted) {
  return s.size() == 1 && s[0] != '\0' && std::string(accepted).find(s[0]) != std::string::npos;
}

}  // namespace

std::string lower_ascii(std::string s) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    // The second byte of a double-byte character may lie in A..Z; it is not a letter.
    if (platform::is_sjis_lead(b)) {
      // Steps over the second byte: in the pair 83 41 it equals 'A', and lowering it would turn
      // the pair into another character.
      ++k;
      continue;
    }
    if (b >= 'A' && b <= 'Z') s[k] = static_cast<char>(b - 'A' + 'a');
  }
  return s;
}

bool bufcheck_buf(const std::string& buf, const std::string& bufs) {
  return lower_ascii(buf).find(lower_ascii(bufs)) != std::string::npos;
}

std::int32_t bufcheck_bufi(const std::string& buf, const std::string& bufs) {
  if (bufs.size() > buf.size()) return 0;
  std::int32_t count = 0;
  std::size_t p = 0;
  const std::size_t last = buf.size() - bufs.size();
  while (p <= last) {
    if (matches_at(buf, bufs, p)) {
      ++count;
      // Jumping past the whole match keeps occurrences apart: "aa" in "aaaa" counts 2, not 3.
      p += std::max<std::size_t>(bufs.size(), 1);  // an empty text matches once at every position
    } else {
      ++p;
    }
  }
  return count;
}

std::int32_t bufcheck_bufjs(const std::string& buf, const std::string& bufs) {
  return last_occurrence(buf, bufs);
}

std::int32_t bufcheck_bufje(const std::string& buf, const std::string& bufs) {
  std::int32_t start = last_occurrence(buf, bufs);
  return start == 0 ? 0 : start + static_cast<std::int32_t>(bufs.size()) - 1;
}

std::string buf_short(const std::string& buf) {
  std::string out;
  out.reserve(buf.size());
  for (char c : buf)
    if (c != ' ') out += c;
  return out;
}

bool Intcheck_s(const std::string& Buf) { return all_of(Buf, is_digit); }

bool Intcheck_s1(const std::string& Buf) { return !Buf.empty() && all_of(Buf, is_digit); }

bool Intcheck_0_9(const std::string& Buf) { return Intcheck_s1(Buf); }

bool Intcheck_1_9(const std::string& Buf) {
  return !Buf.empty() && all_of(Buf, [](char c) { return c >= '1' && c <= '9'; });
}

bool Intcheck_0_9_M(const std::string& Buf) {
  return all_of(Buf, [](char c) { return is_digit(c) || c == '-'; });
}

bool Intcheck_0_9_PB(const std::string& Buf) {
  const std::size_t n = Buf.size();
  std::size_t blanks = 0;
  for (std::size_t j = 0; j < n; ++j) {
    char c = Buf[j];
    if (c == ' ') {
      ++blanks;
      bool at_end = j == 0 || j + 1 == n;
      // at_end is tested first, so neither neighbour is read outside the text.
      if (at_end || Buf[j - 1] == ' ' || Buf[j + 1] == ' ') continue;
      return false;  // a single blank between two other characters
    }
    // At the sign of "  -5" both j and blanks are 2, so it passes; in "5-" j is 1 and blanks 0,
    // and the sign fails as a non-digit.
    if ((c == '+' || c == '-') && j == blanks) continue;  // only blanks before it
    if (!is_digit(c)) return false;
  }
  // False for an empty or all-blank text, where blanks equals n.
  return blanks != n;
}

bool Intcheck1_0_9(const std::string& Buf) { return single_char_of(Buf, "0123456789"); }

bool Intcheck1_0_9_P(const std::string& Buf) { return single_char_of(Buf, "0123456789."); }

bool Intcheck1_0_9_PM(const std::string& Buf) { return single_char_of(Buf, "0123456789.-"); }

}  // namespace core
