/*
 * Replaces a file by filling a new one in the same folder and renaming it over the target, so a
 * reader finds either the old content or the complete new one. Callers resolve the target, create
 * the temporary, write through its descriptor and then install or drop it. The same folder matters
 * because a rename cannot cross file systems.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform::detail {
namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
std::string parent_folder(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes a rename in the folder survive a crash.
void sync_folder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::string random_suffix() {
  unsigned char bytes[6] = {};
  // Without blocking, the call can fail while the system's random source is not ready. The process
  // id and a stack address then seed the bytes; a name clash is still caught by O_EXCL at
  // creation.
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes)) {
    auto v = std::uint64_t(getpid()) ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(bytes));
    for (unsigned char& b : bytes) {
      b = static_cast<unsigned char>(v);
      v = v * 6364136223846793005ULL + 1442695040888963407ULL;
    }
  }
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string s;
  for (unsigned char b : bytes) s += kDigits[b & 31];
  return s;
}

// Renames without replacing an existing file; file systems without that call check first.
bool rename_no_replace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st{};
  // lstat does not follow links, so even a link to nowhere counts as existing.
  if (lstat(to.c_str(), &st) == 0) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool is_read_only(const std::string& linux_path) {
  struct stat st{};
  if (stat(linux_path.c_str(), &st) != 0) return false;
  // The mode bits are tested as well because access lets root write whatever they say.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(linux_path.c_str(), W_OK) != 0;
}

std::optional<std::string> replaceable_target(const std::string& linux_path) {
  std::string target = linux_path;
  struct stat st{};
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(target.c_str(), nullptr);
    if (!real) return std::nullopt;  // a link to nowhere: do not replace the link itself
    target = real;
    std::free(real);
  }
  if (stat(target.c_str(), &st) == 0) {
    // A rename would put a plain file in place of a folder, a device or a pipe.
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    if (is_read_only(target)) return std::nullopt;
  }
  struct stat folder{};
  if (stat(parent_folder(target).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
    return std::nullopt;
  }
  return target;
}

std::optional<TempFile> create_temp_beside(const std::string& target) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    TempFile t;
    t.path = target + kTempSuffix + random_suffix();
    t.fd = open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (t.fd >= 0) {
      struct stat old{};
      // The mode given to open is cut by the umask, but fchmod is not. 07777 drops the file type
      // bits; a new target keeps the umask result.
      if (stat(target.c_str(), &old) == 0) fchmod(t.fd, old.st_mode & 07777);  // keep its mode
      return t;
    }
    // Only a name clash is worth another random suffix; other errors would come back.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write leaves the rest for the next round: 4 of 10 bytes written leaves 6.
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

bool install_temp(TempFile& temp, const std::string& target, bool replace_existing) {
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool ok = fsync(temp.fd) == 0;
  // close stands first so that it runs even when fsync failed.
  ok = (close(temp.fd) == 0) && ok;
  temp.fd = -1;
  if (ok) {
    ok = replace_existing ? std::rename(temp.path.c_str(), target.c_str()) == 0
                          : rename_no_replace(temp.path, target);
  }
  if (!ok) {
    unlink(temp.path.c_str());
    return false;
  }
  sync_folder(parent_folder(target));
  return true;
}

void drop_temp(TempFile& temp) {
  // Clearing both fields makes a second call, or one on an empty TempFile, do nothing.
  if (temp.fd >= 0) close(temp.fd);
  temp.fd = -1;
  if (!temp.path.empty()) unlink(temp.path.c_str());
  temp.path.clear();
}

}  // namespace platform::detail
