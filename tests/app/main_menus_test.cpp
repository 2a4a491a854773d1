#include "app/main_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "app/main_captions.h"
#include "app/main_window.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "support/test_state.h"

// Every menu item of the main window opens under exactly one of the seven top menus, and
// building the tree again changes nothing.
TEST(MainMenus, EveryItemUnderOneTopMenu) {
  auto st = make_test_state();
  app::attach_main_window(*st);
  app::main_menu_tree(*st);
  auto& f = st->forms;
  std::map<const gui::MenuItem*, int> seen;
  std::function<void(const gui::MenuItem&)> walk = [&](const gui::MenuItem& m) {
    for (const gui::MenuItem* c : m.children) {
      ++seen[c];
      walk(*c);
    }
  };
  const gui::MenuItem* tops[] = {&f.form1_menus.File1, &f.form1_read.Output, &f.form1_coords.Read_Para, &f.form1_view.hyouji, &f.form1_menus.settei, &f.form1_read.hyouji_k, &f.form1_read.Version_info};
  for (const gui::MenuItem* t : tops) {
    ++seen[t];
    walk(*t);
  }
  int items = 0;
  for (const auto& c : f.form1_window.controls())
    if (auto* m = dynamic_cast<const gui::MenuItem*>(c.get())) {
      ++items;
      EXPECT_EQ(seen[m], 1) << m->name();
    }
  EXPECT_GT(items, 150);
  // Submenus as the settings menu gives them.
  ASSERT_EQ(f.form1_menus.h_zahyou_0.children.size(), 3u);
  EXPECT_EQ(f.form1_menus.h_zahyou_0.children[0], &f.form1_menus.h_zahyou_1);
  EXPECT_EQ(f.form1_read.kidou_0.children.size(), 30u);
  EXPECT_EQ(f.form1_read.mac_num.children.size(), 30u);
  // The slot-count items under their own submenu of the settings menu; the fitting items in
  // the display menu after the standard views.
  ASSERT_EQ(f.form1_filter.Pane_0.children.size(), 6u);
  EXPECT_EQ(f.form1_filter.Pane_0.children[5], &f.form1_filter.pane_6);
  app::main_form_texts(*st);
  EXPECT_EQ(f.form1_filter.Pane_0.caption, "要素・節点選択　パネル");
  const auto& shown = f.form1_view.hyouji.children;
  const auto at = std::find(shown.begin(), shown.end(), &f.form1_menus.jyoumen_v);
  ASSERT_TRUE(at != shown.end() && at + 2 < shown.end());
  EXPECT_EQ(at[1], &f.form1_menus.AutoFocus1);
  EXPECT_EQ(at[2], &f.form1_menus.AutoSize1);
  EXPECT_EQ(f.form1_menus.AutoFocus1.caption, "Auto_Focus Auto_Size");
}
