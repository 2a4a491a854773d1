#include "mesh/node_ranges.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/node_table.h"
#include "core/number_format.h"
#include "core/spacing.h"
#include "core/state.h"
#include "mesh/node_define.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace mesh {

namespace {

using Triple = std::array<double, 4>;  // slots 1..3

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

std::string coord(double v) { return core::henkan_xxx_keta_e2(v, 9, 2); }

// What a coordinate item of an end node says.
enum class Mark { Plain, M, MM, K };

struct RangeLine {
  State& st;
  std::int32_t i;
  bool cylindrical;
  bool error_before;

  // True when an evaluation of this command has set the run's error.
  bool evaluation_failed() const { return !error_before && st.script_error; }

  // Node index k's coordinates in the working system (r, theta, z when cylindrical).
  Triple working(std::int32_t k) {
    const double* p = st.model.node_xyz[std::size_t(k)];
    Triple t{0, p[1], p[2], p[3]};
    if (cylindrical) {
      const core::Point3 w = script::local_point(st, p[1], p[2], p[3]);
      t = {0, w[0], w[1], w[2]};
    }
    return t;
  }

  // "node" and a reference number in items at and at+1: the reference node's working
  // coordinates. False (with its message, or silently after an evaluation error) when refused.
  bool reference(int at, Triple& out) {
    const std::string& text = item(st, at + 1);
    const std::int32_t ref = script::Buf_to_Int(st, i, text);
    if (evaluation_failed()) return false;
    const std::int32_t k = core::node_index_of(st, ref);
    if (k == 0) {
      script::say(st, i, "Error " + text + " not acceptable.", "エラー " + text + " 未設定の可能性が高いです.");
      return false;
    }
    out = working(k);
    return true;
  }
};

void refuse_m(State& st, std::int32_t i) {
  script::say(st, i, "ERROR ERROR Using m is not acceptable", "エラー　m　は利用できません");
}

// The text of one reported node.
std::string reported_node(RangeLine& line, std::int32_t number, std::int32_t k, bool existed) {
  State& st = line.st;
  const double* p = st.model.node_xyz[std::size_t(k)];
  const std::string L = std::to_string(number);
  if (line.cylindrical) {
    const core::Point3 w = script::local_point(st, p[1], p[2], p[3]);
    return st.english_ui
               ? "Node " + L + " Cylindrical co.(r,th,z)=(" + coord(w[0]) + ", " + coord(w[1]) + ", " + coord(w[2]) + ") "
               : "節点" + L + " 円筒系（" + coord(w[0]) + "," + coord(w[1]) + "," + coord(w[2]) + ") ";
  }
  const std::string x = coord(p[1]), y = coord(p[2]), z = coord(p[3]);
  return st.english_ui ? "Node " + L + " has been " + (existed ? "Re" : "") + "set at (" + x + ", " + y + ", " + z +
                             ")　Number of nodes=" + std::to_string(st.model.node_count) + "  "
                       : "節点" + L + " (" + x + ", " + y + ", " + z + ") を" + (existed ? "再" : "") + "設定 ";
}

// Number of node numbers of the range that have no node yet (each counted once); the count
// stops once it passes `limit`.
std::int64_t new_numbers(State& st, const std::array<std::int32_t, 4>& given, int segments, std::int32_t step,
                         std::int64_t limit) {
  std::int64_t lo = given[1], hi = given[1];
  std::int64_t stride = step;
  if (segments == 2) {  // both segments step by 1 and share node B: together one interval
    for (int s = 1; s <= 3; ++s) lo = std::min<std::int64_t>(lo, given[std::size_t(s)]), hi = std::max<std::int64_t>(hi, given[std::size_t(s)]);
    stride = 1;
  } else {
    lo = std::min(given[1], given[2]);
    hi = std::max(given[1], given[2]);
  }
  std::int64_t fresh = 0;
  for (std::int64_t n = lo; n <= hi && fresh <= limit; n += stride)
    if (core::node_index_of(st, std::int32_t(n)) == 0) ++fresh;
  return fresh;
}

}  // namespace

void Fill_Node_Fill_KX(State& st, std::int32_t kx, std::int32_t nfil, double x1, double x2, double rb) {
  if (nfil <= 0) return;
  auto& xyz = st.model.node_xyz;
  const std::size_t slot = std::size_t(kx + 3);
  // Without a grading (ratio 0) the inner rows keep what they hold.
  const std::vector<double> inner = core::graded_points(nfil, x1, x2, rb);
  for (std::size_t k = 0; k < inner.size(); ++k) xyz[k + 1][slot] = inner[k];
  xyz[std::size_t(nfil + 1)][slot] = x2;
}

void set_node_string(State& st, std::int32_t i, std::int32_t n, std::int32_t kind, const std::string& name) {
  (void)i;
  MeshState& m = st.mesh;
  // 1. A name already used c times gets "(c+1)".
  // Compared without a lower-cased copy of every entry: value functions register a name per call.
  auto same_name = [&name](const std::string& other) {
    if (other.size() != name.size()) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (std::size_t k = 0; k < name.size(); ++k)
      if (lower(name[k]) != lower(other[k])) return false;
    return true;
  };
  std::int32_t same = 1;
  for (std::int32_t e = 1; e <= m.node_name_count; ++e)
    if (same_name(m.node_name_list[std::size_t(e)].name)) ++same;
  const std::string shown = same >= 2 ? name + "(" + std::to_string(same) + ")" : name;
  // 2. One entry per node number.
  for (std::int32_t e = 1; e <= m.node_name_count; ++e) {
    node_name_rec& r = m.node_name_list[std::size_t(e)];
    if (r.node_number == n) {
      r.name = shown;
      r.kind = kind;
      return;
    }
  }
  // 3. Append; once the list is full the last entry is replaced.
  m.node_name_count = std::min(m.node_name_count + 1, kNodeNameMax);
  m.node_name_list[std::size_t(m.node_name_count)] = {shown, n, kind};
}

namespace ranges {

namespace {

// The node numbers of a range command (two, or three for two segments), its number step and
// its spacing ratio.
struct GivenNodes {
  bool three = false;
  int count = 2;
  std::array<std::int32_t, 4> number{};
  std::int32_t step = 1;
  double ratio = 1.0;
};

// 3-5. Reads the given node numbers, each named by its item's text, the step and the spacing
// ratio (the three-node form uses 1 and 1); false when the line ends here.
bool read_given_nodes(State& st, std::int32_t i, GivenNodes& g) {
  g.three = !item(st, 11).empty() || !item(st, 12).empty();
  g.count = g.three ? 3 : 2;
  for (int k = 1; k <= g.count; ++k) {
    const int at = k == 1 ? 1 : k == 2 ? 5 : 9;
    const bool error_at_start = st.script_error;
    const std::int32_t n = script::Buf_to_Int(st, i, item(st, at));
    if (!error_at_start && st.script_error) return false;  // beyond the integer range: refused
    if (n < 1 || n >= st.app.node_num_max) {
      say_node_number_refused(st, i);
      return false;
    }
    g.number[std::size_t(k)] = n;
    set_node_string(st, i, n, 1, item(st, at));
  }

  if (!g.three) {
    if (!item(st, 9).empty()) {
      const bool error_at_start = st.script_error;
      g.step = std::int32_t(std::min<std::int64_t>(std::llabs(script::Buf_to_Int(st, i, item(st, 9))), INT32_MAX));
      if (!error_at_start && st.script_error) return false;  // beyond the integer range: refused
    }
    if (g.step == 0) g.step = 1;
    if (!item(st, 10).empty()) g.ratio = script::Buf_To_Float(st, i, item(st, 10));
    if (g.ratio == 0.0) g.ratio = 1.0;
  }

  // The step must divide the two-node range.
  const std::int32_t A = g.number[1], B = g.number[2];
  const std::int32_t first_sign = B >= A ? 1 : -1;
  if (!g.three && (std::int64_t(B) - A) % g.step != 0) {
    const std::string signed_step = std::to_string(first_sign * g.step);
    script::say(st, i,
                "Error Error Node Number " + std::to_string(A) + "　To " + std::to_string(B) + " Cannot be devided by" + signed_step,
                "エラー   節点番号" + std::to_string(A) + "-" + std::to_string(B) + " 区切り値(刻み幅)" + signed_step +
                    "で割切れません　　JW=1");
    return false;
  }
  return true;
}

// 6. Start values of the first segment, from the reference node or items 2 to 4 (m: the
// coordinate of node A); false when the line ends here.
bool read_start_values(State& st, std::int32_t i, RangeLine& line, std::int32_t A, Triple& start) {
  if (script::lower_ascii(item(st, 2)) == "node") {
    if (!line.reference(2, start)) return false;
  } else {
    const std::int32_t kA = core::node_index_of(st, A);
    Triple fromA{};
    if (kA > 0) fromA = line.working(kA);
    for (int a = 1; a <= 3; ++a) {
      const std::string& t = item(st, a + 1);
      const std::string w = script::lower_ascii(t);
      if (w == "m" || w == "mm") {
        if (kA == 0) {
          refuse_m(st, i);
          return false;
        }
        start[std::size_t(a)] = fromA[std::size_t(a)];
      } else if (!t.empty()) {
        start[std::size_t(a)] = script::Buf_To_Float(st, i, t);
      }
    }
  }
  for (int a = 1; a <= 3; ++a) {
    if (start[std::size_t(a)] <= kUndefined) {
      script::say(st, i, "Error Error  figure is not correct  at x y or z.", "エラー   座標に、ミスがあります");
      return false;
    }
  }
  return true;
}

// 7.1 End values of segment s, which ends at node `to`: from the reference node, or from the
// items with their marks (k: an addition to the start); false when the line ends here.
bool read_end_values(State& st, std::int32_t i, RangeLine& line, int s, std::int32_t to, const Triple& start, Triple& end,
                     std::array<Mark, 4>& marks) {
  const int base = 4 * s + 2;
  if (script::lower_ascii(item(st, base)) == "node") return line.reference(base, end);
  for (int a = 1; a <= 3; ++a) {
    const std::string& t = item(st, base + a - 1);
    const std::string w = script::lower_ascii(t);
    if (w == "m") {
      marks[std::size_t(a)] = Mark::M;
    } else if (w == "mm") {
      marks[std::size_t(a)] = Mark::MM;
      const std::int32_t k = core::node_index_of(st, to);
      if (k == 0) {
        script::say(st, i, "ERROR ERROR Using mm is not acceptable",
                    "エラー　mm　は利用できません　　利用する場合は、事前に節点の設定が必要です");
        return false;
      }
      end[std::size_t(a)] = line.working(k)[std::size_t(a)];
    } else if (w == "k") {
      marks[std::size_t(a)] = Mark::K;
    } else if (!t.empty()) {
      end[std::size_t(a)] = script::Buf_To_Float(st, i, t);
    }
  }
  const auto has = [&](Mark mk) { return marks[1] == mk || marks[2] == mk || marks[3] == mk; };
  if (has(Mark::K)) {
    if (has(Mark::M)) {
      script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong. Use of both k and m is not acceptable.",
                  "エラー　XYZ　設定にミスがあります　k と m 混在利用");
      return false;
    }
    if (has(Mark::MM)) {
      script::say(st, i, "ERROR ERROR X-Y-Z Additions are wrong. Use of both k and m is not acceptable.",
                  "エラー　XYZ　設定にミスがあります　k と mm 混在利用");
      return false;
    }
    for (int a = 1; a <= 3; ++a)
      end[std::size_t(a)] = start[std::size_t(a)] + (marks[std::size_t(a)] == Mark::K ? 0.0 : end[std::size_t(a)]);
  }
  return true;
}

// 7.2-7.6 Segment s: places its nodes from `start` to its end, appends its report to `text`
// and leaves the start values of the next segment in `start`; false when the line ends here.
bool place_segment(State& st, std::int32_t i, RangeLine& line, const GivenNodes& g, int s, Triple& start, std::string& text) {
  auto& model = st.model;
  const std::int32_t from = g.number[std::size_t(s)], to = g.number[std::size_t(s + 1)];
  const std::int32_t step = g.step;
  const double ratio = g.ratio;
  std::int32_t seg_step = (to >= from ? 1 : -1) * step;
  const std::int64_t N = std::llabs(std::int64_t(to) - from) / step + 1;
  if (N == 1) seg_step = 1;
  std::string seg_text;

  // 7.1 End values.
  Triple end{};
  std::array<Mark, 4> marks{Mark::Plain, Mark::Plain, Mark::Plain, Mark::Plain};
  if (!read_end_values(st, i, line, s, to, start, end, marks)) return false;

  // 7.2 Graded spacing of the interior nodes.
  const bool graded = N >= 3 && ratio != 1.0;
  if (graded) {
    if (std::size_t(N) > model.node_xyz.rows()) {
      say_node_table_full(st, i);
      return false;
    }
    for (int a = 1; a <= 3; ++a) Fill_Node_Fill_KX(st, a, std::int32_t(N - 2), start[std::size_t(a)], end[std::size_t(a)], ratio);
  }

  // 7.3-7.4 Place the nodes; report the first node of the command and the last of each segment.
  std::int32_t last_index = 0;
  for (std::int64_t j = 1; j <= N; ++j) {
    const std::int32_t L = std::int32_t(from + std::int64_t(seg_step) * (j - 1));
    const double t = double(j - 1) / double(std::max<std::int64_t>(N - 1, 1));
    Triple v{};
    for (int a = 1; a <= 3; ++a) {
      const Mark mk = marks[std::size_t(a)];
      if (mk == Mark::M || mk == Mark::K)
        v[std::size_t(a)] = start[std::size_t(a)];
      else if (graded && j >= 2 && j <= N - 1)
        v[std::size_t(a)] = model.node_xyz[std::size_t(j - 1)][a + 3];
      else
        v[std::size_t(a)] = start[std::size_t(a)] * (1.0 - t) + end[std::size_t(a)] * t;
    }
    if (line.cylindrical) {
      const core::Point3 p = script::Define_xyz(st, v[1], v[2], v[3]);
      v = {0, p[0], p[1], p[2]};
    }
    const core::NodeStoreResult r = core::node_store(st, L, v);
    if (r.index == 0) {  // cannot happen after the capacity test; never write past the table
      say_node_table_full(st, i);
      return false;
    }
    last_index = r.index;
    if ((s == 1 && j == 1) || j == N) seg_text += reported_node(line, L, r.index, r.existed);
  }

  // 7.5 Start values of the next segment.
  if (line.cylindrical) {
    const Triple lastw = line.working(last_index);
    for (int a = 1; a <= 3; ++a)
      start[std::size_t(a)] = marks[std::size_t(a)] == Mark::Plain ? end[std::size_t(a)] : lastw[std::size_t(a)];
  } else {
    const double* p = model.node_xyz[std::size_t(last_index)];
    start = {0, p[1], p[2], p[3]};
  }

  // 7.6 Count text.
  const std::string Ns = std::to_string(N);
  if (g.three)
    seg_text += st.english_ui ? " copy number=" + Ns : " コピー数=" + Ns;
  else
    seg_text += st.english_ui ? " copy number=" + Ns + " nadd=" + std::to_string(seg_step) + " Ratio=" + core::float_to_str(ratio)
                              : " コピー数=" + Ns + " 増分=" + std::to_string(seg_step) + " 間隔比=" + core::float_to_str(ratio);
  text += seg_text + " ";
  return true;
}

}  // namespace

void Set_setten(State& st, std::int32_t i) {
  auto& model = st.model;
  // 1. No spherical system.
  if (std::lround(st.mesh.coord_sys[0]) == 12) {
    script::say(st, i, "Error Error please set to global or cylindrical coordinate ", "エラー　球座標系は　サポートされておりません。");
    return;
  }
  RangeLine line{st, i, st.mesh.coord_sys[0] == 11.0, st.script_error};

  // 2. The lookup must know every node.
  core::node_lookup_refresh(st);

  GivenNodes g;
  if (!read_given_nodes(st, i, g)) return;

  // The range must fit the node table (less the margin every command keeps).
  const std::int64_t room = std::int64_t(st.app.node_ele_max) - 100 - model.node_count;
  if (new_numbers(st, g.number, g.three ? 2 : 1, g.step, room) > room) {
    return say_node_table_full(st, i);
  }

  Triple start{};
  if (!read_start_values(st, i, line, g.number[1], start)) return;

  // 7. The segments: A to B, and in the three-node form B to C.
  std::string text;
  const int segments = g.three ? 2 : 1;
  for (int s = 1; s <= segments; ++s)
    if (!place_segment(st, i, line, g, s, start, text)) return;

  // 8. One message for the command.
  const std::string count = std::to_string(model.node_count), set = std::to_string(g.count);
  script::say(st, i, text + " Number of Nodes=" + count + "  Set_Num=" + set, text + " 節点数=" + count + "  補間点を除く設定数=" + set);
}

}  // namespace ranges

}  // namespace mesh
