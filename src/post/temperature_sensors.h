// The temperature-sensor length panel of heat-exchanger models: the summed length of a fixed
// family of node pairs before and after deformation.
#pragma once

struct State;

namespace post {

// Length, elongation and elongation rate of the sensor pairs into Edit27..Edit29; marks the
// nodes of every pair measured (byte 1 of node_flag).
void Ondo_h(State& st);

// Menu "温度センサー": shows the length panel and measures both families; nothing on a model
// whose title records no sensor base.
void osensClick(State& st);

}  // namespace post
