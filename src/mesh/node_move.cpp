#include "mesh/node_move.h"

#include <array>
#include <string>

#include "core/state.h"
#include "mesh/node_numbers.h"
#include "script/command_vars.h"
#include "script/expression.h"
#include "script/if_statements.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "script/tokenizer.h"
#include "script/variable_cmd.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace mesh {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

const gui::StringList& script_lines(const State& st) { return st.forms.form2.memo_macro.lines; }

bool cylindrical(const State& st) { return st.mesh.coord_sys[0] == kCoordCylindrical; }

// The node-variable families a text uses.
struct Families {
  std::int32_t sel = 0, mot = 0;
  void count(const std::string& text) {
    sel += num_buf(text, "sel");
    mot += num_buf(text, "mot");
  }
  // False (with the message) when both are used.
  bool single(State& st, std::int32_t i) const {
    if (sel == 0 || mot == 0) return true;
    script::say(st, i, "error error. Use of both xmot and xsel is not acceptable",
                "エラー　混在はできません　どちらかに統一願います");
    return false;
  }
};

// The node's present coordinates into the variables of the family the command uses.
void set_node_variables(State& st, std::int32_t line, std::int32_t k, const Families& f) {
  if (f.mot > 0)
    script::Set_hensuu_zah2(st, line, k);
  else
    script::Set_hensuu_zah1(st, line, k);
}

// Evaluates the three coordinate texts into node k's slots, one after the other (a later text
// sees the slots written before it), and stores the place; in a cylindrical system the values
// are (r, theta, z). False, with the node's place restored, when an evaluation fails.
bool move_node(State& st, std::int32_t line, std::int32_t k, const std::array<std::string, 3>& texts) {
  double* p = st.model.node_xyz[std::size_t(k)];
  const std::array<double, 3> before{p[1], p[2], p[3]};
  const bool error_before = st.script_error;
  for (int a = 0; a < 3; ++a) p[a + 1] = script::Buf_To_Float(st, line, texts[std::size_t(a)]);
  if (!error_before && st.script_error) {
    p[1] = before[0], p[2] = before[1], p[3] = before[2];
    return false;
  }
  if (cylindrical(st)) {
    const core::Point3 g = script::Define_xyz(st, p[1], p[2], p[3]);
    p[1] = g[0], p[2] = g[1], p[3] = g[2];
  }
  return true;
}

bool blank_or_comment(const std::string& raw, const State& st) {
  return raw.size() <= 2 || st.script.script_items[0] == "!";
}

// Whether a block line (split without rewriting) is one the block may hold.
bool acceptable(State& st) {
  const std::string w0 = script::lower_ascii(item(st, 0));
  if (w0 == "変数" || w0 == "temp") return true;
  if (w0 == "if" && script::lower_ascii(item(st, 2)) == "then") {
    const std::string w3 = script::lower_ascii(item(st, 3));
    if (w3 != "begin" && w3 != "goto") return true;
  }
  const std::string fields = script::lower_ascii(item(st, 0) + "," + item(st, 1) + "," + item(st, 2));
  for (const char* name : {"xsel", "ysel", "zsel", "xmot", "ymot", "zmot"})
    if (fields.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace

std::int32_t num_buf(const std::string& text, const std::string& word) {
  const std::string low = script::lower_ascii(text);
  std::size_t at = low.find(word);
  if (at == std::string::npos) return 0;
  const std::size_t bang = low.find('!');
  if (bang != std::string::npos && bang < at) return 0;
  std::int32_t n = 0;
  for (; at != std::string::npos; at = low.find(word, at + word.size())) ++n;
  return n;
}

std::int32_t set_node_movem(State& st, std::int32_t i) {
  // 1. Something to move.
  if (num_nsel(st) == 0) {
    script::Write_Message(st, i, "エラー　節点が選択されていません。");
    return i;
  }
  // 2. Short form.
  if (script::lower_ascii(item(st, 1)) != "start") {
    set_node_move_1(st, i);
    return i;
  }

  // 3. Block form: find the end line and check the lines before it.
  script::Write_Message(st, i, "節点移動処理を開始");
  const auto& lines = script_lines(st);
  const std::int32_t last_run = std::int32_t(lines.count()) - 2;  // the last memo line never runs
  std::int32_t end_line = -1, last_blank = -1;
  bool accepted = false, refused = false;
  for (std::int32_t j = i + 1; j <= i + 30 && j <= last_run; ++j) {
    const std::string& raw = lines[std::size_t(j)];
    script::Define_buf2x(st, -j, raw);
    if (script::lower_ascii(item(st, 1)) == "end") {
      end_line = j;
      break;
    }
    if (blank_or_comment(raw, st)) {
      last_blank = j;
      continue;
    }
    if (!accepted && !acceptable(st)) {
      script::Write_Message(st, j, "エラー　節点移動では、等式　又は　if文　(if,x>0,then,a=1など)　のみ記述可能です");
      refused = true;
      continue;
    }
    accepted = true;
    st.script.run.kansuu += 1.0;
  }

  // 4.-5. Refusals; nothing is moved.
  if (end_line < 0) {
    script::Write_Message(st, i, "エラー　節点移動,end　を設定されていません");
    return i;
  }
  if (refused) return end_line;
  if (last_blank == end_line - 1) {
    script::Write_Message(st, i, "エラー　節点移動では、end 手前一行（のみ）は、空白文・コメント文を利用できません。");
    return end_line;
  }
  if (end_line == i + 1) {
    script::say(st, i, "ERROR ERROR No line of coordinates between start and end of the node move",
                "エラー　節点移動の start と end の間に座標の行がありません");
    return end_line;
  }

  // 6. Run the block for every selected node.
  set_node_move(st, i, i + 1, end_line - 1);
  script::Write_Message(st, end_line, "節点移動処理を終了");
  return end_line;
}

void set_node_move_1(State& st, std::int32_t i) {
  const std::array<std::string, 3> texts{item(st, 1), item(st, 2), item(st, 3)};
  if (texts[0].empty() || texts[1].empty() || texts[2].empty()) {
    script::Write_Message(st, i, "エラー　start　を入力して下さい");
    return;
  }
  // 2.1 One family of node variables.
  Families f;
  for (const auto& t : texts) f.count(t);
  if (!f.single(st, i)) return;

  // 2.2 Every selected node in index order; messages of the first node only.
  for (int w = 7; w <= 9; ++w) st.mesh.xyz_work[std::size_t(w)] = 0.0;
  bool first = true;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) {
    if (!node_selected(st, k)) continue;
    const std::int32_t line = first ? i : -i;
    first = false;
    set_node_variables(st, line, k, f);
    // The coordinates are evaluated with the line itself for every node: a value that fails for
    // a later node is reported, not only the run stopped.
    if (!move_node(st, i, k, texts)) return;
  }

  // 2.3 Report.
  script::Write_Message(st, i,
                        "選択節点を移動させました  " + texts[0] + " , " + texts[1] + " , " + texts[2] +
                            (f.sel > 0 ? " sel" : f.mot > 0 ? " mot" : ""));
}

void set_node_move(State& st, std::int32_t i, std::int32_t first, std::int32_t last) {
  const auto& lines = script_lines(st);
  // 6.1 Fresh variable places; the progress bar over the node indices.
  for (int w = 7; w <= 9; ++w) st.mesh.xyz_work[std::size_t(w)] = 0.0;
  const std::int32_t count = st.model.node_count;
  ProgressShown bar(st, count);

  // 6.2 One family of node variables over the whole block.
  Families f;
  for (std::int32_t j = first; j <= last; ++j) f.count(lines[std::size_t(j)]);
  if (!f.single(st, i)) return;

  // 6.3 Every selected node: the block's lines, then its last line's three coordinates.
  const std::int32_t s = count / 3;
  bool first_node = true;
  for (std::int32_t k = 1; k <= count; ++k) {
    if (s >= 1 && k % s == s / 2 + 1) bar.at(k);
    if (!node_selected(st, k)) continue;
    const bool quiet = !first_node;
    first_node = false;
    set_node_variables(st, quiet ? -i : i, k, f);
    const bool error_before = st.script_error;
    for (std::int32_t j = first; j < last; ++j) {
      const std::string& raw = lines[std::size_t(j)];
      script::Define_buf2x(st, j, raw);
      if (blank_or_comment(raw, st)) continue;
      const std::string w0 = script::lower_ascii(item(st, 0));
      const std::int32_t line = quiet ? -j : j;
      if (w0 == "変数" || w0 == "temp")
        script::Set_hensuu(st, line);
      else
        script::Set_If_then(st, line);
    }
    if (!error_before && st.script_error) return;
    script::Define_buf2x(st, -last, lines[std::size_t(last)]);
    const std::array<std::string, 3> texts{item(st, 0), item(st, 1), item(st, 2)};
    if (!move_node(st, i, k, texts)) return;
  }
}

}  // namespace mesh
