#include "import/adventure_reader.h"

#include <algorithm>
#include <vector>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/message_box.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "import/deck_file.h"
#include "import/reader_support.h"
#include "script/messages.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace importer {

namespace {

constexpr std::size_t kMaxFields = 10;

// Fields separated by blanks or tabs.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    const std::size_t start = p;
    while (p < line.size() && line[p] != ' ' && line[p] != '\t') ++p;
    if (p > start) out.push_back(line.substr(start, p - start));
  }
  return out;
}

// More than ten fields: listed, and the line is cut at the tenth.
void too_many_fields(State& st, const DeckFile& f) {
  script::say_error(st, 0, f.where("ERROR Number of elements Nodes exceed limitation", ""),
                    f.where("", "エラー　要素に属する節点が上限 10 を越えています"));
}

// A count line: a whole number alone on the line; anything else fails the read.
bool count_line(State& st, DeckFile& f, std::int32_t& n) {
  std::string_view line;
  if (!f.next(line)) {
    if (f.ok())
      fail_read(st, f, "the file ends where a count is expected", "個数の行の前にファイルが終わっています");
    else
      fail_open(st, f);
    return false;
  }
  if (!parse_int(line, n) || n < 0) {
    core::message_box_unless_command_line(st, "整数でありません");
    fail_read(st, f, "整数でありません", "整数でありません");
    return false;
  }
  return true;
}

// Line 1, the element count. A line that is not a number at all (its characters before the
// last are not all digits) is answered with the box and stands for no elements, the next line
// being the node count; one that only looks like a number fails the read.
bool element_count_line(State& st, DeckFile& f, std::int32_t& n) {
  std::string_view line;
  if (!f.next(line)) return count_line(st, f, n);
  std::int32_t v = 0;
  if (parse_int(line, v) && v >= 0) {
    n = v;
    return true;
  }
  const std::string_view head = line.substr(0, line.empty() ? 0 : line.size() - 1);
  if (std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    core::message_box_unless_command_line(st, "整数でありません");
    fail_read(st, f, "整数でありません", "整数でありません");
    return false;
  }
  core::message_box_unless_command_line(st, "整数でありません");
  n = 0;
  return true;
}

bool data_line(State& st, DeckFile& f, std::string_view& line, std::int32_t i, std::int32_t n) {
  if (f.next(line)) return true;
  if (f.ok()) {
    const std::string a = std::to_string(i), b = std::to_string(n);
    fail_read(st, f, "the file ends at line " + a + " of " + b, "ファイルが " + b + " 行中 " + a + " 行目で終わっています");
  } else {
    fail_open(st, f);
  }
  return false;
}

}  // namespace

std::int32_t adv_Line_check(std::string_view bline) {
  if (starts_with_nocase(bline, "!node")) return 2;
  if (starts_with_nocase(bline, "*node")) return 3;
  if (!bline.empty() && bline.size() <= 12 &&
      std::all_of(bline.begin(), bline.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 1;
  return 0;
}

std::int32_t adv_check(State& st, const std::string& path, std::int32_t jj) {
  DeckFile f(st, path);
  std::string_view line;
  for (std::int32_t n = 0; n < jj && f.next(line); ++n)
    if (const std::int32_t v = adv_Line_check(line)) return v;
  return 0;
}

void Read_Adventure_inFile(State& st, const std::string& path, bool /*node_only*/) {
  auto& m = st.model;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  const std::int64_t C = st.app.node_ele_max;
  const std::string cap = std::to_string(C);
  st.stop_flag = false;
  DeckFile f(st, path);
  if (!f.ok()) {
    fail_open(st, f);
    return;
  }
  bar.visible = true;
  bar.position = 1;
  bar.max = 200000;
  // The mesh replaces the model's nodes and elements: rows and node numbers follow the lines.
  m.elem_count = 0;
  m.node_count = 0;
  std::int32_t E = 0, N = 0;
  // One count over the element and node lines: the bar moves and window messages run every
  // 20000 of them, so the window stays alive through a large mesh.
  std::int32_t progress = 0;
  auto tick = [&] {
    if (++progress > bar.max) progress = 1;
    if (progress % 20000 == 10) {
      st.gui.process_messages_in_loop();
      bar.position = std::min(progress, bar.max);
    }
  };
  if (!element_count_line(st, f, E)) return;
  if (E >= C - 1) {
    const std::string en = "ERROR Number of elements exceed limitation " + cap;
    const std::string ja = "エラー　要素数が上限を越えています " + cap;
    core::message_box_unless_command_line(st, en, ja);
    fail_read(st, f, en, ja);
    return;
  }
  std::string_view line;
  for (std::int32_t i = 1; i <= E; ++i) {
    if (!data_line(st, f, line, i, E)) return;
    tick();
    const auto fields = fields_of(line);
    const std::int32_t e = ++m.elem_count;
    auto* conn = m.elem_conn[e];
    std::fill(conn + 1, conn + core::elem_row, 0);
    for (std::size_t k = 0; k < fields.size() && k < kMaxFields; ++k) {
      std::int32_t v = 0;
      if (!parse_int(fields[k], v) || v < 0) {
        fail_number(st, f, fields[k]);
        return;
      }
      // Indices count from 0, node numbers from 1.
      if (!element_label_fits(st, f, std::int64_t(v) + 1)) return;
      conn[k + 1] = v + 1;
    }
    if (fields.size() > kMaxFields)
      too_many_fields(st, f);
    else
      m.elem_attr[e][1] = -1;
  }
  if (!count_line(st, f, N)) return;
  if (N >= C - 1) {
    const std::string en = "ERROR Number of nodes exceed limitation " + cap;
    const std::string ja = "エラー　節点数が上限を越えています " + cap;
    core::message_box_unless_command_line(st, en, ja);
    fail_read(st, f, en, ja);
    return;
  }
  for (std::int32_t i = 1; i <= N; ++i) {
    if (!data_line(st, f, line, i, N)) return;
    tick();
    const auto fields = fields_of(line);
    const std::int32_t n = m.node_count + 1;
    if (!node_fits(st, f, n)) return;
    if (fields.size() < 3) {
      fail_read(st, f, "a node line needs x, y and z", "節点行には x, y, z が必要です");
      return;
    }
    for (std::size_t k = 0; k < 3; ++k) {
      double v = 0;
      if (!parse_real(fields[k], v)) {
        fail_number(st, f, fields[k]);
        return;
      }
      m.node_xyz[n][k + 1] = v;
    }
    if (fields.size() > kMaxFields) too_many_fields(st, f);
    m.node_count = n;
    m.node_num[n] = n;
    m.node_num_to_idx[std::size_t(n)] = n;
  }
  bar.visible = false;
}

}  // namespace importer
