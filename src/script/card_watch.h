// The card watch: a script variable that stays in a recorded card or text template is read only
// when the deck is written, after the run. Its value at record time is registered, and a later
// assignment that changes it is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace script {

struct CardWatchState {
  static constexpr std::int32_t kRows = 2000;  // room of the tables
  static constexpr std::int32_t kLimit = 150;  // entries a run may register without error
  // Entry k (1..card_watch_count): marker ("%" text line, "*" node card, "#" element card) and
  // the variable's name; its value when registered. The count is out_plan_counts[11].
  std::vector<std::string> card_watch_names = std::vector<std::string>(kRows + 1);
  std::vector<double> card_watch_values = std::vector<double>(kRows + 1);
};

// Registers the variables that remain in a recorded template (kind 1 text line, 2 node card,
// 3 element card). Returns the registered names, each after a blank, or the error text.
// Messages go to line |i|.
std::string check_NE_CARD_Moji(State& st, std::int32_t i, std::int32_t kind, const std::string& templ);
// Number of watch entries of `name`; writes the change error for each one whose value differs.
std::int32_t kosu_ne_cardc(State& st, std::int32_t i, const std::string& name, double value);
// Re-evaluates every watched name: the change error of the first changed one, else the summary
// (also written for a positive line). Empty while nothing is watched.
std::string check_NE_CARD_ALL(State& st, std::int32_t i);

}  // namespace script
