/*
 * Computes face areas and signed volumes from triple products of coordinate differences, leaving
 * them as multiples (twice, six times) of the true value. The routines that take a connectivity
 * row fetch positions through NodePositions::find and pass them to the routines on bare points.
 * Larger solids are sums of tetrahedra, so the order of a face's corners decides the sign of its
 * share. A volume with a missing node is 0 as a whole, while a face loses only the triangle
 * concerned.
 */
#include "mesh/element_measures.h"

#include <cmath>

namespace mesh {

namespace {

Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Point cross(const Point& u, const Point& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double dot(const Point& u, const Point& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// ((b - a) x (c - a)) . (x - a) / 3: twice the signed volume of the tetrahedron a, b, c, x.
double tetra_twice_volume(const Point& a, const Point& b, const Point& c, const Point& x) {
  // The triple product is six times the volume, hence the division by 3. For unit edges along x, y
  // and z it is 1, the volume is 1/6 and the result 1/3.
  return dot(cross(minus(b, a), minus(c, a)), minus(x, a)) / 3.0;
}

// Gives a pointer into the constant tables, or nullptr for a face number the shape does not have.
// Row 0 is refused as well.
const int (*face_row(FaceShape shape, int f))[4] {
  switch (shape) {
    case FaceShape::Hexahedron: return (f >= 1 && f <= 6) ? &kHexFaces[f] : nullptr;
    case FaceShape::Wedge: return (f >= 1 && f <= 5) ? &kWedgeFaces[f] : nullptr;
    case FaceShape::Pyramid: return (f >= 1 && f <= 5) ? &kPyramidFaces[f] : nullptr;
    case FaceShape::Tetrahedron: return (f >= 1 && f <= 4) ? &kTetraFaces[f] : nullptr;
  }
  return nullptr;
}

// Whether face f of the table is measured as one triangle.
bool one_triangle(FaceShape shape, int f, std::int32_t c_number, std::int32_t d_number) {
  // A hexahedron face is judged by its node numbers, since an element may repeat a node there; for
  // the other shapes the face number decides.
  switch (shape) {
    case FaceShape::Hexahedron: return c_number == d_number;
    case FaceShape::Wedge: return f == 1 || f == 5;
    case FaceShape::Pyramid: return f >= 2;
    case FaceShape::Tetrahedron: return true;
  }
  return true;
}

// Twice the area of the triangle on three node numbers; 0 when one has no position.
double triangle_of(const NodePositions& nodes, std::int32_t a, std::int32_t b, std::int32_t c) {
  Point pa, pb, pc;
  if (!nodes.find(a, pa) || !nodes.find(b, pb) || !nodes.find(c, pc)) return 0.0;
  return triangle_twice_area(pa, pb, pc);
}

}  // namespace

double triangle_twice_area(const Point& a, const Point& b, const Point& c) {
  const Point n = cross(minus(b, a), minus(c, a));
  return std::sqrt(dot(n, n));
}

double tetra_six_volume(const Point& a, const Point& b, const Point& c, const Point& d) {
  return dot(cross(minus(b, a), minus(c, a)), minus(d, a));
}

double pyramid_twice_volume(const Point& a, const Point& b, const Point& c, const Point& d, bool triangle,
                            const Point& x) {
  // The face is split along the diagonal a-c. Both triangles run in the same sense, so their
  // signed volumes add up.
  double v = tetra_twice_volume(a, b, c, x);
  if (!triangle) v += tetra_twice_volume(c, d, a, x);
  return v;
}

double face_twice_area(const NodePositions& nodes, const std::int32_t* conn, FaceShape shape, int f) {
  const int(*row)[4] = face_row(shape, f);
  if (row == nullptr) return 0.0;
  const std::int32_t a = conn[(*row)[0]], b = conn[(*row)[1]], c = conn[(*row)[2]], d = conn[(*row)[3]];
  double area = triangle_of(nodes, a, b, c);
  if (!one_triangle(shape, f, c, d)) area += triangle_of(nodes, c, d, a);
  return area;
}

double tetra_six_volume(const NodePositions& nodes, const std::int32_t* conn) {
  Point p[4];
  // Points count from 0 here but connectivity slots from 1.
  for (int s = 0; s < 4; ++s)
    if (!nodes.find(conn[s + 1], p[s])) return 0.0;
  return tetra_six_volume(p[0], p[1], p[2], p[3]);
}

double hexa_twice_volume(const NodePositions& nodes, const std::int32_t* conn) {
  // The faces turned so that each normal points into a right-handed solid.
  static constexpr int kFaces[6][4] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {5, 6, 2, 1},
                                       {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}};
  Point p[9];
  Point centre{0.0, 0.0, 0.0};
  for (int s = 1; s <= 8; ++s) {
    if (!nodes.find(conn[s], p[s])) return 0.0;
    for (int a = 0; a < 3; ++a) centre[std::size_t(a)] += p[s][std::size_t(a)];
  }
  // Repeated slots of a wedge weigh double in the mean. That does no harm: over a closed surface
  // the signed volumes add to the same sum for any apex.
  for (double& c : centre) c /= 8.0;
  // In a unit cube each of the six pyramids gives 1/3, together 2, twice the volume. For a wedge
  // the face on slots 7, 8, 4, 3 collapses and adds 0.
  double v = 0.0;
  for (const auto& f : kFaces)
    v += pyramid_twice_volume(p[f[0]], p[f[1]], p[f[2]], p[f[3]], conn[f[2]] == conn[f[3]], centre);
  return v;
}

double pyramid_twice_volume(const NodePositions& nodes, const std::int32_t* conn) {
  Point p[6];
  for (int s = 1; s <= 5; ++s)
    if (!nodes.find(conn[s], p[s])) return 0.0;
  return pyramid_twice_volume(p[1], p[2], p[3], p[4], conn[3] == conn[4], p[5]);
}

}  // namespace mesh
