/*
 * Reads a mesh deck line by line into the model's node and element tables. A pass empties the
 * tables, then turns each node line into a row and each element line after the first node into
 * another. Two conditions cause a fresh read from the top: node groups that share numbers, where
 * the second group is then shifted by a gap, and an element line too short for the current layout,
 * where the whole file is read in the older one. The passes share nothing but the model and that
 * gap, so rows left by an abandoned pass are cleared by the next.
 */
#include "import/elf_reader.h"

#include <algorithm>
#include <vector>

#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "import/deck_file.h"
#include "import/import_session.h"
#include "import/reader_support.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"

namespace importer {

namespace {

// Group marks of one read, by node number.
constexpr std::uint8_t kFirstGroup = 1, kSecondGroup = 2;

// The offset that numbers the second node group behind the first when the two share numbers.
std::int32_t gap_mgr12(const std::vector<std::uint8_t>& marks) {
  // a ends as the highest number of the first group and b as the lowest of the second. With groups
  // 1..100 and 50..80 the gap is 100 - 50 + 1 = 51, so node 50 of the second group becomes 101,
  // just past the first. A shared number means b <= a, which keeps the gap at 1 or more.
  std::int64_t a = 0, b = 0;
  bool shared = false;
  for (std::size_t n = 1; n < marks.size(); ++n) {
    if (marks[n] & kFirstGroup) a = std::int64_t(n);
    if ((marks[n] & kSecondGroup) && b == 0) b = std::int64_t(n);
    if ((marks[n] & kFirstGroup) && (marks[n] & kSecondGroup)) shared = true;
  }
  return shared ? std::int32_t(a - b + 1) : 0;
}

// A line with the blanks after its fields turned into commas (unless the kind is comma
// separated) and a comma appended; the fields lie between the commas.
struct Split {
  std::string text;
  std::vector<std::size_t> commas;
  std::string_view field(std::size_t k) const {  // k >= 1; the keyword is field 0
    if (k >= commas.size()) return {};
    return std::string_view(text).substr(commas[k - 1] + 1, commas[k] - commas[k - 1] - 1);
  }
};

// Only the first blank after a field becomes a comma; further blanks stay in front of the next
// field, so "MGR1 5  0" gives "MGR1,5, 0,". With always_append a line already ending in a comma
// gets a second one and so one more empty field, which matters where commas are counted.
Split split_line(std::string_view raw, bool comma_form, bool always_append) {
  Split s;
  s.text.assign(trim_blanks(raw));
  if (!comma_form)
    for (std::size_t p = 0; p + 1 < s.text.size(); ++p)
      if (s.text[p] != ' ' && s.text[p] != ',' && s.text[p + 1] == ' ') s.text[p + 1] = ',';
  if (always_append || s.text.empty() || s.text.back() != ',') s.text += ',';
  for (std::size_t p = 0; p < s.text.size(); ++p)
    if (s.text[p] == ',') s.commas.push_back(p);
  return s;
}

class MegReader {
 public:
  MegReader(State& st, DeckFile& f, bool old_layout) : st_(st), m_(st.model), f_(f), old_(old_layout) {}
  // One pass; false when the file must be read again in the older layout or the read failed.
  bool pass(std::int32_t gap, bool first_pass);
  bool met_old_layout() const { return met_old_; }
  std::vector<std::uint8_t> marks;

 private:
  bool node_line(std::string_view raw, const std::string& key, std::int32_t gap, bool first_pass);
  // The bar of the current layout's read stands at the count every 10000 nodes or elements.
  void show_progress(std::int32_t count) {
    auto& bar = st_.forms.form1_progress.ProgressBar1;
    if (!old_ && bar.max > 0) bar.position = count % bar.max;
  }
  bool element_line(std::string_view raw, const std::string& key, std::int32_t gap);

  State& st_;
  core::ModelTables& m_;
  DeckFile& f_;
  bool old_;
  // Tells the two false results of pass apart: set means read again in the older layout, clear
  // means the read failed.
  bool met_old_ = false;
  std::int32_t kind_ = 1;
  int node_commas_ = -1, elem_commas_ = -1;  // separator choice of the pass, -1 undecided
};

bool MegReader::pass(std::int32_t gap, bool first_pass) {
  // The old lookup entries must go while node_count still covers their rows; a leftover entry
  // would make node_line reuse a row instead of appending one.
  for (std::int32_t i = 1; i <= m_.node_count; ++i) m_.node_num_to_idx[std::size_t(m_.node_num[i])] = 0;
  m_.node_count = 0;
  m_.elem_count = 0;
  m_.neset_count = 0;
  kind_ = 1;
  node_commas_ = elem_commas_ = -1;
  bool nodes_seen = false;
  std::string_view raw;
  while (f_.next(raw)) {
    st_.gui.process_messages_in_loop();
    const std::string key = compressx(raw);
    if (key.starts_with("mgr")) {
      nodes_seen = true;
      if (!node_line(raw, key, gap, first_pass)) return false;
    } else if (key.starts_with("bookend")) {
      break;
    } else if (key.starts_with("m") && nodes_seen) {
      if (!element_line(raw, key, gap)) return false;
    }
  }
  if (!f_.ok()) {
    if (!st_.import_state.read_failed) fail_open(st_, f_);
    return false;
  }
  return true;
}

bool MegReader::node_line(std::string_view raw, const std::string& key, std::int32_t gap, bool first_pass) {
  if (key.starts_with("mgr1")) kind_ = 1;
  if (key.starts_with("mgr2")) kind_ = 20;
  // The first node line settles the separator for the whole pass; element lines settle theirs
  // separately.
  if (node_commas_ < 0) node_commas_ = key.find(',') != std::string::npos;
  const Split s = split_line(raw, node_commas_ == 1, true);
  if (Exceed_limitation(st_)) {
    st_.import_state.read_failed = true;
    return false;
  }
  std::int32_t number = 0;
  if (!parse_int(s.field(1), number)) return fail_number(st_, f_, s.field(1)), false;
  if (kind_ == 20) number += gap;
  // Checked with the gap already added and before the number serves as an index into marks and the
  // lookup table.
  if (!node_fits(st_, f_, number)) return false;
  if (first_pass) {
    if (marks.size() <= std::size_t(number)) marks.resize(std::size_t(number) + 1);
    marks[std::size_t(number)] |= kind_ == 20 ? kSecondGroup : kFirstGroup;
  }
  double xyz[3];
  for (std::size_t k = 3; k <= 5; ++k)
    if (!parse_real(s.field(k), xyz[k - 3])) return fail_number(st_, f_, s.field(k)), false;
  // A number met before in this pass keeps its row and the later coordinates win. In the first
  // pass, shared numbers therefore overwrite the first group's nodes, which is why a gap needs the
  // file read again.
  std::int32_t n = m_.node_num_to_idx[std::size_t(number)];
  if (n == 0) {
    n = ++m_.node_count;
    if (n % 10000 == 0) show_progress(n);
  }
  m_.node_num[n] = number;
  std::copy(xyz, xyz + 3, m_.node_xyz[n] + 1);
  m_.node_num_to_idx[std::size_t(number)] = n;
  return true;
}

bool MegReader::element_line(std::string_view raw, const std::string& key, std::int32_t gap) {
  // Other keywords keep the kind in force, which node lines set too: an element line after "mgr2"
  // that is neither "mm" nor "mw" is stored with kind 20.
  if (key.starts_with("mm")) kind_ = 1;
  if (key.starts_with("mw")) kind_ = 3;
  const bool second_group = key.starts_with("mco");
  std::string head = key.substr(0, 4);
  for (auto& c : head)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  const std::int32_t type = elf_elem_type(head);
  if (elem_commas_ < 0) elem_commas_ = key.find(',') != std::string::npos;
  const Split s = split_line(raw, elem_commas_ == 1, old_);
  const std::size_t commas = s.commas.size();
  // The count includes the closing comma. Keyword, number, field 2, material and eight nodes make
  // 12 commas, four nodes make 8; without the material field they make 11 and 7. Types from "MC"
  // keywords are negative and never trigger this.
  if (!old_ && ((type == 8 && commas <= 11) || (type == 4 && commas <= 7))) {
    met_old_ = true;
    return false;
  }
  if (!element_fits(st_, f_)) return false;
  std::int32_t number = 0, material = 1;
  if (!parse_int(s.field(1), number)) return fail_number(st_, f_, s.field(1)), false;
  if (!old_ && !parse_int(s.field(3), material)) return fail_number(st_, f_, s.field(3)), false;
  const std::int32_t e = ++m_.elem_count;
  if (e % 10000 == 0) show_progress(e);
  auto* conn = m_.elem_conn[e];
  // The row may still hold nodes of an earlier pass or model, so slots without a field must be
  // cleared.
  std::fill(conn + 1, conn + core::elem_row, 0);
  // The older layout has no material field, so its nodes start one field sooner and the material
  // stays 1.
  const std::size_t first = old_ ? 3 : 4;
  const std::size_t last = old_ ? std::min<std::size_t>(commas, 10) : std::min<std::size_t>(commas - 1, 11);
  std::int32_t slots = 0;
  for (std::size_t k = first; k <= last && slots < 8; ++k) {
    ++slots;
    const auto text = s.field(k);
    if (trim_blanks(text).empty()) continue;  // an empty field leaves its slot 0
    if (!parse_int(text, conn[slots])) return fail_number(st_, f_, text), false;
  }
  if (slots == 3) conn[4] = conn[3];
  if (slots == 6) {
    // Six slots are spread over eight by repeating the third and sixth: 1 2 3 4 5 6 becomes 1 2 3
    // 3 4 5 6 6. The separate array keeps a slot from being overwritten before it is read.
    const std::int32_t laid[8] = {conn[1], conn[2], conn[3], conn[3], conn[4], conn[5], conn[6], conn[6]};
    std::copy(laid, laid + 8, conn + 1);
  }
  // Elements of the "mco" keyword refer to the second node group, so their nodes move by the same
  // gap as node_line applied; a 0 stays an empty slot.
  if (second_group && gap != 0)
    for (int k = 1; k <= 8; ++k) {
      if (conn[k] == 0) continue;
      if (!element_label_fits(st_, f_, std::int64_t(conn[k]) + gap)) return false;
      conn[k] += gap;
    }
  m_.elem_attr[e][1] = kind_;
  m_.elem_attr[e][2] = material;
  m_.elem_attr[e][4] = number;
  return true;
}

// Both layouts: a first pass, and a second with the gap when the node groups share numbers.
// Answers whether an older-layout line stopped the read.
bool read_meg(State& st, const std::string& path, bool old_layout) {
  DeckFile f(st, path);
  if (!f.ok()) {
    fail_open(st, f);
    return false;
  }
  MegReader r(st, f, old_layout);
  // Rows of a pass stopped here stay in the model until another pass clears them.
  if (!r.pass(0, true)) return r.met_old_layout();
  const std::int32_t gap = gap_mgr12(r.marks);
  if (gap >= 1) {
    // The first DeckFile has been read through, so the second pass opens the path anew.
    DeckFile again(st, path);
    MegReader second(st, again, old_layout);
    if (!second.pass(gap, false)) return second.met_old_layout();
  }
  return false;
}

}  // namespace

std::int32_t elf_elem_type(std::string_view text) {
  // Expects upper case, hence the conversion in element_line: "MCO8" gives -8, and a fourth
  // character that is no digit gives 0.
  if (text.size() < 4 || text[0] != 'M' || text[3] < '0' || text[3] > '9') return 0;
  const std::int32_t v = text[3] - '0';
  return text[1] == 'C' ? -v : v;
}

void Read_meg_file(State& st, const std::string& path, bool /*node_only*/) {
  auto& f1 = st.forms;
  if (f1.form1_choices.e_zokusei_mat.items.count() > 1)
    f1.form1_choices.e_zokusei_mat.select(1);  // colour the elements by material
  else
    f1.form1_choices.e_zokusei_mat.item_index = 1;
  f1.form1_progress.ProgressBar1.visible = true;
  // Set before the read because show_progress wraps the count by it: 110000 nodes show as 10000.
  f1.form1_progress.ProgressBar1.max = 100000;
  const bool old_layout = read_meg(st, path, false);
  f1.form1_progress.ProgressBar1.visible = false;
  // The older read starts from an emptied model and leaves the bar, hidden by now, alone.
  if (old_layout) Read_meg_file_old(st, path);
}

void Read_meg_file_old(State& st, const std::string& path) { read_meg(st, path, true); }

}  // namespace importer
