// Marking the start-script slot of a loaded result.
#include "ui/slot_mark.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "core/view_state.h"
#include "forms/TForm1_params.h"
#include "forms/TForm13.h"
#include "script/busy_state.h"
#include "ui/startup_panel.h"
#include "ui/startup_slots.h"
#include "ui/view_commands.h"

namespace {

constexpr int kLowered = 1;

TEST(SlotMark, TheSlotOfTheScriptIsPressedAndGreyedOnRequest) {
  auto st = make_test_state();
  st->slots.kidou_file[3] = "C:\\W\\Plate.kzt";
  st->slots.kidou_file[9] = "C:\\W\\plate.KZT";
  st->slots.kidou_file[5] = "C:\\W\\other.kzt";
  struct Case {
    const char* current;  // Script_Num
    const char* name;
    int pressed;
    bool grey;
  };
  const Case cases[] = {
      {"", "c:\\w\\plate.kzt", 9, false},      // the later of two slots wins
      {"3", "c:\\w\\plate.kzt", 3, false},     // unless the current slot matched first
      {"9", "*C:\\W\\PLATE.kzt", 9, true},     // "*" greys the captions
      {"x", "*c:\\w\\other.kzt", 5, true},
  };
  for (const auto& c : cases) {
    for (int n = 1; n <= ui::kStartupSlots; ++n) ui::slot_button(*st, n).bevel_outer = 2;
    st->forms.form13.Script_Num.set_text(c.current);
    ui::kidou_set(*st, c.name);
    for (int n = 1; n <= ui::kStartupSlots; ++n)
      EXPECT_EQ(ui::slot_button(*st, n).bevel_outer == kLowered, n == c.pressed) << c.name << " slot " << n;
    const auto& b = ui::slot_button(*st, c.pressed);
    EXPECT_EQ(b.font.color, c.grey ? gui::rgb(110, 175, 175) : gui::clWhite) << c.name;
    EXPECT_EQ(ui::slot_button(*st, 1).font.color, c.grey ? gui::rgb(128, 128, 128) : gui::clBlack) << c.name;
  }
  // A name no slot holds marks nothing.
  for (int n = 1; n <= ui::kStartupSlots; ++n) ui::slot_button(*st, n).bevel_outer = 2;
  ui::kidou_set(*st, "*c:\\w\\none.kzt");
  for (int n = 1; n <= ui::kStartupSlots; ++n) EXPECT_NE(ui::slot_button(*st, n).bevel_outer, kLowered) << n;
}

// A result loaded without a current script ("*" alone) marks no slot, not the last empty one:
// every caption is greyed.
TEST(SlotMark, NoScriptMarksNoEmptySlot) {
  auto st = make_test_state();
  st->slots.kidou_file[1] = "C:\\W\\first.kzt";
  for (int n = 1; n <= ui::kStartupSlots; ++n) ui::slot_button(*st, n).bevel_outer = 2;
  script::bpanel_gray(*st);
  for (const char* name : {"*", ""}) {
    ui::kidou_set(*st, name);
    for (int n = 1; n <= ui::kStartupSlots; ++n) {
      EXPECT_NE(ui::slot_button(*st, n).bevel_outer, kLowered) << n;
      EXPECT_EQ(ui::slot_button(*st, n).font.color, gui::rgb(128, 128, 128)) << n;
    }
  }
}

// Greying the slot captions (after a result read, an import or a batch run) takes the current
// slot out of use: its number turns negative, once and for all, so that a move step chosen on the
// model shown is not kept as that slot's.
TEST(SlotMark, GreyingTakesTheCurrentSlotOutOfUse) {
  auto st = make_test_state();
  ui::attach_startup_panel(*st);
  ui::attach_view_commands(*st);
  auto& tbl = st->slots.kidou_step_tbl;
  tbl[0][0] = 7;
  tbl[0][7] = 4;
  script::bpanel_gray(*st);
  EXPECT_EQ(tbl[0][0], -7);
  script::bpanel_gray(*st);
  EXPECT_EQ(tbl[0][0], -7);
  EXPECT_EQ(ui::slot_button(*st, 1).font.color, gui::rgb(128, 128, 128));
  auto& move = st->forms.form1_params.idou_combo;
  move.set_text("16.0");
  move.click();
  EXPECT_EQ(st->view.idou_step, 16);
  EXPECT_EQ(tbl[0][7], 4);
}

}  // namespace
