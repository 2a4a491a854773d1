#include "core/read_memory.h"

#include "core/parallel.h"
#include "core/read_file.h"
#include "platform/huge_pages.h"

namespace core {

void rows_to_write(std::initializer_list<RowRun> runs) {
  // At most four runs a call (a node row, its coordinates, a set column, a lookup; or an
  // element's connectivity and attributes): one batch of the threads for all of them.
  PrefaultBlock blocks[4] = {};
  std::size_t n = 0;
  for (const RowRun& r : runs) {
    if (r.first == nullptr || r.rows == 0) continue;
    if (n == std::size(blocks)) {
      prefault({blocks[0], blocks[1], blocks[2], blocks[3]});
      n = 0;
    }
    blocks[n++] = {r.first, r.rows * r.row_bytes};
  }
  if (n > 0) prefault({blocks[0], blocks[1], blocks[2], blocks[3]});
}

RowsBeside::RowsBeside() = default;
RowsBeside::~RowsBeside() { finish(); }

void RowsBeside::start(std::initializer_list<RowRun> runs) {
  finish();
  std::size_t n = 0;
  for (const RowRun& r : runs) {
    if (n < std::size(runs_)) runs_[n++] = r;
    else rows_to_write({r});  // past four: mapped in first
  }
  for (; n < std::size(runs_); ++n) runs_[n] = {};
  const auto map = [this] { rows_to_write({runs_[0], runs_[1], runs_[2], runs_[3]}); };
  if (read_tuning().threads == ReadTuning::Threads::serial) return map();
  // Its batch goes to the side crew (or runs on its own thread while another read holds that),
  // not to the crew the writer's next batch needs.
  task_ = std::make_unique<SideTask>(map);
}

void RowsBeside::finish() {
  if (task_) task_->join();
  task_.reset();
}

void to_fill(const void* p, std::size_t bytes) {
  if (p != nullptr) platform::prefer_huge_pages(p, bytes);
}

}  // namespace core
