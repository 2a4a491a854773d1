// The one-line help texts of the command picker and the item dots under their commas.
#include <algorithm>

#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "platform/encoding.h"
#include "script/command_picker.h"
#include "script/script_state.h"

namespace script {

namespace {

// How a row's key is compared with the command word. Eq, Begins and Ends take the word as typed,
// LowEq and LowBegins its lower-case copy. ParaWarn and ParamNotWarn ignore the key, as their
// words are fixed in row_matches.
enum class M { Eq, Begins, Ends, LowEq, LowBegins, ParaWarn, ParamNotWarn };

struct HelpRow {
  M m;
  // Must be written in lower case for LowEq and LowBegins, since it is compared as it stands with
  // a lowered word.
  const char* key;
  const char* key2;  // a second word of an Eq row
  const char* text;
};

// Help texts serve two displays, so their punctuation matters: each of the first eight ASCII
// commas places an item dot in the picker, and each "。" ends a line in the help window. The
// full-width signs "，" and "、" do neither.
const char* const kVersion = " スクリプトのバージョンを設定します。";
const char* const kTolerance = " 座標による選択の許容値 ,　　 ,　倍率（通常は1） ,を入力して下さい。";
const char* const kParaWarn =
    " パラメータ ,　（置換）変数 ,。実行後に値が異なる場合、パラメータ表示を青色にして警告します。";
const char* const kElemCopy =
    " 要素コピー数,増分値,コピー元最初の要素番号,コピー元最後の要素番号　,入力3番目=sallなら選択要素が対象。（入力3番目）コピー元"
    "最初の要素番号を-Aとすると、最後に作成されたA個の要素をコピー元要素とします。入力1番目=shellsolidで2番目の値を足しソリッド作成";
const char* const kKoumoku6 =
    " 索引コメント（ダブルクォテーションで囲む） ,　変数1 ,　変数2 ,　変数3 ,　変数4 ,　変数5 ,　変数6 ,";

// Rows 1.. of the table; every matching row replaces the text chosen so far.
const HelpRow kRows[] = {
    {M::Eq, "描画", nullptr,
     "1～4を入力　1=選択節点のみ描画　2=選択節点を赤で描画　3=選択要素のみ描画　4=選択要素を赤描画"},
    {M::Begins, "!", nullptr, " コメント行です。コマンドの後ろに!を記述すると、それ以降はコメントになります。"},
    {M::LowBegins, "loop", nullptr,
     "等式１,    等式２,    ステップ数,　　loop～loopend間に記述された文を、変数をステップ値でインクリメント処理実行します。等式１,"
     "等式２は同一変数の等式となります。"},
    {M::LowBegins, "loopend", nullptr, " loop～loopend間に記述する処理の終わりを示します。"},
    {M::Begins, "スクリプトバ", nullptr, kVersion},
    {M::Begins, "データバ", nullptr, kVersion},
    {M::LowEq, "if", nullptr,
     " If 数式(等式または不等式)　,　 then ,  等式 又は beginを記述してください。beginを利用した場合、endifを必ず指定願います"},
    {M::Begins, "節点番号圧", nullptr, " 開始節点番号 ,。選択節点の節点番号を付け直します。"},
    {M::Begins, "選択許容", nullptr, kTolerance},
    {M::Begins, "座標許容", nullptr, kTolerance},
    {M::LowEq, "endif", nullptr, " if ～ begin で始めたブロックの終わりを示します。"},
    {M::LowEq, "goto", nullptr,
     "処理を飛ばしてジャンプします。行き先を記述してください。　　行き先はスクリプトの本行から下に、!とともに、本スクリプトファイルに"
     "記載されていなければなりません。"},
    {M::LowEq, "end", nullptr, " スクリプトの最後には　end　を記述してください。"},
    {M::LowEq, "quit", nullptr, "メインウィンドウの【仮作成】ボタンを押すと　quit　記述個所にて処理を停止させます"},
    {M::Begins, "出力メ", nullptr, " 出力メニューを表示します。入力項目はありません。"},
    {M::Begins, "要素並", nullptr, "  (real・mat・typ)のいずれか,    指定番号, 　　（1または-1）  ,を入力して下さい。"},
    {M::ParaWarn, "", nullptr, kParaWarn},
    {M::Eq, "定数置換", nullptr, kParaWarn},
    {M::Eq, "要素角度チェック", nullptr, " 許容角度 ,　許容最小辺長さ ,を入力して下さい。"},
    {M::Eq, "定数設定", nullptr, " パラメータ名 ,　値 ,。（n・k・i・j・mで始まる名前の値は整数となります）"},
    {M::ParamNotWarn, "", nullptr, " パラメータ名 ,　設定値 ,　を設定します。（n・k・i・j・mで始まるパラメータ名は整数とみなします）"},
    {M::Ends, "図示", nullptr,
     " パラメータ名 ,　注釈 ,　範囲設定（x-y-z-real-matをハイフンでつなぐ） ,　最小値 ,　最大値 ,　最小値 ,　最大値 ,"},
    {M::Begins, "部位", nullptr, kKoumoku6},
    {M::Ends, "変更", nullptr,
     " 索引コメント（ダブルクォテーションで囲む） ,　変数1 ,　変数2 ,　変数3 ,　変数4 ,　変数5 ,　変数6 ,。メイン画面の左上に"
     "表示するパラメータです。"},
    {M::Eq, "変数設定", "変数", " 変数名または配列名 ,　値 ,　を入力して下さい。"},
    {M::Eq, "配列定義", "配列設定", " 配列名 ,　i ,　j ,　k ,　を入力して下さい。"},
    {M::Eq, "配列並替", nullptr, " 配列名 ,　1または-1 ,　最初 ,　最後 ,　を入力して下さい。"},
    {M::Eq, "円筒座標", nullptr,
     " 円筒中心座標　（　X　　,Y　　,Z　　,　回転　　Rot-X ,  Rot-Y ,  Rot-Z ,）　を定義します。円筒系を利用して下さい。"},
    {M::Eq, "円筒系", nullptr, " 円筒中心座標　（　X　　,Y　　,Z　　,　回転　　Rot-X ,  Rot-Y ,  Rot-Z ,）　を定義します。"},
    {M::Eq, "全体座標", "全体系", " 全体直交座標系に戻します。入力項目はありません。"},
    {M::Eq, "項目設定", "項目", " 項目名 ,。パラメータ表示をまとめる項目名を設定します。"},
    {M::Eq, "節点移動", nullptr, " 節点番号 ,　Start または end ,　を入力して下さい。"},
    {M::Eq, "節点", nullptr, " 節点番号,        X    ,   Y   ,   Z ,　      を入力して下さい。"},
    {M::Eq, "節点のコピー", "節点コピー",
     " コピー数 ,   増分値 , 　最初の節点番号 , 最後の節点番号 , 区切り数 ,　　        　Ｘ増分,  Ｙ増分,  Ｚ増分,。（最初の節点番号が"
     "sallの場合は、選択節点をコピーします）。（その場合は事前に選択節点指定が必要です）"},
    {M::Ends, "補間", nullptr,
     " 最初の節点番号 , 最後の節点番号  , 補間数　  , コピー先節点番号,   増分値   ,　最初と最後の節点間隔比率　,  繰返し数 ,   増分値  ,"
     "。4,5番目が空欄ですと節点番号は、均等増分で自動割付、3番目が空欄なら増分値を±１とし、補間数を設定します。"},
    {M::Eq, "節点座標補間", nullptr, " 1～3の番号 ,　最初の座標 ,　最後の座標 ,　直線部の座標 ,　を入力して下さい。"},
    {M::Eq, "対称コピー", nullptr,
     " 最初の節点番号 , 最後の節点番号  ,   節点番号増分値   ,　Ｘ対称座標　,　Ｙ対称座標,　Ｚ対称座標　,。（最初の節点番号=sallなら"
     "【入力項目2番目は無視】、選択節点を対称コピー（鏡像コピー）します）。（その場合は事前に選択節点指定が必要です）"},
    {M::Eq, "最短補間", nullptr,
     "円筒座標系における　節点の補間で利用します。1なら2点間を最短で結びます、0(デフォルト)なら2点を時計周りに結びます。θ=0近辺で"
     "利用すると○です。"},
    {M::Eq, "要素属性番号", nullptr, " REAL（正の整数） ,　最初の要素番号 ,　最後の要素番号 ,。（2番目=sallなら選択要素が対象）"},
    {M::Eq, "材料番号", nullptr, " MAT ,　最初の要素番号 ,　最後の要素番号 ,　を入力して下さい。"},
    {M::Eq, "要素タイプ番号", nullptr, " TYPE ,　最初の要素番号 ,　最後の要素番号 ,　を入力して下さい。"},
    {M::Eq, "補間座標系", nullptr, " 座標（1=X　2=Y　3=Z） ,。次の節点の補間でこの座標を保持します。"},
    {M::Eq, "計算ソフト", nullptr,
     " 計算ソフトの指定　,　拡張子の指定,　（必要に応じ）バッチ編集ファイルの指定。　１番目は、NEinastran　ABAQUS　NISA　MARC　Other"
     "　のどれか。　拡張子は　.nas　.nis　.inp　.dat　などとします。"},
    {M::Eq, "接続要素作成", nullptr,
     " xyz ,　座標1 ,　座標2 ,　節点数 ,　開始節点番号 ,　順序（±1～3） ,　を入力して下さい。"},
    {M::Eq, "面要素作成", nullptr, " 分割数 ,　開始節点番号 ,　　 ,　Ｘ増分 ,　Ｙ増分 ,　Ｚ増分 ,　を入力して下さい。"},
    {M::Eq, "桁設定", nullptr,
     " 桁数(実数に適応) , 　　指数部桁数,　　 ,　　桁数(整数に適応) ,    n,i,j,k,m　で始まる文字は整数とみなします。要素関連値（e_num"
     "　e_matなど）整数とみなします。nで始まりますが、nodexは実数となります。整数桁数は　正：0で埋め出力　負：ブランクで埋め出力です。"},
    {M::Eq, "出力", nullptr, " 整数・実数・文字列（ダブルクォテーションで囲む）を出力します。"},
    {M::Eq, "節点出力", nullptr,
     " 節点番号の前 ,　番号とXの間 ,　XとYの間 ,　YとZの間 ,　Zの後 ,。各文字列はダブルクォテーションで囲みます。"},
    {M::Eq, "節点出力カード", nullptr,
     " カード番号（最大6） ,　文字列（n_num・nodex・nodey・nodezを+でつなぐ） ,"},
    {M::Eq, "要素出力カード", nullptr,
     " カード番号（最大4） ,　文字列（e_num・e_real・e_type・e_mat・elem1～elem8・elemn） ,"},
    {M::Eq, "要素出力", nullptr, " NASTRAN形式またはNISA形式（CQUAD4・CQUADR・CHEXA・NISA） ,　を指定して下さい。"},
    {M::Eq, "節点選択", nullptr,
     " n-新規　a-追加　r-選択 　d-除外　alld-全体から除外　all-全選択　seall-選択要素を構成する節点を選択 　　rev-反転　,。n-節点　"
     "xyz-座標　near-最も近い節点を選択,　最低値　, 　最大値 ,　　（中間値） ,　(2番目=nearなら3～5はx-y-z値指定)"},
    {M::Eq, "要素選択", nullptr,
     " n-新規　a-追加　r-選択 　d-除外　all-全選択　 rev-反転　salln-選択節点から,   n-節点　xyz-座標 e-要素　real-属性　mat-材料"
     "　typ-タイプ　,　最低値　, 　　最大値 ,　　"},
    {M::Eq, "節点削除", nullptr, " sall ,。選択節点を削除します。"},
    {M::Eq, "要素削除", nullptr, " sall ,。選択要素を削除します。"},
    {M::Eq, "円筒穴設定", nullptr,
     " 円筒直径 ,　穴直径 ,　角度 ,　Z ,　円筒高さ ,　メッシュ幅 ,　節点番号 ,　を入力して下さい。"},
    {M::Eq, "円筒カバー２", nullptr, " 直径1 ,　直径2 ,　円筒Z ,　節点番号 ,　を入力して下さい。"},
    {M::Eq, "Ｒカバー", "Rカバー",
     " 外周円弧R, 開始節点番号,rev x または ブランク ,分割点(通常0)。外周円弧R=0の場合、Rが0の半円等を作成します。R=0で丸棒などの"
     "作成も可能です。【中実棒の作成でも利用できます】"},
    {M::Eq, "Rカバー分割数", "Ｒカバー分割数",
     " 外周円弧の分割数 ,　第2分割数（0=穴付き外周円弧のみ　-1=穴付き平板） ,"},
    {M::Eq, "円筒カバー", nullptr, " Z1 ,　節点番号 ,　円弧SR ,　Z2 ,　を入力して下さい。"},
    {M::Eq, "円筒分割数", nullptr, " θ方向分割数 ,　Z方向分割数 ,　を入力して下さい。"},
    {M::Eq, "円筒作成", nullptr, " R1 ,　R2 ,　θ1 ,　θ2 ,　Z1 ,　Z2 ,。（事前に円筒系の設定が必要です）"},
    {M::Eq, "節点マージ", nullptr,
     " ①判別距離　,　②（　常にマージ=0　保存時のみマージ=1）を指定して下さい ,。選択節点において、2点距離が判別距離以下ならば"
     "重複節点とみなし、番号値の大きい節点を削除。【 事前に、節点選択コマンドで節点を選択しておく必要があります】"},
    {M::Eq, "要素マージ", nullptr,
     " 常にマージ=0　保存時のみマージ=1,　　属性タイプ,　重なり部番号指定（-1なら除去、正なら第1第2重なり部は指定属性になる),第2領域"
     "番号値。第2領域は複数指定可能。【事前に第１領域を選択しておく必要があります　１番目=空欄で常にマージ】"},
    {M::Eq, "重複節点削除", nullptr, " 節点間距離 ,　0または空欄=常に　1=保存時のみ ,　を入力して下さい。"},
    {M::Eq, "ファイル入力", nullptr,
     " 入力ファイル名  ,　を指定して下さい。本コマンドは、1番目のスクリプトファイルにのみ利用できます。"},
    {M::Eq, "要素", nullptr,
     " 節点番号-1，　節点番号-2, 　節点番号-3,　節点番号-4,　節点番号-5, 　節点番号-6, 　節点番号-7, 　節点番号-8。要素を構成する"
     "節点番号を順に入力します。"},
    {M::Eq, "要素コピー", nullptr, kElemCopy},
    {M::Eq, "要素のコピー", nullptr, kElemCopy},
    {M::Begins, "エラー", nullptr,
     "　エラー警告文をダブルクォテーションで囲み記述します　　　【エラー警告をメイン画面に出し、スクリプト実行を停止させます】"},
    {M::Eq, "高速処理", nullptr, " 1=高速　0=低速 ,。（ループ処理のみで有効です）"},
};

// Kept outside the table because help_text tests for it first and returns at once.
const char* const kRow0 =
    " パラメータファイル名 ,。拡張子は.txt、先頭文字は-または_、拡張子を含め9～30文字とします。";

bool begins(const std::string& s, const std::string& h) { return s.compare(0, h.size(), h) == 0 && s.size() >= h.size(); }
// The length test must come first: the sizes are unsigned, so for a shorter word the difference
// would wrap round and compare would throw.
bool ends(const std::string& s, const std::string& t) {
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// W is the word as typed and w its lower-case copy; both are passed so that the copy is made once
// per lookup and not once per row.
bool row_matches(const HelpRow& r, const std::string& W, const std::string& w) {
  switch (r.m) {
    case M::Eq: return W == r.key || (r.key2 && W == r.key2);
    case M::Begins: return begins(W, r.key);
    case M::Ends: return ends(W, r.key);
    case M::LowEq: return w == r.key;
    case M::LowBegins: return begins(w, r.key);
    case M::ParaWarn: return begins(W, "パラ") && ends(W, "警告");
    // Leaves out words ending in "告" because this row stands after the ParaWarn row and the last
    // match wins. Without the test, "パラメータ警告" would lose its warning text to this one.
    case M::ParamNotWarn: return begins(W, "パラメ") && !ends(W, "告");
  }
  return false;
}

}  // namespace

// The test needs 14 bytes: four double-byte characters fill offsets 0 to 7 and "タファ" fills 8 to
// 13. It has to precede the table, where "パラメータファイル名" would match the ParamNotWarn row.
std::string help_text(const std::string& W) {
  // Characters 5 to 7 of a word of double-byte characters (パラメータファイル名).
  if (W.size() >= 14 && W.compare(8, 6, "タファ") == 0) return kRow0;
  const std::string w = core::lower_ascii(W);
  // A word that no row matches gives an empty text, and so no dots.
  const char* text = "";
  // Runs through to the end without a break, so general rows must stand before special ones.
  // "loopend" first matches the "loop" row and then its own; "最短補間" first matches the row for
  // words ending in "補間".
  for (const HelpRow& r : kRows)
    if (row_matches(r, W, w)) text = r.text;
  return text;
}

std::vector<int> dot_positions(const std::string& text, int max_left) {
  // Positions count bytes (the first byte is 1); a trail byte is never an ASCII comma.
  std::vector<int> x;
  // Stops at eight positions, the number of dot labels in Panel_set_only, which indexes its array
  // by them without a further check.
  for (std::size_t p = 0; p < text.size() && x.size() < 8; ++p) {
    // The trail byte has to be skipped as well, because it may itself have the value of a lead
    // byte; read as one, it would swallow the comma after it.
    if (platform::is_sjis_lead(static_cast<unsigned char>(text[p]))) {
      ++p;
      continue;
    }
    // Ten pixels per byte less 26: a comma at byte 5 gives 10 * 5 - 26 = 24. There is no lower
    // bound, so a comma at byte 1 gives -16. Commas beyond the right limit share the position
    // max_left.
    if (text[p] == ',') x.push_back(std::min(10 * int(p + 1) - 26, max_left));
  }
  return x;
}

void Panel_set_only(State& st, const std::string& Buf) {
  auto& f = st.forms.form2;
  auto& panel = f.StatusBar1.panels[0];
  panel.text.clear();
  panel.text = help_text(Buf);
  gui::Label* const dots[8] = {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8};
  // Keeps the dots at least 50 pixels short of the form's width; in a form 800 wide no dot lies
  // beyond 750.
  const std::vector<int> x = dot_positions(panel.text, f.width - 50);
  // Moves only as many dots as there are commas; the remaining labels keep the position of an
  // earlier word.
  for (std::size_t k = 0; k < x.size(); ++k) dots[k]->left = x[k];
  // Comes last because the dots are placed from the panel's text: with the combo disabled the text
  // goes, but the dots have still moved.
  if (!f.script_combo.enabled) panel.text.clear();
}

// Matches whole words only. The leading double-byte blanks set the note off from the heading it is
// appended to.
std::string help_window_note(const std::string& W) {
  if (W == "要素出力カード" || W == "節点出力カード" || W == "節点出力") return "　　　　　　【数値は桁設定に従い出力されます】";
  if (W == "変数設定" || W == "変数" || W == "定数設定" || W == "外部変数")
    return "　　　　　　【記号や全角文字を利用しないで下さい。大文字小文字区別は行いません】";
  return "";
}

namespace {

// Byte offsets of the characters of a CP932 text equal to the double-byte character c (a
// trail byte followed by an ASCII byte never counts).
std::vector<std::size_t> char_offsets(const std::string& s, const char* c) {
  std::vector<std::size_t> at;
  for (std::size_t p = 0; p < s.size(); ++p) {
    // A single-byte character is stepped over alone, a double-byte one together with its trail
    // byte, so the scan stays on character boundaries.
    if (!platform::is_sjis_lead(static_cast<unsigned char>(s[p]))) continue;
    // The bound check covers a text cut off after a lead byte.
    if (p + 1 < s.size() && s[p] == c[0] && s[p + 1] == c[1]) at.push_back(p);
    ++p;
  }
  return at;
}

}  // namespace

// S is taken by value because the steps below cut pieces off it. The result has at least two
// lines, the heading and the rest of the text.
std::vector<std::string> help_window_lines(const std::string& Buf, std::string S) {
  std::vector<std::string> lines{Buf};
  // 3. A closing remark in brackets goes to the heading line.
  if (ends(S, "】")) {
    // Only a text that ends in "】" is cut, and from its first "【" on. The text for "quit" has a
    // bracketed word in its middle and stays whole.
    const auto open = char_offsets(S, "【");
    if (!open.empty()) {
      // The remark is copied before the erase below removes it from S.
      lines[0] += "    " + S.substr(open.front());
      S.erase(open.front());
    }
  }
  // 4.
  if (begins(S, " ")) S.erase(0, 1);
  // Two bytes make up one double-byte blank. As the ASCII blank is removed first, a text starting
  // with both loses both.
  if (begins(S, "　")) S.erase(0, 2);
  // 5. One line for each sentence.
  std::size_t from = 0;
  // The offsets are all found before the loop, which is sound as S no longer changes.
  for (const std::size_t p : char_offsets(S, "。")) {
    lines.push_back(S.substr(from, p - from));
    // Steps over the two bytes of "。", so the sign itself appears in no line.
    from = p + 2;
  }
  // Adds what follows the last "。", which is an empty line when the text ends with it: "A。B。"
  // gives the heading, "A", "B" and "".
  lines.push_back(S.substr(from));
  // 6.
  lines[0] += help_window_note(Buf);
  if (Buf == "節点出力カード") {
    // Makes sure that lines[4] exists. The table's text for this word has no "。" and gives two
    // lines, so three blank ones are added and the remark goes on the last.
    if (lines.size() < 5) lines.resize(5);
    lines[4] += "文字列はダブルクォテーションで囲み、設定します";
  }
  return lines;
}

}  // namespace script
