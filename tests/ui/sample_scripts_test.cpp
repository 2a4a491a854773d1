// Sample start-up scripts and the heat-exchanger circuit scripts found in the install folders, the
// slot count, the continuous-run line, and the settings reading on machines with and without the
// samples.
#include "ui/sample_scripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_status.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "settings_support.h"
#include "ui/settings_format.h"
#include "ui/settings_positional.h"
#include "ui/startup_slots.h"

using namespace settings_test;

namespace {

// A program installed at <root>\inst\prog\tolvanrix, with the install roots on drive C.
class SampleInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    st = make_state(::testing::UnitTest::GetInstance()->current_test_info()->name(), 0);
    st->plat.env.exe_path = st->plat.env.root + "/inst/prog/tolvanrix";
    prog = ui::program_folder(*st);
    parent = prog.substr(0, prog.rfind('\\', prog.size() - 2) + 1);
    st->app.program_files_dir = st->app.program_files_x86 = "C:\\Program Files (x86)";
    st->app.program_files_64 = "C:\\Program Files";
    st->app.bit64 = true;
  }
  void put(const std::string& win) { write_file(*st, win, ""); }
  std::unique_ptr<State> st;
  std::string prog, parent;
};

TEST_F(SampleInstall, TheLastExistingCandidateWins) {
  ASSERT_GT(prog.size(), 4u);
  ASSERT_NE(parent, prog);
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 11), "") << "nothing installed";
  // Slot 11 in Japanese: all three variants beside the program and the first in the parent.
  const std::string v3 = "デモ版起動スクリプト\\8000節点円筒.kzt";
  put(parent + "デモ版起動スクリプト\\300節点円筒モデル.kzt");
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 11), parent + "デモ版起動スクリプト\\300節点円筒モデル.kzt");
  put(st->app.program_files_dir + "\\TVX_Ver15J\\デモ版起動スクリプト\\4000節点円筒.kzt");
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 11), st->app.program_files_dir + "\\TVX_Ver15J\\デモ版起動スクリプト\\4000節点円筒.kzt");
  for (int v = 1; v <= 3; ++v) put(prog + ui::sample_relative_path(false, 11, v));
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 11), prog + v3);
  // A 15H label leaves the program's folder out; the install folders still count.
  st->app.version_label = "  15H";
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 11), st->app.program_files_dir + "\\TVX_Ver15J\\デモ版起動スクリプト\\4000節点円筒.kzt");
  // The English table has its own names; slot 12 has none installed; slots beyond 30 none.
  st->app.version_label = "  15J";
  st->english_ui = true;
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 11), "");
  put(parent + "Demo_Script\\4000_ent.kzt");
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 11), parent + "Demo_Script\\4000_ent.kzt");
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 12), "");
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 0), "");
  EXPECT_EQ(ui::define_Tvx_kidou(*st, 31), "");
}

TEST_F(SampleInstall, TheSlotRoutineFillsFoundSamplesAndKeepsOtherEntries) {
  ui::attach_sample_scripts(*st);
  put(parent + ui::sample_relative_path(false, 1, 1));
  st->slots.kidou_file[1] = "C:\\gone\\mine.kzt";
  st->slots.kidou_file[2] = "C:\\gone\\other.kzt";
  for (int v = 1; v <= 2; ++v) core::call(*st, st->settings.slots.define_Tvx_kidou, v);
  EXPECT_EQ(st->slots.kidou_file[1], parent + "デモ版起動スクリプト\\壁紙_1.kzt");
  EXPECT_EQ(st->slots.kidou_file[2], "C:\\gone\\other.kzt") << "no sample: the entry stays";
}

TEST_F(SampleInstall, CircuitScriptsOfTheHeatExchangerEdition) {
  EXPECT_EQ(ui::define_QZ_kidou(*st, 1), "*");
  const std::string late = "C:\\Program Files\\Tolvanrix\\QZ_Ver15J\\1回路-Ver5\\1回路-Ver5.kzt";
  put(late);
  EXPECT_EQ(ui::define_QZ_kidou(*st, 1), late) << "the 64-bit Tolvanrix install folder";
  // The first install family: the later version and the later folder win; the search then
  // returns at the next look beside the program, before the families after it.
  const std::string qz = "C:\\Program Files (x86)\\QZ_Ovant\\";
  put(qz + "QZ_Ver15F\\1回路-Ver6J\\1回路-Ver6J.kzt");
  put(qz + "QZ_Ver15H\\1回路-Ver5\\1回路-Ver5.kzt");
  EXPECT_EQ(ui::define_QZ_kidou(*st, 1), qz + "QZ_Ver15H\\1回路-Ver5\\1回路-Ver5.kzt");
  // A script beside the program wins at once, even over later versions elsewhere.
  put(prog + "1回路-Ver5\\1回路-Ver5.kzt");
  EXPECT_EQ(ui::define_QZ_kidou(*st, 1), prog + "1回路-Ver5\\1回路-Ver5.kzt");
  // Circuit 4 and 3 from their own lists; an unknown circuit finds nothing.
  put(parent + "1回路SUS-Ver1J\\1回路SUS-Ver1J.kzt");
  EXPECT_EQ(ui::define_QZ_kidou(*st, 4), parent + "1回路SUS-Ver1J\\1回路SUS-Ver1J.kzt");
  EXPECT_EQ(ui::define_QZ_kidou(*st, 3), "*");
  EXPECT_EQ(ui::define_QZ_kidou(*st, 5), "*");
}

TEST_F(SampleInstall, TheAnsysTemplateIsInstalledOnceWithAMessage) {
  const std::string target = "C:\\TOLVATEMP\\TOLVANRIX\\batch_make_ansys.txt";
  EXPECT_EQ(ui::define_QZ_kidou(*st, -1), "*");
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << "no source: nothing said";
  write_file(*st, prog + "1回路-Ver6H\\batch_make_ansys.txt", "set ANSYS=1\r\nrem two\r\n");
  EXPECT_EQ(ui::define_QZ_kidou(*st, -1), "*");
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text, "ANSYS用バッチ編集ファイル " + target + " を作成します");
  EXPECT_EQ(platform::read_file(st->plat, target).value_or("?"), "set ANSYS=1\r\nrem two\r\n");
  // Present already: neither copied again nor announced.
  write_file(*st, target, "mine\r\n");
  ui::define_QZ_kidou(*st, -1);
  EXPECT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(platform::read_file(st->plat, target).value_or("?"), "mine\r\n");
}

TEST_F(SampleInstall, SlotCountNeedsTenCharactersAndAFile) {
  put("C:\\a.kzt");               // 8 characters
  put("C:\\TOLVATEMP\\b.kzt");
  st->slots.kidou_file[1] = "C:\\a.kzt";
  st->slots.kidou_file[2] = "C:\\TOLVATEMP\\b.kzt";
  st->slots.kidou_file[3] = "C:\\TOLVATEMP\\missing.kzt";
  st->slots.kidou_file[30] = "C:\\TOLVATEMP\\b.kzt";
  EXPECT_EQ(ui::kidou_check(*st), 2);
}

TEST(SubFileLine, SeparatorsDecideTheTwoEntries) {
  struct Case {
    std::string line, first, second;
  };
  const Case cases[] = {
      {"C:\\a.kzt_$$_C:\\b.kzt_$$_", "C:\\a.kzt", "C:\\b.kzt"},
      {"_$$__$$_", "", ""},
      {"C:\\a.kzt_$$__$$_", "C:\\a.kzt", ""},
      {"C:\\a.kzt_$$_C:\\b.kzt_$$_tail_$$_", "C:\\a.kzt", "C:\\b.kzt"},
      {"no separator", "old1", "old2"},
      {"", "old1", "old2"},
  };
  State st;
  for (const Case& c : cases) {
    st.slots.kidou_sub_file[7] = {"", "old1", "old2"};
    ui::set_sub_file(st, 7, c.line);
    EXPECT_EQ(st.slots.kidou_sub_file[7][1], c.first) << c.line;
    EXPECT_EQ(st.slots.kidou_sub_file[7][2], c.second) << c.line;
  }
  ui::set_sub_file(st, 31, "x_$$_y_$$_");  // no such slot: nothing happens
}

// A machine without the samples reads a settings file that registers few scripts, and says why
// the empty slots stay empty; with the samples installed the same file is refused.
TEST(SampleSettings, MissingSamplesLeaveTheSettingsReadable) {
  const std::string note = "注意　サンプル起動スクリプトなし：空きスロットは空のまま";
  for (bool samples : {true, false}) {
    auto src = make_state(std::string("few_src_") + (samples ? "s" : "n"), 5);
    const auto lines = ui::settings_lines(*src);
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    auto st = make_state(std::string("few_") + (samples ? "s" : "n"), 5);
    ui::attach_sample_scripts(*st);
    if (!samples) st->plat.env.exe_path = st->plat.env.root + "/bare/tolvanrix";
    write_file(*st, kBase, text);
    const bool accepted = ui::Readfile_F2x(*st, kBase, 3);
    EXPECT_EQ(accepted, !samples);
    EXPECT_EQ(st->app.startup_ok, samples ? 0 : 1);
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text == note, !samples);
    EXPECT_EQ(st->plat.dialogs.shown.empty(), !samples);
    EXPECT_EQ(std::filesystem::exists(linux_path(*st, kBase)), !samples) << "a refused file is put aside";
    // The few registered scripts stay, and at most 10 existing give the empty ones the samples.
    EXPECT_EQ(st->slots.kidou_file[3], "C:\\scripts\\slot3.kzt");
    EXPECT_EQ(ui::slot_registered(*st, 12), samples);
  }
}

TEST(SampleSettings, FirstStartFillsTheSlotsFromTheSamples) {
  for (bool samples : {true, false}) {
    auto st = make_state(std::string("first_") + (samples ? "s" : "n"), 0);
    ui::attach_sample_scripts(*st);
    if (!samples) st->plat.env.exe_path = st->plat.env.root + "/bare/tolvanrix";
    ui::Readfile_F2(*st);
    EXPECT_EQ(st->app.startup_ok, 1) << samples;
    EXPECT_EQ(ui::kidou_check(*st), samples ? 30 : 0);
    if (samples) {
      EXPECT_NE(st->slots.kidou_file[30].find("ピラミッド_1.kzt"), std::string::npos);
    }
  }
}

}  // namespace
