// Fixed answers to the questions the program asks Windows about itself.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct Environment;

// The build is 64-bit.
inline constexpr bool bit64 = true;

// The Windows version reported: the newest one the program knows (Windows 10).
struct WindowsVersion {
  std::uint32_t major = 10;
  std::uint32_t minor = 0;
  std::uint32_t build = 19045;
};
constexpr WindowsVersion windows_version() { return {}; }

// The user name the program sees (GetUserName): the login name, in CP932.
std::string user_name(const Environment& env);

}  // namespace platform
