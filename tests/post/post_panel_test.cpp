// The post-processing panel's shape buttons, magnification, vector arrows and contour-box
// guards, run on a small state with values put in by the test.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "core/number_format.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/canvas.h"
#include "platform/platform.h"
#include "post/deformed_shape.h"
#include "post/post_panel.h"
#include "post/step_select.h"
#include "post/vector_arrows.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "view/back_buffer.h"
#include "view/contour_colors.h"
#include "view/projection.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm11.h"
#include "forms/TForm1_view.h"
#include "forms/TForm3.h"
#include "forms/TForm13.h"
#include "forms/TForm7.h"

namespace {

std::unique_ptr<State> panel_state(bool english = true) {
  auto st = make_test_state(2000, english);
  post::attach_post_panel(*st);
  return st;
}

TEST(DeformedShape, MagnificationButtonsRoundHalvesToEvenAndStopAtZero) {
  auto st = panel_state();
  auto& f = st->forms.form11;
  EXPECT_EQ(f.heni_e.text(), "10");
  st->post.heni_bai = 1.5;
  f.h_up.click();  // 3.5 rounds to 4
  EXPECT_EQ(st->post.heni_bai, 4);
  EXPECT_EQ(f.heni_e.text(), "4");
  st->post.heni_bai = 1;
  f.h_down.click();
  EXPECT_EQ(st->post.heni_bai, 0);
  f.h_down.click();
  EXPECT_EQ(st->post.heni_bai, 0);
  EXPECT_EQ(f.heni_e.text(), "0");
}

TEST(DeformedShape, ShapeButtonsSwitchTheLookAndTheFactorTheViewApplies) {
  auto st = panel_state();
  auto& f = st->forms.form11;
  f.show();
  EXPECT_EQ(post::deformed_view_factor(*st), 0.0);
  // A typed factor is taken at the switch; text that is not a number gives way to the factor.
  f.heni_e.set_text("2.5");
  st->view.men_sort_req = 0;
  st->view.faces_drawn = 1;
  f.Panel1.click();
  EXPECT_EQ(f.Panel1.bevel_outer, 1);
  EXPECT_EQ(f.Panel2.bevel_outer, 2);
  EXPECT_EQ(f.Panel1.font.color, gui::clWhite);
  EXPECT_EQ(post::deformed_view_factor(*st), 2.5);
  // The nodes moved: the faces are sorted again at the next drawing as well.
  EXPECT_EQ(st->view.men_sort_req, 1);
  EXPECT_EQ(st->view.faces_drawn, 0);
  st->view.men_sort_req = 0;
  st->view.faces_drawn = 1;
  f.heni_e.set_text("abc");
  f.Panel2.click();
  EXPECT_EQ(f.heni_e.text(), "2.5");
  EXPECT_EQ(f.Panel2.bevel_outer, 1);
  EXPECT_EQ(post::deformed_view_factor(*st), 0.0);
  EXPECT_EQ(st->view.men_sort_req, 1);
  EXPECT_EQ(st->view.faces_drawn, 0);
  f.hide();
  f.Panel1.visible = true;
  post::Panel1Click(*st);
  EXPECT_EQ(post::deformed_view_factor(*st), 0.0);  // the panel is hidden
}

TEST(DeformedShape, ElfResultsAndUnsetStepsKeepTheUndeformedShape) {
  auto st = panel_state();
  auto& f = st->forms.form11;
  st->post.solver_code = 25;
  post::Panel1Click(*st);
  EXPECT_EQ(f.Panel1.bevel_outer, 2);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  // A step panel whose step was not set: the deformed button says so, the other does nothing.
  st->post.solver_code = 40;
  st->post.tuika = 66;
  f.BPanel4.visible = true;
  f.Panel5.bevel_outer = 2;
  post::Panel1Click(*st);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "Please Click Set Button at Right Side");
  EXPECT_EQ(f.Panel1.bevel_outer, 2);
  // Both shape buttons and the contour button greyed until a step is set.
  EXPECT_NE(f.Panel1.font.color, gui::clBlack);
  EXPECT_EQ(f.Panel2.font.color, f.Panel1.font.color);
  EXPECT_EQ(f.b_button.font.color, f.Panel1.font.color);
  f.Panel1.bevel_outer = 1;
  post::Panel2Click(*st);
  EXPECT_EQ(f.Panel1.bevel_outer, 1);
  EXPECT_EQ(st->plat.dialogs.shown.size(), 1u);
}

// A mouse over the panel docks it under the view control window, wherever it was.
TEST(PostPanel, MouseOverDocksItUnderTheViewWindow) {
  auto st = panel_state();
  auto& f = st->forms.form11;
  st->forms.form7.left = 1250;
  st->forms.form7.top = 100;
  st->forms.form7.height = 66;
  f.left = 40;
  f.top = 45;
  f.show();
  ASSERT_TRUE(f.on_mouse_move);
  f.on_mouse_move(0, 10, 10);
  EXPECT_EQ(f.left, 1250);
  EXPECT_EQ(f.top, 166);
}

// Setting a step shows it undeformed and takes the scale typed in the panel.
TEST(DeformedShape, StepSetButtonTakesTheTypedScaleAndShowsTheStepUndeformed) {
  auto st = panel_state();
  auto& f = st->forms.form11;
  f.show();
  f.heni_e.set_text("2.5");
  st->view.men_sort_req = 0;
  st->view.faces_drawn = 1;
  f.Panel1.click();
  ASSERT_EQ(post::deformed_view_factor(*st), 2.5);
  f.heni_e.set_text("7.25");
  f.BPanel4.visible = true;  // the step panel, as a result with steps lays the panel out
  f.Iter.set_text("1");
  f.Panel5.click();
  EXPECT_EQ(st->post.heni_bai, 7.25);
  EXPECT_EQ(f.heni_e.text(), "7.25");
  EXPECT_EQ(f.Panel1.bevel_outer, 2);  // raised: the undeformed shape
  EXPECT_EQ(f.Panel2.bevel_outer, 1);
  EXPECT_EQ(post::deformed_view_factor(*st), 0.0);
}

// Steps of a NISA result are copied from rows held in memory: a step typed into the list is
// taken only when it is a whole number from 0 on whose rows the tables hold.
TEST(PostPanel, TypedStepsOfANisaResultAreTakenOnlyWithinTheRowsHeld) {
  auto st = panel_state();
  auto& f = st->forms.form11;
  auto& m = st->model;
  st->forms.form13.Data_Type.set_text("Nisa");
  m.node_count = 10;
  const std::size_t last = (m.result_cube.rows() - 11) / 30;  // the last step whose rows fit
  m.node_vec[10 * last + 4][1] = 0.5;
  m.result_cube[30 * last + 4][2][1] = 7.0;
  struct Case {
    std::string text;
    bool taken;
  };
  const Case cases[] = {{"x", false},  {"-1", false}, {"99999999999", false}, {std::to_string(last + 1), false},
                        {"4000000000", false}, {std::to_string(last), true}, {"0", true}};
  for (const auto& c : cases) {
    st->plat.dialogs.shown.clear();
    st->post.iter_before = -1;
    f.Iter.set_text(c.text);
    post::Panel5Click(*st);
    EXPECT_EQ(st->plat.dialogs.shown.empty(), c.taken) << c.text;
    if (!c.taken) {
      EXPECT_EQ(st->plat.dialogs.shown.back().text, "Please choose a step number") << c.text;
      EXPECT_EQ(st->post.iter_before, -1) << c.text;
    }
  }
  // The last step held was copied into the first block (then step 0 kept it there).
  EXPECT_EQ(m.node_vec[4][1], 0.5);
  EXPECT_EQ(m.result_cube[4][2][1], 7.0);
}

TEST(VectorArrows, GeometryOfTheArrowAndItsHead) {
  // Front view, scale 1: model x runs to screen -x, model y to screen -y.
  const auto map = post::ScreenMap::of(0, 0, 0, 1);
  const double v[3] = {0, -2, 0};
  const auto w = post::arrow_for(1, 100, 100, v, map, 20, 10);  // M = 2: 40 pixels
  EXPECT_EQ(w.sx, 100);
  EXPECT_EQ(w.sy, 100);
  EXPECT_EQ(w.ex, 100);
  EXPECT_EQ(w.ey, 140);
  // Head base at the middle; wings tan 30 degrees times the head's length to each side.
  EXPECT_EQ(w.w1x, 100 - 12);
  EXPECT_EQ(w.w1y, 120);
  EXPECT_EQ(w.w2x, 100 + 12);
  EXPECT_EQ(w.w2y, 120);
  // Turned 90 degrees about Z, the same vector points along screen x.
  const auto turned = post::arrow_for(1, 0, 0, v, post::ScreenMap::of(0, 0, 90, 1), 20, 10);
  EXPECT_EQ(turned.ex, -40);
  EXPECT_EQ(turned.ey, 0);
}

// The panel of an ELF result of one step (no step panel) with its field vector chosen.
std::unique_ptr<State> elf_vector_panel() {
  auto st = panel_state();
  st->post.solver_code = 25;
  st->forms.form11.Iter.set_text("1");
  post::Pset(*st, 25);
  st->forms.form11.post_koumoku_combo.set_text("空間磁場ベクトル");
  return st;
}

TEST(VectorArrows, ArrowsForSelectedNodesOnlyAndNoneForZeroVectors) {
  auto st = elf_vector_panel();
  auto& m = st->model;
  auto& ps = st->post;
  auto& f = st->forms.form11;
  m.node_count = 3;
  st->mesh.sel.active_node_count = 3;
  st->script.settings.kakudai_scale = 2;
  for (int i = 1; i <= 3; ++i) m.node_flag[i][1] = 1;
  m.node_flag[3][1] = 0;
  // Node 1 parallel to x (largest), node 2 half as long along y, node 3 not selected.
  m.node_vec[1][1] = 4;
  m.node_vec[2][2] = 2;
  m.node_vec[3][3] = 1;
  f.b_button.click();
  EXPECT_DOUBLE_EQ(ps.conter_para[9], 4);
  ASSERT_EQ(ps.vector_arrows.size(), 2u);
  EXPECT_EQ(ps.vector_arrows[0].node, 1);
  EXPECT_EQ(ps.vector_arrows[0].ex - ps.vector_arrows[0].sx, -40);
  EXPECT_EQ(ps.vector_arrows[1].node, 2);
  EXPECT_EQ(ps.vector_arrows[1].ey - ps.vector_arrows[1].sy, -20);
  EXPECT_EQ(ps.bunpu_drawn, 1);

  // All vectors zero: nothing to draw.
  for (int i = 1; i <= 3; ++i) m.node_vec[i][1] = m.node_vec[i][2] = m.node_vec[i][3] = 0;
  ps.bunpu_drawn = 0;
  st->mesh.sel.disp_mode = -13;
  post::draw_velocity_vect(*st);
  EXPECT_TRUE(ps.vector_arrows.empty());
  EXPECT_EQ(ps.conter_para[9], 0);
  EXPECT_EQ(ps.bunpu_drawn, 0);
  EXPECT_EQ(st->mesh.sel.disp_mode, 3);
}

// The arrows are painted into the shown picture in the contour colour of their node's value,
// from the node to where the view projects its end; a result of zero vectors shows no picture.
TEST(VectorArrows, ArrowsArePaintedWhereTheViewProjectsTheVectors) {
  auto st = elf_vector_panel();
  auto& m = st->model;
  auto& ps = st->post;
  auto& f = st->forms.form11;
  f.Edit1.set_text("4"), f.Edit2.set_text("0"), f.Edit3.set_text("1");
  m.node_count = 2;
  st->mesh.sel.active_node_count = 2;
  auto& rs = st->script.settings;
  rs.kakudai_scale = 20, rs.kaiten_x = 20, rs.kaiten_y = -30, rs.kaiten_z = 10;
  const double at[2][3] = {{0, 0, 0}, {3, 1, 0}};
  for (int i = 1; i <= 2; ++i) {
    m.node_flag[i][1] = 1;
    for (int k = 0; k < 3; ++k) m.node_xyz[i][k + 1] = at[i - 1][k];
  }
  m.node_vec[1][1] = 3, m.node_vec[1][2] = 2;  // the largest, |v| = 3.6
  m.node_vec[2][3] = 1;
  const std::uint64_t shown = st->view.picture_serial;
  post::draw_velocity_vect(*st);
  EXPECT_EQ(st->view.picture_serial, shown + 1);
  ASSERT_EQ(ps.vector_arrows.size(), 2u);
  const gui::Canvas& pic = st->view.BakBMP;
  const double largest = ps.conter_para[9];
  for (const auto& w : ps.vector_arrows) {
    SCOPED_TRACE(w.node);
    const double* p = m.node_xyz[w.node];
    const double* v = m.node_vec[w.node] + 1;
    const double a = 40 / (largest * rs.kakudai_scale);
    const auto s = view::Kaiten_xyz(*st, p[1], p[2], p[3]);
    const auto e = view::Kaiten_xyz(*st, p[1] + a * v[0], p[2] + a * v[1], p[3] + a * v[2]);
    EXPECT_NEAR(w.sx, s.x, 0.51);
    EXPECT_NEAR(w.ex, e.x, 1.01);
    EXPECT_NEAR(w.ey, e.y, 1.01);
    // The shaft's middle and a wing's end carry the node value's contour colour.
    const gui::Color colour = view::BColor_f(*st, m.node_plot_value[w.node]);
    EXPECT_EQ(pic.pixel((w.sx + w.ex) / 2, (w.sy + w.ey) / 2), colour);
    EXPECT_EQ(pic.pixel(w.w1x, w.w1y), colour);
  }
  // Longer arrow, other colour: the values span the range.
  EXPECT_NE(view::BColor_f(*st, m.node_plot_value[1]), view::BColor_f(*st, m.node_plot_value[2]));

  for (int i = 1; i <= 2; ++i) m.node_vec[i][1] = m.node_vec[i][2] = m.node_vec[i][3] = 0;
  post::draw_velocity_vect(*st);
  EXPECT_EQ(st->view.picture_serial, shown + 1);
}

// A heat result's layout disables the item box and lowers it; a result loaded after it whose
// items are to be chosen (the ELF field, the flow of a VTK file, CalculiX displacements without
// stresses) enables it again at the panel's top edge.
TEST(PostPanel, AResultAfterAHeatResultOffersItsItemsToChoose) {
  auto st = panel_state(false);
  auto& f = st->forms.form11;
  auto& c = f.post_koumoku_combo;
  auto& m = st->model;
  f.Iter.set_text("1");
  m.node_count = 2;
  const auto after_heat = [&](const char* what, auto load) {
    SCOPED_TRACE(what);
    post::Pset(*st, 41);
    ASSERT_FALSE(c.enabled);
    ASSERT_EQ(c.top, 4);
    load();
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.top, 0);
    EXPECT_EQ(f.ura_omo_combo.top, c.top + c.height);
  };
  after_heat("ELF", [&] { post::Pset(*st, 25); });
  EXPECT_EQ(c.text(), "空間磁場T");
  after_heat("VTK", [&] { post::data_set_Iter_vtk(*st, 0); });
  EXPECT_EQ(c.text(), "P");
  st->post.solver_code = 40;
  m.node_vec[2][3] = -0.5;
  m.node_vec[1][1] = 0.25;
  after_heat("CalculiX displacements", [&] { post::data_set_Iter_CalculiX(*st, 0); });
  EXPECT_EQ(c.text(), "UX");
  // A heat result's own step keeps the box as its layout left it.
  post::Pset(*st, 41);
  m.node_vec[1][1] = m.node_vec[2][3] = 0;
  m.node_vec[1][4] = 20;
  post::data_set_Iter_CalculiX(*st, 0);
  EXPECT_EQ(c.text(), "温度");
  EXPECT_FALSE(c.enabled);
}

TEST(PostPanel, LocalStressWithNodeDisplayFlashesTheContourBoxAndDrawsNothing) {
  auto st = panel_state(false);
  auto& f = st->forms.form11;
  post::Pset(*st, 30);
  f.post_koumoku_combo.set_text("SX(局所)");
  f.Node_Elem.set_text("節点");
  const auto colour = f.Bpanel1.color;
  f.b_button.click();
  EXPECT_EQ(f.Bpanel1.color, colour);
  EXPECT_EQ(st->post.bunpu_drawn, 0);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
}

// The exchanger edition asks before it draws the middle surface of a chosen shell-body
// element; a No draws nothing, and every other case does not ask.
TEST(PostPanel, MiddleSurfaceOfAShellBodyIsAskedAboutInTheExchangerEdition) {
  struct Case {
    bool qz, surface_shown;
    int position, property;
    bool chosen;
    platform::Answer answer;
    bool asked, fine;
  } cases[] = {
      {true, true, 2, 3, true, platform::Answer::No, true, false},
      {true, true, 2, 4, true, platform::Answer::Yes, true, true},
      {true, true, 0, 3, true, platform::Answer::No, false, true},   // a surface chosen
      {true, true, 2, 2, true, platform::Answer::No, false, true},   // no shell body
      {true, true, 2, 3, false, platform::Answer::No, false, true},  // not chosen in the filter bar
      {true, false, 2, 3, true, platform::Answer::No, false, true},  // no surface choice shown
      {false, true, 2, 3, true, platform::Answer::No, false, true},  // the standard edition
  };
  for (const auto& c : cases) {
    auto st = panel_state(false);
    auto& f = st->forms.form11;
    auto& m = st->model;
    st->app.Qz_mode = c.qz ? 1 : 0;
    f.ura_omo_combo.visible = c.surface_shown;
    f.ura_omo_combo.item_index = c.position;
    m.elem_count = 2;
    m.elem_attr[2][1] = c.property;
    m.elem_flag[2][1] = c.chosen ? 1 : 0;
    st->plat.dialogs.queued.push_back(c.answer);
    EXPECT_EQ(post::real34_Fine(*st), c.fine) << c.position << " " << c.property;
    ASSERT_EQ(st->plat.dialogs.shown.size(), c.asked ? 1u : 0u) << c.position << " " << c.property;
    if (c.asked) {
      EXPECT_EQ(st->plat.dialogs.shown[0].text, "胴部応力参照時、　裏・表　に設定願います　　現在中立ですが　表示しますか？");
      EXPECT_EQ(st->plat.dialogs.shown[0].buttons, platform::Buttons::YesNo);
    }
  }
  // Declined from the contour button: nothing is drawn.
  auto st = panel_state(false);
  auto& f = st->forms.form11;
  st->app.Qz_mode = 1;
  f.ura_omo_combo.visible = true;
  f.ura_omo_combo.item_index = 2;
  st->model.elem_count = 1;
  st->model.elem_attr[1][1] = 3;
  st->model.elem_flag[1][1] = 1;
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  f.b_button.click();
  EXPECT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->post.bunpu_drawn, 0);
  EXPECT_EQ(f.b_button.bevel_outer, gui::bvRaised);
}

// The pressed contour button takes the dark accent of the current colour scheme.
TEST(PostPanel, PressedContourButtonTakesTheSchemesAccent) {
  auto st = panel_state(false);
  auto& b = st->forms.form11.b_button;
  for (int scheme : {0, 3, 14}) {
    st->forms.form1_modes.ComboBox4.item_index = scheme;
    post::bunpu_on(*st, true);
    EXPECT_EQ(b.color, gui::Color(core::RColor_P(scheme))) << scheme;
    EXPECT_EQ(b.font.color, gui::clWhite);
    EXPECT_EQ(b.bevel_outer, gui::bvLowered);
    post::bunpu_on(*st, false);
    EXPECT_EQ(b.color, gui::clBtnFace);
    EXPECT_EQ(b.font.color, gui::clBlack);
    EXPECT_EQ(b.bevel_outer, gui::bvRaised);
  }
  EXPECT_NE(core::RColor_P(3), core::RColor_P(14));
}

// The shape buttons and the step set button take the same accent when pressed; a released
// shape button takes the colour dialog's button colour.
TEST(PostPanel, PressedShapeAndStepButtonsTakeTheSchemesAccent) {
  auto st = panel_state(false);
  auto& f = st->forms.form11;
  st->forms.form3.p_ve3.color = core::RColor(200, 210, 220);
  st->post.tuika = 66;  // a result with steps: the step panel is shown
  f.BPanel4.visible = true;
  for (int scheme : {0, 3, 14}) {
    st->forms.form1_modes.ComboBox4.item_index = scheme;
    const gui::Color accent = gui::Color(core::RColor_P(scheme));
    for (bool deformed : {true, false}) {
      post::Henkei_nb(*st, deformed);
      gui::Panel& pressed = deformed ? f.Panel1 : f.Panel2;
      gui::Panel& released = deformed ? f.Panel2 : f.Panel1;
      EXPECT_EQ(pressed.color, accent) << scheme;
      EXPECT_EQ(pressed.font.color, gui::clWhite);
      EXPECT_EQ(released.color, core::RColor(200, 210, 220)) << scheme;
      EXPECT_EQ(released.font.color, gui::clBlack);
    }
    post::Iterb_on(*st, true);
    EXPECT_EQ(f.Panel5.color, accent) << scheme;
    EXPECT_EQ(f.Panel5.font.color, gui::clWhite);
  }
}

// The step set button's look greys the scale box and the captions with the rank box while no
// step is set, and gives them back the rank box's colour once one is.
TEST(PostPanel, StepSetLookColoursTheScaleBoxAndCaptionsLikeTheRankBox) {
  auto st = panel_state(false);
  auto& f = st->forms.form11;
  st->post.tuika = 66;
  f.BPanel4.visible = true;
  st->forms.form1_view.Cal_Mar_Nei_Iter_read.font.color = core::RColor(0, 0, 215);
  const std::vector<gui::Control*> followers{&f.heni_e, &f.Label1, &f.Label2, &f.Label3, &f.Label4,
                                             &f.Label5, &f.Label9, &f.Label10, &f.Label11, &f.Label12};
  struct Case {
    bool on;
    gui::Color edit4;
  };
  for (const Case& c : {Case{false, gui::clGray}, Case{true, core::RColor(0, 0, 215)}}) {
    post::Iterb_on(*st, c.on);
    EXPECT_EQ(f.Edit4.font.color, c.edit4) << c.on;
    for (const gui::Control* k : followers) EXPECT_EQ(k->font.color, c.edit4) << c.on << " " << k->name();
  }
  st->post.tuika = 0;  // no step panel: everything black
  post::Iterb_on(*st, false);
  for (const gui::Control* k : followers) EXPECT_EQ(k->font.color, gui::clBlack) << k->name();
}

// A reset of the step panel (the step list opened, another result, nodes or elements drawn)
// releases the set and contour buttons and shows the undeformed look, all three shape and
// contour captions grey, the typed scale taken.
TEST(PostPanel, StepResetShowsTheUndeformedLookGreyed) {
  auto st = panel_state(false);
  auto& f = st->forms.form11;
  st->post.tuika = 66;
  f.BPanel4.visible = true;
  post::Henkei_nb(*st, true);
  post::bunpu_on(*st, true);
  f.heni_e.set_text("4.5");
  post::IterClick(*st);
  EXPECT_EQ(f.Panel5.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f.b_button.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f.Panel1.bevel_outer, gui::bvRaised);
  EXPECT_EQ(f.Panel2.bevel_outer, gui::bvLowered);
  for (const gui::Panel* p : {&f.Panel1, &f.Panel2, &f.b_button}) EXPECT_EQ(p->font.color, gui::clGray) << p->name();
  EXPECT_EQ(st->post.heni_bai, 4.5);
  EXPECT_EQ(post::deformed_view_factor(*st), 0.0);
}

// The rank buttons erase the label of the rank shown and draw the label of the new rank, whose
// leader line starts at its node, on the picture the window shows.
TEST(PostPanel, RankButtonsRedrawTheExtremeLabel) {
  auto st = panel_state();
  st->forms.form1_window.width = 800;
  st->forms.form1_window.height = 600;
  auto& m = st->model;
  m.node_count = 2;
  const int at[3][2] = {{0, 0}, {300, 400}, {500, 450}};
  for (int i = 1; i <= 2; ++i) {
    m.node_num[std::size_t(i)] = 10 + i;
    m.node_plot_value[std::size_t(i)] = float(3 - i);
    m.node_xyz[std::size_t(i)][4] = at[i][0];
    m.node_xyz[std::size_t(i)][5] = at[i][1];
    m.node_flag[std::size_t(i)][1] = 1;  // both counted: node 1 ranks first, node 2 second
  }
  auto& f = st->forms.form11;
  f.post_koumoku_combo.set_text("SX");
  f.ura_omo_combo.visible = false;
  f.Edit4.set_text("1");
  const auto red_at = [&](int i) { return view::back_buffer(*st).pixel(at[i][0], at[i][1]) == gui::clRed; };
  const std::uint64_t shown = st->view.picture_serial;
  f.BitBtn1.click();
  EXPECT_EQ(st->post.maxmin_rank, 2);
  EXPECT_EQ(f.Edit4.text(), "2");
  EXPECT_TRUE(red_at(2));
  EXPECT_FALSE(red_at(1));
  EXPECT_GT(st->view.picture_serial, shown);
  f.BitBtn2.click();
  EXPECT_EQ(st->post.maxmin_rank, 1);
  EXPECT_TRUE(red_at(1));
  EXPECT_FALSE(red_at(2));
}

TEST(PostPanel, CaptionsShowAndClose) {
  for (bool en : {true, false}) {
    auto st = panel_state(en);
    auto& f = st->forms.form11;
    EXPECT_EQ(f.Label8.caption, en ? "Colored" : "塗潰し");
    EXPECT_EQ(f.Label8.left, en ? 20 : 18);
    EXPECT_EQ(f.Panel2.caption, en ? "Original" : "元の図");
    EXPECT_EQ(f.Label9.caption, en ? "M" : "最");
    // The window's title and the step panel's caption are the Japanese ones in both languages.
    EXPECT_EQ(f.caption, "ポスト処理パネル");
    EXPECT_EQ(f.Label5.caption, "回　数");
    EXPECT_TRUE(f.CheckBox1.checked());
    EXPECT_TRUE(f.CheckBox2.checked());
    // The four boxes of the strip are sunk, the step box among them.
    for (const gui::Panel* box : {&f.Bpanel1, &f.Bpanel2, &f.Bpanel3, &f.BPanel4}) EXPECT_EQ(box->bevel_outer, gui::bvLowered);
    st->post.heni_bai = 6;
    f.Edit4.set_text("3");
    f.show();
    EXPECT_EQ(f.heni_e.text(), "6");
    EXPECT_EQ(st->post.maxmin_rank, 3);
    // A rank typed as a whole number is taken at the next showing, a negative one (the k-th
    // smallest value) too; a text that is no whole number leaves the rank.
    const std::vector<std::pair<std::string, int>> typed_ranks = {
        {"-2", -2}, {" 4", 4}, {"2.5", 4}, {"-", 4}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
    for (const auto& [typed, rank] : typed_ranks) {
      f.hide();
      f.Edit4.set_text(typed);
      f.show();
      EXPECT_EQ(st->post.maxmin_rank, rank) << typed;
    }
    EXPECT_TRUE(st->plat.dialogs.shown.empty());
    EXPECT_TRUE(st->forms.form1_coords.p_param.checked);
    // Without the step panel the width ends at the shape box.
    EXPECT_EQ(f.client_w, 360 + 90 + 2);
    st->forms.form1_coords.smooz.visible = true;
    st->forms.form1_menus.jiku_h.enabled = false;
    f.close();
    EXPECT_TRUE(st->forms.form1_menus.jiku_h.enabled);
    EXPECT_FALSE(st->forms.form1_coords.smooz.visible);
    EXPECT_FALSE(st->forms.form1_coords.p_param.enabled);
  }
}

}  // namespace
