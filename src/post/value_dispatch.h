// The display value per node (node_plot_value) of the loaded result and the chosen item: the
// dispatch by solver kind, the simple setters, and the static stress mappings of NISA,
// NEi Nastran, Abaqus and CalculiX results.
#pragma once

#include <cstddef>
#include <cstdint>

struct State;

namespace post {

// Whether result flag `column` of node index `node` is set. The table holds a row per group or
// flag column and an entry per node index, as the output commands fill it.
bool flag_set(const State& st, std::size_t node, std::size_t column);

// The integer solver kind of the loaded result (halves to even; 57 with a .frd file is 40).
std::int32_t result_kind(const State& st);

// Fills node_plot_value for the current item; jj 11 (the panel) also recomputes the range.
void n_atai_set(State& st, std::int32_t jj);

// Whether the elements selected on the filter bar include a shell; colours the panel's surface
// combo white, light red when a shell was found, light green when a solid came before it.
bool shell_check(State& st);
// The same from the selected elements' kinds found already (Define_Max_Min_ee).
struct SelectedKinds;
bool shell_check_of(State& st, const SelectedKinds& first);

// The setters. Each returns false when it did not recognise the item (then every node's value
// is cleared, so that no stale picture remains).
bool Nisa_Heat_set(State& st);
bool Elf_Mag_set(State& st);
bool foam_set(State& st);
bool Marc_set_elem(State& st, std::int32_t columns);
bool CalculiX_Static_set_node(State& st);
bool ABAQUS_Static_set_Elem(State& st);
bool Nisa_Static_set(State& st);
bool NEi_Static_set_Node(State& st);
bool NEi_Static_set_Elem(State& st);

}  // namespace post
