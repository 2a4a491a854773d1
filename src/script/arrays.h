// Script arrays: declaration, assignment of one element, sort of a range, and the flat-index
// rule through which every part of the system addresses an element.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace script {

// define_dimension / 配列定義: declares 1 to 8 arrays of one, two or three dimensions.
void Set_Hairetu_define(State& st, std::int32_t i);

// dim / 配列設定: item 1 the element reference, item 2 the value (expression or value function).
// Also reached from the variable command when its name item carries brackets.
void Set_Hairetu(State& st, std::int32_t i);

// 配列並替: sorts elements first..last of a one-dimensional array, ascending (1) or descending (-1).
void Set_Hairetu_narabi(State& st, std::int32_t i);

// Flat index of an element of array k (1..script_array_count) from n indices (1..3; indices
// beyond n may be 0): i1; i1*d2 + i2; i1*d2*d3 + i2*d3 + i3. Any other n gives i2. No checks.
std::int32_t set_hairetu_j(const State& st, std::int32_t k, std::int32_t n, std::int32_t i1,
                           std::int32_t i2, std::int32_t i3);

// True when the text, lower-cased, ends with the lower-cased name of a declared array.
bool hairetu_check_mae(const State& st, const std::string& text);

}  // namespace script
