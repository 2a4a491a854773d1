// The view changes of a held contour (a drag's release, a zoom step, a standard view) project the
// nodes once, in the contour's redraw; against the plain drawing, which projects them in the
// handler too, every projected value, view text and pixel is the same, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "ui/main_mouse.h"
#include "ui/view_commands.h"
#include "ui/view_control.h"
#include "view/back_buffer.h"
#include "view/contour_sequence.h"
#include "view/view_fixture.h"
#include "view/zoom.h"

namespace {

using view_fixture::elem;
using view_fixture::node;

// A block of 4 x 3 x 2 hexahedra with values over it, its contour drawn and held: the result view
// shown, the object drawn, the contour button pressed.
struct HeldContour {
  // Declared before ms: members are initialised in declaration order, and ms is bound from *st.
  std::unique_ptr<State> st = make_test_state(4000, false);
  ui::MouseState& ms = ui::attach_main_mouse(*st, {});
  static constexpr int kX = 4, kY = 3, kZ = 2;
  // Node numbers start at 1 and run fastest along i, then j, then k. With 5 x 4 x 3 nodes, id(0,
  // 0, 0) is 1 and id(4, 3, 2) is 1 + 4 + 5 * (3 + 4 * 2) = 60, the last one.
  static std::int32_t id(int i, int j, int k) { return 1 + i + (kX + 1) * (j + (kY + 1) * k); }
  HeldContour() {
    State& s = *st;
    ui::attach_view_commands(s);
    ui::attach_view_control(s);
    // x shifts a little with j and z with i, so the block is skewed rather than a plain box. The
    // loops nest in the order of id, so nodes are added as 1, 2, 3 and so on.
    for (int k = 0; k <= kZ; ++k)
      for (int j = 0; j <= kY; ++j)
        for (int i = 0; i <= kX; ++i) node(s, id(i, j, k), 2.5 * i + 0.1 * j, 2.0 * j, 1.5 * k - 0.2 * i);
    // Each element lists the four corners of its face at k, going round, then the four above them
    // at k + 1 in the same order.
    for (int k = 0; k < kZ; ++k)
      for (int j = 0; j < kY; ++j)
        for (int i = 0; i < kX; ++i)
          elem(s, {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1),
                   id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)});
    core::node_lookup_rebuild(s);
    // The sine and the square make the values vary unevenly over the block. Slot 0 of the node
    // tables is skipped, as numbering starts at 1.
    for (std::int32_t n = 1; n <= s.model.node_count; ++n) {
      const double* p = s.model.node_xyz[std::size_t(n)];
      s.model.node_plot_value[std::size_t(n)] = float(p[1] * 3 - p[2] * p[2] + 4 * std::sin(p[3] + p[1]));
    }
    auto& cp = s.post.conter_para;
    cp[0] = 10, cp[4] = -40, cp[5] = 8, cp[6] = 40, cp[7] = -50, cp[9] = 60;
    auto& rs = s.script.settings;
    rs.kakudai_scale = 30;
    rs.kaiten_x = 20, rs.kaiten_y = -35, rs.kaiten_z = 5;
    s.settings.kaiten_step = 1;
    s.view.idou_x = 5, s.view.idou_y = 3;
    s.mesh.sel.disp_mode = 11;
    auto& f1 = s.forms.form1;
    f1.Button1.visible = true;
    f1.Teisi.visible = f1.B_teisi.visible = f1.b_teisi_2.visible = false;
    f1.tbyouga.checked = true;
    f1.nbyouga.checked = f1.fbyouga.checked = false;
    f1.fbyougam.checked = true, f1.nbyougam.checked = false;
    s.forms.form4.e_scale.font.color = gui::clBlack;
    auto& f11 = s.forms.form11;
    f11.visible = true;
    f11.CheckBox1.set_checked(true);
    f11.post_koumoku_combo.set_text("ミーゼス");
    s.post.bunpu_drawn = 1;
    // Comes last, so that the plot runs on the mesh, values, angles and form settings made above.
    view::contour_button_plot(s);
  }
};

// What a view change leaves that the picture and the view window show.
struct Seen {
  std::vector<double> numbers;
  std::vector<std::uint32_t> pixels;
  std::vector<std::string> texts;
  bool held = false;
};

// Copies everything out, so a later view change cannot alter an earlier snapshot. The order of the
// pushes is fixed, which lets two snapshots be compared entry by entry.
Seen seen(State& s) {
  Seen d;
  const auto& m = s.model;
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    for (const int col : {4, 5, core::depth_col}) d.numbers.push_back(m.node_xyz[std::size_t(i)][col]);
  const auto& v = s.view;
  d.numbers.insert(d.numbers.end(), std::begin(v.view_para), std::end(v.view_para));
  for (const auto& row : v.jiku_tbl) d.numbers.insert(d.numbers.end(), row.begin(), row.end());
  for (const auto& row : v.waku_lines) d.numbers.insert(d.numbers.end(), std::begin(row), std::end(row));
  const gui::Canvas& c = view::back_buffer(s);
  d.pixels.assign(c.pixels(), c.pixels() + std::size_t(c.width()) * std::size_t(c.height()));
  const auto& f7 = s.forms.form7;
  for (const gui::Edit* e : {&f7.Edit1, &f7.Edit2, &f7.Edit3, &f7.Edit4, &f7.Edit5, &f7.Edit6}) d.texts.push_back(e->text());
  for (const gui::Panel* p : {&f7.Panel09, &f7.Panel10, &f7.Panel11, &f7.Panel12, &f7.Panel13, &f7.Panel14, &f7.Panel15})
    d.texts.push_back(std::to_string(p->color) + " " + std::to_string(int(p->bevel_outer)) + " " +
                      std::to_string(p->font.color));
  d.held = view::contour_held(s);
  return d;
}

}  // namespace

// Runs each case twice on a fresh fixture, with plain drawing on and off, takes a snapshot after
// each of five view changes, and compares the two series step by step.
TEST(HeldContourView, ADragAZoomAndAStandardViewDrawWhatThePlainDrawingDraws) {
  struct Case {
    const char* name;
    bool held;      // the contour button still pressed (else the plain redraw of the faces)
    bool deformed;
  };
  const Case cases[] = {{"held", true, false}, {"held, deformed", true, true}, {"not held", false, false}};
  const auto run = [](const Case& k, bool plain) {
    HeldContour h;
    State& s = *h.st;
    if (k.deformed) view_fixture::deformed_view(s);
    // The fixture has already drawn with the button pressed; a bevel width of 0 is what makes this
    // the case that expects no held contour.
    if (!k.held) s.forms.form11.b_button.bevel_width = 0;
    core::ReadTuning tuning;
    tuning.plain_drawing = plain;
    // Set after the fixture is built, so its first plot is drawn under the same tuning in both
    // runs; only the view changes below differ.
    const core::ScopedReadTuning forced(tuning);
    std::vector<Seen> after;
    auto& f1 = s.forms.form1;
    // A drag of 40 pixels to the right: at 0.05 degree a pixel, a turn of 2 degrees.
    f1.on_mouse_down(0, 8, 700, 500);
    f1.on_mouse_move(8, 740, 500);
    f1.on_mouse_up(0, 0, 740, 500);
    after.push_back(seen(s));
    view::BitBtn2Click(s);
    after.push_back(seen(s));
    s.view.idou_x += 1.25;  // a pan, so that the zoom's centre moves
    view::BitBtn1Click(s);
    after.push_back(seen(s));
    ui::standard_view(s, 4);
    after.push_back(seen(s));
    ui::rotate_button(s, 2, 1);
    after.push_back(seen(s));
    return after;
  };
  for (const Case& k : cases) {
    const std::vector<Seen> plain = run(k, true), fast = run(k, false);
    ASSERT_EQ(plain.size(), fast.size());
    for (std::size_t a = 0; a < plain.size(); ++a) {
      SCOPED_TRACE(std::string(k.name) + ", view change " + std::to_string(a));
      EXPECT_EQ(plain[a].held, k.held);
      EXPECT_EQ(fast[a].held, k.held);
      // Must stop the test on a mismatch, because memcmp below reads the plain run's length from
      // both buffers.
      ASSERT_EQ(plain[a].numbers.size(), fast[a].numbers.size());
      // Compares bits, not values: 0.0 against -0.0 would fail here although == calls them equal.
      EXPECT_EQ(std::memcmp(plain[a].numbers.data(), fast[a].numbers.data(), plain[a].numbers.size() * sizeof(double)), 0);
      EXPECT_EQ(plain[a].texts, fast[a].texts);
      // A bare truth check, so a mismatch does not print the pixel buffers.
      EXPECT_TRUE(plain[a].pixels == fast[a].pixels);
      // Two blank pictures would also be equal; more than five distinct colours rules that out.
      EXPECT_GT(std::set<std::uint32_t>(plain[a].pixels.begin(), plain[a].pixels.end()).size(), 5u) << "a picture worth comparing";
      // The first snapshot has no predecessor to differ from. For the others, a step that changed
      // nothing would make the comparison above pass without testing it.
      if (a > 0) EXPECT_NE(plain[a].numbers, plain[a - 1].numbers) << "the view changed";
    }
  }
}
