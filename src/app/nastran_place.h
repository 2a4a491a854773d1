// Placement of a NASTRAN deck added to the model in memory: the added nodes (numbers above the
// node-number base of the read) are moved along x to lie beside the old model.
#pragma once

#include <cstdint>

struct State;

namespace app {

// Moves every added node (number > read_nodemax_base) by the x distance between the largest x
// of the old nodes and the smallest x of the added nodes, both measured within 4 model units
// of the old model's lowest and highest y. Changes x coordinates only.
void Idou(State& st, std::int32_t read_nodemax_base);

}  // namespace app
