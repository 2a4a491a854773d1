// The NEi Nastran settings files: made once from the install's nastran.ini with their line
// rules, named by the folder's version digits, and the messages of the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "solver/nei_settings.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"

namespace {

namespace fs = std::filesystem;

// Sets up one install per test in a work folder whose /C directory stands for the C: drive: an
// empty NASTRAN.EXE, a small nastran.ini, and the folder's Windows path in e_NEi. ini_dir is only
// named here, not created, so a test can tell whether the code under test made it.
struct Nei {
  std::unique_ptr<State> st;
  std::string root;
  std::string ini_dir;
  explicit Nei(const std::string& name, const std::string& folder = "Program Files/NEi Nastran Engine V105") {
    st = make_work_folder_state(name, false);
    root = st->plat.env.root;
    st->app.temp_root_dir = "C:\\TOLVATEMP\\";
    ini_dir = root + "/C/TOLVATEMP/tolvanrix/";
    fs::create_directories(root + "/C/" + folder);
    std::ofstream(root + "/C/" + folder + "/NASTRAN.EXE") << "";
    // Binary mode keeps the CRLF line ends exact, since the tests compare whole files. The four
    // lines give the rules something to tell apart: an indented DECOMPMETHOD with a trailing
    // remark, MODLDATAFORMAT behind ten blanks, the same key at the line start, and an unrelated
    // key.
    std::ofstream(root + "/C/" + folder + "/nastran.ini", std::ios::binary)
        << "  DECOMPMETHOD=AUTO ! the default\r\n          MODLDATAFORMAT=3\r\nMODLDATAFORMAT=3 keep\r\nOTHER=1\r\n";
    std::string win = folder;
    for (char& c : win) if (c == '/') c = '\\';
    st->forms.form1_solver.e_NEi.set_text("C:\\" + win);
  }
  // A file that is absent reads as an empty string, so a comparison with expected text fails
  // instead of throwing.
  std::string read(const std::string& name) const {
    std::ifstream in(ini_dir + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST(NeiSettings, BothFilesAreMadeWithTheirLineRules) {
  Nei n("nei_make");
  EXPECT_EQ(solver::auto_vss_hozon(*n.st), "nastran_vss_v105.ini");
  // The VSS file keeps the two-blank indent of DECOMPMETHOD but loses the remark after the value.
  // MODLDATAFORMAT becomes 1 only where it starts the line, and " keep" goes with the old value;
  // the line with ten blanks stays at 3.
  EXPECT_EQ(n.read("nastran_vss_v105.ini"),
            "  DECOMPMETHOD=VSS\r\n          MODLDATAFORMAT=3\r\nMODLDATAFORMAT=1\r\nOTHER=1\r\n");
  // The VSN file shares the MODLDATAFORMAT rule but leaves the DECOMPMETHOD line whole, remark
  // included.
  EXPECT_EQ(n.read("nastran_vsn_v105.ini"),
            "  DECOMPMETHOD=AUTO ! the default\r\n          MODLDATAFORMAT=3\r\nMODLDATAFORMAT=1\r\nOTHER=1\r\n");
  const std::string saved = "C:\\TOLVATEMP\\tolvanrix\\nastran_vss_v105.ini と C:\\TOLVATEMP\\tolvanrix\\nastran_vsn_v105.ini　を保存しました。";
  EXPECT_EQ(n.st->forms.form1_status.StatusBar4.panels[0].text, saved);
  ASSERT_EQ(n.st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(n.st->plat.dialogs.shown[0].text, saved);
  // Made once: a second call writes nothing and says nothing.
  n.st->forms.form1_status.StatusBar4.panels[0].text.clear();
  EXPECT_EQ(solver::auto_vss_hozon(*n.st), "nastran_vss_v105.ini");
  EXPECT_EQ(n.st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(n.st->forms.form1_status.StatusBar4.panels[0].text, "");
}

TEST(NeiSettings, OnlyTheMissingFileIsWrittenAndTheMessageNamesBoth) {
  Nei n("nei_one", "NEI_V92");
  fs::create_directories(n.ini_dir);
  std::ofstream(n.ini_dir + "nastran_vsn_v92.ini") << "mine";
  // vssn_hozon takes the folder as an argument and returns the full path, where auto_vss_hozon
  // returns the bare file name.
  EXPECT_EQ(solver::vssn_hozon(*n.st, "C:\\NEI_V92"), "C:\\TOLVATEMP\\tolvanrix\\nastran_vss_v92.ini");
  // A settings file that already exists must keep its content, or a user's own edits would be
  // lost.
  EXPECT_EQ(n.read("nastran_vsn_v92.ini"), "mine");
  EXPECT_NE(n.read("nastran_vss_v92.ini").find("DECOMPMETHOD=VSS"), std::string::npos);
  EXPECT_NE(n.st->forms.form1_status.StatusBar4.panels[0].text.find("nastran_vsn_v92.ini　を保存しました。"), std::string::npos);
}

TEST(NeiSettings, RefusalsAreReported) {
  // No version digits in the folder name.
  Nei plain("nei_plain", "NEI");
  EXPECT_EQ(solver::auto_vss_hozon(*plain.st), "");
  ASSERT_EQ(plain.st->plat.dialogs.shown.size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this checks how the message
  // starts.
  EXPECT_EQ(plain.st->plat.dialogs.shown[0].text.rfind("ProgramFiles以外へのNastranインスト時", 0), 0u);
  EXPECT_FALSE(fs::exists(plain.ini_dir));
  // A missing nastran.ini: said, nothing made, the name still given.
  Nei gone("nei_gone", "NEI_V100");
  fs::remove(gone.root + "/C/NEI_V100/nastran.ini");
  EXPECT_EQ(solver::auto_vss_hozon(*gone.st), "nastran_vss_v100.ini");
  EXPECT_NE(gone.st->forms.form1_status.StatusBar4.panels[0].text.find("を読めません"), std::string::npos);
  EXPECT_FALSE(fs::exists(gone.ini_dir + "nastran_vss_v100.ini"));
  // A 64-bit version on a 32-bit Windows.
  Nei old("nei_32", "NEI_V100");
  old.st->app.bit64 = false;
  old.st->forms.form1_solver.c_NEi.set_text("V10.0_64");
  solver::auto_vss_hozon(*old.st);
  EXPECT_EQ(old.st->plat.dialogs.shown.back().text, "本PCは64bit機でありません");
  // The 64-bit choice is replaced by its 32-bit counterpart, and the stored index and the shown
  // text have to change together.
  EXPECT_EQ(old.st->solver.solver_choice[1], 4);
  EXPECT_EQ(old.st->forms.form1_solver.c_NEi.text(), "V10.0_32");
}

}  // namespace
