/*
 * Tests the steps around parsing a deck: cutting a file into lines, normalising keyword text,
 * checking model limits, sorting elements and putting the model back after a failed read. The
 * DeckFile tests write bytes into a work folder, drain the reader and then look at its error,
 * because bad content shows up only while lines are being read. The model tests fill the tables by
 * hand from row 1, call one importer function and compare the rows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "import/deck_file.h"
#include "import/import_session.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "support/run_script.h"

namespace {

// Writes through the host path but returns the Windows path of the same file, which is what
// DeckFile takes. The folder must already exist, since an ofstream creates none; binary mode keeps
// the line ends as given.
std::string write_deck(State& st, const std::string& name, const std::string& bytes) {
  std::ofstream(st.plat.env.root + "/C/TOLVATEMP/" + name, std::ios::binary) << bytes;
  return "C:\\TOLVATEMP\\" + name;
}

std::vector<std::string> all_lines(importer::DeckFile& f) {
  std::vector<std::string> out;
  std::string_view l;
  while (f.next(l)) out.emplace_back(l);
  return out;
}

TEST(DeckFile, SplitsEveryLineEndAndKeepsCp932Pairs) {
  auto st = make_work_folder_state("deck_lines", true);
  // "\x95\x5c" is a CP932 pair whose trail byte is a backslash; it must not end anything.
  const auto p = write_deck(*st, "a.inp", "a\r\nb\nc\rd\x95\x5c\r\n\r\ne");
  importer::DeckFile f(*st, p);
  ASSERT_TRUE(f.ok()) << f.error();
  EXPECT_EQ(all_lines(f), (std::vector<std::string>{"a", "b", "c", "d\x95\x5c", "", "e"}));
  EXPECT_TRUE(f.ok());
  // Each \r\n pair counts once, the empty line counts, and so does the final "e" although no line
  // end follows it.
  EXPECT_EQ(f.line_no(), 6);
  // A small deck takes a buffer of its own size, not a whole reading piece of fresh memory.
  EXPECT_LE(f.buffer_peak(), 2 * std::size_t(std::string_view("a\r\nb\nc\rd\x95\x5c\r\n\r\ne").size()));
}

TEST(DeckFile, RefusesBadInputNamingFileAndLine) {
  struct Case {
    const char* name;
    // A std::string rather than a char pointer because the binary case holds a NUL; its explicit
    // length of 15 keeps the bytes from the NUL onwards.
    std::string bytes;
    const char* expect;
  } cases[] = {
      {"binary", std::string("*NODE\n1,0,0\x00,0\n", 15), "b.inp line 2: binary data"},
      {"cut pair", "*NODE\nname \x93\n", "b.inp line 2: the text is cut inside a double-byte character"},
      {"long line", "*NODE\n" + std::string(importer::kMaxDeckLine + 1, '1') + "\n", "b.inp line 2: the line is too long"},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state("deck_bad", true);
    importer::DeckFile f(*st, write_deck(*st, "b.inp", c.bytes));
    ASSERT_TRUE(f.ok());
    all_lines(f);
    EXPECT_TRUE(is_refusal(f.error(), c.expect)) << c.name << ": " << f.error();
  }
  auto st = make_work_folder_state("deck_missing", false);
  importer::DeckFile f(*st, "C:\\TOLVATEMP\\none.inp");
  // A missing file is reported by the constructor, so no line has to be read first.
  EXPECT_EQ(f.error(), "エラー　C:\\TOLVATEMP\\none.inp が存在しません。");
}

TEST(DeckFile, CompressxDropsBlanksAndLowersAsciiOnly) {
  EXPECT_EQ(importer::compressx(" *Element, TYPE = C3D8\t"), "*element,type=c3d8");
  EXPECT_EQ(importer::compressx("\x83\x41 A"), "\x83\x41" "a");  // trail byte 'A' stays
}

// Fills rows 1 to n with labels label_base + i and x = i. Rows above n keep their old content;
// only node_count says where the table ends.
void fill_nodes(State& st, int n, int label_base = 0) {
  for (int i = 1; i <= n; ++i) {
    st.model.node_num[i] = label_base + i;
    st.model.node_xyz[i][1] = i;
  }
  st.model.node_count = n;
}

TEST(ExceedLimitation, TripsAtTheLimitsWithTheLaterMessageWinning) {
  auto st = make_test_state(2000, true);
  const int C = st->app.node_ele_max;
  fill_nodes(*st, 9, st->app.node_num_max);  // labels past N but fewer than 10 nodes
  EXPECT_FALSE(importer::Exceed_limitation(*st));

  fill_nodes(*st, C - 402);
  EXPECT_FALSE(importer::Exceed_limitation(*st));
  EXPECT_FALSE(st->script_error);
  // One node more than the passing count just above, so this pair pins the exact threshold.
  fill_nodes(*st, C - 401);
  EXPECT_TRUE(importer::Exceed_limitation(*st));
  EXPECT_TRUE(st->script_error);

  auto st2 = make_test_state(2000, true);
  st2->app.args[1] = "";  // interactive: the message box shows
  fill_nodes(*st2, C - 401);
  // Node count and element count both stand at C - 401 and the last label is one below
  // node_num_max, yet a single box appears and it names the elements.
  st2->model.node_num[C - 401] = st2->app.node_num_max - 1;
  st2->model.elem_count = C - 401;
  EXPECT_TRUE(importer::Exceed_limitation(*st2));
  ASSERT_EQ(st2->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st2->plat.dialogs.shown[0].text, "Number of Elements Exceed Limitation.");
}

TEST(ElemReorder, SortsByNumberAndElementSetsFollow) {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  const int nums[] = {30, 10, 20, 10};
  for (int i = 1; i <= 4; ++i) {
    m.elem_attr[i][4] = nums[i - 1];
    m.elem_attr[i][1] = 100 + i;  // property marks the original row
    m.elem_conn[i][1] = i;
  }
  m.elem_count = 4;
  m.neset_count = 1;
  m.neset_kind[1] = 2;
  m.set_member[1][1] = 1;  // element numbered 30
  importer::elem_reorder(*st);
  const int want_prop[] = {102, 104, 103, 101};  // stable: the first 10 stays first
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.elem_attr[i][1], want_prop[i - 1]) << i;
  EXPECT_EQ(m.elem_conn[4][1], 1);
  EXPECT_EQ(m.set_member[4][1], 1);
  // Element 30 moved from row 1 to row 4, so its mark must also leave row 1, which now holds
  // element 10.
  EXPECT_EQ(m.set_member[1][1], 0);
}

TEST(ModelSnapshot, RestoresTheModelAfterAFailedRead) {
  auto st = make_test_state(2000, true);
  auto& m = st->model;
  fill_nodes(*st, 3);
  m.elem_conn[1][1] = 1;
  m.elem_attr[1][4] = 7;
  m.elem_count = 1;
  m.neset_count = 1;
  m.neset_names[1] = "left";
  m.neset_kind[1] = 1;
  m.set_member[2][1] = 1;
  const importer::ModelSnapshot snap(*st);
  fill_nodes(*st, 50, 1000);
  m.elem_conn[1][1] = 9;
  // With the live counts at zero, a restore that relied on them instead of the saved ones would
  // bring nothing back.
  m.elem_count = 0;
  m.neset_count = 0;
  m.neset_names[1] = "other";
  m.set_member[2][1] = 0;
  snap.restore(*st);
  EXPECT_EQ(m.node_count, 3);
  EXPECT_EQ(m.node_num[3], 3);
  EXPECT_EQ(m.elem_count, 1);
  EXPECT_EQ(m.elem_conn[1][1], 1);
  EXPECT_EQ(m.neset_names[1], "left");
  EXPECT_EQ(m.set_member[2][1], 1);
}

}  // namespace
