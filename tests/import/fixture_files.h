// Files for the reader tests: committed fixtures copied onto drive C of a test state, and small
// hand-written files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "core/state.h"
#include "support/source_dir.h"
#include "platform/platform.h"

// Copies tests/fixtures/<from> to C:\<to> of the state's drives; returns the Windows path.
inline std::string copy_fixture(State& st, const std::string& from, const std::string& to) {
  const std::filesystem::path src = std::filesystem::path(tolva_source_dir()) / "tests" / "fixtures" / from;
  const std::filesystem::path dst = std::filesystem::path(st.plat.env.root) / "C" / to;
  std::filesystem::create_directories(dst.parent_path());
  std::filesystem::copy(src, dst, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::string win = "C:\\" + to;
  for (char& c : win)
    if (c == '/') c = '\\';
  return win;
}

// Writes `bytes` to C:\<to> (folders made as needed); returns the Windows path.
inline std::string write_file(State& st, const std::string& to, const std::string& bytes) {
  const std::filesystem::path dst = std::filesystem::path(st.plat.env.root) / "C" / to;
  std::filesystem::create_directories(dst.parent_path());
  std::ofstream(dst, std::ios::binary) << bytes;
  std::string win = "C:\\" + to;
  for (char& c : win)
    if (c == '/') c = '\\';
  return win;
}

// The last message box shown, or "" when none.
inline std::string last_box(const State& st) {
  return st.plat.dialogs.shown.empty() ? std::string() : st.plat.dialogs.shown.back().text;
}
