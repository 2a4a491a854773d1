// The plain E12.5 field of a result file (" 1.00000E+00", "-5.99681E-02") read sixteen bytes at
// once: its shape checked and its digits gathered by a few vector instructions in place of a
// dozen compares and branches, then the one conversion of e12_real, so the double is the same to
// the bit. For the readers' buffers, which keep room after their last field. And the node
// numbers of an element record, four fields at once.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/number_parse.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

// The field at f when it is of the form e12_form reads (its value then the one e12_form
// gives); false, v untouched, for any other text, which e12_other reads as e12_real
// would. The four bytes f[12..15] must be readable; their values do not matter.
[[gnu::always_inline]] inline bool e12_plain(const char* f, double& v) {
#if defined(__SSE2__)
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f));
  const __m128i x = _mm_sub_epi8(b, _mm_set1_epi8('0'));
  // A digit is a byte whose distance from '0' is at most 9.
  const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(9)), x);
  const __m128i minus = _mm_cmpeq_epi8(b, _mm_setr_epi8('-', 0, '.', 0, 0, 0, 0, 0, 'E', '-', 0, 0, 0, 0, 0, 0));
  const __m128i mark = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_setr_epi8(' ', 0, '.', 0, 0, 0, 0, 0, 'E', '+', 0, 0, 0, 0, 0, 0)), minus);
  // Digits at 1, 3-7, 10 and 11; the sign or blank, the point, the E and the exponent's sign at
  // 0, 2, 8 and 9.
  const unsigned shape = (unsigned(_mm_movemask_epi8(digit)) & 0xCFAu) | (unsigned(_mm_movemask_epi8(mark)) & 0x305u);
  if (shape != 0xFFFu) return false;
  const unsigned neg = unsigned(_mm_movemask_epi8(minus));
  // Bytes to 16-bit lanes, weighted and summed in pairs: [10 d1, d3, 1000 d4 + 100 d5, 10 d6 +
  // d7] and [0, 10 d10 + d11, 0, 0] (the bytes that are no digits weigh 0); then in pairs again:
  // [10000 (10 d1 + d3), 1000 d4 + 100 d5 + 10 d6 + d7, exponent, 0].
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi8(x, zero), _mm_setr_epi16(0, 10, 0, 1, 1000, 100, 10, 1));
  const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi8(x, zero), _mm_setr_epi16(0, 0, 10, 1, 0, 0, 0, 0));
  const __m128i sum = _mm_madd_epi16(_mm_packs_epi32(lo, hi), _mm_setr_epi16(10000, 10000, 1, 1, 0, 1, 0, 0));
  const std::uint64_t mant = std::uint32_t(_mm_cvtsi128_si32(sum) + _mm_cvtsi128_si32(_mm_shuffle_epi32(sum, 1)));
  const int ex = _mm_cvtsi128_si32(_mm_shuffle_epi32(sum, 2));
  const int scale = ((neg & 0x200u) != 0 ? -ex : ex) - 5;
  if (scale < -22 || scale > 22) return false;
  const double d = scale < 0 ? double(mant) / kExactPow10[-scale] : double(mant) * kExactPow10[scale];
  v = (neg & 1u) != 0 ? -d : d;
  return true;
#else
  return e12_form(f, v);
#endif
}

#if defined(__SSE2__)
// Four right-aligned whole number fields of 7 characters ten apart, at p, p + 10, p + 20 and
// p + 30 (the node numbers of an element record as ccx writes them), read at once: their values in
// the four lanes of v when each is of the form right_aligned7 reads (blanks, then 1 to 7 digits),
// the values it gives; false, v untouched, when any is not (then each is read on its own). The
// bytes p[0..37] must be readable; those between the fields do not matter.
[[gnu::always_inline]] inline bool right_aligned7_four(const char* p, __m128i& v) {
  // Two fields a register, in bytes 0-6 and 8-14.
  const auto two = [](const char* q) {
    std::uint64_t a, b;
    std::memcpy(&a, q, 8);
    std::memcpy(&b, q + 10, 8);
    return _mm_set_epi64x(std::int64_t(b), std::int64_t(a));
  };
  const __m128i w[2] = {two(p), two(p + 20)};
  const __m128i field = _mm_set_epi32(0x00FFFFFF, -1, 0x00FFFFFF, -1);
  __m128i q[2];
  bool plain = true;
  for (int i = 0; i < 2; ++i) {
    const __m128i x = _mm_sub_epi8(w[i], _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(9)), x);
    const unsigned d = unsigned(_mm_movemask_epi8(digit)) & 0x7F7Fu;
    const unsigned b = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(w[i], _mm_set1_epi8(' ')))) & 0x7F7Fu;
    // Each byte a blank or a digit, the blanks first (a run from the field's start: adding one
    // to it leaves no bit in common), and a digit in each field.
    plain = plain && (d | b) == 0x7F7Fu && (b & (b + 0x0101u)) == 0 && (d & 0x7Fu) != 0 && (d & 0x7F00u) != 0;
    // The digits' values (blanks and the bytes after the fields 0) to 16-bit lanes, weighted and
    // summed in pairs: [10 d0 + d1, 10 d2 + d3, 10 d4 + d5, d6] a field; then [100 (10 d0 + d1)
    // + 10 d2 + d3, 10 (10 d4 + d5) + d6] for both fields.
    const __m128i y = _mm_and_si128(x, _mm_and_si128(digit, field));
    const __m128i tens = _mm_setr_epi16(10, 1, 10, 1, 10, 1, 1, 0);
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(y, zero), tens), _mm_madd_epi16(_mm_unpackhi_epi8(y, zero), tens));
    q[i] = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 10, 1, 100, 1, 10, 1));
  }
  if (!plain) return false;
  // The first four digits times 1000 and the last three, a field a lane.
  v = _mm_madd_epi16(_mm_packs_epi32(q[0], q[1]), _mm_setr_epi16(1000, 1, 1000, 1, 1000, 1, 1000, 1));
  return true;
}
#endif

}  // namespace core
