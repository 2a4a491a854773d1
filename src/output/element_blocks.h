// The element blocks of NISA, Marc, Abaqus / CalculiX / FrontISTR and ANSYS decks, and the
// Abaqus element temperatures: the data lines for the members of an element description,
// written at save time (the keyword lines are text lines of the plan).
#pragma once

#include <cstdint>

#include "output/writer_status.h"

struct State;
namespace platform {
class LineWriter;
}

namespace output {

// NISA elements, first order (iid 1) or second order (iid 2, after the second-order conversion).
WriterStatus Save_Elem_nisa(State& st, platform::LineWriter& deck, std::int32_t iid);
// Marc connectivity lines of unit knum, fixed columns (ktype 60) or comma separated (61).
WriterStatus Save_elem_Marc(State& st, platform::LineWriter& deck, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                            std::int32_t ktype, std::int32_t knum);
// Abaqus / CalculiX / FrontISTR element lines: number, then the nodes.
WriterStatus Save_Elem_ABAQUS(State& st, platform::LineWriter& deck);
// Abaqus element temperatures from the nodes' temperatures; a node that does not exist is a
// refusal.
WriterStatus save_elem_ABAQUS_temp(State& st, platform::LineWriter& deck);
// ANSYS element lines with section, material and type lines where they change; shells whose
// thickness is not positive are reported (in the list file of a command-line start).
WriterStatus Save_Elem_ANSYS(State& st, platform::LineWriter& deck);

// The connectivity kind of the NISA and Marc blocks: 2, 3, 4, 6 or 8 by the filled slots.
std::int32_t block_kind(const std::int32_t* c);

}  // namespace output
