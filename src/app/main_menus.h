// The menu trees of the main and script windows: which item opens under which menu.
#pragma once

struct State;

namespace app {

// Puts every menu item of the main window under its menu (the top menus File1, Output, Read_Para,
// hyouji, settei, hyouji_k, Version_info) or submenu; items that no menu names go to the end of
// the settings menu, so that every item can be reached.
void main_menu_tree(State& st);
// The script window's menus the same way: file (N2), edit (henshuu), run (Draw) and settings
// (Font2) with their submenus; the rest at the end of the settings menu.
void script_menu_tree(State& st);

}  // namespace app
