/*
 * Sizes the model tables from the program's capacity, and resets counts and set marks for a run.
 * The allocation goes table by table, reports its progress and can be stopped in between; its
 * outcome is both returned and kept in flags of the model. The set-mark functions ask the platform
 * which memory pages were written, so that their cost follows the rows in use rather than the
 * capacity.
 */
#include "core/model_tables.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "core/app_state.h"
#include "core/table_allocation.h"
#include "platform/memory_pages.h"

namespace core {

namespace {

std::size_t nonneg(long long v) { return v > 0 ? std::size_t(v) : 0; }

// Drops every table back to length 0 (a failed allocation leaves no half model).
void release_tables(ModelTables& m) {
  // The move assignment below replaces every field, so what must survive is copied first. The
  // allocation flags fall back to their defaults, which is why the caller sets allocation_failed
  // after this call.
  ModelTables empty;
  empty.node_count = m.node_count;
  empty.elem_count = m.elem_count;
  empty.face_count = m.face_count;
  empty.elem_node_slots = m.elem_node_slots;
  empty.layer_cur = m.layer_cur;
  empty.layer_end = m.layer_end;
  m = std::move(empty);
}

// The allocation proper; returns false when stopped.
bool allocate_all(ModelTables& m, const AppState& a, AllocationProgress& progress) {
  // The + 1 makes room for the unused row 0: a node_ele_max of 1000 gives 1001 rows. A negative
  // capacity counts as 0 and leaves that row alone.
  const std::size_t C1 = nonneg(a.node_ele_max) + 1;
  const std::size_t N1 = nonneg(a.node_num_max) + 1;
  const std::size_t D1 = nonneg(a.node_ele_dat) + 1;
  // Only the size of men_max matters here; its sign decides further down whether sort_key_buf is
  // made.
  const std::size_t F = nonneg(std::llabs(static_cast<long long>(a.men_max)));
  const std::size_t S = nonneg(a.node_ele_set);
  const std::size_t G = nonneg(a.node_ele_out);
  // Layers run from 0 to the larger step, so the default steps 0 and 1 give two layers.
  const std::size_t L = nonneg(std::max(m.layer_cur, m.layer_end)) + 1;
  auto stopped = [&] { return progress.stopped(); };

  m.node_plot_value = Column<float>(C1);
  m.node_num = Column<std::int32_t>(C1);
  m.node_work_int = Column<std::int32_t>(C1);

  progress.range(2 * (long long)C1, true);
  progress.stage("Node coordinate", "座標配列確保");
  m.node_xyz.allocate(C1);
  progress.advance((long long)C1);

  progress.stage("Element ", "要素配列確保");
  progress.range(2 * (long long)C1 + 2 * (long long)F, false);
  m.elem_conn.allocate(C1);
  progress.advance((long long)C1);
  // A return at a stop leaves the tables made so far in place and the later ones as they were.
  if (stopped()) return false;
  m.node_vec.allocate(std::max(C1, D1));
  progress.advance((long long)std::max(C1, D1));
  if (stopped()) return false;
  m.sort_key = Column<double>(F);
  m.sort_work = Column<std::int32_t>(F);
  if (a.men_max < 0) m.sort_key_buf = Column<double>(F);
  m.sort_index = Column<std::int32_t>(F);
  progress.advance((long long)F);
  if (stopped()) return false;
  m.face_flag.allocate(F);
  progress.advance((long long)F);
  if (stopped()) return false;
  m.face_list.allocate(F + 1);
  m.elem_attr.allocate(C1);
  m.node_num_to_idx = Column<std::int32_t>(N1);

  progress.stage("Data", "データ配列確保");
  progress.range(2 * (long long)D1, true);
  if (stopped()) return false;
  m.result_table.allocate(D1);
  progress.advance((long long)D1);
  if (stopped()) return false;
  m.result_cube.allocate(D1, L);
  progress.advance((long long)D1);
  if (stopped()) return false;

  progress.range(5 * (long long)C1, false);
  m.elem_flag.allocate(C1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  m.node_flag.allocate(C1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  // One row per output group, so that a group's snapshot is one contiguous column of entities.
  m.out_group_member.allocate(G + 1, C1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  m.faceset_faces = Column<double>(C1);
  m.faceset_names.assign(S + 2, std::string());
  m.neset_names.assign(S + 2, std::string());
  m.neset_kind = Column<std::int32_t>(S + 2);
  m.faceset_nface = Column<std::int32_t>(S + 2);
  m.set_member.allocate(C1, S + 1);
  m.neset_post_flag = Column<std::uint8_t>(S + 1);
  progress.advance((long long)C1);
  if (stopped()) return false;
  m.elem_draw_flag.allocate(C1);
  progress.advance((long long)C1);
  return !stopped();
}

}  // namespace

AllocationOutcome allocate_tables(ModelTables& m, const AppState& cap, AllocationProgress& progress) {
  m.elem_node_slots = 10;
  m.allocated = false;
  m.allocation_failed = false;
  m.allocation_stopped = false;
  m.zero_since_allocation = false;
  bool complete = false;
  // Either exception leaves complete false. length_error is what a vector throws for a size beyond
  // its maximum, and it is treated like a lack of memory.
  try {
    complete = allocate_all(m, cap, progress);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  AllocationOutcome outcome = AllocationOutcome::complete;
  // An incomplete allocation without a stop request means that memory ran out. A stop request wins
  // even if an exception ended the allocation, and the tables are then kept.
  if (!complete && !progress.stopped()) {
    release_tables(m);
    m.allocation_failed = true;
    outcome = AllocationOutcome::out_of_memory;
  } else if (!complete) {
    m.allocation_stopped = true;
    outcome = AllocationOutcome::stopped;
  }
  m.allocated = outcome == AllocationOutcome::complete;
  m.zero_since_allocation = m.allocated;
  return outcome;
}

void reset_run_sets(ModelTables& model, std::int32_t set_count) {
  model.face_count = 0;
  // Entry 0 is marked as well, and a set_count beyond the table ends at its last entry. The value
  // -1 is neither the node set kind nor the element set kind.
  for (std::int32_t k = 0; k <= set_count && std::size_t(k) < model.neset_kind.size(); ++k)
    model.neset_kind[std::size_t(k)] = -1;
  // Zeros written only over what is not zero (every bit): the face list of the sets is as long
  // as the element table, and the pages of its first rows, fresh at a first run, read zero.
  for (std::int32_t k = 1; k <= set_count; ++k) {
    if (std::size_t(k) < model.faceset_nface.size() && model.faceset_nface[std::size_t(k)] != 0) model.faceset_nface[std::size_t(k)] = 0;
    // The bits are compared because -0.0 equals 0 as a number and would otherwise be left
    // standing.
    if (std::size_t(k) < model.faceset_faces.size() && std::bit_cast<std::uint64_t>(model.faceset_faces[std::size_t(k)]) != 0)
      model.faceset_faces[std::size_t(k)] = 0;
  }
}

void SetMembers::clear(std::size_t set, std::size_t first, std::size_t last) {
  // An empty table must leave here, as rows_ - 1 would wrap round to the largest size_t and the
  // clamp below would hold nothing back.
  if (set >= columns_ || rows_ == 0) return;
  last = std::min(last, rows_ - 1);
  // close_up relies on this: when it keeps all of rows 1..5 it asks to clear rows 6..5.
  if (first > last) return;
  std::uint8_t* col = column(set);
  // Only marks are written over, and only pages that were touched are read, however short the
  // range: a set's rows are a byte each, so a short range of rows still spans pages, which a
  // read would map in (as the zero page, which the system then counts as touched).
  platform::for_written_rows(
      col, 1, std::int64_t(first), std::int64_t(last),
      [&](std::int64_t r0, std::int64_t r1) {
        for (std::int64_t r = r0; r <= r1; ++r)
          if (col[r]) col[r] = 0;
      },
      0);
}

std::vector<bool> SetMembers::sets_touched(std::size_t first, std::size_t last) const {
  std::vector<bool> touched(columns_, true);
  if (rows_ == 0 || columns_ == 0) return touched;
  last = std::min(last, rows_ - 1);
  if (first > last) return std::vector<bool>(columns_, false);
  // The span runs from row first of set 0 to row last of the last set. Sets lie one after another,
  // so a single query covers them all, the rows between the ranges included.
  const std::uint8_t* begin = column(0) + first;
  const std::uint8_t* end = column(columns_ - 1) + last + 1;
  std::vector<std::uint8_t> marks;
  if (!platform::written_pages(begin, std::size_t(end - begin), marks)) return touched;
  const std::uintptr_t ps = platform::page_size();
  // Marks are counted from the page that holds begin, so page numbers are taken relative to it.
  const std::uintptr_t page0 = reinterpret_cast<std::uintptr_t>(begin) / ps;
  for (std::size_t s = 0; s < columns_; ++s) {
    // Neighbouring sets can share a page, so a set may be reported for a neighbour's mark. With
    // 4096-byte pages, 3000 rows, first = 1, last = 2999 and begin at a page start, set 0 lies on
    // page 0 and set 1 on pages 0 and 1; a mark in set 0 reports both.
    const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(column(s) + first) / ps - page0;
    const std::uintptr_t hi = reinterpret_cast<std::uintptr_t>(column(s) + last) / ps - page0;
    touched[s] = std::any_of(marks.begin() + std::ptrdiff_t(lo), marks.begin() + std::ptrdiff_t(hi + 1), [](std::uint8_t m) { return m != 0; });
  }
  return touched;
}

void reset_run_counts(ModelTables& model) {
  // With the count at 0, node_idx returns 0 for every number, even while node_num_to_idx still
  // holds entries of the last run.
  model.node_count = 0;
  ++model.node_generation;
  model.elem_count = 0;
  // A reset that wants to skip clearing untouched tables has to read this flag before the call.
  model.zero_since_allocation = false;
  model.neset_count = 0;
  model.faceset_count = 0;
}

}  // namespace core
