// The model tables, sized once from the capacity; row 0 of every table stays empty.
#pragma once

#include <cstdint>

namespace app {

struct ModelTables {
  std::int32_t node_count = 0;
  std::int32_t elem_count = 0;
  std::int32_t face_count = 0;
};

}  // namespace app
