#include "mesh/smoothing.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/expression.h"
#include "script/messages.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"

namespace mesh {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string txt(std::int64_t n) { return std::to_string(n); }

int axis_of(char ch) {
  switch (ch) {
    case 'x': case 'X': return 1;
    case 'y': case 'Y': return 2;
    case 'z': case 'Z': return 3;
    default: return 0;
  }
}

constexpr const char* kAxisLetters = " xyz";

}  // namespace

void set_poason(State& st, std::int32_t i) {
  // The plane axes: the last of items 7..11 written as two axis letters ("xz") or as two
  // separated by one character ("x-z"); such an item is not read as a number.
  int a1 = 1, a2 = 2, axis_item = 0;
  for (int k = 7; k <= 11; ++k) {
    const std::string& t = item(st, k);
    if (t.size() != 2 && t.size() != 3) continue;
    const int p = axis_of(t.front()), q = axis_of(t.back());
    if (p != 0 && q != 0) a1 = p, a2 = q, axis_item = k;
  }
  auto is_axis = [&](int k) {
    const std::string& t = item(st, k);
    return (t.size() == 2 || t.size() == 3) && axis_of(t.front()) != 0 && axis_of(t.back()) != 0;
  };

  const bool error_before = st.script_error;
  bool failed = false;
  // An item as an integer, or `fallback` when it is empty or names the axes.
  auto number = [&](int k, std::int32_t fallback) {
    if (failed || item(st, k).empty() || is_axis(k)) return fallback;
    const std::int32_t v = script::Buf_to_Int(st, i, item(st, k));
    if (!error_before && st.script_error) failed = true;
    return v;
  };

  // 1. The grid.
  const std::int32_t A = number(1, 0), B = number(2, 0);
  const std::int32_t s = number(3, 1);
  std::int64_t g = number(4, 0);
  const std::int64_t width = std::llabs(std::int64_t(B) - A) + 1;
  std::int64_t d = number(5, std::int32_t(width));
  const std::int32_t pattern = number(8, 0);
  if (failed) return;
  if (s == 0) {
    script::say(st, i, "ERROR Step of node numbers must not be 0", "エラー　節点番号の増分が0です");
    return;
  }

  // 2. Pattern 3: the rows from the first nodes of the first and the last row.
  if (pattern == 3) {
    const std::int64_t f = std::llabs(g), e = std::llabs(d);
    const std::int32_t s2 = number(6, s);
    d = number(11, std::int32_t(width));
    if (failed) return;
    if (f < A) d = -std::llabs(d);
    if (e - f != std::int64_t(B) - A || s2 != s) {
      script::Write_Message(st, i, "エラー　パターン３の指定方法に問題があります");
      return;
    }
    // The rows may run downwards (last row below A); the increment's size is what must fit.
    if (std::llabs(d) < width) {
      script::Write_Message(st, i, "エラー　パターン３の増分指定に問題があります");
      return;
    }
    g = std::llabs(f - A) / std::llabs(d) + 1;
  }

  // 3. A grid this small is left as it is, without a word.
  const std::int64_t steps = (std::int64_t(B) - A) / s;
  if (g <= 3 || steps <= 3) return;

  // 4. Sweeps and relaxation factor.
  std::int32_t K = axis_item == 7 ? 20 : number(7, 20);
  if (K < 1) K = 1;
  double w = 1.025;
  if (axis_item != 10 && !item(st, 10).empty() && !is_axis(10)) {
    w = script::Buf_To_Float(st, i, item(st, 10));
    if (!error_before && st.script_error) return;
  }
  if (failed) return;
  poason_mesh(st, i, A, B, s, std::int32_t(d), std::int32_t(g), K, w, a1, a2);
}

bool poason_mesh(State& st, std::int32_t i, std::int32_t A, std::int32_t B, std::int32_t s, std::int32_t d,
                 std::int32_t g, std::int32_t K, double w, int a1, int a2) {
  core::node_lookup_rebuild(st);
  const std::int32_t m = std::int32_t(std::llabs(std::int64_t(B) - A) / std::llabs(std::int64_t(s)));
  // 5. Report.
  script::Write_Message(st, i,
                        "n1=" + txt(A) + " n2=" + txt(B) + " Step=" + txt(s) +
                            " Ngen=" + txt(g) + " add=" + txt(d) + " Poason_ITER=" + txt(K) + " coordinate " +
                            kAxisLetters[a1] + "-" + kAxisLetters[a2]);
  // Every node that a sweep reads must exist; a hole stops the command before anything moves.
  // A grid of more nodes than the model holds has one, whatever its numbers.
  const std::size_t cols = std::size_t(m) + 1;
  if (double(cols) * double(g) - 4.0 > double(st.model.node_count)) {
    script::say(st, i, "ERROR Node does not exist", "エラー　節点が存在しません");
    return false;
  }
  std::vector<std::int32_t> index(cols * std::size_t(g), 0);
  for (std::int32_t r = 0; r < g; ++r) {
    for (std::int32_t c = 0; c <= m; ++c) {
      const bool corner = (r == 0 || r == g - 1) && (c == 0 || c == m);
      if (corner) continue;  // no inner node has a corner as its neighbour
      const std::int64_t n = std::int64_t(A) + std::int64_t(s) * c + std::int64_t(d) * r;
      const std::int32_t k = (n >= 1 && n <= INT32_MAX) ? core::node_index_of(st, std::int32_t(n)) : 0;
      if (k == 0) {
        script::say(st, i, "ERROR Node does not exist", "エラー　節点が存在しません");
        return false;
      }
      index[std::size_t(r) * cols + std::size_t(c)] = k;
    }
  }
  // 6. K Jacobi sweeps: the new places come from the places at the start of the sweep.
  auto& xyz = st.model.node_xyz;
  const int axes[2] = {a1, a2};
  std::vector<double> next((cols - 2) * std::size_t(g - 2) * 2);
  for (std::int32_t sweep = 0; sweep < K; ++sweep) {
    std::size_t q = 0;
    for (std::int32_t r = 1; r <= g - 2; ++r) {
      for (std::int32_t c = 1; c <= m - 1; ++c) {
        const std::size_t at = std::size_t(r) * cols + std::size_t(c);
        const double* P = xyz[std::size_t(index[at])];
        const double* W = xyz[std::size_t(index[at - 1])];
        const double* E = xyz[std::size_t(index[at + 1])];
        const double* S = xyz[std::size_t(index[at - cols])];
        const double* N = xyz[std::size_t(index[at + cols])];
        for (const int a : axes) next[q++] = P[a] + w * ((W[a] + E[a] + S[a] + N[a]) / 4.0 - P[a]);
      }
    }
    q = 0;
    for (std::int32_t r = 1; r <= g - 2; ++r)
      for (std::int32_t c = 1; c <= m - 1; ++c) {
        double* P = xyz[std::size_t(index[std::size_t(r) * cols + std::size_t(c)])];
        for (const int a : axes) P[a] = next[q++];
      }
  }
  return true;
}

}  // namespace mesh
