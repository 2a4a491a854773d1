// Geometry of one element: twice the area of a face and multiples of the signed volume of
// tetrahedra, pyramids, wedges and hexahedra. These are plain functions of node coordinates and
// connectivity; the sign of a volume tells whether the node order turns the right way (positive:
// the bottom face turns counterclockwise seen from the top, from the apex or from node 4).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mesh {

using Point = std::array<double, 3>;

// Node positions by node number: coordinate rows of `stride` reals with x, y, z in entries 1..3,
// and the number-to-row lookup (0 = no node). A number outside 1..num_max or a row outside
// 1..node_count is no node.
struct NodePositions {
  const double* xyz = nullptr;
  std::size_t stride = 7;
  const std::int32_t* num_to_idx = nullptr;
  std::int32_t num_max = 0;
  std::int32_t node_count = 0;

  // The position of node `number`; false when it has none.
  bool find(std::int32_t number, Point& p) const {
    if (number < 1 || number > num_max) return false;
    const std::int32_t k = num_to_idx[number];
    if (k < 1 || k > node_count) return false;
    const double* r = xyz + std::size_t(k) * stride;
    p = {r[1], r[2], r[3]};
    return true;
  }
};

// Face tables: four connectivity slots a, b, c, d per face (d = c marks a triangle); row 0 unused.
constexpr int kHexFaces[7][4] = {{0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                 {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
constexpr int kWedgeFaces[6][4] = {{0, 0, 0, 0}, {1, 2, 3, 3}, {1, 2, 6, 5},
                                   {2, 3, 7, 6}, {3, 1, 5, 7}, {5, 6, 7, 7}};
constexpr int kPyramidFaces[6][4] = {{0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 5, 5},
                                     {2, 3, 5, 5}, {3, 4, 5, 5}, {4, 1, 5, 5}};
constexpr int kTetraFaces[5][4] = {{0, 0, 0, 0}, {1, 2, 3, 3}, {1, 2, 4, 4}, {2, 3, 4, 4}, {3, 1, 4, 4}};

// |(b - a) x (c - a)|: twice the area of the triangle a, b, c.
double triangle_twice_area(const Point& a, const Point& b, const Point& c);

// ((b - a) x (c - a)) . (d - a): six times the signed volume of the tetrahedron a, b, c, d.
double tetra_six_volume(const Point& a, const Point& b, const Point& c, const Point& d);

// Twice the signed volume of the pyramid on the face a, b, c, d with apex x (the tetrahedron
// a, b, c, x alone when `triangle`).
double pyramid_twice_volume(const Point& a, const Point& b, const Point& c, const Point& d, bool triangle,
                            const Point& x);

// Which face table a face routine reads, and which of its faces are triangles.
enum class FaceShape { Hexahedron, Wedge, Pyramid, Tetrahedron };

// Twice the area of face f of the element with connectivity conn[1..8] (node numbers): the
// triangles a, b, c and c, d, a; the second is left out when the face is a triangle (slots c and
// d hold one number for hexahedron faces; faces 1 and 5 of a wedge, 2 to 5 of a pyramid and
// every tetrahedron face). A triangle with a node that has no position contributes 0; a face
// number outside the table gives 0.
double face_twice_area(const NodePositions& nodes, const std::int32_t* conn, FaceShape shape, int f);

// Six times the signed volume of the tetrahedron on slots 1..4; 0 when a node is missing.
double tetra_six_volume(const NodePositions& nodes, const std::int32_t* conn);

// Twice the signed volume of a hexahedron or wedge (slots 1..8; a wedge repeats slot 3 in slot 4
// and slot 7 in slot 8): the pyramids on its six faces with their apex at the mean of the eight
// slots' positions. Every node must exist (a missing one gives 0).
double hexa_twice_volume(const NodePositions& nodes, const std::int32_t* conn);

// Twice the signed volume of the pyramid with base slots 1..4 and apex slot 5; 0 when a node
// is missing.
double pyramid_twice_volume(const NodePositions& nodes, const std::int32_t* conn);

}  // namespace mesh
