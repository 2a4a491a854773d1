/*
 * Finds the holes in a sheet of four-node shells, gives the shells around them new property
 * numbers and raises a shell stub on each hole edge. Npick_wa runs the steps: select_line collects
 * the level edges that no second shell runs in reverse, delete_outline removes the outer boundary,
 * and chain_walk groups what remains hole by hole. Grouping and limit checks come before the first
 * node or element is written. Coordinates are reached through the node number lookup, so it has to
 * be current at the start and is rebuilt at the end.
 */
#include "mesh/tube_hole.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "mesh/element_common.h"
#include "mesh/element_define.h"
#include "mesh/node_define.h"
#include "script/queries.h"

namespace mesh {

namespace {

// The order a to b is the one in which element e lists the nodes; chaining and stub building rely
// on it.
struct Edge {
  std::int32_t a, b, e;  // first and second node number, element index
};

constexpr std::size_t kMaxEdges = 9999;  // rows of line_node_list
constexpr double kLevelGap = 1e-4;
constexpr double kStubHeight = 3.0;

const double* xyz_of(State& st, std::int32_t number) {
  const std::int32_t k = core::node_index_of(st, number);
  return k >= 1 ? st.model.node_xyz[std::size_t(k)] : nullptr;
}

// The pair is ordered: key(3, 7) and key(7, 3) differ, which tells an edge from its reverse. The
// cast of b keeps a negative number out of the upper half.
std::uint64_t key(std::int32_t a, std::int32_t b) { return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b); }

// Pass 1: edges of kind-4 elements that lie level in z and that no other such element runs the
// other way.
std::vector<Edge> select_line(State& st) {
  const auto& m = st.model;
  struct Use {
    std::int32_t first = 0, count = 0;
  };
  std::unordered_map<std::uint64_t, Use> uses;
  for (std::int32_t j = 1; j <= m.elem_count; ++j) {
    if (deine_nm(st, j) != 4) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(j)];
    for (int k = 1; k <= 4; ++k) {
      Use& u = uses[key(c[k], c[k % 4 + 1])];
      if (u.count++ == 0) u.first = j;
    }
  }
  std::vector<Edge> edges;
  for (std::int32_t j = 1; j <= m.elem_count; ++j) {
    if (deine_nm(st, j) != 4) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(j)];
    for (int k = 1; k <= 4; ++k) {
      const std::int32_t a = c[k], b = c[k % 4 + 1];
      // A triangle stored as a quad repeats a node, and that side has no length.
      if (a == b) continue;
      const double* pa = xyz_of(st, a);
      const double* pb = xyz_of(st, b);
      if (pa == nullptr || pb == nullptr || std::abs(pa[3] - pb[3]) > kLevelGap) continue;
      const auto back = uses.find(key(b, a));
      // A neighbour with the same sense of rotation runs the shared edge from b to a, so inner
      // edges drop out here. A reverse is tolerated only when element j itself made it, once.
      if (back != uses.end() && (back->second.count > 1 || back->second.first != j)) continue;
      if (edges.size() < kMaxEdges) edges.push_back({a, b, j});
    }
  }
  return edges;
}

// Marks the chain of edges joined end to start, from edge s.
void chain_walk(const std::vector<Edge>& L, std::vector<char>& marked, std::size_t s) {
  // Edge s starts unmarked and is marked only when the walk comes back to it; from there only
  // edges after s are searched. Each round marks one more edge, so the walk ends.
  std::size_t c = s, start = 0;
  for (;;) {
    std::size_t found = L.size();
    for (std::size_t i = start; i < L.size(); ++i)
      if (!marked[i] && i != c && (L[i].b == L[c].a || L[i].a == L[c].b)) {
        found = i;
        break;
      }
    if (found == L.size()) return;
    marked[found] = 1;
    if (found != s) {
      c = found;
      start = 0;
    } else {
      c = s;
      start = s + 1;
    }
  }
}

// Pass 2: the outline through the node of smallest x is dropped.
void delete_outline(State& st, std::vector<Edge>& L) {
  if (L.empty()) return;
  std::size_t s = 0;
  double least = 0;
  bool any = false;
  for (std::size_t i = 0; i < L.size(); ++i)
    for (std::int32_t n : {L[i].a, L[i].b}) {
      // No null test is needed: select_line kept only edges whose two nodes were found.
      const double x = xyz_of(st, n)[1];
      if (!any || x < least) least = x, s = i, any = true;
    }
  std::vector<char> marked(L.size(), 0);
  chain_walk(L, marked, s);
  std::vector<Edge> kept;
  for (std::size_t i = 0; i < L.size(); ++i)
    if (!marked[i]) kept.push_back(L[i]);
  L.swap(kept);
}

}  // namespace

std::int32_t deine_nm(const State& st, std::int32_t e) {
  const std::int32_t* c = st.model.elem_conn[std::size_t(e)];
  if (c[3] < 1 || c[4] < 1) return 2;
  if (c[5] < 1) return 4;
  // Later slots override earlier ones: slot 5 alone gives 5, but with slot 8 filled the result is
  // 8 whatever 6 and 7 hold.
  std::int32_t kind = c[6] == 0 ? 5 : 4;
  if (c[7] >= 1) kind = 7;
  if (c[8] >= 1) kind = 8;
  return kind;
}

void Npick_wa(State& st, std::int32_t i) {
  auto& m = st.model;
  core::node_lookup_refresh(st);
  std::vector<Edge> L = select_line(st);
  delete_outline(st, L);

  // Pass 3, first the turns (which edges each hole takes), so that the capacity is known before
  // anything is written.
  std::vector<char> marked(L.size(), 0);
  std::vector<std::vector<std::size_t>> holes;
  for (;;) {
    std::size_t unmarked = 0;
    for (char f : marked) unmarked += f ? 0 : 1;
    if (unmarked < 2) break;
    std::size_t s = 0;
    double best = 0;
    bool any = false;
    for (std::size_t r = 0; r < L.size(); ++r) {
      if (marked[r]) continue;
      for (std::int32_t n : {L[r].a, L[r].b}) {
        const double* p = xyz_of(st, n);
        // x decides and y counts a hundredth: (10, 5) rates 10.05 and beats (9.9, 10) with 10.0.
        const double rating = p[1] + 0.01 * p[2];
        if (!any || rating > best) best = rating, s = r, any = true;
      }
    }
    const std::vector<char> before = marked;
    chain_walk(L, marked, s);
    std::vector<std::size_t> turn;
    for (std::size_t r = 0; r < L.size(); ++r)
      if (marked[r] && !before[r]) turn.push_back(r);
    // Without this stop the same start edge would be picked again forever.
    if (turn.empty()) break;
    holes.push_back(std::move(turn));
  }
  std::int64_t stubs = 0;
  for (const auto& h : holes) stubs += std::int64_t(h.size());
  if (stubs == 0) return;
  const std::int32_t top = script::Nodemax(st);
  // Each stub takes two new numbers: with top = 500 and 12 stubs the last is 524, which must stay
  // below node_num_max.
  if (std::int64_t(top) + 2 * stubs >= st.app.node_num_max) return say_node_number_refused(st, i);
  if (std::int64_t(m.node_count) + 2 * stubs > std::int64_t(st.app.node_ele_max) - 100) return say_node_table_full(st, i);
  if (std::int64_t(m.elem_count) + stubs > std::int64_t(st.app.node_ele_max) - 100) return say_elem_capacity(st, i);

  std::int32_t level = 100;
  std::int32_t next = top;
  for (const auto& turn : holes) {
    --level;
    for (std::size_t r : turn) {
      const Edge& edge = L[r];
      std::int32_t* attr = m.elem_attr[std::size_t(edge.e)];
      // Only property 1 is replaced: a shell set to 99 by the first hole is not renumbered by the
      // second, which hands out 98.
      if (attr[1] == 1) attr[1] = level;
      // Neighbouring stubs share no lifted nodes; each edge makes its own pair.
      const std::int32_t lifted[2] = {++next, ++next};
      const std::int32_t from[2] = {edge.a, edge.b};
      for (int q = 0; q < 2; ++q) {
        const double* p = xyz_of(st, from[q]);
        const std::array<double, 4> xyz{0, p[1], p[2], p[3] + kStubHeight};
        const std::int32_t k = core::node_store(st, lifted[q], xyz).index;
        std::fill_n(m.node_flag[std::size_t(k)], core::entity_flag_row, std::uint8_t(0));
      }
      // The ring runs along the edge and back above it, hence lifted[1], over b, comes before
      // lifted[0].
      const std::int32_t nodes[5] = {0, edge.a, edge.b, lifted[1], lifted[0]};
      const std::int32_t e = elem_append(st, nodes, 4);
      std::fill_n(m.elem_flag[std::size_t(e)], core::entity_flag_row, std::uint8_t(0));
      m.elem_attr[std::size_t(e)][1] = 101;
      m.elem_attr[std::size_t(e)][3] = 2;
      m.elem_attr[std::size_t(e)][4] = 0;
    }
  }
  ++m.node_generation;
  core::node_lookup_rebuild(st);
}

}  // namespace mesh
