#include "ui/settings_fields.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/app_state.h"
#include "core/batch_files.h"
#include "core/number_format.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "ui/settings_format.h"

namespace ui {

void pick(gui::ComboBox& c, int i) {
  c.item_index = i;
  if (i >= 0 && i < c.items.count()) c.set_text(c.items[std::size_t(i)]);
}

int last_index(const gui::ComboBox& c) { return c.items.count() - 1; }

void pick_if_entry(gui::ComboBox& c, int i) {
  if (i >= 0 && i <= last_index(c)) pick(c, i);
}

namespace {

using Value = std::optional<std::int32_t>;
constexpr std::int32_t kMin = INT_MIN, kMax = INT_MAX;

Value flag(bool b) { return b ? 1 : 0; }
Value constant(std::int32_t v) { return v; }
int screen_w(State& st) { return st.plat.screen.width; }
int screen_h(State& st) { return st.plat.screen.height; }
// The bound of the view panel's width box: the client width less 100 (none before the window
// is sized).
std::int32_t width_bound(State& st) {
  auto& w = st.forms.form1_window;
  const int client = w.client_w > 0 ? w.client_w : w.width;
  return client > 0 ? client - 100 : kMax;
}

// Line 1: fields separated by commas.
const SettingsField kLine1[] = {
    {1, 1, "colour entries of line 2", kMin, kMax, 0, [](State&) { return constant(45); }, nullptr, nullptr},
    {1, 2, "scheme lines 3-17", kMin, kMax, 0, [](State&) { return constant(15); }, nullptr, nullptr},
    {1, 3, "program version", 0, 0, 0, nullptr, [](State& st) { return core::float_to_str(st.app.prog_version); }, nullptr},
    {1, 4, "filter bar width (Edit20)", 144, kMax, 144, [](State& st) { return int_value(st.forms.form1_filter.Edit20.text()); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_filter.Edit20.set_text(std::string(t));
     }},
    {1, 5, "filter bar height (Edit21)", 144, kMax, 144, [](State& st) { return int_value(st.forms.form1_filter.Edit21.text()); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_filter.Edit21.set_text(std::string(t));
       core::call(st, st.settings.slots.Edit20_21_Check);
     }},
    {1, 6, "panel width 0 (Edit24)", 70, kMax, 0, [](State& st) { return Value(st.settings.panel_width_set[0]); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit24.set_text(std::string(t));
     }},
    {1, 7, "panel width 1 (Edit26)", 90, kMax, 0, [](State& st) { return Value(st.settings.panel_width_set[1]); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& set = st.settings;
       auto& p = st.forms.form1_panels;
       if (digits(t)) p.Edit26.set_text(std::string(t));
       if (set.slots.haba_Size_c) {
         core::call(st, set.slots.haba_Size_c);
       } else {
         // Without the size panel's check the widths are taken from the boxes as they stand.
         if (auto v = digits_value(p.Edit24.text())) set.panel_width_set[0] = *v;
         if (auto v = digits_value(p.Edit26.text())) set.panel_width_set[1] = *v;
       }
     }},
    {1, 8, "restraint mark size (Edit6)", kMin, kMax, 0, [](State& st) { return Value(st.view.kousoku_mark_size); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) {
         st.forms.form5.Edit6.set_text(std::string(t));
         st.view.kousoku_mark_size = *v;
       }
     }},
    {1, 9, "restraint mark angle (Edit7)", kMin, kMax, 0, [](State& st) { return Value(st.view.kousoku_mark_angle); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) {
         st.forms.form5.Edit7.set_text(std::string(t));
         st.view.kousoku_mark_angle = *v;
       }
     }},
    {1, 10, "contrast bar (con_bar)", kMin, kMax, 0, [](State& st) { return Value(st.forms.form3.con_bar.position); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& bar = st.forms.form3.con_bar;
       if (auto v = int_value(t)) bar.position = std::clamp(*v, bar.min, bar.max);
     }},
    {1, 11, "shading axis (shade_xyz; 2 outside 0..2)", kMin, kMax, 0,
     [](State& st) {
       const int shade = st.forms.form3.shade_xyz.item_index;
       return Value(shade < 0 || shade >= 3 ? 2 : shade);
     },
     nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t)) pick(st.forms.form3.shade_xyz, *v < 0 || *v > 2 ? 2 : *v);
     }},
    {1, 12, "axis colours (xjiku_combo + 5)", kMin, kMax, 0, [](State& st) { return Value(st.forms.form5.xjiku_combo.item_index + 5); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t); v && *v == 6) {
         pick(st.forms.form5.xjiku_combo, 1);
         core::call(st, st.settings.slots.jiku_color_5);
       }
     }},
    {1, 13, "j_onof_p", kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_panels.j_onof_p.item_index()); }, nullptr, nullptr},
    {1, 14, "panel width 2 (Edit37)", 70, kMax, 0, [](State& st) { return Value(st.settings.panel_width_set[2]); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) {
         st.forms.form1_panels.Edit37.set_text(std::string(t));
         st.settings.panel_width_set[2] = *v;
       }
     }},
    {1, 15, "Edit40", kMin, kMax, 300, [](State& st) { return digits_value(st.forms.form1_panels.Edit40.text()); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit40.set_text(std::string(t));
     }},
    {1, 16, "Edit39", kMin, kMax, 40, [](State& st) { return digits_value(st.forms.form1_panels.Edit39.text()); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit39.set_text(std::string(t));
     }},
    {1, 17, "Edit41", kMin, kMax, 290, [](State& st) { return digits_value(st.forms.form1_panels.Edit41.text()); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit41.set_text(std::string(t));
     }},
    {1, 18, "Edit38", kMin, kMax, 40, [](State& st) { return digits_value(st.forms.form1_panels.Edit38.text()); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit38.set_text(std::string(t));
     }},
    {1, 19, "fixed layout (Location_Teikei)", kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_panels.Location_Teikei.item_index()); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t)) st.forms.form1_panels.Location_Teikei.set_item_index(std::clamp(*v, 0, 1));
     }},
    {1, 20, "Edit42", kMin, kMax, 152, [](State& st) { return digits_value(st.forms.form1_panels.Edit42.text()); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit42.set_text(std::string(t));
     }},
    {1, 21, "run history (rireki_set_yes: 2)", kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_read.rireki_set_yes.checked ? 2 : 0); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& r = st.forms.form1_read;
       if (auto v = int_value(t); v && *v == 2 && core::rireki_enable(st)) {
         r.Rireki_group.set_item_index(0);
         r.rireki_set_yes.checked = true;
         r.rireki_set_no.checked = false;
       }
     }},
    {1, 22, "whole heat exchanger (qv_zentai)", kMin, kMax, 0, [](State& st) { return flag(st.forms.form1_panels.qv_zentai.checked); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       auto& p = st.forms.form1_panels;
       if (auto v = int_value(t); v && (*v == 0 || *v == 1)) {
         p.qv_kari.checked = *v == 0;
         p.qv_zentai.checked = *v == 1;
       }
     }},
    {1, 23, "script window style (style_y)", kMin, kMax, 0, [](State& st) { return flag(st.forms.form2.style_y.checked); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& f2 = st.forms.form2;
       if (auto v = int_value(t); v && (*v == 0 || *v == 1)) {
         f2.style_t.checked = *v == 0;
         f2.style_y.checked = *v == 1;
         f2.Style_Radio.set_item_index(*v);
       }
     }},
    {1, 24, "ihaba[0]", kMin, kMax, 0, [](State& st) { return Value(st.settings.ihaba[0]); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.settings.ihaba[0] = *v;
     }},
    {1, 25, "ihaba[1]", kMin, kMax, 0, [](State& st) { return Value(st.settings.ihaba[1]); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.settings.ihaba[1] = *v;
     }},
    {1, 26, "change warning (keikoku_Radio)", kMin, kMax, 0, [](State& st) { return Value(st.forms.form2.keikoku_Radio.item_index()); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.forms.form2.keikoku_Radio.set_item_index(*v);
     }},
    {1, 27, "compatibility (gokan_c)", kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_toprow.gokan_c.item_index); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t)) pick(st.forms.form1_toprow.gokan_c, std::min(*v, 1));
     }},
    {1, 28, "help window left", 0, kMax, 0, [](State& st) { return Value(st.forms.help.left); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.forms.help.left = *v;
     }},
    {1, 29, "help window top", 0, kMax, 0, [](State& st) { return Value(st.forms.help.top); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.forms.help.top = *v;
     }},
    {1, 30, "parameter window style (pStyle Modern: 2)", kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form17.pStyle.text() == "Modern" ? 2 : 1); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t); v && *v == 2) core::call(st, st.settings.slots.modern_set, 1);
     }},
    {1, 31, "filter range (set_min_max_f4)", 0, kMax, 0, [](State& st) { return Value(st.forms.form1_filter.set_min_max_f4.item_index); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       auto& c = st.forms.form1_filter.set_min_max_f4;
       if (auto v = int_value(t)) {
         int i = std::max(*v, 0);
         if (last_index(c) >= 0) i = std::min(i, last_index(c));
         pick(c, i);
       }
     }},
    {1, 32, "Edit45 (at most the client width less 100, also as fallback)", kMin, kMax, 0,
     [](State& st) {
       const std::int32_t bound = width_bound(st);
       return Value(std::min(int_value(st.forms.form1_panels.Edit45.text()).value_or(bound), bound));
     },
     nullptr,
     [](State& st, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit45.set_text(std::string(t));
     }},
    {1, 33, "face set (men_set_combo)", kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_view.men_set_combo.item_index); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       auto& c = st.forms.form1_view.men_set_combo;
       if (auto v = digits_value(t); v && *v <= last_index(c) && !st.app.Qz_mode && c.font.color == gui::clBlack) pick(c, *v);
     }},
    {1, 34, "unused", kMin, kMax, 0, [](State&) { return constant(0); }, nullptr, nullptr},
    {1, 35, "fixed layout set (teikei_setp lowered when the line reaches it)", kMin, kMax, 0, [](State&) { return constant(1); },
     nullptr,
     [](State& st, std::string_view, bool present) {
       if (present) st.forms.form1_panels.teikei_setp.bevel_outer = gui::bvLowered;
     }},
    {1, 36, "power_shell (0 while disabled)", kMin, kMax, 0,
     [](State& st) {
       auto& c = st.forms.form1_coords.power_shell;
       if (!c.enabled) c.item_index = 0;
       return Value(c.item_index);
     },
     nullptr,
     [](State& st, std::string_view t, bool) {
       auto& c = st.forms.form1_coords.power_shell;
       if (auto v = digits_value(t); v && c.enabled) pick(c, *v);
     }},
    {1, 37, "SPOOLES choice (solver_choice[3], 1..4)", kMin, kMax, 0, [](State& st) { return Value(st.solver.solver_choice[3]); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t); v && *v >= 1 && *v <= 4) {
         st.solver.solver_choice[3] = *v;
         pick(st.forms.form1_solver.C_Spooles, *v - 1);
       }
     }},
    {1, 38, "data edit step (data_Edit_combo + 10)", kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_toprow.data_Edit_combo.item_index + 10); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t)) pick_if_entry(st.forms.form1_toprow.data_Edit_combo, *v - 10);
     }},
    {1, 39, "panel width 3 (Edit_koum)", 30, 65, 0, [](State& st) { return Value(st.settings.panel_width_set[3]); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = int_value(t)) {
         st.settings.panel_width_set[3] = std::clamp(*v, 30, 65);
         st.forms.form1_panels.Edit_koum.set_text(std::to_string(st.settings.panel_width_set[3]));
       }
     }},
};

// Line 18: places and choices, four columns each.
const SettingsField kLine18[] = {
    {18, 1, "main window left", 80, kMax, 0, [](State& st) { return Value(st.forms.form1_window.left); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form1_window.left = std::clamp(*v, 0, std::max(screen_w(st) - 150, 0));
     }},
    {18, 2, "main window top", 100, kMax, 0, [](State& st) { return Value(st.forms.form1_window.top); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form1_window.top = std::clamp(*v, 0, std::max(screen_h(st) / 2, 0));
     }},
    {18, 3, "script window left", 0, kMax, 0, [](State& st) { return Value(st.forms.form2.left); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form2.left = std::clamp(*v, 0, std::max(screen_w(st) - 200, 0));
     }},
    {18, 4, "script window top", 0, kMax, 0, [](State& st) { return Value(st.forms.form2.top); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form2.top = std::clamp(*v, 0, std::max(screen_h(st) - 160, 0));
     }},
    // The main window's size is applied as the window system sets it: the layout follows and
    // the frame keeps its size.
    {18, 5, "main window width (at most the screen's)", kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form1_window.width, screen_w(st))); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& win = st.forms.form1_window;
       if (auto v = whole_value(t)) win.resize(std::clamp(*v, 500, std::max(screen_w(st), 500)), win.height);
     }},
    {18, 6, "script window width (at most the screen's less 200)", kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form2.width, screen_w(st) - 200)); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form2.width = std::clamp(*v, 500, std::max(screen_w(st), 500));
     }},
    {18, 7, "main window height (at most the screen's less 100)", kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form1_window.height, screen_h(st) - 100)); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& win = st.forms.form1_window;
       if (auto v = whole_value(t)) win.resize(win.width, std::clamp(*v, 200, std::max(screen_h(st), 200)));
     }},
    {18, 8, "script window height (at most the screen's less 100)", kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form2.height, screen_h(st) - 100)); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form2.height = std::clamp(*v, 200, std::max(screen_h(st) - 200, 200));
     }},
    {18, 9, "unused", kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {18, 10, "unused", kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {18, 11, "unused", kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {18, 12, "unused", kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {18, 13, "unused", kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {18, 14, "view window left (-8 .. the screen's width less the window's)", kMin, kMax, 0,
     [](State& st) {
       auto& f7 = st.forms.form7;
       return Value(std::min(std::max(f7.left, -8), screen_w(st) - f7.width));
     },
     nullptr,
     [](State& st, std::string_view t, bool) {
       auto& fs = st.forms;
       if (auto v = whole_value(t)) {
         fs.form7.left = std::clamp(*v, -8, std::max(screen_w(st) - 300, -8));
         fs.form4.left = fs.form7.left + fs.form7.width;
       }
     }},
    {18, 15, "view window top (10 .. the screen's height less 100)", kMin, kMax, 0,
     [](State& st) { return Value(std::min(std::max(st.forms.form7.top, 10), screen_h(st) - 100)); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& fs = st.forms;
       if (auto v = whole_value(t)) {
         const int top = std::min({*v, fs.form1_window.top - fs.form7.height, screen_h(st) / 3});
         fs.form7.top = std::max(top, 0);
         fs.form4.top = top;
       }
     }},
    {18, 16, "jhaba", kMin, kMax, 0, [](State& st) { return Value(st.settings.jhaba); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.settings.jhaba = *v;
     }},
    {18, 17, "information window left", 0, kMax, 0, [](State& st) { return Value(st.forms.form13.left); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form13.left = *v;
     }},
    {18, 18, "information window top", 0, kMax, 0, [](State& st) { return Value(st.forms.form13.top); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form13.top = *v;
     }},
    {18, 19, "Form6 left", 0, kMax, 0, [](State& st) { return Value(st.forms.form6.left); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form6.left = *v;
     }},
    {18, 20, "Form6 top", 0, kMax, 0, [](State& st) { return Value(st.forms.form6.top); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form6.top = *v;
     }},
    {18, 21, "d_cal", kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_sets.d_cal.item_index); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& c = st.forms.form1_sets.d_cal;
       if (auto v = whole_value(t)) pick(c, std::min(*v, last_index(c)));
     }},
    {18, 22, "start panel design (design_combo)", 0, kMax, 0,
     [](State& st) { return Value(st.forms.form1_panels.design_combo.item_index); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) {
         const int design = std::max(*v, 0);
         pick_if_entry(st.forms.form1_panels.design_combo, design);
         core::call(st, st.settings.slots.set_design, design + 1);
       }
     }},
    {18, 23, "text height (Etaka, read when 13..21 either sign)", kMin, kMax, 0, [](State& st) { return Value(st.app.Etaka); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t); v && std::abs(*v) >= 13 && std::abs(*v) <= 21) {
         st.forms.form1_sets.Edit49.set_text(std::to_string(*v));
         st.app.Etaka = *v;
       }
     }},
    {18, 24, "shell colour (shell_uColor_combo)", kMin, kMax, 0, [](State& st) { return Value(st.forms.form3.shell_uColor_combo.item_index); },
     nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) pick(st.forms.form3.shell_uColor_combo, std::clamp(*v, 0, 1));
     }},
    {18, 25, "help picture link (BP_R lowered: 1, else 2)", kMin, kMax, 0,
     [](State& st) { return Value(st.forms.help.BP_R.bevel_outer == gui::bvLowered ? 1 : 2); }, nullptr,
     [](State& st, std::string_view t, bool) {
       if (auto v = whole_value(t)) core::call(st, st.settings.slots.RENDOU, *v);
     }},
    {18, 26, "batch copy wait (bch_wait)", kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_read.bch_wait.item_index); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& c = st.forms.form1_read.bch_wait;
       if (auto v = whole_value(t)) pick(c, std::min(*v, last_index(c)));
     }},
    {18, 27, "result reading (Cal_Mar_Nei_Iter_read)", kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_view.Cal_Mar_Nei_Iter_read.item_index); }, nullptr,
     [](State& st, std::string_view t, bool) {
       auto& c = st.forms.form1_view.Cal_Mar_Nei_Iter_read;
       if (auto v = whole_value(t)) pick(c, std::min(*v, last_index(c)));
     }},
    {18, 28, "unused", kMin, kMax, 0, [](State&) { return constant(0); }, nullptr, nullptr},
    {18, 29, "comparison box (edit_hika)", kMin, kMax, 30, [](State& st) { return digits_value(st.forms.form1_panels.edit_hika.text()); },
     nullptr,
     [](State& st, std::string_view t, bool present) {
       if (!present) return;
       if (auto v = whole_value(t)) st.forms.form1_panels.edit_hika.set_text(std::to_string(*v));
     }},
};

std::string written(State& st, const SettingsField& f) {
  if (f.text) return f.text(st);
  return std::to_string(std::clamp(f.value(st).value_or(f.fallback), f.lo, f.hi));
}

}  // namespace

std::span<const SettingsField> settings_fields(int line) {
  if (line == 1) return kLine1;
  if (line == 18) return kLine18;
  return {};
}

std::string settings_field_line(State& st, int line) {
  std::string out;
  for (const SettingsField& f : settings_fields(line)) {
    if (line == 1) {
      out += written(st, f) + ",";
    } else {
      out += four_col(std::clamp(f.value(st).value_or(f.fallback), f.lo, f.hi));
    }
  }
  return out;
}

void apply_line1_fields(State& st, const std::vector<std::string>& f) {
  for (const SettingsField& row : kLine1) {
    if (!row.apply) continue;
    const bool present = std::size_t(row.field) < f.size();
    row.apply(st, present ? std::string_view(f[std::size_t(row.field)]) : std::string_view(), present);
  }
}

void apply_places_fields(State& st, std::string_view l) {
  for (const SettingsField& row : kLine18) {
    if (!row.apply) continue;
    const std::size_t from = std::size_t(4 * row.field - 3);
    row.apply(st, cols(l, from, 4), l.size() >= from + 3);
  }
}

}  // namespace ui
