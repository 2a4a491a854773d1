// The node selection command as the node-generation tests need it, until the selection
// commands exist: "nodesel,a,b" selects the nodes numbered a..b (script selection byte), and
// "nodesel,none" clears the selection.
#pragma once

#include <string>

#include "support/test_state.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/names.h"
#include "script/not_available.h"
#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "script/script_state.h"

inline void select_numbers_stand_in(State& st, std::int32_t i) {
  const auto& it = st.script.script_items;
  const bool none = script::lower_ascii(it[1]) == "none";
  const std::int32_t a = none ? 0 : script::Buf_to_Int(st, i, it[1]);
  const std::int32_t b = it[2].empty() ? a : script::Buf_to_Int(st, i, it[2]);
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) {
    const std::int32_t n = st.model.node_num[std::size_t(k)];
    st.model.node_flag[std::size_t(k)][2] = !none && n >= a && n <= b ? 1 : 0;
  }
}

// Handlers of this build with the selection stand-in; lives as long as the test's state.
struct SelectStandIn {
  script::CommandHandlers handlers = build_handlers();
  explicit SelectStandIn(State& st) {
    handlers.Set_nsel = &select_numbers_stand_in;
    st.handlers = handlers;
  }
};
