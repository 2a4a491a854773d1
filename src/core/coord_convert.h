// Conversions between the global frame and a local coordinate system, as plain functions of
// the system record: no model state is read or written.
#pragma once

#include <array>

namespace core {

// One coordinate system: [0] type (0 global, 11 cylindrical, 12 spherical; a real, compared
// after rounding), [1..3] origin in global coordinates, [4..6] the stored rotation angles A, B,
// C in degrees.
using coord_sys_rec = std::array<double, 7>;

constexpr double kCoordGlobal = 0.0;
constexpr double kCoordCylindrical = 11.0;
constexpr double kCoordSpherical = 12.0;

using Point3 = std::array<double, 3>;

// The system's type rounded to the nearest integer (0, 11 or 12 for the known kinds).
int coord_type(const coord_sys_rec& cs);

// Point (r, theta in degrees, z) of the cylindrical frame of cs to global coordinates. The
// type of cs is not consulted: the origin and the rotation angles always apply.
Point3 cylindrical_to_global(const coord_sys_rec& cs, double r, double theta, double z);

// Global point to (r, theta in degrees, z) of cs when cs is cylindrical; the point unchanged
// for any other type. Theta lies in [0, 180] and is negated below the axis (v < -1e-5); a
// point on the axis has theta 0.
Point3 global_to_local(const coord_sys_rec& cs, double x, double y, double z);

// The point moved along its ray from the origin of cs onto the sphere of radius r; the origin
// itself goes to the sphere's point in the positive x direction.
Point3 onto_sphere(const coord_sys_rec& cs, double x, double y, double z, double r);

}  // namespace core
