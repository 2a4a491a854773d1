/*
 * Watches folders through one inotify descriptor and tracks which files in them are still being
 * written. Adding a folder stores its watch number under the lowered name; waiting drains the
 * kernel's queue and updates a set of open names per watch. The query reads that set alone, so its
 * answer is as fresh as the last wait.
 */
#include "platform/folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>

#include "platform/paths.h"
#include "platform/platform.h"

namespace platform {

namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

class InotifyWatch : public FolderWatch {
 public:
  // Takes ownership of the descriptor; closing it in the destructor also ends its watches.
  explicit InotifyWatch(int fd) : fd_(fd) {}
  ~InotifyWatch() override { ::close(fd_); }

  bool add(const Platform& p, std::string_view win_folder) override {
    const auto path = windows_to_linux_path(p, win_folder);
    if (!path) return false;
    const int wd = inotify_add_watch(fd_, path->c_str(),
                                     IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_MODIFY);
    if (wd < 0) return false;
    folders_[lower(win_folder)] = wd;
    return true;
  }

  bool wait(std::uint32_t ms) override {
    pollfd pfd{fd_, POLLIN, 0};
    int r;
    // The first poll sleeps; the loop below polls with no timeout to empty the queue.
    do r = ::poll(&pfd, 1, int(ms));
    while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
    bool any = false;
    alignas(inotify_event) char buf[16384];
    for (;;) {
      pfd.revents = 0;
      if (::poll(&pfd, 1, 0) <= 0) break;
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        note(*e);
        any = true;
        // Records vary in length: a 16-byte header with a name padded to 16 bytes advances by 32.
        at += ssize_t(sizeof(inotify_event) + e->len);
      }
    }
    return any;
  }

  bool being_written(std::string_view win_folder, std::string_view name) const override {
    const auto f = folders_.find(lower(win_folder));
    if (f == folders_.end()) return false;
    const auto it = open_.find(f->second);
    return it != open_.end() && it->second.count(lower(name)) != 0;
  }

 private:
  void note(const inotify_event& e) {
    // Without a name the event concerns no file in the folder, yet wait still counts it as a
    // notice.
    if (e.len == 0) return;
    const std::string name = lower(e.name);
    auto& open = open_[e.wd];
    // Create and modify insert the name, and closing erases it. A finished file renamed into place
    // is therefore not reported as being written.
    if (e.mask & (IN_CREATE | IN_MODIFY))
      open.insert(name);
    else if (e.mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE))
      open.erase(name);
  }

  int fd_;
  std::map<std::string, int> folders_;          // watched folder (lower case) to its watch
  std::map<int, std::set<std::string>> open_;  // per folder: files written and not closed yet
};

}  // namespace

std::unique_ptr<FolderWatch> make_inotify_watch() {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<InotifyWatch>(fd);
}

bool own_regular_file(const Platform& p, std::string_view win_path) {
  const auto path = windows_to_linux_path(p, win_path);
  if (!path) return false;
  struct stat s {};
  // lstat does not follow links, so a link fails the regular-file test.
  if (::lstat(path->c_str(), &s) != 0) return false;
  return S_ISREG(s.st_mode) && s.st_uid == ::getuid() && ::access(path->c_str(), R_OK) == 0;
}

}  // namespace platform
