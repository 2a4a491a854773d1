// The "post" form of the node selection command: the shown result quantity per node.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "post/node_select_post.h"
#include "mesh/selection_fixture.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"

namespace {

using namespace selection_test;

// Three nodes whose result vectors the test puts in: displacement (k, 2k, 2k), temperature 10k.
std::unique_ptr<State> with_results(bool panel_shown) {
  auto st = empty_model();
  for (int k = 1; k <= 3; ++k) {
    add_node(*st, k, k, 0, 0);
    // Result slots count from 1: 1 to 3 hold the displacement, 4 the temperature. The vector's
    // length is sqrt(k*k + 4*k*k + 4*k*k) = 3k, which is why the ut case expects 3 per k.
    double* v = st->model.node_vec[std::size_t(k)];
    v[1] = k, v[2] = 2 * k, v[3] = 2 * k, v[4] = 10 * k;
    // The results put in are all positive, so a plot value still at -1 shows that the command left
    // the node alone.
    st->model.node_plot_value[std::size_t(k)] = -1;
  }
  st->forms.form11.visible = panel_shown;
  return st;
}

TEST(NodeSelectPost, QuantitiesFillThePlotValues) {
  struct Case {
    const char* line;
    // A negative per_k marks a line that must leave the plot values at -1.
    double per_k;  // node k gets per_k * k
    const char* message;
    bool error;
  } cases[] = {
      {"nodesel,post,uz", 2, "Result Data of UZ has set.  iw=0", false},
      {"nodesel,post,ut", 3, "Result Data of UT has set.  iw=0", false},
      {"nodesel,post,nodetx", 1, "Result Data of NODETX has set.  iw=0", false},
      {"nodesel,post,n_tmp", 10, "Result Data of N_TMP has set.  iw=0", false},
      {"nodesel,post,ux,yx", 1, "Result Data of UX has set.  iw=0Result Data order has set to yx", false},
      {"nodesel,post,ux,xyz", 1, "Result Data of UX has set.  iw=0", false},
      {"nodesel,post,sxx", -1, "ERROR　Setting is not correct ", true},
      {"nodesel,post,mises", -1, "ERROR　Setting is not correct ", true},
      {"nodesel,post,qq", -1, "Please set from UX UY UZ Temparature.", false},
  };
  // A fresh state for each line keeps the plot values and error flag of an earlier line from
  // deciding a later one.
  for (const auto& c : cases) {
    auto st = with_results(true);
    EXPECT_EQ(run_line(*st, c.line), c.message) << c.line;
    EXPECT_EQ(st->script_error, c.error) << c.line;
    for (int k = 1; k <= 3; ++k)
      EXPECT_FLOAT_EQ(st->model.node_plot_value[std::size_t(k)], c.per_k < 0 ? -1.0f : float(c.per_k * k)) << c.line;
  }
  // The choice must also reach the controls: uy shows in capitals in both forms, the order yx as
  // typed.
  auto st = with_results(true);
  run_line(*st, "nodesel,post,uy,yx");
  EXPECT_EQ(st->forms.form6.pk.caption, "UY");
  EXPECT_EQ(st->forms.form6.Combo_nxyz.text(), "yx");
  EXPECT_EQ(st->forms.form11.post_koumoku_combo.text(), "UY");
  EXPECT_EQ(st->forms.form6.StatusBar1.panels[0].text, "All the drawing datas are set to UY");
}

// With the panel hidden the command reports that it was skipped and leaves the plot values,
// without raising the script error.
TEST(NodeSelectPost, HiddenPanelChangesNothing) {
  auto st = with_results(false);
  EXPECT_EQ(run_line(*st, "nodesel,post,ux"), "Data Settting process has omitted because of Pre Prosessing.  ");
  EXPECT_FALSE(st->script_error);
  EXPECT_FLOAT_EQ(st->model.node_plot_value[1], -1.0f);
  // A listed quantity still becomes the panel's item.
  st->forms.form11.post_koumoku_combo.items.add("SXX");
  // The item is listed as SXX but typed as sxx, and the box must then show the typed spelling.
  run_line(*st, "nodesel,post,sxx");
  EXPECT_EQ(st->forms.form11.post_koumoku_combo.text(), "sxx");
}

// The second argument says whether the panel is shown. n_tmp and NodeX pass without it, NodeUX
// only with it; ux*2 is refused while it is hidden, and a bare node even while it is shown.
TEST(NodeSelectPost, PerNodeQuantityNames) {
  auto st = with_results(false);
  EXPECT_TRUE(post::Enzan_set("n_tmp*2", st->forms.form11.visible));
  EXPECT_TRUE(post::Enzan_set("NodeX+1", st->forms.form11.visible));
  EXPECT_FALSE(post::Enzan_set("NodeUX+1", st->forms.form11.visible));
  EXPECT_FALSE(post::Enzan_set("ux*2", st->forms.form11.visible));
  st->forms.form11.visible = true;
  EXPECT_TRUE(post::Enzan_set("NodeUX+1", st->forms.form11.visible));
  EXPECT_FALSE(post::Enzan_set("node+1", st->forms.form11.visible));
  EXPECT_FALSE(post::ux_set(*st, ""));
  st->forms.form11.post_koumoku_combo.items.add("UX");
  EXPECT_TRUE(post::ux_set(*st, "ux"));
}

}  // namespace
