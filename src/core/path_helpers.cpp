#include "core/path_helpers.h"

#include <algorithm>
#include <cstdint>

#include "core/state.h"
#include "core/text_helpers.h"
#include "core/post_state.h"
#include "core/app_state.h"
#include "platform/platform.h"

namespace core {
namespace {

// Lead bytes of the six double-byte characters whose second byte is the backslash and which
// are recognised as characters: ソ 構 十 申 能 表.
constexpr unsigned char kLeadsOfBackslashChars[] = {0x83, 0x8D, 0x8F, 0x90, 0x94, 0x95};

// Separator test at the 1-based position p: a backslash not forming one of the six characters
// with the byte before it (at p = 1 the pair is bytes 1 and 2, which never is one of them).
bool is_separator(const std::string& s, std::size_t p) {
  if (p < 1 || p > s.size() || s[p - 1] != '\\') return false;
  if (p == 1) return true;
  auto lead = static_cast<unsigned char>(s[p - 2]);
  return std::find(std::begin(kLeadsOfBackslashChars), std::end(kLeadsOfBackslashChars), lead) ==
         std::end(kLeadsOfBackslashChars);
}

// The last n bytes of s (all of s when shorter).
std::string tail(const std::string& s, std::size_t n) { return s.substr(s.size() - std::min(n, s.size())); }

std::size_t count_byte(const std::string& s, char c) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
}

// Blanks of a folder: every ASCII blank, and every position p at which the two bytes starting
// at min(p, length - 1) are the full-width blank.
std::size_t folder_blanks(const std::string& f) {
  std::size_t count = count_byte(f, ' ');
  const std::size_t len = f.size();
  for (std::size_t p = 1; p <= len; ++p) {
    std::size_t start = std::min(p, len - 1);
    if (start >= 1 && start + 1 <= len && static_cast<unsigned char>(f[start - 1]) == 0x81 &&
        static_cast<unsigned char>(f[start]) == 0x40)
      ++count;
  }
  return count;
}

bool heat_exchanger_data_loaded(State& st) { return st.post.Qv_data_on; }

}  // namespace

std::string Dname_path_ya(const std::string& name) {
  for (std::size_t p = name.size(); p >= 2; --p)
    if (is_separator(name, p)) return name.substr(0, p);
  return {};
}

std::string Dname_EN_ari(const std::string& name) { return Dname_path_ya(name); }

std::string Dname_EN_nashi(const std::string& name) {
  std::string folder = Dname_path_ya(name);
  if (!folder.empty()) folder.pop_back();
  return folder;
}

std::string define_macro_path(const std::string& name) { return Dname_EN_nashi(name); }

std::string Aname_A(const std::string& name) {
  for (std::size_t q = name.size(); q >= 1; --q) {
    if (!is_separator(name, q)) continue;
    if (name.size() - q >= 6) return name.substr(q);
    break;
  }
  return name;
}

std::string Aname(const std::string& name) {
  std::string a = Aname_A(name);
  return a.size() <= 4 ? std::string() : a.substr(0, a.size() - 4);
}

bool location_check(State& st, const std::string& buf) {
  const std::string folder = Dname_path_ya(buf);
  if (buf.size() >= 2 && buf[1] == ':') return true;
  if (!st.app.command_line()) {
    st.plat.dialogs.message(st.english_ui ? "Bad Location " + folder + "   Data must be saved in PC" +
                                                st.app.quote_char + "s Directry"
                                          : "PC内デ-タでなく。扱いできません。" + folder);
  }
  return false;
}

bool cal_copy(const std::string& text) {
  if (text == "*") return false;
  const std::string first_two = lower_ascii(text.substr(0, 2));
  if (first_two == "no" || first_two == "co") return false;
  return !bufcheck_buf(text, "しない");
}

int reserved_ending_length(const std::string& name) {
  const std::string a = Aname(name);
  const std::string last4 = lower_ascii(tail(a, 4));
  const std::string last2 = lower_ascii(tail(a, 2));
  if (a.size() >= 4 && (last4 == "heat" || last4 == "nisa" || last4 == "neih" || last4 == "neis"))
    return 4;
  if (a.size() >= 2 && (last2 == "_f" || last2 == "_s")) return 2;
  return 0;
}

bool Dame_File_name_A(State& st, const std::string& name, const std::string& copy_setting) {
  // Started with command-line arguments, the names of the run are taken as given.
  if (st.app.command_line()) return false;
  const bool en = st.english_ui;
  bool refused = false;

  // Faults of the name without its folder, joined into one message.
  const std::string n = Aname_A(name);
  const std::size_t blanks = count_byte(n, ' ');
  std::string reasons;
  if (count_byte(n, '%') > 0)
    reasons += en ? "Name " + n + "is not aceptable.  including %. "
                  : "ファイル名 " + n + " に　% が利用されています";
  if (blanks > 0)
    reasons += en ? "Name " + n + "is not aceptable. " : "ファイル名 " + n + " に　ブランクが利用されています";
  if (count_byte(n, '.') > 1)
    reasons += en ? "Name " + n + "is not aceptable. " : "ファイル名 " + n + " に　ピリオドが利用されています";
  // A solver deck read in place needs a folder without blanks, unless it is copied first.
  if (blanks == 0 && lower_ascii(tail(name, 4)) == ".inp" && !cal_copy(copy_setting)) {
    const std::string f = Dname_EN_nashi(name);
    if (folder_blanks(f) > 0)
      reasons += en ? "Space [" + f +
                          "] is not aceptable.  Save to Other folda otherwise set copy_time at set_solver "
                          "using Copy_To_Workfolda_Method at batch calculation"
                    : "[" + f +
                          "] ブランク付フォルダ名は不可。　保存先変更か、 設定/スクリプ登録⇒ソルバ設定⇒待時間設定"
                          "(CalculiX ワ-クコピ-計算） 　いずれか実施願います";
  }
  if (!reasons.empty()) {
    st.plat.dialogs.message(reasons);
    refused = true;
  }

  // Names that the heat-exchanger outputs write beside the model are reserved while its data are
  // loaded.
  if (heat_exchanger_data_loaded(st)) {
    if (int count = reserved_ending_length(name); count > 0) {
      st.plat.dialogs.message("ファイル名　" + Aname(name) + "　は 最後の " + std::to_string(count) +
                              "文字が　不適切です。 他のファイル名で保存してください。");
      refused = true;
    }
  }
  return refused;
}

}  // namespace core
