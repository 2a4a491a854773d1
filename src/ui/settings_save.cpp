// Generations of the settings file and the save: the next generation is written completely
// (beside its name, then renamed) before any older one is deleted, and a failed write leaves the
// series as it was and says so.
#include <algorithm>
#include <string>

#include "core/app_state.h"
#include "core/message_box.h"
#include "core/state.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "ui/colour_scheme_apply.h"
#include "ui/settings_positional.h"

namespace ui {

namespace {

constexpr std::int32_t kLastGeneration = 1000;

bool exists(State& st, const std::string& name) {
  return platform::file_exists(st.plat, name) || platform::dir_exists(st.plat, name);
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Renumbers a series that reached 1000: 999 becomes 1, 1000 becomes 2, the rest of 990..1000 is
// deleted. Returns the name of the last move, empty when nothing moved.
std::string renumber(State& st, const std::string& base) {
  std::string last;
  for (std::int32_t g = 990; g <= kLastGeneration; ++g) {
    const std::string name = generation_name(base, g);
    if (!exists(st, name)) continue;
    if (g == 999 || g == 1000) {
      const std::string to = generation_name(base, g == 999 ? 1 : 2);
      if (platform::move_file(st.plat, name, to)) last = to;
    } else {
      platform::delete_file(st.plat, name);
    }
  }
  return last;
}

// Deletes the generations older than the two before the new generation b + 1.
void delete_older(State& st, const std::string& base, std::int32_t b) {
  if (b < 3) return;
  for (std::int32_t g = std::max(b - 10, 0); g <= b - 2; ++g) platform::delete_file(st.plat, generation_name(base, g));
}

}  // namespace

std::string generation_name(const std::string& base, std::int32_t g) {
  if (g == 0 || base.size() < 4) return base;
  return base.substr(0, base.size() - 4) + "_" + std::to_string(g) + ".ini";
}

std::int32_t newest_generation(State& st, const std::string& base) {
  // One listing of the folder instead of a thousand look-ups: every name that is generation
  // 0..1000 of the base (as Windows compares names, without regard to case).
  const auto slash = base.rfind('\\');
  if (slash == std::string::npos || base.size() < slash + 5) return -1;
  const auto entries = platform::list_dir(st.plat, base.substr(0, slash));
  if (!entries) return -1;
  const std::string stem = base.substr(slash + 1, base.size() - slash - 5);  // without ".ini"
  std::int32_t b = -1;
  for (const platform::DirEntry& e : *entries) {
    const std::string& n = e.name;
    if (n.size() < stem.size() + 4 || !platform::names_equal_ignoring_case(n.substr(0, stem.size()), stem) ||
        !platform::names_equal_ignoring_case(n.substr(n.size() - 4), ".ini"))
      continue;
    const std::string rest = n.substr(stem.size(), n.size() - stem.size() - 4);
    std::int32_t g = -1;
    if (rest.empty()) {
      g = 0;
    } else if (rest.size() >= 2 && rest.size() <= 5 && rest[0] == '_' && rest[1] != '0') {
      g = 0;
      for (std::size_t i = 1; i < rest.size() && g >= 0; ++i) g = rest[i] >= '0' && rest[i] <= '9' ? g * 10 + (rest[i] - '0') : -1;
    }
    // A listed name counts when it is a file or a folder (a link to nowhere is neither).
    if (g > b && g <= kLastGeneration && exists(st, generation_name(base, g))) b = g;
  }
  return b;
}

std::string Define_Setf2(State& st, const std::string& base, std::int32_t j) {
  std::int32_t b = newest_generation(st, base);
  if (j >= 1) {
    // A series at 1000 is renumbered first, so that a run passing 1000 keeps saving into
    // generations that the next start reads.
    if (b == kLastGeneration) {
      renumber(st, base);
      b = newest_generation(st, base);
    }
    return generation_name(base, b + 1);
  }
  if (b < 0) return base;
  if (b == kLastGeneration) {
    const std::string moved = renumber(st, base);
    if (!moved.empty()) return moved;
    b = newest_generation(st, base);
  }
  const std::int32_t g = b + j;
  return g == 0 ? base : base.substr(0, base.size() - 4) + "_" + std::to_string(g) + ".ini";
}

bool Wsetfile_F2k(State& st, const std::string& name) {
  if (!ends_with(name, ".ini")) return false;
  std::string text;
  for (const std::string& l : settings_lines(st)) text += l + "\r\n";
  const bool ok = platform::write_file_atomic(st.plat, name, text);
  if (!ok)
    core::message_box(st, "ERROR The settings file " + name + " could not be written; the settings were not saved.",
                      "エラー　設定ファイル " + name + " を書き込めません。設定は保存されていません。");
  color_set(st);
  return ok;
}

bool Wsetfile_F2(State& st) {
  const bool second = st.app.task_num_max == -2;
  const std::string& base = st.app.setting_file_stem[second ? 1 : 0];
  if (base.empty()) {
    core::message_box(st, "ERROR No settings folder is known; the settings were not saved.",
                      "エラー　設定フォルダがありません。設定は保存されていません。");
    return false;
  }
  const std::string name = Define_Setf2(st, base, 1);
  const std::int32_t b = newest_generation(st, base);
  if (!Wsetfile_F2k(st, name)) return false;
  delete_older(st, base, b);
  if (second || !ends_with(name, "00.ini")) return true;
  // Every hundredth generation also gets a snapshot, written from the live settings.
  const std::string snapshot = name.substr(0, name.size() - 4) + "k.ini";
  if (!Wsetfile_F2k(st, snapshot)) return false;
  const char d = name[name.size() - 7];
  std::string previous;
  if (ends_with(name, "_100.ini")) previous = generation_name(base, 1000);
  else if (ends_with(name, "_1000.ini")) previous = generation_name(base, 900);
  else if (d >= '2' && d <= '9') previous = generation_name(base, (d - '0' - 1) * 100);
  if (!previous.empty()) platform::delete_file(st.plat, previous.substr(0, previous.size() - 4) + "k.ini");
  return true;
}

}  // namespace ui
