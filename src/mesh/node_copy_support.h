// Routines that the node copy and node move commands share: the ordered list of selected
// nodes, the start node of a copy, in-place scaling of the selection, the keyword tests of
// copy expressions, the array-increment test of copy lines, and the quadrilateral elements
// made between the rows of copied nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace mesh {

// The script-selected nodes (node_flag byte 2) in sort_index[1..n], keys in sort_key[1..n]:
// |kx| 1..3 orders by that coordinate (cylindrical r, theta, z when iw is 11), |kx| >= 4 by node
// number, a negative kx reverses, kx = 0 keeps index order. check: report coinciding keys.
std::int32_t line_get_all(State& st, std::int32_t i, std::int32_t iw, std::int32_t kx, bool check);
// Reports every pair of successive keys of sort_key[1..jsm] closer than sel_tolerance.
std::int32_t line_get_all_check(State& st, std::int32_t i, std::int32_t kx, std::int32_t iw,
                                std::int32_t jsm);
// Number of the selected node with the smallest (kx >= 1) or largest (kx <= 0) coordinate |kx|;
// 0 when nothing is selected.
std::int32_t define_ntarget(State& st, std::int32_t i, std::int32_t iw, std::int32_t kx);
// Scales the selected nodes in place by the factors of items 6 to 8 (iw 0 global, 11 cylindrical).
void set_node_copy_scale(State& st, std::int32_t i, std::int32_t iw);

// Keyword code of a copy expression text: (kind * 1000 + z * 100 + y * 10 + x) * sign, kind 1
// for xsel/ysel/zsel, 2 for xmot/ymot/zmot, 3 for both; sign -1 when "kais" occurs (-1000 alone).
std::int32_t spell_check_i(const std::string& buf);
bool spell_check(const std::string& buf);   // xsel, ysel or zsel occurs
bool spell_check2(const std::string& buf);  // xmot, ymot or zmot occurs
// Occurrences of buf in bufm (any case); 0 when a "!" comes before the first one.
std::int32_t num_buf(State& st, std::int32_t i, const std::string& bufm, const std::string& buf);
// Number of script-selected nodes.
std::int32_t num_nsel(const State& st, std::int32_t i);

// Array number of an array reference "[+-]name[]" in item j; 0 when the item is no reference,
// -1 (with its message) for an unknown or multi-dimensional array.
std::int32_t hairetu_check_k(State& st, std::int32_t i, std::int32_t j);
// Axis 1..3 whose item (6..8) is an array reference while the two others are both m, mm, k
// or kk.
std::int32_t hairetu_check_A(State& st, std::int32_t i);
// The refusal of array items whose two other items are not one of those pairs.
void say_array_direction(State& st, std::int32_t i);

// Number of elements that elem_set_node_copy would append.
std::int64_t elem_copy_count(std::int32_t ngen, std::int32_t n1, std::int32_t n2, std::int32_t nstep,
                             std::int32_t n12);
// Whether `count` more elements fit the element table; refuses with a message otherwise.
bool elem_room(State& st, std::int32_t i, std::int64_t count);
// Quadrilaterals between the rows of the range n1, n1 + nstep, ..., n2 and its copies (row c
// numbered + (c - 1) * zoub); n12 1..4 gives the corner order. |ngen| - 1 element rows.
void elem_set_node_copy(State& st, std::int32_t i, std::int32_t ngen, std::int32_t zoub, std::int32_t n1,
                        std::int32_t n2, std::int32_t nstep, std::int32_t n12);
// The same for a range whose positions may be missing: present[r] (r = 1..) tells whether
// position first + (r - 1) * step holds a node, and a segment is joined only when both of its
// positions do. The count is what masked_elements appends.
std::int64_t masked_elem_count(const std::vector<char>& present, std::int32_t N, std::int32_t code);
void masked_elements(State& st, std::int32_t i, const std::vector<char>& present, std::int32_t N, std::int32_t inc,
                     std::int32_t first, std::int32_t step, std::int32_t code);
// The same for the list sort_index[1..|jsm|]; a negative jsm first joins the row of numbers in
// sort_work[1..|jsm|] to the list.
void elem_set_node_copy_s(State& st, std::int32_t i, std::int32_t ngen, std::int32_t zoub, std::int32_t n12,
                          std::int32_t jsm);

}  // namespace mesh
