/*
 * Runs tables of paths and settings through the path splitting, the copy setting and the save
 * checks, and compares the results with exact text. Paths hold double-byte characters whose second
 * byte can equal a backslash, so splitting has to know where a character starts. The two checks
 * that can refuse a save work on a state from make_test_state: its recorded dialogs are compared
 * along with the return value, and its arguments make it look started from the command line. Their
 * results run opposite ways: location_check returns true to accept, Dame_File_name_A returns true
 * to refuse.
 */
#include "core/path_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/test_state.h"
#include "core/app_state.h"

namespace {

using namespace core;

TEST(PathSplit, FolderAndName) {
  struct Case {
    // A short name after the last backslash leaves name_a as the whole path: "a.kzt" (5 bytes)
    // does, "model.kzt" (9) does not. name is name_a less its last four bytes, whatever they are,
    // so "C:\data\" gives "C:\d", and four bytes or fewer give an empty name.
    std::string path, folder, folder_no_slash, name_a, name;
  } cases[] = {
      {"C:\\data\\model.kzt", "C:\\data\\", "C:\\data", "model.kzt", "model"},
      {"C:\\data\\a.kzt", "C:\\data\\", "C:\\data", "C:\\data\\a.kzt", "C:\\data\\a"},
      {"model.kzt", "", "", "model.kzt", "model"},
      {"C:\\data\\", "C:\\data\\", "C:\\data", "C:\\data\\", "C:\\d"},
      {"C:\\表示\\x.kzt", "C:\\表示\\", "C:\\表示", "C:\\表示\\x.kzt", "C:\\表示\\x"},
      {"C:\\表示\\model.kzt", "C:\\表示\\", "C:\\表示", "model.kzt", "model"},
      {"C:\\ソ構十申能表abc.kzt", "C:\\", "C:", "ソ構十申能表abc.kzt", "ソ構十申能表abc"},
      // 予 (97 5C) is not one of the recognised characters: its second byte splits the path.
      {"C:\\d予x.kzt", "C:\\d\x97\\", "C:\\d\x97", "C:\\d予x.kzt", "C:\\d\x97\\x"},
      {"C:\\予定abcdef", "C:\\\x97\\", "C:\\\x97", "\x92\xe8" "abcdef", "\x92\xe8" "ab"},
      {"\\abc\\def", "\\abc\\", "\\abc", "\\abc\\def", "\\abc"},
      {"\\abcdefgh", "", "", "abcdefgh", "abcd"},  // position 1 separates names only
      {"\\", "", "", "\\", ""},
      {"", "", "", "", ""},
      {"a.kz", "", "", "a.kz", ""},
      {"\\\\server\\share\\m.kzt", "\\\\server\\share\\", "\\\\server\\share", "\\\\server\\share\\m.kzt",
       "\\\\server\\share\\m"},
      {"C:\\x\\\x83", "C:\\x\\", "C:\\x", "C:\\x\\\x83", "C:"},  // cut inside a double-byte character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Dname_path_ya(c.path), c.folder);
    EXPECT_EQ(Dname_EN_ari(c.path), c.folder);
    EXPECT_EQ(Dname_EN_nashi(c.path), c.folder_no_slash);
    // Shares its expected value with Dname_EN_nashi: both drop the closing backslash.
    EXPECT_EQ(define_macro_path(c.path), c.folder_no_slash);
    EXPECT_EQ(Aname_A(c.path), c.name_a);
    EXPECT_EQ(Aname(c.path), c.name);
  }
}

// One state serves the whole test, so the dialog count builds up: 0 after the accepted drive path,
// then 1, then 2.
TEST(LocationCheck, DriveOrRefusalWithFolder) {
  auto st = make_test_state(100, true);
  EXPECT_TRUE(location_check(*st, "D:\\m.kzt"));
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  EXPECT_FALSE(location_check(*st, "\\\\server\\share\\m.kzt"));
  // ASSERT stops the test here, since the next check indexes the list and would read past its end
  // if no box was recorded.
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text,
            "Bad Location \\\\server\\share\\   Data must be saved in PC's Directry");

  st->english_ui = false;
  EXPECT_FALSE(location_check(*st, "x"));
  ASSERT_EQ(st->plat.dialogs.shown.size(), 2u);
  EXPECT_EQ(st->plat.dialogs.shown[1].text, "PC内デ-タでなく。扱いできません。");

  st->app.args[2] = "run.kzt";  // a command-line start refuses silently
  EXPECT_FALSE(location_check(*st, "x"));
  // The path is still refused; only the unchanged count shows that no third box came up.
  EXPECT_EQ(st->plat.dialogs.shown.size(), 2u);
}

// A lone "*" means no copy but "**" means copy, so the star is not matched as a mere prefix.
TEST(CalCopy, WaitingTimeMeansCopy) {
  struct Case {
    std::string text;
    bool want;
  } cases[] = {
      {"1 sec", true},        {"2 sec", true},       {"3 sec", true},
      {"*", false},           {"Copy後の待時間", false}, {"Copyしない", false},
      {"NO copy", false},     {"nO", false},         {"待ってしない", false},
      {"**", true},           {"CO", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cal_copy(c.text), c.want) << c.text;
  }
}

// A blank in the folder matters only for .inp files saved without copying: "C:\work 1\model_a.inp"
// passes with "1 sec", and the .kzt passes either way. "C:\my data\a.inp" is refused as a name
// instead, because Aname_A keeps the folder of so short a name.
TEST(SaveName, RefusalsAndMessages) {
  struct Case {
    std::string path, copy_setting;
    bool english, refused;
    std::string message;  // empty: no box
  } cases[] = {
      {"C:\\data\\model.kzt", "1 sec", true, false, ""},
      {"C:\\my data\\a.inp", "Copyしない", true, true, "Name C:\\my data\\a.inpis not aceptable. "},
      {"C:\\work 1\\model_a.inp", "Copyしない", true, true,
       "Space [C:\\work 1] is not aceptable.  Save to Other folda otherwise set copy_time at set_solver "
       "using Copy_To_Workfolda_Method at batch calculation"},
      {"C:\\work 1\\model_a.inp", "1 sec", true, false, ""},
      {"C:\\work 1\\model_a.kzt", "Copyしない", true, false, ""},
      {"C:\\work　1\\model_a.INP", "*", false, true,
       "[C:\\work　1] ブランク付フォルダ名は不可。　保存先変更か、 設定/スクリプ登録⇒ソルバ設定⇒待時間設定"
       "(CalculiX ワ-クコピ-計算） 　いずれか実施願います"},
      {"C:\\d\\my model%.v1.kzt", "1 sec", true, true,
       "Name my model%.v1.kztis not aceptable.  including %. Name my model%.v1.kztis not aceptable. "
       "Name my model%.v1.kztis not aceptable. "},
      {"C:\\d\\my model%.v1.kzt", "1 sec", false, true,
       "ファイル名 my model%.v1.kzt に　% が利用されていますファイル名 my model%.v1.kzt に　ブランクが利用されています"
       "ファイル名 my model%.v1.kzt に　ピリオドが利用されています"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh state for each row keeps shown[0] the box of that row.
    auto st = make_test_state(100, c.english);
    EXPECT_EQ(Dame_File_name_A(*st, c.path, c.copy_setting), c.refused);
    if (c.message.empty()) {
      EXPECT_TRUE(st->plat.dialogs.shown.empty());
    } else {
      // Several faults share one box: "my model%.v1.kzt" joins the texts for percent, blank and
      // extra period, in that order.
      ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
      EXPECT_EQ(st->plat.dialogs.shown[0].text, c.message);
    }
    // Started from the command line, nothing is shown and nothing refused.
    auto cl = make_test_state(100, c.english);
    cl->app.args[1] = "D:\\x.tvx";
    EXPECT_FALSE(Dame_File_name_A(*cl, c.path, c.copy_setting));
    EXPECT_TRUE(cl->plat.dialogs.shown.empty());
  }
}

// The length counts the characters of the ending once the extension is off: "casenisa" gives 4 for
// "nisa", and "neis" is all ending.
TEST(SaveName, ReservedEndings) {
  struct Case {
    std::string path;
    int length;
  } cases[] = {
      {"model_s.kzt", 2},          {"casenisa.kzt", 4},       {"model_t.kzt", 0},
      {"C:\\d\\model_F.kzt", 2},   {"C:\\d\\caseHEAT.kzt", 4}, {"C:\\d\\x_neih.kzt", 4},
      {"C:\\d\\neis.kzt", 4},      {"C:\\d\\_s.kzt", 2},       {"", 0},
      {"C:\\d\\a.kzt", 0},  // Aname keeps the folder: "C:\d\a"
  };
  for (const auto& c : cases) EXPECT_EQ(reserved_ending_length(c.path), c.length) << c.path;
}

}  // namespace
