// Face areas and signed volumes of single elements, from coordinates and connectivity alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "mesh/element_measures.h"

namespace {

using mesh::FaceShape;

// Nodes numbered 1..n in the order given, rows of seven reals as in the node table.
struct Nodes {
  // Rows start at 1: row 0 stays zero because node numbers and table indices count from 1.
  // `positions` is built from the data pointers of the two vectors, so neither may grow
  // afterwards, and a copied Nodes would still refer to the original's storage.
  std::vector<double> xyz;
  std::vector<std::int32_t> lookup;
  mesh::NodePositions positions;

  // Point k becomes node k + 1, with x, y, z at offsets 1 to 3 of its row. The second point's x is
  // therefore at 2 * 7 + 1 = 15. Offsets 0 and 4 to 6 stay zero.
  explicit Nodes(const std::vector<mesh::Point>& points) {
    const std::size_t n = points.size();
    xyz.assign((n + 1) * 7, 0.0);
    lookup.assign(n + 2, 0);
    for (std::size_t k = 0; k < n; ++k) {
      for (int a = 0; a < 3; ++a) xyz[(k + 1) * 7 + std::size_t(a) + 1] = points[k][std::size_t(a)];
      lookup[k + 1] = std::int32_t(k + 1);
    }
    // The lookup has n + 2 entries, so n + 1 is its last valid index. Entries 0 and n + 1 hold 0,
    // as no node has those numbers.
    positions = {xyz.data(), 7, lookup.data(), std::int32_t(n + 1), std::int32_t(n)};
  }
};

// The ring at z = 0 comes first, then the ring above in the same turn, so node k + 4 lies over
// node k. The wedges and shells below pick their corners from it.
const std::vector<mesh::Point> kCube = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                        {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

// The sign follows the node order alone: turning the rings the other way (1, 4, 3, 2) or
// exchanging bottom and top gives the same size with a minus.
TEST(ElementMeasures, SolidsGiveTheirExactSignedVolumes) {
  const Nodes cube(kCube);
  const Nodes tetra({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  const Nodes pyramid({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}});
  // A slanted, stretched hexahedron: a parallelepiped on (2,0,0), (0,3,0), (1,1,4), volume 24.
  const Nodes slanted({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {1, 1, 4}, {3, 1, 4}, {3, 4, 4}, {1, 4, 4}});
  struct Case {
    const char* what;
    const Nodes& nodes;
    std::vector<std::int32_t> conn;  // slots 0..10
    char routine;                    // h hexahedron/wedge (x2), p pyramid (x2), t tetrahedron (x6)
    // The volume times the routine's factor. The wedge repeats its third corner in slots 4 and 8
    // and is half the cube: 0.5 * 2 = 1. The pyramid has 1/3 * 2 = 2/3, the tetrahedron 1/6 * 6 =
    // 1. Node 99 does not exist, and that makes the whole volume 0, not a partial sum.
    double expected;
  } cases[] = {
      {"unit cube", cube, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 'h', 2.0},
      {"reversed cube", cube, {0, 1, 4, 3, 2, 5, 8, 7, 6, 0, 0}, 'h', -2.0},
      {"cube upside down", cube, {0, 5, 6, 7, 8, 1, 2, 3, 4, 0, 0}, 'h', -2.0},
      {"wedge", cube, {0, 1, 2, 3, 3, 5, 6, 7, 7, 0, 0}, 'h', 1.0},
      {"reversed wedge", cube, {0, 3, 2, 1, 1, 7, 6, 5, 5, 0, 0}, 'h', -1.0},
      {"slanted hexahedron", slanted, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, 'h', 48.0},
      {"tetrahedron", tetra, {0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 't', 1.0},
      {"reversed tetrahedron", tetra, {0, 1, 3, 2, 4, 0, 0, 0, 0, 0, 0}, 't', -1.0},
      {"pyramid", pyramid, {0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0}, 'p', 2.0 / 3.0},
      {"reversed pyramid", pyramid, {0, 1, 4, 3, 2, 5, 0, 0, 0, 0, 0}, 'p', -2.0 / 3.0},
      {"missing node", cube, {0, 1, 2, 3, 4, 5, 6, 7, 99, 0, 0}, 'h', 0.0},
  };
  for (const auto& c : cases) {
    const std::int32_t* conn = c.conn.data();
    const double v = c.routine == 'h'   ? mesh::hexa_twice_volume(c.nodes.positions, conn)
                     : c.routine == 'p' ? mesh::pyramid_twice_volume(c.nodes.positions, conn)
                                        : mesh::tetra_six_volume(c.nodes.positions, conn);
    EXPECT_NEAR(v, c.expected, 1e-12) << c.what;
  }
}

TEST(ElementMeasures, FacesGiveTwiceTheirArea) {
  const Nodes cube(kCube);
  const Nodes tetra({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  const Nodes pyramid({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}});
  const std::vector<std::int32_t> hex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
  const std::vector<std::int32_t> wedge = {0, 1, 2, 3, 3, 5, 6, 7, 7, 0, 0};
  // Slot 4 repeats slot 3, so the second triangle of the quadrilateral collapses and twice the
  // area is 1 instead of 2.
  const std::vector<std::int32_t> tri_shell = {0, 1, 2, 3, 3, 0, 0, 0, 0, 0, 0};
  // Shared by the pyramid, which needs all five slots, and the tetrahedron, whose model has no
  // node 5 and whose corners are slots 1 to 4.
  const std::vector<std::int32_t> four = {0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
  const double slant = std::sqrt(1.25);  // height of a pyramid side over its base edge
  struct Case {
    const char* what;
    const Nodes& nodes;
    const std::vector<std::int32_t>& conn;
    FaceShape shape;
    int face;
    // Wedge face 4 stands on the diagonal from node 3 to node 1, hence 2 * sqrt(2) * 1. The
    // slanted tetrahedron face is equilateral with side sqrt(2), so twice its area is sqrt(3). A
    // wedge has five faces, and asking for a sixth gives 0.
    double expected;
  } cases[] = {
      {"cube face 1", cube, hex, FaceShape::Hexahedron, 1, 2.0},
      {"cube face 2", cube, hex, FaceShape::Hexahedron, 2, 2.0},
      {"cube face 3", cube, hex, FaceShape::Hexahedron, 3, 2.0},
      {"cube face 4", cube, hex, FaceShape::Hexahedron, 4, 2.0},
      {"cube face 5", cube, hex, FaceShape::Hexahedron, 5, 2.0},
      {"cube face 6", cube, hex, FaceShape::Hexahedron, 6, 2.0},
      {"triangular shell", cube, tri_shell, FaceShape::Hexahedron, 1, 1.0},
      {"wedge bottom", cube, wedge, FaceShape::Wedge, 1, 1.0},
      {"wedge side", cube, wedge, FaceShape::Wedge, 2, 2.0},
      {"wedge slanted side", cube, wedge, FaceShape::Wedge, 4, 2.0 * std::sqrt(2.0)},
      {"wedge top", cube, wedge, FaceShape::Wedge, 5, 1.0},
      {"pyramid base", pyramid, four, FaceShape::Pyramid, 1, 2.0},
      {"pyramid side", pyramid, four, FaceShape::Pyramid, 3, slant},
      {"tetrahedron face 1", tetra, four, FaceShape::Tetrahedron, 1, 1.0},
      {"tetrahedron slanted face", tetra, four, FaceShape::Tetrahedron, 3, std::sqrt(3.0)},
      {"face out of the table", cube, hex, FaceShape::Wedge, 6, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(mesh::face_twice_area(c.nodes.positions, c.conn.data(), c.shape, c.face), c.expected, 1e-12) << c.what;
}

TEST(ElementMeasures, TriangleWithAMissingNodeCountsNothing) {
  const Nodes cube(kCube);
  // Face 1 of 1, 2, 3, 99: the triangle 1, 2, 3 counts, the triangle 3, 99, 1 does not.
  const std::vector<std::int32_t> conn = {0, 1, 2, 3, 99, 0, 0, 0, 0, 0, 0};
  // Triangle 1, 2, 3 has area 0.5, doubled to 1. A face keeps the part that can be measured,
  // unlike the hexahedron volume, which becomes 0 with one missing node.
  EXPECT_NEAR(mesh::face_twice_area(cube.positions, conn.data(), FaceShape::Hexahedron, 1), 1.0, 1e-12);
}

}  // namespace
