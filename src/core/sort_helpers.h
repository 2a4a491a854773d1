// The shared sort: a caller fills entries lo..hi of the key array with real keys and of the
// payload array with integers, sorts, and reads the payloads back in ascending key order. The
// merge works in place in preallocated buffers and allocates nothing. Equal keys come out in
// the reverse of their input order (the right run wins ties).
#pragma once

#include <cstdint>
#include <span>

struct State;

namespace core {

// The four arrays of one sort: keys and payloads indexed like the caller's entries, and the
// 0-based merge buffers (a range of n entries needs n entries of each buffer).
struct SortArrays {
  std::span<double> key;
  std::span<std::int32_t> index;
  std::span<std::int32_t> work;
  std::span<double> key_buf;
};

// On given arrays. Ranges are trimmed to what the arrays and buffers hold.
void MergeSort_Perfect(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound);
void MergeSort(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound);
void MergeSort_baf2(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound);
// Merges the sorted runs Low..High-1 and High..UpperBound.
void merge_baf2(const SortArrays& a, std::int32_t Low, std::int32_t High, std::int32_t UpperBound);
// Selection sort of the payloads of lo..hi by key (lowest index first on equal keys); the keys
// stay where they were.
void kantan_Sort(const SortArrays& a, std::int32_t LowerBound, std::int32_t UpperBound);

// The model's shared arrays: sort_key, sort_index, sort_work and sort_key_buf.
SortArrays model_sort_arrays(State& st);

// On the model's shared arrays.
void MergeSort_Perfect(State& st, std::int32_t LowerBound, std::int32_t UpperBound);
void MergeSort(State& st, std::int32_t LowerBound, std::int32_t UpperBound);
void Narabie2x(State& st, std::int32_t mm_max);  // MergeSort over entries 1..mm_max
void MergeSort_baf2(State& st, std::int32_t LowerBound, std::int32_t UpperBound);
void merge_baf2(State& st, std::int32_t Low, std::int32_t High, std::int32_t UpperBound);
void kantan_Sort(State& st, std::int32_t LowerBound, std::int32_t UpperBound);

}  // namespace core
