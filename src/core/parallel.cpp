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
#include <utility>
#include <vector>

namespace core {

namespace {

// Threads kept for the program's life: starting and joining a thread for every piece cost about
// a millisecond a batch on this kind of machine, as much as the work of many batches. The lock
// gives the crew to one batch at a time.
struct CrewSlot {
  CrewSlot() : crew(core_threads() - 1) {}
  Crew crew;
  std::mutex lock;
};
// The program's crew, or the one of the threads a SideTask runs on.
CrewSlot& crew_slot(bool side) {
  if (side) {
    static CrewSlot slot;
    return slot;
  }
  static CrewSlot slot;
  return slot;
}
// Set while this thread runs a piece of a batch of the shared crew.
thread_local bool in_shared_piece = false;
// The threads running a piece of a batch now: IdlePieces takes a piece only while a core is left
// beside them and the thread of the windows.
std::atomic<int> busy_pieces{0};
// Set on a SideTask's thread: its batches go to the side crew.
thread_local bool on_side_task = false;

}  // namespace

void run_pieces(std::size_t parts, const std::function<void(std::size_t)>& fn) {
  if (parts == 0) return;
  // A batch inside a piece, or beside another thread's batch, runs on the calling thread.
  CrewSlot* slot = parts == 1 || in_shared_piece ? nullptr : &crew_slot(on_side_task);
  std::unique_lock<std::mutex> hold;
  if (slot) hold = std::unique_lock<std::mutex>(slot->lock, std::try_to_lock);
  if (!hold.owns_lock()) {
    // Every piece runs, as on the crew, and the first exception comes after them.
    std::exception_ptr failed;
    for (std::size_t k = 0; k < parts; ++k) {
      try {
        fn(k);
      } catch (...) {
        if (!failed) failed = std::current_exception();
      }
    }
    if (failed) std::rethrow_exception(failed);
    return;
  }
  Crew& crew = slot->crew;
  crew.start(parts, [&fn](std::size_t k) {
    struct Mark {
      Mark() {
        in_shared_piece = true;
        ++busy_pieces;
      }
      ~Mark() {
        in_shared_piece = false;
        --busy_pieces;
      }
    } mark;
    fn(k);
  });
  crew.wait();
}

void parallel_ranges(std::size_t n, std::size_t serial_below, const std::function<void(std::size_t, std::size_t)>& f) {
  const std::size_t threads = worker_count(n, serial_below);
  const std::size_t step = (n + threads - 1) / threads;
  if (step == 0) return;
  run_pieces((n + step - 1) / step, [&](std::size_t k) { f(k * step, std::min(n, (k + 1) * step)); });
}

void parallel_small_ranges(std::size_t n, std::size_t serial_below, std::size_t min_range,
                           const std::function<void(std::size_t, std::size_t)>& f) {
  if (n == 0) return;
  const std::size_t threads = worker_count(n, serial_below);
  if (threads == 1) {
    f(0, n);
    return;
  }
  // Sixteen ranges a thread leave a delayed thread's last range a sixteenth of its share.
  constexpr std::size_t kPerThread = 16;
  const std::size_t least = read_tuning().threads == ReadTuning::Threads::parallel ? 1 : std::max<std::size_t>(min_range, 1);
  const std::size_t ranges = std::clamp(n / least, threads, threads * kPerThread);
  const std::size_t step = (n + ranges - 1) / ranges;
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
  // Only as many threads as there are parts besides the caller's: a thread woken for no part
  // costs processor time (its wake-up and its sleep again) and gives nothing.
  const std::size_t helpers = std::min(parts > 0 ? parts - 1 : 0, threads_.size());
  if (helpers == threads_.size()) {
    wake_.notify_all();
  } else {
    for (std::size_t k = 0; k < helpers; ++k) wake_.notify_one();
  }
}

void Crew::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The calling thread takes parts too rather than only wait (all of them when the crew has no
  // thread).
  take_parts(lock);
  finished_.wait(lock, [this] { return done_ == parts_; });
  if (failed_) std::rethrow_exception(std::exchange(failed_, nullptr));
}

void Crew::take_parts(std::unique_lock<std::mutex>& lock) {
  // Parts are taken one at a time until the batch has none left.
  while (next_ < parts_) {
    const std::size_t k = next_++;
    lock.unlock();
    std::exception_ptr failed;
    try {
      fn_(k);
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    if (failed && !failed_) failed_ = failed;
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

SideTask::SideTask(std::function<void()> fn) {
  try {
    thread_ = std::thread([fn] {
      on_side_task = true;
      fn();
    });
  } catch (const std::system_error&) {
    // No thread to be had (a busy machine): the work is done before the caller goes on.
    fn();
  }
}

void prefault(const void* p, std::size_t bytes, Prefault access) { prefault({PrefaultBlock{p, bytes}}, access); }

void prefault(std::initializer_list<PrefaultBlock> blocks, Prefault access) {
#if defined(MADV_POPULATE_READ) && defined(MADV_POPULATE_WRITE)
  constexpr std::uintptr_t kPage = 4096, kPiece = std::uintptr_t(2) << 20;
  const int advice = access == Prefault::read ? MADV_POPULATE_READ : MADV_POPULATE_WRITE;
  // The pieces of every block, numbered one after the other.
  struct Span {
    std::uintptr_t from, to;
    std::size_t first;  // the number of its first piece
  };
  Span spans[8];
  std::size_t count = 0, pieces = 0;
  for (const PrefaultBlock& b : blocks) {
    const auto from = reinterpret_cast<std::uintptr_t>(b.p) & ~(kPage - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(b.p) + b.bytes + kPage - 1) & ~(kPage - 1);
    // A few pages fault in faster than the threads and the advice are set up.
    if (b.p == nullptr || to <= from + 4 * kPage) continue;
    if (count == std::size(spans)) {
      prefault({b}, access);
      continue;
    }
    spans[count++] = {from, to, pieces};
    pieces += (to - from + kPiece - 1) / kPiece;
  }
  if (pieces == 0) return;
  parallel_ranges(pieces, 4, [&](std::size_t b, std::size_t e) {
    for (std::size_t s = 0; s < count; ++s) {
      const Span& sp = spans[s];
      const std::size_t n = (sp.to - sp.from + kPiece - 1) / kPiece;
      const std::size_t lo = std::max(b, sp.first), hi = std::min(e, sp.first + n);
      if (lo >= hi) continue;
      const std::uintptr_t a = sp.from + (lo - sp.first) * kPiece, z = std::min<std::uintptr_t>(sp.to, sp.from + (hi - sp.first) * kPiece);
      if (z > a) ::madvise(reinterpret_cast<void*>(a), z - a, advice);
    }
  });
#else
  (void)blocks, (void)access;
#endif
}

void BackgroundPrefault::start(std::vector<PrefaultBlock> blocks, std::size_t lanes) {
  stop();
#if defined(MADV_POPULATE_WRITE)
  constexpr std::uintptr_t kPage = 4096, kPiece = std::uintptr_t(2) << 20;
  // The huge pages of each lane of each block, in the order they are taken.
  struct Span {
    std::uintptr_t from, to;
  };
  std::vector<Span> lane_spans;
  lanes = std::max<std::size_t>(lanes, 1);
  for (const PrefaultBlock& b : blocks) {
    if (b.p == nullptr || b.bytes == 0) continue;
    const auto from = reinterpret_cast<std::uintptr_t>(b.p) & ~(kPage - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(b.p) + b.bytes + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t step = ((to - from) / lanes + kPiece - 1) & ~(kPiece - 1);
    for (std::uintptr_t a = from; a < to; a += std::max(step, kPiece)) lane_spans.push_back({a, std::min(to, a + std::max(step, kPiece))});
  }
  if (lane_spans.empty()) return;
  stop_ = false;
  // Without a thread the pages are mapped in by whoever fills them.
  thread_.run([this, spans = std::move(lane_spans)] {
    for (std::uintptr_t k = 0;; k += kPiece) {
      bool more = false;
      for (const Span& s : spans) {
        if (stop_.load(std::memory_order_relaxed)) return;
        const std::uintptr_t a = s.from + k;
        if (a >= s.to) continue;
        more = true;
        ::madvise(reinterpret_cast<void*>(a), std::min(s.to, a + kPiece) - a, MADV_POPULATE_WRITE);
      }
      if (!more) return;
    }
  });
#else
  (void)blocks, (void)lanes;
#endif
}

void BackgroundPrefault::stop() {
  stop_ = true;
  thread_.wait();
}

void IdlePieces::start(std::size_t count, std::function<void(std::size_t)> work) {
  stop();
  count_ = count;
  next_ = 0;
  stop_ = false;
  if (count == 0) return;
  // Without a thread nothing is done beside: the owner does it all.
  thread_.run([this, work = std::move(work)] {
    // The normal priority, so that a stop waits for one piece, whatever else the machine runs
    // (a thread of the idle class may wait long for a core beside other busy programs).
    while (!stop_.load(std::memory_order_relaxed)) {
      if (std::size_t(busy_pieces.load(std::memory_order_relaxed)) + 1 >= core_threads()) {
        ::usleep(200);
        continue;
      }
      const std::size_t k = next_.fetch_add(1, std::memory_order_relaxed);
      if (k >= count_) return;
      work(k);
    }
  });
}

std::size_t IdlePieces::stop() {
  stop_ = true;
  thread_.wait();
  return std::min(next_.load(), count_);
}

ParkedThread::ParkedThread() {
  try {
    thread_ = std::thread([this] { serve(); });
  } catch (const std::system_error&) {
    // No thread to be had: run() says so.
  }
}

ParkedThread::~ParkedThread() {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool ParkedThread::run(std::function<void()> job) {
  if (!thread_.joinable()) return false;
  std::unique_lock<std::mutex> hold(mutex_);
  changed_.wait(hold, [this] { return !busy_; });
  job_ = std::move(job);
  busy_ = true;
  hold.unlock();
  changed_.notify_all();
  return true;
}

void ParkedThread::wait() {
  std::unique_lock<std::mutex> hold(mutex_);
  changed_.wait(hold, [this] { return !busy_; });
}

void ParkedThread::serve() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    changed_.wait(hold, [this] { return busy_ || quit_; });
    if (busy_) {
      // The job runs unlocked; what it held goes before the thread says it is done.
      std::function<void()> job = std::move(job_);
      hold.unlock();
      job();
      job = nullptr;
      hold.lock();
      busy_ = false;
      changed_.notify_all();
    } else if (quit_) {
      return;
    }
  }
}

}  // namespace core
