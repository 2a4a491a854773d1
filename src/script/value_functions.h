// Built-in value functions of the statements (temp,a,nodex,9): one entry point that looks at the
// keyword in item 2, and the node and element coordinate readers that the expression
// evaluator uses as well.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// Result of the last value-function call, read by the statement that made it.
struct ValueFunctionState {
  bool atai_flag = false;  // the keyword was recognised and answered
  std::string buf_atai;    // explanation line, appended to the caller's confirmation
};

// Evaluates the value function named by item 2 of the current line with its arguments in items
// 3 on. When atai_flag stays false the caller evaluates item 2 as an expression instead.
double define_atai(State& st, std::int32_t i);

// Coordinate |kx| of node |i1| (i1 == i2), or its mean over nodes min(i1,i2) upwards by step
// |i3| (0: |i2-i1|); kx 1..3 current system, -1..-3 global, 4 existence (1 or 0).
// -123456789 for a missing node; a number i1 <= -2 of a missing single node is reported.
double zahyou_getn(State& st, std::int32_t i, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                   std::int32_t kx);

// The same for the centre of the element in row |i1|, or over a range of rows.
double zahyou_gete(State& st, std::int32_t i, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                   std::int32_t kx);

// Mean coordinate over the script-selected nodes / over the corners of the selected elements.
double zahyou_gets(State& st, std::int32_t i, std::int32_t kx);
double zahyou_getes(State& st, std::int32_t i, std::int32_t kx);

// True when node |nn| exists; a missing node with nn <= -2 is reported as an error of line i.
bool node_exist(State& st, std::int32_t i, std::int32_t nn);

}  // namespace script
