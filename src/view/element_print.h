// The fingerprint of the element tables that a face list's build reads (connectivity, attributes,
// marks and drawn marks of rows 1..elem_count) and of the node numbering. The element display's node marking, which reads
// the same rows, takes it first to know whether its marks are those of its last walk, and leaves
// it for the build of the same button's run, which takes it instead of a second pass.
#pragma once

#include <cstddef>
#include <cstdint>

struct State;
namespace core {
struct ModelTables;
}

namespace view {

// The fingerprint of the element tables' rows 1..elem_count and the node numbering, on several
// threads.
std::uint64_t element_rows_print(const core::ModelTables& m);

// While one lives, a pass over the elements may leave its fingerprint for a later build: its
// opener promises that nothing writes the element tables meanwhile (the code between reads
// them only). It leaves nothing behind when it ends.
class ElementRowsHeld {
 public:
  explicit ElementRowsHeld(const State& st);
  ~ElementRowsHeld();
  ElementRowsHeld(const ElementRowsHeld&) = delete;
  ElementRowsHeld& operator=(const ElementRowsHeld&) = delete;

 private:
  bool active_ = false;
};

// Whether a fingerprint offered now would be held (a holder is open for st).
bool element_rows_held(const State& st);
// The fingerprint a pass took of the current tables, held while the holder lives.
void offer_element_rows_print(const State& st, std::uint64_t print);
// The held fingerprint, taken once: only when one was offered for these tables (their places and
// counts the same) and no event ran since.
bool take_element_rows_print(const State& st, std::uint64_t& print);

}  // namespace view
