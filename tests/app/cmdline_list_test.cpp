// The list file of a command-line start, compared byte for byte with the one kept in
// tests/data (CP932 text, CR LF line ends).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_state.h"

namespace {

TEST(CmdlineList, FirstExampleGivesTheKeptListFile) {
  // As main does it, on a fresh drive root: the default capacity and a first start.
  auto st = std::make_unique<State>();
  const std::string root = test_temp_dir("cmdline_list");
  st->plat.env.root = root;
  st->plat.env.runtime_dir = test_temp_dir("cmdline_list_rt");
  const std::string work = root + "/w";
  std::filesystem::create_directories(work);
  const std::filesystem::path example =
      std::filesystem::path(golden_path("")).parent_path().parent_path().parent_path() / "examples" / "first.kzt";
  std::filesystem::copy_file(example, work + "/first.kzt");

  const std::string data = work + "/model.dat", script = work + "/first.kzt", list = work + "/list.txt";
  const char* argv[] = {"tolvanrix", data.c_str(), script.c_str(), list.c_str()};
  ASSERT_EQ(app::run_program(*st, 4, argv), 0);
  EXPECT_TRUE(file_matches_golden(list, "first_list.txt"));
}

}  // namespace
