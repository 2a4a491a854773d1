/*
 * Tells the kind of a result file from the end of its name, and finds the column of a named
 * quantity in a heading line from where the name stands. The column functions share find_key,
 * whose positions count from 1 with 0 for not found, and rely on headings spaced 12 characters
 * apart; they return 0 when the name is missing or off that grid.
 */
#include "post/result_kind.h"

#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"

namespace post {

namespace {

// Changes A to Z only and keeps the length, so positions found in the result hold for the original
// text too.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// A text shorter than n gives an empty string, which equals none of the endings compared.
std::string last(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(s.size() - n) : std::string(); }

// First 1-based position i in 1 .. length - 2 where the lower-case text at i starts with key.
std::size_t find_key(const std::string& key, const std::string& buf) {
  const std::string l = lower(buf);
  for (std::size_t i = 1; i + 2 <= l.size(); ++i)
    if (l.compare(i - 1, key.size(), key) == 0) return i;
  return 0;
}

}  // namespace

// Later tests override earlier ones: a name ending in _s.out gives 11 even when Rsol_Nis is
// checked. A result of 0 means no test matched.
std::int32_t define_k10_f(const State& st, const std::string& buf) {
  const std::string l = lower(buf);
  const auto& f1 = st.forms;
  std::int32_t code = 0;
  struct Tail {
    const char* text;
    std::int32_t code;
  };
  static constexpr Tail kFour[] = {{".mag", 25}, {".t19", 20}, {".dat", 30}, {".frd", 40}};
  const std::string four = last(l, 4);
  for (const auto& t : kFour)
    if (four == t.text) code = t.code;
  if (four == ".out") code = f1.form1_view.Rsol_Nis.checked() ? 1 : 11;
  if (four == ".inp") {
    const auto colour = f1.form1_solver.E_Front.font.color;
    // Black gives 55 and the two colours tested below 57 and 58; any other colour keeps 56.
    code = 55;
    if (colour != gui::clBlack) code = 56;
    if (colour == core::RColor(0, 0, 255)) code = 57;
    if (colour == core::RColor(255, 0, 0)) code = 58;
  }
  if (last(l, 6) == "_s.out") code = 11;
  static constexpr Tail kEight[] = {{"nisa.out", 1}, {"neis.out", 11}, {"neih.out", 12}};
  for (const auto& t : kEight)
    if (last(l, 8) == t.text) code = t.code;
  // The disk is asked only about names that no ending has settled.
  if (code == 0) {
    // An OpenFOAM case whose results lie one folder down (its VTK folder, for example).
    const std::string up = core::Dname_EN_ari(core::Dname_EN_nashi(buf));
    if (!up.empty() && (platform::dir_exists(st.plat, up + "constant") || platform::dir_exists(st.plat, up + "system")))
      code = 70;
    if (last(l, 11) == "controldict") code = 70;
  }
  return code;
}

// Accepts two alignments, 3 characters apart: a match at 28 gives p = 12 and column 1, and one at
// 25 gives p = 9, then 12 after the shift, also column 1.
std::int32_t define_e11(const std::string& Buf2, const std::string& Buf) {
  const std::size_t i = find_key(" " + lower(Buf2) + " ", Buf);
  std::int64_t p = i ? std::int64_t(i) - 16 : 0;
  std::int32_t column = 0;
  if (p > 8) {
    if (p % 12 == 0) column = std::int32_t(p / 12);
    p += 3;
    if (p % 12 == 0) column = std::int32_t(p / 12);
  }
  return column;
}

// Counts the columns from the named one to the last of its family. For e11 the family is a blank,
// e and two digits: a start at 28 and a last match at 88 give 60 / 12 + 1 = 6.
std::int32_t define_e11n(const std::string& Buf2, const std::string& Buf) {
  const std::string name = lower(Buf2);
  std::size_t start = find_key(" " + name + " ", Buf);
  if (start == 0) start = 1;
  const std::string l = lower(Buf);
  std::size_t last_pos = 0;
  const bool digit_second = name.size() >= 2 && name[1] >= '0' && name[1] <= '9';
  const std::string family = digit_second ? " " + name.substr(0, 1) : " " + name.substr(0, std::min<std::size_t>(2, name.size()));
  const std::size_t digits = digit_second ? 2 : 1;
  for (std::size_t p = start; p + 2 <= l.size(); ++p) {
    if (l.compare(p - 1, family.size(), family) != 0) continue;
    const std::size_t at = p - 1 + family.size();
    if (at + digits > l.size()) continue;
    if (core::Intcheck_s(l.substr(at, digits))) last_pos = p;
  }
  // A name not found leaves start at 1, which the first test turns into 0; the second keeps the
  // unsigned difference from wrapping.
  if (start >= 10 && last_pos >= start && (last_pos - start) % 12 == 0) return std::int32_t((last_pos - start) / 12 + 1);
  return 0;
}

// A match at 20 gives p = 12 and column 1, one at 32 column 2; p is signed because a match before
// 8 makes it negative.
std::int32_t define_u1(const std::string& Buf2, const std::string& Buf) {
  const std::size_t i = find_key(" " + lower(Buf2) + " ", Buf);
  const std::int64_t p = i ? std::int64_t(i) - 8 : 0;
  return p >= 12 && p % 12 == 0 ? std::int32_t(p / 12) : 0;
}

}  // namespace post
