#include "gui/layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// A form of three levels: panel P (with a docked column of bars and a free child), inside it
// panel Q with its own child, and a few free controls.
struct Fixture {
  gui::Application app;
  gui::Form form{app, "FormX"};
  Fixture() {
    for (const char* n : {"Top1", "Top2", "Bottom1", "Left1", "Right1", "Fill", "P", "Q", "InQ", "Free", "Corner",
                          "Stretch", "Centre"})
      form.add<gui::Panel>(n);
    form.client_w = 400;
    form.client_h = 300;
  }
  gui::Control& c(const char* n) { return form.control(n); }
  const gui::Placed& placed(const std::vector<gui::Placed>& all, const char* n) {
    for (const auto& p : all)
      if (p.control == &form.control(n)) return p;
    throw std::logic_error(n);
  }
};

}  // namespace

// Found by argument lookup from the test macros.
namespace gui {
bool operator==(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
std::ostream& operator<<(std::ostream& o, const Rect& r) { return o << r.x << "," << r.y << " " << r.w << "x" << r.h; }
}  // namespace gui

TEST(Layout, DockingFollowsDeclarationOrderAndClientFillsTheRest) {
  Fixture f;
  using gui::Align;
  const gui::LayoutRow rows[] = {
      {"Top1", "", 50, 50, 10, 20, Align::Top},    {"Top2", "", 0, 0, 10, 15, Align::Top},
      {"Bottom1", "", 0, 0, 10, 25, Align::Bottom}, {"Left1", "", 0, 0, 30, 10, Align::Left},
      {"Right1", "", 0, 0, 40, 10, Align::Right},  {"Fill", "", 0, 0, 1, 1, Align::Client},
      {"Free", "", 7, 8, 9, 10},
  };
  gui::apply_layout(f.form, rows, std::size(rows));
  const auto all = gui::resolve(f.form);
  struct Case {
    const char* name;
    gui::Rect want;
  } cases[] = {
      {"Top1", {0, 0, 400, 20}},     {"Top2", {0, 20, 400, 15}},      {"Bottom1", {0, 275, 400, 25}},
      {"Left1", {0, 35, 30, 240}},   {"Right1", {360, 35, 40, 240}}, {"Fill", {30, 35, 330, 240}},
      {"Free", {7, 8, 9, 10}},
  };
  for (const Case& k : cases) EXPECT_EQ(f.placed(all, k.name).rect, k.want) << k.name;
  // A hidden docked control takes no room.
  f.c("Top1").visible = false;
  const auto again = gui::resolve(f.form);
  EXPECT_EQ(f.placed(again, "Top2").rect, (gui::Rect{0, 0, 400, 15}));
  EXPECT_EQ(f.placed(again, "Fill").rect, (gui::Rect{30, 15, 330, 260}));
}

TEST(Layout, AnchorsKeepTheirEdgesWhenTheParentResizes) {
  Fixture f;
  const gui::LayoutRow rows[] = {
      {"Free", "", 10, 10, 50, 20},
      {"Corner", "", 340, 270, 50, 20, gui::Align::None, gui::akRight | gui::akBottom},
      {"Stretch", "", 10, 100, 380, 20, gui::Align::None, gui::akLeft | gui::akRight | gui::akTop},
      {"Centre", "", 175, 100, 50, 20, gui::Align::None, gui::akTop},
      {"P", "", 0, 0, 200, 100},
      {"Q", "P", 100, 50, 90, 40, gui::Align::None, gui::akRight | gui::akBottom},
  };
  gui::apply_layout(f.form, rows, std::size(rows));
  f.form.client_w = 500;
  f.form.client_h = 360;
  f.c("P").width = 260;  // a routine widens the panel: its anchored child follows
  auto all = gui::resolve(f.form);
  struct Case {
    const char* name;
    gui::Rect want;
  } cases[] = {
      {"Free", {10, 10, 50, 20}},    {"Corner", {440, 330, 50, 20}}, {"Stretch", {10, 100, 480, 20}},
      {"Centre", {225, 100, 50, 20}}, {"Q", {160, 50, 90, 40}},
  };
  for (const Case& k : cases) EXPECT_EQ(f.placed(all, k.name).rect, k.want) << k.name;
  // A routine that places an anchored control is obeyed; the next resize moves it from there.
  f.c("Corner").left = 5;
  all = gui::resolve(f.form);
  EXPECT_EQ(f.placed(all, "Corner").rect.x, 5);
  f.form.client_w = 520;
  all = gui::resolve(f.form);
  EXPECT_EQ(f.placed(all, "Corner").rect.x, 25);
  EXPECT_EQ(f.placed(all, "Stretch").rect.w, 500);
  // Resolving again without a change moves nothing.
  all = gui::resolve(f.form);
  EXPECT_EQ(f.placed(all, "Corner").rect.x, 25);
}

// A window's size as shown: its client size, or the extent of its shown controls and a margin
// where the form leaves its size to them (the post panel), at least 100 x 40.
TEST(Layout, AWindowWithoutAClientSizeTakesTheExtentOfItsShownControls) {
  Fixture f;
  const gui::LayoutRow rows[] = {
      {"P", "", 20, 30, 200, 100},
      {"Q", "P", 150, 60, 100, 80},
      {"Free", "", 300, 5, 50, 10, gui::Align::None, gui::akLeft | gui::akTop, false},
  };
  gui::apply_layout(f.form, rows, std::size(rows));
  EXPECT_EQ(gui::shown_client(f.form), (gui::Rect{0, 0, 400, 300}));
  f.form.client_w = f.form.client_h = 0;
  // Q reaches to 270, 170 (P at 20, 30 and Q at 150, 60 inside it); the hidden Free counts not.
  EXPECT_EQ(gui::shown_client(f.form), (gui::Rect{0, 0, 274, 174}));
  f.c("Free").visible = true;
  EXPECT_EQ(gui::shown_client(f.form), (gui::Rect{0, 0, 354, 174}));
  for (const char* n : {"P", "Free"}) f.c(n).visible = false;
  EXPECT_EQ(gui::shown_client(f.form), (gui::Rect{0, 0, 104, 44}));
}

TEST(Layout, ShownEnabledAndClipFollowTheParents) {
  Fixture f;
  const gui::LayoutRow rows[] = {
      {"P", "", 20, 30, 200, 100},
      {"Q", "P", 150, 60, 100, 80},
      {"InQ", "Q", 10, 10, 30, 30},
      {"Free", "", 0, 0, 10, 10, gui::Align::None, gui::akLeft | gui::akTop, false},
  };
  gui::apply_layout(f.form, rows, std::size(rows));
  auto all = gui::resolve(f.form);
  const auto& inq = f.placed(all, "InQ");
  EXPECT_EQ(inq.rect, (gui::Rect{180, 100, 30, 30}));
  // Q sticks out of P: its child is clipped to the part of Q inside P.
  EXPECT_EQ(inq.clip, (gui::Rect{170, 90, 50, 40}));
  EXPECT_EQ(f.placed(all, "Q").clip, (gui::Rect{20, 30, 200, 100}));
  EXPECT_TRUE(inq.shown);
  EXPECT_FALSE(f.placed(all, "Free").shown);
  struct Case {
    const char* hide;
    bool visible_gone, enabled_gone;
  } cases[] = {{"P", true, false}, {"Q", true, false}, {"P", false, true}, {"Q", false, true}};
  for (const Case& k : cases) {
    f.c("P").visible = f.c("Q").visible = f.c("P").enabled = f.c("Q").enabled = true;
    if (k.visible_gone) f.c(k.hide).visible = false;
    if (k.enabled_gone) f.c(k.hide).enabled = false;
    all = gui::resolve(f.form);
    EXPECT_EQ(f.placed(all, "InQ").shown, !k.visible_gone) << k.hide;
    EXPECT_EQ(f.placed(all, "InQ").enabled, !k.enabled_gone) << k.hide;
  }
}

TEST(Layout, UndeclaredNamesAndLoopsAreRefusedNamingFormAndControl) {
  Fixture f;
  struct Case {
    gui::LayoutRow row;
    const char* says;
  } cases[] = {
      {{"Nobody", "", 0, 0, 1, 1}, "Nobody"},
      {{"P", "Nowhere", 0, 0, 1, 1}, "Nowhere"},
  };
  for (const Case& k : cases) {
    try {
      gui::apply_layout(f.form, &k.row, 1);
      ADD_FAILURE() << k.says;
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("FormX"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << e.what();
    }
  }
  const gui::LayoutRow loop[] = {{"P", "Q", 0, 0, 1, 1}, {"Q", "P", 0, 0, 1, 1}};
  EXPECT_THROW(gui::apply_layout(f.form, loop, std::size(loop)), std::logic_error);
}

TEST(Layout, CaptionsShowTheirAcceleratorMarkersAsThePlatformDoes) {
  struct Case {
    const char* caption;
    const char* shown;
  } cases[] = {{"&File", "File"}, {"a && b", "a & b"}, {"一括読込み&", "一括読込み"}, {"&&&x", "&x"}, {"plain", "plain"}};
  for (const Case& k : cases) EXPECT_EQ(gui::shown_caption(k.caption), k.shown) << k.caption;
}
