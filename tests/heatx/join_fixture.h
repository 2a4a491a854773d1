// A small exchanger-like model for the join tests: a body wall of property-3 shells in the x-y
// plane (columns x = 0..40 by 10, rows y = 0, 5, 10, 15, 25; node number 300 column + row + 1),
// and two groups of bars far beyond the body (left at x = -20, right at x = 60, y >= 40), one
// bar of each property 5, 1, 10, 40, 160, 190 per group.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct State;

namespace join_test {

inline constexpr double kRowY[5] = {0, 5, 10, 15, 25};
inline constexpr std::int32_t kBarProps[6] = {5, 1, 10, 40, 160, 190};

// A state (Japanese, edition flag on, design data loaded with length 100 and 10 fins) whose
// kept copy and import store start at row `ie`.
std::unique_ptr<State> join_state(std::int32_t ie = 1000, int capacity = 6000);
void add_node(State& st, std::int32_t number, double x, double y, double z, double value = 0);
void add_elem(State& st, const std::vector<std::int32_t>& corners, std::int32_t prop, std::int32_t mat = 1);
// Builds the model described above into the empty model of st (without the bars: the wall
// alone).
void build_body(State& st, bool bars = true);
// Builds it, keeps it as the current model and captures it as the imported model.
void keep_and_capture(State& st, bool bars = true);

// The model's node and element rows as compared after a restore.
struct Snapshot {
  std::vector<std::int32_t> num;
  std::vector<std::array<double, 4>> node;          // x, y, z, value
  std::vector<std::array<std::int32_t, 15>> elem;   // conn 1..10, attr 1..4
  std::vector<std::array<double, 2>> evec;
  bool operator==(const Snapshot&) const = default;
};
Snapshot snap(const State& st);
// The first difference of two snapshots, for failure messages.
std::string first_difference(const Snapshot& a, const Snapshot& b);

// Property of every element, and the x of node number n (NaN when there is none).
std::vector<std::int32_t> properties(const State& st);
double x_of(const State& st, std::int32_t n);

}  // namespace join_test
