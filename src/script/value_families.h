// The families of built-in value functions behind define_atai, one entry each: two-point
// measures, arc centres, selection extremes and attribute ranges, roots, digits, chain
// distances, slopes, the parameter-change test, and the line and circle geometry. Each returns
// the value and leaves its explanation in `expl`; an empty explanation is a quiet ending (the
// family sets atai_flag itself where it still counts as answered).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace script {

// Row of node number n (1..node_num_max, the lookup rebuilt once on a miss); 0 when missing.
std::int32_t node_row_of(State& st, std::int64_t n);

// kyori/dist (distances) and zahy/coordina (coordinate gaps).
double two_point_measure(State& st, std::int32_t i, std::string_view k, std::string& expl);
// rx, ry, rz with a radius in item 3.
double arc_centre(State& st, std::int32_t i, std::string_view k, std::string& expl);
// xmai_s ... typemax_s; `claimed` false when the keyword is none of the forms.
double selection_extreme(State& st, std::int32_t i, std::string_view k, std::string& expl, bool& claimed);
// quadm, quadp.
double quadratic_root(State& st, std::int32_t i, std::string_view k, std::string& expl);
// digi_n.
double digit_of(State& st, std::int32_t i, std::string& expl);
// nkyori, ndis.
double chain_node(State& st, std::int32_t i, std::string& expl);
// tan, -tan, abstan, -abstan, btan, -btan, kaku, -kaku, tang, -tang.
double slope_of(State& st, std::int32_t i, std::string_view k, std::string& expl);
// Item 3 "change": `claimed` false when item 2 names no parameter.
double parameter_change(State& st, std::int32_t i, std::string& expl, bool& claimed);
// Keywords beginning koute, kowte, sesse, sewse.
double line_geometry(State& st, std::int32_t i, std::string_view k, std::string& expl);

}  // namespace script
