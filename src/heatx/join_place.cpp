/*
 * Sets the imported exchanger model beside the current one, either by handing over to the integral
 * join or by a placement that leaves the two bodies unjoined. The placement takes the sizes of
 * both models from the count columns, so the current model must have been kept and the imported
 * one stored beforehand. Its checks and the capacity test come before the first write to the
 * model, so a refusal leaves the tables as they were. After them the imported rows go behind the
 * current ones, and counts, lookup and element numbers follow.
 */
#include "heatx/join_place.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "heatx/design_values.h"
#include "heatx/join_body.h"
#include "heatx/join_rows.h"
#include "platform/platform.h"

namespace heatx {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string num(double v) { return core::float_to_str(v); }

// The separate placement (steps 3 to 12).
bool separate(State& st, bool migi) {
  auto& m = st.model;
  ImportStore store{st};
  // 3.
  const std::int32_t nA = bcount_i(st, 0, 1), eA = bcount_i(st, 0, 2);
  const std::int32_t nB = bcount_i(st, 1, 1), eB = bcount_i(st, 1, 2);
  const std::int32_t body_limit = bcount_i(st, 1, 3), fins = bcount_i(st, 1, 5);
  const double length = bcount(st, 1, 4);
  if (nA < 0 || eA < 0 || nB < 0 || eB < 0 || !store_fits(st, nB, eB)) return false;
  // 4. The extremes start from the first node found, whatever the model's size.
  const std::int32_t fin_start = st.output_plan.title.title_node_k;
  double yLo = kInf, yHi = -kInf;
  std::int32_t maxnum = 0;
  for (std::int32_t k = 1; k <= nA; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    maxnum = std::max(maxnum, n);
    if (n >= fin_start) continue;
    yLo = std::min(yLo, m.node_xyz[std::size_t(k)][2]);
    yHi = std::max(yHi, m.node_xyz[std::size_t(k)][2]);
  }
  // 5.
  double ybLo = kInf, ybHi = -kInf;
  for (std::int32_t k = 1; k <= nB; ++k) {
    if (store.number(k) >= body_limit) continue;
    ybLo = std::min(ybLo, store.x(k, 2));
    ybHi = std::max(ybHi, store.x(k, 2));
  }
  // 6.
  double botMin = kInf, botMax = -kInf, topMin = kInf, topMax = -kInf;
  for (std::int32_t k = 1; k <= nA; ++k) {
    if (m.node_num[std::size_t(k)] >= fin_start) continue;
    const double x = m.node_xyz[std::size_t(k)][1], y = m.node_xyz[std::size_t(k)][2];
    if (y < yLo + 4) botMin = std::min(botMin, x), botMax = std::max(botMax, x);
    if (y > yHi - 4) topMin = std::min(topMin, x), topMax = std::max(topMax, x);
  }
  // 7.
  const auto differs = [](double a, double b) { return std::fabs(a - b) > 0.01; };
  auto& dialogs = st.plat.dialogs;
  // Infinity minus infinity is NaN and compares as no difference, so a current model without body
  // nodes gets past this check; the height check then refuses it if the imported model has some.
  if (differs(botMin, topMin) || differs(botMax, topMax)) {
    dialogs.message("給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】");
    return false;
  }
  if (differs(yLo, ybLo) || differs(yHi, ybHi)) {
    dialogs.message("熱交高さを、取込データと同一設定にして下さい。【　上から2番目　左から１番目　右から１番目です　】 下部高さ＝" +
                    num(ybLo) + "　高さ＝" + num(ybHi) + " 現在の熱交下部高さ=" + num(yLo) + " 熱交高さ=" + num(yHi));
    return false;
  }
  const double fins_now = st.output_plan.title.title_field3;
  if (differs(fins, fins_now)) {
    dialogs.message("フィン枚数を、取込データと同一設定にして下さい。【　Qv-Ovantでの設定です　】　バッファのフィン枚数=" + num(fins) +
                    " 現在のフィン枚数=" + num(fins_now));
    return false;
  }
  if (differs(length, qv(st, 288))) {
    dialogs.message("熱交長さを、取込データと同一設定にして下さい。【　Qv-Ovantでの設定です　】　バッファの熱交長さ=" + num(length) +
                    " 現在の熱交長さ=" + num(qv(st, 288)));
    return false;
  }
  // 8.
  std::int32_t off = maxnum - maxnum % 1000;
  // Rounds up to a full thousand: 12345 gives 12000, then 13000, while an exact 12000 stays.
  // Imported node 1 becomes 13001 or 12001, past every current number either way.
  if (off < maxnum) off += 1000;
  // 9.
  botMin = kInf, botMax = -kInf;
  // Unlike step 6 this takes the fin nodes as well, so the shift is measured from the outermost
  // node of the bottom band.
  for (std::int32_t k = 1; k <= nA; ++k) {
    const double x = m.node_xyz[std::size_t(k)][1], y = m.node_xyz[std::size_t(k)][2];
    if (y < yLo + 4) botMin = std::min(botMin, x), botMax = std::max(botMax, x);
  }
  // 10.
  double bTopMin = kInf, bTopMax = -kInf;
  for (std::int32_t k = 1; k <= nB; ++k)
    if (store.x(k, 2) > yHi - 4) bTopMin = std::min(bTopMin, store.x(k, 1)), bTopMax = std::max(bTopMax, store.x(k, 1));
  // 11.
  double dx = migi ? botMin - bTopMax : botMax - bTopMin;
  // On the right the largest x of the imported top band lands on the smallest x of the current
  // bottom band: -100 and 80 give dx = -180. A band without nodes makes dx infinite, and the model
  // is then placed unshifted.
  if (!std::isfinite(dx)) dx = 0;
  // 12. The appended rows stay below the kept copy, their numbers within the lookup.
  std::int64_t top = 0;
  for (std::int32_t k = 1; k <= nB; ++k) top = std::max<std::int64_t>(top, store.number(k));
  const std::int32_t old_count = m.node_count;
  // join_room adds these to the live counts, so the live counts are taken off here and the totals
  // it tests are nA + nB and eA + eB.
  const std::int64_t grow_n = std::int64_t(nA) + nB - m.node_count, grow_e = std::int64_t(eA) + eB - m.elem_count;
  if (!join_room(st, std::max<std::int64_t>(grow_n, 0), std::max<std::int64_t>(grow_e, 0), top + off)) {
    say_join_capacity(st);
    return false;
  }
  // Must run before the append overwrites node_num, while the old numbers can still be read;
  // relookup is called with 0 below and clears nothing itself.
  for (std::int32_t k = 1; k <= old_count; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    if (n >= 1 && std::size_t(n) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(n)] = 0;
  }
  append_store_nodes(st, store, nA, nB, dx, off);
  for (std::int32_t k = 1; k <= eB; ++k) {
    const std::size_t r = std::size_t(eA + k);
    std::int32_t* c = m.elem_conn[r];
    for (int s = 1; s <= 8; ++s) {
      const std::int32_t n = store.conn(k, s);
      // An unused slot stays 0; adding the offset to it would make it look like a node.
      c[s] = n >= 1 ? n + off : 0;
    }
    c[9] = c[10] = 0;
    for (int s = 1; s <= 3; ++s) m.elem_attr[r][s] = store.attr(k, s);
    // The kind code is derived from the node slots, so slots 1 to 10 have to be final here.
    c[0] = m.elem_attr[r][0] = core::elem_kind_code(c);
  }
  m.elem_count = eA + eB;
  m.node_count = nA + nB;
  relookup(st, 0);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_attr[std::size_t(e)][4] = e;
  return true;
}

}  // namespace

bool Buffa_Out(State& st, bool migi, std::int32_t i) {
  auto& f1 = st.forms;
  // 1.
  f1.form1_menus.output_3.visible = false;
  // 2.
  if (f1.form1_build.ComboBox10.text().rfind("一体", 0) == 0) {
    const bool ok = Buffa_out_ittai(st, migi, i);
    // The separate placement never gets here, so output_3 stays hidden after it.
    if (ok && st.forms.form11.visible && f1.form1_choices.CheckBox1.checked()) f1.form1_menus.output_3.visible = true;
    return ok;
  }
  return separate(st, migi);
}

}  // namespace heatx
