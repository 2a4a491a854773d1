// The command help: one entry that titles a command word, routes it to its text and shows the
// pictures that belong to it.
#pragma once

#include <string>

struct State;

namespace help {

// The routing row (1..22) that speaks for a command word, 0 when none does. Row order decides
// overlaps; keys compare CP932 bytes.
int route_row(const std::string& item);
// Shows the command help for `item`: blanks lines 3 to 20, titles line 0 and the caption, writes
// the routed text and shows the pictures.
void show_setumei_text(State& st, const std::string& item);
// Shows the pictures for `item` and divides the window height between text and pictures.
void list_idou(State& st, const std::string& item);

}  // namespace help
