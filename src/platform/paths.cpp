#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>

#include "platform/encoding.h"
#include "platform/platform.h"

namespace platform {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Windows refuses these in a name; * and ? only where a pattern is meant.
bool forbidden_in_name(unsigned char c, bool allow_wildcards) {
  if (c < 0x20) return true;
  switch (c) {
    case '<': case '>': case ':': case '"': case '|':
      return true;
    case '*': case '?':
      return !allow_wildcards;
    default:
      return false;
  }
}

// Appends the names of text (below a drive root) to out, applying "." and "..". The second
// byte of a double-byte character is never a separator nor checked: '\' and '|' occur there.
// A name is the bytes between two separators, taken whole (every file a reader opens passes
// here, and a byte at a time costs several calls a byte in an unoptimised build).
bool append_names(std::string_view text, bool allow_wildcards, std::vector<std::string>& out) {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t start = 0;
  auto finish = [&](std::size_t end) {
    const std::string_view name = text.substr(start, end - start);
    if (name == "..") {
      if (!out.empty()) out.pop_back();
    } else if (!name.empty() && name != ".") {
      out.emplace_back(name);
    }
    start = end + 1;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (is_sjis_lead(c) && i + 1 < n) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') {
      finish(i);
      continue;
    }
    if (forbidden_in_name(c, allow_wildcards)) return false;
  }
  finish(n);
  return true;
}

// Whether the path text ends in a separator that is not the second byte of a character.
bool ends_in_separator(std::string_view text) {
  bool last_was_separator = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (is_sjis_lead(c) && i + 1 < text.size()) {
      ++i;
      last_was_separator = false;
    } else {
      last_was_separator = is_separator(char(c));
    }
  }
  return last_was_separator;
}

// Folds one code point to the upper case Windows compares names in.
char32_t fold_case(char32_t c) {
  struct Range {
    char32_t first, last, minus;
  };
  static constexpr Range kRanges[] = {
      {U'a', U'z', 0x20},          // ASCII
      {0x00E0, 0x00F6, 0x20},      // Latin-1
      {0x00F8, 0x00FE, 0x20},
      {0x03B1, 0x03C1, 0x20},      // Greek
      {0x03C3, 0x03C9, 0x20},
      {0x0430, 0x044F, 0x20},      // Cyrillic
      {0x0450, 0x045F, 0x50},
      {0xFF41, 0xFF5A, 0x20},      // full-width Latin
  };
  for (const Range& r : kRanges) {
    if (c >= r.first && c <= r.last) return c - r.minus;
  }
  if (c == 0x03C2) return 0x03A3;  // final sigma
  if (c == 0x00FF) return 0x0178;
  return c;
}

// Reads the next code point of UTF-8 text; a byte that starts no valid sequence reads as a
// value of its own that no letter folds to.
char32_t next_code_point(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0x110000 + c;
  }
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0x110000 + c;
    }
    cp = (cp << 6) | (t & 0x3F);
  }
  i += n;
  return cp;
}

bool path_entry_exists(const std::string& linux_path) {
  struct stat st{};
  return lstat(linux_path.c_str(), &st) == 0;
}

bool is_linux_dir(const std::string& linux_path) {
  struct stat st{};
  return stat(linux_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The entry of folder whose name equals name without regard to case; the first in byte
// order when several do (a Linux folder may hold "a" and "A").
std::optional<std::string> find_ignoring_case(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = readdir(dir)) {
    std::string_view entry(e->d_name);
    if (names_equal_ignoring_case(entry, name) && (!best || entry < *best)) best = std::string(entry);
  }
  closedir(dir);
  return best;
}

}  // namespace

bool names_equal_ignoring_case(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (fold_case(next_code_point(a, i)) != fold_case(next_code_point(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

std::optional<WindowsPath> parse_windows_path(std::string_view current_folder,
                                              std::string_view win_path, bool allow_wildcards) {
  if (win_path.empty()) return std::nullopt;
  WindowsPath out;
  std::string_view rest = win_path;
  bool from_root = false;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (!is_drive_letter(rest[0])) return std::nullopt;
    out.drive = upper_ascii(rest[0]);
    rest.remove_prefix(2);
    from_root = !rest.empty() && is_separator(rest[0]);
  } else if (is_separator(rest[0])) {
    if (rest.size() >= 2 && is_separator(rest[1])) return std::nullopt;  // network path
    from_root = true;
  }
  if (!from_root || out.drive == 0) {
    // Completed from the current folder: its drive, and its names for a relative path
    // (a path relative on another drive starts at that drive's root).
    if (current_folder.size() < 3 || current_folder[1] != ':' || !is_separator(current_folder[2]) ||
        !is_drive_letter(current_folder[0]))
      return std::nullopt;
    char current_drive = upper_ascii(current_folder[0]);
    if (out.drive == 0) out.drive = current_drive;
    if (!from_root && out.drive == current_drive &&
        !append_names(current_folder.substr(3), false, out.names))
      return std::nullopt;
  }
  if (!append_names(rest, allow_wildcards, out.names)) return std::nullopt;
  out.trailing_separator = !out.names.empty() && ends_in_separator(rest);
  return out;
}

std::optional<WindowsPath> parse_windows_path(const Platform& p, std::string_view win_path) {
  return parse_windows_path(p.current_folder, win_path);
}

std::string windows_path_text(const WindowsPath& path) {
  std::string out{path.drive, ':', '\\'};
  for (std::size_t i = 0; i < path.names.size(); ++i) {
    if (i > 0) out += '\\';
    out += path.names[i];
  }
  if (path.trailing_separator && !path.names.empty()) out += '\\';
  return out;
}

std::optional<std::string> full_windows_path(const Platform& p, std::string_view win_path) {
  auto parsed = parse_windows_path(p, win_path);
  if (!parsed) return std::nullopt;
  return windows_path_text(*parsed);
}

std::string drive_folder(const Environment& env, char drive) {
  drive = upper_ascii(drive);
  if (drive == 'Z') return "/";
  std::string root = env.root;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return join(root, std::string(1, drive));
}

std::optional<std::string> linux_path_of(const Environment& env, const WindowsPath& path) {
  if (!is_drive_letter(path.drive)) return std::nullopt;
  const std::string root = drive_folder(env, path.drive);
  std::vector<std::string> utf8_names;
  utf8_names.reserve(path.names.size());
  for (const std::string& name : path.names) {
    auto utf8 = cp932_to_utf8_exact(name);
    if (!utf8) return std::nullopt;
    utf8_names.push_back(std::move(*utf8));
  }
  // When the path as written exists, so does every folder on it, each under its name as
  // written, and that is what the name-by-name walk below would find: one lstat for the whole
  // path instead of one a name. The same holds for the folder of the last name, after which
  // only the last name needs looking for.
  std::string exact = root;
  for (std::size_t k = 0; k + 1 < utf8_names.size(); ++k) exact = join(exact, utf8_names[k]);
  std::size_t first_to_walk = 0;
  std::string linux_path = root;
  if (!utf8_names.empty()) {
    const std::string full = join(exact, utf8_names.back());
    if (path_entry_exists(full)) return full;
    if (utf8_names.size() >= 2 && path_entry_exists(exact)) {
      first_to_walk = utf8_names.size() - 1;
      linux_path = std::move(exact);
    }
  }
  bool resolving = true;  // the folders so far exist, so the next name may differ in case
  for (std::size_t k = first_to_walk; k < utf8_names.size(); ++k) {
    const std::string& utf8 = utf8_names[k];
    std::string candidate = join(linux_path, utf8);
    // From the folder of the last name on, the whole path as written was just found missing.
    if (resolving && (first_to_walk > 0 || !path_entry_exists(candidate))) {
      if (auto found = find_ignoring_case(linux_path, utf8)) {
        candidate = join(linux_path, *found);
      } else {
        resolving = false;
      }
    }
    linux_path = std::move(candidate);
  }
  return linux_path;
}

std::optional<std::string> windows_to_linux_path(const Platform& p, std::string_view win_path) {
  auto parsed = parse_windows_path(p, win_path);
  if (!parsed) return std::nullopt;
  return linux_path_of(p.env, *parsed);
}

std::optional<std::string> linux_to_windows_path(std::string_view linux_path) {
  if (linux_path.empty() || linux_path.find('\\') != std::string_view::npos) return std::nullopt;
  // '/' never occurs inside a UTF-8 character, so the separators change before converting.
  std::string utf8(linux_path);
  for (char& c : utf8) {
    if (c == '/') c = '\\';
  }
  auto cp932 = utf8_to_cp932_exact(utf8);
  if (!cp932) return std::nullopt;
  if (linux_path[0] == '/') return "Z:" + *cp932;
  return cp932;
}

bool set_current_folder(Platform& p, std::string_view win_path) {
  auto parsed = parse_windows_path(p, win_path);
  if (!parsed) return false;
  auto linux_path = linux_path_of(p.env, *parsed);
  if (!linux_path || !is_linux_dir(*linux_path)) return false;
  parsed->trailing_separator = false;
  p.current_folder = windows_path_text(*parsed);
  return true;
}

}  // namespace platform
