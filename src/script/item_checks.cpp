/*
 * Judges the form of a number text character by character, before anything is converted, so a
 * passing text may still hold a value too large for its target type.
 */
#include "script/item_checks.h"

#include "core/text_helpers.h"

namespace script {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Floatcheck(const std::string& Buf) {
  const std::string s = core::lower_ascii(Buf);
  const std::size_t n = s.size();
  if (n == 0) return false;
  int points = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const char c = s[j];
    const bool has_prev = j > 0;
    const bool has_next = j + 1 < n;
    const char prev = has_prev ? s[j - 1] : '\0';
    const char next = has_next ? s[j + 1] : '\0';
    bool accepted = false;
    if (is_digit(c)) {
      accepted = true;
    } else if (c == '.') {
      ++points;
      accepted = true;
    } else if (c == 'e') {
      accepted = has_next && (is_digit(next) || next == '-' || next == '+');
    } else if (c == '+' || c == '-') {
      // In "1e-5" the minus passes because it follows the exponent letter; in "1-2" it is refused,
      // since it stands between two digits and would be a subtraction rather than a sign.
      accepted = !has_prev || prev == 'e' || (has_next && is_digit(next) && !is_digit(prev)) ||
                 (has_next && next == '.');
    } else if (c == ' ') {
      accepted = !has_prev || !has_next || prev == ' ' || next == ' ';
    }
    if (!accepted) return false;
  }
  return points <= 1;
}

bool Intcheck(const std::string& Buf) {
  const std::size_t first = Buf.find_first_not_of(' ');
  if (first == std::string::npos) return false;  // empty or blanks only
  const std::size_t last = Buf.find_last_not_of(' ');
  for (std::size_t j = first; j <= last; ++j) {
    const char c = Buf[j];
    if (is_digit(c)) continue;
    // Requiring a character after the sign refuses a lone "+" or "-", while "-7" passes.
    if (j == first && (c == '+' || c == '-') && j < last) continue;
    return false;  // a blank inside, a misplaced sign or any other character
  }
  return true;
}

}  // namespace script
