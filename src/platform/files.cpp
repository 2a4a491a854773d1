/*
 * Carries out file operations named by Windows paths with Linux system calls, reporting failure
 * through the return value. A path is first resolved to a Linux one, and a path that cannot be
 * resolved ends the operation. Copies go into a temporary file beside the target, which is
 * installed once all bytes are written; moves try a rename and fall back to such a copy across
 * file systems. Whole-file reads share one bounded loop, and line reading splits its result. No
 * state is kept between calls, so each call sees the disk as it is then.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/atomic_file.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Follows links, so a link counts as what it points to and a dangling one gives no value. Callers
// that must act on the link itself use lstat instead.
std::optional<struct stat> stat_of(const std::string& linux_path) {
  struct stat st{};
  if (stat(linux_path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

std::optional<struct stat> stat_of(const Platform& p, std::string_view path) {
  auto linux_path = windows_to_linux_path(p, path);
  if (!linux_path) return std::nullopt;
  return stat_of(*linux_path);
}

// An inode number is unique within one device only, so both must match. Two hard links to one file
// count as the same entry.
bool same_entry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies the bytes of an open file into a new temporary file beside target and puts it in
// place; the temporary file keeps the source's permissions.
bool copy_into_place(int source_fd, mode_t mode, const std::string& target, bool replace_existing) {
  auto temp = detail::create_temp_beside(target);
  if (!temp) return false;
  // The mask keeps the permission bits and drops the file type: 0100644 becomes 0644.
  fchmod(temp->fd, mode & 07777);
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(source_fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal has lost nothing and is tried again; other errors drop the
      // temporary file, leaving the target as it was.
      if (errno == EINTR) continue;
      detail::drop_temp(*temp);
      return false;
    }
    if (!detail::write_all(temp->fd, std::string_view(buffer, std::size_t(n)))) {
      detail::drop_temp(*temp);
      return false;
    }
  }
  return detail::install_temp(*temp, target, replace_existing);
}

bool copy_linux_file(const std::string& from, const std::string& target, bool replace_existing) {
  int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  // The checks use the open descriptor, so they describe the very file whose bytes are copied,
  // even if the name is given to another file meanwhile.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            copy_into_place(fd, st.st_mode, target, replace_existing);
  close(fd);
  return ok;
}

// The Linux path for the target of a rename that only changes the case of a name: the
// resolved folder with the last name as the caller wrote it.
std::optional<std::string> path_with_given_last_name(const Platform& p, std::string_view path) {
  auto parsed = parse_windows_path(p, path);
  if (!parsed || parsed->names.empty()) return std::nullopt;
  std::string last = parsed->names.back();
  parsed->names.pop_back();
  auto folder = linux_path_of(p.env, *parsed);
  auto name = cp932_to_utf8_exact(last);
  if (!folder || !name) return std::nullopt;
  // A folder that already ends in a slash gets no second one.
  return (folder->back() == '/' ? *folder : *folder + "/") + *name;
}

}  // namespace

// Anything but a folder counts here, devices and pipes included; special_file_exists tells those
// apart.
bool file_exists(const Platform& p, std::string_view path) {
  auto st = stat_of(p, path);
  return st && !S_ISDIR(st->st_mode);
}

bool dir_exists(const Platform& p, std::string_view path) {
  auto st = stat_of(p, path);
  return st && S_ISDIR(st->st_mode);
}

bool special_file_exists(const Platform& p, std::string_view path) {
  auto st = stat_of(p, path);
  return st && !S_ISDIR(st->st_mode) && !S_ISREG(st->st_mode);
}

bool drive_exists(const Platform& p, char drive) {
  // Other characters are refused before a folder name is built from them.
  if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'))) return false;
  auto st = stat_of(drive_folder(p.env, drive));
  return st && S_ISDIR(st->st_mode);
}

bool create_drive(const Platform& p, char drive) {
  if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'))) return false;
  std::string folder = drive_folder(p.env, drive);
  // The root itself may be missing on a first start (~/.tolvanrix).
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    // Results are ignored because parents that exist make mkdir fail; the check at the end
    // decides. The search starts at 1 to skip the leading slash, so "/a/b/c" makes "/a", then
    // "/a/b", and the last folder follows after the loop.
    mkdir(folder.substr(0, slash).c_str(), 0777);
  }
  mkdir(folder.c_str(), 0777);
  return drive_exists(p, drive);
}

bool create_dir(const Platform& p, std::string_view path) {
  auto parsed = parse_windows_path(p, path);
  if (!parsed || parsed->names.empty()) return false;  // a drive root is not made here
  auto linux_path = linux_path_of(p.env, *parsed);
  return linux_path && mkdir(linux_path->c_str(), 0777) == 0;
}

bool create_dirs(const Platform& p, std::string_view path) {
  auto parsed = parse_windows_path(p, path);
  // The loop below makes named folders only, so the drive has to be there first. A path with no
  // names then succeeds at once.
  if (!parsed || !drive_exists(p, parsed->drive)) return false;
  // Grows by one name per round: for C:\a\b it stands for C:\a, then C:\a\b. Each prefix is
  // resolved anew, after its parent has been found or made.
  WindowsPath prefix{parsed->drive, {}, false};
  for (const std::string& name : parsed->names) {
    prefix.names.push_back(name);
    auto linux_path = linux_path_of(p.env, prefix);
    if (!linux_path) return false;
    auto st = stat_of(*linux_path);
    if (st && S_ISDIR(st->st_mode)) continue;
    // A file in the way of a folder makes this fail too. Folders made in earlier rounds stay.
    if (mkdir(linux_path->c_str(), 0777) != 0) return false;
  }
  return true;
}

bool delete_file(const Platform& p, std::string_view path) {
  auto linux_path = windows_to_linux_path(p, path);
  if (!linux_path) return false;
  struct stat st{};
  // lstat looks at the link itself, so a link to a folder passes this test and unlink removes the
  // link, not what it points to.
  if (lstat(linux_path->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // A read-only file is refused, as Windows refuses it.
  if (!S_ISLNK(st.st_mode) && detail::is_read_only(*linux_path)) return false;
  return unlink(linux_path->c_str()) == 0;
}

bool copy_file(const Platform& p, std::string_view from, std::string_view to, bool fail_if_exists) {
  auto source = windows_to_linux_path(p, from);
  auto dest = windows_to_linux_path(p, to);
  if (!source || !dest) return false;
  auto source_st = stat_of(*source);
  if (!source_st || !S_ISREG(source_st->st_mode)) return false;
  if (auto dest_st = stat_of(*dest)) {
    // A copy onto itself is refused, also when the two names meet through a link.
    if (fail_if_exists || same_entry(*source_st, *dest_st)) return false;
  }
  auto target = detail::replaceable_target(*dest);
  return target && copy_linux_file(*source, *target, !fail_if_exists);
}

bool move_file(const Platform& p, std::string_view from, std::string_view to,
               bool replace_existing) {
  auto source = windows_to_linux_path(p, from);
  auto dest = windows_to_linux_path(p, to);
  if (!source || !dest) return false;
  struct stat source_st{};
  // Links are not followed here, since rename moves the link and not its target.
  if (lstat(source->c_str(), &source_st) != 0) return false;
  struct stat dest_st{};
  bool dest_exists = lstat(dest->c_str(), &dest_st) == 0;
  if (dest_exists && same_entry(source_st, dest_st)) {
    // The same entry by another case: the rename gives it the case asked for.
    auto renamed = path_with_given_last_name(p, to);
    return renamed && std::rename(source->c_str(), renamed->c_str()) == 0;
  }
  // A folder as target is refused even with replace_existing.
  if (dest_exists && (!replace_existing || S_ISDIR(dest_st.st_mode))) return false;
  // The no-replace rename lets the kernel test and rename in one step, so a target that appears
  // after the lstat above is not overwritten.
  int r = replace_existing
              ? std::rename(source->c_str(), dest->c_str())
              : renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, dest->c_str(), RENAME_NOREPLACE);
  if (r == 0) return true;
  if (errno == EINVAL && !replace_existing) {
    // A file system without the no-replace rename: the target was checked above.
    if (std::rename(source->c_str(), dest->c_str()) == 0) return true;
  }
  // errno belongs to the last rename tried. Only EXDEV, a target on another file system, leads to
  // the copy; the type came from lstat, so links stop here as folders do.
  if (errno != EXDEV || !S_ISREG(source_st.st_mode)) return false;
  // Across file systems a file is copied and the source removed; a folder is not moved.
  if (!copy_linux_file(*source, *dest, replace_existing)) return false;
  // The source goes only once the copy is in place, so a failed copy leaves it intact.
  unlink(source->c_str());
  return true;
}

FileRead read_regular_file(const Platform& p, std::string_view path, std::int64_t max_bytes) {
  FileRead r;
  auto linux_path = windows_to_linux_path(p, path);
  if (!linux_path) {
    r.failure = ReadFailure::missing;
    return r;
  }
  // O_NONBLOCK lets the open of a pipe without a writer return at once, and O_NOCTTY keeps a
  // terminal from becoming the program's controlling one. The type can then be checked on the
  // descriptor before a byte is read.
  int fd = open(linux_path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    r.failure = errno == ENOENT || errno == ENOTDIR ? ReadFailure::missing : ReadFailure::unreadable;
    return r;
  }
  struct stat st{};
  if (fstat(fd, &st) != 0) {
    close(fd);
    r.failure = ReadFailure::unreadable;
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    r.failure = ReadFailure::not_regular;
    return r;
  }
  // Tested before the reserve below, so an oversized file costs no memory.
  if (st.st_size > max_bytes) {
    close(fd);
    r.failure = ReadFailure::too_large;
    return r;
  }
  r.bytes.reserve(std::size_t(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      r.bytes.clear();
      r.failure = ReadFailure::unreadable;
      return r;
    }
    // A file that grows while it is read stays within the limit.
    if (std::int64_t(r.bytes.size()) + n > max_bytes) {
      close(fd);
      r.bytes.clear();
      r.failure = ReadFailure::too_large;
      return r;
    }
    r.bytes.append(buffer, std::size_t(n));
  }
  close(fd);
  return r;
}

std::optional<std::string> read_file(const Platform& p, std::string_view path) {
  FileRead r = read_regular_file(p, path, std::numeric_limits<std::int64_t>::max());
  if (r.failure != ReadFailure::none) return std::nullopt;
  // The move is written out because a member of a local is not moved from by itself on return.
  return std::move(r.bytes);
}

// For "a\r\n\nb" the CR ends "a" and takes the LF with it, the next LF ends an empty line, and "b"
// is added after the loop. Empty text gives no lines.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<std::vector<std::string>> read_lines(const Platform& p, std::string_view path) {
  auto bytes = read_file(p, path);
  if (!bytes) return std::nullopt;
  return split_lines(*bytes);
}

bool write_file_atomic(const Platform& p, std::string_view path, std::string_view bytes) {
  LineWriter writer;
  if (!writer.open(p, path)) return false;
  // Reports nothing itself; a failed write shows up when commit refuses.
  writer.write(bytes);
  return writer.commit();
}

int remove_stale_temporaries(const Platform& p, std::string_view path, int min_age_seconds) {
  const auto target = windows_to_linux_path(p, path);
  if (!target) return 0;
  const std::string::size_type slash = target->rfind('/');
  if (slash == std::string::npos) return 0;
  const std::string folder = slash == 0 ? "/" : target->substr(0, slash);
  const std::string prefix = target->substr(slash + 1) + detail::kTempSuffix;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  const time_t now = time(nullptr);
  int removed = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string full = folder + "/" + name;
    struct stat st{};
    // Links and folders with a matching name are passed over. With a minimum of 60, a file changed
    // 59 seconds ago stays and one of 60 goes.
    if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime < min_age_seconds) continue;
    if (unlink(full.c_str()) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}

bool same_file_name(const Platform& p, std::string_view a, std::string_view b) {
  const auto la = windows_to_linux_path(p, a), lb = windows_to_linux_path(p, b);
  if (!la || !lb) return false;
  const auto sa = stat_of(*la), sb = stat_of(*lb);
  // Names are compared only when at least one file is missing, since existing files can be one
  // under different names.
  if (sa && sb) return sa->st_dev == sb->st_dev && sa->st_ino == sb->st_ino;
  return names_equal_ignoring_case(*la, *lb);
}

std::optional<std::int64_t> file_size(const Platform& p, std::string_view path) {
  auto st = stat_of(p, path);
  if (!st || S_ISDIR(st->st_mode)) return std::nullopt;
  return std::int64_t(st->st_size);
}

std::optional<std::int64_t> file_modified_ns(const Platform& p, std::string_view path) {
  auto st = stat_of(p, path);
  if (!st || S_ISDIR(st->st_mode)) return std::nullopt;
  // Seconds are widened to 64 bits before scaling: 2 s and 5 ns give 2000000005.
  return std::int64_t(st->st_mtim.tv_sec) * 1'000'000'000 + st->st_mtim.tv_nsec;
}

std::optional<std::vector<DirEntry>> list_dir(const Platform& p, std::string_view path) {
  auto linux_path = windows_to_linux_path(p, path);
  if (!linux_path) return std::nullopt;
  DIR* dir = opendir(linux_path->c_str());
  if (!dir) return std::nullopt;
  std::vector<DirEntry> entries;
  while (dirent* e = readdir(dir)) {
    std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    // The exact conversion is needed because a '?' in the name would not lead back to this file.
    auto cp932 = utf8_to_cp932_exact(name);
    if (!cp932) continue;
    DirEntry entry;
    entry.name = std::move(*cp932);
    std::string full = (linux_path->back() == '/' ? *linux_path : *linux_path + "/");
    // When stat fails, as for a dangling link, the entry stays in the list as a file of size 0.
    if (auto st = stat_of(full.append(name))) {
      entry.is_dir = S_ISDIR(st->st_mode);
      entry.size = entry.is_dir ? 0 : std::int64_t(st->st_size);
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  // readdir promises no order. This one compares bytes, so "B" comes before "a".
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace platform
