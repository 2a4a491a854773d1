// The reference texts of the command help and the topics of the main-operation, writing-rules,
// PrePost and batch tabs: which text each word or entry reaches, the lines each text occupies,
// the titles and the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "app/help_wiring.h"
#include "core/app_state.h"
#include "core/number_format.h"
#include "core/state.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/command_help.h"
#include "help/help_data.h"
#include "help/help_window.h"
#include "help/reference_texts.h"
#include "help/register_handlers.h"
#include "help/topics.h"
#include "support/golden.h"
#include "support/test_state.h"

namespace {

// Builds the fixture shared by the tests: a work-folder state in the chosen language, then the
// help window, then the script items. No tab is open yet, so a test that goes through the entry
// routines calls HELP_SET itself. The tests pass a different folder name on each call.
std::unique_ptr<State> texts_state(bool english, const std::string& name) {
  auto st = make_work_folder_state(name, english);
  app::attach_help_window(*st);
  help::attach_script_items(*st);
  return st;
}

// Returns a reference to the live text area, so whatever is written later shows through it. A test
// that compares two topics has to copy the vector first, as the picture test does with `start` and
// `before`.
const std::vector<std::string>& area(State& st) { return st.forms.help.list_top.lines.items(); }

// Every line of a 95-line area set to `mark`.
void fill(State& st, const std::string& mark) {
  // Indices run from 0 to 94. With a mark that no text contains, a line still holding it
  // afterwards is one the writer did not touch, which an empty string could not show.
  st.forms.help.list_top.lines.assign(std::vector<std::string>(95, mark));
}

// A golden is written beside the tests when missing, so that a new one can be looked at first.
void expect_golden(const std::string& produced, const std::string& name) {
  // A missing golden and an empty one are treated alike, because both read back as an empty
  // string.
  if (read_all(golden_path(name)).empty()) {
    // The part after the first slash becomes the file name, so "help/commands.txt" is written as
    // "commands.txt" one level above the new_golden folder. A name without a slash is kept whole,
    // since npos + 1 wraps to 0. Binary mode keeps the "\r\n" endings as produced. The failure
    // that follows stops a new golden from passing unnoticed.
    std::ofstream(test_temp_dir("new_golden") + "/../" + name.substr(name.find('/') + 1), std::ios::binary) << produced;
    ADD_FAILURE() << "no golden " << name;
    return;
  }
  EXPECT_TRUE(matches_golden(produced, name)) << name;
}

}  // namespace

// Covers the step from a typed word to the key of its text, for each of the three key functions
// separately. An empty key means that the function has no text for the word.
TEST(ReferenceTexts, EachWriterPicksItsTextByItsOwnKeys) {
  // The rows pair short and long forms, since the match is not a plain equality: "スム" and "スムージング"
  // give one key, and "要素属性" falls to the number text unless ELF follows in either case. "要素タイプ"
  // alone gives nothing, while "要素タイプ番号" has a text.
  const struct {
    const char* word;
    const char* key;
  } setumei[] = {
      {"ファイル名変更", "ファイル名変更"}, {"スム", "スムージング"}, {"スムージング", "スムージング"},
      {"パラメータ図示", "パラメータ図示"}, {"要素属性ELF", "要素属性ELF"}, {"要素属性elf", "要素属性ELF"},
      {"要素属性番号", "要素属性番号"}, {"要素属性", "要素属性番号"}, {"材料番号", "材料番号"},
      {"要素タイプ", ""}, {"要素タイプ番号", "要素タイプ番号"}, {"スクリプトバージョン", "スクリプトバージョン"},
      {"データバージョン", "スクリプトバージョン"}, {"選択許容値", "選択許容値"}, {"出力メニュー表示", "出力メニュー表示"},
      {"出力", "出力"}, {"節点出力", "節点出力"}, {"節点出力カード", "節点出力カード"}, {"要素出力カード", "要素出力カード"},
      {"パラメータファイル名", "パラメータファイル名"}, {"LOOP", "loop"}, {"LoopEnd", "loopend"}, {"If", "if"},
      {"ENDIF", "endif"}, {"Goto", "goto"}, {"repeat", "repeat"}, {"エラー表示", "エラー表示"},
      // Routed here, but no step takes them.
      {"end", ""}, {"loop1", ""}, {"伝熱条件出力", ""}, {"要素コピー削除", ""}, {"ス", ""}, {"", ""},
  };
  for (const auto& c : setumei) EXPECT_EQ(help::form14::setumei_key(c.word), c.key) << c.word;
  // Unlike LOOP or ENDIF above, quit is matched by case and from the start of the word: "quit3"
  // still gives "quit", but "Quit" and "xquit" give nothing.
  const struct {
    const char* word;
    const char* key;
  } setumei_2[] = {
      {"項目", "項目設定"}, {"項目設定", "項目設定"}, {"輪郭補間", "輪郭補間"}, {"最短", "最短補間"},
      {"quit", "quit"}, {"quit3", "quit"}, {"Quit", ""}, {"xquit", ""}, {"円筒系", "円筒系"}, {"円筒座標", "円筒座標"},
      {"円筒分割数", ""}, {"全体", ""}, {"全体系", "全体系"}, {"配列定義", "配列定義"}, {"配列", ""},
  };
  for (const auto& c : setumei_2) EXPECT_EQ(help::form14::setumei_2_key(c.word), c.key) << c.word;
  // This function is given the whole first line, so "描画,3" is still recognised with its argument
  // attached. The field is a std::string so that a row can hold the lone byte 0x83, the first half
  // of a double-byte character. Such a cut-off character must give no key.
  const struct {
    std::string line0;
    const char* key;
  } byouga[] = {{"アイ", "アイテム"}, {"アイテム", "アイテム"}, {"ボタン名", "ボタン名"}, {"描画,3", "描画"},
                {"draw", ""}, {"", ""}, {"ア", ""}, {std::string("\x83", 1), ""}};
  for (const auto& c : byouga) EXPECT_EQ(help::byouga_key(c.line0), c.key) << c.line0;
}

// The lines each text writes: every line from its first to its last but the ones it leaves, and
// nothing outside them.
TEST(ReferenceTexts, EveryTextKeepsItsLines) {
  const struct {
    const char* key;
    int first, last;
    std::vector<int> left;
  } cases[] = {
      {"変数", 1, 94, {}}, {"パラメータ変更", 1, 28, {}}, {"パラメータ警告", 1, 42, {}}, {"パラメータ", 1, 22, {}},
      {"節点移動", 1, 52, {}}, {"節点コピー", 0, 93, {}}, {"節点補間", 0, 70, {}}, {"対称コピー", 1, 38, {}},
      {"補間座標系", 1, 7, {}}, {"Rカバー", 0, 68, {}}, {"Rカバー分割数", 3, 31, {}},
      {"ファイル名変更", 0, 44, {}}, {"ファイル入力", 0, 46, {}}, {"スクリプトバージョン", 1, 23, {}},
      {"選択許容値", 1, 14, {}}, {"出力メニュー表示", 1, 5, {}}, {"計算ソフト", 1, 59, {}},
      {"パラメータファイル名", 1, 14, {}}, {"パラメータ図示", 1, 29, {}}, {"桁設定", 1, 36, {}}, {"出力", 1, 52, {}},
      {"節点出力", 1, 58, {}}, {"節点出力カード", 1, 63, {}}, {"要素出力カード", 1, 65, {}}, {"要素出力", 1, 49, {}},
      {"スムージング", 0, 17, {}}, {"要素削除", 1, 23, {}}, {"節点番号圧縮", 1, 34, {}}, {"節点マージ", 1, 17, {}},
      {"節点番号", 1, 18, {}}, {"節点削除", 1, 22, {}}, {"要素属性ELF", 1, 6, {}}, {"要素属性番号", 1, 20, {}},
      {"材料番号", 1, 37, {}}, {"要素タイプ番号", 1, 19, {}}, {"要素角度チェック", 1, 19, {}}, {"loop", 1, 23, {}},
      {"loopend", 1, 23, {}}, {"if", 0, 59, {}}, {"endif", 1, 30, {}}, {"goto", 1, 19, {}}, {"repeat", 0, 7, {}},
      {"エラー表示", 3, 5, {}}, {"項目設定", 1, 16, {}}, {"輪郭補間", 1, 23, {8}}, {"全体系", 1, 1, {}},
      {"球座標", 1, 5, {2}}, {"警告表示", 1, 16, {3}}, {"配列並替", 1, 15, {}}, {"節点", 1, 62, {}},
      {"要素コピー", 1, 92, {}}, {"quit", 2, 13, {5, 6, 11}}, {"最短補間", 0, 19, {17, 18}}, {"円筒系", 1, 46, {}},
      {"円筒座標", 1, 27, {2, 5, 6, 7, 8, 14, 18, 19, 23, 24, 25}}, {"配列定義", 1, 71, {}},
      {"節点選択", 0, 91, {}}, {"要素選択", 0, 90, {}}, {"アイテム", 1, 43, {}}, {"ボタン名", 1, 14, {5, 6, 7, 8}},
      {"描画", 0, 29, {7, 11, 15, 19, 20, 24, 27}},
  };
  auto st = texts_state(false, "text_lines");
  std::set<std::string> seen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    seen.insert(c.key);
    // Refilled for each key, otherwise lines written by the text before would count as written by
    // this one.
    fill(*st, "old");
    help::write_command_text(*st, c.key, c.key);
    const auto& a = area(*st);
    for (int k = 0; k < int(a.size()); ++k) {
      const bool written = k >= c.first && k <= c.last && std::count(c.left.begin(), c.left.end(), k) == 0;
      // The check works in both directions: a line inside the range must have changed and a line
      // outside must still be "old". A line that the text sets to an empty string counts as
      // written.
      EXPECT_EQ(a[std::size_t(k)] != "old", written) << "line " << k;
      // The limit counts bytes, not characters, so a double-byte character uses up two of the 250.
      EXPECT_LE(a[std::size_t(k)].size(), 250u) << "line " << k;
    }
  }
  // The element text runs on past its gap; it leaves lines 30 to 32 only.
  fill(*st, "old");
  help::write_command_text(*st, "要素", "要素");
  for (int k = 1; k <= 36; ++k) EXPECT_EQ(area(*st)[std::size_t(k)] == "old", k >= 30 && k <= 32) << k;
  // Every text of the table is one of the catalogue's.
  for (const auto& k : help::keys("commands"))
    if (k != "要素") {
      // The loop goes from the catalogue to the table above, so a text added to the catalogue
      // fails here until it gets a row with its line range. "要素" is exempt because it was checked
      // just before.
      EXPECT_TRUE(seen.count(k)) << k;
    }
}

TEST(ReferenceTexts, TitlesAndTheLinesTheCatalogueFixes) {
  auto st = texts_state(true, "text_titles");
  auto& h = st->forms.help;
  // The command tab is opened before any word is shown, so the texts below go through the same
  // entry routine that writes the title and the caption.
  help::HELP_SET(*st, 1);
  const struct {
    const char* word;
    const char* line0;
  } titles[] = {
      {"節点のコピー", "節点コピー　または　　節点のコピー　　　入力⑫の利用で、要同時作成も可　　"},
      {"節点の補間",
       "節点補間　　　　　　　　　　　円筒回り回転（右左）設定は、最短補間で実施 　 　 入力⑫利用で、要素同時作成可"},
      {"Ｒカバー", "Ｒカバー 　　　　（　Ｒ：有/無　　　円・半円・扇　を作成　　(選択点群を弧とし、円筒系の中心を、扇中心とする)　） "},
      {"スム", "スム　　　　２次元四辺形領域のメッシュを滑らかにする　　１"},
      {"ファイル名変更", "ファイル名変更   （出力処理の途中で）　ファイル名を変更して 　出力処理を続ける"},
      {"ファイル入力", "ファイル入力　　　　　　　スクリプト　又は　NASTRAN　CalculiX 等のメッシュデータを読みます"},
      {"IF", "● If 数式1（等式　または　不等式）　,　then ,  　　"},
      {"Repeat", "Repeat   ★　廃止となりました　★　"},
      {"最短補間", "最短補間　　円筒系での節点補間における、節点配置方法を設定　　0 か 1 を指定,"},
      {"nodesel", "節点選択は　パターン５まで     　入力①-どこから選択するのか　或いは　除外するかを指定"},
      {"ElemSel", "要素選択は　パターン５まで"},
      {"描画", "描画, パターン１(①=1～4を設定)　　パターン２（①=Scale）　　パターン３（①=focus）　パターン４（①=angle）"},
      // Texts that keep the word whatever its case.
      {"LOOP", "LOOP"}, {"EndIf", "EndIf"}, {"GoTo", "GoTo"}, {"パラメータ変更", "パラメータ変更"},
  };
  for (const auto& c : titles) {
    help::show_setumei_text(*st, c.word);
    EXPECT_EQ(area(*st)[0], c.line0) << c.word;
  }
  // Lines the catalogue quotes.
  const struct {
    const char* word;
    int line;
    const char* text;
  } quoted[] = {
      {"パラメータ変更", 27, ""},
      {"Rカバー分割数", 27, ""},
      {"変数", 5, "●「a=1」は「変数,a,1」と同じです"},
      {"repeat", 3, "★　廃止となりました　★"},
      {"repeat", 6, "★　廃止となりました　★"},
      {"repeat", 4, ""},
      {"エラー表示", 4, "   エラー表示,\"エラー　寸法はゼロより大きい値を指定願います\""},
      {"ボタン名", 1, ""},
      {"ボタン名", 9, " "},
      {"ボタン名", 10, " "},
      {"アイテム", 41, ""},
      {"描画", 1, ""},
  };
  for (const auto& c : quoted) {
    help::show_setumei_text(*st, c.word);
    EXPECT_EQ(area(*st)[std::size_t(c.line)], c.text) << c.word << " line " << c.line;
  }
  // The button-name text repeats the item text's colour note.
  help::show_setumei_text(*st, "アイテム");
  const std::vector<std::string> note(area(*st).begin() + 40, area(*st).begin() + 44);
  help::show_setumei_text(*st, "ボタン名");
  EXPECT_EQ(std::vector<std::string>(area(*st).begin() + 11, area(*st).begin() + 15), note);
  // The error display leaves lines 1 and 2 as the caller left them.
  help::put_line(*st, 1, "kept 1");
  help::put_line(*st, 2, "kept 2");
  help::show_setumei_text(*st, "エラー表示");
  EXPECT_EQ(area(*st)[1], "kept 1");
  EXPECT_EQ(area(*st)[2], "kept 2");
  EXPECT_EQ(area(*st)[3], "if,a<=0,then,begin");
  EXPECT_EQ(area(*st)[6], "");  // emptied by the entry, not written by the text
  // The texts are Japanese in the English interface too; only the caption follows it.
  help::show_setumei_text(*st, "節点マージ");
  // rfind with position 0 looks at the start of the string and nowhere else, so this is a
  // starts-with test; the rest of the line is free.
  EXPECT_EQ(area(*st)[1].rfind("①", 0), 0u);
  EXPECT_EQ(h.caption, "HELP introduction of Detail of Scipt 節点マージ");
}

// The variables text is the vocabulary of the built-in values: every name it teaches stands in
// one of its lines; and example lines that the element texts quote stand there whole.
TEST(ReferenceTexts, TextsNameTheirVocabularyAndQuoteTheirExamples) {
  auto st = texts_state(false, "text_vocabulary");
  // The lambda returns the lines by value, so one result stays valid after the next text has been
  // written. The area is filled with empty strings first, so no word left from another text can
  // satisfy a search.
  const auto text_of = [&](const char* key) {
    fill(*st, "");
    help::write_command_text(*st, key, key);
    return area(*st);
  };
  // The names as words: runs of ASCII letters, digits and underscores, a double-byte character
  // (whose second byte may look like a letter) ending a run.
  std::set<std::string> words;
  for (const auto& line : text_of("変数")) {
    std::string w;
    // The index runs one step past the end, where `c` becomes 0. That extra pass stores a word
    // that reaches the end of the line, which would otherwise be lost.
    for (std::size_t i = 0; i <= line.size(); ++i) {
      // The cast to unsigned char matters twice: isalnum must not be given a negative value, and
      // the range test for double-byte characters below compares against values above 0x7F.
      const auto c = i < line.size() ? static_cast<unsigned char>(line[i]) : 0;
      if (c && (std::isalnum(c) || c == '_')) {
        w += char(c);
        continue;
      }
      if (!w.empty()) words.insert(w);
      w.clear();
      // These ranges are the first bytes of double-byte Shift-JIS characters, so the second byte
      // is skipped together with the first. "ア" is 0x83 0x41; without the extra step its second
      // byte would be read as the letter "A" and could start a false word or stick to the next
      // one.
      if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ++i;
    }
  }
  for (const char* name : {"nodex", "nodey", "nodez", "elemx", "xxn", "yyn", "zzn", "xxj", "yyj", "xxe", "kyori",
                           "kyorix", "kyoriy", "zahyoy", "digi_n", "inx", "inz", "ffn", "xmin_s", "xmax_s", "ymin_s",
                           "ymax_s", "zmin_s", "zmax_s", "xmaxmin_s", "zmaxmin_s", "zmaxmin_h", "nodemax", "nodemin",
                           "nodemax_s", "nodemin_s", "nodemaxmin_s", "elemmax", "elemmax_s", "elemmin_s", "esel", "nsel",
                           "realmax_s", "realmin_s", "matmax_s", "matmin_s", "typemax_s", "typemin_s", "quadp", "quadm",
                           "near", "snear", "snearx", "sneary", "snearz", "e_kariset", "e_version", "e_scriptv", "menseki",
                           "taiseki", "tan", "kaku", "kouten_x", "kouten_y", "kowten_x", "kowten_y", "sessen_px",
                           "sessen_py", "sewsen_py", "kouten_rx", "kouten_ry", "kowten_ry", "sessen_rx", "sewsen_ry",
                           "rx", "ry", "sin", "cos", "cot", "asi", "aco", "ata", "window_x", "window_y", "window_xp",
                           "window_yp"}) {
    EXPECT_TRUE(words.count(name)) << name;
  }
  const struct {
    const char* key;
    const char* line;
  } quoted[] = {
      {"要素", "要素コピー,NL, ADD, -NW, "},
      {"要素", "節点コピー,NL+1,ADD,1,NW+1,1,LNAGA,m,m,"},
      {"要素", "要素コピー,NW,1,-1,,"},
      {"要素コピー", "要素コピー,NL, ADD, -NW, "},
  };
  for (const auto& q : quoted) {
    const auto lines = text_of(q.key);
    // An example counts as whole when it is followed by the end of the line, a space or "!". A
    // line that continues the example with more arguments does not match. The end is compared with
    // the line size first, so line[end] is not read past the last character. The first occurrence
    // in each line is the one examined.
    const bool whole = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      const auto at = line.find(q.line);
      if (at == std::string::npos) return false;
      const std::size_t end = at + std::strlen(q.line);
      return end == line.size() || line[end] == ' ' || line[end] == '!';
    });
    EXPECT_TRUE(whole) << q.key << ": " << q.line;
  }
}

// Words that yield no key still pass through the entry routine. This fixes what that routine does
// by itself, which the other tests rely on when they separate its work from that of the texts.
TEST(ReferenceTexts, WordsNoTextTakesLeaveWhatTheEntryWrote) {
  auto st = texts_state(false, "text_none");
  help::HELP_SET(*st, 1);
  for (const char* w : {"end", "伝熱条件出力", "draw", "円筒分割数", "全体", "xquit", "節点座標補間", "Quit"}) {
    SCOPED_TRACE(w);
    fill(*st, "old");
    help::show_setumei_text(*st, w);
    const auto& a = area(*st);
    EXPECT_EQ(a[0], w);
    for (int k = 1; k < 95; ++k) EXPECT_EQ(a[std::size_t(k)], k >= 3 && k <= 20 ? "" : "old") << k;
  }
}

TEST(ReferenceTexts, CommandTextsMatchTheirGolden) {
  auto st = texts_state(false, "text_golden");
  std::string all;
  for (const auto& k : help::keys("commands")) {
    // The "~" goes into the golden too, so the lines a text leaves alone can be seen there and a
    // change in them is caught.
    fill(*st, "~");
    help::write_command_text(*st, k, k);
    // Each text gets a header line with its key. The order is that of help::keys, so reordering
    // the catalogue changes the golden even when no text has changed.
    all += "== " + k + "\r\n" + st->forms.help.list_top.text();
  }
  expect_golden(all, "help/commands.txt");
}

// --- Tab topics -----------------------------------------------------------------------------

namespace {

// Clicks entry k of a list the way its click handler does.
void click_entry(gui::ListBox& list, int k) {
  // The index has to be set before the call, because the handler takes no argument that would tell
  // it which entry was clicked.
  list.item_index = k;
  list.on_click();
}

// The lines a topic wrote: those that are neither the blank of clearing nor empty.
int written_lines(State& st) {
  int n = 0;
  for (std::size_t k = 1; k < area(st).size(); ++k) n += area(st)[k] != " " && !area(st)[k].empty();
  return n;
}

}  // namespace

// Walks the lists of three tabs in both languages through their click handlers. The goldens fix
// the full text, while the checks inside the loop state the rules that hold for the entries in
// general.
TEST(HelpTopics, EveryEntryOfTheTextTabsWritesItsTopic) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english);
    auto st = texts_state(english, english ? "topics_en" : "topics_ja");
    auto& h = st->forms.help;
    const struct {
      int tab;
      gui::ListBox* list;
      const char* golden;
    } tabs[] = {{0, &h.ListBox1, "main"}, {2, &h.ListBox3, "rules"}, {4, &h.ListBox5, "prepost"}};
    for (const auto& t : tabs) {
      help::HELP_SET(*st, t.tab);
      std::string all;
      for (int k = 0; k < t.list->items.count(); ++k) {
        const std::string item = t.list->items[std::size_t(k)];
        click_entry(*t.list, k);
        // The area is not refilled between clicks. An entry that writes nothing therefore records
        // what the entry before it left, and the golden depends on the order of the list.
        all += "== " + item + "\r\n" + h.list_top.text();
        // Blank entries, the English " **", single spaces of the PrePost list and "Temp" (the
        // command help of a word that has no text) write no topic.
        const bool none = item.empty() || item == " **" || item == " " || item == "Temp";
        if (!none) {
          EXPECT_GT(written_lines(*st), 0) << item;
        }
        // Command texts with their own title line replace the entry there.
        const bool titled = item == "if" || item == "Nodesel" || item == "elemsel";
        if (!item.empty() && !titled) {
          // Tests the start of the line and not equality, because some topics append an
          // explanation to their title, as "保存" does.
          EXPECT_EQ(area(*st)[0].rfind(item, 0), 0u) << item;
        }
      }
      expect_golden(all, std::string("help/topics_") + t.golden + (english ? "_en.txt" : "_ja.txt"));
    }
    help::HELP_SET(*st, 5);
    // The batch tab is compared straight after opening, with no entry clicked; its text is written
    // by HELP_SET.
    expect_golden(h.list_top.text(), std::string("help/batch") + (english ? "_en.txt" : "_ja.txt"));
  }
}

TEST(HelpTopics, MainOperationPicturesAndHeights) {
  auto st = texts_state(false, "main_pictures");
  auto& h = st->forms.help;
  help::HELP_SET(*st, 0);
  // A fixed window height keeps the checks on heights and positions below independent of the size
  // the window starts with.
  h.resize(h.width, 690);
  // Picks an entry by its text and not by its index. Names in the Japanese list go through the
  // click handler; English names are not found there and reach the fallback, so one Japanese state
  // can check the topics of both lists.
  auto pick = [&](const std::string& item) {
    auto& l = h.ListBox1;
    for (int k = 0; k < l.items.count(); ++k)
      if (l.items[std::size_t(k)] == item) return click_entry(l, k);
    // An entry of the other language's list goes through the same routines.
    help::Picture_del(*st);
    help::Panel_set_1(*st, item);
    help::panel_set_1p(*st, item);
  };
  auto& main_top = h.picture("Main_Top");
  pick("スクリプトの起動");
  EXPECT_EQ(area(*st)[7], "●「スクリプトの起動」 は、スクリプトウィンドウからも可能です");
  EXPECT_TRUE(main_top.visible);
  EXPECT_EQ(main_top.width, 708);
  const auto start = area(*st);
  pick("仮作成・作成");
  EXPECT_EQ(area(*st)[7], "●「仮作成・作成」 は、スクリプトウィンドウからも可能です");
  // The same picture is used by both topics but sized by each: 708 wide for the first, 470 by 276
  // for this one. A topic must therefore set the size itself and not count on what it finds.
  EXPECT_EQ(main_top.width, 470);
  EXPECT_EQ(main_top.height, 276);
  for (std::size_t k = 1; k < start.size(); ++k)
    if (k != 7) {
      EXPECT_EQ(area(*st)[k], start[k]) << k;
    }
  // Pictures of the first tab's topics.
  const struct {
    const char* item;
    std::vector<const char*> shown;
  } pictures[] = {
      {"Draw Elements", {"zokusei_1", "setten_sel_1"}},
      {"Draw model", {"setten_sel_1"}},
      {"デバッグ", {"Image_Debug_2", "Image_Debug_3", "zahyou_jiku"}},
      {"メッシュ境界表示", {"mesh_kyoukai_batu"}},
      {"節点要素共有", {"mesh_kyoukai_setten"}},
      {"パラメータ復元（保存データから）", {"yomikomi", "yomikomi_2"}},
      {"表示向設定（登録視点で描画）", {"Image3"}},
      {"表示向登録", {"Image8"}},
      {"計算の実行", {"Image7"}},
      {"ソルバーの設定（初期のみ）", {"solver_j"}},
      {"画像のコピー＆ペースト", {"copy_paste"}},
      {"スクリプト記述ルール", {"scripw_1"}},
      {"座標軸表示", {"Image_setten_1", "zahyou_menu"}},
      {"起動スクリプト登録", {"Image_touroku", "Image_touroku_mis"}},
  };
  // The visible names are compared as an exact set, so a picture left over from the previous topic
  // fails as surely as a missing one. The order in which pictures are listed does not matter.
  for (const auto& c : pictures) {
    pick(c.item);
    std::set<std::string> visible;
    for (auto* p : h.pictures)
      if (p->visible) visible.insert(p->name());
    EXPECT_EQ(visible, std::set<std::string>(c.shown.begin(), c.shown.end())) << c.item;
    // zokusei_2 does not appear in the expected sets, although it has to be visible together with
    // zokusei_1. It is therefore checked through its own member.
    EXPECT_EQ(h.zokusei_2.visible, h.picture("zokusei_1").visible) << c.item;
  }
  // Depends on "起動スクリプト登録" being the last row of the table, because that topic is still showing
  // here. A row added after it would change what this line tests.
  EXPECT_TRUE(h.image_touroku_mis2.visible);
  pick("座標軸表示");
  auto& z = h.picture("zahyou_menu");
  EXPECT_EQ(z.left, 1);
  // The picture sits 3 above the bottom edge of the panel, but never lower than 328, so in a tall
  // panel the limit decides.
  EXPECT_EQ(z.top, std::min(h.Panel1.height - z.height - 3, 328));
  pick("ソルバーの設定（初期のみ）");
  EXPECT_TRUE(h.Panel10.visible);
  EXPECT_EQ(h.Panel10.left, 800);
  // Heights of the text area, and the picture panel below it down to the list column's end.
  const struct {
    const char* item;
    int height;
  } heights[] = {{"モデル規模の設定", 400}, {"Set Size Limitation", 400}, {"モデル(抽出)表示(理解のイメ-ジ図)", 115},
                 {"節点表示", 200}};
  for (const auto& c : heights) {
    pick(c.item);
    EXPECT_EQ(h.list_top.height, c.height) << c.item;
    EXPECT_EQ(h.Panel1.top, h.list_top.top + c.height + 3);
    // The list lies inside the tab control, so both tops are added to get its lower edge in the
    // coordinates of the panel. For a text height of 200 the panel starts at list_top.top + 203
    // and takes the space that remains.
    EXPECT_EQ(h.Panel1.top + h.Panel1.height, h.TabControl1.top + h.ListBox1.top + h.ListBox1.height);
  }
  pick("モデル(抽出)表示(理解のイメ-ジ図)");
  EXPECT_TRUE(h.picture("Image_NodeSEL_Image").visible);
  EXPECT_EQ(h.picture("setten_sel_1").top, 320);
  pick("モデル規模の設定");
  EXPECT_EQ(area(*st)[43].empty(), false);
  EXPECT_EQ(area(*st)[44], " ");
  // The enlargement leaves its set-up for later topics.
  pick("モデル表示パネル拡大");
  EXPECT_TRUE(h.Panel18.visible);
  EXPECT_FALSE(h.Edit46.visible);
  pick("節点表示");
  EXPECT_EQ(h.Edit21.text(), "188");
  EXPECT_EQ(h.Edit20.color, core::RColor(255, 205, 200));
  // Line 0 grows for three topics only.
  pick("保存");
  EXPECT_EQ(area(*st)[0], "保存　　　　　　　　　NASTRANなど、ソルバー入力ファイルとして保存します");
  pick("Execute Solver");
  EXPECT_EQ(area(*st)[0], "Execute Solver  Tolvanrix can Execute NISAII and NEiNASTRAN CalculiX Frontistr Marc");
  // The temporary run ends the writer before the second group.
  pick("Execute Script(Temporary)");
  EXPECT_EQ(area(*st)[4], " File -> Read_Script_File");
  // A blank entry keeps the previous topic's lines.
  const auto before = area(*st);
  click_entry(h.ListBox1, 10);
  EXPECT_EQ(area(*st), before);
  // Earlier picks had set this width to 470 and the top of setten_sel_1 to 320. Both must be back
  // at their usual values, so special layouts do not leak into later topics.
  EXPECT_EQ(main_top.width, 708);
  EXPECT_EQ(h.picture("setten_sel_1").top, 3);
}

// The lines each main-operation topic writes, as the catalogue gives them: "e" marks a line
// written empty; every other line but the title stays the blank that the clearing left.
TEST(HelpTopics, MainOperationTopicsWriteTheirLines) {
  const struct {
    const char* item;
    const char* lines;
  } cases[] = {
      {"スクリプトの起動", "2-5 6e 7 8"}, {"仮作成・作成", "2-5 6e 7 8"},
      {"起動スクリプト登録", "2 3 4e 5e 6 7 8e 9-11 12e"}, {"スクリプト表示", "2"},
      {"スクリプトウインドウ", "2-5"}, {"スクリプト読込", "2-5"}, {"オートインデント", "1 4-7"},
      {"デバッグ", "2-4 7-10 12 13"}, {"スクリプトの一時的な実行", "2 3"},
      {"モデル(抽出)表示(理解のイメ-ジ図)", "1-4 5e 6 7"}, {"モデル表示", "1-3 5 10"},
      {"節点表示", "1 2 3e 4-6 7e 8-10 12 14"}, {"要素表示", "1 2 3e 4-6 7e 8-10 12 14"},
      {"節点番号表示", "1 3e 4 5 8"}, {"モデル表示パネル拡大", "1 2e 3 4"},
      {"座標軸表示", "1 3-5 7 8 10 11 13"}, {"節点要素共有", "1 2e 3-5 6e 7e 8"},
      {"表示向設定（登録視点で描画）", "2"}, {"表示向登録", "2 4-6"}, {"パラメータ設定（数値設定）", "1 2"},
      {"パラメータ設定（モデル作成）", "1 2e 3-5 6e"}, {"パラメータ復元（保存データから）", "1 2e 3 4e 5-8"},
      {"パラメータ比較（モデル別の差異確認機能）", "1 2e 3e 4 5e 6-10"}, {"保存", "2-4 7"},
      {"計算の実行", "2 3 5 6 8-10 13"}, {"計算結果読込み", "1 2e 3e 4 5"},
      {"ソルバーの設定（初期のみ）", "1e 2-4 5e 6-10 11e 12-14 15e 16e 17"}, {"画像のコピー＆ペースト", "2 3"},
      {"連続保存機能", "1 2 3e 4 5e 6e 7e"}, {"２タスク目の起動", "1 2e 3 4e"},
      {"Execute Script", "2 3 5-7"}, {"Setting Script", "2 3"}, {"Show Script", "2 3"},
      {"Debug", "2-4 7 8 10 11"}, {"Execute Script(Temporary)", "2 3e 4"}, {"Auto Indent", "3 4 5e 6"},
      {"Image of select area & draw models", "2-4 5e 6 8 9"}, {"Draw model", "1 3-6"}, {"Draw nodes", "1 3-6"},
      {"Draw Elements", "1 3-6"}, {"Draw node Number", "2 3"}, {"Grobal Local coordinate", "1 3-6 8-10"},
      {"Draw Elemets border", "1 2e 3 4 5e 6e 7 8"}, {"Draw Elemets border-2", "1 2e 3 4 6 7"},
      {"Draw from defined View", "2-5"}, {"Set(Define) View", "2 4-6"}, {"Set Parameter", "2 3"},
      {"Set Parameter & Make Model", "2 3"}, {"Set Parametor from data", "2-4"}, {"Compare Parametors", "2-4 5e 6"},
      {"Make Model", "2 3"}, {"Save Data", "2"}, {"Execute Solver", "2-4"}, {"Read Result Data", "1 2e 3e 4 5"},
      {"Set Solver", "1e 2 3e 4 5 6e 7-10 11e 12 13"}, {"Copy and Paste (Graphic)", "2 3"},
  };
  auto st = texts_state(false, "main_lines");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // One character per line: a space for the blank of clearing, 'e' for written empty, 't' for
    // text. The same three are derived from the area below, so one comparison per line is enough.
    std::vector<char> want(95, ' ');
    std::istringstream in(c.lines);
    for (std::string part; in >> part;) {
      const bool empty = part.back() == 'e';
      // The mark is cut off before the numbers are read. "6e" becomes 6 with lo and hi both 6,
      // while "3-5" has no mark and gives lo 3 and hi 5.
      if (empty) part.pop_back();
      const auto dash = part.find('-');
      const int lo = std::stoi(part.substr(0, dash));
      const int hi = dash == std::string::npos ? lo : std::stoi(part.substr(dash + 1));
      for (int k = lo; k <= hi; ++k) want[std::size_t(k)] = empty ? 'e' : 't';
    }
    // The area starts as "old" and not as blanks, so a line that the topic fails to clear is
    // classed as text and reported.
    fill(*st, "old");
    help::Panel_set_1(*st, c.item);
    const auto& a = area(*st);
    for (int k = 1; k < int(a.size()); ++k) {
      const std::string& line = a[std::size_t(k)];
      // The blank is exactly one ASCII space. A line holding a full-width space is counted as
      // text.
      const char got = line == " " ? ' ' : line.empty() ? 'e' : 't';
      EXPECT_EQ(got, want[std::size_t(k)]) << "line " << k << ": " << line;
    }
  }
}

TEST(HelpTopics, WritingRules) {
  auto st = texts_state(true, "rules_en");
  auto& h = st->forms.help;
  // The texts insert this character where they quote something, which is why the unit rule below
  // reads 'mm'. It is set before the topics are written.
  st->app.quote_char = "'";
  help::HELP_SET(*st, 2);
  h.resize(h.width, 690);
  // Computed after the resize, since it follows the height of the tab control: the text area gets
  // the full column less a margin of 3.
  const int full = h.TabControl1.height - h.ListBox1.top - 3;
  help::Panel_set_3(*st, " Unit");
  EXPECT_EQ(area(*st)[1], "Using Both S.I. Unit and 'mm' bring trouble and confusion of unit.");
  EXPECT_EQ(h.list_top.height, full);
  help::Panel_set_3(*st, " Double Click");
  // At a window height of 690 this is min(590, 150), so the cap of 150 decides.
  EXPECT_EQ(h.list_top.height, std::min(690 - 100, 150));
  EXPECT_TRUE(h.picture("Image_dclick_e").visible);
  // The English rules keep the height the last topic left.
  help::Panel_set_3(*st, "Rule of the Scripts");
  // Relies on the double-click topic having been shown just before. With another topic in between,
  // the height would be the one that topic left.
  EXPECT_EQ(h.list_top.height, 150);
  EXPECT_NE(area(*st)[26], " ");
  // Its writer covers lines 1 to 31, the rest of the area keeping its blanks.
  const auto* rules = help::rows("examples_en", "Rule of the Scripts");
  // The lookup returns a pointer, so the test stops here if the topic is not found and does not go
  // on to dereference null.
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->front().line, 1);
  EXPECT_EQ(rules->back().line, 31);
  EXPECT_EQ(int(rules->size()), 31);
  help::Panel_set_3(*st, " Auto Indent");
  EXPECT_EQ(area(*st)[6], "  Blank of 3(2-Byte) words are used for one indenting.");
  EXPECT_TRUE(h.picture("auto_indent").visible);
  // Japanese: the double click shows only its own text and picture.
  help::Panel_set_3(*st, " ダブルクリック");
  EXPECT_TRUE(h.picture("Image_click_e2").visible);
  EXPECT_FALSE(h.picture("Image_click_e").visible);
  EXPECT_EQ(area(*st)[1], "　");
  help::Panel_set_3(*st, " ガイドを利用");
  // The picture takes the height left below the text area, less 12, so it has to be sized after
  // the text area.
  EXPECT_EQ(h.picture("scripw_1").height, h.TabControl1.height - h.list_top.height - 12);
  help::Panel_set_3(*st, "スクリプト記述ルール");
  EXPECT_EQ(area(*st)[2], " ");  // left by the text
  EXPECT_EQ(area(*st)[56], "");
  help::Panel_set_3(*st, " 単位");
  EXPECT_EQ(area(*st)[32], " ");
  EXPECT_EQ(area(*st)[41].rfind("出力,\"GRAV", 0), 0u);
}

TEST(HelpTopics, PrePostAndBatch) {
  auto st = texts_state(false, "prepost");
  auto& h = st->forms.help;
  help::HELP_SET(*st, 4);
  // Two window heights are tried, here and further down: at 400 the text area is 300 high, at 690
  // it is 350. It does not keep growing with the window.
  h.resize(h.width, 400);
  help::Panel_set_5(*st, "定型処理ファイル名称");
  EXPECT_EQ(h.list_top.height, 300);
  auto& t1 = h.picture("teikei_1");
  auto& t2 = h.picture("teikei_2");
  EXPECT_TRUE(t2.visible);
  EXPECT_EQ(t2.left, 3);
  // The two pictures stand side by side, teikei_2 at 3 and teikei_1 after it with a gap of 2. In
  // the next topic kakudai takes the place on the left and teikei_1 follows without a gap.
  EXPECT_EQ(t1.left, 3 + t2.width + 2);
  EXPECT_TRUE(h.Panel12.visible);
  h.resize(h.width, 690);
  help::Panel_set_5(*st, "定型処理パネルの位置");
  EXPECT_EQ(h.list_top.height, 350);
  auto& kk = h.picture("kakudai");
  EXPECT_FALSE(t2.visible);
  EXPECT_TRUE(kk.visible);
  EXPECT_EQ(kk.top, t1.top);
  EXPECT_EQ(t1.left, kk.left + kk.width);
  // Command texts reached from the PrePost list.
  help::Panel_set_5(*st, "ボタン名");
  EXPECT_EQ(area(*st)[0], "ボタン名");
  EXPECT_EQ(area(*st)[1], "");
  EXPECT_EQ(area(*st)[9], " ");
  help::Panel_set_5(*st, "Nodesel");
  EXPECT_EQ(area(*st)[0].rfind("節点選択は", 0), 0u);
  help::Panel_set_5(*st, "Temp");
  EXPECT_EQ(area(*st)[0], "Temp");
  EXPECT_EQ(h.caption, "HELP スクリプト命令語説明　　Temp");
  help::Panel_set_5(*st, "Button name");
  EXPECT_EQ(area(*st)[3], "Buttonname,\"Select Top Nodes\"");
  // Changing the character between two topics shows that it is read when the text is written, not
  // when the window is set up: the file name then appears as `Prepost_`.
  st->app.quote_char = "`";
  help::Panel_set_5(*st, "Name of the Prepost Script");
  EXPECT_EQ(area(*st)[2],
            "Name of Prepost Script file must be `Prepost_`+Number.  Such as Prepost_1 Prepost_2 Prepost_3");
  help::Panel_set_5(*st, "Draw");
  EXPECT_EQ(area(*st)[5].rfind("Draw,2", 0), 0u);
  // The batch tab, first opened: the whole Japanese text fits.
  auto b = texts_state(false, "batch_first");
  help::HELP_SET(*b, 5);
  EXPECT_EQ(area(*b)[0].rfind("●", 0), 0u);
  EXPECT_EQ(area(*b)[53].empty(), false);
  EXPECT_EQ(b->forms.help.caption, "HELP　 バッチ編集ファイル　　バッチ編集ファイル");
  EXPECT_TRUE(b->forms.help.Panel7.visible);
  help::Panel_set_6(*b, "定型処理ファイル名称");
  EXPECT_EQ(area(*b)[0], " ");
  auto e = texts_state(true, "batch_en");
  help::HELP_SET(*e, 5);
  EXPECT_EQ(e->forms.help.caption, "HELP　 Batch Making File　");
  EXPECT_EQ(area(*e)[38].empty(), false);
  EXPECT_EQ(area(*e)[39], " ");
}

// Topic keys are treated as plain bytes. Keys that are very short, very long or cut off in the
// middle of a double-byte character must match no topic and must come through unchanged as the
// title.
TEST(HelpTopics, KeysOfAnyBytesWriteOnlyTheirTitle) {
  auto st = texts_state(false, "topic_bytes");
  help::HELP_SET(*st, 2);
  // The explicit lengths build strings from a lone lead byte, with nothing after it. The two long
  // keys have 10000 bytes each, one of ASCII letters and one made up of lead bytes alone.
  const std::string keys[] = {"U", std::string("\x92", 1), std::string("  \x92", 3), std::string(10000, 'x'),
                              std::string(10000, '\x82'), "\xff\xfe\x80"};
  for (const auto& k : keys) {
    for (auto* writer : {&help::Panel_set_1, &help::Panel_set_3, &help::Panel_set_5}) {
      writer(*st, k);
      EXPECT_EQ(area(*st)[0], k);
      EXPECT_EQ(written_lines(*st), 0);
    }
    // The picture routine for the first tab gets the same keys, but nothing is asserted
    // afterwards: it has to return normally.
    help::panel_set_1p(*st, k);
  }
}
