// Line ends counted sixteen bytes at a time: the deck readers' fast path counts the lines of
// every chunk and of every record it parses, each byte of a large file twice, and a loop of one
// byte a step cost as much as the parsing of a node line.
#pragma once

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

// The '\n' bytes in [p, e).
inline std::size_t count_line_ends(const char* p, const char* e) {
  std::size_t n = 0;
#if defined(__SSE2__)
  const __m128i nl = _mm_set1_epi8('\n');
  while (e - p >= 16) {
    // Each byte of the sum counts at most 255 blocks before it is added up.
    const std::size_t blocks = std::min<std::size_t>(std::size_t(e - p) / 16, 255);
    __m128i sum = _mm_setzero_si128();
    for (std::size_t b = 0; b < blocks; ++b, p += 16)
      sum = _mm_sub_epi8(sum, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), nl));
    const __m128i s = _mm_sad_epu8(sum, _mm_setzero_si128());
    n += std::size_t(_mm_cvtsi128_si64(s)) + std::size_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(s, s)));
  }
#endif
  for (; p < e; ++p) n += *p == '\n';
  return n;
}

}  // namespace core
