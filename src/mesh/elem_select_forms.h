// The forms of the element selection command that live in files of their own, each in two
// halves: a check that reads and tests the line and changes nothing, and a run after the
// command's common preparation of the flags.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// What the command knows of the line when a form runs.
struct ElemLine {
  std::string mode_label;      // Japanese caption of the line's mode word, empty without one
  std::int32_t saved_mode = 0;  // the mode in force after the mode word
};

// Form 13: element number and attribute ranges. attribute_kind: -1 when item 2 is no
// attribute or element-number word, else 0 element number, 1 property, 2 material, 3 type.
std::int32_t attribute_kind(const std::string& word);
struct RangePlan {
  std::int32_t kind = 0;
  std::int32_t outer_count = 1;
  std::int32_t outer_incr = 0;
};
bool elem_range_check(State& st, std::int32_t i, RangePlan& plan);
void elem_range_run(State& st, std::int32_t i, const RangePlan& plan, const ElemLine& line);

// Forms 14 and 15: node-number and coordinate ranges, with the face and section options and
// the direct coordinate words.
bool is_elem_coord_word(const std::string& lowered);
struct NodeRangePlan {
  bool number = false;     // form 14
  bool direct = false;     // direct coordinate pass
  bool refused = false;    // the direct pass refused the system: only the report follows
  std::int32_t option = 0; // 0 none, 1 face, 2 section
  std::int32_t axis = 1;
  std::int32_t kind = 1;   // axis, or axis + 30 with array-element bounds
  std::int32_t cs = 0;
  double incr = 0;
  bool min_max = false;
  std::string label_ja;    // the word's form label
  std::int32_t outer_count = 1, outer_incr = 0;
};
bool elem_node_range_check(State& st, std::int32_t i, NodeRangePlan& plan);
void elem_node_range_run(State& st, std::int32_t i, const NodeRangePlan& plan, const ElemLine& line);
// The element pass of forms 14 and 15 alone, with the face and section options of item 5 (taken
// along x), and its report with no form label: the end of a line whose second item names no form.
void elem_pass_of_selected_nodes(State& st, std::int32_t i, const ElemLine& line);

}  // namespace mesh
