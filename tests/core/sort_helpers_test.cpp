#include "core/sort_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "support/test_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/value_rank.h"

namespace {

using core::SortArrays;

// Arrays of a sort with entry 0 unused, as callers fill them.
struct Fixture {
  std::vector<double> key;
  std::vector<std::int32_t> index;
  std::vector<std::int32_t> work;
  std::vector<double> key_buf;
  Fixture(std::vector<double> keys, std::vector<std::int32_t> payloads)
      : key(keys.size() + 1), index(keys.size() + 1), work(keys.size() + 1), key_buf(keys.size() + 1) {
    std::copy(keys.begin(), keys.end(), key.begin() + 1);
    std::copy(payloads.begin(), payloads.end(), index.begin() + 1);
  }
  SortArrays arrays() { return {key, index, work, key_buf}; }
  std::vector<double> keys() const { return {key.begin() + 1, key.end()}; }
  std::vector<std::int32_t> payloads() const { return {index.begin() + 1, index.end()}; }
};

using SortFn = void (*)(const SortArrays&, std::int32_t, std::int32_t);

TEST(MergeSort, AscendingWithEqualKeysReversed) {
  struct Case {
    std::vector<double> keys;
    std::vector<std::int32_t> payloads;
    std::vector<double> sorted_keys;
    std::vector<std::int32_t> sorted_payloads;
  } cases[] = {
      {{3, 1, 2}, {10, 20, 30}, {1, 2, 3}, {20, 30, 10}},
      {{5, 5, 5, 5}, {1, 2, 3, 4}, {5, 5, 5, 5}, {4, 3, 2, 1}},
      {{7, 7}, {1, 2}, {7, 7}, {2, 1}},
      {{2, 1, 2, 1, 2}, {1, 2, 3, 4, 5}, {1, 1, 2, 2, 2}, {4, 2, 5, 3, 1}},
      {{-0.5, -1e300, 1e-300, 0}, {1, 2, 3, 4}, {-1e300, -0.5, 0, 1e-300}, {2, 1, 4, 3}},
      {{9}, {1}, {9}, {1}},
  };
  for (SortFn sort : {SortFn(core::MergeSort_Perfect), SortFn(core::MergeSort), SortFn(core::MergeSort_baf2)}) {
    for (const auto& c : cases) {
      Fixture f(c.keys, c.payloads);
      sort(f.arrays(), 1, static_cast<std::int32_t>(c.keys.size()));
      EXPECT_EQ(f.keys(), c.sorted_keys);
      EXPECT_EQ(f.payloads(), c.sorted_payloads);
    }
  }
}

TEST(MergeSort, LargeRandomRangeMatchesReferenceOrder) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> small(0, 50);  // many equal keys
  const int n = 20000;
  std::vector<double> keys(n);
  std::vector<std::int32_t> payloads(n);
  for (int i = 0; i < n; ++i) {
    keys[i] = small(rng);
    payloads[i] = i;
  }
  Fixture f(keys, payloads);
  core::MergeSort_Perfect(f.arrays(), 1, n);
  // Reference: ascending key, and among equal keys descending input position.
  std::vector<std::int32_t> want(payloads);
  std::stable_sort(want.begin(), want.end(), [&](int a, int b) {
    return keys[a] < keys[b] || (keys[a] == keys[b] && a > b);
  });
  EXPECT_EQ(f.payloads(), want);
  for (int i = 1; i < n; ++i) ASSERT_LE(f.key[i], f.key[i + 1]);
}

TEST(MergeSort, SubrangeAndOutOfRangeBoundsTouchNothingElse) {
  Fixture f({4, 3, 2, 1, 0}, {1, 2, 3, 4, 5});
  core::MergeSort(f.arrays(), 2, 4);
  EXPECT_EQ(f.keys(), (std::vector<double>{4, 1, 2, 3, 0}));
  EXPECT_EQ(f.payloads(), (std::vector<std::int32_t>{1, 4, 3, 2, 5}));

  Fixture g({4, 3, 2}, {1, 2, 3});
  for (auto [lo, hi] : {std::pair{2, 2}, {3, 1}, {5, 9}}) {
    core::MergeSort_Perfect(g.arrays(), lo, hi);
    core::kantan_Sort(g.arrays(), lo, hi);
  }
  EXPECT_EQ(g.keys(), (std::vector<double>{4, 3, 2}));
  EXPECT_EQ(g.payloads(), (std::vector<std::int32_t>{1, 2, 3}));

  // A range beyond the arrays is cut to them instead of running off their end.
  core::MergeSort_Perfect(g.arrays(), -5, 1000000);
  EXPECT_EQ(g.keys(), (std::vector<double>{2, 3, 4}));
}

TEST(MergeSort, KeysThatAreNotNumbersEndTheCheck) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pick(0, 9);
  for (int round = 0; round < 200; ++round) {
    std::vector<double> keys(40);
    std::vector<std::int32_t> payloads(40);
    for (int i = 0; i < 40; ++i) {
      keys[i] = pick(rng) < 3 ? nan : pick(rng);
      payloads[i] = i;
    }
    Fixture f(keys, payloads);
    core::MergeSort_Perfect(f.arrays(), 1, 40);
    // Numbers next to each other are in order, and every payload is still there once.
    for (int i = 1; i < 40; ++i)
      if (!std::isnan(f.key[i]) && !std::isnan(f.key[i + 1])) {
        ASSERT_LE(f.key[i], f.key[i + 1]);
      }
    std::vector<std::int32_t> p = f.payloads();
    std::sort(p.begin(), p.end());
    EXPECT_EQ(p, payloads);
  }
}

TEST(KantanSort, PayloadsByKeyKeysStay) {
  struct Case {
    std::vector<double> keys;
    std::vector<std::int32_t> payloads, sorted_payloads;
  } cases[] = {
      {{3, 2, 1}, {1, 2, 3}, {3, 2, 1}},
      {{2, 1, 2}, {1, 2, 3}, {2, 1, 3}},  // lowest index first on equal keys
      {{1, 1, 1}, {7, 8, 9}, {7, 8, 9}},
      {{0.5, -4, 10, -4}, {1, 2, 3, 4}, {2, 4, 1, 3}},
  };
  for (const auto& c : cases) {
    Fixture f(c.keys, c.payloads);
    core::kantan_Sort(f.arrays(), 1, static_cast<std::int32_t>(c.keys.size()));
    EXPECT_EQ(f.payloads(), c.sorted_payloads);
    EXPECT_EQ(f.keys(), c.keys);
  }
}

TEST(SortOnModel, SharedArraysOfTheState) {
  auto st = make_test_state(100, true);
  auto& m = st->model;
  ASSERT_GE(m.sort_key.size(), 5u);
  const double keys[] = {0, 3, 1, 2, 1};
  for (int i = 1; i <= 4; ++i) {
    m.sort_key[i] = keys[i];
    m.sort_index[i] = 10 * i;
  }
  core::Narabie2x(*st, 4);
  EXPECT_EQ((std::vector<double>{m.sort_key[1], m.sort_key[2], m.sort_key[3], m.sort_key[4]}),
            (std::vector<double>{1, 1, 2, 3}));
  EXPECT_EQ((std::vector<std::int32_t>{m.sort_index[1], m.sort_index[2], m.sort_index[3], m.sort_index[4]}),
            (std::vector<std::int32_t>{40, 20, 30, 10}));

  for (int i = 1; i <= 3; ++i) {
    m.sort_key[i] = 4 - i;
    m.sort_index[i] = i;
  }
  core::kantan_Sort(*st, 1, 3);
  EXPECT_EQ((std::vector<std::int32_t>{m.sort_index[1], m.sort_index[2], m.sort_index[3]}),
            (std::vector<std::int32_t>{3, 2, 1}));
}

TEST(MergeBaf2, MergesTwoSortedRuns) {
  Fixture f({1, 4, 9, 2, 4, 10}, {1, 2, 3, 4, 5, 6});
  core::merge_baf2(f.arrays(), 1, 4, 6);
  EXPECT_EQ(f.keys(), (std::vector<double>{1, 2, 4, 4, 9, 10}));
  EXPECT_EQ(f.payloads(), (std::vector<std::int32_t>{1, 4, 5, 2, 3, 6}));
}

// The radix ranking against the stable sort it stands for: ties (many equal values, 0 and -0),
// every sign and magnitude, ids that are not in index order, a subset of the values; a NaN
// among them falls back to that sort. On one thread and in parts on several alike.
TEST(RankDescending, GivesTheStableSortsOrder) {
  std::mt19937 gen(84);
  for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel})
  for (const bool with_nan : {false, true}) {
    core::ReadTuning t;
    t.threads = threads;
    t.parallel_parts = 5;
    const core::ScopedReadTuning tuning(t);
    for (const std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(5000), std::size_t(200000)}) {
      std::vector<float> value(n + 1);
      std::uniform_int_distribution<int> pick(0, 5);
      std::uniform_real_distribution<float> real(-1e6f, 1e6f);
      const float few[] = {0.0f, -0.0f, 1.5f, -1.5f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::denorm_min()};
      for (auto& v : value) v = pick(gen) < 3 ? few[pick(gen)] : real(gen) * std::pow(10.0f, float(pick(gen) - 3));
      if (with_nan && n > 3) value[n / 2] = std::nanf("");
      std::vector<std::int32_t> ids;
      for (std::size_t i = n; i >= 1; --i)
        if (i % 3 != 0) ids.push_back(std::int32_t(i));
      auto want = ids;
      std::stable_sort(want.begin(), want.end(), [&](std::int32_t a, std::int32_t b) { return value[std::size_t(a)] > value[std::size_t(b)]; });
      core::rank_descending(value.data(), ids);
      EXPECT_EQ(ids, want) << n << (with_nan ? " with a NaN" : "") << (threads == core::ReadTuning::Threads::serial ? " on one thread" : " in parts");
    }
  }
}

// Keys that share digits: all one value (no pass moves a key: the ids keep their order), values
// a few units of the last place apart (only the lowest digit moves them, and that pass writes
// the ids), and values apart in the highest digit only. On one thread and in parts alike.
TEST(RankDescending, KeysThatShareDigitsGiveTheStableSortsOrder) {
  for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel}) {
    core::ReadTuning t;
    t.threads = threads;
    t.parallel_parts = 3;
    const core::ScopedReadTuning tuning(t);
    const std::size_t n = 100000;
    const std::function<float(std::size_t)> kinds[] = {
        [](std::size_t) { return 2.5f; },
        [](std::size_t i) { return std::nextafter(1.0f, 2.0f) + float((i * 7) % 13) * std::numeric_limits<float>::epsilon(); },
        [](std::size_t i) { return (i * 5) % 3 == 0 ? -1e30f : (i % 2 ? 1e-30f : 4.0f); }};
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
      std::vector<float> value(n + 1);
      for (std::size_t i = 0; i <= n; ++i) value[i] = kinds[kind](i);
      std::vector<std::int32_t> ids;
      for (std::size_t i = n; i >= 1; --i)
        if (i % 4 != 1) ids.push_back(std::int32_t(i));
      auto want = ids;
      std::stable_sort(want.begin(), want.end(), [&](std::int32_t a, std::int32_t b) { return value[std::size_t(a)] > value[std::size_t(b)]; });
      core::rank_descending(value.data(), ids);
      EXPECT_EQ(ids, want) << "kind " << kind << (threads == core::ReadTuning::Threads::serial ? " on one thread" : " in parts");
    }
  }
}

// A rank read from the lazy list, found by a pass near either end or by the sort beyond, is the id
// that the sort places there: values with ties, 0 and -0, a NaN; ids out of node order; every
// rank from both ends and those beyond the list; on one thread and in parts; the values changed
// after the list was set (the list ranks the values it was given).
TEST(LazyRank, EveryRankIsTheIdTheSortPlacesThere) {
  for (const auto threads : {core::ReadTuning::Threads::serial, core::ReadTuning::Threads::parallel}) {
    core::ReadTuning t;
    t.threads = threads;
    t.parallel_parts = 5;
    const core::ScopedReadTuning tuning(t);
    for (const bool with_nan : {false, true}) {
      const std::size_t n = 3000;
      std::mt19937 gen(7 + unsigned(with_nan));
      std::uniform_int_distribution<int> pick(0, 9);
      std::vector<float> value(n + 1);
      for (auto& v : value) v = pick(gen) < 4 ? float(pick(gen) - 5) * (pick(gen) < 5 ? -0.0f : 1.0f) : float(gen() % 100000) / 7.0f;
      if (with_nan) value[n / 3] = std::nanf("");
      std::vector<std::int32_t> ids;
      for (std::size_t i = 1; i <= n; ++i)
        if (i % 5 != 0) ids.push_back(std::int32_t((i * 7) % n + 1));
      std::sort(ids.begin(), ids.end());
      ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
      std::rotate(ids.begin(), ids.begin() + 17, ids.end());
      auto want = ids;
      core::rank_descending(value.data(), want);
      const auto m = std::int64_t(want.size());
      core::LazyRank rank;
      for (const std::int64_t r : {std::int64_t(1), std::int64_t(-1), std::int64_t(64), std::int64_t(-64), std::int64_t(65), std::int64_t(2)}) {
        rank.set(value.data(), value.size(), std::vector<std::int32_t>(ids));
        const std::int32_t first = rank.at(r);
        EXPECT_EQ(first, want[std::size_t(r >= 1 ? r - 1 : m + r)]) << "first read of rank " << r;
      }
      rank.set(value.data(), value.size(), std::vector<std::int32_t>(ids));
      std::vector<float> changed = value;
      value.assign(value.size(), 1.0f);  // the list keeps the values it was set with
      for (std::int64_t r = 1; r <= 80; ++r) {
        EXPECT_EQ(rank.at(r), want[std::size_t(r - 1)]) << r << (with_nan ? " with a NaN" : "");
        EXPECT_EQ(rank.at(-r), want[std::size_t(m - r)]) << -r << (with_nan ? " with a NaN" : "");
      }
      for (std::int64_t r = 1; r <= m; ++r) EXPECT_EQ(rank.at(r), want[std::size_t(r - 1)]) << r;
      EXPECT_EQ(rank.sorted(), want);
      EXPECT_EQ(rank.at(0), 0);
      EXPECT_EQ(rank.at(m + 1), 0);
      EXPECT_EQ(rank.at(-m - 1), 0);
      EXPECT_EQ(rank.at(INT64_MIN), 0);
      value = changed;
    }
  }
}

// A rank read again is answered from the list as it is now: after the list is set anew (other
// values, other ids, an emptied list given back) each rank read before is the new list's, from
// both ends, near them and far from them.
TEST(LazyRank, ARankReadAgainIsTheCurrentListsRank) {
  const std::vector<float> value{0, 5, 9, 1, 7, 3, 8};
  std::vector<float> other = value;
  other[2] = -1, other[6] = 10;  // the largest and the smallest move
  core::LazyRank rank;
  const std::vector<std::int32_t> all{1, 2, 3, 4, 5, 6};
  const auto check = [&rank](const std::vector<float>& v, std::vector<std::int32_t> ids) {
    auto want = ids;
    core::rank_descending(v.data(), want);
    rank.set(v.data(), v.size(), std::move(ids));
    const auto m = std::int64_t(want.size());
    for (int twice = 0; twice < 2; ++twice)
      for (const std::int64_t r : {std::int64_t(1), std::int64_t(-1), std::int64_t(-2)}) {
        const std::int32_t expected = std::llabs(r) > m ? 0 : want[std::size_t(r >= 1 ? r - 1 : m + r)];
        EXPECT_EQ(rank.at(r), expected) << "rank " << r << (twice ? " read again" : "");
      }
  };
  check(value, all);
  check(other, all);                               // the same ids, other values
  check(other, {1, 4, 5});                         // other ids
  std::vector<std::int32_t> given_back = rank.take_ids();
  EXPECT_EQ(rank.at(1), 0) << "the list emptied";
  EXPECT_EQ(rank.at(-1), 0) << "the list emptied";
  check(value, std::move(given_back));            // its buffer, emptied: no rank
  check(value, {6, 5, 4, 3, 2, 1});                // ids in another order
}

}  // namespace
