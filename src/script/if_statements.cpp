/*
 * Decides what an if line of a script does, working on the line already split into script_items.
 * Conditions sit in items 1, 3, 5 and 7, "and" or "or" in the items between them, and for kx
 * conditions "then" is item 2*kx, with the action behind it. Set_If picks the form of the action
 * (block, goto, assignment or other command) and hands over to the routine for that form, which
 * evaluates the conditions, joins them and reports the outcome. Blocks live in script.run as one
 * set of flags per nesting level; if_block_bookkeeping opens the level and has to run before
 * Set_If, which passes the current if_depth on as the level to decide. File input lines take
 * another path: file_input_line_check finds the number of conditions, and fread_hantei decides
 * whether a file is read and which one. Nothing here jumps, reads a file or runs a command; flags,
 * rewritten items and return values tell the caller what to do.
 */
#include "script/if_statements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/state.h"
#include "script/array_values.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/variable_cmd.h"
#include "script/script_state.h"

namespace script {

namespace {

using Items = std::array<std::string, 21>;

std::string low(const std::string& s) { return lower_ascii(s); }
std::string num(double v) { return core::float_to_str(v); }
std::string dec(std::int64_t v) { return std::to_string(v); }

// Only the item is folded to lower case, so `word` must be given in lower case already. The sizes
// are compared first, which keeps word[k] in range; bytes outside A-Z have to match exactly.
bool is_word(const std::string& item, std::string_view word) {
  if (item.size() != word.size()) return false;
  for (std::size_t k = 0; k < item.size(); ++k) {
    char c = item[k];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != word[k]) return false;
  }
  return true;
}

// A prefix test, so "Then" and "thenx" both count. Set_If uses it to locate and count "then",
// while its assignment form asks for the exact word.
bool begins_with_then(const std::string& item) {
  return item.size() >= 4 && is_word(item.substr(0, 4), "then");
}

bool is_file_input_word(const std::string& item) {
  return item == "ファイル入力" || is_word(item, "inputfile") || is_word(item, "input_file");
}

// One comparison of an if line.
struct Condition {
  // The texts are kept as written because the messages quote them after evaluation. In a
  // Conditions array slot 0 stays unused, so condition j is cs[j] for j from 1 to 4.
  std::string left, op, right;
  double lv = 0, rv = 0;
  bool result = false;
};
using Conditions = std::array<Condition, 5>;

// Finds the operator of a condition item: the first position where one applies. The block and
// assignment forms do not look at the last character (test_last false).
bool scan_condition(const std::string& item, bool test_last, Condition& c) {
  std::size_t n = item.size();
  // With test_last false an item "a=" has no operator at all; with true it gives "=" and an empty
  // right side, which evaluates to 0. The n == 0 case keeps the unsigned n - 1 from wrapping
  // around.
  std::size_t end = test_last ? n : (n == 0 ? 0 : n - 1);
  for (std::size_t p = 0; p < end; ++p) {
    char ch = item[p];
    // At the last character nx repeats ch, so a closing "<" or ">" cannot pair up and is taken as
    // the one-character operator.
    char nx = p + 1 < n ? item[p + 1] : ch;
    const char* op = nullptr;
    if (ch == '=') op = "=";
    else if (ch == '>' && nx == '=') op = ">=";
    else if (ch == '<' && nx == '=') op = "<=";
    else if (ch == '<' && nx == '>') op = "<>";
    else if (ch == '<') op = "<";
    else if (ch == '>') op = ">";
    if (!op) continue;
    c.op = op;
    c.left = item.substr(0, p);
    // The cut depends on the operator's length: "a>=10" splits at p = 1 into "a", ">=" and "10".
    // Further operators in the item stay in the right side.
    c.right = item.substr(p + c.op.size());
    return true;
  }
  return false;
}

bool compare(const std::string& op, double l, double r) {
  if (op == "=") return l == r;
  // When a side is not a number, "<>" holds and the other five comparisons fail, as usual for
  // floating point. No tolerance is applied, so "=" needs exactly equal doubles.
  if (op == "<>") return !(l == r);
  if (op == "<") return l < r;
  if (op == ">") return l > r;
  if (op == "<=") return l <= r;
  return l >= r;
}

// EndStatement gives up as soon as script_error is set after a side has been evaluated; GoOn
// compares whatever value came back.
enum class EvalError { GoOn, EndStatement };

// Scans, evaluates and compares conditions 1..kx (items 1, 3, 5, 7). False when a condition has
// no operator (the caller reports) or, for the block form, when an evaluation failed.
bool evaluate_conditions(State& st, std::int32_t i, int kx, bool test_last, EvalError on_error,
                         Conditions& cs, bool& no_operator) {
  no_operator = false;
  for (int j = 1; j <= kx; ++j) {
    Condition& c = cs[std::size_t(j)];
    // Condition j is read from item 2*j-1, so j = 3 reads item 5. Conditions are taken in order,
    // and an earlier one has been evaluated by the time a later one turns out to have no operator.
    if (!scan_condition(st.script.script_items[std::size_t(2 * j - 1)], test_last, c)) {
      no_operator = true;
      return false;
    }
    c.lv = Buf_To_Float(st, i, c.left);
    if (on_error == EvalError::EndStatement && st.script_error) return false;
    c.rv = Buf_To_Float(st, i, c.right);
    if (on_error == EvalError::EndStatement && st.script_error) return false;
    c.result = compare(c.op, c.lv, c.rv);
  }
  return true;
}

// Both results are gathered over 1..kx and andx picks one: 1 means every condition must hold, any
// other value means one is enough. A mode of -1 from joining_mode would therefore act as "or", so
// callers must sort it out beforehand.
bool combine(const Conditions& cs, int kx, int andx) {
  bool all = true, any = false;
  for (int j = 1; j <= kx; ++j) {
    all = all && cs[std::size_t(j)].result;
    any = any || cs[std::size_t(j)].result;
  }
  return andx == 1 ? all : any;
}

// Condition text C: "IF " + L1 + " " + O1 + " " + n(R1), then " and "/" or " and the others.
std::string condition_text(const Conditions& cs, int kx, int andx) {
  std::string t = "IF ";
  for (int j = 1; j <= kx; ++j) {
    const Condition& c = cs[std::size_t(j)];
    if (j > 1) t += andx == 1 ? " and " : " or ";
    t += c.left + " " + c.op + " " + num(c.rv);
  }
  return t;
}

// Values text V of every condition's left side.
std::string values_text(const State& st, const Conditions& cs, int kx) {
  std::string t;
  for (int j = 1; j <= kx; ++j) {
    const Condition& c = cs[std::size_t(j)];
    if (st.english_ui)
      t += c.left + " is " + num(c.lv) + (j > 1 ? " " : "");
    else
      t += c.left + " は " + num(c.lv) + "です ";
  }
  return t;
}

void wrong_condition(State& st, std::int32_t i) {
  say(st, i, "Error Error　a>b , c=a would be required", "エラー　a>b　,　c=a　でないといけません");
}

// Conditions 1..kx of the one-line forms, which go on after a failed evaluation. False, with
// the message, when a condition has no operator.
bool line_conditions(State& st, std::int32_t i, int kx, bool test_last, Conditions& cs) {
  bool no_op = false;
  evaluate_conditions(st, i, kx, test_last, EvalError::GoOn, cs, no_op);
  if (no_op) wrong_condition(st, i);
  return !no_op;
}

// Joining mode of kx conditions from the words at items 2, 4, 6: 1 "and", 0 "or", -1 mixed.
int joining_mode(const Items& it, int kx) {
  // A single condition has no joining word; it counts as "and", which gives the same result as
  // "or" for one value. With kx = 3 items 2 and 4 are compared, and "and" followed by "or" gives
  // -1.
  if (kx == 1) return 1;
  if (kx < 1 || kx > 4) return -1;
  bool all_and = true, all_or = true;
  for (int j = 1; j < kx; ++j) {
    all_and = all_and && is_word(it[std::size_t(2 * j)], "and");
    all_or = all_or && is_word(it[std::size_t(2 * j)], "or");
  }
  return all_and ? 1 : all_or ? 0 : -1;
}

void mixing_message(State& st, std::int32_t i, int kx) {
  if (kx == 2)
    Write_Message(st, i, "エラー and 　または　or　による記述のみ　可能です");
  else
    Write_Message(st, i, "エラー and 　または　or　による記述のみ　可能です　（混在利用は不可）");
}

// Target of an assignment: a variable row, or an array slot with its element text.
struct Target {
  bool found = false;
  bool is_array = false;
  std::int32_t row = 0;     // variable row or array number
  std::int32_t slot = 0;    // flat slot of an array element
  std::string name;         // stored name of the variable or array
  std::string element;      // "[ 2 ][ 3 ]"
};

// The whole text is first looked up as a variable, and only a miss leads to the array reading.
// Rows and array numbers start at 1, so a result of 0 or less means the name is unknown. When
// found stays false, the reason has already been reported.
Target resolve_target(State& st, std::int32_t i, const std::string& text) {
  Target t;
  NamesState& nm = st.script.names;
  std::string lowered = low(text);
  std::int32_t row = nm.script_var_names.find(lowered, nm.script_var_count);
  if (row > 0) {
    t.found = true;
    t.row = row;
    t.name = nm.script_var_names[row];
    return t;
  }
  std::size_t first = text.find('[');
  if (first == std::string::npos) {
    say(st, i, "ERROR ERROR  " + text + " is not defined", "エラー  変数 " + text + " が定義されていません。");
    return t;
  }
  // Index groups: every "[" opens one, every "]" closes the open one.
  int groups = 0;
  std::size_t open = std::string::npos;
  // This text only serves the message: with i = 1, "b[i+1][3]" gives "[ 2 ][ 3 ]". The slot that
  // is written to comes from Hai_to_Floatj, which gets the full text again.
  std::string element;
  for (std::size_t p = first; p < text.size(); ++p) {
    if (text[p] == '[') {
      // The fourth "[" stops the scan before its index is evaluated, and found is still false at
      // that point, so the caller stores nothing.
      if (++groups > 3) {
        say(st, i, "Error Error. Dimension exceed 4 is not acceptable", "エラー  配列の次元は３までです。");
        return t;
      }
      open = p;
    } else if (text[p] == ']' && open != std::string::npos) {
      element += "[ " + dec(Buf_to_Int(st, i, text.substr(open + 1, p - open - 1))) + " ]";
      open = std::string::npos;
    }
  }
  std::int32_t arr = nm.script_array_names.find(low(text.substr(0, first)), nm.script_array_count);
  if (arr <= 0) {
    say(st, i, "ERROR ERROR  Dimension  " + text + " is not defined",
        "エラー  配列 " + text + " が定義されていません。");
    return t;
  }
  t.found = true;
  t.is_array = true;
  t.row = arr;
  t.slot = Hai_to_Floatj(st, i, arr, text);
  t.name = nm.script_array_names[arr];
  t.element = element;
  return t;
}

double& target_value(State& st, const Target& t) {
  NamesState& nm = st.script.names;
  if (!t.is_array) return nm.script_var_values[std::size_t(t.row)];
  auto& values = nm.script_array_values[std::size_t(t.row)];
  // An unusable slot number falls back to element 0 so that the index stays inside a non-empty
  // array. assign has already turned such slots away before it calls this.
  std::size_t s = t.slot >= 0 && std::size_t(t.slot) < values.size() ? std::size_t(t.slot) : 0;
  return values[s];
}

// Step 5 of the assignment: evaluates and stores when the conditions hold.
double assign(State& st, std::int32_t i, const Target& t, const std::string& expr, bool hold) {
  // An element whose index could not be resolved has been reported; nothing is stored.
  if (t.is_array && (t.slot < 0 || std::size_t(t.slot) >= st.script.names.script_array_values[std::size_t(t.row)].size()))
    return kUndefined;
  // A reference into the stored values, so that one name serves both the write and the report.
  // When the conditions do not hold, the expression is not evaluated and the present value is
  // returned for the message.
  double& slot = target_value(st, t);
  if (hold) {
    double v = Buf_To_Float(st, i, expr);
    if (is_integer_name(t.name)) {
      // The range is checked before rounding and storing, so a refused value leaves the variable
      // as it was and the old value is returned. With an integer name 2.5 is stored as 2 and 3.5
      // as 4.
      if (!int_in_range(st, i, v, t.name + "=" + core::float_to_str(v))) return slot;
      v = std::nearbyint(v);  // halves to the even neighbour
    }
    slot = v;
  }
  return slot;
}

// Splits an assignment item at its "=" (first to last but one character).
bool split_assignment(const std::string& item, std::string& target, std::string& expr) {
  if (item.size() < 2) return false;
  std::size_t p = item.find('=');
  // A "=" in the last place leaves no expression and is refused. Only the first "=" splits, so
  // "x=a=b" would give the target "x" and the expression "a=b".
  if (p == std::string::npos || p >= item.size() - 1) return false;
  target = item.substr(0, p);
  expr = item.substr(p + 1);
  return true;
}

}  // namespace

// True comes only from the command form and means that script_items now starts with the command to
// run. In the other forms the work is finished here, or an error was reported, and the result is
// false.
bool Set_If(State& st, std::int32_t i) {
  Items& it = st.script.script_items;
  // 1. Item 2 must be "then", "and" or "or".
  if (!is_word(it[2], "then") && !is_word(it[2], "and") && !is_word(it[2], "or")) {
    say(st, i, "ERROR ERROR  then is necessary",
        "エラー　２番目には、then　または and  または　or　を入力して下さい。");
    return false;
  }
  // 2. The last "then" among items 2..12.
  int p = 0, count = 0;
  for (int k = 2; k <= 12; ++k)
    if (begins_with_then(it[std::size_t(k)])) {
      p = k;
      ++count;
    }
  // A repeated "then" is reported but does not stop the line; the last one found still fixes the
  // number of conditions.
  if (count >= 2) say(st, i, "ERROR ERROR Duplicate use of then ", "エラー　then　が 2度利用されています ");
  // 3. Number of conditions and joining mode.
  int kx = (p == 2 || p == 4 || p == 6 || p == 8) ? p / 2 : 0;
  // "then" at item 6 gives kx = 3. At an odd item or beyond item 8 kx is 0 and the mode is -1,
  // which bars the forms that depend on them.
  int mode = kx > 0 ? joining_mode(it, kx) : -1;
  const std::string& after_then = it[std::size_t(p + 1)];
  // 4. Block form.
  if (p > 0 && is_word(after_then, "begin")) {
    if (mode >= 0)
      Set_If_begin_and(st, i, st.script.run.if_depth, kx, mode);
    else
      mixing_message(st, i, kx);
    return false;
  }
  // 5. Goto form.
  if (p > 0 && p + 3 <= 20 && is_word(after_then, "goto") && it[std::size_t(p + 3)].empty()) {
    // The label is item p+2, and item p+3 has to be empty, so a goto with anything behind its
    // label does not get here.
    if (mode >= 0) {
      Set_If_goto_and(st, i, kx, mode);
      return false;
    }
    mixing_message(st, i, kx);
    if (kx != 2) return false;
  }
  // 6. Assignment form, item a after an exact "then".
  for (int a = 3; a <= 9; a += 2) {
    const std::string& item = it[std::size_t(a)];
    // The item must hold exactly one "=" and be followed by nothing or by "else"; otherwise it is
    // left to the command form. This test has to come before the command form, which would move
    // the assignment to item 0 as if it were a command.
    if (!is_word(it[std::size_t(a - 1)], "then")) continue;
    std::size_t eq = item.find('=');
    if (eq == std::string::npos || item.find('=', eq + 1) != std::string::npos) continue;
    const std::string& next = it[std::size_t(a + 1)];
    if (!next.empty() && !is_word(next, "else")) continue;
    std::string note = set_if_temp_hensuu(st, i, a + 1, std::int32_t(eq + 1));
    // "then" at item 2 leaves room for one condition only, so the count 1 and the mode 1 are
    // passed directly.
    if (a == 3) {
      Set_If_then_and(st, i, 1, 1, note);
      return false;
    }
    if (mode >= 0) {
      Set_If_then_and(st, i, kx, mode, note);
      return false;
    }
    if (a == 5) continue;
    Write_Message(st, i, "エラー and 　または　or　による記述のみ　可能です　（混在不可）");
    return false;
  }
  // 7. Command form.
  if (kx >= 1 && mode >= 0) return set_if_sonota(st, i, kx, mode);
  say(st, i, "ERROR ERROR  begin goto otherwise equation is necessary",
      "エラー　3番目には、begin goto または　等式　を入力して下さい。★");
  return false;
}

// Decides the block at level kif: if_run becomes 1 or 0, and if_block_bookkeeping reads it on the
// following lines to run or skip them. When a condition cannot be evaluated the function returns
// early and the level's flags stay as they were. Levels outside 1..if_depth_max are reported on
// but not recorded.
void Set_If_begin_and(State& st, std::int32_t i, std::int32_t kif, int kx, int andx) {
  Conditions cs;
  bool no_op = false;
  if (!evaluate_conditions(st, i, kx, false, EvalError::EndStatement, cs, no_op)) {
    if (no_op) say(st, i, "ERROR ERROR. Wrong if sentence line.", "エラー　ＩＦ文の記述が、不適切です。");
    return;
  }
  RunState& rs = st.script.run;
  bool hold = combine(cs, kx, andx);
  bool in_range = kif >= 1 && kif <= if_depth_max;
  if (in_range) rs.if_run[std::size_t(kif)] = hold ? 1 : 0;
  std::string c = condition_text(cs, kx, andx);
  std::string v = values_text(st, cs, kx);
  std::string d = dec(rs.if_depth);
  if (hold)
    say(st, i, "** " + c + " Now  " + v + "  So processing script until endif  (" + d + ") **",
        "★ " + c + "  現在  " + v + "　　Begin～EndIf までの処理を行います。   【" + d + "】　★");
  else
    say(st, i, "** " + c + " Now  " + v + "  So omit processing script until endif  (" + d + ") **",
        "★ " + c + " 　現在  " + v + "　　Begin～EndIf までの処理は行いません。   【" + d + "】　★");
  if (in_range) rs.if_open[std::size_t(kif)] = 1;
}

// The single-condition counterpart of Set_If_begin_and: it reads item 1 alone and sets the same
// flags for level kif, but words its message around that one comparison.
void Set_If_begin(State& st, std::int32_t i, std::int32_t kif) {
  Conditions cs;
  bool no_op = false;
  if (!evaluate_conditions(st, i, 1, false, EvalError::EndStatement, cs, no_op)) {
    if (no_op) say(st, i, "ERROR ERROR. Wrong if sentence line.", "エラー　ＩＦ文の記述が、不適切です。");
    return;
  }
  RunState& rs = st.script.run;
  const Condition& c = cs[1];
  bool hold = c.result;
  bool in_range = kif >= 1 && kif <= if_depth_max;
  if (in_range) rs.if_run[std::size_t(kif)] = hold ? 1 : 0;
  std::string head = "IF " + c.left + " " + c.op + " " + num(c.rv) + " then  begin";
  std::string d = dec(rs.if_depth);
  if (hold)
    say(st, i, "** " + head + "     " + c.left + " is now " + num(c.lv) +
                   "  So processing script until endif  (" + d + ") **",
        "★　" + head + "  　　　" + c.left + " は、" + num(c.lv) +
            "です。　　ＥＮＤＩＦ文までの処理を、行います。   【" + d + "】　★");
  else
    say(st, i, "** " + head + "     " + c.left + " is " + num(c.lv) +
                   " So omit processing script until endif  (" + d + ") **",
        "★　" + head + "  　　　" + c.left + " は、" + num(c.lv) +
            "です。　　ＥＮＤＩＦ文までの処理は、行いません。   【" + d + "】　★");
  if (in_range) rs.if_open[std::size_t(kif)] = 1;
}

void Set_If_goto_and(State& st, std::int32_t i, int kx, int andx) {
  Conditions cs;
  if (!line_conditions(st, i, kx, true, cs)) return;
  const std::string label = st.script.script_items[std::size_t(2 * kx + 2)];
  bool hold = combine(cs, kx, andx);
  std::string tail_en, tail_ja;
  if (hold) {
    // The jump itself is left to the caller: skip_m says that lines are to be passed over and
    // jump_label holds the destination in lower case. When the conditions fail both keep their
    // values, so a jump already pending is not cancelled.
    st.script.run.skip_m = true;
    st.script.run.jump_label = low(label);
    tail_en = "　Skip processing macro and goto =" + label;
    tail_ja = "　goto 文 実行　処理を飛ばします　行先=" + label;
  } else {
    tail_en = " Doing goto " + label + "  has omitted";
    tail_ja = "　goto 文は、実行しません";
  }
  std::string c = condition_text(cs, kx, andx);
  std::string v = values_text(st, cs, kx);
  say(st, i, "** IF " + c + " Now " + v + "  " + tail_en, "★　IF " + c + "　現在 " + v + " です。" + tail_ja);
}

// Reports and returns whether the file named in item 2*kx+2 is to be read; it does not open it.
// False also covers a condition without an operator.
bool Set_If_fread_and(State& st, std::int32_t i, int kx, int andx) {
  Conditions cs;
  if (!line_conditions(st, i, kx, true, cs)) return false;
  const std::string name = st.script.script_items[std::size_t(2 * kx + 2)];
  bool hold = combine(cs, kx, andx);
  std::string tail_en = hold ? "　Input Script File  File=" + name : " Doing Input Script File " + name + "  has omitted";
  std::string tail_ja = hold ? "　スクリプトファイル " + name + " 読込を行います　" : "　スクリプトファイル " + name + " 読込は、行いません";
  std::string c = condition_text(cs, kx, andx);
  std::string v = values_text(st, cs, kx);
  say(st, i, "**  " + c + " Now " + v + "  " + tail_en, "★　 " + c + "　現在 " + v + " です。" + tail_ja);
  return hold;
}

void Set_If_then_and(State& st, std::int32_t i, int kx, int andx, const std::string& buf) {
  Conditions cs;
  if (!line_conditions(st, i, kx, false, cs)) return;
  std::string target_text, expr;
  if (!split_assignment(st.script.script_items[std::size_t(2 * kx + 1)], target_text, expr)) {
    wrong_condition(st, i);
    return;
  }
  // The target is resolved even when the conditions fail, because the message shows its value
  // either way. An undefined name is therefore reported on a line that would not have stored
  // anything.
  Target t = resolve_target(st, i, target_text);
  if (!t.found) return;
  bool hold = combine(cs, kx, andx);
  double value = assign(st, i, t, expr, hold);
  std::string c = condition_text(cs, kx, andx);
  std::string v = values_text(st, cs, kx);
  std::string mark_en = hold ? " Changed" : "  ";
  std::string mark_ja = hold ? " 変化あり" : "  ";
  if (!t.is_array)
    say(st, i, "** If " + c + " Now " + v + "  so " + t.name + " is set to" + num(value) + mark_en + " " + buf,
        "★　IF " + c + " 　現在　" + v + " 処理後の変数 " + t.name + "は、" + num(value) + "です。" + mark_ja +
            " " + buf);
  else
    say(st, i,
        "** If " + c + "  Now  " + v + "   So " + t.name + t.element + " is set to" + num(value) + mark_en +
            " " + buf,
        "★　IF " + c + "  現在  " + v + "  処理後の " + t.name + t.element + "は、" + num(value) + "です。" +
            mark_ja + " jnum=" + dec(t.slot) + " " + buf);
}

void Set_If_then(State& st, std::int32_t i) {
  Conditions cs;
  Condition& c = cs[1];
  const Items& it = st.script.script_items;
  std::string target_text, expr;
  // The condition and the assignment are both split before anything is evaluated, so a malformed
  // line has no effect beyond its message.
  if (!scan_condition(it[1], false, c) || !split_assignment(it[3], target_text, expr)) {
    wrong_condition(st, i);
    return;
  }
  c.lv = Buf_To_Float(st, i, c.left);
  c.rv = Buf_To_Float(st, i, c.right);
  c.result = compare(c.op, c.lv, c.rv);
  Target t = resolve_target(st, i, target_text);
  if (!t.found) return;
  double value = assign(st, i, t, expr, c.result);
  std::string head = c.left + " " + c.op + " " + num(c.rv) + " then  " + t.name + " = " + expr + " 　　　";
  std::string shown = t.is_array ? t.name + t.element : t.name;
  std::string mark_en = c.result ? " Changed" : "  ";
  std::string mark_ja = c.result ? " 変化あり" : "  ";
  say(st, i, "** If " + head + c.left + " is now " + num(c.lv) + "  so " + shown + " is set to" + num(value) + mark_en,
      "★　IF " + head + c.left + " は、" + num(c.lv) + "です。 処理後の" + (t.is_array ? " " : "変数 ") + shown +
          "は、" + num(value) + "です。" + mark_ja);
}

// Turns "if a>1 then print x else stop" into a plain command line: with a = 5 items 0 and 1 become
// "print" and "x", with a = 0 item 0 becomes "stop". True means item 0 onward holds the chosen
// command; on false the items are left unmoved.
bool set_if_sonota(State& st, std::int32_t i, int kx, int andx) {
  Items& it = st.script.script_items;
  Conditions cs;
  if (!line_conditions(st, i, kx, true, cs)) return false;
  bool hold = combine(cs, kx, andx);
  std::string v = values_text(st, cs, kx);
  // 4. No "begin" among the items after "then"; the last "else" opens the else part.
  int first = 2 * kx + 1;
  // 20 stands for "no else". The search ends at item 19, so a real "else" always has an item e+1
  // to look at.
  int e = 20;
  for (int r = first; r <= 19; ++r) {
    if (is_word(it[std::size_t(r)], "begin")) {
      say(st, i, "ERROR ERROR Use of begin is not acceptable ", "エラ　begin　は、利用できません");
      return false;
    }
    if (is_word(it[std::size_t(r)], "else")) e = r;
  }
  bool has_else = e < 20;
  // 5. An else part may not be an assignment.
  if (has_else && it[std::size_t(e + 1)].find('=') != std::string::npos) {
    say(st, i, "Error Error Use of else and equation is not acceptable ",
        "エラー　else　以下の等式は、利用できません　");
    return false;
  }
  // 6. Move the chosen command to item 0; the list text P shows what was looked at.
  std::string list = "  ";
  int last = -1;
  for (int r = first; r <= e - 1; ++r) {
    list += " ," + it[std::size_t(r)];
    if (hold) {
      // Copying upward from the lowest item is what makes the move within one array work: the
      // destination lies below the source, so no item is overwritten before it has been read.
      it[std::size_t(r - first)] = it[std::size_t(r)];
      last = r - first;
    }
  }
  if (!hold && has_else) {
    for (int r = e + 1; r <= 20; ++r) {
      it[std::size_t(r - e - 1)] = it[std::size_t(r)];
      list += " ," + it[std::size_t(r)];
      last = r - e - 1;
    }
  }
  bool result = hold || has_else;
  if (result)
    for (int r = last + 1; r <= 20; ++r) it[std::size_t(r)].clear();
  // 8. The report.
  std::string m_en = hold ? "Doing Macro  " : has_else ? "After else " : "Doing Macro has omitted";
  std::string m_ja = hold ? "then 以下　" : has_else ? "else 以下　" : "then 以下の処理を行いません";
  std::string tail_ja = result ? " を実施　 入力項目最大 " + dec(20 - 2 * kx) : "";
  say(st, i, v + m_en + list, v + m_ja + list + tail_ja);
  return result;
}

// Returns 0 for a plain file input line, 1 to 3 for one behind that many conditions, and -1 for
// any other line. The positive results fit the kx that fread_hantei expects.
std::int32_t file_input_line_check(State& st, std::int32_t i) {
  const Items& it = st.script.script_items;
  // Positions where the file input word may stand: at the start of the line, or right after the
  // "then" of one, two or three conditions (item 2*k+1).
  static constexpr int kp[4] = {0, 3, 5, 7};
  std::int32_t result = -1;
  for (int k = 0; k <= 3; ++k) {
    int p = kp[k];
    if (!is_file_input_word(it[std::size_t(p)])) continue;
    if (k == 0) return it[2].empty() ? 0 : -1;
    if (!is_word(it[std::size_t(p - 1)], "then") || !is_word(it[0], "if")) continue;
    // In the two-file form the words run from p: input word, name, "else", input word, name. Item
    // p+5 must then be empty; for one condition that is item 8.
    if (is_word(it[std::size_t(p + 2)], "else") && is_file_input_word(it[std::size_t(p + 3)])) {
      if (it[std::size_t(p + 5)].empty()) {
        result = k;
      } else {
        say(st, i, "ERROR ERROR File name not accepable " + it[std::size_t(p + 5)],
            "エラー　ファイル名記述が不適切です " + it[std::size_t(p + 5)]);
        return -1;
      }
    } else {
      result = it[std::size_t(p + 2)].empty() ? k : -1;
    }
    break;
  }
  if (result >= 1) {
    int count = 0;
    for (int k = 2; k <= 12; ++k)
      if (begins_with_then(it[std::size_t(k)])) ++count;
    if (count != 1) say(st, i, "ERROR ERROR Duplicate use of then ", "エラー　then　が2度利用されています ");
  }
  return result;
}

// Tells whether a file is to be read, and leaves its name in item 2*kx+2 whichever branch supplies
// it. kx = 0 is the unconditional line and needs no decision.
bool fread_hantei(State& st, std::int32_t i, std::int32_t kx) {
  Items& it = st.script.script_items;
  if (kx == 0) return true;
  if (kx < 1 || kx > 4) return false;
  int mode = joining_mode(it, kx);
  if (mode < 0) {
    say(st, i, "ERROR ERROR Usage of and or or are not good", "エラー　and　or　記述不適切です");
    return false;
  }
  bool read = Set_If_fread_and(st, i, kx, mode);
  if (read || kx > 3) return read;
  std::size_t k2 = std::size_t(2 * kx);
  if (is_word(it[k2 + 3], "else") && is_file_input_word(it[k2 + 4])) {
    if (it[k2 + 6].empty()) {
      // The else file's name replaces the first one, so the caller finds the name in the same
      // place for both branches. With kx = 1 item 7 is copied to item 4.
      it[k2 + 2] = it[k2 + 5];
      return true;
    }
    say(st, i, "ERROR ERROR File name is not acceptable. " + it[k2 + 6],
        "エラー　拡張子等は指定できません　" + it[k2 + 6]);
  }
  return false;
}

// Checks that repeated number ranges cannot overlap. Only steps of 1 or -1 with more than one
// repeat are checked; anything else passes. Both checks are made, so one call can report two
// errors.
bool add_hantei(State& st, std::int32_t i, std::int32_t first, std::int32_t last, std::int32_t step,
                std::int32_t repeat, std::int32_t repeat_inc, std::int32_t outer_repeat,
                std::int32_t outer_inc) {
  bool ok = true;
  if (repeat <= 1 || std::llabs(step) != 1) return ok;
  // The difference is taken in 64 bits because two 32-bit ends can lie further apart than 32 bits
  // hold. For first 1 and last 10 w is 9, so an increment of 9 would reuse number 10 and at least
  // 10 is required.
  std::int64_t w = std::llabs(std::int64_t(last) - first);
  if (std::llabs(repeat_inc) <= w) {
    ok = false;
    say(st, i, "Error 　8th Item muset be greter than " + dec(w + 1),
        "エラー　増分値が小さく不適切です　入力⑦　増分値は " + dec(w + 1) + "　以上の値が必要です  現在値=" +
            dec(repeat_inc) + " 繰返数=" + dec(repeat) + " 第一の増分=" + dec(step));
  }
  if (outer_repeat > 1) {
    // Distance from the first number to the end of the last repeat. With 1 to 10, 3 repeats and an
    // increment of 10 it is 10 + 20 - 1 = 29, so the outer increment has to be 30 or more.
    std::int64_t s = std::llabs(std::int64_t(last) + (std::int64_t(repeat) - 1) * repeat_inc - first);
    if (std::llabs(outer_inc) <= s) {
      ok = false;
      say(st, i, "Error 　8th Item muset be greter than " + dec(s + 1),
          "エラー　増分値が小さく不適切です　入力⑨　増分値は " + dec(s + 1) + "　以上の値が必要です");
    }
  }
  return ok;
}

std::string Kname(const std::string& file_name) {
  std::string name = core::Aname(file_name);
  // The last "__" counts: "ab__cd__3" is cut to "ab__cd". A name without one is returned whole.
  std::size_t cut = name.rfind("__");
  return cut == std::string::npos ? name : name.substr(0, cut);
}

// Keeps the nesting count and says whether the line may run. Opening and closing are handled
// before the skip test, so blocks inside a skipped block are still counted and their endif closes
// the right level.
IfBlockStep if_block_bookkeeping(State& st, std::int32_t i, const std::string& line) {
  const Items& it = st.script.script_items;
  RunState& rs = st.script.run;
  if (is_word(it[0], "if")) {
    for (int a = 2; a <= 8; a += 2) {
      bool pair = is_word(it[std::size_t(a)], "then") && is_word(it[std::size_t(a + 1)], "begin");
      // The limit is tested at a = 2 for every if line, with or without a block, so at full depth
      // a one-line if ends the run too. Testing before the increment keeps the index d within
      // if_depth_max.
      if ((a == 2 || pair) && rs.if_depth >= if_depth_max) {
        say(st, i, "ERROR ERROR Tooo mutch use of If process", "エラー　囲まれたIF文処理が多過ぎます");
        return IfBlockStep::EndRun;
      }
      if (!pair) continue;
      ++rs.if_depth;
      std::size_t d = std::size_t(rs.if_depth);
      rs.if_open[d] = 1;
      rs.if_run[d] = 1;  // until the block form decides, so no stale flag of an earlier block counts
      rs.if_line[d] = i;
    }
  } else if (is_word(it[0], "endif")) {
    if (rs.if_depth <= 0) {
      say(st, i, "ERROR ERROR wrong procedure at If EndIf",
          "エラー、設定ミスです。　If　または　Endif　設定に問題があります。");
      return IfBlockStep::EndRun;
    }
    std::size_t d = std::size_t(std::min(rs.if_depth, if_depth_max));
    if (rs.if_open[d]) {
      rs.if_open[d] = 0;
      // The level is set back to running as it closes, so its 0 does not outlive the block.
      rs.if_run[d] = 1;
      if (!rs.skip_m)
        say(st, i, "** If process was finished  *(" + dec(rs.if_depth) + ")*",
            "★ ＩＦ文の処理区間は、終了です。     　【" + dec(rs.if_depth) + "】　　★");
      else
        say(st, i, "Processing this line has cut.  " + line,
            "goto文 実行のため、ENDIF　文 実行処理を飛ばします。  【" + dec(rs.if_depth - 1) + "】　" + line);
    }
    --rs.if_depth;
    return IfBlockStep::Endif;
  }
  // Every enclosing level has to be running, not just the innermost: a block opened inside a
  // skipped one keeps if_run = 1 but is still passed over because of the outer 0. An if line
  // reaches this test as well, after its own level has been opened.
  for (int d = 1; d <= std::min(rs.if_depth, if_depth_max); ++d) {
    if (rs.if_run[std::size_t(d)] == 0) {
      say(st, i, "Processing this line has cut.", "この文は、実行しません。");
      return IfBlockStep::Skipped;
    }
  }
  return IfBlockStep::Go;
}

void report_unclosed_if(State& st) {
  RunState& rs = st.script.run;
  // Points at the line that opened the innermost level still open. At depth 0 there is no such
  // line and 0 is passed.
  std::int32_t d = std::min(rs.if_depth, if_depth_max);
  std::int32_t line = d >= 1 ? rs.if_line[std::size_t(d)] : 0;
  Write_Message(st, line, "エラー　if文にミスがあります。endifで閉じていない可能性が高いです。");
}

}  // namespace script
