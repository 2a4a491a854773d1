/*
 * Finds and replaces text in the script memo, with the window's own boxes as its working state.
 * Edit_Num holds the current line: a search step reads its start from there and writes the hit
 * back, so repeated presses walk through the text. The search buttons check the word, take one
 * step, update the history and start over from the other end after two presses without movement.
 * Replacement works on a copy of the lines, which goes back into the memo only if the whole result
 * fits the size limit. Where line numbers are shown, matching starts after them.
 */
#include "ui/script_window/search_replace.h"

#include <cstdlib>
#include <string_view>

#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/lost_characters.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "script/text_search.h"

namespace ui {

namespace {

void status(State& st, const std::string& t) { st.forms.form2.StatusBar1.panels[0].text = t; }

// Nine digits at most keep atoi, and the +1 after it, inside 32 bits. An empty or signed text such
// as "-1" is refused, and the caller then starts from its default line.
bool all_digits(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::int32_t start_column(const State& st) { return script::numbers_shown(st) ? 7 : 1; }

std::string search_word(const State& st) { return st.forms.form2.kensaku_combo_2.text(); }

bool has_line_break(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// The box's text came with characters CP932 cannot hold (each is a '?' now).
bool lost_characters(const gui::ComboBox& c) { return gui::has_lost_characters(c, c.text()); }
bool lost_characters(const gui::Edit& e) { return gui::has_lost_characters(e, e.text()); }

void found(State& st, std::int32_t k, bool down) {
  auto& f = st.forms.form2;
  const std::string s = search_word(st);
  f.Edit_Num.color = gui::rgb(255, 210, 210);
  f.Edit_Num.font.color = gui::clRed;
  f.ken_b1.font.color = down ? gui::clBlack : gui::clRed;
  f.ken_b2.font.color = down ? gui::clRed : gui::clBlack;
  script::memo_macro_focus(st, k);
  f.Edit_Num.set_text(k == 0 && down ? "00" : std::to_string(k));
  status(st, st.english_ui ? s + " has finded at Line " + std::to_string(k)
                           : "　　文字列　" + s + "　が　" + std::to_string(k) + "　行目に見つかりました。");
}

void not_found(State& st, bool down) {
  const std::string s = search_word(st);
  status(st, st.english_ui ? "There are no " + s + (down ? " finded" : "　finded")
                           : "　　文字列　" + s + "　が見つかりませんでした。");
}

}  // namespace

std::string lost_search_text_message(const State& st) {
  return st.english_ui ? "ERROR  The search text holds characters that Shift-JIS (CP932) cannot hold: nothing searched."
                       : "エラー　検索文字列に Shift-JIS (CP932) で表せない文字があります。検索は行いません。";
}

// A word already among the first twelve items returns false and moves nothing. Otherwise a shorter
// list is padded with " " to twelve, items 0 to 10 move down one place, the twelfth is lost and s
// takes place 0. Items beyond the twelfth stay where they are.
bool push_search_history(gui::ComboBox& combo, const std::string& s) {
  auto& items = combo.items;
  for (int k = 0; k < 12 && k < items.count(); ++k)
    if (items[std::size_t(k)] == s) return false;
  std::vector<std::string> v = items.items();
  if (v.size() < 12) v.resize(12, " ");
  for (int k = 11; k >= 1; --k) v[std::size_t(k)] = v[std::size_t(k - 1)];
  v[0] = s;
  items.assign(std::move(v));
  combo.set_text(s);
  return true;
}

// Starts on the line after the one in Edit_Num and goes to the end. It wraps by itself only when
// the start lies past the last line; otherwise a miss leaves Edit_Num as it was, which
// search_button uses to detect a standstill.
void Search_DOWN(State& st) {
  auto& f = st.forms.form2;
  const auto& lines = f.memo_macro.lines;
  // 1.
  const std::string num = f.Edit_Num.text();
  std::int32_t b = 0;
  if (all_digits(num)) b = num == "0" ? 0 : std::atoi(num.c_str()) + 1;
  // 2.-3.
  f.Edit_Num.color = gui::clWhite;
  f.Edit_Num.font.color = gui::clBlack;
  // With 10 lines and "9" in the box b is 10, past the last index 9, so the search begins again at
  // the top.
  if (b > lines.count() - 1) {
    b = 0;
    f.Edit_Num.set_text("0");
  }
  // 4.
  const script::SearchText s = script::search_text(search_word(st));
  const std::int32_t c0 = start_column(st);
  std::int32_t k = -1;
  for (std::int32_t j = b; j < lines.count(); ++j)
    if (script::match_column(lines[std::size_t(j)], s, c0) > 0) {
      k = j;
      break;
    }
  // 5.
  script::memo_macro_selset_form2(st);
  if (k >= 0) found(st, k, true);
  else not_found(st, true);
}

// Mirror of Search_DOWN without its wrap: from "0" the start is -1, the loop does not run and the
// word is reported as not found. A text that is not a number starts at the last line.
void Search_UP(State& st) {
  auto& f = st.forms.form2;
  const auto& lines = f.memo_macro.lines;
  const std::string num = f.Edit_Num.text();
  std::int32_t b = lines.count() - 1;
  if (all_digits(num)) b = std::atoi(num.c_str()) - 1;
  f.Edit_Num.color = gui::clWhite;
  f.Edit_Num.font.color = gui::clBlack;
  const script::SearchText s = script::search_text(search_word(st));
  const std::int32_t c0 = start_column(st);
  std::int32_t k = -1;
  // Edit_Num may exceed the memo: "500" with 20 lines gives 499, cut to 19.
  for (std::int32_t j = std::min(b, lines.count() - 1); j >= 0; --j) {
    const std::string& t = lines[std::size_t(j)];
    // Lines under two characters are passed over here, as in replace_all_lines; Search_DOWN does
    // not skip them.
    if (script::cp932_chars(t) < 2) continue;
    if (script::match_column(t, s, c0) > 0) {
      k = j;
      break;
    }
  }
  script::memo_macro_selset_form2(st);
  if (k >= 0) found(st, k, false);
  else not_found(st, false);
}

namespace {

// Refused words return before any counting. For the rest, Edit_Num is compared with its text
// before the step: if it did not move, the press counts towards a restart.
void search_button(State& st, bool down) {
  auto& f = st.forms.form2;
  const std::string before = f.Edit_Num.text();
  const std::string s = search_word(st);
  if (has_line_break(s)) {
    status(st, st.english_ui ? "ERROR  The search text holds a line break; search one line at a time."
                             : "エラー　検索文字列に改行が含まれています。１行ずつ検索して下さい。");
    return;
  }
  if (lost_characters(f.kensaku_combo_2)) {
    status(st, lost_search_text_message(st));
    return;
  }
  // The captions that stand in the empty box, "検索" or a text beginning with "sear" in either case,
  // are not searched for.
  if (!s.empty() && s != "検索" && core::lower_ascii(s.substr(0, 4)) != "sear") {
    if (down) Search_DOWN(st);
    else Search_UP(st);
    // A word new to the history: Edit_Num takes the message list's selected row (-1 when none),
    // not the found line.
    if (push_search_history(f.kensaku_combo_2, s)) f.Edit_Num.set_text(std::to_string(f.ListBox_Process.item_index));
  }
  // 3. Restart.
  if (f.Edit_Num.text() == before) {
    ++f.i_search;
    // Two presses in a row without movement restart the search. With "5" unchanged, the first
    // press makes i_search 1, the second makes it 2 and the search begins again. A box at "0" is
    // left out, as a downward search from there has already covered the whole text.
    if (before != "0" && f.i_search >= 2) {
      if (down) {
        st.plat.dialogs.message(st.english_ui ? "Start Searching from the first line" : "最初の行から検索を行います");
        f.Edit_Num.set_text("0");
        Search_DOWN(st);
      } else {
        // Only the English window says that the upward search starts again at the bottom.
        if (st.english_ui) st.plat.dialogs.message("Start Searching from the buttom line");
        f.Edit_Num.set_text(std::to_string(f.memo_macro.lines.count()));
        Search_UP(st);
      }
      f.i_search = 0;
    }
  } else {
    f.i_search = 0;
  }
}

bool starts(const std::string& s, const std::string& h) { return s.compare(0, h.size(), h) == 0; }

}  // namespace

void ken_b2Click(State& st) { search_button(st, true); }
void ken_b1Click(State& st) { search_button(st, false); }

// Shows buttons but never hides them. The replace button needs a real replacement text and a
// search word of two characters or more; typing "eng" in the replace box reveals the English
// conversion instead.
void tikan_visible(State& st) {
  auto& f = st.forms.form2;
  const std::string r = f.Edit_Tikan.text();
  const std::string s = search_word(st);
  const std::string kan = "置換";
  // The caption takes 4 bytes, two characters of two bytes, hence the size test before the
  // subtraction.
  const bool tail = r.size() >= 4 && r.compare(r.size() - 4, 4, kan) == 0;
  if (!tail && !starts(r, kan) && s != "検索" && script::cp932_chars(s) >= 2 && !r.empty()) f.Replace_b.visible = true;
  if (core::lower_ascii(r) == "eng") f.translate_eng.visible = f.translate_eng.enabled = true;
}

void Replace_bClick(State& st) {
  auto& f = st.forms.form2;
  if (st.script.run.panel_lock != 0 || f.teisi.visible) return;
  const std::string r = f.Edit_Tikan.text();
  const std::string s = search_word(st);
  // Boxes that still hold their captions count as not filled in. substr(0, 5) also works on
  // shorter texts, which then simply do not match.
  if (starts(r, "置") || starts(s, "検") || core::lower_ascii(r.substr(0, 5)) == "repla" ||
      core::lower_ascii(s.substr(0, 5)) == "searc")
    return;
  const std::string q = st.english_ui ? "Over Write " + s + " To " + r + " OK? " : s + "　を　" + r + "　に置換します。よいですか？。　";
  if (st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes) Replace_ALL(st);
}

// Matches are found by character column but cut by byte offset, so both are tracked. Take "abcabc"
// with "b" to "XY": the first hit has j 2 and at 1 and gives "aXY" with pos 2; the second, in
// "cabc", has j 3 and at 2 and gives "aXYcaXY" with pos 5; the tail makes "aXYcaXYc" and n is 2.
// As the search goes on in the old line, an r that contains s is not replaced again.
ReplaceCount replace_all_lines(std::vector<std::string>& lines, const std::string& s, const std::string& r, std::int32_t c0,
                               std::size_t max_bytes) {
  ReplaceCount out;
  const script::SearchText key = script::search_text(s);
  // An empty key would match without advancing, so it counts as nothing found.
  if (key.chars == 0) return out;
  const std::int32_t r_chars = script::cp932_chars(r);
  // Changed lines only, so that a refused replace leaves every line as it was.
  std::vector<std::pair<std::size_t, std::string>> changed;
  std::size_t total = 0;
  // Two bytes a line stand for the line break, so that the limit applies to the text as a whole.
  for (const std::string& t : lines) total += t.size() + 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::int32_t rest_chars = script::cp932_chars(line);
    if (rest_chars < 2) continue;
    // The line is built once from its pieces, each search going on in the rest of the old
    // line: the text after an inserted one is the old line's, so a line of a megabyte with a
    // hit in every character costs one pass, not one copy a hit.
    std::size_t at = 0;
    std::int32_t j = script::match_column(line, key, c0, &at);
    if (j == 0) continue;
    std::string t;
    std::int32_t t_chars = 0;
    std::size_t pos = 0;  // start of the old line's rest
    while (j != 0) {
      t.append(line, pos, at);
      t.append(r);
      t_chars += j - 1 + r_chars;
      rest_chars -= j - 1 + key.chars;
      pos += at + key.lowered.size();
      // Subtracting first cannot wrap: the matched bytes are part of the total.
      total = total - key.lowered.size() + r.size();
      if (total > max_bytes) {
        out.fits = false;
        return out;
      }
      ++out.n;
      // Stops once the line is down to one character: "aaa" with "a" to nothing loses two and
      // keeps the last "a", with n 2.
      if (t_chars + rest_chars < 2) break;
      // The rest starts at column 1, since the number columns lie before the first hit and are
      // already copied.
      j = script::match_column(std::string_view(line).substr(pos), key, 1, &at);
    }
    t.append(line, pos, std::string::npos);
    changed.emplace_back(i, std::move(t));
    out.last_line = std::int32_t(i);
  }
  for (auto& [i, t] : changed) lines[i] = std::move(t);
  return out;
}

// Checks its texts itself and does not rely on Replace_bClick. Any check that fails leaves the
// memo, the changed mark and the selection untouched.
void Replace_ALL(State& st) {
  auto& f = st.forms.form2;
  const std::string r = f.Edit_Tikan.text();
  const std::string s = search_word(st);
  // 1.
  for (const char* bad : {"置", "換"})
    if (r.find(bad) != std::string::npos) return st.plat.dialogs.message("スペルを誤っている可能性があります。置換は行いません");
  for (const char* bad : {"検", "索"})
    if (s.find(bad) != std::string::npos) return st.plat.dialogs.message("スペルを誤っている可能性があります。置換は行いません");
  if (s.empty()) return;
  if (has_line_break(s) || has_line_break(r)) {
    st.plat.dialogs.message(st.english_ui ? "ERROR  A line break in the search or replacement text: nothing replaced."
                                          : "エラー　検索文字列または置換文字列に改行が含まれています。置換は行いません。");
    return;
  }
  if (lost_characters(f.kensaku_combo_2) || lost_characters(f.Edit_Tikan)) {
    st.plat.dialogs.message(st.english_ui
                                ? "ERROR  The search or replacement text holds characters that Shift-JIS (CP932) cannot "
                                  "hold: nothing replaced."
                                : "エラー　検索文字列または置換文字列に Shift-JIS (CP932) で表せない文字があります。置換は行いません。");
    return;
  }
  // 2.
  std::vector<std::string> lines = f.memo_macro.lines.items();
  // Works on a copy, so the memo is written once, and not at all if the limit is passed or nothing
  // matched.
  const ReplaceCount c = replace_all_lines(lines, s, r, start_column(st));
  if (!c.fits) {
    st.plat.dialogs.message(st.english_ui ? "ERROR  The script would grow past 100 MB: nothing replaced."
                                          : "エラー　置換後のスクリプトが100MBを超えます。置換は行いません。");
    return;
  }
  if (c.n > 0) {
    f.memo_macro.lines.assign(std::move(lines));
    // The replaced text is not in its file: it is marked changed whatever line the caret is on,
    // so that a load or a run asks before it goes.
    st.script.run.macro_changed = true;
    f.henkou_keikoku_panel.visible = true;
  }
  // 3.
  script::memo_macro_selset_form2(st);
  if (c.n >= 1) {
    // 4.
    f.ken_b1.font.color = gui::clBlack;
    // Red marks downward as the current direction, as after a downward hit.
    f.ken_b2.font.color = gui::clRed;
    script::memo_macro_focus(st, c.last_line);
    const std::string n = std::to_string(c.n);
    status(st, st.english_ui ? s + " has replaced to " + r + " Number of replaced Words=" + n
                             : "　　文字列　" + s + "　を　" + r + "　に変換しました。置換数＝" + n);
  } else {
    not_found(st, true);
  }
}

}  // namespace ui
