#include "platform/encoding.h"

#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

// The number of bytes of the UTF-8 sequence that begins with c; 1 for a byte that cannot
// begin one, so that a bad byte is skipped alone.
std::size_t utf8_sequence_length(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF4) return 4;
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC2) return 2;
  return 1;
}

// How far to skip past an input sequence that the converter refused: one CP932 byte (the
// next may be a good character of its own); for UTF-8 the lead byte with the continuation
// bytes that follow it, so a cut or unmappable character gives one '?'.
std::size_t bad_sequence_length(bool from_cp932, std::string_view rest) {
  if (from_cp932) return 1;
  std::size_t n = utf8_sequence_length(static_cast<unsigned char>(rest[0]));
  std::size_t k = 1;
  while (k < n && k < rest.size() && (static_cast<unsigned char>(rest[k]) & 0xC0) == 0x80) ++k;
  return k;
}

// Runs iconv over the text. With replace, every refused sequence becomes '?'; without it
// the first refusal ends the conversion with no value.
std::optional<std::string> convert(const char* to, const char* from, std::string_view text,
                                   bool replace) {
  // Plain ASCII reads the same in both: most paths and lines need no converter.
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return std::string(text);
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (!replace) return std::nullopt;
    return std::string(text);  // no converter: keep the bytes rather than lose them
  }
  const bool from_cp932 = std::string_view(from) == "CP932";
  out.reserve(text.size() * 3 / 2 + 16);
  char buffer[4096];
  std::size_t pos = 0;
  bool failed = false;
  while (pos < text.size()) {
    char* in = const_cast<char*>(text.data() + pos);
    std::size_t in_left = text.size() - pos;
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    std::size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
    int err = errno;
    out.append(buffer, std::size_t(dst - buffer));
    pos = std::size_t(in - text.data());
    if (r != std::size_t(-1)) break;
    if (err == E2BIG) continue;
    if (!replace) {
      failed = true;
      break;
    }
    // EILSEQ or EINVAL (a sequence cut off at the end): mark it and go on.
    out.push_back('?');
    pos += bad_sequence_length(from_cp932, text.substr(pos));
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  if (failed) return std::nullopt;
  return out;
}

}  // namespace

std::string cp932_to_utf8(std::string_view cp932) {
  return *convert("UTF-8", "CP932", cp932, true);
}

std::string utf8_to_cp932(std::string_view utf8) {
  return *convert("CP932", "UTF-8", utf8, true);
}

std::optional<std::string> cp932_to_utf8_exact(std::string_view cp932) {
  return convert("UTF-8", "CP932", cp932, false);
}

std::optional<std::string> utf8_to_cp932_exact(std::string_view utf8) {
  return convert("CP932", "UTF-8", utf8, false);
}

}  // namespace platform
