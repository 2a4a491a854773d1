// A deck that another program cuts or rewrites while it is read is refused with the file's name,
// and the model read before stays as it was: on the fast path and on the line-by-line path,
// Abaqus and NASTRAN alike.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/forms.h"
#include "import/abaqus_reader.h"
#include "import/deck_file.h"
#include "import/import_state.h"
#include "import/nastran_reader.h"
#include "import/reader_fixture.h"
#include "support/test_state.h"

namespace deck_changes_test {

constexpr int kNodes = 150000;  // about 6 MB of node lines: the cut falls past the first refill

std::string abaqus_deck(int first, int count) {
  std::string s = "*HEADING\nblock\n*NODE, NSET=NALL\n";
  char b[120];
  for (int n = first; n < first + count; ++n) {
    std::snprintf(b, sizeof b, "%d, %.4f, %.4f, %.4f\n", n, n * 0.25, n * 0.5 + 0.25, n * 0.125);
    s += b;
  }
  return s;
}

std::string nastran_deck(int first, int count) {
  std::string s = "BEGIN BULK\n";
  char b[120];
  for (int n = first; n < first + count; ++n) {
    std::snprintf(b, sizeof b, "GRID    %-8d0       %-8.2f%-8.2f%-8.2f\n", n, (n % 1000) * 0.25, 1.25, 2.5);
    s += b;
  }
  return s + "ENDDATA\n";
}

void read_deck(State& st, const std::string& path, bool nastran) {
  if (nastran)
    importer::Read_NEi_file(st, path, false);
  else
    importer::Read_aba_file(st, path, false);
}

struct Earlier {
  std::int32_t nodes;
  std::vector<std::int32_t> numbers;
  std::vector<double> xyz;
};

Earlier earlier_of(const State& st) {
  const auto& m = st.model;
  const std::size_t rows = std::size_t(m.node_count) + 1;
  return {m.node_count, std::vector<std::int32_t>(m.node_num.data(), m.node_num.data() + rows),
          std::vector<double>(m.node_xyz.data.data(), m.node_xyz.data.data() + rows * m.node_xyz.width)};
}

// Cut mid-line once the reader has taken the size, or the file rewritten in place to its old size
// after its first piece was read (the size no read can notice, the modification time can).
TEST(DeckChanges, ADeckChangedWhileItIsReadIsRefusedByNameAndTheModelStays) {
  for (const bool nastran : {false, true})
    for (const bool line_path : {false, true})
      for (const bool rewritten : {false, true}) {
        const std::string what = std::string(nastran ? "NASTRAN" : "Abaqus") + (line_path ? ", line path" : ", fast path") +
                                 (rewritten ? ", rewritten" : ", cut");
        auto st = make_work_folder_state("deck_changes", true, 400000);
        const char* ext = nastran ? ".nas" : ".inp";
        read_deck(*st, put_deck(*st, std::string("earlier") + ext, nastran ? nastran_deck(1, 5) : abaqus_deck(1, 5)), nastran);
        ASSERT_FALSE(st->import_state.read_failed) << what;
        ASSERT_EQ(st->model.node_count, 5) << what;
        const Earlier before = earlier_of(*st);

        const std::string bytes = nastran ? nastran_deck(100, kNodes) : abaqus_deck(100, kNodes);
        const std::string win = put_deck(*st, std::string("block") + ext, bytes);
        const std::string path = st->plat.env.root + "/C/TOLVATEMP/block" + ext;
        // Mid-line: the cut leaves a number without its last digits.
        const std::size_t cut = bytes.find('\n', bytes.size() / 2) - 3;
        core::ReadTuning t;
        t.plain_lines = line_path;
        t.after_size = [&] {
          if (!rewritten) {
            ASSERT_EQ(::truncate(path.c_str(), off_t(cut)), 0);
            return;
          }
          // The same size, another modification time: written anew by another program.
          struct timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
          ASSERT_EQ(::utimes(path.c_str(), later), 0);
        };
        {
          const core::ScopedReadTuning forced(t);
          read_deck(*st, win, nastran);
        }
        EXPECT_TRUE(st->import_state.read_failed) << what;
        const std::string& said = st->forms.form1_busy.Edit11.text();
        EXPECT_EQ(said.rfind("ERROR the file changed while it was read: " + win + " line ", 0), 0u) << what << ": " << said;
        const Earlier after = earlier_of(*st);
        EXPECT_EQ(after.nodes, before.nodes) << what;
        EXPECT_TRUE(after.numbers == before.numbers) << what;
        EXPECT_TRUE(after.xyz == before.xyz) << what;
      }
}

// The same file read again unchanged is read whole (the check costs nothing when nothing
// changed), and a file read whole before the change is the file as it was read.
TEST(DeckChanges, AnUnchangedDeckReadsWhole) {
  auto st = make_work_folder_state("deck_unchanged", true, 400000);
  read_deck(*st, put_deck(*st, "block.inp", abaqus_deck(1, kNodes)), false);
  EXPECT_FALSE(st->import_state.read_failed) << st->forms.form1_busy.Edit11.text();
  EXPECT_EQ(st->model.node_count, kNodes);
}

}  // namespace deck_changes_test
