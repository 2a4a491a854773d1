#include "ui/param_style.h"

#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm17.h"
#include "forms/forms.h"

namespace ui {

void modern_set(State& st, bool modern) {
  auto& f = st.forms.form17;
  const char* name = modern ? "Modern" : "Classic";
  f.pStyle.set_text(name);
  f.pStyle.item_index = f.pStyle.items.index_of(name);
  auto& g = f.StringGrid1;
  g.font.color = modern ? gui::rgb(70, 70, 155) : gui::rgb(155, 70, 70);
  g.color = modern ? gui::rgb(195, 195, 255) : gui::rgb(255, 195, 195);
}

void attach_param_style(State& st) {
  auto& box = st.forms.form17.pStyle;
  if (box.items.empty()) box.items.assign({"Classic", "Modern"});
  modern_set(st, false);
  st.settings.slots.modern_set = [](State& s, std::int32_t modern) { modern_set(s, modern != 0); };
}

}  // namespace ui
