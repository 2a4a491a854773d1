// Word tests shared by the node and element selection commands.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct State;

namespace mesh {

// The text with ASCII capitals lowered; double-byte characters (full-width letters among them)
// stay whole, their second bytes too.
std::string lower(std::string_view s);

bool is_one_of(std::string_view s, std::initializer_list<std::string_view> words);

// Whether items 3 and 4 of the line are array-element bounds name[k] (k of one to three
// characters, a whole number). When only item 3 is one and item 4 is empty, item 4 takes its text.
bool uses_array_bounds(State& st);

}  // namespace mesh
