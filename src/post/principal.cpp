#include "post/principal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/model_tables.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/read_memory.h"
#include "core/state.h"

namespace post {

std::array<double, 3> principal_stresses(const StressComponents& s) {
  const double sx = s[0], sy = s[1], sz = s[2], txy = s[3], tyz = s[4], tzx = s[5];
  const double i1 = sx + sy + sz;
  const double i2 = sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx;
  const double i3 = sx * sy * sz + 2 * txy * tyz * tzx - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy;
  const double a = -i1, b = i2, c = -i3;
  const double p = (3 * b - a * a) / 9;
  const double q = (2 * a * a * a - 9 * a * b + 27 * c) / 27;
  double r = -q / 2;
  const double h = std::sqrt(std::fabs(-(4 * p * p * p + q * q))) / 2;
  if (std::fabs(r) < 1e-20) r = r > 0 ? 1e-20 : -1e-20;
  constexpr double pi = 3.141592653589793;
  const double theta = std::atan(h / r) * 180.0 / pi;
  const double rho = std::sqrt(r * r + h * h);
  const double m = std::pow(rho, 1.0 / 3.0);
  double c1 = m * std::cos(theta / 3 * pi / 180.0);
  double s1 = m * std::sin(theta / 3 * pi / 180.0);
  if (theta < 0) c1 = -c1, s1 = -s1;
  const double sq3 = std::sqrt(3.0);
  return {2 * c1 + i1 / 3, -c1 - sq3 * s1 + i1 / 3, -c1 + sq3 * s1 + i1 / 3};
}

double mises_from_principal(const std::array<double, 3>& p) {
  const double a = p[0] - p[1], b = p[0] - p[2], c = p[1] - p[2];
  return std::sqrt((a * a + b * b + c * c) * 0.5);
}

double mises_from_components(const StressComponents& s) {
  const double a = s[0] - s[1], b = s[0] - s[2], c = s[2] - s[1];
  return std::sqrt((a * a + b * b + c * c) * 0.5 + 3 * (s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
}

namespace {

// principal_by_magnitude; the blocks take the same tests on two lanes at once.
[[gnu::always_inline]] inline double by_magnitude(const std::array<double, 3>& p, std::int32_t kx) {
  const double a1 = std::fabs(p[0]), a2 = std::fabs(p[1]), a3 = std::fabs(p[2]);
  int k = 1;
  if (kx == 1) {
    k = a1 > a2 ? 1 : 2;
    if (a3 > std::fabs(p[std::size_t(k - 1)])) k = 3;
  } else if (kx == 3) {
    k = a1 < a2 ? 1 : 2;
    if (a3 < std::fabs(p[std::size_t(k - 1)])) k = 3;
  } else {
    // Six tests, a later match overriding an earlier one.
    if (a1 <= a2 && a2 <= a3) k = 2;
    if (a1 <= a3 && a3 <= a2) k = 3;
    if (a2 <= a1 && a1 <= a3) k = 1;
    if (a2 <= a3 && a3 <= a1) k = 3;
    if (a3 <= a1 && a1 <= a2) k = 1;
    if (a3 <= a2 && a2 <= a1) k = 2;
  }
  return p[std::size_t(k - 1)];
}

}  // namespace

double principal_by_magnitude(const std::array<double, 3>& p, std::int32_t kx) { return by_magnitude(p, kx); }

double signed_maximum(double a, double b) { return a > b ? a : b; }
double signed_maximum(double a, double b, double c) {
  const double t = signed_maximum(a, b);
  return c > t ? c : t;
}
double signed_minimum(double a, double b) { return a < b ? a : b; }
double signed_minimum(double a, double b, double c) {
  const double t = signed_minimum(a, b);
  return c < t ? c : t;
}
double extreme_by_magnitude(double a, double b, double c) {
  const double mx = signed_maximum(a, b, c), mn = signed_minimum(a, b, c);
  return std::fabs(mx) >= std::fabs(mn) ? mx : mn;
}
double largest_magnitude(double a, double b) { return signed_maximum(std::fabs(a), std::fabs(b)); }
double largest_magnitude(double a, double b, double c) {
  return signed_maximum(std::fabs(a), std::fabs(b), std::fabs(c));
}

namespace {

// Nodes a thread from this many on: each node solves a cubic (a few hundred nanoseconds).
constexpr std::size_t kParallelNodes = 16384;

// Nodes a pass of principal_rows at a time: its columns stay in the first-level cache.
constexpr std::size_t kRowBlock = 64;

// Where principal_block puts node k's four values: rows of four (principal_rows), or the four
// planes of the kept values with the selector's value in the plot values too (the derivation),
// written straight from the lanes (through rows of four and a copy into the planes, the
// derivation's stores cost near a tenth of it).
struct RowsSink {
  std::array<float, 4>* out;
  void put(std::size_t k, const std::array<float, 4>& row) const { out[k] = row; }
#if defined(__SSE2__)
  // Nodes k and k + 1 from the lanes of the four values.
  void put_pair(std::size_t k, __m128 mises, __m128 large, __m128 middle, __m128 small) const {
    const __m128 ml = _mm_unpacklo_ps(mises, large), ms = _mm_unpacklo_ps(middle, small);
    _mm_storeu_ps(out[k].data(), _mm_movelh_ps(ml, ms));
    _mm_storeu_ps(out[k + 1].data(), _mm_movehl_ps(ms, ml));
  }
#endif
};

struct PlanesSink {
  float* plane[4];  // at the block's first node
  float* plot;      // none for the derivation beside a load
  std::size_t kx;
  void put(std::size_t k, const std::array<float, 4>& row) const {
    for (std::size_t c = 0; c < 4; ++c) plane[c][k] = row[c];
    if (plot) plot[k] = row[kx];
  }
#if defined(__SSE2__)
  void put_pair(std::size_t k, __m128 mises, __m128 large, __m128 middle, __m128 small) const {
    const __m128 v[4] = {mises, large, middle, small};
    for (std::size_t c = 0; c < 4; ++c) _mm_storel_pi(reinterpret_cast<__m64*>(plane[c] + k), v[c]);
    if (plot) _mm_storel_pi(reinterpret_cast<__m64*>(plot + k), v[kx]);
  }
#endif
};

// principal_rows for at most kRowBlock nodes, into `out`. Each pass is one step of
// principal_stresses for every node of the block, with its operations in its order (so each
// lane's value is that one node's, bit for bit: the lanes' operations round as the one-node ones
// do); the passes of plain arithmetic run on two lanes, and the library calls of a pass do not
// wait for one another as the calls of one node do.
template <class Sink>
void principal_block(const double* const column[6], std::size_t n, const Sink& out) {
  constexpr std::size_t B = kRowBlock;
  constexpr double pi = 3.141592653589793;
  // A whole block is read where it is; a part block is copied with zeros after it, so that
  // every pass takes whole pairs.
  alignas(16) double c[6][B];
  const double* from[6];
  for (std::size_t j = 0; j < 6; ++j) {
    from[j] = column[j];
    if (n == B) continue;
    for (std::size_t k = 0; k < n; ++k) c[j][k] = column[j][k];
    for (std::size_t k = n; k < B; ++k) c[j][k] = 0;
    from[j] = c[j];
  }
  alignas(16) double i1s[B], r_[B], h_[B], t_[B], m_[B], cos_[B], sin_[B];
#if defined(__SSE2__)
  using V = __m128d;
  const V sign = _mm_set1_pd(-0.0);
  const auto abs = [&](V x) { return _mm_andnot_pd(sign, x); };
  const auto neg = [&](V x) { return _mm_xor_pd(sign, x); };
  const auto num = [](double x) { return _mm_set1_pd(x); };
  const auto at = [](double* p) { return _mm_load_pd(p); };
  for (std::size_t k = 0; k < B; k += 2) {
    const auto row = [&](std::size_t j) { return _mm_loadu_pd(from[j] + k); };
    const V sx = row(0), sy = row(1), sz = row(2), txy = row(3), tyz = row(4), tzx = row(5);
    const V i1 = sx + sy + sz;
    const V i2 = sx * sy + sy * sz + sz * sx - txy * txy - tyz * tyz - tzx * tzx;
    const V i3 = sx * sy * sz + num(2) * txy * tyz * tzx - sx * tyz * tyz - sy * tzx * tzx - sz * txy * txy;
    const V a = neg(i1), b = i2, cc = neg(i3);
    const V p = (num(3) * b - a * a) / num(9);
    const V q = (num(2) * a * a * a - num(9) * a * b + num(27) * cc) / num(27);
    // A half by a product: exact, as the quotient is.
    V r = neg(q) * num(0.5);
    const V h = _mm_sqrt_pd(abs(neg(num(4) * p * p * p + q * q))) * num(0.5);
    // |r| < 1e-20: 1e-20 with the sign of r > 0 (-1e-20 for 0 and below).
    const V small = _mm_cmplt_pd(abs(r), num(1e-20));
    const V tiny = _mm_or_pd(_mm_and_pd(_mm_cmpgt_pd(r, num(0)), num(1e-20)),
                             _mm_andnot_pd(_mm_cmpgt_pd(r, num(0)), num(-1e-20)));
    r = _mm_or_pd(_mm_and_pd(small, tiny), _mm_andnot_pd(small, r));
    _mm_store_pd(&i1s[k], i1);
    _mm_store_pd(&r_[k], r);
    _mm_store_pd(&h_[k], h);
    _mm_store_pd(&t_[k], h / r);
  }
  for (std::size_t k = 0; k < B; ++k) t_[k] = std::atan(t_[k]);
  for (std::size_t k = 0; k < B; k += 2) {
    _mm_store_pd(&t_[k], at(&t_[k]) * num(180.0) / num(pi));
    const V r = at(&r_[k]), h = at(&h_[k]);
    _mm_store_pd(&m_[k], _mm_sqrt_pd(r * r + h * h));
  }
  for (std::size_t k = 0; k < B; ++k) m_[k] = std::pow(m_[k], 1.0 / 3.0);
  for (std::size_t k = 0; k < B; k += 2) _mm_store_pd(&cos_[k], at(&t_[k]) / num(3) * num(pi) / num(180.0));
  for (std::size_t k = 0; k < B; ++k) {
    const double angle = cos_[k];
    cos_[k] = std::cos(angle);
    sin_[k] = std::sin(angle);
  }
  const V sq3 = num(std::sqrt(3.0));
  // Either of two values by a lane mask.
  const auto pick = [](V mask, V yes, V no) { return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no)); };
  for (std::size_t k = 0; k < n; k += 2) {
    const V m = at(&m_[k]);
    const V turn = _mm_and_pd(_mm_cmplt_pd(at(&t_[k]), num(0)), sign);
    const V c1 = _mm_xor_pd(m * at(&cos_[k]), turn), s1 = _mm_xor_pd(m * at(&sin_[k]), turn);
    const V third = at(&i1s[k]) / num(3);
    const V p0 = num(2) * c1 + third, p1 = neg(c1) - sq3 * s1 + third, p2 = neg(c1) + sq3 * s1 + third;
    const V a = p0 - p1, b = p0 - p2, d = p1 - p2;
    const V mises = _mm_sqrt_pd((a * a + b * b + d * d) * num(0.5));
    // by_magnitude's comparisons on the lanes, each test a mask and each choice a pick in its
    // order (a branch a test mispredicted on every other node).
    const V a1 = abs(p0), a2 = abs(p1), a3 = abs(p2);
    const V gt = _mm_cmpgt_pd(a1, a2), lt = _mm_cmplt_pd(a1, a2);
    const V large = pick(_mm_cmpgt_pd(a3, pick(gt, a1, a2)), p2, pick(gt, p0, p1));
    const V small = pick(_mm_cmplt_pd(a3, pick(lt, a1, a2)), p2, pick(lt, p0, p1));
    const auto both = [](V x, V y, V z) { return _mm_and_pd(_mm_cmple_pd(x, y), _mm_cmple_pd(y, z)); };
    V middle = p0;
    middle = pick(both(a1, a2, a3), p1, middle);
    middle = pick(both(a1, a3, a2), p2, middle);
    middle = pick(both(a2, a1, a3), p0, middle);
    middle = pick(both(a2, a3, a1), p2, middle);
    middle = pick(both(a3, a1, a2), p0, middle);
    middle = pick(both(a3, a2, a1), p1, middle);
    // Lanes k and k + 1 of the four as floats. A NaN's sign follows the compiler's folding of
    // negations, which differs between the lanes' code and the one-node code: a node with one
    // is derived as one node.
    const __m128 f[4] = {_mm_cvtpd_ps(mises), _mm_cvtpd_ps(large), _mm_cvtpd_ps(middle), _mm_cvtpd_ps(small)};
    const int nan = _mm_movemask_ps(_mm_or_ps(_mm_or_ps(_mm_cmpunord_ps(f[0], f[0]), _mm_cmpunord_ps(f[1], f[1])),
                                              _mm_or_ps(_mm_cmpunord_ps(f[2], f[2]), _mm_cmpunord_ps(f[3], f[3]))));
    if (nan == 0 && k + 1 < n) {
      out.put_pair(k, f[0], f[1], f[2], f[3]);
      continue;
    }
    for (std::size_t j = k; j < std::min(k + 2, n); ++j) {
      alignas(16) float lane[4][4];
      for (std::size_t c = 0; c < 4; ++c) _mm_store_ps(lane[c], f[c]);
      const std::size_t l = j - k;
      std::array<float, 4> row{lane[0][l], lane[1][l], lane[2][l], lane[3][l]};
      if ((nan >> l) & 1)
        row = principal_row({column[0][j], column[1][j], column[2][j], column[3][j], column[4][j], column[5][j]});
      out.put(j, row);
    }
  }
#else
  for (std::size_t k = 0; k < n; ++k)
    out.put(k, principal_row({from[0][k], from[1][k], from[2][k], from[3][k], from[4][k], from[5][k]}));
#endif
}

bool principal_current(const State& st) {
  const auto& pv = st.post.principal;
  const auto& m = st.model;
  return pv.result_serial == st.post.result_serial && pv.node_generation == m.node_generation &&
         pv.node_count == m.node_count && pv.source == m.result_cube.data.data();
}

}  // namespace

std::array<float, 4> principal_row(const StressComponents& s) {
  const auto p = principal_stresses(s);
  return {float(mises_from_principal(p)), float(principal_by_magnitude(p, 1)), float(principal_by_magnitude(p, 2)),
          float(principal_by_magnitude(p, 3))};
}

namespace {

// principal_rows into a sink that starts at row `begin`, taken for each block at its first node.
template <class At>
void rows_into(const double* const column[6], std::size_t begin, std::size_t end, const At& sink_at) {
  for (std::size_t i = begin; i < end; i += kRowBlock) {
    const std::size_t n = std::min(kRowBlock, end - i);
    const double* at[6];
    for (std::size_t j = 0; j < 6; ++j) at[j] = column[j] + i;
    // The next block's rows asked for now: they come from memory while this block's library
    // calls run (waited for at the copy, they were an eighth of the time).
    if (const std::size_t next = i + kRowBlock; next < end) {
      const std::size_t bytes = std::min(kRowBlock, end - next) * sizeof(double);
      for (std::size_t j = 0; j < 6; ++j)
        for (std::size_t b = 0; b < bytes; b += 64) __builtin_prefetch(reinterpret_cast<const char*>(column[j] + next) + b);
    }
    principal_block(at, n, sink_at(i));
  }
}

}  // namespace

void principal_rows(const double* const column[6], std::size_t begin, std::size_t end, std::array<float, 4>* out) {
  rows_into(column, begin, end, [out](std::size_t i) { return RowsSink{out + i}; });
}

namespace {

// The planes' mapping in beside a load (reserve_principal_room), and whether the planes may not
// all be mapped in yet (new ones, or ones whose mapping in was started).
core::BackgroundPrefault& room_prefault() {
  static core::BackgroundPrefault p;
  return p;
}
bool room_reserved = false;

// Nodes a piece of the derivation beside a load: about a tenth of a millisecond, the longest a
// load's end waits for it.
constexpr std::size_t kBesideNodes = 1024;

// The first nodes' derivation beside a load, on the cores its drawing leaves idle: the planes it
// writes and what they are derived from, which the load leaves as they are until it settles.
struct Beside {
  core::IdlePieces work;
  PrincipalValues* pv = nullptr;
  std::uint64_t result_serial = 0, node_generation = 0;
  std::int32_t node_count = 0;
  const void* source = nullptr;
};
Beside& beside() {
  static Beside b;
  return b;
}

// Room in the planes for n nodes: the planes of the last derivation are written over (a load of
// the same size or smaller allocates nothing). True when new planes were allocated.
bool make_room(PrincipalValues& pv, std::size_t n) {
  if (pv.size >= n + 1) return false;
  room_prefault().stop();
  pv.values.reset(new float[4 * (n + 1)]);
  pv.size = n + 1;
  pv.derived = 0;
  // Huge pages where the system gives them: the first touch of a small page each 4 KiB cost
  // more than a tenth of the first derivation.
  core::to_fill(pv.values.get(), 4 * pv.size * sizeof(float));
  return true;
}

// The six stress columns of the result rows (node index i at column[j][i]).
void stress_columns(const core::ModelTables& m, std::size_t n, const double* column[6]) {
  for (std::size_t j = 0; j < 6; ++j) column[j] = n == 0 ? nullptr : &m.result_cube[0][j + 1][1];
}

// Rows [b, e) (node indices) derived into the planes of pv, and the selector kx's values into
// `plot` when there is one.
void derive_rows(const double* const column[6], PrincipalValues& pv, float* plot, std::size_t kx, std::size_t b,
                 std::size_t e) {
  float* plane[4];
  for (std::size_t c = 0; c < 4; ++c) plane[c] = pv.values.get() + c * pv.size;
  rows_into(column, b, e, [&](std::size_t i) {
    return PlanesSink{{plane[0] + i, plane[1] + i, plane[2] + i, plane[3] + i}, plot ? plot + i : nullptr, kx};
  });
}

// Nodes from `from` (entries from + 1 on) derived anew into the four planes, with the selector
// kx values stored in `plot` as they are (a second pass read them all back from memory).
void derive(State& st, float* plot, std::size_t kx, std::size_t from) {
  auto& pv = st.post.principal;
  const auto& m = st.model;
  const std::size_t n = std::size_t(std::max(m.node_count, 0));
  // New planes are mapped in on several threads first: the derivation's threads, working side
  // by side within one huge page, each waited for its one first touch. Planes a load reserved
  // are mapped in by now, or their mapping ends here and the rest is mapped in the same way.
  room_prefault().stop();
  if (make_room(pv, n) || std::exchange(room_reserved, false)) core::prefault(pv.values.get(), 4 * pv.size * sizeof(float));
  // Small ranges taken as the threads free up: every node costs the same, and a thread the
  // machine delays then holds up one small range.
  const double* column[6];
  stress_columns(m, n, column);
  core::parallel_small_ranges(n - std::min(from, n), kParallelNodes, kParallelNodes, [&](std::size_t b, std::size_t e) {
    derive_rows(column, pv, plot, kx, from + b + 1, from + e + 1);
  });
  pv.result_serial = st.post.result_serial;
  pv.node_generation = m.node_generation;
  pv.node_count = m.node_count;
  pv.source = m.result_cube.data.data();
  pv.derived = n;
}

}  // namespace

void make_principal_room(State& st) {
  settle_principal_room();
  if (make_room(st.post.principal, std::size_t(std::max(st.model.node_count, 0)))) room_reserved = true;
}

void reserve_principal_room(State& st) {
  make_principal_room(st);
  auto& pv = st.post.principal;
  const auto& m = st.model;
  const std::size_t n = std::size_t(std::max(m.node_count, 0));
  if (room_reserved) room_prefault().start({{pv.values.get(), 4 * pv.size * sizeof(float)}}, 1);
  // The forced one-thread path derives everything when first asked, as without the load's
  // idle cores.
  if (n == 0 || core::read_tuning().threads == core::ReadTuning::Threads::serial) return;
  Beside& b = beside();
  b.pv = &pv;
  b.result_serial = st.post.result_serial, b.node_generation = m.node_generation;
  b.node_count = m.node_count, b.source = m.result_cube.data.data();
  pv.derived = 0;
  const double* column[6];
  stress_columns(m, n, column);
  std::array<const double*, 6> columns;
  std::copy(column, column + 6, columns.begin());
  b.work.start((n + kBesideNodes - 1) / kBesideNodes, [columns, &pv, n](std::size_t k) {
    const std::size_t first = k * kBesideNodes;
    derive_rows(columns.data(), pv, nullptr, 0, first + 1, std::min(n, first + kBesideNodes) + 1);
  });
}

void settle_principal_room() {
  room_prefault().stop();
  Beside& b = beside();
  if (b.pv == nullptr) return;
  const std::size_t pieces = b.work.stop();
  PrincipalValues& pv = *std::exchange(b.pv, nullptr);
  pv.result_serial = b.result_serial, pv.node_generation = b.node_generation;
  pv.node_count = b.node_count, pv.source = b.source;
  pv.derived = std::min(std::size_t(b.node_count), pieces * kBesideNodes);
}

void Mises_calculix(State& st, std::int32_t kx) {
  if (kx < 0 || kx > 3) return;
  settle_principal_room();
  auto& m = st.model;
  float* plot = m.node_plot_value.data();
  const auto& pv = st.post.principal;
  const std::size_t n = std::size_t(std::max(m.node_count, 0));
  const std::size_t from = principal_current(st) ? std::min(pv.derived, n) : 0;
  // The selector's plane as it is where it is derived, the rest derived now.
  if (from > 0) {
    const float* v = pv.values.get() + std::size_t(kx) * pv.size;
    core::parallel_ranges(from, kParallelNodes * 8, [&](std::size_t b, std::size_t e) {
      std::memcpy(plot + b + 1, v + b + 1, (e - b) * sizeof(float));
    });
  }
  if (from < n || n == 0) derive(st, plot, std::size_t(kx), from);
}

}  // namespace post
