// Notice of changes in a folder through the kernel's notification, and the test of a file that
// may be taken: regular, the user's own, readable.
#include "platform/folder_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drive Z: is the Linux root, so an absolute path needs only the prefix and turned slashes:
// "/tmp/a" becomes "Z:\tmp\a". Bytes are copied as they are, with no change to CP932, so paths
// given here should be plain ASCII.
std::string win(const std::string& linux_path) {
  std::string w = "Z:";
  for (char c : linux_path) w += c == '/' ? '\\' : c;
  return w;
}

// The process id keeps test runs going on at once apart, and the name keeps the folders of one run
// apart.
std::string fresh_dir(const std::string& name) {
  const fs::path p = fs::temp_directory_path() / ("tolva_watch_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

TEST(FolderWatch, NoticesAFileOnlyOnceItIsClosed) {
  platform::Platform p;
  auto watch = platform::make_inotify_watch();
  ASSERT_NE(watch, nullptr) << "inotify is part of every Linux this runs on";
  const std::string dir = fresh_dir("close");
  ASSERT_TRUE(watch->add(p, win(dir)));
  EXPECT_FALSE(watch->wait(0)) << "nothing happened yet";

  std::ofstream out(dir + "/Start_1.kzt", std::ios::binary);
  // Without the flush the few bytes could stay in the stream's buffer until the close.
  out << "temp,a,1\n" << std::flush;
  EXPECT_TRUE(watch->wait(1000));
  // Asked in another case than the file was created in, so the match must ignore case.
  EXPECT_TRUE(watch->being_written(win(dir), "START_1.KZT")) << "open for writing: maybe half written";
  out << "end\n";
  out.close();
  EXPECT_TRUE(watch->wait(1000));
  EXPECT_FALSE(watch->being_written(win(dir), "Start_1.kzt"));

  // A file moved in whole is complete at once.
  const std::string other = fresh_dir("elsewhere");
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // it is moved.
  std::ofstream(other + "/Start_2.kzt") << "end\n";
  fs::rename(other + "/Start_2.kzt", dir + "/Start_2.kzt");
  EXPECT_TRUE(watch->wait(1000));
  EXPECT_FALSE(watch->being_written(win(dir), "Start_2.kzt"));
  EXPECT_FALSE(watch->add(p, win(dir + "/missing")));
}

TEST(FolderWatch, OnlyOwnRegularFilesAreTaken) {
  platform::Platform p;
  const std::string dir = fresh_dir("own");
  std::ofstream(dir + "/plain.kzt") << "end\n";
  fs::create_directory(dir + "/folder.kzt");
  // The link leads to a file that is itself taken, so a check that followed links would wrongly
  // accept it.
  fs::create_symlink(dir + "/plain.kzt", dir + "/link.kzt");
  std::ofstream(dir + "/locked.kzt") << "end\n";
  fs::permissions(dir + "/locked.kzt", fs::perms::none);
  EXPECT_TRUE(platform::own_regular_file(p, win(dir + "/plain.kzt")));
  EXPECT_FALSE(platform::own_regular_file(p, win(dir + "/folder.kzt")));
  EXPECT_FALSE(platform::own_regular_file(p, win(dir + "/link.kzt")));
  EXPECT_FALSE(platform::own_regular_file(p, win(dir + "/missing.kzt")));
  // Root may read a file whatever its permission bits, so the refusal can be expected only of
  // other users.
  if (::geteuid() != 0) {
    EXPECT_FALSE(platform::own_regular_file(p, win(dir + "/locked.kzt")));
  }
}

}  // namespace
