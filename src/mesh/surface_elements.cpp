#include "mesh/surface_elements.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/line_lists.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "mesh/element_common.h"
#include "mesh/element_define.h"
#include "mesh/node_define.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace mesh {

namespace {

using script::say;

std::string num(double v) { return core::float_to_str(v); }

// The two commands differ in the list of texts they write, the first number and the test of
// coincidence.
struct SurfaceForm {
  bool japanese_only;     // Set_men writes its Japanese texts in both interface languages
  std::int32_t first_offset;  // copy 1 numbered b + 1 + offset ..
  bool strict;            // coincident only below the tolerance
};

constexpr SurfaceForm kSetMen{true, 0, false};
constexpr SurfaceForm kSetMenMk{false, -1, true};

// Japanese text in both languages for Set_men, by the interface language for Set_men_mk.
void tell(State& st, std::int32_t i, const SurfaceForm& f, const std::string& en, const std::string& ja) {
  if (f.japanese_only)
    script::Write_Message(st, i, ja);
  else
    say(st, i, en, ja);
}

// The chain axis from the list as it stands: z when some neighbours differ by 2t in z, else y
// when they do in y, else x.
int chain_axis(const core::ModelTables& m, const std::vector<std::int32_t>& list, double t) {
  bool noted[4] = {};
  for (std::size_t p = 1; p < list.size(); ++p)
    for (int a = 1; a <= 3; ++a)
      if (std::abs(m.node_xyz[std::size_t(list[p])][a] - m.node_xyz[std::size_t(list[p - 1])][a]) >= 2 * t)
        noted[a] = true;
  return noted[3] ? 3 : noted[2] ? 2 : 1;
}

void make_surface(State& st, std::int32_t i, const SurfaceForm& f) {
  auto& m = st.model;
  // 1.
  core::node_lookup_rebuild(st);
  std::int32_t n = 0, b = 0;
  if (!read_int_item(st, i, 1, n) || !read_int_item(st, i, 2, b)) return;
  if (n == 0)
    return tell(st, i, f, "Error Ist Item nbumber of division must be greater than 1 ",
                "エラー、分割数は、１以上を指定して下さい。");
  // 2.
  const bool error_before = st.script_error;
  std::array<double, 4> d{};
  for (int a = 1; a <= 3; ++a) d[std::size_t(a)] = script::Buf_To_Float(st, i, line_item(st, a + 2));
  if (!error_before && st.script_error) return;
  std::array<double, 4> s{};
  for (int a = 1; a <= 3; ++a) s[std::size_t(a)] = d[std::size_t(a)] / n;
  if (!(std::abs(s[1]) + std::abs(s[2]) + std::abs(s[3]) >= 0.01))
    return tell(st, i, f, "Cannot make surface. omit processing", "面が作成できません。　面要素作成処理を飛ばします");
  // 3.
  const double t = st.mesh.sel.sel_tolerance;
  std::vector<std::int32_t> list;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_flag[std::size_t(k)][2] != 0) list.push_back(k);
  const std::string c = txt(std::int64_t(list.size()));
  if (list.size() >= 10000)
    return tell(st, i, f, "ERROR ERROR Number of sellected points exceed limitation 10000  now=" + c,
                f.japanese_only ? std::string("エラー、選択節点が多すぎます。") : "エラー、選択節点が多すぎます。上限10000　選択節点数=" + c);
  if (list.size() <= 1)
    return tell(st, i, f, "エラー、節点が選択さあれておりません。　選択節点数=" + c,
                (f.japanese_only ? "エラー、節点が選択されておりません。　選択節点数=" : "エラー、節点が選択さあれておりません。　選択節点数=") + c);
  // 4.-6. The list in index order, coincident entries dropped, then its axis.
  core::remove_coincident(m, list, 1, 3, t, f.strict);
  int axis = chain_axis(m, list, t);
  if (!line_item(st, 7).empty()) {
    if (!read_int_item(st, i, 7, axis)) return;
    if (axis == 0 || std::abs(axis) > 3)
      return tell(st, i, f, "ERROR 7th item (chain axis) must be 1, 2, 3, -1, -2 or -3. item=" + txt(axis),
                  "エラー、7番目（並びの軸）は 1, 2, 3, -1, -2, -3 のいずれかを指定して下さい。 入力=" + txt(axis));
  }
  // 7.
  core::chain_order(m, list, axis);
  // The English command keeps its working list in list 1 of the line lists.
  if (f.japanese_only) core::set_line_list(st, 1, list);
  const std::int64_t mm = std::int64_t(list.size());

  // What step 8 makes, checked before anything is written: new numbers that are free and in
  // range, and room for the nodes and the shells.
  const std::int64_t copies = std::max<std::int64_t>(std::int64_t(n) + 1, 0);
  const std::int64_t new_nodes = copies * mm;
  const std::int64_t new_elems = n >= 1 ? std::int64_t(n) * (mm - 1) : 0;
  const std::int64_t first = std::int64_t(b) + 1 + f.first_offset, last = first + new_nodes - 1;
  if (new_nodes > 0) {
    if (first < 1 || last >= st.app.node_num_max) return say_node_number_refused(st, i);
    if (std::int64_t(m.node_count) + new_nodes > std::int64_t(st.app.node_ele_max) - 1 ||
        std::int64_t(m.node_count) + new_nodes >= std::int64_t(m.node_xyz.rows()))
      return say_node_table_full(st, i);
    if (!elem_table_has_room(st, new_elems)) return say_elem_capacity(st, i);
    for (std::int64_t number = first; number <= last; ++number)
      if (core::node_index_of(st, std::int32_t(number)) != 0) {
        const std::string N = txt(number), A = txt(first), B = txt(last);
        return tell(st, i, f, "ERROR Node number " + N + " is in use. The surface needs the free numbers " + A + " to " + B,
                    "エラー、節点番号 " + N + " は既に使われています。面要素作成には未使用の節点番号 " + A + "～" + B + " が必要です。");
      }
  }

  // 8. Copy j of list node p numbered (j-1)*m + first + p - 1; the shell of the strip between
  // copies j and j+1 next to it.
  const bool reverse = st.script.dispatch.nshift_flag != 0;
  for (std::int64_t p = 1; p <= mm; ++p) {
    const double* base = m.node_xyz[std::size_t(list[std::size_t(p - 1)])];
    for (std::int64_t j = 1; j <= copies; ++j) {
      const auto N = std::int32_t((j - 1) * mm + first + p - 1);
      std::array<double, 4> xyz{};
      for (int a = 1; a <= 3; ++a) xyz[std::size_t(a)] = base[a] + double(j - 1) * s[std::size_t(a)];
      const std::int32_t k = core::node_store(st, N, xyz).index;
      std::fill_n(m.node_flag[std::size_t(k)], core::entity_flag_row, std::uint8_t(0));
      if (p <= mm - 1 && j <= n) {
        const auto M = std::int32_t(mm);
        std::array<std::int32_t, 5> nodes{0, N + 1, N, N + M, N + M + 1};
        if (reverse) nodes = {0, N, N + 1, N + M + 1, N + M};  // the reversal of shells: a b c d -> b a d c
        const std::int32_t e = elem_append(st, nodes.data(), 4);
        std::fill_n(m.elem_flag[std::size_t(e)], core::entity_flag_row, std::uint8_t(0));
        m.elem_attr[std::size_t(e)][4] = 0;
      }
    }
  }
  // 9.
  core::node_lookup_rebuild(st);
  const std::string done = "面要素作成。座標=" + num(d[1]) + "," + num(d[2]) + "," + num(d[3]) + " 節点番号＝" + txt(b) + "～";
  tell(st, i, f, "Surface has cleated", done);
}

}  // namespace

void Set_men(State& st, std::int32_t i) { make_surface(st, i, kSetMen); }

void Set_men_mk(State& st, std::int32_t i) { make_surface(st, i, kSetMenMk); }

}  // namespace mesh
