// The deck-title metadata field of the current run: the codec's writer fed with the script's
// named values (term qz_tit of an output text line).
#pragma once

#include <string>

struct State;

namespace output {

// " Tv,..." from the title values and the script names node_s1, nd4, k_tai, sui_atu_qqv,
// shoki_ondo_qv, young, bouch, poason, agousei, MPA, jondo_1, jondo_2 and jondo_3 (evaluated as
// expressions of line 0: an undefined name stops the run).
std::string Title_qv_ovant(State& st);

}  // namespace output
