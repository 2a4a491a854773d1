// A menu item or button that the user can see and press does something. The controls checked are
// taken from the windows themselves after a window start, so a control added later without its
// handler is named here too; only the few that the design shows without any action are listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "support/test_state.h"

namespace {

// Shown by the design with a caption and no action at all: the length panel's arrows, and menu
// items whose command the program does not have (their texts only, in both languages). A menu
// heading is never listed: an item with items of its own opens them.
const std::set<std::string> kInert = {
    "Form1.BitBtn10",      "Form1.BitBtn12",     "Form1.Reading_Result_Data", "Form1.AutoFucus_set",
    "Form1.enum_h",        "Form1.touroku_x",    "Form1.FsetPre",             "Form1.FsetPost",
    "Form1.solid",         "Form1.h_kyoyou_ue",  "Form1.h_kyoyou_sita",       "Form1.hojyo",
    // The buttons of the help window's pictures of the settings panel and the value strip.
    "HELP.SetButton",      "HELP.CloseButton",   "HELP.ClearButton",          "HELP.StripSetButton",
};

// A menu entry that only separates or pads (a "-" or a caption of blanks) is no command.
bool spacer(const gui::MenuItem& m) {
  if (m.caption == "-") return true;
  std::string rest = m.caption;
  for (const std::string blank : {" ", "\x81\x40"})  // the full-width blank in CP932
    for (std::size_t p; (p = rest.find(blank)) != std::string::npos;) rest.erase(p, blank.size());
  return rest.empty();
}

// Inside a container that is disabled for good (a picture of controls in the help window).
bool under_disabled(const gui::Control& c) {
  for (const gui::Control* p = c.parent; p; p = p->parent)
    if (!p->enabled) return true;
  return false;
}

// Every shown menu command and push button without a click handler, as "Form.Control".
std::vector<std::string> silent_controls(const gui::Application& app) {
  std::vector<std::string> out;
  for (const gui::Form* f : app.forms())
    for (const auto& c : f->controls()) {
      const gui::Control& k = *c;
      bool pressable = dynamic_cast<const gui::Button*>(&k) != nullptr;
      if (auto* m = dynamic_cast<const gui::MenuItem*>(&k)) pressable = m->children.empty() && !spacer(*m);
      if (!pressable || !k.visible || under_disabled(k) || k.on_click) continue;
      out.push_back(f->name() + "." + k.name());
    }
  return out;
}

}  // namespace

TEST(DeadControls, EveryShownMenuCommandAndButtonHasAClickHandler) {
  for (bool english : {false, true}) {
    auto st = make_window_start_state(english ? "dead_controls_en" : "dead_controls_ja", english);
    std::vector<std::string> silent = silent_controls(st->gui);
    for (const std::string& s : silent)
      if (!kInert.count(s)) ADD_FAILURE() << "no click handler: " << s << (english ? " (English)" : "");
    // The list of inert controls holds only controls that still are: one given a handler leaves it.
    if (!english) {
      for (const std::string& s : kInert)
        EXPECT_NE(std::find(silent.begin(), silent.end(), s), silent.end()) << s << " now has a handler";
    }
  }
}

// A control taken from the windows is named once its handler is gone; a spacer never is.
TEST(DeadControls, AHandlerTakenAwayIsNamed) {
  auto st = make_window_start_state("dead_controls_gone", false);
  auto& menus = st->forms.form1_menus;
  menus.N38.on_click = nullptr;
  st->forms.form1_view.Button11.on_click = nullptr;
  const std::vector<std::string> silent = silent_controls(st->gui);
  for (const char* name : {"Form1.N38", "Form1.Button11"})
    EXPECT_NE(std::find(silent.begin(), silent.end(), name), silent.end()) << name;
  EXPECT_EQ(std::find(silent.begin(), silent.end(), "Form8.N3"), silent.end());
}

// The displacement pair of the file menu: exactly one ticked, displacements counted from the
// start; the choice moves the fitted centre of a shown result at once.
TEST(DeadControls, DisplacementChoiceTicksOneAndRefitsTheView) {
  auto st = make_window_start_state("dead_controls_disp", false);
  auto& on = st->forms.form1_menus.Displacement_ON;
  auto& off = st->forms.form1_view.Displacement_OF;
  EXPECT_TRUE(on.checked);
  EXPECT_FALSE(off.checked);
  // Two nodes 10 apart in x, each displaced by 4 in x: the deformed centre lies 4 further on.
  auto& m = st->model;
  ASSERT_GE(m.node_xyz.rows(), 3u);
  m.node_count = 2;
  m.node_num[1] = 1, m.node_num[2] = 2;
  m.node_xyz[1][1] = 0.0, m.node_xyz[2][1] = 10.0;
  m.node_vec[1][1] = 4.0, m.node_vec[2][1] = 4.0;
  m.node_flag[1][1] = m.node_flag[2][1] = 1;
  st->mesh.sel.disp_mode = 1;  // the fit takes the filter bar's nodes
  st->forms.form11.visible = true;
  off.click();
  EXPECT_TRUE(off.checked);
  EXPECT_FALSE(on.checked);
  const double plain = st->view.idou_x;
  st->view.view_para[1] = st->view.view_para[2] = 1.0;  // the deformed shape's magnification
  on.click();
  EXPECT_TRUE(on.checked);
  EXPECT_FALSE(off.checked);
  EXPECT_NEAR(st->view.idou_x - plain, 4.0, 1e-9);
}

// The length panel's "×" closes it.
TEST(DeadControls, LengthPanelCloses) {
  auto st = make_window_start_state("dead_controls_len", false);
  auto& v = st->forms.form1_view;
  v.Panel28.visible = true;
  v.Button11.click();
  EXPECT_FALSE(v.Panel28.visible);
}

// The standard-file submenu of the output menu opens its two writers; the model-only writer can
// be reached from the start, the one with results once a result is shown.
TEST(DeadControls, StandardFileSubmenuOpensItsWriters) {
  auto st = make_window_start_state("dead_controls_tvx", false);
  auto& m = st->forms.form1_menus;
  ASSERT_EQ(m.Tolvanrix_HO.children.size(), 2u);
  EXPECT_EQ(m.Tolvanrix_HO.children[0], &m.out_tvx_1);
  EXPECT_EQ(m.Tolvanrix_HO.children[1], &m.out_tvx_2);
  EXPECT_NE(std::find(st->forms.form1_read.Output.children.begin(), st->forms.form1_read.Output.children.end(), &m.Tolvanrix_HO),
            st->forms.form1_read.Output.children.end());
  EXPECT_TRUE(m.Tolvanrix_HO.enabled);
  EXPECT_TRUE(m.out_tvx_1.enabled);
  EXPECT_FALSE(m.out_tvx_2.enabled);
}
