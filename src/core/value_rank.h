// Entries ranked by a float value, largest first: what the contour's extremes list shows by rank.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

// Sorts `ids` (indices into `value`) by decreasing value, equal values (0 and -0 alike) keeping
// their order in `ids`: the order std::stable_sort gives with `value[a] > value[b]`, by a radix
// sort of the values' bits (linear in the count, where the merges of that sort take a tenth of
// a second on a million nodes). Values that hold a NaN, which has no place in that order, are
// sorted by std::stable_sort itself.
void rank_descending(const float* value, std::vector<std::int32_t>& ids);

}  // namespace core
