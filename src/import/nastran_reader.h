// The NASTRAN bulk data reader: GRID cards, the element cards, cylindrical systems from CORD2C
// cards, the property to material numbers of PSHELL, PSOLID and PBAR cards, the node and element
// sets of the constraint and load cards, and the material comment block of this program's decks.
// Cards may be fixed 8-column, comma-separated or blank-separated, each card in its own form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct State;

namespace importer {

// Appends the deck's model to the tables. With `node_only` the read ends at the first element
// card (the batch runner's node count). A deck that cannot be read whole is reported with its
// file and line, and the model is put back as the call found it.
void Read_NEi_file(State& st, const std::string& path, bool node_only);

// The data fields of a card (its first line and the continuation lines given), whatever its
// form; field 0 is the card name, continuation marks are dropped.
std::vector<std::string> card_fields(std::string_view first, const std::vector<std::string_view>& continuations);

// One line of the material comment block into column kx (1..4) of you_poa_bou: the values
// between "#" marks are Young's modulus, Poisson's ratio and the expansion coefficient. A line
// of 20 characters or fewer clears the table. False when the expansion coefficient is 0.
bool read_you_poa_bou(State& st, std::string_view buf, int kx);

}  // namespace importer
