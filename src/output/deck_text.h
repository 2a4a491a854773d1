// Deck text built in large blocks: a growing byte buffer that integers are formatted into by
// hand (no string per line, no stream), and a driver that formats the lines of a block in chunks
// (on one thread or several) and writes each chunk with one call, in order.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {
class LineWriter;
}

namespace output {

// The bytes of one chunk of deck lines.
class alignas(64) DeckText {
 public:
  // Room for at least n more bytes; put_* calls within that room need no further check.
  void reserve_more(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
  }
  void put(char c) {
    reserve_more(1);
    data_[size_++] = c;
  }
  void put(std::string_view s) {
    if (s.empty()) return;  // an empty view may carry no buffer, and memcpy must not see a null one
    reserve_more(s.size());
    std::memcpy(data_.get() + size_, s.data(), s.size());
    size_ += s.size();
  }
  // The first n (at most 32) bytes of p, which has 32 readable bytes: one fixed-size copy
  // instead of a library call for the short pieces most lines are made of.
  void put_padded(const char* p, std::size_t n) {
    reserve_more(32);
    std::memcpy(data_.get() + size_, p, 32);
    size_ += n;
  }
  // Integer v as the deck writers format it with integer width keta_int: plain digits for 0,
  // else the digits filled to the width (zeros after the sign for a positive width, blanks
  // before it for a negative one), as core::Num_keta.
  void put_int(std::int32_t v, std::int32_t keta_int);
  // Node number v as core::henkan_nnn gives it: right-aligned in eight places, with at least
  // one blank before it; nothing for a negative number.
  void put_nnn(std::int32_t v);
  // The line end of every deck: CR LF.
  void end_line() {
    reserve_more(2);
    data_[size_++] = '\r';
    data_[size_++] = '\n';
  }
  std::string_view view() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }

 private:
  void grow(std::size_t n);
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// How write_chunks cuts the work: elements per chunk and the number of threads (chunks
// formatted at once). With several, workers format while the calling thread only writes; beyond
// four the writing is the limit and more workers only wait (measured on a million-element save).
struct ChunkPlan {
  std::int32_t chunk = 16384;
  std::int32_t threads = 0;  // 0: the hardware's count, at most 4; one below four chunks of work
};

// How write_chunks ended: stopped at a progress point, or refused at element failed_at (0:
// none). written_to is the last element whose text reached the deck.
struct ChunkOutcome {
  bool stopped = false;
  std::int32_t failed_at = 0;
  std::int32_t written_to = 0;
};

// Formats elements 1..count into the deck. format(first, last, text) appends the lines of
// elements first..last in order and returns 0, or the first element it refuses (its text is
// then not written, nor anything after it). format runs on worker threads and may only read.
// progress(e) runs on this thread before each batch of chunks, with no worker running, from
// element e on; it answers whether to stop.
ChunkOutcome write_chunks(platform::LineWriter& deck, std::int32_t count,
                          const std::function<std::int32_t(std::int32_t, std::int32_t, DeckText&)>& format,
                          const std::function<bool(std::int32_t)>& progress, ChunkPlan plan = {});

}  // namespace output
