// The title line that a heat listing repeats from its deck: in the exchanger edition its
// metadata field gives the model values of the exchanger back, and the deck title keeps the line
// for the thermal-stress deck made from the temperatures.
#pragma once

#include <cstddef>
#include <string>

struct State;

namespace post {

// Decodes `line`, whose marker begins at column `marker_column` (from 1), into the title values;
// the deck title becomes a blank and the line from the marker up to, not including, its last
// character. A field the decode cannot take is shown in a message box; the fields before it stay.
void take_listing_title(State& st, const std::string& line, std::size_t marker_column);

// The smoothing codes of the title's field 8 belong to the listing read: cleared before it.
void clear_title_codes(State& st);

}  // namespace post
