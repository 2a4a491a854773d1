/*
 * Runs Windows batch files through the platform's batch runner on mapped drives and checks what
 * they leave behind: files, captured output and exit codes. The fixture puts small shell scripts
 * ahead of the real programs on PATH, so a test can see in which folder, with which arguments and
 * with which variables a program was run. Most tests write a file to D:\TOLVATEMP, run it and
 * compare; those for started jobs hold the job behind a gate file until the test has looked. The
 * last part covers process groups and the permission check on batch files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>

#include "platform/batch.h"
#include "platform/files.h"
#include "platform_fixture.h"

using platform_test::PlatformTest;
using platform_test::read_linux;
using platform_test::write_linux;

namespace {

// An empty output path means that output is not captured, and an empty folder leaves the run
// without a folder of its own. Tests name just the parts they need.
platform::BatchRun job(const std::string& path, const std::string& output = {},
                       const std::string& folder = {}, const std::vector<std::string>& args = {}) {
  platform::BatchRun run;
  run.path = path;
  run.output_path = output;
  run.current_folder = folder;
  run.args = args;
  return run;
}

// Batch files as the program writes them, with stand-in solver programs on PATH.
class Batch : public PlatformTest {
 protected:
  void SetUp() override {
    // The base class comes first: root, plat and the mapped drives used below are made there.
    PlatformTest::SetUp();
    auto bin = root / "bin";
    // Writes where it ran, its arguments and a variable set by the batch file.
    tool(bin / "ccx",
         "{ echo \"cwd=$(pwd)\"; echo \"args=$*\"; echo \"omp=$OMP_NUM_THREADS\"; } > ktemp.frd");
    tool(bin / "failprog", "exit 7");
    tool(bin / "makefile", ": > \"$1\"");
    tool(bin / "sayprog", "echo \"said $1\"");
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    setenv("PATH", (bin.string() + ":" + saved_path_).c_str(), 1);
    std::filesystem::create_directories(drive('D') / "TOLVATEMP");
  }
  void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

  // A newly written file is not executable, and the runner could not start it without the
  // permission bits set here.
  static void tool(const std::filesystem::path& p, const std::string& body) {
    write_linux(p, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(p, std::filesystem::perms(0755));
  }

  // Writes D:\TOLVATEMP\<name> with CR LF line ends and runs it with output captured.
  platform::BatchResult run(const std::string& name, const std::vector<std::string>& lines,
                            const std::vector<std::string>& args = {}) {
    write(name, lines);
    return platform::run_batch(plat, job("D:\\TOLVATEMP\\" + name, "D:\\TOLVATEMP\\out.txt", {}, args));
  }
  // Used on its own for batch files that another one calls or starts.
  void write(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    write_linux(drive('D') / "TOLVATEMP" / name, text);
  }
  std::vector<std::string> output() {
    return platform::split_lines(read_linux(drive('D') / "TOLVATEMP" / "out.txt"));
  }
  // For messages whose full wording or place in the output does not matter.
  bool output_has(const std::string& text) {
    return read_linux(drive('D') / "TOLVATEMP" / "out.txt").find(text) != std::string::npos;
  }
  // Polls for a file with a generous limit: a loaded machine can take seconds to start a job.
  bool appears(const std::filesystem::path& p) {
    // 6000 rounds of 10 ms make a limit of one minute. The file is looked up once more after the
    // loop, so running out of time returns false.
    for (int i = 0; i < 6000 && !std::filesystem::exists(p); ++i) usleep(10000);
    return std::filesystem::exists(p);
  }
  // A shell line that waits (two minutes at most) until the test creates D:\TOLVATEMP\go, so
  // that a started job cannot finish before the test has seen that the start did not wait for it.
  static std::string gated(const std::string& then) {
    // The name go is relative, so the batch file must change to D:\TOLVATEMP before this line. The
    // limit is 6000 * 0.02 s = 120 s. The text in then stands inside double quotes and must not
    // contain any itself. The $ signs reach sh unchanged, because the batch runner expands %
    // names.
    return "sh -c \"n=0; while [ ! -e go ] && [ $n -lt 6000 ]; do sleep 0.02; n=`expr $n + 1`; done; " + then + "\"";
  }
  // The content is empty because the waiting loop tests for existence alone.
  void open_gate() { write_linux(drive('D') / "TOLVATEMP" / "go", ""); }

  std::string saved_path_;
};

TEST_F(Batch, SolverRunBatchDoesItsWork) {
  auto work = drive('D') / "TOLVATEMP";
  write_linux(drive('D') / "data" / "model.inp", "*NODE");
  write_linux(drive('D') / "data" / "model.frd", "old result");
  write_linux(work / "ktemp.dat", "stale");
  write_linux(work / "KTEMP.STA", "stale");
  write_linux(work / "ktemp", "stale");         // "ktemp.*" also takes a name without a dot
  write_linux(work / "ktempx.dat", "keep");     // but not another name
  // The order matters: the old ktemp files go before the new input is copied in, and the old
  // result goes before the new one takes its name. Letter case varies between commands and file
  // names on purpose, as KTEMP.STA must also be caught by ktemp.*.
  auto r = run("tolva_bat.bat", {
                                    "@echo off",
                                    "set HOME=D:\\TOLVATEMP",
                                    "set OMP_NUM_THREADS=4",
                                    "D:",
                                    "CD D:\\TOLVATEMP\\",
                                    "Del ktemp.*",
                                    "copy \"D:\\data\\model.inp\" D:\\TOLVATEMP\\ktemp.inp",
                                    "\"C:\\Program Files\\CalculiX\\ccx_2.21\\ccx\" ktemp",
                                    "del \"D:\\data\\model.frd\"",
                                    "copy \"D:\\TOLVATEMP\\ktemp.frd\" \"D:\\data\\model.frd\"",
                                });
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(work / "ktemp.dat"));
  EXPECT_FALSE(std::filesystem::exists(work / "KTEMP.STA"));
  EXPECT_FALSE(std::filesystem::exists(work / "ktemp"));
  EXPECT_TRUE(std::filesystem::exists(work / "ktempx.dat"));
  EXPECT_EQ(read_linux(work / "ktemp.inp"), "*NODE");
  EXPECT_EQ(read_linux(drive('D') / "data" / "model.frd"),
            "cwd=" + work.string() + "\nargs=-i ktemp\nomp=4\n");
}

// ccx cuts a job name at its first blank: a job with its folder runs in that folder under its
// name alone, and a job whose own name has a blank is refused before ccx could write elsewhere.
TEST_F(Batch, CalculixRunsTheJobInItsFolderUnderItsNameAlone) {
  struct Case {
    std::string line;
    std::string ran_in;  // empty: ccx must not run
  };
  // The first two rows give the job without and with -i and must end in the same call. In the
  // third the blank is in the job's own name, so changing to its folder would not help.
  const Case cases[] = {
      {"\"C:\\CalculiX\\ccx_2.19_MT.exe\" \"D:\\a folder\\model\"", "a folder"},
      {"\"C:\\CalculiX\\ccx.exe\" -i \"D:\\a folder\\model\"", "a folder"},
      {"\"C:\\CalculiX\\ccx.exe\" \"D:\\a folder\\my model\"", ""},
  };
  for (const Case& c : cases) {
    // Clears the result of the row before, which would otherwise let the next row pass without a
    // run.
    std::filesystem::remove_all(drive('D') / "a folder");
    std::filesystem::create_directories(drive('D') / "a folder");
    auto r = run("ccx.bat", {"D:", "CD D:\\", c.line});
    EXPECT_TRUE(r.started) << c.line;
    const auto frd = drive('D') / "a folder" / "ktemp.frd";
    if (c.ran_in.empty()) {
      EXPECT_EQ(r.exit_code, 1) << c.line;
      EXPECT_TRUE(output_has("cuts a job name at its first blank")) << c.line;
      EXPECT_FALSE(std::filesystem::exists(drive('D') / "ktemp.frd")) << c.line;
      EXPECT_FALSE(std::filesystem::exists(frd)) << c.line;
    } else {
      EXPECT_EQ(r.exit_code, 0) << c.line;
      const std::string ran = "cwd=" + (drive('D') / c.ran_in).string() + "\nargs=-i model\n";
      // Just the first two lines are compared, because the third shows OMP_NUM_THREADS, which this
      // batch file does not set.
      EXPECT_EQ(read_linux(frd).substr(0, ran.size()), ran) << c.line;
    }
  }
}

// Names ignore letter case, so %A% and %a% both give 1, and an unknown name gives nothing. %%
// becomes one percent sign, while the single one in "50% off" disappears. Quotes around a whole
// assignment are not part of the value. An empty set removes the variable, and %2 arrives without
// the quotes it needed as an argument with a blank.
TEST_F(Batch, VariablesAndArgumentsExpand) {
  run("v.bat",
      {
          "set A=1",
          "set \"Q=quoted value\"",
          "set 名前=表示",
          "echo [%A%][%a%][%UNDEF%][100%%][%1][%2][%*]",
          "echo [%Q%] 50% off",
          "echo %名前%",
          "set A=",
          "echo [%A%]",
          "echo.",
          "echo %0",
      },
      {"x", "y z"});
  EXPECT_EQ(output(), (std::vector<std::string>{"[1][1][][100%][x][y z][x y z]", "[quoted value] 50 off",
                                                "表示", "[]", "", "D:\\TOLVATEMP\\v.bat"}));
}

// The sh line leaves the $ names to the child process, so it proves that both variables reach a
// program's environment and are not merely replaced in the text of the line. The first is set in
// the test process itself and removed again after the run.
TEST_F(Batch, ProgramsSeeTheEnvironmentAndTheBatchVariables) {
  setenv("TOLVA_TEST_INHERITED", "from-process", 1);
  run("env.bat", {"echo %TOLVA_TEST_INHERITED%", "set TOLVA_TEST_SET=from-batch",
                  "sh -c \"echo $TOLVA_TEST_INHERITED $TOLVA_TEST_SET\""});
  unsetenv("TOLVA_TEST_INHERITED");
  EXPECT_EQ(output(), (std::vector<std::string>{"from-process", "from-process from-batch"}));
}

TEST_F(Batch, CdChangesTheDriveOnlyWithSlashD) {
  // The folders are made as Work and Sub but entered as work and sub, so the lookup has to ignore
  // case and use the names on disk.
  std::filesystem::create_directories(drive('D') / "Work" / "Sub");
  auto r = run("cd.bat", {
                             "C:",
                             "cd D:\\work",      // sets D's folder, stays on C
                             "mkdir on_c",
                             "D:",               // now on D, in D's current folder
                             "mkdir on_d",
                             "cd sub",
                             "cd..",
                             "mkdir after_dotdot",
                             "cd /d C:\\",
                             "mkdir back_on_c",
                             "cd D:\\nowhere",
                             "cd",
                         });
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(std::filesystem::is_directory(drive('C') / "on_c"));
  EXPECT_TRUE(std::filesystem::is_directory(drive('D') / "Work" / "on_d"));
  EXPECT_TRUE(std::filesystem::is_directory(drive('D') / "Work" / "after_dotdot"));
  EXPECT_TRUE(std::filesystem::is_directory(drive('C') / "back_on_c"));
  // A failed cd prints its message and stays where it was. The plain cd after it shows the folder,
  // which is still C:\.
  EXPECT_EQ(output(), (std::vector<std::string>{"The system cannot find the path specified.", "C:\\"}));
  EXPECT_EQ(r.exit_code, 0);  // the last command, cd, succeeded
}

TEST_F(Batch, ExitCodes) {
  struct Case {
    std::vector<std::string> lines;
    int code;
  };
  // An exit /b stops the lines after it, and without a number it keeps the code of the last
  // command, here 7. A command that succeeds sets the code back to 0. An unknown program gives
  // 9009, as the Windows command processor does, and a drive that is not there gives 1.
  const Case cases[] = {
      {{}, 0},
      {{"exit /b 3", "exit /b 4"}, 3},
      {{"exit 5"}, 5},
      {{"failprog"}, 7},
      {{"failprog", "exit /b"}, 7},
      {{"failprog", "mkdir D:\\ok"}, 0},
      {{"nosuchprog"}, 9009},
      {{"X:"}, 1},
  };
  for (const Case& c : cases) {
    // mkdir must succeed for its row to give 0, so the folder cannot be there already.
    std::filesystem::remove_all(drive('D') / "ok");
    auto r = run("e.bat", c.lines);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exit_code, c.code) << (c.lines.empty() ? "" : c.lines[0]);
  }
}

TEST_F(Batch, CallReturnsButABareBatchNameDoesNot) {
  // The folder name takes %1, so the two ways of running this file leave different traces: from_x
  // for call and from_y for the bare name. Its exit /b 2 ends b.bat alone when it was called, and
  // a.bat goes on with after_call.
  write("b.bat", {"mkdir D:\\from_%1", "exit /b 2"});
  // Like the command processor, the runner starts in the caller's current folder.
  run("a.bat", {"cd /d D:\\TOLVATEMP", "call b.bat x", "mkdir D:\\after_call", "b.bat y", "mkdir D:\\after_transfer"});
  EXPECT_TRUE(std::filesystem::is_directory(drive('D') / "from_x"));
  EXPECT_TRUE(std::filesystem::is_directory(drive('D') / "after_call"));
  EXPECT_TRUE(std::filesystem::is_directory(drive('D') / "from_y"));
  EXPECT_FALSE(std::filesystem::exists(drive('D') / "after_transfer"));
}

TEST_F(Batch, ExitWithoutSlashBEndsTheCallersToo) {
  // Without /b the exit ends the whole run, so outer.bat returns 6 and its next line is not
  // reached. The call leaves out the extension, so inner.bat must also be found under its bare
  // name.
  write("inner.bat", {"exit 6"});
  auto r = run("outer.bat", {"D:", "cd \\TOLVATEMP", "call inner", "mkdir D:\\not_reached"});
  EXPECT_EQ(r.exit_code, 6);
  EXPECT_FALSE(std::filesystem::exists(drive('D') / "not_reached"));
}

TEST_F(Batch, ABatchThatCallsItselfEnds) {
  // The first line nests a call in a call and would go on without end, so the runner has to stop
  // at a depth limit and say so. The second line repeats the file by transfer instead of by call.
  auto r = run("loop.bat", {"call D:\\TOLVATEMP\\loop.bat", "D:\\TOLVATEMP\\loop.bat"});
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(output_has("too deeply"));
}

TEST_F(Batch, LinesItCannotRunAreRefusedAndTheRestRuns) {
  // The first six lines use redirection, a pipe, goto, dir without a target, arithmetic and a call
  // to a label. The comment lines contain > and | and must be skipped before those signs are
  // looked at. The label and pause print nothing.
  auto r = run("refused.bat", {
                                  "echo hi > D:\\TOLVATEMP\\redirected.txt",
                                  "sayprog a | sort",
                                  "goto later",
                                  "dir x",
                                  "set /a N=1+1",
                                  "call :sub",
                                  "nosuchprog arg",
                                  "rem anything > here",
                                  ":: comment | too",
                                  ":label",
                                  "pause",
                                  "sayprog last",
                              });
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(drive('D') / "TOLVATEMP" / "redirected.txt"));
  auto lines = output();
  // Six refusals, one unknown program and the last echo make eight lines, so a skipped line that
  // printed something would show up here. The check also guards the indexes below.
  ASSERT_EQ(lines.size(), 8u);
  for (int i = 0; i < 6; ++i) EXPECT_NE(lines[i].find("not available"), std::string::npos) << lines[i];
  EXPECT_EQ(lines[6],
            "'nosuchprog' is not recognized as an internal or external command, operable program or batch file.");
  EXPECT_EQ(lines[7], "said last");
}

TEST_F(Batch, FileCommands) {
  auto work = drive('D') / "TOLVATEMP";
  write_linux(work / "r1.txt", "1");
  write_linux(work / "r2.txt", "2");
  write_linux(work / "keep.dat", "k");
  write_linux(work / "old.txt", "old");
  write_linux(work / "new.txt", "new");
  std::filesystem::create_directories(work / "folder" / "inner");
  // md makes the folders in between and reports one that exists. The ? copies both files into the
  // folder, and move /y replaces old.txt. del leaves a folder and its contents alone, and r*.txt
  // does not touch keep.dat.
  run("f.bat", {
                   "cd /d D:\\TOLVATEMP",
                   "md a\\b\\c",
                   "md a",
                   "copy r?.txt a\\b",
                   "move /y new.txt old.txt",
                   "del folder",
                   "del nothing.*",
                   "del /q r*.txt",
                   "copy a\\b\\r1.txt a\\b\\r1.txt",
               });
  EXPECT_TRUE(std::filesystem::is_directory(work / "a" / "b" / "c"));
  EXPECT_EQ(read_linux(work / "a" / "b" / "r1.txt"), "1");
  EXPECT_EQ(read_linux(work / "a" / "b" / "r2.txt"), "2");
  EXPECT_EQ(read_linux(work / "old.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(work / "new.txt"));
  EXPECT_TRUE(std::filesystem::exists(work / "folder" / "inner"));
  EXPECT_FALSE(std::filesystem::exists(work / "r1.txt"));
  EXPECT_TRUE(std::filesystem::exists(work / "keep.dat"));
  // Copying a file onto itself is refused before anything is opened for writing, so the content is
  // still there.
  EXPECT_EQ(read_linux(work / "a" / "b" / "r1.txt"), "1");
  EXPECT_EQ(output(), (std::vector<std::string>{
                          "A subdirectory or file a already exists.",
                          "        2 file(s) copied.",
                          "        1 file(s) moved.",
                          "A folder is not deleted by del: D:\\TOLVATEMP\\folder",
                          "Could Not Find D:\\TOLVATEMP\\nothing.*",
                          "Cannot copy D:\\TOLVATEMP\\a\\b\\r1.txt to D:\\TOLVATEMP\\a\\b\\r1.txt",
                          "        0 file(s) copied.",
                      }));
}

TEST_F(Batch, ProgramsByWindowsPathAndPathArguments) {
  // A program that exists on the mapped drive is run from there, not from PATH.
  tool(drive('D') / "Tools" / "makefile", ": > \"$1.local\"");
  run("p.bat", {"D:\\TOOLS\\makefile D:\\TOLVATEMP\\one", "makefile.exe \"D:\\TOLVATEMP\\two words\""});
  // The first call is written with TOOLS for Tools and has to run the copy on the drive. The
  // second drops .exe and falls back to PATH. Its quoted argument stays one argument despite the
  // blank, and both Windows paths reach the scripts as Linux paths.
  EXPECT_TRUE(std::filesystem::exists(drive('D') / "TOLVATEMP" / "one.local"));
  EXPECT_TRUE(std::filesystem::exists(drive('D') / "TOLVATEMP" / "two words"));
}

TEST_F(Batch, StartDoesNotWait) {
  auto marker = drive('D') / "TOLVATEMP" / "started";
  // The started batch file begins in the folder of the one that starts it.
  write("slow.bat", {gated(":"), "makefile started_batch"});
  // Two kinds of start: a program after an empty window title, and a batch file by its bare name.
  // Both wait behind the same gate, and slow.bat finds go by its relative name because it begins
  // in the folder of s.bat.
  auto r = run("s.bat", {"cd /d D:\\TOLVATEMP", "start \"\" " + gated(": > started"), "start slow.bat"});
  EXPECT_EQ(r.exit_code, 0);
  // Neither file can exist yet, however slow or fast the machine is, because the gate is still
  // closed. Without the gate this check would depend on timing.
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_FALSE(std::filesystem::exists(drive('D') / "TOLVATEMP" / "started_batch"));
  open_gate();
  EXPECT_TRUE(appears(marker));
  EXPECT_TRUE(appears(drive('D') / "TOLVATEMP" / "started_batch"));
}

TEST_F(Batch, StartBatchRunsDetached) {
  write("end.bat", {"cd /d D:\\TOLVATEMP", gated(":"), "makefile D:\\TOLVATEMP\\ended"});
  // The file is written as end.bat and started as END.BAT, so the lookup ignores letter case here
  // too. The result says that the job was started, not that it finished; a missing file gives
  // false.
  EXPECT_TRUE(platform::start_batch(plat, job("D:\\TOLVATEMP\\END.BAT")));
  EXPECT_FALSE(std::filesystem::exists(drive('D') / "TOLVATEMP" / "ended"));
  open_gate();
  EXPECT_TRUE(appears(drive('D') / "TOLVATEMP" / "ended"));
  EXPECT_FALSE(platform::start_batch(plat, job("D:\\TOLVATEMP\\none.bat")));
}

TEST_F(Batch, MissingBatchOrOutputIsNotStarted) {
  write_linux(drive('D') / "TOLVATEMP" / "out.txt", "earlier output");
  EXPECT_FALSE(platform::run_batch(plat, job("D:\\TOLVATEMP\\none.bat", "D:\\TOLVATEMP\\out.txt")).started);
  // The batch file is looked up before the output file is opened, so a run that cannot start does
  // not empty the output of an earlier one.
  EXPECT_EQ(read_linux(drive('D') / "TOLVATEMP" / "out.txt"), "earlier output");
  write("ok.bat", {"rem"});
  // Here the batch file exists but the folder for its output does not. The run must not start,
  // since its output would be lost.
  EXPECT_FALSE(platform::run_batch(plat, job("D:\\TOLVATEMP\\ok.bat", "D:\\no\\out.txt")).started);
  EXPECT_TRUE(platform::run_batch(plat, job("D:\\TOLVATEMP\\ok.bat")).started);
  // A relative batch name is taken from the folder the run starts in.
  EXPECT_TRUE(platform::run_batch(plat, job("ok.bat", {}, "D:\\TOLVATEMP")).started);
  // The same name without a folder has nothing to be found in, so the run is refused.
  EXPECT_FALSE(platform::run_batch(plat, job("ok.bat")).started);
}

TEST_F(Batch, GarbageNeverCrashes) {
  std::string garbage;
  // A fixed start value gives the same bytes on each run, so a failure can be repeated.
  unsigned v = 12345;
  for (int i = 0; i < 20000; ++i) {
    v = v * 1103515245u + 12345u;
    char c = char(v >> 16);
    // Line ends stay as they come, and so does about one byte in four, when bits 8 and 9 of v are
    // both zero. The others become printable characters from % (37) to ~ (37 + 89 = 126), which
    // makes lines with many percent signs, quotes and redirections.
    garbage += (c == '\n' || c == '\r' || (v & 0x300) == 0) ? c : char('%' + (v >> 24) % 90);
  }
  garbage += "\x82";  // a lead byte cut off at the end
  // The last line is also very long, and it follows directly on the cut character.
  garbage += std::string(100000, 'x');
  write_linux(drive('D') / "TOLVATEMP" / "g.bat", garbage);
  auto r = platform::run_batch(plat, job("D:\\TOLVATEMP\\g.bat", "D:\\TOLVATEMP\\out.txt"));
  // The exit code depends on what the last lines happen to be, so the test asks just that the run
  // starts and comes back.
  EXPECT_TRUE(r.started);
}

}  // namespace

namespace {

// A member of the group that still runs (a killed member not yet reaped is a zombie: it no
// longer runs, and a container's first process may never reap it).
bool member_running(int group) {
  // Linux has a folder here for each process. Other entries give no readable stat line and are
  // skipped, as is a process that ends while the loop runs.
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The program name stands in parentheses and may itself contain blanks or parentheses, so the
    // fields are counted from the last one. In "12 (a b) S 1 12" what follows is the state S, the
    // parent 1 and the group 12.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    int parent = 0, pgrp = 0;
    rest >> state >> parent >> pgrp;
    if (pgrp == group && state != 'Z' && state != 'X') return true;
  }
  return false;
}

// Waits up to a minute for the group to end before it answers, so true means that a member was
// still running when the time ran out. Processes need a moment to go after they are stopped.
bool group_alive(int group) {
  for (int i = 0; i < 6000 && member_running(group); ++i) usleep(10000);
  return member_running(group);
}


// A start batch file runs on its own, and it and what it started end with the program.
TEST_F(Batch, StartedGroupEndsWithEverythingItStarted) {
  // started.txt tells the test that the batch file is running, and the sleep keeps a child process
  // alive to be stopped along with it.
  write("long.bat", {"makefile D:\\TOLVATEMP\\started.txt", "sleep 30"});
  const int group = platform::start_batch_group(plat, job("D:\\TOLVATEMP\\long.bat"));
  // The group number is used to stop processes, so the test must not go on with 0, which means
  // that nothing was started.
  ASSERT_GT(group, 0);
  ASSERT_TRUE(appears(drive('D') / "TOLVATEMP" / "started.txt"));
  EXPECT_TRUE(member_running(group));  // still sleeping
  platform::stop_batch_group(group);
  EXPECT_FALSE(group_alive(group));
  EXPECT_EQ(platform::start_batch_group(plat, job("D:\\TOLVATEMP\\missing.bat")), 0);
  // For the system's kill, group 0 means the caller's own group, so passing it on would end the
  // test program itself.
  platform::stop_batch_group(0);  // nothing started: nothing to end
}

TEST_F(Batch, OnlyPrivateBatchFilesCountAsTheUsers) {
  write("mine.bat", {"rem"});
  const auto file = drive('D') / "TOLVATEMP" / "mine.bat";
  const auto folder = drive('D') / "TOLVATEMP";
  // The modes are set outright because those of new files depend on the umask. After this each
  // check changes one thing and puts it back: first the file is writable by its group, then the
  // folder by everyone. The folder counts because whoever can write to it can replace the file.
  chmod(folder.c_str(), 0755);
  chmod(file.c_str(), 0644);
  EXPECT_TRUE(platform::owned_by_user_only(plat, "D:\\TOLVATEMP\\mine.bat"));
  chmod(file.c_str(), 0664);
  EXPECT_FALSE(platform::owned_by_user_only(plat, "D:\\TOLVATEMP\\mine.bat"));
  chmod(file.c_str(), 0644);
  chmod(folder.c_str(), 0777);
  EXPECT_FALSE(platform::owned_by_user_only(plat, "D:\\TOLVATEMP\\mine.bat"));
  // The folder has to be private again here, so that the link alone is the reason for the refusal
  // below.
  chmod(folder.c_str(), 0755);
  // A link to the file is not the file.
  std::filesystem::create_symlink(file, folder / "link.bat");
  EXPECT_FALSE(platform::owned_by_user_only(plat, "D:\\TOLVATEMP\\link.bat"));
  EXPECT_FALSE(platform::owned_by_user_only(plat, "D:\\TOLVATEMP\\missing.bat"));
}

}  // namespace
