// The node and element counts of the main window's status bar, written after every model change.
#pragma once

struct State;

namespace script {

// Panel 1 of StatusBar1: the node count, the highest node number (Japanese) and the element
// count; in ELF mode (rsol_elf checked) the Japanese text adds the number of solids.
void show_en(State& st);
void show_en_elf(State& st);
// True when an element counts as a solid in the ELF count: eight corner slots filled (not a
// second-order shell, whose type is negative) or ten.
bool elf_solid(const int* conn, const int* attr);

}  // namespace script
