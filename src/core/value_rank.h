// Entries ranked by a float value, largest first: what the contour's extremes list shows by rank.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

// Sorts `ids` (indices into `value`) by decreasing value, equal values (0 and -0 alike) keeping
// their order in `ids`: the order std::stable_sort gives with `value[a] > value[b]`, by a radix
// sort of the values' bits (linear in the count, where the merges of that sort take a tenth of
// a second on a million nodes). Values that hold a NaN, which has no place in that order, are
// sorted by std::stable_sort itself.
void rank_descending(const float* value, std::vector<std::int32_t>& ids);

// A rank list made when it is first read: the ids of the counted entries in their counted order,
// with a copy of the values they were counted with. A label asks for one rank (the largest, most
// often), which a pass over the entries finds; the whole list is sorted only for a rank far from
// both ends (or when a value is NaN). Either way the id at a rank is the one rank_descending
// places there.
class LazyRank {
 public:
  // The counted ids (the list's buffer kept) and the values of ids 0..values-1 taken now.
  void set(const float* value, std::size_t values, std::vector<std::int32_t>&& ids);
  // Empties the list and gives its buffer back for the next count.
  std::vector<std::int32_t> take_ids();
  std::size_t size() const { return ids_.size(); }
  // The id at rank r: 1 the largest, 2 the next; -1 the smallest, -2 the one before. 0 when r is 0
  // or beyond the list.
  std::int32_t at(std::int64_t r);
  // The whole list in rank order.
  const std::vector<std::int32_t>& sorted();

 private:
  std::int32_t find(std::int64_t r);
  std::vector<std::int32_t> ids_;
  std::vector<float> values_;
  bool sorted_ = false;
  bool has_nan_ = false;
  // The ranks read since the list was set, with their ids: a contour's labels read the same few
  // each time it is drawn, and a rank near an end costs a pass over the list.
  struct Read {
    std::int64_t rank;
    std::int32_t id;
  };
  std::array<Read, 4> read_{};
  std::size_t reads_ = 0;
};

}  // namespace core
