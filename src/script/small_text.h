// A byte buffer for the evaluator's working texts: the first few hundred bytes live inside the
// object, so evaluating a typical item allocates nothing; longer texts move to the heap.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace script {

class SmallText {
 public:
  static constexpr std::size_t kInline = 240;

  SmallText() = default;
  SmallText(const SmallText&) = delete;
  SmallText& operator=(const SmallText&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return ptr_; }
  char* data() { return ptr_; }
  char operator[](std::size_t k) const { return ptr_[k]; }
  char& operator[](std::size_t k) { return ptr_[k]; }
  char back() const { return ptr_[size_ - 1]; }
  std::string_view view() const { return {ptr_, size_}; }
  std::string_view view(std::size_t from, std::size_t to) const { return {ptr_ + from, to - from}; }

  void clear() { size_ = 0; }
  void reserve(std::size_t n) {
    if (n > cap_) grow(n);
  }
  void push_back(char c) {
    if (size_ == cap_) grow(size_ + 1);
    ptr_[size_++] = c;
  }
  void append(std::string_view s) {
    const std::size_t n = s.size();
    if (size_ + n > cap_) grow(size_ + n);
    char* to = ptr_ + size_;
    if (n <= 16) {  // the usual few bytes: cheaper than a call
      for (std::size_t k = 0; k < n; ++k) to[k] = s[k];
    } else {
      std::memcpy(to, s.data(), n);
    }
    size_ += n;
  }
  void assign(std::string_view s) {
    size_ = 0;
    append(s);
  }
  // Makes the text n bytes long with unspecified contents, for the caller to write.
  char* resize_for_overwrite(std::size_t n) {
    if (n > cap_) grow(n);
    size_ = n;
    return ptr_;
  }
  void truncate(std::size_t n) {
    if (n < size_) size_ = n;
  }

 private:
  void grow(std::size_t need) {
    std::size_t cap = cap_ * 2;
    if (cap < need) cap = need;
    auto p = std::make_unique<char[]>(cap);
    if (size_) std::memcpy(p.get(), ptr_, size_);
    heap_ = std::move(p);
    ptr_ = heap_.get();
    cap_ = cap;
  }

  char inline_[kInline];
  std::unique_ptr<char[]> heap_;
  char* ptr_ = inline_;
  std::size_t size_ = 0;
  std::size_t cap_ = kInline;
};

// A list of positions that lives inside the object while it is short.
template <class T, std::size_t N>
class SmallVec {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t k) { return heap_.empty() ? inline_[k] : heap_[k]; }
  T& back() { return (*this)[size_ - 1]; }
  T* data() { return heap_.empty() ? inline_ : heap_.data(); }
  void push_back(T v) {
    if (heap_.empty() && size_ < N) {
      inline_[size_++] = v;
      return;
    }
    if (heap_.empty()) heap_.assign(inline_, inline_ + size_);
    heap_.push_back(v);
    ++size_;
  }
  void pop_back() {
    --size_;
    if (!heap_.empty()) heap_.pop_back();
  }
  // n entries, each `fill`.
  void assign(std::size_t n, T fill) {
    size_ = 0;
    heap_.clear();
    for (std::size_t k = 0; k < n; ++k) push_back(fill);
  }

 private:
  T inline_[N];
  std::vector<T> heap_;
  std::size_t size_ = 0;
};

}  // namespace script
