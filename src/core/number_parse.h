// Text to numbers for the readers: one family, every member giving the value from_chars gives
// for the same digits, to the bit. The fast paths read the plain forms of the large files (a
// mantissa that a single multiplication or division by an exact power of ten rounds correctly);
// anything else goes to from_chars, which decides.
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace core {

// A number that is the whole text, one leading "+" allowed ("+12", "-1.5e3").
template <class T>
bool parse_number(std::string_view t, T& v) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// The same with blanks and tabs around it.
template <class T>
bool parse_field(std::string_view t, T& v) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return parse_number(t, v);
}

// The number that starts a word at p (one leading "+" allowed); p is left after it.
template <class T>
bool number_word(const char*& p, const char* e, T& v) {
  const char* s = p < e && *p == '+' ? p + 1 : p;
  const auto r = std::from_chars(s, e, v);
  if (r.ec != std::errc() || r.ptr == s) return false;
  p = r.ptr;
  return true;
}

// Exact powers of ten: a mantissa of at most 15 digits times or over one of these is a single
// correctly rounded operation, so the fast paths give the same double as from_chars.
inline constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A fixed-column field between blanks (spaces), one leading "+" allowed, as the listings and
// result files write them.
template <class T>
bool from_chars_field(std::string_view s, T& v) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return parse_number(s, v);
}

// The characters [p, e) of a field between its blanks, past a leading sign; true when that sign
// is a minus.
inline bool unsigned_part(std::string_view s, const char*& p, const char*& e) {
  p = s.data();
  e = p + s.size();
  while (p < e && *p == ' ') ++p;
  while (e > p && e[-1] == ' ') --e;
  bool neg = false;
  if (p < e && (*p == '-' || *p == '+')) neg = *p++ == '-';
  return neg;
}

// A run of decimal digits read eight bytes at a time (a mesh writer's numbers are short and of
// every length: a byte at a time, the loop's end is a branch mispredicted on most numbers).
namespace digit_run {

inline constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The bytes of the eight bytes w (the first byte lowest) that are no digit, as bits of their own
// bytes: a byte is a digit when its high half is 3 both as it is and with 6 added. A carry out of
// a byte from the addition (0xFA and above, no digit) reaches only bytes after it, so the bits are
// exact up to the first such byte.
inline std::uint64_t non_digits(std::uint64_t w) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kThree = 0x3030303030303030ull;
  return ((w & kHigh) ^ kThree) | (((w + 0x0606060606060606ull) & kHigh) ^ kThree);
}

// The first byte of w marked in bits (the count of bytes before it), 8 when none is.
inline unsigned first_marked(std::uint64_t bits) { return bits == 0 ? 8u : unsigned(std::countr_zero(bits)) / 8u; }

// The count of leading digits of the eight bytes w (the first byte lowest), 0 to 8.
inline unsigned leading(std::uint64_t w) { return first_marked(non_digits(w)); }

// The value of the first n (1 to 8) digits of w: the bytes after them shifted out, the digits
// then combined two, four and eight at a time.
inline std::uint64_t value(std::uint64_t w, unsigned n) {
  std::uint64_t x = (w - 0x3030303030303030ull) << (8 * (8 - n));
  x = x * 10 + (x >> 8);
  return (((x & 0x000000FF000000FFull) * 0x000F424000000064ull) + (((x >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >> 32;
}

// The digits at q added to x (x times ten to their count, plus their value), q left after them
// and `count` raised by their count. False, as soon as it is seen, when the count would pass
// `most` (then q and x are of no use).
inline bool take(const char*& q, const char* e, std::uint64_t& x, std::ptrdiff_t& count, std::ptrdiff_t most) {
  while (e - q >= 8) {
    std::uint64_t w;
    std::memcpy(&w, q, 8);
    const unsigned n = leading(w);
    if (count + std::ptrdiff_t(n) > most) return false;
    if (n == 0) return true;
    x = x * kPow10[n] + value(w, n);
    count += n;
    q += n;
    if (n < 8) return true;
  }
  for (; q < e && unsigned(*q - '0') < 10; ++q) {
    if (++count > most) return false;
    x = x * 10 + unsigned(*q - '0');
  }
  return true;
}

}  // namespace digit_run

// Two bytes as short_whole_at gives the two after a number: a first, b second.
constexpr unsigned byte_pair(char a, char b) { return unsigned(static_cast<unsigned char>(a)) | unsigned(static_cast<unsigned char>(b)) << 8; }

// The short form of a whole number in place with the two bytes after it, all from one load at p
// (p[0] to p[7] readable, the caller has seen to it): the count of digits, 1 to 6, v their
// value and `after` the two bytes after them (the first in the low byte), so that a line of such
// numbers is read a load a number; 0, v and after untouched, for anything else.
[[gnu::always_inline]] inline unsigned short_whole_at(const char* p, std::uint32_t& v, unsigned& after) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  const unsigned n = digit_run::leading(w);
  if (n - 1u > 5u) return 0;
  v = std::uint32_t(digit_run::value(w, n));
  after = unsigned(w >> (8 * n)) & 0xFFFFu;
  return n;
}

// The short form of a whole number in place, a mesh writer's node or element number: 1 to 6
// digits at p, no sign, and the byte after them, read from one load (e - p at least 8). Returns
// the count of digits, v their value (what whole_word gives for them); 0, v untouched, for
// anything else (then whole_word decides).
[[gnu::always_inline]] inline unsigned short_whole(const char* p, const char* e, std::uint32_t& v) {
  if (e - p < 8) return 0;
  unsigned after = 0;
  return short_whole_at(p, v, after);
}

// A whole number in place: the word at p of an optional sign and at most 18 digits; p is left
// after it. False, p unmoved, for anything else (a longer number too: from_chars decides it).
inline bool whole_word(const char*& p, const char* e, std::int64_t& v) {
  const char* q = p;
  bool neg = false;
  if (q < e && (*q == '-' || *q == '+')) neg = *q++ == '-';
  std::uint64_t x = 0;
  std::ptrdiff_t count = 0;
  if (!digit_run::take(q, e, x, count, 18) || count == 0) return false;
  v = neg ? -std::int64_t(x) : std::int64_t(x);
  p = q;
  return true;
}

// The word of real_word that short_real does not take: out of line, so that the short form's
// few instructions are inlined where the words are read.
[[gnu::noinline]] inline bool real_word_other(const char*& p, const char* e, double& v) {
  const char* q = p;
  bool neg = false;
  if (q < e && (*q == '-' || *q == '+')) neg = *q++ == '-';
  // At most 19 digits in all (no overflow): a longer mantissa is refused.
  std::uint64_t mant = 0;
  std::ptrdiff_t digits = 0;
  if (!digit_run::take(q, e, mant, digits, 19)) return false;
  int scale = 0;
  if (q < e && *q == '.') {
    const std::ptrdiff_t whole = digits;
    if (!digit_run::take(++q, e, mant, digits, 19)) return false;
    scale = -int(digits - whole);
  }
  if (digits == 0) return false;
  if (q < e && (*q == 'E' || *q == 'e')) {
    ++q;
    bool eneg = false;
    if (q < e && (*q == '-' || *q == '+')) eneg = *q++ == '-';
    const char* const ed = q;
    int ex = 0;
    while (q < e && unsigned(*q - '0') < 10 && q - ed < 4) ex = ex * 10 + (*q++ - '0');
    if (q == ed || (q < e && unsigned(*q - '0') < 10)) return false;
    scale += eneg ? -ex : ex;
  }
  if (mant <= (std::uint64_t(1) << 53) && scale >= -22 && scale <= 22) {
    const double d = scale < 0 ? double(mant) / kExactPow10[-scale] : double(mant) * kExactPow10[scale];
    v = neg ? -d : d;
  } else {
    double x = 0;
    const char* s = *p == '+' ? p + 1 : p;
    const auto r = std::from_chars(s, q, x);
    if (r.ec != std::errc() || r.ptr != q || !(x - x == 0)) return false;
    v = x;
  }
  p = q;
  return true;
}

// The short form of a real in place, a mesh writer's coordinate: [sign] digits [. [digits]] or
// [sign] . digits, the word and the byte after it (no exponent letter) within the eight bytes
// after the sign, read from one load (e - p at least 9). The value and end that real_word gives
// (the same arithmetic); false, p and v untouched, for anything else.
[[gnu::always_inline]] inline bool short_real(const char*& p, const char* e, double& v) {
  if (e - p < 9) return false;
  // The eight bytes at p and those after a sign loaded both, and the word's chosen by its first
  // byte: the load does not wait on the sign (a word's digits wait on one load, not two).
  std::uint64_t w0, w1;
  std::memcpy(&w0, p, 8);
  std::memcpy(&w1, p + 1, 8);
  const char first = char(w0);
  const bool neg = first == '-', sign = first == '-' || first == '+';
  const char* const q = p + (sign ? 1 : 0);
  const std::uint64_t w = sign ? w1 : w0;
  // The bytes that are no digit, from one reckoning: the first ends the whole part, the first
  // after a point the fraction (a point carries nothing into the bytes after it).
  const std::uint64_t off = digit_run::non_digits(w);
  const unsigned whole = digit_run::first_marked(off);
  if (whole >= 7) return false;
  const char after = char(w >> (8 * whole));
  unsigned fraction = 0, end = whole;
  // The digits side by side: those after the point moved down over it, so that one value() reads
  // the mantissa (the same number as the whole part's value scaled and the fraction's added).
  std::uint64_t digits = w;
  if (after == '.') {
    end = digit_run::first_marked(off & ~(std::uint64_t(0xFF) << (8 * whole)));
    if (end >= 8) return false;
    fraction = end - whole - 1;
    const std::uint64_t low = (std::uint64_t(1) << (8 * whole)) - 1;
    digits = (w & low) | ((w >> 8) & ~low);
  }
  if (whole + fraction == 0) return false;
  const char next = char(w >> (8 * end));
  if (next == 'E' || next == 'e') return false;
  const std::uint64_t mant = digit_run::value(digits, whole + fraction);
  const double d = fraction ? double(mant) / kExactPow10[fraction] : double(mant) * kExactPow10[0];
  v = neg ? -d : d;
  p = q + end;
  return true;
}

// A real in place, as the fast paths of the deck readers take it: the word at p in the form
// [sign] digits [. digits] [E|e [sign] digits] (a digit before or after the point), finite; p is
// left after it. The value is the one from_chars gives for the same text (read by the same
// arithmetic as to_real, from_chars past its range). False, p unmoved, for anything else.
[[gnu::always_inline]] inline bool real_word(const char*& p, const char* e, double& v) {
  return short_real(p, e, v) || real_word_other(p, e, v);
}


// A whole number between blanks in its plain form only: a sign and at most 18 digits (false for
// anything else, v untouched).
inline bool plain_int(std::string_view s, std::int64_t& v) {
  const char *p, *e;
  const bool neg = unsigned_part(s, p, e);
  if (p == e || e - p > 18) return false;
  std::int64_t x = 0;
  for (; p < e; ++p) {
    if (unsigned(*p - '0') >= 10) return false;
    x = x * 10 + (*p - '0');
  }
  v = neg ? -x : x;
  return true;
}

// A right-aligned whole number field of 7 characters at p in the form ccx writes (blanks, then
// 1 to 7 digits), read eight bytes at once (p[7] must be readable; its value does not matter):
// the value plain_int gives. False, v untouched, for any other text (plain_int then decides).
inline bool right_aligned7(const char* p, std::int64_t& v) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  // The blanks first (their bytes zero after the exclusive or, the first byte lowest).
  const std::uint64_t t = w ^ 0x2020202020202020ull;
  const unsigned blanks = t == 0 ? 8u : unsigned(std::countr_zero(t)) / 8u;
  if (blanks >= 7) return false;
  const std::uint64_t rest = w >> (8 * blanks);
  const unsigned n = 7 - blanks;
  if (digit_run::leading(rest) < n) return false;
  v = std::int64_t(digit_run::value(rest, n));
  return true;
}

// A whole number between blanks; the plain form is read by plain_int, anything else (long
// numbers, odd signs, bad text) by from_chars.
inline bool to_int(std::string_view s, std::int64_t& v) { return plain_int(s, v) || from_chars_field(s, v); }

// A real between blanks (" 1.00000E+00", "-5.99681E-02", "12.5"). The plain forms whose value a
// single multiplication or division rounds exactly are read here; the rest (long mantissas,
// large exponents, text that is not a number) by from_chars.
inline bool to_real(std::string_view s, double& v) {
  const char *p, *e;
  const bool neg = unsigned_part(s, p, e);
  std::uint64_t mant = 0;
  const char* const whole = p;
  while (p < e && unsigned(*p - '0') < 10) mant = mant * 10 + unsigned(*p++ - '0');
  std::ptrdiff_t digits = p - whole;
  int scale = 0;
  if (p < e && *p == '.') {
    const char* const fraction = ++p;
    while (p < e && unsigned(*p - '0') < 10) mant = mant * 10 + unsigned(*p++ - '0');
    scale = -int(p - fraction);
    digits += p - fraction;
  }
  // Up to 19 digits cannot overflow; a mantissa up to 2^53 is a double exactly.
  if (digits == 0 || digits > 19 || mant > (std::uint64_t(1) << 53)) return from_chars_field(s, v);
  if (p < e && (*p == 'E' || *p == 'e')) {
    ++p;
    bool eneg = false;
    if (p < e && (*p == '-' || *p == '+')) eneg = *p++ == '-';
    if (p == e || e - p > 4) return from_chars_field(s, v);
    int ex = 0;
    for (; p < e; ++p) {
      if (unsigned(*p - '0') >= 10) return from_chars_field(s, v);
      ex = ex * 10 + (*p - '0');
    }
    scale += eneg ? -ex : ex;
  }
  if (p != e || scale < -22 || scale > 22) return from_chars_field(s, v);
  const double d = scale < 0 ? double(mant) / kExactPow10[-scale] : double(mant) * kExactPow10[scale];
  v = neg ? -d : d;
  return true;
}

// The field e12_real does not take in its plain form, read by to_real: out of line, so that the
// plain form's few instructions are inlined where the fields are read.
[[gnu::noinline]] inline bool e12_other(const char* f, double& v) { return to_real({f, 12}, v); }

// The 12-character field at f in the form E12.5 (" 1.00000E+00", "-5.99681E-02"), the bulk of a
// CalculiX result file, read with the arithmetic of to_real when its value is one a single
// multiplication or division rounds (the form's exponents from -17 to +27); false, v untouched,
// for any other text.
[[gnu::always_inline]] inline bool e12_form(const char* f, double& v) {
  const auto d = [f](int i) { return unsigned(f[i] - '0'); };
  if ((f[0] == ' ' || f[0] == '-') && d(1) < 10 && f[2] == '.' && d(3) < 10 && d(4) < 10 && d(5) < 10 && d(6) < 10 &&
      d(7) < 10 && f[8] == 'E' && (f[9] == '+' || f[9] == '-') && d(10) < 10 && d(11) < 10) {
    const std::uint64_t mant = d(1) * 100000u + d(3) * 10000u + d(4) * 1000u + d(5) * 100u + d(6) * 10u + d(7);
    const int ex = int(d(10) * 10 + d(11));
    const int scale = (f[9] == '-' ? -ex : ex) - 5;
    if (scale >= -22 && scale <= 22) {
      const double x = scale < 0 ? double(mant) / kExactPow10[-scale] : double(mant) * kExactPow10[scale];
      v = f[0] == '-' ? -x : x;
      return true;
    }
  }
  return false;
}

// A 12-character field as to_real reads it: the form E12.5 inlined where the fields are read,
// any other text by to_real, out of line.
[[gnu::always_inline]] inline bool e12_real(const char* f, double& v) { return e12_form(f, v) || e12_other(f, v); }

}  // namespace core
