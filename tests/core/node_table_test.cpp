// The node lookup's rebuild: the entries that rows in order give, on one thread or several.
#include "core/node_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/model_tables.h"
#include "core/read_file.h"
#include "support/bare_tables.h"

namespace {

constexpr int kRows = 200000;        // past the rows from which the rebuild takes threads
constexpr int kNumbers = 3 * kRows;  // the lookup's capacity

// Rows numbered as `number` gives, over a lookup that `before` sets up; the lookup after the
// rebuild under `tuning`.
std::vector<std::int32_t> rebuilt(const core::ReadTuning& tuning, const std::function<std::int32_t(int)>& number,
                                  const std::function<void(core::ModelTables&)>& before) {
  const core::ScopedReadTuning forced(tuning);
  auto m = bare_tables(kRows + 10, kNumbers);
  m.node_count = kRows;
  for (int k = 1; k <= kRows; ++k) m.node_num[std::size_t(k)] = number(k);
  before(m);
  std::int32_t synced = -1;
  core::NodeTable(m, kNumbers, kRows + 10, synced).rebuild();
  EXPECT_EQ(synced, kRows);
  return std::vector<std::int32_t>(m.node_num_to_idx.data(), m.node_num_to_idx.data() + m.node_num_to_idx.size());
}

// What the rows in order leave: each number's entry names its last row; other entries stay.
std::vector<std::int32_t> row_by_row(const std::function<std::int32_t(int)>& number,
                                     const std::function<void(core::ModelTables&)>& before) {
  auto m = bare_tables(kRows + 10, kNumbers);
  m.node_count = kRows;
  for (int k = 1; k <= kRows; ++k) m.node_num[std::size_t(k)] = number(k);
  before(m);
  for (int k = 1; k <= kRows; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    if (n >= 1 && n <= kNumbers) m.node_num_to_idx[std::size_t(n)] = k;
  }
  return std::vector<std::int32_t>(m.node_num_to_idx.data(), m.node_num_to_idx.data() + m.node_num_to_idx.size());
}

// A lookup that already agrees with the rows is left as it is, and one that does not (an entry
// stale anywhere, a number on two rows, numbers beyond the capacity) ends as row by row, with
// the entries of numbers no row holds untouched.
TEST(NodeTable, RebuildGivesTheEntriesOfTheRowsInOrder) {
  const auto in_order = [](int k) { return std::int32_t(k); };
  const auto spread = [](int k) { return std::int32_t(1 + (std::int64_t(k) * 7919) % (kNumbers - 1)); };
  const auto agreeing = [](const std::function<std::int32_t(int)>& number) {
    return [number](core::ModelTables& m) {
      for (int k = 1; k <= kRows; ++k) m.node_num_to_idx[std::size_t(number(k))] = k;
    };
  };
  const auto stale_at = [agreeing](const std::function<std::int32_t(int)>& number, int row) {
    return [number, row, agreeing](core::ModelTables& m) {
      agreeing(number)(m);
      m.node_num_to_idx[std::size_t(number(row))] = row == 1 ? 2 : row - 1;
    };
  };
  const auto twice = [](int k) { return std::int32_t(k == 65537 ? 5 : k); };  // 5 on rows 5 and 65537
  const auto beyond = [](int k) { return std::int32_t(k % 1000 == 0 ? kNumbers + k : k % 999 == 0 ? 0 : k); };
  const auto unused_entry = [](core::ModelTables& m) { m.node_num_to_idx[std::size_t(kNumbers - 3)] = 77; };
  const auto nothing = [](core::ModelTables&) {};
  struct Case {
    const char* name;
    std::function<std::int32_t(int)> number;
    std::function<void(core::ModelTables&)> before;
  };
  const Case cases[] = {
      {"in order, agreeing", in_order, agreeing(in_order)},
      {"spread, agreeing", spread, agreeing(spread)},
      {"in order, empty lookup", in_order, nothing},
      {"stale first entry", in_order, stale_at(in_order, 1)},
      {"stale entry at a piece's edge", spread, stale_at(spread, 65536)},
      {"stale last entry", spread, stale_at(spread, kRows)},
      {"a number twice, agreeing otherwise", twice, agreeing(in_order)},
      {"numbers beyond the capacity", beyond, unused_entry},
  };
  core::ReadTuning serial, parts;
  serial.threads = core::ReadTuning::Threads::serial;
  parts.threads = core::ReadTuning::Threads::parallel;
  parts.parallel_parts = 7;
  for (const auto& c : cases) {
    const auto expected = row_by_row(c.number, c.before);
    // (Compared whole: a difference printed would be the whole lookup.)
    EXPECT_TRUE(rebuilt(serial, c.number, c.before) == expected) << c.name;
    EXPECT_TRUE(rebuilt(parts, c.number, c.before) == expected) << c.name;
  }
}

// The entries of the rows' numbers cleared on several threads are those cleared row by row, a
// number on two rows and numbers beyond the lookup among them; the other entries stay.
TEST(NodeTable, LookupClearOnThreadsClearsWhatRowByRowClears) {
  const auto cleared = [](const core::ReadTuning& tuning) {
    const core::ScopedReadTuning forced(tuning);
    auto m = bare_tables(kRows + 10, kNumbers);
    m.node_count = kRows;
    for (int k = 1; k <= kRows; ++k) {
      const std::int32_t n = k == 65537 ? 10 : k % 1000 == 0 ? kNumbers + 7 : k % 999 == 0 ? -k : 2 * k;
      m.node_num[std::size_t(k)] = n;
    }
    for (std::size_t n = 1; n < m.node_num_to_idx.size(); ++n) m.node_num_to_idx[n] = std::int32_t(n % 7 + 1);
    core::node_lookup_clear(m);
    return std::vector<std::int32_t>(m.node_num_to_idx.data(), m.node_num_to_idx.data() + m.node_num_to_idx.size());
  };
  core::ReadTuning serial, parts;
  serial.threads = core::ReadTuning::Threads::serial;
  parts.threads = core::ReadTuning::Threads::parallel;
  parts.parallel_parts = 7;
  const auto one = cleared(serial);
  EXPECT_TRUE(cleared(parts) == one);
  EXPECT_EQ(one[10], 0);  // on rows 5 and 65537
  EXPECT_EQ(one[2 * 1001], 0);
  EXPECT_NE(one[2 * 1001 + 1], 0);  // a number no row holds
  EXPECT_NE(one[2 * 999], 0);       // row 999 holds -999 instead
}

}  // namespace
