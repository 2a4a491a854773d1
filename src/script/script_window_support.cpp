/*
 * Helpers behind the script window's controls, plus the widths of the main window's status panes.
 * They step the stop number held in two boxes, turn a command word into the code that text_resize
 * reads as gaps in the item row, test a path for the program folder, and look up the picked
 * command while laying out its row. Each works alone on the controls or text it is given; what
 * they share is the form state in State. Command words are compared as bytes, with full-width
 * characters taking two.
 */
#include "script/script_window_support.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "forms/forms.h"
#include "forms/TForm1_status.h"
#include "forms/TForm2.h"

namespace script {

namespace {

// An empty text passes here, so box_value tests for it separately.
bool all_digits(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Anything but one to nine digits counts as 0, which keeps stoi in range.
std::int32_t box_value(const std::string& s) { return s.empty() || !all_digits(s) || s.size() > 9 ? 0 : std::stoi(s); }

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The layout codes by the first six characters (lower case) of an English word.
// Rules 16 to 19: Japanese beginnings (one or two forms) or the first six letters of the word.
struct PrefixCode {
  const char* ja;
  const char* ja2;
  const char* first6;
  std::int32_t code;
};
// The codes are digit lists for text_resize: 246 means gaps after boxes 2, 4 and 6.
constexpr PrefixCode kPrefixCodes[] = {{"節点コ", "節点のコ", "nodeco", 258},
                                       {"節点補", nullptr, "nodefi", 368},
                                       {"要素コ", nullptr, "elemco", 246},
                                       {"節点マ", nullptr, "nodeme", 2}};

}  // namespace

void quit_up_doun(State& st, std::int32_t j) {
  auto& f2 = st.forms.form2;
  // The first box holds the tens and the second the units: 12 and 9 make 129, and j = 1 gives 13
  // and 0. The sum is 64 bits wide because nine digits times ten exceed 32 bits.
  std::int64_t number = std::int64_t(box_value(f2.quit_1kt.text())) * 10 + box_value(f2.quit_2kt.text());
  number += j;
  // Stepping down stops at 1, shown as 0 and 1.
  if (number < 1) number = 1;
  const std::int64_t tens = number / 10;
  f2.quit_1kt.set_text(std::to_string(tens));
  f2.quit_2kt.set_text(std::to_string(number % 10));
  if (tens <= 9) f2.quit_1kt.item_index = int(tens);
}

// The tests run in order and the first hit decides, so exact words and special beginnings stand
// before the wider rules. An empty or unknown word falls through to 369.
std::int32_t define_dd(const std::string& word) {
  const std::string low = core::lower_ascii(word);
  const std::string first6 = low.substr(0, 6);
  // Full-width characters are two bytes: "from the third" is bytes 4..7.
  const std::string third = word.size() >= 8 ? word.substr(4, 4) : std::string();
  auto is = [&](std::initializer_list<const char*> words) {
    for (const char* w : words)
      if (word == w) return true;
    return false;
  };
  auto starts = [&](const char* w) { return word.compare(0, std::string(w).size(), w) == 0; };
  if (is({"節点選択", "要素選択"}) || first6 == "nodese" || first6 == "elemse") return 258;
  if (is({"全体系", "円筒系", "円筒座標"}) || first6 == "grobal" || first6 == "global") return 36;
  if (is({"桁設定"})) return 4;
  if (is({"要素"}) || low == "element") return 48;
  if (is({"節点"}) || low == "node") return 48;
  if (is({"変数"}) || low == "temp") return 258;
  if (is({"パラメータ", "パラメータ警告"})) return 258;
  if (third == "削除") return 1;
  if (first6 == "nodede" || first6 == "elemde") return 1;
  if (first6 == "parame") return 258;
  if (third == "出力") return 2;
  if (low.find("outpu") != std::string::npos) return 2;
  if (low == "if") return 135;
  // "カバ" after one single-byte or one full-width first character.
  const std::string cover = "カバ";
  const bool lead = !word.empty() && platform::is_sjis_lead(static_cast<unsigned char>(word[0]));
  // The length test comes first because compare throws when its start lies past the end of the
  // word.
  if (word.size() >= (lead ? 2 : 1) + cover.size() && word.compare(lead ? 2 : 1, cover.size(), cover) == 0)
    return ends_with(word, "分割数") ? 2 : 479;
  for (const PrefixCode& p : kPrefixCodes)
    if (starts(p.ja) || (p.ja2 != nullptr && starts(p.ja2)) || first6 == p.first6) return p.code;
  return 369;
}

bool progra_check(const State& st, const std::string& path) {
  // More than 14 bytes guarantees that the start positions 2 to 4 below lie inside the path.
  // "C:\Program Files (x86)\a" matches at 3, since only the beginning of the folder name is
  // compared.
  if (!st.app.vista || path.size() <= 14) return false;
  const std::string low = core::lower_ascii(path);
  for (std::size_t at = 2; at <= 4; ++at)
    if (low.compare(at, 13, "program files") == 0) return true;
  return false;
}

std::int32_t pick_check(State& st) {
  auto& f2 = st.forms.form2;
  // 1-2. The lookup.
  f2.edit_check_ue.visible = false;
  const std::string text = core::lower_ascii(f2.ComboBo_1.text() + f2.ComboBo_2.text());
  std::int32_t found = -1;
  // The two boxes are joined and compared without regard to ASCII case. The loop does not stop at
  // a hit, so the last of several equal entries is returned; empty boxes give -1.
  if (!text.empty()) {
    const auto& items = f2.script_combo.items;
    for (int k = 0; k < items.count(); ++k)
      if (core::lower_ascii(items[std::size_t(k)]) == text) found = k;
  }
  // 3. Colours.
  f2.Pick_button.bevel_outer = gui::bvRaised;
  if (found >= 0) {
    f2.ComboBo_1.color = gui::rgb(210, 210, 255);
    f2.pick_panel.color = gui::rgb(205, 225, 245);
    f2.pick_panel_Core.color = gui::rgb(165, 175, 255);
    f2.Pick_button.bevel_width = 2;
    f2.Pick_button.color = f2.ComboBo_1.color;
  } else {
    f2.ComboBo_1.color = gui::clWhite;
    f2.pick_panel.color = gui::rgb(225, 225, 225);
    f2.pick_panel_Core.color = f2.pick_panel.color;
    f2.Pick_button.bevel_width = 1;
    f2.Pick_button.color = f2.pick_panel.color;
  }
  f2.ComboBo_2.color = f2.ComboBo_1.color;
  // 4. Layout.
  auto& b1 = f2.ComboBo_1;
  auto& b2 = f2.ComboBo_2;
  auto& button = f2.Pick_button;
  b1.left = 3;
  b1.top = 5;
  // Placed left to right from ComboBo_1; the 16 pixels before the button hold edit_check_ue, which
  // is 15 wide.
  b2.left = b1.left + b1.width;
  b2.top = b1.top;
  button.left = b2.left + b2.width + 16;
  button.top = b2.top;
  f2.edit_check_ue.left = b2.left + b2.width;
  f2.edit_check_ue.width = 16 - 1;
  f2.edit_check_ue.top = button.top;
  auto& core_panel = f2.pick_panel_Core;
  core_panel.left = 3;
  core_panel.top = 2;
  // Repeats the left margin on the right; the outer panel then adds the core panel's own offset on
  // both sides.
  core_panel.width = button.left + button.width + b1.left;
  core_panel.height = 2 * b1.top + b1.height - 1;
  f2.pick_panel.width = core_panel.width + 2 * core_panel.left;
  f2.pick_panel.height = core_panel.height + 2 * core_panel.top;
  return found;
}

void pane_set(State& st) {
  auto& f = st.forms;
  const int W = f.form1_window.width;
  // Both panes are indexed below, so a bar with fewer is left alone.
  if (f.form1_status.StatusBar1.panels.size() < 2) return;
  // At W 1300 the panes get 460 and 430; up to W 1090 the first stays at 355, and up to 1010 the
  // second at 285.
  f.form1_status.StatusBar1.panels[0].width = std::max((W - 300) / 2 - 40, 355);
  f.form1_status.StatusBar1.panels[1].width = std::max((W - 300) / 2 - 70, 285);
}

}  // namespace script
