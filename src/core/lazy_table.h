// A table of fixed length whose storage is made at the first access of an entry, so that a
// state built for a test or a fuzz input pays nothing for the large tables it never touches.
// Until then every entry reads as a value-initialised T.
#pragma once

#include <cstddef>
#include <vector>

namespace core {

template <class T>
class LazyTable {
 public:
  explicit LazyTable(std::size_t n) : n_(n) {}
  std::size_t size() const { return n_; }
  bool allocated() const { return !v_.empty(); }
  T& operator[](std::size_t k) { return held()[k]; }
  const T& operator[](std::size_t k) const { return held()[k]; }

 private:
  std::vector<T>& held() const {
    if (v_.size() != n_) v_.resize(n_);
    return v_;
  }
  mutable std::vector<T> v_;
  std::size_t n_;
};

}  // namespace core
