// ELF magnetic-field solver input (.meg): node lines MGR1/MGR2/MGR and element lines such as
// MMB8, MWL8 and MCO4, in the current layout or the older one a field shorter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace importer {

// Reads the mesh; the second node group is numbered behind the first when the two share numbers.
void Read_meg_file(State& st, const std::string& path, bool node_only);
// The same for element lines of the older layout (no material field).
void Read_meg_file_old(State& st, const std::string& path);
// The signed node count of an element keyword ("MMB8" 8, "MCO4" -4), 0 for none.
std::int32_t elf_elem_type(std::string_view text);

}  // namespace importer
