/*
 * Lays out the command row of the script window: the word in the combo decides which of up to
 * twelve edit boxes appear beside it and how wide they are. A change enters at script_comboChange,
 * which runs script_comboClick for words of the list and then tries the two-letter abbreviations.
 * Text_Box_set asks box_rule for the word's mask and hands it to Text_Set, which shows and places
 * the boxes. These functions share the controls of form2 and the panel_lock flag, which stops the
 * layout while it is not zero. Input_Check keeps a vocabulary of its own, apart from the rules.
 */
#include "script/command_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/command_handlers.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_params.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "script/script_state.h"
#include "script/script_window_support.h"

namespace script {

namespace {

// Compares bytes, not characters, and is case-sensitive; callers choose between the word as typed
// and its lowered copy.
bool begins(const std::string& s, const char* head) {
  const std::size_t n = std::char_traits<char>::length(head);
  return s.size() >= n && s.compare(0, n, head) == 0;
}

// The size test must come first: s.size() - n is unsigned and would wrap for a short word, and
// compare throws when the start lies past the end.
bool ends(const std::string& s, const char* tail) {
  const std::size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Whole-word test, so a longer word that merely starts with a listed one does not match.
bool one_of(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s == w) return true;
  return false;
}

// Box masks of the rules, twelve digits each.
constexpr double kNone = 0;
// Digit i counted from the left stands for box i, so the first digit is box 1 and the last is box
// 12. Twelve-digit integers are held exactly by a double, which is why the digits can be read back
// from the printed number.
constexpr double k1 = 100000000000.0;
constexpr double k1_2 = 110000000000.0;
constexpr double k1_3 = 111000000000.0;
constexpr double k1_4 = 111100000000.0;
constexpr double k1_5 = 111110000000.0;
constexpr double k1_6 = 111111000000.0;
constexpr double k1_7 = 111111100000.0;
constexpr double k1_8 = 111111110000.0;
constexpr double k1_9 = 111111111000.0;
constexpr double k1_11 = 111111111110.0;
constexpr double k1_12 = 111111111111.0;
// Boxes 1 to 10 and 12; the zero in the eleventh place hides box 11 only.
constexpr double k1_10_12 = 111111111101.0;
constexpr double k1_9_12 = 111111111001.0;
// Boxes 1, 2, 3, 5 and 6: box 4 is hidden between shown ones, and Text_Set then keeps a 20 pixel
// hole in its place.
constexpr double k1_3_5_6 = 111011000000.0;
constexpr double k1_6_10_11 = 111111000110.0;
constexpr double k1_4_6 = 111101000000.0;
constexpr double k1_3only = 101000000000.0;
constexpr double k1_2_5 = 110010000000.0;
constexpr double k1_2_4_9 = 110111111000.0;
constexpr double k1_2_4 = 110100000000.0;

gui::Edit* box(ui::TForm2& f, int i) { return picker_box(f, i); }

int right(const gui::Control& c) { return c.left + c.width; }

}  // namespace

// Slot 0 is null so that the index equals the box number used by masks and markers. The index is
// not checked, and the layout code dereferences the result at once, so callers must stay within 1
// to 12.
gui::Edit* picker_box(ui::TForm2& f, int i) {
  gui::Edit* const b[13] = {nullptr,  &f.Edit1, &f.Edit2, &f.Edit3,  &f.Edit4,  &f.Edit5, &f.Edit6,
                            &f.Edit7, &f.Edit8, &f.Edit9, &f.Edit10, &f.Edit11, &f.Edit12};
  return b[i];
}

// The sign is dropped and the number is printed without decimals. A text of 6 to 11 digits is
// filled up with zeros on the right, so 110000 becomes 110000000000 and still means boxes 1 and 2.
// Shorter texts stay as they are: 0 gives the single digit 0, and readers must not expect twelve
// characters.
std::string mask_digits(double kL) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(kL));
  std::string t = buf;
  if (t.size() >= 6 && t.size() <= 11) t.append(12 - t.size(), '0');
  return t;
}

// The first matching rule wins, so the order is part of the result: narrow tests have to stand
// before the wide ones that would also take the word. W keeps the typed bytes for Japanese words
// and w is the lowered copy for English ones. A new rule has to be checked against everything
// above it.
std::optional<BoxRule> box_rule(const std::string& W) {
  const std::string w = core::lower_ascii(W);
  auto r = [](double m) { return std::optional<BoxRule>(BoxRule{m}); };
  if (begins(W, "!")) return r(k1);                                                      // 1
  if (begins(w, "loop")) return r(k1_3);                                                 // 2
  // Only the spelling without a separator is matched here; node_copy passes on and gets the same
  // twelve boxes from rule 21.
  if (w == "nodecopy" || one_of(W, {"節点のコピー", "節点コピー", "吸熱管"}) || w == "if") return r(k1_12);  // 3
  if (W == "節点" || w == "node") return r(k1_12);                                       // 4
  if (begins(W, "アイ")) return r(k1_4);                                                 // 5
  // Has to precede rule 20, whose shorter prefix also fits these words.
  if (begins(W, "パラメータフ")) return r(k1);                                           // 6
  if (begins(W, "出力メ")) return r(kNone);                                              // 7
  if (begins(W, "要素並")) return r(k1_3);                                               // 8
  if (begins(W, "拘束") || begins(W, "節点拘束")) return r(k1);                          // 9
  if (begins(W, "節点移動")) return r(k1_2);                                             // 10
  if (begins(W, "描画") || w == "draw") return r(k1);                                    // 11
  if (begins(W, "スム")) return r(k1_9);                                                 // 12
  if (W == "節点番号圧縮") return r(k1_3_5_6);                                           // 13
  if (one_of(W, {"定数置換", "要素角度チェック"})) return r(k1_2);                       // 14
  if (W == "定数設定") return r(k1_3);                                                   // 15
  if (W == "対称コピー") return r(k1_6);                                                 // 16
  // A word such as changed_parameter does not fit these prefixes, because its seventh letter is d,
  // so it goes on to rule 18 and gets two boxes instead of eight.
  if (begins(w, "change_para") || begins(w, "changepara")) return r(k1_8);               // 17
  if (begins(w, "changed_para") || begins(w, "changedpara")) return r(k1_2);             // 18
  if (W == "部位設定キー") return r(k1_8);                                               // 19
  if (begins(W, "パラメ") || begins(w, "paramet")) {                                     // 20
    // The size is in bytes. Parameter has 9 and gets three boxes at once. Longer words must pass
    // one of the tests below; if none fits, the search goes on with the later rules.
    if (W.size() <= 12) return r(k1_3);
    // Japanese words as typed: lowering would turn trail bytes that are letters.
    if (has(W, "変更") || has(w, "change")) return r(k1_10_12);
    if (ends(W, "名")) return r(k1);
    if (ends(W, "警告")) return r(k1_2);
    if (ends(W, "図示")) return r(k1_11);
  }
  // The part may stand anywhere in the word, so Node_fill and nodefill both get boxes 1 to 9 and
  // 12. A word with none of the parts is passed on to the later rules.
  if (begins(w, "node")) {                                                               // 21
    if (has(w, "compre")) return r(k1_3_5_6);
    if (has(w, "copy")) return r(k1_12);
    if (has(w, "sel")) return r(k1_9);
    if (has(w, "del")) return r(k1_3);
    if (has(w, "fil")) return r(k1_9_12);
    if (has(w, "mer")) return r(k1_2);
  }
  if (begins(W, "節点") && ends(W, "補間")) return r(k1_9_12);                           // 22
  if (begins(W, "輪郭") && ends(W, "補間")) return r(k1_6_10_11);                        // 23
  // Must stay ahead of rule 30: 円筒分割数 also begins with 円筒 and would otherwise get six boxes in a
  // row instead of boxes 1 to 4 and 6.
  if (ends(W, "分割数")) return r(k1_4_6);                                               // 24
  if (begins(w, "rcover") && ends(w, "ij")) return r(k1_4_6);                            // 25
  if (w == "rcover" || ends(W, "カバー")) return r(k1_12);                               // 26
  if (begins(W, "変数") || w == "temp") return r(k1_11);                                 // 27
  if (begins(W, "要素属性") || begins(W, "属性") || begins(W, "材料") || begins(W, "要素タイプ") ||
      begins(w, "rea") || begins(w, "mat") || begins(w, "typ"))
    return r(k1_3);                                                                      // 28
  if (one_of(W, {"節点削除", "要素削除"}) || begins(w, "elemde")) return r(k1_3);        // 29
  if (begins(W, "円筒") || begins(w, "cyl")) return r(k1_6);                             // 30
  if (begins(W, "全体") || begins(w, "glob")) return r(kNone);                           // 31
  if (one_of(W, {"要素のコピー", "要素コピー"}) || begins(w, "elemco")) return r(k1_7);  // 32
  if (begins(W, "項目")) return r(k1_4);                                                 // 33
  if (one_of(W, {"配列定義", "配列並替"})) return r(k1_4);                               // 34
  if (begins(W, "選択許容") || begins(W, "座標許容")) return r(k1_3only);                // 35
  // Takes the spellings that the narrower elem rules above let pass. elem_copy does not begin with
  // elemco, so it gets six boxes here, while elemcopy already got seven from rule 32; a change to
  // one spelling does not reach the other.
  if (begins(w, "elem")) {                                                               // 36
    if (has(w, "copy")) return r(k1_6);
    if (has(w, "del")) return r(k1_3);
  }
  if (W == "データバージョン" || begins(W, "スクリプトバ")) return r(k1);                // 37
  if (W == "スクリプトコマンド") return r(k1_8);                                         // 38
  if (begins(W, "球座標")) return r(k1_3);                                               // 39
  if (one_of(W, {"補間座標系", "最短補間"})) return r(k1);                               // 40
  if (W == "ファイル名変更") return r(k1_2);                                             // 41
  if (ends(W, "ELF")) return std::optional<BoxRule>(BoxRule{k1_3, true});                // 42
  if (W == "要素" || w == "elem") return r(k1_8);                                        // 43
  if (W == "節点選択" || begins(W, "nodese")) return r(k1_9);                            // 44
  if (W == "要素選択" || begins(W, "elemse")) return r(k1_7);                            // 45
  if (W == "節点出力") return r(k1_5);                                                   // 46
  if (one_of(W, {"節点番号出力", "要素出力"})) return r(k1_2);                           // 47
  if (W == "宣言" || W == "出力" || w == "output") return r(k1);                         // 48
  if (W == "要素出力カード") return r(k1_2_5);                                           // 49
  if (W == "節点出力カード") return r(k1_2);                                             // 50
  if (W == "データ拡張子") return r(k1);                                                 // 51
  if (W == "文字列") return r(k1_2);                                                     // 52
  if (W == "フィン作成") return r(k1_2_4_9);                                             // 53
  if (W == "要素マージ") return r(k1_5);                                                 // 54
  if (one_of(W, {"節点マージ", "重複節点削除", "重複節点処理", "ファイル入力"})) return r(k1_2);  // 55
  if (W == "計算ソフト" || w == "solver") return r(k1_7);                                // 56
  if (W == "桁設定") return r(k1_2_4);                                                   // 57
  if (w == "goto") return r(k1);                                                         // 58
  // These words do have a rule, one that shows no box. That differs from returning nothing, for
  // which Text_Box_set leaves the row as it stands.
  if (one_of(w, {"quit", "end", "mend"})) return r(kNone);                               // 59
  if (W == "警告表示" || begins(W, "エラ") || W == "高速処理") return r(k1);             // 60
  if (W == "コメント") return std::optional<BoxRule>(BoxRule{k1, false, true});          // 61
  return std::nullopt;
}

// The word in the combo counts as well as kL: the mask decides which boxes appear, and the digits
// that define_dd returns for the word decide after which of them a gap with a marker is left. The
// steps depend on each other: gaps come before widths, widths before left edges, and the last box
// is stretched only when its left edge is known.
void Text_Set(State& st, double kL, const std::string& buf) {
  if (st.script.run.panel_lock != 0) return;
  auto& f = st.forms.form2;
  // 1.
  for (gui::Control* c : std::initializer_list<gui::Control*>{&f.edit_bnum, &f.ej3, &f.ej6, &f.ej9, &f.ELF_Real_1,
                                                              &f.ELF_REAL_2, &f.ELF_REAL_3})
    c->visible = false;
  for (int i = 1; i <= 12; ++i) box(f, i)->visible = false;
  f.StatusBar1.panels[0].text = " " + buf;
  // 2.
  const std::string digits = mask_digits(kL);
  bool shown[13] = {};
  int last = 0, n = 0;
  // The text can be shorter than twelve digits, as for mask 0, so its length also bounds the loop.
  // With no box shown, last and n stay 0.
  for (int i = 1; i <= 12 && i <= int(digits.size()); ++i)
    if (digits[std::size_t(i - 1)] == '1') shown[i] = true, last = i, ++n;
  // 3.
  for (int i = 1; i <= 12; ++i) box(f, i)->width = 20;
  // Hidden boxes in front of the last shown one keep their 20 pixels in the row. For boxes 1, 2,
  // 3, 5 and 6, last is 6 and G is 20.
  int G = 0;
  for (int i = 1; i < last; ++i)
    if (!shown[i]) G += 20;
  // 4.
  int m[13] = {};
  // The digits are taken from the right, and digit 0 stands for box 10: 360 marks boxes 10, 6 and
  // 3. Zero or a negative value marks none. A gap is made only behind a shown box, and it is wider
  // for box 10, whose marker has two digits.
  for (std::int32_t v = define_dd(f.script_combo.text()); v > 0; v /= 10) {
    const int d = int(v % 10);
    const int i = d == 0 ? 10 : d;
    if (shown[i]) m[i] = i == 10 ? 18 : 12;
  }
  // Boxes 11 and 12 never carry a gap, hence the limit of 10.
  int M = 0;
  for (int i = 1; i <= std::min(last, 10); ++i) M += m[i];
  // 5.
  const int A = right(f.List_Shori_File) - right(f.script_combo);
  // Before the window is laid out the row has no room: the boxes are then 0 wide, never less.
  const int common = std::max(0, n == 12 ? (A - M - 27) / 11 : (A - M - G) / std::max(n, 1));
  for (int i = 1; i <= 12; ++i)
    if (shown[i]) box(f, i)->width = common;
  // 6.
  box(f, 1)->left = right(f.script_combo);
  // Each left edge comes from the box before it, hidden ones included, so the widths must be final
  // by now. Box 11 is placed behind the gap of box 10, and box 12 follows without a gap.
  for (int i = 1; i <= 10; ++i) box(f, i + 1)->left = right(*box(f, i)) + m[i];
  f.Edit12.left = right(f.Edit11);
  // 7.
  f.Button1.left = right(f.List_Shori_File) - f.Button1.width;
  // Keeps 70 pixels clear in front of Button1 but never comes nearer than 20 pixels to Replace_b;
  // when the window is narrow the second limit wins.
  f.cbutton.left = std::max(f.Button1.left - f.cbutton.width - 70, right(f.Replace_b) + 20);
  // Made visible only when it ends left of Button1. It is not hidden otherwise, so an earlier
  // visible state remains.
  if (right(f.cbutton) < f.Button1.left) f.cbutton.visible = true;
  f.edit_bnum.left = f.Button1.left - f.edit_bnum.width;
  // 8.
  if (last > 0) {
    gui::Edit* e = box(f, last);
    // The last box takes what the integer division left over: in the case of 76 pixels each and A
    // = 402 it becomes 78 wide. Its own gap is held back so that its marker still fits inside the
    // file column's edge.
    e->width = std::max(0, right(f.List_Shori_File) - m[last] - e->left);
  }
  // 9.
  for (int i = 1; i <= 12; ++i) {
    box(f, i)->visible = shown[i];
    box(f, i)->height = f.script_combo.height;
  }
  // 10.
  gui::Edit* const markers[3] = {&f.ej3, &f.ej6, &f.ej9};
  // There are three marker controls. They go to the lowest marked boxes in rising order; a fourth
  // marked box would keep its gap but show no marker.
  int used = 0;
  for (int i = 1; i <= 10; ++i) {
    if (m[i] == 0 || used >= 3) continue;
    gui::Edit* g = markers[used++];
    g->set_text(std::to_string(i));
    g->left = right(*box(f, i));
    g->top = box(f, i)->top;
    g->width = m[i];
    g->height = f.script_combo.height;
    g->color = gui::rgb(255, 205, 205);
    g->visible = true;
  }
}

// Reads the word from the combo, so it must be called again after each change of the text,
// including one made by code.
void Text_Box_set(State& st) {
  auto& f = st.forms.form2;
  const std::string W = f.script_combo.text();
  const auto rule = box_rule(W);
  if (!rule) {
    // No command word: the boxes keep their widths, and the last shown one still ends at the file
    // column's right edge when the window's size changes.
    for (int i = 12; i >= 1; --i)
      if (box(f, i)->visible) {
        // Only the last visible box is touched, and its left edge is left alone; the clamp keeps
        // the width from going negative in a narrow window.
        box(f, i)->width = std::max(0, right(f.List_Shori_File) - box(f, i)->left);
        break;
      }
    return;
  }
  Text_Set(st, rule->mask, "");
  // Text_Set did nothing under the lock, so the extras below must not alter a row that was not
  // laid out.
  if (st.script.run.panel_lock != 0) return;
  // Replaces the width that Text_Set has just given the box by stretching it to the file column.
  if (rule->comment) f.Edit1.width = 330;
  if (!rule->elf) return;
  // The ELF element code in three combos in place of box 1.
  gui::ComboBox* const parts[3] = {&f.ELF_Real_1, &f.ELF_REAL_2, &f.ELF_REAL_3};
  // Edit1 must already be in place: the three combos are chained from its left edge, each starting
  // where the one before it ends.
  int left = f.Edit1.left;
  for (gui::ComboBox* c : parts) {
    c->top = f.script_combo.top;
    c->left = left;
    // A width that is not yet set gets a default, so the combos take 60 + 40 + 40 = 140 pixels.
    if (c->width <= 0) c->width = c == &f.ELF_Real_1 ? 60 : 40;
    left = right(*c);
  }
  const std::string b1 = f.Edit1.text();
  // The code is split by bytes: abcde gives abc, d and e, while abcd leaves the third combo empty,
  // as does any length other than 5. With three bytes or fewer the combos keep their former texts.
  if (b1.size() > 3) {
    f.ELF_Real_1.set_text(b1.substr(0, 3));
    f.ELF_REAL_2.set_text(b1.substr(3, 1));
    f.ELF_REAL_3.set_text(b1.size() == 5 ? b1.substr(4, 1) : std::string());
  }
  // Taken before the left edge moves, since right() is computed from it.
  const int old_right = right(f.Edit2);
  f.Edit2.left = right(f.ELF_REAL_3);
  // Box 2 keeps its right edge while it has room; else it keeps 20 pixels.
  f.Edit2.width = std::max(20, old_right - f.Edit2.left);
  f.Edit1.visible = false;
  for (gui::ComboBox* c : parts) c->visible = true;
}

// The editor memo is the source of the colours, so the row follows whatever the memo has. Heights
// follow the combo.
void edit_white(State& st) {
  auto& f = st.forms.form2;
  f.script_combo.color = f.memo_macro.color;
  f.script_combo.font.color = f.memo_macro.font.color;
  for (int i = 1; i <= 12; ++i) {
    box(f, i)->color = f.script_combo.color;
    box(f, i)->font.color = f.script_combo.font.color;
    box(f, i)->height = f.script_combo.height;
  }
  // Has to come after the loop, which gives boxes 10 and 11 the common colour like the rest.
  f.Edit10.color = f.Edit11.color = gui::rgb(225, 255, 255);
  f.ej3.height = f.ej6.height = f.ej9.height = f.script_combo.height;
}

// Numbers 1 to 8 also light a dot, while 9 and above only get the number marker. The dots are
// cleared first, so at most one of them is visible afterwards.
void Check_write(State& st, std::int32_t i) {
  auto& f = st.forms.form2;
  gui::Label* const dots[8] = {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6, &f.Label7, &f.Label8};
  for (gui::Label* d : dots) d->visible = false;
  if (i >= 1 && i <= 8) dots[i - 1]->visible = true;
  if (i > 0) {
    edit_white(st);
    e_check_c(st, -i);
  }
}

// The number shown is |k|, but the style depends on the sign: k = 5 gives coloured text on a pale
// ground, k = -5 white text on a strong one.
void e_check_c(State& st, std::int32_t k) {
  auto& f = st.forms.form2;
  const int n = std::abs(k);
  f.edit_bnum.set_text(std::to_string(n));
  // The groups 1 to 3, 4 to 6, 7 to 9 and above are told apart for positive k only. Zero and each
  // negative k meet the first test, so the picker-row style always has the ground (0, 0, 205).
  const gui::Color group = k <= 3    ? gui::rgb(0, 0, 205)
                           : k <= 6  ? gui::rgb(105, 0, 105)
                           : k <= 9  ? gui::rgb(0, 105, 0)
                                     : gui::rgb(185, 0, 0);
  static const int light[13][3] = {{195, 195, 255}, {195, 195, 255}, {195, 195, 235}, {195, 195, 215}, {195, 195, 195},
                                   {195, 215, 195}, {195, 235, 195}, {195, 255, 195}, {215, 255, 195}, {235, 255, 195},
                                   {255, 255, 195}, {255, 235, 195}, {255, 215, 195}};
  // Numbers above 12 use the last row. k = 5 takes {195, 215, 195}; row 0 repeats row 1.
  const int* l = light[std::min(n, 12)];
  if (k > 0) {
    f.edit_bnum.font.color = group;
    f.edit_bnum.color = gui::rgb(l[0], l[1], l[2]);
  } else {
    f.edit_bnum.font.color = gui::clWhite;
    f.edit_bnum.color = group;
  }
  f.edit_bnum.visible = true;
}

// The blank rows, some empty and some made of spaces, part the groups. They are items like the
// words, so an index into the list counts them too.
std::vector<std::string> japanese_command_list() {
  return {"ファイル入力", " ", "スクリプトバージョン", "パラメータ", "パラメータ変更", "パラメータ警告", "パラメータ図示",
          "項目設定", "", "節点選択", "要素選択", "選択許容値", "", "変数", "配列定義", "配列並替", "", "円筒系", "全体系",
          "球座標", " ", "節点", "節点コピー", "節点補間", "最短補間", "スムージング", "節点移動", "補間座標系",
          "節点座標補間", "輪郭補間", " ", "要素", "要素コピー", "要素属性番号", "材料番号", "要素タイプ番号", "要素属性ELF",
          "要素並び替え", " ", "節点削除", "節点マージ", "要素マージ", "節点番号圧縮", "要素削除", "  ", "円筒分割数",
          "円筒作成", "Rカバー分割数", "Rカバー", " ", "If", "endif", "loop", "loopend", "goto", "quit", "end ", "", " ",
          "桁設定", "出力", "節点出力", "節点出力カード", "要素出力", "要素出力カード", " ", "計算ソフト", "ファイル名変更",
          "パラメータファイル名", "要素角度チェック", "エラー表示", "", "ボタン名", "アイテム", "描画", "", "!"};
}

// The kept words are collected first and assigned in one go, so the list is not altered while it
// is being read, and their order stays. The words taken out still have rules in box_rule and so
// still get their boxes when typed.
void Combo_refine(State& st) {
  auto& items = st.forms.form2.script_combo.items;
  std::vector<std::string> kept;
  for (const std::string& s : items.items())
    if (!one_of(s, {"円筒作成", "円筒分割数", "重複節点削除", "要素並び替え", "節点座標補間", "要素マージ", "要素属性ELF"}))
      kept.push_back(s);
  items.assign(std::move(kept));
}

// The rows with * part the groups; box_rule has no rule for them, so the shown boxes stay. Format
// stands in the list twice, so a word does not always name one single row.
std::vector<std::string> english_command_list() {
  return {"Temp",      "Parameter",        "Draw_Parameter", "Changed_parameter", "*",
          "Node",      "Node_copy",        "Node_fill",      "Node_delete",       "Node_merge",
          "Node_sel",  "*",                "Global",         "Cylind_cordinate",  "*",
          "Rcover_ij", "Rcover",           "*",              "Elem",              "Elem_copy",
          "Elem_sel",  "Elem_Check",       "Elem_delete",    "*",                 "Input_file",
          "Tolerance", "Set_solver",       "Parameterfile",  "Format",            "Define_dimension",
          "Format",    "*",                "Real",           "Type",              "Mat",
          "*",         "Output",           "Output_node",    "Output_node_card",  "Output_elem",
          "Output_elem_card", "*",         "Draw",           "Item",              "Error"};
}

void Combo_replace(State& st) {
  auto& c = st.forms.form2.script_combo;
  // Emptied without firing the change: the abbreviations would act on the empty text.
  auto change = std::move(c.on_change);
  c.set_text("");
  c.items.assign(english_command_list());
  c.item_index = -1;
  // Put back last, when text, items and index are all set, so none of these steps can call it.
  c.on_change = std::move(change);
}

std::optional<std::string> abbreviation(const std::string& text) {
  // Each row holds two-letter keys parted by one blank. The scan steps three characters from key
  // to key and two after the last, so a key of another length or a double blank would throw it out
  // of step.
  static const struct {
    const char* keys;
    const char* word;
  } kRows[] = {
      {"so ks", "計算ソフト"},          {"el rm yo", "要素"},          {"ep ec yc yp", "要素コピー"},
      {"yd ed", "要素削除"},            {"es ys yl", "要素選択"},      {"st no se", "節点"},
      {"sp sc nc np", "節点コピー"},    {"sm sr nm", "節点マージ"},    {"ss ns", "節点選択"},
      {"sh nh hk sf nf fi", "節点補間"}, {"sd nd", "節点削除"},        {"ze gl", "全体系"},
      {"en cy et", "円筒系"},           {"ha ar", "配列定義"},         {"rc", "Rカバー"},
      {"rb", "Rカバー分割数"},          {"if", "if"},                  {"fl fa", "ファイル入力"},
      {"he te", "変数"},                {"ty yt tp", "要素タイプ番号"}, {"zo pr yz re", "要素属性番号"},
      {"za ma", "材料番号"},            {"ky tl tr to sk", "選択許容値"}, {"pf", "パラメータファイル名"},
      {"pa", "パラメータ"},             {"ph", "パラメータ変更"},      {"pk pw", "パラメータ警告"},
      {"zc pz", "パラメータ図示"},      {"sv ve", "スクリプトバージョン"}, {"kt", "桁設定"},
      {"it im", "アイテム"},            {"by be", "描画"},             {"bt bn", "ボタン名"},
      {"er", "エラー表示"},             {"mz zz", "スムージング"},     {"ou op sy", "出力"},
      {"sa na", "節点出力カード"},      {"eo", "要素出力"},            {"ea ya", "要素出力カード"},
      {"ot ht rt ut", "最短補間"},      {"co at ah au", "節点番号圧縮"}, {"rk rh ri", "輪郭補間"},
  };
  auto low = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  // Position counts before row order: in nco the pair nc is met first and gives 節点コピー, although co
  // is a key as well. Writing the bound as i + 1 keeps empty and one-byte texts out without an
  // unsigned underflow.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char a = low(text[i]), b = low(text[i + 1]);
    for (const auto& row : kRows)
      for (const char* k = row.keys; *k; k += (k[2] ? 3 : 2))
        if (k[0] == a && k[1] == b) return std::string(row.word);
  }
  return std::nullopt;
}

void script_comboChange(State& st) {
  auto& f = st.forms.form2;
  auto& c = f.script_combo;
  const std::string text = c.text();
  // A pick from the list arrives as a change to one of its words: the picker follows it first,
  // as its click comes before the change.
  if (c.items.index_of(text) >= 0) script_comboClick(st);
  // Every change is scanned, picked words too: "loop" holds the key "op".
  if (text.size() >= 2 && !st.english_ui) {
    if (auto word = abbreviation(text)) {
      // The handler is taken away while the word is written; otherwise the new text would be
      // scanned for keys again. Since no change is then reported, the boxes are refreshed by the
      // direct call below.
      auto change = std::move(c.on_change);
      c.set_text(*word);
      c.on_change = std::move(change);
      Text_Box_set(st);
    }
  }
  // Happens on each change, after any layout, whether or not the word was known.
  f.Button1.visible = false;
}

// Separate from box_rule, so a new command may need an entry in both: quit has a box rule but is
// not accepted here. Japanese words are tested as typed, English ones on the lowered copy.
bool Input_Check(const std::string& W) {
  if (one_of(W, {"吸熱管",     "計算ソフト", "描画",         "要素角度チェック", "要素チェック", "定数置換",
                 "節点番号圧縮", "節点移動", "節点選択",     "要素選択",     "節点拘束",     "節点出力",
                 "節点番号出力", "要素出力", "出力",         "要素出力カード", "節点出力カード", "文字列",
                 "定数設定",   "外部変数",   "変数設定",     "変数",         "配列定義",     "配列並替",
                 "円筒座標",   "円筒系",     "全体座標",     "全体系",       "節点",         "節点のコピー",
                 "節点の補間", "節点コピー", "節点補間",     "輪郭補間",     "補間座標系",   "節点削除",
                 "要素削除",   "対称コピー", "節点座標補間", "最短補間",     "要素反転",     "要素",
                 "要素コピー", "要素のコピー", "要素属性番号", "要素属性ELF", "要素タイプ番号", "材料番号",
                 "属性番号",   "タイプ番号", "円筒穴設定",   "円筒穴接続",   "円筒カバー",   "円筒作成",
                 "分割数",     "円筒分割数", "Rカバー分割数", "Ｒカバー分割数", "Rカバー",    "Ｒカバー",
                 "節点マージ", "重複節点削除", "重複節点処理", "部位設定キー", "フィン作成",   "ファイル入力",
                 "中板",       "桁設定",     "警告表示",     "高速処理"}))
    return true;
  for (const char* h : {"項目", "スム", "パラメ", "出力メ", "要素並", "選択許", "座標許", "スクリプトバ", "拘束", "球座標",
                        "エラ", "アイ", "ボタ"})
    if (begins(W, h)) return true;
  if ((begins(W, "パラ") && ends(W, "警告")) || ends(W, "変更") || ends(W, "図示")) return true;
  const std::string w = core::lower_ascii(W);
  if (one_of(w, {"node", "elem", "if", "goto", "loop", "real", "mat", "type", "loop1", "loop2", "loop3", "loop4", "loop5"}))
    return true;
  // Six letters decide, whatever follows: nodecopy is cut to nodeco and accepted, while node_copy
  // is cut to node_c and is not. Cutting a shorter word just returns it whole.
  const std::string six = w.substr(0, 6);
  if (begins(w, "node") && one_of(six, {"nodeco", "nodeme", "nodede", "nodefi", "nodese"})) return true;
  if (begins(w, "elem") && one_of(six, {"elemco", "elemde", "elemse"})) return true;
  if (begins(w, "para") && (has(w, "change") || has(w, "draw"))) return true;
  if (begins(w, "change") && has(w, "para")) return true;
  return false;
}

}  // namespace script

namespace script {

// Runs the layout, the handler and the colours, then compares heights. edit_white has just given
// ej3 the combo's height, so one pass normally suffices; the work is repeated only while the two
// still differ, six times at most.
void script_comboClick(State& st) {
  auto& f = st.forms.form2;
  const auto& f1 = st.forms.form1_params;
  for (int k = 0; k < 6; ++k) {
    Text_Box_set(st);
    const std::string W = f.script_combo.text();
    // The help window, when linked to the editor, explains the word picked.
    if (st.handlers.picker_chosen) st.handlers.picker_chosen(st, W);
    // The last four bytes are compared with the whole of 図示, which can be equal only when each
    // character takes two bytes. The size test in front keeps the start position from wrapping.
    if (f1.para_Panel.visible && f.visible && W.size() >= 4 && W.compare(W.size() - 4, 4, "図示") == 0)
      f.Edit1.set_text(f1.para_edit.text());
    edit_white(st);
    if (f.script_combo.height == f.ej3.height) break;
  }
}

}  // namespace script
