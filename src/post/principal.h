// Principal stresses and the von Mises stress of a symmetric stress tensor, and the extreme
// selections among principal stresses that the static result mappings apply. Plain functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct State;

namespace post {

// The six components in the order normal x, y, z, shear xy, yz, zx.
using StressComponents = std::array<double, 6>;

// p1, p2, p3 by the trigonometric solution of the characteristic cubic, in the order it
// yields them (not sorted).
std::array<double, 3> principal_stresses(const StressComponents& s);

// Von Mises stress from principal stresses and from components.
double mises_from_principal(const std::array<double, 3>& p);
double mises_from_components(const StressComponents& s);

// The principal stress of largest (kx 1), middle (2) or smallest (3) magnitude, with its sign.
double principal_by_magnitude(const std::array<double, 3>& p, std::int32_t kx);

// Selections of the static mappings; each comparison is strict, so on equality the right-hand
// value is taken.
double signed_maximum(double a, double b);
double signed_maximum(double a, double b, double c);
double signed_minimum(double a, double b);
double signed_minimum(double a, double b, double c);
double extreme_by_magnitude(double a, double b, double c);
double largest_magnitude(double a, double b);
double largest_magnitude(double a, double b, double c);

// The von Mises stress from the principal stresses and the principal stresses by magnitude 1..3
// of one node, as floats.
std::array<float, 4> principal_row(const StressComponents& s);

// principal_row for rows [begin, end), out[i] from column[j][i] (components j = 0..5), the same
// bits a row.
void principal_rows(const double* const column[6], std::size_t begin, std::size_t end, std::array<float, 4>* out);

// Room for the kept values of the loaded result's nodes (below), its pages mapped in on a thread
// of its own while a load goes on: the first von Mises or principal item then finds them mapped
// (15 MB a million nodes). settle_principal_room ends that mapping (a derivation does too).
// A load also derives the first nodes' values there, on cores its drawing leaves idle, from
// result rows it leaves as they are until settle_principal_room, which keeps what is done.
void reserve_principal_room(State& st);
void settle_principal_room();
// The same room made beforehand, untouched, before the drawing's rows are mapped in beside the
// load: making it changes the process's memory map, which waits while pages are mapped in.
void make_principal_room(State& st);

// For every node: kx 0 the von Mises stress from the principal stresses, 1..3 the principal
// stress by magnitude, as floats; any other kx stores nothing. The four of every node index
// (entries 1..node_count, from result_cube slots 1..6 at layer 1) are derived once for the current
// step of the loaded result (PostState::principal) and again only after a load, a step change or
// a command that may have changed the nodes.
void Mises_calculix(State& st, std::int32_t kx);

}  // namespace post
