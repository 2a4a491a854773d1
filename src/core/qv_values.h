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

// Semi-axes of the pipe section of row |kp| (1 lower, 2 upper, 3 third kind); 0 without design
// data. A negative row adds the design fin thickness when that is below -0.01 on a wide section.
double pipe_minor_axis(const State& st, std::int32_t kp);
double pipe_major_axis(const State& st, std::int32_t kp);

// Position of pipe j of the bent upper row: kx 1 its x, kx 2 the row's height above the straight
// row. `fault` says why a value is 0: 1 more than 10 pipes, 2 a pitch too short for the row.
double upipe_xy(const State& st, std::int32_t j, std::int32_t kx, int& fault);

}  // namespace core
