// A listing being read line by line into a result image: the line cursor over the mapped file,
// field conversions that end the read with the file and line named, and the digit and blank
// tests of single columns that the listing layouts use.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "post/listing_file.h"
#include "post/result_image.h"

namespace post {

inline bool digit_at(std::string_view l, std::size_t c) { return c <= l.size() && l[c - 1] >= '0' && l[c - 1] <= '9'; }
inline bool blank_at(std::string_view l, std::size_t c) { return c > l.size() || l[c - 1] == ' '; }
// Characters c .. c+w-1 (1-based) equal `text`. (The first character is compared alone first:
// most lines a reader asks this of differ there.)
inline bool text_at(std::string_view l, std::size_t c, std::string_view text) {
  if (text.empty()) return true;
  return c >= 1 && c - 1 + text.size() <= l.size() && l[c - 1] == text[0] &&
         std::memcmp(l.data() + c - 1, text.data(), text.size()) == 0;
}

class ListingCursor {
 public:
  ListingCursor(const LoadedFile& file, const std::string& name) : name_(name) {
    L.p = file.data();
    L.end = file.data() + file.size();
  }
  ListingCursor(StreamedFile& file, const std::string& name) : name_(name) {
    L.p = L.end = nullptr;
    L.source = &file;
  }

  // Bytes of the file after the current line.
  std::size_t bytes_left() const { return L.source ? L.source->bytes_after(L.p) : std::size_t(L.end - L.p); }

  // The read cannot go on: the message names the file and the current line.
  [[noreturn]] void fail(const std::string& en, const std::string& ja) const { throw line_error(name_, L.line, en, ja); }

  std::int64_t integer(std::string_view l, std::size_t c, std::size_t w) const {
    std::int64_t v = 0;
    if (!to_int(cols(l, c, w), v))
      fail("not a whole number in columns " + range(c, w) + ": \"" + std::string(cols(l, c, w)) + "\"",
           range(c, w) + " 桁が整数ではありません: \"" + std::string(cols(l, c, w)) + "\"");
    return v;
  }
  double real(std::string_view l, std::size_t c, std::size_t w) const {
    double v = 0;
    if (!to_real(cols(l, c, w), v))
      fail("not a number in columns " + range(c, w) + ": \"" + std::string(cols(l, c, w)) + "\"",
           range(c, w) + " 桁が数値ではありません: \"" + std::string(cols(l, c, w)) + "\"");
    return v;
  }

  // Skips lines until `count` lines have been read in all; false at the end of the file.
  bool skip_to(std::int64_t count) {
    while (L.line < count)
      if (!L.next()) return false;
    return true;
  }

  const std::string& name() const { return name_; }

  Lines L{};

 private:
  static std::string range(std::size_t c, std::size_t w) { return std::to_string(c) + "-" + std::to_string(c + w - 1); }
  const std::string& name_;
};

// Fields read by a worker, which cannot end the read: a field that is not a number reads as 0
// and, like any other fault, marks the record bad, and the reader reads its line again itself
// to report it.
struct QuietFields {
  bool bad = false;
  std::int64_t integer(std::string_view l, std::size_t c, std::size_t w) {
    std::int64_t v = 0;
    if (!to_int(cols(l, c, w), v)) bad = true;
    return v;
  }
  double real(std::string_view l, std::size_t c, std::size_t w) {
    double v = 0;
    if (!to_real(cols(l, c, w), v)) bad = true;
    return v;
  }
  void fail(const std::string&, const std::string&) { bad = true; }
};

}  // namespace post
