/*
 * Loads, checks, renumbers, re-indents and saves the text of the script window, and links its
 * lines to the run's messages. A path put in macro_file_now is read into memo_macro by
 * Read_macrof, and Save_macro turns the memo back into bytes for the same path. Strings are CP932,
 * so size limits count bytes while memo offsets count UTF-16 units. Line numbers are part of the
 * memo text, so num_hyouji has to set the mode before Auto_Num rewrites the lines. Offsets in
 * line_top_pos go stale with each text change and are rebuilt by memo_macro_selset_form2 before a
 * selection. The loop and indent checks share script_items, which holds the words of the last
 * tokenized line.
 */
#include "script/script_window_text.h"

#include <algorithm>
#include <string_view>

#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/path_helpers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/utf16_units.h"
#include "script/interpreter.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/script_window_support.h"
#include "script/tokenizer.h"

namespace script {

namespace {

// Not just a look: numbers_shown compares the ghyouji font with this exact value to learn whether
// the memo carries line numbers.
constexpr gui::Color kPureRed = gui::rgb(255, 0, 0);

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only s is lowered, so word has to be given in lower case; "LoopEnd1" begins with "loopend", but
// a word written "Loop" would match nothing.
bool begins_lowered(std::string_view s, std::string_view word) {
  if (s.size() < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower(s[k]) != word[k]) return false;
  return true;
}

// The same rule holds here: b must already be lower case.
bool equal_lowered(std::string_view a, std::string_view b) { return a.size() == b.size() && begins_lowered(a, b); }

// Compares the texts alone, ignoring the case of A to Z. Two spellings of one file, such as a
// relative and a full path, count as different.
bool same_path(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (lower(a[k]) != lower(b[k])) return false;
  return true;
}

// Characters (UTF-16 units) of a memo line.
std::int32_t chars(const std::string& line) { return platform::utf16_units_cp932(line); }

// Index of the last line with at least `min_chars` characters; 10 when there is none.
std::int32_t last_line_with(const gui::StringList& lines, std::int32_t min_chars) {
  // The search runs from the end, so short lines after the last long enough one are passed over
  // and short lines before it do not matter.
  for (std::int32_t j = lines.count() - 1; j >= 0; --j)
    if (chars(lines[std::size_t(j)]) >= min_chars) return j;
  return 10;
}

// The last line that holds anything (line 10 when none does), never past the text's end: the
// numbering and the re-indent stop there.
std::int32_t last_text_line(const gui::StringList& lines) {
  // An empty memo gives min(10, -1) = -1, so loops from 0 to the result do not run. Three empty
  // lines give min(10, 2) = 2, which keeps the index inside the text.
  return std::min(last_line_with(lines, 1), lines.count() - 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading.

ScriptLoad script_lines_from_bytes(const std::string& bytes, const std::string& name, std::vector<std::string>& lines,
                                   bool limit_lines) {
  ScriptLoad r;
  // Each refusal goes through here, filling both languages and leaving ok unset, so the caller can
  // show the reason in the language of the interface.
  auto fail = [&](const std::string& en, const std::string& ja) {
    r.en = "ERROR The script file " + name + " is not read: " + en;
    r.ja = "エラー　スクリプトファイル " + name + " を読み込みません。" + ja;
    return r;
  };
  // Tested ahead of the general encoding check, so that the user is told which encoding the file
  // has and not merely that it is no CP932 text.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    return fail("it begins with a UTF-8 byte-order mark; save it as Shift-JIS (CP932) text",
                "UTF-8 (BOM付き) です。Shift-JIS (CP932) で保存して下さい");
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    const auto c = static_cast<unsigned char>(bytes[k]);
    if (c == 0) return fail("it holds NUL bytes (not a text file)", "NUL バイトを含みます（テキストファイルではありません）");
  }
  // The converted text is thrown away; the conversion serves as a test that the bytes are valid
  // CP932. The lines are kept as CP932.
  if (!platform::cp932_to_utf8_exact(bytes))
    return fail("it is not Shift-JIS (CP932) text", "Shift-JIS (CP932) のテキストではありません");
  std::vector<std::string> split = platform::split_lines(bytes);
  // With limit_lines false the loop body is never entered. A line of exactly kEditorLineMaxBytes
  // passes, and the reported number counts from 0, as the numbers in the memo do.
  for (std::size_t j = 0; limit_lines && j < split.size(); ++j)
    if (split[j].size() > kEditorLineMaxBytes)
      return fail("line " + std::to_string(j) + " is longer than " + std::to_string(kEditorLineMaxBytes) + " bytes",
                  std::to_string(j) + " 行目が " + std::to_string(kEditorLineMaxBytes) + " バイトを超えています");
  // The caller's vector is replaced only after the last check, so a refused file leaves its former
  // contents in place.
  lines = std::move(split);
  r.ok = true;
  return r;
}

// Turns a failure of the file layer into a message in both languages; the contents are judged by
// script_lines_from_bytes. In both cases of failure, lines is not touched.
ScriptLoad read_script_file(State& st, const std::string& windows_path, std::vector<std::string>& lines, bool limit_lines) {
  using platform::ReadFailure;
  platform::FileRead f = platform::read_regular_file(st.plat, windows_path, kScriptMaxBytes);
  if (f.failure != ReadFailure::none) {
    ScriptLoad r;
    std::string en, ja;
    switch (f.failure) {
      case ReadFailure::missing: en = "it does not exist"; ja = "存在しません"; break;
      case ReadFailure::not_regular: en = "it is not a regular file (a folder?)"; ja = "通常のファイルではありません（フォルダ？）"; break;
      case ReadFailure::too_large:
        // Shifting by 20 bits converts bytes to whole megabytes: 16777216 >> 20 is 16.
        en = "it is larger than " + std::to_string(kScriptMaxBytes >> 20) + " MB";
        ja = std::to_string(kScriptMaxBytes >> 20) + " MB を超えています";
        break;
      default: en = "it cannot be read (no permission or a read error)"; ja = "読み取れません（権限がないか読み取りエラーです）"; break;
    }
    r.en = "ERROR The script file " + windows_path + " is not read: " + en;
    r.ja = "エラー　スクリプトファイル " + windows_path + " を読み込みません。" + ja;
    return r;
  }
  return script_lines_from_bytes(f.bytes, windows_path, lines, limit_lines);
}

// Takes its path from macro_file_now, which the caller sets first. When the result is not ok the
// name is left as set, so the caller has to put the former one back, as Kirikae_macro and
// list_click_i do.
ScriptLoad Read_macrof(State& st) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  ScriptLoad r;
  const std::string low = core::lower_ascii(rs.macro_file_now);
  // The last three characters decide, whatever their case. A name of this kind whose file is
  // missing falls through to the text reader, which reports that it does not exist.
  if (low.size() >= 3 && low.compare(low.size() - 3, 3, "qui") == 0 && platform::file_exists(st.plat, rs.macro_file_now)) {
    // Heat-exchanger design data are read by the module, from the registered path (it reports
    // a file it cannot read); the script text stays as it is.
    if (st.handlers.Read_Qv_data) {
      // The handler's outcome is not seen here: ok means that the file was handed over.
      st.handlers.Read_Qv_data(st, rs.macro_file_now);
      r.ok = true;
    } else {
      r.en = "ERROR Reading the QV-Ovant design data file " + rs.macro_file_now + " is not available in this build";
      r.ja = "エラー　QV-Ovant 設計データファイル " + rs.macro_file_now + " の読込みは、この版では利用できません";
    }
    edit10check(st);
    return r;
  }
  const std::uint32_t t0 = st.plat.clock->now_ms();
  std::vector<std::string> lines;
  // A run reads long lines (the interpreter reports them); the editor refuses them.
  // A refused file leaves the name field naming the text still shown.
  r = read_script_file(st, rs.macro_file_now, lines, rs.panel_lock == 0);
  if (!r.ok) return r;
  f2.Save2.enabled = f2.Save1.enabled = f2.SaveBtn.enabled = true;
  f2.SaveDialog1.file_name = rs.macro_file_now;
  edit9_blue(st);
  // The memo gets one line more than the file. Memo_pick ignores the memo's last line, so after a
  // load it is this added one that has no message link, not the last line of the script.
  lines.push_back(" ");
  f2.memo_macro.lines.assign(std::move(lines));
  // Numbers are not stored in the file, so freshly read lines have to be given theirs when the
  // window is in that mode.
  if (numbers_shown(st)) Auto_Num(st, 0);
  const auto& memo = f2.memo_macro.lines;
  for (std::int32_t i = 0; i < memo.count(); ++i) Line_check(st, i, memo[std::size_t(i)]);
  // The result is not used: a faulty loop is reported and raises stop_flag, but the text stays
  // loaded and the load still counts as ok.
  loop_check(st, 0);
  rs.macro_changed = false;
  f2.henkou_keikoku_panel.visible = false;
  // Adds up over successive loads; a refused file returned earlier and adds nothing.
  f2.script_read_ms += st.plat.clock->now_ms() - t0;
  edit10check(st);
  return r;
}

// Slots 1 to 6 stand in rows 0 to 5. An empty slot is skipped, so its row keeps the text it had,
// and k = 0 matches no row and leaves the selection alone. The two controls are only ever switched
// on here; switching them off is the caller's part.
void rebuild_file_list(State& st, int k) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  auto& list = f2.List_file;
  while (list.items.count() < 6) list.items.add("");
  for (int j = 1; j <= 6; ++j) {
    const std::string& file = rs.macro_file[std::size_t(j)];
    if (file.empty()) continue;
    list.items.set(std::size_t(j - 1), core::Aname(file));
    if (j == k) list.item_index = j - 1;
    if (j == 6) f2.tan_r6.enabled = true;
    if (j >= 2 && j <= 5) f2.ren_RP.enabled = true;
  }
}

// Asks without looking at macro_changed, so the caller tests that first. Any answer other than Yes
// counts as keeping the typing.
bool ask_discard_typing(State& st, const std::string& en_action, const std::string& ja_action) {
  const std::string& now = st.script.run.macro_file_now;
  const std::string en = now.empty() ? "The script" : "The script " + now;
  const std::string ja = now.empty() ? "スクリプト" : "スクリプト " + now + " ";
  const auto a = st.plat.dialogs.ask(st.english_ui ? en + " has unsaved changes. Discard them and " + en_action
                                                   : ja + "の変更は保存されていません。変更を破棄して" + ja_action + "か？",
                                     "", platform::Buttons::YesNo, platform::Answer::No);
  return a == platform::Answer::Yes;
}

ScriptLoad Kirikae_macro(State& st, int k) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  ScriptLoad r;
  // Refused before anything is changed, because k indexes macro_file and the menu items below.
  if (k < 0 || k > 6) {
    r.en = "ERROR There is no script slot " + std::to_string(k);
    r.ja = "エラー　スクリプト登録 " + std::to_string(k) + " はありません";
    return r;
  }
  // 1.
  const std::string kept_now = rs.macro_file_now, kept_path = rs.macro_path;
  // Read_macrof reads the path from this field, so the slot's file has to be put there before the
  // call.
  rs.macro_file_now = rs.macro_file[std::size_t(k)];
  // Slot 6 leaves macro_path as it was, so the folder of the former script stays in force.
  if (k != 6) rs.macro_path = core::define_macro_path(rs.macro_file_now);
  // 2.
  if (k == 1 && !st.forms.form1_toprow.yusen_panel.visible) st.forms.form13.Script_Path_E.set_text(rs.macro_file_now);
  // 3.
  if (!rs.macro_file_now.empty()) {
    // A new model script brings its own companion scripts onto the PrePost panel.
    if (k == 1) core::call(st, st.settings.slots.panel_init_temp);
    r = Read_macrof(st);
    if (!r.ok) {
      // The text shown is still the former file's: a save must not write it over the slot's.
      rs.macro_file_now = kept_now;
      rs.macro_path = kept_path;
    }
    for (int j = 1; j <= 6; ++j) f2.macrok_items[j]->checked = false;
    if (k >= 1) {
      f2.macrok_items[k]->checked = true;
      f2.macrok_items[k]->enabled = true;
    }
    rs.macro_slot = k;
    if (k == 6) core::call(st, st.settings.slots.prepost_edit1_set);
    f2.Pre.checked = f2.Post.checked = false;
  } else {
    r.en = "ERROR No script is registered in slot " + std::to_string(k);
    r.ja = "エラー　スクリプト登録 " + std::to_string(k) + " にファイルがありません";
  }
  // 4.
  f2.tan_r6.enabled = false;
  rebuild_file_list(st, k);
  F2_Resize(st, 0);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Saving.

std::string script_save_bytes(const State& st) {
  const auto& memo = st.forms.form2.memo_macro.lines;
  const bool numbers = numbers_shown(st);
  const std::int32_t L = last_line_with(memo, 2);
  std::string out;
  std::string last;
  for (std::int32_t j = 0; j <= L; ++j) {
    // The bound is needed when no line has two characters: L is then 10, which can lie past the
    // end. A memo of three short lines yields those three and eight empty ones.
    std::string line = j < memo.count() ? memo[std::size_t(j)] : std::string();
    if (!numbers) {
      // Without numbers one leading '@' is taken off; in numbered mode the prefix is removed and
      // an '@' after it stays.
      if (!line.empty() && line[0] == '@') line.erase(0, 1);
    } else if (const std::size_t p = prefix_length(line); p > 0) {
      line.erase(0, p);
    }
    out += line;
    out += "\r\n";
    last = std::move(line);
  }
  // last is the line after stripping, so "0012| END" counts as "end" too, and the output finishes
  // with "END", its line end and one empty line.
  if (equal_lowered(last, "end")) out += "\r\n";
  return out;
}

bool Save_macro(State& st) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  const std::string& path = rs.macro_file_now;
  if (progra_check(st, path)) {
    st.plat.dialogs.message("保存できません　スクリプトを　Program Files 以外の場所にコピーして、実施して下さい");
    return false;
  }
  // The length check below works on these bytes and not on the memo, because number prefixes are
  // not written and must not count towards the limit.
  const std::string bytes = script_save_bytes(st);
  // A line the window would refuse to read back (pasted, or grown by a replace) is not written:
  // the text stays in the window to be shortened, and the file on disk as it was.
  std::size_t line = 0;
  // Walks the lines by their CR LF pairs, with line counting from 0. The first line over the limit
  // ends the save before the file is touched.
  for (std::size_t from = 0; from < bytes.size(); ++line) {
    std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    if (end - from > kEditorLineMaxBytes) {
      const std::string n = std::to_string(line), max = std::to_string(kEditorLineMaxBytes);
      st.plat.dialogs.message(st.english_ui ? "ERROR The script file " + path + " is not saved: line " + n + " is longer than " + max +
                                                  " bytes, which the script window cannot read back; the file on disk is unchanged."
                                            : "エラー　スクリプトファイル " + path + " を保存しません。" + n + " 行目が " + max +
                                                  " バイトを超えています（スクリプトウィンドウで読み込めません）。ファイルは元のままです。");
      return false;
    }
    from = end + 2;
  }
  f2.Pre.checked = f2.Post.checked = false;
  st.forms.form1_toprow.Qv_PANEL_TOP.font.color = gui::clBlack;
  // An empty name is treated like a failed write. In both cases macro_changed stays set, so
  // list_click_i still asks before the typing is replaced.
  if (path.empty() || !platform::write_file_atomic(st.plat, path, bytes)) {
    st.plat.dialogs.message(st.english_ui ? "ERROR The script file " + path + " could not be written; the file on disk is unchanged."
                                          : "エラー　スクリプトファイル " + path + " に書き込めませんでした。ファイルは元のままです。");
    return false;
  }
  rs.macro_changed = false;
  f2.henkou_keikoku_panel.visible = false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Offsets, selection and links.

void memo_macro_selset_form2(State& st) {
  auto& f2 = st.forms.form2;
  const auto& lines = f2.memo_macro.lines;
  auto& pos = f2.line_top_pos;
  const std::size_t n = lines.size();
  pos.resize(n + 1);
  pos[0][0] = 0;
  std::int64_t at = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    // The 2 stands for the CR LF that ends a line in the memo. A full-width character is two bytes
    // in the string but one unit here, so size() would place the selection too far on.
    at += chars(lines[i - 1]) + 2;
    // The sum is kept in 64 bits and cut at the largest 32-bit value, so a huge text cannot wrap
    // round to a negative offset.
    pos[i][0] = std::int32_t(std::min<std::int64_t>(at, INT32_MAX));
  }
}

std::int32_t line_of_offset(State& st, std::int32_t p) {
  memo_macro_selset_form2(st);
  const auto& pos = st.forms.form2.line_top_pos;
  if (pos.size() <= 1) return 0;
  // The last record whose start is at or before p.
  auto it = std::upper_bound(pos.begin(), pos.end() - 1, p,
                             [](std::int32_t v, const std::array<std::int32_t, 2>& r) { return v < r[0]; });
  return std::int32_t(std::max<std::ptrdiff_t>(0, (it - pos.begin()) - 1));
}

// Selects line jx and follows its link to the message list. A negative jx stands for the first
// line that holds text, and in that case jmemo is not changed.
void memo_macro_focus(State& st, std::int32_t jx) {
  auto& f2 = st.forms.form2;
  auto& memo = f2.memo_macro;
  if (jx >= memo.lines.count() || !memo.visible || !f2.visible) return;
  // Only a changed number of lines is noticed here. A caller that altered text within the lines
  // has to rebuild the offsets itself beforehand, as list_click_i does.
  if (f2.line_top_pos.size() != memo.lines.size() + 1) memo_macro_selset_form2(st);
  if (jx >= 0) {
    memo.sel_start = f2.line_top_pos[std::size_t(jx)][0];
    // An empty line still gets a selection of one, so that the place can be seen.
    memo.sel_length = std::max(1, chars(memo.lines[std::size_t(jx)]));
    f2.Edit_Num.set_text(std::to_string(jx));
    f2.jmemo = jx;
  } else {
    jx = -1;
    for (std::int32_t j = 0; j < memo.lines.count(); ++j)
      if (!memo.lines[std::size_t(j)].empty()) {
        jx = j;
        break;
      }
    if (jx < 0) return;  // no line holds text: nothing to select
    memo.sel_start = f2.line_top_pos[std::size_t(jx)][0];
    memo.sel_length = chars(memo.lines[std::size_t(jx)]);
    f2.Edit_Num.set_text(std::to_string(jx));
  }
  Memo_pick(st, jx);
}

// Selects the message that belongs to memo line j. The same file can have been read several times
// in a run, so the entry of Vname has to be settled before the line can be looked up.
void Memo_pick(State& st, std::int32_t j) {
  auto& f2 = st.forms.form2;
  auto& f1 = st.forms.form1_choices;
  const auto& ms = st.script.messages;
  const auto& rs = st.script.run;
  if (j < 0 || j >= f2.memo_macro.lines.count() - 1 || rs.read_file_count < 1) return;
  // Entries of Vname are numbered from 1, so the highest usable number is its size less one, even
  // if read_file_count is greater.
  const std::int32_t files = std::min<std::int32_t>(rs.read_file_count, std::int32_t(ms.Vname.size()) - 1);
  // 1.
  std::int32_t f = 0, n = 0;
  for (std::int32_t k = 1; k <= files; ++k)
    if (same_path(ms.Vname[std::size_t(k)], rs.macro_file_now)) {
      if (f == 0) f = k;
      // Readings are counted only if the shown file is not entry 1; for the file of entry 1, f is
      // 1 and n stays 0, so jjfile is not consulted.
      if (!same_path(ms.Vname[1], rs.macro_file_now)) ++n;
    }
  // 2.
  if (n >= 2 && f2.jjfile >= 1) f = f2.jjfile;
  // 3.
  if (f < 1 || f > files) return;
  if (n == 1) f2.List_Shori_File.item_index = std::min(f - 1, f2.List_Shori_File.items.count() - 1);
  const std::int32_t m = ms.memo_to_vlist(j, f);
  if (f2.visible && m >= 0 && m <= ms.message_count && m < f2.ListBox_Process.items.count())
    f2.ListBox_Process.item_index = m;
  // 4. Output-card link, while the user has not picked an entry there.
  if (m < 0 || m >= f2.ListBox_Process.items.count()) return;
  if (!f1.out_panel.visible || f1.Combo_OUT.font.color != gui::clBlack) return;
  const std::string& text = f2.ListBox_Process.items[std::size_t(m)];
  static const std::string mark = "力記述回数=";
  const std::ptrdiff_t len = std::ptrdiff_t(text.size());
  // Looks for the mark by byte position. In CP932 it takes 11 bytes, and the number is expected
  // from p + 13 in a field of up to three bytes. The first mark found ends the search, even if no
  // digit follows it.
  for (std::ptrdiff_t p = 10; p <= len - 15; ++p) {
    if (text.compare(std::size_t(p), mark.size(), mark) != 0) continue;
    std::int32_t digits = 0;
    for (int k = 1; k <= 3; ++k)
      if (p + 12 + k < len && is_digit(text[std::size_t(p + 12 + k)])) digits = k;
    if (digits > 0) {
      const std::int32_t N = std::stoi(text.substr(std::size_t(p + 13), std::size_t(digits)));
      // The count starts at 1 and the combo's items at 0; a number beyond the list leaves the
      // selection unchanged.
      if (N >= 1 && N <= f1.Combo_OUT.items.count()) f1.Combo_OUT.item_index = N - 1;
    }
    return;
  }
}

// Goes from message i to its script line: marks the slot, loads the message's file if another is
// shown, then selects the line. Both the file and the line come from the link tables in
// script.messages.
void list_click_i(State& st, std::int32_t i) {
  auto& f2 = st.forms.form2;
  auto& rs = st.script.run;
  const auto& ms = st.script.messages;
  if (i < 0 || i >= f2.ListBox_Process.items.count()) return;
  if (chars(f2.ListBox_Process.items[std::size_t(i)]) < 2) return;
  // One size test serves both link tables, so List_to_File and List_to_Memo have to be kept at the
  // same length.
  if (std::size_t(i) >= ms.List_to_Memo.size()) return;  // a message without links
  const std::int32_t s = ms.List_to_File[std::size_t(i)][0];
  const std::int32_t f = ms.List_to_File[std::size_t(i)][1];
  // 1.
  if (s >= 1 && s - 1 < f2.List_file.items.count()) f2.List_file.item_index = s - 1;
  // 2.
  if (f >= 1 && std::size_t(f) < ms.Vname.size() && !same_path(ms.Vname[std::size_t(f)], rs.macro_file_now)) {
    // The message's file replaces the text, whichever window followed the message: unsaved
    // typing is asked about first, and No leaves everything as it was.
    const std::string& other = ms.Vname[std::size_t(f)];
    if (rs.macro_changed && !ask_discard_typing(st, "load " + other + "?", " " + other + " を読み込みます")) return;
    // A copy is needed because the field is overwritten for Read_macrof and has to be restored if
    // the file is refused; otherwise a save would put the old text into the new file.
    const std::string keep = rs.macro_file_now;
    rs.macro_file_now = ms.Vname[std::size_t(f)];
    if (!Read_macrof(st).ok) rs.macro_file_now = keep;
  }
  if (f >= 1) {
    f2.List_Shori_File.item_index = std::min(f - 1, f2.List_Shori_File.items.count() - 1);
    // Must be set before memo_macro_focus below: its call of Memo_pick uses jjfile to tell
    // repeated readings of one file apart.
    f2.jjfile = f;
  }
  // 3.
  const std::int32_t L = ms.List_to_Memo[std::size_t(i)];
  f2.Edit_Num.set_text(std::to_string(L));
  edit9_blue(st);
  memo_macro_selset_form2(st);
  memo_macro_focus(st, L);
  // The item row under the text shows that line, whoever followed the message (the list, the
  // main window, the output-card combo).
  if (st.handlers.edit_sita_set) st.handlers.edit_sita_set(st, -L);
}

void list_click(State& st) { list_click_i(st, st.forms.form2.ListBox_Process.item_index); }

// ---------------------------------------------------------------------------------------------
// Line numbers.

bool numbers_shown(const State& st) { return st.forms.form2.ghyouji.font.color == kPureRed; }

unsigned scheme_idle_colour(const State& st) { return core::colour_of(st.settings, 13); }
unsigned scheme_pressed_colour(const State& st) { return core::colour_of(st.settings, 19); }

// Switches the mode and the look of the two panels but leaves the memo as it is; Auto_Num then
// adds or removes the prefixes to match.
void num_hyouji(State& st, bool on) {
  auto& f2 = st.forms.form2;
  gui::Panel& lowered = on ? f2.ghyouji : f2.hihyouji;
  gui::Panel& raised = on ? f2.hihyouji : f2.ghyouji;
  lowered.font.color = kPureRed;
  lowered.bevel_outer = gui::bvLowered;
  lowered.bevel_width = 2;
  raised.font.color = gui::clBlack;
  raised.bevel_outer = gui::bvNone;
  // Stays disabled while numbers are shown; otherwise it follows macro_h2.
  f2.trans_form1.enabled = on ? false : st.forms.form1_solver.macro_h2.enabled;
  raised.color = scheme_idle_colour(st);
  lowered.color = scheme_pressed_colour(st);
  // This is the colour that remains on the raised panel. It has to differ from pure red, or
  // numbers_shown would be true with the numbers off.
  raised.font.color = gui::rgb(100, 100, 100);
}

// Pads to four digits and lets longer numbers grow: 7 gives "0007| " and 12345 gives "12345| ".
// prefix_length has to recognise whatever is produced here.
std::string line_prefix(std::int32_t j) {
  std::string digits = std::to_string(j);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits + "| ";
}

// Returns the number of bytes to cut, 0 if the line has no prefix. "0012| IF" gives 6 and "0012|"
// gives 5, while "123| x" and "0012|x" give 0 and count as script text.
std::size_t prefix_length(const std::string& line) {
  std::size_t k = 0;
  while (k < line.size() && is_digit(line[k])) ++k;
  // Four digits are the least line_prefix writes and ten the most a 32-bit number has. The last
  // condition catches a line made of digits alone.
  if (k < 4 || k > 10 || k + 1 >= line.size() + 1) return 0;
  if (k < line.size() && line[k] == '|') {
    if (k + 1 < line.size() && line[k + 1] == ' ') return k + 2;
    if (k + 1 == line.size()) return k + 1;  // the prefix of an empty line cut before its blank
  }
  return 0;
}

// Brings lines j1 to the last text line into the current mode; a negative j1 means from the top,
// and lines outside the range keep what they had.
void Auto_Num(State& st, std::int32_t j1) {
  auto& f2 = st.forms.form2;
  auto& memo = f2.memo_macro;
  const bool on = numbers_shown(st);
  const bool memo_was_visible = memo.visible;
  // 1.-2.
  memo.visible = false;
  f2.Panel3.visible = true;
  // Typing is locked while numbers are shown, in both memos, since an edit could damage the
  // prefixes that saving and renumbering rely on.
  memo.read_only = on;
  st.forms.form1_solver.Memo_macro_2.read_only = on;
  // 3.-4.
  const std::int32_t L = last_text_line(memo.lines);
  f2.AutoIndent_Bar.max = std::max(L, 1);
  const std::int32_t step = std::max(1, L / 8);
  // 5.-6. The lines are rewritten in one pass and handed over at once.
  std::vector<std::string> lines = memo.lines.items();
  std::int32_t k = 0;
  for (std::int32_t j = L; j >= std::max(j1, 0); --j) {
    std::string& line = lines[std::size_t(j)];
    const std::size_t p = prefix_length(line);
    if (on)
      line = line_prefix(j) + line.substr(p);
    else if (p > 0)
      line.erase(0, p);
    if (++k % step == 1) f2.AutoIndent_Bar.position = k;
  }
  memo.lines.assign(std::move(lines));
  // 7.
  memo.visible = memo_was_visible;
  if (f2.visible) {
    // Adding or removing prefixes moved all later line starts, so the offsets are rebuilt before
    // the current line is selected again. Text in Edit_Num that is no number reads as 0.
    memo_macro_selset_form2(st);
    const std::int32_t c = std::atoi(f2.Edit_Num.text().c_str());
    if (memo.visible && c >= 0 && c <= L && c < memo.lines.count()) {
      memo.sel_start = f2.line_top_pos[std::size_t(c)][0];
      memo.sel_length = chars(memo.lines[std::size_t(c)]);
    }
  }
  // 8.
  f2.Panel3.visible = false;
}

// ---------------------------------------------------------------------------------------------
// Loop check.

bool loop_check(State& st, std::int32_t i) {
  auto& rs = st.script.run;
  auto& f2 = st.forms.form2;
  memo_macro_selset_form2(st);
  if (rs.read_file_count >= 200) {
    say(st, i, "Total number of times of reading script file exceed limitation ",
        "エラー 　ファイル　読み込み回数が多すぎます。");
    return false;
  }
  const std::string F = core::Aname(rs.macro_file_now);
  // Reports line k, raises stop_flag and returns false, so a caller can return its result
  // directly. e2 selects the Japanese wording for a mismatched pair; the English text is the same
  // for both.
  auto fault = [&](std::int32_t k, const std::string& w, bool e2) {
    const std::string ks = std::to_string(k);
    const std::string en = "ERROR ERROR. Macro file" + F + " error.  File " + F + "  Line " + ks + " . Loop sentense " + w +
                           " is wrong.";
    const std::string ja = e2 ? "エラー　入力ファイル" + F + "　（読込前）事前チェックエラーです。　ファイル " + F + " " + ks +
                                    " 行目ループ文　" + w + "の対応がとれていません。"
                              : "エラー　入力ファイル" + F + "（読込前）事前チェックエラーです。　ファイル " + F + " " + ks +
                                    " 行目ループ文　" + w + "　が不適切です";
    say(st, k, en, ja);
    st.stop_flag = true;
    return false;
  };
  const auto& lines = f2.memo_macro.lines;
  auto& stack = rs.loop_check_stack;
  // Depth of open loops. stack[1] to stack[5] hold their numbers, outermost first.
  int d = 0;
  for (std::int32_t k = 0; k < lines.count(); ++k) {
    const std::string& line = lines[std::size_t(k)];
    // Only a line holding "loop" or "end" can open, close or end: the others need no tokens.
    const std::string low = core::lower_ascii(line);
    if (low.find("loop") == std::string::npos && low.find("end") == std::string::npos) continue;
    // Overwrites the shared script_items with this line's words, so a caller cannot rely on what
    // they held before the check.
    Define_buf2x(st, -1, line);
    const std::string w = st.script.script_items[0];
    const std::size_t n = w.size();
    // Lines after a line whose first word is "end" are not checked.
    if (equal_lowered(w, "end")) break;
    if (!begins_lowered(w, "loop")) continue;
    // "loopend" and one digit make eight characters, so nothing longer can be a loop word.
    if (n > 8) return fault(k, w, false);
    if (n <= 5) {
      ++d;
      // A bare "loop" counts as loop 1, and a bare "loopend" below likewise, so "loop" may be
      // closed by "loopend1".
      int number = 1;
      if (n == 5) number = is_digit(w[4]) ? w[4] - '0' : -1;
      // A sixth open level has no room in the stack: reported as a faulty loop line.
      if (number < 1 || number > 5 || d > 5) return fault(k, w, false);
      stack[std::size_t(d)] = number;
      continue;
    }
    if (n >= 7 && begins_lowered(w, "loopend")) {
      int number = 1;
      if (n == 8) {
        if (!is_digit(w[7])) {
          Write_Message(st, k, "エラー　loopendがミスです  " + w);
          st.stop_flag = true;
          return false;
        }
        number = w[7] - '0';
      }
      // A loopend must carry the number of the innermost open loop. After loop1 and loop2,
      // loopend1 is a fault because stack[2] holds 2.
      if (d < 0 || d > 5 || number != stack[std::size_t(d)]) return fault(k, w, true);
      --d;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Colours and the stop request.

void edit9_blue(State& st) {
  auto& e = st.forms.form2.Edit_Num;
  e.color = gui::rgb(210, 210, 255);
  e.font.color = gui::rgb(0, 0, 220);
}

// Shows by colour how the text in the window relates to the files of the last run: red for a file
// that was read, green for one of the same name under another path, blue for neither. Names
// beginning with "prepost" are black and skip the comparison.
void edit10check(State& st) {
  auto& f2 = st.forms.form2;
  const auto& rs = st.script.run;
  const auto& ms = st.script.messages;
  const std::string name = core::Aname(rs.macro_file_now);
  f2.File_Now.set_text(name);
  if (begins_lowered(name, "prepost")) {
    f2.File_Now.font.color = gui::clBlack;
    f2.File_Now.color = gui::rgb(230, 235, 250);
  } else {
    bool same_name = false;
    const std::int32_t files = std::min<std::int32_t>(rs.read_file_count, std::int32_t(ms.Vname.size()) - 1);
    for (std::int32_t k = 1; k <= files; ++k) {
      // A full match settles the colour at once and leaves the backgrounds as they are. A match by
      // name alone must wait for the end of the loop, since a later entry may still match in full.
      if (same_path(rs.macro_file_now, ms.Vname[std::size_t(k)])) {
        f2.File_Now.font.color = gui::rgb(255, 0, 0);
        return;
      }
      if (same_path(name, core::Aname(ms.Vname[std::size_t(k)]))) same_name = true;
    }
    f2.File_Now.font.color = same_name ? gui::rgb(0, 128, 0) : gui::rgb(0, 0, 255);
    f2.File_Now.color = gui::rgb(240, 255, 230);
  }
  f2.Full_path_Panel.color = f2.File_Now.color;
  f2.PrePost_Panel.color = f2.File_Now.color;
}

// With flag true, shows the button pressed, raises stop_flag, waits a moment and shows it
// released. With false it only restores the released look; stop_flag is not cleared in either
// case.
void Teisi_Push(State& st, bool flag) {
  auto& f1 = st.forms;
  // The panel on the main window is the model for the other two, so each change of look is made
  // there first and then copied.
  auto copy_look = [&] {
    for (gui::Panel* p : {&st.forms.form2.teisi, &st.forms.form17.Teisi}) {
      p->bevel_outer = f1.form1_busy.Teisi.bevel_outer;
      p->color = f1.form1_busy.Teisi.color;
      p->font.color = f1.form1_busy.Teisi.font.color;
    }
  };
  auto released = [&] {
    f1.form1_busy.Teisi.bevel_outer = gui::bvRaised;
    f1.form1_busy.Teisi.color = gui::rgb(255, 220, 220);
    f1.form1_busy.Teisi.font.color = gui::rgb(255, 0, 0);
  };
  if (!flag) {
    released();
    copy_look();
    return;
  }
  f1.form1_busy.Teisi.bevel_outer = gui::bvLowered;
  f1.form1_busy.Teisi.color = gui::rgb(105, 0, 0);
  f1.form1_busy.Teisi.font.color = gui::rgb(255, 255, 255);
  f1.form1_panels.kpanel2.font.color = gui::clBlack;
  f1.form1_toprow.Qv_PANEL_TOP.font.color = gui::clBlack;
  f1.form1_params.Script_Demo.checked = false;
  st.stop_flag = true;
  f1.form1_solver.cdata_1.enabled = true;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f1.form1_solver.cdata_2, &f1.form1_solver.Cdata_3, &f1.form1_solver.Cdata_4, &f1.form1_solver.cdata_5, &f1.form1_solver.cdata_6,
                                                              &f1.form1_solver.cdata_7, &f1.form1_solver.cdata_8})
    c->enabled = f1.form1_solver.cdata_1.enabled;
  f1.form1_params.torikomi.visible = false;
  // Copied before the wait, so that the pressed look can be seen in all three windows while it
  // lasts.
  copy_look();
  // A silent wait, shorter while the main window shows its move-up button.
  core::WaitTime_2(st, f1.form1_coords.BitBtn_ueue.visible ? -0.2 : -0.8);
  released();
  copy_look();
}

}  // namespace script

// ---------------------------------------------------------------------------------------------
// Indentation.

namespace script {

// Counts the blocks opened and closed by the line last tokenized into script_items, so
// Define_buf2x has to run first. indenter adds the 節点移動 start and end pair, which shifts the text
// but takes no part in the balance test.
BlockCounts block_counts(const State& st, bool indenter) {
  const auto& it = st.script.script_items;
  BlockCounts c;
  const std::string& w = it[0];
  if (begins_lowered(w, "loopend")) c.close = 1;
  if (equal_lowered(w, "endif")) c.close = 1;
  if (indenter && w == "節点移動" && equal_lowered(it[1], "end")) c.close = 1;
  // "loope" is excluded because "loopend" also begins with "loop" and would otherwise open a block
  // as well as close one.
  if (begins_lowered(w, "loop") && !begins_lowered(w, "loope")) c.open = 1;
  if (equal_lowered(w, "if"))
    for (std::size_t k : {3, 5, 7, 9})
      if (equal_lowered(it[k], "begin")) ++c.open;
  if (indenter && w == "節点移動" && equal_lowered(it[1], "start")) c.open = 1;
  return c;
}

namespace {

// The re-indent's view of a line, shared with its check so that both see the same words: the
// number prefix and the leading half- and full-width blanks dropped; a command line (not a
// comment) tokenized into script_items, "全体系" for a global-system line and its trailing
// commas dropped. Returns false for a comment, which opens and closes nothing.
bool indent_text(State& st, std::string& line) {
  // The digit test merely saves a call; digits that form no prefix give length 0 and stay.
  if (!line.empty() && is_digit(line[0])) line.erase(0, prefix_length(line));
  std::size_t lead = 0;
  while (lead < line.size()) {
    if (line[lead] == ' ') ++lead;
    else if (line.compare(lead, 2, "　") == 0) lead += 2;
    else break;
  }
  line.erase(0, lead);
  // Leaves before tokenizing, so script_items still holds the words of an earlier line. The caller
  // must not call block_counts after a false result.
  if (!line.empty() && line[0] == '!') return false;
  Define_buf2x(st, -1, line);
  const std::string& w = st.script.script_items[0];
  if (w == "通常座標" || w == "全体座標") line = "全体系";
  // Trailing commas, and blanks that stand after a comma.
  while (!line.empty()) {
    const char c = line.back();
    // "a, b, " loses the blank after the comma, then the comma, and becomes "a, b". A trailing
    // blank that does not follow a comma stops the trimming.
    if (c == ',' || (c == ' ' && line.size() >= 2 && line[line.size() - 2] == ',')) line.pop_back();
    else break;
  }
  return true;
}

// Blanks per nesting level, shared by the check and the re-indent so that the measured length
// agrees with the one produced.
constexpr std::size_t kIndentUnit = 3;

}  // namespace

// A dry run of Auto_Indent: it follows the same depth and works out the resulting sizes without
// changing the memo. Returns true if the lines pass, the blocks balance and the result stays
// within the limits.
bool Auto_Indent_check(State& st) {
  // A copy: a message of the check may touch the window.
  const std::vector<std::string> lines = st.forms.form2.memo_macro.lines.items();
  const bool numbered = numbers_shown(st);
  // b is the balance of loop and if blocks; v is the depth the re-indent would have, which
  // includes the 節点移動 pairs.
  int b = 0, v = 0;
  bool ok = true;
  // The re-indented text must stay one the window can hold and read back: no line longer than
  // its line limit, the whole no larger than a script file. Deep nesting would otherwise grow
  // the text with the square of its depth.
  std::int64_t total = 0;
  std::int32_t too_long = -1, too_large = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    std::size_t length = line.size();
    if (line.size() > 2) {
      // Bytes and characters give different answers: two full-width characters are four bytes, so
      // such a line is re-indented but takes no part in the line check or the balance.
      const bool counted = chars(line) > 2;
      // A failing line does not end the loop, so the remaining lines are checked and can report
      // their own faults in the same pass.
      if (counted && !Line_check(st, std::int32_t(i), line.substr(is_digit(line[0]) ? prefix_length(line) : 0))) ok = false;
      BlockCounts check, indent;
      if (indent_text(st, line)) {
        check = block_counts(st, false);
        indent = block_counts(st, true);
      }
      if (counted) b += check.open - check.close;
      v -= indent.close;
      // Closings were taken off before this line and openings are added after it, so loop and
      // loopend stand at one depth with the body three blanks deeper. A depth below zero is raised
      // to 0, as its unsigned form would be enormous.
      length = line.size() + kIndentUnit * std::size_t(std::max(v, 0));
      v += indent.open;
    }
    // Number prefixes are measured as well, because they lengthen the line held in the window.
    if (numbered) length += line_prefix(std::int32_t(i)).size();
    total += std::int64_t(length) + 2;
    // Keeps the first offending line only. It is reported after the loop, and only if the lines
    // themselves passed and balance.
    if (too_long < 0 && length > kEditorLineMaxBytes) too_long = std::int32_t(i);
    if (too_large < 0 && total > kScriptMaxBytes) too_large = std::int32_t(i);
  }
  if (!ok || b != 0) return false;
  if (too_long >= 0) {
    const std::string n = std::to_string(too_long), max = std::to_string(kEditorLineMaxBytes);
    say(st, too_long, "ERROR Auto Indent: line " + n + " would be longer than " + max + " bytes.",
        "エラー　オートインデント： " + n + " 行目が " + max + " バイトを超えます。");
    return false;
  }
  if (too_large >= 0) {
    const std::string n = std::to_string(too_large), max = std::to_string(kScriptMaxBytes >> 20);
    say(st, too_large, "ERROR Auto Indent: the text would be larger than " + max + " MB at line " + n + ".",
        "エラー　オートインデント： " + n + " 行目で全体が " + max + " MB を超えます。");
    return false;
  }
  return true;
}

// Indents each line by its block depth. It applies no size limit itself, so Auto_Indent_check
// should have passed first. Lines longer than two bytes lose their number prefix, so Auto_Num has
// to follow where numbers are shown.
void Auto_Indent(State& st) {
  auto& f2 = st.forms.form2;
  auto& memo = f2.memo_macro;
  // 1.
  const bool memo_was_visible = memo.visible;
  memo.visible = false;
  f2.Panel3.visible = true;
  // 2.
  const std::int32_t L = last_text_line(memo.lines);
  f2.AutoIndent_Bar.max = std::max(L, 100);
  const std::int32_t s = std::max(1, L / 10);
  f2.Edit14.set_text(" 終了= " + std::to_string(L));
  // 3.-4.
  int v = 0;
  std::int32_t last = -1;
  std::vector<std::string> lines = memo.lines.items();
  for (std::int32_t j = 0; j <= L; ++j) {
    std::string& line = lines[std::size_t(j)];
    if (line.size() <= 2) continue;
    if (j % s == 10) {
      st.gui.process_messages_in_loop();
      f2.AutoIndent_Bar.position = j;
      f2.Edit13.set_text(" " + std::to_string(j));
    }
    last = j;
    BlockCounts counts;
    if (indent_text(st, line)) counts = block_counts(st, true);
    v -= counts.close;
    // A surplus closing line can take v below zero; the text then stays at the margin, and later
    // openings count up from the negative depth.
    if (v > 0) line.insert(0, kIndentUnit * std::size_t(v), ' ');
    v += counts.open;
  }
  memo.lines.assign(std::move(lines));
  // 5.
  memo.visible = memo_was_visible;
  memo_macro_selset_form2(st);
  // 6. The line after the last re-indented one is emptied only when it holds nothing but
  // blanks: a comment or a short line there is kept.
  const std::int32_t after = last + 1;
  if (last >= 0 && after < memo.lines.count()) {
    const std::string& next = memo.lines[std::size_t(after)];
    if (next.find_first_not_of(' ') == std::string::npos && !next.empty()) memo.lines.set(std::size_t(after), "");
  }
  // 7.
  const std::int32_t at = last >= 0 ? after : 0;
  // A depth other than zero means that openings and closings do not match. The new indentation is
  // kept even so, and the message says that the blocks are at fault.
  if (v == 0)
    say(st, at, "Auto Indent process has finished", "自動インデント処理を、行いました");
  else
    say(st, at, "Auto Indent process has not  finished. because of problem at if sentence or loop sentence.",
        "自動インデント処理が不正常終了しました。if文　または　loop文に問題があります。");
  // 8.
  const std::int32_t c = std::atoi(f2.Edit_Num.text().c_str());
  if (memo.visible && c >= 0 && c <= L && c < memo.lines.count()) {
    // Built again because emptying the line after the last one may have shortened the text since
    // the previous call.
    memo_macro_selset_form2(st);
    memo.sel_start = f2.line_top_pos[std::size_t(c)][0];
    memo.sel_length = chars(memo.lines[std::size_t(c)]);
  }
  // 9.
  f2.AutoIndent_Bar.position = 1;
  f2.Panel3.visible = false;
}

}  // namespace script
