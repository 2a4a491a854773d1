// Whether one item of a script line (or an edit box or file field) has the form of a plain
// number before it is converted. Pure functions of the text.
#pragma once

#include <string>

namespace script {

// True when Buf has the form of a real: digits with at most one point, an exponent letter e/E
// followed by a digit or sign, signs at the start, after the exponent letter, before a point or
// before a digit that does not follow a digit, and blanks at either end or in pairs.
bool Floatcheck(const std::string& Buf);

// True when Buf, without blanks at its ends, is digits with an optional leading sign that is
// followed by at least one more character.
bool Intcheck(const std::string& Buf);

}  // namespace script
