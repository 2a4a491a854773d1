// The solid direction picture: each selected hexahedron gets a blue shaft from the middle of its
// bottom face to the middle of its top face and a red four-sided head at the top; wedges and
// unselected elements get none.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm4.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "support/test_state.h"
#include "view/arrows.h"
#include "view_fixture.h"

namespace solid_arrows_test {

constexpr gui::Color kBlue = 0xFF0000, kRed = 0x0000FF, kWhite = 0xFFFFFF;

// Node `number` at screen point (x, y): the picture reads only the projected columns.
void at(State& st, std::int32_t number, double x, double y) {
  view_fixture::node(st, number, 0, 0, 0);
  double* r = st.model.node_xyz[std::size_t(st.model.node_num_to_idx[std::size_t(number)])];
  r[4] = x, r[5] = y;
}

// Eight nodes from `first` on: the bottom square at (x, y) .. (x + 100, y + 100), the top one
// 200 pixels to the right.
void box(State& st, std::int32_t first, double x, double y) {
  const double c[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int k = 0; k < 4; ++k) {
    at(st, first + k, x + c[k][0], y + c[k][1]);
    at(st, first + 4 + k, x + 200 + c[k][0], y + c[k][1]);
  }
}

TEST(SolidArrows, SelectedHexahedraOnly) {
  auto st = make_test_state();
  st->forms.form4.v_zahyou.bevel_outer = gui::bvRaised;  // no axes over the arrows
  st->handlers.Para_out = nullptr;
  box(*st, 1, 100, 100);
  box(*st, 11, 100, 250);
  box(*st, 21, 100, 400);
  view_fixture::elem(*st, {1, 2, 3, 4, 5, 6, 7, 8});
  view_fixture::elem(*st, {11, 12, 13, 14, 15, 16, 17, 18});
  view_fixture::elem(*st, {21, 22, 23, 23, 25, 26, 27, 27});  // a wedge kept in eight slots
  st->model.elem_flag[2][1] = 0;                               // not selected
  view::byouga_men_vec(*st);
  const gui::Canvas& c = st->view.BakBMP;
  // Shaft from (150, 150) to (350, 150); head corners at 0.8 of the way from the bottom corners
  // to the top middle: (300, 140), (320, 140), (320, 160), (300, 160).
  EXPECT_EQ(c.pixel(250, 150), kBlue);
  EXPECT_EQ(c.pixel(310, 140), kRed);   // between two head corners
  EXPECT_EQ(c.pixel(320, 150), kRed);
  EXPECT_EQ(c.pixel(325, 145), kRed);   // from the tip to a head corner
  EXPECT_EQ(c.pixel(250, 300), kWhite);  // the unselected hexahedron's middle
  EXPECT_EQ(c.pixel(275, 450), kWhite);  // the wedge's
  EXPECT_EQ(c.pixel(50, 50), kWhite);
}

}  // namespace solid_arrows_test
