// The script's selection of elements as the element commands read it: byte 2 of an element's
// flag row is set when the script selected it.
#pragma once

#include <cstdint>

#include "core/model_tables.h"

namespace mesh {

// Flag byte of the script's selection.
constexpr int kScriptSelection = 2;

inline bool elem_selected(const core::ModelTables& m, std::int32_t e) {
  return m.elem_flag[std::size_t(e)][kScriptSelection] != 0;
}

// A new element (a copy) is not selected.
inline void elem_unselect(core::ModelTables& m, std::int32_t e) { m.elem_flag[std::size_t(e)][kScriptSelection] = 0; }

}  // namespace mesh
