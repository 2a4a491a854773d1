/*
 * Opens and closes the numbered loops of a script. A loop statement met for the first time goes
 * through Set_For_1, which checks names, step and divisibility; met again it goes through
 * Set_For_2, which evaluates the bounds afresh but does not repeat the name and divisibility
 * checks. Both fill the same tables of the run state and return true when the range is empty, so
 * false covers a usable loop as well as a refused one. Loop_end_test releases a loop whose passes
 * are done, and refresh_loop_indexes derives the indexes from the passes.
 */
#include "script/loops.h"

#include <cstdlib>
#include <string>

#include "core/path_helpers.h"
#include "core/state.h"
#include "script/command_vars.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace script {

namespace {

// One "name=value" item of a loop statement.
struct LoopBound {
  std::string name;
  std::int32_t value = 0;
};

std::string num(std::int64_t v) { return std::to_string(v); }

// First visit: every "=" of the item decides in turn, the last one wins.
LoopBound read_bound_first(State& st, std::int32_t i, const std::string& item) {
  LoopBound b;
  for (std::size_t p = 0; p < item.size(); ++p) {
    if (item[p] != '=') continue;
    // Both bounds of a line write this one entry. That works because Set_For_1 demands equal
    // names, which puts the "=" at the same place in both: for "k=1" and "k=10" the entry is 2.
    if (i >= 0 && i <= eq_n_max) st.script.run.eq_n[std::size_t(i)] = std::int32_t(p + 1);
    b.name = lower_ascii(std::string_view(item).substr(0, p));
    b.value = Buf_to_Int(st, i, item.substr(p + 1));
  }
  return b;
}

// Met again: the "=" stands at the remembered position p (1-based).
LoopBound read_bound_again(State& st, std::int32_t i, const std::string& item, std::size_t p) {
  LoopBound b;
  std::size_t cut = p == 0 ? 0 : std::min(p - 1, item.size());
  b.name = lower_ascii(std::string_view(item).substr(0, cut));
  // The length test keeps substr from throwing when the item is shorter than the remembered
  // position; the value text is then empty.
  b.value = Buf_to_Int(st, i, p < item.size() ? item.substr(p) : std::string());
  return b;
}

// A loop statement without a third item counts up by 1.
std::int32_t read_step(State& st, std::int32_t i) {
  const std::string& item3 = st.script.script_items[3];
  return item3.empty() ? 1 : Buf_to_Int(st, i, item3);
}

// Steps 8 and 10 of the first visit: the loop tables of loop n.
void set_up_loop(State& st, std::int32_t i, int n, const std::string& name, std::int32_t start,
                 std::int32_t end, std::int32_t step) {
  RunState& rs = st.script.run;
  rs.loop_var_names[std::size_t(n)] = name;
  rs.loop_start(n) = start;
  rs.loop_index(n) = start;
  // The index runs in steps of 1 from the start value, and the offset turns it back into the
  // variable's value as step * index + offset. For 2 to 10 by 4, last is 8 / 4 + 2 = 4 and offset
  // is 2 - 8 = -6, so indexes 2, 3, 4 give 2, 6, 10. The step must not be 0 here; both callers
  // refuse that first.
  rs.loop_last(n) = std::int32_t((std::int64_t(end) - start) / step + start);
  rs.loop_step(n) = step;
  rs.loop_offset(n) = std::int32_t(std::int64_t(start) - std::int64_t(step) * start);
  set_hensuu_to_futeisuu_c(st, n);
  rs.loop_active[std::size_t(n)] = 1;
  rs.loop_start_line[std::size_t(n)] = i;
  rs.loop_pass[std::size_t(n)] = 1;
}

// Equal bounds are never empty, whatever the sign of the step: such a loop has one pass.
bool empty_range(std::int32_t start, std::int32_t end, std::int32_t step) {
  return (start < end && step < 0) || (start > end && step > 0);
}

}  // namespace

// Looks only at the length and the last character, so the caller vouches for the word before it.
// With base_len 7, "loopend" gives 1, "loopend3" gives 3 and "loopend6" gives 0, meaning no such
// loop.
int loop_number_of(const char* word, std::size_t len, std::size_t base_len) {
  if (len == base_len) return 1;
  if (len != base_len + 1) return 0;
  char d = word[base_len];
  return d >= '1' && d <= '5' ? d - '0' : 0;
}

bool Set_For_1(State& st, std::int32_t i, int n) {
  auto& items = st.script.script_items;
  // An error already standing before this statement must not be taken for a failure of its own
  // bounds.
  const bool error_before = st.script_error;
  LoopBound from = read_bound_first(st, i, items[1]);
  LoopBound to = read_bound_first(st, i, items[2]);
  if (!error_before && st.script_error) return false;  // a bound out of range was refused
  const std::string& name = from.name;

  if (from.name != to.name || from.name.empty() || to.name.empty()) {
    say(st, i, "Error　wrong loop sentense!   Parameter is not correct",
        "エラー　Loop文に、問題があります。変数記号が、正しくありません。");
    return false;
  }
  RunState& rs = st.script.run;
  for (int m = 1; m <= loop_level_count; ++m) {
    // Loop n itself is passed over, so it may be opened again under its old variable; a loop that
    // has ended no longer reserves its name.
    if (m == n || !rs.loop_active[std::size_t(m)]) continue;
    if (lower_ascii(rs.loop_var_names[std::size_t(m)]) != name) continue;
    say(st, i, "Error　wrong loop sentense!   Parameter " + name + " is already in use!",
        "エラー　Loop文に、問題があります。既に用いられているループ変数 " + name +
            " が使用されています。 " + num(m) + "  " + num(n));
    return false;
  }
  NamesState& nm = st.script.names;
  std::int32_t prow = nm.param_names.find(name, nm.param_count);
  if (prow > 0) {
    const def_place& at = nm.param_origin[std::size_t(prow)];
    const auto& vname = st.script.messages.Vname;
    std::string file =
        at.file_no >= 0 && std::size_t(at.file_no) < vname.size() ? core::Aname(vname[std::size_t(at.file_no)]) : "";
    say(st, i, "Error　wrong loop sentense! " + name + "has already  used at " + "File name=" + file,
        "エラー " + name + " 　は、  パラメータ　で既に定義されています。(" + "ファイル名=" + file + ") " +
            num(at.line) + " 行目でも定義されてます。");
    return false;
  }
  std::int32_t start = from.value, end = to.value;
  std::int32_t step = read_step(st, i);
  if (!error_before && st.script_error) return false;
  std::string range = num(start) + "-->" + num(end) + "   Step=" + num(step);
  std::string range_ja = num(start) + "～" + num(end) + " ステップ" + num(step);
  if (step == 0) {
    say(st, i, "Error  Loop Parameter  wrong step number." + range,
        "エラー　Loop文に、問題があります。　ステップ値が０です。" + range_ja);
    return false;
  }
  // The division must come out even so that the last pass lands on the end value: 1 to 10 by 3
  // passes, by 4 leaves 1 and is refused. Widening first keeps the difference of extreme bounds
  // from overflowing.
  if (std::llabs(std::int64_t(end) - start) % std::llabs(std::int64_t(step)) != 0) {
    say(st, i, "Error  Loop Parameter  cannot be divided by step number." + range,
        "エラー　Loop文に、問題があります。　ステップ値で割り切れません。" + range_ja);
    return false;
  }
  set_up_loop(st, i, n, name, start, end, step);
  say(st, i,
      "** Iteration process loop= [" + num(n) + "]    [" + name + "]    Parameter  [" + num(start) +
          "] --> [" + num(end) + "]   Step= [" + num(step) + "]",
      "●　繰返し処理　ループ= 【" + num(n) + "】　　変数　【" + name + "】    【" + num(start) + "～" +
          num(end) + "】 ステップ=　【" + num(step) + "】");
  return empty_range(start, end, step);
}

// The bounds may be expressions whose values have changed since the last visit, so the tables are
// rebuilt from pass 1. An uneven step is cut down here: 1 to 10 by 4 gives 1, 5, 9.
bool Set_For_2(State& st, std::int32_t i, int n) {
  auto& items = st.script.script_items;
  RunState& rs = st.script.run;
  std::size_t p = i >= 0 && i <= eq_n_max ? std::size_t(rs.eq_n[std::size_t(i)]) : 0;
  const bool error_before = st.script_error;
  LoopBound from = read_bound_again(st, i, items[1], p);
  LoopBound to = read_bound_again(st, i, items[2], p);
  std::int32_t step = read_step(st, i);
  if (!error_before && st.script_error) return false;  // a bound out of range was refused
  if (step == 0) {
    Write_Message(st, i, "エラー　エラー　ループ処理　ステップ数が、０です");
    return false;
  }
  std::int32_t start = from.value, end = to.value;
  set_up_loop(st, i, n, from.name, start, end, step);
  say(st, i,
      "  Loop= [" + num(n) + "]  Parametor[" + from.name + "]   [" + num(start) + "-->" + num(end) +
          "]   Step=[" + num(step) + "]",
      "●　繰返し処理　ループ= 【" + num(n) + "】　　変数　【" + from.name + "】    【" + num(start) + "～" +
          num(end) + "】 ステップ=　【" + num(step) + "】");
  return empty_range(start, end, step);
}

void Loop_end_test(State& st, std::int32_t i) {
  const std::string& item0 = st.script.script_items[0];
  std::string w = lower_ascii(item0);
  int n = loop_number_of(w.data(), w.size(), 7);
  if (n == 0) {
    // Only loopend and loopend1..loopend5 have a loop to end.
    say(st, i, "Error  loopend number must be 1 to 5 : " + item0,
        "エラー　loopend の番号は１～５です : " + item0);
    return;
  }
  RunState& rs = st.script.run;
  // While passes remain nothing is changed here; clearing the active mark is what frees the
  // variable name for another loop.
  if (rs.passes_done(n)) {
    rs.loop_start(n) = 1;
    rs.loop_last(n) = 1;
    rs.loop_active[std::size_t(n)] = 0;
    say(st, i, "** iteration loop= " + num(n) + " has finished",
        "●　繰返し処理  繰り返しループ= " + num(n) + "　の終了");
  }
}

void refresh_loop_indexes(State& st) {
  RunState& rs = st.script.run;
  for (int n = 1; n <= loop_level_count; ++n)
    rs.index_from_pass(n);
}

}  // namespace script
