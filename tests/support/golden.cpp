/*
 * Compares bytes a test produced with expected bytes stored under tests/data and words the failure
 * for a person to read. A file comparison loads the produced file, then the stored one, and passes
 * both to a byte-for-byte check that stops at the first difference. Failures travel back as gtest
 * assertion results, so an unreadable file fails with its path.
 */
#include "support/golden.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/encoding.h"

namespace {

// The line of `bytes` that holds offset `at`, without its LF.
std::string_view line_at(std::string_view bytes, std::size_t at) {
  at = std::min(at, bytes.size());
  // The search starts one byte before the offset, so an offset on an LF belongs to the line that
  // LF ends: in "ab\ncd" offset 2 gives "ab" and offset 3 gives "cd". Offset 0 is handled apart
  // because at - 1 would wrap.
  const std::size_t lf = at == 0 ? std::string_view::npos : bytes.rfind('\n', at - 1);
  const std::size_t begin = lf == std::string_view::npos ? 0 : lf + 1;
  std::size_t end = bytes.find('\n', at);
  if (end == std::string_view::npos) end = bytes.size();
  return bytes.substr(begin, end - begin);
}

// A line as readable UTF-8: the CP932 text converted, control bytes escaped.
std::string shown(std::string_view line) {
  std::string escaped;
  for (unsigned char c : line) {
    if (c == '\r') {
      // Escaping comes before conversion; CP932 trail bytes start at 0x40 and exclude 0x7F, so no
      // two-byte character is split.
      escaped += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
      escaped += hex;
    } else {
      escaped += char(c);
    }
  }
  return "\"" + platform::cp932_to_utf8(escaped) + "\"";
}

}  // namespace

std::string golden_path(const std::string& name) {
  // tests/support/golden.cpp -> tests/data/name. The build names sources relative to the build
  // folder, which is where the test programs are linked.
  std::filesystem::path here(__FILE__);
  // A relative path is resolved from the executable's folder, so the current directory does not
  // matter.
  if (here.is_relative()) here = std::filesystem::read_symlink("/proc/self/exe").parent_path() / here;
  return (here.parent_path().parent_path() / "data" / name).string();
}

::testing::AssertionResult read_all_bytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "cannot read " << path;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return ::testing::AssertionSuccess();
}

std::string read_all(const std::string& path) {
  std::string bytes;
  // An unreadable file and an empty one both give an empty string.
  if (!read_all_bytes(path, bytes)) bytes.clear();
  return bytes;
}

::testing::AssertionResult same_bytes(std::string_view produced, std::string_view expected) {
  const auto diff = std::mismatch(produced.begin(), produced.end(), expected.begin(), expected.end());
  // Both ends must be reached: "abc" against "abcd" stops at offset 3 with only the produced side
  // used up, and fails.
  if (diff.first == produced.end() && diff.second == expected.end()) return ::testing::AssertionSuccess();
  const std::size_t at = std::size_t(diff.first - produced.begin());
  const std::size_t line = 1 + std::size_t(std::count(produced.begin(), produced.begin() + std::ptrdiff_t(at), '\n'));
  std::ostringstream msg;
  msg << "first difference at byte offset " << at << ", line " << line << " (produced " << produced.size()
      << " bytes, expected " << expected.size() << ")\n"
      << "  produced: " << shown(line_at(produced, at)) << (at >= produced.size() ? " <ends here>" : "") << "\n"
      << "  expected: " << shown(line_at(expected, at)) << (at >= expected.size() ? " <ends here>" : "");
  return ::testing::AssertionFailure() << msg.str();
}

::testing::AssertionResult matches_golden(std::string_view produced, const std::string& name) {
  std::string expected;
  if (auto r = read_all_bytes(golden_path(name), expected); !r) return r;
  if (auto r = same_bytes(produced, expected); !r) return ::testing::AssertionFailure() << name << ": " << r.message();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult file_matches_golden(const std::string& path, const std::string& name) {
  std::string produced;
  if (auto r = read_all_bytes(path, produced); !r) return r;
  return matches_golden(produced, name);
}
