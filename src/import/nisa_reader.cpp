/*
 * Loads a NISA deck into the model's node and element tables and keeps its element-type and
 * real-constant lines as text for a thermal-stress deck. One loop reads line by line: a keyword
 * line sets the open block, and that block decides how the following lines are taken. Elements
 * come as a header line plus a node line, stored together. Their storing looks up the types
 * gathered from the element-type block, so that block has to come first in the deck to have an
 * effect. The second reader fills the same kept lines from fixed columns of a printed output
 * instead.
 */
#include "import/nisa_reader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/state.h"
#include "import/deck_file.h"
#include "import/reader_support.h"
#include "script/messages.h"
#include "script/status_counts.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"

namespace importer {

namespace {

// Blanks go everywhere, inside the line too, so "* ELTYPE" is still found as "*elty" and " 12 , 4"
// parses as "12,4".
std::string without_blanks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

// Comma-separated fields of a line that ends with a comma (the text after the last comma is
// not a field).
std::vector<std::string_view> comma_fields(std::string_view s) {
  // "1,4,1," gives three fields but "1,4,1" only two, so callers add the closing comma first.
  // Neighbouring commas give an empty field, which keeps the later fields at their positions. The
  // views point into `s` and die with it.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t p = 0; p < s.size(); ++p)
    if (s[p] == ',') {
      out.push_back(s.substr(start, p - start));
      start = p + 1;
    }
  return out;
}

// The NKTP of a thermal-stress deck for the NKTP of a heat-transfer or structural type.
std::int32_t stress_nktp(std::int32_t nktp) {
  // For example 104 becomes 4 and 120 becomes 20, while any number outside the two pairs passes
  // unchanged.
  if (nktp == 4 || nktp == 104) return 4;
  if (nktp == 20 || nktp == 120) return 20;
  return nktp;
}

// Callers raise their counter before the call, so the first kept line is at index 1, as in the
// model tables.
void keep_line(ImportState& imp, std::size_t i, std::string text) {
  if (imp.eltype_rc_lines.size() <= i) imp.eltype_rc_lines.resize(i + 1);
  imp.eltype_rc_lines[i] = std::move(text);
}

// The block that the next data lines belong to; under `none` they are dropped.
enum class Block { none, eltype, rctable, nodes, elements };

// The zeros are also what an element gets whose type number was not declared, so it meets none of
// the special cases in store_element.
struct TypeRow {
  std::int32_t nktp = 0, nordr = 0;
};

// The refusals of a data line, for the steps that answer false.
bool number_refused(State& st, DeckFile& f, std::string_view field) {
  fail_number(st, f, field);
  return false;
}
bool line_refused(State& st, DeckFile& f, std::string_view en, std::string_view ja) {
  fail_read(st, f, en, ja);
  return false;
}

// One element-type line: the type's NKTP and NORDR, kept as a line of the stress deck.
// False after the refusal.
bool read_type_line(State& st, DeckFile& f, const std::string& text, std::map<std::int32_t, TypeRow>& types,
                    std::size_t& kept) {
  auto& imp = st.import_state;
  // The fields are views into the line: it must outlive them.
  const std::string line = text + ",";
  // Only the first three fields are read, so the extra empty field of a line that already ended
  // with a comma does no harm.
  const auto fl = comma_fields(line);
  std::int32_t type = 0, nktp = 0, nordr = 0;
  if (fl.size() < 3) return line_refused(st, f, "an element-type line needs three fields", "要素タイプ行には3項目が必要です");
  if (!parse_int(fl[0], type)) return number_refused(st, f, fl[0]);
  if (!parse_int(fl[1], nktp)) return number_refused(st, f, fl[1]);
  if (!parse_int(fl[2], nordr)) return number_refused(st, f, fl[2]);
  // The map keeps the deck's own NKTP and NORDR because store_element chooses by them; the kept
  // line has the stress NKTP and a fixed 1 instead. "5,104,2" is stored as {104, 2} and kept as
  // "5,4,1,". A repeated type number replaces the earlier entry.
  types[type] = {nktp, nordr};
  keep_line(imp, ++kept, std::to_string(type) + "," + std::to_string(stress_nktp(nktp)) + ",1,");
  return true;
}

// One node line: number and coordinates. False after the refusal.
bool read_node_line(State& st, DeckFile& f, const std::string& text) {
  auto& m = st.model;
  auto& f1 = st.forms.form1_status;
  auto& imp = st.import_state;
  const auto fl = comma_fields(text);
  // Field 0 is the number and fields 4 to 6 are the coordinates; fields 1 to 3 are passed over.
  if (fl.size() < 7) return line_refused(st, f, "a node line needs seven comma-ended fields", "節点行にはカンマで終わる7項目が必要です");
  std::int32_t number = 0;
  if (!parse_int(fl[0], number)) return number_refused(st, f, fl[0]);
  // Asked before the count is raised and before the number serves as an index into
  // node_num_to_idx.
  if (!node_fits(st, f, number)) return false;
  // All three coordinates are parsed into a local array first, so a refused field leaves no
  // half-filled row behind.
  double xyz[3];
  for (int c = 0; c < 3; ++c)
    if (!parse_real(fl[std::size_t(4 + c)], xyz[c])) return number_refused(st, f, fl[std::size_t(4 + c)]);
  const std::int32_t n = ++m.node_count;
  if (n % 100000 == 0) f1.StatusBar1.panels[0].text = " 節点データ　読み込み中　　節点数＝" + std::to_string(n);
  m.node_num[n] = number;
  // If a number comes twice, both rows stay but the lookup leads to the later one.
  m.node_num_to_idx[std::size_t(number)] = n;
  std::copy(xyz, xyz + 3, m.node_xyz[n] + 1);
  imp.run_node_count = n;
  return true;
}

// One element: its header fields and its node line. A node count the rows do not take is passed
// over. False after the refusal.
bool store_element(State& st, DeckFile& f, const std::vector<std::string_view>& hl, std::string_view node_raw,
                   const std::map<std::int32_t, TypeRow>& types) {
  auto& m = st.model;
  auto& f1 = st.forms.form1_status;
  // Fields 1, 2 and 3 are material, type and property; field 0 is not used.
  if (hl.size() < 4) return line_refused(st, f, "an element line needs four fields", "要素行には4項目が必要です");
  std::int32_t material = 0, type = 0, property = 0;
  if (!parse_int(hl[1], material)) return number_refused(st, f, hl[1]);
  if (!parse_int(hl[2], type)) return number_refused(st, f, hl[2]);
  if (!parse_int(hl[3], property)) return number_refused(st, f, hl[3]);
  std::string nodes = without_blanks(node_raw);
  if (nodes.empty() || nodes.back() != ',') nodes += ',';
  const auto nl = comma_fields(nodes);
  const std::size_t c = nl.size();
  // Leaving here with true lets the read go on: the element gets no row and elem_count does not
  // move.
  if (c != 3 && c != 4 && c != 6 && c != 8 && c != 10) return true;
  std::int32_t v[10] = {};
  for (std::size_t k = 0; k < c; ++k)
    if (!parse_int(nl[k], v[k])) return number_refused(st, f, nl[k]);
  // Comes after all parsing and before the count is raised, so a refusal adds no row.
  if (!element_fits(st, f)) return false;
  const std::int32_t e = ++m.elem_count;
  if (e % 100000 == 1) f1.StatusBar1.panels[0].text = " 要素データ　読み込み中　　要素数＝" + std::to_string(e);
  auto* conn = m.elem_conn[e];
  auto* attr = m.elem_attr[e];
  // The cases below write only the slots they use; the rest of the row must read as 0, not as old
  // content.
  std::fill(conn + 1, conn + core::elem_row, 0);
  const auto it = types.find(type);
  const TypeRow row = it == types.end() ? TypeRow{} : it->second;
  // Copies the positive numbers closed up to the front: 5,0,7,8 becomes 5,7,8 and the fourth slot
  // stays 0.
  auto positives = [&](std::size_t count) {
    std::size_t s = 1;
    for (std::size_t k = 0; k < count; ++k)
      if (v[k] > 0) conn[s++] = v[k];
  };
  switch (c) {
    // The third node is repeated to fill four slots: 1,2,3 becomes 1,2,3,3.
    case 3:
      std::copy(v, v + 3, conn + 1);
      conn[4] = conn[3];
      break;
    case 4:
      positives(4);
      // The negative property number tells these rows from other four-node rows. Taking the
      // absolute value first keeps the sign negative even if the deck already wrote it so.
      if (row.nktp == 4 && row.nordr == 20) property = -std::abs(property);
      break;
    // Ten nodes are cut to the first, third, fifth and tenth: 11 to 20 leaves 11,13,15,20. The
    // property is made negative as for the four-node case above.
    case 10:
      conn[1] = v[0], conn[2] = v[2], conn[3] = v[4], conn[4] = v[9];
      property = -std::abs(property);
      break;
    case 6:
      positives(6);
      break;
    case 8:
      std::copy(v, v + 8, conn + 1);
      // Nodes 1 to 8 become 1,3,5,7. The assignments must run in this order, since each one reads
      // a slot that has not been overwritten yet.
      if (type == 1 && row.nordr == 2) {  // eight-node shell kept by its corners
        conn[2] = conn[3], conn[3] = conn[5], conn[4] = conn[7];
        std::fill(conn + 5, conn + 9, 0);
      }
      break;
  }
  attr[1] = property;
  attr[2] = material;
  attr[3] = type;
  // The row number, not the element number from the header line.
  attr[4] = e;
  return true;
}

}  // namespace

// Each refused line has been reported by its helper already, so this function then simply returns.
// The end keywords, a header without fields and the stop button leave the loop and still run the
// closing part.
void Read_nisa_file(State& st, const std::string& path, bool node_only) {
  auto& m = st.model;
  auto& f1 = st.forms;
  auto& imp = st.import_state;
  DeckFile f(st, path);
  if (!f.ok()) return fail_open(st, f);
  f1.form1_status.StatusBar1.panels[2].text = "NISA入力ファイル 　" + path.substr(path.find_last_of('\\') + 1);
  if (!node_only) {
    f1.form1_progress.ProgressBar1.visible = true;
    f1.form1_progress.ProgressBar1.position = 1;
    f1.form1_progress.ProgressBar1.max = 100000;
  }
  // The counts to go back to when the user stops the read.
  const std::int32_t nodes_at_start = m.node_count, elems_at_start = m.elem_count;
  Block block = Block::none;
  // Shared by the type and real-constant blocks, so their lines are kept in deck order.
  std::size_t kept = 0;
  // Element types by their own number: NKTP and NORDR.
  std::map<std::int32_t, TypeRow> types;
  std::int64_t node_lines = 0, elem_headers = 0;
  std::string_view raw;
  std::int64_t j = 0;
  bool ended = false;
  // Window messages run before every line, so the stop button ends a long read.
  while (!ended && (st.gui.process_messages_in_loop(), f.next(raw))) {
    ++j;
    if (raw.starts_with("**")) continue;
    if (j % 10000 == 1) {
      f1.form1_progress.ProgressBar1.position = std::int32_t(j % 100000);
      // Resetting the counts takes the rows added by this read out of the model.
      if (st.stop_flag) {
        m.node_count = nodes_at_start;
        m.elem_count = elems_at_start;
        break;
      }
    }
    // While counting, lines inside the node and element blocks are not stripped, and only the
    // element and end keywords are looked for among them.
    const bool raw_data = node_only && (block == Block::nodes || block == Block::elements);
    const std::string text = raw_data ? std::string(raw) : without_blanks(raw);
    if (!raw_data) {
      if (starts_with_nocase(text, "*elty")) { block = Block::eltype; continue; }
      if (starts_with_nocase(text, "*rcta")) { block = Block::rctable; continue; }
      if (starts_with_nocase(text, "*node")) {
        block = Block::nodes;
        f1.form1_status.StatusBar3.panels[1].text = "　節点データ　読み込み中";
        continue;
      }
    }
    if (starts_with_nocase(text, "*elem")) {
      block = Block::elements;
      f1.form1_status.StatusBar3.panels[1].text = "　要素データ　読み込み中";
      continue;
    }
    if (starts_with_nocase(text, "*mat") || starts_with_nocase(text, "*vec") || starts_with_nocase(text, "*end")) break;
    // Any other block keyword closes the open block: its lines are no data of ours.
    if (!raw_data && !text.empty() && text[0] == '*') {
      block = Block::none;
      continue;
    }
    // A blank line is no data line, except in the element block, where it is a header without
    // fields and ends the read.
    if (trim_blanks(text).empty() && block != Block::elements) continue;
    switch (block) {
      case Block::none:
        break;
      case Block::rctable:
        keep_line(imp, ++kept, text);
        break;
      case Block::eltype:
        if (!read_type_line(st, f, text, types, kept)) return;
        break;
      case Block::nodes: {
        // When only counting, the line is not parsed, so a malformed number goes unnoticed here.
        ++node_lines;
        if (node_only) {
          imp.run_node_count = std::int32_t(node_lines);
          break;
        }
        if (!read_node_line(st, f, text)) return;
        break;
      }
      case Block::elements: {
        // Header line, then the node line at once.
        const std::string header = !text.empty() && text.back() == ',' ? text : text + ",";
        // The closing comma makes the last field count. A blank line turns into ",", which is one
        // empty field, and so falls under the limit below.
        const auto hl = comma_fields(header);
        if (hl.size() < 2) {
          f1.form1_status.StatusBar1.panels[0].text = " 要素データ　読込終了　　要素数＝" + std::to_string(m.elem_count);
          ended = true;
          break;
        }
        ++elem_headers;
        std::string_view node_raw;
        // A failed `next` means either the end of the deck or a read error; `ok` tells which one
        // to report.
        if (!f.next(node_raw)) {
          if (f.ok()) fail_read(st, f, "the element has no node line", "要素の節点行がありません");
          else fail_open(st, f);
          return;
        }
        // The node line was taken outside the loop head, so it is counted here.
        ++j;
        if (node_only) break;
        if (!store_element(st, f, hl, node_raw, types)) return;
        break;
      }
    }
  }
  // The loop also ends when reading fails. The flag keeps an error that was already reported from
  // being reported twice.
  if (!f.ok()) {
    if (!imp.read_failed) fail_open(st, f);
    return;
  }
  f1.form1_progress.ProgressBar1.visible = false;
  if (node_only) {
    f1.form1_status.StatusBar3.panels[1].text = "　NISA入力ファイル確認完了　バッチ計算開始";
    f1.form1_status.StatusBar1.panels[1].text =
        "  節点数＝ " + std::to_string(node_lines) + "    要素数＝ " + std::to_string(elem_headers);
    // Set again here so that a deck without node lines gives 0 instead of a former count.
    imp.run_node_count = std::int32_t(node_lines);
  } else {
    script::show_en(st);
  }
}

// A column heading opens a table, and rows are recognised by exact line length plus a digit in a
// fixed column, so rulers and blank lines drop out. Reading stops at the node table or after 1000
// lines.
void Read_real_type_Heat3(State& st, const std::string& path) {
  auto& imp = st.import_state;
  DeckFile f(st, path);
  if (!f.ok()) return fail_open(st, f);
  enum class Table { none, eltype, rctable } table = Table::none;
  std::size_t n = 0;
  std::string_view line;
  // Columns count from 1, as in the printout. The length is tested first, so short lines are never
  // indexed past their end.
  auto digit = [&](std::size_t col) { return line.size() >= col && line[col - 1] >= '0' && line[col - 1] <= '9'; };
  auto cols = [&](std::size_t a, std::size_t b) { return line.substr(a - 1, b - a + 1); };
  for (int count = 0; count < 1000 && f.next(line); ++count) {
    if (line.starts_with("        NSRL        NKTP")) {
      keep_line(imp, ++n, "*ELTYPE");
      table = Table::eltype;
    } else if (line.starts_with(" INDEXRC")) {
      keep_line(imp, ++n, "*RCTABLE");
      table = Table::rctable;
    } else if (line.starts_with("1  ***   E M R C")) {
      // A page title closes the table; rows count again only after the next column heading.
      table = Table::none;
    } else if (line.starts_with("    NODE     COORD")) {
      break;
    } else if (table == Table::rctable && line.size() == 61 && digit(8)) {
      std::int32_t index = 0;
      double value = 0;
      if (!parse_int(cols(6, 8), index)) return fail_number(st, f, cols(6, 8));
      if (!parse_real(cols(11, 22), value)) return fail_number(st, f, cols(11, 22));
      const std::string v = core::float_to_str(value);
      // One printed row gives two kept lines: the index with fixed fields, then the value written
      // four times.
      keep_line(imp, ++n, std::to_string(index) + ",4,1,0");
      keep_line(imp, ++n, v + "," + v + "," + v + "," + v);
    } else if (table == Table::eltype && line.size() == 60 && digit(12)) {
      std::int32_t type = 0, nktp = 0;
      if (!parse_int(cols(10, 12), type)) return fail_number(st, f, cols(10, 12));
      if (!parse_int(cols(22, 24), nktp)) return fail_number(st, f, cols(22, 24));
      // The same form as in read_type_line: type 2 with NKTP 104 gives "2,4,1,".
      keep_line(imp, ++n, std::to_string(type) + "," + std::to_string(stress_nktp(nktp)) + ",1,");
    }
  }
  if (!f.ok()) return fail_open(st, f);
  // Says how many lines are valid, as the vector may be longer from an earlier read.
  imp.eltype_rc_count = std::int32_t(n);
}

}  // namespace importer
