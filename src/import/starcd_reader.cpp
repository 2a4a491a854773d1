/*
 * Reads a StarCD model in three passes over files of one base name: vertices become nodes, cells
 * become elements, and boundary faces become further shell elements gathered in element sets. The
 * passes append to the same model tables in this order, so faces take the element rows after the
 * cells. Field positions are found once for the whole vertex file but afresh on each cell and
 * boundary line. A bad number or a full table stops the read at once.
 */
#include "import/starcd_reader.h"

#include <algorithm>
#include <vector>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "import/deck_file.h"
#include "import/reader_support.h"
#include "import/reader_tables.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_sets.h"

namespace importer {

namespace {

// Positions (0-based) of the last character of every field: a non-blank followed by a blank.
void field_ends(std::string_view line, std::vector<std::size_t>& ends) {
  // A field that runs up to the end of the line has no blank after it and gets no end. Vertex and
  // cell lines are therefore given an extra blank first; boundary lines are not, which keeps a
  // closing name out of the list. For "  12 3.5 " the ends are 3 and 7.
  ends.clear();
  for (std::size_t p = 0; p + 1 < line.size(); ++p)
    if (line[p] != ' ' && line[p + 1] == ' ') ends.push_back(p);
}

// Field k (1-based) between the ends found: from after end k-1 to end k.
std::string_view field(std::string_view line, const std::vector<std::size_t>& ends, std::size_t k) {
  // Leading blanks stay in the field, as the number parsers allow them: with ends 3 and 7, field 2
  // is characters 4 to 7. A line shorter than the positions gives a cut or empty field. k must not
  // exceed the number of ends.
  const std::size_t a = k == 1 ? 0 : ends[k - 2] + 1;
  const std::size_t b = std::min(ends[k - 1] + 1, line.size());
  return a < b ? line.substr(a, b - a) : std::string_view{};
}

bool blank_line(std::string_view s) { return trim_blanks(s).empty(); }

// The message box of this reader, listed as well so a command-line start shows it.
void star_message(State& st, const std::string& en, const std::string& ja) {
  st.plat.dialogs.message(st.english_ui ? en : ja);
  script::say_error(st, 0, en, ja);
}

// A capacity overflow: the message box, and the same text listed with file and line.
void star_overflow(State& st, DeckFile& f, const std::string& en, const std::string& ja) {
  st.plat.dialogs.message(st.english_ui ? en : ja);
  fail_read(st, f, en, ja);
}

}  // namespace

void Read_Star_file(State& st, const std::string& data, bool /*node_only*/) {
  auto& m = st.model;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  const std::int64_t C = st.app.node_ele_max;
  const std::string cap = std::to_string(C);
  bar.visible = true;
  bar.position = 1;
  bar.max = 10000;
  // The last four characters are taken as the extension, so "part.cel" leads to "part.vrt" and
  // "part.bnd".
  const std::string base = data.size() >= 4 ? data.substr(0, data.size() - 4) : data;
  const std::string vrt = base + ".vrt", bnd = base + ".bnd";
  std::vector<std::size_t> ends, first_ends;
  std::string line;
  std::string_view raw;

  // Vertices: the field positions of the first line serve every line.
  DeckFile fv(st, vrt);
  if (!fv.ok()) {
    star_message(st, "Node File " + vrt + " Does not Exist", "節点データ " + vrt + " が存在しません");
    st.import_state.read_failed = true;
    bar.visible = false;
    return;
  }
  bool first = true;
  while (fv.next(raw)) {
    if (blank_line(raw)) continue;
    line.assign(raw);
    line += ' ';
    if (first) {
      field_ends(line, first_ends);
      first = false;
    }
    std::int32_t number = 0;
    const auto num = field(line, first_ends, 1);
    if (!parse_int(num, number)) return fail_number(st, fv, num);
    // With a limit of 1000 the read stops once the count is 997, so row 997 is the last one
    // filled.
    if (m.node_count + 1 >= C - 2) {
      star_overflow(st, fv, "Number of Nodes Exceed limitation " + cap, "節点が上限" + cap + "を超えています");
      return;
    }
    if (!node_fits(st, fv, number)) return;
    const std::int32_t n = ++m.node_count;
    if (n % 10000 == 1) progress_step(st);
    m.node_num[n] = number;
    for (int c = 1; c <= 3; ++c) m.node_xyz[n][c] = 0;
    // The first end belongs to the node number. If the first line has three fields, every line
    // gives x and y only, and z keeps the zero set above.
    const std::size_t coords = std::min<std::size_t>(first_ends.size() - 1, 3);
    for (std::size_t p = 1; p <= coords; ++p) {
      const auto text = field(line, first_ends, p + 1);
      double v = 0;
      if (!parse_real(text, v)) return fail_number(st, fv, text);
      m.node_xyz[n][p] = v;
    }
  }
  if (!fv.ok()) return fail_open(st, fv);

  // Cells: fields located on every line; four or eight vertices make an element.
  DeckFile fc(st, data);
  if (!fc.ok()) return fail_open(st, fc);
  while (fc.next(raw)) {
    line.assign(raw);
    line += ' ';
    field_ends(line, ends);
    const std::size_t f = ends.size();
    // Seven fields are the cell number, four vertices and two more; eleven have eight vertices
    // instead. The last two are not parsed, and lines with another field count are passed over
    // without an error.
    if (f != 7 && f != 11) continue;
    if (m.elem_count + 1 >= C - 2) {
      star_overflow(st, fc, "Number of element Exceed limitation " + cap, "要素数が上限" + cap + "を超えています");
      return;
    }
    std::int32_t values[9] = {};
    for (std::size_t k = 1; k <= f - 2; ++k) {
      const auto text = field(line, ends, k);
      if (!parse_int(text, values[k - 1])) return fail_number(st, fc, text);
    }
    const std::int32_t e = ++m.elem_count;
    if (e % 10000 == 1) progress_step(st);
    auto* conn = m.elem_conn[e];
    std::fill(conn + 1, conn + core::elem_row, 0);
    m.elem_attr[e][4] = values[0];
    for (std::size_t k = 1; k <= f - 3; ++k) conn[k] = values[k];
    if (f == 7) m.elem_attr[e][1] = -1;
  }
  if (!fc.ok()) return fail_open(st, fc);

  // Boundaries: one element set per run of equal names, each face a four-node shell.
  DeckFile fb(st, bnd);
  if (!fb.ok()) {
    star_message(st, "Boundary Data File " + bnd + " Does not Exist", "境界条件データ " + bnd + " が存在しません");
    bar.visible = false;
    return;
  }
  // Marks the first boundary line, which must open a set of its own even when the latest earlier
  // set has the same name.
  const std::int32_t sets_before = m.neset_count;
  while (fb.next(raw)) {
    field_ends(raw, ends);
    std::string name;
    const std::size_t from = ends.empty() ? 0 : ends.back() + 1;
    for (std::size_t p = from; p < raw.size(); ++p)
      if (raw[p] != ' ') name += raw[p];
    // Only the latest set is compared, ignoring case: the names A, a, B, A give three sets.
    if (m.neset_count == sets_before || lower_ascii(name) != lower_ascii(m.neset_names[std::size_t(m.neset_count)])) {
      if (!set_fits(st, fb)) return;
      const std::int32_t s = ++m.neset_count;
      m.neset_kind[s] = 2;
      m.neset_names[std::size_t(s)] = name;
      m.set_member.clear(std::size_t(s), 1, m.set_member.rows());
      st.forms.form1_sets.Combo_NE.items.add(name);
    }
    if (ends.size() != 7) continue;
    if (m.elem_count + 1 >= C - 2) {
      star_overflow(st, fb, "Number of element Exceed limitation " + cap, "要素数が上限" + cap + "を超えています");
      return;
    }
    std::int32_t v[4] = {};
    // Field 1 is passed over; fields 2 to 5 are the four nodes of the face.
    for (std::size_t k = 2; k <= 5; ++k) {
      const auto text = field(raw, ends, k);
      if (!parse_int(text, v[k - 2])) return fail_number(st, fb, text);
    }
    const std::int32_t e = ++m.elem_count;
    if (e % 10000 == 1) progress_step(st);
    auto* conn = m.elem_conn[e];
    std::fill(conn + 1, conn + core::elem_row, 0);
    std::copy(v, v + 4, conn + 1);
    // Faces of set 3 get the value 103 here. Their element number is the row index, as the file's
    // own face number is not read.
    m.elem_attr[e][1] = m.neset_count + 100;
    m.elem_attr[e][4] = e;
    m.set_member[std::size_t(e)][m.neset_count] = 1;
  }
  if (!fb.ok()) return fail_open(st, fb);
  bar.visible = false;
}

}  // namespace importer
