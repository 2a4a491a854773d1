// The contour plots of a result on the element faces: colour bands between the contour levels
// and iso-lines at the levels, painted face by face on projected screen points.
#pragma once

#include <array>
#include <cstdint>

struct State;

namespace gui {
class Canvas;
}

namespace view {

struct ContourScratch;

// Corner node indices of a face (a triangle repeats its third corner).
using FaceCorners = std::array<std::int32_t, 4>;

// One crossing of the level band_level[0] on the edge k1-k2: moves the pen there, or draws the
// iso-line segment to it (halves to even).
void Scan_L(State& st, gui::Canvas& c, std::int32_t k1, std::int32_t k2);
void Scan_L(const State& st, ContourScratch& s, gui::Canvas& c, std::int32_t k1, std::int32_t k2);
// The crossing of the lower band level band_level[1], collected (halves away from zero).
void ppo_2(State& st, std::int32_t k1, std::int32_t k2);
void ppo_2(const State& st, ContourScratch& s, std::int32_t k1, std::int32_t k2);
// The crossing of the upper band level band_level[0], collected; every second one fills the
// band's part of the face between the two crossings and the corners inside the band.
void ppo_1(State& st, gui::Canvas& c, std::int32_t k1, std::int32_t k2);
void ppo_1(const State& st, ContourScratch& s, gui::Canvas& c, std::int32_t k1, std::int32_t k2);

// The strip's hull: the triangles of points l, p and q of the collected crossings band_pts for
// every l in 1..m - 2, p in 2..m - 1 and q in 3..m (m = band_pt_count, nothing below 3),
// filled and outlined with the canvas's brush and pen. In one colour (the contour's brush and
// pen alike) the hull is filled once and each side drawn once; the plain drawing paints each one.
void strip_hull(const ContourScratch& s, gui::Canvas& c);

// The band's part of a face between the pair's two crossings (s.band_pair[1] and [2], their
// points c) and the corners of their edges inside the band: in[n][j] whether corner j of
// crossing n's edge (p1, p2) is inside. Filled and outlined with the canvas's brush and pen; in
// one colour each piece is filled and each side drawn once, the plain drawing paints each piece.
void pair_fills(const ContourScratch& s, gui::Canvas& c, const bool (&in)[3][2]);

// The n + 1 level passes of the band plot on one selected face, in the contour colours. The
// forms without a scratch work in the picture's own (st.picture); a band of rows painted on a
// thread of its own passes its own.
void band_face(State& st, gui::Canvas& c, const FaceCorners& f);
void band_face(const State& st, ContourScratch& s, gui::Canvas& c, const FaceCorners& f);
// The iso-lines of levels 1..n on one face, in the contour colours (black with "境界を黒く").
void line_face(State& st, gui::Canvas& c, const FaceCorners& f);
void line_face(const State& st, ContourScratch& s, gui::Canvas& c, const FaceCorners& f);
// Number of level passes for the post panel's number of colours, within the legend's room.
std::int32_t contour_levels(const State& st);

}  // namespace view
