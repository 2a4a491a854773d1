#include "app/main_menus.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/state.h"
#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/forms.h"

namespace app {

namespace {

struct Branch {
  const char* menu;
  std::vector<const char*> items;
};

// In menu order; an item that is a menu of its own names its children in a later row.
const Branch kTree[] = {
    {"File1",
     {"read_nisa_nas", "Read", "Read_Tvx", "Dread", "Dread_2", "ReadWhole", "ReadOneByeOne", "Displacement_ON",
      "Displacement_OF", "Reading_Result_Data", "y_solve", "RfOvant", "QvOvant1", "osens", "Exit1"}},
    {"Output", {"out_kinkyuu", "Output_2", "Output_1", "output_3", "Tolvanrix_HO", "LineEnds", "N36"}},
    // The standard-file writers: the model alone, and the model with its results.
    {"Tolvanrix_HO", {"out_tvx_1", "out_tvx_2"}},
    {"LineEnds", {"Unix1", "Unix2"}},
    {"RfOvant", {"Read_Qvovant_GUI", "read_para_QZ_Nomi", "Read_Para_And_QV"}},
    {"Read_Para", {"Read_para_Tolva", "Read_para_4"}},
    {"hyouji",
     {"node_h", "node_h2", "elem_h", "enum_h", "shoumen_v", "sokumen_v", "jyoumen_v", "AutoFocus1", "AutoSize1",
      "h_zahyou_0", "gcopy",
      "touroku_x", "Display", "AutoFucus_set"}},
    {"h_zahyou_0", {"h_zahyou_1", "h_zahyou_2", "h_zahyou_3"}},
    {"settei",
     {"N31", "kidou_mac", "midouset", "idouset", "kankaku", "FsetPre", "FsetPost",
      "Pane_0", "Pset_FM", "kidou_0", "FIX1", "rireki_set", "mac_num", "solid", "SHELL_SOLID", "scrip_set", "s_set",
      "gokan_set", "QvOvant_read"}},
    {"QvOvant_read", {"qv_kari", "qv_zentai"}},
    {"Pset_FM", {"Pset_FM0", "Pset_FM1", "Pset_FM2", "Pset_FM3"}},
    {"SHELL_SOLID", {"Shell_4", "solid_4"}},
    {"N31", {"fsize_9", "fsize_10", "fsize_11", "fsize_12", "fsize_13", "fsize_14"}},
    {"midouset", {"fbyougam", "nbyougam"}},
    // What is drawn while zooming or moving: the three exclusive items open under their menu.
    {"idouset", {"nbyouga", "tbyouga", "fbyouga"}},
    {"Pane_0", {"Pane_1", "Pane_2", "Pane_3", "Pane_4", "Pane_5", "pane_6"}},
    {"kankaku", {"K5", "K10", "K20", "K30", "K40", "K50", "K100", "K200", "K500", "K1000", "K2000"}},
    {"rireki_set", {"rireki_set_no", "rireki_set_yes"}},
    {"scrip_set", {"scrip_sets", "N38"}},
    {"hyouji_k",
     {"yusen", "color_p", "jiku_h", "macro_h", "macro_h2", "para_h",
      "h_kyoyou", "SVTK", "spanel_0", "jyouhou_h", "bpanel_h", "hojyo", "p_param"}},
    {"h_kyoyou", {"h_kyoyou_ue", "h_kyoyou_sita"}},
    // The parameter window's three show modes and the repeat toggle open under its menu.
    {"para_h", {"para_tomo", "para_nomi", "para_nashi", "k_set"}},
    {"spanel_0", {"spanel_1", "spanel_2", "spanel_3"}},
    {"Version_info", {"V_info", "Version_information_Start", "HELP_EX", "SHELP", "Script_Demo"}},
};

// The script window's menus: file, edit, run, settings.
const Branch kScriptTree[] = {
    {"N2", {"Save2", "Save1", "New1", "S_shuryou", "shuryou", "macro0", "macrok0"}},
    {"New1", {"Pre", "Post"}},
    {"macro0", {"macro1", "macro2", "macro3", "macro4", "macro5", "macro6"}},
    {"macrok0", {"macrok1", "macrok2", "macrok3", "macrok4", "macrok5", "macrok6", "m_saku", "m_sakua"}},
    {"henshuu", {"Copy1", "paste1", "a_indent", "translate_eng", "trans_form1", "sel_all"}},
    {"Draw", {"Trace_draw", "num_quit", "tandoku", "renzoku", "tandoku_post"}},
    {"num_quit", {"quit_up", "quit_down"}},
    {"Font2", {"Versioninfo", "HELP1", "HELP_ren", "style_M", "Font1"}},
    {"HELP_ren", {"HELP_REN_ON", "HELP_REN_OF"}},
    {"style_M", {"style_t", "style_y", "style_p"}},
    {"Font1", {"Fsize_9", "Fsize_10", "Fsize_11", "Fsize_12", "Fsize_13", "Fsize_14"}},
};

gui::MenuItem* menu_item(gui::Form& f, const char* name) {
  return f.declares(name) ? dynamic_cast<gui::MenuItem*>(&f.control(name)) : nullptr;
}

// Puts the items of a tree under their menus; placed collects every item that has its place.
template <std::size_t N>
void place_branches(gui::Form& f, const Branch (&tree)[N], std::set<const gui::MenuItem*>& placed) {
  // Submenus that other code fills (the import list) keep their children.
  for (const auto& c : f.controls())
    if (auto* m = dynamic_cast<gui::MenuItem*>(c.get()))
      for (gui::MenuItem* ch : m->children) placed.insert(ch);
  for (const Branch& b : tree) {
    gui::MenuItem* menu = menu_item(f, b.menu);
    if (!menu) continue;
    placed.insert(menu);
    for (const char* name : b.items) {
      gui::MenuItem* m = menu_item(f, name);
      if (!m || placed.count(m)) continue;
      menu->children.push_back(m);
      placed.insert(m);
    }
  }
}

// Whatever no menu names stays reachable at the end of the given menu.
void place_rest(gui::Form& f, gui::MenuItem& last, std::set<const gui::MenuItem*>& placed) {
  for (const auto& c : f.controls())
    if (auto* m = dynamic_cast<gui::MenuItem*>(c.get()); m && !placed.count(m)) {
      last.children.push_back(m);
      placed.insert(m);
    }
}

}  // namespace

void main_menu_tree(State& st) {
  auto& f = st.forms.form1;
  std::set<const gui::MenuItem*> placed;
  place_branches(f, kTree, placed);
  // The start-up slots' register and remove items open under their menus.
  for (int k = 1; k <= 30; ++k) {
    for (auto [menu, m] : {std::pair{&f.kidou_0, f.slot_register_items[k]}, std::pair{&f.mac_num, f.slot_unregister_items[k]}})
      if (m && !placed.count(m)) {
        menu->children.push_back(m);
        placed.insert(m);
      }
  }
  // Whatever no menu names stays reachable at the end of the settings menu.
  place_rest(f, f.settei, placed);
  // Items that only carry a value (the quote character, the continuous-run stage count) are
  // never shown: a blank entry that does nothing.
  f.menu_komma.visible = false;
  f.N36.visible = false;
}

void script_menu_tree(State& st) {
  auto& f = st.forms.form2;
  std::set<const gui::MenuItem*> placed;
  place_branches(f, kScriptTree, placed);
  place_rest(f, f.Font2, placed);
}

}  // namespace app
