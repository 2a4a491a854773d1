// The design values of the heat-exchanger design data as scripts name them ("dhaba_qv_ovant",
// ...) and the header slots behind them; shared by the expression evaluator and the exchanger
// module, which read one store.
#pragma once

#include <cstdint>
#include <string_view>

struct State;

namespace core {

// Slot 12 (r - 1) + (c - 1) of the design header (row r, column c); slots 12 and 289 are kept in
// the deck title record.
double& qv_slot(State& st, std::int32_t slot);
double qv_slot(const State& st, std::int32_t slot);

// The design value that a script name ending in "_qv_ovant" stands for (name in lower case);
// false for any other name.
bool qv_named_value(const State& st, std::string_view lowered, double& v);

}  // namespace core
