// The per-user registry of running instances: a process registers the caption of its view
// control window, and another process can ask whether a live process holds that caption. A
// caption is held by a record lock on a small file named by the caption, in a private folder
// of the user; the lock ends with the process, however it ends.
#pragma once

#include <string>

namespace platform {

struct Platform;
struct Environment;

// The lock this process holds for its caption. Lives in Platform.
class InstanceRegistry {
 public:
  InstanceRegistry() = default;
  ~InstanceRegistry();
  InstanceRegistry(const InstanceRegistry&) = delete;
  InstanceRegistry& operator=(const InstanceRegistry&) = delete;
  InstanceRegistry(InstanceRegistry&& other) noexcept;
  InstanceRegistry& operator=(InstanceRegistry&& other) noexcept;

  const std::string& caption() const { return caption_; }
  // Gives up the caption held so far.
  void release();

 private:
  friend bool register_instance_caption(Platform& p, const std::string& caption);
  friend bool instance_exists(const Platform& p, const std::string& caption);
  int fd_ = -1;
  std::string caption_;
};

// Makes this process hold the caption (CP932), giving up any caption held before. An empty
// caption only gives up the old one. Several processes may hold one caption. False when the
// lock folder or file cannot be used.
bool register_instance_caption(Platform& p, const std::string& caption);

// True when another live process holds the caption; this process's own hold does not count.
bool instance_exists(const Platform& p, const std::string& caption);

// The folder of the lock files: <runtime_dir>/tolvanrix, or /tmp/tolvanrix-<uid> without one.
std::string instance_lock_folder(const Environment& env);

}  // namespace platform
