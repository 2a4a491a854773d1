/*
 * Checks the count text that show_en writes into panel 1 of the status bar, and elf_solid, which
 * tells solid elements from others. The tests fill the model tables by hand, with rows starting at
 * index 1 and the counts set to match. Rows from the elf_solid cases are then counted through
 * show_en with rsol_elf checked, which adds the solid count to the text.
 */
#include "script/status_counts.h"

#include <gtest/gtest.h>

#include "core/model_tables.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/forms.h"
#include "support/test_state.h"

TEST(StatusCounts, HighestNodeNumberWhateverTheOrder) {
  for (bool english : {false, true}) {
    auto st = make_test_state(2000, english);
    auto& m = st->model;
    m.node_count = 0;
    m.elem_count = 0;
    script::show_en(*st);
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[1].text,
              english ? "Nodes=0  Elements=0" : "節点=0 最大番号=0 要素=0");
    m.node_count = 3;
    m.node_num[1] = 5;
    // The highest number sits in the middle row, so taking the first or last entry would not give
    // 100.
    m.node_num[2] = 100;
    m.node_num[3] = 7;
    m.elem_count = 2;
    script::show_en(*st);
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[1].text,
              english ? "Nodes=3  Elements=2" : "節点=3 最大番号=100 要素=2");
  }
}

TEST(StatusCounts, SolidsOfTheElfCount) {
  struct Case {
    int conn[11];
    int attr[5];
    bool solid;
  } cases[] = {
      {{8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, {8, 1, 1, 1, 1}, true},     // hexahedron
      {{8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, {8, 1, 1, -1, 1}, false},   // second-order shell
      {{8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}, {8, -1, 1, 1, 1}, true},    // negative property
      {{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 1, 1, -1, 1}, true}, // ten nodes always
      {{4, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, {4, 1, 1, 1, 1}, false},    // shell
      {{2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1}, false},    // bar
  };
  for (const Case& c : cases) EXPECT_EQ(script::elf_solid(c.conn, c.attr), c.solid) << c.conn[0] << " " << c.attr[3];

  auto st = make_test_state(2000, false);
  auto& m = st->model;
  m.node_count = 0;
  m.elem_count = 2;
  // Element 1 is the hexahedron and element 2 the four-node shell, so one of the two counts as
  // solid.
  for (int k = 0; k < 11; ++k) m.elem_conn[1][k] = cases[0].conn[k], m.elem_conn[2][k] = cases[4].conn[k];
  for (int k = 0; k < 5; ++k) m.elem_attr[1][k] = cases[0].attr[k], m.elem_attr[2][k] = cases[4].attr[k];
  st->forms.form1_solver.rsol_elf.set_checked(true);
  script::show_en(*st);
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[1].text, "節点=0 最大番号=0 要素=2 ソリッド=1");
}
