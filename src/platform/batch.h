// A small runner for Windows batch files (.bat), so that the batch files the program writes
// and the user's own start and end batch files run without a Windows command processor and
// without a shell. It understands: comments (rem, ::), labels, @ and echo, cd and cd /d,
// drive changes (D:), set NAME=value with %NAME% and %0..%9, %* expansion, del (with * and ?),
// copy, move, mkdir/md, exit and exit /b, start, call, pause, if [not] exist, timeout, and dir
// with its output written to a file (dir NAME > FILE, the English layout with digit grouping).
// Every other line runs a program
// with arguments: a Windows program path maps to the Linux file, or else to the program of
// the same base name (without .exe) on PATH, and a Windows build of a solver to the Debian
// program (ccx_2.19_MT.exe to ccx). Other lines holding redirection or pipes are refused
// with a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Platform;

struct BatchRun {
  std::string path;               // Windows path of the batch file
  std::vector<std::string> args;  // %1..%9 (CP932)
  // Windows path of a file receiving the output of the commands and programs (replaced at the
  // start); empty: programs write to this process's output and the runner's messages are dropped.
  std::string output_path;
  // Windows folder the batch starts in; empty: the platform's current folder.
  std::string current_folder;
};

struct BatchResult {
  bool started = false;  // the batch file could be read (and the output file opened)
  int exit_code = 0;     // the code of exit, or the error level of the last command
};

// Runs a batch file to its end. Its cd and set stay inside the run; the process's current
// folder is not changed.
BatchResult run_batch(const Platform& p, const BatchRun& run);

// Starts a batch file without waiting (WinExec): it runs in a detached child process. False
// when the file cannot be read or no process could be started.
bool start_batch(const Platform& p, const BatchRun& run);

// Starts a batch file without waiting in a process group of its own, so that it and every
// program it starts can be ended together. Returns the group id, 0 when nothing was started.
int start_batch_group(const Platform& p, const BatchRun& run);
// From now on a SIGTERM or SIGINT to the program ends every such group that still runs (as the
// stop button ends one) and then ends the program as the signal would have.
void end_batch_groups_on_termination();
// Whether a program named in a batch line exists: the file itself, or the Linux program that the
// runner maps its name to.
bool batch_program_exists(const Platform& p, std::string_view windows_path);
// Whether such a program can be run here: the file is executable, or a Linux program stands for it.
bool batch_program_runs(const Platform& p, std::string_view windows_path);
// Starts such a program without arguments and without waiting, its output discarded. False when
// there is no program to run or it could not be started.
bool start_program(const Platform& p, std::string_view windows_path);

// Whether the batch of a group started by start_batch_group has ended, without waiting; an
// ended batch is reaped and its exit code given (-1 when it did not end by itself).
bool batch_group_ended(int group, int* exit_code);
// Ends a group started by start_batch_group if it still runs, and reaps it.
void stop_batch_group(int group);

// The file and the folder holding it belong to this user and no one else may write either:
// only such a batch file may run on its own at start and end.
bool owned_by_user_only(const Platform& p, std::string_view path);

}  // namespace platform
