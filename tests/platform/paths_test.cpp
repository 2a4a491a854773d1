#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/platform.h"
#include "platform_fixture.h"

using platform_test::PlatformTest;
using platform_test::u8s;

namespace {

TEST(Paths, FullPathFromCurrentFolder) {
  platform::Platform p;
  p.current_folder = "C:\\WORK\\SUB";
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"D:\\a\\b.txt", "D:\\a\\b.txt"},
      {"d:/a/b.txt", "D:\\a\\b.txt"},
      {"x.txt", "C:\\WORK\\SUB\\x.txt"},
      {"..\\x", "C:\\WORK\\x"},
      {"..\\..\\..\\..\\x", "C:\\x"},
      {".\\a\\.\\b", "C:\\WORK\\SUB\\a\\b"},
      {"\\x", "C:\\x"},
      {"/x/y", "C:\\x\\y"},
      {"D:x", "D:\\x"},              // relative on another drive: from its root
      {"C:x", "C:\\WORK\\SUB\\x"},   // relative on the current drive
      {"D:\\a\\\\b", "D:\\a\\b"},
      {"D:\\TOLVATEMP\\", "D:\\TOLVATEMP\\"},
      {"D:\\", "D:\\"},
      {"c:", "C:\\WORK\\SUB"},
      {"表示\\a", "C:\\WORK\\SUB\\表示\\a"},
      {"D:\\ポ\\ソ", "D:\\ポ\\ソ"},   // second bytes '|' and '\' belong to the characters
  };
  for (const Case& c : cases) {
    auto full = platform::full_windows_path(p, c.in);
    ASSERT_TRUE(full.has_value()) << c.in;
    EXPECT_EQ(*full, c.out) << c.in;
  }
}

TEST(Paths, SecondByteBackslashIsNotASeparator) {
  platform::Platform p;
  auto parsed = platform::parse_windows_path(p, "D:\\表\\ソ.txt");
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->names.size(), 2u);
  EXPECT_EQ(parsed->names[0], "表");
  EXPECT_EQ(parsed->names[1], "ソ.txt");
}

TEST(Paths, UnusablePathsHaveNoValue) {
  platform::Platform p;
  const char* cases[] = {"", "\\\\server\\share\\x", "//server/share", "1:\\x", "D:\\a<b",
                         "D:\\a|b", "D:\\a\"b", "D:\\a*b", "D:\\a?b", "D:\\a:b", "D:\\a\tb"};
  for (const char* c : cases) {
    EXPECT_FALSE(platform::full_windows_path(p, c).has_value()) << c;
    EXPECT_FALSE(platform::windows_to_linux_path(p, c).has_value()) << c;
  }
  // Patterns are allowed only where asked for.
  EXPECT_TRUE(platform::parse_windows_path("C:\\", "D:\\ktemp.*", true).has_value());
  // A current folder that is not absolute cannot complete a relative path.
  EXPECT_FALSE(platform::parse_windows_path("WORK", "x").has_value());
}

// Names are cut from the text whole; a walk that builds them a byte at a time, as it was done
// before, gives the same names and the same refusals on pseudo-random paths of separators, dots,
// double-byte characters (with '\' and '|' as second bytes) and forbidden bytes.
TEST(Paths, NamesAreThoseOfAByteByByteWalk) {
  const auto walk = [](std::string_view text, std::vector<std::string>& out) {
    std::string name;
    auto finish = [&] {
      if (name == "..") {
        if (!out.empty()) out.pop_back();
      } else if (!name.empty() && name != ".") {
        out.push_back(name);
      }
      name.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < text.size()) {
        name += text.substr(i, 2);
        ++i;
        continue;
      }
      if (c == '\\' || c == '/') {
        finish();
        continue;
      }
      if (c < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|') return false;
      name.push_back(char(c));
    }
    finish();
    return true;
  };
  const char bytes[] = {'a', 'B', '.', '.', '\\', '/', '\x83', '\x5C', '|', '*', '<', '\x01', '\x81', ' '};
  std::uint32_t seed = 35;
  int refused = 0, named = 0;
  for (int k = 0; k < 3000; ++k) {
    std::string text = "\\";
    seed = seed * 1664525u + 1013904223u;
    for (std::uint32_t n = (seed >> 8) % 14; n > 0; --n) {
      seed = seed * 1664525u + 1013904223u;
      text += bytes[(seed >> 8) % sizeof bytes];
    }
    std::vector<std::string> names;
    const bool ok = walk(text, names);
    const auto parsed = platform::parse_windows_path("C:\\", "D:" + text, true);
    ASSERT_EQ(parsed.has_value(), ok) << text;
    if (ok) { EXPECT_EQ(parsed->names, names) << text; }
    refused += !ok;
    named += ok && names.size() >= 2;
  }
  EXPECT_GT(refused, 100);
  EXPECT_GT(named, 100);
}

TEST(Paths, NamesEqualIgnoringCase) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  const Case cases[] = {
      {"TOLVATEMP", "tolvatemp", true},
      {"Tolvanrix_64H.ini", "TOLVANRIX_64H.INI", true},
      {u8s(u8"ＡＢＣ"), u8s(u8"ａｂｃ"), true},      // full-width letters
      {u8s(u8"ωμεγα"), u8s(u8"ΩΜΕΓΑ"), true},
      {u8s(u8"σς"), u8s(u8"ΣΣ"), true},
      {u8s(u8"Привет"), u8s(u8"ПРИВЕТ"), true},
      {u8s(u8"é"), u8s(u8"É"), true},
      {u8s(u8"表示"), u8s(u8"表示"), true},
      {"a", "ab", false},
      {"a_b", "a-b", false},
      {"\xFF", "\xFE", false},                        // bytes that are not UTF-8 stay distinct
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::names_equal_ignoring_case(c.a, c.b), c.equal) << c.a << " " << c.b;
  }
}

TEST_F(PlatformTest, DriveLettersMapToFoldersAndZToRoot) {
  EXPECT_EQ(platform::drive_folder(plat.env, 'd'), (root / "D").string());
  EXPECT_EQ(platform::drive_folder(plat.env, 'Z'), "/");
  EXPECT_EQ(platform::windows_to_linux_path(plat, "D:\\a.txt"), (root / "D" / "a.txt").string());
  EXPECT_EQ(platform::windows_to_linux_path(plat, "z:\\etc\\hostname"), "/etc/hostname");
  EXPECT_EQ(platform::windows_to_linux_path(plat, "Z:\\"), "/");
  // Relative names follow the current folder, C:\ by default.
  EXPECT_EQ(platform::windows_to_linux_path(plat, "x.kzt"), (root / "C" / "x.kzt").string());
}

TEST_F(PlatformTest, ExistingNamesAreFoundWhateverTheirCase) {
  std::filesystem::create_directories(drive('D') / "TolvaTemp" / "Sub");
  std::filesystem::create_directories(drive('D') / u8s(u8"表示関連") / u8s(u8"ＡＢＣ"));
  struct Case {
    const char* win;
    std::filesystem::path linux_path;
  };
  const Case cases[] = {
      {"D:\\TOLVATEMP\\SUB\\new.txt", drive('D') / "TolvaTemp" / "Sub" / "new.txt"},
      {"d:\\tolvatemp\\sub", drive('D') / "TolvaTemp" / "Sub"},
      // A missing folder is kept as given, and so is everything below it.
      {"D:\\TOLVATEMP\\Missing\\SUB", drive('D') / "TolvaTemp" / "Missing" / "SUB"},
      {"D:\\表示関連\\ａｂｃ\\x", drive('D') / u8s(u8"表示関連") / u8s(u8"ＡＢＣ") / "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windows_to_linux_path(plat, c.win), c.linux_path.string()) << c.win;
  }
}

TEST_F(PlatformTest, ExactNameWinsOverAnotherCase) {
  std::filesystem::create_directories(drive('D') / "data");
  std::filesystem::create_directories(drive('D') / "DATA");
  EXPECT_EQ(platform::windows_to_linux_path(plat, "D:\\DATA"), (drive('D') / "DATA").string());
  EXPECT_EQ(platform::windows_to_linux_path(plat, "D:\\data"), (drive('D') / "data").string());
  // With no exact match, the first in byte order is taken, every time the same.
  EXPECT_EQ(platform::windows_to_linux_path(plat, "D:\\Data"), (drive('D') / "DATA").string());
}

// A path that exists as written, or whose folder does, is taken without looking at each name;
// what it resolves to must be what looking at each name gives.
TEST_F(PlatformTest, PathsThatExistAsWrittenResolveAsNameByName) {
  const auto d = drive('D');
  std::filesystem::create_directories(d / "Tree" / "Twig");
  std::filesystem::create_directories(d / "pair");
  std::filesystem::create_directories(d / "PAIR");
  for (const auto& f : {d / "Tree" / "Leaf.txt", d / "Tree" / "Twig" / "Bud", d / "pair" / "f", d / "PAIR" / "f"})
    std::ofstream(f) << "x";
  std::filesystem::create_symlink(d / "Tree", d / "link");
  std::filesystem::create_symlink(d / "nowhere", d / "Tree" / "dangling");
  struct Case {
    const char* win;
    std::filesystem::path linux_path;
  };
  const Case cases[] = {
      {"D:\\Tree\\Leaf.txt", d / "Tree" / "Leaf.txt"},            // all as written
      {"D:\\Tree\\leaf.TXT", d / "Tree" / "Leaf.txt"},            // the folder as written
      {"D:\\tree\\leaf.txt", d / "Tree" / "Leaf.txt"},            // nothing as written
      {"D:\\TREE\\twig\\bud", d / "Tree" / "Twig" / "Bud"},
      {"D:\\Tree\\Twig\\BUD", d / "Tree" / "Twig" / "Bud"},
      {"D:\\Tree\\new.txt", d / "Tree" / "new.txt"},              // a new file in an existing folder
      {"D:\\tree\\Missing\\x", d / "Tree" / "Missing" / "x"},
      {"D:\\PAIR\\F", d / "PAIR" / "f"},                          // the exact folder, not its twin
      {"D:\\Pair\\f", d / "PAIR" / "f"},                          // no exact folder: the first in byte order
      {"D:\\link\\Leaf.txt", d / "link" / "Leaf.txt"},            // through a link to a folder
      {"D:\\LINK\\leaf.txt", d / "link" / "Leaf.txt"},
      {"D:\\Tree\\dangling", d / "Tree" / "dangling"},            // a link to nothing is a name too
      {"D:\\Tree\\DANGLING", d / "Tree" / "dangling"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windows_to_linux_path(plat, c.win), c.linux_path.string()) << c.win;
  }
}

TEST(Paths, LinuxPathsEnterAsDriveZ) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"/home/u/a.txt", std::string("Z:\\home\\u\\a.txt")},
      {"/", std::string("Z:\\")},
      {u8s(u8"/tmp/表示関連.kzt"), std::string("Z:\\tmp\\表示関連.kzt")},
      {"rel/x.kzt", std::string("rel\\x.kzt")},
      {"/a\\b", std::nullopt},                 // a '\' would split the name in two
      {u8s(u8"/tmp/😀"), std::nullopt},        // no CP932 form: no stand-in name
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::linux_to_windows_path(c.in), c.out) << c.in;
}

TEST_F(PlatformTest, LinuxPathGoesAndComesBack) {
  auto file = drive('D') / u8s(u8"データ") / "Model.kzt";
  platform_test::write_linux(file, "x");
  auto win = platform::linux_to_windows_path(file.string());
  ASSERT_TRUE(win.has_value());
  EXPECT_EQ(platform::windows_to_linux_path(plat, *win), file.string());
}

TEST_F(PlatformTest, CurrentFolderChangesOnlyToAnExistingFolder) {
  std::filesystem::create_directories(drive('D') / "Work");
  EXPECT_TRUE(platform::set_current_folder(plat, "d:\\work\\"));
  EXPECT_EQ(plat.current_folder, "D:\\work");
  EXPECT_EQ(platform::windows_to_linux_path(plat, "a.txt"), (drive('D') / "Work" / "a.txt").string());
  EXPECT_EQ(platform::full_windows_path(plat, "..\\b"), "D:\\b");
  EXPECT_FALSE(platform::set_current_folder(plat, "D:\\Nowhere"));
  EXPECT_FALSE(platform::set_current_folder(plat, "E:\\"));
  EXPECT_EQ(plat.current_folder, "D:\\work");
}

}  // namespace

// Without HOME the root is the user's home from the user database, never a shared folder.
TEST(Environment, RootWithoutHomeIsTheUsersOwnHome) {
  const char* saved_root = std::getenv("TOLVANRIX_ROOT");
  const char* saved_home = std::getenv("HOME");
  const std::string root_value = saved_root ? saved_root : "", home_value = saved_home ? saved_home : "";
  unsetenv("TOLVANRIX_ROOT");
  unsetenv("HOME");
  const platform::Environment env = platform::environment_from_process();
  if (saved_root) setenv("TOLVANRIX_ROOT", root_value.c_str(), 1);
  if (saved_home) setenv("HOME", home_value.c_str(), 1);
  const passwd* pw = getpwuid(getuid());
  if (pw && pw->pw_dir && pw->pw_dir[0] == '/')
    EXPECT_EQ(env.root, std::string(pw->pw_dir) + "/.tolvanrix");
  else
    EXPECT_EQ(env.root, "");
  EXPECT_NE(env.root.rfind("/tmp", 0), 0u);
}
