// Node-coordinate statements of the variable command: xxn(10)=..., xyzj(10)=..., and the period
// reference 10.x / 10.xyz (setting and reading).
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// Carries out a statement whose name item is xxn( yyn( zzn( xyzn( xxj( yyj( zzj( xyzj( (any
// case). False when the item is none of these forms (the caller reports it).
bool xxn_set(State& st, std::int32_t i, const std::string& item);

// Period reference as a name item: 0 when the item holds no period (not handled here);
// otherwise the number of periods, and the line has been handled.
std::int32_t period_check_set(State& st, std::int32_t i, const std::string& item);

// Value of a period reference n.x, n.y, n.z in the current system; -123456789 when it cannot
// be given.
double period_check_get(State& st, std::int32_t i, const std::string& ref);

// The text lower-cased, with every xmot, ymot, zmot replaced by the global x, y, z of node
// index k.
std::string henkan_from_xmot_z(const State& st, std::int32_t k, const std::string& text);

}  // namespace mesh
