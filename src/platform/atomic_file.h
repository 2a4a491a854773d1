// Writing a file beside its target and putting it in place in one rename: the steps shared by
// the whole-file writes, the line writer and the copy. Used inside the platform layer only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::detail {

// A file Windows would refuse to change: no write permission for anyone (the read-only
// attribute), or none for this process.
bool is_read_only(const std::string& linux_path);

// The path a new version of linux_path is renamed onto: the file a symbolic link points to,
// else the path itself. No value when the target exists and is no regular file (a folder, a
// device, a pipe) or is read-only, or its folder does not exist.
std::optional<std::string> replaceable_target(const std::string& linux_path);

// A temporary file in the target's folder, created new (never an existing file).
// What a temporary's name adds to its target's name (before a random part).
inline constexpr const char* kTempSuffix = ".tolva-tmp-";

struct TempFile {
  int fd = -1;
  std::string path;
};
std::optional<TempFile> create_temp_beside(const std::string& target);

// Writes every byte, retrying short writes; false on an error.
bool write_all(int fd, std::string_view bytes);

// Flushes and closes the temporary file and renames it onto the target; with replace_existing
// false an existing target makes it fail. The temporary file is gone afterwards either way.
bool install_temp(TempFile& temp, const std::string& target, bool replace_existing);

// Closes and removes the temporary file.
void drop_temp(TempFile& temp);

}  // namespace platform::detail
