/*
 * Carries out the script commands that set up the parameter window: the parameter file ending, the
 * change entries with their groups, the warnings for differing values and the solver parameter
 * pairs. Set_Combobx works out a group number and hands it to Set_Combob, which stores the entry's
 * parameter names; Set_Tikan later looks its two names up among those entries, so an entry has to
 * come first. Results are kept in the script's param_window and names state, and the forms are
 * updated at the same time. A refused line is reported through say and left early, with whatever
 * was stored before that point still in place.
 */
#include "script/param_window.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/number_format.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/not_available.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm13.h"

namespace script {

namespace {

const std::string& item(const State& st, std::int32_t k) { return st.script.script_items[std::size_t(k)]; }

std::string num(double v) { return core::float_to_str(v); }

// Names are compared in lower case, so "Temp1" and "TEMP1" count as one parameter.
bool same_text(const std::string& a, const std::string& b) { return core::lower_ascii(a) == core::lower_ascii(b); }

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ".txt" or ".csv" in any case: the kind of a parameter file ending ("" for neither).
std::string file_kind(const std::string& ending) {
  // Four characters are needed before the last four can be cut off; a shorter ending has no kind.
  if (ending.size() < 4) return {};
  const std::string tail = core::lower_ascii(ending.substr(ending.size() - 4));
  return tail == ".txt" || tail == ".csv" ? tail : std::string();
}

std::int32_t quote_count(const std::string& s) { return std::int32_t(std::count(s.begin(), s.end(), '"')); }

// Takes off one outer pair of quotes only. A text of a single quote character is returned as it
// is, because one character cannot be both the opening and the closing quote.
std::string unquoted(const std::string& s) {
  return s.size() >= 2 && s.front() == '"' && s.back() == '"' ? s.substr(1, s.size() - 2) : s;
}

}  // namespace

// Slot 0 of para_koumoku_num is the highest group used so far, and slots 0 and 1 of the solver
// tables are the name and pair count of sets 1 and 2. Clearing these is enough: the older pairs
// stay in memory, but a count of 0 keeps the summary from reading them. The number of change
// entries is kept in the names state and is not touched here.
void reset_param_window(State& st) {
  auto& p = st.script.param_window;
  p.para_file_ext = {};
  p.para_koumoku_num[0] = 0;
  p.tikan_count = 0;
  for (int k = 0; k <= 1; ++k) {
    p.solver_para_text[std::size_t(k)].clear();
    p.solver_para_value[std::size_t(k)] = 0.0;
  }
}

// Checks the ending completely before storing anything, so a refused line leaves the previous
// ending in force.
void Define_param(State& st, std::int32_t i) {
  auto& p = st.script.param_window;
  // 1-4. The ending: quotes removed, its first character, extension and length.
  const std::string ending = unquoted(item(st, 1));
  if (ending.empty() || (ending[0] != '-' && ending[0] != '_')) {
    say(st, i, "ERROR ERROR. Parametor Ansistring is not proper. lFirst part of the Ansistring must be -　or _ .",
        "エラー　パラメータファイル文字列が不適切です。一番目は　\"-\"　もしくは　\"_\"　でなければなりません。");
    return;
  }
  const std::string kind = file_kind(ending);
  if (kind.empty()) {
    say(st, i, "ERROR ERROR. Parametor Ansistring is not proper.  Later part of the Ansistring must be .txt　or　.csv  .",
        "エラー　パラメータファイル文字列が不適切です。最後4文字を.txt　または　.csv　に設定してください");
    return;
  }
  // The length is counted in bytes with the extension and without the quotes, and 9 to 31 pass.
  // "-case.txt" has 9 and is accepted, "-a.txt" has 6 and is refused.
  if (ending.size() < 9 || ending.size() > 31) {
    say(st, i,
        "ERROR ERROR. Parametor Ansistring is not proper.  number of charactor  must be greater than 9 and less than 20.",
        "エラー　パラメータファイル文字列が不適切です。拡張子を含め、" + std::string("9") + "～" + "30" +
            "文字でなければなりません。");
    return;
  }
  // 5. An earlier ending of the same length becomes the sub file: its extension in capitals
  // when item 4 is 10 (a save keeps that file), in small letters otherwise (a save deletes it).
  const std::string& old = p.para_file_ext[0];
  const std::string old_kind = file_kind(old);
  bool sub_set = false, keep_sub = false;
  // On the first definition the old ending is empty, so its length cannot match and no sub file is
  // set.
  if (old.size() == ending.size() && !old_kind.empty()) {
    const bool before = st.script_error;
    // The error flag is noted first, so that only an error raised by reading item 4 ends the
    // command; one that was already set does not.
    keep_sub = script::Buf_to_Int(st, i, item(st, 4)) == 10;
    if (!before && st.script_error) return;
    const bool txt = old_kind == ".txt";
    // The case of the extension carries the keep or delete choice. With old ending "-abc1.txt",
    // item 4 equal to 10 gives "-abc1.TXT" and any other value gives "-abc1.txt". This has to
    // happen before the new ending is stored, since old refers to the same slot.
    p.para_file_ext[1] = old.substr(0, old.size() - 3) + (keep_sub ? (txt ? "TXT" : "CSV") : (txt ? "txt" : "csv"));
    sub_set = true;
  }
  // 6.
  p.para_file_ext[0] = ending;
  // 7. Display.
  auto& f13 = st.forms.form13;
  auto& f1 = st.forms;
  f13.Para_Edit_E.set_text(ending);
  f13.Para_Edit_E.color = gui::rgb(255, 210, 210);
  f13.Para_Edit_E.font.color = gui::rgb(155, 0, 0);
  f13.Para_Panel.color = gui::rgb(255, 210, 210);
  // The exchanger edition's main window holds its design panels above the comparison panel.
  if (f1.form1_window.client_height() > (st.app.Qz_mode ? 470 : 400)) f1.form1_para.sansho_para_panel.visible = true;
  // 8. Confirmation.
  const std::string& sub = p.para_file_ext[1];
  std::string en = "Parametor string has set to　" + ending + " .";
  std::string ja = "パラメ-タファイル文字列を　" + ending + " と設定。 保存デ-タから、パラメ-タ復元可能。";
  // The sub file is mentioned only when this line set it; the slot may still hold one from an
  // earlier definition.
  if (sub_set) {
    en += " Parametor File name " + sub + " has setto as Second parametor File .";
    ja += "  登録済文字列　" + sub + "　サブパラメ-タに設定　" +
          (keep_sub ? " 保存時、サブパラメ-タファイルが存在しても消さない" : " 保存時、サブパラメ-タファイルあれば消去  ④が10なら消去しない");
  }
  say(st, i, en, ja);
  // 9. The emergency save item names the parameter file of the work folder's model.
  const std::string temp = st.app.work_folder + "temp" + st.solver.data_ext;
  // Cuts the last four characters, which removes a four-character data extension. With ".dat" the
  // stem ends in "temp", and the ending "-case.txt" then gives "temp-case.txt".
  const std::string stem = temp.size() >= 4 ? temp.substr(0, temp.size() - 4) : std::string();
  f1.form1_menus.out_kinkyuu.caption = std::string(st.english_ui ? "Save Parameter " : "緊急用パラメ-タ保存 ") + stem + ending;
  // 10. Parameter files can be read now (the exchanger edition also reads them with its design
  // data), and the comparison panel takes the main window's column width.
  f1.form1_coords.Read_para_Tolva.enabled = true;
  if (st.app.Qz_mode) {
    f1.form1_panels.read_para_QZ_Nomi.enabled = true;
    f1.form1_coords.Read_Para_And_QV.enabled = true;
  }
  // This handler is optional: when it is null the step is skipped without a message.
  if (st.handlers.para_style_x) st.handlers.para_style_x(st);
}

// Reads the group number from the end of the command word. A bare 変更 means group 1, while 変更3,
// 変更_3 and 変更-3 all mean group 3. A word of any other shape returns without a message and without
// using up an entry row.
void Set_Combobx(State& st, std::int32_t i) {
  const std::string& w = item(st, 0);
  const std::string change = "変更";
  if (ends_with(w, change)) {
    Set_Combob(st, i, 1);
    return;
  }
  // At least one byte must follow 変更 for a digit to be present.
  if (w.size() < change.size() + 1) return;
  const std::string before = w.substr(0, w.size() - 1);
  const bool numbered = ends_with(before, change + "_") || ends_with(before, change + "-") || ends_with(before, change);
  const char digit = w.back();
  if (!numbered || digit < '0' || digit > '9') return;
  Set_Combob(st, i, digit - '0');
}

// Adds one change entry: a key shown in the combo box and up to ten parameter names, in group kx.
// Position j of the entry is read from script item j + 1, because item 1 is the key.
void Set_Combob(State& st, std::int32_t i, std::int32_t kx) {
  auto& nm = st.script.names;
  auto& p = st.script.param_window;
  auto& f1 = st.forms;
  // 1. The entry's row, counted also when the command is refused below.
  if (nm.para_change_num == 0) f1.form1_para.para_combo.items.add(" ");
  // Since refused commands are counted too, this number can go beyond the table. Code that walks
  // the rows has to cap it, as Set_Tikan does.
  const std::int32_t r = ++nm.para_change_num;
  // 2. Item positions.
  std::int32_t n = 10;
  // Item 12 may limit how many positions are read: 4 means items 2 to 5. A number outside 1 to 10
  // becomes 9, and an empty item leaves all 10. Staying within 10 keeps the last position at item
  // 11, so item 12 is not taken for a parameter name.
  if (!item(st, 12).empty()) {
    n = Buf_to_Int(st, i, item(st, 12));
    if (n < 1 || n > 10) n = 9;
  }
  // 3. Limits.
  if (r > ParamWindowState::kChangeRows) {
    say(st, i, "ERROR ERROR Exceed Limitation", "エラー、使用上限(100)を超えています　");
    return;
  }
  if (nm.param_count == 0) {
    say(st, i, "ERROR ERROR  No contsant defined", "エラー、パラメータ　が未設定です");
    return;
  }
  // 4. The key text, quoted when written bare, expanded as an output name.
  std::string key = item(st, 1);
  const std::int32_t quotes = quote_count(key);
  // A bare key gets its quotes here so that both ways of writing it reach the expander in the same
  // form. A single quote, or three and more, is refused.
  if (quotes == 0) key = "\"" + key + "\"";
  else if (quotes != 2) {
    say(st, i, "ERROR ERROR unacceptable use of \"", "エラー、ダブルクオテーションの使い方が不適切です");
    return;
  }
  const auto expand = st.handlers.shutu_buf_to_buf;
  if (expand == nullptr) {
    say_not_available(st, i);
    return;
  }
  // As in Define_param, only an error that the expansion itself raised ends the command.
  const bool failed_before = st.script_error;
  key = expand(st, i, key);
  if (st.script_error && !failed_before) return;
  // The key is written between double quotes in the parameter file.
  if (key.find('"') != std::string::npos) {
    say(st, i, "ERROR The key " + key + " holds a double quote, which a parameter file cannot keep",
        "エラー　キー " + key + " にダブルクオテーションがあります。パラメータファイルに保存できません");
    return;
  }
  f1.form1_para.para_combo.items.add(key);
  for (gui::Edit* e : {&f1.form1_coords.Edit1, &f1.form1_coords.Edit2, &f1.form1_coords.Edit3, &f1.form1_coords.Edit4, &f1.form1_coords.Edit5, &f1.form1_coords.Edit6, &f1.form1_coords.Edit7, &f1.form1_coords.Edit8,
                       &f1.form1_coords.Edit9, &f1.form1_coords.Edit10})
    e->visible = false;
  // 5. A parameter belongs to one entry only, once.
  for (std::int32_t j = 1; j <= n; ++j) {
    // Empty positions are skipped, otherwise two blanks would be reported as a duplicate.
    const std::string& it = item(st, j + 1);
    if (it.empty()) continue;
    // Looks through the rows before this one in all ten columns, whatever n is, since an earlier
    // entry may have used more positions. The second loop then compares the positions of this line
    // with each other.
    for (std::int32_t row = 1; row < r; ++row)
      for (std::int32_t col = 1; col <= 10; ++col)
        if (same_text(it, nm.para_item_text[std::size_t(row)][std::size_t(col)])) {
          say(st, i, "Error Duplicate setting of " + it + "  (1)", "エラー、" + it + "　が重複設定されています。" + "  (1)");
          return;
        }
    for (std::int32_t other = 1; other <= n; ++other)
      if (other != j && same_text(it, item(st, other + 1))) {
        say(st, i, "Error Duplicate setting of " + it + "  (2)", "エラー、" + it + "　が重複設定されています。" + "  (2)");
        return;
      }
  }
  // 6. The items.
  auto& texts = nm.para_item_text[std::size_t(r)];
  // The mask gets one character per position: with n = 3 and names in items 2 and 4 it becomes
  // "101". It is stored in column 0 only after every name has been found.
  std::string mask, names;
  for (std::int32_t l = 1; l <= n; ++l) {
    const std::string& it = item(st, l + 1);
    if (it.empty()) {
      mask += "0";
      texts[std::size_t(l)].clear();
      continue;
    }
    mask += "1";
    const std::int32_t row = jtarget_j(st, it, 0);
    // An unknown name ends the command here; the positions handled before it have already been
    // stored.
    if (row == 0) {
      say(st, i, "ERROR ERROR " + std::string(" ") + it + " " + " has not Defined",
          "エラー" + std::string(" ") + it + " " + " は、パラメータ　として使用されていません。");
      return;
    }
    texts[std::size_t(l)] = it;
    p.para_item_value[std::size_t(r)][std::size_t(l)] = Buf_To_Float(st, i, it);
    p.para_item_zu[std::size_t(r)][std::size_t(l)] = {};
    p.para_item_zu_text[std::size_t(r)][std::size_t(l)].clear();
    // The flag is indexed by the parameter's own row in the names table, not by the entry row r.
    nm.para_window_flag[std::size_t(row)] = 1;
    names += " " + it + " ";
  }
  // 7. Mask and group.
  texts[0] = mask;
  p.para_koumoku_num[std::size_t(r)] = kx;
  // Keeps the highest group seen. Group 0, from a word ending in 変更0, leaves it unchanged.
  if (kx >= 1) p.para_koumoku_num[0] = std::max(p.para_koumoku_num[0], kx);
  // 8. At most seven groups.
  if (p.para_koumoku_num[0] >= 8) {
    const std::string g = std::to_string(p.para_koumoku_num[0]);
    say(st, i, "ERROR ERROR Exceed limitation " + g, "エラー　項目数オーバーです" + g);
    return;
  }
  // 9.
  say(st, i, "  Parametor Change has set   " + key + "   " + names + "  Item(s)=",
      "パラメータ変更　を設定しました。" + key + "   " + names + "   項目=");
  f1.form1_para.para_combo.set_text("パラメータ変更");
}

// Sets a warning for a parameter whose value differs from a reference. Either of the two names may
// be the parameter; each one found in a change entry is handled as such, with the other as its
// reference, so one line can store two warnings.
void Set_Tikan(State& st, std::int32_t i) {
  auto& nm = st.script.names;
  auto& p = st.script.param_window;
  const std::string& a = item(st, 1);
  const std::string& b = item(st, 2);
  // 1.
  if (a.empty() || b.empty()) {
    say(st, i, "Error error sentence wrong!", "エラー。置換文字列を入力してください。");
    return;
  }
  // 2. Which side is an item of a change entry.
  bool changeable[2] = {false, false};
  // The entry count includes refused commands, so it is capped at the size of the table.
  const std::int32_t rows = std::min(nm.para_change_num, ParamWindowState::kChangeRows);
  for (std::int32_t row = 1; row <= rows; ++row)
    for (std::int32_t col = 1; col <= 10; ++col) {
      const std::string& t = nm.para_item_text[std::size_t(row)][std::size_t(col)];
      if (t.empty()) continue;
      changeable[0] = changeable[0] || same_text(t, a);
      changeable[1] = changeable[1] || same_text(t, b);
    }
  if (!changeable[0] && !changeable[1]) {
    say(st, i, "Error error sentence wrong!",
        "エラー、パラメータ設定がされていません　　　　" + a + " " + b + "　いずれかが不適切です");
    return;
  }
  // 3. The reference: a script variable of that name, else the item's value.
  auto reference = [&](const std::string& t) {
    const std::int32_t low_rows = nm.script_var_count;
    std::int32_t found = 0;
    // The search does not stop at a match, so the last variable with the name wins. Text that is
    // no variable is evaluated as an expression.
    for (std::int32_t r = 1; r <= low_rows; ++r)
      if (same_text(nm.script_var_names[r], t)) found = r;
    return found > 0 ? nm.script_var_values[std::size_t(found)] : Buf_To_Float(st, i, t);
  };
  std::string tail;
  bool tail_started = false;
  std::string en, ja;
  for (int side = 0; side <= 1; ++side) {
    if (!changeable[side]) continue;
    const std::string& name = side == 0 ? a : b;
    const std::string& other = side == 0 ? b : a;
    const double R = Buf_To_Float(st, i, name);
    const double V = reference(other);
    // 4.
    if (!tail_started) {
      // Only the first side handled chooses this opening, from an exact comparison of the two
      // values. Later text is appended to it.
      tail = R == V ? (st.english_ui ? "  No Warning Value=" : "  *警告表示なし* 　設定パラメータ値=") + num(R) : "   ";
      tail_started = true;
    }
    // 5. Store or update the warning of this parameter.
    if (R != V) {
      // Looks for a warning already held for this name, so that repeating the command updates its
      // row and uses no further one. For a parameter at 20 and a reference of 25, the stored value
      // is 25, the reference.
      std::int32_t k = 0;
      for (std::int32_t e = 1; e <= p.tikan_count; ++e)
        if (same_text(p.tikan_name[std::size_t(e)], name)) k = e;
      if (k > 0) {
        p.tikan_value[std::size_t(k)] = V;
        tail += "*警告表示あり* (既設定変更) " + name + " 置換数= " + std::to_string(k);
      } else if (p.tikan_count < ParamWindowState::kWarningRows) {
        ++p.tikan_count;
        p.tikan_name[std::size_t(p.tikan_count)] = core::lower_ascii(name);
        p.tikan_value[std::size_t(p.tikan_count)] = V;
        tail += "*警告表示あり* (新規設定) " + name + " 置換数= " + std::to_string(p.tikan_count);
      }
    }
    // When both sides are parameters, the second pass replaces this sentence, while tail keeps the
    // notes of both.
    if (side == 0) {
      en = "If " + a + "is not equal to " + b + "　show warnig mark ** at main graphic window.";
      ja = "パラメータ　" + a + "　が　" + b + "　と、同一値でない場合、警告を出します。";
    } else {
      en = "If " + b + "is not equal to " + a + "　show warnig mark ** at main graphic window.";
      ja = "パラメータ " + b + "　が　" + a + " と、同一値でない時、警告を表示。";
    }
  }
  // 6. The last room of the table is taken: the run stops after this line.
  if (p.tikan_count >= ParamWindowState::kWarningRows) {
    say(st, i, "ERROR ERROR (Exceed Limitation) " + en + tail, "エラー (設定上限オーバー）" + ja + tail);
    return;
  }
  say(st, i, en + tail, ja + tail);
}

// Stores one solver parameter and its list of value and extension pairs; item a names the
// parameter and the pairs follow it. Two sets share the same tables in alternate slots: slots 0
// and 1 hold name and count, and pair m of set s is in slot 2m + s - 1. Set 1 thus uses slots 2,
// 4, 6 and set 2 uses 3, 5, 7.
void Define_Solver_para(State& st, std::int32_t i, std::int32_t a) {
  auto& p = st.script.param_window;
  // 1. The set.
  const std::int32_t s = p.solver_para_value[0] >= 1 ? 2 : 1;
  auto& name = p.solver_para_text[std::size_t(s - 1)];
  auto& count = p.solver_para_value[std::size_t(s - 1)];
  // 2. The parameter.
  const std::string& named = item(st, a);
  if (!named.empty()) name = named;
  if (named.empty() || jtarget_j(st, named, 0) == 0) {
    say(st, i, "ERROR Please write down Parameotor.  " + named, "エラー　パラメータが記述されていません.  " + named);
    return;
  }
  // 3-7. The pairs.
  const std::int32_t last = std::min(a + 8, 12);
  for (std::int32_t k = a + 1; k <= last; ++k) {
    const std::string& pair = item(st, k);
    // An empty or one-character item ends the list without an error.
    if (pair.size() < 2) break;
    // The search starts at the second character so that a leading minus stays with the number:
    // "-5-.dat" splits into "-5" and ".dat".
    const std::size_t hyphen = pair.find('-', 1);
    if (hyphen == std::string::npos) {
      say(st, i, "ERROR plase set figure and spell connect to haifun", "エラー　数値と対応拡張子を　ハイフン接続で記述願います");
      return;
    }
    const std::string number = pair.substr(0, hyphen);
    const std::string ext = unquoted(pair.substr(hyphen + 1));
    const auto periods = std::count(ext.begin(), ext.end(), '.');
    if (periods == 0) {
      say(st, i,
          "ERROR Please write down period.  Plase Write figure and spell connect to haifun " + number + " " + ext,
          "エラー　拡張子のピリオドが記述されていません。　数値と対応拡張子を　ハイフン接続で記述願います。 " + number +
              " " + ext);
      return;
    }
    if (periods >= 2) {
      say(st, i, "ERROR. Use of more than 2 periods is not acceptable.  Plase Write figure and spell connect to haifun.",
          "エラー　拡張子のピリオドが複数記述され不適切です。　数値と対応拡張子を　ハイフン接続で記述願います。");
      return;
    }
    // Text before the hyphen that is not a number ends the list quietly; the pairs before it
    // remain.
    if (!Floatcheck(number)) break;
    const std::int32_t m = k - a;
    p.solver_para_value[std::size_t(2 * m + s - 1)] = Buf_To_Float(st, i, number);
    p.solver_para_text[std::size_t(2 * m + s - 1)] = ext;
    // The count is raised after each complete pair, so an error in a later item keeps the earlier
    // pairs counted.
    count = m;
  }
  // 8. Summary.
  const std::int32_t pairs = std::int32_t(count);
  std::string list;
  for (std::int32_t m = 1; m <= pairs; ++m)
    list += " " + num(p.solver_para_value[std::size_t(2 * m + s - 1)]) + "-" +
            p.solver_para_text[std::size_t(2 * m + s - 1)] + "  ";
  const std::string tail = list + " item Number=" + std::to_string(s);
  say(st, i, "Num. of Set=" + std::to_string(pairs) + "　Parametor=" + name + tail,
      "設定数=" + std::to_string(pairs) + "　パラメ-タ=" + name + tail);
}

}  // namespace script
