/*
 * Tests run batches before they are started and reads back the listing they leave. KTDir_check_B
 * feeds a batch file's lines to KTDir_check and hands the caller an empty string or a refusal
 * text. batch_dir_check is a looser test of one line that ignores drive and folder. youryou_ktdir
 * turns the finished listing into a size.
 */
#include "solver/run_listing.h"

#include <string_view>

#include "core/app_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"

namespace solver {

bool KTDir_check(const State& st, const std::string& buf) {
  // The shortest line that can pass is "dir > c:\tolvatemp\ktdir.out": 4 characters for "dir " and
  // 24 for the unquoted target.
  if (buf.size() < 28) return false;
  const std::string line = core::lower_ascii(buf);
  const std::string drive = core::lower_ascii(st.app.work_folder.substr(0, 2));
  const std::string plain = "> " + drive + "\\tolvatemp\\ktdir.out";
  const std::string quoted = "> \"" + drive + "\\tolvatemp\\ktdir.out\"";
  // Positions 1 .. length - 23 for both words, independently of each other.
  const std::size_t last = line.size() - 23;
  bool has_dir = false, has_target = false;
  for (std::size_t p = 0; p < last; ++p) {
    has_dir = has_dir || line.compare(p, 4, "dir ") == 0;
    has_target = has_target || line.compare(p, plain.size(), plain) == 0 ||
                 line.compare(p, quoted.size(), quoted) == 0;
  }
  return has_dir && has_target;
}

std::string KTDir_check_B(State& st, const std::string& batch) {
  // The refusal is the starting value, so a batch that cannot be read is refused too.
  std::string result = "バッチファイル " + batch + " が不適切です";
  if (auto lines = platform::read_lines(st.plat, batch)) {
    for (std::size_t i = 1; i < lines->size(); ++i) {
      if (KTDir_check(st, (*lines)[i])) result.clear();
    }
  }
  // No settling wait: the batch file was written whole and renamed into place.
  return result;
}

bool batch_dir_check(const std::string& buf) {
  if (buf.size() <= 18) return false;
  const std::string line = core::lower_ascii(buf);
  std::size_t dir = std::string::npos, gt = std::string::npos, listing = std::string::npos;
  // Later hits overwrite earlier ones, so the last positions are compared. Stopping at the ninth
  // character from the end keeps the "dir" inside a closing "ktdir.out" from counting.
  for (std::size_t p = 0; p + 8 < line.size(); ++p) {
    if (line.compare(p, 3, "dir") == 0) dir = p;
    if (line[p] == '>') gt = p;
    if (line.compare(p, 9, "ktdir.out") == 0) listing = p;
  }
  return dir != std::string::npos && gt != std::string::npos && listing != std::string::npos && dir < gt &&
         gt < listing;
}

std::int64_t youryou_ktdir(State& st, const std::string& listing) {
  auto lines = platform::read_lines(st.plat, listing);
  if (!lines) return 0;
  std::int64_t size = 0;
  for (std::size_t i = 0; i < lines->size() && i < 8; ++i) {
    std::string_view line = (*lines)[i];
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < 4 || line[line.size() - 4] != '.') continue;
    const std::size_t last_blank = line.rfind(' ');
    // With the only blank at 0 there is no field before it, and last_blank - 1 would wrap round.
    if (last_blank == std::string_view::npos || last_blank == 0) continue;
    const std::size_t blank_before = line.rfind(' ', last_blank - 1);
    const std::size_t from = blank_before == std::string_view::npos ? 0 : blank_before + 1;
    std::string_view field = line.substr(from, last_blank - from);
    // The final comma and three digits dropped: thousands of bytes, truncated.
    std::string digits;
    // A field "12,345,678" loses ",678" and gives 12345; four characters or fewer give 0.
    if (field.size() > 4) {
      for (char c : field.substr(0, field.size() - 4)) {
        if (c != ',') digits += c;
      }
    }
    std::int64_t value = 0;
    bool number = !digits.empty();
    for (char c : digits) {
      if (c < '0' || c > '9' || value > 1'000'000'000'000) {
        number = false;
        break;
      }
      value = value * 10 + (c - '0');
    }
    // A later matching line replaces the size, even with 0.
    size = number ? value : 0;
  }
  return size;
}

}  // namespace solver
