// Checks of produced files against golden files kept in tests/data, and write-read-compare
// round trips of file formats. The failure messages point at the first difference: its line
// number, both lines and the byte offset, so a broken writer shows where it went wrong.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

// The path of a file in tests/data.
std::string golden_path(const std::string& name);

// The bytes of a file; the failure says when it cannot be read.
::testing::AssertionResult read_all_bytes(const std::string& path, std::string& bytes);
// The bytes of a file, empty when it cannot be read (for checks of its text).
std::string read_all(const std::string& path);

// Byte for byte equality of `produced` with `expected`. On a mismatch: the first differing
// line (1-based, lines end at LF), both lines as UTF-8 (read as CP932) with CR and other
// control bytes shown as \r, \xNN, and the offset of the first differing byte.
::testing::AssertionResult same_bytes(std::string_view produced, std::string_view expected);

// A produced buffer, or the file at a path, against the golden file `name` of tests/data.
::testing::AssertionResult matches_golden(std::string_view produced, const std::string& name);
::testing::AssertionResult file_matches_golden(const std::string& path, const std::string& name);

// Writes `original` through `write` to `path`, reads it back through `read`, and compares the
// value read with the original (`equal`, which may explain a difference through its message).
// The value read is then written again to `path` + ".again" and both files must be the same
// bytes, so that nothing is lost or reordered between the writer and the reader.
template <class T>
::testing::AssertionResult write_read_compare(
    const T& original, const std::string& path,
    const std::function<bool(const T&, const std::string&)>& write,
    const std::function<bool(const std::string&, T&)>& read,
    const std::function<::testing::AssertionResult(const T&, const T&)>& equal) {
  if (!write(original, path)) return ::testing::AssertionFailure() << "writing " << path << " failed";
  T back{};
  if (!read(path, back)) return ::testing::AssertionFailure() << "reading " << path << " back failed";
  if (auto same = equal(original, back); !same) return ::testing::AssertionFailure() << "read back differs: " << same.message();
  const std::string again = path + ".again";
  if (!write(back, again)) return ::testing::AssertionFailure() << "writing " << again << " failed";
  std::string first, second;
  if (auto r = read_all_bytes(path, first); !r) return r;
  if (auto r = read_all_bytes(again, second); !r) return r;
  if (auto r = same_bytes(second, first); !r)
    return ::testing::AssertionFailure() << "second write differs from the first: " << r.message();
  return ::testing::AssertionSuccess();
}
