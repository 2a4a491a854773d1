/*
 * Guards the script variables that a recorded card or text line still refers to.
 * check_NE_CARD_Moji picks the variables named in a template, confirms that each evaluates to its
 * value in the variable table, and stores name and value. Before storing, it asks kosu_ne_cardc
 * whether the name is already watched, which also reports a value that has moved.
 * check_NE_CARD_ALL evaluates the stored names again. The entry count lives in the output plan and
 * not beside the tables, so the two must stay in step.
 */
#include "script/card_watch.h"

#include <cmath>
#include <cstdlib>

#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace script {

namespace {

// An absolute tolerance, whatever the size of the values: from 8 upwards neighbouring doubles lie
// about 1.8e-15 apart, so there only equal values pass.
constexpr double kSame = 1e-15;

std::int32_t& watch_count(State& st) { return st.output_plan.out_plan_counts[11]; }

std::string num(double v) { return core::float_to_str(v); }

// The kind words of an entry marker: for the entry count check and for the check after an
// assignment, in English and Japanese.
struct KindWords {
  const char* count;
  const char* after_en;
  const char* after_ja;
};
KindWords kind_words(char marker) {
  if (marker == '*') return {" Node ", "Node", "節点"};
  if (marker == '#') return {" Elem ", "element", "要素"};
  return {" Out", "output", "出力"};
}

// The marker takes exactly one byte, so substr(1) of an entry is the bare name.
char marker_of(std::int32_t kind) { return kind == 2 ? '*' : (kind == 3 ? '#' : '%'); }

// The template without blanks, parentheses and minus signs.
std::string cleaned(const std::string& t) {
  // Working byte by byte cannot split a double-byte character: the four dropped signs lie below
  // 0x40, where CP932 has no trail bytes.
  std::string out;
  for (char c : t)
    if (c != ' ' && c != '(' && c != ')' && c != '-') out += c;
  return out;
}

}  // namespace

std::int32_t kosu_ne_cardc(State& st, std::int32_t i, const std::string& name, double value) {
  const auto& w = st.script.card_watch;
  const std::string low = core::lower_ascii(name);
  std::int32_t found = 0;
  for (std::int32_t k = 1; k <= watch_count(st); ++k) {
    const std::string& entry = w.card_watch_names[std::size_t(k)];
    // The marker is cut off before comparing, so a name recorded for a node card is also found
    // from a text line. The empty test comes first because substr(1) throws on an empty string.
    if (entry.empty() || core::lower_ascii(entry.substr(1)) != low) continue;
    ++found;
    const double stored = w.card_watch_values[std::size_t(k)];
    if (std::fabs(stored - value) <= kSame) continue;
    const std::string kind = kind_words(entry[0]).count;
    say(st, std::abs(i),
        "ERROR ERROR at " + name + "　" + kind + "card Output=" + num(stored) + "  AfterOutput=" + num(value) +
            "　Temporary " + entry + " has changed  but it is not acceptable.",
        "エラー　" + kind + "カード出力 " + name + "　出力時の値=" + num(stored) + "  処理後の値=" + num(value) +
            "　変数 " + entry + " は　カード出力にて利用後は　設定は変更できません " + num(std::fabs(stored - value)));
  }
  // Counts matches whether or not the value differed; the caller reads a result above zero as
  // already watched.
  return found;
}

std::string check_NE_CARD_Moji(State& st, std::int32_t i, std::int32_t kind, const std::string& templ) {
  auto& w = st.script.card_watch;
  const NamesState& nm = st.script.names;
  const std::int32_t line = std::abs(i);
  // 1. The cleaned copy; 2-3. the names the template leaves for the deck writer.
  const bool plus = templ.find('+') != std::string::npos;
  // Used for the split at plus signs and the limit message. A template without a plus is compared
  // uncleaned, so "(a)" does not match the variable a.
  const std::string clean = cleaned(templ);
  std::vector<std::string> pieces;
  if (plus) {
    // The added plus closes the last piece. "x+a+b" becomes "x+a+b+" and yields a and b; text
    // before the first plus is not a piece.
    const std::string cut = clean + "+";
    std::size_t begin = cut.find('+');
    while (begin != std::string::npos && begin + 1 < cut.size()) {
      const std::size_t end = cut.find('+', begin + 1);
      std::string piece = core::lower_ascii(cut.substr(begin + 1, end - begin - 1));
      // Drops empty pieces, as from "x++a", and pieces that open or close with a double quote,
      // which are literal text.
      if (!piece.empty() && piece.front() != '"' && piece.back() != '"') pieces.push_back(std::move(piece));
      begin = end;
    }
  }
  const std::string low_templ = core::lower_ascii(templ);
  std::string result;
  // 4. Each matched variable, in variable order.
  for (std::int32_t r = 1; r <= nm.script_var_count; ++r) {
    const std::string low = core::lower_ascii(nm.script_var_names[r]);
    std::string name;
    if (!plus) {
      if (low != low_templ) continue;
      name = templ;
    } else {
      bool matched = false;
      for (const std::string& p : pieces) matched = matched || p == low;
      if (!matched) continue;
      name = low;
    }
    const double value = nm.script_var_values[std::size_t(r)];
    // Tells an error raised during this step from one already set, which must not stop the
    // registration.
    const bool failed_before = st.script_error;
    const double evaluated = Buf_To_Float(st, i, name);
    // Returns the error text in place of the names; entries stored earlier in this call remain.
    if (std::fabs(value - evaluated) > kSame) {
      const std::string diff = num(std::fabs(value - evaluated));
      const std::string en = "ERROR ERROR at " + name + "card Output=" + num(value) + "  AfterOutput=" +
                             num(evaluated) + "　Temporary " + name + " has changed  but it is not acceptable.";
      const std::string ja =
          plus ? "エラー　カード出力 " + name + "　出力時の値=" + num(value) + "  処理後の値=" + num(evaluated) +
                     "　変数 " + name + " カード出力利用後・利用中　設定変更できません " + diff
               : "エラー　出力 " + name + " 出力時の値=" + num(value) + " 処理後の値=" + num(evaluated) + "　変数 " +
                     name + " カード出力利用後・利用中　設定変更できません  " + diff;
      say(st, line, en, ja);
      return st.english_ui ? en : ja;
    }
    if (st.script_error && !failed_before) return result;
    // A watched name is neither stored twice nor listed in the result, and it keeps its first
    // marker and value.
    if (kosu_ne_cardc(st, line, name, value) > 0) {
      if (st.script_error && !failed_before) return result;
      continue;
    }
    std::int32_t& count = watch_count(st);
    // With 149 entries present, 149 + 1 >= 150 writes the message, yet the entry is still stored;
    // only a full table refuses it.
    if (count + 1 >= CardWatchState::kLimit) {
      say(st, line, "ERROR ERROR at " + clean + (plus ? "+" : ""), "エラー　カード出力　上限数オーバー " + clean + (plus ? "+" : ""));
      // The tables end here: a name beyond their room is refused rather than stored past them.
      if (count + 1 > CardWatchState::kRows) return result;
    }
    // Raised before storing because entries start at 1; slot 0 stays unused.
    ++count;
    w.card_watch_names[std::size_t(count)] = std::string(1, marker_of(kind)) + name;
    w.card_watch_values[std::size_t(count)] = value;
    result += " " + name;
  }
  return result;
}

std::string check_NE_CARD_ALL(State& st, std::int32_t i) {
  const auto& w = st.script.card_watch;
  const std::int32_t count = watch_count(st);
  if (count == 0) return {};
  std::string list;
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::string& entry = w.card_watch_names[std::size_t(k)];
    const std::string name = entry.substr(1);
    const double stored = w.card_watch_values[std::size_t(k)];
    // Stops at the first changed variable, unlike kosu_ne_cardc, which goes on through all
    // entries.
    const double now = Buf_To_Float(st, i, name);
    if (std::fabs(now - stored) > kSame) {
      const KindWords kind = kind_words(entry[0]);
      const std::string en = "ERROR ERROR at " + name + "　" + kind.after_en + "card Output=" + num(stored) +
                             "  AfterOutput=" + num(now) + "　Temporary " + name + " has changed  but it is not acceptable.";
      const std::string ja = "エラー　" + std::string(kind.after_ja) + "カード出力 " + name + "　出力時の値=" + num(stored) +
                             "  処理後の値=" + num(now) + "　変数 " + name + " は　" + kind.after_ja +
                             "カード出力にて利用後は　設定変更できません " + num(std::fabs(now - stored));
      say(st, std::abs(i), en, ja);
      return st.english_ui ? en : ja;
    }
    // Only five names are listed: with 7 watched, the summary shows the first 5 and the number 7.
    if (k <= 5) list += " " + name;
  }
  const std::string n = std::to_string(count);
  const std::string en = "Checking Card Output has finished " + list + " Number of Checked items =" + n;
  const std::string ja = "カード出力 確認終了 " + list + " チェックした変数の数 =" + n;
  if (i > 0) say(st, i, en, ja);
  return st.english_ui ? en : ja;
}

}  // namespace script
