/*
 * Draws a picture of the named nodes and runs the two buttons that switch it and the constraint
 * marks. node_labels turns the name rows into texts, screen points and colours, and
 * Byouga_nyuryoku paints them over the axes into the back buffer before showing it. A button's
 * bevel holds its state: the click handlers change the bevels and view flags first, and the colour
 * functions then read the bevels.
 */
#include "ui/info_picture.h"

#include <cmath>

#include "core/colour_scheme.h"
#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/nodes.h"
#include "view/zoom.h"

namespace ui {

namespace {

bool lowered(const gui::Control& c) { return c.bevel_outer == gui::bvLowered; }

void paint_toggle(State& st, gui::Panel& b) {
  if (lowered(b)) {
    b.color = core::RColor_P(st.forms.form1_modes.ComboBox4.item_index);
    b.font.color = gui::clWhite;
  } else {
    b.color = st.forms.form3.p_ve2.color;
    b.font.color = gui::rgb(50, 50, 50);
  }
}

}  // namespace

std::vector<NodeLabel> node_labels(State& st) {
  std::vector<NodeLabel> out;
  auto& m = st.model;
  const auto& mesh = st.mesh;
  core::node_lookup_rebuild(st);
  // Rows count from 1, so the last usable index is size - 1; an empty list gives -1 and neither
  // loop runs.
  const std::int32_t n = std::min<std::int32_t>(mesh.node_name_count, std::int32_t(mesh.node_name_list.size()) - 1);
  // The node index of row k when its node exists and is displayed, else 0.
  const auto shown = [&st, &m, &mesh](std::int32_t k) -> std::int32_t {
    const std::int32_t i = core::node_index_of(st, mesh.node_name_list[std::size_t(k)].node_number);
    return i >= 1 && i <= m.node_count && m.node_flag[std::size_t(i)][1] != 0 ? i : 0;
  };
  // Declared outside the loop: a row whose kind is not 1 to 5 takes the colour of the shown row
  // handled before it, or black if it is the first.
  unsigned colour = gui::kBlack;
  for (std::int32_t k = n; k >= 1; --k) {
    const std::int32_t i = shown(k);
    if (i == 0) continue;
    const auto p = m.node_xyz[std::size_t(i)];
    std::string text = mesh.node_name_list[std::size_t(k)].name;
    for (std::int32_t o = 1; o <= n; ++o) {
      if (o == k) continue;
      const std::int32_t j = shown(o);
      if (j == 0) continue;
      const auto q = m.node_xyz[std::size_t(j)];
      // The three differences are summed, so names join only when the points practically coincide.
      // Two rows at one point each yield a label that starts with its own name: "A B" and "B A".
      if (std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) + std::abs(p[3] - q[3]) < 1e-20)
        text += " " + mesh.node_name_list[std::size_t(o)].name;
    }
    switch (mesh.node_name_list[std::size_t(k)].kind) {
      case 1: colour = gui::kBlack; break;
      case 2: colour = gui::rgb(0, 0, 255); break;
      case 3: colour = gui::rgb(0, 0, 155); break;
      case 4: colour = gui::rgb(0, 128, 0); break;
      case 5: colour = gui::rgb(155, 0, 155); break;
      default: break;
    }
    // Elements 4 and 5 of the node's entry serve as the screen point, while 1 to 3 were compared
    // above.
    out.push_back({text, int(std::lround(p[4])), int(std::lround(p[5])), colour});
  }
  return out;
}

void Byouga_nyuryoku(State& st) {
  gui::Canvas& c = view::back_buffer(st);
  c.clear(gui::kWhite);
  view::Byouga_Jiku_0(st);
  if (lowered(st.forms.form4.v_zahyou)) view::Byouga_Jiku(st);
  for (const NodeLabel& l : node_labels(st)) {
    c.font.color = l.colour;
    c.brush = gui::Brush{gui::kWhite};
    c.text_out(l.x, l.y, l.text);
    c.pen = gui::Pen{l.colour};
    c.brush = gui::Brush{l.colour};
    view::Maru(c, l.x, l.y, 2);
  }
  c.pen = gui::Pen{gui::kBlack};
  c.font.color = gui::kBlack;
  c.brush = gui::Brush{gui::kWhite};
  view::show_picture(st);
}

void kousoku_color(State& st) { paint_toggle(st, st.forms.form1_toprow.Panel40); }
void nyuryoku_color(State& st) { paint_toggle(st, st.forms.form1_params.nyuryoku_but); }

void nyuryoku_butClick(State& st) {
  auto& f1 = st.forms;
  auto& b = f1.form1_params.nyuryoku_but;
  // The constraint button is released whichever way this one goes, so the click leaves at most one
  // of the two lowered.
  f1.form1_toprow.Panel40.bevel_outer = gui::bvRaised;
  st.view.kousoku_on = false;
  if (!lowered(b)) {
    b.bevel_outer = gui::bvLowered;
    st.view.nyuryoku_on = true;
    Byouga_nyuryoku(st);
  } else {
    b.bevel_outer = gui::bvRaised;
    st.view.nyuryoku_on = false;
    view::kakudai_Idou(st);
  }
  kousoku_color(st);
  nyuryoku_color(st);
}

void Panel40Click(State& st) {
  auto& f1 = st.forms;
  // Read before the bevel is written, because the bevel is the record of the old state used here.
  const bool on = !lowered(f1.form1_toprow.Panel40);
  f1.form1_toprow.Panel40.bevel_outer = on ? gui::bvLowered : gui::bvRaised;
  f1.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
  view::kousoku_on(st, on);
  kousoku_color(st);
  nyuryoku_color(st);
  view::Byouga_nmaru(st);
}

void attach_info_picture(State& st) {
  auto& f1 = st.forms;
  f1.form1_params.nyuryoku_but.on_click = [&st] { nyuryoku_butClick(st); };
  f1.form1_toprow.Panel40.on_click = [&st] { Panel40Click(st); };
  // These two lambdas capture nothing and use the State they are given; the number passed with it
  // is ignored.
  st.settings.slots.kousoku_color = [](State& s, std::int32_t) { kousoku_color(s); };
  st.settings.slots.nyuryoku_color = [](State& s, std::int32_t) { nyuryoku_color(s); };
}

}  // namespace ui
