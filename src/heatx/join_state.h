// What the join of a second exchanger model keeps besides the spare rows of the model tables:
// the row offset of the kept copy and the import store, and the seam references of both models
// (index 0 the current model, 1 the imported one). A part of the state of its own (State::join),
// so that only the join's code includes it.
#pragma once

#include <cstdint>

namespace heatx {

struct JoinState {
  // Row offset of the kept copy and of the import store in the node and element tables.
  std::int32_t ie_max = 500000;
  double buffa_migi_x[2] = {0, 0};  // smallest x of the seam reference band
  double buffa_hida_x[2] = {0, 0};  // largest x of the seam reference band
  double buffa_pipe_x[2] = {0, 0};  // largest plus smallest x of the pipe band
};

}  // namespace heatx
