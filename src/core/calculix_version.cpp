#include "core/calculix_version.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/command_handlers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/solver_programs.h"

namespace core {
namespace {

struct VersionText {
  std::string_view text;
  double code;
};
// Texts that end the scan while it is inside the file name or the folder holding it.
constexpr VersionText kNearTexts[] = {{"2.7", 2.7},   {"2.8", 2.8},   {"2.9", 2.9},   {"2.10", 2.1}, {"2.12", 2.12},
                                      {"2.13", 2.13}, {"_210", 2.1},  {"_211", 2.11}, {"_212", 2.12}, {"_213", 2.13}};
// Texts that end the scan in the folder holding the file.
constexpr VersionText kFolderTexts[] = {{"211", 2.11}, {"212", 2.12}, {"213", 2.13}};
// Texts taken at any depth; a later match further left replaces them.
constexpr VersionText kAnyTexts[] = {{"2.5", 2.6}, {"2.6", 2.6}, {"28", -2.8}, {"29", -2.9}};

bool at(const std::string& s, std::size_t p, std::string_view t) { return p <= s.size() && s.compare(p, t.size(), t) == 0; }

// The bConverged start-up file of a path ...\bConverged\CalculiX\bin\ccx.bat; empty otherwise.
std::string bconverged_startup(const std::string& s) {
  std::vector<std::size_t> seps;
  for (std::size_t p = 0; p + 3 < s.size(); ++p)
    if (s[p] == '\\') seps.push_back(p);
  const std::size_t m = seps.size();
  if (m < 4) return "";
  const std::string lower = core::lower_ascii(s);
  if (!at(lower, seps[m - 4], "\\bconverged") || !at(lower, seps[m - 3], "\\calculix")) return "";
  return s.substr(0, seps[m - 3] + 1) + "common\\site\\cmdStartup.bat";
}

// The version a CalculiX program file names in its banner ("CalculiX Version 2.20"), as a code
// (2.2, 2.21); 0 when it names none. Kept per file, size and time: the file is read once.
double version_in_program(const std::string& linux_path) {
  struct stat info{};
  if (stat(linux_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  struct Seen {
    std::string path;
    std::int64_t size, time;
    double code;
  };
  static std::mutex guard;
  static std::vector<Seen> seen;
  const std::int64_t time = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  const std::lock_guard lock(guard);
  for (const Seen& k : seen)
    if (k.path == linux_path && k.size == info.st_size && k.time == time) return k.code;
  double code = 0;
  std::ifstream in(linux_path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::string_view kBanner = "CalculiX Version 2.";
  const std::size_t at_banner = bytes.find(kBanner);
  if (at_banner != std::string::npos) {
    const std::size_t p = at_banner + kBanner.size();
    int minor = 0, digits = 0;
    while (p + digits < bytes.size() && digits < 2 && bytes[p + digits] >= '0' && bytes[p + digits] <= '9')
      minor = minor * 10 + (bytes[p + digits++] - '0');
    if (digits > 0) code = 2 + minor / (digits == 1 ? 10.0 : 100.0);
  }
  seen.push_back({linux_path, info.st_size, time, code});
  return code;
}

}  // namespace

double calc_2_8_check(State& st, std::int32_t jj, const std::string& s) {
  bool from_startup = false;
  const double v = calculix_version_code(st, s, &from_startup);
  // 3. The solver panel shows it.
  if (const auto shown = st.handlers.calculix_version_shown) shown(st, jj, v, from_startup);
  return v;
}

double calculix_version_code(State& st, const std::string& s, bool* from_startup_file) {
  double v = 0;
  bool from_startup = false;
  bool ended = false;
  // 1. From the right, counting the separators met.
  int b = 0;
  for (std::size_t p = s.size() >= 4 ? s.size() - 4 : 0; s.size() >= 4 && !ended; --p) {
    if (s[p] == '\\') ++b;
    if (b <= 1) {
      for (const VersionText& t : kNearTexts)
        if (!ended && at(s, p, t.text)) v = t.code, ended = true;
    }
    if (b == 1) {
      for (const VersionText& t : kFolderTexts)
        if (!ended && at(s, p, t.text)) v = t.code, ended = true;
    }
    if (!ended) {
      for (const VersionText& t : kAnyTexts)
        if (at(s, p, t.text)) v = t.code;
    }
    if (p == 0) break;
  }
  // 2.
  if (!ended) {
    if (core::bufcheck_buf(s, "ccx")) v = std::fabs(v);
    if (v < 2.1) {
      const std::string startup = bconverged_startup(s);
      if (!startup.empty() && platform::file_exists(st.plat, startup)) {
        v = Input_type_cmtstartup(st, startup);
        from_startup = true;
      }
    }
    // A Linux ccx names no version in its file name (Debian's /usr/bin/ccx), and the digits of
    // its folders are not a version: the program file's banner says it.
    if (platform::names_linux_program(st.plat, s)) {
      if (const auto linux_path = platform::windows_to_linux_path(st.plat, s)) {
        const double named = version_in_program(*linux_path);
        if (named > 0) v = named;
      }
    }
  }
  if (from_startup_file) *from_startup_file = from_startup;
  return v;
}

double Input_type_cmtstartup(State& st, const std::string& path) {
  const auto lines = platform::read_lines(st.plat, path);
  if (!lines) return 1;
  for (std::size_t n = 0; n < lines->size() && n < 12; ++n) {
    const std::string& line = (*lines)[n];
    for (std::size_t p = 0; p + 3 <= line.size(); ++p) {
      if (p + 4 <= line.size() && at(line, p, "2.1") && line[p + 3] >= '0' && line[p + 3] <= '9')
        return 2.1 + (line[p + 3] - '0') / 100.0;
      if (at(line, p, "2.") && line[p + 2] >= '5' && line[p + 2] <= '9') return 2 + (line[p + 2] - '0') / 10.0;
    }
  }
  return 1;
}

}  // namespace core
