// The design data reader on the hand-made file of a small exchanger and on mutants of it, one
// per rule: header length by version, fixed-length fields, the reversal of rows 10-20, the
// count lines, the AST line, the pipe order, the fin lines, and files that cannot be read.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm13.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/design_reader.h"
#include "heatx/design_values.h"
#include "heatx/pipe_command.h"
#include "platform/platform.h"
#include "qui_fixture.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

using namespace heatx_test;
using heatx::qv;

bool shown(const State& st, const std::string& part) {
  for (const auto& s : st.plat.dialogs.shown)
    if (s.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(DesignReader, ReadsTheSmallExchanger) {
  auto st = fresh_state();
  const std::string dir = test_temp_dir("qui_small");
  ASSERT_TRUE(read_small(*st, dir));
  auto& t = st->heatx;
  EXPECT_EQ(t.qv_header[1], 1);
  EXPECT_DOUBLE_EQ(qv(*st, 0), 100);
  EXPECT_DOUBLE_EQ(qv(*st, 12), 3);  // tubes across, kept in the title record
  EXPECT_DOUBLE_EQ(st->output_plan.title.qui_pitch_num, 3);
  EXPECT_DOUBLE_EQ(st->output_plan.title.title_field3, 4);  // fin count
  EXPECT_DOUBLE_EQ(qv(*st, 288), 100);
  EXPECT_DOUBLE_EQ(qv(*st, 302), 80);
  EXPECT_DOUBLE_EQ(qv(*st, 912), 120);
  EXPECT_DOUBLE_EQ(qv(*st, 916), 380);
  EXPECT_DOUBLE_EQ(qv(*st, 78), 2.95);   // row 7 column 7: the larger version
  EXPECT_DOUBLE_EQ(qv(*st, 29), 0.6);    // row 3 column 6
  EXPECT_DOUBLE_EQ(qv(*st, 108), 12);    // row 10 not reversed (first value 12)
  EXPECT_DOUBLE_EQ(qv(*st, 109), 1);
  EXPECT_EQ(t.qui_blk[8].pts, 2);
  EXPECT_EQ(t.qui_blk[8].lines, 3);
  EXPECT_EQ(t.qv_line_int87, 2);
  EXPECT_EQ(t.qui_blk[7].extra, 2);
  EXPECT_DOUBLE_EQ(t.qui_blk_val[8], 40);
  EXPECT_DOUBLE_EQ(t.qui_blk_val[1], -0.5 * (100 - 2 * 20));  // computed from width and pitch
  // The token line 9001 1000 2100 640000 320000: (2.1 + 0.9) / (1.0 + 0.8), u 2, v 1; times
  // s = 300 less 273.
  EXPECT_NEAR(t.temp_grid(1, 1)[0], 3.0 / 1.8 * 300 - 273, 1e-3);
  EXPECT_NEAR(t.temp_grid(2, 2)[0], 227, 0.01);
  EXPECT_FLOAT_EQ(t.temp_grid(1, 1)[1], 2);
  EXPECT_FLOAT_EQ(t.temp_grid(1, 1)[2], 1);
  EXPECT_NEAR(t.blk_grid(2, 3, 9)[0], 227, 0.01);  // the line ending in "vend"
  EXPECT_EQ(t.qv_calc_count, 2200);
  // AST: 52 profile points, 2 fin lines, s0 = 1 (new method), F2 3.5, summary 1, 300, 2.
  EXPECT_EQ(t.fin_prof_count(), 52);
  EXPECT_FLOAT_EQ(t.fin_prof_pts[3000].w[1], 1);
  EXPECT_FLOAT_EQ(t.fin_prof_pts[3000].w[2], 3.5);
  EXPECT_DOUBLE_EQ(t.fin_param_rows[3000][1], 300);
  EXPECT_EQ(st->forms.form13.Edit2.text(), " 新解法");
  // Pipes 10, 20, 40 with base 10: extrapolated 50, means with the next 15/30/50, with the
  // previous 10/15/30; order codes 03 0m give pipe m the values of item m.
  EXPECT_EQ(st->output_plan.title.qui_grp3_n, 3);
  EXPECT_EQ(t.pipe_lay_rec(3, 2)[0], 3);
  EXPECT_EQ(t.pipe_lay_rec(3, 2)[1], 2);
  const double v[] = {10, 10, 20, 40, 50};
  for (int p = 0; p <= 4; ++p) EXPECT_DOUBLE_EQ(t.hx_row_tab[std::size_t(p)][16], v[p]) << p;
  const double next[] = {15, 30, 50}, prev[] = {10, 15, 30};
  for (int p = 1; p <= 3; ++p) {
    EXPECT_DOUBLE_EQ(t.hx_row_tab[std::size_t(p)][25], next[p - 1]) << p;
    EXPECT_DOUBLE_EQ(t.hx_row_tab[std::size_t(p)][22], prev[p - 1]) << p;
    EXPECT_DOUBLE_EQ(t.dennetu_coef[std::size_t(p)][1], 0.4 + 0.1 * p) << p;
  }
  // Fin profile: x, y, -z; point 2 is a line of 81 characters ending in "0": switched off.
  EXPECT_NEAR(t.fin_prof_pts[49].w[0], -30, 1e-5);
  EXPECT_EQ(t.fin_prof_flag[1], 0);
  EXPECT_EQ(t.fin_prof_flag[2], 1);
  EXPECT_EQ(t.fin_elem_idx[0], 49);
  EXPECT_EQ(t.fin_elem_idx[3], 52);
  EXPECT_EQ(t.fin_elem_idx[11999], 2);
  EXPECT_DOUBLE_EQ(t.fin_param_rows[1][2], 300);
  // What the main window shows.
  auto& f1 = st->forms;
  EXPECT_EQ(f1.form1_coords.RfOvant.caption, "small 読込完了");
  EXPECT_EQ(f1.form1_params.qv_vn.caption, "small");
  EXPECT_EQ(f1.form1_params.qv_time.caption, "回数=2200**");
  EXPECT_EQ(f1.form1_params.qv_time.font.color, gui::clBlue);
  EXPECT_EQ(f1.form1_params.Gyaku.caption, "正燃");
  EXPECT_EQ(f1.form1_params.Panel18.caption, "TEST 熱交換器");
  EXPECT_FALSE(f1.form1_progress.ProgressBar1.visible);
  const auto& bar = f1.form1_progress.ProgressBar1;
  EXPECT_EQ(bar.position, bar.max);  // moved to the end of its range
}

// Lines 2.. of the header that a data version keeps, the rest of the file after them.
std::vector<std::string> with_header_lines(std::vector<std::string> l, int N, const std::string& version) {
  put(l[0], 23, 9, version);
  l.erase(l.begin() + N, l.begin() + 120);
  return l;
}

// Scripts read the design values by their names ending in "_qv_ovant", the pipe-section values
// among them.
TEST(DesignReader, ScriptsReadTheDesignValuesByName) {
  auto st = fresh_state();
  const std::string dir = test_temp_dir("qui_names");
  ASSERT_TRUE(read_small(*st, dir));
  run_script(*st, "変数,w,DHABA_qv_ovant*2\n変数,n,ngedan_qv_ovant+ifmai_qv_ovant\n変数,t,q_t_qv_ovant\nend\n");
  ASSERT_FALSE(st->script_error) << messages(*st).back();
  const auto& names = st->script.names;
  auto var = [&](const char* name) { return names.script_var_values[std::size_t(names.script_var_names.find(name, names.script_var_count))]; };
  EXPECT_DOUBLE_EQ(var("w"), 200);
  EXPECT_DOUBLE_EQ(var("n"), 3 + 4);
  EXPECT_DOUBLE_EQ(var("t"), 80);
  auto other = fresh_state();
  ASSERT_TRUE(read_small(*other, test_temp_dir("qui_names_pipe")));
  run_script(*other, "変数,a,dpipe_ge_cho_qv_ovant\nend\n");
  ASSERT_FALSE(other->script_error) << messages(*other).back();
  // The pipe-section value is the row-1 section's major axis of this file's data.
  const auto& on = other->script.names;
  const double a = on.script_var_values[std::size_t(on.script_var_names.find("a", on.script_var_count))];
  EXPECT_GT(a, 0);
  EXPECT_DOUBLE_EQ(a, 2 * heatx::define_choukei(*other, -1));
}

// The second upper tube row of header line 40: its tube count, pitch and y pitch (columns 1, 2
// and 5), read by name.
TEST(DesignReader, ScriptsReadTheSecondUpperRowByName) {
  struct Case {
    const char* name;
    std::size_t column;  // of the value's 9-column field
    double value;
  } cases[] = {{"nuedan2_qv_ovant", 3, 2}, {"UPITCH2_qv_ovant", 13, 21.5}, {"ypitch2_qv_ovant", 43, 7.25}};
  auto lines = small_lines();
  for (const Case& c : cases) put(lines[39], c.column, 9, std::to_string(c.value));
  auto st = fresh_state();
  heatx::Read_Qv_data(*st, write_qui(test_temp_dir("qui_row40"), "r40.qui", lines), false);
  ASSERT_TRUE(st->post.Qv_data_on);
  for (const Case& c : cases) {
    run_script(*st, std::string("変数,v,") + c.name + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.name << ": " << messages(*st).back();
    const auto& names = st->script.names;
    EXPECT_DOUBLE_EQ(names.script_var_values[std::size_t(names.script_var_names.find("v", names.script_var_count))], c.value) << c.name;
  }
}

TEST(DesignReader, HeaderLinesFollowTheDataVersion) {
  struct Case {
    const char* version;
    int lines;
  } cases[] = {{"2.82", 60}, {"2.8209", 80}, {"2.92495", 120}};
  for (const auto& c : cases) {
    auto st = fresh_state();
    auto lines = with_header_lines(small_lines(), c.lines, c.version);
    put(lines[size_t(c.lines) - 1], 3, 9, "77");  // the last header line holds 77 in column 1
    heatx::Read_Qv_data(*st, write_qui(test_temp_dir("qui_version"), "v.qui", lines), false);
    EXPECT_TRUE(st->post.Qv_data_on) << c.version;
    EXPECT_DOUBLE_EQ(qv(*st, 12 * (c.lines - 1)), 77) << c.version;
  }
}

// A file that ends in its first line leaves none of the previous file's version texts.
TEST(DesignReader, VersionLabelsStartAtZeroForEveryFile) {
  auto st = fresh_state();
  const std::string dir = test_temp_dir("qui_labels");
  ASSERT_TRUE(read_small(*st, dir));
  auto& f13 = st->forms.form13;
  ASSERT_EQ(f13.QV_V1.text().rfind(" QV_Ovant モデル作成時データ Ver.=", 0), 0u);
  auto lines = small_lines();
  lines[0].resize(100);  // too short for the header's later fields: incomplete data
  heatx::Read_Qv_data(*st, write_qui(dir, "short.qui", lines), false);
  EXPECT_EQ(f13.QV_V0.text(), " QV_Ovant モデル保存時データバージョン=0.0000");
  EXPECT_EQ(f13.QV_V1.text(), " QV_Ovant モデル作成時データバージョン=0.0000");
  EXPECT_EQ(f13.QV_V2.text(), " QV_Ovant 計算実行時バージョン=0.0000");
  EXPECT_EQ(f13.QV_V3.text(), " QV_Ovant 熱応力メッシュ確認時バージョン=0.0000");
}

TEST(DesignReader, CompressedAndOldDataAreReadWithoutTheFlag) {
  for (const char* v : {"-2.5", "2.9"}) {
    auto st = fresh_state();
    auto lines = small_lines();
    if (std::string(v) == "-2.5") put(lines[0], 23, 9, v);
    else put(lines[0], 143, 9, v);  // saved by a design tool before 2.91425
    heatx::Read_Qv_data(*st, write_qui(test_temp_dir("qui_old"), "o.qui", lines), false);
    EXPECT_EQ(st->heatx.qv_header[1], 0) << v;
  }
}

TEST(DesignReader, BlockCountsOnlyFromLinesOfTheirLength) {
  for (std::size_t len : {84u, 85u, 86u}) {
    auto st = fresh_state();
    auto lines = small_lines();
    put(lines[1], 63, 4, "1");  // block 1: 1 point, 1 line
    put(lines[1], 78, 2, "1");
    lines[1].resize(len, ' ');
    if (len == 85) lines.insert(lines.begin() + 120 + 2 + 4, "block 1 line, read and not used");
    heatx::Read_Qv_data(*st, write_qui(test_temp_dir("qui_blk"), "b.qui", lines), false);
    EXPECT_TRUE(st->post.Qv_data_on) << len;
    EXPECT_EQ(st->heatx.qui_blk[1].pts, len == 85 ? 1 : 0) << len;
    EXPECT_EQ(st->heatx.qui_blk[1].lines, len == 85 ? 1 : 0) << len;
  }
}

TEST(DesignReader, FirstValueBelowTenReversesRowsTenToTwenty) {
  for (const char* first : {"9.5", "10"}) {
    auto st = fresh_state();
    auto lines = small_lines();
    put(lines[9], 3, 9, first);
    put(lines[19], 3, 9, "1");
    put(lines[19], 43, 9, "5");
    heatx::Read_Qv_data(*st, write_qui(test_temp_dir("qui_rev"), "r.qui", lines), false);
    const bool reversed = std::string(first) == "9.5";
    EXPECT_DOUBLE_EQ(qv(*st, 108), reversed ? 4 : 10) << first;
    EXPECT_DOUBLE_EQ(qv(*st, 112), reversed ? 9.5 : 4) << first;
    EXPECT_DOUBLE_EQ(qv(*st, 228), reversed ? 5 : 1) << first;
  }
}

TEST(DesignReader, CountLines) {
  struct Case {
    std::vector<int> counts;
    int expected;
  } cases[] = {{{1, 1500, 2200}, 2200}, {{1}, 0}, {{1500, 1}, 1500}, {{}, 0}};
  for (const auto& c : cases) {
    auto st = fresh_state();
    auto lines = small_lines();
    const std::size_t a = ast_index(lines);
    lines.erase(lines.begin() + std::ptrdiff_t(a) - 3, lines.begin() + std::ptrdiff_t(a));
    std::size_t at = a - 3;
    for (int n : c.counts) {
      std::string s = std::to_string(n);
      s = std::string(8 - s.size(), ' ') + s;
      s.resize(53, ' ');
      lines.insert(lines.begin() + std::ptrdiff_t(at++), s);
    }
    heatx::Read_Qv_data(*st, write_qui(test_temp_dir("qui_count"), "c.qui", lines), false);
    EXPECT_EQ(st->heatx.qv_calc_count, c.expected) << c.counts.size();
    const bool green = c.expected <= 2000;
    EXPECT_EQ(st->forms.form1_params.qv_time.caption, "回数=" + std::to_string(c.expected) + "**" + (green ? " ×" : ""));
  }
}

TEST(DesignReader, LengthOnlyPassChangesOnlyTheWorkTriple) {
  auto st = fresh_state();
  const std::string dir = test_temp_dir("qui_length");
  ASSERT_TRUE(read_small(*st, dir));
  auto lines = small_lines();
  put(lines[24], 3, 9, "1200.01");
  put(lines[76], 3, 9, "-150");
  put(lines[76], 43, 9, "-300");
  const auto before = st->heatx.qv_model_values;
  const auto title = st->output_plan.title.title_field3;
  st->mesh.xyz_work[3] = 7;
  EXPECT_DOUBLE_EQ(heatx::Read_Qv_data(*st, write_qui(dir, "len.qui", lines), true), 1200.01);
  EXPECT_DOUBLE_EQ(st->mesh.xyz_work[1], -150);
  EXPECT_DOUBLE_EQ(st->mesh.xyz_work[2], -300);
  EXPECT_DOUBLE_EQ(st->mesh.xyz_work[3], 7);
  EXPECT_EQ(st->heatx.qv_model_values, before);
  EXPECT_EQ(st->output_plan.title.title_field3, title);
  EXPECT_EQ(st->forms.form1_coords.RfOvant.caption, "small 読込完了");
}

// Refusals of the sections: the data count as not read (no flag), the message says why.
TEST(DesignReader, SectionRefusals) {
  struct Case {
    const char* name;
    void (*mutate)(std::vector<std::string>&);
    const char* message;
    bool converted = false;  // the factor of this file was read before the refusal
  } cases[] = {
      {"no AST line", [](std::vector<std::string>& l) { l.erase(l.begin() + std::ptrdiff_t(ast_index(l)), l.end()); },
       "メッシュデータがありません。本データではモデル構築不可です。"},
      {"AST line last", [](std::vector<std::string>& l) { l.erase(l.begin() + std::ptrdiff_t(ast_index(l)) + 1, l.end()); },
       "メッシュデータがありません。本データではモデル構築不可です。"},
      {"blank column 16", [](std::vector<std::string>& l) { l[ast_index(l) + 1][15] = ' '; },
       "データに不具合があります、最新のQv_Ovantにて保存し、再度読み込んでください", true},
      // The end conversion may use only a factor of this file.
      {"AST of 135", [](std::vector<std::string>& l) { l[ast_index(l)].resize(135); },
       "データに不具合があります、最新のQv_Ovantにて保存し、再度読み込んでください"},
      {"AST of 137", [](std::vector<std::string>& l) { l[ast_index(l)] += ' '; },
       "データに不具合があります、最新のQv_Ovantにて保存し、再度読み込んでください"},
      {"s = 0", [](std::vector<std::string>& l) { put(l[ast_index(l)], 58, 9, "0"); },
       "データに不具合があります、最新のQv_Ovantにて保存し、再度読み込んでください"},
  };
  for (const auto& c : cases) {
    auto st = fresh_state();
    auto lines = small_lines();
    c.mutate(lines);
    heatx::Read_Qv_data(*st, write_qui(test_temp_dir("qui_refuse"), "small.qui", lines), false);
    EXPECT_FALSE(st->post.Qv_data_on) << c.name;
    EXPECT_EQ(st->heatx.qv_header[1], 0) << c.name;
    EXPECT_TRUE(shown(*st, c.message)) << c.name;
    EXPECT_EQ(st->forms.form1_coords.RfOvant.caption, "small データ読込未完了×") << c.name;
    const auto& bar = st->forms.form1_progress.ProgressBar1;  // two thirds: the section search
    EXPECT_EQ(bar.position, bar.min + (bar.max - bar.min) * 2 / 3) << c.name;
    EXPECT_GT(bar.position, 0) << c.name;
    // No grid value is converted with a factor from elsewhere (nor left as a -273 of nothing).
    EXPECT_NEAR(st->heatx.temp_grid(1, 1)[0], c.converted ? 3.0 / 1.8 * 300 - 273 : 3.0 / 1.8, 1e-3) << c.name;
    // The AST line read before the refusal names the solution method.
    EXPECT_EQ(st->forms.form13.Edit2.text(), c.converted ? " 新解法" : "") << c.name;
  }
}

// Files that cannot be read as design data: a message naming file, line and column, and the
// tables as they were.
TEST(DesignReader, BadInputLeavesTheTablesAsTheyWere) {
  struct Case {
    const char* name;
    void (*mutate)(std::vector<std::string>&);
    const char* where;  // "line L, column C"
  } cases[] = {
      {"non-numeric header field", [](std::vector<std::string>& l) { put(l[24], 3, 9, "1x0"); }, "line 25, column 3"},
      {"short header line", [](std::vector<std::string>& l) { l[30].resize(20); }, "line 31, column 13"},
      {"flag not a digit", [](std::vector<std::string>& l) { l[40][0] = 'x'; }, "line 41, column 1"},
      {"truncated", [](std::vector<std::string>& l) { l.resize(150); }, "line 151, column 1"},
      {"token line", [](std::vector<std::string>& l) { l[122] = "9001 1000 abc 1 1"; }, "line 123, column 11"},
      {"order row 5", [](std::vector<std::string>& l) { put(l[ast_index(l) + 1], 28, 2, "05"); }, "column 28"},
      {"order item 0", [](std::vector<std::string>& l) { put(l[ast_index(l) + 1], 30, 2, "00"); }, "column 30"},
      {"3000 profile lines", [](std::vector<std::string>& l) { put(l[ast_index(l)], 8, 9, "3000"); }, "column 8"},
      {"grid beyond its table", [](std::vector<std::string>& l) { put(l[0], 93, 9, "401"); }, "line 1, column 93"},
      {"row-3 values beyond the table", [](std::vector<std::string>& l) { put(l[ast_index(l) + 2], 8, 9, "201"); }, "column 8"},
  };
  for (const auto& c : cases) {
    auto st = fresh_state();
    const std::string dir = test_temp_dir("qui_bad");
    ASSERT_TRUE(read_small(*st, dir));
    st->post.Qv_data_on = false;  // as the callers clear it before a full pass
    const auto values = st->heatx.qv_model_values;
    const auto grid = st->heatx.qui_temp_grid;
    const auto profile = st->heatx.fin_prof_count();
    auto lines = small_lines();
    c.mutate(lines);
    const std::string path = write_qui(dir, "bad.qui", lines);
    heatx::Read_Qv_data(*st, path, false);
    ASSERT_FALSE(st->plat.dialogs.shown.empty()) << c.name;
    const std::string& text = st->plat.dialogs.shown.back().text;
    EXPECT_NE(text.find("エラー"), std::string::npos) << c.name;
    EXPECT_NE(text.find(path), std::string::npos) << c.name;
    EXPECT_FALSE(st->post.Qv_data_on) << c.name;
    EXPECT_EQ(st->heatx.qv_model_values, values) << c.name;
    EXPECT_TRUE(std::equal(grid.begin(), grid.end(), st->heatx.qui_temp_grid.begin(), st->heatx.qui_temp_grid.end()))
        << c.name;
    EXPECT_EQ(st->heatx.fin_prof_count(), profile) << c.name;
    // The English text names line and column.
    auto en = make_test_state(2000, true);
    heatx::Read_Qv_data(*en, path, false);
    ASSERT_FALSE(en->plat.dialogs.shown.empty()) << c.name;
    EXPECT_NE(en->plat.dialogs.shown.back().text.find(c.where), std::string::npos) << c.name << ": " << en->plat.dialogs.shown.back().text;
    EXPECT_EQ(en->plat.dialogs.shown.back().text.rfind("ERROR", 0), 0u) << c.name;
  }
}

TEST(DesignReader, BinaryMissingAndLfOnlyFiles) {
  const std::string dir = test_temp_dir("qui_files");
  {
    auto st = fresh_state();
    auto lines = small_lines();
    lines[60][5] = '\0';
    heatx::Read_Qv_data(*st, write_qui(dir, "bin.qui", lines), false);
    EXPECT_FALSE(st->post.Qv_data_on);
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_NE(st->plat.dialogs.shown.back().text.find("61行"), std::string::npos);
  }
  {
    auto st = fresh_state();
    EXPECT_EQ(heatx::Read_Qv_data(*st, write_qui(dir, "x.qui", {}) + "missing.qui", false), 0);
    EXPECT_EQ(heatx::Read_Qv_data(*st, write_qui(dir, "small.txt", small_lines()), false), 0);  // not .qui
    EXPECT_FALSE(st->post.Qv_data_on);
    EXPECT_TRUE(st->plat.dialogs.shown.empty());
  }
  {
    // LF-only lines and an upper-case extension read as the same file.
    auto st = fresh_state();
    heatx::Read_Qv_data(*st, write_qui(dir, "LF.QUI", small_lines(), false), false);
    EXPECT_TRUE(st->post.Qv_data_on);
    EXPECT_EQ(st->heatx.fin_prof_count(), 52);
  }
}


// A file cut after any line, or with any one line cut short by half: the read never loads
// the data, and says why (an error, or the design data's own refusal); the length-only pass of
// the model check likewise never answers a length from a file cut before line 77.
TEST(DesignReader, CutFilesAreNeverLoaded) {
  const std::string dir = test_temp_dir("qui_cut");
  const auto full = small_lines();
  auto refused = [](const State& st) {
    if (st.plat.dialogs.shown.empty()) return false;
    const std::string& t = st.plat.dialogs.shown.back().text;
    return t.rfind("エラー", 0) == 0 || t == "メッシュデータがありません。本データではモデル構築不可です。" ||
           t == "データに不具合があります、最新のQv_Ovantにて保存し、再度読み込んでください";
  };
  // A refused read changes no table, so one state serves every cut until a file loads.
  auto st = fresh_state();
  // The header lines all end alike: a few of them, then every line of the sections.
  std::vector<std::size_t> at = {0, 1, 2, 3, 4, 5, 6, 10, 11, 20, 21, 60, 77, 80};
  for (std::size_t n = 118; n < full.size(); ++n) at.push_back(n);
  for (const std::size_t n : at) {
    st->plat.dialogs.shown.clear();
    const std::vector<std::string> cut(full.begin(), full.begin() + std::ptrdiff_t(n));
    const std::string path = write_qui(dir, "cut.qui", cut);
    heatx::Read_Qv_data(*st, path, false);
    EXPECT_FALSE(st->post.Qv_data_on) << n << " lines";
    EXPECT_EQ(st->heatx.qv_header[1], 0) << n << " lines";
    EXPECT_TRUE(refused(*st)) << n << " lines";
    if (n < 77) EXPECT_EQ(heatx::Read_Qv_data(*st, path, true), 0) << n << " lines";
  }
  // Cut to half, only these lines still read: line 4 (its five values stay whole, the block
  // counts of the long form go), the two skipped lines and the three count lines.
  const std::vector<std::size_t> readable = {4, 121, 122, 139, 140, 141};
  std::vector<std::size_t> loaded;
  for (const std::size_t k : at) {
    auto lines = full;
    lines[k].resize(lines[k].size() / 2);
    heatx::Read_Qv_data(*st, write_qui(dir, "short.qui", lines), false);
    if (st->post.Qv_data_on) {
      loaded.push_back(k + 1);
      st = fresh_state();
    } else {
      EXPECT_EQ(st->heatx.qv_header[1], 0) << "line " << k + 1;
    }
  }
  EXPECT_EQ(loaded, readable);
}

}  // namespace
