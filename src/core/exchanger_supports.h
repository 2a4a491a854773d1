// What the exchanger's decks ask of its mesh about the body and the burner case: their extents,
// whether a property is present, the case's corner nodes and the stainless-steel body with its
// fixing points. The answers with node numbers go into the slots of the work triple xyz_work.
// Shared by the heat-transfer writers and the thermal-stress decks.
#pragma once

#include <cstdint>

struct State;

namespace core {

// Node index of node slot s of element e (0 for an empty slot or a number without node).
std::int32_t slot_node(State& st, std::int32_t e, std::int32_t s);
// The extent of the elements of property p (3 and 4 go together) along axis kx, slots 1 to 4.
double case_kenti_ymin(State& st, std::int32_t kx, std::int32_t p);
double case_kenti_ymax(State& st, std::int32_t kx, std::int32_t p);
// Whether some element's property lies in p1..p2.
bool real_kenti(const State& st, std::int32_t p1, std::int32_t p2);
// xyz_work slots 1..7: the burner case's corner and middle fixing nodes (node numbers).
void define_case_kado(State& st);
// Whether the body is of stainless steel; xyz_work slots 1..8: its eight fixing nodes.
bool sus_kantai_check(State& st);

}  // namespace core
