/*
 * Places and corrects the nodes of heat-absorbing pipe sections for script commands. set_pipe
 * reads the script's item strings, hands over to set_pipe_shusei when item 7 begins with shu, and
 * otherwise stores a run of nodes around an ellipse. Both take their angles from daen_define2,
 * which spaces 16 positions evenly along the perimeter. The first form stores nodes through the
 * node table, while the correction only moves x and y of nodes that already exist. A run that is
 * carried through raises node_generation and reports its nodes in a script message.
 */
#include "heatx/pipe_command.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/qv_values.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "heatx/design_values.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/pipe_values.h"
#include "script/script_state.h"

namespace heatx {

namespace {

constexpr double kPi = std::numbers::pi;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

bool empty_item(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string num(double v) { return core::float_to_str(v); }

// Entry of ring position p (any integer) of the angle table.
double angle_at(const std::array<double, 19>& t, std::int32_t p) {
  // Positions 1 to 18 read the table directly; the other branches shift by 16 or 32 to the same
  // point of the ring, so 20 reads entry 4, and 0 and -16 both read 16. The clamps act only
  // outside -31 to 50, the range set_pipe accepts.
  if (p >= 1 && p <= 18) return t[std::size_t(p)];
  if (p >= 19 && p <= 32) return t[std::size_t(p - 16)];
  if (p >= 33) return t[std::size_t(std::clamp(p - 32, 1, 18))];
  if (p >= -15) return t[std::size_t(p + 16)];
  return t[std::size_t(std::clamp(p + 32, 1, 18))];
}

}  // namespace

double define_tankei(State& st, std::int32_t kp) { return core::pipe_minor_axis(st, kp); }

double define_choukei(State& st, std::int32_t kp) { return core::pipe_major_axis(st, kp); }

std::array<double, 19> daen_define2(bool design_loaded, double a, double b) {
  std::array<double, 19> t{};
  // Equal angles from 191.25 degrees in steps of 22.5. They are the final answer without design
  // data, for nearly equal axes and for a below 5.
  for (int i = 1; i <= 18; ++i) t[std::size_t(i)] = 17 * kPi / 16 + (i - 1) * kPi / 8;
  if (!design_loaded || std::fabs(a - b) < 0.05 || a < 5) return t;
  constexpr int kSteps = 1024;
  const double dphi = 2 * kPi / kSteps;
  auto point = [&](double phi) { return std::array<double, 2>{a * std::sin(phi), b * std::cos(phi)}; };
  auto step_len = [&](int s) {
    const auto p = point(kPi + s * dphi), q = point(kPi + (s + 1) * dphi);
    return std::hypot(q[0] - p[0], q[1] - p[1]);
  };
  double Lp = 0;
  for (int s = 0; s < kSteps; ++s) Lp += step_len(s);
  double run = 0;
  int p = 1;
  for (int s = 0; s < kSteps && p <= 16; ++s) {
    const double len = step_len(s);
    // Position p sits in the middle of the p-th sixteenth of the perimeter: with Lp = 320 the
    // targets are 10, 30, 50 and so on to 310. One test per chord is enough, as a chord is far
    // shorter than the distance between targets.
    const double target = Lp / 32 + (p - 1) * Lp / 16;
    if (run + len >= target) {
      const double f = len > 0 ? (target - run) / len : 0;
      t[std::size_t(p)] = kPi + (s + f) * dphi;
      ++p;
    }
    run += len;
  }
  t[17] = t[1];
  t[18] = t[2];
  return t;
}

double define_upipe_xy(State& st, std::int32_t j, std::int32_t kx) { return script::upipe_xy_value(st, j, kx); }

void set_pipe(State& st, std::int32_t i) {
  const std::string i7 = core::lower_ascii(item(st, 7));
  const auto b7 = i7.find_first_not_of(' ');
  if (b7 != std::string::npos && i7.compare(b7, 3, "shu") == 0) {
    set_pipe_shusei(st, i);
    return;
  }
  // Taken before the items are parsed, so that a flag already set by an earlier command does not
  // end this one.
  const bool before = st.script_error;
  std::int32_t row = script::Buf_to_Int(st, i, item(st, 1));
  const double xc = empty_item(item(st, 7)) ? 0 : script::Buf_To_Float(st, i, item(st, 7));
  const double yc = empty_item(item(st, 8)) ? 0 : script::Buf_To_Float(st, i, item(st, 8));
  const std::string i9 = core::lower_ascii(item(st, 9));
  // A lone m or M in item 9, spaces aside, keeps the node's present z; 5m or mm goes to the number
  // parser.
  const bool keep_z = i9.find_first_not_of(' ') != std::string::npos && i9.find_first_not_of(" m") == std::string::npos &&
                      std::count(i9.begin(), i9.end(), 'm') == 1;
  const double z = keep_z || empty_item(item(st, 9)) ? 0 : script::Buf_To_Float(st, i, item(st, 9));
  if (row == 0) row = yc >= 10 ? 2 : 1;
  double a = 0, b = 0;
  if (empty_item(item(st, 10)) && empty_item(item(st, 11))) {
    a = define_tankei(st, -row);
    b = define_choukei(st, -row);
  } else {
    a = script::Buf_To_Float(st, i, item(st, 10));
    b = script::Buf_To_Float(st, i, item(st, 11));
  }
  if (!before && st.script_error) return;
  if (std::abs(row) != 1 && std::abs(row) != 2) {
    script::Write_Message(st, i, "エラー　1か２を設定します　下段が１　上段は２");
    return;
  }
  const std::string tail = " " + num(a) + "," + num(b) + " ";
  const bool loaded = Qv_data_on(st);
  // Circular sections are left alone. Axes 0.03 apart pass this test but still get equal angles,
  // since daen_define2 treats a difference below 0.05 as a circle.
  if (std::fabs(a - b) < 0.01 || !loaded) {
    daen_define2(loaded, a, b);
    script::Write_Message(st, i, "処理を省略" + tail);
    return;
  }
  const double i2 = script::Buf_To_Float(st, i, item(st, 2));
  const double i3 = script::Buf_To_Float(st, i, item(st, 3));
  std::int32_t first = 0, last = 0, count = 0;
  // With item 2 at least 0.9 and item 3 at most 18.1 both are ring positions, and they may run
  // downwards: 16 and 3 give 14 nodes. Other pairs are read as degrees.
  if (i3 <= 18.1 && i2 >= 0.9) {
    first = nint(i2);
    last = nint(i3);
    count = std::abs(last - first) + 1;
  } else {
    // Angle form: ring position p lies at (p - 1) 22.5 + 11.25 degrees.
    count = nint(std::fabs(i3 - i2) / 22.5) + 1;
    first = nint((i2 - 11.25) / 22.5) + 1;
    last = i2 > i3 ? first + count - 1 : first - count + 1;
  }
  // Beyond these limits angle_at would clamp, and several nodes would fall on one point.
  if (first < -31 || first > 50 || last < -31 || last > 50) {
    script::say(st, i, "ERROR Ring positions " + std::to_string(first) + " to " + std::to_string(last) + " lie outside -31 to 50",
                "エラー　リング位置 " + std::to_string(first) + "～" + std::to_string(last) + " が -31～50 の範囲外です");
    return;
  }
  const std::int32_t k1 = script::Buf_to_Int(st, i, item(st, 4));
  const std::int32_t inc = script::Buf_to_Int(st, i, item(st, 6));
  if (!before && st.script_error) return;
  if (k1 <= 0) {
    script::Write_Message(st, i, "エラー　kp　k1～k2　常に増分１を設定します nst=" + std::to_string(k1) + tail);
    return;
  }
  const auto table = daen_define2(loaded, a, b);
  std::string msg = "数=" + std::to_string(count) + " " + std::to_string(row);
  auto nodes = core::node_table(st);
  for (std::int32_t j = 1; j <= count; ++j) {
    const std::int64_t num64 = std::int64_t(k1) + std::int64_t(j - 1) * inc;
    if (num64 < 1 || num64 > 2147483647) {
      script::say(st, i, "ERROR Node number " + std::to_string(num64) + " is out of range", "エラー　節点番号 " + std::to_string(num64) + " が範囲外です");
      return;
    }
    const std::int32_t p = first <= last ? first + j - 1 : first - j + 1;
    const double phi = angle_at(table, p);
    const double x = xc + a * std::sin(phi), y = yc + b * std::cos(phi);
    const auto r = nodes.store(std::int32_t(num64), {0, x, y, z}, {false, false, false, keep_z});
    if (r.index == 0) {
      script::say(st, i, "ERROR Node " + std::to_string(num64) + " cannot be placed (number out of range, no node to keep z of, or the table is full)",
                  "エラー　節点 " + std::to_string(num64) + " を配置できません（番号範囲外、z保持の節点なし、または容量不足）");
      return;
    }
    // z is read back from the model, since in keep mode the local z is only a placeholder of 0.
    const double zz = st.model.node_xyz[std::size_t(r.index)][3];
    msg += " " + std::to_string(num64) + "(" + core::Sishago(x, 2) + "," + core::Sishago(y, 2) + "," + core::Sishago(zz, 2) + ")";
  }
  st.model.node_generation++;
  script::Write_Message(st, i, msg + tail);
}

// The first node picks the nearest of the 16 positions and the others follow in order, so the run
// keeps its start while its spacing is renewed. z is left as it is.
void set_pipe_shusei(State& st, std::int32_t i) {
  const bool before = st.script_error;
  const std::int32_t k1 = script::Buf_to_Int(st, i, item(st, 1));
  const std::int32_t k2 = script::Buf_to_Int(st, i, item(st, 2));
  const std::int32_t inc = script::Buf_to_Int(st, i, item(st, 3));
  const double xc = script::Buf_To_Float(st, i, item(st, 4));
  const double yc = script::Buf_To_Float(st, i, item(st, 5));
  const double r8 = script::Buf_To_Float(st, i, item(st, 8));
  const double add = script::Buf_To_Float(st, i, item(st, 9));
  if (!before && st.script_error) return;
  if (inc == 0) {
    script::say(st, i, "ERROR The node-number increment (item 3) must not be 0", "エラー　３番目（節点番号増分）に0は設定できません");
    return;
  }
  const std::string w7 = core::lower_ascii(item(st, 7));
  const auto e7 = w7.find_last_not_of(' ');
  const bool reverse = e7 != std::string::npos && w7[e7] == 'h';
  const std::int32_t count = nint(std::fabs(double(k2 - k1) / inc)) + 1;
  const std::int32_t row = yc >= 10 ? 2 : 1;
  double a = define_tankei(st, -row), b = define_choukei(st, -row);
  if (a < 0.1) a = b = r8;
  a += add;
  b += add;
  const auto table = daen_define2(Qv_data_on(st), a, b);
  if (count > 32) {
    script::Write_Message(st, i, "吸熱パイプ作成エラー");
    return;
  }
  // The whole run is looked up before any node is moved, so an incomplete run changes nothing and
  // the loop below can use its indices unchecked.
  std::int32_t found = 0;
  for (std::int32_t j = 1; j <= count; ++j)
    if (core::node_index_of(st, k1 + (j - 1) * inc) > 0) ++found;
  if (found == 0 || found < count) {
    script::Write_Message(st, i, std::string(found >= 1 ? "エラー　" : "") + "処理を実施しません　　選択点 = " + std::to_string(found));
    return;
  }
  auto& m = st.model;
  std::string msg = "kp=" + std::to_string(row) + " rf1,2=" + num(a) + "," + num(b) + "  xp=" + num(xc) + " yp=" + num(yc) + " ";
  std::int32_t s = 1;
  for (std::int32_t j = 1; j <= std::min(count, 16); ++j) {
    const std::int32_t k = core::node_index_of(st, k1 + (j - 1) * inc);
    auto* xyz = m.node_xyz[std::size_t(k)];
    if (j == 1) {
      double best = 1e10;
      // x is taken as xc - a sin(phi), the mirror image of set_pipe's formula. The placing below
      // must use the same form, or the start chosen here would not match.
      for (std::int32_t p = 1; p <= 16; ++p) {
        const double phi = table[std::size_t(p)];
        const double dx = xc - a * std::sin(phi) - xyz[1], dy = yc + b * std::cos(phi) - xyz[2];
        if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, s = p;
      }
    }
    std::int32_t q = reverse ? s - j + 17 : s + j - 1;
    // Wraps into 1 to 16: from s = 15 the run goes 15, 16, 1, and in reverse from s = 2 it goes 2,
    // 1, 16.
    q = ((q - 1) % 16 + 16) % 16 + 1;
    const double phi = table[std::size_t(q)];
    xyz[1] = xc - a * std::sin(phi);
    xyz[2] = yc + b * std::cos(phi);
    if (j <= 10) msg += " " + std::to_string(q) + "(" + core::Sishago(phi * 180 / kPi, 2) + ")";
    if (j + 16 <= count) {
      // The node numbered 16 higher gets the same x and y, so with increment 1 nodes 17 to 32 of
      // the run lie over the first ring.
      const std::int32_t k16 = core::node_index_of(st, k1 + (j - 1) * inc + 16);
      if (k16 > 0) m.node_xyz[std::size_t(k16)][1] = xyz[1], m.node_xyz[std::size_t(k16)][2] = xyz[2];
    }
  }
  m.node_generation++;
  script::Write_Message(st, i, msg);
}

}  // namespace heatx
