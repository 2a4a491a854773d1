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
  bool startup_run_flag = false;  // on while a start-up slot's script runs (set by its runner)
  bool table_read = false;  // a table data file has started a block in this run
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

// Component ii (1..3) of node |p| minus that of node q: global when p < 1, else in the current
// system (global or cylindrical r, theta, z). -123456789 with a message of line i when ii is
// not 1..3, a number is 0 or missing, q < 1 or the system is neither.
double skyori_get_2(State& st, std::int32_t i, std::int32_t p, std::int32_t q, std::int32_t ii);

// Coordinate of the centre of the circle of radius r through (x1, y1) and (x2, y2): kx +-1 / +-2
// the first / second coordinate of the centre with the larger (kx > 0) or smaller first
// coordinate; kx +-101 / +-102 the same, told apart by the second coordinate. -123456789 with a
// message of line i when r is below half the chord or the points coincide.
double chusin_rxy(State& st, std::int32_t i, std::int32_t kx, double r, double x1, double y1, double x2,
                  double y2);

// Smaller / larger root of a*x*x + b*x + c = 0 (the single root when a is 0, 1 when a = b = 0);
// a negative discriminant counts as 0. No messages.
double Eqa2am(double a, double b, double c);
double Eqa2ap(double a, double b, double c);

// Smallest (j < 0) or largest (j > 0) attribute |j| (1 property, 2 material, 3 type) with its
// sign over the script-selected elements; -123456789 when j is 0 or no element is selected.
double zokuseimax_s(const State& st, std::int32_t j);

// The node at length item 3 along the chain of numbers item 4 .. item 5 of line i (item 6
// direction, item 7 "short" for straight distances from the start); negative when measured
// straight, 0 when none. Selects that node alone when item 1 is nkyori or ndis.
std::int32_t set_nsel_nkyori(State& st, std::int32_t i);

}  // namespace script
