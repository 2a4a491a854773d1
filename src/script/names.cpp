/*
 * Turns a name from a script line into its table row, column or loop level, and decides which
 * names new values may take. A lookup enters through jtarget_j, which lowers the key once and
 * searches the table its mode selects; 0 means not found, because rows count from 1. The checks
 * dame_name_buf and bufcheck_e report a refused name to the message list but change no table. The
 * add functions append without looking for an existing row of that name, so lookup and checks
 * belong before them.
 */
#include "script/names.h"

#include <algorithm>

#include "platform/encoding.h"

#include "core/app_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace script {

namespace {

char lower_byte(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// In Shift-JIS the second byte of a double-byte character can equal an ASCII letter, so lowering
// must step over pairs: ア is 83 41 and ヂ is 83 61, and a lowered second byte would turn one into
// the other.
bool is_lead(char c) { return platform::is_sjis_lead(static_cast<unsigned char>(c)); }

// A lowered copy of a name without touching the heap for names of ordinary length; both bytes
// of a double-byte character are copied as they are.
class LoweredName {
 public:
  // view_ points into this object's own storage, so a view must not outlive the object, nor the
  // object be copied. Names of up to 64 bytes stay in small_.
  explicit LoweredName(std::string_view s) {
    if (s.size() <= sizeof(small_)) {
      for (std::size_t k = 0; k < s.size(); ++k) {
        if (is_lead(s[k]) && k + 1 < s.size()) {
          small_[k] = s[k];
          ++k;
          small_[k] = s[k];
        } else {
          small_[k] = lower_byte(s[k]);
        }
      }
      view_ = std::string_view(small_, s.size());
    } else {
      large_ = lower_ascii(s);
      view_ = large_;
    }
  }
  std::string_view view() const { return view_; }

 private:
  char small_[64];
  std::string large_;
  std::string_view view_;
};

// The first argument must be lowered already; the other is lowered during the comparison, except
// for second bytes of pairs, which must match exactly.
bool equal_ignoring_case(std::string_view lowered, std::string_view other) {
  if (lowered.size() != other.size()) return false;
  for (std::size_t k = 0; k < other.size(); ++k) {
    if (lower_byte(other[k]) != lowered[k]) return false;
    if (is_lead(other[k]) && k + 1 < other.size()) {
      ++k;
      if (other[k] != lowered[k]) return false;
    }
  }
  return true;
}

// Names that scripts may not use for their own values: control words and the built-in value
// names of the expression evaluator.
constexpr std::string_view kReservedNames[] = {
    // control words and value names
    "surface_e", "volume_e", "nkyori", "ndis", "digi_n", "e_version", "e_scriptv", "i_radio", "if",
    "then", "endif", "end", "yomikomi", "n_num", "n_xyz", "n_temp", "n_tempj", "n_tmp", "n_tmpj",
    "nbxyz", "nmxyz", "quit", "xxn", "yyn", "zzn", "xxj", "yyj", "zzj", "xxe", "yye", "zze", "xyzn",
    "real", "kais", "e", "ccx_check",
    // node values
    "node", "nodemax_s", "nodemaxmin_s", "nodeminmax_s", "nodemin_s", "nodemax_v", "nodemin_v",
    "nodemax", "nodemin", "nodex", "nodey", "nodez", "nodes", "nodeux", "nodeuy", "nodeuz",
    "nodett", "nodesx", "nodesy", "nodesz", "nodesm", "nodest",
    // element, nearest-node, selection, coordinate, distance and intersection values
    "elemx", "elemy", "elemz", "elems", "elemm", "elemn", "elemb", "elemmax", "elemmin", "near",
    "nearx", "neary", "nearz", "snear", "snearx", "sneary", "snearz", "sall", "salln", "salln1",
    "salln4", "zahyox", "zahyoy", "zahyoz", "kyori", "kyorix", "kyoriy", "kyoriz", "kouten",
    "kounet_x", "kouten_y", "kouten_rx", "kouten_ry", "sessen", "sessen_x", "sessen_y",
    "sessen_rx", "sessen_ry", "sessen_px", "sessen_py", "sewsen", "sewsen_x", "sewsen_y",
    "sewsen_rx", "sewsen_ry", "sewsen_px", "sewsen_py", "kowten", "kownet_x", "kowten_y",
    "kowten_rx", "kowten_ry", "coordinatex", "coordinatey", "coordinatez",
    // selection, attribute and extreme values
    "xsel", "ysel", "zsel", "nsel", "esel", "e_num", "e_mat", "e_real", "e_typ", "e_type",
    "e_ccx_chk", "e_kariset", "e_text_x1", "e_text_x2", "e_item_x1", "e_item_x2", "e_item_d1",
    "e_item_d2", "nmaxmin_s", "nminmax_s", "xmaxmin_s", "xminmax_s", "ymaxmin_s", "yminmax_s",
    "zmaxmin_s", "zminmax_s", "xmax_s", "ymax_s", "zmax_s", "xmai_s", "ymai_s", "zmai_s", "xmin_s",
    "ymin_s", "zmin_s", "realmax_s", "matmax_s", "typemax_s", "realmin_s", "matmin_s", "typemin_s",
    "elemmax_s", "elemmin_s", "xmot", "ymot", "zmot"};

constexpr std::string_view kNumberedElementNames[] = {
    "elm1",  "elm2",  "elm3",  "elm4",  "elm5",  "elm6",  "elm7",  "elm8",
    "elem1", "elem2", "elem3", "elem4", "elem5", "elem6", "elem7", "elem8"};

bool is_reserved(std::string_view lowered) {
  return std::find(std::begin(kReservedNames), std::end(kReservedNames), lowered) !=
         std::end(kReservedNames);
}

// Symbol scan with the bracket state: `outside` symbols are refused only outside [...],
// `anywhere` symbols everywhere.
bool has_refused_symbol(std::string_view name, std::string_view outside, std::string_view anywhere) {
  // A flag, not a depth: the first ] ends the bracket even after two [. With the lists of
  // dame_name_buf, a[i+1] passes, a+1 is refused, and a[i=1] is refused because = is in the
  // anywhere list.
  bool in_bracket = false;
  for (char c : name) {
    if (c == '[') in_bracket = true;
    else if (c == ']') in_bracket = false;
    if (anywhere.find(c) != std::string_view::npos) return true;
    if (!in_bracket && outside.find(c) != std::string_view::npos) return true;
  }
  return false;
}

std::int32_t abs_line(std::int32_t line) { return line < 0 ? -line : line; }

// Appends `name` as row count + 1 of a table whose rows 1..count are in use; 0 when it
// already holds `limit` rows.
std::int32_t append_name(NameTable& names, std::int32_t& count, std::int32_t limit, const std::string& name) {
  // limit must be below names.rows(): set ignores a row past the table, yet the count would still
  // rise.
  if (count < 0 || count >= limit) return 0;
  names.set(count + 1, name);
  return ++count;
}

}  // namespace

std::string lower_ascii(std::string_view s) { return core::lower_ascii(std::string(s)); }

// Judges by the first letter alone, in either case: Kx is an integer name, x1 is not. L is not
// among the letters.
bool is_integer_name(std::string_view name) {
  if (name.empty()) return false;
  const char c = lower_byte(name[0]);
  return c == 'n' || c == 'k' || c == 'i' || c == 'j' || c == 'm';
}

// Names must be changed through here, where the index learns of a rename. A row above indexed_
// needs nothing, as sync reads it later, and a change of case alone keeps the lowered keys valid.
void NameTable::set(std::int32_t row, std::string name) {
  if (row < 0 || row >= rows()) return;
  std::string& slot = names_[std::size_t(row)];
  // Renaming an indexed row may uncover a later row of the old name: index again.
  if (row <= indexed_ && lower_ascii(slot) != lower_ascii(name)) indexed_ = -1;
  slot = std::move(name);
}

// Extends the index to rows 1..count, reading just the new ones: with indexed_ 3 and count 5, rows
// 4 and 5. If count fell below indexed_, it is rebuilt, or dropped names would still be found. A
// count that fell and rose again between two calls goes unnoticed here; set covers that, since
// putting another name in an indexed row resets indexed_.
void NameTable::sync(std::int32_t count) const {
  count = std::clamp(count, 0, rows() - 1);
  if (indexed_ < 0 || indexed_ > count) {
    index_.clear();
    indexed_ = 0;
  }
  for (std::int32_t r = indexed_ + 1; r <= count; ++r)
    index_.emplace(lower_ascii(names_[std::size_t(r)]), r);  // keeps the first row of a name
  indexed_ = count;
}

std::int32_t NameTable::find(std::string_view lowered, std::int32_t count) const {
  sync(count);
  auto it = index_.find(lowered);
  return it == index_.end() ? 0 : it->second;
}

// mode selects the table: 0 parameters, -1 parameters and then presets, 1 and 2 the item table, 3
// script variables, 4 arrays, 5 the active loops. The result is a row, but a column for mode 1 and
// a loop level for mode 5.
std::int32_t jtarget_j(State& st, std::string_view name, std::int32_t mode) {
  const NamesState& n = st.script.names;
  const LoweredName lowered(name);
  const std::string_view key = lowered.view();
  switch (mode) {
    case 0:
      return n.param_names.find(key, n.param_count);
    case -1: {
      if (std::int32_t r = n.param_names.find(key, n.param_count)) return r;
      std::int32_t r = n.para_preset_names.find(key, n.para_preset_num);
      // The offset tells the tables apart: preset row 7 comes back as 10007. A parameter of the
      // same name was returned above and hides the preset.
      return r ? 10000 + r : 0;
    }
    case 1:
    case 2: {
      const std::int32_t rows = std::min(n.para_change_num, NamesState::kParaChangeRows);
      // A text held twice is found in its lowest column, then its lowest row. Modes 1 and 2 stop
      // at the same cell, so two calls give its column and row.
      for (std::int32_t col = 1; col <= 10; ++col)
        for (std::int32_t row = 1; row <= rows; ++row) {
          const std::string& item = n.para_item_text[std::size_t(row)][std::size_t(col)];
          if (item == " ") continue;
          if (equal_ignoring_case(key, item)) return mode == 1 ? col : row;
        }
      return 0;
    }
    case 3:
      return n.script_var_names.find(key, n.script_var_count);
    case 4:
      return n.script_array_names.find(key, n.script_array_count);
    case 5: {
      const RunState& run = st.script.run;
      // An ended loop no longer resolves; if active loops share a name, the lowest level wins.
      for (int level = 1; level <= loop_level_count; ++level)
        if (run.loop_active[std::size_t(level)] &&
            equal_ignoring_case(key, run.loop_var_names[std::size_t(level)]))
          return level;
      return 0;
    }
    default:
      return 0;
  }
}

bool hencheck_buf(State& st, std::string_view text) {
  if (jtarget_j(st, text, 3) || jtarget_j(st, text, 0) || jtarget_j(st, text, 5)) return true;
  const NamesState& n = st.script.names;
  if (text.empty() || text.back() != ']') return false;
  const LoweredName lowered(text);
  const std::string_view key = lowered.view();
  const std::int32_t count = std::min(n.script_array_count, NamesState::kArrayRows);
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::string& name = n.script_array_names[k];
    // The shortest element is the name plus a bracket pair around one character: for array ab,
    // ab[1] has 5 bytes and goes on, ab[] has 4 and is passed over. This also keeps
    // key[name.size()] in range. The index text itself is not examined.
    if (key.size() < name.size() + 3) continue;
    if (key[name.size()] != '[') continue;
    if (equal_ignoring_case(key.substr(0, name.size()), name)) return true;
  }
  return false;
}

// True means refused. Nothing is checked while form2 is not visible. The texts begin with Error or
// エラー, which Write_Message takes as an error, so a report also fails the run.
bool dame_name_buf(State& st, const std::string& name, std::int32_t line) {
  if (!st.forms.form2.visible) return false;
  const std::string& item1 = st.script.script_items[1];
  const std::string lowered = lower_ascii(name);
  const std::int32_t at = abs_line(line);

  // In the exchanger edition qread is one more reserved name.
  if (lowered.empty() || (st.app.Qz_mode && lowered == "qread") || is_reserved(lowered)) {
    say(st, at, "Error " + item1 + " is not acceptable name (1)" + lowered,
        "エラー " + item1 + " 　は　不適切な名称です (1)" + lowered);
    return true;
  }
  const bool numbered_element =
      std::find(std::begin(kNumberedElementNames), std::end(kNumberedElementNames), lowered) !=
      std::end(kNumberedElementNames);
  if (numbered_element || has_refused_symbol(lowered, "+\\><-*/", "\"#$%&^=~!?")) {
    say(st, at, "Error " + item1 + " is not acceptable name (2)" + lowered,
        "エラー " + item1 + " 　は　不適切な名称です (2)" + lowered);
    return true;
  }
  // A number in exponent form without its exponent (12e) would be read as a number: the
  // message stops the run, but the name itself is not refused.
  const std::size_t len = lowered.size();
  // Looks at the first and the last two characters: 12e is reported, x2e is not.
  if (len >= 2 && lowered[len - 1] == 'e' && is_digit(lowered[len - 2]) && is_digit(lowered[0])) {
    say(st, at, "Error " + item1 + " is not acceptable name (3)" + lowered,
        "エラー " + item1 + " 　は　不適切な名称です。 (整数)+(最後文字eとE)の組合わせは利用できません");
  }
  return false;
}

bool dame_name(State& st, std::int32_t line) {
  return dame_name_buf(st, st.script.script_items[1], line);
}

// True means usable, the opposite sense to dame_name_buf. A lone e is refused like E12, since
// all_of holds for an empty rest; e1a passes. The line goes on unchanged, so it must be 0 or more
// for the message to be listed.
bool bufcheck_e(State& st, const std::string& name, std::int32_t line) {
  const std::string& item1 = st.script.script_items[1];
  if (!name.empty() && (name[0] == 'e' || name[0] == 'E') &&
      std::all_of(name.begin() + 1, name.end(), is_digit)) {
    Write_Message(st, line, "エラー " + item1 + " 　は、  利用できません。（Eと整数の組み合わせ）");
    return false;
  }
  if (has_refused_symbol(name, "\\-+*/", "^\"=:;&%$#?><")) {
    Write_Message(st, line, "エラー " + item1 + " 　は、  利用できません。（記号の利用）");
    return false;
  }
  return true;
}

namespace {

// A comma or a double quote in a name would break the lines of the parameter file.
bool file_safe_name(State& st, const std::string& name, def_place origin) {
  if (name.find_first_of(",\"") == std::string::npos) return true;
  say(st, origin.line, "ERROR The name " + name + " holds a comma or a double quote, which a parameter file cannot keep",
      "エラー　名称 " + name + " にカンマ又はダブルクオテーションがあります。パラメータファイルに保存できません");
  return false;
}

}  // namespace

// Returns 0 for a refused name or a full table; the full table gives no message, so the caller
// must report it. The value and origin arrays share the row number of the name. A second row of
// the same name would stay hidden, because find gives the first.
std::int32_t add_script_var(State& st, const std::string& name, double value, def_place origin) {
  NamesState& n = st.script.names;
  if (!file_safe_name(st, name, origin)) return 0;
  const std::int32_t row = append_name(n.script_var_names, n.script_var_count, NamesState::kVarRows, name);
  if (row == 0) return 0;
  n.script_var_values[std::size_t(row)] = value;
  n.script_var_origin[std::size_t(row)] = origin;
  return row;
}

std::int32_t add_param(State& st, const std::string& name, double value, def_place origin) {
  NamesState& n = st.script.names;
  if (!file_safe_name(st, name, origin)) return 0;
  const std::int32_t row = append_name(n.param_names, n.param_count, NamesState::kParamLimit, name);
  if (row == 0) return 0;
  n.param_values[std::size_t(row)] = value;
  n.param_origin[std::size_t(row)] = origin;
  // Both flags are cleared so that a row used before does not pass its old state to the new
  // parameter.
  n.para_changed[std::size_t(row)] = 0;
  n.para_window_flag[std::size_t(row)] = 0;
  return row;
}

// Registers the name alone, without the comma and quote test of the other two add functions.
std::int32_t add_script_array(State& st, const std::string& name) {
  NamesState& n = st.script.names;
  return append_name(n.script_array_names, n.script_array_count, NamesState::kArrayRows, name);
}

}  // namespace script
