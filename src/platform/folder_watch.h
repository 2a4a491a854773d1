// Notice of changes in folders, so that a watcher sleeps until something happens there instead
// of testing names on a timer. The kernel's notification (inotify) stands behind it; where that
// is unavailable the caller gets no watch and polls.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

struct Platform;

class FolderWatch {
 public:
  virtual ~FolderWatch() = default;
  // Watches the folder at the Windows path for files closed after writing, moved in or out,
  // created and deleted. False when it cannot be watched. Adding a watched folder again is
  // harmless.
  virtual bool add(const Platform& p, std::string_view win_folder) = 0;
  // Waits at most `ms` for a notice; true when at least one came (all pending ones are taken).
  virtual bool wait(std::uint32_t ms) = 0;
  // Whether the file `name` (any case) of the watched folder `win_folder` (as given to add) was
  // written to or created and has not been closed since: it may be half written.
  virtual bool being_written(std::string_view win_folder, std::string_view name) const = 0;
};

// The kernel's file notification; null when the system refuses it.
std::unique_ptr<FolderWatch> make_inotify_watch();

// Whether the file at the Windows path is a regular file (not a link, not a folder) owned by
// the user that runs the program, and readable.
bool own_regular_file(const Platform& p, std::string_view win_path);

}  // namespace platform
