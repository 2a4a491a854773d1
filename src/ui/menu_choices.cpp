#include "ui/menu_choices.h"

#include "core/model_tables.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_view.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "view/painting.h"
#include "view/view_fit.h"

namespace ui {

void displacement_choice(State& st, bool on) {
  auto& f = st.forms;
  f.form1_menus.Displacement_ON.checked = on;
  f.form1_view.Displacement_OF.checked = !on;
  // The fit of the view reads the tick (the deformed shape of a shown result, or the model as
  // it is); a run under way fits and redraws by itself at its end.
  if (st.model.node_count <= 0 || f.form1_busy.Teisi.visible) return;
  view::Auto_Focus(st);
  view::Auto_Size(st);
  view::byouga_x(st);
}

void attach_menu_choices(State& st) {
  auto& f = st.forms;
  auto& on = f.form1_menus.Displacement_ON;
  auto& off = f.form1_view.Displacement_OF;
  // Displacements count until the user says otherwise: the tick shows it from the start.
  if (!off.checked) on.checked = true;
  on.on_click = [&st] { displacement_choice(st, true); };
  off.on_click = [&st] { displacement_choice(st, false); };
  // The length panel's "×" closes it; the menu that shows it opens it again.
  f.form1_view.Button11.on_click = [&st] { st.forms.form1_view.Panel28.visible = false; };
}

}  // namespace ui
