/*
 * Shows the help for one command word. route_row turns the word into a row number,
 * show_setumei_text uses that number to choose the one writer that fills the text lines, and
 * list_idou then picks the pictures and splits the height between text and picture panel. All of
 * them work on the shared form st.forms.help, and the pictures are loaded last, once the visible
 * ones are settled.
 */
#include "help/command_help.h"

#include <algorithm>

#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/help_data.h"
#include "help/help_window.h"
#include "help/pictures.h"
#include "help/reference_texts.h"

namespace help {

namespace {

std::string first(const std::string& s, std::size_t n) { return first_bytes(s, n); }
std::string last(const std::string& s, std::size_t n) { return last_bytes(s, n); }
bool any_of(const std::string& s, std::initializer_list<const char*> keys) { return one_of(s, keys); }

// The key of the entry's own texts (rows 12 to 22).
const char* own_text(int row) {
  // Indexed by row - 12, so the order must follow the numbers route_row returns for rows 12 to 22.
  // Spellings with a full-width Ｒ share the key with the plain R.
  static const char* const keys[] = {"変数",     "パラメータ変更", "パラメータ警告", "パラメータ", "節点移動", "節点コピー",
                                     "節点補間", "対称コピー",     "補間座標系",     "Rカバー",    "Rカバー分割数"};
  return row >= 12 && row <= 22 ? keys[row - 12] : nullptr;
}

}  // namespace

// The first test that holds wins, so moving one can reroute words. Lengths are in bytes, two per
// Japanese character: first(w, 4) is two characters. パラメータファイル, for example, ends in イル and gets
// row 4 before the parameter tests see it.
int route_row(const std::string& w) {
  const std::string f4 = first(w, 4), f6 = first(w, 6), f8 = first(w, 8), l4 = last(w, 4);
  const std::string low = core::lower_ascii(w), low4 = first(low, 4), low6 = first(low, 6);
  if (f4 == "描画" || low4 == "draw" || f4 == "アイ" || f4 == "ボタ") return 1;
  if (f4 == "最短" || l4 == "quit" || any_of(w, {"節点", "要素", "警告表示", "要素コピー"}) || f4 == "配列") return 2;
  if (f4 == "項目" || f4 == "円筒" || f4 == "全体" || any_of(w, {"球座標", "輪郭補間"})) return 3;
  if (l4 == "出力" || f8 == "ファイル" || f8 == "選択許容" || f4 == "出力" || l4 == "イル" || l4 == "ョン" ||
      f8 == "要素角度" || f4 == "スム" || f8 == "データバ" || f8 == "計算ソフ" || l4 == "ル名")
    return 4;
  if (f4 == "エラ" || l4 == "削除" || l4 == "図示" || any_of(w, {"節点マージ", "節点番号圧縮", "節点番号"})) return 5;
  if (f8 == "要素属性" || w == "材料番号" || f8 == "要素タイ") return 6;
  if (w == "桁設定" || l4 == "ード") return 7;
  if (w == "要素選択" || low6 == "elemse") return 8;
  if (w == "節点選択" || low6 == "nodese") return 9;
  if (any_of(low, {"if", "endif", "loopend", "loop"})) return 10;
  if (any_of(low, {"repeat", "goto", "end"})) return 11;
  if (f4 == "変数") return 12;
  if (l4 == "変更") return 13;
  if (f4 == "パラ" && l4 == "警告") return 14;
  // The limit of 12 bytes, six Japanese characters, keeps longer words that merely begin like a
  // parameter out of this row.
  if (w.size() <= 12 && (f6 == "パラメ" || f4 == "定数")) return 15;
  if (w == "節点移動") return 16;
  if (f4 == "節点" && last(w, 6) == "コピー") return 17;
  if (any_of(w, {"節点補間", "節点の補間"})) return 18;
  if (w == "対称コピー") return 19;
  if (w == "補間座標系") return 20;
  if (any_of(w, {"Rカバー", "Ｒカバー"})) return 21;
  if (any_of(w, {"Ｒカバー分割数", "Rカバー分割数"})) return 22;
  return 0;
}

void show_setumei_text(State& st, const std::string& item) {
  auto& h = st.forms.help;
  // 1.
  for (int k = 3; k <= 20; ++k) put_line(st, k, "");
  // 3-4.
  put_line(st, 0, item);
  h.caption = (st.english_ui ? "HELP introduction of Detail of Scipt " : "HELP スクリプト命令語説明　　") + item;
  // 5. One writer or none.
  const int row = route_row(item);
  // Rows 8 and 9 have writers of their own and must be tested before the range 4 to 11 that
  // contains them. Row 0 has no key in own_text, so only the title is shown.
  if (row == 1) Set_byouga_help(st);
  else if (row == 2 || row == 3) form14::show_setumei_text_2(st, item);
  else if (row == 8) form14::youso_sentaku(st);
  else if (row == 9) form14::setten_sentaku(st);
  else if (row >= 4 && row <= 11) form14::show_setumei_text(st, item);
  else if (const char* key = own_text(row)) write_command_text(st, key, item);
  // 6.
  list_idou(st, item);
  load_pictures(st);
}

void list_idou(State& st, const std::string& w) {
  auto& h = st.forms.help;
  const int H = h.height;
  // Sets only the text height; the panel is fitted to it at the end, after the last case has had
  // its say.
  auto height = [&](int v) { h.list_top.height = v; };
  auto show = [&](std::initializer_list<const char*> names) {
    h.Panel1.visible = true;
    for (const char* n : names) h.picture(n).visible = true;
  };
  // 1.
  h.Panel1.visible = false;
  const std::string low = core::lower_ascii(w);
  // 2. The first case that holds.
  if (first(w, 6) == "Ｒカバ" || first(w, 5) == "Rカバ" || first(low, 6) == "rcover") {
    // The prefixes tested are 6 bytes with a full-width Ｒ and 5 with a plain R, which takes one
    // byte. min caps the text at 400 and leaves at least 100 of the window height in smaller
    // windows.
    height(std::min(H - 100, 400));
    h.Panel1.visible = true;
    auto& rk = h.picture("Rcover_Rkaku");
    if (w == "Ｒカバー分割数" || w == "Rカバー分割数" || low == "rcover_ij") {
      show({"Rcover_iRA", "Rcover_H"});
      rk.left = 271;
      h.Rcover_kakuL.caption = "Rカバー分割数　     　      Rカバー分割数   平面作成時 入力①②の設定";
    } else {
      show({"Rcover"});
      rk.left = 310;
      h.Rcover_kakuL.caption = "Rカバー    　       　　Rカバー分割数 平面作成時 入力①②の設定";
    }
    // Replaces either Japanese caption set above, so it has to come after both.
    if (st.english_ui) h.Rcover_kakuL.caption = "Rcover                  Setting of Making of Hole";
    h.Rcover_kakuL.left = 100;
    rk.visible = true;
    h.Rcover_kakuL.visible = true;
  } else if (w == "要素" || w == "要素コピー" || low == "elem" || low == "elem_copy" || low == "elemcopy") {
    // At H = 600 the element entry gets 300 and the copy entry 400; at H = 420 they get 270 and
    // 320.
    height(w == "要素" || low == "elem" ? std::min(H - 150, 300) : std::min(H - 100, 400));
    show({"Image_elem"});
  } else if (first(w, 12) == "パラメータフ") {
    height(std::min(H - 100, 400));
    show({"yomikomi", "yomikomi_2"});
  } else if (w == "ファイル入力") {
    height(std::min(H - 100, 400));
    show({"double_click"});
  } else if (w == "If" || first(w, 4) == "loop" || w == "endif") {
    height(w == "If" ? std::min(H - 150, 470) : std::min(H - 150, 370));
    show({"auto_indent"});
  } else if (first(w, 4) == "スク") {
    height(std::min(H - 150, 370));
    show({"Image_hyoujikanren_1"});
  } else if (w == "quit") {
    height(std::min(H - 100, 300));
    show({"Image_Debug_2", "Image_Debug_3", "zahyou_jiku"});
  } else if (w == "節点マージ") {
    height(std::min(H - 150, 250));
    show({"mesh_kyoukai_setten", "mesh_kyoukai_batu"});
    auto& a = h.picture("mesh_kyoukai_setten");
    // Stacks the second picture directly below the first.
    h.picture("mesh_kyoukai_batu").top = a.top + a.height;
  }
  // 3. Each further case on its own; a later one overrides the height.
  if (first(w, 4) == "アイ" || first(w, 4) == "ボタ" || w == "描画") {
    // Here max sets a floor: the text keeps at least 300 and gets more once H exceeds 680, for
    // example 420 at H = 800.
    height(std::max(H - 380, 300));
    show({"teikei_1", "teikei_2"});
    auto &t1 = h.picture("teikei_1"), &t2 = h.picture("teikei_2");
    t2.top = t1.top;
    t2.left = 3;
    // teikei_1 stands to the right of teikei_2 with a gap of 2, so teikei_2 must be placed first.
    t1.left = t2.left + t2.width + 2;
  }
  if (w == "節点コピー" || low == "nodecopy" || low == "node_copy") {
    height(std::max(H - 380, 300));
    show({"Image_nodecopy"});
  }
  if (w == "節点補間" || low == "nodefill" || low == "node_fill") {
    height(std::max(H - 500, 300));
    show({"image_nodefill"});
  }
  if (w == "最短補間") {
    height(std::max(H - 500, 200));
    show({"Image_shortcut"});
  }
  // 4.
  if (h.Panel1.visible) {
    // Needs the final text height: with the text at 40 and 300 high, the panel starts at 343 and
    // runs down to hh above the client bottom. Without pictures the text takes the height of the
    // tab instead.
    h.Panel1.top = h.list_top.top + h.list_top.height + 3;
    h.Panel1.height = h.client_h - h.Panel1.top - h.hh;
  } else {
    h.list_top.height = h.TabControl1.height - h.ListBox1.top - 3;
  }
}

}  // namespace help
