// The buffer join: the kept copy and its restore, the import-panel command, the capture of the
// imported model, the comparison grid and the dimension check.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_params.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "heatx/design_values.h"
#include "heatx/join_rows.h"
#include "heatx/join_state.h"
#include "heatx/join_store.h"
#include "join_fixture.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/result_load.h"
#include "support/source_dir.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "support/run_script.h"

namespace {

using namespace join_test;

// Fills the first four items as the script reader would for the panel command, so a test can call
// torikomi directly. Item 2 stays blank; i1 is the mode text and i3 the fin count difference,
// which ends up in slot 8 of the current model's counts.
void command_items(State& st, const std::string& i1, const std::string& i3) {
  st.script.script_items[0] = "取込パネル";
  st.script.script_items[1] = i1;
  st.script.script_items[2] = "";
  st.script.script_items[3] = i3;
}

TEST(JoinKeep, RestoreBringsBackTheModelExactly) {
  auto st = join_state();
  // The restore is judged by comparing two snapshots, so a table that the test changes but the
  // restore leaves out shows up as a difference instead of passing unnoticed.
  build_body(*st);
  auto& m = st->model;
  // A second-order element and per-element values come back whole.
  add_elem(*st, {1, 301, 302, 2, 5001, 5002, 5003, 5004, 5005, 5006}, 7);
  // Each row gets its own pair of values, for example 3 and -3 in row 3, so a copy that is shifted
  // by a row cannot look right.
  for (std::int32_t e = 1; e <= m.elem_count; ++e) m.node_vec[std::size_t(e)][0] = e, m.node_vec[std::size_t(e)][1] = -e;
  ASSERT_TRUE(heatx::elem_node_keep(*st));
  // Taken after the keep, so the snapshot describes the model exactly as the copy saw it and also
  // holds whatever the keep itself may have changed.
  const Snapshot before = snap(*st);
  // A rebuild changes everything the copy holds.
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_xyz[std::size_t(k)][1] += 7, m.node_num[std::size_t(k)] += 20000;
  m.elem_conn[1][9] = 99;
  m.elem_attr[2][1] = 55;
  // Lowering both counts makes the restore take them from the copy. If it used the counts now in
  // the model, the last three nodes and the elements after the second would stay lost.
  m.node_count -= 3;
  m.elem_count = 2;
  heatx::elem_node_modoshi(*st);
  EXPECT_EQ(snap(*st), before) << first_difference(snap(*st), before);
  // Restoring node_num is not enough, because lookups go through a number-to-index table. This
  // loop fails if that table is not rebuilt together with the rows.
  for (std::int32_t k = 1; k <= m.node_count; ++k) EXPECT_EQ(heatx::node_idx(*st, m.node_num[std::size_t(k)]), k);
  // The loop above renumbered node 1 to 20001. Looking that number up must give 0, the answer for
  // a number that is not in the model.
  EXPECT_EQ(heatx::node_idx(*st, 20001), 0) << "a number of the rebuilt model is gone";
}

// Checks the limit of the kept copy, which lies in the same tables as the model, behind the row
// offset ie_max. Model row k goes to row ie_max + k, so the larger of the two counts decides
// whether the copy fits.
TEST(JoinKeep, FitsOnlyWhenNodesAndElementsFit) {
  struct Case {
    int delta;  // row offset beyond the largest one that fits
    bool fits;
  } cases[] = {{0, true}, {1, false}, {-5, true}};
  for (const auto& c : cases) {
    auto st = join_state(1000, 3000);
    build_body(*st);
    // More elements than nodes: the element rows decide.
    for (int k = 0; k < 40; ++k) add_elem(*st, {1, 2}, 3);
    ASSERT_GT(st->model.elem_count, st->model.node_count);
    // The body has 28 elements and the loop adds 40, which makes 68. With delta 0 the offset is
    // 2932 and the last element lands on row 3000, which still fits; delta 1 would need row 3001.
    const std::int32_t ie = 3000 - st->model.elem_count + c.delta;
    st->join.ie_max = ie;
    EXPECT_EQ(heatx::elem_node_keep(*st), c.fits) << c.delta;
    // The first kept row holds node number 1 if the copy was made. On a refusal it must not, so
    // the capacity is tested before anything is written.
    EXPECT_EQ(st->model.node_num[std::size_t(ie + 1)] == 1, c.fits) << c.delta;
  }
}

TEST(JoinCommand, ShowsThePanelKeepsTheModelAndCountsIt) {
  auto st = join_state();
  build_body(*st);
  // The leading "12" of the main script's name is what enables the panel and the keep. The same
  // body under the name body.kzt gets a disabled panel and no copy.
  st->script.run.macro_file[0] = "C:\\w\\12body.kzt";
  command_items(*st, "1", "2");
  heatx::torikomi(*st, 1);
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  EXPECT_TRUE(has_message(*st, " 取込パネル表示　節点数=49  要素数= 28  フィン開始番号= 100000 フィン枚数とＢ節点の差=2"));
  const auto& f1 = st->forms;
  EXPECT_TRUE(f1.form1_params.torikomi.visible);
  EXPECT_TRUE(f1.form1_params.torikomi.enabled);
  EXPECT_TRUE(f1.form1_build.naka.visible);
  EXPECT_EQ(f1.form1_panels.torikomi_panel.width, 136);
  EXPECT_EQ(f1.form1_params.torikomi_2.caption, "no_show");
  // Indexed by count slot: 1 nodes, 2 elements, 3 first fin number, 4 length, 5 fins, 8 the
  // difference passed as item 3. Slots 6 and 7 are placeholders that the loop below skips.
  const double expect[] = {0, 49, 28, 100000, 100, 10, 0, 0, 2};
  for (int s : {1, 2, 3, 4, 5, 8}) EXPECT_DOUBLE_EQ(heatx::bcount(*st, 0, s), expect[s]) << s;
  // The row offset here is 1000, so the kept copy of the first node stands in row 1001.
  EXPECT_EQ(st->model.node_num[1001], 1) << "the current model is kept";
  EXPECT_EQ(f1.form1_build.StringGrid2.cell(2, 1), "0") << "row 1 of the grid: the body's lowest y";
  EXPECT_EQ(f1.form1_build.StringGrid2.cell(3, 1), "25") << "its highest y";
  // The controls all stand on the inner panel, which the command sizes: the outer panel wraps
  // it, each shown control lies inside it, and the restore button fills the space between the
  // two placements.
  const auto& inner = f1.form1_panels.torikomi_panel;
  const auto& outer = f1.form1_params.torikomi;
  ASSERT_EQ(inner.parent, &outer);
  EXPECT_TRUE(inner.visible);
  // The inner panel's left offset is counted twice, which means the outer panel leaves the same
  // margin on both sides.
  EXPECT_EQ(outer.width, inner.width + 2 * inner.left);
  EXPECT_LE(inner.top + inner.height, outer.height);
  const gui::Control* const controls[] = {&f1.form1_build.Label5,     &f1.form1_params.Label_gyakunen, &f1.form1_choices.CheckBox1,
                                          &f1.form1_menus.hida,       &f1.form1_menus.migi,            &f1.form1_build.ComboBox10,
                                          &f1.form1_build.Edit43,     &f1.form1_build.label27,         &f1.form1_build.naka};
  for (const gui::Control* c : controls) {
    EXPECT_EQ(c->parent, &inner) << c->name();
    // Hidden controls may keep any position, so their bounds are not tested. Label_gyakunen is
    // left out of the bounds test too, but its parent is still checked.
    if (c->visible && c != &f1.form1_params.Label_gyakunen)
      EXPECT_TRUE(c->left >= 0 && c->top >= 0 && c->left + c->width <= inner.width && c->top + c->height <= inner.height)
          << c->name() << " lies inside the inner panel";
  }
  EXPECT_TRUE(f1.form1_menus.hida.visible && f1.form1_menus.migi.visible && f1.form1_choices.CheckBox1.visible);
  // The button starts where hida ends and, by the next check, ends where migi starts. Moving or
  // resizing one of the three without the others opens a gap or an overlap.
  EXPECT_EQ(f1.form1_build.naka.left, f1.form1_menus.hida.left + f1.form1_menus.hida.width);
  EXPECT_EQ(f1.form1_build.naka.left + f1.form1_build.naka.width, f1.form1_menus.migi.left);
  EXPECT_EQ(f1.form1_build.naka.top, f1.form1_menus.hida.top);
  // The file-name panels stand on the comparison panel, right of the grid, the current data's
  // name between the title and the imported data's name.
  for (const gui::Control* c : {static_cast<const gui::Control*>(&f1.form1_build.fname_t), static_cast<const gui::Control*>(&f1.form1_menus.fname_genzai),
                                static_cast<const gui::Control*>(&f1.form1_build.fname_torikomi)}) {
    EXPECT_EQ(c->parent, &f1.form1_params.torikomi_2) << c->name();
    EXPECT_TRUE(c->visible) << c->name();
    EXPECT_LE(c->left + c->width, f1.form1_params.torikomi_2.width) << c->name();
  }
  EXPECT_EQ(f1.form1_menus.fname_genzai.top, f1.form1_build.fname_t.top + f1.form1_build.fname_t.height);
  EXPECT_EQ(f1.form1_build.fname_torikomi.top, f1.form1_menus.fname_genzai.top + f1.form1_menus.fname_genzai.height);
}

// Covers the ways the command can end without showing a working panel. The first two cases stop
// the script with an error, the other two let it go on.
TEST(JoinCommand, RefusesAndInforms) {
  struct Case {
    const char* name;
    // With offset 40 the body's 49 nodes would run into the rows reserved for the copy. With 5980
    // the model itself stays below the offset, but its copy would have to reach row 6029.
    std::int32_t ie;
    const char* script0;
    bool design;
    // Matters when there is no design data: "0" reports that the panel is not shown, while "1"
    // skips the panel without a word.
    const char* item1;
    const char* message;  // empty: none
    bool error;
  } cases[] = {
      {"over the row offset", 40, "C:\\w\\12body.kzt", true, "1", "エラー　適応上限を超えています　要素・節点数　上限は40　以内です", true},
      {"copy does not fit", 5980, "C:\\w\\12body.kzt", true, "1", "エラー　節点数オーバーでデータを保持できません", true},
      {"no design data", 1000, "C:\\w\\12body.kzt", false, "0", "　--QV-Ovantデータを読んでいないため　取込パネルは表示されません--　", false},
      {"no design data, mode text 1", 1000, "C:\\w\\12body.kzt", false, "1", "", false},
  };
  for (const auto& c : cases) {
    auto st = join_state(c.ie);
    build_body(*st);
    // Set after the body is built, so the missing design data affects the command under test and
    // not the building of its model.
    heatx::set_Qv_data_on(*st, c.design);
    st->script.run.macro_file[0] = c.script0;
    command_items(*st, c.item1, "0");
    heatx::torikomi(*st, 1);
    EXPECT_EQ(st->script_error, c.error) << c.name;
    if (*c.message)
      EXPECT_TRUE(has_message(*st, c.message)) << c.name;
    else
      EXPECT_TRUE(messages(*st).empty()) << c.name;
  }
}

TEST(JoinCommand, OtherScriptsShowTheDisabledPanel) {
  auto st = join_state();
  build_body(*st);
  st->script.run.macro_file[0] = "C:\\w\\body.kzt";
  command_items(*st, "1", "0");
  heatx::torikomi(*st, 1);
  EXPECT_TRUE(st->forms.form1_params.torikomi.visible);
  EXPECT_FALSE(st->forms.form1_params.torikomi.enabled);
  EXPECT_FALSE(st->forms.form1_build.naka.visible);
  // Row 1001 is where the first kept node would stand; 0 shows that the row was left untouched.
  EXPECT_EQ(st->model.node_num[1001], 0) << "nothing kept";
}

TEST(JoinCapture, StoresTheImportedModel) {
  auto st = join_state();
  keep_and_capture(*st);
  auto& m = st->model;
  // The store is a view over the state, so it reads the captured rows in place and can be made
  // again wherever a test needs it.
  heatx::ImportStore store{*st};
  // The first index picks the model: 0 is the current one, 1 the imported one. The slots mean the
  // same for both.
  EXPECT_EQ(heatx::bcount_i(*st, 1, 1), 49);
  EXPECT_EQ(heatx::bcount_i(*st, 1, 2), 28);
  EXPECT_EQ(heatx::bcount_i(*st, 1, 5), 10);
  EXPECT_DOUBLE_EQ(heatx::bcount(*st, 1, 4), 100) << "the imported model's length is kept";
  for (std::int32_t n = 1; n <= m.node_count; ++n) {
    EXPECT_EQ(store.number(n), m.node_num[std::size_t(n)]);
    for (int c = 1; c <= 3; ++c) EXPECT_DOUBLE_EQ(store.x(n, c), m.node_xyz[std::size_t(n)][c]);
    EXPECT_DOUBLE_EQ(store.value(n), m.node_vec[std::size_t(n)][4]);
  }
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t p = m.elem_attr[std::size_t(e)][1];
    // Property 1 is stored as 2 and other properties are stored unchanged, so a captured element
    // with property 1 reads 2 while one with property 3 still reads 3. The model's own table keeps
    // the 1.
    EXPECT_EQ(store.attr(e, 1), p == 1 ? 2 : p) << e;
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(store.conn(e, s), m.elem_conn[std::size_t(e)][s]);
  }
  EXPECT_EQ(st->forms.form1_build.StringGrid2.cell(0, 2), "取込");
}

// Each case spoils a model that was captured successfully and captures again. A refusal must show
// one dialog, untick the import box and leave the earlier capture as it was.
TEST(JoinCapture, RefusalsUntickAndKeepTheStore) {
  struct Case {
    const char* name;
    const char* script1;
    // Makes the result form visible. The water heater case combines this with a shell of property
    // 22.
    bool post;
    std::int32_t extra_prop;  // an added shell's property (0: none)
    bool second_order;
    const char* message;
  } cases[] = {
      {"water heater", "C:\\w\\abc.kzt", true, 22, false, "給湯熱交換器を取込むことは、できません"},
      {"flanges, name 1", "C:\\w\\1abc.kzt", false, 0, false, "給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】"},
      {"flanges, name １", "C:\\w\\１abc.kzt", false, 0, false, "給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】"},
      {"flanges, name 一", "C:\\w\\一abc.kzt", false, 0, false, "給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】"},
      {"ten-node element", "C:\\w\\abc.kzt", false, 0, true, "エラー　９・１０節点の要素を含むモデルは取込できません"},
  };
  for (const auto& c : cases) {
    auto st = join_state();
    // The first capture has to succeed, since the checks below compare the store with what it left
    // there.
    keep_and_capture(*st);
    const double before = heatx::bcount(*st, 1, 1);
    auto& m = st->model;
    if (c.extra_prop) add_elem(*st, {1, 2, 302, 301}, c.extra_prop);
    if (c.second_order) add_elem(*st, {1, 301, 302, 2, 5001, 5002, 5003, 5004, 5005, 5006}, 7);
    m.node_xyz[1][1] = 0.5;  // a changed model that a capture would record
    st->forms.form11.visible = c.post;
    // The capture looks at entry 1 of the script names, whereas the panel command tests set entry
    // 0.
    st->script.run.macro_file[1] = c.script1;
    // Dialogs from the first capture must not count, because exactly one is expected from the
    // refused one.
    st->plat.dialogs.shown.clear();
    heatx::Buffa_torikomi(*st);
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << c.name;
    EXPECT_EQ(st->plat.dialogs.shown[0].text, c.message) << c.name;
    EXPECT_FALSE(st->forms.form1_choices.CheckBox1.checked()) << c.name;
    EXPECT_DOUBLE_EQ(heatx::bcount(*st, 1, 1), before) << c.name;
    // Node 1 was moved to x = 0.5 above, so reading 0 here proves that the refusal came before any
    // node was written.
    EXPECT_DOUBLE_EQ(heatx::ImportStore{*st}.x(1, 1), 0) << c.name;
  }
  // Other script names skip the flange test.
  auto st = join_state();
  keep_and_capture(*st);
  // A name that starts with 2 shows that the flange refusal depends on the leading one, in its
  // half-width, full-width or kanji form.
  st->script.run.macro_file[1] = "C:\\w\\2abc.kzt";
  st->plat.dialogs.shown.clear();
  heatx::Buffa_torikomi(*st);
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  EXPECT_TRUE(st->forms.form1_choices.CheckBox1.checked());
}

TEST(JoinCapture, UntickClearsRowTwoButKeepsTheStore) {
  auto st = join_state();
  keep_and_capture(*st);
  auto& g = st->forms.form1_build.StringGrid2;
  // Makes sure the row was filled first; otherwise the empty cells below would prove nothing.
  ASSERT_EQ(g.cell(2, 2), "0");
  st->forms.form1_choices.CheckBox1.set_checked(false);
  heatx::Buffa_torikomi(*st);
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(g.cell(c, 2), "") << c;
  // The counts and the node rows outlive the untick, which clears the display row and nothing in
  // the store.
  EXPECT_EQ(heatx::bcount_i(*st, 1, 1), 49);
  EXPECT_EQ(heatx::ImportStore{*st}.number(1), 1);
}

TEST(JoinCapture, AResultLoadDropsTheCapture) {
  auto st = join_state();
  keep_and_capture(*st);
  ASSERT_TRUE(st->forms.form1_choices.CheckBox1.checked());
  // The load expects a Windows-style path, so the source folder is converted first. The result is
  // dereferenced directly and the test therefore relies on the conversion succeeding.
  st->post.data_file = *platform::linux_to_windows_path(std::string(tolva_source_dir()) + "/tests/data/listings/abaqus_solids.dat");
  post::Read_Result(*st);
  EXPECT_EQ(st->model.node_count, 12) << "the result's model";
  EXPECT_FALSE(st->forms.form1_choices.CheckBox1.checked());
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(st->forms.form1_build.StringGrid2.cell(c, 2), "") << c;
}

// Row 1 and 2 of the grid as given, and the fin counts of both columns.
bool grid_check(State& st, const std::vector<std::string>& r1, const std::vector<std::string>& r2, double a, double b,
           const std::string& mode) {
  auto& g = st.forms.form1_build.StringGrid2;
  // Column c takes entry c - 1 of its row, so both vectors need nine entries.
  g.set_size(10, 3);
  for (int c = 1; c <= 9; ++c) g.set_cell(c, 1, r1[std::size_t(c - 1)]), g.set_cell(c, 2, r2[std::size_t(c - 1)]);
  heatx::set_bcount(st, 0, 5, a);
  heatx::set_bcount(st, 1, 5, b);
  st.forms.form1_build.ComboBox10.set_text(mode);
  // Cleared right before the check, so that the dialogs read afterwards come from this comparison
  // alone.
  st.plat.dialogs.shown.clear();
  return heatx::buffa_check(st, true);
}

std::vector<std::string> shown_texts(const State& st) {
  std::vector<std::string> out;
  for (const auto& s : st.plat.dialogs.shown) out.push_back(s.text);
  return out;
}

// Each case changes one aspect against the same first row and lists the exact dialogs in order. A
// difference of 0.005 in the lowest y passes and 0.02 does not. Fewer than 8 fins on either side
// fails without a dialog, and unequal fin counts matter in the separate mode but not in the
// integral one.
TEST(JoinCheck, ComparesEachColumn) {
  const std::vector<std::string> same = {"-30", "0", "46", "100", "10", "*", "3", "*", "*"};
  struct Case {
    const char* name;
    std::vector<std::string> r2;
    double a, b;
    const char* mode;
    bool ok;
    std::vector<std::string> messages;
  } cases[] = {
      {"equal", same, 10, 10, "一体", true, {}},
      {"fewer than 8 fins here", same, 7, 10, "分離", false, {}},
      {"fewer than 8 fins there", same, 10, 7, "一体", false, {}},
      {"fins differ, integral", same, 10, 12, "一体", true, {}},
      {"fins differ, separate", same, 10, 12, "分離", false, {"フィン枚数が不適切です  (1,2)=(10,12"}},
      {"heights within the tolerance", {"-30", "0.005", "46", "100", "11", "*", "3", "*", "*"}, 10, 10, "一体", true, {}},
      {"bottom and top differ", {"-30", "0.02", "47", "100", "10", "*", "3", "*", "*"}, 10, 10, "一体", false,
       {"熱交下部高さが不一致です", "熱交上部高さが不一致です"}},
      // A "*" repeats the column before: the B points are compared again as the flange width.
      {"B points differ", {"-30", "0", "46", "100", "10", "*", "4", "*", "*"}, 10, 10, "一体", false,
       {"バーナケース分割数が不一致です3,4", "バーナケースフランジ幅　（Z方向）が不一致です"}},
      {"corner radius", {"-30", "0", "46", "100", "10", "5", "3", "*", "*"}, 10, 10, "一体", false,
       {"（パラメータ入力２行目）熱交コーナーＲが不一致です"}},
  };
  for (const auto& c : cases) {
    auto st = join_state();
    EXPECT_EQ(grid_check(*st, same, c.r2, c.a, c.b, c.mode), c.ok) << c.name;
    EXPECT_EQ(shown_texts(*st), c.messages) << c.name;
    const auto& f1 = st->forms.form1_build;
    // The colour is compared when both sides have at least 8 fins; the silent refusals below that
    // make no promise about it.
    if (std::min(c.a, c.b) >= 8) {
      EXPECT_EQ(f1.StringGrid2.color, c.ok ? gui::rgb(255, 230, 230) : gui::rgb(230, 255, 255)) << c.name;
    }
  }
}

// The result is the z of node 905, here -7, when node 201 lies off the -8 line of its neighbours
// and node 905 is at y 60. Changing either condition gives -1, the value for no measured radius.
TEST(JoinCheck, CornerRadiusMeasured) {
  struct Case {
    double y201, y905;
    double expect;
  } cases[] = {{0, 60, -7}, {0, 40, -1}, {-8, 60, -1}};
  for (const auto& c : cases) {
    auto st = join_state();
    // Adds nodes 101, 201, 301, 401 and 501; k = 1 is node 201, the one whose y the case sets.
    for (int k = 0; k < 5; ++k) add_node(*st, 101 + 100 * k, 0, k == 1 ? c.y201 : -8, 0);
    add_node(*st, 905, 0, c.y905, -7);
    EXPECT_DOUBLE_EQ(heatx::define_uer(*st), c.expect) << c.y201 << " " << c.y905;
  }
}

TEST(JoinColours, PlacementPanels) {
  auto st = join_state();
  auto& f1 = st->forms;
  // An unusual colour, so that finding it on the placement panel can only come from copying the
  // inner panel's colour.
  f1.form1_panels.torikomi_panel.color = gui::rgb(1, 2, 3);
  f1.form1_menus.migi.bevel_outer = gui::bvLowered;
  f1.form1_menus.hida.bevel_outer = gui::bvRaised;
  f1.form1_choices.CheckBox1.set_checked(false);
  heatx::migi_hida_color(*st);
  // The lowered bevel marks the chosen side, which gets white text. The raised side takes the
  // panel colour, and its text is gray or black depending on the import box.
  EXPECT_EQ(f1.form1_menus.migi.font.color, gui::clWhite);
  EXPECT_EQ(f1.form1_menus.hida.color, gui::rgb(1, 2, 3));
  EXPECT_EQ(f1.form1_menus.hida.font.color, gui::clGray);
  f1.form1_choices.CheckBox1.set_checked(true);
  heatx::migi_hida_color(*st);
  EXPECT_EQ(f1.form1_menus.hida.font.color, gui::clBlack);
}

TEST(JoinSelect, ElementsOfSelectedNodes) {
  auto st = join_state();
  build_body(*st);
  auto& m = st->model;
  // The flags are cleared first so that the single node set below decides the result.
  for (std::int32_t k = 1; k <= m.node_count; ++k) m.node_flag[std::size_t(k)][1] = 0;
  m.node_flag[std::size_t(heatx::node_idx(*st, 5001))][1] = 1;  // the first bar's first node
  heatx::Eok_to_nok(*st);
  std::vector<std::int32_t> flagged;
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    if (m.elem_flag[std::size_t(e)][1]) flagged.push_back(e);
  // One selected node is enough to flag its element. Element 17 is the first bar, and no other
  // element uses node 5001.
  EXPECT_EQ(flagged, std::vector<std::int32_t>{17});
}

}  // namespace
