// Questions that expressions and command handlers ask of the model: node number extremes,
// selection counts and coordinate extremes, distances, finding a node by number, element
// centres, conversions between the current cylindrical system and the global one, nearest-node
// searches and node removals. Faults are reported through the message list at line i.
#pragma once

#include <array>
#include <cstdint>

#include "core/coord_convert.h"

struct State;

namespace script {

// What the queries leave for their callers besides the result.
struct QueryState {
  static constexpr int kListRows = 200;
  std::int32_t ktarget = 0;  // index of the node found by Node_To_Zahyou
  // Ordered node list of node_search_th: ibuf[0] the count, ibuf[1..] node indices, atai[1..]
  // their sort keys.
  std::array<std::int32_t, kListRows> ibuf{};
  std::array<double, kListRows> atai{};
};

// Node count of element ii from its connectivity: 2, 4, 6, 8 or 10.
std::int32_t define_nm(const State& st, std::int32_t ii);

std::int32_t Nodemax(const State& st);
std::int32_t Nodemin(const State& st);
std::int32_t Nodemax_v(const State& st);
std::int32_t Nodemin_v(const State& st);
std::int32_t Nodemax_s(State& st, std::int32_t i);
std::int32_t Nodemin_s(State& st, std::int32_t i);
std::int32_t Nodemaxmin_s(State& st, std::int32_t i);
std::int32_t Nsel_s(const State& st);
std::int32_t Elem_sel(const State& st);
std::int32_t Elemmax_s(const State& st);
std::int32_t Elemmin_s(const State& st);

// Extent (kx 1..3) or midpoint (kx -1..-3) of the selected nodes along an axis.
double xyzmax_min_s(State& st, std::int32_t i, std::int32_t kx);
// k-th largest / smallest coordinate on axis kx of the selected nodes (k from item 3 of a
// variable line), or that node's number when item 4 is "node".
double xyzmax_s(State& st, std::int32_t i, std::int32_t kx);
double xyzmin_s(State& st, std::int32_t i, std::int32_t kx);

double bkyori_get(double x1, double y1, double z1, double x2, double y2, double z2);
// Distance between nodes n1 and n2 (ii 0) or along one axis (ii 1..3); the path length along
// the number sequence with step n3 when n3 is not 0 or a number is below 1.
double skyori_get(State& st, std::int32_t i, std::int32_t n1, std::int32_t n2, std::int32_t n3,
                  std::int32_t ii);

// Coordinates of the node numbered n (the highest index of that number) into xyz_work[1..3].
bool Node_To_Zahyou(State& st, std::int32_t i, std::int32_t n);
bool Node_To_Zahyou_2(State& st, std::int32_t i, std::int32_t n);
// Mean coordinate kx of the nodes of element ii.
double Elem_xyz(const State& st, std::int32_t ii, std::int32_t kx);

// Conversions through the current system (see core/coord_convert.h). Each returns its triple
// and also leaves it in xyz_work[1..3], the run's work triple.
// Point (r, theta in degrees, z) of the current cylindrical system to global.
core::Point3 Define_xyz(State& st, double r, double the, double z);
// Global point to (r, theta, z) of the current cylindrical system (a copy of the point in any
// other system).
core::Point3 local_point(State& st, double x, double y, double z);
// The same conversion for callers that read the work triple. Always true.
bool Define_r_the(State& st, double x, double y, double z);
// The point moved along its ray from the system's origin onto the sphere of radius r.
core::Point3 Define_xyz_kyuu(State& st, double x, double y, double z, double r);

// Index of the nearest node (squared distance below 100000), -1000000 when none.
std::int32_t node_search(const State& st, double x, double y, double z);
std::int32_t node_search_th1(State& st, double r, double th, double z);
// Nodes of a cylindrical band, ordered, into ibuf / atai.
void node_search_th(State& st, double r, double th1, double th2, double z1, double z2);

// Remove the node numbered n, moving later rows down.
void Node_Seiri_1(State& st, std::int32_t n);
void Node_Seiri_2(State& st, std::int32_t n);

double Zahyou_Henkan_x(double x);
double Zahyou_Henkan_y(double y);
double Zahyou_Henkan_z(double z);
// Kept for the commands that call it: changes nothing and reports nothing.
void Del_elem(State& st, std::int32_t i, double r1, double r2, double t1, double t2, double z1,
              double z2);

}  // namespace script
