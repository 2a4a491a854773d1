// NASTRAN element cards, written at save time for the members of an element description:
// CQUAD4, CQUADR, CHEXA (8 or 20 nodes), CPENTA (6 or 15) and CTETRA (4 or 10), free field with
// continuation lines beginning ",".
#pragma once

#include <cstdint>

#include "output/writer_status.h"

struct State;
namespace platform {
class LineWriter;
}

namespace output {

enum class NastranCard : std::uint8_t { quad4, quadr, hexa8, hexa20, penta6, penta15, tetra4, tetra10 };

// The card of an entry's op code; false when the code names no NASTRAN card.
bool nastran_card_of(std::int32_t op_code, NastranCard& card);

// Writes the cards of description out_plan_counts[0]; i1..i3 are the entry's line, script slot
// and file count.
WriterStatus Save_Elem_NASTRAN(State& st, platform::LineWriter& deck, NastranCard card, std::int32_t i1,
                               std::int32_t i2, std::int32_t i3);

}  // namespace output
