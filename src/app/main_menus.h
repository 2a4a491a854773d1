// The main window's menu tree: which item opens under which menu.
#pragma once

struct State;

namespace app {

// Puts every menu item of the main window under its menu (the top menus File1, Output, Read_Para,
// hyouji, settei, hyouji_k, Version_info) or submenu; items that no menu names go to the end of
// the settings menu, so that every item can be reached.
void main_menu_tree(State& st);

}  // namespace app
