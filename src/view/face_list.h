// The element face list that the painters draw: rows 1..face_count of ModelTables::face_list,
// one face of one element a row, in one layout for every builder and painter:
//   field 0 (kFaceKey): the colour key, the absolute value of an element attribute (or a solver
//     face number), negative for every face of a solid;
//   fields 1..4 (kFaceCorner1..): the corners as node indices (rows of node_xyz), in order
//     around the face; a triangle repeats its third corner in field 4; indices above node_count
//     are bar-tube points;
//   field 5 (kFacePartner): the row of the face of another solid that lies on the same corners
//     (0 when none), negated by the hidden-face reduction as its removal mark.
// face_flag byte 0 is the front flag (written by the painters), byte 1 the mark of the face's
// element (written by the builders). Rows face_count + 1 .. face_count + jiku_face_count are
// axis entries (field 1 the axis 1..3, fields 2 and 3 two rows of the axis table).
#pragma once

#include <cstdint>

#include "core/face_rows.h"

struct State;

namespace view {

// The fields, the faces of a solid and the room of the list are the model's (the element shape
// check of mesh builds rows too).
using core::face_capacity;
using core::kFaceCorner1;
using core::kFaceKey;
using core::kFacePartner;
using core::kHexFaces;
using core::kPyramidFaces;
using core::kTetraFaces;
using core::kWedgeFaces;

// Full builder: one row per face of every element of the active part (elem_draw_flag byte 2),
// then, unless mm is 0, the hidden-face reduction. mm 0 marks every face (the face matching's
// build), 1 takes the filter-bar marks and the colouring attribute, 2 copies the script
// selection into the filter-bar marks first, 4 marks the elements new in this script file;
// 2 and 4 key the faces by element number.
// A full build with marks 1 (and a face-number build) over the same elements, marks and settings
// as the build of the same kind before it takes that build's reduction again, deciding anew only
// which solid faces are turned towards the viewer: the list, its marks, the partner fields and the
// counts are the whole build's; raw rows past the list are left as they were.
void men_make_mac(State& st, std::int32_t mm);
// The element-row offset of a shell result shown on one surface (with marks 1 the full build's
// first faces take their corners from rows e + offset): 0 unless the post panel shows its surface
// choice in red; then 2 x elem_count for the top, elem_count for the bottom, 0 for the mid-plane.
std::int32_t define_e_shift(const State& st);
// Face-number builder: marks from the filter bar, solid faces keyed by solver face number.
void men_make_px2f(State& st);
// The hidden-face reduction a run-end face-number build left owed (for the attribute colouring's
// full build to take its rows over), done now if it is still owed; anything else owed stays so.
void pay_owed_face_reduction(State& st);
// Surface builder: a face is marked when all its corners are selected in the filter bar.
void Men_make_px3(State& st);
// One-face builder: the first face of every drawn element, for solids the bottom face (or, with
// men_disp_mode -3, the top face of hexahedra and wedges, none for tetrahedra and pyramids),
// marked from the filter bar; no hidden-face reduction.
void Men_make_px2t(State& st);

// The number of elements of the active part; when it differs from the count of the last build,
// the faces are rebuilt and every pair of faces on the same corners is linked (field 5).
std::int32_t count_en_2(State& st);
// Links every two faces of rows 1..face_count that lie on the same corners (field 5 of each
// names the other), all others get 0.
void pair_coinciding_faces(State& st);

// Starts mapping in, on a thread of its own, the rows that a build of every element's faces will
// write (and the room of their pairing), so that a result load's reading leaves that to an idle
// core; settle_face_prefault() stops it and waits for the thread (a later start does too).
void prefault_face_rows(State& st);
void settle_face_prefault();

// The hidden-face reduction over the raw rows 1..face_count_raw (sets face_count).
void mele_redu_all(State& st);
void mele_redu_all3(State& st);
std::int32_t mele_redu_all_count(const State& st);

}  // namespace view
