/*
 * Connects user actions to the routines that fill the help window. The tab, list and window
 * events, two settings slots and the script window's items are installed first; their closures
 * keep a reference to the State, which must outlive the controls. The commands that open the
 * window take the topic from the script combo or go straight to the fourth tab, and set the menu
 * ticks. The link actions then follow later picks, each behind its own condition.
 */
#include "help/register_handlers.h"

#include <algorithm>
#include <cmath>

#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm2.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "help/command_help.h"
#include "help/examples.h"
#include "help/help_window.h"
#include "platform/platform.h"
#include "script/script_state.h"

namespace help {

namespace {

// After a list click the text area takes the focus with its first line selected.
void focus_first_line(State& st) {
  auto& t = st.forms.help.list_top;
  if (!t.visible || !t.enabled) return;
  t.sel_start = 0;
  // The length is in bytes, so a line of five two-byte characters selects 10; without lines
  // nothing is selected.
  t.sel_length = t.lines.empty() ? 0 : int(t.lines[0].size());
}

void limit_place(State& st) {
  auto& h = st.forms.help;
  // Caps the position at 60% of the screen, which keeps the top left corner away from the far
  // edges: on a screen 1920 wide a left of 1500 becomes 1152, while 300 stays.
  h.left = std::min(h.left, int(std::nearbyint(0.6 * st.plat.screen.width)));
  h.top = std::min(h.top, int(std::nearbyint(0.6 * st.plat.screen.height)));
}

void ticks(State& st, bool shelp) {
  // SHELP and HELP_EX form a pair with just one ticked; HELP1 is ticked in both cases, which
  // linked() requires.
  st.forms.form1_menus.SHELP.checked = shelp;
  st.forms.form1_coords.HELP_EX.checked = !shelp;
  st.forms.form2.HELP1.checked = true;
}

bool linked(const State& st) {
  return st.script.run.panel_lock == 0 && st.forms.form2.HELP1.checked &&
         st.forms.help.BP_R.bevel_outer == gui::bvLowered;
}

}  // namespace

void register_handlers(State& st) {
  auto& h = st.forms.help;
  gui::Panel* tabs[6] = {&h.BP_1, &h.BP_2, &h.BP_3, &h.BP_4, &h.BP_5, &h.BP_6};
  // The index is captured by value; a reference to i would dangle once the loop ends.
  for (int i = 0; i < 6; ++i) tabs[i]->on_click = [&st, i] { HELP_SET(st, i); };
  h.BP_R.on_click = [&st] { BP_RClick(st); };
  h.ListBox1.on_click = [&st] {
    Picture_del(st);
    listbox1_set(st);
    focus_first_line(st);
  };
  h.ListBox2.on_click = [&st] {
    listbox2_set(st);
    focus_first_line(st);
  };
  h.ListBox3.on_click = [&st] {
    listbox3_set(st);
    focus_first_line(st);
  };
  h.ListBox4.on_click = [&st] { ListBox4Click(st); };
  h.ListBox5.on_click = [&st] {
    listbox5_set(st);
    focus_first_line(st);
  };
  h.on_close = [&st] { FormClose(st); };
  h.on_resize = [&st] { FormResize(st); };
  st.settings.slots.RENDOU = [](State& s, std::int32_t k) { RENDOU(s, k); };
  st.settings.slots.HELP_color_set = [](State& s, std::int32_t i) { HELP_color_set(s, i); };
}

void attach_script_items(State& st) {
  auto& f2 = st.forms.form2;
  f2.HELP1.on_click = [&st] { HELP1Click(st); };
  f2.HELP_REN_ON.on_click = [&st] { RENDOU(st, 1); };
  f2.HELP_REN_OF.on_click = [&st] { RENDOU(st, 2); };
}

void SHELPClick(State& st) {
  auto& h = st.forms.help;
  const std::string word = st.forms.form2.script_combo.text();
  set_list_colours(st);
  List2_itemindex_set(st, word);
  if (h.BP_2.bevel_outer != gui::bvLowered) {
    show_command_tab(st);
    HELP_SET(st, 1);
  }
  show_setumei_text(st, word);
  h.show();
  ticks(st, true);
  limit_place(st);
  HELP_SET(st, -1);
}

void HELP_EXClick(State& st) {
  auto& h = st.forms.help;
  set_list_colours(st);
  h.show();
  HELP_SET(st, 3);
  ticks(st, false);
  limit_place(st);
}

void HELP1Click(State& st) {
  auto& h = st.forms.help;
  const std::string& pick = st.forms.form2.script_combo.text();
  // A pick of one character or none is too short to be a topic, so "変数" stands in; the English
  // interface uses "node" whatever is picked.
  const std::string topic = st.english_ui ? "node" : cp932_chars(pick) >= 2 ? pick : "変数";
  set_list_colours(st);
  h.list_top.font.color = gui::clBlack;
  h.list_top.color = gui::clWhite;
  h.list_top.enabled = true;
  h.show();
  List2_itemindex_set(st, topic);
  if (h.BP_2.bevel_outer != gui::bvLowered) {
    show_command_tab(st);
    HELP_SET(st, 1);
  }
  show_setumei_text(st, topic);
  ticks(st, true);
}

void picker_chosen(State& st, const std::string& word) {
  if (!linked(st)) return;
  show_command_tab(st);
  List2_itemindex_set(st, word);
  show_setumei_text(st, word);
}

void parameter_box_clicked(State& st) {
  if (!st.forms.help.visible) return;
  const std::string word = st.forms.form2.script_combo.text();
  List2_itemindex_set(st, word);
  show_setumei_text(st, word);
}

}  // namespace help
