// The batch panel's slot rows: compaction of the unticked slots with their files and results,
// the answer No, and the row colouring by key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/batch_run_state.h"
#include "core/number_format.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/batch_slots.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"

namespace {

std::unique_ptr<State> five_slots(const std::string& name) {
  auto st = make_work_folder_state(name, true);
  std::filesystem::create_directories(st->plat.env.root + "/C/data");
  for (int k = 1; k <= 5; ++k) {
    const std::string deck = "C:\\data\\d" + std::to_string(k) + ".inp";
    std::ofstream(st->plat.env.root + "/C/data/d" + std::to_string(k) + ".inp") << "*NODE\n";
    st->solver.runs.batch_slot_files[std::size_t(k)][1] = deck;
    solver::touroku_bfile_a(*st, k);
    st->solver.runs.batch_slot_files[std::size_t(k)][2] = "r" + std::to_string(k);
    st->solver.runs.batch_slot_files[std::size_t(k)][4] = "s" + std::to_string(k);
  }
  st->forms.form1_solver.cdata_2.set_checked(false);
  st->forms.form1_solver.Cdata_4.set_checked(false);
  return st;
}

TEST(BatchSlots, CompactionMovesTheKeptSlotsUpWithTheirResults) {
  auto st = five_slots("compaction");
  auto& f1 = st->forms.form1_solver;
  st->plat.dialogs.queued.push_back(platform::Answer::Yes);
  solver::Button7Click(*st);
  const auto& files = st->solver.runs.batch_slot_files;
  const char* kept[] = {"", "1", "3", "5"};
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(files[std::size_t(j)][1], std::string("C:\\data\\d") + kept[j] + ".inp");
    EXPECT_EQ(files[std::size_t(j)][2], std::string("r") + kept[j]);
    EXPECT_EQ(files[std::size_t(j)][4], std::string("s") + kept[j]);
    EXPECT_EQ(f1.slot_file_boxes[j]->text(), std::string("d") + kept[j] + ".inp");
    EXPECT_TRUE(f1.slot_ticks[j]->checked());
  }
  for (int i = 4; i <= 8; ++i) {
    EXPECT_TRUE(files[std::size_t(i)][1].empty());
    EXPECT_TRUE(files[std::size_t(i)][4].empty());
    EXPECT_EQ(st->solver.batch_solver_code[std::size_t(i)], 0);
  }
  EXPECT_EQ(st->solver.batch_slot_count, 3);
  EXPECT_EQ(st->solver.batch_slot_cur, 3);
  EXPECT_TRUE(f1.bfe4.visible);   // one empty row beyond the last slot
  EXPECT_FALSE(f1.bfe5.visible);
}

TEST(BatchSlots, AnsweringNoKeepsEverySlot) {
  auto st = five_slots("compaction_no");
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  EXPECT_FALSE(solver::t_sakujyo(*st));
  EXPECT_EQ(st->solver.runs.batch_slot_files[2][1], "C:\\data\\d2.inp");
  EXPECT_EQ(st->solver.batch_slot_count, 0);  // set only by a dialog registration or a compaction
  EXPECT_FALSE(st->forms.form1_solver.cdata_2.checked());
}

// A deck whose name holds * or ? is refused at registration with its reason, even when a file of
// that very name lies there; a plain name beside it is registered.
TEST(BatchSlots, ANameWithAPatternIsRefusedWithAMessage) {
  for (const char* name : {"be*am.inp", "be?am.inp"}) {
    auto st = make_work_folder_state("pattern_name", true);
    std::filesystem::create_directories(st->plat.env.root + "/C/data");
    std::ofstream(st->plat.env.root + "/C/data/" + name) << "*NODE\n";
    st->solver.data_ext = ".inp";
    st->forms.form1_params.OpenDialog1.queued_answers = {std::string("C:\\data\\") + name};
    solver::touroku_bfile_Dyomi(*st, 1);
    EXPECT_EQ(st->solver.runs.batch_slot_files[1][1], "") << name;
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << name;
    EXPECT_EQ(st->plat.dialogs.shown[0].text, std::string("ERROR ") + name + " : a deck name with * or ? cannot be registered");
  }
  auto st = make_work_folder_state("pattern_name_plain", true);
  std::filesystem::create_directories(st->plat.env.root + "/C/data");
  std::ofstream(st->plat.env.root + "/C/data/beam.inp") << "*NODE\n";
  st->solver.data_ext = ".inp";
  st->forms.form1_params.OpenDialog1.queued_answers = {"C:\\data\\beam.inp"};
  solver::touroku_bfile_Dyomi(*st, 1);
  EXPECT_EQ(st->solver.runs.batch_slot_files[1][1], "C:\\data\\beam.inp");
}

TEST(BatchSlots, RowColoursByKey) {
  auto st = five_slots("colours");
  auto& f1 = st->forms.form1_solver;
  solver::touroku_font_color_set(*st, 103);
  EXPECT_EQ(f1.bfe3.font.color, core::RColor(155, 0, 0));
  EXPECT_EQ(f1.bfe1.font.color, gui::clBlack);
  // A run start recolours only its own slot's font.
  solver::touroku_font_color_set(*st, -1);
  EXPECT_EQ(f1.bfe3.font.color, core::RColor(155, 0, 0));
  EXPECT_EQ(f1.bfe1.font.color, gui::clBlack);
  // A save's slot: light blue, and the later slots' size and time boxes emptied.
  f1.you4.set_text("12");
  solver::touroku_font_color_set(*st, 2);
  EXPECT_EQ(f1.bfe2.color, core::RColor(215, 235, 255));
  EXPECT_EQ(f1.jika2.color, core::RColor(215, 235, 255));
  EXPECT_EQ(f1.you4.text(), "");
}

}  // namespace
