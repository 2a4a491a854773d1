// The ELF and FrontISTR results through the one result load: from the result menu's load and
// from the import menu, with what a load shows and what a file that is no result leaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "import/import_entry.h"
#include "post/result_load.h"
#include "post/result_open.h"
#include "post/result_test_support.h"
#include "post/avs_lines.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_status.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "ui/read_menu.h"

namespace {

std::string elf_node(int num, double x, double y, double z) {
  char b[128];
  std::snprintf(b, sizeof b, "%-9s%7d%9s%19.11E %19.11E %19.11E\n", "MGR1", num, "", x, y, z);
  return b;
}

std::string elf_field(int num, double a, double b, double c) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%-9s%7d%25s%19.11E %19.11E %19.11E\n", "M3GB", num, "", a, b, c);
  return buf;
}

// One brick of eight nodes and a field vector at node 2.
std::string elf_result() {
  std::string s = "BOOK MEG\n";
  for (int k = 1; k <= 8; ++k) s += elf_node(k, k % 2, (k / 2) % 2, k > 4 ? 1 : 0);
  s += "MMB8 1 0 2 1 2 3 4 5 6 7 8\n";
  s += elf_field(2, 0.5, -0.25, 2.0);
  return s + "BOOKEND\n";
}

// A single-step FrontISTR displacement file with its four nodes and one tetrahedron.
std::string front_result() {
  std::string s = num8(4) + num8(1) + num8(3) + num8(0) + num8(0) + "\n";
  for (int k = 0; k < 4; ++k) s += num8(11 + k) + e15(k) + e15(2.0 * k) + e15(-0.5 * k) + "\n";
  s += num8(7) + " 0 tet";
  for (int k : {11, 12, 13, 14}) s += " " + num8(k);
  s += "\n" + num8(1) + num8(3) + "\nDISPLACEMENT, unit_unknown\n";
  for (int k = 0; k < 4; ++k) s += num8(11 + k) + e15(0.001 * (k + 1)) + e15(-0.002 * (k + 1)) + e15(0.25) + "\n";
  return s;
}

TEST(ResultKinds, ElfAndFrontistrResultsLoadAndShowTheirKind) {
  struct Case {
    const char* name;
    std::string text;
    std::int32_t kind;
    const char* data_type;
    std::int32_t nodes;
    std::int32_t vec_node;  // node number whose first displacement is checked
    double vec;
  };
  const Case cases[] = {
      {"job.mag", elf_result(), 25, "ELF", 8, 2, 0.5},
      {"case.vis_psf.0001.inp", front_result(), 55, "FrontISTR", 4, 12, 0.002},
  };
  for (const Case& c : cases) {
    auto st = loaded_state();
    st->english_ui = false;
    put_earlier_model(*st);
    const std::string dir = test_temp_dir(std::string("kinds_") + c.name);
    std::ofstream(dir + "/" + c.name, std::ios::binary) << c.text;
    load(*st, dir + "/" + c.name);
    EXPECT_FALSE(st->script_error) << c.name << ": " << last_message(*st);
    // FrontISTR's kinds 55 to 58 differ by the solver panel's FrontISTR mode.
    EXPECT_EQ(c.kind == 25 ? st->post.solver_code == 25 : st->post.solver_code >= 55 && st->post.solver_code <= 58, true)
        << c.name << " " << st->post.solver_code;
    EXPECT_EQ(st->forms.form13.Data_Type.text(), c.data_type) << c.name;
    const auto& m = st->model;
    ASSERT_EQ(m.node_count, c.nodes) << c.name;
    EXPECT_EQ(m.elem_count, 1) << c.name;
    EXPECT_DOUBLE_EQ(m.node_vec[std::size_t(m.node_num_to_idx[std::size_t(c.vec_node)])][1], c.vec) << c.name;
    EXPECT_TRUE(st->forms.form11.visible) << c.name;
    const std::string status = st->forms.form1_status.StatusBar1.panels[2].text;
    EXPECT_EQ(status.rfind(c.kind == 25 ? "デ-タ　" + std::string(c.name) + "  計算時間" : "デ-タファイル 　" + std::string(c.name), 0), 0u)
        << status;
  }
}

// A file that is no ELF result is refused before the model is replaced; a FrontISTR name
// without ".vis" is refused by its reader, and the window is free again.
TEST(ResultKinds, FilesThatAreNoResultKeepTheModelOrFreeTheWindow) {
  {
    auto st = loaded_state();
    put_earlier_model(*st);
    const std::string mag = test_temp_dir("kinds_bad_elf") + "/job.mag";
    std::ofstream(mag) << "x\n";
    load(*st, mag);
    EXPECT_TRUE(st->script_error);
    // No book mark: the format message alone, and the model is kept.
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << last_message(*st);
    EXPECT_EQ(last_message(*st), "Wrong Input data of ElF MEG File.");
    expect_earlier_model(*st);
    expect_free(*st);
  }
  {
    // A book mark but no node: no ELF result either, and told so.
    auto st = loaded_state();
    put_earlier_model(*st);
    const std::string mag = test_temp_dir("kinds_empty_elf") + "/job.mag";
    std::ofstream(mag) << "BOOK MEG\nBOOKEND\n";
    load(*st, mag);
    EXPECT_TRUE(st->script_error);
    EXPECT_NE(last_message(*st).find("holds no node"), std::string::npos) << last_message(*st);
    expect_earlier_model(*st);
  }
  {
    auto st = loaded_state();
    const std::string inp = test_temp_dir("kinds_bad_front") + "/plain.inp";
    std::ofstream(inp) << "x\n";
    load(*st, inp);
    EXPECT_TRUE(st->script_error);
    EXPECT_EQ(last_message(*st), "File is not AVS UCD File");
    expect_free(*st);
    EXPECT_FALSE(st->forms.form11.visible);
  }
}

// The import menu ends every .mag load with its message, after whatever the reader said; the
// result menu's load of an ELF or FrontISTR result names its kind and writes the counts.
TEST(ResultKinds, TheMenusEndAnElfOrFrontistrLoadAsTheySay) {
  for (const bool good : {true, false}) {
    auto st = loaded_state();
    st->english_ui = false;
    st->forms.form1_busy.Teisi.visible = false;  // no run in progress
    const std::string mag = test_temp_dir(good ? "kinds_menu_good" : "kinds_menu_bad") + "/job.mag";
    std::ofstream(mag) << (good ? elf_result() : std::string("x\n"));
    st->gui.queued_open_files.push_back(win(mag));
    ui::read_nisa_nas_rr(*st, ".meg");
    ASSERT_FALSE(st->plat.dialogs.shown.empty());
    EXPECT_EQ(last_message(*st), "■■　Elf 結果ファイルを読みました　■■");
    if (!good) { EXPECT_EQ(st->plat.dialogs.shown.front().text, "ELF MEG 形式でありません"); }
    EXPECT_EQ(st->model.node_count, good ? 8 : 0);
  }
  struct Case {
    const char* name;
    std::string text;
    const char* data_type;
    const char* counts;
  };
  const Case cases[] = {
      {"job.mag", elf_result(), "ELF", "節点=8 最大番号=8 要素=1"},
      {"case.vis_psf.0001.inp", front_result(), "FrontISTR", "節点=4 最大番号=14 要素=1"},
  };
  for (const Case& c : cases) {
    auto st = loaded_state();
    st->english_ui = false;
    const std::string dir = test_temp_dir(std::string("kinds_dread_") + c.name);
    std::ofstream(dir + "/" + c.name, std::ios::binary) << c.text;
    st->gui.queued_open_files.push_back(win(dir + "/" + c.name));
    post::DreadClick(*st);
    EXPECT_FALSE(st->script_error) << c.name << ": " << last_message(*st);
    EXPECT_EQ(st->forms.form13.Data_Type.text(), c.data_type) << c.name;
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[1].text, c.counts) << c.name;
  }
}

}  // namespace
