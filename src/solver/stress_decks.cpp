// The thermal-stress decks written from a FrontISTR heat result: the CalculiX deck with its
// 8-node shells, sets, sections, the exchanger's fixed materials, supports, temperatures and water
// pressure, and the FrontISTR control file of the same stage.
#include "solver/stress_decks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/app_state.h"
#include "core/exchanger_supports.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/parallel.h"
#include "core/path_helpers.h"
#include "core/read_file.h"
#include "core/message_box.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/dispatch.h"
#include "script/messages.h"
#include "script/queries.h"
#include "script/script_state.h"
#include "script/terms.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace solver {
namespace {

constexpr std::size_t kVisSuffix = 17;  // ".vis_psf.0000.inp"

std::string lower(const std::string& s) { return core::lower_ascii(s); }
std::string num7(std::int32_t n) { return core::Num_keta(n, 7); }
std::string real9(double v) { return core::henkan_xxx_keta_e2(v, 9, 1); }

std::int32_t nint(double v) { return script::round_half_even(v); }
std::int32_t round_node(double v) { return nint(v); }
// The tubes across of the exchanger less one.
std::int32_t tubes_across_less_one(const State& st) { return nint(st.output_plan.title.qui_pitch_num - 1); }

double node_y(State& st, std::int32_t number) {
  const std::int32_t k = core::node_index_of(st, number);
  return k >= 1 ? st.model.node_xyz[std::size_t(k)][2] : 0.0;
}

// The shape of an element for the set narrowing: 1 shell (a quadrilateral or triangle, an 8-node
// shell included), 2 solid (tetrahedron, wedge, hexahedron, 10-node element of positive type),
// 0 neither.
int shell_or_solid(const core::ModelTables& m, std::int32_t e) {
  const std::int32_t* c = m.elem_conn[std::size_t(e)];
  const std::int32_t* a = m.elem_attr[std::size_t(e)];
  if (c[3] < 1 || c[4] < 1) return 0;
  const bool tetra = a[1] < 0;
  if (c[5] < 1 || c[8] < 1) return tetra ? (a[3] > 0 ? 2 : 0) : 1;
  if (a[3] < 0 && c[3] != c[4] && (c[9] < 1 || c[10] < 1)) return 1;
  return a[3] > 0 ? 2 : 0;
}

// Runs one command line of the script dispatcher on the deck writer's line (-10), as a command
// of a script would: the selection and the shell conversion report there.
void run_line(State& st, std::initializer_list<const char*> words) {
  auto& items = st.script.script_items;
  for (auto& s : items) s.clear();
  std::size_t k = 0;
  for (const char* w : words) items[k++] = w;
  script::Baai_wake_eng(st, -10);
}

// Support nodes b1..b4 of the tube bank from the node numbering: m the smallest node number, R
// the tubes across less one; pitch 100, or 300 when node `probe` + 100 is missing or stands off
// node `probe`'s height.
std::array<std::int32_t, 5> tube_bank_supports(State& st, std::int32_t probe, std::int32_t m, std::int32_t R) {
  const auto& t = st.output_plan.title;
  std::int32_t p = 100;
  if (core::node_index_of(st, probe + 100) == 0 || std::fabs(node_y(st, probe) - node_y(st, probe + 100)) > 0.01) p = 300;
  std::array<std::int32_t, 5> b{};
  b[1] = R * 5 * p + m + 11 * p + 1;
  b[2] = b[1] + t.title_k_tai;
  b[3] = R * 5 * p + t.title_n4 + 11 * p;
  b[4] = b[3] + t.title_k_tai;
  return b;
}

// Shell section material of property j.
std::string shell_material(std::int32_t j, bool sus) {
  std::string s = ",MATERIAL=COP_FIN";
  if (j >= 10 && j <= 190) s = ",MATERIAL=COP_PIP";
  if (j >= 99 && j <= 102) s = ",MATERIAL=SUS";
  if (j == 2 || j == 6) s = ",MATERIAL=JOINT";
  if (j == 3 || j == 4) s = ",MATERIAL=COP_DOU";
  if (sus && (j == 3 || j == 4)) s = ",MATERIAL=SUS";
  if (sus && j == 10) s = ",MATERIAL=COP_DOU";
  return s;
}

std::string solid_material(std::int32_t j, bool sus) {
  if (j == 201) return ",Material=GASKET";
  std::string s = ",Material=COP_FIN";
  if (j >= 10 && j <= 190) s = ",Material=COP_PIP";
  if (j == 3 || j == 4) s = ",Material=COP_DOU";
  if (sus && (j == 3 || j == 4)) s = ",Material=COP_PIP";
  if (sus && j == 10) s = ",Material=COP_DOU";
  return s;
}

struct Material {
  const char* name;
  double E, nu, alpha;
};

// The six materials: from the material table of the deck comments when each of its four moduli
// is at least 1000, else from the title's Young's modulus.
std::array<Material, 6> materials(const State& st) {
  const auto& tb = st.import_state.you_poa_bou;
  const double Et = st.output_plan.title.stress_mat[0];
  double g = st.output_plan.title.stress_mat[3];
  if (g <= 0.001) g = 1;
  bool table = true;
  for (int k = 1; k <= 4; ++k) table = table && tb[1][k] >= 1000;
  auto E = [&](int k, double fallback) { return table ? tb[1][k] : fallback; };
  auto nu = [&](int k) { return table ? tb[2][k] : 0.33; };
  auto al = [&](int k) { return table ? tb[3][k] : 1.66e-5; };
  return {{{"COP_FIN", E(1, Et), nu(1), al(1)},
           {"COP_PIP", E(2, Et), nu(2), al(2)},
           {"COP_DOU", E(3, Et), nu(3), al(3)},
           {"SUS", E(4, 1.7 * Et), nu(4), al(4)},
           {"JOINT", table ? tb[1][1] / 1000 : Et / 100, nu(1), al(1)},
           {"GASKET", table ? tb[1][1] / 1000 * g : Et / 1000 * g, nu(1), al(1)}}};
}

struct StaticLine {
  const char* line;
  gui::Color combo;
  gui::Color label;
  bool sets_label;
};

StaticLine static_line(int item) {
  switch (item) {
    case 0: return {"*STATIC,SOLVER=ITERATIVE SCALING", core::RColor(225, 225, 255), gui::clBlue, true};
    case 1: return {"*STATIC,SOLVER=ITERATIVE CHOLESKY", core::RColor(255, 225, 225), gui::clRed, true};
    case 2: return {"*STATIC,SOLVER=SPOOLES", core::RColor(215, 255, 215), gui::clGreen, true};
    case 3: return {"*STATIC,SOLVER=PARDISO", core::RColor(215, 255, 215), gui::clGreen, true};
    default: return {"*STATIC,SOLVER=ITERATIVE CHOLESKY", core::RColor(255, 225, 225), 0, false};
  }
}

bool name_switch(const std::string& low, std::string_view seven_a, std::string_view seven_b, std::string_view six) {
  const std::size_t L = low.size();
  for (std::size_t p = 0; p + 5 < L; ++p) {
    if (low.compare(p, 7, seven_a) == 0 || low.compare(p, 7, seven_b) == 0 || low.compare(p, 6, six) == 0) return true;
  }
  return false;
}

bool refuse(State& st, const std::string& en, const std::string& ja) {
  script::say(st, 0, en, ja);
  st.forms.form1_status.StatusBar2.panels[0].text = st.english_ui ? en : ja;
  return false;
}

// A temperature that is no number would go into the deck as text the solver cannot read.
bool temperatures_finite(State& st) {
  const auto& m = st.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    if (!std::isfinite(m.node_vec[std::size_t(i)][4])) {
      const std::string n = std::to_string(m.node_num[std::size_t(i)]);
      return refuse(st, "ERROR The temperature of node " + n + " is not a number; no thermal-stress deck was written",
                    "エラー　節点 " + n + " の温度が数値ではありません。熱応力入力ファイルは作成しません");
    }
  }
  return true;
}

// The mid-side nodes made by the conversion (rows after N0) hold nothing of the heat result: each
// takes the mean temperature of its edge's two corners.
void mid_side_temperatures(State& st, std::int32_t N0) {
  auto& m = st.model;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    if (m.elem_attr[std::size_t(e)][3] >= 0 || c[5] < 1 || c[8] < 1) continue;
    for (int s = 0; s < 4; ++s) {
      const std::int32_t mid = core::node_index_of(st, c[5 + s]);
      const std::int32_t a = core::node_index_of(st, c[1 + s]), b = core::node_index_of(st, c[1 + (s + 1) % 4]);
      if (mid <= N0 || a == 0 || b == 0) continue;
      m.node_vec[std::size_t(mid)][4] = (m.node_vec[std::size_t(a)][4] + m.node_vec[std::size_t(b)][4]) / 2;
    }
  }
}

// Element indices in ascending element number (equal numbers keep their order).
std::vector<std::int32_t> by_number(const core::ModelTables& m) {
  std::vector<std::int32_t> order(std::size_t(std::max(m.elem_count, 0)));
  for (std::int32_t e = 1; e <= m.elem_count; ++e) order[std::size_t(e - 1)] = e;
  auto before = [&](std::int32_t a, std::int32_t b) { return m.elem_attr[std::size_t(a)][4] < m.elem_attr[std::size_t(b)][4]; };
  if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
  return order;
}

// A deck file with the texts its threads make lines into, which keep their room from block to
// block and section to section (fresh memory costs more than the lines).
struct DeckFile : platform::LineWriter {
  std::vector<std::string> texts;
};

// Writes the text that line(k, out) appends for k = 0 .. n - 1 (whole lines with their CR LF, or
// nothing), in order. The text is made on threads a block of rows at a time, each thread into a
// text of its own.
template <class Line>
void write_rows(DeckFile& w, std::size_t n, const Line& line) {
  constexpr std::size_t kPiece = 8192;  // rows a thread makes at a time, at most
  const std::size_t threads = core::piece_count(n, kPiece);
  const std::size_t piece = std::min(kPiece, (n + threads - 1) / threads);
  auto& texts = w.texts;
  if (texts.size() < threads) texts.resize(threads);
  for (std::size_t b = 0; b < n; b += threads * piece) {
    core::run_pieces(threads, [&](std::size_t t) {
      std::string& out = texts[t];
      out.clear();
      const std::size_t from = std::min(n, b + t * piece), to = std::min(n, from + piece);
      for (std::size_t k = from; k < to; ++k) line(k, out);
    });
    for (std::size_t t = 0; t < threads; ++t) w.write(texts[t]);
  }
}

void append_line(std::string& out, const std::string& text) {
  out += text;
  out += "\r\n";
}

// The attribute sets, grouped in one pass: per attribute value (absolute) its members in
// element-number order and whether a shell and a solid are among them.
// The elements grouped by the magnitude of one attribute (the sign carries meaning), in number
// order within each group; the groups are kept for the numbers present only, ascending, so a
// sparse or huge number costs nothing.
struct AttrGroups {
  std::vector<std::int32_t> values;   // the attribute numbers present, ascending
  std::vector<std::int32_t> start;    // members of values[r]: numbers[start[r] .. start[r + 1])
  std::vector<std::int32_t> numbers;  // element numbers
  std::vector<std::uint8_t> has_shell, has_solid;
  // The group of attribute number j, -1 when no element has it.
  std::int32_t rank(std::int32_t j) const {
    const auto it = std::lower_bound(values.begin(), values.end(), j);
    return it != values.end() && *it == j ? std::int32_t(it - values.begin()) : -1;
  }
};

// An attribute number's magnitude; 0 (no group) for 0 and for the one negative number whose
// magnitude no 32-bit number holds.
std::int32_t attr_number(std::int32_t v) { return v == std::numeric_limits<std::int32_t>::min() ? 0 : v < 0 ? -v : v; }

AttrGroups group_by(const core::ModelTables& m, const std::vector<std::int32_t>& order, int column) {
  AttrGroups g;
  auto value = [&](std::int32_t e) { return attr_number(m.elem_attr[std::size_t(e)][column]); };
  // The numbers present: runs of one number are common, so each run is noted once.
  for (std::int32_t e : order)
    if (const std::int32_t j = value(e); j != 0 && (g.values.empty() || g.values.back() != j)) g.values.push_back(j);
  std::sort(g.values.begin(), g.values.end());
  g.values.erase(std::unique(g.values.begin(), g.values.end()), g.values.end());
  const std::size_t groups = g.values.size();
  g.start.assign(groups + 1, 0);
  g.has_shell.assign(groups, 0);
  g.has_solid.assign(groups, 0);
  std::vector<std::int32_t> rank_of(order.size(), -1);
  std::int32_t last_j = 0, last_r = -1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::int32_t e = order[k], j = value(e);
    if (j == 0) continue;
    if (j != last_j) last_j = j, last_r = g.rank(j);
    rank_of[k] = last_r;
    ++g.start[std::size_t(last_r) + 1];
    const int kind = shell_or_solid(m, e);
    if (kind == 1) g.has_shell[std::size_t(last_r)] = 1;
    if (kind == 2) g.has_solid[std::size_t(last_r)] = 1;
  }
  for (std::size_t r = 1; r <= groups; ++r) g.start[r] += g.start[r - 1];
  g.numbers.resize(std::size_t(g.start.back()));
  std::vector<std::int32_t> fill(g.start.begin(), g.start.end() - 1);
  for (std::size_t k = 0; k < order.size(); ++k)
    if (const std::int32_t r = rank_of[k]; r >= 0) g.numbers[std::size_t(fill[std::size_t(r)]++)] = m.elem_attr[std::size_t(order[k])][4];
  return g;
}

void write_set(DeckFile& w, const std::string& head, const std::int32_t* numbers, std::size_t count) {
  w.write_line(head);
  write_rows(w, count, [&](std::size_t k, std::string& out) { append_line(out, num7(numbers[k])); });
}

void write_group(DeckFile& w, const std::string& head, const AttrGroups& g, std::size_t r) {
  const auto from = std::size_t(g.start[r]), to = std::size_t(g.start[r + 1]);
  write_set(w, head, g.numbers.data() + from, to - from);
}

// The temperature of every node, one line each.
void write_temperatures(DeckFile& w, const core::ModelTables& m) {
  write_rows(w, std::size_t(std::max(m.node_count, 0)), [&](std::size_t k, std::string& out) {
    append_line(out, num7(m.node_num[k + 1]) + "," + real9(m.node_vec[k + 1][4]));
  });
}

}  // namespace

std::string stress_deck_name(const std::string& name) {
  if (name.size() >= kVisSuffix && lower(name.substr(name.size() - kVisSuffix, 9)) == ".vis_psf.")
    return name.size() > kVisSuffix ? name.substr(0, name.size() - kVisSuffix) + "_S.inp" : std::string();
  return name;
}

namespace {

// What the CalculiX stress deck decides before it writes: the name switches, the body and its
// supports, the elements in number order and the property groups.
struct CalcDeck {
  std::string deck;
  bool temperatures = true, pressure = true, sus = false, qtou_d = false, burner = false;
  std::array<std::int32_t, 9> b{};  // support nodes
  std::vector<std::int32_t> order;  // element indices by element number
  AttrGroups by_property;
};

// Step 4: the 4-node shells become 8-node shells (negative type) and the new mid-side nodes take
// their edges' mean temperature; a refusal of the conversion sets script_error and nothing is
// written.
bool convert_shells(State& st, const std::string& deck) {
  auto& m = st.model;
  const std::int32_t N0 = m.node_count;
  const bool error_before = st.script_error;
  st.script_error = false;
  run_line(st, {"elemsel", "n", "shell4"});
  for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_flag[std::size_t(i)][2] = 1;
  // The element copy command hands its 18-character eight-node shell form to the conversion.
  run_line(st, {"elemcopy", "shellshell12345678", "0.1", "sall", "Calculix"});
  // A refusal may come before the conversion reports anything (the line's capacity test): what
  // counts is that no 4-node shell is left.
  bool converted = !st.script_error;
  for (std::int32_t e = 1; e <= m.elem_count && converted; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    converted = !(c[3] >= 1 && c[4] >= 1 && c[3] != c[4] && (c[5] < 1 || c[8] < 1) && m.elem_attr[std::size_t(e)][1] >= 0);
  }
  st.script_error = st.script_error || error_before || !converted;
  if (!converted)
    return refuse(st, "ERROR The shells could not be made 8-node shells; no thermal-stress deck was written: " + deck,
                  "エラー　シェル要素を8節点シェルに変換できません。熱応力入力ファイルは作成しません：" + deck);
  core::node_lookup_rebuild(st);
  mid_side_temperatures(st, N0);
  return true;
}

// Steps 6 to 8: nodes, elements by number (a type line where the type changes), the set of all.
void write_calc_mesh(State& st, DeckFile& w, const std::vector<std::int32_t>& order) {
  const auto& m = st.model;
  w.write_line("*HEADING");
  w.write_line("CALCULIX Problem from FrontISTR");
  w.write_line("*NODE,NSET=NALL");
  write_rows(w, std::size_t(std::max(m.node_count, 0)), [&](std::size_t k, std::string& out) {
    const double* x = m.node_xyz[k + 1];
    out += num7(m.node_num[k + 1]);
    out += ',';
    for (int c = 1; c <= 3; ++c) out += real9(x[c]) + ",";
    out += "\r\n";
  });
  // 7. A type line where the type changes.
  for (std::size_t r = 0; r < order.size();) {
    const std::int32_t type = m.elem_attr[std::size_t(order[r])][3];
    std::size_t end = r + 1;
    while (end < order.size() && m.elem_attr[std::size_t(order[end])][3] == type) ++end;
    w.write_line(type < 0 ? "*ELEMENT,TYPE=S8R" : "*ELEMENT,TYPE=C3D8");
    write_rows(w, end - r, [&](std::size_t k, std::string& out) {
      const std::int32_t e = order[r + k];
      out += num7(m.elem_attr[std::size_t(e)][4]);
      out += ',';
      for (int s = 1; s <= 8; ++s) out += num7(m.elem_conn[std::size_t(e)][s]) + ",";
      out += "\r\n";
    });
    r = end;
  }
  // 8.
  w.write_line("*ELSET,ELSET=E_AL,GENERATE");
  w.write_line("0000001," + num7(m.elem_count) + ",1,");
}

// Steps 9 to 11: the pressed faces, the sets by property and by material (grouped in one pass
// each) and the sections of the mesh's section rows.
void write_calc_sets(State& st, DeckFile& w, CalcDeck& d) {
  const auto& m = st.model;
  // 9.
  auto pressure_face = [&](std::int32_t p) {
    if (d.qtou_d) return (p >= 11 && p <= 37) || (p >= 108 && p <= 137);
    return (p >= 8 && p <= 37) || (p >= 108 && p <= 137) || (p >= 158 && p <= 187);
  };
  bool materials_beyond_one = false;
  for (std::int32_t e : d.order) materials_beyond_one = materials_beyond_one || attr_number(m.elem_attr[std::size_t(e)][2]) > 1;
  // The elements with a first node whose property `in` takes, straight from the number order.
  auto pressed_set = [&](const std::string& head, auto in) {
    w.write_line(head);
    write_rows(w, d.order.size(), [&](std::size_t k, std::string& out) {
      const std::int32_t e = d.order[k];
      if (m.elem_conn[std::size_t(e)][1] >= 1 && in(m.elem_attr[std::size_t(e)][1])) append_line(out, num7(m.elem_attr[std::size_t(e)][4]));
    });
  };
  pressed_set("*ELSET,ELSET=QTOU", pressure_face);
  if (d.qtou_d) pressed_set("*ELSET,ELSET=QTOU_D", [](std::int32_t p) { return p == 10; });
  // 10. One set per property (per material) present, ascending.
  d.by_property = group_by(m, d.order, 1);
  const AttrGroups& by_property = d.by_property;
  const std::size_t P = by_property.values.size();
  for (std::size_t r = 0; r < P; ++r)
    if (by_property.has_shell[r]) write_group(w, "*ELSET,ELSET=PSHELL_" + std::to_string(by_property.values[r]), by_property, r);
  for (std::size_t r = 0; r < P; ++r)
    if (by_property.has_solid[r]) write_group(w, "*ELSET,ELSET=PSOLID_" + std::to_string(by_property.values[r]), by_property, r);
  if (materials_beyond_one) {
    const AttrGroups by_material = group_by(m, d.order, 2);
    for (std::size_t r = 0; r < by_material.values.size(); ++r)
      write_group(w, "*ELSET,ELSET=MATERIAL_" + std::to_string(by_material.values[r]), by_material, r);
  }
  // 11.
  const auto& rows = st.mesh.line_node_list;
  const std::int32_t n_rows = rows.size() > 1000 ? std::clamp(rows[1000][1], 0, 999) : 0;
  auto has = [&](const std::vector<std::uint8_t>& v, std::int32_t j) {
    const std::int32_t r = by_property.rank(j);
    return r >= 0 && v[std::size_t(r)];
  };
  for (std::int32_t r = 1; r <= n_rows; ++r) {
    const std::int32_t j = rows[std::size_t(r)][1];
    if (!has(by_property.has_shell, j)) continue;
    const std::string t = real9(st.import_state.attr_work[std::size_t(r)]);
    w.write_line("*SHELL SECTION,ELSET=PSHELL_" + std::to_string(j) + shell_material(j, d.sus));
    w.write_line(t + ", 1," + t + ", 1,");
  }
  for (std::int32_t r = 1; r <= n_rows; ++r) {
    const std::int32_t j = rows[std::size_t(r)][1];
    if (has(by_property.has_solid, j)) w.write_line("*SOLID SECTION,ELSET=PSOLID_" + std::to_string(j) + solid_material(j, d.sus));
  }
}

// Steps 13 and 14: the six materials, the static step with its supports, temperatures and
// water pressure, and the outputs.
void write_calc_step(State& st, DeckFile& w, const CalcDeck& d) {
  const auto& m = st.model;
  auto& f1 = st.forms.form1_solver;
  const auto& title = st.output_plan.title;
  const auto& b = d.b;
  // 13.
  for (const Material& mat : materials(st)) {
    w.write_line(std::string("*MATERIAL,NAME=") + mat.name);
    w.write_line("*ELASTIC");
    w.write_line(real9(mat.E) + "," + real9(mat.nu));
    w.write_line("*EXPANSION,ZERO=0");
    w.write_line(real9(mat.alpha) + ",  0.00");
    w.write_line(real9(mat.alpha) + ",500.00");
  }
  // 14.
  w.write_line("*STEP");
  f1.Combo_static.color = gui::clWhite;
  const StaticLine sl = static_line(f1.Combo_static.item_index);
  f1.Combo_static.color = sl.combo;
  if (sl.sets_label) f1.batch_label_c.font.color = sl.label;
  w.write_line(sl.line);
  w.write_line("0.1,0.1");
  w.write_line("*BOUNDARY");
  auto support = [&](std::int32_t n, const char* suffix) { w.write_line(num7(n) + suffix); };
  if (d.sus) {
    for (int k = 1; k <= 4; ++k) support(b[std::size_t(k)], ",2,2,0.00");
    for (int k = 5; k <= 6; ++k) support(b[std::size_t(k)], ",1,1,0.00");
    for (int k = 7; k <= 8; ++k) support(b[std::size_t(k)], ",3,3,0.00");
  } else if (d.burner) {
    for (int k = 1; k <= 4; ++k) support(b[std::size_t(k)], ",1,2,0.00");
    support(b[7], ",3,3,0.00");
  } else {
    support(b[1], ",1,2,0.00");
    support(b[2], ",1,2,0.00");
    support(b[3], ",1,1,0.00");
    support(b[4], ",1,1,0.00");
    support(title.title_node_base, ",3,3,0.00");
    support(title.title_node_base + 7, ",3,3,0.00");
  }
  f1.batch_label_2.font.color = gui::clBlack;
  f1.Batch_label_Y2.font.color = gui::clBlack;
  const gui::Color grey = core::RColor(128, 128, 128);
  if (d.temperatures) {
    const double T0 = title.stress_ldcase_value;
    w.write_line("*INITIAL CONDITIONS,TYPE=TEMPERATURE");
    w.write_line(T0 >= -10 && T0 <= 60 ? "NALL," + real9(T0) : std::string("NALL,20.0"));
    w.write_line("*TEMPERATURE");
    write_temperatures(w, m);
  } else {
    f1.batch_label_2.font.color = grey;
  }
  const double P = title.stress_pressure;
  if (d.pressure && P > 0.001) {
    w.write_line("*DLOAD");
    w.write_line("QTOU,P," + real9(P));
    if (d.qtou_d) {
      w.write_line("*DLOAD");
      w.write_line("QTOU_D,P2," + real9(P));
    }
  }
  if (!d.pressure || P < 0.001) f1.Batch_label_Y2.font.color = grey;
  for (const char* l : {"*NODE FILE,", "U", "*EL FILE,", "S", "*ENDSTEP"}) w.write_line(l);
}

}  // namespace

bool Output_Stress_calculix_fromf(State& st, const std::string& name) {
  auto& m = st.model;
  auto& f1 = st.forms.form1_status;
  CalcDeck d;
  // 1.
  d.deck = stress_deck_name(name);
  const std::string& deck = d.deck;
  if (deck.empty() || core::Aname_A(deck).empty())
    return refuse(st, "ERROR No name for the thermal-stress deck: " + name, "エラー　熱応力入力ファイルの名前がありません：" + name);
  // 2.
  const std::string low = lower(deck);
  d.temperatures = !name_switch(low, "no-temp", "no_temp", "notemp");
  d.pressure = !name_switch(low, "no-pres", "no_pres", "nopres");
  if (d.temperatures && !temperatures_finite(st)) return false;
  // 3.
  d.sus = core::sus_kantai_check(st);
  if (d.sus) {
    for (std::int32_t e = 1; e <= m.elem_count && !d.qtou_d; ++e)
      d.qtou_d = m.elem_attr[std::size_t(e)][1] == 10 && script::define_nm(st, e) == 8;
    for (int k = 1; k <= 8; ++k) d.b[std::size_t(k)] = round_node(st.mesh.xyz_work[std::size_t(k)]);
  }
  // 4.
  if (!convert_shells(st, deck)) return false;
  // 5.
  d.burner = !d.sus && core::real_kenti(st, 100, 100);
  if (d.burner) {
    core::define_case_kado(st);
    for (int k = 1; k <= 7; ++k) d.b[std::size_t(k)] = round_node(st.mesh.xyz_work[std::size_t(k)]);
  } else if (!d.sus) {
    const auto tb = tube_bank_supports(st, 1, script::Nodemin(st), tubes_across_less_one(st));
    for (int k = 1; k <= 4; ++k) d.b[std::size_t(k)] = tb[std::size_t(k)];
  }
  DeckFile w;
  if (!w.open(st.plat, deck))
    return refuse(st, "ERROR The thermal-stress deck cannot be written: " + deck, "エラー　熱応力入力ファイルを作成できません：" + deck);
  d.order = by_number(m);
  write_calc_mesh(st, w, d.order);
  write_calc_sets(st, w, d);
  // 12.
  f1.StatusBar3.panels[1].text = "要素属性け設定　材料設定を　完了しました";
  write_calc_step(st, w, d);
  if (!w.commit())
    return refuse(st, "ERROR The thermal-stress deck cannot be written: " + deck, "エラー　熱応力入力ファイルを作成できません：" + deck);
  // 15.
  f1.StatusBar3.panels[1].text = "Calculix　入力ファイル作成を　完了しました";
  return true;
}

bool Output_Stress_FrontFile(State& st, const std::string& name) {
  const auto& title = st.output_plan.title;
  // 1.
  const std::int32_t m = script::Nodemin(st);
  std::array<std::int32_t, 8> b{};
  const auto tb = tube_bank_supports(st, m, m, tubes_across_less_one(st));
  for (int k = 1; k <= 4; ++k) b[std::size_t(k)] = tb[std::size_t(k)];
  const bool burner = core::real_kenti(st, 100, 100);
  if (burner) {
    core::define_case_kado(st);
    for (int k = 1; k <= 7; ++k) b[std::size_t(k)] = round_node(st.mesh.xyz_work[std::size_t(k)]);
  }
  // 2.
  const std::string low = lower(name);
  const bool visual = low.size() > kVisSuffix && (low.ends_with(".vis_psf.0001.inp") || low.ends_with(".vis_psf.0000.inp"));
  if (!visual) {
    if (!st.app.command_line()) st.plat.dialogs.message(st.english_ui ? "Not Aceeptable file" : "ファイルが不適切です");
    return refuse(st, "ERROR Not a FrontISTR visual result: " + name, "エラー　FrontISTR の可視化結果ではありません：" + name);
  }
  if (!temperatures_finite(st)) return false;
  const std::string path = name.substr(0, name.size() - kVisSuffix) + "_f.cnt";
  DeckFile w;
  if (!w.open(st.plat, path))
    return refuse(st, "ERROR The control file cannot be written: " + path, "エラー　制御ファイルを作成できません：" + path);
  // 3.
  for (const char* l : {"##############################", "# Control File for FrontISTR #", "# Generated by QZ_Ovant      #",
                        "# Thermal Stress Analysis    #", "##############################", "!Version", " 4",
                        "##############################", "#     Analysis Control       #", "#     Boundary Condition     #",
                        "##############################", "!SOLUTION,TYPE=STATIC",
                        "!SOLVER,METHOD=CG,PRECOND=1,ITERLOG=YES,TIMELOG=YES", "     5000, 2", "   1.0e-8, 1.0, 0",
                        "!WRITE,VISUAL", "!WRITE,RESULT", "!BOUNDARY"})
    w.write_line(l);
  // 4.
  auto support = [&](std::int32_t n, const char* suffix) { w.write_line(num7(n) + suffix); };
  support(b[1], ",1,2,0.00");
  support(b[2], ",1,2,0.00");
  support(b[3], ",1,1,0.00");
  support(b[4], ",1,1,0.00");
  if (burner) {
    support(b[7], ",3,3,0.00");
  } else {
    support(title.title_node_base, ",3,3,0.00");
    support(title.title_node_base + 7, ",3,3,0.00");
  }
  // 5.
  w.write_line("!TEMPERATURE");
  write_temperatures(w, st.model);
  // 6.
  for (const char* l : {"!REFTEMP", "20.00", "!END"}) w.write_line(l);
  if (!w.commit())
    return refuse(st, "ERROR The control file cannot be written: " + path, "エラー　制御ファイルを作成できません：" + path);
  return true;
}

}  // namespace solver
