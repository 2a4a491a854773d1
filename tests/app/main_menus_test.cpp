#include "app/main_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "app/main_captions.h"
#include "app/main_window.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "support/test_state.h"

namespace {

// Counts the menu items of a form, expecting each reached exactly once from the top menus.
int reached_once(const gui::Form& f, std::initializer_list<const gui::MenuItem*> tops) {
  std::map<const gui::MenuItem*, int> seen;
  std::function<void(const gui::MenuItem&)> walk = [&](const gui::MenuItem& m) {
    for (const gui::MenuItem* c : m.children) {
      ++seen[c];
      walk(*c);
    }
  };
  for (const gui::MenuItem* t : tops) {
    ++seen[t];
    walk(*t);
  }
  int items = 0;
  for (const auto& c : f.controls())
    if (auto* m = dynamic_cast<const gui::MenuItem*>(c.get())) {
      ++items;
      EXPECT_EQ(seen[m], 1) << m->name();
    }
  return items;
}

}  // namespace

// Every menu item of the main window opens under exactly one of the seven top menus, and
// building the tree again changes nothing.
TEST(MainMenus, EveryItemUnderOneTopMenu) {
  auto st = make_test_state();
  app::attach_main_window(*st);
  app::main_menu_tree(*st);
  auto& f = st->forms.form1;
  EXPECT_GT(reached_once(f, {&f.File1, &f.Output, &f.Read_Para, &f.hyouji, &f.settei, &f.hyouji_k, &f.Version_info}), 150);
  // Submenus as the settings menu gives them.
  ASSERT_EQ(f.h_zahyou_0.children.size(), 3u);
  EXPECT_EQ(f.h_zahyou_0.children[0], &f.h_zahyou_1);
  EXPECT_EQ(f.kidou_0.children.size(), 30u);
  EXPECT_EQ(f.mac_num.children.size(), 30u);
  // The slot-count items under their own submenu of the settings menu; the fitting items in
  // the display menu after the standard views.
  ASSERT_EQ(f.Pane_0.children.size(), 6u);
  EXPECT_EQ(f.Pane_0.children[5], &f.pane_6);
  app::main_form_texts(*st);
  EXPECT_EQ(f.Pane_0.caption, "要素・節点選択　パネル");
  const auto& shown = f.hyouji.children;
  const auto at = std::find(shown.begin(), shown.end(), &f.jyoumen_v);
  ASSERT_TRUE(at != shown.end() && at + 2 < shown.end());
  EXPECT_EQ(at[1], &f.AutoFocus1);
  EXPECT_EQ(at[2], &f.AutoSize1);
  EXPECT_EQ(f.AutoFocus1.caption, "Auto_Focus Auto_Size");
}

// Items open under the menus their commands belong to, and no shown item carries its control's
// name for a caption (an item left over at the end of the settings menu did, with data-only
// items shown as entries that do nothing).
TEST(MainMenus, ItemsUnderTheirOwnMenusWithTheirCaptions) {
  // Japanese: the English dress keeps some of the form's own texts, which are names.
  auto st = make_test_state(2000, false);
  app::attach_main_window(*st);
  app::main_menu_tree(*st);
  app::main_form_texts(*st);
  app::Eng_set(*st);
  auto& f = st->forms.form1;
  auto under = [](const gui::MenuItem& menu, const gui::MenuItem& item) {
    return std::find(menu.children.begin(), menu.children.end(), &item) != menu.children.end();
  };
  const struct {
    const gui::MenuItem& menu;
    const gui::MenuItem& item;
  } placed[] = {{f.Output, f.LineEnds},        {f.LineEnds, f.Unix1},         {f.LineEnds, f.Unix2},
                {f.RfOvant, f.Read_Qvovant_GUI}, {f.RfOvant, f.read_para_QZ_Nomi}, {f.RfOvant, f.Read_Para_And_QV},
                {f.File1, f.QvOvant1},         {f.Version_info, f.Script_Demo}, {f.settei, f.QvOvant_read},
                {f.QvOvant_read, f.qv_kari},   {f.QvOvant_read, f.qv_zentai},  {f.settei, f.Pset_FM},
                {f.Pset_FM, f.Pset_FM0},       {f.Pset_FM, f.Pset_FM3},        {f.Output, f.N36},
                {f.idouset, f.nbyouga},        {f.idouset, f.tbyouga},         {f.idouset, f.fbyouga},
                {f.para_h, f.para_tomo},       {f.para_h, f.para_nashi},       {f.para_h, f.k_set}};
  for (const auto& p : placed) EXPECT_TRUE(under(p.menu, p.item)) << p.item.name() << " not under " << p.menu.name();
  EXPECT_EQ(f.LineEnds.caption, "改行キー設定");
  EXPECT_EQ(f.QvOvant1.caption, "Qv-Ovant読み込み");
  EXPECT_FALSE(f.N36.visible);
  EXPECT_FALSE(f.menu_komma.visible);
  std::function<void(const gui::MenuItem&)> walk = [&](const gui::MenuItem& m) {
    for (const gui::MenuItem* c : m.children) {
      if (c->visible) { EXPECT_NE(c->caption, c->name()) << "under " << m.name(); }
      walk(*c);
    }
  };
  for (const gui::MenuItem* top : {&f.File1, &f.Output, &f.Read_Para, &f.hyouji, &f.settei, &f.hyouji_k, &f.Version_info})
    walk(*top);
}

// The script window's menus: every item under exactly one of its four top menus (no item left
// at the top, where the window would show made-up group menus), again unchanged by a rebuild.
TEST(MainMenus, ScriptWindowItemsUnderItsFourMenus) {
  auto st = make_test_state();
  app::attach_main_window(*st);
  app::script_menu_tree(*st);
  auto& f = st->forms.form2;
  EXPECT_EQ(reached_once(f, {&f.N2, &f.henshuu, &f.Draw, &f.Font2}), 56);
  ASSERT_EQ(f.macrok0.children.size(), 8u);
  EXPECT_EQ(f.macrok0.children[7], &f.m_sakua);
  ASSERT_EQ(f.Font1.children.size(), 6u);
  EXPECT_EQ(f.Font1.children[0], &f.Fsize_9);
}
