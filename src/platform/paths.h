// Windows paths inside the program, Linux paths at the file system. Drive X: is the folder
// <env.root>/X, drive Z: is /. Names resolve without regard to case, as on Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Environment;
struct Platform;

// A Windows path taken apart: the drive letter (upper case) and the names below the drive
// root, with "." and ".." applied. The names are CP932 bytes.
struct WindowsPath {
  char drive = 0;
  std::vector<std::string> names;
  bool trailing_separator = false;  // the text ended in '\' or '/'
};

// Takes a Windows path apart; relative paths ("a\b", "\a", "D:a") are completed from the
// current folder. Both '\' and '/' separate (a '\' that is the second byte of a double-byte
// character does not). No value for an empty path, a network path (\\server\share), a
// drive that is not a letter, or a name holding < > : " | ? * or a control character.
std::optional<WindowsPath> parse_windows_path(const Platform& p, std::string_view win_path);
// The same against a given current folder (an absolute Windows path); allow_wildcards lets
// names hold * and ? (patterns of the batch runner's del and copy).
std::optional<WindowsPath> parse_windows_path(std::string_view current_folder,
                                              std::string_view win_path,
                                              bool allow_wildcards = false);
// The text of a parsed path: "D:\A\b.txt", "D:\" for a drive root.
std::string windows_path_text(const WindowsPath& path);

// The absolute Windows form ("D:\A\b.txt") of a path, as GetFullPathName gives it.
std::optional<std::string> full_windows_path(const Platform& p, std::string_view win_path);

// The Linux folder of a drive: <root>/<letter> (upper case), "/" for Z.
std::string drive_folder(const Environment& env, char drive);

// The Linux path (UTF-8) of a Windows path. Each existing name is matched without regard to
// case; the names from the first missing one on are kept as given. No value when the path
// is not usable (see parse_windows_path) or a name is not valid CP932.
std::optional<std::string> windows_to_linux_path(const Platform& p, std::string_view win_path);

// The Windows form of a Linux path given on the command line or by a file dialog: an
// absolute path becomes Z:\..., a relative one keeps its form with '\' separators. No value
// when a name cannot be written in CP932 or holds a '\'.
std::optional<std::string> linux_to_windows_path(std::string_view linux_path);

// The Linux path of a parsed Windows path (see windows_to_linux_path).
std::optional<std::string> linux_path_of(const Environment& env, const WindowsPath& path);

// Makes an existing folder the current folder (SetCurrentDirectory); false, and nothing
// changes, when it does not exist.
bool set_current_folder(Platform& p, std::string_view win_path);

// Two names equal without regard to case as Windows compares them (Latin, Greek, Cyrillic
// and full-width letters). Both are UTF-8.
bool names_equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace platform
