/*
 * Mirrors nodes in two forms, one walking a range of node numbers and one walking the selected
 * rows. Both read the mirror values into a Plane, then pass over the sources twice: the first pass
 * only checks image numbers and counts the new ones, so a refusal leaves the model untouched, and
 * the second writes through Images. New rows stay outside the node count and the lookup until
 * finish() is called, so that call must follow the last place(). A zero increment in the selection
 * form skips all this and reflects coordinates where they are.
 */
#include "mesh/node_mirror.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/node_table.h"
#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "mesh/node_numbers.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace mesh {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(double v) { return core::float_to_str(v); }
// A 32-bit integer would be ambiguous between these two overloads, which is why callers cast to
// std::int64_t first.
std::string num(std::int64_t v) { return std::to_string(v); }

// The plane of a mirror line: which coordinates are reflected and in which values.
struct Plane {
  int T = 0;                      // 0 global, 11 the current cylindrical system
  std::array<bool, 4> rule{};     // [1..3] the coordinate is reflected
  std::array<double, 4> value{};  // [1..3] X (R), Y (T), Z
  int last = 1;                   // the last reflected coordinate, for the report

  // Reflects a global point in place; several rules apply one after another.
  void reflect(State& st, double* p) const {
    for (int c = 1; c <= 3; ++c) {
      if (!rule[std::size_t(c)]) continue;
      if (T == 0) {
        // A plane at 10 takes a coordinate of 3 to 2 * 10 - 3 = 17; a point on the plane stays
        // where it is.
        p[c] = 2.0 * value[std::size_t(c)] - p[c];
        continue;
      }
      // The conversion to local coordinates is repeated for each rule, because the previous rule
      // has already changed the global point.
      const core::Point3 l = script::local_point(st, p[1], p[2], p[3]);
      std::array<double, 4> w{0, l[0], l[1], l[2]};
      w[std::size_t(c)] = 2.0 * value[std::size_t(c)] - w[std::size_t(c)];
      const core::Point3 g = script::Define_xyz(st, w[1], w[2], w[3]);
      p[1] = g[0], p[2] = g[1], p[3] = g[2];
    }
  }
};

// Items 4-7 of either form: the plane and the system. False (with the messages) when two or
// more values are given, or after an evaluation error (reported by the evaluator).
bool read_plane(State& st, std::int32_t i, Plane& plane, std::int32_t& option) {
  // Only an error raised while reading these items stops the command here; a flag that was already
  // set does not.
  const bool error_before = st.script_error;
  // The text is tested rather than the value, so a typed 0 counts as a given plane at 0 and
  // differs from an empty item.
  const bool given[4] = {false, !item(st, 4).empty(), !item(st, 5).empty(), !item(st, 6).empty()};
  for (int c = 1; c <= 3; ++c) plane.value[std::size_t(c)] = script::Buf_To_Float(st, i, item(st, c + 3));
  option = script::Buf_to_Int(st, i, item(st, 7));
  if (!error_before && st.script_error) return false;
  plane.T = script::Roundoff(st.mesh.coord_sys[0]) == 11 ? 11 : 0;
  // A negative option overrides the current cylindrical system, so the values are then taken as
  // global X, Y and Z.
  if (option <= -1) plane.T = 0;

  struct Pair {
    int a, b;
    const char* ja;
  };
  static constexpr Pair kPairs[] = {
      {1, 2, "エラー　４、５番目の値、どちらかを空欄にして下さい。"},
      {1, 3, "エラー　４、６番目の値、どちらかを空欄にして下さい。"},
      {2, 3, "エラー　５、６番目の値、どちらかを空欄にして下さい。"},
  };
  // Each conflicting pair gets its own message before the refusal, so three given values produce
  // three messages.
  bool refused = false;
  for (const Pair& p : kPairs) {
    if (!given[p.a] || !given[p.b]) continue;
    script::say(st, i, "ERROR ERROR  2 of 4th 5th 6th Input must be blunk ", p.ja);
    refused = true;
  }
  if (refused) return false;
  // A coordinate is reflected when neither of the other two is given. With only item 5 filled,
  // rule 2 alone holds; with all three empty, all three rules hold and last ends as 3.
  plane.rule = {false, !given[2] && !given[3], !given[1] && !given[3], !given[1] && !given[2]};
  for (int c = 1; c <= 3; ++c)
    if (plane.rule[std::size_t(c)]) plane.last = c;
  return true;
}

void say_image_too_high(State& st, std::int32_t i) {
  script::Write_Message(st, i, "エラー　節点番号上限 " + num(std::int64_t(st.app.node_num_max)) + " を超えました");
}

void say_no_room(State& st, std::int32_t i) {
  script::Write_Message(st, i, "エラー　節点数が" + num(std::int64_t(st.app.node_ele_max)) + "を超えています。");
}

// Images placed while the command runs: an existing number is moved at once; new numbers take
// rows after node_count, which the count and the lookup receive only at the end, so a walk
// never meets an image as a source.
struct Images {
  State& st;
  std::int32_t added = 0;

  void place(std::int32_t source, std::int64_t image, const Plane& plane) {
    auto& m = st.model;
    const double* s = m.node_xyz[std::size_t(source)];
    // The source is copied before anything is written, so an image that has the source's own
    // number is still computed from the old position.
    std::array<double, 4> p{0, s[1], s[2], s[3]};
    plane.reflect(st, p.data());
    // The lookup does not yet know rows added in this run, so two sources must not share a new
    // image number, or each would take a row of its own.
    std::int32_t k = core::node_index_of(st, std::int32_t(image));
    if (k == 0) {
      k = m.node_count + ++added;
      m.node_num[std::size_t(k)] = std::int32_t(image);
    }
    double* t = m.node_xyz[std::size_t(k)];
    t[1] = p[1], t[2] = p[2], t[3] = p[3];
  }

  void finish() {
    auto& m = st.model;
    // This is tested before the count changes. A lookup that was already out of step keeps its old
    // mark instead of being declared current.
    const bool synced = st.mesh.lookup_synced_count == m.node_count;
    for (std::int32_t r = 1; r <= added; ++r) {
      const std::int32_t k = m.node_count + r;
      m.node_num_to_idx[std::size_t(m.node_num[std::size_t(k)])] = k;
    }
    m.node_count += added;
    if (synced) st.mesh.lookup_synced_count = m.node_count;
    added = 0;
  }
};

}  // namespace

void Set_Node_SymCopy(State& st, std::int32_t i) {
  ProgressShown bar(st, 1);
  // 1.-2. Items and system.
  const bool error_before = st.script_error;
  std::int64_t N1 = script::Buf_to_Int(st, i, item(st, 1));
  std::int64_t N2 = script::Buf_to_Int(st, i, item(st, 2));
  const std::int64_t inc = script::Buf_to_Int(st, i, item(st, 3));
  if (!error_before && st.script_error) return;

  // 3. The negative form numbers the images consecutively from item 3.
  bool consecutive = false;
  // The signs select the form: both negative is consecutive numbering, neither negative is the
  // plain increment, and mixed signs are refused. The increment may be zero or negative only in
  // the plain form.
  if (N1 <= -1 && N2 <= -1) {
    N1 = -N1, N2 = -N2;
    consecutive = true;
    if (inc < 1) {
      script::say(st, i, "ERROR ERROR  3rd figue must be greater than 1 ",
                  "エラー　3番目は、作成される節点番号の最初の値です。正であないといけません");
      return;
    }
  } else if (N1 >= 0 && N2 <= -1) {
    script::say(st, i, "ERROR ERROR  Value of the 1 st 2nd  Input is wrong ", "エラー　1番目2番目が誤りです");
    return;
  } else if (N1 <= -1 && N2 >= 0) {
    script::say(st, i, "ERROR ERROR  Value of 1st 2nd  Input is wrong ", "エラー　1番目2番目が誤りです");
    return;
  }

  // 4. One mirror value.
  Plane plane;
  std::int32_t option = 0;
  if (!read_plane(st, i, plane, option)) return;

  // 5. Sources in use.
  core::node_lookup_refresh(st);
  const std::int64_t lo = std::min(N1, N2), hi = std::max(N1, N2);
  // Clamping keeps the lookups within valid node numbers and the loops short when the typed range
  // is far too wide.
  const std::int64_t from = std::max<std::int64_t>(lo, 1), to = std::min<std::int64_t>(hi, st.app.node_num_max - 1);
  std::int64_t in_use = 0;
  for (std::int64_t n = from; n <= to; ++n)
    if (core::node_index_of(st, std::int32_t(n)) > 0) ++in_use;
  // An empty range is an error only when item 7 is 0 and Qz_mode is off; otherwise the loops find
  // nothing and the report is still written.
  if (in_use == 0 && option == 0 && !st.app.Qz_mode) {
    script::Write_Message(st, i,
                          "エラー　コピー元、節点" + num(N1) + "～" + num(N2) +
                              "が存在しません。 入力7番目が-1なら、コピーせず処理を飛ばします");
    return;
  }

  // 6. The walk from N2 towards N1. A consecutive image counts every number of the range.
  const std::int64_t dir = N2 <= N1 ? 1 : -1;
  const std::int64_t first = dir > 0 ? from : to, last = dir > 0 ? to : from;
  // With items -10, -20 and 101, node 20 becomes 101 and node 10 becomes 111. Unused numbers leave
  // gaps: node 18 becomes 103 even if 19 does not exist.
  auto image_of = [&](std::int64_t m) { return consecutive ? inc + std::llabs(m - N2) : m + inc; };
  // Every image checked and the new ones counted before the first is placed.
  std::int64_t fresh = 0;
  for (std::int64_t m = first; dir * (last - m) >= 0; m += dir) {
    if (core::node_index_of(st, std::int32_t(m)) == 0) continue;
    const std::int64_t image = image_of(m);
    // The image is held in 64 bits, so a large increment cannot wrap before this test; past it,
    // the casts to 32 bits keep the value.
    if (image >= st.app.node_num_max) return say_image_too_high(st, i);
    if (image <= 0) {
      script::say(st, i, "Error Error   Node Number must be greater than 1", "エラー　節点番号は正の整数でなくてはなりません。");
      return;
    }
    if (core::node_index_of(st, std::int32_t(image)) == 0) ++fresh;
  }
  if (!node_room_for(st, fresh)) return say_no_room(st, i);

  const std::int64_t span = std::max<std::int64_t>(1, to - from + 1);
  // The bar was opened with a length of 1 because the span is known only after the range has been
  // read and clamped.
  st.forms.form1_progress.ProgressBar1.max = int(std::min<std::int64_t>(span, INT32_MAX));
  const std::int64_t every = std::max<std::int64_t>(2, span / 4);
  Images images{st};
  std::int64_t walked = 0;
  for (std::int64_t m = first; dir * (last - m) >= 0; m += dir) {
    if (++walked % every == 0) bar.at(walked);
    const std::int32_t k = core::node_index_of(st, std::int32_t(m));
    if (k > 0) images.place(k, image_of(m), plane);
  }
  // 7. The new rows join the model.
  images.finish();

  // 8. Report.
  static constexpr const char* kEn[4] = {"", "　 X=", "　 Y=", "　 Z="};
  static constexpr const char* kJa[4] = {"", "  対称軸 X= ", "  対称軸 Y= ", "  対称軸 Z= "};
  // Only the last reflected coordinate is reported, so when no mirror value was given the text
  // names Z although X and Y were reflected too.
  const std::string v = num(plane.value[std::size_t(plane.last)]);
  script::say(st, i, "Symmetric Copy  (Node number" + num(N1) + "-->" + num(N2) + " add=" + num(inc) + kEn[plane.last] + v + ")",
              "節点対称コピー（節点=" + num(N1) + "～" + num(N2) + " 節点増分＝" + num(inc) + kJa[plane.last] + v +
                  "　) で、コピー");
}

void Set_Node_SymCopy_s(State& st, std::int32_t i) {
  ProgressShown bar(st, std::max<std::int64_t>(1, st.model.node_count));
  // 1. Items and system.
  core::node_lookup_refresh(st);
  const bool error_before = st.script_error;
  const std::int64_t inc = script::Buf_to_Int(st, i, item(st, 3));
  if (!error_before && st.script_error) return;
  Plane plane;
  std::int32_t option = 0;
  if (!read_plane(st, i, plane, option)) return;
  const std::int32_t count = st.model.node_count;

  // No number changes here, so neither the number limit nor the room for new rows needs checking.
  if (inc == 0) {
    // 2. In place.
    for (std::int32_t k = 1; k <= count; ++k)
      if (node_selected(st, k)) plane.reflect(st, st.model.node_xyz[std::size_t(k)]);
  } else {
    // 3. Images, every one checked and the new ones counted first.
    std::int64_t fresh = 0;
    // Both passes use the row count from before the copy and the same selection test, so the
    // number of new rows counted is the number placed.
    for (std::int32_t k = count; k >= 1; --k) {
      if (!node_selected(st, k)) continue;
      const std::int64_t image = std::int64_t(st.model.node_num[std::size_t(k)]) + inc;
      if (image >= st.app.node_num_max) return say_image_too_high(st, i);
      if (image <= 0) {
        script::Write_Message(st, i, "エラー　節点番号は正の整数でなくてはなりません。");
        return;
      }
      if (core::node_index_of(st, std::int32_t(image)) == 0) ++fresh;
    }
    if (!node_room_for(st, fresh)) return say_no_room(st, i);
    // The lower bound of 2 keeps the remainder below from dividing by zero when the model has one
    // node or none.
    const std::int32_t every = std::max(2, count / 2);
    Images images{st};
    // Going from the last row down means that, where rows ascend by number and the increment is
    // positive, a selected node that is also an image is read before it is moved.
    for (std::int32_t k = count; k >= 1; --k) {
      if (k % every == 0) bar.at(std::max(1, count - k));
      if (node_selected(st, k)) images.place(k, std::int64_t(st.model.node_num[std::size_t(k)]) + inc, plane);
    }
    images.finish();
  }

  // 4. Report.
  static constexpr const char* kEn[4] = {"", "　 X=", "　 Y=", "　 Z="};
  static constexpr const char* kJa[4] = {"", "　 対称軸 X＝ ", "　 対称軸 Y＝ ", "　 対称軸 Z＝ "};
  const std::string v = num(plane.value[std::size_t(plane.last)]);
  script::say(st, i, "Symmetric Copy  (Node number add=" + num(inc) + kEn[plane.last] + v + ")",
              "節点対称コピー   （節点番号　　節点増分＝" + num(inc) + kJa[plane.last] + v + "　) で、コピーしました。");
}

bool Node_zahyou_check(State& st, std::int32_t i, std::int32_t n1, std::int32_t n2, double delt) {
  if (!script::Node_To_Zahyou(st, i, n1)) return false;
  // Both lookups leave their result in xyz_work, so the first point has to be copied before the
  // second call overwrites it. The copy counts from 0, the work array from 1.
  const std::array<double, 3> a{st.mesh.xyz_work[1], st.mesh.xyz_work[2], st.mesh.xyz_work[3]};
  if (!script::Node_To_Zahyou(st, i, n2)) return false;
  const auto& b = st.mesh.xyz_work;
  // Offsets of 0.1, 0.2 and 0.05 add up to 0.35, more than the straight-line distance. The
  // comparison is strict, so a delt of 0 gives false even for coincident nodes.
  return std::fabs(a[0] - b[1]) + std::fabs(a[1] - b[2]) + std::fabs(a[2] - b[3]) < delt;
}

}  // namespace mesh
