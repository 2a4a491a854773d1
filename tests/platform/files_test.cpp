/*
 * Calls the platform's file functions with Windows paths and checks the outcome on the Linux side,
 * through the folders behind the drives. The file tests prepare files with write_linux or
 * std::filesystem, make the call with plat, then compare bytes, permissions or the folder's names.
 * The last check matters as much as the return value: it shows that a refused or replaced write
 * left no temporary file and no second entry differing only in case. LineWriter tests follow the
 * order open, write, then commit or discard, since the target changes only at commit. The
 * line-splitting test is a plain table and needs no folder.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform_fixture.h"

using platform_test::PlatformTest;
using platform_test::read_linux;
using platform_test::u8s;
using platform_test::write_linux;

namespace {

class Files : public PlatformTest {
 protected:
  // The names in a Linux folder: shows stray temporary files and double entries.
  std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      names.push_back(e.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order, so they are sorted before comparison.
    // Expected lists must therefore be written in byte order, capitals before small letters. The
    // listing covers one level only; leftovers in a subfolder would not show.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Files, DrivesExistWhenTheirFolderExists) {
  EXPECT_TRUE(platform::drive_exists(plat, 'C'));
  EXPECT_TRUE(platform::drive_exists(plat, 'd'));
  EXPECT_FALSE(platform::drive_exists(plat, 'E'));
  // Z: exists although no folder was made for it here; a later test reaches the Linux device
  // folder through it.
  EXPECT_TRUE(platform::drive_exists(plat, 'Z'));
  EXPECT_FALSE(platform::drive_exists(plat, '1'));
  // The first start makes the root and drive C:.
  plat.env.root = (root / "fresh" / "tolvanrix").string();
  // The new root does not exist yet, so C: is gone as soon as env.root changes: the root is looked
  // up at the call, not remembered from an earlier one.
  EXPECT_FALSE(platform::drive_exists(plat, 'C'));
  EXPECT_TRUE(platform::create_drive(plat, 'c'));
  // The drive was asked for as 'c' but its folder is the capital C, and both missing levels above
  // it were made too.
  EXPECT_TRUE(std::filesystem::is_directory(root / "fresh" / "tolvanrix" / "C"));
}

TEST_F(Files, CreateDirMakesOneLevelOnly) {
  EXPECT_TRUE(platform::create_dir(plat, "D:\\TOLVATEMP"));
  EXPECT_FALSE(platform::create_dir(plat, "D:\\tolvatemp"));  // exists, in another case
  EXPECT_FALSE(platform::create_dir(plat, "D:\\a\\b"));       // parent missing
  EXPECT_FALSE(platform::create_dir(plat, "E:\\x"));          // drive missing
  EXPECT_FALSE(platform::create_dir(plat, "E:\\"));           // a drive is not a folder
  EXPECT_FALSE(std::filesystem::exists(drive('E')));
  // One name is left: the refused "tolvatemp" made no twin beside TOLVATEMP, and the refused
  // "D:\a\b" did not leave a half-made "a" behind.
  EXPECT_EQ(names_in(drive('D')), std::vector<std::string>{"TOLVATEMP"});
}

TEST_F(Files, CreateDirsMakesEveryMissingLevelButNoDrive) {
  std::filesystem::create_directories(drive('D') / "TolvaTemp");
  // The first level matches the existing TolvaTemp in spite of its case, so only TOLVANRIX and
  // data_a are made. The trailing backslash adds no level.
  EXPECT_TRUE(platform::create_dirs(plat, "D:\\TOLVATEMP\\TOLVANRIX\\data_a\\"));
  EXPECT_TRUE(std::filesystem::is_directory(drive('D') / "TolvaTemp" / "TOLVANRIX" / "data_a"));
  EXPECT_TRUE(platform::create_dirs(plat, "d:\\tolvatemp\\tolvanrix"));  // exists: fine
  EXPECT_EQ(names_in(drive('D')), std::vector<std::string>{"TolvaTemp"});
  EXPECT_FALSE(platform::create_dirs(plat, "E:\\TOLVATEMP"));
  EXPECT_FALSE(std::filesystem::exists(drive('E')));
  write_linux(drive('D') / "file", "x");
  EXPECT_FALSE(platform::create_dirs(plat, "D:\\file\\sub"));  // a file is in the way
}

TEST_F(Files, ExistenceTestsTellFilesFromFolders) {
  write_linux(drive('D') / "Data" / "Model.KZT", "x");
  EXPECT_TRUE(platform::file_exists(plat, "d:\\data\\model.kzt"));
  EXPECT_FALSE(platform::file_exists(plat, "D:\\Data"));
  EXPECT_TRUE(platform::dir_exists(plat, "D:\\DATA\\"));
  EXPECT_FALSE(platform::dir_exists(plat, "D:\\Data\\Model.kzt"));
  EXPECT_FALSE(platform::file_exists(plat, "D:\\Data\\Other.kzt"));
  EXPECT_EQ(platform::file_size(plat, "D:\\Data\\Model.kzt"), 1);
  // A folder gives no value rather than 0, so a caller can tell it from an empty file.
  EXPECT_FALSE(platform::file_size(plat, "D:\\Data").has_value());
}

TEST_F(Files, WriteReplacesWholeAndReadsBack) {
  // The length is passed because the text holds a NUL byte; without it the string would end after
  // 9 bytes. The data also has a CR LF pair and a two-byte character whose second byte is a
  // backslash, so any text translation on the way would show.
  std::string bytes("line1\r\n\x95\x5C\0end", 12);
  ASSERT_TRUE(platform::write_file_atomic(plat, "D:\\out.bin", bytes));
  EXPECT_EQ(platform::read_file(plat, "D:\\OUT.BIN"), bytes);
  // The second content is shorter than the first, so a write over the old bytes without cutting
  // them would leave a visible tail. The name is given in another case, yet the file keeps its
  // first spelling.
  ASSERT_TRUE(platform::write_file_atomic(plat, "D:\\Out.bin", "short"));
  EXPECT_EQ(platform::read_file(plat, "D:\\out.bin"), "short");
  EXPECT_EQ(names_in(drive('D')), std::vector<std::string>{"out.bin"});  // one file, no leftovers
}

TEST_F(Files, RefusedWritesLeaveEverythingAsItWas) {
  write_linux(drive('D') / "keep.txt", "old");
  write_linux(drive('D') / "locked.txt", "old");
  // Linux lets a rename replace a read-only file if the folder is writable, so the write has to
  // look at the target's own permission to refuse this one.
  std::filesystem::permissions(drive('D') / "locked.txt", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(drive('D') / "folder");
  // In turn: the parent folder is missing, the target is a folder, the target is read-only, the
  // drive is missing, and the name has a character Windows forbids.
  const char* refused[] = {"D:\\missing\\x.txt", "D:\\folder", "D:\\locked.txt", "E:\\x.txt",
                           "D:\\bad|name.txt"};
  for (const char* path : refused) EXPECT_FALSE(platform::write_file_atomic(plat, path, "new")) << path;
  EXPECT_EQ(read_linux(drive('D') / "locked.txt"), "old");
  EXPECT_EQ(names_in(drive('D')), (std::vector<std::string>{"folder", "keep.txt", "locked.txt"}));
}

// A pipe or a link to one stays what it is: the new file is never renamed over it.
TEST_F(Files, WritesNeverReplaceAPipe) {
  // Nothing reads from this pipe, so an ordinary blocking open for writing would hang the test
  // instead of failing it.
  mkfifo((drive('D') / "pipe.inp").c_str(), 0600);
  std::filesystem::create_symlink(drive('D') / "pipe.inp", drive('D') / "link.inp");
  for (const char* path : {"D:\\pipe.inp", "D:\\link.inp"}) {
    EXPECT_TRUE(platform::special_file_exists(plat, path)) << path;
    EXPECT_FALSE(platform::write_file_atomic(plat, path, "new")) << path;
    platform::LineWriter w;
    // The writer refuses at open, so a caller learns of it before producing any line.
    EXPECT_FALSE(w.open(plat, path)) << path;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(drive('D') / "pipe.inp"));
  // is_symlink examines the link itself, so this fails if a plain file was renamed over the link,
  // even when the pipe behind it survived.
  EXPECT_TRUE(std::filesystem::is_symlink(drive('D') / "link.inp"));
  EXPECT_EQ(names_in(drive('D')), (std::vector<std::string>{"link.inp", "pipe.inp"}));
  write_linux(drive('D') / "plain.inp", "old");
  EXPECT_FALSE(platform::special_file_exists(plat, "D:\\plain.inp"));
  EXPECT_FALSE(platform::special_file_exists(plat, "D:\\missing.inp"));
}

TEST_F(Files, ReplacingKeepsThePermissionsOfTheOldFile) {
  write_linux(drive('D') / "run.sh", "old");
  // A replacement is a new file with a mode of its own, so the old mode must be carried over. With
  // 0750, losing it would cost the script its execute bits.
  std::filesystem::permissions(drive('D') / "run.sh", std::filesystem::perms(0750));
  ASSERT_TRUE(platform::write_file_atomic(plat, "D:\\run.sh", "new"));
  EXPECT_EQ(std::filesystem::status(drive('D') / "run.sh").permissions(),
            std::filesystem::perms(0750));
}

TEST_F(Files, WritingThroughALinkReplacesTheFileItPointsTo) {
  write_linux(drive('D') / "real.txt", "old");
  // A rename onto the link's own name would destroy the link and leave real.txt with "old". The
  // link has to be followed before the target is replaced.
  std::filesystem::create_symlink(drive('D') / "real.txt", drive('D') / "link.txt");
  ASSERT_TRUE(platform::write_file_atomic(plat, "D:\\link.txt", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(drive('D') / "link.txt"));
  EXPECT_EQ(read_linux(drive('D') / "real.txt"), "new");
}

TEST(SplitLines, EveryLineEndCounts) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // CR LF is one line end, while a lone CR or LF is one each. In "a\r\r\nb" the first CR ends "a",
  // the CR LF ends an empty line, and "b" remains. In "a\n\r" the order is reversed, so these are
  // two ends. An end at the very end of the text starts no further line: "\r\n" gives one empty
  // line, and empty text gives none. Scanning by bytes works for CP932 because CR and LF are never
  // second bytes of a character.
  const Case cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"", {}},
      {"\r\n", {""}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {"表\r\nソ", {"表", "ソ"}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::split_lines(c.text), c.lines) << c.text;
}

TEST_F(Files, ReadFailsCleanly) {
  std::filesystem::create_directories(drive('D') / "folder");
  EXPECT_FALSE(platform::read_file(plat, "D:\\none.txt").has_value());
  EXPECT_FALSE(platform::read_file(plat, "D:\\folder").has_value());
  EXPECT_FALSE(platform::read_lines(plat, "D:\\none.txt").has_value());
  write_linux(drive('D') / "s.txt", "x\r\ny");
  // The last line counts even without a line end.
  EXPECT_EQ(platform::read_lines(plat, "D:\\S.TXT"), (std::vector<std::string>{"x", "y"}));
}

TEST_F(Files, LineWriterWritesWindowsLinesOnCommit) {
  platform::LineWriter w;
  ASSERT_TRUE(w.open(plat, "D:\\deck.inp"));
  w.write_line("*NODE");
  // write adds no line end, so this piece and the next write_line form the single line "1,0.5".
  w.write("1,");
  w.write_line("0.5");
  w.write_line("");
  // Nothing is visible before the commit.
  EXPECT_FALSE(std::filesystem::exists(drive('D') / "deck.inp"));
  ASSERT_TRUE(w.commit());
  EXPECT_FALSE(w.is_open());
  EXPECT_EQ(read_linux(drive('D') / "deck.inp"), "*NODE\r\n1,0.5\r\n\r\n");
  EXPECT_EQ(names_in(drive('D')), std::vector<std::string>{"deck.inp"});
}

TEST_F(Files, LineWriterKeepsTheOrderOfSmallAndLargePieces) {
  // Pieces larger than the buffer go out directly, after what the buffer holds.
  const std::string large(200000, 'L'), middle(40000, 'm');
  platform::LineWriter w;
  ASSERT_TRUE(w.open(plat, "D:\\deck.inp"));
  w.write("a");
  w.write(large);
  w.write(middle);
  w.write(middle);
  w.write_line("b");
  ASSERT_TRUE(w.commit());
  // The "a" is still small enough to be held back when the large piece arrives, so it must go out
  // first. Different letters make a swapped order visible, and a lost or doubled piece changes the
  // total of 280004 bytes.
  EXPECT_EQ(read_linux(drive('D') / "deck.inp"), "a" + large + middle + middle + "b\r\n");
}

TEST_F(Files, StoppedLineWriterLeavesTheOldFile) {
  write_linux(drive('D') / "deck.inp", "good");
  std::string long_line(1000, 'x');
  {
    platform::LineWriter w;
    ASSERT_TRUE(w.open(plat, "D:\\deck.inp"));
    // This makes 500 lines of 1002 bytes with their CR LF, about half a megabyte, so data has
    // really left the buffer by the time the writer is destroyed. The old file can stay intact
    // only if that data went elsewhere.
    for (int i = 0; i < 500; ++i) w.write_line(long_line);  // well past the buffer
  }  // destroyed before commit: a stopped save
  EXPECT_EQ(read_linux(drive('D') / "deck.inp"), "good");
  platform::LineWriter w;
  ASSERT_TRUE(w.open(plat, "D:\\deck.inp"));
  w.write_line("partial");
  w.discard();
  // After discard there is nothing to commit. The call must fail and must not replace the old file
  // with an empty one.
  EXPECT_FALSE(w.commit());
  EXPECT_EQ(read_linux(drive('D') / "deck.inp"), "good");
  EXPECT_EQ(names_in(drive('D')), std::vector<std::string>{"deck.inp"});
}

TEST_F(Files, LineWriterWhoseTargetTurnsIntoAFolderFailsAndCleansUp) {
  platform::LineWriter w;
  ASSERT_TRUE(w.open(plat, "D:\\deck.inp"));
  w.write_line("data");
  // The folder appears after open has already accepted the target, so only commit can notice it.
  // It must then fail and also remove its temporary file, which the listing below checks.
  std::filesystem::create_directories(drive('D') / "deck.inp" / "sub");
  EXPECT_FALSE(w.commit());
  EXPECT_EQ(names_in(drive('D')), std::vector<std::string>{"deck.inp"});
  EXPECT_FALSE(w.open(plat, "D:\\deck.inp"));
  w.write_line("ignored");  // writing to a writer that is not open fails quietly
  EXPECT_FALSE(w.ok());
  EXPECT_FALSE(w.commit());
}

TEST_F(Files, LineWriterCanRefuseToReplace) {
  platform::LineWriter w;
  ASSERT_TRUE(w.open(plat, "D:\\new.txt"));
  w.write_line("mine");
  write_linux(drive('D') / "new.txt", "theirs");  // appeared meanwhile
  // With false, commit gives up if the target exists. The file was absent at open, so the test has
  // to be made at commit time; the other content wins and "mine" is dropped without a leftover.
  EXPECT_FALSE(w.commit(false));
  EXPECT_EQ(read_linux(drive('D') / "new.txt"), "theirs");
  EXPECT_EQ(names_in(drive('D')), std::vector<std::string>{"new.txt"});
}

TEST_F(Files, CopyFollowsCopyFile) {
  write_linux(drive('D') / "a.txt", "AAA");
  std::filesystem::permissions(drive('D') / "a.txt", std::filesystem::perms(0740));
  write_linux(drive('D') / "b.txt", "BBB");
  // The last argument true means fail if the target exists, and false means overwrite it. It does
  // not matter when the target is absent, as with C:\c.txt below.
  EXPECT_FALSE(platform::copy_file(plat, "D:\\a.txt", "D:\\b.txt", true));
  EXPECT_EQ(read_linux(drive('D') / "b.txt"), "BBB");
  EXPECT_TRUE(platform::copy_file(plat, "D:\\a.txt", "D:\\B.TXT", false));
  EXPECT_EQ(read_linux(drive('D') / "b.txt"), "AAA");
  EXPECT_TRUE(platform::copy_file(plat, "d:\\A.txt", "C:\\c.txt", true));
  EXPECT_EQ(read_linux(drive('C') / "c.txt"), "AAA");
  EXPECT_EQ(std::filesystem::status(drive('C') / "c.txt").permissions(), std::filesystem::perms(0740));
  EXPECT_FALSE(platform::copy_file(plat, "D:\\none.txt", "D:\\x.txt", false));
  // The two spellings name one file. Opening the target for writing would empty the source before
  // it was read, so the copy is refused and the content checked afterwards.
  EXPECT_FALSE(platform::copy_file(plat, "D:\\a.txt", "D:\\A.TXT", false));  // onto itself
  EXPECT_EQ(read_linux(drive('D') / "a.txt"), "AAA");
  EXPECT_FALSE(platform::copy_file(plat, "D:\\a.txt", "D:\\nofolder\\x.txt", false));
  EXPECT_EQ(names_in(drive('D')), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(Files, MoveFollowsMoveFile) {
  write_linux(drive('D') / "a.txt", "AAA");
  write_linux(drive('D') / "b.txt", "BBB");
  // Without the fourth argument an existing target, here b.txt under another case, stops the move
  // and both files stay untouched. Passing true allows the replacement.
  EXPECT_FALSE(platform::move_file(plat, "D:\\a.txt", "D:\\B.txt"));
  EXPECT_EQ(read_linux(drive('D') / "a.txt"), "AAA");
  EXPECT_EQ(read_linux(drive('D') / "b.txt"), "BBB");
  EXPECT_TRUE(platform::move_file(plat, "D:\\a.txt", "D:\\B.txt", true));
  EXPECT_EQ(read_linux(drive('D') / "b.txt"), "AAA");
  EXPECT_TRUE(platform::move_file(plat, "D:\\b.txt", "C:\\moved.txt"));
  EXPECT_EQ(read_linux(drive('C') / "moved.txt"), "AAA");
  EXPECT_FALSE(platform::move_file(plat, "D:\\b.txt", "D:\\c.txt"));  // gone
  // Folders move too; a rename that only changes the case is done as asked.
  write_linux(drive('D') / "gen" / "set_1.ini", "1");
  EXPECT_TRUE(platform::move_file(plat, "D:\\gen", "D:\\GEN2"));
  // The target name already resolves to the source file itself. That must not count as an occupied
  // target, and the file must take the new spelling instead of keeping the one found on disk.
  EXPECT_TRUE(platform::move_file(plat, "D:\\gen2\\set_1.ini", "D:\\GEN2\\SET_1.INI"));
  EXPECT_EQ(names_in(drive('D') / "GEN2"), std::vector<std::string>{"SET_1.INI"});
}

TEST_F(Files, DeleteTakesOnlyWritableFiles) {
  write_linux(drive('D') / "a.txt", "x");
  write_linux(drive('D') / "ro.txt", "x");
  std::filesystem::permissions(drive('D') / "ro.txt", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(drive('D') / "dir");
  EXPECT_TRUE(platform::delete_file(plat, "D:\\A.TXT"));
  EXPECT_FALSE(platform::delete_file(plat, "D:\\a.txt"));
  EXPECT_FALSE(platform::delete_file(plat, "D:\\dir"));
  // Linux would allow this, since removing a file depends on the folder's permission. The refusal
  // comes from checking the file's own write permission, as Windows does with read-only files.
  EXPECT_FALSE(platform::delete_file(plat, "D:\\ro.txt"));
  EXPECT_EQ(names_in(drive('D')), (std::vector<std::string>{"dir", "ro.txt"}));
}

TEST_F(Files, ListDirGivesCp932NamesInOrder) {
  write_linux(drive('D') / "w" / "b.txt", "12345");
  write_linux(drive('D') / "w" / u8s(u8"表示.kzt"), "");
  write_linux(drive('D') / "w" / u8s(u8"emoji😀.txt"), "");  // has no CP932 name
  std::filesystem::create_directories(drive('D') / "w" / "A_dir");
  auto entries = platform::list_dir(plat, "D:\\W");
  ASSERT_TRUE(entries.has_value());
  // Four entries were made but three are listed: a name that cannot be written in CP932 is left
  // out, not shown with a substitute. The order of the three is the same with or without regard to
  // case, so this test does not settle that question.
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].name, "A_dir");
  EXPECT_TRUE((*entries)[0].is_dir);
  EXPECT_EQ((*entries)[1].name, "b.txt");
  EXPECT_EQ((*entries)[1].size, 5);
  EXPECT_EQ((*entries)[2].name, "表示.kzt");
  EXPECT_FALSE(platform::list_dir(plat, "D:\\none").has_value());
}

}  // namespace

namespace {

using platform::ReadFailure;


// Only regular files are read, within the limit; the reason of a refusal is told apart.
TEST_F(Files, RegularFileReadRefusesDevicesPipesAndOversizedFiles) {
  write_linux(drive('D') / "small.txt", "12345");
  mkfifo((drive('D') / "pipe").c_str(), 0600);
  std::filesystem::create_directories(drive('D') / "folder");
  struct Case {
    std::string path;
    std::int64_t limit;
    ReadFailure failure;
    std::string bytes;
  };
  // The limit is inclusive: 5 bytes pass with a limit of 5 and fail with 4. A file that is too
  // large gives no bytes at all, not its first part.
  const Case cases[] = {
      {"D:\\small.txt", 5, ReadFailure::none, "12345"},
      {"D:\\SMALL.TXT", 100, ReadFailure::none, "12345"},
      {"D:\\small.txt", 4, ReadFailure::too_large, ""},
      {"D:\\pipe", 100, ReadFailure::not_regular, ""},  // would block a plain open
      {"D:\\folder", 100, ReadFailure::not_regular, ""},
      {"Z:\\dev\\zero", 100, ReadFailure::not_regular, ""},  // would never end
      {"D:\\none.txt", 100, ReadFailure::missing, ""},
  };
  for (const Case& c : cases) {
    const platform::FileRead r = platform::read_regular_file(plat, c.path, c.limit);
    EXPECT_EQ(r.failure, c.failure) << c.path;
    EXPECT_EQ(r.bytes, c.bytes) << c.path;
  }
  // read_file takes no limit and reports no reason, but it too must return without waiting on the
  // pipe.
  EXPECT_FALSE(platform::read_file(plat, "D:\\pipe").has_value());
}

TEST_F(Files, SameFileNameAsThePlatformResolvesIt) {
  write_linux(drive('D') / "script", "x");
  std::filesystem::create_symlink(drive('D') / "script", drive('D') / "alias");
  EXPECT_TRUE(platform::same_file_name(plat, "D:\\script", "D:\\SCRIPT"));
  // A link and its target count as the same name, since a write through either would reach the
  // same file.
  EXPECT_TRUE(platform::same_file_name(plat, "D:\\script", "D:\\alias"));
  // With no file to look up, the names are compared without regard to case.
  EXPECT_TRUE(platform::same_file_name(plat, "D:\\new.txt", "D:\\NEW.TXT"));  // neither exists yet
  EXPECT_FALSE(platform::same_file_name(plat, "D:\\script", "D:\\script.txt"));
}

TEST_F(Files, StaleTemporariesOfAWriteAreRemoved) {
  const auto folder = drive('D');
  write_linux(folder / "set.ini", "keep");
  write_linux(folder / "set.ini.tolva-tmp-old", "half");
  write_linux(folder / "set.ini.tolva-tmp-new", "being written");
  write_linux(folder / "other.ini.tolva-tmp-old", "another file's");
  // Sets the access and modification times two hours back, so the test needs no waiting.
  const auto age = [](const std::filesystem::path& p) {
    const timespec two_hours_ago[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    utimensat(AT_FDCWD, p.c_str(), two_hours_ago, 0);
  };
  age(folder / "set.ini.tolva-tmp-old");
  age(folder / "other.ini.tolva-tmp-old");
  // Only set.ini.tolva-tmp-old is removed: it belongs to set.ini and is older than the limit. The
  // "new" one may belong to a write still under way, and the one for other.ini is old enough but
  // has another target. The result is the number of files removed.
  EXPECT_EQ(platform::remove_stale_temporaries(plat, "D:\\set.ini", 60), 1);
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"other.ini.tolva-tmp-old", "set.ini", "set.ini.tolva-tmp-new"}));
}

}  // namespace
