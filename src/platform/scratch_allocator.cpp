#include "platform/scratch_allocator.h"

#include <cstdlib>

#include "platform/huge_pages.h"

namespace platform {

namespace {

constexpr std::size_t kHuge = kHugePage;

// Below a few huge pages the saving is small and the rounding up wasteful.
bool large(std::size_t bytes) { return bytes >= 4 * kHuge; }

std::size_t rounded(std::size_t bytes) { return (bytes + kHuge - 1) / kHuge * kHuge; }

}  // namespace

void* scratch_acquire(std::size_t bytes) {
  if (!large(bytes)) return ::operator new(bytes);
  void* p = std::aligned_alloc(kHuge, rounded(bytes));
  if (p == nullptr) throw std::bad_alloc();
  // Only advice: where huge pages are off the memory works as usual.
  prefer_huge_pages(p, rounded(bytes));
  return p;
}

void scratch_release(void* p, std::size_t bytes) noexcept {
  if (p == nullptr) return;
  if (!large(bytes)) {
    ::operator delete(p);
    return;
  }
  std::free(p);
}

}  // namespace platform
