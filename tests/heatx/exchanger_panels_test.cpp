// The exchanger panels of the main window, the join-panel check after a heat result, the copies
// of a joined model's parameter files and the pipe values that scripts read by name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "heatx/exchanger_place.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm4.h"
#include "heatx/design_values.h"
#include "heatx/exchanger_panels.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "qui_fixture.h"
#include "script/expression.h"
#include "script/run_reset.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;

std::string win(const std::string& linux_path) { return *platform::linux_to_windows_path(linux_path); }

void write_text(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A state whose design values fill the panel: Panel8..Panel11 from 301..304, Panel12/13 from
// 278/279, Panel14/15 from 288/289, Panel16 from 291.
std::unique_ptr<State> panel_state() {
  auto st = fresh_state();
  st->post.Qv_data_on = true;
  const std::pair<int, double> values[] = {{301, 12.5}, {302, 60},  {303, 7},    {304, 3.25}, {278, 20}, {279, 15},
                                           {288, 410},  {289, 88},  {291, 0.75}, {300, -2.5}, {290, -0.12}};
  for (const auto& [slot, v] : values) heatx::qv(*st, slot) = v;
  return st;
}

TEST(ExchangerPanels, DesignValuesFillTheirBoxes) {
  auto st = panel_state();
  auto& f = st->forms.form1_params;
  heatx::qv(*st, 280) = 2;
  heatx::qv(*st, 292) = 24;
  run_script(*st, "変数,fint,0.12\nend\n");
  heatx::Para_tp_QZ_panel(*st);
  const std::pair<gui::Panel*, const char*> shown[] = {
      {&f.Panel8, "12.5"}, {&f.Panel9, "60"},  {&f.Panel10, "7"},   {&f.Panel11, "3.25"},   {&f.Panel12, "20"},
      {&f.Panel13, "15"},  {&f.Panel14, "410"}, {&f.Panel15, "88"}, {&f.Panel16, "0.75"},   {&f.Panel19, "2.5 %"},
      {&f.Panel20, "24 kw"}};
  for (const auto& [panel, text] : shown) EXPECT_EQ(panel->caption, text) << panel->name();
  // The script's fin thickness equals the design's in magnitude: white, the design value shown.
  EXPECT_EQ(f.fint_st.caption, "0.12");
  EXPECT_EQ(f.fint_st.color, gui::clWhite);
}

// The captions of the panel's value rows, shown with it (the picture's parameter list copies
// them after a save).
TEST(ExchangerPanels, ValueRowsCarryTheirCaptions) {
  auto st = panel_state();
  auto& f = st->forms.form1_params;
  heatx::Para_tp_QZ_panel(*st);
  const std::pair<gui::Label*, const char*> captions[] = {{&f.Label13, "流量 水温 バイパス"}, {&f.Label14, "流量 水温 バイパス"},
                                                          {&f.Label15, "熱交長  Fピッチ"},     {&f.Label16, "F厚-設-元 F枚"},
                                                          {&f.Label17, "燃料 CO2濃度"},        {&f.Label18, "インプット"}};
  for (const auto& [label, text] : captions) {
    EXPECT_EQ(label->caption, text) << label->name();
    EXPECT_TRUE(label->visible) << label->name();
  }
}

TEST(ExchangerPanels, InputUnitByCode) {
  const struct {
    double code;
    const char* text;
  } cases[] = {{1, "24 kcal/ｈ"}, {2.4, "24 kw"}, {3, "24 cc/min"}, {4, "24 号"}, {5, "24"}, {0, "24"}};
  for (const auto& c : cases) {
    auto st = panel_state();
    heatx::qv(*st, 280) = c.code;
    heatx::qv(*st, 292) = 24;
    run_script(*st, "変数,fint,0.12\nend\n");
    heatx::Para_tp_QZ_panel(*st);
    EXPECT_EQ(st->forms.form1_params.Panel20.caption, c.text) << c.code;
  }
}

TEST(ExchangerPanels, ScriptFinThicknessThatDiffersTurnsGreen) {
  auto st = panel_state();
  run_script(*st, "変数,fint,0.2\nend\n");
  heatx::Para_tp_QZ_panel(*st);
  auto& f = st->forms.form1_params;
  EXPECT_EQ(f.fint_st.caption, "0.2");
  EXPECT_EQ(f.fint_st.color, core::RColor(155, 255, 155));
  // Back to the design value: white again.
  run_script(*st, "変数,fint,-0.12\nend\n");
  heatx::Para_tp_QZ_panel(*st);
  EXPECT_EQ(f.fint_st.caption, "0.12");
  EXPECT_EQ(f.fint_st.color, gui::clWhite);
}

TEST(ExchangerPanels, RunEndShowsThePanelsInTheExchangerEdition) {
  struct Case {
    bool qz, data, post_shown;
    bool panel;  // qv_panel shown and filled afterwards
  } cases[] = {{true, true, false, true}, {true, false, false, false}, {false, true, false, false}, {true, true, true, true}};
  for (const auto& c : cases) {
    auto st = panel_state();
    st->app.Qz_mode = c.qz;
    st->post.Qv_data_on = c.data;
    // A result shown before the build: the build's reset closes its panel with the model.
    if (c.post_shown) st->forms.form11.visible = true;
    auto& f = st->forms;
    f.form1_view.qv_panel.visible = f.form1_view.Qv_panel_B.visible = false;
    run_script(*st, "変数,fint,0.12\nend\n");
    EXPECT_EQ(f.form1_view.qv_panel.visible, c.panel) << c.qz << c.data << c.post_shown;
    EXPECT_EQ(f.form1_view.Qv_panel_B.visible, c.panel) << c.qz << c.data << c.post_shown;
    EXPECT_EQ(f.form1_params.Panel8.caption, c.panel ? "12.5" : "") << c.qz << c.data << c.post_shown;
    if (!c.post_shown) continue;
    // The end of a run while a result is shown (a post-processing run) leaves the panels.
    EXPECT_FALSE(st->forms.form11.visible);
    st->forms.form11.visible = true;
    f.form1_view.qv_panel.visible = f.form1_view.Qv_panel_B.visible = false;
    script::Trace_end(*st);
    EXPECT_FALSE(f.form1_view.qv_panel.visible);
    EXPECT_FALSE(f.form1_view.Qv_panel_B.visible);
  }
}

// Shown on the screen: the control and every panel it sits in.
bool on_screen(const gui::Control& c) {
  for (const gui::Control* p = &c; p; p = p->parent)
    if (!p->visible) return false;
  return true;
}

TEST(ExchangerPanels, ValuesOnTheValuePanelFileInformationOnTheInformationPanel) {
  const std::string dir = test_temp_dir("qv_panel_places");
  auto st = fresh_state();
  ASSERT_TRUE(read_small(*st, dir));
  auto& f = st->forms;
  const std::string values[] = {"qpanel",  "Fpanel",  "gyaku_panel", "Label13", "Label14", "Label15", "Label16", "Label17",
                                "Label18", "Panel8",  "Panel9",      "Panel10", "Panel11", "Panel12", "Panel13", "Panel14",
                                "Panel15", "Panel16", "fint_st",     "fint_mt", "Panel18", "Panel19", "Panel20"};
  const std::string information[] = {"Qv_PANEL_TOP", "qv_vn",    "qv_v0",    "qv_v2",    "qv_v3",   "qv_time",
                                     "Gyaku",        "ryou_qv",  "ryou_1SF", "ryou_1QV", "ryou_2SF", "ryou_2QV"};
  auto& value_panel = f.form1_params.Qv_panel_2;
  auto& info_panel = f.form1_view.Qv_panel_B;
  ASSERT_EQ(value_panel.parent, &f.form1_view.qv_panel);
  EXPECT_EQ(f.form1_toprow.Qv_PANEL_TOP.caption, "QV-Ovant 情報");
  EXPECT_EQ(f.form1_params.Label_gyakunen.parent, &f.form1_panels.torikomi_panel);
  // Every box lies inside its panel, so that the panel shows it whole.
  auto inside = [](const gui::Control& c, const gui::Control& p) {
    return c.left >= 0 && c.top >= 0 && c.left + c.width <= p.width && c.top + c.height <= p.height;
  };
  // Both panels shown, then the information panel hidden as the image copy window does.
  f.form1_view.qv_panel.visible = info_panel.visible = true;
  for (const bool info_shown : {true, false}) {
    info_panel.visible = info_shown;
    for (const std::string& n : values) {
      const gui::Control& c = value_panel.owner()->control(n);
      EXPECT_EQ(c.parent, &value_panel) << n;
      EXPECT_TRUE(inside(c, value_panel)) << n;
      EXPECT_TRUE(on_screen(c)) << n << info_shown;
    }
    for (const std::string& n : information) {
      const gui::Control& c = value_panel.owner()->control(n);
      EXPECT_EQ(c.parent, &info_panel) << n;
      EXPECT_TRUE(inside(c, info_panel)) << n;
      EXPECT_EQ(on_screen(c), info_shown) << n;
    }
  }
  // The reader's calculation count and direction share the row of the mesh check version.
  const auto& p = f.form1_params;
  EXPECT_EQ(p.Gyaku.left + p.Gyaku.width, p.qv_v3.left + p.qv_v3.width);
  EXPECT_EQ(p.qv_time.top, p.Gyaku.top);
}

TEST(ExchangerPanels, PanelsSitAboveTheBatchOrScriptPanel) {
  auto st = fresh_state();
  auto& f = st->forms;
  f.form1_view.j_panel.left = 900;
  f.form1_view.j_panel.width = 200;
  f.form1_view.j_panel.top = 500;
  f.form1_toprow.KI_panel_1.top = 470;
  f.form1_view.Qv_panel_B.width = 150;
  f.form1_view.Qv_panel_B.height = 60;
  f.form1_view.qv_panel.height = 40;
  f.form1_toprow.Macro_Panel.top = 600;
  f.form1_params.Batch_Panel.top = 420;
  for (const bool batch : {true, false}) {
    f.form1_params.Batch_Panel.visible = batch;
    heatx::qv_panel_top_set(*st);
    EXPECT_EQ(f.form1_view.Qv_panel_B.top, 470 - 60 - 1);
    EXPECT_EQ(f.form1_view.Qv_panel_B.left + f.form1_view.Qv_panel_B.width, f.form1_view.j_panel.left + f.form1_view.j_panel.width);
    EXPECT_EQ(f.form1_view.qv_panel.top, (batch ? 420 : 600) - 40 - 1) << batch;
  }
}

// Elements of property 100 whose lowest first-four-node y is `low`, or of another property.
void burner_case(State& st, double low, std::int32_t property) {
  run_script(st, "node,1,0," + core::float_to_str(low) + ",0\nnode,2,10,80,0\nnode,3,10,90,0\nnode,4,0,90,0\n"
                 "elem,1,2,3,4\nend\n");
  st.model.elem_attr[1][1] = property;
}

TEST(ExchangerPanels, JoinPanelOfferedForALowBurnerCase) {
  const struct {
    double low;
    std::int32_t property;
    bool shown;
  } cases[] = {{59.5, 100, true}, {60, 100, false}, {10, 99, false}, {-5, 100, true}};
  for (const auto& c : cases) {
    auto st = fresh_state();
    burner_case(*st, c.low, c.property);
    auto& f = st->forms.form1_params;
    f.torikomi.visible = false;
    f.torikomi_2.visible = true;
    EXPECT_TRUE(heatx::case_check(*st));
    EXPECT_EQ(f.torikomi.visible, c.shown) << c.low << " " << c.property;
    EXPECT_EQ(f.torikomi_2.visible, c.shown) << c.low << " " << c.property;
  }
}

// The folder with a heat result, the two models' parameter files as asked, and the stress deck
// name set as the joined save sets it.
struct Copies {
  std::string dir;
  std::unique_ptr<State> st;
  explicit Copies(const std::string& name, const std::string& suffix) : dir(test_temp_dir(name)), st(fresh_state()) {
    st->post.data_file = win(dir + "/cur_NEiH.nas");
    st->post.data_file_2 = win(dir + "/curjoin_NEiS.nas");
    st->forms.form1_menus.fname_genzai.caption = "cur_.tvx";
    st->forms.form1_build.fname_torikomi.caption = "join_.tvx";
    st->forms.form13.Para_Edit_E.set_text(suffix);
  }
  std::string path(const std::string& n) const { return dir + "/" + n; }
};

TEST(ExchangerPanels, ParameterCopiesPreferTheCurrentModel) {
  Copies c("gt_copies_current", "_p.csv");
  // Both models have both files: the current model's win; the lines get CR LF.
  write_text(c.path("cur_p.csv"), "a,1\nb,2");
  write_text(c.path("join_p.csv"), "joined\r\n");
  write_text(c.path("cur_pam.txt"), "pam,current\r\n");
  write_text(c.path("join_pam.txt"), "pam,joined\r\n");
  heatx::GT_para_hozon(*c.st);
  EXPECT_EQ(slurp(c.path("curjoin_p.csv")), "a,1\r\nb,2\r\n");
  EXPECT_EQ(slurp(c.path("curjoin_pam.txt")), "pam,current\r\n");
  EXPECT_TRUE(c.st->plat.dialogs.shown.empty());
  // The filter bar's hidden list holds the lines of the last copy only (the two lines of the
  // first are replaced).
  const auto& held = c.st->forms.form4.memo_macro_3;
  EXPECT_EQ(held.items.items(), std::vector<std::string>{"pam,current"});
  EXPECT_FALSE(held.visible);
}

TEST(ExchangerPanels, ParameterCopiesFallBackToTheJoinedModel) {
  Copies c("gt_copies_joined", "");
  // An empty suffix looks for the bare stems: nothing is there, nothing copied.
  write_text(c.path("join_pam.txt"), "pam,joined\r\n");
  heatx::GT_para_hozon(*c.st);
  EXPECT_EQ(slurp(c.path("curjoin_pam.txt")), "pam,joined\r\n");
  EXPECT_FALSE(std::filesystem::exists(c.path("curjoin")));
  EXPECT_TRUE(c.st->plat.dialogs.shown.empty());
}

TEST(ExchangerPanels, CopyFailuresAreReportedAndLeaveNoHalfFile) {
  const std::string dir = test_temp_dir("gt_copy_fail");
  auto st = fresh_state();
  write_text(dir + "/old.txt", "old\r\n");
  write_text(dir + "/src.txt", "x\r\n");
  std::filesystem::create_directory(dir + "/folder.txt");
  const struct {
    const char* from;
    const char* to;
    const char* names;  // the file the message names
  } cases[] = {{"missing.txt", "old.txt", "missing.txt"},
               {"folder.txt", "old.txt", "folder.txt"},
               {"src.txt", "nofolder/t.txt", "t.txt"},
               {"src.txt", "folder.txt", "folder.txt"}};
  for (const auto& c : cases) {
    st->plat.dialogs.shown.clear();
    EXPECT_FALSE(heatx::copyfile(*st, win(dir + "/" + c.from), win(dir + "/" + c.to))) << c.from;
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << c.from;
    const std::string& said = st->plat.dialogs.shown.back().text;
    EXPECT_EQ(said.rfind("エラー", 0), 0u) << said;
    EXPECT_NE(said.find(c.names), std::string::npos) << said;
    EXPECT_EQ(slurp(dir + "/old.txt"), "old\r\n") << c.from;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/nofolder"));
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/folder.txt"));
  // Nothing but the fixtures is left in the folder (no temporary of a refused write).
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 3);
}

// Design data whose pipe rows the evaluator names: row 1 minor 10 / major 14, row 2 12 / 16; a
// straight row of 5 at pitch 20 and a bent row of 3 at pitch 20 reaching 25 up.
std::unique_ptr<State> pipe_state() {
  auto st = fresh_state();
  st->post.Qv_data_on = true;
  const std::pair<int, double> values[] = {{14, 20}, {948, 28}, {26, 24}, {949, 32}, {12, 5},
                                           {13, 20}, {24, 3},   {25, 20}, {28, 25}};
  for (const auto& [slot, v] : values) heatx::qv(*st, slot) = v;
  return st;
}

TEST(ExchangerPanels, PipeValuesByName) {
  auto st = pipe_state();
  // Bent row: pitches 20, 20 centred over 4 x 20: h = (80 - 40) / 2 = 20, x of pipe j = 20 + 20 (j - 1);
  // height sqrt(25^2 - 20^2) = 15.
  const struct {
    const char* name;
    double value;
  } cases[] = {{"dpipe_ge_cho_qv_ovant", 28},  {"DPIPE_UE_CHO_QV_OVANT", 32}, {"upipe_xy_qv[1][1]", 20},
               {"upipe_xy_qv[3][1]", 60},      {"UPIPE_XY_QV[2][2]", 15},     {"upipe_xy_qv[2][1]*2", 80}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(script::Buf_To_Float(*st, 0, c.name), c.value) << c.name;
    EXPECT_FALSE(st->script_error) << c.name;
  }
  // The fin thickness widens the negated rows of wide sections: 2 x (14 + 0.5).
  heatx::qv(*st, 290) = -0.5;
  heatx::qv(*st, 2) = 3;
  EXPECT_DOUBLE_EQ(script::Buf_To_Float(*st, 0, "dpipe_ge_cho_qv_ovant"), 29);
}

TEST(ExchangerPanels, PipeValuesOutsideTheRowAreUndefined) {
  // A pipe past the bent row's count, and any pipe while the row is empty, are no such names.
  for (const double pipes : {3.0, 0.0}) {
    auto st = pipe_state();
    heatx::qv(*st, 24) = pipes;
    const std::string name = pipes > 0 ? "upipe_xy_qv[4][1]" : "upipe_xy_qv[1][1]";
    run_script(*st, "変数,a," + name + "\nend\n");
    EXPECT_TRUE(st->script_error) << name;
    EXPECT_FALSE(has_message(*st, "利用できません")) << name;
  }
  // A bent row too wide for its pitch: the placement error, value 0.
  auto st = pipe_state();
  heatx::qv(*st, 28) = 10;
  EXPECT_DOUBLE_EQ(script::Buf_To_Float(*st, 0, "upipe_xy_qv[1][2]"), 0);
  EXPECT_TRUE(has_message(*st, "ピッチが短いため、配置困難です"));
}

}  // namespace
