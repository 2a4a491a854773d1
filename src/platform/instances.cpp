#include "platform/instances.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/platform.h"

namespace platform {
namespace {

std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// The lock file of a caption: its bytes in hex, so that any caption is a plain file name. A
// very long caption is cut and completed by a hash of the whole, to stay within name limits.
std::string lock_file_name(const std::string& caption) {
  constexpr std::size_t kMaxBytes = 90;
  if (caption.size() <= kMaxBytes) return "i-" + hex(caption) + ".lock";
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
  for (unsigned char c : caption) h = (h ^ c) * 1099511628211ULL;
  std::string hash_bytes;
  for (int i = 0; i < 8; ++i) hash_bytes += char((h >> (8 * i)) & 0xFF);
  return "i-" + hex(caption.substr(0, kMaxBytes)) + "-" + hex(hash_bytes) + ".lock";
}

// The lock folder must be a real folder of this user that no one else can write, or another
// user could plant or remove lock files.
bool trusted_folder(const std::string& folder) {
  struct stat st{};
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

std::string lock_path(const Environment& env, const std::string& caption) {
  return instance_lock_folder(env) + "/" + lock_file_name(caption);
}

// Whether a process other than this one holds a lock on the open lock file. Record locks of
// this process never conflict with its own query, so its own hold does not count.
bool held_by_another(int fd) {
  struct flock query{};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  return fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
}

}  // namespace

InstanceRegistry::~InstanceRegistry() { release(); }

InstanceRegistry::InstanceRegistry(InstanceRegistry&& other) noexcept { *this = std::move(other); }

InstanceRegistry& InstanceRegistry::operator=(InstanceRegistry&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    caption_ = std::move(other.caption_);
    other.fd_ = -1;
    other.caption_.clear();
  }
  return *this;
}

void InstanceRegistry::release() {
  // Closing the file ends this process's lock on it.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  caption_.clear();
}

std::string instance_lock_folder(const Environment& env) {
  if (!env.runtime_dir.empty()) return env.runtime_dir + "/tolvanrix";
  return "/tmp/tolvanrix-" + std::to_string(getuid());
}

bool register_instance_caption(Platform& p, const std::string& caption) {
  InstanceRegistry& reg = p.instances;
  if (reg.fd_ >= 0 && reg.caption_ == caption) return true;
  reg.release();
  if (caption.empty()) return true;
  std::string folder = instance_lock_folder(p.env);
  mkdir(folder.c_str(), 0700);
  if (!trusted_folder(folder)) return false;
  int fd = open(lock_path(p.env, caption).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // A shared lock: several processes may show the same caption.
  struct flock hold{};
  hold.l_type = F_RDLCK;
  hold.l_whence = SEEK_SET;
  if (fcntl(fd, F_SETLK, &hold) != 0) {
    close(fd);
    return false;
  }
  reg.fd_ = fd;
  reg.caption_ = caption;
  return true;
}

bool instance_exists(const Platform& p, const std::string& caption) {
  if (caption.empty()) return false;
  const InstanceRegistry& reg = p.instances;
  // Our own caption is asked through our own file: closing a second descriptor of that file
  // would end our lock.
  if (reg.fd_ >= 0 && reg.caption_ == caption) return held_by_another(reg.fd_);
  std::string folder = instance_lock_folder(p.env);
  if (!trusted_folder(folder)) return false;
  int fd = open(lock_path(p.env, caption).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool found = held_by_another(fd);
  close(fd);
  return found;
}

}  // namespace platform
