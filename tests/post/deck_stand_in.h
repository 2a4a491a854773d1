// The Abaqus/CalculiX deck reader as the result-loading tests need it, until the deck readers
// exist: *NODE and *ELEMENT blocks only (node numbers and coordinates, element numbers and the
// first ten nodes of each element), continuation lines ending with a comma included.
#pragma once

#include <sstream>
#include <string>

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "platform/files.h"
#include "script/script_state.h"
#include "support/test_state.h"

inline void deck_stand_in(State& st, const std::string& file, bool) {
  auto& m = st.model;
  const auto lines = platform::read_lines(st.plat, file);
  if (!lines) {
    st.script_error = true;
    return;
  }
  enum { kNone, kNode, kElem } block = kNone;
  std::string pending;
  auto element = [&](const std::string& text) {
    std::stringstream ss(text);
    std::string field;
    std::vector<std::int32_t> v;
    while (std::getline(ss, field, ','))
      if (field.find_first_not_of(" ") != std::string::npos) v.push_back(std::stoi(field));
    const auto e = std::size_t(++m.elem_count);
    m.elem_attr[e][4] = v[0];
    for (std::size_t k = 1; k < v.size() && k <= 10; ++k) m.elem_conn[e][k] = v[k];
  };
  for (const auto& l : *lines) {
    if (l.starts_with("*")) {
      block = l.starts_with("*NODE") && !l.starts_with("*NODE FILE") ? kNode : l.starts_with("*ELEMENT") ? kElem : kNone;
      continue;
    }
    if (block == kNode) {
      double x, y, z;
      int n;
      char c;
      std::stringstream ss(l);
      ss >> n >> c >> x >> c >> y >> c >> z;
      const auto i = std::size_t(++m.node_count);
      m.node_num[i] = n;
      m.node_xyz[i][1] = x, m.node_xyz[i][2] = y, m.node_xyz[i][3] = z;
      m.node_num_to_idx[std::size_t(n)] = std::int32_t(i);
    } else if (block == kElem) {
      pending += l;
      if (!l.empty() && l.back() == ',') continue;
      element(pending);
      pending.clear();
    }
  }
}

// Handlers of this build with the deck stand-in; lives as long as the test's state.
struct DeckStandIn {
  core::CommandHandlers handlers = build_handlers();
  explicit DeckStandIn(State& st) {
    handlers.Read_aba_file = &deck_stand_in;
    st.script.dispatch.handlers = &handlers;
  }
};
