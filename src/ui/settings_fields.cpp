/*
 * Converts settings lines to program state and back through tables, one for each kind of line,
 * whose rows give a field's width, separator, limits, value and the function that applies its
 * text. Writing joins the rows of a table in order; reading cuts the line by separators or by
 * fixed columns and hands each row its text and a flag that tells whether the field is there. Both
 * directions use the same rows, so the order and widths of the rows are the file format. The
 * version found in the general line decides which later rows apply, so that line has to be read
 * first.
 */
#include "ui/settings_fields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/app_state.h"
#include "core/batch_files.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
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
#include "script/script_state.h"
#include "ui/settings_format.h"
#include "ui/settings_rows.h"
#include "ui/startup_slots.h"
#include "view/picture_state.h"

namespace ui {

// The index is set even when the list has no such entry, and then the shown text stays as it was.
// Callers that must not end up with an index outside the list limit it first or go through
// pick_if_entry.
void pick(gui::ComboBox& c, int i) {
  c.item_index = i;
  if (i >= 0 && i < c.items.count()) c.set_text(c.items[std::size_t(i)]);
}

// Gives -1 for an empty list. Code that uses this as an upper limit therefore ends at "no choice"
// unless it raises the limit to 0 itself.
int last_index(const gui::ComboBox& c) { return c.items.count() - 1; }

// Unlike pick, an index outside the list changes neither index nor text, so the box keeps its
// earlier choice.
void pick_if_entry(gui::ComboBox& c, int i) {
  if (i >= 0 && i <= last_index(c)) pick(c, i);
}

namespace {

using Value = std::optional<std::int32_t>;
// Rows with these two as limits are in effect unlimited, since clamping a 32-bit value to the full
// 32-bit range changes nothing.
constexpr std::int32_t kMin = INT_MIN, kMax = INT_MAX;

// The result is an optional so that it fits the same column as the readers of edit boxes. Those
// can come back empty, and the writer then takes the row's fallback.
Value flag(bool b) { return b ? 1 : 0; }
Value constant(std::int32_t v) { return v; }
int screen_w(State& st) { return st.plat.screen.width; }
int screen_h(State& st) { return st.plat.screen.height; }
// The bound of the view panel's width box: the client width less 100 (none before the window
// is sized).
std::int32_t width_bound(State& st) {
  // The outer width serves until the client width is known. With a client width of 1000 the bound
  // is 900; with none and an outer width of 1024 it is 924. With neither, the bound is the largest
  // integer, so taking the minimum with it leaves the box's number alone.
  auto& w = st.forms.form1_window;
  const int client = w.client_w > 0 ? w.client_w : w.width;
  return client > 0 ? client - 100 : kMax;
}

// The general line: fields each ended by a comma.
const SettingsField kLine1[] = {
    {Line::general, 1, "colour entries of the colour line", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State&) { return constant(core::kColourEntries); }, nullptr,
     [](State&, SettingsReading& r, std::string_view t, bool) {
       // A file may announce more colour entries than this program keeps, so the count is cut to
       // the program's own. A smaller count stands, and text that is no number leaves the count
       // that the reading started with.
       if (auto v = digits_value(t)) r.colours = std::min(*v, core::kColourEntries);
     }},
    {Line::general, 2, "stored scheme lines", 0, ",", Digits::plain, kMin, kMax, 0, [](State&) { return constant(kSchemeLines); }, nullptr,
     [](State&, SettingsReading& r, std::string_view t, bool) {
       // Cut in the same way as the colour count, so that the reading never expects more scheme
       // lines than the program has.
       if (auto v = digits_value(t)) r.schemes = std::min(*v, kSchemeLines);
     }},
    {Line::general, 3, "program version", 0, ",", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return core::float_to_str(st.app.prog_version); },
     [](State&, SettingsReading& r, std::string_view t, bool) {
       // This is stored while the line is still being worked through. The rows after it are tested
       // against the version, so it has to stay ahead of every row that carries a minimum version.
       if (auto v = real_value(t)) r.version = *v;
     }},
    {Line::general, 4, "filter bar width (Edit20)", 0, ",", Digits::plain, 144, kMax, 144, [](State& st) { return int_value(st.forms.form1_filter.Edit20.text()); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Only the box is set here; the check that covers both sizes runs with the next field, once
       // the height is in as well. On writing, an empty or unreadable box gives the fallback 144,
       // and a number such as 120 is raised to the lower limit 144.
       if (digits(t)) st.forms.form1_filter.Edit20.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 5, "filter bar height (Edit21)", 0, ",", Digits::plain, 144, kMax, 144, [](State& st) { return int_value(st.forms.form1_filter.Edit21.text()); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_filter.Edit21.set_text(std::string(t));
       // The check runs even if the height was missing or unreadable, because the width before it
       // may have changed.
       core::call(st, st.settings.slots.Edit20_21_Check);
     }, kGeneralFieldsSince},
    {Line::general, 6, "panel width 0 (Edit24)", 0, ",", Digits::plain, 70, kMax, 0, [](State& st) { return Value(st.settings.panel_width_set[0]); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Only the box changes here. The stored width, which is what gets written to the file,
       // follows with the next field, where both boxes are taken over together.
       if (digits(t)) st.forms.form1_panels.Edit24.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 7, "panel width 1 (Edit26)", 0, ",", Digits::plain, 90, kMax, 0, [](State& st) { return Value(st.settings.panel_width_set[1]); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& set = st.settings;
       auto& p = st.forms.form1_panels;
       if (digits(t)) p.Edit26.set_text(std::string(t));
       // By now both boxes hold their new texts, so one call of the size panel's check can deal
       // with the pair. This happens even when this field itself had no usable text.
       if (set.slots.haba_Size_c) {
         core::call(st, set.slots.haba_Size_c);
       } else {
         // Without the size panel's check the widths are taken from the boxes as they stand.
         if (auto v = digits_value(p.Edit24.text())) set.panel_width_set[0] = *v;
         // Each box is taken separately, so an unreadable one leaves its stored width alone
         // without holding back the other.
         if (auto v = digits_value(p.Edit26.text())) set.panel_width_set[1] = *v;
       }
     }, kGeneralFieldsSince},
    {Line::general, 8, "restraint mark size (Edit6)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.view.kousoku_mark_size); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Box and drawing value change together or not at all, so that the dialog does not show a
       // size other than the one in use.
       if (auto v = digits_value(t)) {
         st.forms.form5.Edit6.set_text(std::string(t));
         st.view.kousoku_mark_size = *v;
       }
     }, kGeneralFieldsSince},
    {Line::general, 9, "restraint mark angle (Edit7)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.view.kousoku_mark_angle); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = digits_value(t)) {
         st.forms.form5.Edit7.set_text(std::string(t));
         st.view.kousoku_mark_angle = *v;
       }
     }, kGeneralFieldsSince},
    {Line::general, 10, "contrast bar (con_bar)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.forms.form3.con_bar.position); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& bar = st.forms.form3.con_bar;
       // The limits come from the bar itself, so a file saved with a different range still gives a
       // position that the bar can take. Clamping requires the bar's minimum not to exceed its
       // maximum.
       if (auto v = int_value(t)) bar.position = std::clamp(*v, bar.min, bar.max);
     }, kGeneralFieldsSince},
    {Line::general, 11, "shading axis (shade_xyz; 2 outside 0..2)", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State& st) {
       const int shade = st.forms.form3.shade_xyz.item_index;
       // No choice (-1) and entries from 3 on are both written as 2. The reader applies the same
       // rule, so a number edited by hand ends at the same entry.
       return Value(shade < 0 || shade >= 3 ? 2 : shade);
     },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = int_value(t)) pick(st.forms.form3.shade_xyz, *v < 0 || *v > 2 ? 2 : *v);
     }, kGeneralFieldsSince},
    {Line::general, 12, "axis colours (xjiku_combo + 5)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.forms.form5.xjiku_combo.item_index + 5); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Of the stored numbers only 6, which is entry 1 plus 5, has an effect. Entry 0 is written
       // as 5 and leaves the colours as they are at reading time. The box is set before the slot
       // is called, so the called code finds the new choice in it.
       if (auto v = int_value(t); v && *v == 6) {
         pick(st.forms.form5.xjiku_combo, 1);
         core::call(st, st.settings.slots.jiku_color_5);
       }
     }, kGeneralFieldsSince},
    {Line::general, 13, "j_onof_p", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_panels.j_onof_p.item_index()); }, nullptr, nullptr, kGeneralFieldsSince},
    {Line::general, 14, "panel width 2 (Edit37)", 0, ",", Digits::plain, 70, kMax, 0, [](State& st) { return Value(st.settings.panel_width_set[2]); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = digits_value(t)) {
         st.forms.form1_panels.Edit37.set_text(std::string(t));
         st.settings.panel_width_set[2] = *v;
       }
     }, kGeneralFieldsSince},
    {Line::general, 15, "Edit40", 0, ",", Digits::plain, kMin, kMax, 300, [](State& st) { return digits_value(st.forms.form1_panels.Edit40.text()); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit40.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 16, "Edit39", 0, ",", Digits::plain, kMin, kMax, 40, [](State& st) { return digits_value(st.forms.form1_panels.Edit39.text()); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit39.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 17, "Edit41", 0, ",", Digits::plain, kMin, kMax, 290, [](State& st) { return digits_value(st.forms.form1_panels.Edit41.text()); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit41.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 18, "Edit38", 0, ",", Digits::plain, kMin, kMax, 40, [](State& st) { return digits_value(st.forms.form1_panels.Edit38.text()); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit38.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 19, "fixed layout (Location_Teikei)", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_panels.Location_Teikei.item_index()); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The limits match the two entries that the box is given when the window is set up, so a
       // stored 5 selects entry 1.
       if (auto v = int_value(t)) st.forms.form1_panels.Location_Teikei.set_item_index(std::clamp(*v, 0, 1));
     }, kGeneralFieldsSince},
    {Line::general, 20, "Edit42", 0, ",", Digits::plain, kMin, kMax, 152, [](State& st) { return digits_value(st.forms.form1_panels.Edit42.text()); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit42.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 21, "run history (rireki_set_yes: 2)", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_read.rireki_set_yes.checked ? 2 : 0); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& r = st.forms.form1_read;
       // The test for 2 comes first, so rireki_enable is not called for other values, and the
       // history is turned on only when it agrees. A stored 0 does not turn off a history that is
       // already on.
       if (auto v = int_value(t); v && *v == 2 && core::rireki_enable(st)) {
         r.Rireki_group.set_item_index(0);
         r.rireki_set_yes.checked = true;
         r.rireki_set_no.checked = false;
       }
     }, kGeneralFieldsSince},
    {Line::general, 22, "whole heat exchanger (qv_zentai)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return flag(st.forms.form1_panels.qv_zentai.checked); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& p = st.forms.form1_panels;
       // The two marks are set as a pair so that exactly one is on afterwards. Numbers other than
       // 0 and 1 leave both untouched, where applying them would clear both.
       if (auto v = int_value(t); v && (*v == 0 || *v == 1)) {
         p.qv_kari.checked = *v == 0;
         p.qv_zentai.checked = *v == 1;
       }
     }, kGeneralFieldsSince},
    {Line::general, 23, "script window style (style_y)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return flag(st.forms.form2.style_y.checked); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& f2 = st.forms.form2;
       // Three controls show the same choice and are brought into step here: the two style marks
       // and the radio group, whose index equals the stored number.
       if (auto v = int_value(t); v && (*v == 0 || *v == 1)) {
         f2.style_t.checked = *v == 0;
         f2.style_y.checked = *v == 1;
         f2.Style_Radio.set_item_index(*v);
       }
     }, kGeneralFieldsSince},
    {Line::general, 24, "ihaba[0]", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.settings.ihaba[0]); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.settings.ihaba[0] = *v;
     }, kGeneralFieldsSince},
    {Line::general, 25, "ihaba[1]", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.settings.ihaba[1]); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.settings.ihaba[1] = *v;
     }, kGeneralFieldsSince},
    {Line::general, 26, "change warning (keikoku_Radio)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.forms.form2.keikoku_Radio.item_index()); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.forms.form2.keikoku_Radio.set_item_index(*v);
     }, kGeneralFieldsSince},
    {Line::general, 27, "compatibility (gokan_c)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_toprow.gokan_c.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Only the upper end is limited, to the second of the two entries. A stored -1 remains "no
       // choice", and in that case pick leaves the text alone.
       if (auto v = int_value(t)) pick(st.forms.form1_toprow.gokan_c, std::min(*v, 1));
     }, kGeneralFieldsSince},
    {Line::general, 28, "help window left", 0, ",", Digits::plain, 0, kMax, 0, [](State& st) { return Value(st.forms.help.left); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.forms.help.left = *v;
     }, kGeneralFieldsSince},
    {Line::general, 29, "help window top", 0, ",", Digits::plain, 0, kMax, 0, [](State& st) { return Value(st.forms.help.top); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = digits_value(t)) st.forms.help.top = *v;
     }, kGeneralFieldsSince},
    {Line::general, 30, "parameter window style (pStyle Modern: 2)", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form17.pStyle.text() == "Modern" ? 2 : 1); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The writer gives 1 for every text other than "Modern". Reading that 1 changes nothing, so
       // the style which the window started with remains.
       if (auto v = int_value(t); v && *v == 2) core::call(st, st.settings.slots.modern_set, 1);
     }, kGeneralFieldsSince},
    {Line::general, 31, "filter range (set_min_max_f4)", 0, ",", Digits::plain, 0, kMax, 0, [](State& st) { return Value(st.forms.form1_filter.set_min_max_f4.item_index); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& c = st.forms.form1_filter.set_min_max_f4;
       if (auto v = int_value(t)) {
         int i = std::max(*v, 0);
         // The upper limit counts only when the list has entries. While it is empty the stored
         // index is kept without a text, for instance 3 stays 3, where a limit of -1 would have
         // lost it.
         if (last_index(c) >= 0) i = std::min(i, last_index(c));
         pick(c, i);
       }
     }, kGeneralFieldsSince},
    {Line::general, 32, "Edit45 (at most the client width less 100, also as fallback)", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State& st) {
       const std::int32_t bound = width_bound(st);
       // With a bound of 900, a box holding 950 is written as 900, one holding 400 as 400, and one
       // without a number as 900. The row's own fallback is therefore not reached.
       return Value(std::min(int_value(st.forms.form1_panels.Edit45.text()).value_or(bound), bound));
     },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (digits(t)) st.forms.form1_panels.Edit45.set_text(std::string(t));
     }, kGeneralFieldsSince},
    {Line::general, 33, "face set (men_set_combo)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_view.men_set_combo.item_index); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& c = st.forms.form1_view.men_set_combo;
       // The list must be filled before the line is read: with an empty list the last index is -1
       // and no number passes. With the six default entries 0 to 5 pass. The choice is also left
       // alone in Qz_mode and while the box's text is not black.
       if (auto v = digits_value(t); v && *v <= last_index(c) && !st.app.Qz_mode && c.font.color == gui::clBlack) pick(c, *v);
     }, kGeneralFieldsSince},
    {Line::general, 34, "unused", 0, ",", Digits::plain, kMin, kMax, 0, [](State&) { return constant(0); }, nullptr, nullptr, kGeneralFieldsSince},
    {Line::general, 35, "fixed layout set (teikei_setp lowered when the line reaches it)", 0, ",", Digits::plain, kMin, kMax, 0, [](State&) { return constant(1); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view, bool present) {
       // The text does not matter, only that the line is long enough to have this field. An older,
       // shorter line leaves the panel's edge as it is.
       if (present) st.forms.form1_panels.teikei_setp.bevel_outer = gui::bvLowered;
     }, kGeneralFieldsSince},
    {Line::general, 36, "power_shell (0 while disabled)", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State& st) {
       auto& c = st.forms.form1_coords.power_shell;
       // Asking for the value also changes the form: a disabled box is put back to entry 0 while
       // the line is being written. On reading, a disabled box ignores the stored number.
       if (!c.enabled) c.item_index = 0;
       return Value(c.item_index);
     },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& c = st.forms.form1_coords.power_shell;
       if (auto v = digits_value(t); v && c.enabled) pick(c, *v);
     }, kGeneralFieldsSince},
    {Line::general, 37, "SPOOLES choice (solver_choice[3], 1..4)", 0, ",", Digits::plain, kMin, kMax, 0, [](State& st) { return Value(st.solver.solver_choice[3]); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The solver value counts from 1 and the combo from 0, so a stored 3 sets the value to 3
       // and picks entry 2. Numbers outside 1 to 4 change neither, which keeps the two in step.
       if (auto v = int_value(t); v && *v >= 1 && *v <= 4) {
         st.solver.solver_choice[3] = *v;
         pick(st.forms.form1_solver.C_Spooles, *v - 1);
       }
     }, kGeneralFieldsSince},
    {Line::general, 38, "data edit step (data_Edit_combo + 10)", 0, ",", Digits::plain, kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_toprow.data_Edit_combo.item_index + 10); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Adding 10 makes even "no choice" a number without a sign: -1 is written as 9. Reading 9
       // gives -1 again, which is no entry, so the box keeps its current step; 14 gives entry 4.
       if (auto v = int_value(t)) pick_if_entry(st.forms.form1_toprow.data_Edit_combo, *v - 10);
     }, kGeneralFieldsSince},
    {Line::general, 39, "panel width 3 (Edit_koum)", 0, ",", Digits::plain, 30, 65, 0, [](State& st) { return Value(st.settings.panel_width_set[3]); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = int_value(t)) {
         // The box is filled from the limited value and not from the file's text, so a stored 80
         // shows and uses 65. The writer has the same limits, 30 and 65.
         st.settings.panel_width_set[3] = std::clamp(*v, 30, 65);
         st.forms.form1_panels.Edit_koum.set_text(std::to_string(st.settings.panel_width_set[3]));
       }
     }, kGeneralFieldsSince},
};

// Window places and sizes and a few choices, four columns each.
const SettingsField kLine18[] = {
    {Line::places, 1, "main window left", 4, "", Digits::col4, 80, kMax, 0, [](State& st) { return Value(st.forms.form1_window.left); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // On a screen 1920 wide the left edge may lie between 0 and 1770, so that at least 150
       // pixels of the window remain reachable. The inner maximum keeps the upper limit from
       // falling below the lower one on a very narrow screen, which std::clamp does not allow.
       if (auto v = whole_value(t)) st.forms.form1_window.left = std::clamp(*v, 0, std::max(screen_w(st) - 150, 0));
     }},
    {Line::places, 2, "main window top", 4, "", Digits::col4, 100, kMax, 0, [](State& st) { return Value(st.forms.form1_window.top); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The top edge is held to the upper half of the screen. The view window's top, further on
       // in this line, is worked out from this value, so the two rows must keep their order.
       if (auto v = whole_value(t)) st.forms.form1_window.top = std::clamp(*v, 0, std::max(screen_h(st) / 2, 0));
     }},
    {Line::places, 3, "script window left", 4, "", Digits::col4, 0, kMax, 0, [](State& st) { return Value(st.forms.form2.left); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form2.left = std::clamp(*v, 0, std::max(screen_w(st) - 200, 0));
     }},
    {Line::places, 4, "script window top", 4, "", Digits::col4, 0, kMax, 0, [](State& st) { return Value(st.forms.form2.top); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form2.top = std::clamp(*v, 0, std::max(screen_h(st) - 160, 0));
     }},
    // The main window's size is applied as the window system sets it: the layout follows and
    // the frame keeps its size.
    {Line::places, 5, "main window width (at most the screen's)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form1_window.width, screen_w(st))); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& win = st.forms.form1_window;
       // The height is passed on as it stands; the height field does the same with the width set
       // here. The minimum of 500 wins over a narrower screen, because the upper limit is raised
       // to 500 as well.
       if (auto v = whole_value(t)) win.resize(std::clamp(*v, 500, std::max(screen_w(st), 500)), win.height);
     }},
    {Line::places, 6, "script window width (at most the screen's less 200)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form2.width, screen_w(st) - 200)); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The width is assigned directly, without the resize call that the main window needs. It is
       // at least 500, even if the writer stored less on a small screen.
       if (auto v = whole_value(t)) st.forms.form2.width = std::clamp(*v, 500, std::max(screen_w(st), 500));
     }},
    {Line::places, 7, "main window height (at most the screen's less 100)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form1_window.height, screen_h(st) - 100)); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& win = st.forms.form1_window;
       if (auto v = whole_value(t)) win.resize(win.width, std::clamp(*v, 200, std::max(screen_h(st), 200)));
     }},
    {Line::places, 8, "script window height (at most the screen's less 100)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) { return Value(std::min(st.forms.form2.height, screen_h(st) - 100)); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form2.height = std::clamp(*v, 200, std::max(screen_h(st) - 200, 200));
     }},
    {Line::places, 9, "unused", 4, "", Digits::col4, kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {Line::places, 10, "unused", 4, "", Digits::col4, kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {Line::places, 11, "unused", 4, "", Digits::col4, kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {Line::places, 12, "unused", 4, "", Digits::col4, kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {Line::places, 13, "unused", 4, "", Digits::col4, kMin, kMax, 0, [](State&) { return constant(100); }, nullptr, nullptr},
    {Line::places, 14, "view window left (-8 .. the screen's width less the window's)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) {
       auto& f7 = st.forms.form7;
       return Value(std::min(std::max(f7.left, -8), screen_w(st) - f7.width));
     },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& fs = st.forms;
       if (auto v = whole_value(t)) {
         fs.form7.left = std::clamp(*v, -8, std::max(screen_w(st) - 300, -8));
         // The second window is put against the right edge of the first: with left 100 and width
         // 300 it starts at 400. It is computed after the limits, so it follows the corrected
         // place and not the stored one.
         fs.form4.left = fs.form7.left + fs.form7.width;
       }
     }},
    {Line::places, 15, "view window top (10 .. the screen's height less 100)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) { return Value(std::min(std::max(st.forms.form7.top, 10), screen_h(st) - 100)); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& fs = st.forms;
       if (auto v = whole_value(t)) {
         // The smallest of three values is taken: the stored top, the place where the window just
         // fits above the main window, and a third of the screen height. With a stored 200, a main
         // window at 300, a height of 250 and a screen of 1080, these are 200, 50 and 360, so the
         // window goes to 50. The main window's top was set earlier in the same line.
         const int top = std::min({*v, fs.form1_window.top - fs.form7.height, screen_h(st) / 3});
         fs.form7.top = std::max(top, 0);
         fs.form4.top = top;
       }
     }},
    {Line::places, 16, "jhaba", 4, "", Digits::col4, kMin, kMax, 0, [](State& st) { return Value(st.settings.jhaba); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.settings.jhaba = *v;
     }},
    {Line::places, 17, "information window left", 4, "", Digits::col4, 0, kMax, 0, [](State& st) { return Value(st.forms.form13.left); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form13.left = *v;
     }},
    {Line::places, 18, "information window top", 4, "", Digits::col4, 0, kMax, 0, [](State& st) { return Value(st.forms.form13.top); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form13.top = *v;
     }},
    {Line::places, 19, "Form6 left", 4, "", Digits::col4, 0, kMax, 0, [](State& st) { return Value(st.forms.form6.left); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form6.left = *v;
     }},
    {Line::places, 20, "Form6 top", 4, "", Digits::col4, 0, kMax, 0, [](State& st) { return Value(st.forms.form6.top); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) st.forms.form6.top = *v;
     }},
    {Line::places, 21, "d_cal", 4, "", Digits::col4, kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_sets.d_cal.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& c = st.forms.form1_sets.d_cal;
       // If the list has become shorter, the last entry is taken. A negative index passes through
       // pick without touching the text.
       if (auto v = whole_value(t)) pick(c, std::min(*v, last_index(c)));
     }},
    {Line::places, 22, "start panel design (design_combo)", 4, "", Digits::col4, 0, kMax, 0,
     [](State& st) { return Value(st.forms.form1_panels.design_combo.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) {
         const int design = std::max(*v, 0);
         pick_if_entry(st.forms.form1_panels.design_combo, design);
         // The file counts designs from 0 and the slot from 1: a stored 2 selects the entry "3"
         // and calls the slot with 3. The slot is called even when the list has no such entry and
         // the box was left alone.
         core::call(st, st.settings.slots.set_design, design + 1);
       }
     }},
    {Line::places, 23, "text height (Etaka, read when 13..21 either sign)", 4, "", Digits::col4, kMin, kMax, 0, [](State& st) { return Value(st.app.Etaka); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Both signs are accepted because only the size is tested: -15 is taken over with its sign,
       // while 12 and 22 leave the box and the variable as they were.
       if (auto v = whole_value(t); v && std::abs(*v) >= 13 && std::abs(*v) <= 21) {
         st.forms.form1_sets.Edit49.set_text(std::to_string(*v));
         st.app.Etaka = *v;
       }
     }},
    {Line::places, 24, "shell colour (shell_uColor_combo)", 4, "", Digits::col4, kMin, kMax, 0, [](State& st) { return Value(st.forms.form3.shell_uColor_combo.item_index); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Only entries 0 and 1 can result, whatever was stored; a larger number becomes 1 and a
       // negative one 0.
       if (auto v = whole_value(t)) pick(st.forms.form3.shell_uColor_combo, std::clamp(*v, 0, 1));
     }},
    {Line::places, 25, "help picture link (BP_R lowered: 1, else 2)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) { return Value(st.forms.help.BP_R.bevel_outer == gui::bvLowered ? 1 : 2); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) core::call(st, st.settings.slots.RENDOU, *v);
     }},
    {Line::places, 26, "batch copy wait (bch_wait)", 4, "", Digits::col4, kMin, kMax, 0, [](State& st) { return Value(st.forms.form1_read.bch_wait.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& c = st.forms.form1_read.bch_wait;
       if (auto v = whole_value(t)) pick(c, std::min(*v, last_index(c)));
     }},
    {Line::places, 27, "result reading (Cal_Mar_Nei_Iter_read)", 4, "", Digits::col4, kMin, kMax, 0,
     [](State& st) { return Value(st.forms.form1_view.Cal_Mar_Nei_Iter_read.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       auto& c = st.forms.form1_view.Cal_Mar_Nei_Iter_read;
       if (auto v = whole_value(t)) pick(c, std::min(*v, last_index(c)));
     }},
    {Line::places, 28, "unused", 4, "", Digits::col4, kMin, kMax, 0, [](State&) { return constant(0); }, nullptr, nullptr},
    {Line::places, 29, "comparison box (edit_hika)", 4, "", Digits::col4, kMin, kMax, 30, [](State& st) { return digits_value(st.forms.form1_panels.edit_hika.text()); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       // These columns have no separators, so "present" means here that the line reaches this
       // field's end, 116 characters with 29 fields of four. A shorter line keeps the number
       // already in the box.
       if (!present) return;
       if (auto v = whole_value(t)) st.forms.form1_panels.edit_hika.set_text(std::to_string(*v));
     }},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A one-character field holding a digit.
std::optional<int> digit(std::string_view t, bool present) {
  // Everything else gives no value: a blank, a sign, two characters or a field the line does not
  // have. Callers then leave their setting alone, which is not the same as reading a 0.
  if (!present || t.size() != 1 || !is_digit(t[0])) return std::nullopt;
  return t[0] - '0';
}
// A real taken without a form test, as the heat-exchanger line is read.
std::optional<double> loose_real(std::string_view t) {
  double x = 0;
  // Text that parses to infinity or to no number at all is refused too, so the variables fed from
  // here keep their earlier finite value.
  if (!core::parse_field(t, x) || !std::isfinite(x)) return std::nullopt;
  return x;
}

// A mark size of the axis dialog, the first four in tenths.
Value mark(State& st, int row) {
  double v = st.slots.kidou_step_tbl[std::size_t(row)][0];
  // Tenths let one decimal survive in a whole-number column: 1.5 is written as 15. The fifth size
  // is stored in whole units, for example 12 as 12.
  if (row <= 4) v *= 10;
  // The limits are the widest numbers that three characters can hold, and they are applied before
  // the conversion, since converting a double outside the integer's range is undefined. A size
  // that is not finite becomes 0.
  return std::int32_t(std::isfinite(v) ? std::clamp(std::nearbyint(v), -99.0, 999.0) : 0);
}

// Mark sizes of the axis dialog: only the line's length is read back.
const SettingsField kMarks[] = {
    {Line::marks, 1, "mark size 1 (tenths)", 3, "", Digits::col3, -99, 999, 0, [](State& st) { return mark(st, 1); }, nullptr, nullptr},
    {Line::marks, 2, "mark size 2 (tenths)", 3, "", Digits::col3, -99, 999, 0, [](State& st) { return mark(st, 2); }, nullptr, nullptr},
    {Line::marks, 3, "mark size 3 (tenths)", 3, "", Digits::col3, -99, 999, 0, [](State& st) { return mark(st, 3); }, nullptr, nullptr},
    {Line::marks, 4, "mark size 4 (tenths)", 3, "", Digits::col3, -99, 999, 0, [](State& st) { return mark(st, 4); }, nullptr, nullptr},
    {Line::marks, 5, "mark size 5", 3, "", Digits::col3, -99, 999, 0, [](State& st) { return mark(st, 5); }, nullptr, nullptr},
};

// Single-character flags (the font size takes two).
const SettingsField kFlags[] = {
    {Line::flags, 1, "unused", 1, "", Digits::plain, 0, 9, 0, [](State&) { return constant(0); }, nullptr, nullptr},
    {Line::flags, 2, "coordinate display (v_zahyou lowered)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return flag(st.forms.form4.v_zahyou.bevel_outer == gui::bvLowered); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       if (digit(t, present)) core::call(st, st.settings.slots.zahyou_set, -2);
     }},
    {Line::flags, 3, "arrow as line (Radio_yaji_sen: 2, else 1)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return Value(st.forms.form5.Radio_yaji_sen.checked() ? 2 : 1); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       if (auto d = digit(t, present)) {
         // The two buttons are set as opposites before the slot is called, so that it finds the
         // finished choice. Any digit other than 2, including 0, means the second button.
         st.forms.form5.Radio_yaji_sen.set_checked(*d == 2);
         st.forms.form5.radio_yaji_ume.set_checked(*d != 2);
         core::call(st, st.settings.slots.zen_set, 100);
       }
     }},
    {Line::flags, 4, "script font size (memo_macro)", 2, "", Digits::pad, 0, 99, 0, [](State& st) { return Value(st.forms.form2.memo_macro.font.size); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = whole_value(t)) {
         // The size is remembered in every case, also when the memo does not take it below.
         st.settings.saved_font_size = *v;
         // Without the font routine the script window's memo takes the size as it stands.
         if (st.settings.slots.font_size_set) core::call(st, st.settings.slots.font_size_set, *v);
         else if (*v >= 1 && *v <= 99) st.forms.form2.memo_macro.font.size = *v;
       }
     }},
    {Line::flags, 5, "unused", 1, "", Digits::plain, 0, 9, 0, [](State&) { return constant(0); }, nullptr, nullptr},
    {Line::flags, 6, "script display window (macro_h; own file only)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return flag(st.forms.form1_para.macro_h.checked); }, nullptr,
     [](State& st, SettingsReading& r, std::string_view t, bool present) {
       // This row assigns in every case, where most rows leave a setting alone if the field is
       // unusable. A foreign file, Qz_mode, a line that is too short or any text but "1" therefore
       // clears the mark.
       st.forms.form1_para.macro_h.checked = r.own && !st.app.Qz_mode && present && t == "1";
     }},
    {Line::flags, 7, "whole coordinates only (zent_hyouji: 0)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return flag(st.forms.form1_panels.zent_hyouji.caption != "全体座標のみ"); }, nullptr, nullptr},
};

// Four drawing choices, a digit each; the reader holds each to the entries its box has.
void apply_choice(gui::ComboBox& c, int limit, std::string_view t, bool present) {
  // A digit beyond the limit selects the last allowed entry: 7 with a limit of 2 picks entry 2. On
  // writing, "no choice" becomes 0 through the row's lower limit, so it comes back as the first
  // entry.
  if (auto d = digit(t, present)) pick(c, std::min(*d, limit));
}
const SettingsField kChoices[] = {
    {Line::choices, 1, "drawing while zooming (ik_idou)", 1, "", Digits::plain, 0, 9, 0, [](State& st) { return Value(st.forms.form1_panels.ik_idou.item_index); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) { apply_choice(st.forms.form1_panels.ik_idou, 2, t, present); }},
    {Line::choices, 2, "drawing while the mouse moves (m_idou)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return Value(st.forms.form1_panels.m_idou.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) { apply_choice(st.forms.form1_panels.m_idou, 1, t, present); }},
    {Line::choices, 3, "node/element display (Combo_elemNode)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return Value(st.forms.form1_panels.Combo_elemNode.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) { apply_choice(st.forms.form1_panels.Combo_elemNode, 1, t, present); }},
    {Line::choices, 4, "start-panel colouring (design_color)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return Value(st.forms.form1_panels.design_color.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       auto& c = st.forms.form1_panels.design_color;
       // The limit is taken from the list at reading time, so entries added to this box are
       // accepted without a change here. The three default entries give a limit of 2.
       apply_choice(c, last_index(c), t, present);
     }},
};

// A ten-column real preceded by its blank.
std::string real_text(double x) { return real10(x); }

// Display steps and view angles (own file only).
const SettingsField kSteps[] = {
    {Line::steps, 1, "fill (CheckBox1)", 1, "", Digits::plain, 0, 1, 0, [](State& st) { return flag(st.forms.form11.CheckBox1.checked()); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // A stored 0 does not clear the box; it only leaves it as it is. The same goes for the
       // border box in the next field.
       if (t == "1") st.forms.form11.CheckBox1.set_checked(true);
     }},
    {Line::steps, 2, "black borders (CheckBox2)", 1, " ", Digits::plain, 0, 1, 0, [](State& st) { return flag(st.forms.form11.CheckBox2.checked()); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (t == "1") st.forms.form11.CheckBox2.set_checked(true);
     }},
    {Line::steps, 3, "kaiten_step", 10, " ", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real_text(st.settings.kaiten_step); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The presence flag is not looked at for the reals of this line; it is the form of the text
       // itself that decides. If it is no real, the step in use remains.
       if (auto v = real_value(t)) st.settings.kaiten_step = *v;
     }},
    {Line::steps, 4, "idou_step", 10, " ", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real_text(st.view.idou_step); }, nullptr},
    {Line::steps, 5, "kakudai_step", 10, " ", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real_text(st.view.kakudai_step); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = real_value(t)) st.view.kakudai_step = *v;
     }},
    {Line::steps, 6, "displacement magnification (heni_bai)", 10, " ", Digits::plain, 0, 0, 0, nullptr,
     [](State& st) { return real_text(st.post.heni_bai); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = real_value(t)) {
         // The magnification is also shown in an edit box, so both are set from the same parsed
         // number and the box gets the program's own number format instead of the padded file
         // text.
         st.post.heni_bai = *v;
         st.forms.form11.heni_e.set_text(core::float_to_str(*v));
       }
     }},
    {Line::steps, 7, "kaiten_x", 10, " ", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real_text(st.script.settings.kaiten_x); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The three angles are restored one by one, so a damaged one keeps its current value while
       // the others are still read.
       if (auto v = real_value(t)) st.script.settings.kaiten_x = *v;
     }},
    {Line::steps, 8, "kaiten_y", 10, " ", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real_text(st.script.settings.kaiten_y); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = real_value(t)) st.script.settings.kaiten_y = *v;
     }},
    {Line::steps, 9, "kaiten_z", 10, "", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real_text(st.script.settings.kaiten_z); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = real_value(t)) st.script.settings.kaiten_z = *v;
     }},
};

// Picture label places, the drawing interval and the clip rectangle: five digits and a comma
// each. A negative value is no digits text and leaves its variable as it is.
void apply_label(std::int32_t& target, std::string_view t) {
  // All places and clip edges go through this one test, so unreadable text has the same effect on
  // each of them: none.
  if (auto v = digits_value(t)) target = *v;
}
// The last argument is pasted after "st.picture.", so it can be an element such as clip_rect[2] as
// well as a plain member. The limits -9999 and 99999 are the longest numbers that fit five
// characters, which keeps the commas in their columns.
#define TOLVA_LABEL(k, what, member)                                                                                         \
  {Line::labels, k, what, 5, ",", Digits::pad, -9999, 99999, 0, [](State& st) { return Value(st.picture.member); }, nullptr, \
   [](State& st, SettingsReading&, std::string_view t, bool) { apply_label(st.picture.member, t); }}
const SettingsField kLabels[] = {
    TOLVA_LABEL(1, "legend box x", legend_box_x),
    TOLVA_LABEL(2, "legend box y", legend_box_y),
    TOLVA_LABEL(3, "max/min box x", maxmin_box_x),
    TOLVA_LABEL(4, "max/min box y", maxmin_box_y),
    TOLVA_LABEL(5, "label box x", label_box_x),
    TOLVA_LABEL(6, "label box y", label_box_y),
    {Line::labels, 7, "drawing interval (0 read as 50)", 5, ",", Digits::pad, -9999, 99999, 0, [](State& st) { return Value(drawing_interval(st)); },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The value goes through kankaku_set instead of straight into a variable. A stored 0 is
       // passed as 50, 20 as 20, and a field without digits makes no call at all.
       if (auto v = digits_value(t)) kankaku_set(st, *v == 0 ? 50 : *v);
     }},
    {Line::labels, 8, "unused", 5, ",", Digits::pad, -9999, 99999, 0, [](State&) { return constant(1); }, nullptr, nullptr},
    TOLVA_LABEL(9, "clip x1", clip_rect[0]),
    TOLVA_LABEL(10, "clip y1", clip_rect[1]),
    TOLVA_LABEL(11, "clip x2", clip_rect[2]),
    TOLVA_LABEL(12, "clip y2", clip_rect[3]),
};
#undef TOLVA_LABEL

// The counts of the filter slots and solver rows that follow.
const SettingsField kRowCounts[] = {
    {Line::row_counts, 1, "filter slots", 2, "", Digits::pad, kMin, kMax, 0, [](State& st) { return Value(filter_slot_count(st)); }, nullptr,
     [](State&, SettingsReading& r, std::string_view t, bool) {
       // The next field stores into the same count and so overrides this one. This one stands only
       // if that later field cannot be read.
       if (auto v = int_value(t)) r.filter_slots = *v;
     }},
    {Line::row_counts, 2, "filter slots (this one counts)", 2, "", Digits::pad, kMin, kMax, 0, [](State& st) { return Value(filter_slot_count(st)); },
     nullptr,
     [](State&, SettingsReading& r, std::string_view t, bool) {
       if (auto v = int_value(t)) r.filter_slots = *v;
     }},
    {Line::row_counts, 3, "unused; before version 1.3807 the script window's ihaba[1]", 3, "", Digits::plain, 0, 0, 0, nullptr,
     [](State&) { return std::string("___"); },
     [](State& st, SettingsReading& r, std::string_view t, bool) {
       // Newer files have only the filler "___" here, and ihaba[1] comes from the general line.
       // The version must therefore be known already, or an older file's value could not be told
       // from the filler.
       if (r.version >= 1.3807) return;
       if (auto v = int_value(t)) st.settings.ihaba[1] = *v;
     }},
    {Line::row_counts, 4, "solver rows", 2, "", Digits::pad, kMin, kMax, 0, [](State&) { return constant(kSolverRows); }, nullptr,
     [](State&, SettingsReading& r, std::string_view t, bool) { r.solver_rows = int_value(t).value_or(0); }},
};

// The heat-exchanger reals, taken without a form test.
const SettingsField kHeat[] = {
    {Line::heat, 1, "count of the reals", 2, ",", Digits::plain, kMin, kMax, 0, [](State&) { return constant(10); }, nullptr, nullptr},
    {Line::heat, 2, "stress_pressure", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real10(st.output_plan.title.stress_pressure); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // The first field of this line gives the number of reals, 10, and is not used to find them:
       // each is found by its columns. The zero reals between and after the used ones are part of
       // that layout and cannot be dropped.
       if (auto v = loose_real(t)) st.output_plan.title.stress_pressure = *v;
     }},
    {Line::heat, 3, "settings_real_2", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State& st) { return real10(st.settings.settings_real_2); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       if (auto v = loose_real(t)) st.settings.settings_real_2 = *v;
     }},
    {Line::heat, 4, "unused", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State&) { return real10(0); }, nullptr},
    {Line::heat, 5, "water pressure (sui_atu_value: 8, else 4)", 10, ",", Digits::plain, 0, 0, 0, nullptr,
     [](State& st) { return real10(st.settings.sui_atu_value); },
     [](State& st, SettingsReading&, std::string_view t, bool) {
       // Only two values can result. The number is rounded before the comparison, so 7.6 and 8.2
       // give 8, and 6 or 12 give 4.
       if (auto v = loose_real(t)) st.settings.sui_atu_value = std::nearbyint(*v) == 8 ? 8 : 4;
     }},
    {Line::heat, 6, "unused", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State&) { return real10(0); }, nullptr},
    {Line::heat, 7, "unused", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State&) { return real10(0); }, nullptr},
    {Line::heat, 8, "unused", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State&) { return real10(0); }, nullptr},
    {Line::heat, 9, "unused", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State&) { return real10(0); }, nullptr},
    {Line::heat, 10, "unused", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State&) { return real10(0); }, nullptr},
    {Line::heat, 11, "unused", 10, ",", Digits::plain, 0, 0, 0, nullptr, [](State&) { return real10(0); }, nullptr},
};

// Solid and attribute choices and the parameter window's place.
const SettingsField kPanel[] = {
    {Line::panel, 1, "solid generation reference (solid_check)", 1, ",", Digits::plain, 0, 9, 0,
     [](State& st) { return Value(st.forms.form1_filter.solid_check.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       auto& c = st.forms.form1_filter.solid_check;
       // The inner maximum turns the -1 of an empty list into 0, so the index here is never
       // negative. With the three default entries a stored 7 picks entry 2.
       if (auto d = digit(t, present)) pick(c, std::min(*d, std::max(last_index(c), 0)));
     }},
    {Line::panel, 2, "attribute material (e_zokusei_mat; 0 for 2, 3 and 5 on)", 1, ",", Digits::plain, 0, 9, 0,
     [](State& st) {
       const int mat = st.forms.form1_choices.e_zokusei_mat.item_index;
       return Value(mat < 0 || mat == 2 || mat == 3 || mat >= 5 ? 0 : mat);
     },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       if (auto d = digit(t, present)) pick(st.forms.form1_choices.e_zokusei_mat, *d > 3 ? 0 : *d);
     }},
    {Line::panel, 3, "unused", 2, "", Digits::plain, kMin, kMax, 0, [](State&) { return constant(11); }, nullptr, nullptr},
    {Line::panel, 4, "parameter panel width (Front_Adv_Keikoku)", 1, "", Digits::plain, 0, 9, 0,
     [](State& st) { return Value(st.forms.form1_read.Front_Adv_Keikoku.item_index); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       auto& c = st.forms.form1_read.Front_Adv_Keikoku;
       // The six default entries allow 0 to 5, and larger digits pick the last one. As the field
       // has no separator of its own, the digit counts only if the comma after the window mode,
       // two fields on, is in its place.
       if (auto d = digit(t, present)) pick(c, std::min(*d, std::max(last_index(c), 0)));
     }},
    {Line::panel, 5, "parameter window on top", 1, "", Digits::plain, 0, 1, 0, [](State& st) { return flag(st.forms.form17.keep_on_top); }, nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       // If the field is there, any character but "1" switches this off. If it is not, the present
       // setting remains.
       if (present) st.forms.form17.keep_on_top = t == "1";
     }},
    {Line::panel, 6, "parameter window with the main window (para_tomo: 1, para_nomi: 2)", 1, ",", Digits::plain, 0, 2, 0,
     [](State& st) {
       auto& m = st.forms.form1_menus;
       // One digit stands for three menu marks. If both marks were set, the first would win and 1
       // would be written; with neither set, 0 is written, which the reader turns into the third
       // mark.
       return Value(m.para_tomo.checked ? 1 : m.para_nomi.checked ? 2 : 0);
     },
     nullptr,
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       auto& m = st.forms.form1_menus;
       // A digit from 3 to 9 is ignored as a whole, since comparing it with each mark in turn
       // would leave all three cleared.
       if (auto d = digit(t, present); d && *d <= 2) {
         m.para_nashi.checked = *d == 0;
         m.para_tomo.checked = *d == 1;
         m.para_nomi.checked = *d == 2;
       }
     }},
    // Left and top, four characters each, so that the commas stay at 15 and 20.
    {Line::panel, 7, "parameter window left,top", 9, ",", Digits::plain, 0, 0, 0, nullptr,
     [](State& st) {
       auto& f17 = st.forms.form17;
       // The limits -999 and 9999 are the widest that four characters take. A longer number would
       // push the inner comma out of place, and the reader would then refuse the field.
       return int_to_buf(std::clamp(f17.left, -999, 9999), 4) + "," + int_to_buf(std::clamp(f17.top, -999, 9999), 4);
     },
     [](State& st, SettingsReading&, std::string_view t, bool present) {
       // A field that counts as present has its full nine characters, so the fifth one can be
       // looked at directly. The presence test must stay first, because a missing field may be
       // shorter.
       if (!present || t[4] != ',') return;
       auto& f17 = st.forms.form17;
       if (auto v = digits_value(t.substr(0, 4))) f17.left = std::max(*v, -90);
       if (auto v = digits_value(t.substr(5, 4))) f17.top = std::max(*v, -50);
       // The right and bottom limits are applied even if neither number was readable, so a window
       // left outside by a change of screen is brought back too. On a screen 1920 wide, a window
       // 400 wide starts at 1620 at most, which is up to 100 pixels past the right edge.
       f17.left = std::min(f17.left, st.plat.screen.width + 100 - f17.width);
       f17.top = std::min(f17.top, st.plat.screen.height - 90);
     }},
};

// Makes the text of one field with its separator. A row with a text function bypasses fallback,
// limits and digit style, which is why such rows carry zeros there. Otherwise the value, or the
// fallback if there is none, is limited first and then formatted, so a fallback outside the limits
// would be corrected as well.
std::string written(State& st, const SettingsField& f) {
  if (f.text) return f.text(st) + f.sep;
  const std::int32_t v = std::clamp(f.value(st).value_or(f.fallback), f.lo, f.hi);
  switch (f.digits) {
    case Digits::col3: return three_col(v) + f.sep;
    case Digits::col4: return four_col(v) + f.sep;
    case Digits::pad: return int_to_buf(v, f.width) + f.sep;
    case Digits::plain: break;
  }
  // Plain numbers are not padded to the row's width. In fixed-width lines the limits or a constant
  // must therefore give the exact length, as 0 to 9 do for one character; otherwise all the later
  // fields would shift.
  return std::to_string(v) + f.sep;
}

// A row without an apply function is written but ignored on reading; it still takes up its place.
// The version test keeps a newer row from being fed by an older file, in which the same position
// could be absent or hold something else.
void apply_row(SettingsReading& r, const SettingsField& f, std::string_view text, bool present) {
  if (f.apply && r.version >= f.since) f.apply(r.st, r, text, present);
}

}  // namespace

// The spans point to constant tables that live as long as the program, so callers may keep them. A
// line kind without a table gives an empty span, which the functions below turn into an empty
// text, a width of 0 or no action.
std::span<const SettingsField> settings_fields(Line line) {
  switch (line) {
    case Line::general: return kLine1;
    case Line::places: return kLine18;
    case Line::marks: return kMarks;
    case Line::flags: return kFlags;
    case Line::choices: return kChoices;
    case Line::steps: return kSteps;
    case Line::labels: return kLabels;
    case Line::row_counts: return kRowCounts;
    case Line::heat: return kHeat;
    case Line::panel: return kPanel;
    default: return {};
  }
}

// The fields are joined in table order, and the number within each row is not consulted. Moving a
// row therefore changes the file format, even if its number stays the same.
std::string settings_field_line(State& st, Line line) {
  std::string out;
  for (const SettingsField& f : settings_fields(line)) out += written(st, f);
  return out;
}

// Separators count as well as fields. The parameter window's line gives 20: ten characters for its
// first six fields and their commas, then nine and a comma for the place. Rows of width 0 add only
// their separator, so for the general line the result is no real length.
std::size_t settings_field_width(Line line) {
  std::size_t n = 0;
  for (const SettingsField& f : settings_fields(line)) n += std::size_t(f.width) + std::string_view(f.sep).size();
  return n;
}

// Splits one line and applies its fields from left to right, which matters because some rows use
// what earlier ones have set. The first row decides the method for the whole table: width 0 means
// fields ended by separators, any other width means fixed columns. The two kinds cannot be mixed
// in one table.
void apply_settings_fields(SettingsReading& r, Line line, std::string_view l) {
  const auto rows = settings_fields(line);
  if (rows.empty()) return;
  if (rows[0].width == 0) {
    // Fields ended by their separator: field k is the text before separator k.
    const std::string_view sep = rows[0].sep;
    std::size_t from = 0;
    for (const SettingsField& f : rows) {
      // A field counts only when its closing separator is found: in "21,20" the 21 is a field and
      // the 20 is not. Its row is still called, with empty text and the flag off.
      const std::size_t end = from <= l.size() ? l.find(sep, from) : std::string_view::npos;
      const bool present = end != std::string_view::npos;
      apply_row(r, f, present ? l.substr(from, end - from) : std::string_view(), present);
      // After the first missing field the start is put beyond the line's end, so all the later
      // fields are missing too and no text is read twice.
      from = present ? end + sep.size() : l.size() + 1;
    }
    return;
  }
  // Fields of fixed width: each starts where the one before and its separator end.
  std::vector<std::size_t> start(rows.size());
  std::size_t at = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The start columns of all fields are worked out before the first is applied, because the test
    // for a closing separator looks ahead to later fields.
    start[i] = at;
    at += std::size_t(rows[i].width) + std::string_view(rows[i].sep).size();
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingsField& f = rows[i];
    const std::size_t end = start[i] + std::size_t(f.width);
    // Reaching the field's end is the first condition. It is also the only one in lines whose rows
    // have no separators, such as the window places.
    bool present = l.size() >= end;
    // The separator that closes the field: its own or the next one the line has.
    for (std::size_t j = i; j < rows.size(); ++j) {
      const std::string_view sep = rows[j].sep;
      if (sep.empty()) continue;
      const std::size_t close = start[j] + std::size_t(rows[j].width);
      // In the parameter window's line, fields 3 to 5 have no separator, so they depend on the
      // comma after field 6, at offset 9. If that comma is elsewhere the columns have shifted, and
      // all four count as missing rather than being read from the wrong characters.
      present = present && l.size() >= close + sep.size() && l.substr(close, sep.size()) == sep;
      break;
    }
    // The offset is counted from 0 and the column argument from 1, hence the added 1. The text is
    // handed over even when the field counts as missing, so a row that must not use it then has to
    // test the flag itself.
    apply_row(r, f, cols(l, start[i] + 1, std::size_t(f.width)), present);
  }
}

}  // namespace ui
