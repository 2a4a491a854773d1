// The selected-entity list window: node and element lists of the filter selection, counts and
// cut marks, order, captions in both languages, the copies, the CSV export and its headings.
#include "mesh/entity_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/view_state.h"
#include "gui/widgets.h"
#include "mesh/selection_fixture.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_status.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"

namespace {

using namespace selection_test;
using Lines = std::vector<std::string>;

struct EntityList : ::testing::Test {
  std::unique_ptr<State> st;
  void make(bool english, int capacity = 2000) {
    st = make_test_state(capacity, english);
    clear_model(*st);
    mesh::FormCreate_6(*st);
    st->forms.form6.visible = true;
    st->forms.form11.visible = false;
    st->forms.form2.visible = false;
  }
  void SetUp() override { make(false); }
  void flag_all_nodes() {
    for (std::int32_t i = 1; i <= st->model.node_count; ++i) st->model.node_flag[std::size_t(i)][1] = 1;
  }
  void flag_all_elems() {
    for (std::int32_t e = 1; e <= st->model.elem_count; ++e) st->model.elem_flag[std::size_t(e)][1] = 1;
  }
  const Lines& node_lines() { return st->forms.form6.ListBox_NXYZ.items.items(); }
  const Lines& elem_lines() { return st->forms.form6.ListBox_Elem.items.items(); }
};

TEST_F(EntityList, CutNodeListIsMarkedInBothLanguages) {
  for (bool english : {false, true}) {
    make(english);
    for (int n = 1; n <= 1500; ++n) add_node(*st, n, n, 0, 0);
    flag_all_nodes();
    mesh::jyouhou_list(*st);
    auto& f6 = st->forms.form6;
    EXPECT_EQ(node_lines().size(), 1000u);
    EXPECT_EQ(f6.Edit_n.text(), "1500");
    EXPECT_EQ(f6.Edit_n.color, core::RColor(255, 225, 225));
    EXPECT_EQ(f6.ListBox_NXYZ.color, core::RColor(210, 210, 210));
    EXPECT_TRUE(f6.Panel_jn.visible);
    EXPECT_EQ(f6.Panel_jn2.visible, !english);
    EXPECT_EQ(f6.caption, english ? "Node and Element Data List  Part of Node Data" : "要素・節点選択  リスト表示  一部節点のみ");
    EXPECT_EQ(f6.Panel_jn.caption, english ? "Showing Part of Data" : "一部表示");
    EXPECT_EQ(f6.zahyou_p.caption, english ? "Global" : "全体系");
    EXPECT_EQ(f6.zahyou_p.font.color, gui::clBlue);
    EXPECT_EQ(f6.Edit_e.text(), "0");
    EXPECT_FALSE(f6.Panel_JE.visible);
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, "  1500");
  }
}

TEST_F(EntityList, NodeOrderByTheOrderBox) {
  add_node(*st, 11, 1, 0, 0);
  add_node(*st, 12, 3, 0, 0);
  add_node(*st, 13, 3, 0, 0);
  add_node(*st, 14, 2, 0, 0);
  flag_all_nodes();
  auto first_numbers = [&] {
    std::string out;
    for (const auto& l : node_lines()) out += l.substr(0, 6) + " ";
    return out;
  };
  struct Case {
    const char* order;
    const char* numbers;
  };
  const Case cases[] = {
      {"-X (Ｒ)", "000013 000012 000014 000011 "},
      {"X (Ｒ)", "000011 000014 000013 000012 "},
      {"-Node", "000014 000013 000012 000011 "},
      {"**", "000011 000012 000013 000014 "},  // no key: model order
  };
  for (const auto& c : cases) {
    st->forms.form6.Combo_nxyz.set_text(c.order);
    mesh::jyouhou_list(*st);
    EXPECT_EQ(first_numbers(), c.numbers) << c.order;
  }
  // "Data" while the post-processing panel is hidden returns to "Node".
  st->forms.form6.Combo_nxyz.set_text("-Data");
  EXPECT_EQ(mesh::nxyz_set(*st), 4);
  EXPECT_EQ(st->forms.form6.Combo_nxyz.text(), "Node");
}

TEST_F(EntityList, LineFormatsSettingsAndSeparators) {
  auto& f6 = st->forms.form6;
  add_node(*st, 12, 0, 2, 1.5);
  flag_all_nodes();
  f6.Edit3.set_text("3");
  mesh::jyouhou_list(*st);
  EXPECT_EQ(f6.Edit3.text(), "2");
  EXPECT_EQ(node_lines(), (Lines{"000012," + core::henkan_xxx_keta_e2(0, 10, 2) + "," +
                                 core::henkan_xxx_keta_e2(2, 10, 2) + ",1.5000E+00"}));
  struct Sep {
    const char* typed;
    const char* sep;
  };
  for (const Sep& s : {Sep{"Tab", "\t"}, Sep{"TAB", "\t"}, Sep{"Comma", ","}, Sep{";", ";"}}) {
    f6.Edit7.set_text(s.typed);
    EXPECT_EQ(mesh::set_tab(*st), s.sep) << s.typed;
  }
}

TEST_F(EntityList, CylindricalAndSphericalSystems) {
  auto& f6 = st->forms.form6;
  add_node(*st, 1, 10, 0, 5);
  flag_all_nodes();
  st->output_plan.dim_scale = 10;
  st->mesh.coord_sys[0] = 11.0;
  mesh::jyouhou_list(*st);
  EXPECT_EQ(f6.zahyou_p.caption, "円筒系");
  EXPECT_EQ(f6.zahyou_p.font.color, gui::clRed);
  EXPECT_EQ(f6.Panel17.caption, "R");
  EXPECT_EQ(f6.Panel18.caption, "θ");
  EXPECT_EQ(f6.Panel19.caption, "Z");
  EXPECT_EQ(node_lines(), (Lines{"000001," + core::henkan_xxx_keta_e2(1, 10, 2) + "," +
                                 core::henkan_xxx_keta_e2(0, 10, 2) + "," + core::henkan_xxx_keta_e2(0.5, 10, 2)}));
  // A spherical system lists its nodes in global coordinates and says so.
  st->mesh.coord_sys[0] = 12.0;
  mesh::jyouhou_list(*st);
  EXPECT_EQ(node_lines().size(), 1u);
  EXPECT_EQ(f6.zahyou_p.caption, "全体系（球座標系は未対応）");
}

TEST_F(EntityList, ElementLinesEndWithTheSeparator) {
  for (int n = 1; n <= 8; ++n) add_node(*st, n, n, 0, 0);
  add_elem(*st, {1, 2, 3, 3, 4, 5, 6, 6}, 2, 3, 4);  // a wedge with repeated corners
  st->model.elem_attr[1][0] = 6;
  flag_all_elems();
  mesh::jyouhou_list(*st);
  EXPECT_EQ(elem_lines(), (Lines{"000001,000002,000003,000004,000001,000002,000003,000004,000005,000006,"}));
  // With the script window shown every element lists ten slots.
  st->forms.form2.visible = true;
  mesh::jyouhou_list(*st);
  EXPECT_EQ(elem_lines()[0].size(), std::size_t(14 * 7));
  // The copy of the wedge's nodes takes its six corners, whatever the script window shows, and
  // of the separator after the last one only the last character goes.
  auto& f6 = st->forms.form6;
  f6.Edit7.set_text("; ");
  f6.pne.click();
  f6.pcopy_e.click();
  EXPECT_EQ(f6.Memo_Elist.lines.items(), (Lines{"000001; 000002; 000003; 000004; 000005; 000006;"}));
}

TEST_F(EntityList, CopiesTakeTheChosenColumnsOfTheListedRows) {
  auto& f6 = st->forms.form6;
  add_node(*st, 12, 0, 0, 1.5);
  flag_all_nodes();
  mesh::jyouhou_list(*st);
  // No column chosen: the prompt, nothing copied.
  st->plat.clipboard.text = "old";
  f6.pcopy_n.click();
  EXPECT_EQ(st->plat.clipboard.text, "old");
  EXPECT_EQ(f6.Panel13.caption, "X,Y,Z いずれかを押し(複数可)　次にコピーを押します");
  f6.pnode.click();
  f6.pz.click();
  f6.pcopy_n.click();
  EXPECT_EQ(f6.Memo_NList.lines.items(), (Lines{"000012,1.5000E+00"}));
  EXPECT_EQ(st->plat.clipboard.text, "000012,1.5000E+00\r\n");
  EXPECT_EQ(f6.pcopy_n.bevel_outer, 1);
  // A longer separator stands whole between the columns; of the one after the last column only
  // its last character goes. A double-byte separator is one character, an empty one is nothing.
  struct Sep {
    const char* typed;
    const char* line;
  };
  for (const Sep& s : {Sep{"; ", "000012; 1.5000E+00;"}, Sep{"\x81\x41", "000012\x81\x41" "1.5000E+00"},
                       Sep{"::\x81\x41", "000012::\x81\x41" "1.5000E+00::"}, Sep{"", "0000121.5000E+00"}}) {
    f6.Edit7.set_text(s.typed);
    f6.pnode.click();
    f6.pz.click();
    f6.pnode.click();
    f6.pz.click();
    f6.pcopy_n.click();
    EXPECT_EQ(f6.Memo_NList.lines.items(), (Lines{s.line})) << s.typed;
  }
  // A stop request left by a script run that failed before the copy does not empty it: the node
  // copy, the column copies and the element copy each take their lines.
  add_elem(*st, {12, 12});
  flag_all_elems();
  mesh::jyouhou_list(*st);
  struct Copy {
    gui::Panel* toggle;  // the column chosen first, or none
    gui::Panel* button;
    gui::Memo* memo;
    std::string line;
  } copies[] = {{&f6.pnode, &f6.pcopy_n, &f6.Memo_NList, "000012"},
                {nullptr, &f6.Panel16, &f6.Memo_NList, "000012"},
                {&f6.pe, &f6.pcopy_e, &f6.Memo_Elist, "000001"},
                {nullptr, &f6.Panel21, &f6.Memo_Elist, "000001"}};
  f6.Edit7.set_text(",");
  for (const Copy& c : copies) {
    mesh::jyouhou_list(*st);  // every column raised
    if (c.toggle != nullptr) c.toggle->click();
    c.memo->lines.clear();
    st->stop_flag = true;
    c.button->click();
    EXPECT_EQ(c.memo->lines.items(), (Lines{c.line})) << c.line;
    EXPECT_FALSE(st->stop_flag) << c.line;
  }
}

TEST_F(EntityList, ElementCopyOfACutListTakesTheLowestNumbersOfTheWholeSelection) {
  make(false, 4000);
  add_node(*st, 1, 0, 0, 0);
  add_node(*st, 2, 1, 0, 0);
  for (int e = 1; e <= 3000; ++e) {
    add_elem(*st, {1, 2});
    st->model.elem_attr[std::size_t(e)][4] = 5000 - e;  // later elements have lower numbers
  }
  flag_all_elems();
  mesh::jyouhou_list(*st);
  auto& f6 = st->forms.form6;
  ASSERT_EQ(elem_lines().size(), 1000u);
  EXPECT_TRUE(f6.Panel_JE.visible);
  EXPECT_TRUE(f6.Panel_je2.visible);
  f6.pe.click();
  st->view.men_sort_req = 0;
  f6.pcopy_e.click();
  // The copy sorted the whole selection in the face list's arrays, which must sort again.
  EXPECT_EQ(st->view.men_sort_req, 1);
  // The list shows the first 1000 selected elements (numbers 4000 up to 4999); the copy takes as
  // many lines, the 1000 lowest numbers of all 3000 selected (2000 up to 2999), in order.
  EXPECT_EQ(elem_lines().front().substr(0, 6), "004000");
  const auto& copy = f6.Memo_Elist.lines.items();
  ASSERT_EQ(copy.size(), 1000u);
  for (std::size_t r = 0; r < copy.size(); ++r) EXPECT_EQ(copy[r], core::Num_keta(std::int32_t(2000 + r), 6)) << r;
}

TEST_F(EntityList, CsvHeadingCommandAndExport) {
  st = make_work_folder_state("entity_list_csv", false);
  clear_model(*st);
  mesh::FormCreate_6(*st);
  auto& f6 = st->forms.form6;
  f6.visible = true;
  st->forms.form11.visible = false;
  add_node(*st, 7, 1, 2, 3);
  flag_all_nodes();
  EXPECT_EQ(run_line(*st, "節点選択,head,1,\"Case1\""), "CSV ヘッダ設定 1 行目 　出力=Case1");
  EXPECT_EQ(run_line(*st, "節点選択,head,2,\"item\""), "CSV ヘッダ設定 2 行目 　出力=");
  // A heading number outside 1 to 3, or the word node, stores nothing: the line gets one empty
  // message, which does not stop the run.
  const auto& list = st->forms.form2.ListBox_Process.items;
  for (const char* line : {"節点選択,head,5,\"x\"", "節点選択,head,0,\"x\"", "節点選択,head,-1,\"x\"",
                           "節点選択,head,node,\"x\""}) {
    const std::size_t before = list.size();
    EXPECT_EQ(run_line(*st, line), "") << line;
    EXPECT_EQ(list.size(), before + 1) << line;
    EXPECT_FALSE(st->script_error) << line;
  }
  EXPECT_TRUE(st->mesh.sel.csv_head[3].empty());
  EXPECT_EQ(st->mesh.sel.csv_head[1], "\"Case1\"");
  f6.pnode.click();
  f6.px.click();
  st->gui.queued_save_files.push_back("C:\\TOLVATEMP\\nodes.csv");
  f6.pcopy_ncsv.click();
  const auto bytes = platform::read_file(st->plat, "C:\\TOLVATEMP\\nodes.csv");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, "Case1\r\n節点番号  X  \r\n000007," + core::henkan_xxx_keta_e2(1, 10, 2) + "\r\n");
  EXPECT_EQ(f6.pcopy_ncsv.font.color, core::RColor(0, 255, 255));
  // A folder that does not exist: no file, a message, the CSV button not marked.
  st->gui.queued_save_files.push_back("C:\\NO_SUCH_FOLDER\\nodes.csv");
  const std::size_t shown = st->plat.dialogs.shown.size();
  f6.pcopy_ncsv.click();
  EXPECT_FALSE(platform::file_exists(st->plat, "C:\\NO_SUCH_FOLDER\\nodes.csv"));
  ASSERT_EQ(st->plat.dialogs.shown.size(), shown + 1);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, "エラー　CSVファイルを書き込めませんでした: C:\\NO_SUCH_FOLDER\\nodes.csv");
  // Cancelled: nothing written, nothing said.
  f6.pcopy_ncsv.click();
  EXPECT_EQ(st->plat.dialogs.shown.size(), shown + 1);
}

TEST_F(EntityList, ResultItemAndCaptionsWithThePostPanel) {
  auto& f6 = st->forms.form6;
  st->forms.form11.visible = true;
  st->forms.form3.visible = false;
  add_node(*st, 1, 0, 0, 0);
  flag_all_nodes();
  mesh::jyouhou_list(*st);
  EXPECT_TRUE(f6.pk.visible);
  EXPECT_TRUE(f6.panel_keikokun.visible);
  EXPECT_EQ(f6.caption, "要素・節点選択  リスト表示 -未設定");
  // No item set (a build or a load left none): the values held belong to no item, none listed.
  EXPECT_EQ(std::count(node_lines()[0].begin(), node_lines()[0].end(), ','), 3) << node_lines()[0];
  f6.post_koumoku_combo.set_text("SX");
  f6.post_koumoku_combo.click();
  EXPECT_EQ(f6.pk.caption, "SX");
  EXPECT_EQ(f6.Panel20.caption, "SX");
  mesh::jyouhou_list(*st);
  EXPECT_FALSE(f6.panel_keikokun.visible);
  EXPECT_EQ(node_lines()[0].substr(node_lines()[0].size() - 12, 2), ", ");
}

// What the window asks of the post panel and the main window, in order.
std::vector<std::string> g_asked;

// Choosing a result item has the post panel compute its values (under the panel lock) and
// raise its contour button; the rebuild redraws the surface set while the surface display is
// on and refreshes the lists otherwise; a refresh that listed rows asks for a new face sort;
// closing the window unchecks its menu item.
TEST_F(EntityList, ResultItemRebuildAndCloseGoThroughTheOtherWindows) {
  auto& f6 = st->forms.form6;
  auto& sl = st->settings.slots;
  sl.n_atai_set = [](State& s, std::int32_t jj) {
    g_asked.push_back("values " + std::to_string(jj) + " lock " + std::to_string(s.script.run.panel_lock) + " " +
                      s.forms.form11.post_koumoku_combo.text());
  };
  sl.bunpu_on = [](State&, std::int32_t on) { g_asked.push_back("contour " + std::to_string(on)); };
  sl.push_surface = [](State&, std::int32_t b) { g_asked.push_back("surface " + std::to_string(b)); };
  st->forms.form11.visible = true;
  add_node(*st, 1, 0, 0, 0);
  f6.post_koumoku_combo.set_text("SX");
  f6.post_koumoku_combo.click();
  EXPECT_EQ(g_asked, (Lines{"values 6 lock 1 SX", "contour 0"}));
  EXPECT_EQ(st->script.run.panel_lock, 0);
  struct Case {
    bool blue, red, flagged;
    Lines asked;
    std::size_t rows;
    std::uint8_t sort;
  } cases[] = {{false, false, true, {}, 1, 1}, {false, false, false, {}, 0, 0},
               {true, false, true, {"surface 100"}, 0, 0}, {false, true, true, {"surface 100"}, 0, 0}};
  for (const Case& c : cases) {
    g_asked.clear();
    st->model.node_flag[1][1] = c.flagged ? 1 : 0;
    f6.ListBox_NXYZ.items.clear();
    st->view.men_sort_req = 0;
    st->forms.form1_panels.surface_blue.bevel_outer = c.blue ? gui::bvLowered : gui::bvRaised;
    st->forms.form1_panels.surface_red.bevel_outer = c.red ? gui::bvLowered : gui::bvRaised;
    const std::uint32_t t0 = st->plat.clock->now_ms();
    f6.Panel10.click();
    EXPECT_EQ(st->plat.clock->now_ms() - t0, 300u) << "the working look is held 0.1 s and 0.2 s";
    EXPECT_EQ(g_asked, c.asked) << c.blue << c.red;
    EXPECT_EQ(node_lines().size(), c.rows) << c.blue << c.red;
    EXPECT_EQ(st->view.men_sort_req, c.sort) << c.blue << c.red;
    EXPECT_EQ(f6.Panel10.bevel_outer, gui::bvRaised);
  }
  // The node-number header shows the same working look while it copies; the X header does not.
  st->forms.form1_panels.surface_blue.bevel_outer = gui::bvRaised;
  st->forms.form1_panels.surface_red.bevel_outer = gui::bvRaised;
  std::uint32_t t0 = st->plat.clock->now_ms();
  f6.Panel16.click();
  EXPECT_EQ(st->plat.clock->now_ms() - t0, 300u);
  EXPECT_EQ(f6.Panel10.bevel_outer, gui::bvRaised);
  t0 = st->plat.clock->now_ms();
  f6.Panel17.click();
  EXPECT_EQ(st->plat.clock->now_ms() - t0, 0u);
  st->forms.form1_params.jyouhou_h.checked = true;
  f6.close();
  EXPECT_FALSE(st->forms.form1_params.jyouhou_h.checked);
}

}  // namespace
