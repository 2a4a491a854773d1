#include "post/listing_stretch.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "core/parallel.h"
#include "core/read_file.h"

namespace post {

bool Stretch::read(const core::ReadFile& file, std::size_t from, std::size_t to, std::size_t slack) {
  const std::size_t file_size = file.size();
  to = std::min(to, file_size);
  from = std::min(from, to);
  // One byte before the stretch tells whether its first byte starts a line.
  const std::size_t start = from > 0 ? from - 1 : 0;
  const std::size_t stop = std::min(file_size, to + slack);
  const std::size_t n = stop - start;
  if (n > capacity_) {
    buf_.reset(new char[n]);
    capacity_ = n;
  }
  if (!file.read_at(start, buf_.get(), n)) return false;
  base_ = start;
  end_ = buf_.get() + n;
  own_end_ = buf_.get() + (to - start);
  to_eof_ = stop == file_size;
  p_ = buf_.get();
  if (from > 0) {
    const void* nl = std::memchr(p_, '\n', n);
    p_ = nl ? static_cast<const char*>(nl) + 1 : end_;
  }
  lines = spilled = 0;
  cur = {};
  return true;
}

bool Stretch::next(bool own) {
  if (p_ >= end_ || (own && p_ >= own_end_)) return false;
  const void* nl = std::memchr(p_, '\n', std::size_t(end_ - p_));
  // A line cut off by the end of the buffer is not handed out, unless the file ends there.
  if (nl == nullptr && !to_eof_) return false;
  const char* e = nl ? static_cast<const char*>(nl) : end_;
  cur_offset = offset();
  if (p_ >= own_end_) ++spilled;
  const char* b = p_;
  p_ = nl ? e + 1 : end_;
  if (e > b && e[-1] == '\r') --e;
  cur = std::string_view(b, std::size_t(e - b));
  ++lines;
  return true;
}

std::int32_t first_marked_line(const core::ReadFile& file, std::size_t from, const std::function<std::int32_t(std::string_view)>& mark,
                               const std::function<void(std::int64_t)>& between) {
  // Stretches stay small enough for a thread's buffer to stay in its cache from one stretch to
  // the next, and start smaller still, so that a line near `from` is found at little cost.
  constexpr std::size_t kSlack = 64u << 10, kFirst = 64u << 10, kLargest = 1u << 20;
  const std::size_t size = file.size();
  // A short search is not worth the threads.
  const std::size_t threads = core::worker_count(size - std::min(from, size), 8u << 20);
  std::vector<std::size_t> starts;
  for (std::size_t at = from, width = kFirst, n = 1; at < size; ++n) {
    starts.push_back(at);
    at += width;
    if (n % threads == 0) width = std::min(4 * width, kLargest);
  }
  starts.push_back(size);
  const std::size_t count = starts.size() - 1;
  // Each thread takes the next stretch until one holds a marked line; stretches after the
  // earliest such one are not taken. Every stretch before it has been searched whole when the
  // threads are done, so its first marked line is the file's.
  std::vector<std::int32_t> found(count, 0);
  std::atomic<std::size_t> next{0}, earliest{count};
  std::atomic<std::int64_t> searched{0};
  const auto caller = std::this_thread::get_id();
  core::run_pieces(threads, [&](std::size_t) {
    Stretch s;
    for (;;) {
      const std::size_t k = next.fetch_add(1);
      if (k >= count || k > earliest.load()) return;
      std::int32_t m = 0;
      if (!s.read(file, starts[k], starts[k + 1], kSlack)) {
        m = -1;
      } else {
        while (m == 0 && s.next(true)) m = mark(s.cur);
        if (m == 0 && s.own_left()) m = -1;
      }
      if (m != 0) {
        found[k] = m;
        for (std::size_t e = earliest.load(); k < e && !earliest.compare_exchange_weak(e, k);) {
        }
        return;
      }
      searched += s.lines;
      // Messages and progress only on the calling thread.
      if (std::this_thread::get_id() == caller) between(searched.load());
    }
  });
  const std::size_t e = earliest.load();
  return e < count ? found[e] : 0;
}

}  // namespace post
