/*
 * Fills an empty style box, applies modern_set with false, then registers the settings slot, where
 * a nonzero value stands for true.
 */
#include "ui/param_style.h"

#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm17.h"
#include "forms/forms.h"
#include "ui/param_window.h"

namespace ui {

void attach_param_style(State& st) {
  auto& box = st.forms.form17.pStyle;
  if (box.items.empty()) box.items.assign({"Classic", "Modern"});
  modern_set(st, false);
  st.settings.slots.modern_set = [](State& s, std::int32_t modern) { modern_set(s, modern != 0); };
}

}  // namespace ui
