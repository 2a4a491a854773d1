#include "import/frontistr_reader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/app_state.h"
#include "core/message_box.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "import/abaqus_reader.h"
#include "import/deck_file.h"
#include "import/deck_lines.h"
#include "import/import_session.h"
#include "import/nastran_reader.h"
#include "import/read_frame.h"
#include "platform/files.h"
#include "import/reader_tables.h"
#include "platform/platform.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_solver.h"

namespace importer {

namespace {

// Rows of the section table; row kSectionCountRow column 1 holds the count.
constexpr std::int32_t kSectionCountRow = 1000;

bool digit(char c) { return c >= '0' && c <= '9'; }

// Material code of a section by its property number.
std::int32_t section_material(std::int32_t n) {
  constexpr struct {
    std::int32_t property, material;
  } kCodes[] = {{5, 5}, {105, 5}, {6, 6}, {100, 100}, {101, 100}, {201, 201}, {202, 201}};
  for (const auto& c : kCodes)
    if (c.property == n) return c.material;
  return 1;
}

// What the lines of a part file are.
enum class Part { Nodes = 1, Elements, NodeGroup, ElementGroup, Surface };

struct FrontRead {
  FrontRead(State& s, bool only) : st(s), m(s.model), node_only(only) {}
  State& st;
  core::ModelTables& m;
  bool node_only;
  std::unique_ptr<DeckFile> mesh;
  std::string error;  // first refusal, with file and line
  bool done = false;
  bool node_open = false, element_open = false;
  std::int32_t group = 0;            // element group of the open element block, 0 for none
  std::int32_t block_nodes = 0;      // element node count of the open element block
  bool block_solid = false;
  std::int32_t current_set = 0;      // set of the last group line
  std::int32_t sections = 0;
  ElemLookup lookup;                 // built by the first element or surface group line
  std::int64_t face_pos = -1;        // entries of faceset_faces in use, -1 until found
  std::vector<PendingElement> pending;
  std::int64_t progress = 0;

  void refuse(DeckFile& f, std::string_view en, std::string_view ja) {
    if (error.empty()) {
      f.fail(en, ja);
      error = f.error();
    }
    done = true;
  }

  // The next raw line of `f`; false at its end or on a refusal.
  bool next(DeckFile& f, std::string_view& raw) {
    if (done) return false;
    if (f.next(raw)) return true;
    if (!f.ok()) {
      if (error.empty()) error = f.error();
      done = true;
    }
    return false;
  }

  // One data line further; the bar moves and window messages run every 20000 lines.
  void tick(std::int64_t update) {
    if (++progress > 200000) progress = 1;
    if (progress % 20000 == update) {
      st.gui.process_messages_in_loop();
      st.forms.form1_progress.ProgressBar1.position = std::int32_t(progress);
    }
  }

  // Opens the part file named on a header line; null (and the read refused) when it is missing
  // or unreadable.
  std::unique_ptr<DeckFile> open_part(std::string_view raw) {
    const std::string path = Input_file_front_check(mesh->path(), raw);
    if (!platform::file_exists(st.plat, path)) {
      const std::string name = path;
      refuse(*mesh, "File " + name + " does not exiist.", "ファイル " + name + " が、存在しません");
      return nullptr;
    }
    auto f = std::make_unique<DeckFile>(st, path);
    if (!f->ok()) {
      if (error.empty()) error = f->error();
      done = true;
      return nullptr;
    }
    return f;
  }

  static bool has_part(std::string_view raw) { return compressx(raw).find("input=") != std::string::npos; }

  void node_line(DeckFile& f, std::string_view line) {
    std::string refusal;
    if (!set_nodex(st, line, refusal)) refuse(f, refusal, refusal);
  }

  // Stores an element line; false when the line is refused. `inline_block`: the type-number
  // mark of an inline solid hexahedron block.
  bool element_line(DeckFile& f, std::string_view line, bool inline_block) {
    std::string refusal;
    const std::int32_t c = set_elemx(st, line, refusal);
    if (c == -2) {
      refuse(f, refusal, refusal);
      return false;
    }
    if (c == -1) {
      refuse(f, "the element line holds a field that is not a number", "要素行に数値でない項目があります");
      return false;
    }
    if (c <= 1) return true;
    const std::int32_t e = m.elem_count;
    std::int32_t* s = m.elem_conn[std::size_t(e)];
    std::int32_t* a = m.elem_attr[std::size_t(e)];
    if (inline_block && block_nodes == 8 && block_solid) a[3] = 2;
    if (block_nodes == 2 || block_nodes == 4) {
      if (block_solid && block_nodes == 4) a[1] = -std::abs(a[1]);
      for (std::int32_t p = block_nodes + 1; p <= 8; ++p) s[p] = 0;
    }
    if (group) m.set_member[std::size_t(e)][group] = 1;
    note_missing_nodes(st, e, f, pending);
    // The mesh is two elements short of the table: said once, while the reading goes on.
    const std::int64_t C = st.app.node_ele_max;
    if (!near_capacity_told && m.elem_count == C - 2) {
      near_capacity_told = true;
      core::message_box_unless_command_line(st, "Number of elements exceed limitation",
                                            "要素数が上限 " + std::to_string(C) + " を越えています  FrontISTR　読込中…");
    }
    return true;
  }
  bool near_capacity_told = false;

  // The element sort (once, at the first element or surface group line) and the element-number
  // lookup, brought up to the elements read so far so that a later block's elements are found.
  void reorder_once() { lookup.sync(st); }

  std::int64_t find_face_pos() {
    if (face_pos < 0) face_pos = faceset_faces_in_use(st);
    return face_pos;
  }

  // One surface data line: (element number, face number) pairs of the group opened last.
  void surface_line(DeckFile& f, std::string_view line) {
    const std::int64_t C = st.app.node_ele_max;
    find_face_pos();
    std::vector<double> codes;
    if (!set_men_front(st, line, lookup, codes)) {
      refuse(f, "the surface line holds a field that is not a number", "要素面行に数値でない項目があります");
      return;
    }
    const std::int64_t size = std::int64_t(m.faceset_faces.size());
    if (face_pos >= C - 10 || face_pos + std::int64_t(codes.size()) + 2 >= size) {
      const std::string n = std::to_string(C);
      refuse(f, "ERROR EXCEED LIMITATION LIMITATION of Surface Set   Max total Num. =" + n, "要素表面セットが　上限を超えています  上限総数=" + n);
      return;
    }
    for (double c : codes) m.faceset_faces[std::size_t(++face_pos)] = c;
    m.faceset_faces[std::size_t(face_pos + 1)] = 0;
    m.faceset_faces[std::size_t(face_pos + 2)] = 0;
    const std::int32_t k = m.faceset_count;
    m.faceset_nface[std::size_t(k)] += std::int32_t(codes.size());
    if (k <= st.app.node_ele_set && std::size_t(k + 1) < m.faceset_nface.size()) m.faceset_nface[std::size_t(k + 1)] = 0;
  }

  // Reads a whole part file as data lines of one kind.
  void read_part(DeckFile& f, Part kind, std::int32_t set) {
    std::string_view raw;
    while (next(f, raw)) {
      tick(kind == Part::Elements ? 1000 : 100);
      if (kind == Part::Nodes) {
        node_line(f, compressx(raw));
        continue;
      }
      const std::string line = compressx(raw);
      switch (kind) {
        case Part::Elements: element_line(f, line, false); break;
        case Part::NodeGroup: set_nsetx(st, set, line, false); break;
        case Part::ElementGroup: set_esetx(st, set, line, false, lookup); break;
        case Part::Surface: surface_line(f, line); break;
        case Part::Nodes: break;
      }
    }
  }

  // Node header: a part file, or the inline lines that follow.
  void node_header(std::string_view raw) {
    node_open = true;
    if (has_part(raw)) {
      auto part = open_part(raw);
      if (!part) return;
      read_part(*part, Part::Nodes, 0);
      node_open = false;
      group = 0;
      if (node_only && !done) finish_node_only();
      return;
    }
    node_data();
  }

  void finish_node_only() {
    st.import_state.run_node_count = m.node_count;
    st.forms.form1_progress.ProgressBar1.position = 1;
    st.forms.form1_progress.ProgressBar1.visible = false;
    done = true;
  }

  // Inline node lines up to the next keyword line, which is handed back to the dispatch.
  void node_data() {
    std::string_view raw;
    while (next(*mesh, raw)) {
      tick(100);
      const std::string line = compressx(raw);
      if (!line.empty() && line[0] == '!') {
        node_open = false;
        if (node_only) return finish_node_only();
        mesh->unread();
        return;
      }
      node_line(*mesh, line);
      if (st.stop_flag) done = true;
    }
    node_open = false;
    if (node_only && !done) finish_node_only();
  }

  // Element header: type, solid mark, the element group of the block, then the data.
  void element_header(std::string_view raw) {
    element_open = true;
    const std::string d = compressx(raw);
    block_nodes = youso_setten_checkx(d);
    block_solid = solid_check_adv(d);
    group = 0;
    std::string name;
    if (define_nesett_fromb(d, name) >= 1 && !name.empty()) {
      group = find_set(st, name, 2);
      if (group == 0 && m.neset_count < st.app.node_ele_set) group = open_set(st, name, 2);
    }
    if (has_part(raw)) {
      auto part = open_part(raw);
      if (!part) return;
      read_part(*part, Part::Elements, 0);
      element_open = false;
      group = 0;
      return;
    }
    std::string_view line;
    while (next(*mesh, line)) {
      tick(1000);
      if (st.stop_flag) {
        done = true;
        return;
      }
      const std::string d2 = compressx(line);
      if (!d2.empty() && d2[0] == '!') {
        mesh->unread();
        break;
      }
      if (!element_line(*mesh, d2, true)) return;
    }
    element_open = false;
    group = 0;
  }

  // "!NGROUP" / "!EGROUP": the set named (found, or opened), then its part file or inline lines.
  void group_block(std::string_view raw) {
    const std::string d = compressx(raw);
    const bool elements = d.starts_with("!e");
    if (elements) reorder_once();
    std::string name;
    std::int32_t kind = define_nesett_fromb(d, name);
    if (name.empty()) kind = 0;
    if (kind != 0) {
      std::int32_t set = find_set(st, name, std::abs(kind));
      if (set == 0) {
        if (m.neset_count >= st.app.node_ele_set) {
          const std::string n = std::to_string(m.neset_count);
          return refuse(*mesh, "ERROR EXCEED LIMITATION LIMITATIO=" + n, "エラー　FrontISTR 節点・要素セットが　上限を超えています  上限=" + n);
        }
        set = open_set(st, name, std::abs(kind));
      }
      current_set = set;
    }
    if (has_part(raw)) {
      auto part = open_part(raw);
      if (!part) return;
      read_part(*part, elements ? Part::ElementGroup : Part::NodeGroup, current_set);
      group = 0;
      return;
    }
    std::string_view line;
    while (next(*mesh, line)) {
      tick(100);
      if (line.starts_with("**")) continue;
      if (!line.empty() && line[0] == '!') {
        mesh->unread();
        return;
      }
      const std::string l = compressx(line);
      // An empty line carries nothing; a one-digit member is still a member.
      if (l.empty() || kind == 0) continue;
      if (std::abs(kind) == 1) set_nsetx(st, current_set, l, kind < 0);
      else set_esetx(st, current_set, l, kind < 0, lookup);
    }
  }

  // "!SGROUP": a new surface group, then its part file or inline lines.
  void surface_group(std::string_view raw) {
    const std::int32_t S = st.app.node_ele_set;
    if (m.faceset_count > S || std::size_t(m.faceset_count + 1) >= m.faceset_nface.size()) {
      const std::string n = std::to_string(S);
      return refuse(*mesh, "ERROR EXCEED LIMITATION LIMITATION=" + n, "要素面セット　総数が　上限を超えています  上限=" + n);
    }
    std::string name;
    define_faceset_fromb(compressx(raw), name);
    const std::int32_t k = ++m.faceset_count;
    m.faceset_names[std::size_t(k)] = name;
    m.faceset_nface[std::size_t(k)] = 0;
    st.forms.form1_choices.Combo_men.items.add(name);
    reorder_once();
    if (has_part(raw)) {
      auto part = open_part(raw);
      if (part) read_part(*part, Part::Surface, 0);
      return;
    }
    std::string_view line;
    while (next(*mesh, line)) {
      tick(100);
      if (!line.empty() && line[0] == '*') continue;
      if (!line.empty() && line[0] == '!') {
        mesh->unread();
        return;
      }
      surface_line(*mesh, compressx(line));
    }
  }

  // "!SECTION": a row of the section table; a shell section takes its thickness from the next line.
  void section(std::string_view raw) {
    bool ok = true;
    const std::int32_t n = shell_section(raw, 1, ok);
    if (!ok) return refuse(*mesh, "the section's group number is not a whole number", "セクションのグループ番号が整数ではありません");
    if (n == 0) return;
    if (sections >= kSectionCountRow - 1) {
      const std::string lim = std::to_string(kSectionCountRow - 1);
      return refuse(*mesh, "ERROR more than " + lim + " sections", "エラー　セクション数が上限 " + lim + " を超えています");
    }
    auto& rows = st.mesh.line_node_list;
    auto& values = st.import_state.attr_work;
    const std::int32_t i = ++sections;
    rows[kSectionCountRow][1] = i;
    rows[std::size_t(i)][1] = std::abs(n);
    rows[std::size_t(i)][2] = section_material(std::abs(n));
    if (n < 0) {
      values[std::size_t(kSectionCountRow + i)] = 1.0;
      return;
    }
    std::string_view line;
    if (!next(*mesh, line)) return;
    std::string t;
    for (char c : line)
      if (c != '"' && c != ' ') t += c;
    const std::size_t comma = t.find(',');
    if (comma == std::string::npos) return;
    double thickness = 0;
    if (!parse_deck_real(t.substr(0, comma), thickness))
      return refuse(*mesh, "the shell thickness is not a number", "シェルの板厚が数値ではありません");
    values[std::size_t(i)] = thickness;
  }

  void run() {
    std::string_view raw;
    // The header keyword line and the title line. In the heat-exchanger edition the title line
    // (line 2, or line 3 when line 2 is not one) carries the model values of the exchanger.
    bool pending_line = false;
    for (int k = 0; k < 2 && next(*mesh, raw); ++k) {
      if (k == 1 && st.app.Qz_mode && is_title(raw)) importer::read_title_line(st, std::string(raw));
      else if (k == 1 && st.app.Qz_mode && next(*mesh, raw)) {
        if (is_title(raw)) importer::read_title_line(st, std::string(raw));
        else pending_line = true;  // an ordinary line 3 is read as data
      }
    }
    while (!done && (pending_line || next(*mesh, raw))) {
      pending_line = false;
      if (!raw.empty() && raw[0] == '#') {
        if (st.app.Qz_mode) exchanger_comment(raw);
        continue;
      }
      const std::string low = lower_head(raw);
      const std::string d = compressx(raw);
      if (!node_open && d.find("!node") != std::string::npos) node_header(raw);
      else if (!element_open && d.find("!element") != std::string::npos) element_header(raw);
      else if (low == "!sgroup") surface_group(raw);
      else if (low == "!sectio") section(raw);
      else if (low == "!egroup" || low == "!ngroup") group_block(raw);
      if (st.stop_flag && error.empty()) done = true;
    }
    if (error.empty()) error = missing_node_error(st, pending);
  }

  // The heat-exchanger edition's comment lines: the material block (the marker line and the
  // three lines after it) and the static solver the deck was written for.
  void exchanger_comment(std::string_view raw) {
    auto cols = [&](std::size_t from, std::size_t n) { return raw.size() >= from + n ? core::lower_ascii(std::string(raw.substr(from, n))) : std::string(); };
    if (cols(1, 9) == "youpoaexp") {
      if (!read_you_poa_bou(st, raw, 1)) st.plat.dialogs.message("線膨張係数０は設定できません");
      for (int kx = 2; kx <= 4; ++kx) {
        if (!next(*mesh, raw)) return;
        if (!read_you_poa_bou(st, raw, kx)) st.plat.dialogs.message("線膨張係数０は設定できません");
      }
    }
    auto& solver = st.forms.form1_solver;
    auto choose = [&](int item) {
      solver.Combo_static.select(item);
      solver.batch_label_c.caption = solver.Combo_static.text();
    };
    const std::string late = cols(12, 4), early = cols(2, 4);
    if (late == "scal") choose(0);
    if (late == "chol") choose(1);
    if (early == "spoo") choose(2);
    if (late == "pald" || early == "pald") choose(3);
  }

  // Characters 8 to 10 of a title line carrying the exchanger's values: "Tv,".
  static bool is_title(std::string_view raw) { return raw.size() >= 10 && raw.substr(7, 3) == "Tv,"; }

  // Characters 1-7 of a line in lower case.
  static std::string lower_head(std::string_view raw) {
    std::string h(raw.substr(0, 7));
    for (char& c : h)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return h;
  }
};

}  // namespace

std::int32_t shell_section(std::string_view buf, int kx, bool& ok) {
  std::string s(buf);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  const std::size_t n = s.size();
  auto at = [&](std::size_t p) { return p < n && digit(s[p]); };
  // The one to three characters from `from`, their count set by the last digit position.
  auto number = [&](std::size_t from, std::int32_t& out) {
    const std::size_t len = at(from + 2) ? 3 : at(from + 1) ? 2 : at(from) ? 1 : 0;
    if (len == 0) return;
    std::int64_t v = 0;
    if (!parse_deck_int(std::string_view(s).substr(from, len), v)) {
      ok = false;
      return;
    }
    out = std::int32_t(v);
  };
  std::int32_t property = 0, material = 0;
  for (std::size_t p = 0; p < n; ++p) {
    if (s.compare(p, 6, "shell_") == 0) {
      std::int32_t v = 0;
      number(p + 6, v);
      if (v != 0) property = v;
    } else if (s.compare(p, 6, "solid_") == 0) {
      std::int32_t v = 0;
      number(p + 6, v);
      if (v != 0) property = -v;
    }
    if (s.compare(p, 4, "mat_") == 0) number(p + 4, material);
    else if (s.compare(p, 3, "mat") == 0) number(p + 3, material);
  }
  return kx == 1 ? property : kx == 2 ? material : 0;
}

void Read_frontistr_inFile(State& st, const std::string& MshFile, bool node_only) {
  auto& bar = st.forms.form1_progress.ProgressBar1;
  const ReadFrame frame(st);
  st.stop_flag = false;
  bar.visible = true;
  bar.position = 1;
  bar.max = 200000;
  std::fill(st.import_state.attr_work.begin(), st.import_state.attr_work.end(), 0.0);
  if (st.app.Qz_mode) read_you_poa_bou(st, "*", 1);

  FrontRead r(st, node_only);
  r.mesh = std::make_unique<DeckFile>(st, MshFile);
  if (!r.mesh->ok()) r.error = r.mesh->error();
  else r.run();

  if (!r.error.empty()) {
    // A mesh read in part is no model: the tables go back to what the call found.
    bar.visible = false;
    frame.refuse(st, r.error);
    return;
  }
  if (st.model.elem_count >= 1) qz_group_to_real_msh(st);
  if (node_only) bar.visible = false;
}

}  // namespace importer
