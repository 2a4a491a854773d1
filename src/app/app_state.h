// Program-wide start-up state: the model capacity and the instance role.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct AppState {
  bool bit64 = true;  // the build is 64-bit
  // Capacity (capa_record order).
  std::int32_t node_ele_max = 1000000;
  std::int32_t node_num_max = 3000000;
  std::int32_t node_ele_dat = 1000000;
  std::int32_t elem_men_max = 1000000;
  std::int32_t node_ele_set = 200;
  std::int32_t node_ele_out = 200;
  std::int32_t men_max = -4000000;  // -(face factor) * node_ele_max after start-up
};

}  // namespace app
