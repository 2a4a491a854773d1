#include "core/parallel.h"

#include "core/read_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace core {

namespace {

// Threads kept for the program's life: starting and joining a thread for every piece cost about
// a millisecond a batch on this kind of machine, as much as the work of many batches.
Crew& shared_crew() {
  static Crew crew(core_threads() - 1);
  return crew;
}
std::mutex& shared_crew_lock() {
  static std::mutex lock;
  return lock;
}
// Set while this thread runs a piece of a batch of the shared crew.
thread_local bool in_shared_piece = false;

}  // namespace

void run_pieces(std::size_t parts, const std::function<void(std::size_t)>& fn) {
  if (parts == 0) return;
  // A batch inside a piece, or beside another thread's batch, runs on the calling thread.
  std::unique_lock<std::mutex> hold(shared_crew_lock(), std::defer_lock);
  if (parts == 1 || in_shared_piece || !hold.try_lock()) {
    for (std::size_t k = 0; k < parts; ++k) fn(k);
    return;
  }
  Crew& crew = shared_crew();
  crew.start(parts, [&fn](std::size_t k) {
    in_shared_piece = true;
    fn(k);
    in_shared_piece = false;
  });
  crew.wait();
}

void parallel_ranges(std::size_t n, std::size_t serial_below, const std::function<void(std::size_t, std::size_t)>& f) {
  const std::size_t threads = worker_count(n, serial_below);
  const std::size_t step = (n + threads - 1) / threads;
  if (step == 0) return;
  run_pieces((n + step - 1) / step, [&](std::size_t k) { f(k * step, std::min(n, (k + 1) * step)); });
}

Crew::Crew(std::size_t threads) {
  threads_.reserve(threads);
  try {
    for (std::size_t k = 0; k < threads; ++k) threads_.emplace_back([this] { serve(); });
  } catch (const std::system_error&) {
    // Fewer threads to be had: the ones started do the work.
  }
}

Crew::~Crew() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void Crew::start(std::size_t parts, std::function<void(std::size_t)> fn) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fn_ = std::move(fn);
    parts_ = parts;
    next_ = done_ = 0;
    ++batch_;
  }
  wake_.notify_all();
}

void Crew::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The calling thread takes parts too rather than only wait (all of them when the crew has no
  // thread).
  take_parts(lock);
  finished_.wait(lock, [this] { return done_ == parts_; });
}

void Crew::take_parts(std::unique_lock<std::mutex>& lock) {
  // Parts are taken one at a time until the batch has none left.
  while (next_ < parts_) {
    const std::size_t k = next_++;
    lock.unlock();
    fn_(k);
    lock.lock();
    if (++done_ == parts_) finished_.notify_all();
  }
}

void Crew::serve() {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || (batch_ != seen && next_ < parts_); });
    if (quit_) return;
    take_parts(lock);
    seen = batch_;
  }
}

void prefault(const void* p, std::size_t bytes, Prefault access) {
#if defined(MADV_POPULATE_READ) && defined(MADV_POPULATE_WRITE)
  constexpr std::uintptr_t kPage = 4096, kPiece = std::uintptr_t(2) << 20;
  const int advice = access == Prefault::read ? MADV_POPULATE_READ : MADV_POPULATE_WRITE;
  const auto from = reinterpret_cast<std::uintptr_t>(p) & ~(kPage - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes + kPage - 1) & ~(kPage - 1);
  // A few pages fault in faster than the threads and the advice are set up.
  if (to <= from + 4 * kPage) return;
  parallel_ranges((to - from + kPiece - 1) / kPiece, 4, [&](std::size_t b, std::size_t e) {
    const std::uintptr_t lo = from + b * kPiece, hi = std::min<std::uintptr_t>(to, from + e * kPiece);
    if (hi > lo) ::madvise(reinterpret_cast<void*>(lo), hi - lo, advice);
  });
#else
  (void)p, (void)bytes, (void)access;
#endif
}

}  // namespace core
