#include "import/deck_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/model_tables.h"
#include "core/state.h"
#include "support/test_state.h"

namespace {

TEST(DeckLines, FaceCodesInUseEndAtTheFirstZero) {
  struct Case {
    std::vector<double> entries;  // from entry 1 on
    std::int64_t in_use;
  } cases[] = {
      {{0, 0, 0, 0}, 0},                 // nothing stored yet
      {{1.01, 2.01, 0, 0}, 2},           // one set
      {{1.01, 2.01, 0, 3.04, 0}, 2},     // a code after the first 0 is not in use
      {{1.01, 2.02, 3.03, 4.04}, 4},     // full to the last entry
      {{}, 0},                           // table not allocated beyond entry 0
  };
  for (const Case& c : cases) {
    auto st = make_test_state(50);
    auto& faces = st->model.faceset_faces;
    faces = core::Column<double>(c.entries.size() + 1);
    for (std::size_t i = 0; i < c.entries.size(); ++i) faces[i + 1] = c.entries[i];
    EXPECT_EQ(importer::faceset_faces_in_use(*st), c.in_use) << c.entries.size();
  }
}

}  // namespace
