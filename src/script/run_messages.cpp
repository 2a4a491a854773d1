/*
 * Words each notice in English and Japanese and hands both to say with the caller's i;
 * pass_loopend writes nothing and updates the loop tables in st.script.run instead.
 */
#include "script/run_messages.h"

#include "core/app_state.h"
#include "core/state.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace script {

void say_end_missing(State& st, std::int32_t i) {
  say(st, i, "ERROR ERROR. End statement is necessaly  at bottom of the script lines",
      "エラー　　最後に、End　を入力して下さい。");
}

void say_element_limit(State& st, std::int32_t i) {
  const std::string max = std::to_string(st.app.node_ele_max);
  say(st, i, "ERROR Number of Elements Exceed " + max, "エラー 要素数が　上限(" + max + ")を超えています。");
}

void say_skipped_by_loop(State& st, std::int32_t i, const std::string& text) {
  say(st, i, "Processing this line has ommited.   Because do loop has finished", "Do 文の関係で、処理を飛ばします。" + text);
}

void say_jumped(State& st, std::int32_t i, const std::string& word, const std::string& text) {
  // The label comes from the run state, so jump_label must still be set here; only the Japanese
  // wording shows it.
  say(st, i, "Jumped!   " + text, "ジャンプしました。  (" + word + " " + st.script.run.jump_label + ")   " + text);
}

void say_no_such_loop(State& st, std::int32_t i, const std::string& word) {
  say(st, i, "Error  loop number must be 1 to 5 : " + word, "エラー　ループ番号は１～５です : " + word);
}

// n indexes the loop tables unchecked, so it must already be a valid loop number.
std::int32_t pass_loopend(State& st, int n, bool& skip, std::int32_t line) {
  auto& rs = st.script.run;
  if (skip)
    rs.loop_active[std::size_t(n)] = 0;
  else
    line = rs.loop_start_line[std::size_t(n)];
  // Raised first so that index_from_pass runs with the new pass already stored.
  ++rs.loop_pass[std::size_t(n)];
  rs.index_from_pass(n);
  skip = false;
  return line;
}

}  // namespace script
