#include "view/contour_sequence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>
#include <vector>
#include <string>

#include "core/app_state.h"
#include "core/parallel.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm17.h"
#include "forms/TForm6.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "script/busy_state.h"
#include "script/run_settings.h"
#include "script/script_state.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/contour_legend.h"
#include "view/contour_plot.h"
#include "view/face_list.h"
#include "view/node_extremes.h"
#include "view/painting.h"
#include "view/picture_state.h"
#include "view/projection.h"
#include "view/strip_painter.h"

namespace view {

namespace {

// The axis entries of a contour picture: axis 1 blue, 2 green, 3 red, whatever the scheme.
constexpr std::array<gui::Color, 3> kContourAxisPens{0xFF0000, 0x008000, 0x0000FF};

gui::Point corner(const State& st, std::int32_t k) {
  const double* p = st.model.node_xyz[std::size_t(k)];
  return {gui::pixel_round_even(p[4]), gui::pixel_round_even(p[5])};
}

FaceCorners corners_of(const State& st, std::int32_t f) {
  const std::int32_t* r = st.model.face_list[std::size_t(f)];
  return {std::abs(r[1]), std::abs(r[2]), std::abs(r[3]), std::abs(r[4])};
}

// Whether every corner has a value and a projected point (a face of a node that no longer
// exists is left out rather than read outside the tables).
bool corners_known(const State& st, const FaceCorners& k) {
  const auto& m = st.model;
  for (const std::int32_t c : k)
    if (c < 1 || std::size_t(c) >= m.node_plot_value.size() || std::size_t(c) >= m.node_xyz.rows()) return false;
  return true;
}

void face_polygon(gui::Canvas& c, const State& st, const FaceCorners& k) {
  const gui::Point pts[4] = {corner(st, k[0]), corner(st, k[1]), corner(st, k[2]), corner(st, k[3])};
  c.polygon(pts);
}

// The post panel's busy state around a plot: progress bar, stop panels and the locked window.
void begin_busy(State& st, std::int32_t face_count) {
  auto& f1 = st.forms;
  if (!st.forms.form11.visible) return;
  f1.form1_progress.ProgressBar1.visible = true;
  f1.form1_progress.ProgressBar1.max = std::max(face_count, 1);
  f1.form1_progress.ProgressBar1.position = 1;
  f1.form1_busy.Teisi.visible = true;
  st.forms.form17.Teisi.visible = f1.form1_busy.Teisi.visible;
  script::bpal_visi(st, 2);
}

void end_busy(State& st) {
  auto& f1 = st.forms;
  st.stop_flag = false;
  f1.form1_progress.ProgressBar1.visible = false;
  f1.form1_busy.Teisi.visible = false;
  st.forms.form17.Teisi.visible = false;
  if (st.forms.form11.visible) script::bpal_visi(st, 1);
}

// Pending window messages run (the stop panel's click among them); true when a stop was asked.
bool stop_asked(State& st) {
  st.gui.process_messages_in_loop();
  return st.stop_flag;
}

// Whether the depth order at hand is the one the stable sort of 1..total would give: each place
// before the next by key, equal keys by face number, every face once. A zoom or a pan keeps the
// order of the picture before; the check costs a pass where the sort costs many.
bool depth_order_holds(const State& st, std::int32_t total) {
  const auto& m = st.model;
  if (total < 2) return false;
  const auto key = [&m](std::int32_t f) {
    const double k = m.sort_key[std::size_t(f)];
    return std::isnan(k) ? HUGE_VAL : k;
  };
  std::int32_t before = m.sort_index[1];
  if (before < 1 || before > total) return false;
  for (std::int32_t i = 2; i <= total; ++i) {
    const std::int32_t f = m.sort_index[std::size_t(i)];
    if (f < 1 || f > total) return false;
    const double a = key(before), b = key(f);
    if (b < a || (!(a < b) && f < before)) return false;
    before = f;
  }
  std::vector<bool> seen(std::size_t(total) + 1);
  for (std::int32_t i = 1; i <= total; ++i) {
    const std::int32_t f = m.sort_index[std::size_t(i)];
    if (seen[std::size_t(f)]) return false;
    seen[std::size_t(f)] = true;
  }
  return true;
}

// The rows beyond its corners' rows that a face's paint reaches: every point it paints through
// is its corners' or between them, rounded to a pixel, so within the rows of the lowest and
// highest corner rounded down and up; the pen's squares about those pixels reach (w - 1) / 2
// rows up and w / 2 down, and a row more on each side spares the last bits of the crossings'
// arithmetic. (The axis entries' pens are never wider than 1.)
int contour_margin(const gui::Canvas& c) { return std::clamp(c.pen.width, 1, gui::kMaxPenWidth) / 2 + 1; }

// A face's work a row in the band plot against the others': a face that no level crosses is
// filled and outlined a few times, and each level across it adds its strip's hull and the pairs'
// pieces, some ten more polygons and forty lines.
int face_weight(const State& st, const FaceCorners& k) {
  const auto& cp = st.post.conter_para;
  float lo = st.model.node_plot_value[std::size_t(k[0])], hi = lo;
  for (const std::int32_t n : k) {
    const float v = st.model.node_plot_value[std::size_t(n)];
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  const double s = cp[5];
  if (!(std::isfinite(lo) && std::isfinite(hi) && std::isfinite(s) && s > 0)) return 2;
  const double levels = double(contour_levels(st));
  const auto level = [&](double v) { return std::clamp(std::floor((v - cp[4]) / s), -1.0, levels); };
  return 2 + 3 * int(level(hi) - level(lo));
}

// Faces below this count take their depth keys on one thread.
constexpr std::size_t kParallelFaces = 16384;

// What the band plot paints at one place of its depth order.
struct BandPlot {
  const State& st;
  std::int32_t total;  // faces and axis entries
  std::int32_t disp;   // the post panel's display mode
  bool arrow_fill;
};

// Whether the band plot paints anything at depth-order place i: an axis entry, a face of a
// selected element in its bands, an unselected face white (display mode 12).
bool band_item(const BandPlot& p, std::int32_t i) {
  const auto& m = p.st.model;
  const std::int32_t f = m.sort_index[std::size_t(i)];
  if (f < 1 || f > p.total) return false;
  if (f > m.face_count) return true;
  if (!corners_known(p.st, corners_of(p.st, f))) return false;
  return m.face_flag[std::size_t(f)][1] == 1 || std::abs(p.disp) == 12;
}

// Depth-order place i of the band plot on the canvas, with the contour scratch s.
void paint_band_item(const BandPlot& p, ContourScratch& s, gui::Canvas& c, std::int32_t i) {
  const State& st = p.st;
  const auto& m = st.model;
  s.band_level[0] = st.post.conter_para[4] - st.post.conter_para[5];
  const std::int32_t f = m.sort_index[std::size_t(i)];
  if (f < 1 || f > p.total) return;
  if (f > m.face_count) {
    paint_axis_entry(st, c, f, f == p.total, p.arrow_fill, kContourAxisPens);
    return;
  }
  const FaceCorners k = corners_of(st, f);
  if (!corners_known(st, k)) return;
  if (m.face_flag[std::size_t(f)][1] == 1) {
    const gui::Point outline[5] = {corner(st, k[0]), corner(st, k[1]), corner(st, k[2]), corner(st, k[3]),
                                   corner(st, k[0])};
    // The face's bands and its outline as one batch, each pixel written once.
    std::optional<gui::CanvasBatch> batch;
    if (!core::read_tuning().plain_drawing) batch.emplace(c, std::span<const gui::Point>(outline, 4));
    band_face(st, s, c, k);
    c.pen.color = p.disp == 12 ? gui::Color(0x0000FF) : gui::kBlack;
    c.polyline(outline);
  } else if (std::abs(p.disp) == 12) {
    c.brush.color = gui::kWhite;
    c.pen.color = gui::kBlack;
    face_polygon(c, st, k);
  }
}

}  // namespace

bool contour_range_usable(const State& st) {
  const auto& cp = st.post.conter_para;
  return std::isfinite(cp[4]) && std::isfinite(cp[5]) && cp[5] > 0 && std::isfinite(cp[0]);
}

void Bbunpu(State& st) {
  auto& m = st.model;
  auto& v = st.view;
  auto& f1 = st.forms;
  gui::Canvas& c = back_buffer(st);
  begin_busy(st, m.face_count);
  const BandPlot plot{st, m.face_count + v.jiku_face_count, st.mesh.sel.disp_mode, v.arrowheads_filled};
  const std::int32_t interval = std::max(m.face_count / 10, 1);
  const std::int32_t total = plot.total;
  StripPainter<ContourScratch> strips(st, c, st.picture, total, [&plot](std::int32_t i) { return band_item(plot, i); },
                                      [&plot](ContourScratch& s, gui::Canvas& on, std::int32_t i) { paint_band_item(plot, s, on, i); },
                                      contour_margin(c), [&plot](std::int32_t i) {
                                        const State& s = plot.st;
                                        return face_weight(s, corners_of(s, s.model.sort_index[std::size_t(i)]));
                                      });
  bool any_face = false, stopped = false;
  // The faces go in runs between two showings of the picture (about a tenth of them each), a
  // run painted in bands of rows side by side when the picture is large enough to pay for it.
  for (std::int32_t i = 1; i <= total && !stopped;) {
    if ((total - i) % interval == 0) {
      show_picture(st);
      f1.form1_progress.ProgressBar1.position = i;
    }
    const std::int32_t left = (total - i) % interval;
    const std::int32_t run_end = std::min(total + 1, i + (left == 0 ? interval : left));
    std::int32_t end = i;
    for (; end < run_end; ++end) {
      if (stop_asked(st)) {
        stopped = true;
        break;
      }
      const std::int32_t f = m.sort_index[std::size_t(end)];
      if (f >= 1 && f <= m.face_count) any_face = true;
      if (!strips.used()) paint_band_item(plot, st.picture, c, end);
    }
    if (strips.used()) strips.paint(i, end);
    i = end;
  }
  strips.finish();
  if (!stopped) {
    if (any_face) {
      f1.form1_status.StatusBar1.panels[0].text = " " + st.forms.form11.post_koumoku_combo.text() + "　分布図描画";
    } else {
      say_no_elements_drawn(st);
    }
  }
  end_busy(st);
}

void LBunpu(State& st) {
  auto& m = st.model;
  auto& v = st.view;
  auto& f1 = st.forms.form1_progress;
  gui::Canvas& c = back_buffer(st);
  const bool arrow_fill = v.arrowheads_filled;
  begin_busy(st, m.face_count);
  const std::int32_t step = std::max(m.face_count / 10, 1);
  const std::int32_t total = m.face_count + v.jiku_face_count;
  const std::int32_t disp = std::abs(st.mesh.sel.disp_mode);
  for (std::int32_t i = 1; i <= total; ++i) {
    if (stop_asked(st)) break;
    if (i % step == 0) f1.ProgressBar1.position = i;
    st.picture.band_level[0] = st.post.conter_para[4] - st.post.conter_para[5];
    const std::int32_t f = m.sort_index[std::size_t(i)];
    if (f < 1 || f > total) continue;
    if (f > m.face_count) {
      paint_axis_entry(st, c, f, f == total, arrow_fill, kContourAxisPens);
      continue;
    }
    const FaceCorners k = corners_of(st, f);
    if (!corners_known(st, k)) continue;
    const bool shown = m.face_flag[std::size_t(f)][1] == 1;
    c.brush.color = gui::kWhite;
    if (disp == 12) {
      c.pen.color = shown ? gui::Color(0x0000FF) : gui::kBlack;
      face_polygon(c, st, k);
    }
    if (!shown) continue;
    if (disp == 11) {
      c.pen.color = gui::kBlack;
      face_polygon(c, st, k);
    }
    line_face(st, c, k);
  }
  end_busy(st);
}

namespace {

void plot_sorted_faces(State& st, bool nodes_projected);

}  // namespace

void Byouga_bunpu(State& st) { plot_sorted_faces(st, false); }

namespace {

// Byouga_bunpu; nodes_projected: the caller projected the nodes with Kaiten_no_Scale and changed
// neither them nor their projection since (the face list's build between reads them only).
void plot_sorted_faces(State& st, bool nodes_projected) {
  auto& m = st.model;
  auto& v = st.view;
  auto& f1 = st.forms;
  const bool panel26 = f1.form1_view.Panel26.visible;
  f1.form1_toprow.Panel40.visible = false;
  v.kousoku_button_visible = false;
  if (m.elem_count <= 0) return;
  if (!contour_range_usable(st)) {
    f1.form1_status.StatusBar1.panels[0].text = st.english_ui ? "ERROR  The contour range has no usable minimum and step"
                                                 : "エラー  分布図の最小値・増分値が不正です";
    return;
  }
  gui::Canvas& c = back_buffer(st);
  c.brush = gui::Brush{gui::kWhite};
  c.clear(gui::kWhite);
  f1.form1_view.Panel26.visible = false;
  const auto& rs = st.script.settings;
  Extremes3 nodes;
  Jiku_shokika_0(st, nodes_projected && drag_model_extremes(st, nodes) ? &nodes : nullptr);
  if (nodes_projected)
    Kaiten_no_Scale_again(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  else
    Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  v.jiku_face_count = 0;
  if (axes_shown(st) && men_make_jiku(st)) v.jiku_face_count = axis_entry_count(st);
  const std::int32_t total = m.face_count + v.jiku_face_count;
  if (total > 0 && (total >= face_capacity(st) || (axes_shown(st) && v.jiku_face_count == 0))) {
    // Faces and axis entries beyond the list's room: a blank picture and the reason, never the
    // old picture as if it were the new one.
    const std::string n = std::to_string(std::abs(st.app.men_max));
    f1.form1_status.StatusBar1.panels[0].text = st.english_ui ? "ERROR  Num of surface exceed limitation " + n
                                                 : "エラー  要素面数 " + n + " 超　初期設定にて　要素面数拡大 が必要です";
    show_picture(st);
    f1.form1_view.Panel26.visible = panel26;
    return;
  }
  st.forms.form11.b_button.bevel_width = 1;
  // Each face's key and side from its own corners alone: on several threads for a large list.
  core::parallel_ranges(std::size_t(std::max(m.face_count, 0)), kParallelFaces, [&st, &m](std::size_t a, std::size_t b) {
    for (std::int32_t f = std::int32_t(a) + 1; f <= std::int32_t(b); ++f) {
      const FaceCorners k = corners_of(st, f);
      if (!corners_known(st, k)) {
        m.sort_key[std::size_t(f)] = 0;
        continue;
      }
      auto p = [&m, &k](int j) { return m.node_xyz[std::size_t(k[std::size_t(j)])]; };
      const double d1 = p(0)[core::depth_col], d2 = p(1)[core::depth_col], d3 = p(2)[core::depth_col],
                   d4 = p(3)[core::depth_col];
      m.sort_key[std::size_t(f)] = k[2] == k[3] ? -(d1 + d2 + d3) * 4.0 / 3.0 : -(d1 + d2 + d3 + d4);
      const double z = (p(1)[4] - p(0)[4]) * (p(2)[5] - p(0)[5]) - (p(1)[5] - p(0)[5]) * (p(2)[4] - p(0)[4]);
      m.face_flag[std::size_t(f)][0] = z < 0 ? 1 : 0;
    }
  });
  if (!depth_order_holds(st, total)) {
    for (std::int32_t i = 1; i <= total; ++i) m.sort_index[std::size_t(i)] = i;
    stable_depth_sort(st, total);
  }
  if (st.forms.form11.CheckBox1.checked())
    Bbunpu(st);
  else
    LBunpu(st);
  Draw_conter_Scale(st, c, false);
  auto& f6 = st.forms.form6;
  const std::string item = st.forms.form11.post_koumoku_combo.text();
  f6.pk.caption = item;
  f6.Panel20.caption = f6.pk.caption;
  f6.post_koumoku_combo.set_text(item);
  show_picture(st);
  c.brush = gui::Brush{gui::kWhite};
  f1.form1_view.Panel26.visible = panel26;
}

}  // namespace

void contour_button_plot(State& st) {
  const auto& rs = st.script.settings;
  // The axes' set-up in the plot sizes the axes from the extremes the projections here take.
  const ModelExtremesWanted extremes;
  Kaiten_no_Scale(st, rs.kaiten_x, rs.kaiten_y, rs.kaiten_z);
  men_make_mac(st, 1);
  st.view.contour_face_build = st.view.face_build_count;
  st.view.contour_men_disp_mode = st.script.settings.men_disp_mode;
  plot_sorted_faces(st, true);
}

bool contour_held(const State& st) {
  // A view change builds no face list while the contour holds; a display that shows something
  // else builds its own or picks other faces (face numbers, the solids' bottom or top), and its
  // picture is then what the view changes draw.
  return st.post.bunpu_drawn != 0 && st.forms.form11.b_button.bevel_width == 1 && script::result_view(st) &&
         st.view.contour_face_build == st.view.face_build_count &&
         st.view.contour_men_disp_mode == st.script.settings.men_disp_mode;
}

void redraw_held_contour(State& st) {
  // The list keeps only the solids' faces turned to the viewer when it was built: built again at
  // the new angles or shape (its reduction kept), so that a face turned into view is painted.
  contour_button_plot(st);
}

}  // namespace view
