// Element-surface sets: named lists of element faces (element index + face number / 100),
// shown by flagging their elements and the nodes of the named faces.
#pragma once

#include <cstdint>

struct State;

namespace view {

// First and last entry of surface set j in faceset_faces.
std::int32_t get_j1(const State& st, std::int32_t j);
std::int32_t get_j2(const State& st, std::int32_t j);
// Decodes an entry: element index and face number, both rounded halves to even.
struct SurfaceEntry {
  std::int32_t elem = 0;
  std::int32_t face = 0;
};
SurfaceEntry decode_surface_entry(double x);
// Whether the stored faces use Mentat's numbering from 0: the face label says so, or a face 0
// is stored while the last model came from a Marc deck (then the label is set).
bool mentat_numbering(State& st);
// Clears byte 1 of every element and node flag, then flags the elements of set j and the nodes
// of the faces the current solver's face numbers name (f + 1 with Mentat numbering). Entries
// of elements that do not exist flag nothing.
void flag_surface_set(State& st, std::int32_t j, bool mentat);
// Shows the set panels of the main window once sets exist.
void neset_visible(State& st);

}  // namespace view
