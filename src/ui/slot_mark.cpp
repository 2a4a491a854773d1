/*
 * Shows which start-script slot is pressed. kidou_set turns a script name into a slot number, and
 * kidou_set_j raises the old button through Emac_reset, lowers the new one and recolours the
 * panel. The outer bevel of a button is the mark itself: kcolor_set reads it, so the bevel has to
 * change before the colours are set.
 */
#include "ui/slot_mark.h"

#include <cstdlib>

#include "core/state.h"
#include "core/text_helpers.h"
#include "script/busy_state.h"
#include "forms/forms.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm13.h"
#include "ui/startup_panel.h"
#include "ui/startup_slots.h"

namespace ui {

void Emac_reset(State& st) {
  auto& f1 = st.forms;
  // 1. The keep-pressed marker " " keeps the pressed button.
  if (f1.form1_toprow.Macro_Panel.caption.empty())
    for (int n = 1; n <= kStartupSlots; ++n) slot_button(st, n).bevel_outer = gui::bvRaised;
  // 2-3.
  kcolor_set(st);
  for (int n = 1; n <= kStartupSlots; ++n) slot_button(st, n).bevel_kind = gui::BevelKind::None;
  // 4. The panel behind the buttons in the scheme's dark colour.
  static constexpr gui::Color behind[15] = {
      gui::rgb(0, 0, 200),   gui::rgb(100, 40, 0), gui::rgb(105, 50, 50), gui::rgb(0, 0, 0),  gui::rgb(0, 0, 0),
      gui::rgb(70, 70, 70),  gui::rgb(100, 0, 100), gui::rgb(80, 80, 0),  gui::rgb(0, 0, 0),  gui::rgb(0, 0, 255),
      gui::rgb(0, 50, 105),  gui::rgb(70, 0, 70),  gui::rgb(0, 70, 0),    gui::rgb(70, 0, 0), gui::rgb(155, 0, 0)};
  const int k = f1.form1_modes.ComboBox4.item_index;
  // Without a selection (-1), or past the fifteen entries, the panel turns black instead of
  // reading outside the table.
  f1.form1_toprow.Macro_Panel.color = k >= 0 && k < 15 ? behind[k] : gui::clBlack;
}

// With j = 0 or |j| above 30 the old mark is still cleared and no slot gets a new one.
void kidou_set_j(State& st, int j) {
  Emac_reset(st);
  const int slot = std::abs(j);
  if (slot >= 1 && slot <= kStartupSlots) {
    gui::Panel& b = slot_button(st, slot);
    b.bevel_width = 1;
    b.bevel_outer = gui::bvLowered;
  }
  kcolor_set(st);
  script::bpanel_bw(st, j >= 0);
}

void kidou_set(State& st, const std::string& name_in) {
  std::string name = name_in;
  const bool grey = !name.empty() && name[0] == '*';
  if (grey) name.erase(0, 1);
  // No script names no slot: an empty slot does not hold it.
  if (name.empty()) return;
  name = core::lower_ascii(name);
  const std::string& current_text = st.forms.form13.Script_Num.text();
  char* end = nullptr;
  const long current = std::strtol(current_text.c_str(), &end, 10);
  // The text counts only when it is a number to its end: "7" names slot 7, while "7a" and an empty
  // text name none.
  const bool has_current = !current_text.empty() && end != nullptr && *end == '\0';
  int found = 0;
  // With the script in slots 3 and 12, slot 12 is marked; if slot 3 is the current one, it stays
  // marked.
  for (int i = 1; i <= kStartupSlots; ++i) {
    if (core::lower_ascii(st.slots.kidou_file[std::size_t(i)]) != name) continue;
    found = i;
    // The current slot keeps the mark: no later slot may match.
    if (has_current && i == current) name = "***";
  }
  if (found != 0) kidou_set_j(st, grey ? -found : found);
}

}  // namespace ui
