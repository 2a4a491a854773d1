// The command dispatchers: every script line that the interpreter's loop does not handle itself
// goes, with its line index, to the dispatcher of the interface language, which finds the command
// by its word (English or Japanese) and runs it or calls its handler. A word that one dispatcher
// does not know goes to the other one.
#pragma once

#include <array>
#include <cstdint>

struct State;

namespace core {
struct CommandHandlers;
}

namespace script {

// What the dispatchers leave for the element commands. Lives in ScriptState.
struct DispatchState {
  // Set by the reverse commands; the cover and surface generators reverse the orientation of
  // every element they make while it is set. Cleared after cover, surface, fin and heat output.
  std::uint8_t nshift_flag = 0;
  // Element copy option: [0] the option digit 0..5, [1..8] the node-slot order applied to each
  // copied element, [9] = 9, [10] = 10. Rebuilt by every element copy line.
  std::array<std::int32_t, 11> ecopy_opt{};
  // The same layout, the work area for negative copy counts.
  std::array<std::int32_t, 11> ecopy_opt_neg{};
  // The script data version: set by the version commands and by an English word ending in
  // "version" with a real in item 1; shown in the information window. 0 after the run reset.
  double script_version = 0.0;
};

// English dispatcher for line i (its items are in script_items). Returns the index of the last
// line the command used: i, or the closing line of a node move block.
std::int32_t Baai_wake_eng(State& st, std::int32_t i);

// Japanese dispatcher. `first` is true when the interpreter calls it, false when the English
// dispatcher passes a word on; called with false it returns -10 for a word it does not know
// (after writing the unknown-command message).
std::int32_t Baai_wake_jap(State& st, std::int32_t i, bool first);

// Capacity test after each line: true while node and element counts are both below
// node_ele_max - 1. The caller reports the overflow when it is false.
bool elem_node_sakusei(State& st);

// The option digit of an element copy line: split from item 1 into ecopy_opt (item 1 may be
// rewritten without its digit).
void nnnn_set(State& st, std::int32_t i);
void nrer_set(State& st, std::int32_t i);
void nrev_set(State& st, std::int32_t i);

// Clears what the dispatchers keep from line to line (the reverse flag and the negative-copy
// work area); the run reset calls it so nothing carries over from one run into the next.
void dispatch_run_reset(State& st);

}  // namespace script
