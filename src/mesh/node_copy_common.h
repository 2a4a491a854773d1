// Code that the node copy commands share: the planning pass that checks every copy number and
// the room for new nodes before anything is written, the writing of one copy, the result
// variables of items 10 and 11, and the per-axis texts of the reports.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct State;
namespace core {
struct ModelTables;
}

namespace mesh::copy {

using Triple = std::array<double, 4>;  // slots 1..3

const std::string& item(const State& st, int k);

// Index of the node numbered n when one exists (the lookup must agree with node_num); else 0.
std::int32_t existing(const core::ModelTables& m, std::int64_t n);

// Counts the numbers that a copy command would add, in the order it makes them, without
// writing anything; numbers from node_num_max up are too large. A number counts as existing
// once an earlier copy of the same command made it. Leaves the lookup as it found it.
class Planner {
 public:
  Planner(core::ModelTables& m, std::int32_t node_num_max) : m_(m), node_num_max_(node_num_max) {}
  ~Planner();
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;

  enum Result { Ok, TooLarge, NotPositive };
  Result add(std::int64_t number);
  // Whether number n has a node now or will have one by the copies planned so far.
  bool exists(std::int64_t n) const;
  std::int64_t fresh() const { return std::int64_t(marked_.size()); }

 private:
  core::ModelTables& m_;
  std::int32_t node_num_max_;
  std::vector<std::int32_t> marked_;
};

// Whether `fresh` new rows fit below the row limit `last_row` (inclusive) and the table.
bool rows_fit(const core::ModelTables& m, std::int64_t fresh, std::int64_t last_row);

// Writes copy `number` (the number was planned): moves the node that bears it or appends one;
// global xyz. Copies node_vec columns 1..4 from source index src when with_data. Returns the
// node index and whether the node is new.
struct Written {
  std::int32_t index = 0;
  bool appended = false;
};
Written write_copy(State& st, std::int32_t number, const Triple& xyz, std::int32_t src, bool with_data);

// Defines the script variable named by item `at` (10 or 11) with the value n, as the variable
// command does, and (when name_node) names node n after it.
void define_result(State& st, std::int32_t i, const std::string& name, std::int64_t n, bool name_node = true);

// Working coordinates of node index k: global, or r, theta, z when cylindrical.
Triple working(State& st, std::int32_t k, bool cylindrical);
// Global coordinates of a working point.
Triple to_global(State& st, const Triple& w, bool cylindrical);

// Per-axis rule words of a copy line.
enum class Rule { Plain, M, K, I };

// Coordinate of copy index c of N under a rule, from source value s and item value v; and the
// coordinate of the last copy (the end of a spaced distribution).
double rule_value(Rule r, double s, double v, std::int64_t c, std::int64_t N);
double rule_target(Rule r, double s, double v);

// Keyword code of items 6 to 8: expressions of the source (sel or mot names) and of the copy
// index (kais); all_names when the x, y and z names of a family all occur.
struct Keys {
  std::int32_t code = 0;
  bool by_source = false, sel = false, mot = false, by_copy = false, all_names = false;
};
Keys read_keys(const State& st);

// How the rows of copies of one line are placed.
struct Placement {
  Rule rule = Rule::Plain;
  std::array<bool, 4> kept{};  // axes that keep the source coordinate
  Keys keys;
  bool graded = false;         // spaced by the ratio through the scratch rows
  double ratio = 1.0;
  int type = 0;                // 0 global, 11 cylindrical, 12 spherical (radius only)
  std::int64_t N = 0;          // rows, the source counted
  bool with_data = false;      // copy node_vec columns 1..4
  Triple v{};                  // item values, evaluated again per source or per copy
};

// Writes copies c_first..N of source index k, copy c numbered number(c), and reports each written
// copy to `written`. False (after the message) when an expression fails or a spherical source
// lies at the origin; the copies written so far are then the caller's to undo.
bool copy_rows(State& st, std::int32_t i, Placement& pl, std::int32_t k, std::int64_t c_first,
               const std::function<std::int64_t(std::int64_t)>& number,
               const std::function<void(std::int64_t, const Written&)>& written);

// Removes the nodes appended since `old_count` (their numbers leave the lookup); moved nodes
// keep their new coordinates.
void drop_appended(State& st, std::int32_t old_count);

// Messages shared by the copy commands.
void say_one_copy(State& st, std::int32_t i);
void say_system_type(State& st, std::int32_t i, int type);
void say_cylindrical_mirror(State& st, std::int32_t i);
void say_number_not_positive(State& st, std::int32_t i);
// Reports a planned number that was refused (too large: the texts given; not positive: the
// shared text); true when r refused the number.
bool say_refused(State& st, std::int32_t i, Planner::Result r, const std::string& en, const std::string& ja);

// Count (item 1) and source range (items 3 to 5: nB defaults to nA, a step of 0 or none is 1)
// of a range copy; false when an evaluation failed.
struct CountRange {
  std::int32_t N = 0, nA = 0, nB = 0, step = 1;
};
bool read_count_range(State& st, std::int32_t i, CountRange& r);

// Distance of two global points.
double distance(const Triple& a, const Triple& b);

// Text of one axis (1..3) of a rule: kept axis, or the value v with suffix s.
std::string axis_text(bool english, Rule r, int axis, bool kept, double v, const std::string& s,
                      bool add_lower = false);

// The coordinate v (width 10, 2 exponent digits) of the reports.
std::string vtext(double v);

}  // namespace mesh::copy
