// Element output commands: the NASTRAN card words, the Abaqus / CalculiX / FrontISTR words, the
// ELF words, NISA, ANSYS and Marc. They check the script selection and record a snapshot of it in
// the output plan; the element writers put the members into the deck when the model is saved.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace output {

// output...elem / 要素出... with a NASTRAN, Abaqus, CalculiX, FrontISTR or ELF word: one kind
// of connectivity among the selected elements.
void Set_eout_Quad4(State& st, std::int32_t i);
// NISA and ANSYS element words: any selected elements.
void Set_eout_ansys(State& st, std::int32_t i);
// Marc elements with unit number knum, fixed columns (kType 60) or comma separated (61).
void Set_eout_Marc(State& st, std::int32_t i, std::int32_t knum, std::int32_t kType);

// The Marc line end: buf without its final "c" (any case) and the blanks before it. A buf not
// ending in c comes back unchanged, after the message (for script line 0).
std::string c_jyokyo(State& st, const std::string& buf);

// Whether element e is a member of the snapshot of description d.
bool element_member(const State& st, std::int32_t d, std::int32_t e);

}  // namespace output

namespace output {

// Appends integer v as the deck writers format it with integer width keta_int.
void append_int(std::string& line, std::int32_t v, std::int32_t keta_int);
// The k-th midside node of a second-order element e (stored as a real in result_table), 0
// when there is none.
std::int32_t midside_node(const State& st, std::int32_t e, std::int32_t k);
// The node-count code of element e (elem_attr column 0), taken from its slots while the
// column has not been filled.
std::int32_t node_count_code(const State& st, std::int32_t e);
// A progress point of a writer at element e: shows it, lets pending messages run and answers
// whether a stop was asked.
bool progress_stop(State& st, std::int32_t e);

}  // namespace output
