/*
 * Rewrites script lines so that their command words are English. A conversion has Define_buf2x
 * split the line into st.script.script_items, swaps command words through english_word and joins
 * the items back into text. The item array is shared state that the next split refills, so
 * whatever is needed from a line must be read or copied before then. henkan_text and
 * translate_english apply the two conversions to a copy of the memo's lines and assign the result
 * back; the second also carries a nesting level from line to line.
 */
#include "script/english_words.h"

#include "core/state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "script/command_tables.h"
#include "script/script_state.h"
#include "script/script_window_text.h"
#include "script/tokenizer.h"

namespace script {

namespace {

// Row order matters, because some names occur in more than one row. エラー表示 stands in both the ERROR
// and the warning row: if ERROR runs, the word has already changed when the warning row is
// compared, so the later row takes it only when ERROR does not run.
constexpr HenkanRow kHenkan[] = {
    {"input_file", "ファイル入力", ""},
    {"sversion", "スクリプトバージョン", ""},
    {"parameterfile", "パラメーターファイル", "パラメータファイル名"},
    {"tolerance", "選択許容値", "座標許容値"},
    {"tolerance", "許容座標値", ""},
    {"draw", "描画", ""},
    {"item", "アイテム", ""},
    {"button", "ボタン設定", "ボタン名"},
    {"smoozing", "スムージング", ""},
    {"para", "パラメーター", "パラメータ"},
    {"temp", "変数設定", "変数"},
    {"nodesel", "節点選択", "節点の選択"},
    {"elemsel", "要素選択", "要素の選択"},
    {"define_dimension", "配列定義", ""},
    {"para", "定数", ""},
    {"Group", "項目設定", ""},
    {"Change_File_Name", "ファイル名変更", "ファイル名_変更"},
    {"change_para", "パラメーター変更", "パラメータ変更"},
    {"change_para", "パラメーター変更", "パラメータ変更_2"},
    {"changed", "定数置換", ""},
    {"changed_para", "パラメーター警告", "パラメータ警告"},
    {"spherical", "球座標（暫定）", "球座標"},
    {"cylind", "円筒座標", ""},
    {"cylind_coordinate", "円筒系", ""},
    {"global", "全体座標", "全体系"},
    {"global", "通常座標", ""},
    {"node", "節点", ""},
    {"nodecopy", "節点のコピー", "節点コピー"},
    {"nodefill", "節点の補間", "節点補間"},
    {"shapefill", "輪郭補間", ""},
    {"symmcopy", "対称コピー", ""},
    {"", "要素属性ELF", ""},
    {"moveNode", "節点移動", "節点の移動"},
    {"fcoordinate", "補間座標系", "補間座標"},
    {"rcover", "Rカバー", "Ｒカバー"},
    {"rcover_ij", "Rカバー分割数", "Ｒカバー分割数"},
    {"NodeCompress", "節点番号圧縮", ""},
    {"node_merge", "節点マージ", "節点のマージ"},
    {"elem_merge", "要素マージ", "要素のマージ"},
    {"node_delete", "節点削除", ""},
    {"elemdelete", "要素削除", ""},
    {"connect", "接続要素作成", ""},
    {"flatsurface", "面要素作成", ""},
    {"elem", "要素", ""},
    {"elem_check", "要素角度チェック", ""},
    {"elemcopy", "要素のコピー", "要素コピー"},
    {"real", "要素属性番号", "属性番号"},
    {"mat", "要素材料番号", "材料番号"},
    {"type", "要素タイプ番号", "要素タイプ"},
    {"ERROR", "エラー表示", "エラー"},
    {"set_solver", "計算ソフト", ""},
    {"Draw_parameter", "パラメータ図示", ""},
    {"short_cut", "最短補間", ""},
    {"format", "桁設定", ""},
    {"rapid", "高速処理", ""},
    {"output", "出力", ""},
    {"output_node", "節点出力", ""},
    {"output_elem", "要素出力", ""},
    {"output_node_card", "節点出力カード", ""},
    {"output_elem_card", "要素出力カード", ""},
    {"set_menu", "出力メニュー表示", "出力メニュー"},
    {"warning", "警告表示", "エラー表示"},
    {"DISP", "拘束", "拘束条件"},
};

// Changes A to Z only, so the bytes of a UTF-8 Japanese character, all above 127, pass through
// intact.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string lowered(std::string s) {
  for (char& c : s) c = lower(c);
  return s;
}

// A word that one of the dispatchers runs: the English table, or the Japanese one it falls
// back to.
bool runs(const std::string& english) {
  if (english.empty()) return false;
  const std::string w = lowered(english);
  const CommandWord word{english, w};
  return match_english(word).found || match_japanese(word).found;
}

// Rows whose English word runs, decided once.
struct Usable {
  bool row[std::size(kHenkan)] = {};
  Usable() {
    for (std::size_t j = 0; j < std::size(kHenkan); ++j) row[j] = runs(kHenkan[j].english);
  }
};

const Usable& usable() {
  // Built at the first call and kept, so the dispatcher tables are searched once per row and not
  // again for each word converted.
  static const Usable u;
  return u;
}

void replace_plus_markers(std::string& s) {
  for (std::size_t p = s.find(plus_marker); p != std::string::npos; p = s.find(plus_marker, p + 1))
    s.replace(p, plus_marker.size(), "+");
}

// The last item a converted line carries: at least 13, and every later one up to the last that
// is not empty (the tokenizer keeps twenty, and a conversion loses none).
std::size_t last_item(const State& st) {
  const auto& it = st.script.script_items;
  std::size_t last = 13;
  // Empty items before the last filled one still count: with 14 and 15 empty and 16 filled the
  // result is 16, and the joined line keeps item 16 in its place.
  for (std::size_t k = 14; k < it.size(); ++k)
    if (!it[k].empty()) last = k;
  return last;
}

bool lowered_equals(const std::string& s, const char* word) { return lowered(s) == word; }

}  // namespace

std::span<const HenkanRow> henkan() { return kHenkan; }

std::int32_t henkanh() { return std::int32_t(std::size(kHenkan)); }

std::string english_word(const std::string& word) {
  std::string w = word;
  const Usable& u = usable();
  for (std::size_t j = 0; j < std::size(kHenkan); ++j) {
    if (!u.row[j]) continue;
    // The comparison is exact, including case. A word already in English matches no Japanese name
    // and comes back unchanged, so converting a line twice does no harm to its command word.
    if (w == kHenkan[j].name1) w = kHenkan[j].english;
    if (*kHenkan[j].name2 && w == kHenkan[j].name2) w = kHenkan[j].english;
  }
  return w;
}

std::string henkan_line(State& st, std::int32_t i, const std::string& line) {
  Define_buf2x(st, i, line);
  auto& it = st.script.script_items;
  // Besides empty lines this catches "if", which has two bytes: the line is returned as typed, not
  // in comma form.
  if (it[0].size() < 3) return line;
  it[0] = english_word(it[0]);
  std::string out = it[0];
  // Nothing is trimmed here: a command with only items 1 and 2 filled ends in eleven commas, one
  // for each of items 3 to 13.
  for (std::size_t k = 1, last = last_item(st); k <= last; ++k) out += "," + it[k];
  // A typed plus inside quotes comes back as it was; left as the marker the line would be refused.
  replace_plus_markers(out);
  return out;
}

void henkan_text(State& st) {
  auto& memo = st.forms.form2.memo_macro;
  std::vector<std::string> lines = memo.lines.items();
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = henkan_line(st, std::int32_t(i), lines[i]);
  memo.lines.assign(std::move(lines));
}

std::string translate_english_buf(State& st, const std::string& buf_moto) {
  if (buf_moto.size() <= 2) return buf_moto;
  Define_buf2x(st, -1, buf_moto);
  auto& it = st.script.script_items;
  std::string out;
  // 変数 with items a and 5 becomes "a=5". With item 3 filled the line takes the other branch, where
  // the word is looked up in the table like any other.
  if (it[0] == "変数" && it[3].empty()) {
    out = it[1] + "=" + it[2];
  } else {
    const bool if_line = lowered_equals(it[0], "if");
    for (std::size_t k = 0; k <= 5; ++k) {
      // The test for k == 0 comes first, so it[k - 1] is not read before the array. In an if line
      // with "then" in item 2, item 3 is converted as a command word; a command beyond item 5 is
      // not reached.
      const bool candidate =
          k == 0 || (if_line && (lowered_equals(it[k - 1], "then") || lowered_equals(it[k - 1], "else")));
      if (candidate && it[k].size() >= 2) it[k] = english_word(it[k]);
    }
    // Items 0 to 13 only: a line with more than thirteen arguments loses the rest.
    for (std::size_t k = 0; k <= 13; ++k) out += it[k] + ",";
    // Cuts the commas of empty trailing items. After a final ", " the space goes first and the
    // comma in the next round, so "node,1, ,," ends as "node,1".
    while (!out.empty() && (out.back() == ',' || (out.size() >= 2 && out.compare(out.size() - 2, 2, ", ") == 0)))
      out.pop_back();
  }
  replace_plus_markers(out);
  return out;
}

void translate_english_lines(State& st, std::vector<std::string>& lines) {
  std::size_t last = 10;
  bool any = false;
  for (std::size_t j = 0; j < lines.size(); ++j)
    if (!lines[j].empty()) last = j, any = true;
  if (!any) last = 10;
  int level = 0;
  for (std::size_t j = 0; j <= last && j < lines.size(); ++j) {
    const std::string line = lines[j];
    if (line.size() <= 2) continue;
    Define_buf2x(st, -1, line);
    if (st.script.script_items[0] == "!") continue;
    const std::string& w = st.script.script_items[0];
    // The level drops before the line is indented, so a closing line stands level with its opener.
    // w refers to the shared item 0, which translate_english_buf refills, so it must not be used
    // after that call.
    if (lowered(w.substr(0, 7)) == "loopend" || lowered_equals(w, "endif")) --level;
    std::string converted = translate_english_buf(st, line);
    std::string indent;
    for (int k = 0; k < level; ++k) indent += "   ";  // a level below 1 indents nothing
    lines[j] = indent + converted;
    // The converted line decides what it opens: a loop, or an if whose item 3 is begin (an if
    // with a condition joined by and opens nothing, though its endif closes a level).
    Define_buf2x(st, -1, converted);
    const auto& it = st.script.script_items;
    const std::string v = lowered(it[0]);
    // Excluding "loope" keeps a loopend line from opening a level again. A loop at level 0 puts
    // its body at three spaces, and an if with begin inside it puts its own at six.
    if (v.starts_with("loop") && !v.starts_with("loope")) ++level;
    if (v == "if" && lowered_equals(it[3], "begin")) ++level;
  }
}

void translate_english(State& st) {
  auto& memo = st.forms.form2.memo_macro;
  std::vector<std::string> lines = memo.lines.items();
  translate_english_lines(st, lines);
  memo.lines.assign(std::move(lines));
}

}  // namespace script
