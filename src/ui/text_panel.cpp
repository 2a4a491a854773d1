/*
 * Runs the second text editor in the main window's movable panel: it loads, numbers, searches and
 * saves scripts, the start-up settings and the solver's controlDict, with a data-set list as the
 * panel's other view. attach_text_panel wires the widgets to the handlers. Loads other than
 * read_memo_2 ask through may_drop_text_2 while typed_2 is set, and a successful load or save
 * clears that mark. Both save buttons try the controlDict, then the settings file, then an
 * ordinary script, with macro_file_2 deciding the settings case. Search and caret moves rely on
 * line offsets that rebuild_offsets renews from the current text.
 */
#include "ui/text_panel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/state.h"
#include "core/table_guard.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/lost_characters.h"
#include "gui/widgets.h"
#include "core/attribute_ranges.h"
#include "core/app_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "import/import_entry.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/script_window_text.h"
#include "script/text_search.h"
#include "ui/script_window/script_window.h"
#include "ui/script_window/search_replace.h"
#include "script/run_state.h"
#include "script/script_state.h"

namespace ui {

namespace {

// An index outside the list yields an empty line, so callers may loop past the end. The empty
// string is static because a reference to it is returned.
const std::string& line_at(const gui::StringList& lines, int j) {
  static const std::string empty;
  return j >= 0 && j < lines.count() ? lines[std::size_t(j)] : empty;
}

std::string without_number(const std::string& line) { return has_line_prefix(line) ? line.substr(6) : line; }

}  // namespace

// Pads to four digits: 7 gives "0007| ". Indexes 0 to 9999 give the six-character form that
// has_line_prefix recognises and without_number cuts off.
std::string line_prefix(int index) {
  std::string n = std::to_string(index);
  if (n.size() < 4) n.insert(0, 4 - n.size(), '0');
  return n + "| ";
}

// The length test comes first, so that positions 4 and 5 exist. The cast keeps isdigit defined for
// bytes above 127, as in Japanese text.
bool has_line_prefix(const std::string& line) {
  return line.size() >= 6 && std::isdigit(static_cast<unsigned char>(line[0])) && line[4] == '|' && line[5] == ' ';
}

// Index of the last line with at least min_chars bytes, or 10 when there is none. "a", "", "b", ""
// with min_chars 1 gives 2; a wholly empty text gives 10, which may lie past the end, so callers
// must clamp it or read through line_at.
int last_counting_line(const gui::StringList& lines, std::size_t min_chars) {
  int last = 10;
  bool any = false;
  for (int j = 0; j <= lines.count(); ++j)
    if (line_at(lines, j).size() >= min_chars) last = j, any = true;
  return any ? last : 10;
}

// Strips the old prefix before adding a new one, so repeated calls do not stack numbers. Empty
// lines after the last counting one stay unnumbered. Returns the start offset of each line, plus
// one entry for the end of the text.
std::vector<int> number_lines(gui::StringList& lines, bool numbering_on) {
  const int last = last_counting_line(lines, 1);
  std::vector<std::string> v = lines.items();
  // The clamp covers the fallback value 10 on a shorter list, and an empty list, where the loop
  // does not run.
  for (int i = std::min(last, int(v.size()) - 1); i >= 0; --i) {
    std::string& line = v[std::size_t(i)];
    line = without_number(line);
    if (numbering_on) line = line_prefix(i) + line;
  }
  lines.assign(std::move(v));
  std::vector<int> pos(std::size_t(lines.count()) + 1);
  pos[0] = 1;
  // The 2 stands for the line break. Offsets count bytes from 1 here: lines of 3 and 5 bytes give
  // 1, 6 and 13. rebuild_offsets counts differently, from 0, so the two results must not be mixed.
  for (std::size_t j = 1; j < pos.size(); ++j) pos[j] = pos[j - 1] + int(lines[j - 1].size()) + 2;
  return pos;
}

// Trailing empty lines are dropped and each kept line ends in CR LF. A text with no filled line
// comes out as eleven empty lines, because the fallback index 10 is read through line_at.
std::string text_without_numbers(const gui::StringList& lines) {
  const int last = last_counting_line(lines, 1);
  std::string out;
  for (int j = 0; j <= last; ++j) out += without_number(line_at(lines, j)) + "\r\n";
  return out;
}

// Builds the text to write and switches the startFrom line on the way; the editor's own lines are
// not touched. changed returns the index of the last line rewritten, or -1, and new_line is set
// only when a line was rewritten.
std::string controldict_text(const gui::StringList& lines, bool whole, int& changed, std::string& new_line) {
  const int last = last_counting_line(lines, 1);
  changed = -1;
  std::string out;
  for (int j = 0; j <= last; ++j) {
    std::string line = without_number(line_at(lines, j));
    if (core::lower_ascii(line.substr(0, 9)) == "startfrom") {
      // Only a line naming the opposite start is rewritten, so a file that already has the wanted
      // setting keeps its line and leaves changed at -1.
      if (whole && core::bufcheck_buf(line, "latestTime")) line = "startFrom       startTime;", changed = j;
      else if (!whole && core::bufcheck_buf(line, "startTime")) line = "startFrom       latestTime;", changed = j;
      if (changed == j) new_line = line;
    }
    out += line + "\r\n";
  }
  return out;
}

// Writes the editor's text without its line numbers. On failure typed_2 stays set, so the typing
// is still asked about before it is replaced.
bool Save_macro_2(State& st, const std::string& path) {
  // Written beside and renamed over: a failed write leaves the old file whole.
  if (!platform::write_file_atomic(st.plat, path, text_without_numbers(st.forms.form1_solver.Memo_macro_2.lines))) {
    st.forms.form1_status.StatusBar4.panels[0].text =
        (st.english_ui ? "ERROR  Not written (the file is kept as it was): " : "エラー　書込めません（元のファイルはそのままです）：") + path;
    return false;
  }
  st.forms.form1_panels.typed_2 = false;
  // The change mark belongs to the script window's text: only a save of that script's file
  // answers for it. Another file saved here (the start-up settings, a second script) leaves the
  // mark, so that the script window's unsaved typing is still asked about.
  auto& rs = st.script.run;
  if (path == rs.macro_file_now ||
      platform::names_equal_ignoring_case(platform::cp932_to_utf8(path), platform::cp932_to_utf8(rs.macro_file_now)))
    rs.macro_changed = false;
  return true;
}

// Saves the controlDict, first cutting the trailing '*' that save_special adds to the path. On
// failure it returns before typed_2 is cleared.
bool Save_macro_2Con(State& st, std::string path) {
  auto& f = st.forms;
  if (!path.empty() && path.back() == '*') path.pop_back();
  int changed = -1;
  std::string new_line;
  // The font colour of Retry holds the choice: white turns latestTime into startTime, any other
  // colour turns startTime into latestTime.
  const bool whole = f.form1_solver.Retry.font.color == gui::clWhite;
  // controldict_text runs while the arguments are evaluated, so changed and new_line are already
  // filled when the write returns.
  if (!platform::write_file_atomic(st.plat, path, controldict_text(f.form1_solver.Memo_macro_2.lines, whole, changed, new_line))) {
    f.form1_status.StatusBar4.panels[0].text =
        (st.english_ui ? "ERROR  Not written (the file is kept as it was): " : "エラー　書込めません（元のファイルはそのままです）：") + path;
    return false;
  }
  f.form1_panels.typed_2 = false;
  if (changed >= 0 && f.form1_status.StatusBar3.panels.size() > 1)
    f.form1_status.StatusBar3.panels[1].text =
        (st.english_ui ? " ControlDict startFrom has changed.   " : " ControlDict startFrom を変更しました    ") + new_line;
  // The rewrite went to the file alone, so for index 10 and above a visible panel reads the file
  // back to show the new line.
  if (changed >= 10) {
    core::WaitTime_2(st, -0.1);
    if (f.form1_panels.e_panel.visible) {
      core::WaitTime_2(st, -0.2);
      if (auto lines = platform::read_lines(st.plat, path)) f.form1_solver.Memo_macro_2.lines.assign(std::move(*lines));
    }
  }
  return true;
}

}  // namespace ui

namespace ui {

namespace {

// The size test must come first: the unsigned subtraction would wrap around for a string shorter
// than t.
bool ends_with(const std::string& s, const std::string& t) {
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool yes(State& st, const std::string& q) {
  return st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

void say(State& st, const std::string& en, const std::string& ja) { st.plat.dialogs.message(st.english_ui ? en : ja); }

std::string controldict_path(const State& st) { return st.forms.form1_solver.VTK_E2.text() + "\\System\\controldict"; }

// Nine digits is the limit because 999999999 still fits an int, which keeps the later atoi in
// range. Empty text, signs and blanks are refused.
bool digits_only(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Loads `path` into the editor; false (the text kept) when it cannot be read.
bool load_text(State& st, const std::string& path) {
  auto& f = st.forms;
  auto lines = platform::read_lines(st.plat, path);
  if (!lines) {
    f.form1_status.StatusBar4.panels[0].text = (st.english_ui ? "ERROR  Cannot read " : "エラー　読めません：") + path;
    return false;
  }
  // The path is not recorded here: a caller that wants later saves to go to this file sets
  // macro_file_2 itself.
  f.form1_solver.Memo_macro_2.lines.assign(std::move(*lines));
  f.form1_panels.typed_2 = false;
  return true;
}

// True when the panel's text may be replaced by `incoming`: nothing typed since it was loaded or
// saved, or Yes to the question.
bool may_replace_text_2(State& st, const std::string& incoming) {
  return may_drop_text_2(st, "load " + incoming + "?", " " + incoming + " を読み込みます");
}

// Lines 2 to 21 (positions 1 to 20) holding at least 3 characters.
bool holds_script(const gui::StringList& lines) {
  for (int j = 1; j <= 20 && j < lines.count(); ++j)
    if (script::cp932_chars(lines[std::size_t(j)]) >= 3) return true;
  return false;
}

void layout(State& st) {
  auto& f = st.forms;
  // Button5 is placed first, because the editor's width and the position of vssz are measured from
  // it. With a panel 600 wide and a button 80 wide, its left is 512; an editor starting at 8 then
  // becomes 585 wide.
  f.form1_params.Button5.left = f.form1_panels.e_panel.width - f.form1_params.Button5.width - 8;
  f.form1_solver.Memo_macro_2.width = f.form1_params.Button5.left + f.form1_params.Button5.width - f.form1_solver.Memo_macro_2.left + 1;
  f.form1_solver.Memo_macro_2.height = f.form1_panels.e_panel.height - f.form1_status.StatusBar4.height - 32;
  f.form1_panels.vssz.left = f.form1_params.Button5.left - f.form1_panels.vssz.width - 20;
  f.form1_panels.vssz.color = gui::rgb(255, 255, 200);
}

// Step 6.1 and 6.3 of the saves: the controlDict, and the start-up settings file. True when the
// save is over.
bool save_special(State& st) {
  auto& f = st.forms.form1_solver;
  const std::string dict = controldict_path(st);
  // The controlDict must already exist on disk; this path does not create one. The result is true
  // even when the write fails, so that the text is not then offered to the script save.
  if (f.VTK_PANEL.visible && platform::file_exists(st.plat, dict)) {
    Save_macro_2Con(st, dict + "*");
    return true;
  }
  return false;
}

// Recognises the settings by macro_file_2 being the start-up path. An empty text or a failed write
// also returns true, which ends the caller's save.
bool save_settings_file(State& st) {
  auto& f = st.forms.form1_panels;
  if (f.macro_file_2.empty() || f.macro_file_2 != st.app.startup_ini_path) return false;
  // Hiding and showing the panel empties the settings text: a text of blanks alone is no
  // setting, and writing it would leave an empty settings file in place of the good one.
  const auto& lines = st.forms.form1_solver.Memo_macro_2.lines;
  bool any = false;
  for (int j = 0; j < lines.count() && !any; ++j) any = lines[std::size_t(j)].find_first_not_of(" \t") != std::string::npos;
  if (!any) {
    say(st, "ERROR  The start-up settings text is empty: the settings file is not written.",
        "エラー　起動設定の内容が空です。設定ファイルは書き込みません。");
    return true;
  }
  if (!yes(st, st.english_ui ? "You want to change setting ? " : "起動設定を、変更して良いですか？。　")) return false;
  // The restart notice appears only after a successful write; a failure has already been put in
  // the status bar.
  if (Save_macro_2(st, f.macro_file_2))
    say(st, "Restart then setting will be  changed", "設定変更には　Tolvanrix　再起動が必要です");
  return true;
}

void overwrite(State& st, const std::string& path) {
  const std::string q = st.english_ui ? "Overwrite " + path + "  ?  " : path + "　　に、上書きしてよいですか？。　";
  if (yes(st, q)) Save_macro_2(st, path);
}

// The caret's line of the editor (offsets of its second field, rebuilt from 0).
std::int32_t rebuild_offsets(State& st) {
  auto& f2 = st.forms.form2;
  const auto& memo = st.forms.form1_solver.Memo_macro_2;
  auto& pos = f2.line_top_pos;
  // One entry more than there are lines, for the end of the text. The table only grows, so entries
  // beyond that one may be left from a longer text.
  if (pos.size() < memo.lines.size() + 1) pos.resize(memo.lines.size() + 1);
  std::int64_t at = 0;
  std::int32_t caret = 0;
  for (std::size_t j = 0; j < memo.lines.size(); ++j) {
    // Offsets count script::cp932_chars plus 2 for the line break, from 0: lines of 3 and 5
    // characters give 0, 5 and 12. The sum runs in 64 bits and is capped when stored.
    pos[j][1] = std::int32_t(std::min<std::int64_t>(at, INT32_MAX));
    if (at <= memo.sel_start) caret = std::int32_t(j);
    at += script::cp932_chars(memo.lines[j]) + 2;
  }
  pos[memo.lines.size()][1] = std::int32_t(std::min<std::int64_t>(at, INT32_MAX));
  return caret;
}

}  // namespace

// Answers true at once when nothing was typed. Otherwise the text goes only on a Yes; the file
// name is put in the question when one is known.
bool may_drop_text_2(State& st, const std::string& en_action, const std::string& ja_action) {
  const auto& f = st.forms.form1_panels;
  if (!f.typed_2) return true;
  const std::string& now = f.macro_file_2;
  const std::string q =
      st.english_ui ? "The second editor's text" + (now.empty() ? std::string() : " (" + now + ")") +
                          " has unsaved changes. Discard them and " + en_action
                    : "第２エディタのテキスト" + (now.empty() ? std::string() : "（" + now + "）") +
                          "の変更は保存されていません。変更を破棄して" + ja_action + "か？";
  return yes(st, q);
}

void auto_num_2(State& st, const std::string& macro_file_2, bool numbering_on) {
  auto& f = st.forms;
  if (!f.form1_panels.e_panel.visible) return;
  if (macro_file_2.size() >= 4 && core::lower_ascii(macro_file_2.substr(macro_file_2.size() - 4)) == ".ini") return;
  auto& memo = f.form1_solver.Memo_macro_2;
  // Taken before the prefixes change: a line holding just "0005| " counts now, but is empty once
  // numbering is turned off.
  const int last = last_counting_line(memo.lines, 1);
  number_lines(memo.lines, numbering_on);
  // 4.-5. The line offsets follow the new prefixes, and the caret goes back to the start of the
  // line the panel's line box names (offsets as the panel's search counts them).
  rebuild_offsets(st);
  const std::string& box = f.form1_panels.Edit17.text();
  // A hidden editor or a box without a plain number leaves the caret alone; the offsets have been
  // renewed by then in either case.
  if (!memo.visible || !digits_only(box)) return;
  const int n = std::atoi(box.c_str());
  if (n > last || n >= memo.lines.count()) return;
  memo.sel_start = st.forms.form2.line_top_pos[std::size_t(n)][1];
  memo.sel_length = 0;
}

// The panel has two views that exclude each other: the data-set list with Edit44, or the editor
// with its file and search controls. Button5 is disabled while the list is shown.
void List_renzoku_show(State& st, bool show) {
  auto& f = st.forms;
  f.form1_panels.list_renzoku.visible = f.form1_panels.Edit44.visible = show;
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.form1_solver.Memo_macro_2, &f.form1_panels.read_mac_2, &f.form1_panels.BitBtn3, &f.form1_panels.BitBtn8, &f.form1_panels.ken_b1,
                                                              &f.form1_panels.ken_b2, &f.form1_panels.kensaku_combo})
    c->visible = !show;
  f.form1_status.StatusBar4.panels[0].text.clear();
  if (show) {
    f.form1_panels.list_renzoku.height = f.form1_panels.e_panel.height - f.form1_status.StatusBar4.height - 32;
    f.form1_solver.macro_h2.checked = false;
    f.form1_params.Button5.enabled = false;
  } else {
    f.form1_panels.e_panel.color = st.forms.form7.color;
    f.form1_params.Button5.enabled = true;
  }
}

// Switches the panel between shown and hidden, and leaves it in its text view either way.
void macro_h2Click(State& st) {
  auto& f = st.forms;
  // 1.
  f.form1_panels.vssz.visible = false;
  // Typing into the settings text is kept: only a text as it was read is emptied.
  if (ends_with(f.form1_panels.macro_file_2, ".ini") && !f.form1_panels.typed_2) {
    // Keeps the number of lines and empties each one, so the settings are not left readable in the
    // editor. save_settings_file refuses to write such a text.
    std::vector<std::string> blank(f.form1_solver.Memo_macro_2.lines.size());
    f.form1_solver.Memo_macro_2.lines.assign(std::move(blank));
  }
  // 2.-3.
  const bool show = (!f.form1_solver.macro_h2.checked && !f.form1_panels.e_panel.visible) || f.form1_panels.list_renzoku.visible;
  // An open list counts as a request to show, so the click turns the panel to the text view
  // instead of closing it. With the text view already open, the click hides the panel.
  f.form1_solver.macro_h2.checked = show;
  if (show) {
    f.form1_panels.read_mac_2.enabled = true;
    f.form1_panels.e_panel.visible = true;
  } else {
    f.form1_panels.e_panel.visible = false;
  }
  f.form1_panels.BitBtn8.visible = true;
  // 4.
  layout(st);
  f.form1_panels.e_panel.top = f.form1_modes.i_Panel.top + f.form1_modes.i_Panel.height + 5;
  // 5.
  List_renzoku_show(st, false);
}

// Only hides the panel: the text, macro_file_2 and typed_2 stay as they are, so unsaved typing is
// still asked about later.
void Button5Click(State& st) {
  auto& f = st.forms;
  f.form1_panels.e_panel.visible = false;
  f.form1_panels.BitBtn3.enabled = false;
  f.form1_solver.macro_h2.checked = false;
}

void open_data_set(State& st, int item) {
  auto& f = st.forms;
  // Items count from 0. The test also catches -1, which read_mac_2Click passes when the box holds
  // no number.
  if (item < 0 || item >= f.form1_panels.list_renzoku.items.count()) return;
  const std::string path = f.form1_panels.list_renzoku.items[std::size_t(item)];
  if (core::refuse_without_tables(st)) return;
  if (!platform::file_exists(st.plat, path)) {
    f.form1_status.StatusBar4.panels[0].text = path + " が存在しません";
    return;
  }
  // The last four characters, in any case, choose the reader: "Part.INP" gives ".inp". A shorter
  // name is compared whole and matches none.
  const std::string end = core::lower_ascii(path.size() >= 4 ? path.substr(path.size() - 4) : path);
  if (end == ".nis" || end == ".inp") importer::Read_aba_Draw(st, path);
  else if (end == ".nas") importer::Read_Nei_Draw(st, path);
  else if (end == ".dat") importer::Read_Marc_Draw(st, path);
  core::Define_EPmax(st);
  script::bpal_visi(st, 1);
  f.form1_status.StatusBar4.panels[0].text = path;
}

void read_mac_2Click(State& st) {
  auto& f = st.forms;
  if (f.form1_panels.list_renzoku.visible) {
    // The box counts data sets from 1 in the list view, so "3" opens item 2. Text that is no
    // number gives 0 and thus item -1, which is refused.
    const int n = std::atoi(f.form1_panels.Edit17.text().c_str()) - 1;
    f.form1_panels.list_renzoku.item_index = n;
    open_data_set(st, n);
    return;
  }
  f.form1_panels.vssz.visible = false;
  if (!f.form1_params.OpenDialog1.execute()) return;
  const std::string path = f.form1_params.OpenDialog1.file_name;
  // Asking and loading come before macro_file_2 changes. After a No or a failed read, the old text
  // keeps its old path, and a later save cannot put it into the wrong file.
  if (!may_replace_text_2(st, path) || !load_text(st, path)) return;
  f.form1_panels.macro_file_2 = path;
  f.form1_status.StatusBar4.panels[0].text = path;
  if (core::lower_ascii(path).size() >= 4 && ends_with(core::lower_ascii(path), ".ini")) f.form1_panels.vssz.visible = true;
}

// Reads macro_file_2 again without asking. The editor is emptied first, so an unreadable file
// leaves it empty; a caller that may hold typing has to settle that beforehand.
void read_memo_2(State& st) {
  auto& f = st.forms;
  f.form1_solver.Memo_macro_2.lines.clear();
  load_text(st, f.form1_panels.macro_file_2);
}

void Read_s_set(State& st) {
  auto& f = st.forms;
  const std::string& path = st.app.startup_ini_path;
  if (path.empty() || !platform::file_exists(st.plat, path)) return;
  if (!may_replace_text_2(st, path)) return;
  f.form1_panels.read_mac_2.enabled = false;
  // Setting this path to the start-up file is what later lets save_settings_file take the save.
  f.form1_panels.macro_file_2 = path;
  load_text(st, path);
  f.form1_status.StatusBar4.panels[0].text = path;
}

// Opens the controlDict but leaves macro_file_2 alone: saving finds the file through
// controldict_path in save_special, as long as VTK_PANEL is visible.
void ControlDict_BClick(State& st) {
  auto& f = st.forms;
  if (f.form1_busy.Teisi.visible) return;
  const std::string path = controldict_path(st);
  if (!platform::file_exists(st.plat, path) || !may_replace_text_2(st, path)) return;
  f.form1_panels.e_panel.visible = true;
  f.form1_panels.BitBtn3.enabled = true;
  f.form1_panels.BitBtn8.enabled = false;
  load_text(st, path);
  f.form1_status.StatusBar4.panels[0].text = path;
  f.form1_solver.macro_h2.checked = true;
}

// Save under a chosen name. The special files are tried first because they have fixed paths and
// must not reach the script check or the dialog. An existing target needs a Yes in overwrite; a
// new one is written straight away.
void BitBtn8Click(State& st) {
  auto& f = st.forms;
  if (save_special(st)) return;
  if (f.form1_panels.list_renzoku.visible) return;
  if (save_settings_file(st)) return;
  if (!holds_script(f.form1_solver.Memo_macro_2.lines)) return say(st, "Not Script ", "スクリプトが、記載されていません");
  auto& d = f.form1_menus.SaveDialog1;
  d.filter = "Kzt|*.kzt";
  d.default_ext = "kzt";
  if (platform::dir_exists(st.plat, st.script.run.macro_path)) d.initial_dir = st.script.run.macro_path;
  if (!d.execute()) return;
  f.form1_panels.macro_file_2 = d.file_name;
  if (platform::file_exists(st.plat, f.form1_panels.macro_file_2)) overwrite(st, f.form1_panels.macro_file_2);
  else Save_macro_2(st, f.form1_panels.macro_file_2);
}

// Saves to the current path without a dialog, so it does nothing for an ordinary text when
// macro_file_2 is empty. The list view stops it before any save is tried.
void BitBtn3Click(State& st) {
  auto& f = st.forms;
  if (f.form1_panels.list_renzoku.visible) return;
  if (save_special(st)) return;
  if (save_settings_file(st)) return;
  if (f.form1_panels.macro_file_2.empty()) return;
  if (!holds_script(f.form1_solver.Memo_macro_2.lines)) return say(st, "Not Script ", "スクリプトが、記載されていません");
  overwrite(st, f.form1_panels.macro_file_2);
}

void e_panel_search(State& st, bool down) {
  auto& f = st.forms;
  const std::string s = f.form1_panels.kensaku_combo.text();
  // This word is the hint attach_text_panel puts in the box, so it is not taken as a search.
  if (s == "検索") return;
  if (gui::has_lost_characters(f.form1_panels.kensaku_combo, s)) {
    st.plat.dialogs.message(lost_search_text_message(st));
    return;
  }
  const auto& lines = f.form1_solver.Memo_macro_2.lines;
  // Both directions count the offsets from 0, so that the selection covers the line found.
  const std::int32_t caret = rebuild_offsets(st);
  const script::SearchText key = script::search_text(s);
  // With numbers shown, matching starts at column 7, past the six-character prefix: in "0012| abc"
  // the "a" is column 7. A search for 12 then does not hit the numbers.
  const std::int32_t c0 = script::numbers_shown(st) ? 7 : 1;
  std::int32_t hit = -1;
  if (!key.lowered.empty()) {
    if (down) {
      // Starts on the line after the caret's, so repeated presses step from hit to hit. Neither
      // direction wraps around at the end of the text.
      for (std::int32_t j = caret + 1; j < lines.count() && hit < 0; ++j)
        if (script::match_column(lines[std::size_t(j)], key, c0) > 0) hit = j;
    } else {
      for (std::int32_t j = caret - 1; j >= 0 && hit < 0; --j) {
        const std::string& t = lines[std::size_t(j)];
        if (script::cp932_chars(t) >= 2 && script::match_column(t, key, c0) > 0) hit = j;
      }
    }
  }
  // Red marks the direction of the last hit. A miss leaves the colours, the selection and the line
  // box as they were.
  if (hit >= 0) {
    (down ? f.form1_panels.ken_b2 : f.form1_panels.ken_b1).font.color = gui::clRed;
    (down ? f.form1_panels.ken_b1 : f.form1_panels.ken_b2).font.color = gui::clBlack;
    f.form1_solver.Memo_macro_2.sel_start = st.forms.form2.line_top_pos[std::size_t(hit)][1];
    f.form1_solver.Memo_macro_2.sel_length = script::cp932_chars(lines[std::size_t(hit)]);
    // The box holds the line's index from 0, which auto_num_2 reads to bring the caret back after
    // renumbering.
    f.form1_panels.Edit17.set_text(std::to_string(hit));
  }
  push_search_history(f.form1_panels.kensaku_combo, s);
}

void Panel24Click(State& st) {
  auto& f = st.forms;
  const std::int32_t j = digits_only(f.form1_panels.Edit17.text()) ? std::atoi(f.form1_panels.Edit17.text().c_str()) : -1;
  const std::int32_t c = digits_only(f.form1_panels.Edit18.text()) ? std::atoi(f.form1_panels.Edit18.text().c_str()) : 1;
  const std::int32_t n = digits_only(f.form1_panels.Edit19.text()) ? std::atoi(f.form1_panels.Edit19.text().c_str()) : 1;
  if (j < 0 || j >= f.form1_solver.Memo_macro_2.lines.count()) return;
  // Typing may have moved the lines since the last count, so the offsets are renewed before one is
  // used.
  rebuild_offsets(st);
  f.form1_panels.ken_b1.font.color = gui::clBlack;
  f.form1_panels.ken_b2.font.color = gui::clRed;
  // Column c (from 1) of line j starts c - 1 characters after the line's start.
  f.form1_solver.Memo_macro_2.sel_start = st.forms.form2.line_top_pos[std::size_t(j)][1] + std::max(c, 1) - 1;
  f.form1_solver.Memo_macro_2.sel_length = n;
  f.form1_panels.Edit17.set_text(std::to_string(j));
}

// Starts a drag, with its kind held in the sign of the stored point: a negative sum moves the
// panel, a positive one resizes it, and 0 means no drag. The top 25 pixels and the strip below the
// editor move it; the lower right corner beside the editor resizes it.
void e_panelMouseDown(State& st, int x, int y) {
  auto& f = st.forms;
  // A press during a drag is ignored, so the start point is not replaced.
  if (f.form1_panels.e_panel_drag_x + f.form1_panels.e_panel_drag_y != 0) return;
  const int memo_right = f.form1_solver.Memo_macro_2.left + f.form1_solver.Memo_macro_2.width;
  const int memo_bottom = f.form1_solver.Memo_macro_2.top + f.form1_solver.Memo_macro_2.height;
  if (y <= 25) {
    f.form1_panels.e_panel_drag_x = -x, f.form1_panels.e_panel_drag_y = -y;
  } else if (x > memo_right && y >= f.form1_panels.e_panel.height - 40) {
    f.form1_panels.e_panel_drag_x = x, f.form1_panels.e_panel_drag_y = y;
    // During a resize these two fields hold the starting width and height, not a position.
    f.form1_panels.e_panel_left = f.form1_panels.e_panel.width, f.form1_panels.e_panel_top = f.form1_panels.e_panel.height;
  } else if (y >= memo_bottom) {
    f.form1_panels.e_panel_drag_x = -x, f.form1_panels.e_panel_drag_y = -y;
  }
}

void e_panelMouseMove(State& st, int x, int y) {
  auto& f = st.forms;
  const int sum = f.form1_panels.e_panel_drag_x + f.form1_panels.e_panel_drag_y;
  if (sum < 0) {
    // The stored point is negated, so adding it gives the distance from the press. x is relative
    // to the panel: pressed at 50 and now at 60, the panel moves 10 to the right.
    int left = std::min(f.form1_panels.e_panel.left + x + f.form1_panels.e_panel_drag_x, f.form1_window.client_w - f.form1_panels.e_panel.width - 2);
    // The lower limit is applied last and wins, so the panel's left edge stays reachable even when
    // the window is narrower than the panel.
    if (left <= 2) left = 2;
    int top = std::min(f.form1_panels.e_panel.top + y + f.form1_panels.e_panel_drag_y, f.form1_toprow.Macro_Panel.top - f.form1_panels.e_panel.height - 6);
    if (top < 26) top = 26;
    f.form1_panels.e_panel.left = left, f.form1_panels.e_panel.top = top;
  } else if (sum >= 10) {
    // Starting width plus the distance dragged: 500 wide, pressed at 495 and now at 525, gives
    // 530. The minimum of 400 is applied first, so the window's limit wins when both cannot hold.
    f.form1_panels.e_panel.width = std::min(std::max(400, x + f.form1_panels.e_panel_left - f.form1_panels.e_panel_drag_x), f.form1_window.width - f.form1_panels.e_panel.left - 50);
    f.form1_panels.e_panel.height = std::min(std::max(200, y + f.form1_panels.e_panel_top - f.form1_panels.e_panel_drag_y), f.form1_toprow.Macro_Panel.top - f.form1_panels.e_panel.top - 10);
    layout(st);
    // The list takes its size from the editor, so this must follow layout.
    f.form1_panels.list_renzoku.width = f.form1_solver.Memo_macro_2.width;
    f.form1_panels.list_renzoku.height = f.form1_solver.Memo_macro_2.height;
  }
}

// Ends either kind of drag by zeroing the point, and puts the panel's position back into the
// fields a resize used for its size.
void e_panelMouseUp(State& st) {
  auto& f = st.forms.form1_panels;
  f.e_panel_drag_x = f.e_panel_drag_y = 0;
  f.e_panel_left = f.e_panel.left;
  f.e_panel_top = f.e_panel.top;
}

void renzokuClick(State& st) {
  if (st.script.run.panel_lock != 0) return;
  auto& f2 = st.forms.form2;
  if (f2.renzoku.checked) {
    // Single mode shows slot 1's file: unsaved typing in another slot's text is asked about.
    if (!single_mode_may_show_slot_one(st)) return;
    Renzoku_c(st, 1);
    f2.Edit_Tikan.font.color = gui::clBlack;
  } else {
    Renzoku_c(st, 3);
    f2.Edit_Tikan.font.color = gui::rgb(0, 0, 255);
  }
  ren_check(st);
}

void ren_check(State& st) {
  auto& f1 = st.forms;
  auto& f17 = st.forms.form17;
  const auto& f2 = st.forms.form2;
  // The stage code the solver set-up command of the script set (2 or 3 continuous stages).
  const std::int32_t code = st.solver.continuous_runs;
  // A code below 2 leaves the output controls as they are; it does not disable them.
  if (code < 2) return;
  const bool slot2 = f2.macro2.checked;
  const bool slot3 = f2.macro3.checked;
  // Every stage needs its slot ticked: code 2 needs slot 2, code 3 needs slots 2 and 3. Code 3
  // with slot 2 alone disables both outputs, as does any code above 3.
  f1.form1_read.Output_2.enabled = f2.renzoku.checked && ((code == 2 && slot2) || (code == 3 && slot2 && slot3));
  f1.form1_read.Output.enabled = f1.form1_read.Output_2.enabled;
  f17.save.visible = f1.form1_read.Output_2.enabled;
  f17.uwagaki.visible = f1.form1_read.Output.enabled && f1.form1_coords.Output_1.enabled;
}

// Opens the script window's file in this editor. The text is read from disk, not copied from
// memo_macro, so typing not yet saved there is not carried over.
void trans_form1Click(State& st) {
  auto& f1 = st.forms;
  const auto& lines = st.forms.form2.memo_macro.lines;
  bool text = false;
  // The first line is skipped, and a line that is empty or a single blank does not count as text.
  for (std::size_t j = 1; j < lines.size() && !text; ++j) text = !lines[j].empty() && lines[j] != " ";
  if (!text) return;
  const std::string path = st.script.run.macro_file_now;
  if (!may_replace_text_2(st, path) || !load_text(st, path)) return;
  f1.form1_panels.macro_file_2 = path;
  f1.form1_panels.e_panel.visible = true;
  f1.form1_solver.macro_h2.checked = true;
  f1.form1_panels.read_mac_2.enabled = f1.form1_panels.BitBtn3.enabled = true;
  // The slot is an optional callback, so it is tested before the call.
  if (st.settings.slots.font_size_set) st.settings.slots.font_size_set(st, st.forms.form2.memo_macro.font.size);
  List_renzoku_show(st, false);
  f1.form1_status.StatusBar4.panels[0].text = path;
}

// The handlers keep a reference to st, so st must outlive the widgets they are attached to.
void attach_text_panel(State& st) {
  auto& f = st.forms;
  // At creation the panel is hidden, in its text view.
  f.form1_panels.e_panel.visible = false;
  f.form1_panels.list_renzoku.visible = false;
  f.form1_panels.kensaku_combo.items.assign(std::vector<std::string>(12, " "));
  f.form1_panels.kensaku_combo.set_text("検索");
  f.form1_panels.Edit17.set_text("0");
  f.form1_panels.Panel24.caption = "確認";
  f.form1_panels.vssz.caption = "VSS保存";
  f.form1_panels.vssz.color = gui::rgb(255, 255, 200);
  f.form1_panels.vssz.visible = false;
  f.form1_solver.macro_h2.on_click = [&st] { macro_h2Click(st); };
  f.form1_params.Button5.on_click = [&st] { Button5Click(st); };
  f.form1_panels.read_mac_2.on_click = [&st] { read_mac_2Click(st); };
  f.form1_panels.list_renzoku.on_click = [&st] {
    // Shows the item counted from 1, the form read_mac_2Click expects in the list view; the text
    // view uses the same box for a line index from 0.
    st.forms.form1_panels.Edit17.set_text(std::to_string(st.forms.form1_panels.list_renzoku.item_index + 1));
  };
  f.form1_panels.list_renzoku.on_dbl_click = [&st] { open_data_set(st, st.forms.form1_panels.list_renzoku.item_index); };
  f.form1_solver.ControlDict_B.on_click = [&st] { ControlDict_BClick(st); };
  f.form1_panels.BitBtn8.on_click = [&st] { BitBtn8Click(st); };
  f.form1_panels.BitBtn3.on_click = [&st] { BitBtn3Click(st); };
  f.form1_panels.ken_b2.on_click = [&st] { e_panel_search(st, true); };
  f.form1_panels.ken_b1.on_click = [&st] { e_panel_search(st, false); };
  f.form1_panels.Panel24.on_click = [&st] { Panel24Click(st); };
  // A click in the editor puts the caret's line index into the line box, from the offsets renewed
  // at that moment.
  f.form1_solver.Memo_macro_2.on_mouse_down = [&st](int, unsigned, int, int) {
    auto& m = st.forms.form1_solver.Memo_macro_2;
    const std::int32_t caret = rebuild_offsets(st);
    (void)m;
    st.forms.form1_panels.Edit17.set_text(std::to_string(caret));
  };
  // This is where typing is noticed: the mark makes later loads ask first, and the save button
  // becomes usable.
  f.form1_solver.Memo_macro_2.on_key_press = [&st](char&) {
    st.forms.form1_panels.BitBtn3.enabled = true;
    st.forms.form1_panels.typed_2 = true;
  };
  f.form1_panels.e_panel.on_mouse_down = [&st](int, unsigned, int x, int y) { e_panelMouseDown(st, x, y); };
  f.form1_panels.e_panel.on_mouse_move = [&st](unsigned, int x, int y) { e_panelMouseMove(st, x, y); };
  f.form1_panels.e_panel.on_mouse_up = [&st](int, unsigned, int, int) { e_panelMouseUp(st); };
  f.form1_params.renzoku.on_click = [&st] { renzokuClick(st); };
  st.forms.form2.trans_form1.on_click = [&st] { trans_form1Click(st); };
}

}  // namespace ui
