// The script window's support routines: stop-number counter, layout codes, save-path check and
// the command picker's lookup.
#include "script/script_window_support.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "core/state.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "platform/platform.h"
#include "script/script_window_text.h"

namespace {

// The two boxes are digits of one number, so a step carries or borrows across them: 1 and 9 plus 1
// becomes 2 and 0, 3 and 0 minus 1 becomes 2 and 9. The selected index follows the new tens value,
// 2 in both rows.
TEST(QuitCounter, StepsWithinItsBoxes) {
  struct Case {
    const char* tens;
    const char* units;
    int step;
    const char* tens_after;
    const char* units_after;
    int index_after;
  };
  const Case cases[] = {
      {"0", "1", -1, "0", "1", 0},   // never below 1
      {"1", "9", +1, "2", "0", 2},
      {"9", "9", +1, "10", "0", 5},  // tens beyond 9: the selection stays
      {"x", "5", +1, "0", "6", 0},   // a box that is no number counts as 0
      {"3", "0", -1, "2", "9", 2},
  };
  for (const auto& c : cases) {
    auto st = make_test_state();
    auto& f2 = st->forms.form2;
    // Preset to 5, which no row but the 99 one expects afterwards: there it shows that the index
    // was left alone, elsewhere that it was set.
    f2.quit_1kt.item_index = 5;
    f2.quit_1kt.set_text(c.tens);
    f2.quit_2kt.set_text(c.units);
    script::quit_up_doun(*st, c.step);
    EXPECT_EQ(f2.quit_1kt.text(), c.tens_after) << c.tens << c.units;
    EXPECT_EQ(f2.quit_2kt.text(), c.units_after) << c.tens << c.units;
    EXPECT_EQ(f2.quit_1kt.item_index, c.index_after) << c.tens << c.units;
  }
}

// Some words contain others yet have different codes: node gives 48 but nodecopy 258 and NodeFill
// 368, Rカバー gives 479 but Rカバー分割数 gives 2. The longer word's rule has to win, so reordering the
// rules in define_dd can change a code.
TEST(LayoutCode, RulesInOrder) {
  struct Case {
    const char* word;
    int code;
  };
  const Case cases[] = {
      {"節点選択", 258}, {"NodeSel", 258},  {"全体系", 36},     {"Global", 36},       {"桁設定", 4},
      {"要素", 48},      {"ELEMENT", 48},   {"node", 48},       {"変数", 258},        {"Temp", 258},
      {"パラメータ警告", 258}, {"節点削除", 1}, {"elemdel", 1},  {"parameter", 258},   {"要素出力", 2},
      {"NodeOutput", 2}, {"IF", 135},       {"Rカバー", 479},   {"Rカバー分割数", 2}, {"角カバー", 479},
      {"nodecopy", 258}, {"節点のコピー", 258}, {"NodeFill", 368}, {"節点補間", 368},  {"elemcopy", 246},
      {"要素コピー", 246}, {"nodemerge", 2}, {"節点マージ", 2},  {"loop", 369},        {"", 369},
  };
  for (const auto& c : cases) EXPECT_EQ(script::define_dd(c.word), c.code) << c.word;
}

TEST(SavePathCheck, ProgramFilesOnNewerWindows) {
  auto st = make_test_state();
  EXPECT_TRUE(script::progra_check(*st, "C:\\Program Files\\x\\a.kzt"));
  EXPECT_TRUE(script::progra_check(*st, "C:\\\\PROGRAM FILES (x86)\\a.kzt"));
  EXPECT_FALSE(script::progra_check(*st, "D:\\work\\a.kzt"));
  st->app.vista = false;
  EXPECT_FALSE(script::progra_check(*st, "C:\\Program Files\\x\\a.kzt"));
}

TEST(PickLookup, FindsTheLastEqualItemAndColoursThePicker) {
  auto st = make_test_state();
  auto& f2 = st->forms.form2;
  // Items 0 and 2 are equal, so a search stopping at the first hit would return 0 instead of 2.
  // The text looked up is that of the two boxes joined, 節点 and 選択.
  f2.script_combo.items.assign({"節点選択", "節点コピー", "節点選択"});
  f2.ComboBo_1.width = 80;
  f2.ComboBo_1.height = 21;
  f2.ComboBo_2.width = 90;
  f2.Pick_button.width = 40;
  f2.edit_check_ue.visible = true;
  f2.ComboBo_1.set_text("節点");
  f2.ComboBo_2.set_text("選択");
  EXPECT_EQ(script::pick_check(*st), 2);
  EXPECT_FALSE(f2.edit_check_ue.visible);
  EXPECT_EQ(f2.ComboBo_1.color, gui::rgb(210, 210, 255));
  EXPECT_EQ(f2.ComboBo_2.color, f2.ComboBo_1.color);
  EXPECT_EQ(f2.pick_panel_Core.color, gui::rgb(165, 175, 255));
  EXPECT_EQ(f2.Pick_button.bevel_width, 2);
  // The positions follow from the widths set above: 80 + 3 = 83 for the second box, 83 + 90 = 173
  // for edit_check_ue, 173 + 15 + 1 = 189 for the button, and 189 + 40 + 3 = 232 for the inner
  // panel's width.
  EXPECT_EQ(f2.ComboBo_2.left, 83);
  EXPECT_EQ(f2.Pick_button.left, 189);
  EXPECT_EQ(f2.edit_check_ue.left, 173);
  EXPECT_EQ(f2.edit_check_ue.width, 15);
  EXPECT_EQ(f2.pick_panel_Core.width, 232);
  EXPECT_EQ(f2.pick_panel_Core.height, 30);
  EXPECT_EQ(f2.pick_panel.width, 238);

  // 節点削除 is not in the list, and this lookup follows a hit, so it also shows that a miss takes
  // back the hit's colours and bevel.
  f2.ComboBo_2.set_text("削除");
  EXPECT_EQ(script::pick_check(*st), -1);
  EXPECT_EQ(f2.ComboBo_1.color, gui::clWhite);
  EXPECT_EQ(f2.pick_panel_Core.color, gui::rgb(225, 225, 225));
  EXPECT_EQ(f2.Pick_button.bevel_width, 1);
  f2.ComboBo_1.set_text("");
  f2.ComboBo_2.set_text("");
  EXPECT_EQ(script::pick_check(*st), -1);
}

}  // namespace

// A stop request waits silently, shorter while the main window shows its move-up button, and
// leaves the three stop buttons released with the request standing; without a request only the
// released look is put back, at once.
TEST(StopRequest, WaitsByTheMoveUpButtonAndEndsReleased) {
  struct Case {
    bool flag, up_shown;
    std::uint64_t waited_ms;
    int sleeps;
  } cases[] = {{true, true, 200, 2}, {true, false, 800, 8}, {false, true, 0, 0}, {false, false, 0, 0}};
  for (const Case& c : cases) {
    auto st = make_test_state(2000, false);
    // The cast is unchecked, so make_test_state has to supply a ManualClock here.
    auto& clock = static_cast<platform::ManualClock&>(*st->plat.clock);
    auto& f = st->forms;
    f.form1_coords.BitBtn_ueue.visible = c.up_shown;
    // Two of the buttons start with another look, so the released one must come from the call,
    // even without a request.
    f.form1_busy.Teisi.bevel_outer = gui::bvLowered;
    f.form17.Teisi.color = gui::clBlack;
    script::Teisi_Push(*st, c.flag);
    const std::string what = std::string(c.flag ? "request" : "no request") + (c.up_shown ? ", up shown" : ", up hidden");
    EXPECT_EQ(clock.slept_ms, c.waited_ms) << what;
    EXPECT_EQ(clock.sleeps, c.sleeps) << what;
    EXPECT_EQ(st->stop_flag, c.flag) << what;
    for (const gui::Panel* b : {&f.form1_busy.Teisi, &f.form2.teisi, &f.form17.Teisi}) {
      EXPECT_EQ(b->bevel_outer, gui::bvRaised) << what << " " << b->name();
      EXPECT_EQ(b->color, gui::rgb(255, 220, 220)) << what << " " << b->name();
      EXPECT_EQ(b->font.color, gui::rgb(255, 0, 0)) << what << " " << b->name();
    }
  }
}
