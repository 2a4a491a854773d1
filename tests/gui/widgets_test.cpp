#include <gtest/gtest.h>

#include "support/test_state.h"
#include "ui/forms/forms.h"

TEST(Widgets, SettingPropertiesFiresWhatTheToolkitFires) {
  auto st = make_test_state();
  auto& f = st->forms.form1;
  int changes = 0, clicks = 0;
  auto& e = f.add<gui::Edit>("EditX");
  e.on_change = [&] { ++changes; };
  e.set_text("a");
  auto& c = f.add<gui::CheckBox>("CheckX");
  c.on_click = [&] { ++clicks; };
  c.set_checked(true);
  c.set_checked(true);
  auto& cb = f.add<gui::ComboBox>("ComboX");
  cb.on_change = [&] { ++changes; };
  cb.items.add("x");
  cb.item_index = 0;
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.find("Panel26"), &f.Panel26);
  EXPECT_EQ(st->gui.find_form("Form1"), nullptr);  // captions are set by the start-up
  f.caption = "Main";
  EXPECT_EQ(st->gui.find_form("Main"), &f);
}

TEST(Widgets, MemoLinesSplitAndJoinWithCrLf) {
  auto st = make_test_state();
  auto& m = st->forms.form2.add<gui::Memo>("MemoX");
  int changes = 0;
  m.on_change = [&] { ++changes; };
  m.set_text("a\r\nb\nc\r\n");
  ASSERT_EQ(m.lines.size(), 3u);
  EXPECT_EQ(m.lines[2], "c");
  EXPECT_EQ(m.text(), "a\r\nb\r\nc\r\n");
  m.lines.add("d");
  EXPECT_EQ(changes, 2);
}

TEST(Widgets, PumpRunsQueuedEventsOnce) {
  auto st = make_test_state();
  int n = 0;
  st->gui.post([&] { ++n; st->gui.post([&] { ++n; }); });
  st->gui.process_messages();
  EXPECT_EQ(n, 1);
  st->gui.process_messages();
  EXPECT_EQ(n, 2);
}
