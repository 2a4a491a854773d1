// The if statement: its block, goto, assignment, script-file read and command forms, and the
// file-input line checks of the interpreter.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// Entry of an if line (item 0 "if") handed on by the dispatcher. True when the command form
// has rewritten the line's items to a command that the dispatcher is to run now.
bool Set_If(State& st, std::int32_t i);

// Block form: kif the depth the main loop opened for this line; kx conditions 1..4; andx 1 for
// "and", 0 for "or".
void Set_If_begin_and(State& st, std::int32_t i, std::int32_t kif, int kx, int andx);
// Single-condition block form (kept for completeness; the choice of the form uses the above).
void Set_If_begin(State& st, std::int32_t i, std::int32_t kif);
// Goto form: sets the pending goto when the conditions hold.
void Set_If_goto_and(State& st, std::int32_t i, int kx, int andx);
// Script-file read form: the conditions hold.
bool Set_If_fread_and(State& st, std::int32_t i, int kx, int andx);
// Assignment form; buf the note of a prepared else part.
void Set_If_then_and(State& st, std::int32_t i, int kx, int andx, const std::string& buf);
// Single-condition assignment (condition item 1, assignment item 3) for the node move block;
// a negative i lists nothing.
void Set_If_then(State& st, std::int32_t i);

// Command form: when the conditions hold (or fail with an else part) the chosen command is
// moved to item 0 and the result is true.
bool set_if_sonota(State& st, std::int32_t i, int kx, int andx);

// -1 for a line that is not a file-input line, 0 for a plain one, 1..3 for one under an if.
std::int32_t file_input_line_check(State& st, std::int32_t i);
// Whether the file of a file-input line is read; may put the else name in the name's place.
bool fread_hantei(State& st, std::int32_t i, std::int32_t kx);

// Increment check of repeated number-range selections; false (with its messages) when the
// repetitions would overlap.
bool add_hantei(State& st, std::int32_t i, std::int32_t first, std::int32_t last,
                std::int32_t step, std::int32_t repeat, std::int32_t repeat_inc,
                std::int32_t outer_repeat, std::int32_t outer_inc);

// File name without folder and extension, cut before its last "__".
std::string Kname(const std::string& file_name);

// Block bookkeeping of the line loop for the line just tokenized (index i, text as read):
// opens blocks on if lines with "then","begin", closes them on endif, skips the lines of
// failed blocks (with their messages).
enum class IfBlockStep { Go, Skipped, Endif, EndRun };
IfBlockStep if_block_bookkeeping(State& st, std::int32_t i, const std::string& line);
// The message for a failed block whose endif is missing, tied to the block's if line.
void report_unclosed_if(State& st);

}  // namespace script
