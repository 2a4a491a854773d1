#include "core/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace core {
namespace {

// A positive decimal d[0].d[1]d[2]... x 10^exp with count digits (count 0 means zero).
struct Decimal {
  char digits[24];
  int count = 0;
  int exp = 0;
};

// Exactly rounded scientific digits of a (> 0, finite) with `precision` digits after the point,
// or the shortest digits that read back as a for a negative precision. std::to_chars rounds the
// exact binary value, ties to even. Returns the digit count and sets exp.
int sci_digits(double a, int precision, char* out, int& exp) {
  char buf[840];
  auto res = precision < 0 ? std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific)
                           : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision);
  int n = 0;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') out[n++] = *p;
  int e = 0;
  std::from_chars(p + 1 + (p[1] == '+'), res.ptr, e);
  exp = e;
  return n;
}

// a (> 0, finite) as an odd integer times 2^exponent; returns the exponent.
int odd_mantissa_exponent(double a) {
  int bin_exp = 0;
  double m = std::frexp(a, &bin_exp);
  auto mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
  return bin_exp - 53 + std::countr_zero(mant);
}

// Whether a (> 0, finite) can lie exactly half-way between two decimals of at most 17
// significant digits. Such a tie needs an exact expansion of at most 18 digits ending in 5: an
// odd mantissa times 2^e with e < -27 has 20 digits or more (5^28 > 10^19), and an integer of
// 2^75 or more would need 5^22 or more in its 53-bit odd part.
bool tie_possible(double a, int e2) { return e2 >= -27 && (e2 < 0 || a < 0x1p75); }

// All significant digits of a (> 0, finite), exactly, into out (at least 800 bytes).
int exact_digits(double a, int e2, char* out, int& exp) {
  // An odd mantissa times 2^e2 has floor(log10 a) + 1 - e2 significant digits when e2 < 0;
  // one digit more than needed costs nothing (it prints as 0).
  int mag = static_cast<int>(std::floor(std::log10(a)));
  int count = mag + 2 + (e2 < 0 ? -e2 : 0);
  count = std::clamp(count, 1, 790);
  return sci_digits(a, count - 1, out, exp);
}

// Rounds a (> 0, finite) to p significant digits (1..17), half away from zero on its exact
// decimal value. A carry into a new digit raises the exponent.
// Adds one unit in the last kept digit, carrying into a new leading digit.
void round_up(Decimal& d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.exp;
  }
}

Decimal round_significant(double a, int p) {
  Decimal d;
  char buf[800];
  int exp = 0;
  // Up to 13 digits the shortest digits that read back as a round as its exact value does: a
  // rounding boundary between the two would lie in a's rounding interval, which is narrower
  // than the spacing of 15-digit numbers, and so would itself be the shortest digits. Only
  // such a boundary (a last digit 5 just after the p kept) needs the exact digits below.
  if (p <= 13) {
    const int n = sci_digits(a, -1, buf, exp);
    if (!(n == p + 1 && buf[p] == '5')) {
      for (int i = n; i <= p; ++i) buf[i] = '0';
      const bool up = n > p && buf[p] >= '5';
      std::memcpy(d.digits, buf, static_cast<std::size_t>(p));
      d.count = p;
      d.exp = exp;
      if (up) round_up(d);
      return d;
    }
  }
  // One guard digit, rounded exactly: a guard other than 5 already tells the direction.
  sci_digits(a, p, buf, exp);
  bool up = buf[p] > '5';
  if (buf[p] == '5') {
    const int e2 = odd_mantissa_exponent(a);
    if (!tie_possible(a, e2)) {
      // Not a tie: the nearest p digits are the ones rounded half away from zero.
      sci_digits(a, p - 1, buf, exp);
    } else {
      // The guard may hide a tail just below one half, or an exact tie: look at the exact
      // expansion, which is short here.
      char exact[800];
      int exact_count = exact_digits(a, e2, exact, exp);
      std::memcpy(buf, exact, static_cast<std::size_t>(std::min(exact_count, p)));
      for (int i = exact_count; i < p; ++i) buf[i] = '0';
      up = exact_count > p && exact[p] >= '5';
    }
  }
  std::memcpy(d.digits, buf, static_cast<std::size_t>(p));
  d.count = p;
  d.exp = exp;
  if (up) round_up(d);
  return d;
}

// Rounds a (> 0, finite) to at most max_sig significant digits and at most max_dec decimals.
Decimal round_sig_and_decimals(double a, int max_sig, int max_dec) {
  char buf[800];
  int exp = 0;
  // The exponent of 17 digits is one too high only for a value within 1e-17 of the next power
  // of ten, which any rounding to 10 digits or fewer takes to that power anyway.
  sci_digits(a, 16, buf, exp);
  int p = std::min(max_sig, max_dec + exp + 1);
  if (p >= 1) return round_significant(a, p);
  exact_digits(a, odd_mantissa_exponent(a), buf, exp);
  p = max_dec + exp + 1;
  Decimal d;
  if (p >= 1) return round_significant(a, std::min(p, max_sig));
  if (p == 0 && buf[0] >= '5') {
    d.digits[0] = '1';
    d.count = 1;
    d.exp = exp + 1;
  }
  return d;
}

// Text of NaN and the infinities, right-aligned in width characters.
std::string special_text(double v, int width) {
  std::string s = std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
  if (width > static_cast<int>(s.size())) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

void append_exponent(std::string& s, int exp, int exp_digits) {
  s += exp < 0 ? '-' : '+';
  std::string e = std::to_string(exp < 0 ? -exp : exp);
  if (static_cast<int>(e.size()) < exp_digits) s.append(static_cast<std::size_t>(exp_digits) - e.size(), '0');
  s += e;
}

// v rounded to p significant digits (2..17); zero gives p zeros.
Decimal exponent_digits(double v, int p) {
  Decimal d;
  if (v != 0) return round_significant(std::fabs(v), p);
  std::memset(d.digits, '0', static_cast<std::size_t>(p));
  d.count = p;
  return d;
}

std::string exponent_text(bool negative, const Decimal& d, int exp_digits) {
  std::string s;
  s.reserve(static_cast<std::size_t>(d.count + exp_digits + 4));
  if (negative) s += '-';
  s += d.digits[0];
  s += '.';
  s.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  s += 'E';
  append_exponent(s, d.exp, exp_digits);
  return s;
}

// Exponent form: p significant digits (2..17), "E", sign and at least exp_digits digits.
std::string exponent_form(double v, int p, int exp_digits) {
  p = std::clamp(p, 2, 17);
  return exponent_text(v < 0, exponent_digits(v, p), exp_digits);
}

// General notation of a rounded decimal: trailing zeros dropped, plain for -4 <= exp < plain_limit.
std::string general_text(bool negative, Decimal d, int plain_limit) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0 || (d.count == 1 && d.digits[0] == '0')) return "0";
  std::string s;
  s.reserve(24);
  if (negative) s += '-';
  if (d.exp >= -4 && d.exp < plain_limit) {
    if (d.exp < 0) {
      s += "0.";
      s.append(static_cast<std::size_t>(-d.exp - 1), '0');
      s.append(d.digits, static_cast<std::size_t>(d.count));
    } else {
      int int_digits = d.exp + 1;
      s.append(d.digits, static_cast<std::size_t>(std::min(int_digits, d.count)));
      if (int_digits > d.count) s.append(static_cast<std::size_t>(int_digits - d.count), '0');
      if (d.count > int_digits) {
        s += '.';
        s.append(d.digits + int_digits, static_cast<std::size_t>(d.count - int_digits));
      }
    }
    return s;
  }
  s += d.digits[0];
  if (d.count > 1) {
    s += '.';
    s.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  s += 'E';
  s += std::to_string(d.exp);
  return s;
}

// Fixed text of a rounded decimal with exactly `decimals` decimals (the value has no finer digit).
std::string fixed_text(bool negative, const Decimal& d, int decimals) {
  std::string s;
  s.reserve(static_cast<std::size_t>(decimals + 24));
  bool zero = d.count == 0;
  if (negative && !zero) s += '-';
  auto digit_at = [&](int pos) {  // digit of 10^pos
    int i = d.exp - pos;
    return (!zero && i >= 0 && i < d.count) ? d.digits[i] : '0';
  };
  int top = zero ? 0 : std::max(d.exp, 0);
  for (int pos = top; pos >= 0; --pos) s += digit_at(pos);
  if (decimals > 0) {
    s += '.';
    for (int pos = -1; pos >= -decimals; --pos) s += digit_at(pos);
  }
  return s;
}

std::uint32_t pack_colour(std::int32_t r, std::int32_t g, std::int32_t b) {
  auto clamp = [](std::int32_t c) { return static_cast<std::uint32_t>(std::clamp(c, 0, 255)); };
  return clamp(r) + 256u * clamp(g) + 65536u * clamp(b);
}

}  // namespace

std::string float_to_str(double v) {
  if (!std::isfinite(v)) return special_text(v, 0);
  if (v == 0) return "0";
  return general_text(v < 0, round_significant(std::fabs(v), 15), 15);
}

std::string Num_keta(std::int32_t n, std::int32_t k) {
  std::int64_t width = k;
  if (n < 0) {
    if (width >= 2) --width;
    else if (width <= -2) ++width;
  }
  char digits[16];
  auto res = std::to_chars(digits, digits + sizeof digits, n < 0 ? -static_cast<std::int64_t>(n) : n);
  auto count = static_cast<std::int64_t>(res.ptr - digits);
  std::int64_t fill = (width < 0 ? -width : width) - count;
  char out[40];
  char* p = out;
  bool filled = k != 0 && fill >= 1 && fill <= 15;
  if (filled && width < 0) p = std::fill_n(p, fill, ' ');
  if (n < 0) *p++ = '-';
  if (filled && width > 0) p = std::fill_n(p, fill, '0');
  p = std::copy(digits, res.ptr, p);
  return std::string(out, p);
}

std::string henkan_nnn(std::int32_t nnn) {
  if (nnn < 0) return {};
  static constexpr std::int32_t kBounds[] = {1000000, 100000, 10000, 1000, 100, 10, 0};
  int blanks = 1;
  for (std::int32_t bound : kBounds) {
    if (nnn >= bound) break;
    ++blanks;
  }
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::to_string(nnn);
}

std::string henkan_xxx(double xxx) {
  if (!std::isfinite(xxx)) return special_text(xxx, 10);
  if (std::fabs(xxx) <= 1e-10) xxx = 0;
  return xxx >= 0 ? exponent_form(xxx, 6, 1) : exponent_form(xxx, 5, 1);
}

std::string henkan_xxx_k(double xxx, std::int32_t keta) {
  if (!std::isfinite(xxx)) return special_text(xxx, keta);
  if (std::fabs(xxx) <= 1e-100) xxx = 0;
  // Widths are small; clamping first keeps keta - 6 from overflowing for extreme arguments.
  int width = std::clamp(keta, -100, 100);
  return xxx >= 0 ? exponent_form(xxx, width - 5, 2) : exponent_form(xxx, width - 6, 2);
}

std::string henkan_xxx_keta_e2(double xxx, std::int32_t keta, std::int32_t e2) {
  if (e2 <= 0) {
    std::string s;
    if (!std::isfinite(xxx)) {
      s = special_text(xxx, 0);
    } else {
      Decimal d;
      if (xxx != 0) d = round_sig_and_decimals(std::fabs(xxx), 10, 10);
      s = d.exp >= 10 ? general_text(xxx < 0, d, 10) : fixed_text(xxx < 0, d, 10);
    }
    if (keta < static_cast<std::int32_t>(s.size())) s.resize(static_cast<std::size_t>(std::max(keta, 0)));
    return s;
  }
  if (!std::isfinite(xxx)) return special_text(xxx, keta);
  double mag = std::fabs(xxx);
  if ((e2 == 1 && mag <= 1e-9) || (e2 == 2 && mag <= 1e-99)) xxx = 0;
  if (e2 <= 2 && mag >= 1e100) e2 = 3;
  if (e2 == 1 && mag >= 1e10) e2 = 2;
  const int width = std::clamp(keta, -100, 100);
  int exp_digits = std::min(e2, 100);
  auto digits_for = [&](int exp_width) {
    return std::clamp(width - exp_width - (xxx >= 0 ? 3 : 4), 2, 17);
  };
  Decimal d = exponent_digits(xxx, digits_for(exp_digits));
  // A rounding that carries up to 1E+10 or 1E+100 needs one exponent digit more: widen as for
  // such magnitudes, so that the field keeps its width.
  if ((exp_digits == 1 && d.exp >= 10) || (exp_digits == 2 && d.exp >= 100)) {
    ++exp_digits;
    d = exponent_digits(xxx, digits_for(exp_digits));
  }
  return exponent_text(xxx < 0, d, exp_digits);
}

std::string Sishago(double x1, std::int32_t k) {
  if (!std::isfinite(x1)) return special_text(x1, 0);
  int decimals = std::clamp(x1 >= 0 ? k : k - 1, 0, 15);
  double scaled = x1 * std::pow(10.0, decimals);
  // Half away from zero as integer part of |x| + 0.5; from 2^52 on every double is an integer
  // already and adding 0.5 would round.
  double mag = std::fabs(scaled);
  double rounded = mag < 4503599627370496.0 ? std::trunc(mag + 0.5) : mag;
  if (!std::isfinite(rounded)) return special_text(scaled, 0);
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 0);
  std::string digits(buf, res.ptr);
  if (static_cast<int>(digits.size()) <= decimals)
    digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  std::string s;
  if (x1 < 0 && rounded != 0) s += '-';
  s.append(digits, 0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    s += '.';
    s.append(digits, digits.size() - static_cast<std::size_t>(decimals), std::string::npos);
  }
  return s;
}

std::string change_to_Unix(const std::string& source) { return source + "\\n"; }

std::uint32_t RColor(std::int32_t r, std::int32_t g, std::int32_t b) { return pack_colour(r, g, b); }

std::uint32_t RColord(double r, double g, double b) {
  auto component = [](double c) {
    if (std::isnan(c)) return 0;  // no colour can be read from NaN: black component
    c = std::clamp(c, 0.0, 255.0);
    return static_cast<std::int32_t>(std::nearbyint(c));  // default rounding: half to even
  };
  return pack_colour(component(r), component(g), component(b));
}

double Sgn(double x1) { return x1 < 0 ? -1.0 : 1.0; }

}  // namespace core
