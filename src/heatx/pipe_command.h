// The heat-absorbing pipes: the command 吸熱管 with its correction form, the section semi-axes
// of a pipe row, the 16 ring angles of a section and the positions of the bent upper row.
#pragma once

#include <array>
#include <cstdint>

struct State;

namespace heatx {

double define_tankei(State& st, std::int32_t kp);
double define_choukei(State& st, std::int32_t kp);
// Entries 1..18 of the ring angles of a section with semi-axes a (x) and b (y).
std::array<double, 19> daen_define2(bool design_loaded, double a, double b);
// kx 1: x of pipe j of the bent row; kx 2: its distance from the straight row.
double define_upipe_xy(State& st, std::int32_t j, std::int32_t kx);
void set_pipe(State& st, std::int32_t i);
void set_pipe_shusei(State& st, std::int32_t i);

}  // namespace heatx
