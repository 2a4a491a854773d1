#include <time.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/takes_input.h"
#include "gui/widgets.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm18.h"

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
  EXPECT_EQ(st->gui.find_form("Form1"), nullptr);  // captions are set by the start-up
  f.caption = "Main";
  EXPECT_EQ(st->gui.find_form("Main"), &f);
}

// A user's input (a click, a double click, a pick in a list, a key, a check box turned on the
// screen) reaches a control only when it and every panel it sits in are shown and enabled.
TEST(Widgets, InputReachesAControlOnlyWhenEveryPanelAroundItTakesIt) {
  auto st = make_test_state();
  auto& f = st->forms.form1;
  auto& outer = f.add<gui::Panel>("OuterX");
  auto& inner = f.add<gui::Panel>("InnerX");
  auto& b = f.add<gui::Button>("ButtonX");
  inner.parent = &outer;
  b.parent = &inner;
  int clicks = 0, doubles = 0;
  b.on_click = [&] { ++clicks; };
  b.on_dbl_click = [&] { ++doubles; };
  struct Case {
    const char* what;
    gui::Control* changed;
    bool gui::Control::*property;
  };
  const Case cases[] = {{"the control hidden", &b, &gui::Control::visible},
                        {"the control greyed", &b, &gui::Control::enabled},
                        {"its panel hidden", &inner, &gui::Control::visible},
                        {"its panel greyed", &inner, &gui::Control::enabled},
                        {"the panel around its panel hidden", &outer, &gui::Control::visible},
                        {"the panel around its panel greyed", &outer, &gui::Control::enabled}};
  for (const Case& c : cases) {
    c.changed->*c.property = false;
    EXPECT_FALSE(gui::takes_input(b)) << c.what;
    b.click();
    b.dbl_click();
    EXPECT_EQ(clicks + doubles, 0) << c.what;
    c.changed->*c.property = true;
  }
  EXPECT_TRUE(gui::takes_input(b));
  b.click();
  b.dbl_click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 1);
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

// A loop that looks at the messages between the faces of a picture must not copy every window
// to the screen each time (a contour of 30,000 faces took 14 s in the window): the display's
// share runs once per gap, the queued events (a stop click) every time, and without a display
// the loop's pump is the plain one.
TEST(Widgets, LoopPumpRunsTheDisplaysShareOncePerGapAndEventsEveryTime) {
  auto st = make_test_state();
  auto& app = st->gui;
  int events = 0;
  for (int k = 0; k < 1000; ++k) {
    app.post([&] { ++events; });
    app.process_messages_in_loop();
  }
  EXPECT_EQ(events, 1000);

  int inputs = 0, outputs = 0;
  app.pump_input = [&] { ++inputs; };
  app.pump_output = [&] { ++outputs; };
  app.process_messages();
  EXPECT_EQ(inputs, 1);
  events = 0;
  const long long pumps_before = app.pumps;
  for (int k = 0; k < 1000; ++k) {
    app.post([&] { ++events; });
    app.process_messages_in_loop();
  }
  EXPECT_EQ(events, 1000);
  EXPECT_EQ(app.pumps - pumps_before, 1000);  // every call may have run an event
  // A thousand calls take far less than the gap: a few pumps with the display's at most, even
  // on a machine that stops the test now and then.
  EXPECT_LT(inputs, 50);
  EXPECT_EQ(inputs, outputs);
  // Once the gap has passed, the next call takes the user's input again.
  const int seen = inputs;
  timespec gap{0, long(app.loop_pump_gap_ns) + 1'000'000};
  nanosleep(&gap, nullptr);
  app.process_messages_in_loop();
  EXPECT_EQ(inputs, seen + 1);
  EXPECT_EQ(outputs, seen + 1);
  // The plain pump always takes both; with no gap, so does every loop's look.
  app.process_messages();
  EXPECT_EQ(inputs, seen + 2);
  app.loop_pump_gap_ns = 0;
  for (int k = 0; k < 10; ++k) app.process_messages_in_loop();
  EXPECT_EQ(inputs, seen + 12);
  app.pump_input = nullptr;
  app.pump_output = nullptr;
}

// A display whose share takes long (a large picture copied to the screen, the server's answer
// waited for) takes it at most a tenth of a long loop's time: the painting threads wait
// meanwhile. Its own gap stays the least.
TEST(Widgets, LoopPumpTakesACostlyDisplaysShareLessOften) {
  auto st = make_test_state();
  auto& app = st->gui;
  int outputs = 0;
  app.pump_output = [&] {
    ++outputs;
    timespec cost{0, 10'000'000};
    nanosleep(&cost, nullptr);
  };
  app.process_messages();
  const auto now_ns = [] {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  };
  // 150 ms of a loop: with the least gap alone the share ran every 30 ms (five times).
  outputs = 0;
  for (const std::int64_t end = now_ns() + 150'000'000; now_ns() < end;) app.process_messages_in_loop();
  EXPECT_GE(outputs, 1);
  EXPECT_LE(outputs, 2);
  // A cheap share goes back to the least gap, whatever the events of its pump take.
  app.pump_output = [&] { ++outputs; };
  app.post([] {
    timespec event{0, 30'000'000};
    nanosleep(&event, nullptr);
  });
  app.process_messages();
  outputs = 0;
  for (const std::int64_t end = now_ns() + 150'000'000; now_ns() < end;) app.process_messages_in_loop();
  EXPECT_GE(outputs, 4);
  app.pump_output = nullptr;
}

// A display keeps a copy of a list box's items and, at each pump, adds only the items added
// since (a long run's messages, copied whole at every pump, cost the square of their number):
// whatever the changes, the copy it keeps so is the list, and a list copied from another list
// never passes for the one shown.
TEST(Widgets, ListCopyKeptByAddingTheNewItemsIsTheList) {
  gui::StringList list;
  std::vector<std::string> copy;
  std::uint64_t seen = list.version();
  std::size_t whole = 0;  // times the copy was made again from the first item
  const auto sync = [&] {
    if (list.still_first(seen, copy.size()) < copy.size()) copy.clear(), ++whole;
    copy.insert(copy.end(), list.items().begin() + std::ptrdiff_t(copy.size()), list.items().end());
    seen = list.version();
    ASSERT_EQ(copy, list.items());
  };
  std::uint32_t r = 12345;
  const auto next = [&r](std::uint32_t n) {
    r = r * 1664525u + 1013904223u;
    return (r >> 8) % n;
  };
  for (int k = 0; k < 2000; ++k) {
    switch (next(12)) {
      case 0: list.set(next(8), "set " + std::to_string(k)); break;
      case 1: list.insert(next(8), "inserted " + std::to_string(k)); break;
      case 2: list.erase(next(8)); break;
      case 3: if (next(8) == 0) list.clear(); break;
      case 4: list.set_text("a\r\nb\r\n"); break;
      case 5: {
        gui::StringList other;  // other items at a later number, copied in
        other.add("other " + std::to_string(k));
        list = other;
        break;
      }
      default: list.add("added " + std::to_string(k)); break;
    }
    if (next(3) != 0) sync();  // some changes come between two pumps
  }
  sync();
  EXPECT_LT(whole, 1200u);  // the added items alone, most of the time
  // Items added only: the copy is never made again.
  gui::StringList log;
  copy.clear();
  seen = log.version();
  whole = 0;
  for (int k = 0; k < 100; ++k) {
    log.add(std::to_string(k));
    if (log.still_first(seen, copy.size()) < copy.size()) ++whole, copy.clear();
    copy.push_back(log.items().back());
    seen = log.version();
  }
  EXPECT_EQ(whole, 0u);
  EXPECT_EQ(copy, log.items());
  // Two lists with the same items at the start: a copy of one taken from the other is made again.
  gui::StringList a, b;
  a.add("x");
  b.add("x");
  b.add("y");
  const std::uint64_t a_seen = a.version();
  a = b;
  EXPECT_EQ(a.still_first(a_seen, 1), 0u);
}

TEST(Widgets, LookupByNameAnswersOnlyDeclaredControlsOfTheKindAsked) {
  auto st = make_test_state();
  const auto& f1 = st->forms.form1;
  struct Case {
    const gui::Form* form;
    std::string name;
    bool as_panel;            // ask for a panel, else for any control
    const gui::Control* expected;  // null: the lookup must fail
    std::string error_part;
  };
  const Case cases[] = {
      {&f1, "Panel26", true, &f1.Panel26, ""},
      {&f1, "K2000", false, &f1.K2000, ""},
      {&st->forms.form18, "PA_TX15", false, &st->forms.form18.PA_TX15, ""},
      {&f1, "NoSuchControl", false, nullptr, "Form1 declares no control named NoSuchControl"},
      {&f1, "k5", false, nullptr, "Form1 declares no control named k5"},  // names are exact
      {&st->forms.form4, "Panel26", false, nullptr, "Form4 declares no control named Panel26"},
      {&f1, "Editk", true, nullptr, "Form1.Editk is not of the kind asked for"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lookup = [&]() -> const gui::Control& {
      return c.as_panel ? c.form->control<gui::Panel>(c.name) : c.form->control(c.name);
    };
    if (c.expected) {
      EXPECT_EQ(&lookup(), c.expected);
      EXPECT_TRUE(c.form->declares(c.name));
      continue;
    }
    try {
      lookup();
      ADD_FAILURE() << "an undeclared or mistyped lookup answered";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error_part);
    }
  }
  EXPECT_THROW(st->forms.form1.add<gui::Panel>("Panel26"), std::logic_error);
}

TEST(Widgets, FileDialogsTakeTheirOwnAnswerFirstThenTheNextOfTheirKind) {
  auto st = make_test_state();
  auto& dlg = st->forms.form1.OpenDialog1;
  auto& save = st->forms.form1.add<gui::SaveDialog>("SaveX");
  st->gui.queued_open_files = {"C:\\a.kzt", "C:\\b.kzt"};
  st->gui.queued_save_files = {"C:\\s.dat"};
  dlg.queued_answers = {"C:\\own.kzt"};
  ASSERT_TRUE(dlg.execute());
  EXPECT_EQ(dlg.file_name, "C:\\own.kzt");
  ASSERT_TRUE(save.execute());
  EXPECT_EQ(save.file_name, "C:\\s.dat");
  EXPECT_FALSE(save.execute());  // an open answer is not a save answer
  ASSERT_TRUE(dlg.execute());
  EXPECT_EQ(dlg.file_name, "C:\\a.kzt");
  EXPECT_EQ(st->gui.queued_open_files.size(), 1u);
}
