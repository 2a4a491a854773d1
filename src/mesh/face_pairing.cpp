#include "mesh/face_pairing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/app_state.h"
#include "core/post_state.h"
#include "core/sort_helpers.h"
#include "core/text_helpers.h"
#include "core/state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"

namespace mesh {

namespace {

// The five values that two coinciding faces share: the sums of the corners' x, y and z, and the
// smallest and largest corner node index.
std::array<double, 5> face_signature(const State& st, const std::int32_t* face) {
  const auto& xyz = st.model.node_xyz;
  const int corners = face[3] == face[4] ? 3 : 4;
  std::array<double, 5> v{0.0, 0.0, 0.0, double(face[1]), double(face[1])};
  for (int c = 1; c <= corners; ++c) {
    const double* p = xyz[std::size_t(face[c])];
    for (int a = 0; a < 3; ++a) v[std::size_t(a)] += p[a + 1];
    v[3] = std::min(v[3], double(face[c]));
    v[4] = std::max(v[4], double(face[c]));
  }
  return v;
}

}  // namespace

void men_ura_omo_taiou(State& st) {
  auto& m = st.model;
  st.mesh.sel.sel_mode = 0;
  // Faces that the sort arrays and the face table both hold (1-based).
  const std::int32_t n = std::max<std::int32_t>(
      0, std::min<std::int64_t>({m.face_count, std::int64_t(m.sort_key.size()) - 1, std::int64_t(m.sort_index.size()) - 1,
                                 std::int64_t(m.face_list.rows()) - 1}));
  bool volume_offer = false;
  if (n > 0) {
    // 2. Depth range of the projected nodes.
    double deepest = -HUGE_VAL, shallowest = HUGE_VAL;
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      const double z = m.node_xyz[std::size_t(k)][core::depth_col];
      deepest = std::max(deepest, z);
      shallowest = std::min(shallowest, z);
    }
    const double shift = m.node_count > 0 ? (deepest - shallowest) / 1000.0 : 0.0;
    const double tolerance = shift / 1e10;
    // 3. Depth keys; solid faces a little in front of shell faces at the same place.
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t* f = m.face_list[std::size_t(j)];
      m.face_list[std::size_t(j)][5] = 0;
      double sum = 0.0;
      if (f[3] == f[4]) {
        for (int c = 1; c <= 3; ++c) sum += m.node_xyz[std::size_t(f[c])][core::depth_col];
        sum *= 4.0 / 3.0;
      } else {
        for (int c = 1; c <= 4; ++c) sum += m.node_xyz[std::size_t(f[c])][core::depth_col];
      }
      double key = -sum;
      if (f[0] < 0) {
        key -= shift;
        volume_offer = true;
      }
      m.sort_key[std::size_t(j)] = key;
      m.sort_index[std::size_t(j)] = j;
    }
    // 6. Deepest first; equal keys in the reverse of their face order.
    core::MergeSort_Perfect(st, 1, n);
    // 7. Each face is compared with the face before it in that order only.
    std::array<double, 5> before = face_signature(st, m.face_list[std::size_t(m.sort_index[1])]);
    for (std::int32_t s = 2; s <= n; ++s) {
      const std::int32_t a = m.sort_index[std::size_t(s - 1)], b = m.sort_index[std::size_t(s)];
      const std::array<double, 5> now = face_signature(st, m.face_list[std::size_t(b)]);
      double difference = 0.0;
      for (std::size_t v = 0; v < 5; ++v) difference += std::fabs(now[v] - before[v]);
      if (difference < tolerance) {
        m.face_list[std::size_t(a)][5] = b;
        m.face_list[std::size_t(b)][5] = a;
      }
      before = now;
    }
  }
  offer_volume(st, volume_offer);
}

void offer_volume(State& st, bool solids_drawn) {
  auto& fs = st.forms;
  // 4.
  if (solids_drawn && st.app.Qz_mode) {
    const auto& files = fs.form2.List_file.items;
    const std::string first = core::lower_ascii(files.count() > 0 ? files[0] : std::string());
    solids_drawn = first.find("sus") != std::string::npos;
  }
  // 5.
  if (solids_drawn) fs.form1_choices.face_p.visible = true;
  fs.form1_view.mesh_h.visible = solids_drawn && st.post.solver_code == 25;
  // 8. The area/volume choice.
  auto& choice = fs.form1_params.taiseki_panel;
  choice.items.clear();
  choice.items.add(st.english_ui ? "Surface" : "面積");
  if (fs.form1_choices.face_p.visible) choice.items.add(st.english_ui ? "Volume" : "体積");
  choice.item_index = 0;
}

}  // namespace mesh
