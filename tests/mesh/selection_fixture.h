// A model written straight into the tables and single selection lines run through the
// dispatcher, so that the flags, counters and messages of one line can be checked.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"

namespace selection_test {

// A state with an empty model (small capacity).
std::unique_ptr<State> empty_model(bool english = true);

// Empties the model and its flags and sets the bases, the system and the compatibility level
// back, so that one state serves the cases of a table.
void clear_model(State& st);

// Appends node `number` at (x, y, z) and keeps the number lookup current.
void add_node(State& st, std::int32_t number, double x, double y, double z);

// Appends an element with node numbers in slots 1.. and property, material and type.
std::int32_t add_elem(State& st, std::initializer_list<std::int32_t> slots, std::int32_t prop = 1,
                      std::int32_t mat = 1, std::int32_t type = 1);

// A block of nx x ny x nz unit hexahedra from the origin; node (i, j, k) is numbered
// 1 + i + (nx+1)*j + (nx+1)*(ny+1)*k. Property = layer k + 1.
void hex_block(State& st, std::int32_t nx, std::int32_t ny, std::int32_t nz);

// Runs one script line (index 1) through the dispatcher with the run's error state cleared
// first; returns the last message ("" when none).
std::string run_line(State& st, const std::string& line);

// Numbers of the nodes / indices of the elements whose flag column `col` is set.
std::vector<std::int32_t> flagged_nodes(const State& st, int col = 2);
std::vector<std::int32_t> flagged_elems(const State& st, int col = 2);

// Sets column 2 of exactly these node numbers / element indices.
void select_nodes(State& st, const std::vector<std::int32_t>& numbers);
void select_elems(State& st, const std::vector<std::int32_t>& indices);

// Defines set s (kind 1 node set, 2 element set) named `name` holding the rows given; `marked`
// marks it for later reference.
void make_set(State& st, int s, const char* name, int kind, const std::vector<std::int32_t>& rows, bool marked = true);
// Rows 1..last that belong to set s.
std::vector<std::int32_t> member_rows(const State& st, int s, int last);

// Node numbers of indices 1..node_count, and slot 1 of element rows 1..elem_count.
std::vector<std::int32_t> node_numbers(const State& st);
std::vector<std::int32_t> first_slots(const State& st);

}  // namespace selection_test
