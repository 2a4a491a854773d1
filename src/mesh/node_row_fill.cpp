#include "mesh/node_row_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_numbers.h"
#include "mesh/node_ranges.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/queries.h"
#include "script/variable_cmd.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace mesh {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(double v) { return core::float_to_str(v); }
std::string num(std::int64_t v) { return std::to_string(v); }

// The interval weights of a row fill: t(1) = 1, t(k+1) = t(k) * f(k), rising by c up to interval
// h and falling by 1/c from interval g on.
struct Weights {
  std::int32_t h = 0, g = 0;
  double c = 1.0;

  Weights(std::int32_t nfil, double rm) {
    if (rm < 0) {
      h = nfil % 2 == 1 ? (nfil + 1) / 2 : nfil / 2;
      g = nfil % 2 == 1 ? h + 2 : h + 1;
      c = h == 0 ? 1.0 : 1.0 / std::pow(std::fabs(rm), 1.0 / h);
    } else {
      h = g = nfil + 1;
      c = nfil == 0 ? 1.0 : 1.0 / std::pow(rm, 1.0 / nfil);
    }
  }
  // t(k+1) from t(k).
  double next(double t, std::int32_t k) const { return k <= h ? t * c : k >= g ? t / c : t; }
};

// Position of the row node numbered n as copied into its slots 4-6.
std::array<double, 3> row_point(State& st, std::int32_t n) {
  const double* p = st.model.node_xyz[std::size_t(st.model.node_num_to_idx[std::size_t(n)])];
  return {p[4], p[5], p[6]};
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void store(State& st, std::int64_t number, const std::array<double, 3>& p) {
  core::node_store(st, std::int32_t(number), {0, p[0], p[1], p[2]});
}

// The walk along the row from `from` to `to` (either direction), ratio rm of at most 1 or
// negative; the row has been checked and copied into slots 4-6, the numbers and the room too.
void walk_row(State& st, std::int32_t i, std::int32_t from, std::int32_t to, std::int32_t nfil, std::int32_t nstart,
              std::int32_t zoub, double rm, const std::string& head) {
  const std::int32_t dir = to >= from ? 1 : -1;
  const Weights w(nfil, rm);

  // Interval length from the row's length and the sum of the weights.
  double total = 0.0, t = 1.0;
  for (std::int32_t k = 1; k <= nfil + 1; ++k) {
    total += t;
    t = w.next(t, k);
  }
  double L = 0.0;
  for (std::int32_t n = from; n != to; n += dir) L += distance(row_point(st, n), row_point(st, n + dir));
  const double d = L / total;

  // Placement, in order along the row: the copy of `from`, the interior nodes, the copy of `to`.
  std::int32_t K = 0;
  t = 1.0;
  if (from != to) {
    store(st, nstart, row_point(st, from));
    std::int32_t a = from;  // near end of the current segment
    std::array<double, 3> pa = row_point(st, a), pb = row_point(st, a + dir);
    double seg = distance(pa, pb), seg_start = 0.0, s = 0.0;
    for (std::int32_t k = 1; k <= nfil; ++k) {
      s += d * t;
      t = w.next(t, k);
      if (s > L) break;
      while (seg_start + seg < s && a + dir != to) {
        seg_start += seg;
        a += dir;
        pa = pb;
        pb = row_point(st, a + dir);
        seg = distance(pa, pb);
      }
      const double u = seg > 0.0 ? (s - seg_start) / seg : 0.0;
      store(st, std::int64_t(nstart) + std::int64_t(k) * zoub,
            {pa[0] + (pb[0] - pa[0]) * u, pa[1] + (pb[1] - pa[1]) * u, pa[2] + (pb[2] - pa[2]) * u});
      K = k;
    }
    if (K < nfil) {  // t must be the weight after interior node K
      t = 1.0;
      for (std::int32_t k = 1; k <= K; ++k) t = w.next(t, k);
    }
    store(st, std::int64_t(nstart) + std::int64_t(K + 1) * zoub, row_point(st, to));
  }

  const std::int64_t last = std::int64_t(nstart) + std::int64_t(K + 1) * zoub;
  script::Write_Message(st, i,
                        head + num(std::int64_t(from)) + "～" + num(std::int64_t(to)) + "の座標に沿って補間。　補間数" +
                            num(std::int64_t(nfil)) + "　最初の節点番号=" + num(std::int64_t(nstart)) + " 増分=" +
                            num(std::int64_t(zoub)) + "　最終節点番号=" + num(last) + " 実際の補間数=" +
                            num(std::int64_t(K)) + " リトライ数=0 r=" + num(w.c) + " Delt=" + num(d * t) +
                            " Deltm=" + num(d));
}

}  // namespace

void Set_Node_Fill_Nsou(State& st, std::int32_t i, std::int32_t nm1, std::int32_t nm2, std::int32_t nfil,
                        std::int32_t nstart, std::int32_t zoub, double rm) {
  nfil = std::max(nfil, 0);
  // 1.-2. Every number of the row in use; its place copied into slots 4-6.
  core::node_lookup_refresh(st);
  const std::int32_t lo = std::min(nm1, nm2), hi = std::max(nm1, nm2);
  for (std::int32_t n = lo; n <= hi; ++n) {
    const std::int32_t k = core::node_index_of(st, n);
    if (k == 0) {
      script::say(st, i, "Error. Node " + num(std::int64_t(n)) + " does not exist.",
                  "エラー　節点 " + num(std::int64_t(n)) + " が、存在しません");
      return;
    }
    double* p = st.model.node_xyz[std::size_t(k)];
    p[4] = p[1], p[5] = p[2], p[6] = p[3];
  }

  // Refusals before anything is placed: numbers outside the range, too many new nodes, a row
  // without length (no place along it could be told from another).
  if (nm1 != nm2) {
    const std::int64_t last = std::int64_t(nstart) + std::int64_t(nfil + 1) * zoub;
    if (std::min<std::int64_t>(nstart, last) < 1 || std::max<std::int64_t>(nstart, last) >= st.app.node_num_max)
      return say_fill_number_refused(st, i);
    {
      PlannedNumbers planned(st);
      for (std::int64_t k = 0; k <= nfil + 1; ++k) planned.plan(std::int32_t(nstart + k * zoub));
      if (!node_room_for(st, planned.fresh())) return say_fill_capacity(st, i);
    }
    double L = 0.0;
    for (std::int32_t n = lo; n < hi; ++n) L += distance(row_point(st, n), row_point(st, n + 1));
    if (!(L > 0.0)) {
      script::say(st, i,
                  "ERROR ERROR Nodes " + num(std::int64_t(lo)) + " - " + num(std::int64_t(hi)) +
                      " lie at one place. A row without length cannot be filled.",
                  "エラー　節点 " + num(std::int64_t(lo)) + " ～ " + num(std::int64_t(hi)) +
                      " が同一座標です。長さのない節点群には補間できません");
      return;
    }
  }

  // 3. A ratio above 1 is the same shape built from the other end.
  if (rm > 1.0) {
    Set_Node_Fill_Nsour(st, i, nm2, nm1, nfil, std::int32_t(std::int64_t(nstart) + std::int64_t(nfil + 1) * zoub),
                        -zoub, 1.0 / rm);
    return;
  }
  walk_row(st, i, nm1, nm2, nfil, nstart, zoub, rm, " (2) 節点群");
}

void Set_Node_Fill_Rinkaku(State& st, std::int32_t i) {
  // 1. Items, with their defaults.
  const bool error_before = st.script_error;
  const std::int32_t nm1 = script::Buf_to_Int(st, i, item(st, 1));
  const std::int32_t nm2 = script::Buf_to_Int(st, i, item(st, 2));
  const std::int32_t given = script::Buf_to_Int(st, i, item(st, 3));
  const std::int32_t first = item(st, 4).empty() ? script::Nodemax(st) + 1 : script::Buf_to_Int(st, i, item(st, 4));
  const std::int32_t step = item(st, 5).empty() ? 1 : script::Buf_to_Int(st, i, item(st, 5));
  const double ratio = item(st, 6).empty() ? 1.0 : script::Buf_To_Float(st, i, item(st, 6));
  if (!error_before && st.script_error) return;
  const std::int32_t nfil = std::abs(given);
  const std::int64_t last = std::int64_t(first) + std::int64_t(nfil + 1) * step;

  // 2. Refusals, in this order.
  struct Refusal {
    bool when;
    const char* en;
    const char* ja;
  };
  const Refusal refusals[] = {
      {nm1 <= 0, "ERROR ERROR  Value of the 1st input is not acceptable", "エラー　入力①番目に問題があります"},
      {nm2 <= 0, "ERROR ERROR  Value of the 2nd input is not acceptable", "エラー　入力②番目に問題があります"},
      {given <= 0, "ERROR ERROR  Value of the 3rd input is not acceptable", "エラー　入力③番目に問題があります"},
      {first <= 0, "ERROR ERROR  Value of the  4th input is not acceptable", "エラー　入力④番目に問題があります"},
      {ratio == 0.0, "ERROR ERROR  Value of the 6th input 0 is not acceptable",
       "エラー　間隔比率は、０より大きい値でないといけません。"},
      {step == 0, "ERROR ERROR  Value of the 5th input 0 is not acceptable", "エラー　⑤増分は、１以上の値でないといけません。"},
  };
  for (const Refusal& r : refusals)
    if (r.when) return script::say(st, i, r.en, r.ja);

  // 3. The row fill, always walked from the lower number: the node at nm1 takes `first`.
  const bool failed_before = st.script_error;
  if (nm2 > nm1)
    Set_Node_Fill_Nsou(st, i, nm1, nm2, nfil, first, step, ratio);
  else
    Set_Node_Fill_Nsou(st, i, nm2, nm1, nfil, std::int32_t(last), -step, 1.0 / ratio);
  if (!failed_before && st.script_error) return;

  // 4.-5. The numbers of the end nodes into the named script variables.
  const std::string names[2] = {item(st, 10), item(st, 11)};
  const std::int64_t values[2] = {first, last};
  std::string en, ja;
  for (int k = 0; k < 2; ++k) {
    if (names[k].empty()) continue;
    set_node_string(st, i, std::int32_t(values[k]), 5, names[k]);
    item(st, 1) = names[k];
    item(st, 2) = num(values[k]);
    script::Set_hensuu(st, -i);
    const std::string tail = std::to_string(k + 1) + " " + names[k] + "=" + num(values[k]);
    en += "  Temporary-" + tail;
    ja += "  変数-" + tail;
  }
  if (!en.empty()) script::say(st, i, en, ja);
}

}  // namespace mesh
