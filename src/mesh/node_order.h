// Orderings of node groups that node copies and covers build on: nodes of an arc ordered by
// their angle about the axis of the current cylindrical system, selected nodes chained by
// nearest distance, the distance from a point to an element's centre, and the graded fill along
// a run of consecutively numbered nodes.
#pragma once

#include <cstdint>

struct State;

namespace mesh {

// The angle of a global point about the axis of the current system (its rotations applied
// whatever its type; a point on the axis gives 90), moved into the range named by kijun:
// 180 (or any other value) (-180, 180], -90 (-90, 270], 0 (0, 360], 90 (90, 450],
// -270 [-270, 90), -360 [-360, 0). The angle goes to xyz_work[2]. Always true.
bool Define_r_the_180(State& st, double x, double y, double z, std::int32_t kijun);

// Orders the nodes of the arc input list (column 1 of line_node_list) by angle from node kk1
// (and kk2 second when it differs), with the angle or against it (rev), into sort_index[1..N].
// True when they form one proper arc. A start node that does not exist or is not selected is
// reported and gives true; a broken arc fills the report slots sort_index[N+1..N+4] and
// xyz_work[4..5]. Without rev and with two start nodes a failed order is tried reversed.
bool narabi_node_theat(State& st, std::int32_t i, std::int32_t kk1, std::int32_t kk2, bool rev);

// Finds the start node of the arc input list and orders it (narabi_node_theat) trying several
// cuts of the angle and turned systems. Returns the start node's number, or 0 after reporting
// why no order succeeded. Tries that fail before one succeeds report nothing.
std::int32_t search_Node_thmin(State& st, std::int32_t i);

// Chains the nodes whose node_flag byte m is set into sort_index[1..], each next node the
// nearest one not yet taken (the lowest index among equals), from node |kk1| (then kk2 and kk3
// when above 0); a negative kk2 names the node that ends the chain. Reports start nodes that
// do not exist or are not selected, and neighbours (the last and the first included) closer
// than sel_tolerance. Returns the number of chained nodes.
std::int32_t narabi_node_kyori(State& st, std::int32_t i, std::int32_t kk1, std::int32_t kk2, std::int32_t kk3,
                               std::int32_t m);

// Squared distance, over the coordinate components kz1..kz2, between the point (a, b, c) and
// the mean of element ii's corner nodes.
double kyori_e(State& st, std::int32_t ii, std::int32_t kz1, std::int32_t kz2, double a, double b, double c);

// Fill along the run of nodes numbered nm1 down to nm2 (nm1 > nm2; their coordinates are read
// from node_xyz slots 4..6, where the caller copied them): the copy of node nm1 numbered
// nstart, nfil graded interior nodes numbered on by zoub, and the copy of node nm2 after them.
// rm: the first interval is rm times the last (rm > 0) or graded from both ends (rm < 0).
// Refused before anything is written when a run node is missing or the numbers do not fit.
void Set_Node_Fill_Nsour(State& st, std::int32_t i, std::int32_t nm1, std::int32_t nm2, std::int32_t nfil,
                         std::int32_t nstart, std::int32_t zoub, double rm);

}  // namespace mesh
