/*
 * Fills node_plot_value, one float per node, from the loaded result's tables according to the
 * item, surface and node/element texts chosen on the panel. n_atai_set turns the solver code into
 * a kind, looks up that kind's setter in a table and runs it. Setters read the tables by node row
 * and report whether they knew the item; an unknown one clears the values. Tube smoothing, the
 * typed expression and the range then work on those same values, so each must follow the setter in
 * that order.
 */
#include "post/value_dispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/platform.h"
#include "mesh/entity_list.h"
#include "post/contour_range.h"
#include "post/expression_values.h"
#include "post/principal.h"
#include "post/tube_smoothing.h"
#include "forms/forms.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"

namespace post {

namespace {

// Element rows a thread from this many on.
constexpr std::size_t kParallelRows = 65536;

enum class Surface { Top, Bottom, Mid };

// The surface chosen, by the combo's words in either language (the English list's "Top" and
// "Buttom" name the surfaces the Japanese "表" and "裏" do).
Surface surface_of(const State& st) {
  const std::string& t = st.forms.form11.ura_omo_combo.text();
  const std::string l = core::lower_ascii(t);
  if (t == "表" || l == "top") return Surface::Top;
  if (t == "裏" || l == "buttom") return Surface::Bottom;
  // Text that matches neither list, an empty combo included, counts as the mid-plane.
  return Surface::Mid;
}

double mean(double a, double b) { return (a + b) / 2; }

const std::string& item_text(const State& st) { return st.forms.form11.post_koumoku_combo.text(); }

// Writes f(i) into every node's value, over rows apart on several threads (f only reads).
template <class F>
void for_nodes(State& st, F f) {
  // Node rows count from 1 while the ranges count from 0, so a range [b, e) covers rows b+1 to e.
  // A negative node count is raised to 0 before the conversion to an unsigned size. Since f may
  // run on several threads at once, it must not write shared state.
  auto& m = st.model;
  float* plot = m.node_plot_value.data();
  core::parallel_ranges(std::size_t(std::max(m.node_count, 0)), kParallelRows, [&](std::size_t b, std::size_t e) {
    for (std::size_t i = b + 1; i <= e; ++i) plot[i] = float(f(i));
  });
}

void clear_values(State& st) {
  for_nodes(st, [](std::size_t) { return 0.0; });
}

// The items every static mapping shares: temperature and displacement components.
bool common_items(State& st, const std::string& item) {
  // Returns false without touching any value, so a caller can go on to its own items.
  // Displacements sit in node_vec columns 1 to 3, so UY (c = 1) reads column 2; the temperature
  // column varies and is taken from t4p.
  auto& m = st.model;
  const std::size_t t4p = std::size_t(st.post.t4p);
  if (item == "温度") {
    for_nodes(st, [&](std::size_t i) { return m.node_vec[i][t4p]; });
    return true;
  }
  static constexpr const char* kU[] = {"UX", "UY", "UZ"};
  for (std::size_t c = 0; c < 3; ++c)
    if (item == kU[c]) {
      for_nodes(st, [&](std::size_t i) { return m.node_vec[i][c + 1]; });
      return true;
    }
  return false;
}

// The setter of a solver kind and whether it always shows element values.
struct KindRow {
  std::int32_t kind;
  int setter;  // index into the setter switch below
  // Affects only which range search n_atai_set uses, not the values the setter writes.
  bool always_elements;
};
enum Setter { kNisaStatic, kHeat, kNei, kMarc, kElf, kAbaqus, kCalculix, kFoam };
// Several kinds share one setter. A kind without a row here runs no setter, no smoothing and no
// clearing, so the values stay as they were until the expression step.
constexpr KindRow kKinds[] = {
    {1, kNisaStatic, false}, {2, kHeat, false},   {3, kHeat, false},    {11, kNei, false},
    {12, kHeat, false},      {20, kMarc, false},  {25, kElf, false},    {30, kAbaqus, false},
    {40, kCalculix, true},   {41, kCalculix, true}, {55, kCalculix, true}, {56, kHeat, false},
    {57, kHeat, false},      {70, kFoam, false},
};

bool node_mode(const State& st) {
  // Any other text means element mode, which n_atai_set uses to pick a setter or refuse the
  // combination.
  const std::string& t = st.forms.form11.Node_Elem.text();
  return t == "節点" || core::lower_ascii(t) == "node";
}

void unsupported(State& st) { st.plat.dialogs.message("現在サポートしておりません"); }

}  // namespace

std::int32_t result_kind(const State& st) {
  // The sign of the solver code is dropped before rounding, so -2.5 and 2.5 both give 2.
  auto k = std::int32_t(std::nearbyint(std::fabs(st.post.solver_code)));
  const std::string& f = st.post.data_file;
  // The length test comes first because substr would be given a wrapped start for a name shorter
  // than four characters. The suffix matches in either case, and such a result then goes to the
  // CalculiX setter instead of the heat setter.
  if (k == 57 && f.size() >= 4 && core::lower_ascii(f.substr(f.size() - 4)) == ".frd") k = 40;
  return k;
}

bool Nisa_Heat_set(State& st) {
  // The item text is not looked at: every item of a heat result shows the temperature column, so
  // this setter always succeeds.
  st.post.Layer = 1;
  const std::size_t t4p = std::size_t(st.post.t4p);
  for_nodes(st, [&](std::size_t i) { return st.model.node_vec[i][t4p]; });
  return true;
}

bool Elf_Mag_set(State& st) {
  st.post.Layer = 1;
  const std::string& item = item_text(st);
  auto& m = st.model;
  bool done = false;
  // The last two characters pick one component; the length test keeps the start of substr from
  // wrapping on a shorter item.
  if (item.size() >= 2) {
    const std::string tail = item.substr(item.size() - 2);
    static constexpr const char* kT[] = {"TX", "TY", "TZ"};
    for (std::size_t c = 0; c < 3; ++c)
      if (tail == kT[c]) {
        for_nodes(st, [&](std::size_t i) { return m.node_vec[i][c + 1]; });
        done = true;
      }
  }
  const std::string l = core::lower_ascii(item);
  // Runs after the component test, so an item that meets both ends with the magnitude. A vector
  // (3, 4, 0) gives 5.
  if (l.find("vect") != std::string::npos || item.find("ベクトル") != std::string::npos ||
      (!item.empty() && item.back() == 'T')) {
    for_nodes(st, [&](std::size_t i) {
      const double* v = m.node_vec[i];
      return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    });
    done = true;
  }
  return done;
}

bool foam_set(State& st) {
  st.post.Layer = 1;
  const std::string& item = item_text(st);
  const std::string l = core::lower_ascii(item);
  auto& m = st.model;
  bool done = false;
  static constexpr char kFirst[] = {'u', 'v', 'w', 'p'};
  // The first letter picks the column: u, v and w take 1 to 3 and p takes 4.
  for (std::size_t c = 0; c < 4; ++c)
    if (!l.empty() && l[0] == kFirst[c]) {
      for_nodes(st, [&](std::size_t i) { return m.node_vec[i][c + 1]; });
      done = true;
    }
  // The word velocity itself begins with v, so the loop above has already written column 2; the
  // magnitude has to come later to replace it.
  if (l.starts_with("velocity") && (l.size() == 8 || l.size() > 11)) {
    for_nodes(st, [&](std::size_t i) {
      const double* v = m.node_vec[i];
      return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    });
    done = true;
  }
  return done;
}

bool Marc_set_elem(State& st, std::int32_t columns) {
  const std::string& item = item_text(st);
  // The comparison below takes the last character, which an empty item does not have.
  if (item.empty()) return false;
  bool done = false;
  // Only one character is compared, so columns 1 to 9 can be reached: an item ending in 3 shows
  // column 3 when the result has at least three. The second bound keeps the index inside a table
  // row.
  for (std::int32_t c = 1; c <= columns && c < core::result_row; ++c)
    if (std::to_string(c) == item.substr(item.size() - 1)) {
      for_nodes(st, [&](std::size_t i) { return st.model.result_table[i][c]; });
      done = true;
    }
  return done;
}

bool CalculiX_Static_set_node(State& st) {
  auto& m = st.model;
  auto& f = st.forms.form11;
  const std::string& item = item_text(st);
  const std::string& surface = f.ura_omo_combo.text();
  st.post.Layer = surface == "表" ? m.layer_end : surface == "裏" ? m.layer_cur : 0;
  const char lastc = item.empty() ? 0 : item.back();
  // Only an ASCII digit counts. The last byte of a full-width digit is outside this range and
  // gives 0, meaning no component.
  const std::int32_t d = lastc >= '1' && lastc <= '9' ? lastc - '0' : 0;
  const std::string l = core::lower_ascii(item);
  bool done = false;
  // The steps from here on may each write all nodes, and the last match wins. An item such as
  // "Pr1" first gets component 1 and is then overwritten by the principal value below, so the
  // order matters.
  if (d > 0) {
    for_nodes(st, [&](std::size_t i) { return m.result_cube[i][std::size_t(d)][1]; });
    done = true;
  }
  if (item.starts_with("ミー") || l.starts_with("mi")) {
    // The ending decides the source: with it Mises_calculix fills the values, otherwise they are
    // computed here from the six components in slot 1. The combo's colour tells the two apart.
    if (item.ends_with("ス") || l.ends_with("s")) {
      Mises_calculix(st, 0);
      f.post_koumoku_combo.color = core::RColor(255, 235, 225);
    } else {
      for_nodes(st, [&](std::size_t i) {
        const auto c = m.result_cube[i];
        return mises_from_components({c[1][1], c[2][1], c[3][1], c[4][1], c[5][1], c[6][1]});
      });
      f.post_koumoku_combo.color = core::RColor(225, 245, 255);
    }
    done = true;
  }
  if (d >= 1 && d <= 3 && (item.starts_with("主") || item.starts_with("Pr") || item.starts_with("Si"))) {
    Mises_calculix(st, d);
    done = true;
  }
  if (item == "Temperature") {
    const std::size_t t4p = std::size_t(st.post.t4p);
    for_nodes(st, [&](std::size_t i) { return m.node_vec[i][t4p]; });
    done = true;
  }
  // common_items stands first so that it runs even when done is already true; swapped, the short
  // circuit would skip it.
  return common_items(st, item) || done;
}

bool ABAQUS_Static_set_Elem(State& st) {
  auto& m = st.model;
  const std::string& item = item_text(st);
  const Surface s = surface_of(st);
  st.post.Layer = s == Surface::Top ? 2 : s == Surface::Bottom ? 1 : 0;
  if (common_items(st, item)) return true;
  // Columns of the shell table: top column, bottom column (the mid-plane is their mean).
  struct ShellItem {
    const char* item;
    int top, bottom;  // 0: the value 0; -1: unchanged on top and bottom
  };
  // With SX on the mid-plane, 100 in column 1 and -40 in column 4 show 30. The negative pair
  // stands for columns 3 and 6, read only for the mid-plane mean.
  static constexpr ShellItem kShell[] = {{"主応力１", 7, 9},   {"主応力２", 8, 10},  {"主応力３", 0, 0},
                                         {"SX", 1, 4},         {"SY", 2, 5},         {"SZ", -3, -6},
                                         {"SX(局所)", 13, 15}, {"SY(局所)", 14, 16}, {"ミーゼス", 11, 12}};
  struct SolidItem {
    const char* item;
    int top, bottom, mid;
  };
  static constexpr SolidItem kSolid[] = {{"主応力１", 7, 7, 7}, {"主応力２", 8, 8, 8}, {"主応力３", 9, 9, 9},
                                         {"SX", 1, 1, 1},       {"SY", 2, 2, 2},       {"SZ", 3, 3, 3},
                                         {"SX(局所)", 1, 1, 1}, {"SY(局所)", 2, 2, 2}, {"ミーゼス", 11, 12, 11}};
  const ShellItem* shell = nullptr;
  const SolidItem* solid = nullptr;
  for (const auto& r : kShell)
    if (item == r.item) shell = &r;
  for (const auto& r : kSolid)
    if (item == r.item) solid = &r;
  const bool extreme = item == "最大主応力" || item == "最小主応力" || item == "最大主応力絶対値";
  // The three extreme items are known for the top surface only. On the others this returns false
  // before any value is written, and n_atai_set clears the picture.
  if (!shell && !solid && !(extreme && s == Surface::Top)) return false;
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    const auto i = std::size_t(n);
    const double* R = m.result_table[i];
    // Flag columns 21 and 26 decide which table applies to a node. Where both are set the solid
    // branch runs second, so the solid value is the one shown.
    const bool is_shell = flag_set(st, i, 21), is_solid = flag_set(st, i, 26);
    double v = 0;  // a node without a result shows 0, not a stale value
    bool keep = false;
    if (extreme) {
      // Shell nodes take their top surface's two principal stresses only.
      if (is_shell) {
        v = item == "最大主応力" ? signed_maximum(R[7], R[8])
            : item == "最小主応力" ? signed_minimum(R[7], R[8])
                                 : (std::fabs(signed_maximum(R[7], R[8])) >= std::fabs(signed_minimum(R[7], R[8]))
                                        ? signed_maximum(R[7], R[8])
                                        : signed_minimum(R[7], R[8]));
      }
      if (is_solid) {
        v = item == "最大主応力" ? signed_maximum(R[7], R[8], R[9])
            : item == "最小主応力" ? signed_minimum(R[7], R[8], R[9])
                                 : extreme_by_magnitude(R[7], R[8], R[9]);
      }
    } else {
      if (is_shell && shell) {
        if (shell->top < 0) {
          if (s == Surface::Mid) v = mean(R[-shell->top], R[-shell->bottom]);
          else keep = true;
        } else if (shell->top > 0) {
          v = s == Surface::Top ? R[shell->top] : s == Surface::Bottom ? R[shell->bottom] : mean(R[shell->top], R[shell->bottom]);
        }
      }
      if (is_solid && solid) {
        // A solid result cancels the keep set by the shell branch, otherwise the value just read
        // would not be stored.
        keep = false;
        v = R[s == Surface::Top ? solid->top : s == Surface::Bottom ? solid->bottom : solid->mid];
      }
    }
    if (!keep) m.node_plot_value[i] = float(v);
  }
  return true;
}

bool Nisa_Static_set(State& st) {
  auto& m = st.model;
  const std::string& item = item_text(st);
  const Surface s = surface_of(st);
  const std::size_t top = std::size_t(m.layer_cur), bottom = std::size_t(m.layer_end);
  st.post.Layer = s == Surface::Top ? m.layer_cur : s == Surface::Bottom ? m.layer_end : m.layer_cur - 1;
  if (common_items(st, item)) return true;
  // Used for the top and bottom only; the mid-plane reads both layers and averages them.
  const std::size_t layer = s == Surface::Bottom ? bottom : top;
  struct Item {
    const char* ja;
    const char* en;
    std::size_t slot;
  };
  static constexpr Item kItems[] = {{"主応力１", "Principal-1", 7}, {"主応力２", "Principal-2", 8},
                                    {"主応力３", "Principal-3", 9}, {"SX", "SX", 1},
                                    {"SY", "SY", 2},               {"SZ", "SZ", 3}};
  for (const auto& r : kItems)
    if (item == r.ja || item == r.en) {
      for_nodes(st, [&](std::size_t i) {
        const auto c = m.result_cube[i];
        return s == Surface::Mid ? mean(c[r.slot][top], c[r.slot][bottom]) : c[r.slot][layer];
      });
      return true;
    }
  if (item == "ミーゼス" || item == "Mieses") {
    auto mises_at = [&](std::size_t i, std::size_t l) {
      const auto c = m.result_cube[i];
      return mises_from_components({c[1][l], c[2][l], c[3][l], c[4][l], c[5][l], c[6][l]});
    };
    for_nodes(st, [&](std::size_t i) {
      // The mid-plane takes the mean of the two surfaces' Mises values, not the Mises value of the
      // mean stresses. Under pure bending with SX of 100 and -100, SX shows 0 here but Mises shows
      // 100.
      return s == Surface::Mid ? mean(mises_at(i, top), mises_at(i, bottom)) : mises_at(i, layer);
    });
    return true;
  }
  return false;
}

bool shell_check_of(State& st, const SelectedKinds& first) {
  auto& combo = st.forms.form11.ura_omo_combo;
  combo.color = gui::clWhite;
  // SIZE_MAX means no shell was found, so a selection of solids alone leaves the combo white.
  if (first.shell == SIZE_MAX) return false;
  // These are element rows, so the smaller one came first. With no solid its row is SIZE_MAX and
  // the comparison yields light red.
  combo.color = first.solid < first.shell ? core::RColor(210, 255, 210) : core::RColor(255, 210, 210);
  return true;
}

bool shell_check(State& st) {
  const auto& m = st.model;
  // The first shell and the first solid among the selected elements, over rows apart on several
  // threads (each part's firsts; the smallest of the parts' is the first of one loop).
  const SelectedKinds first = core::fold_ranges(
      std::size_t(std::max(m.elem_count, 0)), kParallelRows, SelectedKinds{},
      [&](SelectedKinds& p, std::size_t b, std::size_t end) {
        for (std::size_t e = b + 1; e <= end; ++e) {
          if (m.elem_flag[e][1] == 0) continue;
          const int k = surface_kind(m.elem_conn[e], m.elem_attr[e]);
          // A part can stop at its first shell: a solid after it has a higher row than the overall
          // first shell and cannot change the comparison. With a solid at row 10 in one part and a
          // shell at row 70000 in another, the merged result is light green.
          if (k == 1) {
            p.shell = e;
            return;
          }
          if (k == 2) p.solid = std::min(p.solid, e);
        }
      },
      [](SelectedKinds& all, const SelectedKinds& p) {
        all.shell = std::min(all.shell, p.shell);
        all.solid = std::min(all.solid, p.solid);
      });
  return shell_check_of(st, first);
}

void n_atai_set(State& st, std::int32_t jj) {
  auto& f = st.forms.form11;
  auto& status = st.forms.form6.StatusBar1;
  const std::int32_t kind = result_kind(st);
  status.panels[0].text.clear();
  // The surface combo's red font, while both it and the panel are visible, asks for the range over
  // element values; some kinds force this below.
  bool elements = f.visible && f.ura_omo_combo.visible && f.ura_omo_combo.font.color == gui::clRed;
  const KindRow* row = nullptr;
  for (const auto& r : kKinds)
    if (r.kind == kind) row = &r;
  if (row) {
    if (row->always_elements) elements = true;
    bool done = true;
    switch (row->setter) {
      case kNisaStatic: done = Nisa_Static_set(st); break;
      case kHeat: done = Nisa_Heat_set(st); break;
      case kNei: done = node_mode(st) ? NEi_Static_set_Node(st) : NEi_Static_set_Elem(st); break;
      case kMarc:
        // A refused combination shows its message and then counts as an unknown item, so the
        // values are cleared and smoothing is skipped.
        if (node_mode(st)) unsupported(st), done = false;
        else done = Marc_set_elem(st, st.post.marc_value_columns);
        break;
      case kElf: done = Elf_Mag_set(st); break;
      case kAbaqus:
        if (node_mode(st)) unsupported(st), done = false;
        else done = ABAQUS_Static_set_Elem(st);
        break;
      case kCalculix:
        if (!node_mode(st)) unsupported(st), done = false;
        else done = CalculiX_Static_set_node(st);
        break;
      case kFoam: done = foam_set(st); break;
    }
    // The static stress mappings of NISA, NEi Nastran and Abaqus end with the tube smoothing.
    if (done && (row->setter == kNisaStatic || row->setter == kNei || row->setter == kAbaqus)) n_atai_pipe_heikin(st);
    // An item the setter does not know leaves no picture of the item shown before.
    if (!done) clear_values(st);
  }
  const std::string& item = item_text(st);
  status.panels[0].text = "All the drawing datas are set to " + item;
  status.panels[1].text = item;
  // A typed expression overwrites the values of the selected nodes.
  Enzan_atai_set(st, jj);
  if (jj == 11) {
    SelectedKinds kinds;
    // Define_Max_Min_ee can hand back the first shell and solid from its own walk, which saves a
    // second pass over the elements. The node search gives no kinds, so the comma expression
    // yields false and shell_check does the walk.
    const bool walked = elements ? Define_Max_Min_ee(st, &kinds) : (Define_Max_Min_nn(st), false);
    if (walked) shell_check_of(st, kinds);
    else shell_check(st);
    f.Edit4.color = gui::clWhite;
  } else {
    f.Edit4.color = gui::clGray;
  }
  // The list window's column buttons are released: its columns no longer show these values.
  mesh::Push_on_n(st, 0);
  mesh::Push_on_n2(st, 0);
}

bool flag_set(const State& st, std::size_t node, std::size_t column) {
  const auto& g = st.model.out_group_member;
  // Both bounds are tested before the table is read, so a flag column or node the table does not
  // hold counts as not set. The flag column is the table's row and the node its position in that
  // row.
  return column < g.rows() && node < g.width && g[column][node] != 0;
}

}  // namespace post
