#include "mesh/elem_second_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/output_plan.h"
#include "core/parallel.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "mesh/element_common.h"
#include "mesh/node_merge.h"
#include "mesh/selection_flags.h"
#include "platform/scratch_allocator.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/queries.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace mesh {

namespace {

using script::say;

enum class Form { Shell, Triangle, Tetra };

// Item 1 words, compared whole in lower case.
struct FormWord {
  const char* word;
  Form form;
};

constexpr FormWord kFormWords[] = {
    {"shellshell12345678", Form::Shell},           {"shellshell123412345678", Form::Shell},
    {"shellshell123456", Form::Triangle},          {"shellshell123123456", Form::Triangle},
    {"solidsolid12345678910", Form::Tetra},        {"solidsolid123412345678910", Form::Tetra},
    {"solidsolid1234567890", Form::Tetra},         {"solidsolid12341234567890", Form::Tetra},
};

// One pass of the shell and triangle forms: the edge between two corner slots into a slot.
struct EdgePass {
  int a, b, slot;
};

constexpr EdgePass kShellPasses[] = {{1, 2, 5}, {3, 4, 7}, {2, 3, 6}, {4, 1, 8}};
constexpr EdgePass kTrianglePasses[] = {{1, 2, 5}, {2, 3, 6}, {3, 1, 7}};

// Whether the row is an element of the form's kind: a four-corner shell, a triangle stored as
// (a, b, c, c), or a four-node tetrahedron (negative property), with no mid-side slot filled.
bool of_kind(const core::ModelTables& m, std::int32_t e, Form form) {
  const std::int32_t* c = m.elem_conn[std::size_t(e)];
  for (int s = 1; s <= 4; ++s)
    if (c[s] < 1) return false;
  for (int s = 5; s <= 10; ++s)
    if (c[s] != 0) return false;
  const bool tetra_mark = m.elem_attr[std::size_t(e)][1] < 0;
  switch (form) {
    case Form::Shell: return c[3] != c[4] && !tetra_mark;
    case Form::Triangle: return c[3] == c[4] && c[2] != c[3] && !tetra_mark;
    case Form::Tetra: return c[3] != c[4] && tetra_mark;
  }
  return false;
}

bool merge_switched_off(const std::string& item4) {
  const std::string w = core::lower_ascii(item4);
  return w.starts_with("shud") || w.starts_with("manu") || (w.starts_with("no") && w.ends_with("auto"));
}

// A refusal. The deck writer's call (a negative line index) lists nothing and reads the error
// flag afterwards, so the flag is set here whatever the line.
void refuse(State& st, std::int32_t i, const std::string& en, const std::string& ja) {
  say(st, i, en, ja);
  st.script_error = true;
}

// The call of the deck writer, which has no script line to list a message on.
constexpr std::int32_t kDeckWriterLine = -10;

// The capacity refusals. The deck writer's call shows them in a box instead; in the shell and
// triangle forms only where someone is there to close it.
void say_capacity(State& st, std::int32_t i, Form form, bool numbers) {
  const std::string N = txt(numbers ? st.app.node_num_max : st.app.node_ele_max);
  const bool tetra = form == Form::Tetra;
  const std::string tail = tetra ? " を超えました" : " オーバー。　起動設定で拡張が必要です。";
  const std::string en = numbers ? "ERROR Exceed Node number Max  " + N
                                 : std::string(tetra ? "ERROR Exceed number of Nodes Limitation  "
                                                     : "ERROR Exceed Number of Nodes Limitation  ") + N;
  const std::string ja = (numbers ? "エラー　節点番号が上限 " : "エラー　節点数が上限 ") + N + tail;
  refuse(st, i, en, ja);
  if (i != kDeckWriterLine) return;
  if (tetra) core::message_box(st, en, ja);
  else core::message_box_unless_command_line(st, en, ja);
}

// The row of a new node starts clean: nothing of a node that had the row before (values, plot
// value, flags, node-set memberships) passes to it.
void clean_node_row(State& st, std::int32_t k) {
  auto& m = st.model;
  const auto r = std::size_t(k);
  std::fill_n(m.node_xyz[r], core::node_row, 0.0);
  std::fill_n(m.node_flag[r], core::entity_flag_row, std::uint8_t(0));
  if (r < m.node_vec.rows()) std::fill_n(m.node_vec[r], 5, 0.0);
  if (r < m.node_plot_value.size()) m.node_plot_value[r] = 0;
  if (r < m.set_member.rows())
    for (std::int32_t s = 1; s <= m.neset_count && std::size_t(s) < m.set_member.columns(); ++s)
      if (m.neset_kind[std::size_t(s)] == 1) m.set_member[r][std::size_t(s)] = 0;
}

// The point halfway between the nodes of indices a and b, and the mean of their temperatures.
struct MidPoint {
  std::array<double, 3> xyz;
  double temperature;
};

MidPoint mid_point(const core::ModelTables& m, std::int32_t a, std::int32_t b) {
  MidPoint p{};
  for (int k = 1; k <= 3; ++k)
    p.xyz[std::size_t(k - 1)] = (m.node_xyz[std::size_t(a)][k] + m.node_xyz[std::size_t(b)][k]) / 2.0;
  p.temperature = (m.node_vec[std::size_t(a)][4] + m.node_vec[std::size_t(b)][4]) / 2.0;
  return p;
}

// Puts the node numbered `number` in row k (a new row at the end or an existing one).
void put_mid_node(State& st, std::int32_t k, std::int32_t number, const MidPoint& p) {
  auto& m = st.model;
  clean_node_row(st, k);
  m.node_num[std::size_t(k)] = number;
  for (int a = 1; a <= 3; ++a) m.node_xyz[std::size_t(k)][a] = p.xyz[std::size_t(a - 1)];
  m.node_vec[std::size_t(k)][4] = p.temperature;
}

// Appends the node numbered `number` halfway between the nodes of two numbers, with the mean
// of their temperatures. The caller has checked the number and the room.
void add_mid_node(State& st, std::int32_t number, std::int32_t na, std::int32_t nb) {
  const MidPoint p = mid_point(st.model, core::node_index_of(st, na), core::node_index_of(st, nb));
  const std::int32_t k = core::node_store(st, number, {0.0, p.xyz[0], p.xyz[1], p.xyz[2]}).index;
  put_mid_node(st, k, number, p);
}

// Selects exactly the nodes made by the command (indices from first on) for the merge.
void select_new_nodes(State& st, std::int32_t first) {
  auto& m = st.model;
  for (std::int32_t k = first; k <= m.node_count; ++k) m.node_flag[std::size_t(k)][2] = 1;
}

// The items of a second-order conversion, read and checked.
struct ConversionItems {
  bool merge_on = true;    // merge the coinciding mid-side nodes
  bool frontistr = false;  // the mid-side order of the FrontISTR tetrahedron
  std::string word, distance_text;
  double distance = 0.0;   // the merge distance, when merge_on
  Form form = Form::Shell;
};

// 1., 2. and 4.: reads the items, before anything changes, so that a wrong word leaves the
// selection as it was; also what the merge would refuse. False after an error message.
bool read_conversion(State& st, std::int32_t i, ConversionItems& it) {
  auto& items = st.script.script_items;
  // 1.
  if (core::lower_ascii(items[3]) != "sall") {
    refuse(st, i, "ERROR Please set 3rd item to sall", "エラー、入力3番目は　sall　と設定願います 　シェル要素を2次要素に変換");
    return false;
  }
  // 2. Merge option and solver word.
  it.merge_on = !merge_switched_off(items[4]);
  for (int k = 4; k <= 6; ++k) it.frontistr = it.frontistr || core::lower_ascii(items[std::size_t(k)]).starts_with("fro");
  it.word = items[1], it.distance_text = items[2];
  // 4.
  const std::string lower = core::lower_ascii(it.word);
  const FormWord* fw = nullptr;
  for (const auto& w : kFormWords)
    if (lower == w.word) fw = &w;
  if (fw == nullptr) {
    refuse(st, i, "ERROR Please set 3rd item to sall",
           "エラー、入力1番目は　shellshell123412345678  または　solidsolid12345678910　と設定願います " + it.word);
    return false;
  }
  it.form = fw->form;

  // What the merge would refuse, checked before the first node is made: it would leave every
  // shared edge with two nodes.
  if (it.merge_on) {
    if (st.output_plan.out_plan_counts[0] > 0) {
      refuse(st, i, "ERROR ERROR Second-order conversion with node merge must be done befor output Nodes or Elements",
             "エラー　節点マージを伴う２次要素変換は、節点・要素　出力処理前に実施してください 　出力数=" +
                 txt(st.output_plan.out_plan_counts[0]));
      return false;
    }
    double d = st.mesh.sel.sel_tolerance;
    if (!it.distance_text.empty()) {
      const bool before = st.script_error;
      d = script::Buf_To_Float(st, i, it.distance_text);
      if (!before && st.script_error) return false;
    }
    if (!merge_distance_usable(d)) {
      const std::string text = merge_distance_refusal(st, d);
      refuse(st, i, text, text);
      return false;
    }
    it.distance = d;
  }
  return true;
}

// The elements to convert: selected and of the form's kind, every corner node defined; the
// selected elements of another kind are counted in other_kind. False after an error message.
bool conversion_targets(State& st, std::int32_t i, Form form, std::vector<std::int32_t>& targets, std::int32_t& other_kind) {
  const auto& m = st.model;
  const int corners = form == Form::Triangle ? 3 : 4;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (!elem_selected(m, e)) continue;
    if (!of_kind(m, e, form)) {
      ++other_kind;
      continue;
    }
    for (int s = 1; s <= corners; ++s) {
      const std::int32_t n = m.elem_conn[std::size_t(e)][s];
      if (core::node_index_of(st, n) == 0) {
        refuse(st, i, "ERROR Node " + txt(n) + " of element " + txt(e) + " does not exist.",
               "エラー　要素" + txt(e) + " の節点 " + txt(n) + " が、存在しません");
        return false;
      }
    }
    targets.push_back(e);
  }
  return true;
}

// The merges of the new nodes (those from index N0 + 1 on) while a conversion runs.
struct MidNodeMerges {
  State& st;
  std::int32_t i;
  std::int32_t N0;
  std::vector<std::int32_t> merged;  // nodes removed by each merge
  bool failed = false;

  void run() {
    select_new_nodes(st, N0 + 1);
    const bool before = st.script_error;
    merged.push_back(node_merge(st, i));
    // A refused or stopped merge has reported itself; the conversion still completes every
    // element, without further merges.
    failed = !before && st.script_error;
  }
};

// 7. Edge by edge over all elements, the merge folded in from the third pass on, once every s
// new nodes; j is the last number used.
void convert_by_edges(State& st, const ConversionItems& it, const std::vector<std::int32_t>& targets, std::int32_t& j,
                      std::int32_t s, MidNodeMerges& merges) {
  auto& m = st.model;
  const Form form = it.form;
  const std::int64_t total = (form == Form::Shell ? 4 : 3) * std::int64_t(targets.size());
  const std::span<const EdgePass> passes =
      form == Form::Shell ? std::span<const EdgePass>(kShellPasses) : std::span<const EdgePass>(kTrianglePasses);
  std::int64_t J = 0;
  for (std::size_t pass = 0; pass < passes.size(); ++pass) {
    const EdgePass& ep = passes[pass];
    for (std::int32_t e : targets) {
      std::int32_t* c = m.elem_conn[std::size_t(e)];
      add_mid_node(st, ++j, c[ep.a], c[ep.b]);
      c[ep.slot] = j;
      if (form == Form::Shell) {
        std::int32_t& type = m.elem_attr[std::size_t(e)][3];
        type = -std::abs(type);
      } else if (pass == 2) {
        c[8] = 0;
      }
      ++J;
      if (it.merge_on && !merges.failed && pass >= 2 && (J % s == 0 || J == total)) merges.run();
    }
  }
}

bool g_at_once = true;

template <class T>
using Scratch = std::vector<T, platform::ScratchAllocator<T>>;

// The distinct mid-side node positions in the order they first appear (equal coordinates are one
// position, -0 as +0), kept in the node rows from `row0` on (x, y, z, the temperature in the
// temperature column, the number of the first node there) and found through a table addressed
// by their bits.
struct Positions {
  core::ModelTables& m;
  std::int32_t row0, count = 0;
  Scratch<std::int32_t> table;  // position + 1, 0 when free
  std::size_t mask = 0;

  Positions(core::ModelTables& tables, std::int32_t first_row, std::int64_t steps) : m(tables), row0(first_row) {
    std::size_t size = 1024;
    while (size < std::size_t(steps) + std::size_t(steps) / 4) size *= 2;
    table.assign(size, 0);
    mask = size - 1;
  }
  static std::uint64_t bits(double v) {
    v += 0.0;  // -0 becomes +0
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  }
  double* xyz(std::int32_t u) { return m.node_xyz[std::size_t(row0 + u)] + 1; }
  // The position of p, a new one (its first node numbered `number`) when no earlier node stands there.
  std::int32_t find_or_add(const MidPoint& p, std::int32_t number) {
    std::uint64_t h = bits(p.xyz[0]) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 31) ^ bits(p.xyz[1])) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 29) ^ bits(p.xyz[2])) * 0x94D049BB133111EBull;
    for (std::size_t slot = (h ^ (h >> 32)) & mask;; slot = (slot + 1) & mask) {
      const std::int32_t u = table[slot] - 1;
      if (u < 0) {
        table[slot] = ++count;
        const auto r = std::size_t(row0 + count - 1);
        std::copy(p.xyz.begin(), p.xyz.end(), m.node_xyz[r] + 1);
        m.node_vec[r][4] = p.temperature;
        m.node_num[r] = number;
        return count - 1;
      }
      const double* q = xyz(u);
      if (q[0] == p.xyz[0] && q[1] == p.xyz[1] && q[2] == p.xyz[2]) return u;
    }
  }
};

// Whether the node rows are in node-number order, or their numbers are distinct and in range
// (then the one order by number is the same however many rows are sorted with them).
bool rows_orderable(State& st) {
  const auto& m = st.model;
  bool ordered = true;
  for (std::int32_t k = 2; k <= m.node_count && ordered; ++k)
    ordered = m.node_num[std::size_t(k - 1)] <= m.node_num[std::size_t(k)];
  if (ordered) return true;
  core::node_lookup_rebuild(st);
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const std::int32_t n = m.node_num[std::size_t(k)];
    if (n < 1 || std::size_t(n) >= m.node_num_to_idx.size() || m.node_num_to_idx[std::size_t(n)] != k) return false;
  }
  return true;
}

// 7. with its merges, at once: the positions of all mid-side nodes are worked out first; when no
// two different positions lie closer than the merge distance, each merge of the step-wise path
// gathers exactly the nodes made so far that stand on one position under the lowest number, the
// first made there. So the model is written once: one node a position, numbered by the step
// that made its first node, every slot of a later node led to it, with each merge's message as
// the step-wise path writes it. False when that does not hold or the step-wise path must run
// (results shown in their read order, an error pending, a stop asked); then only rows past the
// last node may have been written, which that path writes over.
bool convert_at_once(State& st, std::int32_t i, const ConversionItems& it, const std::vector<std::int32_t>& targets,
                     std::int32_t& j, std::int32_t s, MidNodeMerges& merges) {
  auto& m = st.model;
  if (!g_at_once || !it.merge_on || it.form == Form::Tetra || targets.empty() || st.script_error || st.stop_flag ||
      (st.forms.form11.visible && i <= 0) || !rows_orderable(st))
    return false;
  const std::span<const EdgePass> passes =
      it.form == Form::Shell ? std::span<const EdgePass>(kShellPasses) : std::span<const EdgePass>(kTrianglePasses);
  const auto S = std::int64_t(targets.size());
  const std::int64_t total = std::int64_t(passes.size()) * S;
  // Steps are numbered from 1, their nodes j0 + step.
  const std::int32_t j0 = j, N0 = m.node_count;
  // Most edges are shared by two elements, so about half the steps reach a new position: the
  // rows they fill are mapped in on several threads beforehand (the first touch of fresh memory
  // costs more than the filling).
  {
    const std::size_t r0 = std::size_t(N0) + 1, rows = std::size_t(total / 2 + 1);
    auto map_in = [&](const auto* table, std::size_t table_rows, std::size_t row_bytes) {
      if (r0 < table_rows) core::prefault(table + r0 * (row_bytes / sizeof(*table)), std::min(rows, table_rows - r0) * row_bytes);
    };
    map_in(m.node_xyz[0], m.node_xyz.rows(), core::node_row * sizeof(double));
    map_in(m.node_vec[0], m.node_vec.rows(), 5 * sizeof(double));
    map_in(m.node_num.data(), m.node_num.size(), sizeof(std::int32_t));
    map_in(m.node_flag[0], m.node_flag.rows(), core::entity_flag_row);
    map_in(m.node_plot_value.data(), m.node_plot_value.size(), sizeof(float));
  }
  Positions at(m, N0 + 1, total);
  Scratch<std::int32_t> position(std::size_t(total), 0);
  std::int32_t J = 0;
  for (const EdgePass& ep : passes)
    for (std::int32_t e : targets) {
      const std::int32_t* c = m.elem_conn[std::size_t(e)];
      const MidPoint p = mid_point(m, core::node_index_of(st, c[ep.a]), core::node_index_of(st, c[ep.b]));
      // A coordinate that is no number stands apart from everything, itself included.
      if (!std::isfinite(p.xyz[0]) || !std::isfinite(p.xyz[1]) || !std::isfinite(p.xyz[2])) return false;
      ++J;
      position[std::size_t(J - 1)] = at.find_or_add(p, j0 + J);
    }
  const std::int32_t U = at.count;
  if (!points_apart(at.xyz(0), core::node_row, U, it.distance)) return false;

  // The model. `position` becomes the number each step's node is led to (0: it stays).
  J = 0;
  for (std::size_t pass = 0; pass < passes.size(); ++pass)
    for (std::int32_t e : targets) {
      std::int32_t* c = m.elem_conn[std::size_t(e)];
      std::int32_t& to = position[std::size_t(J)];
      ++J;
      to = m.node_num[std::size_t(N0 + 1 + to)];
      if (to == j0 + J) to = 0;
      c[passes[pass].slot] = j0 + J;
      if (it.form == Form::Shell) {
        std::int32_t& type = m.elem_attr[std::size_t(e)][3];
        type = -std::abs(type);
      } else if (pass == 2) {
        c[8] = 0;
      }
    }
  for (std::int32_t u = 0; u < U; ++u) {
    const auto r = std::size_t(N0 + 1 + u);
    const MidPoint p{{m.node_xyz[r][1], m.node_xyz[r][2], m.node_xyz[r][3]}, m.node_vec[r][4]};
    put_mid_node(st, N0 + 1 + u, m.node_num[r], p);
  }
  m.node_count = N0 + U;
  order_nodes_by_number(st);
  for (std::int64_t k = 0; k < total; ++k)
    if (position[std::size_t(k)] > 0 && std::size_t(j0 + k + 1) < m.node_num_to_idx.size()) m.node_num_to_idx[std::size_t(j0 + k + 1)] = 0;
  renumber_merged(st, j0 + 1, position.data(), position.size());
  j = j0 + std::int32_t(total);

  // The merges' messages: before merge t stand the nodes left by merge t - 1 and those made
  // since; after it, one a position reached so far (positions are counted in the order reached).
  std::int32_t left = 0, reached = 0, last = 0;
  for (J = 1; J <= total; ++J) {
    const std::int32_t to = position[std::size_t(J - 1)];
    if (to == 0) ++reached;  // the first node of its position
    if (J <= 2 * S || (J % s != 0 && J != total)) continue;
    const std::int32_t before = left + (J - last);
    merges.merged.push_back(before - reached);
    script::Write_Message(st, i, merge_report(st, before - reached, it.distance, before, N0 + reached) + st.mesh.sel.buf_atai);
    left = reached, last = J;
  }
  st.script.script_items[3] = "2";  // as each merge leaves it
  return true;
}

// 8. Six mid-side nodes per tetrahedron, one merge at the end; j is the last number used.
void convert_tetra(State& st, const ConversionItems& it, const std::vector<std::int32_t>& targets, std::int32_t& j,
                   MidNodeMerges& merges) {
  auto& m = st.model;
  for (std::int32_t e : targets) {
    std::int32_t* c = m.elem_conn[std::size_t(e)];
    std::int32_t* a = m.elem_attr[std::size_t(e)];
    a[1] = -std::abs(a[1]);
    c[0] = 4;
    a[0] = 10;
    const std::array<std::int32_t, 4> list = it.frontistr ? std::array<std::int32_t, 4>{c[2], c[3], c[1], c[2]}
                                                          : std::array<std::int32_t, 4>{c[1], c[2], c[3], c[1]};
    for (int p = 1; p <= 3; ++p) {
      add_mid_node(st, ++j, list[std::size_t(p - 1)], list[std::size_t(p)]);
      c[p + 4] = j;
      add_mid_node(st, ++j, c[p], c[4]);
      c[p + 7] = j;
    }
  }
  if (it.merge_on) merges.run();
}

// 9. The summary: S elements converted, `added` nodes left after the merges, s the merge step.
void report_conversion(State& st, std::int32_t i, const ConversionItems& it, std::int32_t S, std::int64_t added, std::int32_t s,
                       const std::vector<std::int32_t>& merged, std::int32_t other_kind) {
  const std::string S_ = txt(S), A = txt(added);
  const bool merge_on = it.merge_on;
  if (it.form == Form::Tetra) {
    say(st, i,
        "Change sellcted ellements into 10 node solid.  Number of elements changed=" + S_ + "  Number of Nodes add=" + A +
            (merge_on ? " Atomatic Node Merge" : ""),
        "選択要素を　ソリッド2次要素に変換  変換された要素数=" + S_ + "　　追加節点=" + A +
            (merge_on ? " 節点自動マージ" : " マージ処理なし"));
  } else {
    std::string L;
    for (std::size_t k = 0; k < merged.size() && k < 10; ++k) L += txt(merged[k]) + " ";
    const std::string ja_head = it.form == Form::Shell ? "選択要素を　シェル二次要素に変換  変換要素数="
                                                        : "選択要素を　三角トライアングル二次要素変換  変換要素数=";
    say(st, i,
        "Change sellcted ellements into 8 node shell.  Number of elements changed=" + S_ + "  Number of Nodes add=" + A +
            " (" + L + ")" + (merge_on ? " Atomatic Node Merge" : ""),
        ja_head + S_ + "　追加節点=" + A + " (" + L + ")" + "　マージ処理刻み=" + txt(s) +
            (merge_on ? " 節点自動マージ" : " マージ処理なし"));
  }
  if (other_kind > 0)
    say(st, i, "Selected elements of another kind left as they were: " + txt(other_kind),
        "対象外の種類の選択要素は変換しませんでした　要素数=" + txt(other_kind));
}

}  // namespace

void Set_Elem_Copy_shell_shell_2(State& st, std::int32_t i) {
  auto& m = st.model;
  auto& items = st.script.script_items;
  ConversionItems it;
  if (!read_conversion(st, i, it)) return;
  const Form form = it.form;

  core::node_lookup_refresh(st);
  std::vector<std::int32_t> targets;
  std::int32_t other_kind = 0;
  if (!conversion_targets(st, i, form, targets, other_kind)) return;
  const auto S = std::int32_t(targets.size());
  const std::int64_t per_element = form == Form::Shell ? 4 : form == Form::Triangle ? 3 : 6;
  const std::int64_t total = per_element * S;

  // 3. Numbers from one above the largest in use. Every mid-side node must fit, counted as if
  // no merge removed any, so that no element is left half converted.
  std::int32_t j = script::Nodemax(st);
  const std::int32_t N0 = m.node_count;
  if (std::int64_t(j) + total > std::int64_t(st.app.node_num_max) - 1) return say_capacity(st, i, form, true);
  if (std::int64_t(N0) + total > std::int64_t(st.app.node_ele_max) - 1 ||
      std::int64_t(N0) + total >= std::int64_t(m.node_xyz.rows()))
    return say_capacity(st, i, form, false);
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_flag[std::size_t(k)][2] = 0;

  // 5. The line as the node merge reads it: the distance, then a merge at once.
  items[1] = it.distance_text;
  items[2] = "0";
  // 6.-8.
  const std::int32_t s = std::max(4 * S / 8, 1);
  MidNodeMerges merges{st, i, N0, {}, false};
  if (form == Form::Tetra) convert_tetra(st, it, targets, j, merges);
  else if (!convert_at_once(st, i, it, targets, j, s, merges)) convert_by_edges(st, it, targets, j, s, merges);
  core::node_lookup_rebuild(st);
  // The surviving new nodes are the selection.
  select_new_nodes(st, N0 + 1);

  report_conversion(st, i, it, S, std::int64_t(m.node_count) - N0, s, merges.merged, other_kind);
}

void second_order_at_once(bool on) { g_at_once = on; }

void shell_shell_change(State& st, std::int32_t jj) {
  auto& m = st.model;
  auto& shadow = st.mesh.shell_shadow;
  if (jj == 1) {
    if (!shadow.empty()) return;  // already showing the mid-side nodes
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      if (m.elem_attr[std::size_t(e)][3] >= 0) continue;
      std::int32_t* c = m.elem_conn[std::size_t(e)];
      shadow.push_back({e, c[1], c[2], c[3], c[4]});
      for (int s = 1; s <= 4; ++s) c[s] = c[s + 4];
    }
  } else if (jj == 2) {
    for (const auto& row : shadow) {
      if (row[0] > m.elem_count) continue;
      std::int32_t* c = m.elem_conn[std::size_t(row[0])];
      for (int s = 1; s <= 4; ++s) c[s] = row[std::size_t(s)];
    }
    shadow.clear();
  }
}

}  // namespace mesh
