// Work spread over threads, and memory that is about to be filled: what the readers and writers
// of large models share.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace core {

// Runs fn(0) .. fn(parts - 1) side by side on threads kept for the program's life and on the
// calling thread, and returns when all are done. A batch started inside a piece, or while another
// thread's batch runs, runs on the calling thread alone, as do the pieces when no thread could be
// started (a busy machine). fn reports trouble through its own results; an exception it throws
// anyway (memory short) is thrown again on the calling thread once every piece is done.
void run_pieces(std::size_t parts, const std::function<void(std::size_t)>& fn);

// Runs f(begin, end) over [0, n) in contiguous ranges, one a thread as worker_count (read_file.h)
// gives them for n units from `serial_below` on. f reports trouble through its own results (an
// exception is thrown again on the calling thread, as run_pieces does).
void parallel_ranges(std::size_t n, std::size_t serial_below, const std::function<void(std::size_t, std::size_t)>& f);

// The same cut into many more ranges than threads, of at least `min_range` units where the
// threads allow (any size when the tuning forces the parallel path), taken by the threads as
// they free up: a thread the machine delays holds up one small range, not a share of the work.
// For work whose ranges cost the same at any size (lines read from a file).
void parallel_small_ranges(std::size_t n, std::size_t serial_below, std::size_t min_range,
                           const std::function<void(std::size_t, std::size_t)>& f);

// Folds [0, n) in the ranges of parallel_ranges: take(part, begin, end) folds rows [begin, end)
// into a part that starts as `init`, in row order; join(all, part) then folds the parts into one
// that starts as `init`, in row order too. With a join that agrees with the take (a largest and a
// smallest that keep the first of equal values, counts, marks), the result is that of one loop.
template <class Part, class Take, class Join>
Part fold_ranges(std::size_t n, std::size_t serial_below, const Part& init, Take take, Join join) {
  std::vector<std::pair<std::size_t, Part>> parts;
  std::mutex lock;
  parallel_ranges(n, serial_below, [&](std::size_t begin, std::size_t end) {
    Part part = init;
    take(part, begin, end);
    const std::lock_guard<std::mutex> hold(lock);
    parts.emplace_back(begin, std::move(part));
  });
  std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Part all = init;
  for (auto& p : parts) join(all, p.second);
  return all;
}

// Threads that stay for a series of batches, so that a batch costs no thread start: start()
// hands them fn(0) .. fn(parts - 1) and returns at once, while the calling thread does other
// work; wait() takes the parts not yet taken on the calling thread and returns when the batch is
// done, throwing the first exception a part threw. Each start() follows the wait() of the batch
// before.
class Crew {
 public:
  explicit Crew(std::size_t threads);
  ~Crew();
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  std::size_t threads() const { return threads_.size(); }
  void start(std::size_t parts, std::function<void(std::size_t)> fn);
  void wait();

 private:
  void serve();
  void take_parts(std::unique_lock<std::mutex>& lock);
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::function<void(std::size_t)> fn_;
  std::size_t parts_ = 0, next_ = 0, done_ = 0;
  std::uint64_t batch_ = 0;
  bool quit_ = false;
  // The first exception a part threw (memory short on a worker): wait() throws it on the
  // calling thread, where the action that started the batch reports it.
  std::exception_ptr failed_;
};

// Runs fn on a thread of its own, beside the calling thread, until join(): two independent reads
// side by side. The batches (run_pieces) started on that thread go to a second crew kept for the
// program's life, so that neither read's batches run on one thread because the other's run.
// fn must not throw.
class SideTask {
 public:
  explicit SideTask(std::function<void()> fn);
  ~SideTask() { join(); }
  SideTask(const SideTask&) = delete;
  SideTask& operator=(const SideTask&) = delete;
  void join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// Maps in the pages of [p, p + bytes) on several threads, without changing what they hold: for
// memory about to be filled (`Prefault::write`), whose first touch would otherwise fall on the one
// thread that fills it, or for a read-only file mapping about to be read through
// (`Prefault::read`). Does nothing where the system cannot do this, nor for a few pages.
enum class Prefault { read, write };
void prefault(const void* p, std::size_t bytes, Prefault access = Prefault::write);
// The same for several blocks at once, in one batch of the threads (a batch each would wake
// them once a block: the wake-ups cost processor time).
struct PrefaultBlock {
  const void* p;
  std::size_t bytes;
};
void prefault(std::initializer_list<PrefaultBlock> blocks, Prefault access = Prefault::write);

// A thread made with the object and kept, parked, between the jobs given to it: a job's start
// makes no thread. Making one changes the process's memory map (its stack), which waits while
// any other thread maps pages in (a mapping in beside a load holds the map for each huge page).
// Where no thread can be made, run() says so and the job is not run. The destructor waits for
// the job in hand and ends the thread.
class ParkedThread {
 public:
  ParkedThread();
  ~ParkedThread();
  ParkedThread(const ParkedThread&) = delete;
  ParkedThread& operator=(const ParkedThread&) = delete;
  // Starts job on the thread once the job before it has ended; false (job dropped) without one.
  bool run(std::function<void()> job);
  // Returns once the job given last has ended.
  void wait();

 private:
  void serve();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false, quit_ = false;
  std::thread thread_;
};

// Maps in the pages of blocks about to be filled on a thread of its own, while the caller goes
// on with other work that leaves cores idle. Each block is cut into `lanes` equal spans, taken
// a huge page of each span in turn, so that pieces of work filling the spans side by side each
// find the start of theirs mapped in. stop() ends the mapping after the page at hand and joins
// the thread (the destructor too): the blocks must stay mapped until then.
class BackgroundPrefault {
 public:
  BackgroundPrefault() = default;
  ~BackgroundPrefault() { stop(); }
  BackgroundPrefault(const BackgroundPrefault&) = delete;
  BackgroundPrefault& operator=(const BackgroundPrefault&) = delete;
  // Stops any mapping still going on, then starts this one (nothing where the system cannot
  // prefault or no thread can be started).
  void start(std::vector<PrefaultBlock> blocks, std::size_t lanes);
  void stop();

 private:
  std::atomic<bool> stop_{false};
  ParkedThread thread_;
};

// Work cut into pieces 0, 1, ... that a thread of its own takes in order while the caller goes
// on, a piece at a time while a core is left beside the threads running the program's batches
// (run_pieces) and the caller: work done on the cores that the caller's stretches on one thread
// and the ends of its batches leave idle, without taking a core from its batches.
// stop() ends the taking, waits for the piece under way (small pieces keep that short) and says
// how many pieces are done: always the first ones, the others never started. What the pieces
// read and write must stay put until then.
class IdlePieces {
 public:
  IdlePieces() = default;
  ~IdlePieces() { stop(); }
  IdlePieces(const IdlePieces&) = delete;
  IdlePieces& operator=(const IdlePieces&) = delete;
  // Stops any earlier work, then starts work(k) for k = 0 .. count - 1 (none where no thread
  // can be started). work must not throw.
  void start(std::size_t count, std::function<void(std::size_t)> work);
  // The count of pieces done, 0 .. count, of the last start (0 before any).
  std::size_t stop();

 private:
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> next_{0};
  std::size_t count_ = 0;
  ParkedThread thread_;
};

}  // namespace core
