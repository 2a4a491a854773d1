// The NEi Nastran and NISA thermal-stress decks of a heat exchanger: the heat model's mesh, its
// temperatures (the plotted values) as the thermal load, the water pressure, the exchanger's
// fixed materials and the supports of its design.
#include "solver/static_stress_decks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/app_state.h"
#include "core/exchanger_supports.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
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
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"

namespace solver {
namespace {

// Turns the mesh held in State, with its node_plot_value temperatures, into a static stress deck
// for NEi Nastran or NISA. Both writers check the deck name and the temperatures before opening
// the file, then write cards in a fixed order and report success after the commit. The NEi path
// first gathers title values and fixing nodes into a NeiStress, which its property, load and
// support steps share; the NISA path is one long function. Support nodes arrive through the work
// array mesh.xyz_work, so they are copied out as soon as they are set. Element cards and pressure
// cards both use the element's table index as its number, so the table must not be reordered
// between them.
std::string lower(const std::string& s) { return core::lower_ascii(s); }
std::string F8(double v) { return core::henkan_xxx_keta_e2(v, 8, 0); }
std::string E8(double v) { return core::henkan_xxx_keta_e2(v, 8, 2); }
std::string I7(std::int32_t n) { return core::Num_keta(n, 7); }
std::string dec(std::int64_t n) { return std::to_string(n); }
std::int32_t nint(double v) { return script::round_half_even(v); }
// A string shorter than n comes back whole, so comparing a short name with a longer suffix simply
// fails.
std::string tail(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(s.size() - n) : s; }

// Gives 0.0 for a number below 1 or one that no node carries, which looks the same as a node at
// height zero. Where the difference matters the node must be looked up first, as the pitch choice
// in write_nei_supports does.
double y_of_number(State& st, std::int32_t number) {
  const std::int32_t k = number >= 1 ? core::node_index_of(st, number) : 0;
  return k >= 1 ? st.model.node_xyz[std::size_t(k)][2] : 0.0;
}

// A refusal: in the message list and the status bar, and in a box unless started from the command
// line.
void deck_refusal(State& st, const std::string& en, const std::string& ja) {
  const std::string& text = st.english_ui ? en : ja;
  script::Write_Message(st, 0, text);
  st.forms.form1_status.StatusBar2.panels[0].text = text;
  if (!st.app.command_line()) st.plat.dialogs.message(text);
}

// The result is false in every case, so a caller can refuse and leave in one return statement.
bool refuse_name(State& st, const std::string& name, const std::string& data) {
  const std::string text = "データ名    " + name + " が不適切です。データ＝" + data;
  deck_refusal(st, text, text);
  return false;
}

// The exchanger's material kind of material number m (0: none).
int kind_of(std::int32_t m, bool sus) {
  // The result is the column of the material table that write_nei_properties reads. Later lines
  // override earlier ones, so their order counts: number 10 first becomes kind 2 and, on a
  // stainless body, ends as kind 3; numbers 3 and 4 go from kind 3 to kind 4 in the same way.
  // Numbers such as 2, 6, 96 to 99 and 201 stay at 0.
  int k = 0;
  if (m == 1) k = 1;
  if (m == 3 || m == 4) k = 3;
  if (m >= 10 && m <= 95) k = 2;
  if (m >= 100 && m <= 101) k = 4;
  if (sus && (m == 3 || m == 4)) k = 4;
  if (sus && m == 10) k = 3;
  return k;
}

// A temperature that is no number would go into the deck as text the solver cannot read.
bool temperatures_finite(State& st) {
  const auto& m = st.model;
  // The node tables are filled from row 1. The first bad node ends the check, and since both
  // writers call this before open_deck, a refusal leaves no deck behind.
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    if (!std::isfinite(m.node_plot_value[std::size_t(i)])) {
      const std::string n = dec(m.node_num[std::size_t(i)]);
      deck_refusal(st, "ERROR The temperature of node " + n + " is not a number; no deck was written",
                   "エラー　節点 " + n + " の温度が数値ではありません。入力ファイルは作成しません");
      return false;
    }
  return true;
}

// The progress bar shown over the nodes, and the deck opened beside its target.
bool open_deck(State& st, platform::LineWriter& w, const std::string& deck) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.visible = true;
  bar.position = 1;
  // At least 1, so a model without nodes still gives the bar a range.
  bar.max = std::max(st.model.node_count, 1);
  // On success the bar stays visible, and the caller has to hide it after its last line; on
  // failure it is hidden here.
  if (w.open(st.plat, deck)) return true;
  bar.visible = false;
  deck_refusal(st, "ERROR The thermal-stress deck cannot be written: " + deck, "エラー　熱応力入力ファイルを作成できません：" + deck);
  return false;
}

// The order is modulus, Poisson's ratio, expansion, the same as rows 1 to 3 of the material table.
// The title's stress_mat holds expansion before Poisson's ratio, so the two cannot be copied
// across position by position.
struct Mat {
  double E, nu, alpha;
};

void progress(State& st, std::int32_t i) {
  // Moves the bar at 1, 101, 201 and so on, to spare an update per row.
  if (i % 100 == 1) st.forms.form1_progress.ProgressBar1.position = i;
}

// The nodes of the joint elements (property 5) that lie above the lowest row and below -10 in y,
// slot by slot: both decks free their rotations there.
std::vector<std::int32_t> joint_rotation_nodes(State& st) {
  const auto& m = st.model;
  std::vector<std::int32_t> nodes;
  // The height of node number 1 is the base of the window. With y1 = -500 a node at -499 is taken,
  // while those at -499.5 and at -10 are not, as both bounds are strict. From y1 = -10.5 upwards
  // the window is empty and no rotation cards follow.
  const double y1 = y_of_number(st, 1);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_attr[std::size_t(e)][1] != 5) continue;
    for (int sl = 1; sl <= 8; ++sl) {
      const std::int32_t n = m.elem_conn[std::size_t(e)][sl];
      if (n < 1 || core::node_index_of(st, n) == 0) continue;
      const double y = y_of_number(st, n);
      // Nothing removes duplicates: a node shared by two joint elements is listed once for each.
      if (y1 + 0.5 < y && y < -10) nodes.push_back(n);
    }
  }
  return nodes;
}

}  // namespace

// The three tests run one after another and a later match overwrites an earlier one. An empty
// result tells Output_Stress_NEiFile to refuse the name.
std::string nei_stress_deck_name(const std::string& tdata1) {
  const std::string name = core::Aname(tdata1);
  std::string deck;
  const std::string t4 = lower(tail(name, 4));
  // The 8 characters are the four matched letters and an extension of four with its dot:
  // "caseHeat.out" becomes "caseNEiS.nas". The size test keeps at least one character in front.
  if (tdata1.size() > 8 && (t4 == "neih" || t4 == "heat")) deck = tdata1.substr(0, tdata1.size() - 8) + "NEiS.nas";
  // 17 is the length of ".vis_psf.0000.inp". The 9 characters of the marker are compared; the
  // digits and the extension after it may be anything.
  if (tdata1.size() > 17 && lower(tdata1.substr(tdata1.size() - 17, 9)) == ".vis_psf.") deck = tdata1.substr(0, tdata1.size() - 17) + "_S.nas";
  if (lower(tail(tdata1, 6)) == "_s.nas" && tdata1.size() > 6) deck = tdata1;
  return deck;
}

namespace {

// What the NEi Nastran stress deck takes from the title's metadata and the body.
struct NeiStress {
  // g0 is the title's factor as read and g the one to multiply with. g0 is kept because
  // Output_Stress_NEiFile uses it to decide whether the joint elements are moved to the end. P is
  // the water pressure and T0 the reference temperature on the material cards.
  double Et = 0, alpha_t = 0, nu_t = 0, g0 = 0, g = 1, P = 0, T0 = 0;
  bool sus = false, solid10 = false;
  std::array<std::int32_t, 9> b{};  // the stainless body's fixing nodes
};

NeiStress nei_stress_inputs(State& st) {
  const auto& m = st.model;
  const auto& title = st.output_plan.title;
  NeiStress in;
  in.Et = title.stress_mat[0], in.alpha_t = title.stress_mat[1], in.nu_t = title.stress_mat[2], in.g0 = title.stress_mat[3];
  // A factor of 0.001 or less counts as not given and becomes 1, so the soft moduli are not
  // multiplied down to nothing.
  in.g = in.g0 <= 0.001 ? 1 : in.g0;
  in.P = title.stress_pressure, in.T0 = title.stress_ldcase_value;
  // 2.
  in.sus = core::sus_kantai_check(st);
  if (in.sus) {
    // Looks for a property 10 element that define_nm counts as 8 nodes; one hit is enough and ends
    // the search. The answer holds for the whole model and decides which pressure card property 10
    // gets.
    for (std::int32_t e = 1; e <= m.elem_count && !in.solid10; ++e)
      in.solid10 = m.elem_attr[std::size_t(e)][1] == 10 && script::define_nm(st, e) == 8;
    // Copied at once, because xyz_work is a shared work array that other steps fill again.
    for (int k = 1; k <= 8; ++k) in.b[std::size_t(k)] = nint(st.mesh.xyz_work[std::size_t(k)]);
  }
  return in;
}

// Steps 5 to 8: the case control, the grids and the shell and solid elements.
void write_nei_mesh(State& st, platform::LineWriter& w) {
  auto& m = st.model;
  auto& f1 = st.forms;
  // 5.
  for (const std::string& l :
       {std::string("SOL STATIC"), std::string("TEMPERATURE(BOTH)=1"), std::string("DISPLACEMENT = ALL"), std::string("SPCFORCES = ALL"),
        std::string("ELSTRESS = ALL"), std::string("GPSTRESS = ALL"), std::string("OLOAD = ALL"), "TITLE=" + st.output_plan.deck_title_buf,
        std::string("SURFACE 1, SET ALL, SYSTEM BASIC, AXIS Z, NORMAL Y"), std::string("SPC = 1"), std::string("LOAD = 1"),
        std::string("BEGIN BULK")})
    w.write_line(l);
  // 6.
  f1.form1_status.StatusBar3.panels[1].text = "　節点データ　出力中";
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const double* x = m.node_xyz[std::size_t(i)];
    // The two zeros are the coordinate system fields of GRID: positions and displacements are both
    // in the basic system.
    w.write_line("GRID," + dec(m.node_num[std::size_t(i)]) + ",0," + F8(x[1]) + "," + F8(x[2]) + "," + F8(x[3]) + ", 0");
    progress(st, i);
  }
  // 7-8.
  f1.form1_progress.ProgressBar1.max = std::max(m.elem_count, 1);
  f1.form1_status.StatusBar3.panels[1].text = "　要素データ　出力中";
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    // Skips elements without a first node and those whose third attribute is not 1; the solids,
    // marked 2, follow in a loop of their own. The number written is the index e, which the
    // pressure cards repeat.
    if (c[1] < 1 || a[3] != 1) continue;
    w.write_line("CQUADR," + dec(e) + "," + dec(a[1]) + "," + dec(c[1]) + "," + dec(c[2]) + "," + dec(c[3]) + "," + dec(c[4]));
    progress(st, e);
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    if (c[1] < 1 || a[3] != 2) continue;
    std::string l = "CHEXA," + dec(e) + "," + dec(a[1]);
    // The first CHEXA line has room for six corners after the element and property numbers;
    // corners 7 and 8 go on a continuation line, which starts with an empty field.
    for (int s = 1; s <= 6; ++s) l += "," + dec(c[s]);
    w.write_line(l);
    w.write_line("," + dec(c[7]) + "," + dec(c[8]) + ",");
  }
}

// Steps 9 and 10: the sections of the mesh's section rows and one card per material number.
void write_nei_properties(State& st, platform::LineWriter& w, const NeiStress& in) {
  const auto& tb = st.import_state.you_poa_bou;
  // 9.
  const auto& rows = st.mesh.line_node_list;
  const auto& aw = st.import_state.attr_work;
  // Row 0 is unused. The cap of 1000 keeps shell row r clear of the solid entries, which sit at
  // 1000 + r in the same array: row 5 is a shell section when entry 5 is positive and a solid
  // section when entry 1005 is.
  const std::int32_t R = std::int32_t(std::min<std::size_t>(1000, rows.size() - 1));
  for (std::int32_t r = 1; r <= R; ++r)
    if (aw[std::size_t(r)] > 0)
      w.write_line("PSHELL," + dec(rows[std::size_t(r)][1]) + "," + dec(rows[std::size_t(r)][2]) + "," + F8(aw[std::size_t(r)]) + ",1,");
  for (std::int32_t r = 1; r <= R && 1000 + r < std::int32_t(aw.size()); ++r)
    if (aw[std::size_t(1000 + r)] > 0) w.write_line("PSOLID," + dec(rows[std::size_t(r)][1]) + "," + dec(rows[std::size_t(r)][2]) + ",");
  // 10. One card per material number; the marks are the writer's own.
  bool table = true;
  // The table counts only as a whole: with one of its four moduli below 1000, all values come from
  // the title.
  for (int k = 1; k <= 4; ++k) table = table && tb[1][k] >= 1000;
  std::vector<std::uint8_t> written(1001, 0);
  // Starts from the title's values and lets each later rule override the one before. With a table
  // modulus of 120000 in column 1 and g = 1, materials 2 and 6 get 120 and solids from 201 up get
  // 12.
  auto material = [&](std::int32_t mat, bool solid) {
    Mat v{in.Et, in.nu_t, in.alpha_t};
    const int k = kind_of(mat, in.sus);
    if (mat == 2 || mat == 6) v.E = in.Et / 1000 * in.g;
    if (!solid && mat >= 100 && mat <= 101) v.E = 1.8 * in.Et;
    if (solid && mat == 201) v.E = in.Et / 10000 * in.g;
    if (table && k >= 1) v = {tb[1][k], tb[2][k], tb[3][k]};
    if (solid && table && mat >= 201) v = {tb[1][1] / 10000 * in.g, tb[2][1], tb[3][1]};
    // Comes last, as materials 2 and 6 have no kind of their own. Shells keep the title's
    // expansion here, while solids take the table's.
    if (table && (mat == 2 || mat == 6)) v = {tb[1][1] / 1000 * in.g, tb[2][1], solid ? tb[3][1] : in.alpha_t};
    return v;
  };
  // Shell sections go first, so a material used by both shells and solids gets its card with the
  // shell values. Without a table, material 100 is then written with 1.8 times the title's
  // modulus.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::int32_t r = 1; r <= R; ++r) {
      const std::size_t col = std::size_t(pass == 0 ? r : 1000 + r);
      if (col >= aw.size() || aw[col] <= 0) continue;
      const std::int32_t mat = rows[std::size_t(r)][2];
      // The range test keeps the index inside the 1001 marks.
      if (mat >= 0 && mat <= 1000) {
        if (written[std::size_t(mat)]) continue;
        written[std::size_t(mat)] = 1;
      }
      const Mat v = material(mat, pass == 1);
      // The MAT1 fields are number, E, an empty G, Poisson's ratio, density, expansion and
      // reference temperature. The solver works out G from E and Poisson's ratio.
      w.write_line("MAT1," + dec(mat) + ", " + E8(v.E) + ", ," + E8(v.nu) + ",1.000," + E8(v.alpha) + "," + E8(in.T0));
    }
  }
}

// Steps 11 and 12: the water pressure on the pressed faces and the temperatures.
void write_nei_loads(State& st, platform::LineWriter& w, const NeiStress& in) {
  const auto& m = st.model;
  // 11.
  if (in.P >= 0.001) {
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      const std::int32_t* c = m.elem_conn[std::size_t(e)];
      const std::int32_t p = m.elem_attr[std::size_t(e)][1];
      if (c[1] < 1) continue;
      // Load set 1 is the one that LOAD = 1 in the case control selects. PLOAD2 puts a pressure on
      // a whole shell element.
      const std::string pload2 = "PLOAD2,1," + F8(in.P) + "," + I7(e);
      if (in.sus) {
        if ((p >= 11 && p <= 37) || (p >= 108 && p <= 137) || (p == 10 && !in.solid10)) w.write_line(pload2);
        // A solid needs its face named: corners 5 and 7 lie diagonally across the face 5-6-7-8,
        // which fixes it. The three empty fields are the pressures at the other corners, which
        // then equal the first.
        if (p == 10 && in.solid10) w.write_line("PLOAD4,1," + I7(e) + "," + F8(in.P) + ",,,," + I7(c[5]) + "," + I7(c[7]));
      } else if ((p >= 8 && p <= 37) || (p >= 108 && p <= 137) || (p >= 158 && p <= 187)) {
        w.write_line(pload2);
      }
    }
  }
  // 12.
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    w.write_line("TEMP,1," + dec(m.node_num[std::size_t(i)]) + "," + F8(m.node_plot_value[std::size_t(i)]));
}

// Step 13: the supports of the stainless body, of the burner case, or of the tube bank.
void write_nei_supports(State& st, platform::LineWriter& w, NeiStress& in) {
  const auto& title = st.output_plan.title;
  auto& b = in.b;
  // The suffix starts with the component digits, where 1, 2 and 3 are x, y and z and 4, 5 and 6
  // the rotations about them; the value after them is the imposed displacement.
  auto spc = [&](const std::string& node, const char* suffix) { w.write_line("SPC,1," + node + suffix); };
  double lo[4] = {}, hi[4] = {};
  const bool has_case = !in.sus && core::real_kenti(st, 100, 100);
  if (has_case)
    for (int x = 1; x <= 3; ++x) lo[x] = core::case_kenti_ymin(st, x, 100), hi[x] = core::case_kenti_ymax(st, x, 100);
  if (in.sus) {
    for (int k = 1; k <= 4; ++k) spc(I7(b[std::size_t(k)]), ", 2, 0.00,");
    for (int k = 5; k <= 6; ++k) spc(I7(b[std::size_t(k)]), ", 1, 0.00,");
    for (int k = 7; k <= 8; ++k) spc(I7(b[std::size_t(k)]), ", 3, 0.00,");
    return;
  }
  // A case that reaches x = 800 or more, or -500 or less, is not held at its own points but falls
  // through to the tube bank supports below.
  if (has_case && hi[1] < 800 && lo[1] > -500) {
    // Must run before the copy on the next line, which reads the node numbers it leaves in
    // xyz_work.
    core::define_case_kado(st);
    for (int k = 1; k <= 7; ++k) b[std::size_t(k)] = nint(st.mesh.xyz_work[std::size_t(k)]);
    // Lines that start with $ are comments to Nastran; these two record the extent of the case for
    // a reader of the deck.
    w.write_line("$$ Case Kotei Points $$ " + F8(lo[1]) + " " + F8(lo[2]) + " " + F8(lo[3]));
    w.write_line("$$ Case Kotei Points $$ " + F8(hi[1]) + " " + F8(hi[2]) + " " + F8(hi[3]));
    spc(dec(b[1]), ",12, 0.00,");
    spc(dec(b[2]), ", 2, 0.00,");
    spc(dec(b[3]), ",12, 0.00,");
    spc(dec(b[4]), ", 2, 0.00,");
    spc(dec(b[7]), ", 3, 0.00,");
    return;
  }
  // The numbering pitch is 100 when node 101 exists at the height of node 1, else 300. The
  // existence test is needed because a missing node would read as height 0.
  const std::int32_t p = core::node_index_of(st, 101) != 0 && std::fabs(y_of_number(st, 1) - y_of_number(st, 101)) <= 0.01 ? 100 : 300;
  const std::int64_t Rn = nint(title.qui_pitch_num - 1);
  std::int64_t b1, b2, b3, b4;
  if (core::real_kenti(st, 3, 4)) {
    // With a smallest node number of 1, pitch 100 and five tubes across (Rn = 4), b1 is 1 + 2000 +
    // 1100 + 1 = 3102. The sums are 64-bit, as large numberings multiply up here.
    b1 = script::Nodemin(st) + 5 * p * Rn + 11 * p + 1;
    b3 = title.title_n4 + 5 * p * Rn + 11 * p;
    b2 = b1 + title.title_k_tai;
    b4 = b3 + title.title_k_tai;
  } else {
    // Here the nodes follow from the title's own numbering. Five tubes across give h = 16 * 2 =
    // 32, so b1 and b3 stand 33 and 39 after title_node_k + title_field2. b2 and b4 lie s strides
    // of title_field2 further on; a title_field3 of 10 gives s = 7.
    const std::int64_t h = 16 * std::int64_t(nint((title.qui_pitch_num - 1) / 2));
    const std::int64_t s = nint(title.title_field3 - 3);
    b1 = std::int64_t(title.title_node_k) + title.title_field2 + h + 1;
    b3 = std::int64_t(title.title_node_k) + title.title_field2 + h + 7;
    b2 = b1 + s * title.title_field2;
    b4 = b3 + s * title.title_field2;
  }
  w.write_line("$$ J5= " + dec(p) + " $$ J1100= " + dec(11 * p) + " $$ J500= " + dec(5 * p) + "para_d[2,1]=" +
               core::float_to_str(title.qui_pitch_num));
  // Together these cards hold x at four nodes, y at two and z at two, which keeps the bank from
  // drifting as a rigid body while it can still expand.
  spc(dec(b1), ",12, 0.00,");
  spc(dec(b2), ",12, 0.00,");
  spc(dec(b3), ", 1, 0.00,");
  spc(dec(b4), ", 1, 0.00,");
  spc(dec(title.title_node_base), ",3, 0.00,");
  spc(dec(std::int64_t(title.title_node_base) + 7), ",3, 0.00,");
  // Sets all three rotations to zero at the listed nodes.
  for (const std::int32_t n : joint_rotation_nodes(st)) spc(dec(n), ",456, 0.00,");
}

}  // namespace

bool Output_Stress_NEiFile(State& st, const std::string& tdata1) {
  // 1.
  const std::string deck = nei_stress_deck_name(tdata1);
  // The name and the temperatures are checked before the element order, the progress bar or a file
  // is touched.
  if (deck.empty()) return refuse_name(st, core::Aname(tdata1), tdata1);
  if (!temperatures_finite(st)) return false;
  NeiStress in = nei_stress_inputs(st);
  // 3. The joints of property 6 go behind every other element.
  if (in.g0 <= 0.001) {
    // All words are cleared first, so that none left from an earlier command is read as a further
    // argument.
    auto& items = st.script.script_items;
    for (auto& s : items) s.clear();
    items[0] = "要素並び替え", items[1] = "real", items[2] = "6", items[3] = "-1";
    // Has to come before any card is written: the move changes element indices, and these are the
    // numbers in both the element and the pressure cards.
    script::Baai_wake_eng(st, 0);
  }
  // 4.
  platform::LineWriter w;
  if (!open_deck(st, w, deck)) return false;
  // The mesh step goes first because it also writes the case control and BEGIN BULK, which must
  // precede the bulk cards of the other steps.
  write_nei_mesh(st, w);
  write_nei_properties(st, w, in);
  write_nei_loads(st, w, in);
  write_nei_supports(st, w, in);
  // 14.
  w.write_line("*ENDDATA");
  st.forms.form1_progress.ProgressBar1.visible = false;
  // The deck counts as written once the commit succeeds; until then the result is a refusal.
  if (!w.commit()) {
    deck_refusal(st, "ERROR The thermal-stress deck cannot be written: " + deck, "エラー　熱応力入力ファイルを作成できません：" + deck);
    return false;
  }
  return true;
}

bool Output_Stress_nisaFile(State& st, const std::string& D) {
  auto& m = st.model;
  auto& f1 = st.forms;
  const auto& title = st.output_plan.title;
  const std::string name = lower(core::Aname(D));
  // Only the two heat endings are accepted here; visual results and finished deck names, which the
  // NEi writer takes, are refused. More than 8 characters are needed so that something is left
  // after the cut below.
  if (!(name.ends_with("heat") || name.ends_with("neih")) || D.size() <= 8) return refuse_name(st, core::Aname(D), D);
  if (!temperatures_finite(st)) return false;
  const std::string deck = D.substr(0, D.size() - 8) + "Nisa.nis";
  auto R10 = [](double v) { return core::henkan_xxx_keta_e2(v, 10, 1); };
  auto& bar = f1.form1_progress.ProgressBar1;
  platform::LineWriter w;
  if (!open_deck(st, w, deck)) return false;
  // 1.
  for (const char* l : {"PROBLEM=THERMAL_STRESS", "MEMORY=10000000", "ANALYSIS=STATIC", "FILE=KTEMP", "SOLVER=ITER,1.E-5", "*TITLE"})
    w.write_line(l);
  w.write_line(st.output_plan.deck_title_buf);
  const auto& kept = st.import_state.eltype_rc_lines;
  // Lines kept from the import are passed on unchanged. The loop is bounded by the count and by
  // the list's real size, as the count alone could run past the end.
  for (std::int32_t k = 1; k <= st.import_state.eltype_rc_count && std::size_t(k) < kept.size(); ++k) w.write_line(kept[std::size_t(k)]);
  // 2.
  f1.form1_status.StatusBar3.panels[1].text = "　節点データ　出力中";
  w.write_line("*NODES");
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    const double* x = m.node_xyz[std::size_t(i)];
    w.write_line(dec(m.node_num[std::size_t(i)]) + ",,,," + R10(x[1]) + "," + R10(x[2]) + "," + R10(x[3]) + ", 0");
    progress(st, i);
  }
  // 3.
  f1.form1_status.StatusBar3.panels[1].text = "　要素データ　出力中";
  w.write_line("*ELEMENTS");
  bar.max = std::max(m.elem_count, 1);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    w.write_line(dec(e) + "," + dec(a[2]) + "," + dec(a[3]) + "," + dec(a[1]));
    // Eight slots when both slot 5 and slot 8 are filled, otherwise four. Unlike the NEi deck,
    // elements of every shape go through this one loop, in index order.
    const int slots = c[5] >= 1 && c[8] >= 1 ? 8 : 4;
    std::string l;
    for (int s = 1; s <= slots; ++s) l += dec(c[s]) + ",";
    w.write_line(l);
    progress(st, e);
  }
  // 4.
  w.write_line("**MATERILAL  PROPERTIES DATA**");
  w.write_line("*MATERIAL");
  const double young = title.stress_mat[0];
  const double S = title.stress_mat[3] > 0.001 ? title.stress_mat[3] : 1;
  // Writes numbers 1 to 200 whether used or not, so sections need no lookup. The rules apply in
  // order and the last match wins: a title modulus of 120000 with S = 1 gives 120 for materials 2
  // and 6 and 120000 for the rest.
  for (int k = 1; k <= 200; ++k) {
    double E = std::fabs(young), alpha = std::fabs(title.stress_mat[1]);
    const double nu = std::fabs(title.stress_mat[2]);
    if (k == 2 || k == 6) E = std::fabs(young * S / 1000);
    if (k == 2 && title.title_jondo <= -10000) E = std::fabs(young);
    // A negative title modulus works as a switch, which is why the absolute value is taken above.
    // At -70200 or below, materials from 2 up get the fixed pair, the soft 2 and 6 included. At
    // -190000 or below material 1 is fixed as well; between the two limits it keeps the absolute
    // value of the title's modulus.
    if (young <= -70200 && k >= 2) E = 196000, alpha = 0.0000104;
    if (young <= -190000 && k == 1) E = 70300, alpha = 0.0000235;
    w.write_line("EX," + dec(k) + ",0," + R10(E));
    w.write_line("NUXY," + dec(k) + ",0," + R10(nu));
    w.write_line("ALPX," + dec(k) + ",0," + R10(alpha));
  }
  // 5.
  w.write_line("*LDCASE, ID=     1");
  w.write_line(" 0, 1, 1, 0,-1, 1, 0," + core::float_to_str(title.stress_ldcase_value) + ",   0.000");
  // 6.
  w.write_line("*SPDISP");
  auto card = [&](std::int64_t n, const char* dof) { w.write_line(dec(n) + "," + dof + ", 0.00000E+00,,,,,,,,     0"); };
  const bool wide = std::fabs(y_of_number(st, 1) - y_of_number(st, 101)) > 0.01;
  // These are 5 and 11 times the pitch of the NEi supports, 300 when wide and 100 otherwise.
  const std::int64_t s = wide ? 1500 : 500, o = wide ? 3300 : 1100;
  const std::int64_t mr = nint(title.qui_pitch_num - 1);
  const std::int32_t jondo = title.title_jondo;
  // Four steps of 500 give 2000 + 1100 + 2 = 3102, the same node as b1 in the NEi deck when its
  // smallest number is 1. Two values of title_jondo replace the formula with fixed node numbers.
  std::int64_t a = mr * s + o + 2;
  if (jondo == -10000) a = 16996;
  if (jondo == -20000) a = 16086;
  card(a, "UX  ");
  card(a, "UX  ");
  a = mr * s + title.title_n4 + o;
  std::int64_t bn = a + title.title_k_tai;
  // Must follow the formula for bn, since it replaces both nodes and bn would otherwise be derived
  // from the new a.
  if (jondo == -10000) a = 16086, bn = 31838;
  if (jondo == -20000) a = 16996, bn = 32748;
  card(a, "UX  ");
  card(a, "UY  ");
  card(bn, "UX  ");
  card(bn, "UY  ");
  a = title.title_node_base;
  if (jondo <= -1) a = title.title_f8_a == 1 ? 123143 : 132887;
  card(a, "UZ  ");
  card(a, "UZ  ");
  w.write_line("*** jondo[1]=" + dec(jondo));
  // NISA takes one card per rotation, so each listed node gives three.
  for (const std::int32_t n : joint_rotation_nodes(st))
    for (const char* d : {"ROTX", "ROTY", "ROTZ"}) card(n, d);
  // 7.
  w.write_line("*NDTEMP");
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    w.write_line(dec(m.node_num[std::size_t(i)]) + ",TEMP," + R10(m.node_plot_value[std::size_t(i)]) + ",,, 0");
  // 8.
  w.write_line("*PRESSURE");
  // A title_jondo of -1 or less selects faces by property number, any other value by material
  // number.
  const int column = jondo <= -1 ? 1 : 2;
  const std::string p = core::float_to_str(title.stress_pressure);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t v = m.elem_attr[std::size_t(e)][column];
    // The two ranges do not overlap, so an element gets at most one card; the cards differ in the
    // fourth field. No lower limit is put on the pressure, so zero is written too.
    if (v >= 8 && v <= 37) w.write_line(dec(e) + ",,,1,0,0," + p);
    if (v >= 41 && v <= 45) w.write_line(dec(e) + ",,,2,0,0," + p);
  }
  // 9.
  w.write_line("*ENDDATA");
  bar.visible = false;
  if (!w.commit()) {
    deck_refusal(st, "ERROR The thermal-stress deck cannot be written: " + deck, "エラー　熱応力入力ファイルを作成できません：" + deck);
    return false;
  }
  // Completion is reported after the commit, so a failed write does not show as finished.
  f1.form1_status.StatusBar1.panels[0].text = " 熱応力解析用入力ファイル出力を、完了しました";
  f1.form1_status.StatusBar3.panels[1].text = " データ出力、完了";
  return true;
}

}  // namespace solver
