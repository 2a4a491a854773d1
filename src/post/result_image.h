// What a listing reader found in a result file, held apart from the model until the whole file
// has been read: a file that stops short, overflows a table or does not fit leaves the model and
// the earlier results as they were; a complete read is stored in one step.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/read_memory.h"

struct State;

namespace post {

struct ResultImage {
  struct Element {
    std::array<std::int32_t, 11> conn{};  // [1..10] node numbers
    std::int32_t number = 0;
    std::int32_t property = 0;
    std::int32_t material = 0;
    std::int32_t type = 0;
  };
  // Node rows 1..n are entries 0..n-1.
  std::vector<std::int32_t> node_num;
  std::vector<std::array<double, 3>> node_xyz;
  std::vector<Element> elements;
  // The mesh is the model's own (read from the deck of the result): only result rows are stored.
  bool mesh_from_model = false;
  // node_vec rows from row 1 on (columns 1..4), result_table rows from row 1 on (columns 1..16).
  std::vector<std::array<double, 4>> node_vec;
  std::vector<std::array<double, 16>> result_table;
  // result_table rows 1..n (past those given above) set to zero on store, without a table of zeros.
  std::size_t cleared_result_rows = 0;
  // Or node_vec and result_table rows 1..model_rows in the model's own layout and capacity, for a
  // reader that fills them in place: fresh memory reads zero until written, so only the rows the
  // file gives are touched, and the store swaps them into the model instead of copying them (the
  // rows past model_rows then read zero). Empty when the reader fills the tables above.
  decltype(core::ModelTables::node_vec) model_node_vec;
  decltype(core::ModelTables::result_table) model_result_table;
  std::size_t model_rows = 0;
  // result_cube rows in blocks of one step each: [slot 1..9][layer 0..1] from row first_row on;
  // the rows a block wrote are copied onto rows 1..n in block order (the latest step read).
  using CubeRow = std::array<std::array<double, 2>, 10>;
  struct CubeBlock {
    std::size_t first_row = 0;
    core::Column<CubeRow> rows;
    core::Column<std::uint8_t> written;
  };
  std::vector<CubeBlock> cube_steps;
  std::int32_t ura_omo_ari = 0;
  bool principal_read = false;
  // Per node row (from row 1 on), when not empty: bit 1 the node took shell values, bit 2 solid
  // values (the output-group columns 21 and 26 that the value mapping reads).
  std::vector<std::uint8_t> node_marks;
  // Steps of a multi-step result: the step list gets the entries 1..steps and the text steps.
  std::int32_t steps = 0;
  // What the reader shows on the windows once the read is stored (the reset before the store
  // would undo it otherwise).
  std::function<void(State&)> after_store;
};

// n entries of fresh memory that read zero until written, to be filled: nothing is cleared, only
// the entries written are ever touched.
template <class T>
core::Column<T> fresh_column(std::size_t n) {
  static_assert(std::is_trivially_copyable_v<T>);
  core::Column<T> c(n);
  core::to_fill(c.data(), n * sizeof(T));
  return c;
}

// Rows of fresh memory as many as the model table `like` has, or rows 0..n when it has fewer
// (the capacity check refuses the image then), in its layout.
template <class R>
void fresh_rows(R& rows, const R& like, std::size_t n) {
  rows.data = fresh_column<typename decltype(rows.data)::value_type>(std::max(like.rows(), n + 1) * R::width);
}

using core::parallel_ranges;

// Zeroes [p, p + bytes) on several threads when it is large: the first touch of fresh pages is
// most of the cost of a large table, and it is spread over the cores this way.
void zero_parallel(void* p, std::size_t bytes);

// A read that cannot go on: the message in both languages.
struct ListingError {
  std::string en, ja;
};

// The messages of a failed read name the file and the line.
ListingError line_error(const std::string& file, std::int64_t line, const std::string& en, const std::string& ja);
// The refusal of a result file that cannot be opened, and of one that got shorter while it was
// read (core::FileChanged, LoadedFile::changed).
ListingError cannot_open(const std::string& file);
ListingError changed_while_read(const std::string& file);
// The refusal of a line longer than any record (core::LineTooLong): on line `line` (the line it
// starts) when the reader knows it, with "binary data" when it holds a NUL byte.
ListingError line_too_long(const std::string& file, std::int64_t line, bool binary);

// Checks the image against the capacity of the model tables (a ListingError names what does not
// fit) and then replaces the node and element tables and the result rows by it.
void store_image(State& st, ResultImage& image);
// The capacity check of store_image alone.
void check_image_capacity(const State& st, const ResultImage& image);

}  // namespace post
