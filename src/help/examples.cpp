/*
 * Shows a worked example in the help window and runs it with one click. ListBox4Click takes the
 * selected entry and passes it to kani_jikkou, which saves the shown text as a temporary script,
 * makes it the current script and starts the run. Panel_set_4 picks the text by the wording of the
 * entry, through reidai_2, reidai_3 and example_2 or directly. The two halves meet in the first
 * text line: a leading \"!\" marks a script that may be run.
 */
#include "help/examples.h"

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "forms/TForm1_status.h"
#include "forms/TForm14.h"
#include "forms/TForm18.h"
#include "forms/TForm2.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/help_window.h"
#include "platform/platform.h"
#include "script/run_driver.h"
#include "script/script_state.h"

namespace help {

namespace {

// The first n characters of a CP932 text (a double-byte character counts once).
std::string first_chars(const std::string& s, int n) {
  std::size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    const auto c = static_cast<unsigned char>(s[i]);
    // These ranges are the CP932 lead bytes; a lead byte at the very end counts as one byte, so i
    // never passes the end. Three characters of R付き四角 are 1 + 2 + 2 = 5 bytes.
    i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < s.size() ? 2 : 1;
  }
  return s.substr(0, i);
}
bool contains(const std::string& s, const char* k) { return core::bufcheck_buf(s, k); }

// Writes an example text; one this build lacks replaces the title line with a note, so that the
// one-click run declines it (it is no script).
void example(State& st, const char* table, const std::string& key) {
  if (!write_rows(st, table, key)) put_line(st, 0, not_available(st));
}
void english(State& st, const std::string& key) {
  example(st, "examples_en", key);
  // The note on the examples names the work folder.
  if (key != "about Examples") return;
  auto& lines = st.forms.help.list_top.lines;
  for (int k = 0; k < lines.count(); ++k) {
    std::string t = lines[std::size_t(k)];
    for (auto at = t.find("{work_folder}"); at != std::string::npos;
         at = t.find("{work_folder}", at + st.app.work_folder.size()))
      t.replace(at, 13, st.app.work_folder);
    if (t != lines[std::size_t(k)]) lines.set(std::size_t(k), t);
  }
}
void japanese(State& st, const std::string& key) { example(st, "examples_ja", key); }

// The variant of a text by the last character of the entry; any other character gives the first.
std::string variant(const std::string& base, const std::string& buf, const char* allowed) {
  // The digit is appended directly, so base has to end in a blank: with \"12\" allowed, Shell Pipe
  // 2 keeps its 2 and Shell Pipe 3 falls back to 1.
  const char v = buf.empty() ? '\0' : buf.back();
  for (const char* a = allowed; *a; ++a)
    if (*a == v) return base + v;
  return base + allowed[0];
}

}  // namespace

std::string temp_script_path(const State& st) {
  // The first two bytes are the drive: D:\work gives D:\TOLVATEMP\Test_sample.kzt.
  return first_bytes(st.app.work_folder, 2) + "\\TOLVATEMP\\Test_sample.kzt";
}

void reidai_2(State& st, const std::string& buf) {
  put_line(st, 1, "");
  put_line(st, 2, "");
  const std::string s = core::lower_ascii(buf), k3 = first_bytes(s, 3);
  if (k3 == "sol" && contains(s, "shaft")) english(st, "Solid Shaft");
  // Hear pin entries also contain pipe together with shell or solid, so they are settled first and
  // return before the plain pipe texts.
  if (contains(s, "hear")) {
    if (contains(s, "shell")) return english(st, variant("Hear Pin Shell Pipe ", buf, "12"));
    if (contains(s, "solid")) return english(st, "Hear Pin Solid Pipe");
  }
  if (contains(s, "pipe") && !contains(s, "hear")) {
    if (contains(s, "solid")) english(st, variant("Solid Pipe ", buf, "12"));
    if (contains(s, "shell")) english(st, variant("Shell Pipe ", buf, "12"));
  }
  if (contains(s, "solid") && contains(s, "hexa")) return english(st, variant("Plane Hexa Solid ", buf, "12"));
  if (contains(s, "plate")) {
    english(st, variant("Plane Plate ", buf, "123"));
  } else if (buf == "キー付シャフト" || k3 == "key") {
    // The key shaft is the one entry here whose text follows the interface language.
    if (st.english_ui) english(st, "Key & Shaft");
    else japanese(st, "キー付シャフト");
  }
}

void reidai_3(State& st, const std::string& buf) {
  const std::string k3 = first_bytes(core::lower_ascii(buf), 3);
  if (k3 == "pla") english(st, "Plate with a Hole");
  else if (k3 == "abo") english(st, "about Examples");
  else if (k3 == "rul") english(st, "Rule of the Scripts");
  else if (k3 == "pip") english(st, variant("Pipe Fin ", buf, "12"));
  else if (k3 == "div") english(st, "Divided Area");
  else if (k3 == "mag") english(st, "Magnet Model");
}

bool example_2(State& st, const std::string& item) {
  // A false result matters to the caller: the call is part of its condition, so an unmatched entry
  // goes on to the later branches.
  if (first_bytes(item, 4) == "分轄") {
    japanese(st, "分轄領域");
    return true;
  }
  if (first_bytes(item, 2) == "輪") {
    japanese(st, "輪");
    return true;
  }
  return false;
}

void Panel_set_4(State& st, const std::string& buf) {
  auto& h = st.forms.help;
  // 1-3.
  List_top_shokika(st);
  // The leading \"!\" is what kani_jikkou looks for; example overwrites this line when the text is
  // missing, which blocks the run.
  put_line(st, 0, "!  " + buf);
  const std::string k3 = core::lower_ascii(first_chars(buf, 3)), k4 = core::lower_ascii(first_chars(buf, 4));
  h.click_setumei.visible = true;
  h.list_top.visible = false;
  // 4-6.
  if (k3 == "div" || k3 == "pip" || k3 == "rul" || k3 == "mag" || k3 == "abo" || k4 == "plat") {
    // Must come before the next branch, which takes the shorter key pla: Plate with a Hole matches
    // plat and lands here, while Plane Plate 2 goes on to reidai_2.
    reidai_3(st, buf);
  } else if (buf == "キー付シャフト" || k3 == "key" || k3 == "pla" || k3 == "she" || k3 == "sol" || k3 == "hea") {
    reidai_2(st, buf);
  } else if (buf == "例題の簡易実行について" || buf == "モデル構築のコツ") {
    japanese(st, buf);
  } else if (first_bytes(buf, 4) == "輪郭") {
    // Has to precede the branch for 輪 alone, which this prefix would also match.
    japanese(st, "輪郭補間_使用例");
  } else if ((first_bytes(buf, 2) == "輪" || first_bytes(buf, 2) == "分") && example_2(st, buf)) {
  } else if (first_bytes(buf, 8) == "円筒接触") {
    japanese(st, "円筒接触");
  } else if (first_bytes(buf, 8) == "コア磁石") {
    japanese(st, "コア磁石");
  } else if (buf == "平板その" || buf == "平板その３") {
    japanese(st, "平板その３");
  } else {
    // The longer prefix is tested first, since 平板 also matches each entry that begins with 平板そ.
    // The third plate was already taken by the branch above.
    if (first_bytes(buf, 6) == "平板そ") japanese(st, "平板その２");
    else if (first_bytes(buf, 4) == "平板") japanese(st, "平板");
    if (first_bytes(buf, 14) == "四角ソリッドそ") japanese(st, "四角ソリッドその２");
    else if (first_bytes(buf, 6) == "四角ソ") japanese(st, "四角ソリッド");
    for (const char* k : {"ソリッドヘアピン", "ヘアピンパイプその２", "ヘアピンパイプ", "シェルパイプその２", "シェルパイプ",
                          "パイプ＆フィン", "パイプ＆フィンその２"})
      if (buf == k) japanese(st, k);
    if (buf == "ソリッドパイプその２") japanese(st, buf);
    else if (buf == "ソリッドパイプ") japanese(st, buf);
    if (first_bytes(buf, 4) == "円柱") japanese(st, "円柱");
    if (buf == "円孔板" || buf == "R付き四角") japanese(st, buf);
  }
  // 7. No example shows a picture: the picture panel fills the rest of the column.
  h.list_top.visible = true;
  h.Panel1.top = h.list_top.top + h.list_top.height + 3;
  h.Panel1.height = h.TabControl1.top + h.ListBox1.top + h.ListBox1.height - h.Panel1.top;
}

void ListBox4Click(State& st) {
  auto& h = st.forms.help;
  // 1.
  listbox4_set(st);
  // 2.
  std::string item;
  // Without a valid selection the item stays empty and nothing is run.
  if (h.ListBox4.item_index >= 0 && h.ListBox4.item_index < h.ListBox4.items.count())
    item = h.ListBox4.items[std::size_t(h.ListBox4.item_index)];
  std::size_t n = item.size();
  const std::string k3 = core::lower_ascii(first_bytes(item, 3));
  // The rules and the notes on the examples are reading matter, so they are shown but not run.
  if (k3 == "rul" || k3 == "abo") n = 0;
  // 3.
  if (n >= 1) {
    st.forms.form18.visible = false;
    if (h.calls.Renzoku_c) h.calls.Renzoku_c(1);
    kani_jikkou(st);
  }
  // 4.
  if (h.list_top.visible && h.list_top.enabled) {
    h.list_top.sel_start = 0;
    // Selects the whole first line, the title, and thereby brings the start of the text into
    // focus.
    h.list_top.sel_length = h.list_top.lines.empty() ? 0 : int(h.list_top.lines[0].size());
  }
}

void kani_jikkou(State& st) {
  auto& h = st.forms.help;
  auto& rs = st.script.run;
  auto& f2 = st.forms.form2;
  // 1-2. A run going on, or a text that is no script, declines silently.
  if (rs.panel_lock != 0 || h.list_top.lines.empty() || h.list_top.lines[0].compare(0, 1, "!") != 0) {
    h.ListBox4.enabled = true;
    return;
  }
  const std::string path = temp_script_path(st);
  // The run replaces slot 1 and drops the edit mark: unsaved edits of another script are asked
  // about first, and No runs nothing.
  if (rs.macro_changed && rs.macro_file_now != path) {
    // No question is needed when the current script is the temporary one, since each run rewrites
    // that file anyway. Any answer but Yes leaves the script state untouched.
    const auto a = st.plat.dialogs.ask(
        st.english_ui ? "The script " + rs.macro_file_now + " has unsaved changes. Discard them and run the example?"
                      : "スクリプト " + rs.macro_file_now + " の変更は保存されていません。変更を破棄して例題を実行しますか？",
        "HELP", platform::Buttons::YesNo, platform::Answer::No);
    if (a != platform::Answer::Yes) {
      h.ListBox4.enabled = true;
      return;
    }
  }
  // 3-6. The lock is taken before the file is written; a failed write says so, releases it and
  // leaves slot 1 as it was.
  h.ListBox4.enabled = false;
  // Once taken, the lock is cleared in this function only when the write fails.
  rs.panel_lock = 1;
  if (!List_Top_Save(st, path)) {
    rs.panel_lock = 0;
    h.ListBox4.enabled = true;
    return;
  }
  rs.macro_file[1] = path;
  rs.macro_changed = false;
  // 7.
  core::WaitTime_2(st, -0.4);
  // 8.
  st.post.Qv_data_on = false;
  st.forms.form14.close();
  // 9.
  rs.macro_file_now = f2.read_script_name = rs.macro_file[1];
  st.heatx.Qv_data_file.clear();
  if (h.calls.caption_set) h.calls.caption_set();
  // Leaves slot 1 as the only filled slot of 1 to 7, so no script from an earlier selection
  // remains beside the example.
  for (std::size_t k = 2; k <= 7; ++k) rs.macro_file[k].clear();
  // 10.
  f2.Save1.enabled = f2.Save2.enabled = f2.SaveBtn.enabled = f2.macro_save_ok;
  if (h.calls.Edit_max_set) h.calls.Edit_max_set();
  f2.macrok1.enabled = true;
  f2.macrok1.checked = true;
  f2.macro1.checked = true;
  rs.macro_slot = 1;
  rs.macro_path = core::define_macro_path(rs.macro_file_now);
  // 11.
  const std::string name = core::Aname(rs.macro_file_now);
  st.forms.form1_status.StatusBar1.panels[2].text =
      (st.english_ui ? " Temporary Executing of " : " 仮実行スクリプト（サンプル）   ") + name;
  // A stop requested during an earlier run would otherwise still be set when this one starts.
  st.stop_flag = false;
  rs.kari_mode = 0;
  // An installed hook takes the place of the script driver; exactly one of the two starts the run.
  if (h.calls.Kari_jikkou) h.calls.Kari_jikkou();
  else script::Macro_jikkou_0(st);
  // 12.
  h.ListBox4.enabled = true;
}

}  // namespace help
