// NEi Nastran static results: the item and the shell surface to one value per node, from the
// per-node stresses (node mode) or the stresses by surface (element mode).
#include <cmath>
#include <optional>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/platform.h"
#include "post/principal.h"
#include "post/value_dispatch.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace post {

namespace {

enum class Surface { Top, Bottom, Mid };

// The surface chosen, by the combo's words in either language.
Surface surface_of(const State& st) {
  const std::string& t = st.forms.form11.ura_omo_combo.text();
  const std::string l = core::lower_ascii(t);
  // Any text that matches neither pair, an empty one included, counts as the middle surface.
  return t == "表" || l == "top" ? Surface::Top : t == "裏" || l == "buttom" ? Surface::Bottom : Surface::Mid;
}

double mean(double a, double b) { return (a + b) / 2; }

// Items that are plain columns of node_vec and need neither surface nor flags. Column 0 stands for
// "not one of these", so false sends the caller on to the stress items.
bool common_items(State& st, const std::string& item) {
  auto& m = st.model;
  std::size_t col = 0;
  if (item == "温度") col = std::size_t(st.post.t4p);
  if (item == "UX") col = 1;
  if (item == "UY") col = 2;
  if (item == "UZ") col = 3;
  if (col == 0) return false;
  for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_plot_value[std::size_t(i)] = float(m.node_vec[std::size_t(i)][col]);
  return true;
}

// Items and the rule of a node-mode shell value: slot of C, or a selection over slots 4 and 5.
enum Rule { kSlot, kZero, kMax, kMin, kAbs };
// How one item is read from result_cube. For solids, layer 0 holds the components and layer 1 the
// principal values in slots 1 to 3 and the Mises value in slot 6; for shells the layer is the
// surface. The slots are read only under kSlot.
struct NodeItem {
  const char* item;
  const char* alias;
  Rule shell_rule;
  int shell_slot;
  Rule solid_rule;
  int solid_slot, solid_layer;
  bool solid_wins;  // a node with both flags takes the solid value
};
// SYZ, for example, is 0 on a shell and slot 5 of layer 0 on a solid. The solid wins on exactly
// the items whose shell rule is kZero, so that the fixed 0 does not hide a solid's value.
constexpr NodeItem kNodeItems[] = {
    {"主応力１", nullptr, kSlot, 4, kSlot, 1, 1, false}, {"主応力２", nullptr, kSlot, 5, kSlot, 2, 1, false},
    {"主応力３", nullptr, kZero, 0, kSlot, 3, 1, true},  {"最大主応力", nullptr, kMax, 0, kMax, 0, 1, false},
    {"最小主応力", nullptr, kMin, 0, kMin, 0, 1, false}, {"最大主応力絶対値", nullptr, kAbs, 0, kAbs, 0, 1, false},
    {"SX", nullptr, kSlot, 1, kSlot, 1, 0, false},       {"SY", nullptr, kSlot, 2, kSlot, 2, 0, false},
    {"SZ", nullptr, kZero, 0, kSlot, 3, 0, true},        {"SXY", "XY", kSlot, 3, kSlot, 4, 0, false},
    {"SYZ", "YZ", kZero, 0, kSlot, 5, 0, true},          {"SZX", "ZX", kZero, 0, kSlot, 6, 0, true},
    {"ミーゼス", nullptr, kSlot, 6, kSlot, 6, 1, false},
};

// True when at most two bytes follow the last "局所": "SX(局所)" has one, the closing bracket.
bool local_item(const std::string& item) {
  const std::string local = "局所";
  const auto at = item.rfind(local);
  return at != std::string::npos && item.size() - (at + local.size()) <= 2;
}

}  // namespace

// Writes one value per node into node_plot_value. False means the item is unknown in node mode;
// the plotted values are then untouched, but Layer has already been set.
bool NEi_Static_set_Node(State& st) {
  auto& m = st.model;
  const std::string& item = st.forms.form11.post_koumoku_combo.text();
  const Surface s = surface_of(st);
  // The middle surface gets a layer number of its own here, yet the shell values below are
  // averaged from top and bottom and not read from that layer.
  st.post.Layer = s == Surface::Top ? m.layer_end : s == Surface::Bottom ? m.layer_cur : m.layer_cur - 1;
  if (common_items(st, item)) return true;
  if (local_item(item)) {
    st.plat.dialogs.message(st.english_ui ? "Please Selllect Element at loval element cordinate system"
                                          : "節点ではサポートされません。要素に設定願います");
    // Counts as handled, though the plotted values stay as they were.
    return true;
  }
  const NodeItem* it = nullptr;
  for (const auto& r : kNodeItems)
    if (item == r.item || (r.alias && item == r.alias)) it = &r;
  if (!it) return false;
  const std::size_t top = std::size_t(m.layer_end), bottom = std::size_t(m.layer_cur);
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    const auto i = std::size_t(n);
    const auto C = m.result_cube[i];
    auto shell_at = [&](std::size_t l) -> double {
      switch (it->shell_rule) {
        case kSlot: return C[std::size_t(it->shell_slot)][l];
        case kZero: return 0;
        case kMax: return signed_maximum(C[4][l], C[5][l]);
        case kMin: return signed_minimum(C[4][l], C[5][l]);
        case kAbs: return largest_magnitude(C[4][l], C[5][l]);
      }
      return 0;
    };
    // An empty optional means the node has no result of that kind, which is not the same as a
    // computed 0.
    std::optional<double> shell, solid;
    // In the middle the rule is applied to each surface first and the two results are averaged.
    // With principals 10 and 2 on top, 4 and 6 below, the maximum is (10 + 6) / 2 = 8; element
    // mode averages first and gets 7.
    if (flag_set(st, i, 11))
      shell = s == Surface::Mid ? mean(shell_at(top), shell_at(bottom)) : shell_at(s == Surface::Top ? top : bottom);
    if (flag_set(st, i, 16)) {
      const double a = C[1][1], b = C[2][1], c = C[3][1];
      switch (it->solid_rule) {
        case kMax: solid = signed_maximum(a, b, c); break;
        case kMin: solid = signed_minimum(a, b, c); break;
        case kAbs: solid = largest_magnitude(a, b, c); break;
        default: solid = C[std::size_t(it->solid_slot)][std::size_t(it->solid_layer)]; break;
      }
    }
    // A node without a result shows 0, not a stale value.
    double v = 0;
    if (shell && solid) v = it->solid_wins ? *solid : *shell;
    else if (shell) v = *shell;
    else if (solid) v = *solid;
    m.node_plot_value[i] = float(v);
  }
  // The exchanger edition's models with a Poisson's ratio in their title: the stresses of the
  // listing's x direction are the model's axial ones (every node).
  if (st.app.Qz_mode && st.output_plan.title.stress_mat[2] >= 0.1) {
    // This second pass overwrites the values of the first. SX becomes 0, SZ takes the listing's
    // slot 1, and SY takes slot 2 on the top or bottom; SY in the middle keeps its value from the
    // first pass. For the middle, l falls to the bottom layer but is not used.
    const std::size_t l = s == Surface::Top ? top : bottom;
    const bool sz = item == "SZ", sy = item == "SY" && s != Surface::Mid;
    if (item == "SX" || sz || sy)
      for (std::int32_t n = 1; n <= m.node_count; ++n) {
        const auto C = m.result_cube[std::size_t(n)];
        double v = 0;
        if (sz) v = s == Surface::Mid ? mean(C[1][top], C[1][bottom]) : C[1][l];
        if (sy) v = C[2][l];
        m.node_plot_value[std::size_t(n)] = float(v);
      }
  }
  return true;
}

// Element mode reads result_table, whose columns hold the element stresses averaged to the nodes.
// Each item names its columns directly, so no cube layers are involved.
bool NEi_Static_set_Elem(State& st) {
  auto& m = st.model;
  const std::string& item = st.forms.form11.post_koumoku_combo.text();
  const Surface s = surface_of(st);
  // Here Layer is a plain code, 2, 1 or 0, and not one of the model's layer numbers as in node
  // mode.
  st.post.Layer = s == Surface::Top ? 2 : s == Surface::Bottom ? 1 : 0;
  if (common_items(st, item)) return true;
  // Shell columns (top, bottom) and solid column of the plain items.
  struct Plain {
    const char* item;
    int top, bottom, solid;
  };
  // The same column means different things by kind: column 4 is a shell's bottom SX but a solid's
  // first principal stress. The node's flag must therefore choose which entry of the row is used.
  // A 0 is no column but the constant value 0.
  static constexpr Plain kPlain[] = {{"主応力１", 7, 9, 4},    {"主応力２", 8, 10, 5},     {"主応力３", 0, 0, 6},
                                     {"SX", 1, 4, 1},          {"SY", 2, 5, 2},            {"SZ", 3, 6, 3},
                                     {"SX(局所)", 13, 15, 13}, {"SY(局所)", 14, 16, 14}, {"ミーゼス", 11, 12, 11}};
  const Plain* plain = nullptr;
  for (const auto& r : kPlain)
    if (item == r.item) plain = &r;
  const bool extreme = item == "最大主応力" || item == "最小主応力" || item == "最大主応力絶対値";
  // Items that only node mode knows, such as SXY, end here before any value is written.
  if (!plain && !extreme) return false;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    const auto i = std::size_t(n);
    const double* R = m.result_table[i];
    std::optional<double> shell, solid;
    if (flag_set(st, i, 11)) {
      if (plain) {
        auto col = [&](int c) { return c == 0 ? 0.0 : R[c]; };
        shell = s == Surface::Top ? col(plain->top) : s == Surface::Bottom ? col(plain->bottom) : mean(col(plain->top), col(plain->bottom));
      } else {
        double a = s == Surface::Bottom ? R[9] : R[7], b = s == Surface::Bottom ? R[10] : R[8];
        // Averages each principal stress over the two surfaces before the extreme is picked,
        // replacing the top values set above.
        if (s == Surface::Mid) a = mean(R[7], R[9]), b = mean(R[8], R[10]);
        shell = item == "最大主応力" ? signed_maximum(a, b) : item == "最小主応力" ? signed_minimum(a, b) : largest_magnitude(a, b);
      }
    }
    // Solids have no surfaces, so the chosen surface plays no part in their value.
    if (flag_set(st, i, 16)) {
      if (plain) solid = R[plain->solid];
      else
        solid = item == "最大主応力"   ? signed_maximum(R[4], R[5], R[6])
                : item == "最小主応力" ? signed_minimum(R[4], R[5], R[6])
                                       : extreme_by_magnitude(R[4], R[5], R[6]);
    }
    // A node with both flags: the value its reader's order writes last.
    bool solid_wins = extreme;
    // The extremes take the solid and the other plain items the shell, with exceptions here. The
    // third principal stress takes the solid except on the bottom, where the shell's 0 stands. The
    // local items take it only in the middle, so on the bottom SX(局所) shows the shell's column 15,
    // not the solid's 13.
    if (plain && std::string(plain->item) == "主応力３") solid_wins = s != Surface::Bottom;
    if (plain && (std::string(plain->item) == "SX(局所)" || std::string(plain->item) == "SY(局所)"))
      solid_wins = s == Surface::Mid;
    double v = 0;
    if (shell && solid) v = solid_wins ? *solid : *shell;
    else if (shell) v = *shell;
    else if (solid) v = *solid;
    m.node_plot_value[i] = float(v);
  }
  return true;
}

}  // namespace post
