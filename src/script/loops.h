// Numbered counting loops 1..5: the loop statement on its first visit and when met again, the
// end test of a loopend line, and the refresh of the loop indexes before a command line.
#pragma once

#include <cstdint>

struct State;

namespace script {

// Loop statement of line i for loop n (1..5), first visit: checks names, clashes with other
// loops and parameters, the step; sets loop n up and writes its message. True when the range
// is empty (the lines up to the loopend are skipped); false otherwise and after an error.
bool Set_For_1(State& st, std::int32_t i, int n);

// The same for a loop statement met again (its line carries a mark in eq_n).
bool Set_For_2(State& st, std::int32_t i, int n);

// End test of a loopend line (item 0 begins with "loopend"), made by the dispatchers: when all
// passes of the loop are made, the loop ends with its message.
void Loop_end_test(State& st, std::int32_t i);

// Sets the index of every loop to its start plus its passes less 1, as the dispatchers do
// before every command line.
void refresh_loop_indexes(State& st);

// Loop number of a loop word ("loop" 1, "loop1".."loop5"; "loopend" 1, "loopend1".."loopend5"),
// given the word lowered and the length of its fixed part (4 or 7); 0 when it names none.
int loop_number_of(const char* word, std::size_t len, std::size_t base_len);

}  // namespace script
