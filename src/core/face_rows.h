// The fields of a row of the element face list (ModelTables::face_list), the faces of each solid
// kind in the order of the solver face numbers, and the room of the list; the layout is described
// with the builders in view/face_list.h.
#pragma once

#include <cstdint>

struct State;

namespace core {

inline constexpr int kFaceKey = 0;
inline constexpr int kFaceCorner1 = 1;
inline constexpr int kFacePartner = 5;

// Faces of a solid by kind, corners as element slots, in the order of the solver face numbers.
inline constexpr std::int32_t kHexFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 2, 1}, {6, 7, 3, 2},
                                                 {7, 8, 4, 3}, {8, 5, 1, 4}, {8, 7, 6, 5}};
inline constexpr std::int32_t kWedgeFaces[5][4] = {{1, 2, 3, 4}, {5, 6, 2, 1}, {6, 7, 3, 2}, {8, 5, 1, 4}, {7, 6, 5, 5}};
inline constexpr std::int32_t kTetraFaces[4][4] = {{1, 2, 3, 3}, {2, 1, 4, 4}, {3, 2, 4, 4}, {1, 3, 4, 4}};
inline constexpr std::int32_t kPyramidFaces[5][4] = {{1, 2, 3, 4}, {2, 1, 5, 5}, {3, 2, 5, 5}, {4, 3, 5, 5}, {1, 4, 5, 5}};

// The room of the face list: |men_max|, bounded by the rows the face tables really hold.
std::int32_t face_capacity(const State& st);

// Whether anyone sees the picture as it is drawn: not in a command-line start without a display
// whose windows nobody looks at afterwards.
bool picture_seen(const State& st);
// Draws the faces and picture a run's end owes (ViewState::picture_owed), if any: whatever reads
// or rebuilds the face list or the picture calls this first.
void pay_owed_picture(State& st);

}  // namespace core
