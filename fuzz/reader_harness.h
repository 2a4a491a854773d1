// What the reader harnesses share: a small state whose drives live in a folder of this process,
// and the input written there as the file a reader is handed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/app_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/sized_state.h"

namespace fuzz {

// The drive root of this process, made once: C:\TOLVATEMP is the work folder as in a start.
inline const std::string& drive_root() {
  static const std::string root = [] {
    const auto p = std::filesystem::temp_directory_path() / ("tolva_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(p / "C" / "TOLVATEMP");
    std::filesystem::create_directories(p / "run");
    return p.string();
  }();
  return root;
}

// A fresh state of `capacity` rows, its drives in this process's folder.
inline std::unique_ptr<State> reader_state(int capacity = 200) {
  auto st = make_sized_state(capacity);
  st->plat.env.root = drive_root();
  st->plat.env.runtime_dir = drive_root() + "/run";
  st->app.work_folder = "C:\\TOLVATEMP\\";
  return st;
}

// Writes the input as C:\TOLVATEMP\NAME and returns that Windows path.
inline std::string put_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::ofstream(drive_root() + "/C/TOLVATEMP/" + name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return "C:\\TOLVATEMP\\" + name;
}

}  // namespace fuzz
