// Batch-editing templates: the run batch file written from a template (golden written by hand),
// the header lines that move the batch file, the placeholder words and their keys, and the
// refusals: unknown words, endless expansion, too many lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "solver/batch_templates.h"
#include "solver/run_batch_files.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm13.h"

namespace {

namespace fs = std::filesystem;

// Each instance owns a separate State over a work folder named after the test, so a test can make
// several and none sees another's files. Windows paths map into that folder: "D:\w" in the State
// is root + "/D/w" on disk.
struct Templates {
  std::unique_ptr<State> st;
  std::string root;
  explicit Templates(const std::string& name) {
    st = make_work_folder_state(name, true);
    root = st->plat.env.root;
    // Template files are looked for in this folder, and D:\w is the folder of the default deck. It
    // has to exist because a deck in a missing folder is refused, while the deck file itself is
    // never created here.
    fs::create_directories(root + "/C/TOLVATEMP/TOLVANRIX");
    fs::create_directories(root + "/D/w");
  }
  // Writes the template of slot k (CR LF lines) and registers it with the Marc code.
  void tmpl(int k, const std::string& text, const std::string& deck = "D:\\w\\m1.dat") {
    // Binary mode keeps the CR LF pairs exactly as written. The file name is the same for every
    // slot, so a second call on the same instance overwrites the template of the first.
    std::ofstream(root + "/C/TOLVATEMP/TOLVANRIX/batch_make_marc.txt", std::ios::binary) << text;
    st->solver.runs.batch_make_slot_file[std::size_t(k)] = "C:\\TOLVATEMP\\TOLVANRIX\\batch_make_marc.txt";
    st->solver.batch_solver_code[std::size_t(k)] = 20;
    st->solver.runs.batch_slot_files[std::size_t(k)][1] = deck;
  }
  // Returns the raw bytes, so the comparisons also check the CR LF line ends. A file that is not
  // there reads as an empty string.
  std::string read(const std::string& linux_path) const {
    std::ifstream in(root + linux_path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

const char* const kMarcTemplate =
    "\r\nrun_h.bat\r\n\r\ncall run_marc -j aat_4 -b n\r\ndir \"aat_2.t19\" > \"C:\\TOLVATEMP\\ktdir.out\"\r\nend\r\n"
    "never written\r\n";

TEST(BatchTemplates, TheDispatcherWritesTheTemplatesBatch) {
  Templates t("tmpl_marc");
  t.tmpl(1, kMarcTemplate);
  solver::Make_BatchFile(*t.st, 1, false);
  // A reference, so the checks after the second call read the values which that call has just
  // stored.
  const auto& r = t.st->solver.runs;
  EXPECT_EQ(r.run_bat_file, "C:\\TOLVATEMP\\run_h.bat");
  EXPECT_EQ(r.batch_slot_bat_file[1], "C:\\TOLVATEMP\\run_h.bat");
  EXPECT_TRUE(file_matches_golden(t.root + "/C/TOLVATEMP/run_h.bat", "batch_template_marc.bat"));
  EXPECT_EQ(t.st->forms.form1_toprow.Edit22.text(), "C:\\TOLVATEMP\\");
  // The reverse pass writes the same lines to the "_rev.bat" twin.
  solver::Make_BatchFile(*t.st, 1, true);
  EXPECT_EQ(r.run_bat_rev_file, "C:\\TOLVATEMP\\run_h_rev.bat");
  EXPECT_TRUE(file_matches_golden(t.root + "/C/TOLVATEMP/run_h_rev.bat", "batch_template_marc.bat"));
}

TEST(BatchTemplates, HeaderLinesChooseTheBatchFolderAndName) {
  struct Case {
    const char* head;          // lines 1 and 2
    const char* bat;           // run_bat_file
    const char* folder;        // run_folder
    const char* linux_file;    // where the batch lands
  };
  const Case cases[] = {
      {"NyuuRyoku ! in the data folder\r\nrun_h.bat ! name\r\n", "D:\\w\\run_h.bat", "D:\\w\\", "/D/w/run_h.bat"},
      {"\r\n!run_h.bat\r\n", "C:\\TOLVATEMP\\tolva_bat.bat", "C:\\TOLVATEMP\\", "/C/TOLVATEMP/tolva_bat.bat"},
      {"\r\nD:\\x\\go.bat\r\n", "D:\\x\\go.bat", "D:\\x\\", "/D/x/go.bat"},
  };
  for (const Case& c : cases) {
    // The loop variable is a reference into the array, so the pointer difference is the index of
    // the case and gives each one its own work folder. A copy would break this.
    Templates t(std::string("tmpl_head_") + std::to_string(&c - cases));
    fs::create_directories(t.root + "/D/x");
    t.tmpl(2, std::string(c.head) + "\r\necho aat_3\r\n");
    solver::Make_BatchFile(*t.st, 2, false);
    EXPECT_EQ(t.st->solver.runs.run_bat_file, c.bat) << c.head;
    EXPECT_EQ(t.st->solver.runs.run_folder, c.folder) << c.head;
    // The whole file is compared, so a header line or a remark leaking into the batch fails here.
    // aat_3 becomes the quoted file name of the deck without its folder.
    EXPECT_EQ(t.read(c.linux_file), "echo \"m1.dat\"\r\n") << c.head;
  }
}

TEST(BatchTemplates, PlaceholderWordsAndKeys) {
  Templates t("tmpl_words");
  auto& st = *t.st;
  // The bbt words take the deck of the slot before: with k = 3 they give first.dat from slot 2,
  // while the aat words give second.dat from slot 3.
  st.solver.runs.batch_slot_files[2][1] = "D:\\w\\first.dat";
  st.solver.runs.batch_slot_files[3][1] = "D:\\w\\second.dat";
  // Keys from 10 up in the table read these saved output names instead of the slot decks: 10, 22
  // and 24 use the first, 31 and 33 the second.
  st.app.save_file_name[1] = "D:\\out\\model.inp";
  st.app.save_file_name[2] = "D:\\out\\model2.inp";
  st.solver.solver_code() = 40;
  // slv_a is replaced by this path, without quotes, for the keys whose set includes the solver.
  st.forms.form1_solver.E_CAL.set_text("C:\\ccx\\ccx.exe");
  struct Case {
    const char* line;
    int k;
    const char* expanded;
  };
  // The aat and aaw words come out in double quotes, aaq in single quotes and bbt bare. A letter
  // after the digit replaces the last character of the name without extension: aat2h turns
  // D:\w\second into D:\w\seconh. Words outside the set of a key stay as they are.
  const Case cases[] = {
      {"AAT_1 aat_2 aat_3 aat_4", 3, "\"D:\\w\\second.dat\" \"D:\\w\\second\" \"second.dat\" \"second\""},
      {"aat2h aat4s aaw_1 aaq_4", 3, "\"D:\\w\\seconh\" \"secons\" \"D:\\w\\second.dat\" 'second'"},
      {"bbt_4 bbt_1 bbt2s", 3, "first D:\\w\\first.dat D:\\w\\firss"},
      {"dname dnamy qname qnamy", 3, "\"\"D:\\w\"\" \"\"D:\\w\\\"\" 'D:\\w' 'D:\\w\\'"},
      {"slv_a aat_1", 10, "C:\\ccx\\ccx.exe \"D:\\out\\model.inp\""},
      // The reduced sets: names only, folders only, the solver only; output file 2 from 31 on.
      {"slv_a aat_3 dname", 22, "slv_a \"model.inp\" dname"},
      {"slv_a aat_3 dname", 33, "slv_a aat_3 \"\"D:\\out\"\""},
      {"slv_a aat_3 dname aaq_1", 24, "C:\\ccx\\ccx.exe aat_3 dname aaq_1"},
      {"slv_a aat_4 dnamy aaw_1", 31, "C:\\ccx\\ccx.exe \"model2\" \"\"D:\\out\\\"\" aaw_1"},
      // Too short to hold a word; "bbt" words other than the eight stay.
      {"aat_", 3, "aat_"},
      {"abbtxyz", 3, "abbtxyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(solver::henkan_marc_line(st, c.line, 0, c.k), c.expanded) << c.line;
  // Words left unexpanded by a reduced set, or too short to match, do not count as script errors.
  EXPECT_FALSE(st.script_error);
}

TEST(BatchTemplates, BbtInTheFirstSlotIsAnErrorButTheBatchIsWritten) {
  Templates t("tmpl_bbt1");
  // Slot 1 has no slot before it, so bbt_1 has no deck to stand for.
  t.tmpl(1, "\r\n\r\n\r\ncopy bbt_1 aat_1\r\n");
  solver::Make_BatchFile(*t.st, 1, false);
  EXPECT_TRUE(has_message(*t.st, "エラー　1番目の実行で　bbtは利用できません。"));
  EXPECT_TRUE(t.st->script_error);
  // The word is replaced by nothing, and the spaces on both sides of it remain, hence two spaces
  // after "copy".
  EXPECT_EQ(t.read("/C/TOLVATEMP/tolva_bat.bat"), "copy  \"D:\\w\\m1.dat\"\r\n");
}

TEST(BatchTemplates, SpoiledTemplatesWriteNoBatch) {
  struct Case {
    const char* name;
    const char* body;
    const char* deck;
    const char* message;
  };
  // Each case breaks one rule. In "endless", dname expands to ""D:\dname"", which holds dname
  // again, so the replacement could never finish; "endless_self" does the same with aat_1.
  const Case cases[] = {
      {"unknown", "echo aat_5\r\n", "D:\\w\\m1.dat", "unknown placeholder aat_5"},
      // A folder named after a placeholder word would be expanded again and again.
      {"endless", "cd dname\r\n", "D:\\dname\\m1.dat", "expand without end"},
      {"endless_self", "copy aat_1 x\r\n", "D:\\aat_1\\m1.dat", "expand without end"},
      {"empty", "end\r\n", "D:\\w\\m1.dat", "has no batch line"},
      {"no_folder", "echo aat_1\r\n", "D:\\missing\\m1.dat", "does not exist"},
  };
  for (const Case& c : cases) {
    Templates t(std::string("tmpl_bad_") + c.name);
    // These folders exist in every case, so the endless cases cannot be refused merely because the
    // folder of their deck is missing.
    fs::create_directories(t.root + "/D/dname");
    fs::create_directories(t.root + "/D/aat_1");
    // An empty header makes this the batch's own path. A refusal must also remove the batch left
    // by an earlier run, or that old one could be started in its place.
    std::ofstream(t.root + "/C/TOLVATEMP/tolva_bat.bat") << "stale";
    t.tmpl(4, std::string("\r\n\r\n\r\n") + c.body, c.deck);
    solver::Make_BatchFile(*t.st, 4, false);
    EXPECT_TRUE(has_message(*t.st, c.message)) << c.name;
    EXPECT_FALSE(fs::exists(t.root + "/C/TOLVATEMP/tolva_bat.bat")) << c.name;
  }
}

TEST(BatchTemplates, TwentyBatchLinesAtMost) {
  Templates t("tmpl_21");
  std::string text = "\r\n\r\n\r\n";
  for (int n = 1; n <= 21; ++n) text += "echo " + std::to_string(n) + "\r\n";
  t.tmpl(5, text);
  solver::Make_BatchFile(*t.st, 5, false);
  EXPECT_TRUE(has_message(*t.st, "バッチファイルの行数は、20行が上限です"));
  const std::string bat = t.read("/C/TOLVATEMP/tolva_bat.bat");
  EXPECT_NE(bat.find("echo 20\r\n"), std::string::npos);
  EXPECT_EQ(bat.find("echo 21"), std::string::npos);
}

TEST(BatchTemplates, TemplatePathsAndTheWorkFolderShown) {
  Templates t("tmpl_paths");
  auto& st = *t.st;
  auto& f1 = st.forms;
  // The cal and front templates are expected on the drive of this folder, here E:, while marc and
  // other stay on C:. For elf the path is empty.
  st.app.program_files_dir = "E:\\Program Files (x86)";
  struct Case {
    core::SolverRadio radio;
    const char* path;
  };
  const Case cases[] = {
      {core::SolverRadio::marc, "C:\\TOLVATEMP\\TOLVANRIX\\batch_make_marc.txt"},
      {core::SolverRadio::other, "C:\\TOLVATEMP\\TOLVANRIX\\batch_make_other.txt"},
      {core::SolverRadio::cal, "E:\\TOLVATEMP\\TOLVANRIX\\batch_make_calc.txt"},
      {core::SolverRadio::front, "E:\\TOLVATEMP\\TOLVANRIX\\batch_make_front.txt"},
      {core::SolverRadio::elf, ""},
  };
  for (const Case& c : cases) {
    st.solver.radio = c.radio;
    EXPECT_EQ(solver::Define_Batch_Make_file(st, 0), c.path);
    EXPECT_EQ(f1.form1_solver.Edit23.text(), c.path);
  }
  // Item mode: an existing template is confirmed and its header shown on the panel.
  std::ofstream(t.root + "/C/TOLVATEMP/TOLVANRIX/mine.txt", std::ios::binary) << "D:\\runs\r\ngo.bat\r\n";
  // The radio still stands at elf from the loop, which gives no path by itself, so the result
  // comes from this item. A bare name is completed with the template folder on C:.
  st.script.script_items[3] = "mine.txt";
  EXPECT_EQ(solver::Define_Batch_Make_file(st, 0), "C:\\TOLVATEMP\\TOLVANRIX\\mine.txt");
  // The count also shows that the loop above opened no dialog, and it guards the access to the
  // first entry.
  ASSERT_EQ(st.plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st.plat.dialogs.shown[0].text, "計算用 バッチ編集ファイル　C:\\TOLVATEMP\\TOLVANRIX\\mine.txt　存在を確認しました");
  // The header gives D:\runs without a closing backslash, and the box shows it with one.
  EXPECT_EQ(f1.form1_toprow.Edit22.text(), "D:\\runs\\");
  EXPECT_EQ(st.solver.bat_file_name, "go.bat");
  EXPECT_EQ(f1.form1_solver.Edit25.text(), "go.bat");
  // A missing one opens the second batch panel.
  st.script.script_items[3] = "gone.txt";
  solver::Define_Batch_Make_file(st, 0);
  EXPECT_TRUE(f1.form1_params.Batch_Panel2.visible);
  EXPECT_NE(st.plat.dialogs.shown.back().text.find("が存在しません。"), std::string::npos);
  // The input-folder word shows the text of that mode.
  std::ofstream(t.root + "/C/TOLVATEMP/TOLVANRIX/mine.txt", std::ios::binary) << "nyuryoku\r\n!x\r\n";
  EXPECT_EQ(solver::Define_Work_Folda(st, "C:\\TOLVATEMP\\TOLVANRIX\\mine.txt"), "C:\\TOLVATEMP\\");
  EXPECT_EQ(f1.form1_toprow.Edit22.text(), "ソルバー用入力ファイル保存フォルダが、ワークとなります。");
  EXPECT_EQ(st.solver.bat_file_name, "tolva_bat.bat");
  EXPECT_EQ(f1.form1_solver.Edit25.text(), "tolva_bat.bat");
}

}  // namespace

// The solver command with a template named by item 3 expands it into slot 1's run batch at once.
TEST(BatchTemplates, TheSolverCommandExpandsItsTemplate) {
  Templates t("tmpl_command");
  std::ofstream(t.root + "/C/TOLVATEMP/TOLVANRIX/my_run.txt", std::ios::binary)
      << "\r\nrun_x.bat\r\n\r\necho aat_1\r\nend\r\n";
  // The deck has to be registered before the script runs, because the command expands aat_1 at
  // once.
  t.st->solver.runs.batch_slot_files[1][1] = "D:\\w\\m1.dat";
  run_script(*t.st, "solver,other,.dat,my_run.txt\nend\n");
  EXPECT_FALSE(t.st->script_error);
  auto& f1 = t.st->forms;
  EXPECT_EQ(t.st->solver.runs.batch_make_slot_file[1], "C:\\TOLVATEMP\\TOLVANRIX\\my_run.txt");
  EXPECT_EQ(f1.form1_solver.Static_1.text(), "C:\\TOLVATEMP\\TOLVANRIX\\my_run.txt");
  EXPECT_EQ(f1.form1_solver.syou1.text(), "C:\\TOLVATEMP\\run_x.bat");
  EXPECT_TRUE(fs::exists(t.root + "/C/TOLVATEMP/run_x.bat"));
  EXPECT_TRUE(f1.form1_params.batch_inf.visible);
  EXPECT_TRUE(has_message(*t.st, " バッチ編集ファイル=C:\\TOLVATEMP\\TOLVANRIX\\my_run.txt   出力回数=1"));
  // The information window names the run batch file that the template's second line gives.
  EXPECT_EQ(t.st->forms.form13.bname_1.text(), "run_x.bat");
  // A template that does not exist leaves the slot saying so.
  Templates u("tmpl_command_missing");
  // With no template to read a name from, the information window falls back to the default batch
  // name.
  run_script(*u.st, "solver,other,.dat,none.txt\nend\n");
  EXPECT_TRUE(has_message(*u.st, "none.txt"));
  EXPECT_EQ(u.st->forms.form1_solver.syou1.text(), "左記） バッチ編集ファイルが存在しません");
  EXPECT_EQ(u.st->forms.form13.bname_1.text(), "tolva_bat.bat");
  // A second output's name goes to its own box: Marc always runs through its template.
  Templates v("tmpl_command_second");
  std::ofstream(v.root + "/C/TOLVATEMP/TOLVANRIX/batch_make_marc.txt", std::ios::binary)
      << "\r\nrun_y.bat\r\n\r\necho aat_1\r\nend\r\n";
  // The marc command leaves item 3 empty, so the standard Marc template is used, and its last
  // item, 2, selects the second output. The first output, given nobat, keeps the default name in
  // its box.
  run_script(*v.st, "solver,other,_a.dat,nobat\noutput,\"x\"\noutput,\"y\"\nsolver,marc,_b.dat,,2\nend\n");
  EXPECT_FALSE(v.st->script_error) << ::testing::PrintToString(messages(*v.st));
  EXPECT_EQ(v.st->forms.form13.bname_1.text(), "tolva_bat.bat");
  EXPECT_EQ(v.st->forms.form13.bname_2.text(), "run_y.bat");
}
