/*
 * Lays out the help window for a chosen topic title: it writes the text from the table of the
 * title's group, makes the fitting pictures visible, and sizes the text area and the picture panel
 * under it. Titles are recognised by long chains of tests on their exact bytes, Japanese and
 * English side by side, where some tests end the chain and others let it run on. Any new height of
 * the text area has to be settled before place_panel, which measures from it. Pictures are only
 * switched visible by the layout routines; load_pictures supplies the pixels afterwards.
 */
#include "help/topics.h"

#include <algorithm>

#include "core/number_format.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "help/command_help.h"
#include "help/examples.h"
#include "help/help_window.h"
#include "help/pictures.h"
#include "help/reference_texts.h"

namespace help {

namespace {

ui::THELP& win(State& st) { return st.forms.help; }

bool begins(const std::string& s, const char* k) { return s.rfind(k, 0) == 0; }
// Compares exactly the last 4 bytes, so k has to be two double-byte characters; a longer k would
// never match.
bool ends(const std::string& s, const char* k) { return last_bytes(s, 4) == k; }
bool contains(const std::string& s, const char* k) { return core::bufcheck_buf(s, k); }

void show(State& st, std::initializer_list<const char*> pictures) {
  auto& h = win(st);
  for (const char* n : pictures) h.picture(n).visible = true;
}

// The picture panel from 3 below the text area to the bottom of the list column.
void place_panel(State& st) {
  auto& h = win(st);
  // Example: a text area at 30 with height 200 puts the panel at 233; with the tab control at 0
  // and a list at 30 that is 500 high, the column ends at 530 and the panel gets 297.
  h.Panel1.top = h.list_top.top + h.list_top.height + 3;
  h.Panel1.height = h.TabControl1.top + h.ListBox1.top + h.ListBox1.height - h.Panel1.top;
}

void place_zahyou_menu(State& st) {
  auto& h = win(st);
  auto& z = h.picture("zahyou_menu");
  z.visible = true;
  z.left = 1;
  // Stands 3 above the bottom of the panel but no lower than 328: with a menu 120 high, a panel of
  // 400 gives 277, and one of 600 gives 328 instead of 477.
  z.top = std::min(h.Panel1.height - z.height - 3, 328);
}

// The live start-up panel with the panel-width box filled in.
void enlargement(State& st) {
  auto& h = win(st);
  h.Panel18.visible = true;
  h.picture("kakudai").visible = true;
  h.Edit46.visible = false;
  h.Edit21.set_text("188");
  h.Edit20.color = h.Edit21.color = core::RColor(255, 205, 200);
}

void touroku(State& st) {
  auto& h = win(st);
  show(st, {"Image_touroku", "Image_touroku_mis"});
  h.image_touroku_mis2.visible = true;
  h.image_touroku_mis2.color = core::RColor(255, 200, 130);
}

void write(State& st, const char* table, const std::string& key, const std::string& word) {
  // The result of write_rows is dropped, so unlike in write_command_text a missing key brings no
  // message that the text is not available.
  write_rows(st, table, key, word);
}

// The second group of main-operation tests: the first that holds writes its topic and ends the
// group, but for the two that let it go on.
void main_ops_b(State& st, const std::string& k) {
  auto& h = win(st);
  const std::string low = core::lower_ascii(k);
  const int H = h.height;
  // The comma chains below run from left to right: the text is written first, then pictures are
  // shown or moved, and the return ends the group.
  auto t = [&](const char* key) { write(st, "main_ops", key, k); };
  if (k == "Draw Elemets border") return t(k.c_str()), show(st, {"mesh_kyoukai_batu"}), void(h.picture("mesh_kyoukai_batu").top = 5);
  if (begins(k, "Set Size") || begins(k, "モデル規模")) {
    t(begins(k, "Set Size") ? "Set Size Limitation" : "モデル規模の設定");
    show(st, {"Image_start"});
    h.list_top.height = std::min(H - 100, 400);
    return;
  }
  if (begins(k, "連続保存")) return t("連続保存機能");
  if (k == "スクリプトの起動" || begins(k, "仮作成")) return t("スクリプトの起動");
  if (begins(k, "メッシュ境")) return t("メッシュ境界表示"), show(st, {"mesh_kyoukai_batu"}), void(h.picture("mesh_kyoukai_batu").top = 5);
  if (ends(k, "共有")) return t("節点要素共有"), show(st, {"mesh_kyoukai_setten"});
  if (begins(k, "スクリプトウ") || begins(k, "スクリプト読")) return t("スクリプトウインドウ"), show(st, {"debag_1"});
  if (begins(low, "image")) t("Image of select area & draw models");  // and the group goes on
  if (low == "draw model" || low == "draw nodes" || low == "draw elements") {
    t("Draw model");
    h.image_idou.visible = true;
    show(st, {"setten_sel_1"});
    return;
  }
  if (k == "スクリプトの一時的な実行") return t(k.c_str());
  if (contains(k, "タスク") || contains(k, "task")) return t("２タスク目の起動");
  if (ends(k, "拡大")) return t("モデル表示パネル拡大"), enlargement(st);
  // The fixed part alone is 12 bytes (モデル 6, brackets 2, 抽出 4), so the size test takes only titles
  // with at least 6 bytes more. The low text area leaves more height to the panel, which is placed
  // afterwards.
  if (begins(k, "モデル(抽出)") && k.size() >= 18) {
    t("モデル(抽出)表示(理解のイメ-ジ図)");
    h.list_top.height = 115;
    return;
  }
  if (k == "モデル表示" || k == "節点表示") return t(k.c_str()), void(h.image_idou.visible = true);
  if (k == "節点番号表示" || low == "draw node number") return t(k.c_str()), show(st, {"Image_setten_1"});
  if (k == "座標軸表示" || low == "grobal local coordinate") {
    t(k == "座標軸表示" ? "座標軸表示" : "Grobal Local coordinate");
    show(st, {"Image_setten_1"});
    return place_zahyou_menu(st);
  }
  if (begins(k, "表示向登")) return t("表示向登録");
  if (begins(k, "Set(Define)")) return t("Set(Define) View"), show(st, {"Image8"});
  if (begins(k, "表示向設")) return t("表示向設定（登録視点で描画）"), show(st, {"Image3"}), void(h.image_idou.visible = true);
  if (begins(low, "draw from")) return t("Draw from defined View"), show(st, {"Image3"});
  if (begins(k, "要素")) return t("要素表示"), void(h.image_idou.visible = true);
  if (k == "パラメータ設定（数値設定）" || k == "パラメータ設定（モデル作成）") return t(k.c_str());
  if (begins(k, "パラメータ比")) return t("パラメータ比較（モデル別の差異確認機能）");
  if (begins(k, "パラメータ復")) t("パラメータ復元（保存データから）"), show(st, {"yomikomi", "yomikomi_2"});  // goes on
  if (begins(k, "オートイン")) return t("オートインデント");
  if (begins(low, "auto")) return t("Auto Indent");
  if (k == "Set Parametor from data") return t(k.c_str()), show(st, {"yomikomi", "yomikomi_2"});
  if (begins(k, "Compare")) return t("Compare Parametors");
  if (k == "Set Parameter" || k == "Set Parameter & Make Model") return t("Set Parameter"), show(st, {"Main_Top"});
  if (k == "Make Model") return t(k.c_str()), show(st, {"Main_Top"});
  if (k == "保存" || k == "計算の実行" || k == "Execute Solver") return t(k.c_str());
  if (k == "Save Data") return t(k.c_str()), show(st, {"Image7"});
  if (begins(k, "計算結果")) return t("計算結果読込み");
  if (begins(k, "Read Res")) return t("Read Result Data");
  if (begins(k, "ソルバ") || k == "Set Solver") {
    t(k == "Set Solver" ? "Set Solver" : "ソルバーの設定（初期のみ）");
    h.Panel10.visible = true;
    h.Panel10.left = 800;
    show(st, {"solver_j"});
    return;
  }
  if (begins(k, "画像の")) return t("画像のコピー＆ペースト");
  if (k == "Copy and Paste (Graphic)") return t(k.c_str()), show(st, {"copy_paste"});
}

// One test of the writing rules: K at byte 1, 2 or 3 of the key.
bool has_at_start(const std::string& s, const char* k) {
  // Three offsets allow for an indent: a half-width space puts the word at offset 1, a full-width
  // one at 2. The length check keeps both bytes in range, so an empty or one-byte title matches
  // nothing.
  for (std::size_t at = 0; at < 3 && at + 2 <= s.size(); ++at)
    if (s.compare(at, 2, k) == 0) return true;
  return false;
}

}  // namespace

void Panel_set_1(State& st, const std::string& buf) {
  auto& h = win(st);
  const std::string& k = buf;
  const std::string low = core::lower_ascii(k);
  auto t = [&](const char* key) { write(st, "main_ops", key, k); };
  // 1-3.
  h.list_top.height = std::min(h.height - 100, 200);
  // The height set above is a default that a matching topic below may replace, which is why the
  // panel is placed last.
  List_top_shokika(st);
  put_line(st, 0, k);
  // 4. Every test of the first group that holds writes.
  if (k == "Execute Script") t("Execute Script"), show(st, {"Main_Top"});
  // This topic leaves early and skips the second group, so it has to place the panel itself.
  if (begins(low, "execute") && contains(k, "temp")) {
    t("Execute Script(Temporary)");
    return place_panel(st);
  }
  if (k == "スクリプト記述" || k == "スクリプト表示") t(k.c_str());
  if (k == "Show Script") t("Show Script"), show(st, {"debag_1"});
  if (low == "setting script") t("Setting Script"), touroku(st);
  if (low == "debug") t("Debug"), show(st, {"Image_Debug_2", "Image_Debug_3", "zahyou_jiku"});
  if (begins(k, "デバ")) t("デバッグ"), show(st, {"Image_Debug_2", "Image_Debug_3", "zahyou_jiku"});
  if (k == "起動スクリプト登録") t("起動スクリプト登録");
  if (k == "Draw Elemets border-2") t("Draw Elemets border-2"), show(st, {"mesh_kyoukai_setten"});
  // 5.
  main_ops_b(st, k);
  // 6.
  place_panel(st);
}

void panel_set_1p(State& st, const std::string& buf) {
  auto& h = win(st);
  const std::string& k = buf;
  const std::string low = core::lower_ascii(k);
  auto& main_top = h.picture("Main_Top");
  // The chain sits in a lambda called on the spot, so that its returns end only the tests and the
  // two steps after it still run for each title.
  [&] {
    // 1.
    h.picture("setten_sel_1").top = 3;
    // 2.
    if (begins(k, "スクリプト読") || begins(k, "スクリプト表") || begins(k, "スクリプトウ")) {
      h.Panel16.visible = true;
      return;
    }
    // 3.
    if (begins(k, "仮作成")) main_top.width = 470, main_top.height = 276;
    else main_top.width = 708, main_top.height = 410;
    // 4-8.
    if (begins(k, "スクリプト記")) return show(st, {"scripw_1"});
    if (begins(k, "パラメータ設")) show(st, {"Main_Top"});
    if (begins(k, "パラメータ比") || begins(k, "Compare")) return show(st, {"sansho_para_panel"});
    if (begins(k, "パラメータ復")) return show(st, {"yomikomi", "yomikomi_2"});
    if (begins(k, "Auto") || begins(k, "オートイン")) return show(st, {"auto_indent"});
    // 9.
    if (ends(k, "拡大")) return enlargement(st);
    // 10.
    if (k == "節点番号表示" || k == "座標軸表示") {
      show(st, {"Image_setten_1"});
      if (k == "座標軸表示") place_zahyou_menu(st);
      return;
    }
    // 11-13.
    if (k == "モデル表示" || k == "節点表示" || k == "要素表示" || k == "Draw Elements")
      return show(st, {"zokusei_1", "setten_sel_1"});
    if (k == "スクリプトの起動" || begins(k, "仮作成")) return show(st, {"Main_Top"});
    if (k == "起動スクリプト登録") return touroku(st);
    // 14.
    if (begins(k, "表示向設")) show(st, {"Image3"});
    if (begins(k, "表示向登")) show(st, {"Image8"});
    // 15. A half-width or a full-width bracket may stand after "モデル".
    const bool extraction = begins(k, "モデル") && k.size() >= 20 &&
                            (k.compare(7, 4, "抽出") == 0 || k.compare(8, 4, "抽出") == 0);
    // モデル takes 6 bytes, so 抽出 starts at 7 after a half-width bracket and at 8 after a full-width
    // one; the minimum of 20 bytes keeps both compares in range.
    if (extraction || begins(low, "image")) {
      show(st, {"Image_NodeSEL_Image", "setten_sel_1"});
      // Moved down for this pair only; the next call sets it back to 3 before any test.
      h.picture("setten_sel_1").top = 320;
      return;
    }
    // 16-17.
    if (begins(k, "保存") || begins(k, "計算") || k == "Execute Solver" || begins(k, "Read Res")) show(st, {"Image7"});
    if (begins(k, "画像の") || k == "Copy and Paste (Graphic)") show(st, {"copy_paste"});
  }();
  // 18.
  st.gui.process_messages();
  // zokusei_2 follows zokusei_1, which is read after the pending messages have run, so that a
  // change made by them counts too.
  h.zokusei_2.visible = h.picture("zokusei_1").visible;
}

void Panel_set_3(State& st, const std::string& buf) {
  auto& h = win(st);
  const std::string& k = buf;
  const std::string low = core::lower_ascii(k);
  // With a tab control 600 high and the list at 30, a full-height text gets 567, while a brief one
  // gets 150, or less once the window is under 250 high.
  const int full = h.TabControl1.height - h.ListBox1.top - 3;
  const int brief = std::min(h.height - 100, 150);
  // Writes the text and sets the height together, so when several tests match, the last one
  // decides the height.
  auto t = [&](const char* key, int height) {
    write(st, "rules", key, k);
    h.list_top.height = height;
  };
  // 1-2.
  List_top_shokika(st);
  put_line(st, 0, k);
  // 3. Each test on its own; the English auto indent ends them.
  [&] {
    if (has_at_start(k, "Un")) t(" Unit", full);
    if (has_at_start(k, "単")) t(" 単位", full);
    if (k == "スクリプト記述ルール") t("スクリプト記述ルール", full);
    if (begins(low, "rule")) reidai_3(st, k);
    if (k == "記述方法") t("記述方法", brief);
    // The leading space is part of these titles and of their keys; without it the equality tests
    // fail.
    if (k == " Auto Indent") return t(" Auto Indent", brief), show(st, {"auto_indent"});
    if (k == " オートインデント") t(" オートインデント", brief), show(st, {"auto_indent"});
    if (k == " 直接記述") t(" 直接記述", brief);
    if (k == " ガイドを利用" || k == " ガイドを利用_2") {
      t(k.c_str(), brief);
      show(st, {"scripw_1"});
      // Uses the height that t() has just set: a tab control of 600 less 150 and 12 leaves the
      // picture 438.
      h.picture("scripw_1").height = h.TabControl1.height - h.list_top.height - 12;
    }
    // ダブルクリック contains クリック as well, so the longer word is tested first and the plain one only in
    // the else.
    if (contains(k, "ダブルクリ")) t(" ダブルクリック", brief), show(st, {"Image_click_e2"});
    else if (contains(k, "クリック")) t(" クリック", brief), show(st, {"Image_click_e"});
    if (begins(low, "how")) t("How to write down script", brief), show(st, {"Image_click_e"});
    if (k == " Click") t(" Click", brief), show(st, {"Image_click_e"});
    if (k == " Double Click") t(" Double Click", brief), show(st, {"Image_dclick_e"});
    if (k == " Write down Directry") t(" Write down Directry", brief), show(st, {"Image_click_e"});
    if (k == " Write down Using Guid") t(" Write down Using Guid", brief), show(st, {"Image_click_e2"});
  }();
  // 4.
  h.list_top.visible = true;
  place_panel(st);
}

void Panel_set_5(State& st, const std::string& buf) {
  auto& h = win(st);
  const std::string& k = buf;
  const std::string low = core::lower_ascii(k);
  auto t = [&](const char* key) { write(st, "prepost", key, k); };
  auto& t1 = h.picture("teikei_1");
  auto& t2 = h.picture("teikei_2");
  // Overrides the default positions, so it has to run after they are set: teikei_2 gives way to
  // kakudai, and teikei_1 moves flush against its right edge. With kakudai at 3 and 200 wide,
  // teikei_1 goes to 203.
  auto position_pictures = [&] {
    auto& kk = h.picture("kakudai");
    t2.visible = false;
    kk.visible = true;
    kk.top = t1.top;
    t1.left = kk.left + kk.width;
  };
  // 2-5.
  List_top_shokika(st);
  put_line(st, 0, k);
  h.Panel12.visible = true;
  t1.visible = t2.visible = true;
  t2.left = 3;
  t2.top = t1.top;
  t1.left = t2.left + t2.width + 2;
  h.list_top.height = std::min(h.height - 100, 350);
  h.Panel1.visible = true;
  // 6. Every test; a later match overwrites earlier lines.
  if (k == "定型処理ファイル名称") t("定型処理ファイル名称");
  if (k == "定型処理処理スクリプト記述方法") t("定型処理処理スクリプト記述方法");
  if (k == "定型処理パネルの位置") t("定型処理パネルの位置"), position_pictures();
  if (first_bytes(low, 4) == "name") t("Name of the Prepost Script");
  if (first_bytes(low, 4) == "butt") t("Button name");
  if (low == "draw") t("Draw");
  if (first_bytes(low, 3) == "how") t("How to make Prepost Script File");
  if (first_bytes(low, 5) == "folda") t("Folda of Prepost Script File");
  // The final l tells the "Panel" title from others that begin with "location"; the empty check
  // guards back().
  if (first_bytes(low, 8) == "location" && !k.empty() && k.back() == 'l')
    t("Location of Prepost Panel"), position_pictures();
  if (low == "if") show_setumei_text(st, "if");
  if (k == "描画" || first_bytes(k, 4) == "アイ" || first_bytes(k, 4) == "ボタ") Set_byouga_help(st);
  if (k == "要素選択" || first_bytes(low, 6) == "elemse") form14::youso_sentaku(st);
  if (k == "節点選択" || first_bytes(low, 6) == "nodese") form14::setten_sentaku(st);
  if (k == "変数" || first_bytes(low, 4) == "temp") show_setumei_text(st, k);
  // 7.
  place_panel(st);
}

void Panel_set_6(State& st, const std::string& buf) {
  List_top_shokika(st);
  // In Japanese the title of the file-name topic writes nothing; the English text is written for
  // any title.
  if (st.english_ui) write(st, "prepost", "batch.en", buf);
  else if (buf != "定型処理ファイル名称") write(st, "prepost", "batch.ja", buf);
  place_panel(st);
}

void listbox6_set(State& st) {
  auto& h = win(st);
  const std::string key = "バッチ編集ファイル";
  Panel_set_6(st, key);
  h.caption = st.english_ui ? "HELP　 Batch Making File　" : "HELP　 バッチ編集ファイル　　" + key;
  h.list_top.visible = true;
  h.Panel7.visible = true;
  // Comes last, since it serves only image controls that are already shown.
  load_pictures(st);
}

}  // namespace help
