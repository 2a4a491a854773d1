// The model tables, sized once from the capacity and never resized; row 0 of every table (and
// column 0 of the two-dimensional ones) stays empty, as indices start at 1. A script run empties
// the model by resetting the counts, not by clearing the tables.
//
// Two- and three-dimensional tables are flat blocks with a row stride; `table[i]` gives a row
// pointer, so consumers write `model.node_xyz[i][1]` and `model.result_cube[i][slot][layer]`.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "core/zeroed_allocator.h"

namespace core {

// A one-dimensional table: a fixed-size block of zeroed memory. Unlike a vector it neither
// constructs nor destroys its entries one by one when they need no construction, so sizing a
// million-row table costs no loop over its rows (which, in an unoptimised build, took seconds).
template <class T>
class Column {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  Column() noexcept = default;
  explicit Column(std::size_t n) : data_(n ? ZeroedAllocator<T>().allocate(n) : nullptr), size_(n) {
    if constexpr (!std::is_trivially_default_constructible_v<T>)
      for (std::size_t i = 0; i < n; ++i) ::new (static_cast<void*>(data_ + i)) T;
  }
  Column(const Column& o) : Column(o.size_) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (size_) std::memcpy(static_cast<void*>(data_), o.data_, size_ * sizeof(T));
    } else {
      for (std::size_t i = 0; i < size_; ++i) data_[i] = o.data_[i];
    }
  }
  Column(Column&& o) noexcept : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}
  Column& operator=(Column o) noexcept {
    swap(o);
    return *this;
  }
  ~Column() { release(); }

  void swap(Column& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
  }
  // Gives the memory back: the column is empty afterwards.
  void clear() noexcept {
    release();
    data_ = nullptr;
    size_ = 0;
  }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  T& operator[](std::size_t i) noexcept {
    assert(i < size_);
    return data_[i];
  }
  const T& operator[](std::size_t i) const noexcept {
    assert(i < size_);
    return data_[i];
  }
  T& front() noexcept { return (*this)[0]; }
  const T& front() const noexcept { return (*this)[0]; }
  T& back() noexcept { return (*this)[size_ - 1]; }
  const T& back() const noexcept { return (*this)[size_ - 1]; }
  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }
  const T* cbegin() const noexcept { return data_; }
  const T* cend() const noexcept { return data_ + size_; }

 private:
  static_assert(std::is_trivially_destructible_v<T>, "a column holds plain entries");
  void release() noexcept {
    if (data_) ZeroedAllocator<T>().deallocate(data_, size_);
  }
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

// A table of rows of W entries each, stored flat.
template <class T, int W>
struct Rows {
  static constexpr std::size_t width = W;
  Column<T> data;

  T* operator[](std::size_t r) {
    assert(r < rows());
    return data.data() + r * W;
  }
  const T* operator[](std::size_t r) const {
    assert(r < rows());
    return data.data() + r * W;
  }
  std::size_t rows() const { return data.size() / W; }
  bool empty() const { return data.empty(); }
  // Gives the table `n` rows of zeros (used once, by the allocation).
  void allocate(std::size_t n) { data = Column<T>(n * W); }
};

// A table of rows whose width is fixed at allocation (one column per set or output group).
template <class T>
struct VarRows {
  Column<T> data;
  std::size_t width = 0;

  T* operator[](std::size_t r) {
    assert(r < rows());
    return data.data() + r * width;
  }
  const T* operator[](std::size_t r) const {
    assert(r < rows());
    return data.data() + r * width;
  }
  std::size_t rows() const { return width ? data.size() / width : 0; }
  bool empty() const { return data.empty(); }
  void allocate(std::size_t n, std::size_t w) {
    data = Column<T>(n * w);
    width = w;
  }
};

// Which sets each node or element row belongs to: one byte per row and set, 1 for a member. The
// bytes are kept set by set (all rows of set 0, then all rows of set 1, ...), so that marking
// the members of one set touches that set's bytes only: a read that puts a million elements
// into one set maps a megabyte, where a row of every set's byte per element would map the
// whole table. Written `set_member[row][set]` or `at(row, set)`; a walk over the rows of one
// set takes `column(set)`.
class SetMembers {
 public:
  Column<std::uint8_t> data;  // columns() runs of rows() bytes

  template <class Table, class Byte>
  struct Row {
    Table* table;
    std::size_t row;
    Byte& operator[](std::size_t set) const { return table->at(row, set); }
  };

  SetMembers() = default;
  SetMembers(const SetMembers&) = default;
  SetMembers& operator=(const SetMembers&) = default;
  // A table moved from is empty, its shape included.
  SetMembers(SetMembers&& o) noexcept
      : data(std::move(o.data)), rows_(std::exchange(o.rows_, 0)), columns_(std::exchange(o.columns_, 0)) {}
  SetMembers& operator=(SetMembers&& o) noexcept {
    data = std::move(o.data);
    rows_ = std::exchange(o.rows_, 0);
    columns_ = std::exchange(o.columns_, 0);
    return *this;
  }

  void allocate(std::size_t rows, std::size_t columns) {
    data = Column<std::uint8_t>(rows * columns);
    rows_ = rows;
    columns_ = columns;
  }
  std::size_t rows() const { return rows_; }
  // Sets the table has room for, set 0 (unused) included.
  std::size_t columns() const { return columns_; }
  bool empty() const { return data.empty(); }

  std::uint8_t* column(std::size_t set) {
    assert(set < columns_);
    return data.data() + set * rows_;
  }
  const std::uint8_t* column(std::size_t set) const {
    assert(set < columns_);
    return data.data() + set * rows_;
  }
  std::uint8_t& at(std::size_t row, std::size_t set) {
    assert(row < rows_);
    return column(set)[row];
  }
  const std::uint8_t& at(std::size_t row, std::size_t set) const {
    assert(row < rows_);
    return column(set)[row];
  }
  Row<SetMembers, std::uint8_t> operator[](std::size_t row) { return {this, row}; }
  Row<const SetMembers, const std::uint8_t> operator[](std::size_t row) const { return {this, row}; }

  // Rows first..last (within the table) of one set become 0; rows on pages that nothing has
  // written since the allocation read 0 already and are not touched.
  void clear(std::size_t set, std::size_t first, std::size_t last);
  // The sets that may hold a mark in rows first..last (within the table): one look at the pages
  // of all of them, where a clear of every set would ask about each set's pages apart. A set left
  // out reads 0 there. Every set when the system does not tell.
  std::vector<bool> sets_touched(std::size_t first, std::size_t last) const;
  // Rows 1..last of one set closed up, in order, over the rows that keep(row) drops (as a
  // delete moves the rows it keeps down); the rows freed at the end become 0.
  template <class Keep>
  void close_up(std::size_t set, std::size_t last, Keep keep) {
    std::uint8_t* members = column(set);
    std::size_t to = 0;
    for (std::size_t from = 1; from <= last; ++from)
      if (keep(from) && ++to != from) members[to] = members[from];
    clear(set, to + 1, last);
  }

 private:
  std::size_t rows_ = 0, columns_ = 0;
};

// Rows of S slots, each slot holding one value per layer (result step): cube[row][slot][layer].
// Stored a column per slot and layer, all rows of one together: a load that fills a few slots
// of one layer (six stresses) touches the pages of those columns alone, not every row's whole
// 160 bytes.
template <class T, int S>
struct Cube {
  static constexpr std::size_t slots = S;
  Column<T> data;
  std::size_t layers = 0;

  // One slot of one row: its value at each layer, a column apart.
  template <class P>
  struct Layers {
    P* base;
    std::size_t stride;
    std::size_t layers;
    P& operator[](std::size_t l) const {
      assert(l < layers);
      return base[l * stride];
    }
  };
  template <class P>
  struct Slab {
    P* base;
    std::size_t stride;
    std::size_t layers;
    Layers<P> operator[](std::size_t s) const {
      assert(s < S);
      return {base + s * layers * stride, stride, layers};
    }
  };
  Slab<T> operator[](std::size_t r) {
    assert(r < rows_);
    return {data.data() + r, rows_, layers};
  }
  Slab<const T> operator[](std::size_t r) const {
    assert(r < rows_);
    return {data.data() + r, rows_, layers};
  }
  // The column of slot s at layer l: entry r is cube[r][s][l].
  T* column(std::size_t s, std::size_t l) {
    assert(s < S && l < layers);
    return data.data() + (s * layers + l) * rows_;
  }
  const T* column(std::size_t s, std::size_t l) const {
    assert(s < S && l < layers);
    return data.data() + (s * layers + l) * rows_;
  }
  std::size_t rows() const { return rows_; }
  bool empty() const { return data.empty(); }
  void allocate(std::size_t n, std::size_t l) {
    data = Column<T>(n * S * l);
    layers = l;
    rows_ = l ? n : 0;
  }

 private:
  std::size_t rows_ = 0;
};

// Row widths of the tables that the names of the model speak of.
constexpr int node_row = 7;          // node_xyz: [1..3] global x, y, z; [4..6] screen x, y, depth
constexpr int depth_col = 6;         // depth column of node_xyz written by the view projection
constexpr int elem_row = 11;         // elem_conn: [0] kind code, [1..10] node numbers
constexpr int elem_attr_row = 5;     // elem_attr: kind, property, material, type, element number
constexpr int entity_flag_row = 5;   // node_flag / elem_flag
constexpr int face_row = 6;          // face_list: colour key, four corner node indices, spare
constexpr int result_row = 17;       // result_table
constexpr int result_cube_slots = 10;

struct ModelTables {
  // Rows in use; the run reset sets them to 0.
  std::int32_t node_count = 0;
  std::int32_t elem_count = 0;
  std::int32_t face_count = 0;
  // Bumped whenever node rows may have changed (every command line but the pure statements, the
  // run reset, value functions that move nodes), so that caches of node positions know when to
  // rebuild.
  std::uint64_t node_generation = 0;

  // Node slots per element row, 10 once the tables are allocated.
  std::int32_t elem_node_slots = 0;
  // Current and last result step; result_cube has max(layer_cur, layer_end) + 1 layers.
  std::int32_t layer_cur = 0;
  std::int32_t layer_end = 1;
  // True only after an allocation that ran to its end (not stopped, not out of memory).
  bool allocated = false;
  // True when the allocation ended because memory ran out (the tables are then left empty).
  bool allocation_failed = false;
  // True when the user stopped the allocation (the tables reached before the stop are kept).
  bool allocation_stopped = false;
  // True from a completed allocation at start-up until the first run reset (the one that finds
  // node_count = -1): nothing has written the tables yet, every entry is still the zero it was
  // allocated with, so that reset need not write zeros over the whole capacity (which would
  // touch every page of the tables). The reset clears it.
  bool zero_since_allocation = false;

  // Nodes (C+1 rows; C = node_ele_max, N = node_num_max, D = node_ele_dat).
  Rows<double, node_row> node_xyz;
  Column<std::int32_t> node_num;
  Column<std::int32_t> node_work_int;
  Column<float> node_plot_value;
  Rows<double, 5> node_vec;  // max(C+1, D+1) rows; [1..3] displacement components
  Rows<std::uint8_t, entity_flag_row> node_flag;  // [1] filter bar, [2] script, [3] work, [4] existed before
  Column<std::int32_t> node_num_to_idx;           // N+1 entries, 0 = no such node

  // Elements (C+1 rows).
  Rows<std::int32_t, elem_row> elem_conn;
  Rows<std::int32_t, elem_attr_row> elem_attr;
  Rows<std::uint8_t, entity_flag_row> elem_flag;
  Rows<std::uint8_t, 3> elem_draw_flag;  // [1] node i shown, [2] element i shown

  // Faces of the drawing and the sort buffers (F = |men_max|).
  Rows<std::int32_t, face_row> face_list;  // F+1 rows; also a scratch table of six integers a row
  Rows<std::uint8_t, 2> face_flag;         // F rows
  Column<double> sort_key;                 // F
  Column<double> sort_key_buf;             // F, only when men_max < 0
  Column<std::int32_t> sort_index;         // F
  Column<std::int32_t> sort_work;          // F

  // Results (D+1 rows).
  Rows<double, result_row> result_table;
  Cube<double, result_cube_slots> result_cube;

  // Node/element sets (S = node_ele_set) and output groups (G = node_ele_out).
  std::int32_t neset_count = 0;             // sets defined, 1..neset_count
  std::vector<std::string> neset_names;     // S+2
  Column<std::int32_t> neset_kind;          // S+2: 1 node set, 2 element set
  SetMembers set_member;                    // C+1 rows x S+1, stored set by set
  Column<std::uint8_t> neset_post_flag;     // S+1
  std::int32_t faceset_count = 0;           // surface sets defined, 1..faceset_count (at most S+1)
  std::vector<std::string> faceset_names;   // S+2
  Column<std::int32_t> faceset_nface;       // S+2
  Column<double> faceset_faces;             // C+1: element index + face number / 100
  VarRows<std::uint8_t> out_group_member;   // G+1 rows (output groups) x C+1 (entity index)
};

// The run reset's shares of the tables besides the bulk clear of their rows: the face count and
// the kinds and face counts of the `set_count` sets, then the counts of nodes, elements and sets.
void reset_run_sets(ModelTables& model, std::int32_t set_count);
void reset_run_counts(ModelTables& model);

// The node index of node number n, 0 for a number no node in use has. Inline: the element
// passes look up every corner of a million elements.
inline std::int32_t node_idx(const ModelTables& m, std::int32_t n) {
  if (n < 1 || std::size_t(n) >= m.node_num_to_idx.size()) return 0;
  const std::int32_t k = m.node_num_to_idx[std::size_t(n)];
  return k >= 1 && k <= m.node_count ? k : 0;
}

}  // namespace core
