/*
 * Turns a topic word into a key of the "commands" table and has the rows of that key written into
 * the help text area. Each chooser only maps a word to a key, or to an empty string, and its
 * writer hands a non-empty key and the unaltered word to write_command_text. A word that no test
 * takes therefore leaves the text area as it was. The prefix tests count bytes, two to each
 * Japanese character.
 */
#include "help/reference_texts.h"

#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "help/help_window.h"

namespace help {

namespace {

std::string head(const std::string& s, std::size_t n) { return first_bytes(s, n); }
std::string tail(const std::string& s, std::size_t n) { return last_bytes(s, n); }

}  // namespace

void write_command_text(State& st, const std::string& key, const std::string& word) {
  if (!write_rows(st, "commands", key, word)) put_line(st, 3, not_available(st));
}

std::string byouga_key(const std::string& line0) {
  const std::string f = head(line0, 4);
  if (f == "アイ") return "アイテム";
  if (f == "ボタ") return "ボタン名";
  if (f == "描画") return "描画";
  return {};
}

void Set_byouga_help(State& st) {
  const auto& lines = st.forms.help.list_top.lines;
  const std::string line0 = lines.count() > 0 ? lines[0] : std::string();
  const std::string key = byouga_key(line0);
  if (!key.empty()) write_command_text(st, key, line0);
}

namespace form14 {

std::string setumei_key(const std::string& w) {
  if (w == "ファイル名変更") return w;
  const std::string low = core::lower_ascii(w);
  if (head(w, 4) == "スム") return "スムージング";
  if (one_of(w, {"パラメータ図示", "要素削除", "節点番号圧縮", "節点マージ", "節点番号", "節点削除"})) return w;
  // The last three bytes alone pick between the two attribute texts, whatever their letter case:
  // 要素属性Elf gives the ELF text, any other ending the number text.
  if (head(w, 8) == "要素属性") return core::lower_ascii(tail(w, 3)) == "elf" ? "要素属性ELF" : "要素属性番号";
  if (one_of(w, {"材料番号", "要素タイプ番号", "ファイル入力"})) return w;
  if (head(w, 14) == "スクリプトバー" || head(w, 10) == "データバー") return "スクリプトバージョン";
  if (head(w, 8) == "選択許容") return "選択許容値";
  if (head(w, 10) == "出力メニュ") return "出力メニュー表示";
  if (w == "計算ソフト") return w;
  if (head(w, 12) == "パラメータフ") return "パラメータファイル名";
  if (one_of(w, {"要素角度チェック", "桁設定", "出力", "節点出力", "節点出力カード", "要素出力カード", "要素出力"}))
    return w;
  // Control words must match whole, but in any letter case: "LoopEnd" gives the key "loopend".
  if (one_of(low, {"loop", "loopend", "if", "endif", "goto", "repeat"})) return low;
  if (head(w, 4) == "エラ") return "エラー表示";
  return {};
}

void show_setumei_text(State& st, const std::string& item) {
  const std::string key = setumei_key(item);
  if (!key.empty()) write_command_text(st, key, item);
}

std::string setumei_2_key(const std::string& w) {
  if (head(w, 4) == "項目") return "項目設定";
  if (head(w, 4) == "輪郭") return "輪郭補間";
  if (one_of(w, {"全体系", "球座標", "警告表示", "配列並替", "節点", "要素", "要素コピー"})) return w;
  if (head(w, 4) == "quit") return "quit";
  if (head(w, 4) == "最短") return "最短補間";
  if (one_of(w, {"円筒系", "円筒座標", "配列定義"})) return w;
  return {};
}

void show_setumei_text_2(State& st, const std::string& item) {
  const std::string key = setumei_2_key(item);
  if (!key.empty()) write_command_text(st, key, item);
}

void setten_sentaku(State& st) { write_command_text(st, "節点選択", "節点選択"); }
void youso_sentaku(State& st) { write_command_text(st, "要素選択", "要素選択"); }

}  // namespace form14

}  // namespace help
