#include "output/deck_text.h"

#include <algorithm>
#include <barrier>
#include <system_error>
#include <thread>
#include <vector>

#include "core/read_file.h"
#include "platform/files.h"

namespace output {

namespace {

// "00" .. "99": two digits a step.
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = char('0' + i / 10);
      text[2 * i + 1] = char('0' + i % 10);
    }
  }
};
constexpr DigitPairs kPairs;

// Writes the digits of u so that they end just before `end`; the first digit.
char* digits_before(char* end, std::uint32_t u) {
  while (u >= 100) {
    const std::uint32_t r = u % 100;
    u /= 100;
    end -= 2;
    std::memcpy(end, kPairs.text + 2 * r, 2);
  }
  if (u >= 10) {
    end -= 2;
    std::memcpy(end, kPairs.text + 2 * u, 2);
  } else {
    *--end = char('0' + u);
  }
  return end;
}

// The number of decimal digits of u, from its bit width: no loop.
int digit_count(std::uint32_t u) {
  static constexpr std::uint32_t kPowers[] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
  const int bits = 32 - __builtin_clz(u | 1);
  const int guess = (bits * 1233) >> 12;  // log10(2) ~ 1233 / 4096: the count or one less
  return std::max(guess + (u >= kPowers[guess] ? 1 : 0), 1);  // 0 has one digit
}

}  // namespace

void DeckText::grow(std::size_t n) {
  const std::size_t capacity = std::max({capacity_ * 2, size_ + n, std::size_t(1) << 16});
  std::unique_ptr<char[]> data(new char[capacity]);  // not zeroed: every byte is written before use
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void DeckText::put_int(std::int32_t v, std::int32_t keta_int) {
  // At most 15 fill characters, a sign and ten digits.
  reserve_more(32);
  char* out = data_.get() + size_;
  if (keta_int == 0 && v >= 0) {  // the usual case: the digits alone
    const int count = digit_count(std::uint32_t(v));
    digits_before(out + count, std::uint32_t(v));
    size_ += std::size_t(count);
    return;
  }
  const bool negative = v < 0;
  const std::uint32_t u = negative ? 0u - std::uint32_t(v) : std::uint32_t(v);
  const std::int64_t count = digit_count(u);
  std::int64_t fill = 0, width = keta_int;
  if (keta_int != 0) {
    // The sign takes one place of the width.
    if (negative) {
      if (width >= 2) --width;
      else if (width <= -2) ++width;
    }
    fill = (width < 0 ? -width : width) - count;
    if (fill < 1 || fill > 15) fill = 0;
  }
  if (fill != 0 && width < 0) out = std::fill_n(out, fill, ' ');
  if (negative) *out++ = '-';
  if (fill != 0 && width > 0) out = std::fill_n(out, fill, '0');
  out += count;
  digits_before(out, u);
  size_ = std::size_t(out - data_.get());
}

void DeckText::put_nnn(std::int32_t v) {
  if (v < 0) return;
  reserve_more(16);
  char* out = data_.get() + size_;
  const int count = digit_count(std::uint32_t(v));
  const int blanks = std::max(8 - count, 1);
  std::memset(out, ' ', std::size_t(blanks));
  digits_before(out + blanks + count, std::uint32_t(v));
  size_ += std::size_t(blanks + count);
}

ChunkOutcome write_chunks(platform::LineWriter& deck, std::int32_t count,
                          const std::function<std::int32_t(std::int32_t, std::int32_t, DeckText&)>& format,
                          const std::function<bool(std::int32_t)>& progress, ChunkPlan plan) {
  ChunkOutcome outcome;
  const std::int64_t chunk = std::max(plan.chunk, 1);
  const std::int64_t chunks = (std::int64_t(std::max(count, 0)) + chunk - 1) / chunk;
  std::int64_t threads = plan.threads;
  // The program's one thread rule, at most four (see ChunkPlan).
  if (threads <= 0) threads = std::min<std::int64_t>(std::int64_t(core::worker_count(std::size_t(chunks), 4)), 4);
  threads = std::clamp<std::int64_t>(threads, 1, std::max<std::int64_t>(chunks, 1));
  // Two sets of chunk texts: the batch being formatted, and the one before it, which this
  // thread writes meanwhile.
  const auto width = static_cast<std::size_t>(threads);
  std::vector<DeckText> texts[2] = {std::vector<DeckText>(width), std::vector<DeckText>(width)};
  std::vector<std::int32_t> failed[2] = {std::vector<std::int32_t>(width), std::vector<std::int32_t>(width)};
  auto last_of = [&](std::int64_t c) { return std::int32_t(std::min<std::int64_t>((c + 1) * chunk, count)); };
  auto size_of = [&](std::int64_t batch) { return std::min(threads, chunks - batch); };
  // The formatted batch from chunk `batch` (text set `set`) in element order, up to a refused
  // chunk; whether it was whole.
  auto write_batch = [&](std::int64_t batch, int set) {
    for (std::int64_t t = 0; t < size_of(batch); ++t) {
      if (failed[set][std::size_t(t)] != 0) {
        outcome.failed_at = failed[set][std::size_t(t)];
        return false;
      }
      deck.write(texts[set][std::size_t(t)].view());
      outcome.written_to = last_of(batch + t);
    }
    return true;
  };
  auto refused = [&](std::int64_t batch, int set) {
    for (std::int64_t t = 0; t < size_of(batch); ++t)
      if (failed[set][std::size_t(t)] != 0) return true;
    return false;
  };
  auto run = [&](std::int64_t batch, int set, std::int64_t t) {
    if (t >= size_of(batch)) return;
    DeckText& text = texts[set][std::size_t(t)];
    text.clear();
    failed[set][std::size_t(t)] = format(std::int32_t((batch + t) * chunk + 1), last_of(batch + t), text);
  };
  // With more than one thread, `threads` workers format each batch while this thread writes the
  // batch before it: the writing is the larger share. The workers live for the whole block:
  // each batch starts at `start` and ends at `done`, so no worker runs while this thread checks
  // progress. (A thread per batch cost more than the formatting it took over.)
  std::int64_t current = 0;
  int current_set = 0;
  bool quit = false;
  const std::int64_t wanted = threads > 1 ? threads : 0;
  std::barrier start(wanted + 1), done(wanted + 1);
  std::vector<std::thread> pool;
  pool.reserve(std::size_t(wanted));
  for (std::int64_t t = 0; t < wanted; ++t) {
    try {
      pool.emplace_back([&, t] {
        for (;;) {
          start.arrive_and_wait();
          if (quit) return;
          run(current, current_set, t);
          done.arrive_and_wait();
        }
      });
    } catch (const std::system_error&) {
      break;  // fewer threads to be had: this one formats the rest of each batch
    }
  }
  const auto workers = std::int64_t(pool.size());
  // Workers that could not be started still count at the barriers: this thread stands in for them.
  for (std::int64_t t = workers; t < wanted; ++t) {
    start.arrive_and_drop();
    done.arrive_and_drop();
  }
  std::int64_t pending = -1;  // the formatted batch not yet written
  int set = 0;
  auto finish = [&] {
    quit = true;
    start.arrive_and_wait();
    for (std::thread& worker : pool) worker.join();
  };
  for (std::int64_t batch = 0; batch < chunks; batch += threads, set ^= 1) {
    const int pending_set = set ^ 1;
    // A refused chunk ends the block before anything more is formatted.
    if (pending >= 0 && refused(pending, pending_set)) {
      write_batch(pending, pending_set);
      finish();
      return outcome;
    }
    // Progress and the stop button only while no worker reads the tables.
    if (progress(std::int32_t(batch * chunk + 1))) {
      if (pending >= 0) write_batch(pending, pending_set);
      outcome.stopped = true;
      finish();
      return outcome;
    }
    current = batch;
    current_set = set;
    start.arrive_and_wait();
    if (pending >= 0) write_batch(pending, pending_set);
    for (std::int64_t t = workers; t < threads; ++t) run(batch, set, t);
    done.arrive_and_wait();
    pending = batch;
  }
  finish();
  if (pending >= 0) write_batch(pending, set ^ 1);
  return outcome;
}

}  // namespace output
