#include "app/capacity.h"

#include <gtest/gtest.h>

#include <tuple>

#include "app/main_window.h"
#include "support/test_state.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_view.h"
#include "gui/layout.h"

namespace {

// A state with the capacity panel built from three preset rows, as the settings file gives them.
std::unique_ptr<State> panel_state(bool english = false) {
  auto st = make_test_state(2000, english);
  app::set_default_capacity(*st);
  app::copy_default_presets(*st);
  st->app.capa_preset[2] = {2000000, 4500000, 2000000, 7777777, 150, 160};
  st->app.capa_preset[3] = {3000000, 6000000, 3000000, 1000000, 250, 260};
  app::attach_capacity_panel(*st);
  auto& f = st->forms.form1_view;
  f.NER1.visible = f.NER2.visible = f.NER3.visible = true;
  app::knn_set(*st);
  return st;
}

}  // namespace

TEST(Capacity, BuildDefaultsAndTheFaceCapacity) {
  EXPECT_EQ(app::capa_defaults(true), (core::capa_record{1000000, 3000000, 1000000, 1000000, 200, 200}));
  EXPECT_EQ(app::capa_defaults(false), (core::capa_record{500000, 1000000, 500000, 500000, 100, 200}));
  auto st = make_test_state();
  app::set_default_capacity(*st);
  EXPECT_EQ(st->app.node_ele_max, 1000000);
  EXPECT_EQ(st->app.men_max, -4000000);
  EXPECT_EQ(st->app.capa_preset[1], app::capa_defaults(true));
}

TEST(Capacity, StartSetAppliesTheCheckedRowAndFaceFactor) {
  struct Case {
    int row;
    std::string combo_text;
    int combo_index;
    std::int32_t node_ele_max, men_max, node_ele_set;
  } cases[] = {
      {1, "6", 5, 1000000, -6000000, 200},  // face factor 6 on the default capacity
      {2, "4", 3, 2000000, -8000000, 150},
      {3, "1", 0, 3000000, -3000000, 250},
      {1, "-3", 3, 1000000, -3000000, 200},  // a negative number counts by its size
      {1, "9", 3, 1000000, -6000000, 200},   // clamped to 6
      {1, "0", 3, 1000000, -1000000, 200},   // clamped to 1
      {1, "5-3", 1, 1000000, -2000000, 200}, // digits and minus but no number: the entry
      {1, "", -1, 1000000, -1000000, 200},   // nothing selected: 1
      {2, "x", 4, 2000000, -10000000, 150},  // not a number: the selected entry + 1
  };
  for (const Case& c : cases) {
    auto st = panel_state();
    auto& f = st->forms.form1_view;
    gui::RadioButton* radios[] = {&f.NER1, &f.NER2, &f.NER3};
    radios[c.row - 1]->set_checked(true);
    f.men_set_combo.item_index = c.combo_index;
    f.men_set_combo.set_text(c.combo_text);
    app::start_set_A(*st);
    EXPECT_EQ(st->app.node_ele_max, c.node_ele_max) << c.combo_text;
    EXPECT_EQ(st->app.men_max, c.men_max) << c.combo_text;
    EXPECT_EQ(st->app.node_ele_set, c.node_ele_set) << c.combo_text;
    EXPECT_EQ(st->app.elem_men_max, 1000000) << "column 3 is not applied";
    EXPECT_EQ(f.ENE1.color == gui::rgb(225, 220, 235), c.row == 1) << "applied row marked";
  }
  // A preset the settings file accepts whose faces would leave the 32-bit range: the face
  // capacity keeps its sign (the face sort's second key buffer is allocated by it).
  for (const auto& [rows, factor, men_max] :
       {std::tuple{500000000, "6", -2147483647}, std::tuple{357913941, "6", -2147483646},
        std::tuple{2147483647, "1", -2147483647}}) {
    auto st = panel_state();
    auto& f = st->forms.form1_view;
    st->app.capa_preset[3][core::capa_node_ele_max] = rows;
    f.NER3.set_checked(true);
    f.men_set_combo.set_text(factor);
    app::start_set_A(*st);
    EXPECT_EQ(st->app.node_ele_max, rows);
    EXPECT_EQ(st->app.men_max, men_max) << rows;
  }
}

TEST(Capacity, RadioButtonsFormOneGroupAndEditClicksOnlyHighlight) {
  auto st = panel_state();
  auto& f = st->forms.form1_view;
  f.NER3.set_checked(true);
  f.NER2.set_checked(true);
  EXPECT_FALSE(f.NER3.checked());
  EXPECT_TRUE(f.NER2.checked());
  EXPECT_EQ(f.ENE2.color, gui::rgb(235, 220, 240));  // radio click: code 12
  // A click on an edit of row 3 highlights row 3; the checked row stays 2 (the panel is shown, as
  // a start that offers it shows it).
  f.Capa_set_panel.visible = true;
  f.END3.click();
  EXPECT_EQ(f.ENE3.color, gui::rgb(235, 255, 230));
  EXPECT_EQ(f.Out_E3.color, gui::rgb(235, 255, 230));
  EXPECT_EQ(f.Out_E3.font.color, gui::rgb(5, 155, 20));
  EXPECT_EQ(f.ENE2.color, gui::clWhite);
  EXPECT_EQ(f.capa_set_panel_2.color, gui::rgb(235, 255, 230));
  EXPECT_EQ(f.capa_set_panel_3.font.color, gui::rgb(5, 155, 20));
  app::start_set_A(*st);
  EXPECT_EQ(st->app.node_ele_max, 2000000);
}

TEST(Capacity, PanelTextsRowsAndLayout) {
  for (bool english : {false, true}) {
    auto st = panel_state(english);
    auto& f = st->forms.form1_view;
    EXPECT_EQ(f.ENE2.text(), std::string(english ? "Nodes Elements=" : "節点要素数=") + "2000000");
    EXPECT_EQ(f.ENU3.text(), std::string(english ? "Node Num.=" : "節点番号=") + "6000000");
    EXPECT_EQ(f.set_e3.text(), std::string(english ? "Set=" : "セット数=") + "250");
    EXPECT_EQ(f.Out_E1.text(), std::string(english ? "Output=" : "出力数=") + "200");
    EXPECT_EQ(f.Panel26.caption, english ? "Set ARRAY" : "配列確保");
    EXPECT_EQ(f.Editk.text(), "0.01");
    EXPECT_EQ(f.Capa_set_panel.height, 22 * 3 + 15 + 20 - 2);
    EXPECT_EQ(f.NER1.top, 26);
    EXPECT_EQ(f.NER3.top, 70);
    EXPECT_EQ(f.END3.top, 70);
    EXPECT_EQ(f.Capa_Start.top, 40);
    EXPECT_EQ(f.men_set_combo.top, 14);
    EXPECT_EQ(f.capa_set_panel_2.left, f.ENE1.left);
    EXPECT_EQ(f.capa_set_panel_3.left, f.Out_E1.left + f.Out_E1.width);
    EXPECT_EQ(f.Capa_set_panel.width, f.capa_set_panel_3.left + 70 + 20);
    EXPECT_EQ(f.Capa_set_panel.color, gui::rgb(235, 200, 210));
  }
  // Two rows: the third row's edits are hidden and the Start button moves up.
  auto st = panel_state();
  auto& f = st->forms.form1_view;
  f.NER3.visible = false;
  app::knn_set(*st);
  EXPECT_FALSE(f.ENE3.visible);
  EXPECT_FALSE(f.Out_E3.visible);
  EXPECT_TRUE(f.ENE2.visible);
  EXPECT_EQ(f.Capa_set_panel.height, 22 * 2 + 33);
  EXPECT_EQ(f.Capa_Start.top, 23);
  EXPECT_EQ(f.men_set_combo.height, 16);
}

// The panel as the main window shows it before the tables exist: every row's radio button and
// edits and the Start button whole inside the panel (none clipped away by a neighbouring panel),
// and the panel above the tool rows that it covers (the toolkit draws later controls over earlier).
TEST(Capacity, PanelShowsItsRowsWholeAboveTheToolRows) {
  for (bool english : {false, true}) {
    auto st = panel_state(english);
    auto& f = st->forms.form1_view;
    f.Capa_set_panel.visible = true;
    gui::Form& form = st->forms.form1_window;
    form.resize(1000, 700);
    const std::vector<gui::Placed> placed = gui::resolve(form);
    auto place_of = [&](const gui::Control& c) {
      for (const gui::Placed& p : placed)
        if (p.control == &c) return p;
      ADD_FAILURE() << c.name() << " is not placed";
      return gui::Placed{};
    };
    const gui::Placed panel = place_of(f.Capa_set_panel);
    for (const gui::Control* c : std::initializer_list<const gui::Control*>{
             &f.NER1, &f.NER3, &f.ENE1, &f.ENU2, &f.END3, &f.SET_E1, &f.Out_E3, &f.men_set_combo, &f.Capa_Start}) {
      const gui::Placed p = place_of(*c);
      EXPECT_TRUE(p.shown) << c->name();
      const gui::Rect& r = p.rect;
      const bool whole = r.w > 0 && r.h > 0 && r.x >= p.clip.x && r.y >= p.clip.y && r.x + r.w <= p.clip.x + p.clip.w &&
                         r.y + r.h <= p.clip.y + p.clip.h;
      const bool in_panel = r.x >= panel.rect.x && r.x + r.w <= panel.rect.x + panel.rect.w && r.y >= panel.rect.y &&
                            r.y + r.h <= panel.rect.y + panel.rect.h;
      EXPECT_TRUE(whole && in_panel) << c->name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    // Shown top-level controls that the panel covers come before it in the drawing order.
    const auto& all = form.controls();
    std::size_t panel_index = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].get() == &f.Capa_set_panel) panel_index = i;
    for (std::size_t i = panel_index + 1; i < all.size(); ++i) {
      const gui::Control* c = all[i].get();
      if (c->parent != nullptr && c->parent != &form) continue;
      const gui::Placed p = place_of(*c);
      const gui::Rect& a = p.rect;
      const gui::Rect& b = panel.rect;
      const bool meet = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_FALSE(p.shown && meet && a.w > 0 && a.h > 0) << c->name() << " draws over the capacity panel";
    }
  }
}

TEST(Capacity, StartIgnoresAnUnusableFaceFactor) {
  for (const char* text : {"", "0", "7", "12", "a"}) {
    auto st = panel_state();
    auto& f = st->forms.form1_view;
    f.men_set_combo.set_text(text);
    f.Capa_set_panel.visible = true;
    f.Capa_Start.click();
    EXPECT_TRUE(f.Capa_set_panel.enabled) << text;
    EXPECT_EQ(st->app.men_max, -4000000) << text;
  }
}
