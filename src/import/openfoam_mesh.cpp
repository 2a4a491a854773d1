#include "import/openfoam_mesh.h"

#include <algorithm>
#include <string_view>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "import/import_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "import/deck_file.h"
#include "import/openfoam_panel.h"
#include "import/reader_tables.h"
#include "platform/files.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_solver.h"
#include "platform/platform.h"

namespace importer {

namespace {

bool digits_only(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool contains_nocase(std::string_view line, std::string_view word) {
  return core::lower_ascii(std::string(line)).find(word) != std::string::npos;
}

// The count line of a file's header; false when the file turned out binary (its mark is then on
// the notice) or the header ended without a count within 40 lines (the data are then read to the
// end of the file).
enum class Header { count, no_count, binary };

Header scan_header(DeckFile& f, const char* mark, std::string& notice, std::int64_t& count) {
  std::string_view line;
  for (int round = 0; round < 40; ++round) {
    if (!f.next(line)) break;
    if (line.size() >= 21 && contains_nocase(line, "binary")) {
      notice += mark;
      return Header::binary;
    }
    if (line.size() >= 1 && line.size() <= 6) {
      const std::string s = core::buf_short(std::string(line));
      if (digits_only(s) && token_int(s, count)) {
        f.next(line);  // the opening parenthesis
        return Header::count;
      }
    }
  }
  return Header::no_count;
}

// Splits the blank-separated fields of `s` (inside the parentheses) into `out`.
int fields(std::string_view s, std::string_view* out, int max) {
  int n = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    const std::size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (n < max) out[n] = s.substr(b, i - b);
    ++n;
  }
  return n;
}

std::string dec(std::int64_t v) { return std::to_string(v); }

// One read of an OpenFOAM polyMesh: its steps share the notices and the rows' bases. A step
// that returns false ends the read (its failure, if any, reported).
struct FoamRead {
  State& st;
  core::ModelTables& m;
  const bool en;
  const std::int32_t C;
  std::string notice;
  std::string hint;
  std::int32_t node_base = 0, elem_base = 0;

  void fail(const DeckFile& f, const std::string& what_en, const std::string& what_ja) {
    reader_failed(st, f.where(what_en, what_ja));
  }
  bool read_points(const std::string& data);
  bool read_faces(const std::string& data, std::int64_t point_count);
  bool read_owner(const std::string& data, std::int64_t& internal);
};

bool FoamRead::read_points(const std::string& data) {
  // 3. Points.
  const std::string points = data + "points";
  if (!platform::file_exists(st.plat, points)) {
    reader_failed(st, (en ? "Node File " + points + " Does not Exist" : "節点データ " + points + " が存在しません") + hint);
    return false;
  }
  {
    DeckFile f(st, points);
    std::int64_t count = -1;
    const Header h = scan_header(f, " (points)", notice, count);
    if (h == Header::binary) {
      // Faces of a mesh whose points are not read would name nodes that do not exist.
      return false;
    }
    std::string_view line, xyz[3];
    std::int64_t read = 0;
    while (read != count && f.next(line)) {
      if (line.size() < 2 || line.front() != '(' || line.back() != ')') continue;
      double v[3];
      const int n = fields(line.substr(1, line.size() - 2), xyz, 3);
      bool ok = n == 3;
      for (int k = 0; k < 3 && ok; ++k) ok = token_real(xyz[k], v[k]);
      if (!ok) {
        fail(f, bad_number(st, line), bad_number(st, line));
        return false;
      }
      const std::int32_t i = ++m.node_count;
      ++read;
      m.node_xyz[i][1] = v[0];
      m.node_xyz[i][2] = v[1];
      m.node_xyz[i][3] = v[2];
      m.node_num[i] = i;
      if (m.node_count % 10000 == 1) progress_step(st);
      if (m.node_count >= C - 2) {
        fail(f, "Number of Nodes Exceed limitation " + dec(C), "節点が上限" + dec(C) + "を超えています");
        return false;
      }
    }
    if (!f.ok()) {
      reader_failed(st, f.error());
      return false;
    }
    // A cut-off file: the faces would name points that were never read.
    if (read < count) {
      fail(f, "the file ends after " + dec(read) + " of its " + dec(count) + " points",
           "点 " + dec(count) + " 個のうち " + dec(read) + " 個でファイルが終わっています");
      return false;
    }
  }
  return true;
}

bool FoamRead::read_faces(const std::string& data, std::int64_t point_count) {
  // 4. Faces: N(label ...) with a one-digit N.
  const std::string faces = data + "faces";
  if (!platform::file_exists(st.plat, faces)) {
    // The nodes read stay.
    reader_reported(st, en ? "Face File " + faces + " Does not Exist" : "要素面データ " + faces + " が存在しません");
    return false;
  }
  {
    DeckFile f(st, faces);
    std::int64_t count = -1;
    // A binary faces file is passed over; the owner file is still read.
    if (scan_header(f, " (faces)", notice, count) == Header::binary) return true;
    const std::string wide_en = "can only read triangle or quad shell.";
    const std::string wide_ja = "面が三角または四角のみに読込み可視対応しています";
    std::string failure;
    bool fatal = false;
    std::string_view line, labels[4];
    std::int64_t read = 0;
    while (read != count && f.next(line)) {
      if (m.elem_count % 10000 == 1) progress_step(st);
      if (line.size() < 3 || line.back() != ')') continue;
      const char c = line[0];
      const std::size_t open = line.find('(');
      // A face of ten or more vertices is written with a longer count; it cannot be drawn
      // either, so it is reported like a face of nine.
      const bool wide = open > 1 && open != std::string_view::npos && digits_only(line.substr(0, open));
      if (open != 1 && !wide) continue;
      if (wide || c < '3' || c > '8') {
        fatal = true;
        failure = en ? "* " + wide_en : "* " + wide_ja;
        continue;
      }
      const int N = c - '0';
      if (N > 4 && !fatal) failure = en ? wide_en : wide_ja;
      const int n = std::min(N, 4);
      const int got = fields(line.substr(2, line.size() - 3), labels, 4);
      std::int64_t label[4];
      bool ok = got == N;
      for (int k = 0; k < n && ok; ++k) ok = token_int(labels[k], label[k]) && label[k] >= 0 && label[k] < point_count;
      if (!ok) {
        fail(f, "bad face (vertex count or point label): " + std::string(line),
             "面の頂点数または節点番号が不正です: " + std::string(line));
        return false;
      }
      const std::int32_t e = ++m.elem_count;
      ++read;
      for (int k = 0; k < n; ++k) m.elem_conn[e][k + 1] = node_base + std::int32_t(label[k]) + 1;
      if (n == 3) m.elem_conn[e][4] = m.elem_conn[e][3];
      if (m.elem_count >= C - 2) {
        fail(f, "Number of element Exceed limitation " + dec(C), "要素数が上限" + dec(C) + "を超えています");
        break;
      }
    }
    if (!f.ok() && !st.import_state.read_failed) {
      reader_failed(st, f.error());
      return false;
    }
    // A cut-off file would show a mesh with holes; the face sets would be split at the wrong face.
    if (!fatal && read < count && !st.import_state.read_failed) {
      fail(f, "the file ends after " + dec(read) + " of its " + dec(count) + " faces",
           "面 " + dec(count) + " 個のうち " + dec(read) + " 個でファイルが終わっています");
      return false;
    }
    if (!failure.empty()) st.plat.dialogs.message(failure);
    if (fatal) return false;
  }

  return true;
}

bool FoamRead::read_owner(const std::string& data, std::int64_t& internal) {
  // 5. Owner: the number of internal faces from the header's note.
  const std::string owner = data + "owner";
  if (!platform::file_exists(st.plat, owner)) {
    // The nodes and faces read stay.
    reader_reported(st, en ? "owner File " + owner + " Does not Exist" : "要素面データ " + owner + " が存在しません");
    return false;
  }
  {
    DeckFile f(st, owner);
    std::string_view line;
    for (int round = 0; round < 40 && f.next(line); ++round) {
      if (line.size() >= 21 && contains_nocase(line, "binary")) {
        notice += " (owner)";
        return false;
      }
      if (line.size() < 60) continue;
      const std::size_t at = line.rfind("nInternalFaces:");
      if (at == std::string_view::npos) continue;
      const std::size_t colon = at + 14;
      if (colon + 1 < 50 || colon + 1 > line.size() - 2) continue;
      std::int64_t v = 0;
      if (token_int(line.substr(colon + 1, line.size() - 2 - colon - 1), v)) internal = v;
    }
  }
  return true;
}

}  // namespace

void Read_Foam_file(State& st, const std::string& data) {
  auto& m = st.model;
  auto& f1 = st.forms;
  const bool en = st.english_ui;
  // 1. The binary notice, the mesh-tool hint and the progress bar.
  FoamRead r{st, m, en, st.app.node_ele_max,
             en ? "cannot Read Binary File."
                : "バイナリーファイルは読めません polymesh　内の設定を　Ascii　で再構築するか　VTKに変換で読めます",
             std::string(), m.node_count, m.elem_count};
  if (!f1.form1_solver.foam_mesh_app.caption.empty() && f1.form1_solver.foam_mesh_app.caption[0] != '*')
    r.hint = (en ? "　Please make Mesh using " : "　メッシュ構築を実施願います ") + f1.form1_solver.foam_mesh_app.caption;
  progress_start(st);
  const std::int32_t elem_base = r.elem_base;
  auto finish = [&] {
    // 6. The notice, then the panel that offers the VTK conversion.
    // Binary points leave nothing to show; a binary faces or owner file only passes over its part.
    if (r.notice.back() == ')') (r.notice.find(" (points)") != std::string::npos ? reader_failed : reader_reported)(st, r.notice);
    if (platform::dir_exists(st.plat, f1.form1_solver.E_Blue.text())) {
      vtk_wset(st);  // laid out for the case, with the blueCFD folder
      f1.form1_solver.VTK_PANEL.visible = true;
    }
  };
  // 3-5. Points, faces, the owner's count of internal faces.
  if (!r.read_points(data)) return finish();
  const std::int64_t point_count = m.node_count - r.node_base;
  std::int64_t internal = 0;
  if (!r.read_faces(data, point_count) || !r.read_owner(data, internal)) return finish();
  const std::int32_t faces_read = m.elem_count - elem_base;
  if (internal > 0) {
    const std::int32_t s1 = add_reader_set(st, "nInternalFaces", 2);
    const std::int32_t s2 = s1 ? add_reader_set(st, "nBoundaryFaces", 2) : 0;
    if (!s2) {
      reader_failed(st, (en ? "Error Exceed limitation od set number. Limit=" : "エラー上限超えており、拡張が必要。 上限=") +
                            dec(st.app.node_ele_set));
      return finish();
    }
    const std::int32_t split = elem_base + std::int32_t(std::min<std::int64_t>(internal, faces_read));
    for (std::int32_t e = elem_base + 1; e <= split; ++e) m.set_member[e][s1] = 1;
    for (std::int32_t e = split + 1; e <= m.elem_count; ++e) m.set_member[e][s2] = 1;
  }
  if (f1.form1_read.Read_Foam.checked) {
    f1.form1_solver.Rsol_Blue.set_checked(true);
    if (st.handlers.solve_color_set) st.handlers.solve_color_set(st);
  }
  finish();
}

}  // namespace importer
