// A platform whose drive root is a fresh folder of the test area, with drives C: and D:.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "support/test_state.h"

namespace platform_test {

// A UTF-8 text from a u8 literal (plain literals are compiled to CP932).
inline std::string u8s(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

inline std::string read_linux(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_linux(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = test_temp_dir(std::string("plat_") + info->test_suite_name() + "_" + info->name());
    plat.env.root = root.string();
    plat.env.runtime_dir = (root / "run").string();
    std::filesystem::create_directories(root / "run");
    std::filesystem::create_directories(root / "C");
    std::filesystem::create_directories(root / "D");
  }
  std::filesystem::path drive(char d) const { return root / std::string(1, d); }

  std::filesystem::path root;
  platform::Platform plat;
};

}  // namespace platform_test
