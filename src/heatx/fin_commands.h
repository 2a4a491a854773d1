// The fin commands of the exchanger script: フィン作成 (fins, tube walls, joint bricks) and
// フィン壁設定 (the profile points on the side walls, handed to the script's arrays).
#pragma once

#include <cstdint>

struct State;

namespace heatx {

void Set_fin(State& st, std::int32_t i);
void Define_fin_kabe(State& st);

}  // namespace heatx
