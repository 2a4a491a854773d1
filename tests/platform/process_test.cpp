/*
 * Starts real programs through platform::run_program and checks what they receive and what comes
 * back: arguments, folder, environment, output, exit code, or the report that nothing was started.
 * Programs that are waited for leave their output in a file under the test's own root, which is
 * read once the call returns. Those not waited for can be observed only by the files they write
 * later, so the fixture polls for them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"
#include "platform_fixture.h"

using platform_test::PlatformTest;
using platform_test::read_linux;

namespace {

class Process : public PlatformTest {
 protected:
  std::string out() const { return (root / "out.txt").string(); }

  // Waits up to 5 s for a file that a detached program writes.
  bool appears(const std::filesystem::path& p) {
    // 500 turns of 10,000 microseconds make the 5 s. The loop also ends when time runs out, so the
    // last look decides the result.
    for (int i = 0; i < 500 && !std::filesystem::exists(p); ++i) usleep(10000);
    return std::filesystem::exists(p);
  }
};

TEST_F(Process, ArgumentsReachTheProgramUntouched) {
  // No shell between: blanks, quotes, $ and ; arrive as written.
  platform::ProgramRun run;
  // printf repeats its format until the arguments are used up, so each of the six is followed by
  // its own '|'. The empty last one shows as the second bar of the closing "||".
  run.argv = {"printf", "%s|", "a b", "\"q\"", "$HOME", ";ls", "*", ""};
  run.output_path = out();
  run.wait = true;
  platform::ProgramResult r = platform::run_program(run);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(read_linux(out()), "a b|\"q\"|$HOME|;ls|*||");
}

TEST_F(Process, ExitCodesComeBack) {
  struct Case {
    std::vector<std::string> argv;
    int code;
  };
  // Death by a signal is reported as 128 plus its number: the last shell kills itself with signal
  // 9, giving 137.
  const Case cases[] = {
      {{"true"}, 0},
      {{"false"}, 1},
      {{"sh", "-c", "exit 42"}, 42},
      {{"sh", "-c", "kill -9 $$"}, 128 + 9},
  };
  for (const Case& c : cases) {
    platform::ProgramRun run;
    run.argv = c.argv;
    run.wait = true;
    platform::ProgramResult r = platform::run_program(run);
    EXPECT_TRUE(r.started) << c.argv.back();
    EXPECT_EQ(r.exit_code, c.code) << c.argv.back();
  }
}

TEST_F(Process, MissingOrUnrunnableProgramsAreNotStarted) {
  platform_test::write_linux(root / "not_exec", "data");
  // The literal is split because E is a hex digit and would join the \x7f escape. With the execute
  // bit set below, this file fails only when the kernel tries to load it.
  platform_test::write_linux(root / "bad_exec", "\x7f" "ELF garbage");
  std::filesystem::permissions(root / "bad_exec", std::filesystem::perms(0755));
  const std::vector<std::string> cases[] = {
      {},
      {"tolvanrix-no-such-program"},
      {(root / "not_exec").string()},
      {(root / "bad_exec").string()},
  };
  for (const auto& argv : cases) {
    // A failed start must be reported even when the program is not waited for.
    for (bool wait : {true, false}) {
      platform::ProgramRun run;
      run.argv = argv;
      run.wait = wait;
      EXPECT_FALSE(platform::run_program(run).started) << (argv.empty() ? "" : argv[0]);
    }
  }
  platform::ProgramRun run;
  run.argv = {"true"};
  // The program is fine here; its output file cannot be created because the folder does not exist.
  run.output_path = (root / "no" / "folder" / "out.txt").string();
  EXPECT_FALSE(platform::run_program(run).started);
}

TEST_F(Process, WorkingFolderEnvironmentAndOutputAreTheGivenOnes) {
  platform::ProgramRun run;
  run.argv = {"sh", "-c", "pwd; env | sort; echo err >&2; read x || echo no-input"};
  run.working_dir = drive('D').string();
  // This list replaces the whole environment rather than adding to it, hence the check below that
  // HOME is gone.
  run.environment = std::vector<std::string>{"ZZ=1", "AA=two words"};
  run.output_path = out();
  run.wait = true;
  ASSERT_TRUE(platform::run_program(run).started);
  std::string text = read_linux(out());
  EXPECT_EQ(text.substr(0, text.find('\n')), drive('D').string());
  EXPECT_NE(text.find("AA=two words\n"), std::string::npos);
  EXPECT_NE(text.find("ZZ=1\n"), std::string::npos);
  EXPECT_EQ(text.find("HOME="), std::string::npos);
  EXPECT_NE(text.find("err\n"), std::string::npos);
  EXPECT_NE(text.find("no-input\n"), std::string::npos);  // standard input is empty

  run.argv = {"sh", "-c", "echo second"};
  run.append_output = true;
  ASSERT_TRUE(platform::run_program(run).started);
  EXPECT_EQ(read_linux(out()), text + "second\n");
}

// waitpid with WNOHANG gives 0 while a child is still running and -1 when there is none, so -1
// during the sleep shows the program is detached.
TEST_F(Process, ProgramNotWaitedForRunsOnAndLeavesNoZombie) {
  auto marker = root / "marker";
  platform::ProgramRun run;
  // The argument after the script becomes $0, so the path needs no quoting inside the script text.
  run.argv = {"sh", "-c", "sleep 0.5; echo done > \"$0\"", marker.string()};
  platform::ProgramResult r = platform::run_program(run);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(std::filesystem::exists(marker));  // returned before the program ended
  // The program is not our child, so nothing is left to reap.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_TRUE(appears(marker));
}

TEST_F(Process, FindProgramLooksOnPathOrChecksTheGivenPath) {
  platform_test::write_linux(root / "data.txt", "x");
  std::filesystem::permissions(root / "data.txt", std::filesystem::perms(0644));
  EXPECT_TRUE(platform::find_program("sh").has_value());
  EXPECT_EQ(platform::find_program("/bin/sh"), "/bin/sh");
  EXPECT_FALSE(platform::find_program((root / "data.txt").string()).has_value());
  // Folders usually carry execute bits too, so testing those alone would not be enough.
  EXPECT_FALSE(platform::find_program(root.string()).has_value());  // a folder
  EXPECT_FALSE(platform::find_program("").has_value());
  EXPECT_FALSE(platform::find_program("tolvanrix-no-such-program").has_value());
}

}  // namespace
