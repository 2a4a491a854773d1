// State of the 3-D view: the back buffer that every picture of the main window is painted into,
// the projection besides scale and angles (pan, rotation centre, the angles of the last
// projection), the axis tables, the counters of the face list and the colours the face painters
// read. Scale, angles and the face display selectors are kept with the run settings
// (script/run_settings.h), which the draw command sets; the display mode is the selection's
// (core/selection_state.h). The view folder writes this state; the script's picture save and
// the window display read the back buffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/canvas.h"

struct State;

namespace core {

// Size of the back buffer while the main window has no size of its own (a start without a
// display, before the layout has placed the window).
inline constexpr int kDefaultPictureWidth = 800;
inline constexpr int kDefaultPictureHeight = 600;

// Ticks a global axis is cut into, so that the axes sort by depth among the faces.
inline constexpr int kJikuTickCount = 128;

struct ViewState {
  // The back buffer (BakBMP): painters draw into it and then show it (view::show_picture), which
  // counts picture_serial up so that the window display knows to copy it. Window client
  // coordinates and back-buffer pixels coincide.
  gui::Canvas BakBMP;
  // The crop buffer of picture saves (BBAKBMP).
  gui::Canvas BBAKBMP;
  std::uint64_t picture_serial = 0;

  // Pan: the view centre in model units.
  double idou_x = 0.0, idou_y = 0.0;
  // The three angles as they were at the end of the last full or drag projection.
  double kaiten_x_prev = 0.0, kaiten_y_prev = 0.0, kaiten_z_prev = 0.0;
  // [1..3] displacement magnification per axis, [4..5] screen point of the view centre
  // (view_ofs_x, view_ofs_y; set by the window layout), [7..9] rotation centre in screen units.
  std::array<double, 10> view_para{0.0, 0.0, 0.0, 0.0, kDefaultPictureWidth / 2.0, kDefaultPictureHeight / 2.0,
                                   0.0, 0.0, 0.0, 0.0};
  // Box of the model (define_max_min_xyz), entries 1..3.
  std::array<double, 4> xyz_min{}, xyz_max{};
  double xyz_size_max = 0.0;
  // Zoom factor and move distance a click of the zoom and move buttons.
  double kakudai_step = 1.08;
  double idou_step = 8.0;

  // Axis triads. jiku_triad_tbl rows 1..22: local x, y, z, then placed x, y, z.
  std::array<std::array<double, 6>, 23> jiku_triad_tbl{};
  // Global axis table, rows 1..jiku_tick_count + 7: per row three points (one on each axis),
  // as model x of points 1-3, model y of 1-3, model z of 1-3, projected x of 1-3, projected y
  // of 1-3, projected depth of 1-3.
  std::vector<std::array<double, 18>> jiku_tbl = std::vector<std::array<double, 18>>(kJikuTickCount + 8);
  std::int32_t jiku_tick_count = kJikuTickCount;
  // Curved arrow of the local systems, rows 1..37: groups of five values, inner arc (x, y, z at
  // 0..2), outer arc (5..7), the rest the painter's.
  std::array<std::array<double, 15>, 38> entou_arc_tbl{};
  // Settings of the axis/mark dialog, rows 1..5 of column 0: local axis length, inner and outer
  // ring radius, arrowhead length, arrowhead angle in degrees.
  std::array<double, 6> kidou_step_tbl{0.0, 12.0, 4.5, 6.0, 2.4, 60.0};
  bool arrowheads_filled = true;  // the dialog's filled arrowheads (radio_yaji_ume)

  // Frame lines, rows 1..|waku_line_count| (row 0 unused): start x, y, z, start projected x,
  // y, depth, end x, y, z, end projected x, y, depth. Rows 1..12 the model's box; a negative
  // count hides the first 12 rows (they are still projected).
  std::vector<std::array<double, 12>> waku_lines = std::vector<std::array<double, 12>>(1);
  std::int32_t waku_line_count = 0;

  // The face list's counters (the list itself is ModelTables::face_list).
  std::int32_t face_count_raw = 0;    // faces of the last build before the hidden-face reduction
  std::int32_t jiku_face_count = 0;   // axis entries after the faces
  std::int32_t barr_point_count = 0;  // bar-tube points after the nodes in node_xyz
  std::int32_t face_build_count = 0;  // builds since the program started
  std::int32_t contour_face_build = -1;  // the build the last contour was drawn on
  std::int32_t contour_men_disp_mode = -1;  // the face display mode it was drawn in
  std::uint8_t men_sort_req = 0;      // the next element redraw re-sorts by depth
  std::uint8_t faces_drawn = 0;
  std::int32_t draw_time_faces = 0;   // milliseconds of element redraws
  std::int32_t draw_time_nodes = 0;   // milliseconds of node redraws
  // A command-line start shows its picture to nobody: its node pictures are painted without the
  // node marks, which are owed until the picture is read or painted on (then the node picture
  // is painted again, marks and all). `node_marks_paying` while that repaint runs.
  bool node_marks_owed = false;
  bool node_marks_paying = false;
  // The same for the faces and picture of a run's end (a command-line start builds and paints
  // them for nobody): the drawing owed, as it would have run then (core::pay_owed_picture), and
  // the panel lock it would have met.
  void (*picture_owed)(State&) = nullptr;
  std::int32_t owed_panel_lock = 0;
  // A run's end that owes its faces owes the fit to the model before them too (it projects every
  // node for the picture alone): the display mode and the owed scale it would have met.
  bool fit_owed = false;
  std::int32_t owed_fit_disp_mode = 0;
  bool owed_fit_scale = false;
  // The node picture a command-line run owes in the middle (script::redraw_nodes_during_run) was
  // left out by the run's end, whose fit redraws the whole model: its size fit takes the scale
  // that picture's fit would have left (view::Auto_Size_s).
  bool run_fit_scale_owed = false;
  // Someone looks at the windows after a command-line start (the window-step driver's steps):
  // its run end draws as a window start's does.
  bool windows_watched = false;
  std::int32_t elem_check_ng = 0;     // a script shape check found failures
  bool face_list_cut = false;         // the last build stopped at the face capacity
  // The face-number builder found only bar rows (the font of Panel30 red): the unshaded
  // painter then draws its edges grey.
  bool edges_grey = false;

  // Constraint marks: the display button (Panel40: shown, lowered = marks on) and the mark's
  // base length in pixels and apex angle in degrees (axis/mark dialog).
  bool kousoku_button_visible = false;
  bool kousoku_on = false;
  bool nyuryoku_on = false;  // the input-information button (nyuryoku_but) lowered
  std::int32_t kousoku_mark_size = 16;
  std::int32_t kousoku_mark_angle = 70;

  // Colours the painters read (red in bits 0-7). Defaults of the installed colour scheme.
  std::int32_t con_bar = 50;          // contrast 0..100
  double shell_ura_akarusa = 0.4;     // brightness of a shell seen from behind
  std::array<std::int32_t, 3> shell_rgb{255, 255, 255};  // color_tbl 1..3
  std::array<std::int32_t, 3> solid_rgb{255, 255, 50};   // color_tbl 10..12
  gui::Color p_omo = 0xFFFFFF;        // shell front
  gui::Color p_ura = 0x666666;        // shell back: the front times shell_ura_akarusa
  gui::Color p_sol = 0x32FFFF;        // solid
  std::array<std::array<std::int32_t, 3>, 7> men_rgb{{{0, 0, 0}, {0, 80, 215}, {80, 155, 0}, {255, 80, 0},
                                                      {255, 0, 255}, {80, 80, 80}, {0, 0, 105}}};
  std::array<gui::Color, 6> men_color{0xD75000, 0x009B50, 0x0050FF, 0xFF00FF, 0x505050, 0x690000};
  gui::Color me1 = 0x6E6E00;          // face-group panels of the mesh displays
  gui::Color me2 = 0x006E00;
  std::array<gui::Color, 3> axis_color{0xFF0000, 0x008000, 0x0000FF};  // X blue, Y green, Z red (the settings default)
  // Shading axis of the colour dialog's shade_xyz: 0 "X", 1 "Y", 2 "Z", 3 none; -1 no item.
  std::int32_t shade_xyz = 2;
  bool shading_off = false;           // the dialog's "シェーディングなし" label shown
  bool doushoku = false;              // shell backs in the front colour ("同色")
  double akarusa = 1.0;               // brightness of the face being painted
};

}  // namespace core
