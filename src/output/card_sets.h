// Node and element card sets: templates of the script's own card lines (constraints, loads,
// set lists, whole element cards), recorded as one to six node cards or one to four element
// cards with a snapshot of the selection, and written at save time for every member node (by
// node number) or member element (in table order), one line per card.
#pragma once

#include <cstdint>
#include <string>

#include "output/writer_status.h"

struct State;
namespace platform {
class LineWriter;
}

namespace output {

// output...node_card / 節点出力カード: card n (item 1) of a node set, template item 2.
void Set_Node_card(State& st, std::int32_t i);
// output...elem_card / 要素出力カード: card n of an element set, template item 2, kind check
// word item 5.
void Set_Elem_Card(State& st, std::int32_t i);

// The writers of the set of description out_plan_counts[0] and set out_plan_counts[2]; line,
// slot and fileno are the entry's operands, marc the Marc variant (last member without its c).
WriterStatus Save_Node_Card(State& st, platform::LineWriter& deck, std::int32_t line, std::int32_t slot,
                            std::int32_t fileno, bool marc);
WriterStatus Save_Elem_card(State& st, platform::LineWriter& deck, std::int32_t line, std::int32_t slot,
                            std::int32_t fileno, bool marc);

// Quick expansions of a template for the current card state: the card words replaced by their
// text, the quoted pieces joined; nothing is evaluated.
std::string buf_to_bufn(const State& st, const std::string& templ);
std::string buf_to_bufe(const State& st, const std::string& templ);

}  // namespace output
