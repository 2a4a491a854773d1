/*
 * Turns a command word into an Action by means of two ordered constant tables, one English and one
 * Japanese. match_english tries its entries in table order, narrowed by bit masks chosen from the
 * word's first byte; match_japanese walks rows made of opening tests, sub-tests and an optional
 * jump to a later row. Both leave the comparison itself to matches, which picks the text a test
 * looks at. A hit carries the action, the row number and the index from which a further search can
 * go on. The masks and row ends are built at compile time from the tables, so entries can be
 * edited without touching them.
 */
#include "script/command_tables.h"

#include <array>
#include <bit>
#include <cstdint>

namespace script {

namespace {

using A = Action;

// Word tests of the English table: on w unless marked as written.
constexpr WordTest exact(std::string_view a) { return {Match::Exact, Subject::Lowered, a}; }
// The text must be written in lower case: only the command word is lowered, so a capital letter in
// the table could not match.
constexpr WordTest prefix(std::string_view a) { return {Match::Prefix, Subject::Lowered, a}; }
constexpr WordTest suffix(std::string_view a) { return {Match::Suffix, Subject::Lowered, a}; }
// Start and end are tested independently and may share bytes: the test with elem and merge also
// accepts elemerge, where one m serves both.
constexpr WordTest both(std::string_view p, std::string_view s) {
  return {Match::PrefixSuffix, Subject::Lowered, p, s};
}
// Looks at item0 with its case kept, even when the lowered tests are reading a different text from
// w.
constexpr WordTest exact_as_written(std::string_view a) {
  return {Match::Exact, Subject::AsWritten, a};
}
constexpr WordTest prefix_as_written(std::string_view a) {
  return {Match::Prefix, Subject::AsWritten, a};
}

// The order decides between overlapping tests. change_f and changed stand before the plain change,
// and the word pairs with para stand before the bare prefix para, which would swallow them.
// output_node_card is taken by row 66 before the search gets to row 69. Entries with the same row
// number are alternatives and must stay next to each other, because a hit skips the rest of its
// row only as far as the number repeats.
constexpr EnglishRow kEnglish[] = {
    {1, prefix("loopend"), A::LoopEnd},
    {2, prefix("group"), A::Group},
    {3, prefix("change_f"), A::OutputFileChange},
    {4, exact_as_written("!"), A::Comment},
    {5, both("para", "draw"), A::ParaDraw},
    {6, both("draw", "metor"), A::ParaDraw},
    {7, prefix("item"), A::ItemText},
    {8, prefix("but"), A::Button},
    {9, exact("draw"), A::Draw},
    {10, exact("sversion"), A::ScriptVersion},
    {11, prefix("war"), A::MessageCommand},
    {11, prefix("err"), A::MessageCommand},
    {12, prefix("short_c"), A::ShortCut},
    {13, both("input", "file"), A::InputFile},
    {14, both("param", "file"), A::ParamFile},
    {15, prefix("draw_para"), A::ParaDraw},
    {16, prefix("glo"), A::GlobalSystem},
    {17, prefix("cyl"), A::CylindricalSystem},
    {18, prefix("sph"), A::SphericalSystem},
    {19, exact_as_written("fcoordinate"), A::InterpolationAxis},
    {20, prefix("disp"), A::Constraint},
    {21, prefix("smoo"), A::Smoothing},
    {22, exact("input-qv-ovant"), A::QvOvantPrep},
    {23, exact("rapid"), A::Rapid},
    {24, exact("solver"), A::Solver},
    {24, exact("set_solver"), A::Solver},
    {25, exact("define_dimension"), A::ArrayDefine},
    {26, exact("replace"), A::Replace},
    {27, prefix("changed"), A::Replace},
    {28, prefix_as_written("tole"), A::Tolerance},
    {29, prefix("dim"), A::ArraySet},
    {30, prefix("const"), A::Parameter},
    {31, prefix("temp"), A::Variable},
    {32, both("para", "change"), A::ParameterChange},
    {33, prefix("change"), A::ParameterChange},
    {34, prefix("para"), A::Parameter},
    {35, exact("node"), A::NodeDefine},
    {36, both("node", "sel"), A::NodeSelect},
    {37, both("elem", "sel"), A::ElemSelect},
    {38, both("node", "copy"), A::NodeCopy},
    {39, prefix("nodemer"), A::NodeMerge},
    {39, prefix("node_mer"), A::NodeMerge},
    {40, prefix("nodedel"), A::NodeDelete},
    {40, prefix("node_del"), A::NodeDelete},
    {41, both("node", "fill"), A::NodeFill},
    {42, both("shap", "fill"), A::ShapeFill},
    {43, both("elem", "merge"), A::ElemMerge},
    {44, both("move", "node"), A::NodeMove},
    {45, exact_as_written("ソリッド要素削除"), A::ElemMerge},
    {45, exact_as_written("ソリッド要素マージ"), A::ElemMerge},
    {46, both("sym", "copy"), A::SymmetricCopy},
    {47, exact("elem"), A::ElemDefine},
    {48, suffix("reverse"), A::Reverse},
    {49, both("elem", "copy"), A::ElemCopy},
    {50, prefix("rea"), A::PropertyNumbers},
    {51, prefix("typ"), A::TypeNumbers},
    {52, prefix("mat"), A::MaterialNumbers},
    {53, both("elem", "check"), A::ElemCheck},
    {54, prefix_as_written("要素並"), A::ElemOrder},
    {55, prefix("edel"), A::ElemDelete},
    {55, prefix("elemde"), A::ElemDelete},
    {56, both("set", "menu"), A::OutputMenu},
    {57, prefix("format"), A::DigitFormat},
    {58, both("short", "cut"), A::ShortCut},
    {59, suffix("version"), A::DataVersion},
    {60, exact_as_written("文字列"), A::StringCommand},
    {61, exact("rcover"), A::RCover},
    {62, exact("rcover_ij"), A::CylinderDivision},
    {63, prefix("nodecomp"), A::NodeCompress},
    {63, prefix("node_com"), A::NodeCompress},
    {64, exact_as_written("flatsurface"), A::FlatSurface},
    {65, both("output", "elem"), A::ElementOutput},
    {66, both("out", "node_card"), A::NodeCardEntry},
    {67, both("out", "elem_card"), A::ElemCardEntry},
    {68, exact("output"), A::TextOutput},
    {69, both("output", "node"), A::EnglishNodeOutput},
    {70, both("output", "nisa"), A::EnglishNisaOutput},
};

// Word tests of the Japanese table: on the word as written unless marked.
constexpr WordTest whole(std::string_view a) { return {Match::Exact, Subject::AsWritten, a}; }
constexpr WordTest first(std::string_view a) { return {Match::Prefix, Subject::AsWritten, a}; }
constexpr WordTest last(std::string_view a) { return {Match::Suffix, Subject::AsWritten, a}; }
constexpr WordTest w_exact(std::string_view a) { return {Match::Exact, Subject::Lowered, a}; }
// Unlike w_exact, this reads item0 in every case, lowering it while comparing; w_exact turns to w
// when that is a separate text.
constexpr WordTest lowered_first(std::string_view a) {
  return {Match::Prefix, Subject::ItemLowered, a};
}
// Skips the first four bytes whatever they are. With two bytes to a character, 選択許容値 has 許容 at
// exactly that place.
constexpr WordTest bytes5to8(std::string_view a) {
  return {Match::Bytes5to8, Subject::AsWritten, a};
}
// The text must be followed by exactly one or two more bytes, as in 変更1 or 変更12. A word that ends
// with the text itself does not match and needs a test of its own.
constexpr WordTest ends_near_end(std::string_view a) {
  return {Match::EndsNearEnd, Subject::AsWritten, a};
}
// Counts bytes: at two bytes to a character these are words of five or six characters, such as
// パラメータ with 10.
constexpr WordTest length10or12() { return {Match::Length10or12, Subject::AsWritten, {}}; }
// Used as the closing sub-test of row 38, so that a word which opens that row and has no special
// ending still gets an action there.
constexpr WordTest always() { return {Match::Always, Subject::AsWritten, {}}; }

// The action may be left out only for a row that has sub-tests, where it is not read. In a row
// without them the default would be returned as the result, and value 0 is a real action, named
// LoopEnd.
constexpr JapaneseEntry when(std::int32_t row, WordTest t, Action a = {}) {
  return {row, Entry::When, t, a};
}
constexpr JapaneseEntry sub(std::int32_t row, WordTest t, Action a) {
  return {row, Entry::Sub, t, a};
}
// Carries no action: it is read only when each sub-test of the row has failed, and it says where
// the search goes on.
constexpr JapaneseEntry otherwise(std::int32_t row, std::int32_t else_row) {
  return {row, Entry::Else, always(), {}, else_row};
}

// Row order matters as in the English table: 節点拘束 is taken by row 11 before the prefix 節点 opens
// row 23. An opened row whose sub-tests all fail does not end the search. 節点出力 opens row 23, fits
// none of its sub-tests, continues at row 26 and is taken at last by row 46 through its ending 出力.
constexpr JapaneseEntry kJapanese[] = {
    // On the command word itself, also when an if line has put loopend there: the loop scan
    // jumps back at every loopend, so one without its end test would loop for ever.
    when(1, lowered_first("loopend"), A::LoopEnd),
    when(2, lowered_first("loop"), A::LoopNothing),
    when(3, first("警告"), A::MessageCommand),
    when(3, first("エラ"), A::MessageCommand),
    when(4, first("管の"), A::OutlinePick),
    when(5, first("最短補"), A::ShortCut),

    when(6, first("パラメ")),
    sub(6, length10or12(), A::Parameter),
    sub(6, last("変更"), A::ParameterChange),
    sub(6, ends_near_end("変更"), A::ParameterChangeNumbered),
    sub(6, first("パラメータフ"), A::ParamFile),
    sub(6, last("図示"), A::ParaDraw),
    sub(6, last("警告"), A::Replace),
    otherwise(6, 15),

    when(7, first("ボタン"), A::Button),
    when(8, first("アイテ"), A::ItemText),

    when(9, first("ファイ")),
    sub(9, whole("ファイル入力"), A::InputFile),
    sub(9, last("変更"), A::OutputFileChange),
    otherwise(9, 15),

    when(10, first("項目"), A::Group),
    when(11, first("拘束"), A::Constraint),
    when(11, whole("節点拘束"), A::Constraint),
    when(12, first("通常"), A::GlobalSystem),
    when(12, first("全体"), A::GlobalSystem),
    when(13, first("球座標"), A::SphericalSystem),

    when(14, first("円筒")),
    sub(14, whole("円筒系"), A::CylindricalSystem),
    sub(14, first("円筒座"), A::OldCylindricalSystem),
    sub(14, whole("円筒カバー分割数"), A::CylinderDivision),
    otherwise(14, 15),

    when(15, bytes5to8("許容"), A::Tolerance),
    when(15, first("許容"), A::Tolerance),

    when(16, first("スム")),
    sub(16, last("ング"), A::Smoothing),
    otherwise(16, 26),

    when(17, last("ョン"), A::ScriptVersion),
    when(18, first("材料"), A::MaterialNumbers),
    when(19, first("属性"), A::PropertyNumbers),

    when(20, first("定数")),
    sub(20, whole("定数設定"), A::Parameter),
    sub(20, whole("定数置換"), A::Replace),
    otherwise(20, 26),

    when(21, first("配列")),
    sub(21, whole("配列定義"), A::ArrayDefine),
    sub(21, first("配列並"), A::ArraySort),
    sub(21, whole("配列設定"), A::ArraySet),
    otherwise(21, 26),

    when(22, first("変数"), A::Variable),

    when(23, first("節点")),
    sub(23, whole("節点選択"), A::NodeSelect),
    sub(23, whole("節点番号"), A::NodeNumber),
    sub(23, whole("節点"), A::NodeDefine),
    sub(23, whole("節点移動"), A::NodeMove),
    sub(23, whole("節点削除"), A::NodeDelete),
    sub(23, whole("節点番号圧縮"), A::NodeCompress),
    sub(23, whole("節点コピー"), A::NodeCopy),
    sub(23, whole("節点のコピー"), A::NodeCopy),
    sub(23, whole("節点の補間"), A::NodeFill),
    sub(23, whole("節点補間"), A::NodeFill),
    sub(23, whole("節点マージ"), A::NodeMerge),
    sub(23, whole("重複節点削除"), A::NodeMerge),
    otherwise(23, 26),

    when(24, first("要素")),
    when(24, lowered_first("elem")),
    sub(24, whole("要素選択"), A::ElemSelect),
    sub(24, w_exact("elemsel"), A::ElemSelect),
    sub(24, whole("要素"), A::ElemDefine),
    sub(24, w_exact("elem"), A::ElemDefine),
    sub(24, whole("要素反転"), A::Reverse),
    sub(24, whole("要素コピー"), A::ElemCopy),
    sub(24, w_exact("elemcopy"), A::ElemCopy),
    sub(24, whole("要素属性番号"), A::PropertyNumbers),
    sub(24, whole("要素属性"), A::PropertyNumbers),
    sub(24, whole("要素属性ELF"), A::PropertyNumbers),
    sub(24, whole("要素タイプ番号"), A::TypeNumbers),
    sub(24, whole("要素タイプ"), A::TypeNumbers),
    sub(24, whole("要素角度チェック"), A::ElemCheck),
    sub(24, whole("要素チェック"), A::ElemCheck),
    sub(24, whole("要素マージ"), A::ElemMerge),
    sub(24, first("要素並"), A::ElemOrder),
    sub(24, whole("要素削除"), A::ElemDelete),
    otherwise(24, 26),

    when(25, first("ソリ")),
    sub(25, whole("ソリッド要素削除"), A::ElemMerge),
    sub(25, whole("ソリッド要素マージ"), A::ElemMerge),
    otherwise(25, 26),

    when(26, whole("輪郭補間"), A::ShapeFill),
    when(27, whole("対称コピー"), A::SymmetricCopy),
    when(27, w_exact("symmcopy"), A::SymmetricCopy),
    when(28, whole("描画"), A::Draw),
    when(29, whole("取込パネル"), A::ImportPanel),
    when(30, whole("QV-Ovant入力"), A::QvOvantPrep),
    when(31, whole("補間座標系"), A::InterpolationAxis),
    when(32, whole("吸熱管"), A::Pipe),
    when(33, whole("高速処理"), A::Rapid),
    when(34, whole("計算ソフト"), A::Solver),
    when(35, whole("桁設定"), A::DigitFormat),
    when(36, whole("部位設定キー"), A::ParameterChange),
    when(37, whole("文字列"), A::StringCommand),

    when(38, first("Ｒカバ")),
    when(38, first("ｒカバ")),
    when(38, first("Rカバ")),
    when(38, first("rカバ")),
    sub(38, last("割数"), A::CylinderDivision),
    sub(38, always(), A::RCover),

    when(39, whole("角カバー"), A::CornerCover),
    when(39, whole("角カバ"), A::CornerCover),
    when(40, whole("面要素作成"), A::SurfaceMake),
    when(41, whole("フィン壁設定"), A::FinWall),
    when(42, whole("フィン作成"), A::Fin),
    when(43, first("2次"), A::SecondOrder),
    when(43, first("２次"), A::SecondOrder),
    when(43, first("二次"), A::SecondOrder),
    when(44, last("ード"), A::ElementOutput),
    when(44, first("要素出"), A::ElementOutput),
    when(45, first("出力メ"), A::OutputMenu),
    when(46, last("出力"), A::JapaneseOutputBranch),
};

// Indexed by the numeric value of Action, so the names must stand in the order of the enumeration.
constexpr std::string_view kActionNames[] = {
    "LoopEnd", "LoopNothing", "Comment", "MessageCommand", "Group", "ParaDraw", "ItemText",
    "Button", "Draw", "ScriptVersion", "DataVersion", "ShortCut", "InputFile", "ParamFile",
    "GlobalSystem", "CylindricalSystem", "OldCylindricalSystem", "SphericalSystem",
    "InterpolationAxis", "Constraint", "Smoothing", "QvOvantPrep", "Rapid", "Solver",
    "ArrayDefine", "ArraySet", "ArraySort", "Replace", "Tolerance", "Parameter", "Variable",
    "ParameterChange", "ParameterChangeNumbered", "OutlinePick", "StringCommand", "NodeDefine",
    "NodeNumber", "NodeSelect", "ElemSelect", "NodeCopy", "NodeMerge", "NodeDelete", "NodeFill",
    "ShapeFill", "NodeMove", "NodeCompress", "SymmetricCopy", "SecondOrder", "ElemDefine",
    "ElemMerge", "Reverse", "ElemCopy", "PropertyNumbers", "MaterialNumbers", "TypeNumbers",
    "ElemCheck", "ElemOrder", "ElemDelete", "RCover", "CornerCover", "CylinderDivision",
    "FlatSurface", "SurfaceMake", "ImportPanel", "Pipe", "FinWall", "Fin", "OutputMenu",
    "OutputFileChange", "DigitFormat", "TextOutput", "NodeCardEntry", "ElemCardEntry",
    "EnglishNodeOutput", "EnglishNisaOutput", "ElementOutput", "JapaneseOutputBranch",
};
// Checks the number of names only; two names in swapped places would still compile.
static_assert(std::size(kActionNames) == std::size_t(Action::JapaneseOutputBranch) + 1,
              "every action has a name");

// Works on single bytes and knows nothing of characters made of two. The tables therefore test
// Japanese texts as written and use lowering for ASCII texts. It is constexpr because the
// candidate masks are computed with it at compile time.
constexpr unsigned char lower_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Bytes of s from pos equal k, with A to Z of s lowered when asked; s must hold them.
bool bytes_equal(std::string_view s, std::size_t pos, std::string_view k, bool lower) {
  for (std::size_t j = 0; j < k.size(); ++j) {
    unsigned char c = static_cast<unsigned char>(s[pos + j]);
    if (lower) c = lower_byte(c);
    if (c != static_cast<unsigned char>(k[j])) return false;
  }
  return true;
}

// The length is settled first because bytes_equal indexes without a bound check of its own.
bool starts(std::string_view s, std::string_view k, bool lower) {
  return s.size() >= k.size() && bytes_equal(s, 0, k, lower);
}
// The size test also protects the subtraction, which is unsigned and would wrap for a word shorter
// than k.
bool ends(std::string_view s, std::string_view k, bool lower) {
  return s.size() >= k.size() && bytes_equal(s, s.size() - k.size(), k, lower);
}

}  // namespace

// No range check: the value must be one of the enumeration's actions.
std::string_view action_name(Action a) { return kActionNames[std::size_t(a)]; }

// Chooses the text and the way of comparing from the subject, then applies the match kind. Both
// lookups decide through this function alone; the masks and row ends only spare calls to it.
bool matches(const WordTest& t, const CommandWord& word) {
  std::string_view s = word.item0;
  bool lower = false;
  switch (t.subject) {
    case Subject::AsWritten: break;
    case Subject::ItemLowered: lower = true; break;
    case Subject::Lowered:
      // When w is the same word as item0, item0 is lowered byte by byte during the comparison and
      // w is not read at all.
      if (word.w_is_item0) {
        lower = true;
      } else {
        s = word.w;  // already lowered
      }
      break;
  }
  const std::size_t n = s.size();
  switch (t.match) {
    case Match::Exact: return n == t.a.size() && bytes_equal(s, 0, t.a, lower);
    case Match::Prefix: return starts(s, t.a, lower);
    case Match::Suffix: return ends(s, t.a, lower);
    case Match::PrefixSuffix: return starts(s, t.a, lower) && ends(s, t.b, lower);
    // Four leading bytes must exist in addition to the text, so a word that merely equals the text
    // fails.
    case Match::Bytes5to8: return n >= 4 + t.a.size() && bytes_equal(s, 4, t.a, lower);
    case Match::EndsNearEnd:
      // Tries the text with one byte after it and then with two. Each size test counts those extra
      // bytes, so the start position cannot go below zero.
      return (n >= t.a.size() + 1 && bytes_equal(s, n - 1 - t.a.size(), t.a, lower)) ||
             (n >= t.a.size() + 2 && bytes_equal(s, n - 2 - t.a.size(), t.a, lower));
    case Match::Length10or12: return n == 10 || n == 12;
    case Match::Always: return true;
  }
  // Reached only by a match kind without a case above; such a test matches nothing.
  return false;
}

std::span<const EnglishRow> english_table() { return kEnglish; }
std::span<const JapaneseEntry> japanese_table() { return kJapanese; }

namespace {

// The English entries that can match a command word, by the word's first byte with A to Z
// lowered: a test anchored at the word's start (exact, prefix, prefix and suffix) needs that
// byte to be the first of its text; the other tests are candidates for every word. One bit per
// entry, in table order, so the lookup tries only the candidates and still meets them in order.
constexpr std::size_t kEnglishCount = std::size(kEnglish);
// Rounded up to whole 64-bit words: 77 entries give (77 + 63) / 64 = 2.
constexpr std::size_t kMaskWords = (kEnglishCount + 63) / 64;
using EntryMask = std::array<std::uint64_t, kMaskWords>;

// An empty text has no first byte to sort by and so counts as not anchored. A match kind missing
// from this list merely becomes a candidate for every word, which costs time but loses no hit;
// listing one that does not need the first byte would lose hits.
constexpr bool anchored_at_start(const WordTest& t) {
  return !t.a.empty() && (t.match == Match::Exact || t.match == Match::Prefix || t.match == Match::PrefixSuffix);
}

constexpr std::array<EntryMask, 256> english_candidates() {
  std::array<EntryMask, 256> by_byte{};
  for (std::size_t k = 0; k < kEnglishCount; ++k) {
    const WordTest& t = kEnglish[k].test;
    // Entry k has bit k % 64 of word k / 64, so entry 70 is bit 6 of word 1. The 1 is widened
    // before the shift because the shift can reach 63.
    const std::uint64_t bit = std::uint64_t(1) << (k % 64);
    if (!anchored_at_start(t)) {
      for (auto& mask : by_byte) mask[k / 64] |= bit;
    } else {
      // Lowered to agree with the lookup, which lowers the word's first byte too. For tests on the
      // word as written this only admits more candidates: Tole is tried against tole, and matches
      // then turns it down for its capital.
      by_byte[lower_byte(static_cast<unsigned char>(t.a[0]))][k / 64] |= bit;
    }
  }
  return by_byte;
}
constexpr std::array<EntryMask, 256> kEnglishCandidates = english_candidates();

// Any alternative of a row may be the one that hit. After a hit on the first entry of row 11 the
// second is passed over as well, so a search that goes on starts at row 12 and cannot report the
// same row twice.
TableHit english_hit(std::size_t k) {
  const auto table = english_table();
  // Go on after every alternative of the row.
  std::size_t next = k + 1;
  while (next < table.size() && table[next].row == table[k].row) ++next;
  return {true, table[k].action, table[k].row, next};
}

}  // namespace

// Start with from = 0, and pass the index given by a hit to look for a later row that also fits.
// The result is the lowest matching entry at or after from, on either path.
TableHit match_english(const CommandWord& word, std::size_t from) {
  const auto table = english_table();
  // The masks are chosen by the first byte of item0. They are of use only while the lowered tests
  // read that same text, and an empty word has no such byte.
  if (!word.w_is_item0 || word.item0.empty()) {
    // The tests look at different texts: try every entry.
    for (std::size_t k = from; k < table.size(); ++k)
      if (matches(table[k].test, word)) return english_hit(k);
    return {};
  }
  const EntryMask& mask = kEnglishCandidates[lower_byte(static_cast<unsigned char>(word.item0[0]))];
  for (std::size_t m = from / 64; m < kMaskWords; ++m) {
    std::uint64_t bits = mask[m];
    // In the first mask word the entries before from are cleared: from = 66 starts in word 1 and
    // shifts by 2, which removes entries 64 and 65. Later words are used whole.
    if (m == from / 64) bits &= ~std::uint64_t(0) << (from % 64);
    // Each turn handles the lowest set bit and then clears it, so the candidates come in table
    // order; the bits 10100 give entry 2 and then entry 4.
    for (; bits != 0; bits &= bits - 1) {
      const std::size_t k = m * 64 + std::size_t(std::countr_zero(bits));
      if (matches(table[k].test, word)) return english_hit(k);
    }
  }
  return {};
}

namespace {

// End (one past the last entry) of the row that holds each entry, so a row that does not match
// is passed over in one step.
constexpr std::array<std::size_t, std::size(kJapanese)> row_ends() {
  std::array<std::size_t, std::size(kJapanese)> ends{};
  std::size_t end = std::size(kJapanese);
  // Runs from the last entry to the first, carrying the end of the current row and renewing it
  // where the row number changes. Entries 6 to 13 make up row 6, so each of them holds 14. The
  // decrement inside the condition lets the unsigned index stop after 0.
  for (std::size_t k = std::size(kJapanese); k-- > 0;) {
    if (k + 1 < std::size(kJapanese) && kJapanese[k + 1].row != kJapanese[k].row) end = k + 1;
    ends[k] = end;
  }
  return ends;
}
constexpr auto kRowEnd = row_ends();

// Each row is written as When tests, then sub-tests, then at most one Else naming a later row;
// rows come in ascending order. The lookup relies on it.
constexpr bool rows_well_formed() {
  for (std::size_t k = 0; k < std::size(kJapanese); ++k) {
    const auto& e = kJapanese[k];
    // Equal numbers are allowed, since a row spans several entries; only a step back is refused.
    // The jump to an Else row relies on rising numbers.
    if (k > 0 && kJapanese[k - 1].row > e.row) return false;
    const bool same_row = k > 0 && kJapanese[k - 1].row == e.row;
    // A row that opened with a sub-test could never be entered, as the lookup needs a When hit
    // first.
    if (!same_row && e.kind != Entry::When) return false;
    // Opening tests must form one block, because the lookup stops reading them at the first entry
    // of another kind.
    if (same_row && e.kind == Entry::When && kJapanese[k - 1].kind != Entry::When) return false;
    // An Else closes its row; a sub-test behind it would blur which of the two decides.
    if (same_row && kJapanese[k - 1].kind == Entry::Else) return false;
    // The jump must go forward. One to the same or an earlier row could make the search run in
    // circles.
    if (e.kind == Entry::Else && e.else_row <= e.row) return false;
  }
  return true;
}
// A table edit that breaks one of these rules stops the build instead of changing lookups at run
// time.
static_assert(rows_well_formed(), "Japanese table rows: When tests, sub-tests, Else");

}  // namespace

// A row is entered when any of its opening tests fits, and then the first fitting sub-test gives
// the action. If from points at a sub-test in the middle of a row, no opening test is found there
// and the search moves to the next row.
TableHit match_japanese(const CommandWord& word, std::size_t from) {
  const auto table = japanese_table();
  std::size_t pos = from;
  while (pos < table.size()) {
    const std::int32_t row = table[pos].row;
    const std::size_t end = kRowEnd[pos];

    // The row's When tests come first.
    const JapaneseEntry* hit = nullptr;
    std::size_t k = pos;
    // Goes on after a hit without testing further, because k must end up at the first entry behind
    // the opening tests.
    for (; k < end && table[k].kind == Entry::When; ++k)
      if (!hit && matches(table[k].test, word)) hit = &table[k];
    if (!hit) {
      pos = end;
      continue;
    }
    // Only in this case does the action of the opening test count; with several alternatives it is
    // that of the first one that fits.
    if (k == end) return {true, hit->action, row, end};  // no sub-tests

    // Stays 0 when the row has no Else, and the search then simply continues with the next row.
    std::int32_t else_row = 0;
    for (; k < end; ++k) {
      const JapaneseEntry& e = table[k];
      if (e.kind == Entry::Else) {
        else_row = e.else_row;
      } else if (matches(e.test, word)) {
        // A further search starts at the following row, not at the row named by the Else: the jump
        // applies only when no sub-test fits.
        return {true, e.action, row, end};
      }
    }
    // No sub-test matched: go on at the row the table names, or at the next row.
    pos = end;
    // Steps over whole rows until the number reaches the named one. A word that opens row 6 but
    // fits none of its sub-tests passes rows 7 to 14 untested and goes on at row 15. If the named
    // number did not exist, the next higher row would be taken.
    if (else_row > 0)
      while (pos < table.size() && table[pos].row < else_row) pos = kRowEnd[pos];
  }
  return {};
}

}  // namespace script
