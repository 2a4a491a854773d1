/*
 * Recognises and loads Atlas grid text, appending nodes and elements to the tables in st.model.
 * While a section is open, each line is split into fields and goes to that section's branch;
 * "grid" opens the nodes, "conc" the elements, and a first field of -1 closes either. An element
 * may spread over several lines, so the counter `filled` carries its state from line to line.
 * After the last line, a final pass rearranges the node slots of the elements just added, by their
 * node count.
 */
#include "import/atlas_reader.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/model_tables.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "import/deck_file.h"
#include "import/reader_support.h"

namespace importer {

namespace {

bool separator(char c) { return c == ' ' || c == ','; }

// The fields of a data line, separated by blanks or commas.
std::vector<std::string_view> atlas_fields(std::string_view line) {
  std::vector<std::size_t> ends, commas;
  // A field's end is seen only by the separator after it, so the caller appends a blank to keep
  // the last field.
  for (std::size_t p = 0; p + 1 < line.size(); ++p) {
    if (!separator(line[p]) && separator(line[p + 1])) ends.push_back(p);
    if (line[p] == ',') commas.push_back(p);
  }
  std::vector<std::string_view> out;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    std::size_t start = 0;
    // With commas, field k (from 0) starts after the k-th comma, otherwise after the previous
    // field. Leading blanks stay: "1, 304, 5 " gives "1", " 304" and " 5".
    if (k > 0) start = !commas.empty() ? (k - 1 < commas.size() ? commas[k - 1] + 1 : ends[k - 1] + 1) : ends[k - 1] + 1;
    const std::size_t end = ends[k] + 1;
    out.push_back(start < end ? line.substr(start, end - start) : std::string_view{});
  }
  return out;
}

enum class Section { none, nodes, elements };
// Value of `filled` between elements. Otherwise -1 means the property is still to come, and 0 or
// more counts the node numbers taken.
constexpr std::int32_t kNewElement = 100;

}  // namespace

bool check_atlas(State& st, const std::string& path) {
  DeckFile f(st, path);
  std::string_view line;
  int open = 0, close = 0;
  for (int n = 0; n < 10 && f.next(line); ++n) {
    if (!starts_with_nocase(line, "grid") && !starts_with_nocase(line, "conc")) continue;
    open += int(std::count(line.begin(), line.end(), '('));
    close += int(std::count(line.begin(), line.end(), ')'));
  }
  // Brackets are summed over the matching lines: a pair on each of two lines makes 2 and 2, hence
  // false.
  return open == 1 && close == 1;
}

void Read_atlas_file(State& st, const std::string& path, bool /*node_only*/) {
  auto& m = st.model;
  DeckFile f(st, path);
  if (!f.ok()) return fail_open(st, f);
  const std::int32_t first_elem = m.elem_count + 1;
  Section section = Section::none;
  std::int32_t filled = kNewElement, nodes_of_element = 0, type_code = 0;
  std::string_view raw;
  auto set_property = [&](std::int32_t e, std::int32_t p) { m.elem_attr[e][1] = type_code == 304 ? -std::abs(p) : p; };
  // Takes fields `from` to `to`, counted from 1, into the slots after `filled`. False means the
  // bad number is already reported.
  auto fill_slots = [&](std::int32_t e, const std::vector<std::string_view>& fl, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k <= to && k <= fl.size(); ++k) {
      std::int32_t v = 0;
      if (!parse_int(fl[k - 1], v)) {
        fail_number(st, f, fl[k - 1]);
        return false;
      }
      ++filled;
      if (filled >= 1 && filled <= 10) m.elem_conn[e][filled] = v;  // past slot 10: ignored
    }
    return true;
  };
  while (f.next(raw)) {
    st.gui.process_messages_in_loop();
    const std::string line = lower_ascii(raw) + " ";
    if (section != Section::none) {
      const auto fl = atlas_fields(line);
      if (!fl.empty()) {
        std::int32_t first = 0;
        if (!parse_int(fl[0], first)) return fail_number(st, f, fl[0]);
        if (first == -1) {
          section = Section::none;
        } else if (section == Section::nodes) {
          if (!node_fits(st, f, first)) return;
          double xyz[3] = {0, 0, 0};
          for (std::size_t k = 2; k <= 4 && k <= fl.size(); ++k)
            if (!parse_real(fl[k - 1], xyz[k - 2])) return fail_number(st, f, fl[k - 1]);
          // The row is claimed only after the coordinates parse, so a bad number leaves no
          // half-filled node.
          const std::int32_t n = ++m.node_count;
          m.node_num[n] = first;
          std::copy(xyz, xyz + 3, m.node_xyz[n] + 1);
        } else if (filled == kNewElement) {
          if (fl.size() < 2) return fail_read(st, f, "an element line needs its type code", "要素行に要素タイプがありません");
          if (!element_fits(st, f)) return;
          const std::int32_t e = ++m.elem_count;
          auto* conn = m.elem_conn[e];
          std::fill(conn, conn + core::elem_row, 0);
          m.elem_attr[e][4] = first;
          const std::string_view code = trim_blanks(fl[1]);
          std::int32_t n = 0;
          if (!parse_int(code, type_code)) return fail_number(st, f, code);
          // The last digit of the type code is the node count: 304 gives 4.
          if (!parse_int(code.substr(code.size() - 1), n)) return fail_number(st, f, code);
          m.elem_attr[e][3] = type_code;
          m.elem_attr[e][0] = n;
          nodes_of_element = n;
          filled = -1;
          if (fl.size() >= 3) {
            std::int32_t p = 0;
            if (!parse_int(fl[2], p)) return fail_number(st, f, fl[2]);
            set_property(e, p);
            filled = 0;
            if (!fill_slots(e, fl, 4, 13)) return;
          }
        } else if (filled == -1) {
          const std::int32_t e = m.elem_count;
          set_property(e, first);
          filled = 0;
          if (!fill_slots(e, fl, 2, 13)) return;
        } else {
          if (!fill_slots(m.elem_count, fl, 1, fl.size())) return;
        }
        // "1 304 2 10 11 12 13" stores property -2 and fills four slots; 4 >= 4, so the next line
        // starts a new element.
        if (section == Section::elements && filled >= nodes_of_element && filled != kNewElement) filled = kNewElement;
      }
    }
    // Tested after the data step, so the keyword line itself is not parsed as numbers.
    if (line.starts_with("grid")) section = Section::nodes;
    if (line.starts_with("conc")) section = Section::elements;
  }
  if (!f.ok()) return fail_open(st, f);
  // A file cut off inside an element's lines would leave the element without its last nodes.
  if (section == Section::elements && filled != kNewElement) {
    const std::string n = std::to_string(m.elem_attr[m.elem_count][4]);
    return fail_read(st, f, "the file ends inside the node numbers of element " + n,
                     "要素 " + n + " の節点番号の途中でファイルが終わっています");
  }
  // Every element finished by its node count.
  for (std::int32_t e = first_elem; e <= m.elem_count; ++e) {
    auto* s = m.elem_conn[e];
    const std::int32_t n = m.elem_attr[e][0];
    // First and fourth nodes equal: 1 2 3 1 5 6 becomes 2 3 6 5 1 0 0 0.
    if (n == 6 && s[1] == s[4]) {
      const std::int32_t laid[8] = {s[2], s[3], s[6], s[5], s[1], 0, 0, 0};
      std::copy(laid, laid + 8, s + 1);
    } else if (n == 6) {
      // 1 2 3 4 5 6 becomes 1 2 3 3 4 5 6 6; the temporary array is needed because source and
      // target slots overlap.
      const std::int32_t laid[8] = {s[1], s[2], s[3], s[3], s[4], s[5], s[6], s[6]};
      std::copy(laid, laid + 8, s + 1);
    } else if (n == 3) {
      std::fill(s + 4, s + 11, 0);
      s[4] = s[3];
    } else if (n >= 0 && n < 10) {
      // Clears surplus numbers that the element's lines put past its node count.
      std::fill(s + n + 1, s + 11, 0);
    }
  }
}

}  // namespace importer
