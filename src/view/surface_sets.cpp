/*
 * Flags the elements and nodes of one surface set from a flat table in which the sets' entries
 * follow one another. The per-set counts give the range, each entry is decoded into an element and
 * a face number, and the element's kind picks the face table whose corners are flagged. The
 * marking takes the face numbering as an argument, so a caller has to settle it first. Each
 * marking clears the previous flags.
 */
#include "view/surface_sets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/element_kinds.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_sets.h"
#include "forms/forms.h"

namespace view {

namespace {

// Element slots of face k (1-based) by kind; 0 ends a face of three corners.
constexpr std::int32_t kHexa[6][4] = {{1, 2, 3, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
// A prism's six nodes sit in slots 1 to 3 and 5 to 7; slot 4 is skipped, so the second triangle
// starts at 5.
constexpr std::int32_t kPrism[5][4] = {{1, 2, 3, 0}, {5, 6, 7, 0}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 1, 5, 7}};
constexpr std::int32_t kPyramid[5][4] = {{1, 2, 3, 4}, {1, 2, 5, 0}, {2, 3, 5, 0}, {3, 4, 5, 0}, {4, 1, 5, 0}};
constexpr std::int32_t kTetra[4][4] = {{1, 2, 3, 0}, {1, 2, 4, 0}, {3, 2, 4, 0}, {1, 3, 4, 0}};

// Only s is lowered, so the prefix must be given in lower case.
bool begins_ci(const std::string& s, const char* prefix) {
  return core::lower_ascii(s.substr(0, std::char_traits<char>::length(prefix))) == prefix;
}

// Through the node table's lookup, which a deck read may have left to be rebuilt.
void flag_node_number(State& st, std::int32_t number) {
  auto& m = st.model;
  // Widened first, because the absolute value of the smallest 32-bit number does not fit 32 bits.
  // Negative numbers count by their size, and 0, an empty slot, flags nothing.
  const std::int64_t a = std::llabs(std::int64_t(number));
  if (a < 1 || a > INT32_MAX) return;
  const std::int32_t k = core::node_index_of(st, std::int32_t(a));
  if (k >= 1 && k <= m.node_count) m.node_flag[std::size_t(k)][1] = 1;
}

// The table translates row k of the geometry into the face number used in the entries: when
// table[2] equals f, a prism flags slots 5, 6 and 7. Rows sharing a number are all flagged.
template <std::size_t N>
void flag_faces(State& st, std::int32_t e, const std::int32_t (&faces)[N][4], const std::int32_t* table, std::int32_t f) {
  const std::int32_t* conn = st.model.elem_conn[std::size_t(e)];
  for (std::size_t k = 0; k < N; ++k) {
    if (table[k + 1] != f) continue;
    for (int s = 0; s < 4 && faces[k][s] != 0; ++s) flag_node_number(st, conn[faces[k][s]]);
  }
}

}  // namespace

// First entry of set j, one past the counts before it. With counts 4, 3 and 5, set 3 runs from 8
// to 12; for an empty set the last entry falls one below the first, so a loop over it does not
// run.
std::int32_t get_j1(const State& st, std::int32_t j) {
  if (j <= 1) return 1;
  std::int64_t sum = 0;
  for (std::int32_t k = 1; k < j && std::size_t(k) < st.model.faceset_nface.size(); ++k) sum += st.model.faceset_nface[std::size_t(k)];
  return std::int32_t(1 + sum);
}

std::int32_t get_j2(const State& st, std::int32_t j) {
  if (j <= 0) return 0;
  std::int64_t sum = 0;
  for (std::int32_t k = 1; k <= j && std::size_t(k) < st.model.faceset_nface.size(); ++k) sum += st.model.faceset_nface[std::size_t(k)];
  return std::int32_t(sum);
}

// The whole part is the element and the hundredths are the face: 125.03 gives element 125, face 3.
// The second rounding absorbs the binary error of the fraction. The limit of 2e9 keeps the element
// within 32 bits.
SurfaceEntry decode_surface_entry(double x) {
  if (!std::isfinite(x) || std::fabs(x) > 2e9) return {};
  const double e = std::nearbyint(x);
  return {std::int32_t(e), std::int32_t(std::nearbyint((x - e) * 100))};
}

bool mentat_numbering(State& st) {
  auto& f1 = st.forms;
  bool mentat = begins_ci(f1.form1_choices.face_label.text(), "men");
  bool zero = false;
  const auto& faces = st.model.faceset_faces;
  for (std::size_t k = 1; k < faces.size() && faces[k] != 0; ++k)
    if (decode_surface_entry(faces[k]).face == 0) zero = true;
  // A face number 0 means counting from zero, but it is believed only with this file filter. The
  // label is then rewritten so that the next call already succeeds on its first test.
  if (zero && begins_ci(f1.form1_params.OpenDialog1.filter, "marc")) {
    mentat = true;
    f1.form1_choices.face_label.set_text("Mentat 面番号");
  }
  return mentat;
}

void flag_surface_set(State& st, std::int32_t j, bool mentat) {
  auto& m = st.model;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][1] = 0;
  for (std::int32_t n = 1; n <= m.node_count; ++n) m.node_flag[std::size_t(n)][1] = 0;
  const auto& mesh = st.mesh;
  // The counts may promise more entries than the table holds, so the end is cut to the last stored
  // one.
  const std::int32_t last = std::min<std::int32_t>(get_j2(st, j), std::int32_t(m.faceset_faces.size()) - 1);
  for (std::int32_t k = get_j1(st, j); k <= last; ++k) {
    SurfaceEntry x = decode_surface_entry(m.faceset_faces[std::size_t(k)]);
    // Zero-based faces move up by one to match the tables: 125.00 becomes face 1.
    if (mentat) ++x.face;
    // An element that the model does not have flags nothing.
    if (x.elem < 1 || x.elem > m.elem_count) continue;
    // Set before the face is looked up, so an element whose face number matches no row is still
    // flagged, without nodes.
    m.elem_flag[std::size_t(x.elem)][1] = 1;
    const std::int32_t* a = m.elem_attr[std::size_t(x.elem)];
    // The kind code as the classification writes it from the filled slots (a deck read may not
    // have classified its elements yet); a ten-node element is then a tetrahedron.
    const std::int32_t c = core::elem_kind_code(m.elem_conn[std::size_t(x.elem)]);
    // Four filled slots can be a tetrahedron or a shell, and eight a hexahedron or a shell; the
    // sign of an attribute decides.
    const bool tetra = c == core::kind_ten_node || (c == 4 && a[1] < 0);
    const bool shell = (c == 4 && !tetra) || (c == 8 && a[3] < 0);
    // A shell flags its four corners whatever the face number says.
    if (shell) {
      for (int s = 1; s <= 4; ++s) flag_node_number(st, m.elem_conn[std::size_t(x.elem)][s]);
    } else if (tetra) {
      flag_faces(st, x.elem, kTetra, mesh.face_no_tetra.data(), x.face);
    } else if (c == 8) {
      flag_faces(st, x.elem, kHexa, mesh.men_no_tbl.data(), x.face);
    } else if (c == 6) {
      flag_faces(st, x.elem, kPrism, mesh.face_no_prism.data(), x.face);
    } else if (c == 5) {
      flag_faces(st, x.elem, kPyramid, mesh.face_no_pyramid.data(), x.face);
    }
  }
}

// Only shows the choices; with a count of zero their visibility and text stay as they were.
void neset_visible(State& st) {
  auto& f1 = st.forms;
  const bool en = st.english_ui;
  if (st.model.neset_count > 0) {
    f1.form1_sets.NodeElem_setp.visible = f1.form1_sets.Combo_NE.enabled;
    f1.form1_sets.Combo_NE.set_text(en ? "Node_Elm_Set" : "節点・要素セット");
  }
  if (st.model.faceset_count > 0) {
    f1.form1_choices.men_setp.visible = true;
    f1.form1_choices.Combo_men.set_text(en ? "Elm_Surface_Set" : "要素面セット");
  }
}

}  // namespace view
