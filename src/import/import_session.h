// What every import does around its reader: the capacity test the deck readers make while they
// read, the element sort of the set-carrying readers, and a copy of the model taken before the
// model is emptied, so that a read that fails puts the earlier model back whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace importer {

// True when the model being read has reached a limit: the largest of the last two node labels
// at N - 1, or the node or element count at C - 401. Then the message has been shown (message
// box in an interactive start) and script_error is set. No test below 10 nodes.
bool Exceed_limitation(State& st);
// Whether Exceed_limitation would stop the read now (it says nothing).
bool at_limitation(const State& st);

// Sorts the elements by element number when they are not strictly ascending; the element sets
// follow their elements.
void elem_reorder(State& st);

// The model as it stood before an import: nodes, elements, node and element sets and surface
// sets. Only the rows in use are copied.
class ModelSnapshot {
 public:
  explicit ModelSnapshot(const State& st);
  // Puts the model back as it was taken (the lookups are rebuilt by the caller's completion).
  void restore(State& st) const;

 private:
  std::int32_t node_count_ = 0, elem_count_ = 0, neset_count_ = 0;
  std::vector<std::int32_t> node_num_;
  std::vector<double> node_xyz_;
  std::vector<std::int32_t> elem_conn_, elem_attr_;
  std::vector<std::string> neset_names_, faceset_names_;
  std::vector<std::int32_t> neset_kind_, faceset_nface_;
  std::vector<std::uint8_t> set_member_;  // sets 0..neset_count, each rows 1..max(counts)
  std::vector<double> faceset_faces_;
};

}  // namespace importer
