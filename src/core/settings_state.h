// What the positional settings file carries that no other part of the state keeps: the colour
// scheme, the rotation step, start-panel widths, the script window's widths, the heat-exchanger
// reals and the colour dialog's own fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct State;

namespace core {

// Routines of windows that other Parts build, which the settings reading and the colour repaint
// call at their places; an empty slot is a routine this build does not have yet, and its step is
// left out. The argument is the routine's own (a mode, a size, a slot), 0 where it takes none.
using SettingsRoutine = void (*)(State&, std::int32_t);
#define TOLVA_SETTINGS_SLOTS(X)                                                                     \
  /* size settings panel, start-up and PrePost panels, parameter window */                      \
  X(Edit20_21_Check) X(haba_Size_c) X(Bsize_set) X(panel_init_temp) X(prepost_edit1_set)      \
  X(size_set_17) X(modern_set) X(font_size_set_b) X(panel_size_check)                           \
  X(font_size_set) X(set_design) X(Macro_panel_size_set) X(define_Tvx_kidou) X(define_QZ_kidou)   \
  X(Emac_reset) X(kcolor_set) X(current_slot_off) X(post_set) X(form18color) X(form18_idou)        \
  X(panel26_set) X(form17color) X(idou_byouga_set) X(h_set_17) X(edit_click_17)                 \
  /* view, axis dialog, drawing */                                                                \
  X(jiku_color_5) X(zen_set) X(form_set_5) X(zahyou_set) X(Kpanel_Set) X(zahyou_marc)             \
  X(Panel_reset_7) X(touroku_panel_reset) X(kousoku_color) X(nyuryoku_color) X(all_font_panel_set) \
  X(face_no_set) X(rireki_up) X(push_surface) X(Men_make_px3) X(men_make_px2f) X(Men_make_px2t)   \
  X(byouga_x) X(byouga_men_vec) X(Byouga_e)                                                       \
  /* main window's button looks and post panel, as the filter bar's runs and list use them      \
     (taiseki_on, bunpu_on, Henkei_nb: argument 1 on, 0 off; n_atai_set: its mode) */             \
  X(mesh_set_up) X(color_button_bevel) X(taiseki_on) X(bunpu_on) X(Iterb_reset) X(Henkei_nb)      \
  X(n_atai_set) X(Pro_button_low) X(ipanel_push) X(edit_box_place_length)                         \
  /* PrePost panel: its item combo enabled (1) or not (0), its docking on a mouse move */         \
  X(button_ena) X(mouse_set_idou)                                                                 \
  /* script window, help window, information window */                                            \
  X(F2_Resize) X(form2color) X(Close_color) X(RENDOU) X(HELP_color_set) X(haba_takasa) X(vista_check)

struct SettingsSlots {
#define TOLVA_SETTINGS_SLOT_FIELD(name) SettingsRoutine name = nullptr;
  TOLVA_SETTINGS_SLOTS(TOLVA_SETTINGS_SLOT_FIELD)
#undef TOLVA_SETTINGS_SLOT_FIELD
};

// Colour entries 1..45 (15 targets of red, green, blue) and the themes 0..15 of the scheme table.
constexpr int kColourEntries = 45;
constexpr int kSchemeColumns = 16;

struct SettingsState {
  // [0] the theme 0..14, [1..45] the fifteen colour targets.
  std::array<std::int32_t, kColourEntries + 1> color_tbl{};
  // [v][q]: entry v (13..45) under theme q (0..15); rows below 13 unused.
  std::array<std::array<std::int32_t, kSchemeColumns>, kColourEntries + 1> color_scheme_rows{};
  double shell_ura_akarusa = 0.4;  // brightness of shell backs

  // The rotation step of the view buttons; the registered views, label places, clip rectangle,
  // zoom and move steps are the view's own (st.picture, st.view), which the file saves.
  double kaiten_step = 2.0;

  // Start panel widths: script panel normal and selected, procedure button, item width.
  std::array<std::int32_t, 4> panel_width_set{95, 105, 95, 40};
  std::array<std::int32_t, 2> ihaba{};  // script window widths
  std::int32_t jhaba = 0;
  std::int32_t saved_font_size = 10;
  std::string Dname_last;         // folder of the last model or result opened

  // Paths noted for the "Other" choice of solver rows 3, 4, 6..9 (rows 1, 2 and 5 are kept with
  // the solver's own choices).
  std::array<std::string, 10> solver_path_text;
  // The heat-exchanger reals of the settings file, [1..10].
  std::array<double, 11> settings_reals{};
  double settings_real_2 = 0;
  double sui_atu_value = 4;

  // The filter bar's last drawing kind; the theme load makes it negative for its duration.
  double filter_draw_kind = 0;
  // Axis colours X, Y, Z.
  std::array<std::uint32_t, 3> axis_color{0xFF0000u, 0x008000u, 0x0000FFu};

  // Colour dialog: the reference colour of the brightness bar, whether it follows the edits,
  // what the model holds, and the dialog's own guard while it writes its edits and bars.
  std::array<std::int32_t, 3> brgb{};
  bool change = true;
  bool solid_only = false, shell_only = false;
  bool dialog_updating = false;
  int dialog_bank = 1;  // the view bank shown when the dialog opened

  // The six face colours [1..6] (red, green, blue) and packed.
  std::array<std::array<std::int32_t, 3>, 7> men_rgb{};
  std::array<std::uint32_t, 7> men_color{};

  SettingsSlots slots;
};

// Runs a slot when it is filled.
inline void call(State& st, SettingsRoutine r, std::int32_t arg = 0) {
  if (r) r(st, arg);
}

}  // namespace core
